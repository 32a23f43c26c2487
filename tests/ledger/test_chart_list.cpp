/*
 * Exercises the chart-of-accounts list through its Qt model, against a chart written to a
 * temporary folder and read back. Each test builds its own Side, which loads the chart, then reads
 * cells by row and column and compares them with the expected text. Reloading brings in balances
 * from posting files, and a checkable action switches how account numbers appear.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "posting_fixture.h"

#include <QAction>
#include <QHeaderView>

using namespace kvist;

namespace {

constexpr double kKontolisteJan1 = 45292;

// The list is built on the chart while that is still empty; the constructor body loads it
// afterwards. The tests find eleven rows without telling the list, so it has to follow the chart
// it was given.
struct Side {
    test::TempEnvironment env;
    Kontoplan kontoplan;
    KontoplanListe liste{kontoplan};
    Side() {
        env.writeFile("data/kontoplan.dat", test::kontoplanBytes(test::kontoplanLinjer()));
        kontoplan.indlaes(env.dataFolder() + "kontoplan.dat");
    }
    QString celle(int r, int k) const { return liste.model()->index(r, k).data().toString(); }
};

} // namespace

TEST(ChartPageListTest, ShowsTheRowsUnderTheirHeadings) {
    Side s;
    EXPECT_EQ(s.liste.objectName(), "lwKontoplan");
    QStringList overskrifter;
    // Starts at 1 because column 0 is hidden and its heading is not compared.
    for (int k = 1; k < s.liste.model()->columnCount(); ++k)
        overskrifter << s.liste.model()->headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(overskrifter, (QStringList{"Kontonr.", "Kontonavn", "Type", "Moms", "Afd.", "Sum fra",
                                         "Sum til", "Genvej", "Saldo", "Budget", "Anvendelse", "Niveau"}));
    EXPECT_TRUE(s.liste.isColumnHidden(0));
    EXPECT_EQ(s.liste.model()->rowCount(), 11);
    EXPECT_EQ(s.celle(2, 0), "1005,5"); // the hidden caption
    EXPECT_EQ(s.celle(0, 2), "Omsætning");
    EXPECT_EQ(s.celle(5, 1), "*");
    EXPECT_EQ(s.celle(6, 12), "Subtotal");
    s.liste.saetIngenMoms(true);
    EXPECT_TRUE(s.liste.isColumnHidden(4));
}

TEST(ChartPageListTest, ReloadShowsNewBalancesAndKeepsTheSelection) {
    Side s;
    // Written after Side has loaded the chart, so the reload below has to bring it in. The amount
    // is in hundredths: 123456 shows as 1.234,56.
    s.env.writeFile("data/5000.dat", test::postBytes({kKontolisteJan1, 1, "Indskud", 5000, 123456, 0, 1}));
    s.liste.vaelgRaekke(8);
    EXPECT_TRUE(s.liste.erValgtKontoDriftStatus());
    s.liste.genindlaesKontoplan(s.env.dataFolder(), kKontolisteJan1 + 365);
    EXPECT_EQ(s.celle(8, 9), "1.234,56");
    EXPECT_EQ(s.celle(10, 9), "1.234,56"); // the Sum row over 3000..5999
    EXPECT_EQ(s.liste.valgteRaekker(), QList<int>{8});

    s.liste.vaelgRaekke(5); // a Sum row
    EXPECT_FALSE(s.liste.erValgtKontoDriftStatus());
}

TEST(ChartPageListTest, ShowAllNumbersActionTogglesTheNumberColumn) {
    Side s;
    QAction* a = lavVisAlleKontoNumreHandling(s.kontoplan, &s.liste);
    EXPECT_EQ(a->objectName(), "actVisAlleKontoNumre");
    EXPECT_EQ(a->text(), "Vis alle kontonumre i kontoplan");
    EXPECT_EQ(s.celle(1, 1), "");
    a->trigger();
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(s.celle(1, 1), "1005");
    EXPECT_EQ(s.celle(5, 1), "1500");
    a->trigger();
    EXPECT_EQ(s.celle(5, 1), "*");
}
