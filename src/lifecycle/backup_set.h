#pragma once

#include "foundation/tables.h"
#include "sets/folder_steps.h"

#include <QString>
#include <QStringList>

#include <functional>

// Backing up one set into an archive with its descriptor "<archive>.ID", and restoring it. The
// engine side of the backup dialog, and what the automatic backup at closing calls.

namespace kvist {

class BeskedSvarer;
class NavnVaerdiListe;
class TBackupFile;

// The descriptor beside an archive: a Name=Value file.
struct BackupId {
    QString VER = QStringLiteral("2"); // the descriptor's own version
    int FIL_VER = 5;                   // the file version of the set in the archive
    QString NAVN;
    QString OPRETTET; // the set's creation stamp
    QString ID;       // the moment of the backup; identifies it
    QString DISKNR = QStringLiteral("1");
    QString DATASTI;
};

// The backup format of the given name ("buFileVer1" ... "buFileVer5"); "buFileVer2" when no name
// matches.
TBUFileVersion BUFileVersionAfNavn(const QString& navn);

// The descriptor's lines in the order they are written.
QStringList BackupIdLinjer(const BackupId& id);
// The descriptor file of an archive: its name with the extension replaced by ".ID"; for the first
// file version the file "kvist" in the archive's folder.
QString BackupIdFilnavn(const QString& arkiv, TBUFileVersion version = buFileVer5);
// Reads the descriptor of an archive (".ID", else "kvist" in its folder); false when there is none
// or it cannot be read. A "FIL_VER" that is no number counts as 1.
bool LaesBackupId(const QString& arkiv, BackupId& id);

// The name of a new archive of the set in mappe (its last folder name, its name and today, number
// 1 to 20). erstatter tells that all twenty exist and number 20 would be replaced: ask first.
struct SaetBackupNavn {
    QString arkiv;
    bool erstatter = false;
};
SaetBackupNavn SaetBackupFilnavn(const QString& maalmappe, const QString& saetmappe, const QString& navn);

// The expected size of a set's archive as the dialog announces it: total × 0.1 rounded plus
// total ÷ 3.
qint64 ForventetBackupStoerrelse(qint64 total);
// The files of a set folder a backup holds (files only, its lock file left out) and their size.
QStringList SaetBackupFiler(const QString& saetmappe, qint64* total = nullptr);

// Raises the set's document counters (status.dat "SidsteFaktura", "HoejesteFak", "SidsteKoebsFak",
// "SidsteSFakID", "SidsteKFakID") to those of another year where that year's are larger; numbers
// compared as integers, other texts as 0. True when something changed (and was saved).
bool HaevDokumenttaellere(const QString& saetmappe, const QString& andenMappe);

// The folder of the set's linked next year (status.dat "NyOpretDato") in the data folder; empty
// when it has none or the folder is not there.
QString NytAarsMappe(const QString& saetmappe, const QString& dataMappe);
// After the set was restored: its linked next year (nyMappe) counts on from the documents of its
// own files ("SidsteFaktura" and "HoejesteFak" unless the set keeps its invoice numbers apart,
// "SidsteSFakID", "SidsteKoebsFak", "SidsteKFakID"), raised to the restored set's counters where
// those are larger, and "GlSidsteFaktura" is the restored set's "SidsteFaktura". Throws FileError.
void TaelNytAarVidere(const QString& saetmappe, const QString& nyMappe);
// The status TaelNytAarVidere gives the next year, without writing it (a set restore puts it in
// with the restored set, as one step).
NavnVaerdiListe NytAarsStatusEfterGendannelse(const QString& saetmappe, const QString& nyMappe);
// The folder of the set's nearest earlier year when it is there and not closed; empty otherwise.
// Writes nothing, so it may be asked before a question.
QString AabentForrigeAarsMappe(const QString& saetmappe, const QString& dataMappe);
// After the set was restored: it counts on from its open earlier year (gammelMappe) where that
// year's counters are further on, and "GlSidsteFaktura" is that year's "SidsteFaktura".
void TaelVidereFraForrigeAar(const QString& saetmappe, const QString& gammelMappe);

// What a backup or restore ended in.
struct BackupResultat {
    bool ok = false;
    bool afbrudt = false; // the user stopped it: no failure message
    QString arkiv;        // the archive written or restored
    QString mappe;        // the set folder restored into
    QString navn;         // the set's name
    QString fejl;         // the archive component's message of what went wrong, when it said one
    QString erstattet;    // a restore over a set: the folder its replaced files were moved to
    // A restore over a set with a password: the password the user gave for it, so the opening of
    // the restored set does not ask again. Never shown or logged.
    QString adgangskode;
};

// Backs up the set in saetmappe into arkiv and writes its descriptor (OpretSaetBackup): first the
// document counters of a linked next year (NyOpretDato) are taken over, then the archive is written
// and only when it is whole the descriptor; both appear only when everything succeeded, and on
// failure nothing new is left. On success "SidsteBU" in the set's status.dat is the backup's ID.
// bf carries the caller's progress and error handlers.
BackupResultat OpretSaetBackup(const QString& saetmappe, const QString& arkiv, TBUFileVersion version,
                               double id, TBackupFile& bf);

// Checks an archive before it is restored (TjekBackup): the first press shows what the archive
// holds and remembers its ID in huskId, the second with the same ID passes. False with the message
// to show in besked otherwise. Questions (a newer file version) go through svarer.
bool TjekBackup(const QString& arkiv, QString& huskId, QString& besked, BeskedSvarer& svarer,
                BackupId* id = nullptr);

// Restores the set of the archive into the data folder (GendanSaetBackup). The target is the folder
// of the set with the descriptor's creation stamp (after the questions about linked years and, for
// a set with a password, that password), else a new set folder. The archive is unpacked into a
// folder of its own beside the sets and checked; only then is it moved in place by renaming, and
// the replaced set's folder is renamed into a folder of its own under the data folder's "Backup"
// (named after the set folder, the set and the moment); nothing else there is touched or deleted.
// On any failure the set stays as it was. lukAabent is called with the target once the unpacked set passed its check, before the
// swap: the window closes the set when it is the one it has open (false stops the restore). status tells what
// is happening.
BackupResultat GendanSaetBackup(const QString& arkiv, const QString& dataMappe, TBackupFile& bf,
                                BeskedSvarer& svarer,
                                const std::function<bool(const QString& mappe)>& lukAabent = {},
                                const std::function<void(const QString&)>& status = {});

} // namespace kvist
