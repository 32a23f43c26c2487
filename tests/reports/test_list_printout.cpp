// The chart printout (fixed pitch and comma text) and the printout of any list: widths, title and
// subtitle, the selected rows or all, alignment by column, and the balance list's totals.
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "ledger/chart.h"
#include "platform/reg_ini.h"
#include "reports/chart_printout.h"
#include "reports/list_printout.h"
#include "reports/printout_columns.h"
#include "reports/printout_output.h"
#include "reports/report_kinds.h"
#include "reports/results_balance.h"

using namespace kvist;

namespace {

const QChar kLuStreg(0x2014);
const QChar kLuPrikker(0x2026);

class ListeudskriftTest : public ::testing::Test {
protected:
    void SetUp() override {
        indstillinger = std::make_unique<TRegIni>(env.root() + QStringLiteral("udskriv.ini"));
        kontoplan.indlaesLinjer({
            "1000,Salg,Drift,U25,,,,\"-1.234,50\"",
            "1990,\"Omsætning i alt\",Sum,,1000,,,\"-1.234,50\"",
            "5800,\"Bank med et meget langt kontonavn her\",Status,,,,2,\"8.000,00\"",
        });
        kilde.Kontoplanen = &kontoplan;
        kilde.Regnskabsnavn = QStringLiteral("Testfirma");
        kilde.Indstillinger = indstillinger.get();
    }

    test::TempEnvironment env;
    std::unique_ptr<TRegIni> indstillinger;
    Kontoplan kontoplan;
    TKontoplanudskriftKilde kilde;
    const double nu = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0);
};

} // namespace

// Fixed pitch with the widths of the settings (zero widths counted in the line width), the title in
// capitals, sum accounts with their range; a set without VAT leaves the VAT column out.
TEST_F(ListeudskriftTest, ChartFixedPitchAndWithoutVat) {
    indstillinger->writeString("Udskriv", "KolKontoplan", "3,5,12,6,4,2,7,7");
    QStringList linjer, hoved;
    EXPECT_EQ(OpbygKontoplanudskrift(linjer, hoved, false, kilde, nu), 3);
    const int w = 5 + 12 + 6 + 4 + 2 + 7 + 7 + 6 * 2;
    ASSERT_EQ(hoved.size(), 7);
    EXPECT_EQ(hoved.at(0), QString(w, kLuStreg));
    EXPECT_EQ(hoved.at(1), QString("Testfirma").leftJustified(w - 19) + "15-03-2024 10:30:00");
    EXPECT_EQ(hoved.at(2).trimmed(), "KONTOPLAN");
    EXPECT_EQ(hoved.at(3), "");
    EXPECT_EQ(hoved.at(5), QString::fromUtf8("Kont.   Kontonavn     Type   Moms  A.  Sum fra  Sum til"));
    EXPECT_EQ(hoved.at(6), QString(w, kLuStreg));
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_EQ(linjer.at(0), QString::fromUtf8(" 1000  Salg          Drift    U25                      "));
    EXPECT_EQ(linjer.at(1), QString::fromUtf8("    *  Omsætning i.  Sum                  1000     1990"));
    EXPECT_EQ(linjer.at(2), QString::fromUtf8(" 5800  Bank med et.  Status         2                  "));
    EXPECT_EQ(linjer.at(3), QString(w, kLuStreg));

    kilde.IngenMoms = true;
    linjer.clear();
    hoved.clear();
    OpbygKontoplanudskrift(linjer, hoved, false, kilde, nu);
    // The VAT column's width is 0, its separators stay.
    EXPECT_EQ(hoved.at(5), QString::fromUtf8("Kont.   Kontonavn     Type     A.  Sum fra  Sum til"));
    EXPECT_EQ(linjer.at(0), QString::fromUtf8(" 1000  Salg          Drift                         "));
}

TEST_F(ListeudskriftTest, ChartAsCommaText) {
    QStringList linjer, hoved;
    OpbygKontoplanudskrift(linjer, hoved, true, kilde, nu);
    EXPECT_EQ(hoved, QStringList{"Kontonr.,Kontonavn,Type,Moms,Afd.,\"Sum fra\",\"Sum til\""});
    EXPECT_EQ(linjer, QStringList({"1000,Salg,Drift,U25,,,", QString::fromUtf8("*,\"Omsætning i alt\",Sum,,,1000,1990"),
                                   "5800,\"Bank med et meget langt kontonavn her\",Status,,2,,"}));
}

