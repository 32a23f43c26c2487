// The start dialog driven as the user drives it: the set list, a new set from the templates, the
// name check and the password rule when a set is deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QMap>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fixture.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/control_file_write.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/forms/frm_aabn.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/control_file.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::laesFil;

namespace {

struct Aabnet {
    QString navn, mappe;
    int antal = 0;
};

class StartDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gemt = globals();
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
        // The program folder of a build: the templates lie in its "resources" folder.
        globals().ProgramMappe = QDir::cleanPath(QStringLiteral(KVIST_RESOURCES "/..")) + QLatin1Char('/');
        forrigeVaelger = TfrmAabn::SaetMappeVaelger([this](const QString& tekst, const QString&) {
            mappeSpoergsmaal << tekst;
            return env.dataFolder();
        });
    }
    void TearDown() override {
        TfrmAabn::SaetMappeVaelger(forrigeVaelger);
        globals() = gemt;
    }

    AabnRegnskabFn aabn() {
        return [this](const QString& navn, const QString& mappe) {
            aabnet.navn = navn;
            aabnet.mappe = mappe;
            ++aabnet.antal;
            return true;
        };
    }

    QString opretSaet(const QString& navn) {
        TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder());
        QString mappe, stempel;
        StilleSvarer stille(StilleSvarer::Politik::SomEsc);
        EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        return mappe;
    }

    test::TempEnvironment env;
    Globals gemt;
    VaelgDatamappeFn forrigeVaelger;
    QStringList mappeSpoergsmaal;
    Aabnet aabnet;
};

TEST_F(StartDialogTest, NewSetFromTheStandardChartInAnEmptyDataFolder) {
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TfrmAabn dlg(nullptr, AabnValg, aabn());
    ASSERT_TRUE(dlg.Forbered());
    // No set: the data folder is asked for, and still none is found.
    ASSERT_EQ(mappeSpoergsmaal.size(), 1);
    EXPECT_TRUE(mappeSpoergsmaal.front().startsWith(QStringLiteral("Kvistborg fandt ingen regnskaber. ")));
    EXPECT_EQ(svarer.beskeder(), QStringList{QStringLiteral("Kvistborg fandt ingen regnskaber. ")});
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Fejl"));
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("Datamappe"), QString()),
              QDir::toNativeSeparators(env.dataFolder()));
    dlg.show();
    auto* liste = dlg.findChild<QTreeWidget*>(QStringLiteral("lwRegnskaber"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->topLevelItemCount(), 0);
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("btnValgAabn"))->isEnabled());
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("btnBU"))->isEnabled());
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("btnBU"))->toolTip().isEmpty());

    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnValgNyt")), Qt::LeftButton);
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("btnNyt"));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("txtNavn")), QStringLiteral("Min forening"));
    EXPECT_FALSE(ok->isEnabled()); // the company name is still missing
    QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("txtFirma")), QStringLiteral("Forening ApS"));
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(aabnet.antal, 1);
    EXPECT_EQ(aabnet.navn, QStringLiteral("Min forening"));
    EXPECT_EQ(aabnet.mappe, env.dataFolder() + QStringLiteral("1/"));
    const QString ressourcer = QStringLiteral(KVIST_RESOURCES "/");
    EXPECT_EQ(laesFil(aabnet.mappe + QStringLiteral("kontoplan.dat")),
              laesFil(ressourcer + QStringLiteral("std3.ktp")));
    EXPECT_EQ(laesFil(aabnet.mappe + QStringLiteral("moms.dat")),
              laesFil(ressourcer + QStringLiteral("std3.mms")));
    EXPECT_FALSE(laesFil(aabnet.mappe + QStringLiteral("moms.dat")).isEmpty());
}

// The folder question cancelled: the program is to end, and no data folder is written to the
// settings.
TEST_F(StartDialogTest, ACancelledFolderQuestionWritesNoDataFolder) {
    globals().DataMappe.clear();
    RegIni().deleteValue(QStringLiteral("Start"), QStringLiteral("Datamappe"));
    TfrmAabn::SaetMappeVaelger([](const QString&, const QString&) { return QString(); });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TfrmAabn dlg(nullptr, AabnValg, aabn());
    EXPECT_FALSE(dlg.Forbered());
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_FALSE(RegIni().valueExists(QStringLiteral("Start"), QStringLiteral("Datamappe")));
    EXPECT_TRUE(globals().DataMappe.isEmpty());
}

