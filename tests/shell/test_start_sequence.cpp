// The start of the program with data: the last set opens when the window is first shown, with its
// chart and balances on the chart page; the standard layouts and per-user upgrades of the start.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/saetfiler.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "ledger/journal.h"
#include "lifecycle/forms/frm_aabn.h"
#include "lifecycle/forms/frm_busystem.h"
#include "lifecycle/system_backup.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "foundation/app_info.h"
#include "lifecycle/open_set.h"
#include "shell/program_version.h"
#include "shell/start_sequence.h"
#include "shell/vindue_fixture.h"

namespace kvist {
using kvist::test::laesFil;

namespace {

// A set from the standard chart with one posted sale of 1.250,00 on the bank account.
class StartMedRegnskabTest : public test::HovedvindueTest {
protected:
    QString lavRegnskab(const QString& navn) {
        const QString mappe =
            HovedvindueTest::lavRegnskab(navn, {kontantsalg(58000, 125000), kontantsalg(11600, -125000)});
        QFile f(mappe + "regnskab.dat");
        EXPECT_TRUE(f.open(QIODevice::Append));
        f.write("Firmanavn=Testfirma\r\n");
        return mappe;
    }
};

// Chooses a set by its name in the start dialog's list.
void vaelgRegnskab(QWidget* aabn, const QString& navn) {
    auto* liste = aabn->findChild<QTreeWidget*>("lwRegnskaber");
    const QList<QTreeWidgetItem*> fundet = liste->findItems(navn, Qt::MatchExactly, 0);
    ASSERT_EQ(fundet.size(), 1) << navn.toStdString();
    liste->setCurrentItem(fundet.front());
}

bool modelHolder(const QAbstractItemModel* m, const QString& tekst) {
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == tekst) return true;
    return false;
}

} // namespace

TEST_F(StartMedRegnskabTest, LastSetOpensWithItsChartAndBalances) {
    const QString mappe = lavRegnskab(QStringLiteral("Testfirma ApS"));
    startMedSaet1();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(visVindue());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kvistborg 4 - Testfirma ApS"));
    EXPECT_EQ(window->regnskab().Egenskaber.Sti, mappe);

    auto* liste = window->findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    QFile ktp(QStringLiteral(KVIST_RESOURCES "/std3.ktp"));
    ASSERT_TRUE(ktp.open(QIODevice::ReadOnly));
    EXPECT_EQ(liste->model()->rowCount(), ktp.readAll().count('\n'));
    EXPECT_TRUE(modelHolder(liste->model(), QStringLiteral("1.250,00")));
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join('|').toStdString();

    // The journal can be checked and posted while the set is open.
    for (const char* navn : {"actBogfoer", "actTjekKladde"}) {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(navn));
        ASSERT_NE(a, nullptr) << navn;
        EXPECT_TRUE(a->isEnabled()) << navn;
    }

    // The set's properties open from the File menu while the set is open.
    QAction* egenskaberHandling = window->findChild<QAction*>(QStringLiteral("actEgenskaber"));
    ASSERT_NE(egenskaberHandling, nullptr);
    EXPECT_TRUE(egenskaberHandling->isEnabled());
    QString vistDialog;
    QTimer::singleShot(200, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            vistDialog = d->metaObject()->className();
            d->close();
        }
    });
    egenskaberHandling->trigger();
    EXPECT_EQ(vistDialog, QStringLiteral("kvist::TfrmE"));

    // Closing the window closes the set and remembers it for the next start.
    window->close();
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_EQ(RegIni().readString("Start", "SidsteMappe", ""), QStringLiteral("1"));
    EXPECT_FALSE(egenskaberHandling->isEnabled());
}

