// The command "Bogfør" on the journal page: typed lines posted through the page's action.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/forms/posting_action.h"
#include "ledger/forms/frm_kladde.h"
#include "sets/set_files.h"

using namespace kvist;

// Triggers the page's posting action twice on one saved two-line journal, answering No and then
// Yes, so the second run also shows that the refusal left the journal postable.
TEST(BogfoerHandlingTest, ThePagesActionPostsTheJournalAndLeavesAFreshLine) {
    test::AabentSaet s;
    s.gemKladde({{"15-03-2025", "1", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
                 {"16-03-2025", "2", "Køb", "Bank, driftskonto", "-500,00", "12100", "I25"}});
    TfrmKladde side(nullptr, s.kladde);
    // The lambda holds s by reference; s is declared before the page and so outlives it.
    OpretBogfoerHandling(side, [&s]() { return s.kontekst(); });
    side.resize(900, 400);
    side.show();

    auto* act = side.findChild<QAction*>(QStringLiteral("actBogfoer"));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->text(), "Bogfør");
    s.svarer.svar(IDNO);
    act->trigger();
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QStringLiteral("Ønsker du at bogføre kassekladden?")});
    EXPECT_EQ(s.tilstand().PosteringsAntal, 0);
    EXPECT_EQ(s.kladde->AntalLinjer(), 2);

    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    act->trigger();
    // Each line carries VAT and makes three records: 1.250,00 gives 250,00 VAT, 1.000,00 net and
    // 1.250,00 on the bank.
    EXPECT_EQ(s.tilstand().PosteringsAntal, 6);
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("AntalPoster")), "6");
    // Both lines use the bank account, hence one record from each.
    EXPECT_EQ(test::laesRaa(s.mappe + "58000.dat").size(), 2u);
    EXPECT_EQ(side.Grid()->RowCount(), 2); // the title row and one fresh line
    // Vouchers 1 and 2 are used, so the fresh line gets 3.
    EXPECT_EQ(s.kladde->Celle(KladdeKolBilag, 1), "3");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