TEST_F(StartDialogTest, ANameThatDiffersOnlyInLetterCaseIsRefused) {
    opretSaet(QStringLiteral("test"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TfrmAabn dlg(nullptr, AabnNyt, aabn());
    ASSERT_TRUE(dlg.Forbered());
    EXPECT_TRUE(mappeSpoergsmaal.isEmpty());
    dlg.show();
    QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("txtNavn")), QStringLiteral("Test"));
    QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("txtFirma")), QStringLiteral("Firma"));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("btnNyt"));
    ASSERT_TRUE(ok->isEnabled())
        << dlg.findChild<QLineEdit*>(QStringLiteral("txtNavn"))->text().toStdString();
    QTest::mouseClick(ok, Qt::LeftButton);

    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().front().tekst,
              QStringLiteral("Der er allerede oprettet et regnskab med navnet \"Test\"."));
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Ikke gyldigt"));
    EXPECT_EQ(aabnet.antal, 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + QStringLiteral("2")));
}

// A new set from the keyboard alone: Tab goes from field to field (over a date, not through its day,
// month and year), the greyed OK says what it waits for, and Return presses OK.
TEST_F(StartDialogTest, ANewSetIsMadeWithTabAndReturn) {
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TfrmAabn dlg(nullptr, AabnNyt, aabn());
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("btnNyt"));
    auto* mangler = dlg.findChild<QLabel*>(QStringLiteral("lblMangler"));
    ASSERT_NE(mangler, nullptr);
    EXPECT_EQ(mangler->text(), QStringLiteral("Skriv regnskabets navn."));
    EXPECT_EQ(ok->toolTip(), mangler->text());
    const auto fokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    ASSERT_EQ(fokus(), QStringLiteral("txtNavn"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Forening"));
    const QStringList vej{QStringLiteral("dtpStart"), QStringLiteral("dtpSlut"), QStringLiteral("txtFirma")};
    for (const QString& felt : vej) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A date picker's focus may sit in its inner edit: the field is the named widget around it.
        QWidget* f = QApplication::focusWidget();
        while (f && f->objectName() != felt && f != &dlg)
            f = f->parentWidget();
        ASSERT_TRUE(f && f->objectName() == felt) << fokus().toStdString() << " not " << felt.toStdString();
    }
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(mangler->text(), QStringLiteral("Skriv firmanavnet."));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Forening ApS"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(mangler->text().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(aabnet.navn, QStringLiteral("Forening"));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(aabnet.mappe, QStringLiteral("Firmanavn")), QStringLiteral("Forening ApS"));
}

// The list shows every set by its whole name, a name holding "=" too, always sorted by name, and
// opens the chosen one's own folder.
TEST_F(StartDialogTest, TheListShowsEverySetAndOpensTheChosenOne) {
    opretSaet(QStringLiteral("Bent"));
    for (const QString& navn : {QStringLiteral("Anne"), QStringLiteral("Anne=Bo")}) {
        SCOPED_TRACE(navn.toStdString());
        const QString anden = opretSaet(navn);
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        TfrmAabn dlg(nullptr, AabnAabn, aabn());
        ASSERT_TRUE(dlg.Forbered());
        dlg.show();
        auto* liste = dlg.findChild<QTreeWidget*>(QStringLiteral("lwRegnskaber"));
        ASSERT_EQ(liste->topLevelItemCount(), 2);
        EXPECT_EQ(liste->currentItem()->text(0), navn); // sorted by name, first chosen
        // A click on the header leaves the list by name.
        QHeaderView* hoved = liste->header();
        QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                          QPoint(hoved->sectionViewportPosition(0) + 5, hoved->height() / 2));
        EXPECT_EQ(liste->topLevelItem(0)->text(0), navn);
        EXPECT_EQ(liste->topLevelItem(1)->text(0), "Bent");
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        EXPECT_EQ(aabnet.navn, navn);
        EXPECT_EQ(aabnet.mappe, anden);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        QDir(anden).removeRecursively();
    }
}

