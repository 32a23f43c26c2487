#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "posting_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

using namespace kvist;
using kvist::test::kontoplanBytes;
using kvist::test::kontoplanLinjer;
using kvist::test::postBytes;

namespace {

constexpr double kKontoplanJan1 = 45292;

QStringList kolonner(const TKontoplanRaekke& r) {
    QStringList l{r.caption};
    for (const QString& s : r.sub)
        l << s;
    return l;
}

} // namespace

TEST(ChartFileTest, LinesAndFieldsRoundTripByteForByte) {
    test::TempEnvironment env;
    const QByteArray bytes = kontoplanBytes(kontoplanLinjer());
    const QString fil = env.writeFile("data/kontoplan.dat", bytes);
    const QStringList linjer = LaesKontoplanLinjer(fil);
    ASSERT_EQ(linjer.size(), kontoplanLinjer().size());
    EXPECT_EQ(linjer[0], QStringLiteral("1000,Omsætning,Drift,S25,,S,A,\"0,00\",12.000,1"));
    for (const QString& l : linjer)
        EXPECT_EQ(KontoplanLinje(KontoplanFelter(l)), l); // the program's own lines are canonical
    SkrivKontoplanLinjer(env.dataFolder() + "kopi.dat", linjer);
    EXPECT_EQ(env.readFile("data/kopi.dat"), bytes);
}

TEST(ChartFileTest, BlankAndPageBreakLinesAsFields) {
    EXPECT_EQ(KontoplanFelter("\"1005,5\","), (QStringList{"1005,5", ""}));
    EXPECT_EQ(KontoplanFelter("\"1015,5\",\"[Manuelt sideskift]\","),
              (QStringList{"1015,5", "[Manuelt sideskift]", ""}));
}

TEST(ChartRowsTest, EachLineKindFillsItsColumns) {
    test::TempEnvironment env;
    Kontoplan kp;
    kp.indlaes(env.writeFile("data/kontoplan.dat", kontoplanBytes(kontoplanLinjer())));
    ASSERT_EQ(kp.antal(), 11);
    const QStringList forventet[] = {
        {"1000", "1000", "Omsætning", "Drift", "S25", "A", "", "", "S", "0,00", "12.000", "Indtægter", ""},
        {"1005", "", "Varer og tjenester", "Tekst", "", "", "", "", "", "", "", "Sektion", ""},
        {"1005,5", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"1010", "1010", "Vareforbrug", "Drift", "K25", "B", "", "", "", "0,00", "5.000", "Udgifter", ""},
        {"1015,5", "", "[Manuelt sideskift]", "", "", "", "", "", "", "", "", "", ""},
        {"1500", "*", "Delsum drift", "Sum", "", "", "1000", "1500", "", "0,00", "", "Passiver/indtægter",
         "Delsum"},
        {"1999", "*", "Resultat før skat", "Sum", "", "", "1000", "1999", "", "0,00", "",
         "Passiver/indtægter", "Subtotal"},
        {"3000", "3000", "Egenkapital", "Status", "", "", "", "", "", "0,00", "", "Passiver", ""},
        {"5000", "5000", "Bank", "Status", "", "", "", "", "B", "0,00", "", "Aktiver", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"5999", "*", "Balance", "Sum", "", "", "3000", "5999", "", "0,00", "", "Aktiver/udgifter", "Delsum"},
    };
    for (int i = 0; i < kp.antal(); ++i)
        EXPECT_EQ(kolonner(kp.raekke(i)), forventet[i]) << i;

    EXPECT_EQ(kp.kontoNavne(),
              (QStringList{"1000=Omsætning", "1010=Vareforbrug", "3000=Egenkapital", "5000=Bank"}));
    SortedTextList afdelinger;
    kp.opdaterAfdelingsliste(afdelinger);
    EXPECT_EQ(afdelinger.lines(), (QStringList{"", "A", "B"}));

    // Refilling a row moves its account-name entry with its number.
    kp.udfyldKontolinje({"1020", "Fragt", "Drift"}, 3);
    EXPECT_EQ(kp.kontoNavne(),
              (QStringList{"1000=Omsætning", "3000=Egenkapital", "5000=Bank", "1020=Fragt"}));
}

