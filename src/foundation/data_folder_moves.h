#pragma once

#include <QString>

namespace kvist {

class BeskedSvarer;

// The name of a new backup archive in folder. With a prefix: prefix_name_yymmdd_n.bck; without:
// name_yymmdd_n.sbck. The name loses the characters \ / : * ? " < > |; n is the first of 1 to 20
// for which no file exists, and 20 when all twenty exist (that archive is then replaced).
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
// "Dokumenter" of "from" into "to", each with its whole tree; other entries stay. Everything is
// copied first and the old folders are removed only once every copy is complete, so a move that
// fails (a full disk, a folder of the same name already in "to") leaves "from" whole and takes its
// partial copies away again; what was in "to" before stays as it was.
DatamappeFlytning FlytDatamappensMapper(const QString& from, const QString& to);

// The move of the data folder at start: as FlytDatamappensMapper into a folder that must not exist
// yet. Tells the user the outcome through svarer. True when the move ran without error.
bool FlytDatamappe(const QString& from, const QString& to, BeskedSvarer& svarer);

} // namespace kvist
