// The backup offered before a set's old control file (version 2 to 4) is upgraded at opening: the
// question and its three answers, the notice after a restore, and a backup that is not made (full
// disk, a folder that cannot be written, the dialog closed), after which nothing is converted.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

#include "common/dialog_svarer.h"
#include "common/full_disk.h"
#include "common/saetfiler.h"
#include "foundation/dates.h"
#include "ledger/integrity.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/forms/frm_bu.h"
#include "lifecycle/open_set.h"
#include "sets/control_file.h"
#include "shell/vindue_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

const QString kTitel = QStringLiteral("Konvertering af filer");
const QString kNotits = QStringLiteral(
    "Regnskabet indeholder filer i gammelt format, som skal konverteres, før regnskabet åbnes.\r\rBEMÆRK! "
    "Efter konvertering kan regnskabet ikke åbnes i en ældre version af Kvistborg.");
const QString kSpoergsmaal =
    kNotits +
    QStringLiteral("\r\rØnsker du at oprette en sikkerhedskopi af regnskabet, før konverteringen foretages?");
const QString kIkkeLavet = QStringLiteral(
    "Sikkerhedskopien blev ikke oprettet, og regnskabet er derfor hverken konverteret eller åbnet.\r\r"
    "Åbn regnskabet igen for at prøve på ny, eller vælg \"Nej\" for at konvertere uden sikkerhedskopi.");
const QString kBackupFejlede = QStringLiteral(
    "Sikkerhedskopieringen blev ikke afsluttet. Tjek at der er plads på destinationsdrevet og start forfra.");

// Answers the conversion's notice or question with the button given; every other box as a scripted
// answerer does (like Esc unless queued).
class KonverteringsSvarer : public ScriptetSvarer {
public:
    explicit KonverteringsSvarer(int knap) : m_knap(knap) {}
    // The conversion's notices and questions (boxes with more than an OK button).
    std::vector<BeskedSpoergsmaal> konvertering() const {
        std::vector<BeskedSpoergsmaal> ud;
        for (const BeskedSpoergsmaal& s : spurgt())
            if (s.titel == kTitel && (s.flag & 0xF) != MB_OK) ud.push_back(s);
        return ud;
    }

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        if (titel != kTitel || (flag & 0xF) == MB_OK) return ScriptetSvarer::besked(tekst, titel, flag);
        noterBesked(tekst, titel, flag);
        return m_knap;
    }

private:
    int m_knap;
};

QMap<QString, QByteArray> saetfiler(const QString& mappe) {
    QMap<QString, QByteArray> ud;
    const auto filer = FilerIMappe(mappe);
    for (auto it = filer.begin(); it != filer.end(); ++it)
        if (it.key().compare(kRegnskabsLaasfil, Qt::CaseInsensitive) != 0)
            ud[it.key().toLower()] = it.value();
    return ud;
}

// The file version the control file records (its version record, read from the bytes); 0 without
// one.
int kontrolVersion(const QString& mappe) {
    for (const RaaKontrolpost& r : test::LaesKontrolfil(mappe + "konti.dat"))
        if (r.Konto == -2) return r.Version;
    return 0;
}

QPushButton* knapI(QWidget* w, const char* navn) {
    return w->findChild<QPushButton*>(QString::fromLatin1(navn));
}

class KontrolfilOpgraderingTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        QDir().mkpath(ud());
        maal = ud();
        m_vaelger =
            TfrmBU::SaetStiVaelger([this](QWidget*, bool fil, const QString&) { return fil ? arkiv : maal; });
    }
    void TearDown() override {
        if (window && window->RegnskabAabent()) {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            svar.svar(IDNO);
            window->close();
        }
        TfrmBU::SaetStiVaelger(m_vaelger);
        HovedvindueTest::TearDown();
    }
    QString ud() const { return env.root() + "ud/"; }

    // A set with two postings whose control file is of the version given (none at all for 0), with
    // the password given.
    QString lavGammelt(const QString& navn, int version, const QString& adgangskode = {}) {
        const QString m = lavRegnskab(navn, {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        SkrivKontrolfil(m, adgangskode);
        std::vector<TKontrolRec> poster;
        for (TKontrolRec r : kvist::LaesKontrolfil(m)) {
            if (r.Konto == KontoVersion && version == 0) continue;
            if (r.Konto != KontoAdgangskode) r.Version = version;
            poster.push_back(r);
        }
        QFile f(m + kKontrolFil);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(KontrolRecordsTilBytes(poster));
        return m;
    }

    // The backup dialog as the user drives it: the folder chosen, Start, then OK in its finished
    // state; with another folder chosen than ud() the run may fail and close the dialog by itself.
    static void tagBackup(QWidget* modal) {
        auto* dlg = qobject_cast<TfrmBU*>(modal);
        if (!dlg) return;
        QTest::mouseClick(knapI(dlg, "btnSti"), Qt::LeftButton);
        QTest::keyClick(dlg, Qt::Key_Return);
        if (dlg->isVisible() && knapI(dlg, "btnAnnuller")->text() == "OK")
            QTest::mouseClick(knapI(dlg, "btnAnnuller"), Qt::LeftButton);
    }

    QStringList arkiver() const { return QDir(ud()).entryList({"*.bck"}, QDir::Files); }

    QString maal;  // the folder the backup dialog's chooser gives
    QString arkiv; // the archive the restore dialog's chooser gives

private:
    VaelgBackupStiFn m_vaelger;
};

// The pre-open check on its own, the backup given by a stand-in: which box each version shows,
// what each answer leads to, and that nothing of the set is written unless it goes on.
TEST_F(KontrolfilOpgraderingTest, ThePreOpenCheckAsksAndUpgradesOrLeavesTheSetAsItWas) {
    struct Tilfaelde {
        const char* hvad;
        int version;
        bool efterGendan;
        int knap;         // the answer to the conversion's box
        bool kopiLykkes;  // what the stand-in backup reports
        const char* kode; // the set's password
        unsigned boks;    // the conversion box's buttons; 0: none shown
        bool kopi;        // the backup was asked for
        bool aabnes;      // the check passes
    };
    const Tilfaelde tilfaelde[] = {
        {"no version record", 0, false, IDYES, true, "", 0, false, true},
        {"version 1", 1, false, IDYES, true, "", 0, false, true},
        {"version 2, Yes", 2, false, IDYES, true, "", MB_YESNOCANCEL, true, true},
        {"version 3, Yes", 3, false, IDYES, true, "", MB_YESNOCANCEL, true, true},
        {"version 4 with a password, Yes", 4, false, IDYES, true, "hemmelig", MB_YESNOCANCEL, true, true},
        {"version 3, No", 3, false, IDNO, true, "", MB_YESNOCANCEL, false, true},
        {"version 3, Cancel", 3, false, IDCANCEL, true, "", MB_YESNOCANCEL, false, false},
        {"version 3, Yes, the backup not made", 3, false, IDYES, false, "", MB_YESNOCANCEL, true, false},
        {"after a restore, OK", 3, true, IDOK, true, "", MB_OKCANCEL, false, true},
        {"after a restore, Cancel", 2, true, IDCANCEL, true, "", MB_OKCANCEL, false, false},
        {"version 1 after a restore", 1, true, IDCANCEL, true, "", 0, false, true},
    };
    int nr = 0;
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        const QString navn = QStringLiteral("Gammel %1").arg(++nr);
        const QString mappe = lavGammelt(navn, t.version, QString::fromUtf8(t.kode));
        const auto foer = saetfiler(mappe);
        KonverteringsSvarer svarer(t.knap);
        if (*t.kode) svarer.svarIndBoks(QString::fromUtf8(t.kode));
        int kald = 0;
        QString kopiNavn, kopiMappe;
        TBUFileVersion kopiFormat = buFileVer5;
        const KonverteringsKopi kopi = [&](const QString& n, const QString& m, TBUFileVersion f) {
            ++kald;
            kopiNavn = n;
            kopiMappe = m;
            kopiFormat = f;
            // The backup sees the files as they were.
            EXPECT_EQ(saetfiler(m), foer);
            return t.kopiLykkes;
        };
        int version = -1;
        QString adgangskode;
        EXPECT_EQ(ForberedAabning(mappe, navn, t.efterGendan, version, svarer, &adgangskode, kopi), t.aabnes);
        EXPECT_EQ(version, t.version);
        const auto bokse = svarer.konvertering();
        if (t.boks == 0) {
            EXPECT_TRUE(bokse.empty());
        } else {
            ASSERT_EQ(bokse.size(), 1u);
            EXPECT_EQ(bokse[0].tekst, t.efterGendan ? kNotits : kSpoergsmaal);
            EXPECT_EQ(bokse[0].flag & 0xF, t.boks);
        }
        EXPECT_EQ(kald, t.kopi ? 1 : 0);
        if (t.kopi) {
            EXPECT_EQ(kopiNavn, navn);
            EXPECT_EQ(kopiMappe, mappe);
            EXPECT_EQ(kopiFormat, TBUFileVersion(t.version - 1)) << "buFileVer" << t.version;
        }
        // A backup not made is told, after the question.
        EXPECT_EQ(svarer.beskeder().contains(kIkkeLavet), t.kopi && !t.kopiLykkes);
        if (t.boks != 0 && t.aabnes) {
            // Written anew in version 5 with the set's own password; the check is clean.
            EXPECT_EQ(kontrolVersion(mappe), 5);
            EXPECT_EQ(adgangskode, QString::fromUtf8(t.kode));
            const std::vector<RaaKontrolpost> poster = test::LaesKontrolfil(mappe + "konti.dat");
            ASSERT_FALSE(poster.empty());
            EXPECT_EQ(poster.front().Konto, -1);
            EXPECT_EQ(KontrolfilAdgangskode(poster.front()), QString::fromUtf8(t.kode));
            for (size_t i = 1; i < poster.size(); ++i)
                EXPECT_EQ(poster[i].Version, 5) << "record " << i;
            EXPECT_EQ(TjekRegnskabsfiler(mappe, nullptr).kode, rfOK);
        } else {
            EXPECT_EQ(saetfiler(mappe), foer);
        }
    }
}

