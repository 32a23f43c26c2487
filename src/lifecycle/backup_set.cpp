/*
 * Makes, checks and restores the backup of one accounting set: an archive of the files in its
 * folder, with a small text descriptor beside it. A backup first raises the set's document
 * counters from a linked next year, then packs the files and writes the descriptor last. A restore
 * finds the set to replace by the creation date in the descriptor, unpacks into a folder of its
 * own, compares that date with the unpacked set, adjusts the counters of linked years and swaps
 * the folders by renaming. Expected failures come back as text in BackupResultat, where afbrudt
 * marks a run that was stopped rather than one that failed.
 */
#include "lifecycle/backup_set.h"

#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/data_folder_moves.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/files_texts.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "ledger/integrity.h"
#include "ledger/posting_engine.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/restored_names.h"
#include "sets/control_file.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace kvist {

namespace {

const QString kNavn = QStringLiteral("Navn");
const QString kOprettet = QStringLiteral("Oprettet");
const QString kSidsteFaktura = QStringLiteral("SidsteFaktura");
// Counters that may only move forward when two linked years are compared: for each key the higher
// value wins. A key added here is raised both by HaevDokumenttaellere and in the next year's
// status after a restore.
const QStringList kTaellere{kSidsteFaktura, QStringLiteral("HoejesteFak"), QStringLiteral("SidsteKoebsFak"),
                            QStringLiteral("SidsteSFakID"), QStringLiteral("SidsteKFakID")};

// Takes off all trailing separators but never the last character, so the root "/" stays "/"
// instead of becoming an empty path.
QString udenSkilletegn(const QString& mappe) {
    QString m = mappe;
    while (m.size() > 1 && m.endsWith(StiSeparator))
        m.chop(1);
    return m;
}

// The archive's name without its extension.
QString udenEndelse(const QString& arkiv) {
    const QFileInfo fi(arkiv);
    const QString navn = fi.fileName();
    const qsizetype punktum = navn.lastIndexOf(QLatin1Char('.'));
    // Only the file name is searched for a dot, so a dot in a folder name is left alone.
    // "/b/firma.2024.bck" gives "/b/firma.2024", and a name whose only dot comes first, such as
    // ".bck", is kept whole.
    return arkiv.left(arkiv.size() - navn.size()) + (punktum > 0 ? navn.left(punktum) : navn);
}

// The descriptor holds dates as serial numbers in text form; a value that is no number is shown as
// it stands, so an odd descriptor can still be presented.
QString somDato(const QString& serial) {
    double d = 0;
    return TryStrToFloat(serial, d) ? DateToStr(d) : serial;
}

// Only the exact text "1" counts as closed; a missing or different value means the year is still
// open.
bool aarAfsluttet(const QString& mappe) {
    return LaesStatusVaerdiIMappe(mappe, txt::Afsluttet()) == QLatin1String("1");
}

} // namespace

// LaesBackupId reads these same keys back, so a key renamed here must be renamed there too. Values
// are written as they are, without quoting.
QStringList BackupIdLinjer(const BackupId& id) {
    return {QStringLiteral("VER=") + id.VER,        QStringLiteral("FIL_VER=") + QString::number(id.FIL_VER),
            QStringLiteral("NAVN=") + id.NAVN,      QStringLiteral("OPRETTET=") + id.OPRETTET,
            QStringLiteral("ID=") + id.ID,          QStringLiteral("DISKNR=") + id.DISKNR,
            QStringLiteral("DATASTI=") + id.DATASTI};
}

// Matches the enumerator's own spelling, number and case included; an empty or unknown name falls
// back to buFileVer2.
TBUFileVersion BUFileVersionAfNavn(const QString& navn) {
    static const TBUFileVersion formater[] = {buFileVer1, buFileVer2, buFileVer3, buFileVer4, buFileVer5};
    for (const TBUFileVersion f : formater)
        if (navn == QStringLiteral("buFileVer") + QString::number(int(f) + 1)) return f;
    return buFileVer2;
}

// Version 1 has one fixed descriptor name per folder, so archives in the same folder share it. The
// other versions give each archive its own: "/b/firma.bck" has "/b/firma.ID".
QString BackupIdFilnavn(const QString& arkiv, TBUFileVersion version) {
    if (version == buFileVer1) return QFileInfo(arkiv).absolutePath() + QStringLiteral("/kvist");
    return udenEndelse(arkiv) + QStringLiteral(".ID");
}

