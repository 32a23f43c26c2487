#include <QTreeWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cases_calendar/calendar_list.h"
#include "common/fixture.h"
#include "foundation/colours.h"
#include "foundation/comma_text.h"
#include "foundation/controls/display_controls.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/text_file.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "foundation/app_info.h"
#include "platform/reg_ini.h"
#include "shell/colour_scheme.h"
#include "shell/forms/frm_about.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/forms/frm_om.h"
#include "shell/program_version.h"

using namespace kvist;

namespace {

// A throw-away user: settings and data below a temporary folder, the user's data folder too.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (env.root() + "share").toUtf8());
        // At start no set opens by itself; the start dialog's place is taken by a user who leaves it
        // with OK without opening a set.
        m_forrige = TfrmKvist::SaetStartDialog([this](TfrmKvist&, int tilstand) {
            startDialogTilstande.push_back(tilstand);
            return true;
        });
    }
    void TearDown() override {
        window.reset();
        TfrmKvist::SaetStartDialog(m_forrige);
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }
    TfrmKvist& open() {
        window = std::make_unique<TfrmKvist>();
        // The first-run settings dialog has been seen.
        RegIni().writeBool("Start", "VisOpsaet", false);
        return *window;
    }
    QString iniText() const {
        QFile f(env.settingsFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void writeIni(const QByteArray& text) { env.writeFile("config/Hallund's Software/KvistPro.ini", text); }

    test::TempEnvironment env;
    std::unique_ptr<TfrmKvist> window;
    std::vector<int> startDialogTilstande;

private:
    QByteArray m_oldDataHome;
    StartDialogFn m_forrige;
};

template <typename T> T* child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

const char* const kPanels[] = {"panGlimtvis", "panKladde", "panKontoplan", "panOverblik",  "panKartotek",
                               "panFaktura",  "panVarer",  "panSager",     "panAktivitet", "panBudget"};

} // namespace

// The ten pages exist; showing a page shows its panel alone, downs its button and sets its title.
TEST_F(MainWindowTest, TenPagesWithTheirTitles) {
    TfrmKvist& w = open();
    const char* titles[] = {"Norvane Glimtvis",
                            "Kassekladde - [Ny kassekladde]",
                            "Kontoplan",
                            "Overblik",
                            "Kartotek",
                            "Bilag",
                            "Varer",
                            "Sager",
                            "Aktiviteter",
                            "Budget"};
    QLabel* title = child<QLabel>(w, "lblTitel");
    EXPECT_EQ(w.AktivSide(), 0);
    for (int p = 9; p >= 0; --p) {
        w.VisSide(p, true);
        EXPECT_EQ(w.AktivSide(), p);
        EXPECT_EQ(title->text(), QString::fromUtf8(titles[p]));
        for (int q = 0; q < 10; ++q) {
            EXPECT_EQ(!child<QWidget>(w, kPanels[q])->isHidden(), p == q) << p << " " << q;
            EXPECT_EQ(child<QToolButton>(w, ("btnP" + std::to_string(q)).c_str())->isChecked(), p == q);
        }
    }
    EXPECT_EQ(child<QToolButton>(w, "btnP1")->text(), "Kassekladde ");
    EXPECT_EQ(child<QToolButton>(w, "btnP8")->text(), "Aktiviteter");
    w.VisSide(9, true);
    EXPECT_EQ(child<QLabel>(w, "lblInfo")->text(), "Budget med likviditetsprognose");
}