// The account-name list follows the rows through refills: a number finds its entry without case, an
// emptied name takes the entry out and the entries after it are still found where they moved, and a
// number holding "=" is matched as the start of an entry's text, as every number is.
TEST(ChartRowsTest, KontoNavneFoelgerRaekkerne) {
    Kontoplan kp;
    for (const QStringList& l : {QStringList{"1000", "Salg", "Drift"}, QStringList{"1010", "Varer", "Drift"},
                                 QStringList{"B7", "Kasse", "Status"}, QStringList{"5000", "Bank", "Status"}})
        kp.tilfoejLinje(l);
    EXPECT_EQ(kp.kontoNavne(), (QStringList{"1000=Salg", "1010=Varer", "B7=Kasse", "5000=Bank"}));
    struct Trin {
        QStringList felter;
        int raekke; // -1: a new row
        QStringList efter;
    };
    const Trin trin[] = {
        // "b7" is B7's entry, written over in its place.
        {{"b7", "Kassen", "Status"}, -1, {"1000=Salg", "1010=Varer", "b7=Kassen", "5000=Bank"}},
        // Row 1 loses its name: its entry goes, and 5000 is found after the move.
        {{"1010", "", "Drift"}, 1, {"1000=Salg", "b7=Kassen", "5000=Bank"}},
        {{"5000", "Bank 2", "Status"}, 3, {"1000=Salg", "b7=Kassen", "5000=Bank 2"}},
        // Row 2 (B7) becomes a text line: its entry goes.
        {{"1500", "Overskrift", "Tekst"}, 2, {"1000=Salg", "5000=Bank 2"}},
        // A number with "=": an entry starting "1000=x=" is looked for, none is found.
        {{"1000=x", "Y", "Drift"}, -1, {"1000=Salg", "5000=Bank 2", "1000=x=Y"}},
        // Row 0 refilled: 1000's first entry goes, and "1000=" then starts the other one.
        {{"1000", "Omsætning", "Drift"}, 0, {"5000=Bank 2", "1000=Omsætning"}},
    };
    for (const Trin& t : trin) {
        if (t.raekke < 0)
            kp.tilfoejLinje(t.felter);
        else
            kp.udfyldKontolinje(t.felter, t.raekke);
        EXPECT_EQ(kp.kontoNavne(), t.efter) << t.felter.join(u',').toStdString();
    }
    // A fresh load starts the list afresh.
    kp.ryd();
    kp.tilfoejLinje({"7", "Syv", "Drift"});
    EXPECT_EQ(kp.kontoNavne(), QStringList{"7=Syv"});
}

TEST(ChartRowsTest, ShowAllNumbersTogglesSumAndTekstRows) {
    test::TempEnvironment env;
    Kontoplan kp;
    kp.indlaes(env.writeFile("data/kontoplan.dat", kontoplanBytes(kontoplanLinjer())));
    kp.visKontonumre(true);
    EXPECT_EQ(kp.raekke(1).sub[kkVistNr], "1005");
    EXPECT_EQ(kp.raekke(5).sub[kkVistNr], "1500");
    EXPECT_EQ(kp.raekke(2).sub[kkVistNr], "");      // a blank line has no type
    kp.indlaes(env.dataFolder() + "kontoplan.dat"); // loading applies it again
    EXPECT_EQ(kp.raekke(6).sub[kkVistNr], "1999");
    kp.visKontonumre(false);
    EXPECT_EQ(kp.raekke(1).sub[kkVistNr], "");
    EXPECT_EQ(kp.raekke(5).sub[kkVistNr], "*");
}

TEST(ChartRowsTest, TypeWordsAndIndexes) {
    EXPECT_EQ(KontotypeIndeks("Drift"), 0);
    EXPECT_EQ(KontotypeIndeks("Status"), 1);
    EXPECT_EQ(KontotypeIndeks("Sum"), 2);
    EXPECT_EQ(KontotypeIndeks("Tekst"), 3);
    EXPECT_EQ(KontotypeIndeks(""), 3);
    EXPECT_EQ(KontotypeIndeks("drift"), 3);
    EXPECT_EQ(KontotypeNavn(1), "Status");
}

