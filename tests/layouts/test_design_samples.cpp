/*
 * Checks the sample texts that the layout designer shows in its fields in place of real voucher
 * data. ProeveOmgivelser joins a design, which holds the choices, with a TProeveKilde, which holds
 * labels, column titles, company data and today's date. Most tests change one of the two and
 * compare the text from Feltproeve or a preview function character by character, blanks included.
 * The label-list test works on a real etiket.dat in a temporary data folder instead, and the last
 * test measures boxes and fonts in pixels.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFont>
#include <QFontMetrics>

#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/design_samples.h"
#include "layouts/layout_folders.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// Labels that tell their number: "E<n>: ".
QStringList proeveTestEtiketter(int antal = 54) {
    // A field that picks the wrong label shows the wrong number: "E18: " can only come from index
    // 18. The default of 54 is a full list, and shorter ones are made to test missing labels.
    QStringList l;
    for (int i = 0; i < antal; ++i) l << QStringLiteral("E%1: ").arg(i);
    return l;
}

// Each value is different, so a field that reads the wrong property shows up in the result. The
// name of the set is left empty until the cover page test fills it in.
RegnskabsEgenskaber proeveTestFirma() {
    RegnskabsEgenskaber e;
    e.Firmanavn = QStringLiteral("Kvist & Co ApS");
    e.Adresse = QStringList{QStringLiteral("Havnegade 3"), QStringLiteral("5000 Odense C")};
    e.SE = QStringLiteral("12345678");
    e.CPR = QStringLiteral("010170-1234");
    e.Tlf = QStringLiteral("66 12 34 56");
    e.Email = QStringLiteral("post@kvist.dk");
    e.Giroart = QStringLiteral("+71");
    e.IDCifre = QStringLiteral("15");
    e.Krednr = QStringLiteral("87654321");
    e.Giro = QStringLiteral("1234567");
    return e;
}

// The source points at the firma member of the same object. Later changes to firma therefore show
// in the samples, but a copy of this struct would still point into the object it was copied from.
struct ProeveOmgivelser {
    RegnskabsEgenskaber firma = proeveTestFirma();
    TDesign d = NytDesign(TDesignerTilstand::Formular);
    TProeveKilde k;
    ProeveOmgivelser() {
        d.etiket = true;
        k.etiketter = proeveTestEtiketter();
        k.egenskaber = &firma;
        k.basisValuta = QStringLiteral("DKK");
        // A fixed day keeps the expected dates stable. The due date samples lie 14 days later,
        // across the turn of the year: 20-12-2024 gives 03-01-2025.
        k.idag = QDateToSerial(QDate(2024, 12, 20));
    }
    // Looks the key up in the catalogue of the design's own mode, since an index is only valid
    // together with the mode it was found for. An unknown key is reported by name.
    QString felt(const char* noegle, int understreger = 0) const {
        const int i = FeltIndeks(d.tilstand, QLatin1String(noegle));
        EXPECT_GE(i, 0) << noegle;
        return Feltproeve(d, i, k, understreger);
    }
};

} // namespace

TEST(DesignSamplesTest, EveryFieldKindShowsItsLabelAndSampleValue) {
    ProeveOmgivelser o;
    o.d.bilagType = 6;
    // A fixed text is stored as comma text, and each entry becomes a line of its own in the field.
    SaetFastTekst(o.d, 2, 0, SkrivKommatekst({QStringLiteral("Tak for handlen"), QStringLiteral("Kvist")}));
    // A second text for the same field under index 1; the field must still show the one under
    // index 0.
    SaetFastTekst(o.d, 2, 1, QStringLiteral("Thank you"));
    struct Tilfaelde {
        const char* noegle;
        QString forventet;
    };
    // The amounts belong together: 25 % of 1.196,00 is 299,00, and the sum is 1.495,00. Fields
    // expected without an "E" number take no label, although labels are on.
    const Tilfaelde tilfaelde[] = {
        {"Bilagsnavn", "Kuvert"},
        {"Dato", "E18: 20-12-2024"},
        {"Bilagsdato", "E19: 20-12-2024"},
        {"Forfaldsdatofaktura", "E20: 03-01-2025"},
        {"ForfaldsdatogiroFIkort", "03.01.25"},
        {"Fakturanummer", "E11: 17003"},
        {"Fakturanummerkopi", "E11: 17003"},
        {"Ordrenummer", "E14: 17003"},
        {"Tilbudnummer", "E15: 17003"},
        {"Debitorkreditornr", "E16: 85478319"},
        {"Kreditorsbilagsnr", "E13: 42537"},
        {"Fakturabelb", "E23: 1.495,00"},
        {"Fakturamomsbelb", "E22 25%: 299,00"},
        {"Fakturanettobelb", "E21: 1.196,00"},
        {"Valuta", "E24: DKK"},
        {"Vgt", "E52: 200,000"},
        {"Rumfang", "E51: 1,500"},
        {"Belbcheckcifre", "29"},
        {"Belb", "1.495,00"},
        {"Belbkopi", "1.495,00"},
        {"Modtager", "Jens Mikkelsen\nSkovbrynet 14\n8600 Silkeborg"},
        {"Leveringsadresse", "E35: \nSnedkerværkstedet Høvlen, att. Lise Dam\nIndustrivej 7\n7400 Herning"},
        {"Fakturabrugerfelt1", "E43: [Feltværdi]"},
        {"Fakturabrugerfelt6", "E48: [Feltværdi]"},
        {"Forfaldentilbetaling", "E39: 1.243,60"},
        {"Forfalderdennemned", "E40: 1.443,60"},
        {"CVRnummer", "E26: 12345678"},
        {"CPRnummer", "E25: 010170-1234"},
        {"Afsender", "Kvist & Co ApS\nHavnegade 3\n5000 Odense C"},
        {"Afsenderkopi", "Kvist & Co ApS\nHavnegade 3\n5000 Odense C"},
        {"Firmanavn", "Kvist & Co ApS"},
        {"Firmaadresse", "Havnegade 3\n5000 Odense C"},
        {"Firmaoplysninger", "E27: 66 12 34 56\nE31: 1234567\nE17: 87654321\nE32: post@kvist.dk"},
        {"Fasttekst2", "Tak for handlen\nKvist"},
        {"Fasttekst3", ""},
        {"Grafik2", ""},
    };
    for (const Tilfaelde& t : tilfaelde) EXPECT_EQ(o.felt(t.noegle), t.forventet) << t.noegle;

    // The accounts cover page's name ends in the open set's name.
    o.firma.Navn = QStringLiteral("Kvist 2024");
    // Kind 15 takes part of its name from firma, so the set's name has to be filled in first.
    o.d.bilagType = 15;
    EXPECT_TRUE(o.felt("Bilagsnavn").endsWith(QStringLiteral("Kvist 2024"))) << o.felt("Bilagsnavn").toStdString();

    // The amount with its decimal separator replaced by two blanks.
    o.d.decSep = true;
    EXPECT_EQ(o.felt("Belb"), QStringLiteral("1.495  00"));
    // The label sheet's fields are found by their own catalogue.
    TDesign etiketark = NytDesign(TDesignerTilstand::Etiketark);
    etiketark.etiket = true;
    EXPECT_EQ(Feltproeve(etiketark, FeltIndeks(etiketark.tilstand, QStringLiteral("Dato")), o.k),
              QStringLiteral("E18: 20-12-2024"));
}

TEST(DesignSamplesTest, TheLabelOptionAndExclusionsBlankTheirLabels) {
    ProeveOmgivelser o;
    o.d.etiket = false;
    EXPECT_EQ(o.felt("Dato"), QStringLiteral("20-12-2024"));
    EXPECT_EQ(o.felt("Fakturabelb"), QStringLiteral("1.495,00"));
    EXPECT_EQ(o.felt("Firmaoplysninger"), QStringLiteral("66 12 34 56\n1234567\n87654321\npost@kvist.dk"));

    o.d.etiket = true;
    // "Fakturanummer (kopi)" shares label 11, so excluding the label of "Fakturanummer" blanks both.
    o.d.felter[size_t(FeltIndeks(o.d.tilstand, QStringLiteral("Fakturanummer")))].ExclText = true;
    EXPECT_EQ(o.felt("Fakturanummer"), QStringLiteral("17003"));
    EXPECT_EQ(o.felt("Fakturanummerkopi"), QStringLiteral("17003"));
    EXPECT_EQ(o.felt("Ordrenummer"), QStringLiteral("E14: 17003"));
    // The company information's exclusion removes the labels inside it only.
    o.d.felter[size_t(FeltIndeks(o.d.tilstand, QStringLiteral("Firmaoplysninger")))].ExclText = true;
    EXPECT_EQ(o.felt("Firmaoplysninger"), QStringLiteral("66 12 34 56\n1234567\n87654321\npost@kvist.dk"));
    // Label 27 is still in the common list, so other fields that use it would keep it.
    EXPECT_EQ(VisteEtiketter(o.d, o.k.etiketter).at(27), QStringLiteral("E27: "));

    // A short list: the fields of the missing labels show their values alone.
    o.k.etiketter = proeveTestEtiketter(50);
    EXPECT_EQ(o.felt("Vgt"), QStringLiteral("200,000"));
    EXPECT_EQ(o.felt("Rumfang"), QStringLiteral("1,500"));
    EXPECT_EQ(VisteEtiketter(o.d, o.k.etiketter).size(), 54);
}

TEST(DesignSamplesTest, TheVatRateGoesInFrontOfTheLabelsColon) {
    ProeveOmgivelser o;
    // The rate goes before the first colon only. A label without a colon gets it in front of the
    // whole text, as " 25%Moms" shows. The field adds no blank before the value, so these labels,
    // which end without one, run straight into 299,00.
    for (const auto& [etiket, forventet] : {std::pair<const char*, const char*>{"Moms:", "Moms 25%:299,00"},
                                            {"Moms", " 25%Moms299,00"},
                                            {"Moms: i alt:", "Moms 25%: i alt:299,00"}}) {
        o.k.etiketter[22] = QString::fromUtf8(etiket);
        EXPECT_EQ(o.felt("Fakturamomsbelb"), QString::fromUtf8(forventet));
    }
}

TEST(DesignSamplesTest, ThePaymentCodeLineFollowsTheDesignsChoices) {
    ProeveOmgivelser o;
    struct Tilfaelde {
        int betalingsId, konto;
        const char* kontoNr;
        qint64 id;
    };
    // The choice of ID gives the invoice number, the customer number, or both joined with the
    // invoice number filled to six digits: 85478319 and 017003 make 85478319017003. The account
    // choice picks the giro number for 0 and the creditor number for 1.
    for (const Tilfaelde& t : {Tilfaelde{0, 1, "87654321", 17003}, Tilfaelde{1, 0, "1234567", 85478319},
                               Tilfaelde{2, 1, "87654321", 85478319017003}}) {
        o.d.betalingsId = t.betalingsId;
        o.d.betalingsKonto = t.konto;
        EXPECT_EQ(o.felt("OCRlinje"), OCRLinje(QStringLiteral("+71"), 15, QString::fromLatin1(t.kontoNr), t.id))
            << t.betalingsId;
    }
    // The loop compares with OCRLinje itself, so one line is also checked as written text. The 15
    // digits are 17003 filled with zeros to 14, plus a check digit: doubling every other digit
    // from the right gives 6+0+0+7+2 = 15, and 5 more reach 20.
    EXPECT_EQ(OCRLinje(QStringLiteral("+71"), 15, QStringLiteral("87654321"), 17003),
              QStringLiteral("+71< 000000000170035+87654321<"));
    // A payment-ID length that is no number counts as none.
    o.firma.IDCifre = QStringLiteral("x");
    // The account choice is still 1 from the last row of the loop, hence the creditor number. With
    // length 0 the expected ID is -1 and not the joined number.
    o.d.betalingsId = 2;
    EXPECT_EQ(o.felt("OCRlinje"), OCRLinje(QStringLiteral("+71"), 0, QStringLiteral("87654321"), -1));
}

TEST(DesignSamplesTest, TheItemListPreviewShowsTheColumnsThatAreOn) {
    ProeveOmgivelser o;
    const QString note =
        QStringLiteral("\n\n[BEMÆRK! Du kan ikke regne med udseendet af feltet.\nKolonnerne beregnes ved udskrivningen.]");
    // Pointers to the flags let one loop set them all, so the result does not hang on the defaults
    // of a new design.
    for (bool* kol : {&o.d.vareNrKol, &o.d.prisKol, &o.d.antalKol, &o.d.enhedKol, &o.d.rabatKol, &o.d.momsKol,
                      &o.d.locationKol})
        *kol = false;
    o.d.beloebKol = true;
    EXPECT_EQ(VarelisteProeve(o.d, o.k, 5), QStringLiteral("\nTekande + 12 kopper    1.196,00") + note);

    // Everything on, with titles of their own numbers.
    for (bool* kol : {&o.d.vareNrKol, &o.d.prisKol, &o.d.antalKol, &o.d.enhedKol, &o.d.rabatKol, &o.d.momsKol,
                      &o.d.locationKol, &o.d.kolTitler, &o.d.linier, &o.d.sum})
        *kol = true;
    // Numbered titles show which entry stands above which column: 10 belongs to the location,
    // between the text and the quantity, while 2 and 9 are not used.
    for (int i = 0; i < 11; ++i) o.k.vareKolonner << QStringLiteral("T%1").arg(i);
    // This preview puts one blank of its own after a total's label. "Moms:" therefore gives "Moms
    // 25%: 299,00", and "E21: ", which already ends in a blank, gives two.
    o.k.etiketter[22] = QStringLiteral("Moms:");
    // The rules around the titles and rows follow the underscore count passed in, 5 here; those
    // below the totals are longer.
    const QString forventet = QStringLiteral("T0   T1                    T10   T3   T4   T5   T6   T7   T8   \n"
                                             "_____\n"
                                             "10   Tekande + 12 kopper Hylde 3          1    sæt         1.196,00"
                                             "      299,00   1.196,00\n"
                                             "_____\n"
                                             "E21:  1.196,00\n"
                                             "Moms 25%: 299,00\n________________\n"
                                             "E23:  1.495,00\n________________") +
                              note;
    EXPECT_EQ(Feltproeve(o.d, FeltIndeks(o.d.tilstand, QStringLiteral("Vareliste")), o.k, 5), forventet);
    // The totals alone read the labels, not the titles.
    o.d.kolTitler = false;
    o.d.linier = false;
    // With no titles at all the totals must still find their texts, and with the lines off no
    // rules stand between them.
    o.k.vareKolonner.clear();
    EXPECT_TRUE(VarelisteProeve(o.d, o.k, 5).contains(QStringLiteral("\nE21:  1.196,00\nMoms 25%: 299,00\nE23:  1.495,00\n")));
}

TEST(DesignSamplesTest, TheStatementPreviewUsesItsTitlesOrTheDanishOnes) {
    ProeveOmgivelser o;
    o.d.kolTitler = true;
    // The last column is a running balance: 1.243,60 plus 1.400,00 is 2.643,60, less 1.200,00 is
    // 1.443,60.
    const QString linjer = QStringLiteral("\n01.04.2003   Overført                  1.243,60              1.243,60"
                                          "\n07.04.2003   Faktura 2195              1.400,00              2.643,60"
                                          "\n23.04.2003   Faktura 2195                         1.200,00   1.443,60");
    const QString note =
        QStringLiteral("\n\n[BEMÆRK! Du kan ikke regne med udseendet af feltet.\nKolonnerne beregnes ved udskrivningen.]");
    // Six titles are needed although five are shown; the second, "Voucher", has no column in the
    // preview.
    o.k.kontoudtogKolonner = QStringList{"Date", "Voucher", "Text", "Debit", "Credit", "Balance"};
    EXPECT_EQ(KontoudtogProeve(o.d, o.k, 3),
              QStringLiteral("Date         Text                       Debit      Credit      Balance\n") + linjer + note);
    // Five titles are too few: the Danish ones, with rule lines.
    o.k.kontoudtogKolonner.removeLast();
    o.d.linier = true;
    EXPECT_EQ(KontoudtogProeve(o.d, o.k, 3),
              QStringLiteral("Dato         Tekst                       Debet      Kredit      Saldo\n___") + linjer +
                  QStringLiteral("\n___") + note);
}

TEST(DesignSamplesTest, AShortLabelListAsksForTheUpdateUntilItIsLongOrCancelled) {
    test::LayoutMapper m;
    // Writes the label file with the first so many standard texts. It is called again during the
    // test to play the part of a user who updates the labels.
    const auto etiketfil = [&m](int antal) {
        m.env.writeFile("data/Brugerdata/etiket.dat",
                        TekstfilBytes({"Sprog=Dansk", "Etiket_0=" + SkrivKommatekst(BilagsTekster().mid(0, antal)),
                                       "Varekol_0=" + SkrivKommatekst({"Nr", "Tekst"}),
                                       "KontoudtogKol_0=" + SkrivKommatekst({"A", "B", "C", "D", "E", "F"})}));
    };
    etiketfil(50);
    {
        // Cancel: the short list is used, asked once.
        TProeveKilde k;
        LaesProeveTekster(k);
        EXPECT_EQ(k.etiketter.size(), 50);
        EXPECT_EQ(k.vareKolonner, (QStringList{"Nr", "Tekst"}));
        EXPECT_EQ(k.kontoudtogKolonner.size(), 6);
        ScriptetSvarer svarer;
        int aabnet = 0;
        // The callback stands for the label window: it counts the opening, and its result says
        // whether the user accepted.
        SikrProeveEtiketter(k, svarer, [&aabnet] { return ++aabnet, false; });
        EXPECT_EQ(aabnet, 1);
        ASSERT_EQ(svarer.beskeder().size(), 1u);
        EXPECT_TRUE(svarer.beskeder().at(0).startsWith(QStringLiteral("Der er tilføjet nye standardetiketter")));
        EXPECT_EQ(k.etiketter.size(), 50);
    }
    {
        // OK with the labels updated: read again, nothing more asked.
        TProeveKilde k;
        LaesProeveTekster(k);
        ScriptetSvarer svarer;
        // The file is rewritten before the callback returns true, so the 54 labels can only come
        // from a second reading of it.
        SikrProeveEtiketter(k, svarer, [&etiketfil] { return etiketfil(54), true; });
        EXPECT_EQ(k.etiketter.size(), 54);
        EXPECT_EQ(svarer.beskeder().size(), 1u);
    }
    {
        // OK that leaves the list short does not ask forever.
        etiketfil(50);
        TProeveKilde k;
        LaesProeveTekster(k);
        ScriptetSvarer svarer;
        int aabnet = 0;
        SikrProeveEtiketter(k, svarer, [&aabnet] { return ++aabnet, true; });
        EXPECT_EQ(aabnet, 1);
        EXPECT_EQ(k.etiketter.size(), 50);
    }
}

TEST(DesignSamplesTest, TheLargeBoxesFillThePaperLessTheRightMargin) {
    TDesign d = NytDesign(TDesignerTilstand::Formular); // A4, margin 10 mm
    // 210 mm at 96 ppi is 793 px, 10 mm 37 px, 297 mm 1122 px.
    EXPECT_EQ(StorBoksStoerrelse(d, 50, 96, 100), QSize(793 - 50 - 37, 1122 / 5));
    // Landscape swaps the two paper measures, while the margin is still taken from the width.
    d.retning = 1;
    EXPECT_EQ(StorBoksStoerrelse(d, 50, 96, 100), QSize(1122 - 50 - 37, 793 / 5));
    // At 50 % zoom everything halves (truncated); a box right of the margin gets no width.
    d.retning = 0;
    // The left edge is not scaled with the zoom: 10 is subtracted as it is, giving 396 - 10 - 18 =
    // 368.
    EXPECT_EQ(StorBoksStoerrelse(d, 10, 96, 50), QSize(396 - 10 - 18, 561 / 5));
    EXPECT_EQ(StorBoksStoerrelse(d, 2000, 96, 100).width(), 0);

    // The rule of underscores, as drawn, reaches the box's width less than one underscore short
    // and never beyond it, whatever the font size (the advance is seldom a whole pixel).
    for (const int pt : {5, 7, 8, 9, 10, 11, 14}) {
        // If the font is not installed Qt picks another, and the checks still hold because count
        // and measure use the same QFont.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(pt);
        const QFontMetricsF fm(f);
        const int n = Understreger(500, f);
        // Measured on the whole string in fractions of a pixel, since rounding errors add up: 0.4
        // px for each underscore is 32 px over 80 of them.
        const qreal streg = fm.horizontalAdvance(QString(n, u'_'));
        EXPECT_LE(streg, 500.0 + 0.01) << pt;
        EXPECT_GT(streg, 500.0 - fm.horizontalAdvance(u'_') - 0.01) << pt;
        EXPECT_EQ(Understreger(0, f), 0);
    }
}

} // namespace kvist