// The menus speak Danish, and every enabled menu entry does something: the page and view commands
// and the about box work; commands of parts not yet present are disabled.
TEST_F(MainWindowTest, DanishMenusWithOnlyWorkingEntriesEnabled) {
    TfrmKvist& w = open();
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&Filer", "&Kassekladde", "&Rediger", "&Vis", "&Udskrifter", "V&indue", "&Hjælp"}));

    const QStringList working = {"actAfslut",        "actFaneblade",    "actKnappanel",   "actNaesteVindue",
                                 "actForrigeVindue", "actOm",           "actNytRegnskab", "actAabn",
                                 "actSletRegnskab",  "actIndstillinger", "actHjaelp",      "actGenveje",
                                 "Indholdogindeks1", "actCalc",         "actGendanBU",      "actNorvaneOnline",
                                 "actOpretSystemBU", "actGendanSystemBU", "actOpretSystemBUEmail",
                                 "actOpdater", // F5 fetches the news page, shown here, again
                                 "actIndstilPrinter", "actFont", // the printer set-up and the print font
                                 "actKalender", // the calendar is the user's, open set or not
                                 "actSikkerhedskopi", "actVaerktoejer"}; // sub-menus of working entries
    int windowActions = 0;
    for (QAction* menuAction : w.menuBar()->actions()) {
        for (QAction* a : menuAction->menu()->actions()) {
            if (a->isSeparator()) continue;
            EXPECT_FALSE(a->text().isEmpty());
            const bool pageAction = a->objectName().startsWith("actVindue");
            windowActions += pageAction;
            EXPECT_EQ(a->isEnabled(), pageAction || working.contains(a->objectName()))
                << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(windowActions, 10);
    EXPECT_EQ(child<QAction>(w, "actAfstem")->text(), "Afstemningskonti");
    EXPECT_EQ(child<QAction>(w, "actDiagram")->shortcut(), QKeySequence("Ctrl+F7"));
}

// Window actions and their Ctrl+digit shortcuts, Ctrl+Tab round the pages, and the tabs.
TEST_F(MainWindowTest, PageCommandsAndTabs) {
    TfrmKvist& w = open();
    struct Case {
        const char* action;
        int page;
        const char* key;
    };
    for (const Case& c :
         {Case{"actVindueNorvaneGlimtvis", 0, "Ctrl+0"}, Case{"actVindueKassekladde", 1, "Ctrl+1"},
          Case{"actVindueOverblik", 3, "Ctrl+3"}, Case{"actVindueBilag", 5, "Ctrl+5"},
          Case{"actVindueAktiviteter", 8, "Ctrl+8"}, Case{"actVindueBudget", 9, "Ctrl+9"}}) {
        QAction* a = child<QAction>(w, c.action);
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
        a->trigger();
        EXPECT_EQ(w.AktivSide(), c.page) << c.action;
    }
    child<QAction>(w, "actNaesteVindue")->trigger();
    EXPECT_EQ(w.AktivSide(), 0);
    child<QAction>(w, "actForrigeVindue")->trigger();
    EXPECT_EQ(w.AktivSide(), 9);

    QTabBar* tabs = child<QTabBar>(w, "tabPage");
    ASSERT_EQ(tabs->count(), 10);
    EXPECT_EQ(tabs->tabText(3), "Overblik");
    EXPECT_EQ(tabs->currentIndex(), 9);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(w.AktivSide(), 2);
    EXPECT_EQ(child<QLabel>(w, "lblTitel")->text(), "Kontoplan");

    child<QAction>(w, "actFaneblade")->trigger();
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_TRUE(child<QWidget>(w, "cbPage")->isHidden());
    child<QAction>(w, "actKnappanel")->trigger();
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_FALSE(child<QWidget>(w, "cbPage")->isHidden());
}

// The keyboard reaches the pages: Ctrl+digit and Ctrl+Tab / Ctrl+Shift+Tab.
TEST_F(MainWindowTest, PageShortcutsFromTheKeyboard) {
    TfrmKvist& w = open();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(w.AktivSide(), 4);
    EXPECT_EQ(w.Sidepanel(4), child<QWidget>(w, "panKartotek"));
    EXPECT_FALSE(w.Sidepanel(4)->isHidden());
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.AktivSide(), 5);
    QTest::keyClick(&w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.AktivSide(), 4);
}

// The layout comes from the settings; closing writes it back as decimal text.
TEST_F(MainWindowTest, LayoutRestoredAndWrittenAsDecimalText) {
    writeIni("[Start]\nTop=40\nLeft=30\nWidth=700\nHeight=500\nDiagram=0\nAfstemningskonti=1\nFaneblade=1\n"
             "AfstemKol1=123\n"
             "FontNavn=DejaVu Sans Mono\nFontStoerrelse=10\nFontFarve=255\n"
             "[General]\nFontStil=@ByteArray(\\x3)\n"
             "[Kartotek]\nVisGrupper=0\n");
    TfrmKvist& w = open();
    EXPECT_EQ(w.size(), QSize(700, 500));
    EXPECT_EQ(w.pos(), QPoint(30, 40));
    EXPECT_FALSE(child<QAction>(w, "actDiagram")->isChecked());
    EXPECT_TRUE(child<QAction>(w, "actAfstem")->isChecked());
    EXPECT_FALSE(child<QAction>(w, "actVisGrupper")->isChecked());
    EXPECT_TRUE(child<QAction>(w, "actVisDatablad")->isChecked());
    EXPECT_TRUE(child<QAction>(w, "actFaneblade")->isChecked());
    EXPECT_EQ(w.udskriftsFont().family(), "DejaVu Sans Mono");
    EXPECT_EQ(w.udskriftsFont().pointSize(), 10);
    EXPECT_TRUE(w.udskriftsFont().bold());
    EXPECT_TRUE(w.udskriftsFont().italic());
    EXPECT_FALSE(w.udskriftsFont().underline());
    EXPECT_EQ(w.udskriftsFarve(), QColor(Qt::red));
    auto* afstem = w.findChild<QTreeWidget*>(QStringLiteral("lwAfstem"));
    ASSERT_NE(afstem, nullptr);
    EXPECT_EQ(afstem->columnWidth(1), 123);
    afstem->setColumnWidth(3, 97);

    child<QAction>(w, "actDiagram")->setChecked(true);
    child<QAction>(w, "actKnappanel")->trigger();
    w.resize(720, 520);
    w.close();
    RegIni().sync();
    const QString ini = iniText();
    for (const char* line : {"\nDiagram=1\n", "\nAfstemningskonti=1\n", "\nFaneblade=0\n", "\nWidth=720\n",
                             "\nHeight=520\n", "\nWindowState=0\n", "\nVisGrupper=0\n", "\nVisTop5=0\n",
                             "\nAfstemKol1=123\n", "\nAfstemKol3=97\n"})
        EXPECT_TRUE(ini.contains(QString::fromLatin1(line))) << line << "\n" << ini.toStdString();
}

// First start: no data folder setting, so "Kvistborg" under the user's data folder is made, used
// and written; the layouts folder is inside it.
TEST_F(MainWindowTest, DefaultDataFolderIsCreatedAndStored) {
    open();
    const QString expected = env.root() + "share/Kvistborg/";
    EXPECT_EQ(globals().DataMappe, expected);
    EXPECT_EQ(globals().FormularMappe, expected + "Formularer/");
    EXPECT_EQ(globals().ProgramMappe,
              QDir(QApplication::applicationDirPath()).absolutePath() + "/resources/");
    EXPECT_TRUE(QDir(expected).exists());
    RegIni().sync();
    EXPECT_TRUE(iniText().contains("Datamappe=" + env.root() + "share/Kvistborg\n"))
        << iniText().toStdString();
}

TEST_F(MainWindowTest, StoredDataFolderIsUsed) {
    writeIni(("[Start]\nDataMappe=" + env.root() + "egne data\n").toUtf8());
    const QStringList aftaler = {
        "45700=" + SkrivKommatekst({SkrivKommatekst({"0", "000", "45700,4", "45700,5", "Aftale 1", "", "0"})}),
        "45701=" + SkrivKommatekst({SkrivKommatekst({"0", "000", "45701,4", "45701,5", "Aftale 2", "", "0"})})};
    env.writeFile("egne data/Brugerdata/kalender.dat", TekstfilBytes(aftaler));
    open();
    EXPECT_EQ(Kalenderliste().Aftaler, aftaler);
    EXPECT_EQ(globals().DataMappe, env.root() + "egne data/");
    EXPECT_TRUE(QDir(env.root() + "egne data").exists());
    EXPECT_FALSE(QDir(env.root() + "share/Kvistborg").exists());
}

TEST_F(MainWindowTest, ColourSchemes) {
    writeIni("[Start]\nFarveskema=0\n");
    TfrmKvist& w = open();
    // The title's shadow copy follows the title, 30 darker than the title bar of either scheme.
    const auto titelskygge = [&] { return child<QLabel>(w, "lblTitelSkygge")->palette().color(QPalette::WindowText); };
    w.VisSide(2, false);
    EXPECT_EQ(child<QLabel>(w, "lblTitelSkygge")->text(), child<QLabel>(w, "lblTitel")->text());
    EXPECT_EQ(child<QLabel>(w, "lblTitelSkygge")->font(), child<QLabel>(w, "lblTitel")->font());
    EXPECT_EQ(titelskygge(), DarkenColor(FarveFraBgr(0x000370DC), 30));
    EXPECT_EQ(globals().FarvePanel, FarveFraBgr(0x000000A6));
    EXPECT_EQ(globals().FarveTekstbar, FarveFraBgr(0x00427418));
    EXPECT_FALSE(child<QLabel>(w, "lblInfoSkygge")->isHidden());
    w.SaetFarveskema(1);
    EXPECT_EQ(titelskygge(), DarkenColor(FarveFraBgr(0x0018100D), 30));
    EXPECT_EQ(globals().FarvePanel, FarveFraBgr(0x00F1E4DC));
    EXPECT_TRUE(child<QLabel>(w, "lblInfoSkygge")->isHidden());
    // Another number changes nothing of the scheme itself.
    w.SaetFarveskema(7);
    EXPECT_EQ(globals().FarvePanel, FarveFraBgr(0x00F1E4DC));
}

// The scheme chosen in the settings recolours the info line's text at once, each way: cream on the
// red bar of scheme 0, black on the pale bar of scheme 1 (a palette put back when the bar's style
// sheet was replaced left the old colour).
TEST_F(MainWindowTest, TheSettingsColourSchemeRecoloursTheInfoLinesText) {
    TfrmKvist& w = open();
    w.show();
    auto* info = child<QLabel>(w, "lblInfo");
    ASSERT_NE(info, nullptr);
    const auto vaelg = [&](int skema) {
        QTimer svarer;
        QObject::connect(&svarer, &QTimer::timeout, &w, [&] {
            auto* d = qobject_cast<TfrmIndstil*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            svarer.stop();
            child<QComboBox>(*d, "cmbFarveskema")->setCurrentIndex(skema);
            QTest::mouseClick(child<QPushButton>(*d, "btnOK"), Qt::LeftButton);
        });
        svarer.start(20);
        child<QAction>(w, "actIndstillinger")->trigger();
    };
    // The pixels of the info bar drawn in (nearly) the colour given: the text's, where its
    // strokes cover them wholly.
    const auto tegnetI = [&](const QColor& farve) {
        info->setText(QStringLiteral("IIIIIIIIIIII HHHHHHHH"));
        const QImage billede = child<QWidget>(w, "txbInfo")->grab().toImage();
        int antal = 0;
        for (int y = 0; y < billede.height(); ++y)
            for (int x = 0; x < billede.width(); ++x) {
                const QColor c = billede.pixelColor(x, y);
                if (std::abs(c.red() - farve.red()) < 8 && std::abs(c.green() - farve.green()) < 8 &&
                    std::abs(c.blue() - farve.blue()) < 8)
                    ++antal;
            }
        return antal;
    };
    const QColor creme = FarveFraBgr(0x00F0FBFF);
    const QColor sort(Qt::black);
    ASSERT_GT(tegnetI(sort), 0);
    for (const int skema : {0, 1, 0}) {
        SCOPED_TRACE(skema);
        vaelg(skema);
        EXPECT_EQ(RegIni().readInteger("Start", "Farveskema", -1), skema);
        const QColor ventet = skema == 0 ? creme : sort;
        EXPECT_EQ(info->palette().color(info->foregroundRole()).rgb(), ventet.rgb());
        EXPECT_GT(tegnetI(ventet), 0);
        EXPECT_EQ(tegnetI(skema == 0 ? sort : creme), 0);
    }
}

// The overview's section header bars take the scheme chosen in the settings at once: dark green
// with white bold shadowed text in scheme 0, pale blue with black regular text in scheme 1 (they
// stayed grey in both).
TEST_F(MainWindowTest, TheSectionHeaderBarsTakeTheSchemeChosenInTheSettings) {
    TfrmKvist& w = open();
    w.show();
    const auto vaelg = [&](int skema) {
        QTimer svarer;
        QObject::connect(&svarer, &QTimer::timeout, &w, [&] {
            auto* d = qobject_cast<TfrmIndstil*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            svarer.stop();
            child<QComboBox>(*d, "cmbFarveskema")->setCurrentIndex(skema);
            QTest::mouseClick(child<QPushButton>(*d, "btnOK"), Qt::LeftButton);
        });
        svarer.start(20);
        child<QAction>(w, "actIndstillinger")->trigger();
    };
    for (const int skema : {0, 1}) {
        SCOPED_TRACE(skema);
        vaelg(skema);
        const QColor farve = FarveFraBgr(skema == 0 ? 0x00427418 : 0x00F1E4DC);
        for (const char* navn : {"txbSoejle", "txbSalg", "txbKoeb", "txbTilgode", "txbGaeld", "txbDivTal",
                                 "txbAfstem", "txbMoms"}) {
            SCOPED_TRACE(navn);
            auto* bar = child<TTextBar>(w, navn);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->palette().color(QPalette::WindowText), skema == 0 ? QColor(Qt::white) : QColor(Qt::black));
            EXPECT_EQ(bar->font().bold(), skema == 0);
            EXPECT_EQ(bar->FontShadow(), skema == 0);
            // Drawn in the colour from its middle, lighter toward its top.
            bar->resize(200, 20);
            const QImage billede = bar->grab().toImage();
            EXPECT_EQ(billede.pixelColor(billede.width() - 3, billede.height() / 2).rgb(), farve.rgb());
            EXPECT_NE(billede.pixelColor(billede.width() - 3, 0).rgb(), farve.rgb());
        }
    }
}