// A list printout: every column counted in the width, the subtitle after the empty line, the
// selected rows only (all with AlleRaekker), each cell in its column's alignment; the chart's full
// list has no width for its hidden first column.
TEST_F(ListeudskriftTest, ListViewSelectionSubtitleAndAlignment) {
    TListeudskriftKilde k;
    k.Kolonnetitler = {"Nr.", "Navn", "Saldo", "%"};
    k.Justering = {0, 0, 1, 2};
    for (int i = 0; i < 40; ++i)
        k.Raekker << QStringList{QString::number(i + 1), QStringLiteral("Sag %1").arg(i + 1), "1.250,00", "5"};
    k.Valgte = {3, 7, 38};
    TListeudskriftValg v;
    v.Titel = "Sager";
    v.Venstre = "3 markerede i gruppen Alle";
    v.Noegle = "KolSager";
    v.Standardliste = "2,4,8,9,3";
    v.StoreBogstaver = true;
    v.Regnskabsnavn = "Firma";
    v.Indstillinger = indstillinger.get();
    QStringList linjer, hoved;
    EXPECT_EQ(OpbygListeudskrift(linjer, hoved, k, v, nu), 2);
    const int w = 4 + 8 + 9 + 3 + 3 * 2;
    ASSERT_EQ(hoved.size(), 8);
    EXPECT_EQ(hoved.at(2).trimmed(), "SAGER");
    EXPECT_EQ(hoved.at(3), "");
    EXPECT_EQ(hoved.at(4), QString("3 markerede i gruppen Alle").leftJustified(w));
    EXPECT_EQ(hoved.at(6), "Nr.     Navn      Saldo     % ");
    EXPECT_EQ(hoved.at(7), QString(w, kLuPrikker));
    EXPECT_EQ(linjer, QStringList({"4     Sag 4      1.250,00   5 ", "8     Sag 8      1.250,00   5 ",
                                   "39    Sag 39     1.250,00   5 ", QString(w, kLuStreg)}));

    v.AlleRaekker = true;
    v.Venstre.clear();
    v.Noegle = "KolKontoplanEx";
    v.Standardliste = "4,5,0,6";
    linjer.clear();
    hoved.clear();
    OpbygListeudskrift(linjer, hoved, k, v, nu);
    EXPECT_EQ(hoved.size(), 7);
    EXPECT_EQ(linjer.size(), 41);
    // No width for the first column; the second column has width 5, the third none: a column of
    // width 0 is left out with the blanks in front of it.
    EXPECT_EQ(linjer.at(0), "Sag 1    5   ");
    EXPECT_EQ(hoved.at(0).size(), linjer.at(0).size());
}

// The balance list ends with the debtor and creditor totals of the printed rows after its rule;
// any other title ends with the rule.
TEST_F(ListeudskriftTest, BalanceListTotals) {
    TListeudskriftKilde k;
    k.Kolonnetitler = {"Navn", "Nr.", "Debitorsaldo", "Kreditorsaldo"};
    k.Justering = {0, 1, 1, 1};
    k.Raekker = {{"A", "1", "1.234,56", ""}, {"B", "2", "-34,56", "99,99"}, {"C", "3", "x", "0,01"}};
    TListeudskriftValg v;
    v.Titel = "Saldoliste";
    v.Noegle = "KolSaldoliste";
    v.Standardliste = "10,8,4,12,13";
    QStringList linjer, hoved;
    OpbygListeudskrift(linjer, hoved, k, v, nu);
    ASSERT_EQ(linjer.size(), 6);
    EXPECT_EQ(linjer.at(4), "Debitorsaldo i alt: 1.200,00");
    EXPECT_EQ(linjer.at(5), "Kreditorsaldo i alt: 100,00");
    v.Titel = "Sager";
    linjer.clear();
    OpbygListeudskrift(linjer, hoved, k, v, nu);
    EXPECT_EQ(linjer.size(), 4);
    EXPECT_EQ(ListeudskriftSomKommatekst(k, v).value(2), "B,2,\"-34,56\",\"99,99\"");
}

namespace {

// How many characters of the font a line of an A4 portrait page holds, as the PDF draws them from
// the page's left edge.
int tegnPaaA4(const QFont& skrift) {
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    pdf.setResolution(72);
    const double bredde = QPageSize(QPageSize::A4).size(QPageSize::Point).width();
    return int(bredde / QFontMetricsF(skrift, &pdf).horizontalAdvance(QLatin1Char('M')));
}

// The default widths of a printout kind.
TKolonnebredder standardbredder(const TKolonneart& art) {
    return LaesKolonnebredder(nullptr, art.Noegle, art.Standardliste,
                              int(art.Standardliste.count(QLatin1Char(','))));
}

} // namespace