TEST_F(StartMedRegnskabTest, StandardLayoutsAreCopiedButNeverOverwritten) {
    const QString program = env.root() + "program/";
    env.writeFile("program/std_fak", "ny faktura");
    env.writeFile("program/std_tilbud", "nyt tilbud");
    env.writeFile("program/std_etiket", "etiketter");
    const QString formularer = env.dataFolder() + "Formularer/";
    env.writeFile("data/Formularer/Standardfaktura.fds", "brugerens egen");
    // Restored in lower case by an earlier version: the user's layout gets its name back and is
    // not hidden behind a fresh copy.
    env.writeFile("data/Formularer/standardtilbud.fds", "brugerens tilbud");
    ScriptetSvarer svarer;
    KopierStandardFormularer(program, formularer, svarer);
    EXPECT_EQ(env.readFile("data/Formularer/Standardfaktura.fds"), QByteArray("brugerens egen"));
    EXPECT_EQ(env.readFile("data/Formularer/Standardtilbud.fds"), QByteArray("brugerens tilbud"));
    EXPECT_FALSE(QFile::exists(formularer + "standardtilbud.fds"));
    EXPECT_EQ(env.readFile("data/Formularer/Standardetiketter.etk"), QByteArray("etiketter"));
    EXPECT_FALSE(QFile::exists(formularer + "Standardordre.fds"));
    // The shipped files that are missing are told once, each named.
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().front().contains(program + "std_ordre")) << svarer.beskeder().front().toStdString();
    EXPECT_FALSE(svarer.beskeder().front().contains("std_tilbud"));

    // The program's own folder ships all fifteen.
    svarer.nulstil();
    const QString ny = env.dataFolder() + "Ny/";
    KopierStandardFormularer(QStringLiteral(KVIST_RESOURCES "/"), ny, svarer);
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join('\n').toStdString();
    EXPECT_EQ(QDir(ny).entryList(QDir::Files).size(), 15);
    EXPECT_TRUE(QFile::exists(ny + "Standardfaktura m. fi-kort.fds"));
    EXPECT_TRUE(QFile::exists(ny + "Standardregnskab (forside).fds"));
}

TEST_F(StartMedRegnskabTest, UserFilesUpgradeByThePreviousVersion) {
    const QString program = env.root() + "program/";
    env.writeFile("program/etiket.dat",
                  "Etiket_0=a,b,c\r\nVarekol_0=1,2,3,4,5,6,7,8,9,10,11\r\nKontoudtogKol_0=x,y\r\n"
                  "KontoudtogKol_1=z\r\n");
    env.writeFile("data/Brugerdata/etiket.dat", "Etiket_0=A\r\nVarekol_0=1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TRegIni& reg = RegIni();

    // From 2.7: the item columns are cut to nine, then extended from the template; the label list
    // gets the template's entries beyond its own; both report column lists are written.
    reg.writeString("Start", "SidsteVer", "2.7");
    OpgraderBrugerfiler(reg, "1.0.0", program, svarer);
    EXPECT_EQ(reg.readString("Start", "SidsteVer", ""), QStringLiteral("1.0.0"));
    EXPECT_EQ(reg.readString("Udskriv", "KolBalance", ""), QStringLiteral("5,8,25,9,9,0,9,9,9,0,9,9"));
    const QByteArray bruger = env.readFile("data/Brugerdata/etiket.dat");
    EXPECT_TRUE(bruger.contains("Etiket_0=A,b,c")) << bruger.toStdString();
    EXPECT_TRUE(bruger.contains("Varekol_0=1,2,3,4,5,6,7,8,9,10,11\r\n")) << bruger.toStdString();
    EXPECT_TRUE(bruger.contains("KontoudtogKol_0=x,y")) << bruger.toStdString();
    EXPECT_TRUE(svarer.spurgt().empty());

    // A current previous version runs none of the column steps.
    reg.writeString("Start", "SidsteVer", "4.3.2");
    reg.deleteValue("Udskriv", "KolBalance");
    OpgraderBrugerfiler(reg, "4.3.2", program, svarer);
    EXPECT_EQ(reg.readString("Udskriv", "KolBalance", "-"), QStringLiteral("-"));

    // A template that cannot be read is reported and the user's file stays as it was.
    QFile::remove(program + "etiket.dat");
    const QByteArray foer = env.readFile("data/Brugerdata/etiket.dat");
    KonverterEtiketKolonner("Etiket_", program, svarer);
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().front().startsWith("Der skete en fejl under forsøg på at indlæse filen "));
    EXPECT_EQ(env.readFile("data/Brugerdata/etiket.dat"), foer);

    // An upgrade from an old version needs the template in three steps: it is told once, naming it.
    svarer.nulstil();
    reg.writeString("Start", "SidsteVer", "1.1.1");
    OpgraderBrugerfiler(reg, "4.3.1", program, svarer);
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().front().contains(program + "etiket.dat"));
    EXPECT_EQ(env.readFile("data/Brugerdata/etiket.dat"), foer);
}

// With the shipped label file, an upgrade from an old version runs every step without a word and
// keeps the user's own texts.
TEST_F(StartMedRegnskabTest, UpgradeWithTheShippedLabelFileTellsNothing) {
    QByteArray egen = laesFil(QStringLiteral(KVIST_RESOURCES "/etiket.dat"));
    egen.replace("\"Invoice no.\"", "\"Invoice number\"");
    env.writeFile("data/Brugerdata/etiket.dat", egen);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TRegIni& reg = RegIni();
    reg.writeString("Start", "SidsteVer", "2.7.0");
    OpgraderBrugerfiler(reg, "4.3.1", QStringLiteral(KVIST_RESOURCES "/"), svarer);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(env.readFile("data/Brugerdata/etiket.dat"), egen);
}