// Fills id only when it returns true; on a missing, unreadable or unrecognised descriptor the
// caller's value is left as it was.
bool LaesBackupId(const QString& arkiv, BackupId& id) {
    QString fil = BackupIdFilnavn(arkiv);
    // The archive's own descriptor goes first, since the shared version 1 file in the same folder
    // may describe another archive.
    if (!QFileInfo(fil).isFile()) fil = BackupIdFilnavn(arkiv, buFileVer1);
    if (!QFileInfo(fil).isFile()) return false;
    QStringList linjer;
    try {
        linjer = LaesTekstfil(fil, 1024 * 1024);
    } catch (const KvistError&) {
        return false;
    }
    BackupId ud;
    // Emptied so that a descriptor without these lines does not appear to carry the values a new
    // BackupId starts with.
    ud.VER.clear();
    ud.DISKNR.clear();
    bool harVer = false;
    for (const QString& l : linjer) {
        const qsizetype lig = l.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it. The split is at the first "=",
        // so "NAVN=A=B" gives the name "A=B"; when a key is repeated, the last line wins.
        if (lig <= 0) continue;
        const QString navn = l.left(lig).trimmed().toUpper();
        const QString vaerdi = l.mid(lig + 1);
        if (navn == QLatin1String("VER")) {
            ud.VER = vaerdi;
            harVer = true;
        } else if (navn == QLatin1String("FIL_VER")) {
            bool ok = false;
            const int v = vaerdi.trimmed().toInt(&ok);
            // A FIL_VER that is no whole number counts as format 1, which passes the check for
            // newer formats in TjekBackup.
            ud.FIL_VER = ok ? v : 1;
        } else if (navn == QLatin1String("NAVN")) {
            ud.NAVN = vaerdi;
        } else if (navn == QLatin1String("OPRETTET")) {
            ud.OPRETTET = vaerdi;
        } else if (navn == QLatin1String("ID")) {
            ud.ID = vaerdi;
        } else if (navn == QLatin1String("DISKNR")) {
            ud.DISKNR = vaerdi;
        } else if (navn == QLatin1String("DATASTI")) {
            ud.DATASTI = vaerdi;
        }
    }
    // Any text file could have the right name, so at least a VER line, even an empty one, or a
    // non-empty ID is required before it is taken for a descriptor.
    if (!harVer && ud.ID.isEmpty()) return false;
    id = ud;
    return true;
}

SaetBackupNavn SaetBackupFilnavn(const QString& maalmappe, const QString& saetmappe, const QString& navn) {
    SaetBackupNavn ud;
    ud.arkiv = BackupFilnavn(maalmappe, navn, LastFolderName(saetmappe));
    // exists() follows links and is false for one whose target is gone; the isSymLink test makes
    // such a link count as something that would be replaced too.
    ud.erstatter = QFileInfo::exists(ud.arkiv) || QFileInfo(ud.arkiv).isSymLink();
    return ud;
}

qint64 ForventetBackupStoerrelse(qint64 total) {
    // An estimate, not a limit: a tenth of the size plus a third of it. 3,000,000 bytes give
    // 300,000 + 1,000,000 = 1,300,000.
    return std::llround(double(total) * 0.1) + total / 3;
}

// Takes the files directly in the folder, hidden and system files included, but no sub-folders and
// no links. The sum leaves out the lock file just as the list does, and total may be null.
QStringList SaetBackupFiler(const QString& saetmappe, qint64* total) {
    QStringList ud;
    qint64 sum = 0;
    const QFileInfoList filer = QDir(saetmappe).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : filer) {
        // The lock says the set is open here and now; it belongs to no backup.
        if (f.fileName().compare(kRegnskabsLaasfil, Qt::CaseInsensitive) == 0) continue;
        ud << f.absoluteFilePath();
        sum += f.size();
    }
    if (total) *total = sum;
    return ud;
}

// The set's status names its next year by creation date. The result is empty when no date is
// noted, no set matches it, or the folder is gone, so callers need only test for empty.
QString NytAarsMappe(const QString& saetmappe, const QString& dataMappe) {
    const QString nyOpret = LaesStatusVaerdiIMappe(saetmappe, txt::NyOpretDato());
    const QString nyMappe = nyOpret.isEmpty() ? QString() : FindRegnskabsmappe(dataMappe, nyOpret, saetmappe);
    return !nyMappe.isEmpty() && FolderExists(nyMappe) ? nyMappe : QString();
}