// Every label and button of the new set's panel has an access key of its own, and each key takes
// the user to its field: Alt+F to the company name, Alt+T to the standard chart.
TEST_F(StartDialogTest, EveryLabelOfANewSetHasItsOwnAccessKey) {
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TfrmAabn dlg(nullptr, AabnNyt, aabn());
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* panel = dlg.findChild<QWidget*>(QStringLiteral("panNyt"));
    ASSERT_NE(panel, nullptr);
    // The captions a user can reach: labels of a field, radio buttons, check boxes and buttons but
    // "Annuller" (Esc).
    QMap<QChar, QString> brugt;
    QStringList fejl;
    const auto tjek = [&](const QString& tekst) {
        const qsizetype i = tekst.indexOf(u'&');
        if (i < 0 || i + 1 >= tekst.size()) {
            fejl << tekst + QStringLiteral(": ingen adgangstast");
            return;
        }
        const QChar t = tekst[i + 1].toLower();
        if (brugt.contains(t)) fejl << tekst + QStringLiteral(": samme adgangstast som ") + brugt[t];
        brugt[t] = tekst;
    };
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->buddy()) tjek(l->text());
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() != txt::Annuller()) tjek(b->text());
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
    EXPECT_GE(brugt.size(), 6);

    QTest::keyClick(&dlg, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dlg.findChild<QLineEdit*>(QStringLiteral("txtFirma")));
    auto* kopier = dlg.findChild<QRadioButton*>(QStringLiteral("optKopier"));
    auto* standard = dlg.findChild<QRadioButton*>(QStringLiteral("optStandard"));
    kopier->setEnabled(true);
    kopier->setChecked(true);
    // A button's access key clicks it as the mouse does, after its short press.
    QTest::keyClick(&dlg, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return standard->isChecked(); }, 2000));
}

