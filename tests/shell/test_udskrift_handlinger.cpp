// The main window's print-font action, chosen from "Filer" as a user does: the font dialog offers
// fixed-pitch fonts, and the font chosen is stored and becomes the window's print font.

#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

// Drives the print-font choice through the real main window and checks it in two places: the
// stored "Start" settings and the font the window reports. The set is made and opened first, then
// the window is shown, and the modal answerer is in place before the menu item is chosen. The
// answerer picks a family and size and accepts the dialog, and the test waits for the window to
// take them over before it reads the settings.
class UdskriftHandlingerTest : public test::HovedvindueTest {};

} // namespace

TEST_F(UdskriftHandlingerTest, PrintFontChosenFromTheFileMenuIsStoredAndUsed) {
    lavRegnskab(QStringLiteral("Firma"));
    startMedSaet1();
    ScriptetSvarer stille;
    InstalleretSvarer installeret(stille);
    // The answers are queued before the window is shown, so a question put while it opens finds a
    // No ready.
    for (int i = 0; i < 4; ++i)
        stille.svar(IDNO);
    ASSERT_TRUE(visVindue());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->udskriftsFont().family(), QStringLiteral("Courier New"));

    bool kunFastBredde = false;
    test::ModalSvarer svar([&](QWidget* w) {
        auto* d = qobject_cast<QFontDialog*>(w);
        if (!d) return;
        kunFastBredde = d->testOption(QFontDialog::MonospacedFonts);
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPointSize(10);
        d->setCurrentFont(f);
        d->accept();
    });
    vaelgIFilmenuen(QStringLiteral("Skritfttype ved udskrift..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.vist.contains(QStringLiteral("QFontDialog")); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->udskriftsFont().pointSize() == 10; }));
    EXPECT_TRUE(kunFastBredde);
    // The fallbacks, an empty name here and 0 for the size, differ from the values expected, so a
    // setting that was not written fails the check.
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("FontNavn"), {}),
              QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("FontStoerrelse"), 0), 10);
    EXPECT_EQ(window->udskriftsFont().family(), QStringLiteral("DejaVu Sans Mono"));
    // The printer's set-up is beside it.
    QMenu* filer = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFiler"));
    EXPECT_TRUE(filer->actions().contains(window->findChild<QAction*>(QStringLiteral("actIndstilPrinter"))));
}

} // namespace kvist