// Only works the status out and leaves the writing to the caller, so that a restore can put the
// file in together with the restored set. Keys not touched here keep their values, and a missing
// status file starts as an empty list.
NavnVaerdiListe NytAarsStatusEfterGendannelse(const QString& saetmappe, const QString& nyMappe) {
    const QString fil = FilIMappe(AddBackslash(nyMappe), kStatusFil);
    // Must come before the file is read, so that a link is turned down before anything is taken
    // from its target.
    AfvisLink(fil);
    NavnVaerdiListe status;
    if (QFileInfo::exists(fil)) status = NavnVaerdiListe::laes(fil);
    // The next year counts on from what its own documents have used, then from the restored year
    // where that is further on.
    const TBilagshoejder salg = Bilagshoejder(AddBackslash(nyMappe), 0);
    const TBilagshoejder koeb = Bilagshoejder(AddBackslash(nyMappe), 2);
    // With IsolateFakNrSerie set to "1" in the restored year, these two invoice numbers are not
    // reset from the next year's own documents.
    if (LaesRegnskabVaerdiIMappe(saetmappe, QStringLiteral("IsolateFakNrSerie")) != QLatin1String("1")) {
        status.saetVaerdi(kSidsteFaktura, QString::number(salg.nr));
        status.saetVaerdi(QStringLiteral("HoejesteFak"), QString::number(salg.nr));
    }
    status.saetVaerdi(QStringLiteral("SidsteSFakID"), QString::number(salg.id));
    status.saetVaerdi(QStringLiteral("SidsteKoebsFak"), QString::number(koeb.nr));
    status.saetVaerdi(QStringLiteral("SidsteKFakID"), QString::number(koeb.id));
    for (const QString& noegle : kTaellere) {
        const int anden = TekstTilHeltal(LaesStatusVaerdiIMappe(saetmappe, noegle), 0);
        // Raises, never lowers: with 120 from the documents, a restored year at 125 gives 125,
        // while one at 110 leaves 120. A value that is no number counts as 0.
        if (anden > TekstTilHeltal(status.vaerdi(noegle), 0)) status.saetVaerdi(noegle, QString::number(anden));
    }
    status.saetVaerdi(QStringLiteral("GlSidsteFaktura"), LaesStatusVaerdiIMappe(saetmappe, kSidsteFaktura));
    return status;
}

// Writes straight into the next year's folder, with no folder step around it; GendanSaetBackup
// uses the worked-out status instead, so that both changes go in together.
void TaelNytAarVidere(const QString& saetmappe, const QString& nyMappe) {
    NytAarsStatusEfterGendannelse(saetmappe, nyMappe).gem(FilIMappe(AddBackslash(nyMappe), kStatusFil));
}

// Empty when there is no earlier year, its folder is gone or it is closed, so a closed year
// neither raises a question nor moves the counters in a restore.
QString AabentForrigeAarsMappe(const QString& saetmappe, const QString& dataMappe) {
    const QString gammel = FindGlRegnskabsmappe(saetmappe, dataMappe, 1);
    return !gammel.isEmpty() && FolderExists(gammel) && !aarAfsluttet(gammel) ? gammel : QString();
}

// Writes only to saetmappe; the earlier year is just read. A restore can therefore run it on the
// unpacked folder before any set in use is changed.
void TaelVidereFraForrigeAar(const QString& saetmappe, const QString& gammelMappe) {
    HaevDokumenttaellere(saetmappe, gammelMappe);
    SkrivStatusVaerdiIMappe(saetmappe, QStringLiteral("GlSidsteFaktura"), LaesStatusVaerdiIMappe(gammelMappe, kSidsteFaktura));
}

// Repeating it is harmless, since only a higher number is written: 40 here and 57 there gives 57,
// 40 and 30 leaves 40. Returns true when at least one counter was written.
bool HaevDokumenttaellere(const QString& saetmappe, const QString& andenMappe) {
    bool aendret = false;
    for (const QString& noegle : kTaellere) {
        const int egen = TekstTilHeltal(LaesStatusVaerdiIMappe(saetmappe, noegle), 0);
        const int anden = TekstTilHeltal(LaesStatusVaerdiIMappe(andenMappe, noegle), 0);
        if (anden > egen) {
            SkrivStatusVaerdiIMappe(saetmappe, noegle, QString::number(anden));
            aendret = true;
        }
    }
    return aendret;
}

