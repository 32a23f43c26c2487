// The document draft: a line computed for the draft's date, totals with a discount, the margin in
// a foreign currency, a price with its VAT taken out, an opened document's costs and unfinished
// lines, the print kind, the side grid's dates and the checks made before storing, all without a
// window.
#include <gtest/gtest.h>

#include "common/record_fixtures.h"
#include "documents/document_draft.h"
#include "foundation/comma_text.h"
#include "foundation/document_header.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/chart.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// Sales with 25 % (26 % from 2030), sales without VAT; euros at 745,50, no rate for "XXX".
struct Udkastsaet {
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    // Points into this same object, so a copied Udkastsaet would still refer to the chart and
    // properties of the one it was copied from.
    TBilagslinjeKontekst k;

    Udkastsaet() {
        // Adds an account row in which just the number and the VAT code vary; the other fields are
        // the same fixed text for each account.
        const auto konto = [&](const char* nr, const char* moms) {
            kontoplan.tilfoejLinje({QString::fromUtf8(nr), QStringLiteral("Salg"), QStringLiteral("Drift"),
                                    QString::fromUtf8(moms), "", "", "", "0,00", "", "0"});
        };
        konto("1000", "U25");
        konto("1100", "");
        konto("6000", "");
        // Both lines share the code U25 and differ in rate and start date, so the rate can only be
        // settled with a date: 2025 gives 25 %, 2031 gives 26 %.
        egenskaber.Moms.linjer = {test::Momslinje("U25", "25", EncodeDate(2010, 1, 1), "6000"),
                                  test::Momslinje("U25", "26", EncodeDate(2030, 1, 1), "6000")};
        k.Kontoplanen = &kontoplan;
        k.Egenskaber = &egenskaber;
        k.Basisvaluta = QStringLiteral("DKK");
        // Rates are kroner per 100 units, so 745.5 makes one euro 7.455 kroner. An unknown
        // currency answers 0.0, which the margin must report as a missing rate and not use as a
        // divisor.
        k.HentKurs = [](const QString& v) {
            return v == QStringLiteral("EUR") ? 745.5 : v == QStringLiteral("DKK") ? 100.0 : 0.0;
        };
    }
};

// Falls between the two start dates of U25, so the 25 % rate applies.
const double kUdkastdato = EncodeDate(2025, 6, 1);

// Builds a row as typed, before any calculation. The net amount in field 8 stays empty, so a test
// that skips BeregnLinje has to fill it in itself. The cost price is per unit.
QStringList udkastraekke(const char* konto, const char* antal, const char* pris, const char* rabat = "",
                   const char* kostpris = "") {
    QStringList l(kLinjefelter);
    l[1] = QStringLiteral("Vare");
    l[2] = QString::fromUtf8(konto);
    l[3] = QString::fromUtf8(antal);
    l[5] = QString::fromUtf8(pris);
    l[6] = QString::fromUtf8(rabat);
    l[15] = QString::fromUtf8(kostpris);
    return l;
}

} // namespace

TEST(BilagsudkastTest, LinesAndTotalsFollowTheDraftsDateAndDiscount) {
    Udkastsaet s;
    const struct {
        QStringList raekke;
        double dato;
        const char *netto, *moms, *brutto;
    } tilfaelde[] = {
        // A percentage discount: 2,5 x 10 less 10 %; 562,5 øre of VAT rounds away from zero.
        {udkastraekke("1000", "2,5", "10", "10%"), kUdkastdato, "22,50", "5,63", "28,13"},
        // An amount discount.
        {udkastraekke("1000", "2", "10", "5"), kUdkastdato, "15,00", "3,75", "18,75"},
        {udkastraekke("1100", "1", "100"), kUdkastdato, "100,00", "0,00", "100,00"},
        // The rate valid on the draft's date.
        {udkastraekke("1000", "1", "100"), EncodeDate(2031, 3, 1), "100,00", "26,00", "126,00"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.raekke.join(u'|').toStdString());
        TBilagsudkast u(s.k);
        u.Dato = t.dato;
        // The table row is const and BeregnLinje writes its results into the row it is given, so
        // it works on a copy.
        QStringList l = t.raekke;
        ASSERT_TRUE(u.BeregnLinje(l));
        // The blank second row must add nothing to the totals.
        u.Raekker = {l, QStringList(kLinjefelter)};
        const TBilagstotaler tot = u.Totaler();
        EXPECT_EQ(FormatAmount(tot.Netto.value()), QString::fromUtf8(t.netto));
        EXPECT_EQ(FormatAmount(tot.Moms.value()), QString::fromUtf8(t.moms));
        EXPECT_EQ(FormatAmount(tot.Brutto.value()), QString::fromUtf8(t.brutto));
    }
    // An empty row is left as it is.
    TBilagsudkast u(s.k);
    QStringList tom(kLinjefelter);
    EXPECT_FALSE(u.BeregnLinje(tom));
    EXPECT_EQ(tom, QStringList(kLinjefelter));
}

