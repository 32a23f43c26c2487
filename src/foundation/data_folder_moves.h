#pragma once

#include <QString>
#include <functional>

namespace kvist {

class BeskedSvarer;

// The name of a new backup archive in folder. With a prefix: prefix_name_yymmdd_n.bck; without:
// name_yymmdd_n.sbck. The name loses the characters \ / : * ? " < > |; n is the first of 1 to 20
// for which no file exists in any letter case, and 20 when all twenty exist (that archive is then
// replaced, under its own spelling).
QString BackupFilnavn(const QString& folder, const QString& name, const QString& prefix);

// Moves (copy set) or deletes (copy not set) the files of a folder: each entry not beginning with
// "." is copied to "to" (replacing a file of the same name) and then deleted from "from"; with
// recursive, sub-folders are handled the same way into "to/name/", otherwise they are left alone.
// With handleMessages pending window events are handled between entries; *afbrudt (the user's stop
// of the running move, when given) set stops the run with false. True when every entry was
// handled. Throws FileError when a file cannot be copied or deleted; the source file is never
// deleted before its copy is complete.
bool FlytFiler(const QString& from, const QString& to, bool recursive, bool handleMessages, bool copy,
               const bool* afbrudt = nullptr);

struct DatamappeFlytning {
    bool ok = false;
    int regnskaber = 0; // set folders moved
    int andre = 0;      // user folders moved
};

// Moves the set folders (whole numbers) and the folders "Formularer", "Backup", "Brugerdata" and
// "Dokumenter" of "from" into "to", each with its whole tree; other entries stay. The move is one
// step a kill cannot half-do: "from" first gets a marker naming "to"; each folder is copied whole
// under a hidden name in "to" and put in by one rename; "to" gets a marker naming "from"; then
// gemNyDatamappe (when given) stores "to" as the data folder, and only then do the old folders go
// (each renamed out of the list first). A move that fails (a full disk, a folder of the same name
// already in "to", a setting that cannot be stored) leaves "from" whole and takes its copies away
// again; what was in "to" before stays as it was. The next start (FuldfoerDatamappeflytning)
// finishes or takes back a move a kill cut short.
DatamappeFlytning FlytDatamappensMapper(const QString& from, const QString& to,
                                        const std::function<bool(const QString&)>& gemNyDatamappe = {});

// Seen from the data folder in use: a move from it that was cut short before its new folder was
// stored is taken back (the copies in the new folder go), and a move to it that was stored is
// finished (what is left in the folder moved from goes). Nothing is left under a hidden name.
void FuldfoerDatamappeflytning(const QString& dataMappe);

// The move of the data folder at start: as FlytDatamappensMapper into a folder that must not exist
// yet. Tells the user the outcome through svarer. True when the move ran without error.
bool FlytDatamappe(const QString& from, const QString& to, BeskedSvarer& svarer);

} // namespace kvist