// A disk that fills up while the backup is written: the backup fails, the user is told, nothing is
// converted and no half archive is left.
TEST_F(KontrolfilOpgraderingTest, ABackupThatFailsOnAFullDiskConvertsNothing) {
    const QString mappe = lavGammelt("Bageriet", 3);
    {
        // Enough in the set that its archive cannot fit.
        QFile f(mappe + "noter.bin");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        std::mt19937 g(7);
        for (int i = 0; i < 100000; ++i)
            f.putChar(char(g()));
    }
    const auto foer = saetfiler(mappe);
    const int svar = MedFuldDisk(60000, [&] {
        KonverteringsSvarer svarer(IDYES);
        const KonverteringsKopi kopi = [&](const QString& navn, const QString& m, TBUFileVersion f) {
            TBackupFile bf;
            return OpretSaetBackup(m, SaetBackupFilnavn(ud(), m, navn).arkiv, f, Now(), bf).ok;
        };
        int version = 0;
        const bool aabnes = ForberedAabning(mappe, "Bageriet", false, version, svarer, nullptr, kopi);
        return (aabnes ? 0 : 1) + (svarer.beskeder().endsWith(kIkkeLavet) ? 2 : 0);
    });
    EXPECT_EQ(svar, 3) << "refused and told";
    EXPECT_EQ(saetfiler(mappe), foer);
    EXPECT_EQ(kontrolVersion(mappe), 3);
    EXPECT_TRUE(QDir(ud()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// At start the window opens the set it had open last: Yes backs it up through the backup dialog in
// its own format, then it is converted and opened. Restoring that backup later brings back the old
// control file, and opening the restored set only tells of the conversion.
TEST_F(KontrolfilOpgraderingTest, YesAtStartBacksUpConvertsAndOpensAndTheRestoredBackupIsOnlyTold) {
    const QString mappe = lavGammelt("Bageriet", 3);
    const auto foer = saetfiler(mappe);
    startMedSaet1();
    {
        KonverteringsSvarer svarer(IDYES);
        InstalleretSvarer installeret(svarer);
        ModalSvarer dialoger([&](QWidget* modal) {
            if (auto* dlg = qobject_cast<TfrmBU*>(modal)) {
                EXPECT_EQ(dlg->windowTitle(), "Opret sikkerhedskopi");
                EXPECT_TRUE(dlg->findChild<QLabel*>("lblStatus")->text().contains("\"Bageriet\""));
                // The set is untouched while it is backed up.
                EXPECT_EQ(saetfiler(mappe), foer);
            }
            tagBackup(modal);
        });
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
        ASSERT_EQ(svarer.konvertering().size(), 1u);
        EXPECT_EQ(svarer.konvertering()[0].tekst, kSpoergsmaal);
        EXPECT_EQ(svarer.konvertering()[0].flag & 0xF, unsigned(MB_YESNOCANCEL));
    }
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
    EXPECT_EQ(window->regnskab().Egenskaber.Navn, "Bageriet");
    EXPECT_EQ(kontrolVersion(mappe), 5);
    EXPECT_EQ(TjekRegnskabsfiler(mappe, nullptr).kode, rfOK);
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "BUSti"), ud());

    // The archive: its descriptor names the set and its old file version, and the restore reader
    // gives back the files as they were before the conversion.
    ASSERT_EQ(arkiver().size(), 1);
    arkiv = ud() + arkiver().front();
    BackupId id;
    ASSERT_TRUE(LaesBackupId(arkiv, id));
    EXPECT_EQ(id.FIL_VER, 3);
    EXPECT_EQ(id.NAVN, "Bageriet");
    const QString udpakket = env.root() + "udpakket/";
    QDir().mkpath(udpakket);
    TBackupFile bf;
    ASSERT_TRUE(bf.Restore(arkiv, udpakket)) << bf.Fejlmeddelelse().toStdString();
    EXPECT_EQ(saetfiler(udpakket), foer);
    EXPECT_EQ(kontrolVersion(udpakket), 3);

    // Restored over the open set from the menu: the old control file is back, the opening tells of
    // the conversion with OK and Cancel and offers no backup; OK converts and opens it.
    KonverteringsSvarer svarer(IDOK);
    InstalleretSvarer installeret(svarer);
    ModalSvarer dialoger([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmBU*>(modal);
        if (!dlg) return;
        EXPECT_EQ(dlg->windowTitle(), "Gendan fra sikkerhedskopi");
        QTest::mouseClick(knapI(dlg, "btnSti"), Qt::LeftButton);
        QTest::mouseClick(knapI(dlg, "btnOK"), Qt::LeftButton);
        EXPECT_EQ(kontrolVersion(mappe), 3);
        QTest::mouseClick(knapI(dlg, "btnAnnuller"), Qt::LeftButton);
    });
    handling("actGendanBU")->trigger();
    EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
    ASSERT_EQ(svarer.konvertering().size(), 1u) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(svarer.konvertering()[0].tekst, kNotits);
    EXPECT_EQ(svarer.konvertering()[0].flag & 0xF, unsigned(MB_OKCANCEL));
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
    EXPECT_EQ(kontrolVersion(mappe), 5);
}

// Opening an old set with another set open (as the start dialog does): Cancel, a backup that
// cannot be written, and a backup dialog closed without a backup all leave the old set unopened
// and byte for byte as it was, and the open set open and unchanged; No converts without a backup.
TEST_F(KontrolfilOpgraderingTest, CancelOrABackupNotMadeLeavesTheSetAndNoConvertsWithoutABackup) {
    const QString smeden = lavRegnskab("Smeden");
    startMedSaet1();
    {
        ScriptetSvarer stille;
        InstalleretSvarer installeret(stille);
        ASSERT_TRUE(visVindue());
    }
    const QString mappe = lavGammelt("Bageriet", 2);
    const auto foer = saetfiler(mappe);
    const auto smedenFoer = saetfiler(smeden);
    const QString smedenBUSti = window->regnskab().Egenskaber.BUSti;

    struct Tilfaelde {
        const char* hvad;
        int knap;
        QString maalMappe;    // the folder chosen in the backup dialog; empty: closed with Esc
        QStringList dialoger; // the modal dialogs shown
        QStringList beskeder; // the boxes with OK only, in order (an archive error first)
    };
    const Tilfaelde tilfaelde[] = {
        {"Cancel", IDCANCEL, ud(), {}, {}},
        {"Yes, a folder that cannot be written",
         IDYES,
         "/proc/",
         {"kvist::TfrmBU"},
         {kBackupFejlede, kIkkeLavet}},
        {"Yes, the backup dialog closed", IDYES, QString(), {"kvist::TfrmBU"}, {kIkkeLavet}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        maal = t.maalMappe;
        KonverteringsSvarer svarer(t.knap);
        InstalleretSvarer installeret(svarer);
        ModalSvarer dialoger([&](QWidget* modal) {
            if (t.maalMappe.isEmpty())
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                tagBackup(modal);
        });
        EXPECT_FALSE(window->AabnRegnskabIVindue("Bageriet", mappe));
        EXPECT_EQ(dialoger.vist, t.dialoger);
        ASSERT_EQ(svarer.konvertering().size(), 1u);
        EXPECT_EQ(svarer.konvertering()[0].tekst, kSpoergsmaal);
        // The archive's own error may come before the dialog's message; the rest are exact.
        const QStringList beskeder = svarer.beskeder().mid(1);
        ASSERT_GE(beskeder.size(), t.beskeder.size()) << beskeder.join('|').toStdString();
        EXPECT_EQ(beskeder.mid(beskeder.size() - t.beskeder.size()), t.beskeder)
            << beskeder.join('|').toStdString();
        EXPECT_EQ(saetfiler(mappe), foer);
        EXPECT_TRUE(arkiver().isEmpty());
        EXPECT_EQ(window->regnskab().Mappe(), smeden);
        EXPECT_EQ(window->regnskab().Egenskaber.Navn, "Smeden");
        EXPECT_EQ(window->regnskab().Egenskaber.BUSti, smedenBUSti);
        EXPECT_EQ(saetfiler(smeden), smedenFoer);
    }

    maal = ud();
    KonverteringsSvarer svarer(IDNO);
    InstalleretSvarer installeret(svarer);
    ModalSvarer dialoger([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_TRUE(window->AabnRegnskabIVindue("Bageriet", mappe));
    EXPECT_TRUE(dialoger.vist.isEmpty());
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
    EXPECT_EQ(kontrolVersion(mappe), 5);
    EXPECT_EQ(TjekRegnskabsfiler(mappe, nullptr).kode, rfOK);
    EXPECT_TRUE(arkiver().isEmpty());
    EXPECT_TRUE(LaesRegnskabVaerdiIMappe(mappe, "BUSti").isEmpty());
}

} // namespace