// Every printout at its default widths fits an A4 portrait page in the default print font, the
// margin and the blanks between the columns counted. Only
// results and balance with the budget (seventeen columns) need landscape paper, which the output
// turns to by itself (TilpasTilSiden).
TEST_F(ListeudskriftTest, EveryPrintoutAtItsDefaultWidthsFitsAPortraitPage) {
    const int side = tegnPaaA4(LaesUdskriftsskrift(*indstillinger).Skrift);
    ASSERT_GT(side, 100);
    int arter = 0;
    for (int a = 0; a <= 40; ++a) {
        const TKolonneart* art = FindUdskriftsart(a);
        if (!art) continue;
        ++arter;
        const TKolonnebredder kb = standardbredder(*art);
        const int bredde = UdskriftsbreddeIalt(*art, kb.Venstremargin, kb.Bredder);
        const int plads = BalanceMedBudget(a) ? side * 842 / 595 : side;
        EXPECT_LE(bredde, plads) << "udskrift " << a << " (" << art->Titel.toStdString() << ")";
    }
    EXPECT_GT(arter, 30);
}

// The chart list as the chart page prints it, at its default widths, with one of the widest
// figures: its lines are as wide as its columns and the blanks between them, too wide for an A4
// portrait page, so it goes on a landscape page where "Side 1" and the last column, "Niveau", are
// printed whole (read back with pdftotext).
TEST_F(ListeudskriftTest, TheChartListAtItsDefaultWidthsIsPrintedWholeOnItsPage) {
    const TKolonneart* art = FindUdskriftsart(ArtKontoplanliste);
    ASSERT_NE(art, nullptr);
    TListeudskriftKilde k;
    k.Kolonnetitler = {"",      "Kontonr.", "Kontonavn", "Type",   "Moms",       "Afd.",  "Sum fra",
                       "Sum til", "Genvej", "Saldo",     "Budget", "Anvendelse", "Niveau"};
    k.Justering = {0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    k.Raekker << QStringList{"",    "5399",     "Passiver i alt",  "Sum", "", "", "5150", "5398", "",
                             "-9.999.999,99", "0,00", "Passiver", "Delsum"};
    TListeudskriftValg v;
    v.Titel = QStringLiteral("Kontoplan");
    v.Venstre = QStringLiteral("Kontoplan - Testfirma");
    v.Noegle = art->Noegle;
    v.Standardliste = art->Standardliste;
    v.StoreBogstaver = true;
    v.Regnskabsnavn = QStringLiteral("Testfirma");
    TUdskrift u;
    u.Venstremargin = OpbygListeudskrift(u.Linjer, u.Hoved, k, v, nu);
    // The figure widens its column by the four characters it needs more.
    const TKolonnebredder kb = standardbredder(*art);
    EXPECT_EQ(u.Venstremargin + UdskriftBredde(u), UdskriftsbreddeIalt(*art, kb.Venstremargin, kb.Bredder) + 4);
    for (const QString& l : u.Hoved + u.Linjer)
        EXPECT_TRUE(l.isEmpty() || l.size() == UdskriftBredde(u)) << l.toStdString();

    const TUdskriftsskrift skrift = LaesUdskriftsskrift(*indstillinger);
    ASSERT_GT(u.Venstremargin + UdskriftBredde(u), tegnPaaA4(skrift.Skrift));
    const QString fil = env.root() + QStringLiteral("kontoplan.pdf");
    SkrivUdskriftPDF(fil, u, skrift, 0, {}, {});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(tekst.contains(QStringLiteral("Side 1"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Niveau"))) << tekst.toStdString();
    // pdftotext gives the gaps between words as it reads them: the row ends in its last column.
    EXPECT_TRUE(tekst.contains(QRegularExpression(QStringLiteral("Passiver +Delsum\\n")))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("-9.999.999,99"))) << tekst.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {fil});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString sider = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(sider.contains(QRegularExpression(QStringLiteral("Page size: +84[12][.\\d]* x 59[45][.\\d]* pts")))) << sider.toStdString();
}

TEST(AktuelListetitelTest, TextAfterTheFirstDash) {
    EXPECT_EQ(AktuelListetitel("Kartotek - Kunder - Jylland"), "Kunder - Jylland");
    EXPECT_EQ(AktuelListetitel("Sager"), "Sager");
    EXPECT_EQ(AktuelListetitel("Varer -Frugt"), "Varer -Frugt");
}
