#pragma once

#include <QString>
#include <functional>

#include "foundation/file_lock.h"

// Steps that make, remove or swap a whole folder of the data folder (a set folder, or a shared
// folder such as "Formularer"), each one step a kill cannot half-do. Everything a step has on the
// way lies in the data folder under names beginning ".mappetrin-<id>.", which no set list and no
// opening takes for a set folder:
//   ".mappetrin-<id>.laas"  the step's lock, taken first and held to its end;
//   ".mappetrin-<id>.ny"    the folder being filled, renamed in once whole;
//   ".mappetrin-<id>.gl"    the folder a swap replaced, kept until the swap is finished;
//   ".mappetrin-<id>.slet"  a folder being deleted, out of the list from its rename on;
//   ".mappetrin-<id>.trin"  a swap's marker naming the folder swapped ("Maal=3"), written before
//                           the first rename;
//   ".mappetrin-<id>.medfil" the new bytes of a file of another folder (a set's "status.dat") that
//                           changes with the new folder, and ".mappetrin-<id>.med" its marker naming
//                           that file ("Fil=1/status.dat"), both written whole while the new folder
//                           is still hidden: once the new folder has its name the file is put in
//                           place by one rename; a step taken back drops them.
// A swap is taken back while its new folder is still on the way (the replaced folder gets its
// name back) and finished once the new folder has its name: a replaced set folder goes whole into
// the data folder's "Backup" (GemErstattetSaet), a replaced shared folder is removed. The next
// start (FuldfoerMappetrin) does the same for a step a kill cut short, so no hidden folder or file
// stays behind.

namespace kvist {

// The beginning of every name a folder step keeps in the data folder.
inline const QString kMappetrinPrefiks = QStringLiteral(".mappetrin-");

// Finishes or takes back every folder step a kill or a crash cut short in the data folder; a step
// still running (in this program or another) is left alone. Gives the number of steps dealt with.
// The hidden folders an earlier version left of a restore cut short (".erstattet-...",
// ".gendan-...") go whole into "Backup" as replaced sets do. A move of the data folder a kill cut
// short is finished or taken back first (FuldfoerDatamappeflytning).
int FuldfoerMappetrin(const QString& dataMappe);

// Keeps a replaced set, moved aside to the folder gl, whole under the data folder's "Backup": moved
// there by one rename as "<set folder>_<name>_<yymmdd-hhmmss>" (a number added when that is taken).
// Gives the folder it is kept in, or empty when it could not be moved ("Backup" a link or a file, no
// folder could be made there): it then stays at gl.
QString GemErstattetSaet(const QString& dataMappe, const QString& gl, const QString& saetmappe, const QString& navn);

// Deletes the set folder mappe of the data folder as one step: one rename takes it out of the list,
// then it is removed; what a kill leaves of it the next start removes. False when it could not be
// renamed: nothing is deleted then.
bool SletRegnskabsmappe(const QString& dataMappe, const QString& mappe);

// One folder step. Made at the step's beginning; when it goes, whatever it has not finished is taken
// back or finished as the next start would (a new folder not put in place is removed, a swap not
// committed is undone, a committed one finished).
class TMappetrin {
public:
    explicit TMappetrin(const QString& dataMappe);
    ~TMappetrin();
    TMappetrin(const TMappetrin&) = delete;
    TMappetrin& operator=(const TMappetrin&) = delete;

    // False when the step's lock could not be had (a data folder that cannot be written): no step.
    bool begyndt() const { return m_laas.erLaast(); }

    // The folder to fill, ending in the separator; made at the first call. Empty when it cannot be
    // made.
    QString nyMappe();

    // Puts the filled folder in as a new set folder: the lowest number from 1 upward that has no
    // folder, by one rename. Gives that set folder (with the separator), or empty when it could not
    // be renamed (the filled folder then goes with the step).
    QString saetIndSomNytSaet();

    // Before the filled folder is put in: the file fil of another folder of the data folder (a path
    // "<data folder><folder>/<name>") takes new bytes together with it. skriv writes them whole to
    // the path it is given; the marker naming fil follows. Once the new folder has its name (at
    // afslut, or at the next start after a kill) fil is replaced by one rename; a step taken back
    // leaves fil as it was. False when fil is no such file or the marker could not be written;
    // whatever skriv throws goes on to the caller.
    bool medFil(const QString& fil, const std::function<void(const QString&)>& skriv);

    // The step has ended whole: afslut finished everything it had (the file of medFil is in place).
    bool afsluttet() const { return !m_laas.erLaast(); }

    // The filled folder takes the place of the data folder's folder maal (a set folder's number or a
    // shared folder's name): the marker first, then the old folder aside and the new one in its place.
    // False when a rename failed: the old folder then has its name again.
    bool erstat(const QString& maal);

    // After erstat: the replaced folder goes (a set folder whole into "Backup", a shared folder
    // removed) and the step ends. Gives where a replaced set is kept; empty for a shared folder, or
    // when "Backup" could not take it: then it stays hidden with the marker, and the next start tries
    // again (erstattetMappe says where it is meanwhile).
    QString afslut();
    QString erstattetMappe() const;

    // Deletes the folder (a set folder): one rename takes it out of the list, then it is removed.
    // False when the rename failed (nothing is deleted then).
    bool slet(const QString& mappe);

private:
    QString sti(const char* del) const;
    QString m_data;
    QString m_id;
    FilLaas m_laas;
};

} // namespace kvist