TEST(ChartLoadTest, MissingFileIsCreatedEmpty) {
    test::TempEnvironment env;
    Kontoplan kp;
    const QString fil = env.dataFolder() + "kontoplan.dat";
    EXPECT_TRUE(IndlaesKontoplan(kp, fil));
    EXPECT_EQ(kp.antal(), 0);
    EXPECT_TRUE(QFileInfo::exists(fil));
    EXPECT_EQ(QFileInfo(fil).size(), 0);
}

TEST(ChartLoadTest, UnreadableFileGivesDanishErrorAndChangesNothing) {
    const QByteArray god = kontoplanBytes(kontoplanLinjer());
    test::TempEnvironment env;
    Kontoplan kp;
    ASSERT_TRUE(IndlaesKontoplan(kp, env.writeFile("data/god.dat", god)));
    QSignalSpy nulstillet(&kp, &Kontoplan::nulstillet);
    // A folder where the file should be: nothing of it can be read.
    const QString fil = env.dataFolder() + "kontoplan.dat";
    ASSERT_TRUE(QDir().mkpath(fil));
    QString fejl;
    EXPECT_FALSE(IndlaesKontoplan(kp, fil, &fejl));
    EXPECT_TRUE(fejl.contains("kontoplan.dat")) << fejl.toStdString();
    EXPECT_EQ(kp.antal(), 11);
    EXPECT_EQ(kp.raekke(0).sub[kkNavn], "Omsætning");
    EXPECT_EQ(nulstillet.count(), 0);
}