// The running version is past every upgrade threshold, and a start of the version that ran last
// time rewrites nothing: neither the settings nor the user's label file.
TEST_F(StartMedRegnskabTest, SameVersionAgainChangesNothing) {
    const std::array<int, 4> v = VersionsDele(programVersion());
    EXPECT_EQ((std::array<int, 3>{v[0], v[1], v[2]}), (std::array<int, 3>{4, 3, 1}));
    EXPECT_FALSE(VersionUnder(VersionsNumre(programVersion()), 4, 2, 3));
    EXPECT_EQ(OmVersionTekst(programVersion()), QStringLiteral("Version 4.31 "));

    const QString program = env.root() + "program/";
    env.writeFile("program/etiket.dat", "Etiket_0=a,b,c\r\nKontoudtogKol_0=x,y\r\nKontoudtogKol_1=z\r\n");
    env.writeFile("data/Brugerdata/etiket.dat", "Etiket_0=A\r\nKontoudtogKol_0=egen\r\n");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TRegIni& reg = RegIni();
    const QString loebende = FuldProgramVersion(programVersion());
    reg.writeString("Start", "SidsteVer", loebende);
    reg.writeString("Udskriv", "KolBalanceBudget", "egen");
    reg.sync();
    const QByteArray iniFoer = laesFil(env.settingsFile());
    const QByteArray etiketFoer = env.readFile("data/Brugerdata/etiket.dat");
    for (int gang = 0; gang < 2; ++gang) {
        OpgraderBrugerfiler(reg, loebende, program, svarer);
        reg.sync();
        EXPECT_EQ(laesFil(env.settingsFile()), iniFoer);
        EXPECT_EQ(env.readFile("data/Brugerdata/etiket.dat"), etiketFoer);
    }
    EXPECT_TRUE(svarer.spurgt().empty());

    // An older version that ran last time: its steps run once, the next start of this one nothing.
    reg.writeString("Start", "SidsteVer", "4.2.0");
    OpgraderBrugerfiler(reg, loebende, program, svarer);
    EXPECT_EQ(reg.readString("Start", "SidsteVer", ""), loebende);
    EXPECT_TRUE(env.readFile("data/Brugerdata/etiket.dat").contains("KontoudtogKol_0=x,y"));
    env.writeFile("data/Brugerdata/etiket.dat", "KontoudtogKol_0=egen igen\r\n");
    OpgraderBrugerfiler(reg, loebende, program, svarer);
    EXPECT_EQ(env.readFile("data/Brugerdata/etiket.dat"), QByteArray("KontoudtogKol_0=egen igen\r\n"));
}

// No set to open by itself: the start dialog is shown at start-up; leaving it without a set ends
// the program before anything else of the start runs.
TEST_F(StartMedRegnskabTest, NoSetChosenAtStartEndsTheProgram) {
    std::vector<int> tilstande;
    TfrmKvist::SaetStartDialog([&](TfrmKvist&, int tilstand) {
        tilstande.push_back(tilstand);
        return false;
    });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
    EXPECT_EQ(tilstande, std::vector<int>{AabnValg});
    EXPECT_FALSE(window->RegnskabAabent());
    // Neither the first-run settings nor the version upgrade ran.
    EXPECT_EQ(RegIni().readString("Start", "VisOpsaet", "-"), QStringLiteral("-"));
    EXPECT_EQ(RegIni().readString("Start", "SidsteVer", "-"), QStringLiteral("-"));
}