// A second start's request brings a minimised window back.
TEST_F(MainWindowTest, RestoreBringsBackAMinimisedWindow) {
    TfrmKvist& w = open();
    w.show();
    w.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(w.isMinimized());
    w.GendanProgram();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}

// Closing the main window ends the event loop with exit code 0 and leaves the layout in the settings.
TEST_F(MainWindowTest, ClosingEndsTheProgramCleanly) {
    TfrmKvist& w = open();
    w.show();
    QTimer::singleShot(0, &w, &QWidget::close);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(w.isVisible());
    RegIni().sync();
    EXPECT_TRUE(iniText().contains("WindowState=0")) << iniText().toStdString();
}

// The splash sets the short version; the about box the full one and shows "Version M.mR ".
TEST_F(MainWindowTest, SplashAndAboutBox) {
    TfrmKvist& w = open();
    auto* splash = new TfrmOm;
    EXPECT_EQ(globals().ProgramVersion, KortProgramVersion(programVersion()));
    EXPECT_EQ(splash->size(), QSize(508, 252));
    splash->show();
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    w.SaetSplash(splash);

    auto* about = new TfrmAbout(&w);
    w.SaetOmBoks(about);
    EXPECT_EQ(globals().ProgramVersion, FuldProgramVersion(programVersion()));
    EXPECT_EQ(about->windowTitle(), "Om Kvistborg");
    QTimer::singleShot(0, about, [about] {
        EXPECT_EQ(child<QLabel>(*about, "LblVersionNo")->text(), OmVersionTekst(programVersion()));
        EXPECT_EQ(child<QLabel>(*about, "LblProgramName")->text(), "Kvistborg");
        EXPECT_EQ(child<QLabel>(*about, "LblDate")->text(), "19-12-2013");
        child<QPushButton>(*about, "BtnOK")->click();
    });
    child<QAction>(w, "actOm")->trigger();
    EXPECT_FALSE(about->isVisible());

    // The first showing of the main window frees the splash.
    QPointer<QWidget> guard(splash);
    w.show();
    QTest::qWait(20);
    EXPECT_TRUE(guard.isNull());
}

