// The voucher commands in the main window over a real set: where the user finds them, when they
// work, the set-properties button that shows the series, and the series dialog surviving a change
// of set.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_bilagsnr.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/reg_ini.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

using BilagsnrIVindueTest = test::HovedvindueTest;

// Runs fn on the modal dialog of type D that the next exec() shows, then closes it.
template <typename D> void naarVist(std::function<void(D&)> fn, int ms = 0) {
    // Must be armed before the call that opens the dialog: exec() blocks its caller, and the timer
    // fires inside the dialog's own event loop. fn is captured by copy, because naarVist has
    // returned by then.
    QTimer::singleShot(ms, [fn] {
        auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves only this lambda, not the test, so callers set a flag inside
        // fn and check it afterwards to prove that fn ran.
        ASSERT_NE(dlg, nullptr);
        fn(*dlg);
        // fn may have closed the dialog itself, for example with OK, and that result is kept. A
        // dialog still open is rejected, or exec() would never return.
        if (dlg->isVisible()) dlg->reject();
    });
}

} // namespace

// The window is first built without a set to see the commands disabled, then the same window
// opens, closes and reopens one set.
TEST_F(BilagsnrIVindueTest, TheCommandsStandInTheJournalMenuAndWorkWithAnOpenSet) {
    const QString mappe = lavRegnskab(QStringLiteral("Bilag ApS"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    window->VisSide(1, false);

    QMenu* kladdeMenu = window->findChild<QMenu*>(QStringLiteral("mnuKladde"));
    ASSERT_NE(kladdeMenu, nullptr);
    QStringList navne;
    for (QAction* a : kladdeMenu->actions())
        if (!a->isSeparator()) navne << a->objectName();
    // The names gathered from the menu prove where the commands stand; handling() then gives the
    // action itself, whose state is checked before and after opening.
    for (const char* navn : {"actIndsaetBilagsnr", "actBilagsnrserie", "actOpdaterBilagsnr"}) {
        EXPECT_TRUE(navne.contains(QString::fromLatin1(navn))) << navn;
        ASSERT_NE(handling(navn), nullptr) << navn;
        EXPECT_FALSE(handling(navn)->isEnabled()) << navn << " without a set";
    }

    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Bilag ApS"), mappe));
    for (const char* navn : {"actIndsaetBilagsnr", "actBilagsnrserie", "actOpdaterBilagsnr"})
        EXPECT_TRUE(handling(navn)->isEnabled()) << navn;

    // The loaded empty Standard journal starts at 1; inserting gives the current line 2.
    TKladde& k = window->kladde();
    EXPECT_EQ(k.Celle(KladdeKolBilag, 1), "1");
    handling("actIndsaetBilagsnr")->trigger();
    EXPECT_EQ(k.Celle(KladdeKolBilag, 1), "2");
    // The number put in the line is also remembered as the last one used, so both move from 1 to
    // 2.
    EXPECT_EQ(k.SidsteBilagsnr, 2);

    // On the chart page the insert is hidden and off; the series stay at hand.
    window->VisSide(2, false);
    EXPECT_FALSE(handling("actIndsaetBilagsnr")->isEnabled());
    EXPECT_FALSE(handling("actIndsaetBilagsnr")->isVisible());
    EXPECT_TRUE(handling("actBilagsnrserie")->isEnabled());
    window->VisSide(1, false);
    // Coming back to the journal page enables the insert again, so its state follows the page
    // shown.
    EXPECT_TRUE(handling("actIndsaetBilagsnr")->isEnabled());

    // The series dialog, also after the set was closed and opened again.
    ASSERT_TRUE(window->LukRegnskabIVindue());
    EXPECT_FALSE(handling("actBilagsnrserie")->isEnabled());
    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Bilag ApS"), mappe));
    // k was taken at the first opening and is still used here, so the test relies on the window
    // keeping one TKladde object across sets. The lookup must be set again or still set after the
    // reopening.
    ASSERT_TRUE(static_cast<bool>(k.Opslag.VaelgBilagsnummerserie));
    bool vist = false;
    naarVist<TfrmBilagsnr>([&vist](TfrmBilagsnr& dlg) {
        vist = true;
        EXPECT_EQ(dlg.windowTitle(), "Bilagsnummerserier");
        EXPECT_EQ(dlg.lwSerie->topLevelItem(0)->text(2), "Standard, ");
    });
    handling("actBilagsnrserie")->trigger();
    EXPECT_TRUE(vist);
    ASSERT_TRUE(window->LukRegnskabIVindue());
}

TEST_F(BilagsnrIVindueTest, ThePropertiesButtonShowsTheSeries) {
    const QString mappe = lavRegnskab(QStringLiteral("Bilag ApS"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Bilag ApS"), mappe));

    bool serierVist = false;
    // Two modal dialogs are nested here: this callback runs inside the properties dialog and arms
    // a second one before its click opens the series dialog.
    naarVist<TfrmE>(
        [&serierVist](TfrmE& e) {
            auto* btnBilagsnr = e.findChild<QPushButton*>("btnBilagsnr");
            ASSERT_NE(btnBilagsnr, nullptr);
            EXPECT_EQ(btnBilagsnr->text(), "Bil&agsnummerserier");
            // A widget on a tab that is not current counts as hidden, so the button's tab is
            // brought forward before visibility is checked and the button clicked.
            e.findChild<QTabWidget*>("pagE")->setCurrentWidget(btnBilagsnr->parentWidget());
            EXPECT_TRUE(btnBilagsnr->isVisible());
            naarVist<TfrmBilagsnr>([&serierVist](TfrmBilagsnr& dlg) {
                serierVist = true;
                EXPECT_EQ(dlg.windowTitle(), "Bilagsnummerserier");
                EXPECT_FALSE(dlg.txtBilagsnr->isVisible());
            });
            // The click returns only when the series dialog has closed; after that the outer
            // naarVist rejects the properties dialog.
            QTest::mouseClick(btnBilagsnr, Qt::LeftButton);
        },
        50);
    handling("actEgenskaber")->trigger();
    EXPECT_TRUE(serierVist);
    ASSERT_TRUE(window->LukRegnskabIVindue());
}

TEST_F(BilagsnrIVindueTest, ANewJournalFromTheFileMenuAsksForItsSeries) {
    const QString mappe = lavRegnskab(QStringLiteral("Bilag ApS"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Bilag ApS"), mappe));
    window->VisSide(1, false);
    QAction* ny = handling("actNy");
    ASSERT_NE(ny, nullptr);
    // A disabled action ignores trigger(), and the armed callback would then find no dialog.
    ASSERT_TRUE(ny->isEnabled());
    bool vist = false;
    naarVist<TfrmBilagsnr>([&vist](TfrmBilagsnr& dlg) {
        vist = true;
        EXPECT_EQ(dlg.windowTitle(), "Ny kassekladde - Bilagsnummerserie");
        QTreeWidgetItem* serie2 = dlg.lwSerie->topLevelItem(1);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the tree itself.
        QTest::mouseClick(dlg.lwSerie->viewport(), Qt::LeftButton, {},
                          dlg.lwSerie->visualItemRect(serie2).center());
        // Choosing the second row proposes 2000; typing 2500 over it shows that the user's number
        // wins over the proposal.
        EXPECT_EQ(dlg.txtBilagsnr->text(), "2000");
        dlg.txtBilagsnr->setText("2500");
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    ny->trigger();
    EXPECT_TRUE(vist);
    TKladde& k = window->kladde();
    // Row index 1 in the dialog comes back as series 2, as the series are numbered from 1.
    EXPECT_EQ(k.AktuelBilagsserie, 2);
    EXPECT_EQ(k.SidsteBilagsnr, 2500);
    EXPECT_EQ(k.Celle(KladdeKolBilag, 1), "2500");
    // The next number inserted follows the new journal's series.
    handling("actIndsaetBilagsnr")->trigger();
    EXPECT_EQ(k.Celle(KladdeKolBilag, 1), "2501");
    k.SaetAendret(false);
    ASSERT_TRUE(window->LukRegnskabIVindue());
}
