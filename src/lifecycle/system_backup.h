#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The system backup: every numbered set folder and the shared folders of the data folder, each
// packed into a part archive, the parts and their list packed into one outer archive ".sbck" with
// a descriptor ".ID" beside it; and its restore.

namespace kvist {

class BeskedSvarer;

// The shared folders a system backup holds, in the order they are packed.
const QStringList& SystemMapper();

// The descriptor's version this program writes and reads.
inline constexpr int SystemBackupVersion = 4;

// What a descriptor says (SystemBackupInfoShow).
struct TSystemBackupInfo {
    bool gyldig = false;
    QString fejl;     // when not gyldig: the message for the user
    QStringList dele; // "Parts", one name each
    QString oprettet; // "Creation date"
};

// Reads the descriptor of an outer archive (the archive's name with ".ID"). Missing, of a newer
// version (compared as a number) or without parts: not valid, with the message naming the file.
TSystemBackupInfo LaesSystemBackupInfo(const QString& descriptor);
// The descriptor's name of an outer archive.
QString SystemBackupDescriptor(const QString& arkiv);

// Hooks of a running backup or restore.
struct TSystemBackupFremdrift {
    // The folder being packed.
    std::function<void(const QString& mappe)> mappe;
    // The archive component's progress; false stops the run.
    std::function<bool(const QString& fil, int procent)> fil;
    // The archive component's error message.
    std::function<void(const QString& tekst)> fejl;
    // A restore: runs when the user has said yes, before anything is unpacked (the open set is
    // closed there); false stops the restore.
    std::function<bool()> foerGendan;
};

// Makes a system backup of the data folder into the folder T (SystemBackupCreate). When all twenty
// names of the day are taken, the user is asked first whether number 20 may be replaced; No makes
// nothing. Set folders 1 and up and the shared folders each become a part archive in a private
// temporary folder; a folder that cannot be packed is named to the user through svarer, the others
// are still packed. The descriptor is written only beside a whole archive. Gives the outer
// archive's name, or empty when none was made (declined, stopped, or it could not be written: then
// no new archive or descriptor is left, and one it would have replaced is as it was).
QString SystemBackupCreate(const QString& dataMappe, const QString& folder, BeskedSvarer& svarer,
                           const TSystemBackupFremdrift& fremdrift = {});

// What a system restore did, part by part: each part named by its set and folder ("Alfa ApS (mappe
// 1)") or by its shared folder.
struct TSystemGendannelse {
    bool koert = false;        // the user said yes and the parts were gone through
    QStringList gendannet;     // parts put in place
    QStringList ikkeGendannet; // parts that failed: their folders are as they were
    QStringList gendannedeSaet; // the numbers of the set folders put in place
    QStringList sammeStempel;  // what the user was told of sets left that share a restored set's stamp
    QStringList erstattet;     // the folders where the replaced sets' old folders are kept
    bool helt() const { return koert && ikkeGendannet.isEmpty(); }
    // The set to open afterwards: the highest set folder restored, else the data folder's highest
    // (a set the backup does not hold is never opened first when it holds one).
    QString aabnes(const QString& dataMappe) const;
};
// The closing text of a restore: done, not done, or which parts were restored and which were not.
QString SystemGendannelsesTekst(const TSystemGendannelse& g);

// Restores a system backup into the data folder (SystemBackupRestore). The outer archive is
// unpacked into a private temporary folder; every part must name a set folder (digits only) or one
// of the shared folders, or nothing is restored. Then the user is asked, told which sets of the
// data folder the backup does not hold and that they stay, and which sets it replaces and that
// their folders are kept under "Backup"; a replaced year whose linked next year stays is asked
// about as a set restore asks (No restores nothing). Each part is unpacked into a folder of its own
// beside the data folder's folders, every part before any is put in place by renaming (the sets in
// year order, each carrying its linked years' document counters in its step, as a set restore
// does); a part that fails (or whose set is open in another program) is told and its folder stays
// as it was. Folders the
// backup does not hold are kept, and so are the files of a shared folder that its part does not
// hold. A set folder is replaced whole, and the folder it replaces is kept whole under "Backup"
// as a set restore keeps it (where that cannot be, beside the sets, and the user is told). A set left in place whose creation stamp is that of a restored set is told
// (the two cannot be told apart as linked years). Not koert when the user said no or the archive
// could not be unpacked.
TSystemGendannelse SystemBackupRestore(const QString& arkiv, const QString& dataMappe, BeskedSvarer& svarer,
                         const TSystemBackupFremdrift& fremdrift = {});

// The set to open after a restore: the highest set folder of the data folder (empty when none).
QString HoejesteRegnskabsmappe(const QString& dataMappe);

} // namespace kvist
