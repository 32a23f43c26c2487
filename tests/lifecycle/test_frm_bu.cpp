// The backup dialog driven through the main window: back up the open set from the menu, restore it
// from the start dialog after it was deleted, restore over the open set from the menu, and mail a
// backup.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/saetfiler.h"
#include "ledger/integrity.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/forms/frm_bu.h"
#include "exchange/mail.h"
#include "shell/vindue_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

QMap<QString, QByteArray> buSaetfiler(const QString& mappe) {
    QMap<QString, QByteArray> ud;
    const auto filer = FilerIMappe(mappe);
    for (auto it = filer.begin(); it != filer.end(); ++it)
        if (it.key() != "kvist.laas") ud[it.key().toLower()] = it.value();
    return ud;
}

QPushButton* buKnapI(QWidget* w, const char* navn) {
    return w->findChild<QPushButton*>(QString::fromLatin1(navn));
}

QString statusI(QWidget* w) {
    return w->findChild<QLabel*>("lblStatus")->text();
}

// The dialog shows its backup or restore picture beside the running text.
bool harBillede(QWidget* dlg) {
    auto* billede = dlg->findChild<QLabel*>("imgInfo");
    return billede && billede->isVisible() && !billede->pixmap().isNull();
}

class BackupVindueTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        QDir().mkpath(ud());
        m_vaelger = TfrmBU::SaetStiVaelger([this](QWidget*, bool fil, const QString& start) {
            valgStart << start;
            return fil ? arkiv : ud();
        });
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

    // Opens the window on set 1, "Bageriet", with a posting.
    void aabnBageriet() {
        mappe = lavRegnskab("Bageriet", {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
        ASSERT_TRUE(visVindue());
    }

    // "Opret sikkerhedskopi..." from the menu: the folder chosen, Start with Return, then OK.
    void tagBackupFraMenuen(const char* handlingsnavn = "actOpretBU") {
        ModalSvarer dialoger([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmBU*>(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->windowTitle(), "Opret sikkerhedskopi");
            EXPECT_TRUE(harBillede(dlg));
            EXPECT_TRUE(statusI(dlg).startsWith(
                "Kvistborg vil nu oprette en sikkerhedskopi af det aktive regnskab."));
            QTest::mouseClick(buKnapI(dlg, "btnSti"), Qt::LeftButton);
            EXPECT_EQ(dlg->Sti(), ud());
            QTest::keyClick(dlg, Qt::Key_Return);
            EXPECT_EQ(statusI(dlg), "Sikkerhedskopieringen er afsluttet.");
            EXPECT_TRUE(buKnapI(dlg, "btnOK")->isHidden());
            QPushButton* ok = buKnapI(dlg, "btnAnnuller");
            EXPECT_EQ(ok->text(), "OK");
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        ASSERT_TRUE(handling(handlingsnavn)->isEnabled());
        handling(handlingsnavn)->trigger();
        ASSERT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
        const QStringList bck = QDir(ud()).entryList({"*.bck"}, QDir::Files);
        ASSERT_EQ(bck.size(), 1);
        arkiv = ud() + bck.front();
    }

    // Drives the restore dialog: the archive chosen shows what it holds, Start restores, OK closes.
    // The set's files are taken as they stand right after the restore, before anything opens them.
    std::function<void(QWidget*)> gendan(QMap<QString, QByteArray>& restaureret, const QString& maal) {
        return [&, maal](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmBU*>(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->windowTitle(), "Gendan fra sikkerhedskopi");
            EXPECT_TRUE(harBillede(dlg));
            EXPECT_FALSE(buKnapI(dlg, "btnOK")->isEnabled());
            QTest::mouseClick(buKnapI(dlg, "btnSti"), Qt::LeftButton);
            EXPECT_TRUE(
                statusI(dlg).startsWith(arkiv + " indeholder følgende sikkerhedskopi:\n\nRegnskab: Bageriet"))
                << statusI(dlg).toStdString();
            // The confirmation ends with the warning, and the dialog shows it whole.
            EXPECT_TRUE(statusI(dlg).endsWith("Klik OK for at påbegynde gendannelsen af regnskabet.\nADVARSEL! Den "
                                              "eksisterende version af regnskabet overskrives!"))
                << statusI(dlg).toStdString();
            QApplication::processEvents();
            auto* status = dlg->findChild<QLabel*>("lblStatus");
            EXPECT_GE(status->height(), status->heightForWidth(status->width()));
            EXPECT_LE(status->mapTo(dlg, QPoint(0, status->height())).y(), dlg->height());
            EXPECT_EQ(buKnapI(dlg, "btnOK")->text(), "&OK");
            QTest::mouseClick(buKnapI(dlg, "btnOK"), Qt::LeftButton);
            slutstatus = statusI(dlg);
            EXPECT_TRUE(slutstatus.startsWith("Gendannelsen af regnskabet er afsluttet.")) << slutstatus.toStdString();
            restaureret = buSaetfiler(maal);
            QTest::mouseClick(buKnapI(dlg, "btnAnnuller"), Qt::LeftButton);
        };
    }

    QString mappe;
    QString arkiv;
    QStringList valgStart;
    QString slutstatus; // the restore dialog's text when it is done

private:
    VaelgBackupStiFn m_vaelger;
};

} // namespace

TEST_F(BackupVindueTest, BackupDeleteAndRestoreFromTheStartDialog) {
    aabnBageriet();
    const auto foer = buSaetfiler(mappe);
    tagBackupFraMenuen();
    EXPECT_TRUE(QFileInfo::exists(BackupIdFilnavn(arkiv)));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "BUSti"), ud());
    EXPECT_FALSE(LaesStatusVaerdiIMappe(mappe, "SidsteBU").isEmpty());

    // The set is closed and deleted.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        window->close();
    }
    window.reset();
    ASSERT_TRUE(QDir(mappe).removeRecursively());
    RegIni().writeBool("Start", "VisValg", true);
    RegIni().sync();

    // At the next start the data folder holds no set: the user keeps the folder, and the start
    // dialog restores the set and the window opens it.
    TfrmKvist::SaetStartDialog({});
    const VaelgDatamappeFn forrigeVaelger =
        TfrmAabn::SaetMappeVaelger([this](const QString&, const QString&) { return env.dataFolder(); });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QMap<QString, QByteArray> restaureret;
    const auto gendanDialog = gendan(restaureret, mappe);
    ModalSvarer dialoger([&](QWidget* modal) {
        if (auto* aabn = qobject_cast<TfrmAabn*>(modal)) {
            QPushButton* bu = buKnapI(aabn, "btnBU");
            ASSERT_TRUE(bu->isEnabled());
            // Pressed from the event loop: the restore dialog it opens is answered by this same
            // answerer, whose timer does not fire inside its own call.
            QTimer::singleShot(0, bu, [bu] { QTest::mouseClick(bu, Qt::LeftButton); });
            return;
        }
        gendanDialog(modal);
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->RegnskabAabent() && !QApplication::activeModalWidget(); }, 15000));
    EXPECT_EQ(dialoger.vist, (QStringList{"kvist::TfrmAabn", "kvist::TfrmBU"}));
    EXPECT_EQ(restaureret, foer);
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
    EXPECT_EQ(window->regnskab().Egenskaber.Navn, "Bageriet");
    EXPECT_EQ(TjekRegnskabsfiler(mappe, nullptr).kode, rfOK);
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "BUSti"), ud());
    // The empty data folder, then the opening's own notice of this set (no company name yet).
    ASSERT_EQ(svarer.beskeder().size(), 2) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(svarer.beskeder()[0], "Kvistborg fandt ingen regnskaber. ");
    EXPECT_TRUE(svarer.beskeder()[1].startsWith("Firmanavn er ikke udfyldt."));
    TfrmAabn::SaetMappeVaelger(forrigeVaelger);
}