// "&Licensbetingelser" shows the license terms in a window of their own, by the button and by
// Alt+L; Alt+O closes the box.
TEST_F(MainWindowTest, AboutBoxShowsTheLicense) {
    TfrmKvist& w = open();
    TfrmAbout about(&w);
    QStringList licenser;
    const auto luk = [&] {
        QTimer::singleShot(50, &about, [&] {
            auto* licens = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(licens, nullptr);
            ASSERT_NE(licens, &about);
            auto* tekst = licens->findChild<QTextBrowser*>("txtLicens");
            ASSERT_NE(tekst, nullptr);
            EXPECT_TRUE(tekst->isReadOnly());
            licenser << licens->windowTitle() + ": " + tekst->toPlainText();
            QTest::keyClick(licens, Qt::Key_Return); // Return closes it
        });
    };
    const auto aktiv = [&] {
        about.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
    };
    QTimer::singleShot(0, &about, [&] {
        auto* knap = child<QPushButton>(about, "BtnLicensaftale");
        ASSERT_NE(knap, nullptr);
        EXPECT_EQ(knap->text(), "&Licensbetingelser");
        luk();
        knap->click();
        ASSERT_EQ(licenser.size(), 1);
        EXPECT_TRUE(licenser[0].startsWith("Licensbetingelser: Licensbetingelser for Kvistborg"));
        EXPECT_TRUE(licenser[0].contains("Hallund's Software")) << licenser[0].toStdString();
        EXPECT_TRUE(about.isVisible());

        aktiv();
        luk();
        QTest::keyClick(&about, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(licenser.size(), 2);
        aktiv();
        QTest::keyClick(&about, Qt::Key_O, Qt::AltModifier);
    });
    QTimer::singleShot(5000, &about, [&] { about.reject(); }); // a key that does nothing ends here
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_EQ(licenser.size(), 2);
}

// The journal page sits in its panel with the grid in the posting mode and widths of the settings.
TEST_F(MainWindowTest, JournalPageFollowsTheSettings) {
    writeIni("[Start]\nKladdelayout=0\nKKol3=210\n");
    TfrmKvist& w = open();
    auto* panel = child<QWidget>(w, "panKladde");
    ASSERT_NE(panel, nullptr);
    auto* grid = child<TImpStringgrid>(*panel, "isgKladde");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(w.KladdeSide()->Kladde().Bogfoeringsmaade(), optAfstem);
    EXPECT_EQ(grid->Cells(4, 0), " Afstemningskonto");
    EXPECT_EQ(grid->ColWidths(3), 210);
    grid->setColWidths(3, 180);
    w.close();
    RegIni().sync();
    EXPECT_TRUE(iniText().contains("KKol3=180")) << iniText().toStdString();
}

namespace {

// The File menu reaches the start dialog in its three modes, and the settings; what changed in the
// settings takes effect at once: the journal's posting mode and the colour scheme.
TEST_F(MainWindowTest, FileMenuReachesTheStartDialogAndTheSettings) {
    TfrmKvist& w = open();
    for (const char* navn : {"actNytRegnskab", "actAabn", "actSletRegnskab"})
        child<QAction>(w, navn)->trigger();
    EXPECT_EQ(startDialogTilstande, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(child<QAction>(w, "actNytRegnskab")->text(), "Nyt regnskab...");
    EXPECT_EQ(child<QAction>(w, "actSletRegnskab")->text(), "Slet regnskab...");

    ASSERT_EQ(w.KladdeSide()->Kladde().Bogfoeringsmaade(), 2);
    bool vist = false;
    QTimer svarer;
    QObject::connect(&svarer, &QTimer::timeout, &w, [&] {
        auto* d = qobject_cast<TfrmIndstil*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        svarer.stop();
        vist = true;
        child<QRadioButton>(*d, "optAfstem")->setChecked(true);
        child<QComboBox>(*d, "cmbFarveskema")->setCurrentIndex(0);
        d->done(QDialog::Accepted);
    });
    svarer.start(20);
    child<QAction>(w, "actIndstillinger")->trigger();
    EXPECT_TRUE(vist);
    EXPECT_EQ(w.KladdeSide()->Kladde().Bogfoeringsmaade(), optAfstem);
    EXPECT_EQ(globals().FarvePanel, FarveFraBgr(0x000000A6));
    EXPECT_EQ(RegIni().readInteger("Start", "Kladdelayout", -1), 0);
}

} // namespace

namespace {

// The chart list's column widths come from "Start"/"Kol<n>" and go back there at close.
TEST_F(MainWindowTest, ChartColumnWidthsAreKept) {
    writeIni("[Start]\nKol2=250\n");
    TfrmKvist& w = open();
    auto* liste = child<QTreeView>(w, "lwKontoplan");
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->columnWidth(2), 250);
    liste->setColumnWidth(1, 90);
    w.close();
    RegIni().sync();
    EXPECT_TRUE(iniText().contains("\nKol1=90\n")) << iniText().toStdString();
    EXPECT_TRUE(iniText().contains("\nKol2=250\n")) << iniText().toStdString();
}

} // namespace