// A line that cannot be read keeps its number and name and no more; every other line loads, and
// the line is told with its number.
TEST(ChartLoadTest, UnreadableLinesLoadAsFarAsTheyCan) {
    struct Tilfaelde {
        const char* navn;
        QByteArray fil;
        int linje;
        const char* grund;
        QStringList raekke; // caption, shown number, name, type
    };
    const Tilfaelde tilfaelde[] = {
        {"konto uden tal", "1000,Salg,Drift\r\nx1010,Rod,Status\r\n1020,Bank,Status\r\n", 2,
         "kontonummeret \"x1010\" er ikke et helt tal fra 1 til 99999", {"x1010", "", "Rod", ""}},
        {"sum uden fra", "1000,Salg,Drift\r\n1999,Total,Sum,,tusind\r\n1020,Bank,Status\r\n", 2,
         "sumkontoen har \"Sum fra\" = \"tusind\", som ikke er et kontonummer", {"1999", "", "Total", ""}},
        {"nuller efter et nedbrud", "1000,Salg,Drift\r\n1020,Bank,Status\r\n" + QByteArray(30, '\0'), 3,
         "linjen indeholder ugyldige tegn", {"", "", "", ""}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::TempEnvironment env;
        Kontoplan kp;
        const QString fil = env.writeFile("data/kontoplan.dat", t.fil);
        ASSERT_TRUE(IndlaesKontoplan(kp, fil));
        ASSERT_EQ(kp.antal(), 3);
        ASSERT_EQ(kp.laesefejl().size(), 1u);
        EXPECT_EQ(kp.laesefejl()[0].linje, t.linje);
        EXPECT_EQ(kp.laesefejl()[0].grund, QString::fromUtf8(t.grund));
        const TKontoplanRaekke& r = kp.raekke(t.linje - 1);
        EXPECT_EQ(QStringList({r.caption, r.sub[kkVistNr], r.sub[kkNavn], r.sub[kkType]}), t.raekke);
        EXPECT_TRUE(r.sub[kkAnvendelse].isEmpty());
        // The readable lines are accounts as usual; the unreadable one is none.
        EXPECT_EQ(kp.kontoNavne(), QStringList({"1000=Salg", "1020=Bank"}));
        EXPECT_EQ(env.readFile("data/kontoplan.dat"), t.fil);
        // The balances of the readable accounts are written around the line, which stays.
        ASSERT_NO_THROW(OpdaterKontoplanSaldi(env.dataFolder(), kKontoplanJan1 + 365));
        const QStringList efter = LaesKontoplanLinjer(fil);
        ASSERT_EQ(efter.size(), 3);
        EXPECT_EQ(KontoplanFelter(efter[0]).value(kfSaldo), "0,00");
        EXPECT_EQ(efter[t.linje - 1], LaesKontoplanLinjer(env.writeFile("data/kopi.dat", t.fil))[t.linje - 1]);
    }
    // A good load forgets the faults of the one before.
    test::TempEnvironment env;
    Kontoplan kp;
    ASSERT_TRUE(IndlaesKontoplan(kp, env.writeFile("data/a.dat", "x,Rod,Drift\r\n")));
    ASSERT_EQ(kp.laesefejl().size(), 1u);
    ASSERT_TRUE(IndlaesKontoplan(kp, env.writeFile("data/b.dat", kontoplanBytes(kontoplanLinjer()))));
    EXPECT_TRUE(kp.laesefejl().empty());
}

TEST(ChartBalancesTest, WritesBalancesAndSumBudgetsIntoTheFile) {
    test::TempEnvironment env;
    env.writeFile("data/kontoplan.dat", kontoplanBytes(kontoplanLinjer()));
    env.writeFile("data/1000.dat", postBytes({kKontoplanJan1 - 1, 1, "Primo", 1000, -12000, 0, 1}) +
                                       postBytes({kKontoplanJan1 + 1, 2, "Salg", 1000, -500000, -100000, 2}));
    env.writeFile("data/1010.dat", postBytes({kKontoplanJan1 + 5, 3, "Køb", 1010, 200000, 40000, 3}));
    env.writeFile("data/5000.dat", postBytes({kKontoplanJan1 + 400, 5, "Næste år", 5000, 99, 0, 4})); // after the date

    OpdaterKontoplanSaldi(env.dataFolder(), kKontoplanJan1 + 365);
    QList<QByteArray> l = kontoplanLinjer();
    l[0] = "1000,Oms\xE6tning,Drift,S25,,S,A,\"-5.120,00\",12.000,1";
    l[3] = "1010,Vareforbrug,Drift,K25,,,B,\"2.000,00\",5.000,0";
    l[5] = "1500,\"Delsum drift\",Sum,,1000,,,\"-3.120,00\",17.000,1,1";
    l[6] = "1999,\"Resultat f\xF8r skat\",Sum,,1000,,,\"-3.120,00\",17.000,1,3";
    l[10] = "5999,Balance,Sum,,3000,,,\"0,00\","; // padded to nine fields; no budget in its range
    EXPECT_EQ(env.readFile("data/kontoplan.dat"), kontoplanBytes(l));

    // Again with the same postings: the same bytes.
    OpdaterKontoplanSaldi(env.dataFolder(), kKontoplanJan1 + 365);
    EXPECT_EQ(env.readFile("data/kontoplan.dat"), kontoplanBytes(l));

    // Reloading shows the balances.
    Kontoplan kp;
    kp.genindlaes(env.dataFolder(), kKontoplanJan1 + 500);
    EXPECT_EQ(kp.raekke(8).sub[kkSaldo], "0,99");
    EXPECT_EQ(kp.raekke(5).sub[kkBudget], "17.000");
    // ... and keeps them as numbers.
    EXPECT_EQ(kp.raekke(8).saldo, std::optional<Oere>(Oere{99}));
    EXPECT_EQ(kp.raekke(5).saldo, std::optional<Oere>(Oere{-312000}));
}

TEST(ChartRowsTest, BalanceIsReadOnceIntoANumber) {
    const struct {
        const char* felt; // field 7 as in the file
        std::optional<qint64> saldo;
    } cases[] = {
        {"-5.120,00", -512000}, {"0,99", 99}, {"0,00", 0}, {"", std::nullopt}, {",", std::nullopt},
    };
    Kontoplan kp;
    for (const auto& c : cases) {
        const int i = kp.tilfoejLinje(
            {"1000", "Salg", "Drift", "", "", "", "", QString::fromUtf8(c.felt), "", "0", "0"});
        const std::optional<Oere> forventet = c.saldo ? std::optional<Oere>(Oere{*c.saldo}) : std::nullopt;
        EXPECT_EQ(kp.raekke(i).saldo, forventet) << c.felt;
        EXPECT_EQ(kp.raekke(i).sub[kkSaldo], QString::fromUtf8(c.felt)) << c.felt;
    }
    // Refilling a row replaces the number with the new field's.
    kp.udfyldKontolinje({"1000", "Salg", "Drift", "", "", "", "", "12,00", "", "0", "0"}, 0);
    EXPECT_EQ(kp.raekke(0).saldo, std::optional<Oere>(Oere{1200}));
    kp.udfyldKontolinje({"1000", "Salg", "Drift", "", "", "", "", "", "", "0", "0"}, 0);
    EXPECT_EQ(kp.raekke(0).saldo, std::nullopt);
}

TEST(ChartBalancesTest, MissingChartWritesNothing) {
    test::TempEnvironment env;
    OpdaterKontoplanSaldi(env.dataFolder(), kKontoplanJan1);
    FletBudgetIKontoplan(env.dataFolder(), false);
    EXPECT_EQ(ErstatIKontoplan(env.dataFolder(), "a", "b", 3), 0);
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "kontoplan.dat"));
}