// The last set's "regnskab.dat" that cannot be read (a pipe, a folder, no rights, no name, a key
// that is no number, a link) leads to the start dialog with one message naming the file; nothing
// waits and the program does not end by itself (the alarm fails a hang).
TEST_F(StartMedRegnskabTest, AnUnreadableLastSetLeadsToTheStartDialogWithAMessage) {
    const QString udenfor = env.writeFile("udenfor.dat", "Navn=Udenfor\r\n");
    auto skriv = [](const QByteArray& bytes) {
        return [bytes](const QString& f) {
            QFile fil(f);
            return fil.open(QIODevice::WriteOnly) && fil.write(bytes) == bytes.size();
        };
    };
    struct Sag {
        const char* hvad;
        std::function<bool(const QString&)> lav;
        const char* besked;
    };
    const Sag sager[] = {
        {"fifo", [](const QString& f) { return ::mkfifo(QFile::encodeName(f).constData(), 0644) == 0; },
         "kan ikke læses: den er ikke en almindelig fil."},
        {"mappe", [](const QString& f) { return QDir().mkdir(f); },
         "kan ikke læses: den er ikke en almindelig fil."},
        {"ingen adgang",
         [&](const QString& f) { return skriv("Navn=Testfirma ApS\r\n")(f) && QFile::setPermissions(f, {}); },
         "kan ikke læses: adgang nægtet."},
        {"affald", skriv(QByteArray("\x00\xff\x13garbage\r\n\x7f=\x01", 15)),
         "indeholder ikke regnskabets navn (nøglen \"Navn\")."},
        {"ugyldig nøgle",
         skriv("Navn=Testfirma ApS\r\nOprettet=45658\r\nFirmanavn=F\r\nBetKonto=abc\r\n\x01\x02"),
         ": nøglen \"BetKonto\" har værdien \"abc\", som ikke er et gyldigt heltal."},
        {"link", [&](const QString& f) { return QFile::link(udenfor, f); },
         "er en genvej (et symbolsk link)"},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.hvad);
        const QString mappe = lavRegnskab(QStringLiteral("Testfirma ApS"));
        const QString fil = mappe + "regnskab.dat";
        QFile::remove(fil);
        ASSERT_TRUE(s.lav(fil));
        if (QByteArray(s.hvad) == "ingen adgang" && QFileInfo(fil).isReadable()) {
            QFile::setPermissions(fil, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            continue; // rights that ignore file modes
        }
        startMedSaet1();
        RegIni().writeString("Start", "SidsteMappe", LastFolderName(mappe));
        std::vector<int> tilstande;
        TfrmKvist::SaetStartDialog([&](TfrmKvist&, int tilstand) {
            tilstande.push_back(tilstand);
            return false;
        });
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ::alarm(60);
        window = std::make_unique<TfrmKvist>();
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
        ::alarm(0);
        EXPECT_EQ(tilstande, std::vector<int>{AabnValg});
        EXPECT_FALSE(window->RegnskabAabent());
        ASSERT_EQ(svarer.beskeder().size(), 1) << svarer.beskeder().join('|').toStdString();
        EXPECT_TRUE(svarer.beskeder().front().contains(fil)) << svarer.beskeder().front().toStdString();
        EXPECT_TRUE(svarer.beskeder().front().contains(QString::fromUtf8(s.besked)))
            << svarer.beskeder().front().toStdString();
        window.reset();
        QFile::setPermissions(fil, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_EQ(env.readFile("udenfor.dat"), QByteArray("Navn=Udenfor\r\n"));
}

// A stored last folder that leads out of the data folder is no set: the start dialog comes up
// without a word, and the folder outside is not touched.
TEST_F(StartMedRegnskabTest, ALastFolderOutsideTheDataFolderIsNotOpened) {
    lavRegnskab(QStringLiteral("Testfirma ApS"));
    ASSERT_TRUE(QDir().mkpath(env.root() + "x"));
    ASSERT_TRUE(QDir().rename(env.dataFolder() + "1", env.root() + "x/1"));
    ASSERT_TRUE(QFileInfo(env.root() + "x/1/regnskab.dat").isFile());
    const auto foer = test::FilerIMappe(env.root() + "x/1");
    startMedSaet1();
    RegIni().writeString("Start", "SidsteMappe", "../x/1");
    std::vector<int> tilstande;
    TfrmKvist::SaetStartDialog([&](TfrmKvist&, int tilstand) {
        tilstande.push_back(tilstand);
        return false;
    });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
    EXPECT_EQ(tilstande, std::vector<int>{AabnValg});
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(test::FilerIMappe(env.root() + "x/1"), foer);
}

// The first run shows the settings once (the journal layout only), after the set has opened.
TEST_F(StartMedRegnskabTest, FirstRunShowsTheSettingsOnce) {
    lavRegnskab(QStringLiteral("Testfirma ApS"));
    startMedSaet1(/*foersteKoersel=*/true);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    bool kunKladdelayout = false;
    test::ModalSvarer dialoger([&](QWidget* modal) {
        if (auto* indstil = qobject_cast<TfrmIndstil*>(modal)) {
            kunKladdelayout = indstil->KunKladdelayout;
            indstil->done(QDialog::Accepted);
        }
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RegIni().readBool("Start", "VisOpsaet", true); }, 5000));
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(dialoger.vist, QStringList{QStringLiteral("kvist::TfrmIndstil")});
    EXPECT_TRUE(kunKladdelayout);
    EXPECT_EQ(RegIni().readString("Start", "Kladdelayout", "-"), QStringLiteral("2"));
    window->close();

    // The next start opens the set without the settings.
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->RegnskabAabent(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(dialoger.vist.size(), 1);
    window->close();
}

// A new user on an empty data folder: the start dialog comes up, the first set is made from the
// standard chart and opened; the next start opens it directly.
TEST_F(StartMedRegnskabTest, NewUserMakesTheFirstSetInTheStartDialog) {
    TfrmKvist::SaetStartDialog({}); // the program's own start dialog
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    const VaelgDatamappeFn forrige =
        TfrmAabn::SaetMappeVaelger([this](const QString&, const QString&) { return env.dataFolder(); });
    test::ModalSvarer dialoger([](QWidget* modal) {
        svarSomNyBruger(modal, QStringLiteral("Min virksomhed"), QStringLiteral("Min Virksomhed ApS"));
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->RegnskabAabent() && !QApplication::activeModalWidget(); }, 10000));
    TfrmAabn::SaetMappeVaelger(forrige);
    EXPECT_EQ(dialoger.vist, QStringList({"kvist::TfrmAabn", "kvist::TfrmIndstil"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kvistborg 4 - Min virksomhed"));

    const QString mappe = env.dataFolder() + "1/";
    const QString ressourcer = QStringLiteral(KVIST_RESOURCES "/");
    EXPECT_EQ(laesFil(mappe + "moms.dat"), laesFil(ressourcer + "std3.mms"));
    EXPECT_EQ(laesFil(mappe + "kontoplan.dat"), laesFil(ressourcer + "std3.ktp"));
    const QByteArray regnskab = laesFil(mappe + "regnskab.dat");
    for (const char* noegle : {"Navn=Min virksomhed\r\n", "Firmanavn=Min Virksomhed ApS\r\n"})
        EXPECT_TRUE(regnskab.contains(noegle)) << noegle << "\n" << regnskab.toStdString();
    // The chart page lists the standard chart.
    auto* liste = window->findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->model()->rowCount(), laesFil(ressourcer + "std3.ktp").count('\n'));

    window->close();
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_EQ(RegIni().readString("Start", "SidsteMappe", ""), QStringLiteral("1"));
    EXPECT_FALSE(RegIni().readBool("Start", "VisValg", true));

    // Starting again opens the set directly: no dialog at all.
    window = std::make_unique<TfrmKvist>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->RegnskabAabent(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(dialoger.vist.size(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kvistborg 4 - Min virksomhed"));
    window->close();
}

// The first run answered with the Return key alone: the folder question shows its prompt inside the
// dialog, and Return takes the folder in it; the first-run settings take the chosen layout on Return.
TEST_F(StartMedRegnskabTest, FirstRunAnswersWithReturn) {
    TfrmKvist::SaetStartDialog({});
    const VaelgDatamappeFn forrige = TfrmAabn::SaetMappeVaelger({}); // the program's own question
    RegIni().deleteValue("Start", "Datamappe");
    globals().DataMappe.clear();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    // Return to the focused control; a dialog that stays open after it is cancelled a little later.
    const auto retur = [](QDialog* modal) {
        QWidget* fokus = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(fokus, Qt::Key_Return);
        QTimer::singleShot(2000, modal, [modal] {
            if (modal->isVisible()) modal->done(QDialog::Rejected);
        });
    };
    QString spoergsmaal, titel;
    bool kunLayout = false;
    test::ModalSvarer dialoger([&](QWidget* modal) {
        if (auto* mappe = qobject_cast<TfrmVaelgMappe*>(modal)) {
            auto* tekst = mappe->findChild<QLabel*>("lblTekst");
            if (tekst && tekst->isVisible()) spoergsmaal = tekst->text();
            titel = mappe->windowTitle();
            mappe->findChild<QLineEdit*>("txtMappe")->setText(env.dataFolder());
            retur(mappe);
        } else if (auto* indstil = qobject_cast<TfrmIndstil*>(modal)) {
            kunLayout = indstil->KunKladdelayout;
            indstil->findChild<QRadioButton*>("optAfstem")->click();
            retur(indstil);
        } else if (qobject_cast<TfrmAabn*>(modal)) {
            svarSomNyBruger(modal, QStringLiteral("Første"), QStringLiteral("Første ApS"));
        } else if (auto* andet = qobject_cast<QDialog*>(modal)) {
            andet->reject(); // not a dialog of this start
        }
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    const bool faerdig = QTest::qWaitFor(
        [&] { return !RegIni().readBool("Start", "VisOpsaet", true) && !QApplication::activeModalWidget(); },
        10000);
    TfrmAabn::SaetMappeVaelger(forrige);
    ASSERT_TRUE(faerdig) << dialoger.vist.join(',').toStdString();
    EXPECT_EQ(dialoger.vist,
              QStringList({"kvist::TfrmVaelgMappe", "kvist::TfrmAabn", "kvist::TfrmIndstil"}));
    EXPECT_TRUE(spoergsmaal.endsWith("Angiv mappen, hvor data findes eller skal placeres:"))
        << spoergsmaal.toStdString();
    EXPECT_FALSE(titel.contains("Angiv"));
    EXPECT_EQ(globals().DataMappe, env.dataFolder());
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_TRUE(kunLayout);
    EXPECT_EQ(RegIni().readString("Start", "Kladdelayout", "-"), QStringLiteral("0"));
    window->close();
}

// A fresh home folder answered with Return alone: the folder question proposes the program's own
// folder under the application-data folder, and the first set and the shared folders go there, not
// among other programs' data.
TEST_F(StartMedRegnskabTest, TheFirstStartProposesTheProgramsOwnFolder) {
    TfrmKvist::SaetStartDialog({});
    const VaelgDatamappeFn forrige = TfrmAabn::SaetMappeVaelger({}); // the program's own question
    RegIni().deleteValue("Start", "Datamappe");
    globals().DataMappe.clear();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QString foreslaaet;
    test::ModalSvarer dialoger([&](QWidget* modal) {
        if (auto* mappe = qobject_cast<TfrmVaelgMappe*>(modal)) {
            foreslaaet = mappe->findChild<QLineEdit*>("txtMappe")->text();
            QTest::keyClick(mappe->focusWidget() ? mappe->focusWidget() : mappe, Qt::Key_Return);
        } else if (auto* indstil = qobject_cast<TfrmIndstil*>(modal)) {
            indstil->done(QDialog::Accepted);
        } else if (qobject_cast<TfrmAabn*>(modal)) {
            svarSomNyBruger(modal, QStringLiteral("Første"), QStringLiteral("Første ApS"));
        } else if (auto* andet = qobject_cast<QDialog*>(modal)) {
            andet->reject();
        }
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    const bool aabnet = QTest::qWaitFor(
        [&] { return window->RegnskabAabent() && !QApplication::activeModalWidget(); }, 10000);
    TfrmAabn::SaetMappeVaelger(forrige);
    ASSERT_TRUE(aabnet) << dialoger.vist.join(',').toStdString();
    const QString egen = env.root() + "share/Kvistborg";
    EXPECT_EQ(foreslaaet, egen);
    EXPECT_EQ(globals().DataMappe, egen + "/");
    EXPECT_TRUE(QFileInfo::exists(egen + "/1/regnskab.dat"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "share/1"));
    window->close();
}

// A user whose only set lost its properties file restores a system backup from the start dialog,
// without making a set first: the dialog lists the restored set and opens it from there. The folder
// it replaced is kept under "Backup" with the journal saved after the backup, and the layout the set
// names comes back under the set's own spelling.
TEST_F(StartMedRegnskabTest, TheStartDialogRestoresASystemBackup) {
    const QString mappe = lavRegnskab(QStringLiteral("Alfa"));
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Std_Fak"), QStringLiteral("Min Faktura"));
    env.writeFile(QStringLiteral("data/Formularer/Min Faktura.fds"), "layout");
    ScriptetSvarer stille;
    const QString usb = env.root() + "usb/";
    QDir().mkpath(usb);
    const QString arkiv = SystemBackupCreate(env.dataFolder(), usb, stille);
    ASSERT_FALSE(arkiv.isEmpty());
    ASSERT_TRUE(QFile::remove(mappe + "regnskab.dat"));
    env.writeFile(QStringLiteral("data/1/Efter.kla"), "gemt efter kopien");
    ASSERT_TRUE(QDir(env.dataFolder() + "Formularer").removeRecursively());

    TfrmKvist::SaetStartDialog({});
    const VaelgDatamappeFn forrige =
        TfrmAabn::SaetMappeVaelger([this](const QString&, const QString&) { return env.dataFolder(); });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDOK);  // no set found
    svarer.svar(IDYES); // restore over the data folder
    bool knapAktiv = false, startdialogGjort = false, gendanKlikket = false;
    int listetEfter = -1;
    test::ModalSvarer dialoger([&](QWidget* modal) {
        if (auto* aabn = qobject_cast<TfrmAabn*>(modal)) {
            if (startdialogGjort) return;
            if (!gendanKlikket) {
                auto* sbu = aabn->findChild<QPushButton*>("btnSBU");
                knapAktiv = sbu->isEnabled();
                if (!knapAktiv) {
                    startdialogGjort = true;
                    aabn->reject();
                    return;
                }
                // Clicked once this answer has returned: the restore dialog runs its own loop, and
                // the start dialog is answered again when it is back on top.
                gendanKlikket = true;
                QTimer::singleShot(0, sbu, [sbu] { QTest::mouseClick(sbu, Qt::LeftButton); });
                return;
            }
            startdialogGjort = true;
            EXPECT_TRUE(aabn->isVisible());
            listetEfter = aabn->findChild<QTreeWidget*>("lwRegnskaber")->topLevelItemCount();
            auto* aabnKnap = aabn->findChild<QPushButton*>("btnValgAabn");
            EXPECT_TRUE(aabnKnap->isEnabled());
            QTest::mouseClick(aabnKnap, Qt::LeftButton);
            vaelgRegnskab(aabn, QStringLiteral("Alfa"));
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        } else if (auto* bu = qobject_cast<TfrmBUSystem*>(modal)) {
            auto* sti = bu->findChild<QLineEdit*>("txtSystemBUPath");
            QTest::keyClicks(sti, arkiv);
            QTest::keyClick(sti, Qt::Key_Tab);
            QTest::keyClick(bu->findChild<QPushButton*>("BtnOK"), Qt::Key_Space);
            QTest::keyClick(bu, Qt::Key_Return); // "OK" after the run
        } else if (auto* indstil = qobject_cast<TfrmIndstil*>(modal)) {
            indstil->done(QDialog::Accepted);
        } else if (auto* andet = qobject_cast<QDialog*>(modal)) {
            andet->reject();
        }
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    const bool aabnet = QTest::qWaitFor(
        [&] { return window->RegnskabAabent() && !QApplication::activeModalWidget(); }, 10000);
    TfrmAabn::SaetMappeVaelger(forrige);
    EXPECT_TRUE(knapAktiv);
    ASSERT_TRUE(aabnet) << dialoger.vist.join(',').toStdString();
    EXPECT_EQ(dialoger.vist.mid(0, 2), QStringList({"kvist::TfrmAabn", "kvist::TfrmBUSystem"}));
    EXPECT_EQ(listetEfter, 1);
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Alfa"));
    const QStringList gemt = QDir(env.dataFolder() + "Backup").entryList({QStringLiteral("1_*")}, QDir::Dirs);
    ASSERT_EQ(gemt.size(), 1);
    EXPECT_EQ(laesFil(env.dataFolder() + "Backup/" + gemt[0] + "/Efter.kla"), QByteArray("gemt efter kopien"));
    EXPECT_TRUE(QDir(env.dataFolder() + "Formularer").entryList(QDir::Files).contains(QStringLiteral("Min Faktura.fds")));
    window->close();
}

// Cancel at the save question while the window closes: the program keeps running with the set open
// and its journal as typed, and no file of the set changes.
TEST_F(StartMedRegnskabTest, CancelWhileClosingKeepsTheSetOpenAndItsFiles) {
    const QString mappe = lavRegnskab(QStringLiteral("Testfirma ApS"));
    startMedSaet1();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(visVindue());
    window->kladde().SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
    window->kladde().SaetAendret(true);

    QMap<QString, QByteArray> foer;
    for (const QFileInfo& fi : QDir(mappe).entryInfoList(QDir::Files))
        foer[fi.fileName()] = laesFil(fi.filePath());
    svarer.nulstil();
    svarer.svar(IDCANCEL);
    window->close();
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(
        svarer.spurgt().front().tekst.startsWith(QStringLiteral("Ønsker du at gemme ændringerne i ")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->kladde().Celle(KladdeKolTekst, 1), QStringLiteral("Husleje"));
    QMap<QString, QByteArray> efter;
    for (const QFileInfo& fi : QDir(mappe).entryInfoList(QDir::Files))
        efter[fi.fileName()] = laesFil(fi.filePath());
    EXPECT_EQ(efter.keys(), foer.keys());
    for (auto it = foer.cbegin(); it != foer.cend(); ++it)
        EXPECT_EQ(efter.value(it.key()), it.value()) << it.key().toStdString();

    // No: the set closes without the typed line.
    svarer.svar(IDNO);
    window->close();
    EXPECT_FALSE(window->RegnskabAabent());
}

// The data moved to another folder in the settings while a set is open: the open set follows its
// files, so what is saved afterwards lands in the new folder.
TEST_F(StartMedRegnskabTest, OpenSetFollowsADataMove) {
    lavRegnskab(QStringLiteral("Testfirma ApS"));
    startMedSaet1();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(visVindue());

    const QString ny = env.root() + "nye data/";
    svarer.svar(IDYES); // move the data
    test::ModalSvarer dialoger([&](QWidget* modal) {
        if (auto* indstil = qobject_cast<TfrmIndstil*>(modal)) {
            indstil->findChild<QCheckBox*>("chkFlytData")->setChecked(true);
            indstil->findChild<QLineEdit*>("txtDataMappe")->setText(ny);
            indstil->done(QDialog::Accepted);
        }
    });
    window->findChild<QAction*>("actIndstillinger")->trigger();
    ASSERT_EQ(dialoger.vist, QStringList{"kvist::TfrmIndstil"});
    ASSERT_EQ(globals().DataMappe, ny) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(window->kladde().RegnskabsMappe, ny + "1/");
    EXPECT_EQ(window->regnskab().Egenskaber.Sti, ny + "1/");
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "1/kontoplan.dat"));

    window->kladde().SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
    window->kladde().SaetAendret(true);
    svarer.svar(IDYES); // save the journal when the set closes
    window->close();
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_TRUE(laesFil(ny + "1/kladde.dat").contains("Husleje"));
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "1/kladde.dat"));
    EXPECT_EQ(RegIni().readString("Start", "SidsteMappe", ""), QStringLiteral("1"));
}

// With a set open, Filer > "Nyt regnskab..." closes it (asking about its unsaved journal) and opens
// the new set in its place; "Åbn regnskab..." goes back to the first.
TEST_F(StartMedRegnskabTest, FileMenuSwitchesBetweenSets) {
    lavRegnskab(QStringLiteral("Testfirma ApS"));
    startMedSaet1();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(visVindue());
    TfrmKvist::SaetStartDialog({}); // the program's own start dialog from here
    window->kladde().SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
    window->kladde().SaetAendret(true);

    svarer.nulstil();
    svarer.svar(IDNO); // the typed line is not kept
    {
        test::ModalSvarer dialoger([](QWidget* modal) {
            svarSomNyBruger(modal, QStringLiteral("Andet firma"), QStringLiteral("Andet Firma ApS"),
                            QDate(2025, 1, 1), QDate(2025, 12, 31));
        });
        handling("actNytRegnskab")->trigger();
        EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmAabn"});
    }
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kvistborg 4 - Andet firma"));
    EXPECT_EQ(window->regnskab().Egenskaber.Sti, env.dataFolder() + "2/");
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(
        svarer.spurgt().front().tekst.startsWith(QStringLiteral("Ønsker du at gemme ændringerne i ")));
    EXPECT_FALSE(laesFil(env.dataFolder() + "1/kladde.dat").contains("Husleje"));
    EXPECT_EQ(RegIni().readString("Start", "SidsteMappe", ""), QStringLiteral("2"));

    {
        test::ModalSvarer dialoger([](QWidget* modal) {
            auto* aabn = qobject_cast<TfrmAabn*>(modal);
            if (!aabn) return;
            vaelgRegnskab(aabn, QStringLiteral("Testfirma ApS"));
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        handling("actAabn")->trigger();
        EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmAabn"});
    }
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kvistborg 4 - Testfirma ApS"));
    EXPECT_EQ(window->regnskab().Egenskaber.Sti, env.dataFolder() + "1/");
    window->close();
}

// Filer > "Slet regnskab..." on the open set: it is closed and deleted, and the dialog turns into
// the start-up choice; leaving that without a set ends the program as at start.
TEST_F(StartMedRegnskabTest, DeletingTheOpenSetLeadsToTheStartChoice) {
    lavRegnskab(QStringLiteral("Testfirma ApS"));
    startMedSaet1();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(visVindue());
    TfrmKvist::SaetStartDialog({}); // the program's own start dialog from here
    svarer.nulstil();
    int tilstandEfterSletning = -1;
    {
        test::ModalSvarer dialoger([&](QWidget* modal) {
            auto* aabn = qobject_cast<TfrmAabn*>(modal);
            if (!aabn) return;
            vaelgRegnskab(aabn, QStringLiteral("Testfirma ApS"));
            svarer.svar(IDYES); // delete it
            svarer.svar(IDYES); // it cannot be undone: go on
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            tilstandEfterSletning = aabn->Tilstand();
            aabn->reject();
        });
        handling("actSletRegnskab")->trigger();
        EXPECT_EQ(dialoger.vist, QStringList{"kvist::TfrmAabn"});
    }
    EXPECT_EQ(tilstandEfterSletning, AabnValg) << svarer.beskeder().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "1"));
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_TRUE(
        svarer.beskeder().contains(QStringLiteral("Du har ikke valgt et regnskab. Kvistborg afsluttes.")))
        << svarer.beskeder().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
}

} // namespace kvist