BackupResultat OpretSaetBackup(const QString& saetmappe, const QString& arkiv, TBUFileVersion version,
                               double id, TBackupFile& bf) {
    BackupResultat r;
    r.arkiv = arkiv;
    const QString mappe = AddBackslash(saetmappe);
    try {
        r.navn = LaesRegnskabVaerdiIMappe(mappe, kNavn);
        BackupId beskrivelse;
        // The enum counts from zero and the descriptor from one, the same shift that
        // BUFileVersionAfNavn applies to the names.
        beskrivelse.FIL_VER = int(version) + 1;
        beskrivelse.NAVN = r.navn;
        beskrivelse.OPRETTET = LaesRegnskabVaerdiIMappe(mappe, kOprettet);
        beskrivelse.ID = FloatToStr(id);
        beskrivelse.DATASTI = mappe;

        // The next year's numbers go into this year's counters before they are backed up, so a
        // restored year never hands out a number the next year has used.
        const QString nyOpret = LaesStatusVaerdiIMappe(mappe, txt::NyOpretDato());
        if (!nyOpret.isEmpty()) {
            // The trailing separator has to go first: absolutePath() of "/data/3/" is "/data/3"
            // itself, while that of "/data/3" is "/data", the folder where the linked sets lie.
            const QString nyMappe =
                FindRegnskabsmappe(QFileInfo(udenSkilletegn(mappe)).absolutePath(), nyOpret, mappe);
            if (!nyMappe.isEmpty() && FolderExists(nyMappe)) HaevDokumenttaellere(mappe, nyMappe);
        }

        bf.BackupTitle = r.navn;
        // One volume of any size, because bf may come with another limit from its caller and the
        // clean-up below removes a single file.
        bf.MaxSize = 0;
        if (!bf.Backup(SaetBackupFiler(mappe), arkiv)) {
            r.afbrudt = bf.Afbrudt();
            r.fejl = bf.Fejlmeddelelse();
            return r;
        }
        // The descriptor only beside a whole archive; without it the archive is no backup.
        try {
            SkrivTekstfil(BackupIdFilnavn(arkiv, version), BackupIdLinjer(beskrivelse));
        } catch (const KvistError& e) {
            QFile::remove(arkiv);
            r.fejl = e.message();
            return r;
        }
        r.ok = true;
        // Noted after packing, so the status inside the archive still holds the previous backup's
        // ID. If this write fails, fejl is filled but ok stays true, as archive and descriptor are
        // already complete.
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteBU"), beskrivelse.ID);
    } catch (const KvistError& e) {
        r.fejl = e.message();
    }
    return r;
}

// Works as a question in two rounds. The first call for a backup stores its ID in huskId, puts a
// description in besked and returns false; calling again with that huskId returns true. Choosing
// another archive in between changes the ID and so brings a new description.
bool TjekBackup(const QString& arkiv, QString& huskId, QString& besked, BeskedSvarer& svarer,
                BackupId* udId) {
    const QString ugyldig =
        txt::Udfyld(txt::IkkeGyldigSikkerhedskopi(),
                    {txt::Produktnavn(), arkiv, txt::AngivDenKorrekteFil(), txt::OgKlikOKGendannelse()});
    BackupId id;
    if (!QFileInfo(arkiv).isFile() || !LaesBackupId(arkiv, id)) {
        besked = ugyldig;
        return false;
    }
    if (id.FIL_VER > 5) {
        const int svar = svarer.Besked(txt::Udfyld(txt::NyereFilformat(), {txt::Produktnavn()}),
                                       txt::Advarsel(), MB_YESNO | MB_ICONWARNING);
        // Only the answer No lets a newer format through; any other answer, including a dialog
        // that was just closed, refuses the archive.
        if (svar != IDNO) {
            besked = ugyldig;
            return false;
        }
    }
    if (id.VER.startsWith(QLatin1Char('1'))) {
        besked = txt::Udfyld(txt::AeldreBackupformat(), {txt::Produktnavn()});
        return false;
    }
    // Filled before the confirmation is settled, so the caller has the descriptor even when the
    // result is false because the user must still confirm.
    if (udId) *udId = id;
    if (!huskId.isEmpty() && id.ID == huskId) return true;
    huskId = id.ID;
    besked = txt::Udfyld(txt::IndeholderSikkerhedskopi(),
                         {arkiv, id.NAVN, somDato(id.OPRETTET), somDato(id.ID), id.VER,
                          QString::number(id.FIL_VER), QString(), txt::KlikOKForGendannelse()}) +
             QStringLiteral("\r") + txt::BackupOverskrives();
    return false;
}