TEST(BilagsudkastTest, MarginIsInTheDocumentsCurrency) {
    Udkastsaet s;
    const struct {
        const char* valuta;
        const char *netto, *kostpris;
        // Amounts in øre: two units at 100,00 cost 20000, and 300,00 less 200,00 leaves 10000.
        qint64 kost, bidrag;
        // The percentage is taken of the net amount, not of the cost: 10000 of 30000 is 33.333.
        double grad, kurs;
        // Kurs is 0 both for kroner, where nothing is converted, and when the rate is absent; this
        // flag alone tells the two apart.
        bool kursMangler;
    } tilfaelde[] = {
        {"DKK", "300,00", "100,00", 20000, 10000, 33.333, 0, false},
        // 2 x 74,55 kroner is 20,00 euros at 745,50.
        {"EUR", "30,00", "74,55", 2000, 1000, 33.333, 745.5, false},
        // No rate: the cost stays in kroner and the draft says so.
        {"XXX", "300,00", "100,00", 20000, 10000, 33.333, 0, true},
        // Nothing sold: no percentage.
        {"DKK", "", "", 0, 0, 0, 0, false},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.valuta);
        TBilagsudkast u(s.k);
        u.Valuta = QString::fromUtf8(t.valuta);
        QStringList l = udkastraekke("1000", "2", "", "", t.kostpris);
        // The price is left blank and the net amount set directly, because the margin is drawn
        // from the stored net amount and from quantity times cost price.
        l[8] = QString::fromUtf8(t.netto);
        u.Raekker = {l, udkastraekke("", "", "")};
        const TDaekningsbidrag d = u.Daekningsbidrag();
        EXPECT_EQ(d.Kost, t.kost);
        EXPECT_EQ(d.Bidrag(), t.bidrag);
        EXPECT_NEAR(d.Grad, t.grad, 0.001);
        EXPECT_EQ(d.Kurs, t.kurs);
        EXPECT_EQ(d.KursMangler, t.kursMangler);
    }
    // Figures past the largest amount give no margin, and no overflow on the way.
    for (const char* antal : {"99999999999999", "1"}) {
        SCOPED_TRACE(antal);
        TBilagsudkast u(s.k);
        u.Valuta = QStringLiteral("DKK");
        // The cost price is 9e15 øre. Times 99999999999999 it comes to about 9e29, far past the
        // 64-bit limit of roughly 9.22e18.
        QStringList stor = udkastraekke("1000", antal, "", "", "90.000.000.000.000,00");
        stor[8] = QStringLiteral("90.000.000.000.000.000,00");
        // Covers the pass with quantity 1. Each sum still fits in 64 bits there, but net less this
        // negative cost would be about 1.8e19 øre, so the subtraction needs guarding as well as
        // the product.
        QStringList negativ = udkastraekke("1000", "1", "", "", "-90.000.000.000.000.000,00");
        negativ[8] = QStringLiteral("1,00");
        u.Raekker = {stor, negativ};
        const TDaekningsbidrag d = u.Daekningsbidrag();
        EXPECT_TRUE(d.ForStort);
        // The zeros go with ForStort and are no real result, so the flag has to be looked at
        // before the figures.
        EXPECT_EQ(d.Netto, 0);
        EXPECT_EQ(d.Kost, 0);
        EXPECT_EQ(d.Grad, 0);
    }
    // Shown for unposted sales documents and offers only.
    const struct {
        int art;
        bool bogfoert, vises;
    } vises[] = {{0, false, true}, {1, false, true}, {12, false, true},
                 {0, true, false}, {2, false, false}, {3, false, false}};
    // Kind 0 is refused once posted, and kinds 2 and 3 even when unposted, so neither condition is
    // enough alone.
    for (const auto& v : vises) {
        TBilagsudkast u(s.k);
        u.Art = v.art;
        u.Bogfoert = v.bogfoert;
        EXPECT_EQ(u.ViserDaekningsbidrag(), v.vises) << v.art << " " << v.bogfoert;
    }
}

