// The item sales of a period: credit notes, foreign invoices, lines without a quantity, the set's
// start, and the report limited to chosen or selected customers.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "reports/item_sales.h"

using namespace kvist;

namespace {

class VaresalgTest : public ::testing::Test {
protected:
    void SetUp() override {
        bilag(1, 1, 0, 100, EncodeDate(2025, 2, 10), {test::Lagerlinje("A1", "3", "300,00"), test::Lagerlinje("B2", "", "50,00")});
        bilag(2, 2, 1, 100, EncodeDate(2025, 2, 12), {test::Lagerlinje("A1", "2", "100,00")}); // credit note
        bilag(3, 3, 0, 200, EncodeDate(2025, 2, 15), {test::Lagerlinje("A1", "1", "100,00")}, 745);
        bilag(4, 4, 0, 100, EncodeDate(2024, 12, 15), {test::Lagerlinje("A1", "50", "5000,00")}); // before the set
        bilag(0, 5, 0, 100, EncodeDate(2025, 2, 10), {test::Lagerlinje("A1", "70", "7000,00")});  // not posted
        bilag(6, 6, 0, 100, EncodeDate(2025, 3, 1), {test::Lagerlinje("A1", "80", "8000,00")});   // after the period
        // A rate never set counts as the base currency's.
        bilag(7, 7, 0, 100, EncodeDate(2025, 2, 20), {test::Lagerlinje("C3", "1", "4,00")}, 0);
        kort = {test::Kortpost({{0, "1"}, {1, "Kunde A"}, {19, "100"}}),
                test::Kortpost({{0, "2"}, {1, "Kunde B"}, {19, "200"}}), test::Kortpost({{0, "3"}, {1, "Kontakt"}})};
        kilde.Mappe = mappe();
        kilde.Salgsbilag = &salg;
        kilde.KortListe = &kort;
        kilde.RegnskabStart = EncodeDate(2025, 1, 1);
        kilde.Varelinjer = {test::Varepost({{0, "A1"}, {1, "Skruer"}}), test::Varepost({{0, "B2"}, {1, "Møtrikker"}}),
                            test::Varepost({{0, "C3"}, {1, "Søm"}})};
        kilde.Nu = EncodeDate(2025, 3, 5);
        valg.FraDato = EncodeDate(2024, 12, 1);
        valg.TilDato = EncodeDate(2025, 2, 28);
    }
    QString mappe() const { return dir.path() + QLatin1Char('/'); }
    void bilag(qint32 nr, qint32 id, quint8 type, quint32 konto, double dato, const QStringList& linjer, double kurs = 100) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Id = id;
        r.Type = type;
        r.Konto = konto;
        r.Dato = dato;
        r.Kurs = kurs;
        salg.push_back(r);
        GemFakturalinjer(id, 0, mappe(), SkrivKommatekst(linjer));
    }
    QStringList kommatekst() const {
        QStringList liste;
        VaresalgBygger(kilde)(liste, liste, true, valg);
        return liste;
    }

    QTemporaryDir dir;
    TFakturaListe salg;
    QStringList kort;
    TVaresalgKilde kilde;
    TRapportValg valg;
};

} // namespace

TEST_F(VaresalgTest, ItemsOfThePeriodWithCreditNotesAndForeignInvoices) {
    EXPECT_EQ(kommatekst(), (QStringList{"Varenr.,Navn,Antal,Beløb,\"I alt\"", "A1,Skruer,2,\"945,00\"",
                                         "B2,Møtrikker,0,\"50,00\"", "C3,Søm,1,\"4,00\"", ",\"I alt\",3,\"999,00\""}));

    // Printed without empty rows: a line without a quantity adds its amount but keeps its item out.
    valg.VisTomme = false;
    QStringList linjer, hoved;
    VaresalgBygger(kilde)(linjer, hoved, false, valg);
    // Widths 15, 50, 5, 12.
    EXPECT_EQ(linjer, (QStringList{QStringLiteral("             A1  ") + QStringLiteral("Skruer").leftJustified(50) +
                                       QStringLiteral("      2        945,00"),
                                   QStringLiteral("             C3  ") + QStringLiteral("Søm").leftJustified(50) +
                                       QStringLiteral("      1          4,00"),
                                   QString(15 + 50 + 5 + 12 + 6, QChar(0x2014)),
                                   QString(15, u' ') + QStringLiteral("  ") + QStringLiteral("I alt").leftJustified(50) +
                                       QStringLiteral("      3        999,00")}));
    EXPECT_EQ(hoved[2].trimmed(), QStringLiteral("VARESALG"));
    EXPECT_TRUE(hoved[4].startsWith(QStringLiteral("Alle varer  "))) << hoved[4].toStdString();
    EXPECT_TRUE(hoved[4].endsWith(QStringLiteral("Periode: 01-12-2024 - 28-02-2025"))) << hoved[4].toStdString();
    EXPECT_EQ(hoved[6].simplified(), QStringLiteral("Varenr. Navn Antal Beløb"));
}