BackupResultat GendanSaetBackup(const QString& arkiv, const QString& dataMappe, TBackupFile& bf,
                                BeskedSvarer& svarer,
                                const std::function<bool(const QString& mappe)>& lukAabent,
                                const std::function<void(const QString&)>& status) {
    BackupResultat r;
    r.arkiv = arkiv;
    const QString data = AddBackslash(dataMappe);
    BackupId id;
    // Checked again here because nothing ties this call to an earlier TjekBackup; a VER starting
    // with "1" is refused in both.
    if (!LaesBackupId(arkiv, id) || id.VER.startsWith(QLatin1Char('1'))) {
        r.fejl =
            txt::Udfyld(txt::IkkeGyldigSikkerhedskopi(),
                        {txt::Produktnavn(), arkiv, txt::AngivDenKorrekteFil(), txt::OgKlikOKGendannelse()});
        return r;
    }
    r.navn = id.NAVN;
    try {
        // An empty maal means no existing set has this creation date, or the descriptor has none;
        // the archive is then put in as a new set and the questions below are skipped.
        QString maal = id.OPRETTET.isEmpty() ? QString() : FindRegnskabsmappe(data, id.OPRETTET);
        // Declared before trin and therefore destroyed after it, so the lock object outlives the
        // folder step on every way out.
        FilLaas laas;
        if (!maal.isEmpty()) {
            maal = AddBackslash(maal);
            const QString nyOpret = LaesStatusVaerdiIMappe(maal, txt::NyOpretDato());
            // Asked while nothing has been changed yet, so No can simply return. The second button
            // is the default, and stopping sets afbrudt without an error text.
            if (!nyOpret.isEmpty() && !FindRegnskabsmappe(data, nyOpret, maal).isEmpty() &&
                svarer.Besked(txt::NytAarHaengerSammen(), txt::Advarsel(),
                              MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
                    IDNO) {
                r.afbrudt = true;
                return r;
            }
            if (!AabentForrigeAarsMappe(maal, data).isEmpty() &&
                svarer.Besked(txt::GammeltAarHaengerSammen(), txt::Advarsel(),
                              MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
                    IDNO) {
                r.afbrudt = true;
                return r;
            }
            // Replacing a set is as much as opening it: its password first.
            QString kode;
            try {
                for (const TKontrolRec& k : LaesKontrolfil(maal))
                    if (k.Konto == KontoAdgangskode) kode = AdgangskodeFraKontrolRec(k);
            } catch (const KvistError&) {
                // A damaged control file is what a restore mends; it guards nothing.
            }
            if (!kode.isEmpty()) {
                QString svar;
                if (!svarer.IndBoks(txt::Adgangskode(), txt::AngivAdgangskode() + u':', txt::OK(),
                                    txt::Annuller(), svar, true) ||
                    svar != kode) {
                    MeldForkertAdgangskode(svarer);
                    r.afbrudt = true;
                    return r;
                }
                // Handed back so that the caller has the password the user has just given for this
                // set.
                r.adgangskode = svar;
            }
        }

        // Unpacked and checked in a folder of the step beside the sets; the set itself is touched
        // only by the renames, and a kill at any point leaves the old set or the new one listed.
        TMappetrin trin(data);
        const QString ny = trin.nyMappe();
        if (ny.isEmpty()) {
            r.fejl = txt::Udfyld(txt::BackupFejlMedFil(),
                                 {txt::KanIkkeLaeseFil(), data, txt::ArkivKanIkkeOprettes()});
            return r;
        }
        if (!bf.Restore(arkiv, udenSkilletegn(ny))) {
            r.afbrudt = bf.Afbrudt();
            r.fejl = bf.Fejlmeddelelse();
            return r;
        }
        // The archive keeps its names in lower case: the set's files spelt with capitals get
        // their own spelling back ("kladde.bak" is restored as "kladde.BAK").
        GivSaetfilerEgenStavning(udenSkilletegn(ny));
        const QString regnskabDat = FilIMappe(ny, kRegnskabFil);
        // The creation date inside the archive must match the descriptor, since the descriptor
        // alone chose which set to replace. If the two files belong to different sets, the restore
        // ends here with the old set untouched.
        if (!QFileInfo(regnskabDat).isFile() ||
            (!id.OPRETTET.isEmpty() && LaesRegnskabVaerdiIMappe(ny, kOprettet) != id.OPRETTET)) {
            r.fejl = txt::Udfyld(txt::BackupRegnskabMangler(), {id.NAVN});
            return r;
        }
        // A lock file that came out of the archive says nothing about who has the set open here,
        // so it must not follow the set into place.
        QFile::remove(ny + kRegnskabsLaasfil);

        // Document counters of linked years stay consistent with the restored one, in the step:
        // the restored year counts on from its open earlier year while it is still on its way, and
        // the linked next year's status, counting on from it, is written beside it to be put in
        // with it (medFil). Worked out right before the restored set is put in.
        const auto taelVidere = [&] {
            // The earlier year goes first, because the next year's status is worked out from the
            // restored counters. With 90 in the earlier year and 80 in the archive, the restored
            // year is raised to 90 and the next year then gets at least 90.
            const QString gammel = AabentForrigeAarsMappe(ny, data);
            if (!gammel.isEmpty()) TaelVidereFraForrigeAar(ny, gammel);
            const QString nyMappe = NytAarsMappe(ny, data);
            if (nyMappe.isEmpty()) return;
            const QString statusfil = FilIMappe(AddBackslash(nyMappe), kStatusFil);
            const NavnVaerdiListe status = NytAarsStatusEfterGendannelse(ny, nyMappe);
            // The exception leaves before erstat or saetIndSomNytSaet has run, so a status file
            // that cannot be written stops the restore before the swap.
            if (!trin.medFil(statusfil, [&](const QString& sti) { status.gem(sti); }))
                throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrives(), {QDir::toNativeSeparators(statusfil)}));
        };

        if (!maal.isEmpty()) {
            // Only a whole, checked set closes the one it replaces (when it is open here) and
            // takes its lock, so a damaged archive leaves it open and untouched.
            if (lukAabent && !lukAabent(maal)) {
                r.afbrudt = true;
                return r;
            }
            QString fejl;
            if (!LaasRegnskab(maal, LaesRegnskabVaerdiIMappe(maal, kNavn), laas, fejl)) {
                r.fejl = fejl;
                return r;
            }
            taelVidere();
            // The restored set takes over the old folder's name, so its place among the sets stays
            // the same.
            if (!trin.erstat(LastFolderName(maal))) {
                r.fejl = txt::Udfyld(txt::BackupFejlMedFil(),
                                     {txt::KanIkkeLaeseFil(), maal, txt::ArkivKanIkkeSkrives()});
                return r;
            }
            // The replaced set is kept whole in a folder of its own under "Backup", moved there by
            // one rename; nothing else in "Backup" is touched. When that cannot be done (no such
            // folder can be made, or "Backup" is a link), it stays beside the sets until a later
            // start can move it.
            const QString erstattet = trin.afslut();
            // An empty answer from afslut means the old set was not moved to "Backup"; the caller
            // is then told where it lies instead.
            r.erstattet = erstattet.isEmpty() ? trin.erstattetMappe() : erstattet;
            if (status) status(txt::Udfyld(txt::FlytterEksisterende(), {r.erstattet}) + QStringLiteral("..."));
        } else {
            taelVidere();
            // With no old set there is nothing to close or lock; the step returns the folder the
            // new set was given, or empty when it could not be put in.
            maal = trin.saetIndSomNytSaet();
            if (maal.isEmpty()) {
                r.fejl = txt::Udfyld(txt::BackupFejlMedFil(),
                                     {txt::KanIkkeLaeseFil(), data, txt::ArkivKanIkkeOprettes()});
                return r;
            }
            trin.afslut();
        }
        r.mappe = maal;
        // Set as the last step, so an error caught below is reported with ok still false.
        r.ok = true;
    } catch (const KvistError& e) {
        r.fejl = e.message();
    }
    return r;
}

} // namespace kvist
