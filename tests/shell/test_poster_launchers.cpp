// The main window's launchers of the postings window, as a user reaches them with the keyboard.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/qt_print.h"
#include "reports/forms/frm_poster.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// Answers the search's input box as queued and notes what it offered.
class PosterSoegeSvarer : public ScriptetSvarer {
public:
    QStringList tilbudt;

protected:
    bool indBoks(const QString& titel, const QString& prompt, const QString& ok, const QString& annuller,
                 QString& tekst, bool kodeord) override {
        tilbudt << QStringLiteral("[%1] %2").arg(titel, tekst);
        return ScriptetSvarer::indBoks(titel, prompt, ok, annuller, tekst, kodeord);
    }
};

class PosterLauncherTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        lukUdenAtGemme();
        test::HovedvindueTest::TearDown();
    }

    // Presses the key in the main window and gives what it showed: the input box's offered text,
    // then the postings window's caption and row count. The input box is answered with svar
    // (nothing: Cancel).
    QStringList tryk(const char* handling, const std::optional<QString>& svar = {}) {
        QStringList vist;
        PosterSoegeSvarer soeg;
        soeg.svarIndBoks(svar);
        InstalleretSvarer installeret(soeg);
        test::ModalSvarer modal([&](QWidget* w) {
            if (auto* dlg = qobject_cast<TfrmPoster*>(w)) {
                vist << dlg->windowTitle() + QStringLiteral(" | ") + dlg->stbPoster[0]->text();
                QTest::keyClick(dlg->lwPoster, Qt::Key_Escape);
            }
        });
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QAction* a = window->findChild<QAction*>(handling);
        EXPECT_TRUE(a && a->shortcut().isEmpty()) << handling; // no key of their own
        if (a) a->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 2000));
        return soeg.tilbudt + vist;
    }
};

} // namespace

// "Posteringsjournal" opens the period journal on the month of today,
// "Debitor-/kreditorposteringsjournal" the debtor/creditor journal, and "Søg (i
// posteringsjournal)..." asks for a search text first (offering the last one of this run; Cancel
// opens nothing; an empty text still searches); from the journal page and the chart page alike.
// None has a key of its own.
TEST_F(PosterLauncherTest, EveryLauncherOpensItsWindowFromThePage) {
    setNowForTests(45710.5); // 22 February 2025
    TPostering salg = kontantsalg(11100, -12500), bank = kontantsalg(58000, 12500);
    salg.Nr = 1;
    bank.Nr = 2;
    lavRegnskab(QStringLiteral("Firma"), {salg, bank});
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    for (const char* navn : {"actPosteringsjournal", "actDebKredJournal", "actSoeg"})
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QAction*>(navn)->isEnabled(); }, 2000)) << navn;

    for (int side : {1, 2}) {
        SCOPED_TRACE(side);
        window->VisSide(side, true);
        EXPECT_EQ(tryk("actPosteringsjournal"),
                  QStringList{"Posteringsjournal for perioden 01-02-2025-28-02-2025 | 2 post(er)"});
        EXPECT_EQ(tryk("actDebKredJournal"),
                  QStringList{"Debitor-/kreditorposteringsjournal for perioden 01-02-2025-28-02-2025 | 0 post(er)"});
    }
    EXPECT_EQ(tryk("actSoeg", QStringLiteral("kontant")),
              QStringList({"[Søg i posteringsjournal] ", "Søgeresultat: kontant | 2 post(er)"}));
    EXPECT_EQ(tryk("actSoeg"), QStringList{"[Søg i posteringsjournal] kontant"});
    EXPECT_EQ(tryk("actSoeg", QString()),
              QStringList({"[Søg i posteringsjournal] kontant", "Søgeresultat:  | 2 post(er)"}));
    EXPECT_EQ(tryk("actSoeg", QStringLiteral("intet")),
              QStringList({"[Søg i posteringsjournal] ", "Søgeresultat: intet | 0 post(er)"}));
}