// Cards chosen in the card selection dialog list those customers over the listed items; cards
// selected in the card list limit the item list to the selected ones that are debtors.
TEST_F(VaresalgTest, ChosenCardsLimitTheReport) {
    QStringList valgte = {QStringLiteral("1")};
    kilde.ValgteKort = [&valgte] { return valgte; };
    EXPECT_EQ(kommatekst(), (QStringList{"Debitorkontonr.,Debitor,Antal,Beløb,\"I alt\"", "200,\"Kunde B\",1,\"745,00\"",
                                         ",\"I alt\",1,\"745,00\""}));
    QStringList linjer, hoved;
    VaresalgBygger(kilde)(linjer, hoved, false, valg);
    EXPECT_TRUE(hoved[4].startsWith(QStringLiteral("Alle varer (1 markerede debitorer)"))) << hoved[4].toStdString();
    EXPECT_EQ(hoved[6].simplified(), QStringLiteral("Debitorkontonr. Debitor Antal Beløb"));

    // An empty choice (OK with nothing selected) and two selected cards, one without a debtor number.
    valgte.clear();
    kilde.MarkeredeKort = {0, 2};
    const TVaresalgskunder kunder = VaelgVaresalgskunder(kilde);
    EXPECT_EQ(kunder.Kunder, QStringList{QStringLiteral("0")});
    EXPECT_FALSE(kunder.Kundevisning);
    EXPECT_EQ(kommatekst(), (QStringList{"Varenr.,Navn,Antal,Beløb,\"I alt\"", "A1,Skruer,1,\"200,00\"",
                                         "B2,Møtrikker,0,\"50,00\"", "C3,Søm,1,\"4,00\"", ",\"I alt\",2,\"254,00\""}));
    // One selected card is no choice.
    kilde.MarkeredeKort = {0};
    EXPECT_TRUE(VaelgVaresalgskunder(kilde).Kunder.isEmpty());

    // Two or more selected items are named by their number.
    kilde.AntalMarkeredeVarer = 2;
    kilde.Varelinjer = kilde.Varelinjer.mid(0, 2);
    linjer.clear();
    hoved.clear();
    VaresalgBygger(kilde)(linjer, hoved, false, valg);
    EXPECT_TRUE(hoved[4].startsWith(QStringLiteral("2 markerede vare(r) "))) << hoved[4].toStdString();
}

// A name with quotes is shown and written as it is: its quotes neither doubled on the printout nor
// doubled again in the comma text.
TEST_F(VaresalgTest, NamesWithQuotesComeOutAsTyped) {
    kilde.Varelinjer = {test::Varepost({{0, "A1"}, {1, "Lim \"Stærk\""}})};
    EXPECT_EQ(kommatekst().value(1), QStringLiteral("A1,\"Lim \"\"Stærk\"\"\",2,\"945,00\""));
    QStringList linjer, hoved;
    VaresalgBygger(kilde)(linjer, hoved, false, valg);
    EXPECT_TRUE(linjer.value(0).contains(QStringLiteral("  Lim \"Stærk\"   "))) << qPrintable(linjer.value(0));

    // The same for a customer's name in customer mode.
    kort[1] = test::Kortpost({{0, "2"}, {1, "Kunde \"Nord\""}, {19, "200"}});
    kilde.ValgteKort = [] { return QStringList{QStringLiteral("1")}; };
    EXPECT_EQ(kommatekst().value(1), QStringLiteral("200,\"Kunde \"\"Nord\"\"\",1,\"745,00\""));
}

// A lines file that cannot be read is told, naming it, instead of giving a report of zeros.
TEST_F(VaresalgTest, AnUnreadableLinesFileIsTold) {
    const QString fil = FakturavarerFilnavn(mappe(), 0);
    ASSERT_TRUE(QFile::remove(fil));
    ASSERT_TRUE(QDir().mkpath(fil));
    try {
        kommatekst();
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("fakturavarer_s.dat"))) << e.message().toStdString();
    }
}
