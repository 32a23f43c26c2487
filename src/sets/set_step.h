#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A user step that writes several files of one set folder (the properties, a group rename, a card
// save, the upgrades of an older set's first opening) is written as one: each file is first
// written whole beside its file as "<name>.skridt"; once every copy is whole, the marker
// "skridt.igang" names them, and from then on the step is finished: status.dat's copy is renamed
// over it first, the records of the files that keep one are lowered where a file gets shorter,
// the other copies are renamed over their files, the records are kept, and the marker goes last.
// The next opening finishes a step whose marker stands and removes the copies of one cut short
// before its marker, so a kill anywhere leaves the set as before the step or as after it, with no
// question and nothing left beside its files.
// A step of the user-data folder (the calendar with the reminders) may take a file of a set folder
// beside it along (the set's activities): its copy lies in the step's folder as
// "<set folder>-<name>.skridt", the marker names it "M<tab><set folder>/<name>", and it is renamed
// into its set folder with the step's own files, so the two folders change together or not at all.

namespace kvist {

inline const QString kSkridtMarkoer = QStringLiteral("skridt.igang");

// One file of a step: its name in the set folder, its bytes after the step, and whether status.dat
// keeps its record (Filkontrol, as its own writer keeps it). With Slet the step removes the file
// instead (its bytes are not used): it goes once the other files are in place. Mappe: a set folder
// beside the step's folder (in the same data folder) the file lies in instead of the step's own;
// such a file keeps no record and is not removed. With Skrevet the caller has written its copy
// whole at SkridtKopi itself (a file too large to be made in memory first, such as a journal,
// written a block at a time by THelFilSkriver); its bytes are not used.
struct TSkridtfil {
    QString Navn;
    QByteArray Bytes;
    bool Kontrol = true;
    bool Slet = false;
    QString Mappe = QString();
    bool Skrevet = false;
    // Its copy is the folder's one copy of short name (SkridtKopiKort) instead of "<Navn>.skridt",
    // written by the caller (with Skrevet), so a file whose name fills what the folder allows (a
    // journal's) still has a copy; one such file in a step, keeping no record.
    bool KortKopi = false;
};

// Where a step writes its copy of the file navn of the set folder mappe ("<navn>.skridt"). A name
// of the folder ends in a point and one to five letters or digits, and may hold other points
// before it ("Kladde 2.1.kla").
QString SkridtKopi(const QString& mappe, const QString& navn);
// The step's copy of short name in the set folder mappe, for the one file of a step given KortKopi.
// A step whose marker stands may still rename that copy: the caller finishes it first
// (FuldfoerStaaendeSkridt), then writes the copy.
QString SkridtKopiKort(const QString& mappe);
// Finishes a step of the set folder whose marker stands (one of this session that failed part of
// the way), as SkrivSkridt does before its own. Throws as SkrivSkridt.
void FuldfoerStaaendeSkridt(const QString& mappe, const QString& gendan = {});

// Writes the files of the set folder as one step. A step whose marker stands (an earlier one of
// this session that failed part of the way) is finished first. Throws FileError (KvistError for a
// marker that cannot be read, or a file of another folder that is no set folder beside mappe): before the marker nothing of the step is left; after it the step
// is finished by the next step or the next opening. gendan names what the message of a marker that
// cannot be read asks the user to restore from a backup; empty: "regnskabet", the set of mappe.
void SkrivSkridt(const QString& mappe, const std::vector<TSkridtfil>& filer, const QString& gendan = {});

// For the opening, which holds the set's lock: finishes a step whose marker stands, or removes
// the copies a step cut short before its marker left. True when a step was finished. Throws
// KvistError naming the marker when it cannot be read (nothing is changed then; its message asks
// the user to restore gendan, as SkrivSkridt's does), FileError.
bool AfslutAfbrudtSkridt(const QString& mappe, const QString& gendan = {});

// Writes files of the set folder whole (name, bytes), with their records kept in step
// (ForberedSkrivning first, NoterSkrevneFiler after, sets/set_file_check.h); several files as one
// step (SkrivSkridt), which a kill cannot half-do. Throws FileError.
void SkrivSaetfiler(const QString& mappe, const std::vector<std::pair<QString, QByteArray>>& filer);

// The copies of damaged files in the folder mappe: "beskadiget_<name>_<yymmddhhmmss>[_n].dat"
// (names only; no link). With grund (a file's name without its extension), those of that file only.
QStringList BeskadigedeKopier(const QString& mappe, const QString& grund = {});
// A copy of the damaged file fil already beside it holding bytes (its path); empty when there is none.
QString EnsBeskadigetKopi(const QString& fil, const QByteArray& bytes);

// A damaged file of a folder (its path) with its bytes as the check read them.
struct TSkadetKopi {
    QString fil;
    QByteArray bytes;
};
// The repair of damaged files of the folder mappe as one step (SkrivSkridt, gendan as there): the
// copy of each damaged file (named as BeskadigetKopinavn names it, foundation/paths.h; none where an
// identical copy is there already, one for a file named twice) goes in the same step as the files
// the repair writes, so a kill leaves the folder as before the repair, without a copy, or as after
// it, with one copy of each damaged file. Throws FileError.
void SkrivReparation(const QString& mappe, const std::vector<TSkadetKopi>& kopier, std::vector<TSkridtfil> filer,
                     const QString& tidspunkt, const QString& gendan = {});

} // namespace kvist