TEST_F(BackupVindueTest, RestoringTheOpenSetFromTheMenuReplacesAndReopensIt) {
    aabnBageriet();
    const auto foer = buSaetfiler(mappe);
    tagBackupFraMenuen();
    // Work done after the backup that the restore takes back.
    {
        QFile f(mappe + "noter.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("efter sikkerhedskopien");
    }
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QMap<QString, QByteArray> restaureret;
    ModalSvarer dialoger(gendan(restaureret, mappe));
    ASSERT_TRUE(handling("actGendanBU")->isEnabled());
    handling("actGendanBU")->trigger();
    EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
    // The restore dialog started where the last backup went.
    EXPECT_EQ(valgStart.last(), ud());
    EXPECT_EQ(restaureret, foer);
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
    EXPECT_FALSE(QFileInfo::exists(mappe + "noter.txt"));
    // The replaced set is kept whole in a folder of its own under "Backup".
    const QStringList gemt =
        QDir(env.dataFolder() + "Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(gemt.size(), 1) << gemt.join(' ').toStdString();
    EXPECT_TRUE(gemt[0].startsWith(QDir(mappe).dirName() + "_Bageriet_")) << gemt[0].toStdString();
    EXPECT_EQ(laesFil(env.dataFolder() + "Backup/" + gemt[0] + "/noter.txt"), QByteArray("efter sikkerhedskopien"));
    // The dialog's closing text says where it went, and that a system backup does not hold it.
    EXPECT_EQ(slutstatus, "Gendannelsen af regnskabet er afsluttet.\n\nDet regnskab, der blev overskrevet, er gemt i "
                          "mappen " + QDir::toNativeSeparators(env.dataFolder() + "Backup/" + gemt[0] + "/") +
                              ". Mappen kommer ikke med i en systemsikkerhedskopi.");
}

// Enter on the restore dialog once it shows what the archive holds answers Annuller: the open set
// stays as it was and nothing goes to "Backup".
TEST_F(BackupVindueTest, EnterAtTheRestoreWarningOverwritesNothing) {
    aabnBageriet();
    tagBackupFraMenuen();
    {
        QFile f(mappe + "noter.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("efter sikkerhedskopien");
    }
    const auto foer = buSaetfiler(mappe);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    bool advaret = false;
    ModalSvarer dialoger([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmBU*>(modal);
        if (!dlg) return;
        QTest::mouseClick(buKnapI(dlg, "btnSti"), Qt::LeftButton);
        advaret = statusI(dlg).endsWith("ADVARSEL! Den eksisterende version af regnskabet overskrives!");
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : dlg, Qt::Key_Return);
        if (dlg->isVisible()) QTest::keyClick(dlg, Qt::Key_Enter);
        if (dlg->isVisible()) QTest::mouseClick(buKnapI(dlg, "btnAnnuller"), Qt::LeftButton);
    });
    handling("actGendanBU")->trigger();
    EXPECT_TRUE(advaret);
    EXPECT_EQ(buSaetfiler(mappe), foer);
    EXPECT_FALSE(QDir(env.dataFolder() + "Backup").exists() &&
                 !QDir(env.dataFolder() + "Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(window->RegnskabAabent());
}

TEST_F(BackupVindueTest, ADamagedArchiveIsToldAndTheOpenSetStaysAsItWas) {
    aabnBageriet();
    tagBackupFraMenuen();
    QByteArray bytes = laesFil(arkiv);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    bytes.truncate(bytes.size() - 7);
    {
        QFile f(arkiv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const auto foer = buSaetfiler(mappe);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ModalSvarer dialoger([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmBU*>(modal);
        if (!dlg) return;
        QTest::mouseClick(buKnapI(dlg, "btnSti"), Qt::LeftButton);
        QTest::mouseClick(buKnapI(dlg, "btnOK"), Qt::LeftButton);
    });
    handling("actGendanBU")->trigger();
    ASSERT_EQ(svarer.beskeder().size(), 2) << svarer.beskeder().join('|').toStdString();
    EXPECT_TRUE(svarer.beskeder()[0].contains(arkiv)) << svarer.beskeder()[0].toStdString();
    EXPECT_EQ(svarer.beskeder()[1],
              "Gendannelsen af regnskabet blev ikke gennemført. Tjek at der er plads på destinationsdrevet "
              "og start "
              "forfra. Fejlen kan også skyldes fejl i sikkerhedskopien, eller at en eller flere filer i det "
              "eksisterende regnskab er skrivebeskyttet.");
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
    EXPECT_EQ(buSaetfiler(mappe), foer);
}

TEST_F(BackupVindueTest, BackupByMailHandsArchiveAndDescriptorToTheMailClient) {
    aabnBageriet();
    // A stand-in for the mail client that notes its arguments, one a line.
    const QString log = env.root() + "mail.log";
    const QString program =
        env.writeFile("mailklient.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log.toUtf8() + "\"\n");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString forrige = SaetMailProgram(program);
    tagBackupFraMenuen("actOpretBUEmail");
    const QStringList args = QString::fromUtf8(laesFil(log)).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(args, (QStringList{"--utf8", "--subject", "Sikkerhedskopi fra Bageriet", "--attach", arkiv,
                                 "--attach", BackupIdFilnavn(arkiv)}));

    // A mail client that refuses the message: the user is told it was not sent.
    const QString afviser = env.writeFile("afviser.sh", "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(afviser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SaetMailProgram(afviser);
    ScriptetSvarer svarer;
    EXPECT_FALSE(SendEmail("Emne", QString(), {arkiv}, {"a@b.dk"}, svarer));
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].startsWith("E-mailen blev ikke afsendt. Dette kan skyldes at:\r\n"));
    ScriptetSvarer mangler;
    EXPECT_FALSE(SendEmail("Emne", QString(), {env.root() + "væk.bck"}, {}, mangler));
    EXPECT_EQ(mangler.beskeder(),
              QStringList{
                  "MAPI forsendelsen mislykkedes, da den vedhæftede fil ikke kunne findes. Tjek at filen er "
                  "placeret som angivet og at filnavnet er gyldigt."});
    SaetMailProgram(forrige);
}

TEST_F(BackupVindueTest, RestoringAnotherSetLeavesTheOpenSetOpen) {
    aabnBageriet();
    tagBackupFraMenuen();
    const QString smeden = lavRegnskab("Smeden");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        ASSERT_TRUE(window->AabnRegnskabIVindue("Smeden", smeden));
    }
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QMap<QString, QByteArray> restaureret;
    ModalSvarer dialoger(gendan(restaureret, mappe));
    handling("actGendanBU")->trigger();
    EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
    EXPECT_FALSE(restaureret.isEmpty());
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Mappe(), smeden);
    EXPECT_EQ(window->regnskab().Egenskaber.Navn, "Smeden");
}

namespace {

int adgangskodeSpoergsmaal(const ScriptetSvarer& svarer) {
    int n = 0;
    for (const BeskedSpoergsmaal& s : svarer.spurgt())
        if (s.art == BeskedSpoergsmaal::Art::IndBoks && s.kodeord) ++n;
    return n;
}

} // namespace

// A restore over the open set that has a password asks for it once: the restored set opens with
// the password given. A wrong password, or Cancel at the question, restores nothing and leaves the
// set open as it was.
TEST_F(BackupVindueTest, ARestoreOverAProtectedSetAsksItsPasswordOnce) {
    mappe = lavRegnskab("Bageriet", {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
    SkrivKontrolfil(mappe, QStringLiteral("hemmelig"));
    startMedSaet1();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svarIndBoks(QStringLiteral("hemmelig"));
    ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
    tagBackupFraMenuen();
    {
        QFile f(mappe + "noter.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("efter sikkerhedskopien");
    }
    const auto foer = buSaetfiler(mappe);

    for (const std::optional<QString>& svar : {std::optional<QString>(QStringLiteral("forkert")), std::optional<QString>()}) {
        svarer.nulstil();
        svarer.svarIndBoks(svar);
        svarer.svar(IDOK); // "Forkert adgangskode."
        ModalSvarer dialoger([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmBU*>(modal);
            if (!dlg) return;
            QTest::mouseClick(buKnapI(dlg, "btnSti"), Qt::LeftButton);
            QTest::mouseClick(buKnapI(dlg, "btnOK"), Qt::LeftButton);
            if (dlg->isVisible()) dlg->reject();
        });
        handling("actGendanBU")->trigger();
        EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
        EXPECT_EQ(adgangskodeSpoergsmaal(svarer), 1) << (svar ? svar->toStdString() : "Annuller");
        EXPECT_EQ(buSaetfiler(mappe), foer) << (svar ? svar->toStdString() : "Annuller");
        EXPECT_TRUE(window->RegnskabAabent());
        EXPECT_EQ(window->regnskab().Mappe(), mappe);
    }

    svarer.nulstil();
    svarer.svarIndBoks(QStringLiteral("hemmelig"));
    QMap<QString, QByteArray> restaureret;
    ModalSvarer dialoger(gendan(restaureret, mappe));
    handling("actGendanBU")->trigger();
    EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmBU"});
    EXPECT_EQ(adgangskodeSpoergsmaal(svarer), 1) << svarer.beskeder().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(mappe + "noter.txt"));
    EXPECT_TRUE(window->RegnskabAabent()) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(window->regnskab().Mappe(), mappe);
}