TEST(BilagsudkastTest, PriceWithoutVatUsesTheAccountsRateOnTheDate) {
    Udkastsaet s;
    const struct {
        const char *konto, *pris;
        double dato;
        const char* uden;
    } tilfaelde[] = {
        {"1000", "125,00", kUdkastdato, "100,00"},
        {"1000", "10,00", kUdkastdato, "8,00"},
        {"1000", "126,00", EncodeDate(2031, 3, 1), "100,00"},
        {"1100", "125,00", kUdkastdato, "125,00"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.konto) + " " + t.pris);
        TBilagsudkast u(s.k);
        u.Dato = t.dato;
        QString fejl, titel;
        // The price is divided by one plus the rate: 125,00 / 1.25 is 100,00 and 126,00 / 1.26 is
        // 100,00. Quantity 3 and discount 5 are passed to show that they leave the unit price
        // alone.
        EXPECT_EQ(u.PrisUdenMoms(udkastraekke(t.konto, "3", t.pris, "5"), fejl, titel), QString::fromUtf8(t.uden));
        EXPECT_TRUE(fejl.isEmpty());
    }
    TBilagsudkast u(s.k);
    u.Dato = kUdkastdato;
    QString fejl, titel;
    // Without an account there is no rate to look up, so the result is empty and the reason comes
    // back through fejl and titel.
    EXPECT_TRUE(u.PrisUdenMoms(udkastraekke("", "1", "125,00"), fejl, titel).isEmpty());
    EXPECT_EQ(fejl, "Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan beregnes moms.");
    EXPECT_EQ(titel, "Angiv konto");
}

TEST(BilagsudkastTest, ChecksBeforeStoring) {
    Udkastsaet s;
    // The creditor's voucher number is kept in 32 bits.
    EXPECT_TRUE(TBilagsudkast::KreditorbilagsnrFejl(QStringLiteral("4294967295")).isEmpty());
    // No number at all is accepted; the limit concerns only a number that was entered.
    EXPECT_TRUE(TBilagsudkast::KreditorbilagsnrFejl(QString()).isEmpty());
    EXPECT_EQ(TBilagsudkast::KreditorbilagsnrFejl(QStringLiteral("4294967296")),
              "Kvistborg kan ikke håndtere kreditorbilagsnumre, der er større end 4.294.967.295.");

    TBilagsudkast u(s.k);
    u.Valuta = QStringLiteral("DKK");
    QStringList udenKonto = udkastraekke("", "1", "50,00");
    udenKonto[1] = QStringLiteral("Skruer");
    udenKonto[8] = QStringLiteral("50,00");
    // Two units at 15,00 cost 30,00 against a net amount of 20,00, hence a loss; the next row
    // earns 25,00 and must not be mentioned.
    QStringList tab = udkastraekke("1000", "2", "10,00", "", "15,00");
    tab[8] = QStringLiteral("20,00");
    QStringList gevinst = udkastraekke("1000", "1", "40,00", "", "15,00");
    gevinst[8] = QStringLiteral("40,00");
    // A text line has neither account nor amount and is no concern.
    QStringList tekst(kLinjefelter);
    tekst[1] = QStringLiteral("Tak for handlen");
    u.Raekker = {tekst, udenKonto, tab, gevinst};
    EXPECT_EQ(u.KontoloeseLinjer(),
              QStringList{"Linje 2: Der er ikke angivet en gyldig konto til kontering af varen Skruer. Varen "
                          "medregnes derfor ikke i bilagets saldo.\r\nØnsker du at fortsætte?"});
    const TTabslinjer t = u.Tabslinjer();
    EXPECT_EQ(t.Tekst, "\r\nLinje 3, salg med tab: Købspris 30,00, salgspris 20,00.");
    EXPECT_FALSE(t.KursMangler);
}

