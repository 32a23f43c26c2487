// A chart of accounts from a source: the lines taken, the checks at OK, the file written, the set's
// lists of accounts, and a chart saved by the program's own list export read back.
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "exchange/chart_import.h"
#include "foundation/codepage.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "platform/gui/list_view_helpers.h"
#include "sets/set_properties.h"

namespace kvist {
namespace {

TImportKilde kontoKilde(const std::vector<QStringList>& linjer) {
    TImportKilde k;
    k.Fil = QStringLiteral("konti.csv");
    for (size_t i = 0; i < linjer.size(); ++i) {
        k.Linjer.push_back(linjer[i]);
        k.Linjenumre.push_back(int(i) + 1);
    }
    return k;
}

// The settings most tests start from. Kolonner holds field numbers as texts, counted from 1, in
// the order account number, name, type, VAT code, department, so a line is read straight from left
// to right.
TKontoImportValg standardValg() {
    TKontoImportValg v;
    v.Kolonner = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    // The two marks differ only in case, so these tests also hold the import to comparing them
    // case by case: "D" must give Drift and "d" must give Status.
    v.Drift = QStringLiteral("D");
    v.Status = QStringLiteral("d");
    return v;
}

TEST(ChartImportTest, OnlyValidDriftAndStatusLinesAreTaken) {
    // The bytes go through fromAnsi, so the name reaches the import as a DOS text read in the
    // wrong code page. The import itself has to turn it into "Træ og løå". The length 10 counts
    // the bytes, the three escaped ones included.
    const QString dosNavn = fromAnsi(QByteArray("Tr\x91 og l\x9b\x86", 10)); // æ, ø, å of the DOS code page
    // Ten lines, of which 1000, 5800 and 6000 are taken. The others each break a rule: a caption
    // instead of a number, a repeated number, 0 and 100000 just outside the range 1 to 99999, a
    // letter in the number, an empty name, and a type that is neither mark.
    const auto raekker = KontoImportRaekker(
        kontoKilde({{QStringLiteral("Nr"), QStringLiteral("Navn"), QStringLiteral("Type")},
                    {QStringLiteral("1000"), QStringLiteral("Salg"), QStringLiteral("D"), QStringLiteral("U25"), QStringLiteral("2")},
                    {QStringLiteral("1000"), QStringLiteral("Salg igen"), QStringLiteral("D")},
                    {QStringLiteral("0"), QStringLiteral("Nul"), QStringLiteral("D")},
                    {QStringLiteral("100000"), QStringLiteral("For stor"), QStringLiteral("D")},
                    {QStringLiteral("10a"), QStringLiteral("Bogstav"), QStringLiteral("D")},
                    {QStringLiteral("2000"), QString(), QStringLiteral("D")},
                    {QStringLiteral("3000"), QStringLiteral("Sum"), QStringLiteral("S")},
                    {QStringLiteral("5800"), QStringLiteral("Bank"), QStringLiteral("d")},
                    {QStringLiteral("6000"), dosNavn, QStringLiteral("d")}}),
        standardValg());
    // An ASSERT, since the checks below index the rows up to 2 and would read past the end of a
    // shorter result.
    ASSERT_EQ(raekker.size(), 3u);
    // A row holds the word "Drift" and not the source's own mark "D"; the written chart line takes
    // the type from here.
    EXPECT_EQ(raekker[0], (TKontoImportRaekke{QStringLiteral("1000"), QStringLiteral("Salg"), QStringLiteral("Drift"),
                                              QStringLiteral("U25"), QStringLiteral("2")}));
    EXPECT_EQ(raekker[1][2], QStringLiteral("Status"));
    EXPECT_EQ(raekker[2][1], QStringLiteral("Træ og løå"));
    // The row has five values, but the department is the seventh field of the chart line, so the
    // "2" follows two blank fields after the VAT code. Fields the import knows nothing of are
    // written blank.
    EXPECT_EQ(KontoplanImportLinjer({raekker[0]}), QStringList{QStringLiteral("1000,Salg,Drift,U25,,,2,,,,,,,")});
}

// An account number is one number whatever its leading zeros, sign or blanks: the first line of it
// is the account, written as the number alone, and a later one is left out; every line left out is
// given with its line and why, for the import's report.
TEST(ChartImportTest, ANumberIsOneNumberAndTheLinesLeftOutAreNamed) {
    std::vector<TUdeladtLinje> udeladte;
    const auto raekker = KontoImportRaekker(
        kontoKilde({{QStringLiteral("10040"), QStringLiteral("Salg"), QStringLiteral("D")},
                    {QStringLiteral("010040"), QStringLiteral("Salg igen"), QStringLiteral("D")},
                    {QStringLiteral("+10040"), QStringLiteral("Salg tre"), QStringLiteral("d")},
                    {QStringLiteral("05800"), QStringLiteral("Bank"), QStringLiteral("d")},
                    {QStringLiteral("5800"), QStringLiteral("Bank igen"), QStringLiteral("d")},
                    {QStringLiteral("-5900"), QStringLiteral("Negativ"), QStringLiteral("d")},
                    {QStringLiteral("6000"), QString(), QStringLiteral("d")},
                    {QStringLiteral("6100"), QStringLiteral("Sum"), QStringLiteral("S")}}),
        standardValg(), &udeladte);
    ASSERT_EQ(raekker.size(), 2u);
    EXPECT_EQ(raekker[0][0], QStringLiteral("10040"));
    EXPECT_EQ(raekker[1][0], QStringLiteral("5800"));
    EXPECT_EQ(raekker[1][1], QStringLiteral("Bank"));
    EXPECT_EQ(KontoplanImportLinjer(raekker).join(u'|'),
              QStringLiteral("10040,Salg,Drift,,,,,,,,,,,|5800,Bank,Status,,,,,,,,,,,"));
    // Each duplicate is named by the number it was understood as, the line that already has it,
    // and the text as read, so "010040" can be found in the source. The lines are parted by a
    // carriage return alone.
    const QString besked = UdeladteLinjerBesked(QStringLiteral("konti.csv"), udeladte);
    EXPECT_EQ(besked, QStringLiteral("6 linjer i konti.csv blev ikke importeret:\r"
                                     "Linje 2: konto 10040 står allerede på linje 1 (læst: \"010040\")\r"
                                     "Linje 3: konto 10040 står allerede på linje 1 (læst: \"+10040\")\r"
                                     "Linje 5: konto 5800 står allerede på linje 4 (læst: \"5800\")\r"
                                     "Linje 6: kontonummeret \"-5900\" er ikke et helt tal fra 1 til 99999\r"
                                     "Linje 7: konto 6000 har intet kontonavn\r"
                                     "Linje 8: typen \"S\" er hverken drifts- eller statuskontomarkeringen (sumkonti og "
                                     "overskrifter importeres ikke)"));
    // A long list names the first 20 and counts the rest.
    std::vector<TUdeladtLinje> mange;
    // 23 entries give 22 lines of message: the heading, the first 20 entries, and one closing line
    // for the remaining 23 - 20 = 3.
    for (int i = 1; i <= 23; ++i)
        mange.push_back({i, QStringLiteral("x")});
    const QStringList linjer = UdeladteLinjerBesked(QStringLiteral("konti.csv"), mange).split(u'\r');
    ASSERT_EQ(linjer.size(), 22);
    EXPECT_EQ(linjer.front(), QStringLiteral("23 linjer i konti.csv blev ikke importeret:"));
    EXPECT_EQ(linjer.back(), QStringLiteral("... og 3 linjer mere"));
    // A single line has its own heading in the singular, "1 linje", and no closing count.
    EXPECT_EQ(UdeladteLinjerBesked(QStringLiteral("konti.csv"), {mange.front()}),
              QStringLiteral("1 linje i konti.csv blev ikke importeret:\rLinje 1: x"));
}

TEST(ChartImportTest, ChecksAtOkInTheirOrder) {
    TKontoImportValg v = standardValg();
    EXPECT_EQ(TjekKontoImportValg(v), QString());
    // The faults pile up from here without being mended, which shows the order of the checks. The
    // type column stays blank, yet equal marks and then a missing mark are reported instead, so
    // both of those are tested before the columns.
    v.Kolonner[2] = QString();
    EXPECT_EQ(TjekKontoImportValg(v), QStringLiteral("Der skal angives feltnummer for kolonnerne \"Kontonr.\", \"Kontonavn\" og \"Type\"."));
    v.Status = v.Drift;
    EXPECT_EQ(TjekKontoImportValg(v), QStringLiteral("Drift- og statuskonti skal have forskellige markeringer."));
    // Status keeps the "D" it was given above, so the marks now differ and only the missing one
    // can be the cause of the message.
    v.Drift.clear();
    EXPECT_EQ(TjekKontoImportValg(v),
              QStringLiteral("Der skal angives, hvorledes kontotyperne (drift- og statuskonto) er markeret i kildefilen."));
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    // An old chart is put in place first, so that the refusal of an empty import can be seen to
    // leave the file byte for byte as it was.
    env.writeFile(QStringLiteral("data/kontoplan.dat"), QByteArray("1,Gammel,Drift\r\n"));
    EXPECT_EQ(SkrivImporteretKontoplan(mappe, {}), QStringLiteral("Der er ikke nogen gyldige konti at importere."));
    EXPECT_EQ(env.readFile(QStringLiteral("data/kontoplan.dat")), QByteArray("1,Gammel,Drift\r\n"));
}

TEST(ChartImportTest, AccountsTheNewChartLacksLeaveTheSetsLists) {
    RegnskabsEgenskaber e;
    e.AfstemKonti = {{QStringLiteral("Bank"), QStringLiteral("5800")}, {QStringLiteral("Kasse"), QStringLiteral("5810")}};
    e.DebitorKonti = {{QStringLiteral("Debitorer"), QStringLiteral("5600")}};
    e.AfgiftKonti = {{QStringLiteral("Afgift"), QStringLiteral("7000")}};
    MomsLinje koeb;
    koeb.kode = QStringLiteral("I25");
    koeb.konto = QStringLiteral("6900");
    MomsLinje salg;
    salg.kode = QStringLiteral("U25");
    salg.konto = QStringLiteral("6910");
    e.Moms.linjer = {koeb, salg};
    // The account numbers of the new chart are integers while the set's lists hold them as texts.
    // Here 5810, 7000 and 6900 are not in the chart, so one reconciliation account, the only duty
    // account and the VAT line I25 go.
    EXPECT_TRUE(FjernUkendteKonti(e, {5800, 5600, 6910}));
    ASSERT_EQ(e.AfstemKonti.size(), 1u);
    EXPECT_EQ(e.AfstemKonti[0].nummer, QStringLiteral("5800"));
    EXPECT_EQ(e.DebitorKonti.size(), 1u);
    EXPECT_TRUE(e.AfgiftKonti.empty());
    ASSERT_EQ(e.Moms.linjer.size(), 1u);
    EXPECT_EQ(e.Moms.linjer[0].kode, QStringLiteral("U25"));
    // The return value tells whether something was removed: a second call with the same numbers
    // finds nothing more to take and gives false.
    EXPECT_FALSE(FjernUkendteKonti(e, {5800, 5600, 6910}));
}

// The chart page's list saved to a file, as "Gem i fil" saves it.
QStringList eksporter(Kontoplan& plan) {
    // The view does not own the model. Declared after it, the view is destroyed first and never
    // points at a model that is gone.
    KontoplanModel model(plan);
    QTreeView view;
    view.setModel(&model);
    return ListeViewTilLinjer(&view, true);
}

TEST(ChartImportTest, AChartSavedByTheListExportImportsBackLineForLine) {
    test::TempEnvironment env;
    // The lines hold what a round trip could lose: a comma inside a quoted name, a name quoted
    // without need, a Danish letter, VAT codes, and a department on one account only.
    const QStringList kilde{
        QStringLiteral("1000,\"Salg af varer\",Drift,U25,,,Butik,,,,0"),
        QStringLiteral("1010,\"Salg, udland\",Drift,,,,,,,,0"),
        QStringLiteral("2000,Vareforbrug,Drift,I25,,,,,,,0"),
        QStringLiteral("5800,Bank,Status,,,,,,,,0"),
        QStringLiteral("6900,Købsmoms,Status,,,,,,,,0"),
    };
    Kontoplan foer;
    foer.indlaesLinjer(kilde);
    const QString fil = env.root() + QStringLiteral("kontoplan.txt");
    SkrivTekstfil(fil, eksporter(foer));

    TKildeValg valg;
    valg.Fil = fil;
    const TImportKilde indlaest = IndlaesImportKilde(valg);
    TKontoImportValg v;
    // The list's columns: the number as caption, then "Kontonr.", "Kontonavn", "Type", "Moms", "Afd.".
    v.Kolonner = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    // The list shows the types as whole words, so here the words themselves are the marks, not "D"
    // and "d".
    v.Drift = QStringLiteral("Drift");
    v.Status = QStringLiteral("Status");
    ASSERT_EQ(TjekKontoImportValg(v), QString());
    const auto raekker = KontoImportRaekker(indlaest, v);
    ASSERT_EQ(raekker.size(), 5u) << eksporter(foer).join(u'|').toStdString();
    const QString mappe = env.dataFolder();
    ASSERT_EQ(SkrivImporteretKontoplan(mappe, raekker), QString());
    Kontoplan efter;
    efter.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    // The two charts are compared through the same export, so the check covers what the list shows
    // and does not depend on how the chart file spells its lines.
    EXPECT_EQ(eksporter(efter), eksporter(foer));
}

} // namespace
} // namespace kvist