TEST(ChartBalancesTest, StopsWhereTheLinesRunOut) {
    test::TempEnvironment env;
    // The chart's last row has no line of its own that begins with its number.
    env.writeFile("data/kontoplan.dat", "1000,A,Drift\r\n\"2000\",B,Status\r\n");
    env.writeFile("data/1000.dat", postBytes({kKontoplanJan1, 0, "a", 1000, 150, 0, 1}));
    OpdaterKontoplanSaldi(env.dataFolder(), kKontoplanJan1);
    EXPECT_EQ(env.readFile("data/kontoplan.dat"), "1000,A,Drift,,,,,\"1,50\",\r\n\"2000\",B,Status\r\n");
}

TEST(ChartCodesTest, ReplaceInOneField) {
    test::TempEnvironment env;
    env.writeFile("data/kontoplan.dat", kontoplanBytes(kontoplanLinjer()));
    EXPECT_EQ(ErstatIKontoplan(env.dataFolder(), "S25", "Salg 25", 3), 1);
    QList<QByteArray> l = kontoplanLinjer();
    l[0] = "1000,Oms\xE6tning,Drift,\"Salg 25\",,S,A,\"0,00\",12.000,1";
    EXPECT_EQ(env.readFile("data/kontoplan.dat"), kontoplanBytes(l));
    // Only the field of that number: "B" is a shortcut on 5000 and a department on 1010.
    EXPECT_EQ(ErstatIKontoplan(env.dataFolder(), "B", "C", 6), 1);
    l[3] = "1010,Vareforbrug,Drift,K25,,,C,\"0,00\",5.000,0";
    EXPECT_EQ(env.readFile("data/kontoplan.dat"), kontoplanBytes(l));
}

TEST(ChartBudgetTest, MergeFromEitherBudgetFileOrClear) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/kontoplan.dat",
                  "1000,A,Drift,,,,,\"0,00\",12.000\r\n1010,B,Drift,,,,,\"0,00\",5.000\r\n");

    // Merging with no budget file at all keeps the chart's budgets.
    const QByteArray foer = env.readFile("data/kontoplan.dat");
    FletBudgetIKontoplan(mappe, true);
    EXPECT_EQ(env.readFile("data/kontoplan.dat"), foer);

    env.writeFile("data/budget.dat", "1000=15.000\r\n");
    FletBudgetIKontoplan(mappe, true);
    EXPECT_EQ(env.readFile("data/kontoplan.dat"),
              "1000,A,Drift,,,,,\"0,00\",15.000\r\n1010,B,Drift,,,,,\"0,00\",\r\n");

    QByteArray tretten = "1010=120.000";
    for (int i = 0; i < 12; ++i)
        tretten += ",10.000";
    env.writeFile("data/budget2.dat", "1000=1,2,3,4,5,6,7,8,9,10,11,12\r\n" + tretten + "\r\n");
    FletBudgetIKontoplan(mappe, true);
    EXPECT_EQ(env.readFile("data/kontoplan.dat"),
              "1000,A,Drift,,,,,\"0,00\",15.000\r\n1010,B,Drift,,,,,\"0,00\",120.000\r\n");

    FletBudgetIKontoplan(mappe, false);
    EXPECT_EQ(env.readFile("data/kontoplan.dat"),
              "1000,A,Drift,,,,,\"0,00\",\r\n1010,B,Drift,,,,,\"0,00\",\r\n");
}