TEST(BilagsudkastTest, AnOpenedDocumentTakesTodaysCostAndComputesUnfinishedLines) {
    Udkastsaet s;
    QStringList vare(27);
    vare[0] = QStringLiteral("V1");
    vare[6] = QStringLiteral("12,50");
    const QStringList varer{SkrivKommatekst(vare)};
    // Only a pointer is kept, so the list has to outlive the drafts that look up costs in it.
    s.k.VareListe = &varer;
    TBilagsudkast u(s.k);
    u.Dato = kUdkastdato;
    u.Valuta = QStringLiteral("DKK");
    // Stored without its VAT-inclusive amount and rate; the item number in another case.
    QStringList kendt = udkastraekke("1000", "2", "10,00", "", "1,00");
    kendt[0] = QStringLiteral("v1");
    kendt[8] = QStringLiteral("20,00");
    QStringList ukendt = udkastraekke("1000", "1", "5,00", "", "3,00");
    ukendt[0] = QStringLiteral("X");
    ukendt[8] = QStringLiteral("5,00");
    ukendt[9] = QStringLiteral("9,99"); // complete as stored: not computed again
    ukendt[10] = QStringLiteral("25");
    u.Raekker = {kendt, ukendt};

    // A copy, so that both settings start from the same stored costs. They differ only for an item
    // not in the list: true keeps its stored cost, false blanks it.
    TBilagsudkast behold = u;
    behold.SaetDagensKostpriser(true);
    EXPECT_EQ(behold.Raekker[0][15], "12,50");
    EXPECT_EQ(behold.Raekker[1][15], "3,00");
    u.SaetDagensKostpriser(false);
    EXPECT_EQ(u.Raekker[0][15], "12,50");
    EXPECT_EQ(u.Raekker[1][15], "");

    // The first row lacks fields 9 and 10, so 20,00 at 25 % gives 5,00 in VAT and 25,00 in all.
    u.BeregnUfaerdigeLinjer();
    EXPECT_EQ(u.Raekker[0][7], "5,00");
    EXPECT_EQ(u.Raekker[0][9], "25,00");
    EXPECT_EQ(u.Raekker[0][10], "25");
    // Computing 5,00 at 25 % again would give 6,25, so the odd 9,99 shows that the complete row
    // was skipped.
    EXPECT_EQ(u.Raekker[1][9], "9,99");
}

TEST(BilagsudkastTest, PrintKindAndSideGridDates) {
    Udkastsaet s;
    const struct {
        int art;
        bool bogfoert, bogfoeres;
        int udskrift;
    } tilfaelde[] = {{12, false, false, 12}, {1, false, false, 1}, {3, false, false, 3}, {0, false, false, 7},
                     {2, false, false, 11}, {0, false, true, 0},   {2, true, false, 2},  {0, true, false, 0}};
    for (const auto& t : tilfaelde) {
        TBilagsudkast u(s.k);
        u.Art = t.art;
        u.Bogfoert = t.bogfoert;
        // Kinds 0 and 2 print as 7 and 11 while unposted, and under their own number once posted
        // or when being posted; 1, 3 and 12 keep theirs.
        EXPECT_EQ(u.Udskriftsart(t.bogfoeres), t.udskrift) << t.art << " " << t.bogfoert << " " << t.bogfoeres;
    }
    const double basis = EncodeDate(2025, 6, 10);
    for (int dage : {1, 14, 254})
        EXPECT_EQ(TBilagsudkast::DageFraTekst(ForfaldsdatoTekst(dage, basis), basis), dage);
    EXPECT_EQ(TBilagsudkast::DageFraTekst(QString(), basis), 0);
    // 255 is also the answer for text that is no date, so it cannot be read as a plain count of
    // days; 254 is the highest count checked as one.
    EXPECT_EQ(TBilagsudkast::DageFraTekst(ForfaldsdatoTekst(255, basis), basis), 255);
    EXPECT_EQ(TBilagsudkast::DageFraTekst(QStringLiteral("snart"), basis), 255);
}