// "Vis kolonnen \"Version\" ved valg af regnskab" ("VisVersion") shows the version column of the set list, with the
// version that last opened each set; off, the list shows the names alone.
TEST_F(StartDialogTest, TheVersionColumnFollowsTheSetting) {
    const QString mappe = opretSaet(QStringLiteral("Anne"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer"), QStringLiteral("4.2.3"));
    for (const bool vis : {false, true}) {
        RegIni().writeBool(QStringLiteral("Start"), QStringLiteral("VisVersion"), vis);
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        TfrmAabn dlg(nullptr, AabnAabn, aabn());
        ASSERT_TRUE(dlg.Forbered());
        dlg.show();
        auto* liste = dlg.findChild<QTreeWidget*>(QStringLiteral("lwRegnskaber"));
        ASSERT_EQ(liste->topLevelItemCount(), 1);
        EXPECT_EQ(liste->isColumnHidden(1), !vis) << vis;
        if (!vis) continue;
        EXPECT_EQ(liste->headerItem()->text(1), QStringLiteral("Version"));
        EXPECT_EQ(liste->topLevelItem(0)->text(1), QStringLiteral("4.23"));
        EXPECT_GT(liste->columnWidth(1), 0);
    }
}

struct SletSag {
    const char* navn;
    std::optional<QString> adgangskode; // what is typed; nullopt: Cancel
    bool slettet;
};

void PrintTo(const SletSag& s, std::ostream* os) {
    *os << s.navn;
}

class SletMedAdgangskodeTest : public StartDialogTest, public ::testing::WithParamInterface<SletSag> {};

TEST_P(SletMedAdgangskodeTest, OnlyTheRightPasswordDeletes) {
    const SletSag sag = GetParam();
    const QString mappe = opretSaet(QStringLiteral("Beskyttet"));
    SkrivKontrolfil(mappe, QStringLiteral("hemmelig"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES);
    svarer.svar(IDYES);
    svarer.svarIndBoks(sag.adgangskode);
    TfrmAabn dlg(nullptr, AabnSlet, aabn(), [] {
        ADD_FAILURE() << "the set is not open";
        return false;
    });
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);

    ASSERT_GE(svarer.spurgt().size(), 3u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Ønsker du at slette Beskyttet?"));
    EXPECT_EQ(svarer.spurgt()[2].art, BeskedSpoergsmaal::Art::IndBoks);
    EXPECT_TRUE(svarer.spurgt()[2].kodeord);
    EXPECT_EQ(QFileInfo::exists(mappe), !sag.slettet);
    if (!sag.slettet) { EXPECT_TRUE(QFileInfo::exists(mappe + QStringLiteral("kontoplan.dat"))); }
    EXPECT_EQ(dlg.result() == QDialog::Accepted, sag.slettet);
    EXPECT_EQ(aabnet.antal, 0);
}

INSTANTIATE_TEST_SUITE_P(, SletMedAdgangskodeTest,
                         ::testing::Values(SletSag{"wrong", QStringLiteral("forkert"), false},
                                           SletSag{"cancelled", std::nullopt, false},
                                           SletSag{"right", QStringLiteral("hemmelig"), true}),
                         [](const auto& i) { return std::string(i.param.navn); });

// A copy of a protected set is as protected as its source: the source's password is asked for
// unless the source is the open set, and a wrong one or a Cancel makes no set and keeps the open
// set open.
struct KopiSag {
    const char* navn;
    bool kildenErAaben;
    std::optional<QString> indtastet; // typed in the password box; nullopt: Cancel
    bool oprettet;
};

void PrintTo(const KopiSag& s, std::ostream* os) {
    *os << s.navn;
}

class KopiMedAdgangskodeTest : public StartDialogTest, public ::testing::WithParamInterface<KopiSag> {};

TEST_P(KopiMedAdgangskodeTest, TheCopyCarriesTheSourcesPassword) {
    const KopiSag sag = GetParam();
    const QString kilde = opretSaet(QStringLiteral("Beskyttet"));
    SkrivKontrolfil(kilde, QStringLiteral("hemmelig"));
    {
        QFile kladde(kilde + QStringLiteral("Loen.kla"));
        ASSERT_TRUE(kladde.open(QIODevice::WriteOnly));
        kladde.write("1,2,3\r\n");
    }
    TRegnskab aaben;
    aaben.Egenskaber.Navn = QStringLiteral("Beskyttet");
    aaben.Egenskaber.Sti = kilde;
    aaben.Adgangskode = QStringLiteral("hemmelig");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svarIndBoks(sag.indtastet);
    int lukket = 0;
    TfrmAabn dlg(nullptr, AabnNyt, aabn(), [&] { return ++lukket > 0; }, sag.kildenErAaben ? &aaben : nullptr);
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kopi"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    auto* optKopier = dlg.findChild<QRadioButton*>(QStringLiteral("optKopier"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return optKopier->isChecked(); })); // a mnemonic clicks with a short delay
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    std::vector<BeskedSpoergsmaal> bokse;
    for (const BeskedSpoergsmaal& b : svarer.spurgt())
        if (b.art == BeskedSpoergsmaal::Art::IndBoks) bokse.push_back(b);
    if (sag.kildenErAaben) {
        EXPECT_TRUE(bokse.empty()) << "the open set's password is known";
    } else {
        ASSERT_EQ(bokse.size(), 1u);
        EXPECT_EQ(bokse[0].titel, QStringLiteral("Adgangskode"));
        EXPECT_EQ(bokse[0].tekst, QStringLiteral("Angiv adgangskode for regnskabet \"Beskyttet\", der skal kopieres:"));
        EXPECT_TRUE(bokse[0].kodeord);
    }
    const QString kopi = env.dataFolder() + QStringLiteral("2/");
    EXPECT_EQ(QFileInfo::exists(kopi), sag.oprettet);
    EXPECT_EQ(dlg.result() == QDialog::Accepted, sag.oprettet);
    EXPECT_EQ(lukket, sag.oprettet ? 1 : 0) << "a refused copy leaves the open set open";
    const bool forkert = sag.indtastet && *sag.indtastet != QStringLiteral("hemmelig");
    EXPECT_EQ(svarer.beskeder(),
              forkert ? QStringList{QStringLiteral(
                            "Forkert adgangskode. Der er ikke oprettet en kopi af regnskabet \"Beskyttet\".")}
                      : QStringList{});
    if (!sag.oprettet) return;

    EXPECT_EQ(aabnet.mappe, kopi);
    EXPECT_EQ(laesFil(kopi + QStringLiteral("kontoplan.dat")), laesFil(kilde + QStringLiteral("kontoplan.dat")));
    EXPECT_EQ(laesFil(kopi + QStringLiteral("Loen.kla")), QByteArray("1,2,3\r\n"));
    EXPECT_EQ(KontrolfilensAdgangskode(kopi), QStringLiteral("hemmelig"));
    // Opening the copy asks for the password: a wrong one keeps it closed, the right one opens it.
    for (const QString& svar : {QStringLiteral("forkert"), QStringLiteral("hemmelig")}) {
        ScriptetSvarer aabning;
        aabning.svarIndBoks(svar);
        int version = 0;
        QString kode;
        EXPECT_EQ(ForberedAabning(kopi, QStringLiteral("Kopi"), false, version, aabning, &kode),
                  svar == QStringLiteral("hemmelig"));
        ASSERT_FALSE(aabning.spurgt().empty());
        EXPECT_EQ(aabning.spurgt().front().art, BeskedSpoergsmaal::Art::IndBoks);
        EXPECT_EQ(kode, svar == QStringLiteral("hemmelig") ? svar : QString());
    }
}

INSTANTIATE_TEST_SUITE_P(, KopiMedAdgangskodeTest,
                         ::testing::Values(KopiSag{"right", false, QStringLiteral("hemmelig"), true},
                                           KopiSag{"wrong", false, QStringLiteral("forkert"), false},
                                           KopiSag{"cancelled", false, std::nullopt, false},
                                           KopiSag{"openSource", true, std::nullopt, true}),
                         [](const auto& i) { return std::string(i.param.navn); });

// Two sets of one name, one of them open: the other, deleted, goes alone. The open set is known by
// its folder, so it is neither closed nor taken for the set deleted, and the dialog ends.
TEST_F(StartDialogTest, DeletingTheOtherSetOfTheOpenSetsNameLeavesTheOpenSet) {
    const QString egen = opretSaet(QStringLiteral("Tvilling"));
    const QString anden = opretSaet(QStringLiteral("Tvilling 2"));
    SkrivRegnskabVaerdiIMappe(anden, QStringLiteral("Navn"), QStringLiteral("Tvilling"));
    TRegnskab aaben;
    aaben.Egenskaber.Navn = QStringLiteral("Tvilling");
    aaben.Egenskaber.Sti = egen;
    QString fejl;
    ASSERT_TRUE(LaasRegnskab(egen, aaben.Egenskaber.Navn, aaben.Laas, fejl)) << fejl.toStdString();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES);
    svarer.svar(IDYES);
    int lukket = 0;
    TfrmAabn dlg(nullptr, AabnSlet, aabn(), [&] { return ++lukket > 0; }, &aaben);
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    auto* liste = dlg.findChild<QTreeWidget*>(QStringLiteral("lwRegnskaber"));
    // The open set is listed as "Tvilling (2)"; "Tvilling" is the other one.
    const auto fundne = liste->findItems(QStringLiteral("Tvilling"), Qt::MatchExactly);
    ASSERT_EQ(fundne.size(), 1);
    liste->setCurrentItem(fundne.front());
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);

    EXPECT_EQ(lukket, 0);
    EXPECT_FALSE(QFileInfo::exists(anden));
    EXPECT_TRUE(QFileInfo::exists(egen + QStringLiteral("kontoplan.dat")));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(aabnet.antal, 0);
}

TEST_F(StartDialogTest, DoubleClickInDeleteModeDoesNothing) {
    const QString mappe = opretSaet(QStringLiteral("Bliver"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    TfrmAabn dlg(nullptr, AabnSlet, aabn());
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    auto* liste = dlg.findChild<QTreeWidget*>(QStringLiteral("lwRegnskaber"));
    const QRect r = liste->visualItemRect(liste->topLevelItem(0));
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(aabnet.antal, 0);
    EXPECT_TRUE(QFileInfo::exists(mappe));
}

// A set that another program has open (it holds the set's lock) is not deleted: the message names
// the set, no password is asked, and every file stays.
TEST_F(StartDialogTest, ASetOpenInAnotherProgramIsNotDeleted) {
    const QString mappe = opretSaet(QStringLiteral("Optaget"));
    QProcess andet;
    andet.setProcessChannelMode(QProcess::MergedChannels);
    andet.start(QStringLiteral("flock"), {QStringLiteral("-x"), mappe + kRegnskabsLaasfil,
                                          QStringLiteral("-c"), QStringLiteral("echo ok; exec sleep 60")});
    QByteArray ud;
    const QDeadlineTimer frist(10000);
    while (!ud.contains("ok") && !frist.hasExpired() && andet.state() != QProcess::NotRunning) {
        andet.waitForReadyRead(100);
        ud += andet.readAll();
    }
    ASSERT_TRUE(ud.contains("ok")) << ud.constData();
    const auto foer = test::FilerIMappe(mappe);

    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES);
    svarer.svar(IDYES);
    TfrmAabn dlg(nullptr, AabnSlet, aabn(), [] {
        ADD_FAILURE() << "the set is not open here";
        return false;
    });
    ASSERT_TRUE(dlg.Forbered());
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    andet.kill();
    andet.waitForFinished(5000);

    ASSERT_EQ(svarer.spurgt().size(), 3u) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(
        svarer.spurgt()[2].tekst,
        QStringLiteral("Regnskabet \"Optaget\" er åbent i et andet program, måske på en anden computer. "
                       "Luk regnskabet dér, og prøv igen."));
    EXPECT_EQ(test::FilerIMappe(mappe), foer);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// Sets whose files cannot be read (a pipe for "regnskab.dat" or "status.dat") neither stop nor
// hold up the dialog: they are left out, and a last folder that is such a set, or lies outside the
// data folder, is not offered (the alarm fails a hang).
TEST_F(StartDialogTest, UnreadableSetsAreLeftOutAndNothingWaits) {
    opretSaet(QStringLiteral("Bent"));
    const QString ingenNavn = opretSaet(QStringLiteral("Rør"));
    const QString ingenStatus = opretSaet(QStringLiteral("Tre"));
    QFile::remove(ingenNavn + QStringLiteral("regnskab.dat"));
    QFile::remove(ingenStatus + QStringLiteral("status.dat"));
    for (const QString& f :
         {ingenNavn + QStringLiteral("regnskab.dat"), ingenStatus + QStringLiteral("status.dat")})
        ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0644), 0);
    env.writeFile(QStringLiteral("x/regnskab.dat"), "Navn=Udenfor\r\n");
    for (const char* sidste : {"2", "../x"}) {
        SCOPED_TRACE(sidste);
        FrigivRegIni();
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"),
                             QString::fromUtf8(sidste));
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ::alarm(30);
        TfrmAabn dlg(nullptr, AabnValg, aabn());
        ASSERT_TRUE(dlg.Forbered());
        ::alarm(0);
        auto* liste = dlg.findChild<QTreeWidget*>(QStringLiteral("lwRegnskaber"));
        ASSERT_EQ(liste->topLevelItemCount(), 2);
        EXPECT_EQ(liste->topLevelItem(0)->text(0), QStringLiteral("Bent"));
        EXPECT_EQ(liste->topLevelItem(1)->text(0), QStringLiteral("Tre"));
        EXPECT_TRUE(liste->topLevelItem(1)->text(1).isEmpty());
        EXPECT_TRUE(dlg.findChild<QLabel*>(QStringLiteral("lblSidsteRegnskab"))->text().isEmpty());
        EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join('|').toStdString();
    }
    FrigivRegIni();
}

