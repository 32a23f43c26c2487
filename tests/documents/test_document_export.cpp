// The documents' export: one row per line, the first row of a document with its header values and
// texts, as a text file and as a workbook read back by another reader.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_export.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/record_lists.h"
#include "foundation/text_file.h"
#include "reports/list_export.h"
#include "reports/workbook_reader.h"

using namespace kvist;

namespace {

struct BilagseksportFixture {
    test::TempEnvironment env;
    QString mappe = env.dataFolder();
    BilagTekster tekster;
    QStringList kort{test::Kortpost({{0, "42"}, {1, "Kunde A/S"}, {19, "100200"}})};
    QList<TFakturaRec> bilag;

    BilagseksportFixture() {
        TFakturaRec faktura;
        faktura.Id = 7;
        faktura.Fakturanr = 1001;
        faktura.Konto = 100200;
        faktura.Type = 0;
        faktura.Dato = EncodeDate(2024, 3, 31);
        faktura.Forfald = EncodeDate(2024, 4, 30);
        faktura.Brutto = 123456;
        faktura.Moms = 24691;
        faktura.Saldo = 123456;
        faktura.Kurs = 100;
        faktura.Valuta = "DKK";
        faktura.Rykker1 = 3;
        GemFakturalinjer(7, 0, mappe,
                         SkrivKommatekst({SkrivKommatekst({"V1", "=SUM(A1:A9)", "1000", "2"}),
                                          SkrivKommatekst({"V2", "Bolt, lang", "1000", "1"}),
                                          SkrivKommatekst({"", "Fragt", "1000", "1"})}));
        TFakturaTekster t;
        t[0] = "Kunde A/S";
        t[13] = "ikke med";
        t[14] = "Ref";
        t[15] = "1";
        t[17] = "a@b.dk";
        GemFakturaTekster(7, 0, t, mappe, tekster);

        TFakturaRec tilbud; // an offer without lines: no row
        tilbud.Id = 8;
        tilbud.Type = 12;
        TFakturaRec koeb; // a purchase invoice without texts or card
        koeb.Id = 9;
        koeb.Type = 2;
        koeb.Fakturanr = 5;
        koeb.Konto = 999;
        koeb.Kurs = 745.5;
        GemFakturalinjer(9, 2, mappe, SkrivKommatekst({SkrivKommatekst({"K1", "Varer", "2000", "1"})}));
        bilag = {faktura, tilbud, koeb};
    }
};

} // namespace

TEST(BilagseksportTest, RowsCarryTheLinesAndTheFirstRowTheHeaderAndTexts) {
    BilagseksportFixture f;
    const QStringList raekker = Bilagseksport(f.bilag, f.mappe, f.tekster, f.kort);
    ASSERT_EQ(raekker.size(), 4) << "three lines, none of the offer, one of the purchase";
    QList<QStringList> r;
    for (const QString& linje : raekker)
        r << LeesKommatekst(linje);
    EXPECT_EQ(r[0].size(), 55);
    EXPECT_EQ(r[1].size(), 23);
    EXPECT_EQ(r[2].size(), 23);
    EXPECT_EQ(r[3].size(), 38) << "no texts";
    EXPECT_EQ(r[0].mid(0, 5), (QStringList{"7", "1001", "100200", "V1", "=SUM(A1:A9)"}));
    EXPECT_EQ(r[0].mid(22, 16), (QStringList{"", "0", "0", "31-03-2024", "30-04-2024", "1.234,56", "246,91",
                                              "1.234,56", "100", "DKK", "0", "0", "3", "0", "0", "42"}));
    EXPECT_EQ(r[0].mid(38, 2), (QStringList{"Kunde A/S", ""}));
    EXPECT_EQ(r[0].mid(51), (QStringList{"Ref", "1", "", "a@b.dk"})) << "text 13 is left out";
    EXPECT_EQ(r[3].mid(30, 2), (QStringList{"745,5", ""}));
    EXPECT_EQ(r[3].at(37), "0") << "no card holds the account";
    // Quoted where a column holds a comma or a blank; empty columns stay empty.
    EXPECT_TRUE(raekker[1].startsWith("7,1001,100200,V2,\"Bolt, lang\",1000,1,"));
    EXPECT_TRUE(raekker[0].contains(",\"1.234,56\",\"246,91\","));
}

TEST(BilagseksportTest, TheWorkbookHoldsTheSameCellsAndTextsAreNeverFormulas) {
    BilagseksportFixture f;
    const QStringList raekker = Bilagseksport(f.bilag, f.mappe, f.tekster, f.kort);
    const QString fil = f.mappe + "Eksport 3 Bilag.xlsx";
    GemLinjerIFil(raekker, fil);
    const QStringList celler = test::LaesProjektmappe(fil);
    auto celle = [&celler](const QString& adr) {
        for (const QString& c : celler)
            if (c.startsWith(adr + '|')) return c.mid(adr.size() + 1);
        return QString("mangler");
    };
    EXPECT_EQ(celle("A1"), "n||7");
    EXPECT_EQ(celle("E1"), "s||=SUM(A1:A9)") << "a text, not a formula";
    EXPECT_EQ(celle("E2"), "s||Bolt, lang");
    EXPECT_EQ(celle("AB1"), "n||1234.56");
    EXPECT_EQ(celle("Z1").section('|', 0, 1), "n|dato");
    EXPECT_EQ(celle("AM1"), "s||Kunde A/S");
    EXPECT_EQ(celle("BC1"), "s||a@b.dk");
    EXPECT_EQ(celle("BD1"), "mangler") << "55 columns";
    EXPECT_EQ(celle("AL4"), "n||0");
    EXPECT_EQ(celle("AM4"), "mangler") << "38 columns";
    for (const QString& c : celler)
        EXPECT_FALSE(c.contains("|str|")) << c.toStdString();

    // An upper-case XLSX is a text file: the same rows, CR LF, Windows-1252, except that the text a
    // spreadsheet would run as a formula is marked as text; the amounts stay numbers.
    const QString tekst = f.mappe + "Eksport.XLSX";
    GemLinjerIFil(raekker, tekst);
    QStringList sikre = raekker;
    sikre[0].replace(",=SUM(A1:A9),", ",'=SUM(A1:A9),");
    ASSERT_NE(sikre[0], raekker[0]);
    EXPECT_EQ(LaesTekstfil(tekst), sikre);
}