// The last set chosen in the start dialog fails to load: its message says the program ends, and
// the dialog taken down on the way out (as the main window does) does not add that no set was
// chosen. Leaving it without a set still says so.
TEST_F(StartDialogTest, ASetThatFailsToLoadIsNotToldAsNoSetChosen) {
    const QString mappe = opretSaet(QStringLiteral("Brudt"));
    FrigivRegIni();
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), LastFolderName(mappe));
    const QString fejl = QStringLiteral("indlæsning af kontoplanen");
    for (const bool fejler : {true, false}) {
        SCOPED_TRACE(fejler);
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        TfrmAabn dlg(nullptr, AabnValg, [&](const QString&, const QString&) {
            if (fejler) MeldIndlaesningsfejl(fejl, svarer);
            return false;
        });
        ASSERT_TRUE(dlg.Forbered());
        dlg.show();
        auto* sidste = dlg.findChild<QPushButton*>(QStringLiteral("btnSidste"));
        ASSERT_TRUE(sidste->isEnabled());
        QTest::mouseClick(sidste, Qt::LeftButton);
        dlg.reject();
        ASSERT_EQ(svarer.beskeder().size(), 1) << svarer.beskeder().join('|').toStdString();
        EXPECT_EQ(svarer.beskeder().front().contains(fejl), fejler) << svarer.beskeder().front().toStdString();
    }
    FrigivRegIni();
}

TEST(StartDialogVersionTest, ShownAsMajorMinorAndReleaseFromVersionFour) {
    EXPECT_EQ(TfrmAabn::VersionsTekst(QStringLiteral("4.2.3")), QStringLiteral("4.23"));
    EXPECT_EQ(TfrmAabn::VersionsTekst(QStringLiteral("3.1.0")), QStringLiteral("3.1"));
    EXPECT_EQ(TfrmAabn::VersionsTekst(QString()), QString());
}

TEST(SkabelonMappeTest, TakesTheResourcesFolderWhenTheProgramFolderHasNoTemplates) {
    const QString ressourcer = QStringLiteral(KVIST_RESOURCES "/");
    EXPECT_EQ(SkabelonMappe(ressourcer), ressourcer);
    EXPECT_EQ(QDir::cleanPath(SkabelonMappe(ressourcer + QStringLiteral(".."))), QDir::cleanPath(ressourcer));
}

} // namespace
