#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

#include <cmath>

#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/payment_ids.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/document_elements.h"
#include "layouts/item_table.h"
#include "layouts/label_texts.h"
#include "layouts/output_store.h"
#include "layouts/layout_folders.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/print_source.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

int px(int mm) { return mm * 96 * 10 / 254; }

QStringList linjerAf(const TDesignElement& e) { return e.Tekst.isEmpty() ? QStringList() : LeesKommatekst(e.Tekst); }

// A document line of 19 fields.
QString bilagslinje(std::initializer_list<std::pair<int, const char*>> felter) {
    QStringList f(19);
    for (const auto& [nr, v] : felter)
        f[nr] = QString::fromUtf8(v);
    return SkrivKommatekst(f);
}

// The layout keys of one placed text field.
QStringList feltLinjer(const QString& k, int x, int y, QStringList ekstra = {}) {
    QStringList l{k + "X=" + QString::number(x), k + "Y=" + QString::number(y), k + "FontNavn=DejaVu Sans",
                  k + "FontStr=10"};
    for (const QString& e : ekstra)
        l << k + e;
    return l;
}

// A set folder, company data, a card, a posted invoice with lines over two VAT rates (25 and 0), a
// credit note, the label file of the program and an answerer that notes every message.
class DokumentElementTest : public ::testing::Test {
protected:
    DokumentElementTest() {
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
        mappe = m.env.root() + "saet/";
        ForceFolder(mappe);
        m.env.writeFile("saet/status.dat", TekstfilBytes({"AntalPoster=0"}));
        e.Firmanavn = "Kvist ApS";
        e.Adresse = QStringList{"Skovvej 1", "8000 Aarhus C"};
        e.SE = "12345678";
        e.Tlf = "11223344";
        e.Email = "post@kvist.dk";
        e.Giro = "1234567";
        kort << test::Kortpost({{0, "5"}, {1, "Hansen A/S"}, {2, "\"Gade 2\",\"2. sal\""}, {3, "8000"}, {4, "Aarhus C"},
                                {6, "Bo Hansen"}, {8, "bo@hansen.dk, eva@hansen.dk"}, {17, "\"Lager, port 3\""},
                                {19, "100005"}});

        faktura.Fakturanr = 1043;
        faktura.Id = 7;
        faktura.Type = 0;
        faktura.Dato = EncodeDate(2026, 3, 2);
        faktura.Forfald = EncodeDate(2026, 3, 16);
        faktura.Moms = 5000;
        faktura.Brutto = 55000;
        faktura.Saldo = 55000;
        faktura.Konto = 100005;
        faktura.Valuta = "DKK";
        GemFakturalinjer(7, 0, mappe,
                         SkrivKommatekst({bilagslinje({{0, "V1"}, {1, "Skrue 8 mm"}, {3, "2"}, {4, "stk"}, {5, "100,00"},
                                                       {7, "50,00"}, {8, "200,00"}, {9, "250,00"}, {10, "25"},
                                                       {16, "Hylde 3"}}),
                                          bilagslinje({{0, "V2"}, {1, "Bog"}, {3, "1"}, {4, "stk"}, {5, "300,00"},
                                                       {7, "0,00"}, {8, "300,00"}, {9, "300,00"}, {10, "0"},
                                                       {16, "Hylde 1"}}),
                                          bilagslinje({{1, "Tak for handlen"}})}));
        TFakturaTekster t;
        t[0] = SkrivKommatekst({"Hansen A/S", "Gade 2", "8000 Aarhus C"});
        t[1] = SkrivKommatekst({"Lager", "Havnen 4"});
        t[4] = "R-17";
        t[10] = "DE123456789"; // user field 4: the customer's VAT number
        GemFakturaTekster(7, 0, t, mappe, tekster);

        kreditnota = faktura;
        kreditnota.Fakturanr = 1044;
        kreditnota.Id = 8;
        kreditnota.Type = 1;
        GemFakturalinjer(8, 1, mappe,
                         SkrivKommatekst({bilagslinje({{0, "V1"}, {1, "Skrue 8 mm"}, {3, "-1"}, {5, "100,00"},
                                                       {8, "-100,00"}, {9, "-125,00"}, {10, "25"}})}));

        kilde.mappe = mappe;
        kilde.formularMappe = m.formularer();
        kilde.egenskaber = &e;
        kilde.bilagstekster = &tekster;
        kilde.kortListe = &kort;
        kilde.brugerfeltTitler = {"Sag", "Rekvisitionsnr.", "Deres ref.", "CVR-nr.", "EAN", "Intern"};
    }
    ~DokumentElementTest() override { setNowForTests(std::nullopt); }

    void skrivLayout(const QString& navn, const QStringList& linjer) {
        m.env.writeFile("data/Formularer/" + navn + ".fds", TekstfilBytes(linjer));
    }
    QList<TDesignElement> byg(const QString& design, int art, const TFakturaRec& bilag, quint8 ud = UdPdfFil,
                              quint32 kortnr = 5, std::optional<QString>* titel = nullptr, TUdData job = {}) {
        QList<TDesignElement> liste;
        job.Design = design;
        const std::optional<QString> t = OpbygDesignelementer(liste, kilde, kortnr, bilag, QString(), ud, art, job);
        if (titel) *titel = t;
        return liste;
    }
    static QList<TDesignElement> afKlasse(const QList<TDesignElement>& l, int klasse) {
        QList<TDesignElement> ud;
        for (const TDesignElement& x : l)
            if (x.Klasse == klasse && x.Kode == 0) ud << x;
        return ud;
    }
    double linjehoejde(int fontStr) const {
        TDesignElement x;
        x.FontNavn = "DejaVu Sans";
        x.FontStr = fontStr;
        return Linjehoejde(x, 96, UdPdfFil, {});
    }
    int bredde(const QString& s, int fontStr = 10) const {
        TDesignElement x;
        x.FontNavn = "DejaVu Sans";
        x.FontStr = fontStr;
        return QFontMetrics(ElementSkrift(x, 96)).horizontalAdvance(s);
    }

    test::LayoutMapper m;
    QString mappe;
    RegnskabsEgenskaber e;
    QStringList kort;
    BilagTekster tekster;
    ScriptetSvarer svarer;
    TUdskriftKilde kilde{svarer};
    TFakturaRec faktura, kreditnota;
};

// The table's layout keys on an A4 page with the given switches.
QStringList tabelLayout(const QStringList& switches, const QString& felter = "Vareliste") {
    // The first line of a name wins, so the switches go before the defaults.
    QStringList l = switches;
    l << "Papir=A4" << "Etiket=1" << "HoejreMargin=15" << feltLinjer("Vareliste", 20, 100) << "Felter=" + felter;
    return l;
}

} // namespace

// The shipped invoice layout on a posted invoice: markers, fields at their places, the item table's
// columns, totals and rules.
TEST_F(DokumentElementTest, StandardInvoiceLayoutGivesFieldsTableTotalsAndRules) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), m.formularer() + "Standardfaktura.fds"));
    std::optional<QString> titel;
    const QList<TDesignElement> l = byg("Standardfaktura", uaFaktura, faktura, UdPdfFil, 5, &titel);
    ASSERT_EQ(titel, QString("FAKTURA 1043")) << svarer.beskeder().join("|").toStdString();
    EXPECT_TRUE(svarer.spurgt().empty());

    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l[0].Kode, KodeGentagDesign);
    EXPECT_EQ(l[0].Klasse, 2);
    EXPECT_EQ(l[0].Y, -2);
    EXPECT_TRUE(l[0].Gentag);

    const auto find = [&](const QString& forste) -> const TDesignElement* {
        for (const TDesignElement& x : l)
            if (x.Kode == 0 && linjerAf(x).value(0) == forste) return &x;
        return nullptr;
    };
    const TDesignElement* navn = find("Faktura");
    ASSERT_TRUE(navn);
    EXPECT_EQ(navn->X, px(20));
    EXPECT_EQ(navn->Y, px(88));
    EXPECT_EQ(navn->Klasse, 6);
    EXPECT_TRUE(navn->FontFed);
    const TDesignElement* nr = find("Fakturanr. 1043");
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->Klasse, 0);
    const TDesignElement* modtager = find("Hansen A/S");
    ASSERT_TRUE(modtager);
    EXPECT_EQ(linjerAf(*modtager), QStringList({"Hansen A/S", "Gade 2", "8000 Aarhus C"}));
    const TDesignElement* levering = find("Leveringsadresse");
    ASSERT_TRUE(levering);
    EXPECT_EQ(linjerAf(*levering), QStringList({"Leveringsadresse", "Lager", "Havnen 4"}));
    // The seller's CVR number under the company address, the customer's VAT number beside the
    // document's facts.
    const TDesignElement* cvr = find("CVR-nr. 12345678");
    ASSERT_TRUE(cvr);
    EXPECT_EQ(cvr->X, px(20));
    EXPECT_EQ(cvr->Y, px(36));
    const TDesignElement* kundensCvr = find("CVR-nr.: DE123456789");
    ASSERT_TRUE(kundensCvr);
    EXPECT_EQ(kundensCvr->X, px(140));
    // Each company label stands apart from its value.
    const TDesignElement* firma = find("Telefon 11223344");
    ASSERT_TRUE(firma);
    EXPECT_EQ(linjerAf(*firma), QStringList({"Telefon 11223344", "Giro/konto 2 1234567", "E-mail post@kvist.dk"}));
    // The fixed text's tag gets the bare due date (tags are valued without labels).
    EXPECT_TRUE(find("Betalingsbetingelser: netto, senest 16-03-2026."));

    // The item table: text, item number, quantity, location, unit, price, discount, VAT, amount.
    const QList<TDesignElement> kol = afKlasse(l, 7);
    ASSERT_EQ(kol.size(), 9);
    const int sidebredde = 793, margin = px(15), gap = px(3);
    EXPECT_EQ(linjerAf(kol[0]), QStringList({"Tekst", " ", "Skrue 8 mm", "Bog", "Tak for handlen"}));
    EXPECT_EQ(kol[0].X, gap + px(20) + kol[1].Bredde);
    EXPECT_FALSE(kol[0].Hoejrestillet);
    EXPECT_EQ(linjerAf(kol[1]), QStringList({"Varenr.", " ", "V1", "V2", ""}));
    EXPECT_EQ(kol[1].X, px(20));
    EXPECT_TRUE(kol[1].Hoejrestillet);
    EXPECT_TRUE(linjerAf(kol[3]).isEmpty()); // no location column
    EXPECT_TRUE(linjerAf(kol[6]).isEmpty()); // no discount in any line
    EXPECT_TRUE(linjerAf(kol[7]).isEmpty()); // MomsKol=0
    EXPECT_EQ(linjerAf(kol[8]), QStringList({"Beløb", " ", "200,00", "300,00", ""}));
    EXPECT_TRUE(kol[8].Hoejrestillet);
    EXPECT_EQ(kol[8].X + kol[8].Bredde, sidebredde - margin); // the amounts end at the right margin
    EXPECT_EQ(kol[5].X + kol[5].Bredde + gap, kol[8].X);     // the price column next to it
    EXPECT_FALSE(kol[4].Hoejrestillet);                      // the unit is left-aligned

    // Totals per VAT rate: with two rates the VAT label names none.
    const QList<TDesignElement> sum = afKlasse(l, 5);
    ASSERT_EQ(sum.size(), 2);
    EXPECT_EQ(linjerAf(sum[0]), QStringList({"Netto: ", "Moms: ", "", "I alt: "}));
    EXPECT_EQ(linjerAf(sum[1]), QStringList({"500,00", "50,00", "", "550,00"}));
    EXPECT_TRUE(sum[1].Hoejrestillet);
    EXPECT_EQ(sum[1].X + sum[1].Bredde, sidebredde - margin);
    const double L = linjehoejde(9);
    EXPECT_EQ(sum[0].Y, int(std::nearbyint(L * 6 + px(100)))); // 5 rows + 1

    // The page-header marker and the rules at rows t-1, t+n, t+n+3, t+n+5 (t = 2, n = 3).
    int markoer = 0;
    for (const TDesignElement& x : l)
        if (x.Kode == KodeSidehoved) {
            ++markoer;
            EXPECT_EQ(x.X, px(20));
            EXPECT_EQ(x.Y, -1);
            EXPECT_EQ(x.Bredde, sidebredde - px(20) - margin);
        }
    EXPECT_EQ(markoer, 1);
    const QList<TDesignElement> regler = afKlasse(l, 4);
    ASSERT_EQ(regler.size(), 4);
    const int raekker[] = {1, 5, 8, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(regler[i].Y, int(std::nearbyint(raekker[i] * L + px(100) + 0.3 * L))) << i;
        EXPECT_EQ(regler[i].X + regler[i].Bredde, sidebredde - margin);
    }
    EXPECT_EQ(regler[0].X, px(20));
    EXPECT_EQ(regler[2].X, sum[0].X);
}

// The VAT column with mixed rates, one rate, and a set without VAT.
// The layout and a picture named without a folder are looked for in the layout folder the print
// source names, whatever the program-wide folder is.
TEST_F(DokumentElementTest, TheLayoutFolderIsTheSourcesOwn) {
    skrivLayout("Egen", {"Papir=A4", "Felter=Grafik", "Grafik=logo.bmp", "GrafikX=10", "GrafikY=10"});
    const QString foer = globals().FormularMappe;
    globals().FormularMappe = m.env.root() + "andre formularer/";
    std::optional<QString> titel;
    const QList<TDesignElement> l = byg("Egen", uaFaktura, faktura, UdPdfFil, 5, &titel);
    globals().FormularMappe = foer;
    ASSERT_TRUE(titel.has_value()) << svarer.beskeder().join("|").toStdString();
    QStringList billeder;
    for (const TDesignElement& x : l)
        if (x.Klasse == 1) billeder << x.Tekst;
    EXPECT_EQ(billeder, QStringList{m.formularer() + "logo.bmp"});
}

TEST_F(DokumentElementTest, VatRatesInCellsTotalsAndRules) {
    skrivLayout("Tabel", tabelLayout({"Linier=1", "Sum=1", "KolTitler=0"},
                                     "Vareliste,Fakturamomsbelb") + feltLinjer("Fakturamomsbelb", 120, 200));
    QList<TDesignElement> l = byg("Tabel", uaFaktura, faktura);
    QList<TDesignElement> kol = afKlasse(l, 7);
    ASSERT_EQ(kol.size(), 9);
    EXPECT_EQ(linjerAf(kol[7]), QStringList({"50,00 (25%)", "0,00 (0%)", ""}));
    // The stand-alone VAT amount: its label without a rate, the amount right-aligned after it.
    QList<TDesignElement> felter = afKlasse(l, 6);
    ASSERT_EQ(felter.size(), 2);
    EXPECT_EQ(linjerAf(felter[0]), QStringList{"Moms: "});
    EXPECT_EQ(linjerAf(felter[1]), QStringList{"50,00"});
    EXPECT_TRUE(felter[1].Hoejrestillet);

    // One rate: the label carries it.
    kreditnota.Moms = -2500;
    l = byg("Tabel", uaKreditnota, kreditnota);
    felter = afKlasse(l, 6);
    ASSERT_EQ(felter.size(), 2);
    EXPECT_EQ(linjerAf(felter[0]), QStringList{"Moms 25%: "});
    EXPECT_TRUE(linjerAf(afKlasse(l, 7)[7]).isEmpty()); // a VAT column empty in every line is not shown

    // No VAT: no VAT column, totals of the gross only, the last rule at t+n+2.
    e.Periode = MomsPeriode::Ingen;
    l = byg("Tabel", uaFaktura, faktura);
    kol = afKlasse(l, 7);
    EXPECT_TRUE(linjerAf(kol[7]).isEmpty());
    const QList<TDesignElement> sum = afKlasse(l, 5);
    ASSERT_EQ(sum.size(), 2);
    EXPECT_EQ(linjerAf(sum[0]), QStringList{"I alt: "});
    EXPECT_EQ(linjerAf(sum[1]), QStringList{"550,00"});
    const QList<TDesignElement> regler = afKlasse(l, 4);
    ASSERT_EQ(regler.size(), 3);
    const double L = linjehoejde(10);
    EXPECT_EQ(regler[0].Y, int(std::nearbyint(-1 * L + px(100) + 0.3 * L)));
    EXPECT_EQ(regler[2].Y, int(std::nearbyint((0 + 3 + 2) * L + px(100) + 0.3 * L)));

    const std::vector<std::tuple<QString, QString, QString>> indsaet{
        {"Moms:", "25", "Moms 25%:"}, {"Moms", "25", " 25%Moms"}, {"Moms", "", "Moms"}, {"", "25", ""}};
    for (const auto& [etiket, sats, ud] : indsaet)
        EXPECT_EQ(IndsaetMomssats(etiket, sats), ud) << etiket.toStdString();
}

// A text wider than the text column wraps; a single long word is cut by characters; every other
// column gets an empty row for each continuation, and the totals and rules move down with them.
TEST_F(DokumentElementTest, LongItemTextsWrapAndPushTheTableDown) {
    const QString ord = QString(60, u'W');
    GemFakturalinjer(9, 0, mappe,
                     SkrivKommatekst({bilagslinje({{0, "V1"}, {1, "Kort"}, {3, "1"}, {5, "1,00"}, {8, "1,00"}, {10, "25"}}),
                                      bilagslinje({{0, "V2"}, {1, ord.toUtf8().constData()}, {3, "2"}, {5, "2,00"},
                                                   {8, "4,00"}, {10, "25"}})}));
    TFakturaRec b = faktura;
    b.Id = 9;
    skrivLayout("Smal", tabelLayout({"Papir=A5", "Linier=1", "Sum=1", "KolTitler=1", "HoejreMargin=60"}));
    const QList<TDesignElement> l = byg("Smal", uaFaktura, b);
    const QList<TDesignElement> kol = afKlasse(l, 7);
    ASSERT_EQ(kol.size(), 9);
    const QStringList tekst = linjerAf(kol[0]);
    ASSERT_GT(tekst.size(), 5);
    EXPECT_EQ(tekst.mid(0, 3), QStringList({"Tekst", " ", "Kort"}));
    EXPECT_TRUE(tekst[3].startsWith("WW"));
    EXPECT_EQ(tekst.mid(3).join(""), ord); // nothing of the word is lost
    for (const QString& r : tekst)
        EXPECT_LT(bredde(r), kol[0].Bredde) << r.toStdString();
    const int fortsat = int(tekst.size()) - 4;
    QStringList antal{"Antal", " ", "1", "2"};
    for (int i = 0; i < fortsat; ++i)
        antal << "";
    EXPECT_EQ(linjerAf(kol[2]), antal);

    const double L = linjehoejde(10);
    const QList<TDesignElement> sum = afKlasse(l, 5);
    ASSERT_EQ(sum.size(), 2);
    EXPECT_EQ(sum[0].Y, int(std::nearbyint(L * (tekst.size() + 1) + px(100))));
    const QList<TDesignElement> regler = afKlasse(l, 4);
    ASSERT_EQ(regler.size(), 4);
    const int n = int(tekst.size()) - 2;
    EXPECT_EQ(regler[1].Y, int(std::nearbyint((2 + n) * L + px(100) + 0.3 * L)));

    // The wrap itself: words while they fit, a word too wide cut, never an endless loop.
    const auto w = [](const QString& s) { return int(s.size()) * 10; };
    EXPECT_EQ(OmbrydTabeltekst("ab cd ef", 60, w), QStringList({"ab ", "cd ef"}));
    EXPECT_EQ(OmbrydTabeltekst("abcdefgh", 45, w), QStringList({"abcd", "efgh"}));
    EXPECT_EQ(OmbrydTabeltekst("abc", 5, w), QStringList({"a", "b", "c"}));
}

// Plain-text e-mail: one element of text lines, rule lines, the location cell and the amounts.
TEST_F(DokumentElementTest, PlainTextTable) {
    skrivLayout("Tekst", tabelLayout({"Sum=1", "KolTitler=0", "LocationKol=1", "MomsKol=0"}));
    QList<TDesignElement> l = byg("Tekst", uaFaktura, faktura, UdEmailTekst);
    QList<TDesignElement> t = afKlasse(l, 7);
    ASSERT_EQ(t.size(), 1);
    QStringList r = linjerAf(t[0]);
    const QString streg(70, u'-');
    ASSERT_GE(r.size(), 9);
    EXPECT_EQ(r[0], streg);
    EXPECT_EQ(r[1], "V1  Skrue 8 mm  Hylde 3  2  stk  100,00    200,00");
    EXPECT_EQ(r[4], streg);
    EXPECT_EQ(r.mid(5), QStringList({"Netto: 500,00", "Moms: 50,00", streg, "I alt: 550,00", streg}));

    // Prices including VAT: the title row still shows title 8, the lines their gross amounts.
    skrivLayout("Tekst", tabelLayout({"KolTitler=1", "MomsKol=0", "VareNrKol=0", "AntalKol=0", "EnhedKol=0", "PrisKol=0",
                                      "RabatKol=0"}));
    faktura.Flag = 0x02;
    l = byg("Tekst", uaFaktura, faktura, UdEmailTekst);
    r = linjerAf(afKlasse(l, 7)[0]);
    EXPECT_EQ(r.mid(0, 4), QStringList({"Tekst  Beløb", streg, "Skrue 8 mm  250,00", "Bog  300,00"}));
}

// Field values by key, print kind and label switch.
TEST_F(DokumentElementTest, FieldValuesByKeyAndKind) {
    skrivLayout("Felter", {"Papir=A4", "Etiket=1", "DecSep=1"});
    TUdData job;
    job.Design = "Felter";
    job.Beloeb = 123456;
    job.BetalingsDato = EncodeDate(2026, 4, 1);
    const auto vaerdi = [&](const QString& k, const TFakturaRec& b, int art, bool uden = false, quint32 kortnr = 5) {
        TDesignBygning byg(kilde, kortnr, b, QString(), UdPdfFil, art, job);
        QStringList ud;
        byg.DesignfeltVaerdi(ud, k, byg.Etiketter(), uden);
        return ud;
    };
    setNowForTests(EncodeDate(2026, 3, 5));
    TFakturaRec ubogfoert = faktura;
    ubogfoert.Fakturanr = 0;
    const TFakturaRec kortet{};
    const std::vector<std::tuple<QString, const TFakturaRec*, int, bool, QStringList>> tilfaelde{
        {"Fakturanummer", &faktura, uaFaktura, false, {"Fakturanr. 1043"}},
        {"Fakturanummerkopi", &kreditnota, uaKreditnota, false, {"Kreditnotanr. 1044"}},
        {"Fakturanummer", &ubogfoert, uaFaktura, false, {"Fakturanr. (ikke bogført)"}},
        {"Fakturanummer", &kortet, uaIndbetalingskort, false, {""}},
        {"Fakturanummer", &faktura, uaFaktura, true, {"1043"}},
        {"Forfaldsdatofaktura", &faktura, uaFaktura, false, {"Forfaldsdato: 16-03-2026"}},
        {"Forfaldsdatofaktura", &kreditnota, uaKreditnota, false, {}},
        {"ForfaldsdatogiroFIkort", &faktura, uaFaktura, false, {"01.04.26"}},
        {"Dato", &faktura, uaFaktura, false, {"Dato: 05-03-2026"}},
        {"Debitorkreditornr", &faktura, uaFaktura, false, {"Debitornr. 5"}},
        {"Debitorkreditornr", &faktura, uaOrdre, false, {"Kreditornr. 5"}},
        {"Kreditorsbilagsnr", &faktura, uaFaktura, false, {}},
        {"Belb", &faktura, uaFaktura, false, {"1.234  56"}},
        {"Afsender", &faktura, uaFaktura, false, {"Kvist ApS", "Skovvej 1", "8000 Aarhus C"}},
        {"CVRnummer", &faktura, uaFaktura, false, {"CVR-nr. 12345678"}},
        {"Fakturabrugerfelt1", &faktura, uaFaktura, false, {"Sag: R-17"}},
        {"Fakturabrugerfelt1", &faktura, uaFaktura, true, {"R-17"}},
        {"Fakturabrugerfelt7", &faktura, uaFaktura, false, {}},
        // An empty user field on the layout still prints its caption.
        {"Fakturabrugerfelt2", &faktura, uaFaktura, false, {"Rekvisitionsnr.: "}},
        {"Fakturabrugerfelt2", &faktura, uaFaktura, true, {""}},
        {"Bilagsnavn", &kreditnota, uaKreditnota, true, {"Kreditnota"}},
        {"Fakturamomsbelb", &faktura, uaFaktura, false, {"Moms: 50,00"}},
        {"Rumfang", &faktura, uaFaktura, false, {"Rumfang: 0,000"}},
        {"Ukendt", &faktura, uaFaktura, false, {}},
    };
    for (const auto& [k, b, art, uden, ud] : tilfaelde)
        EXPECT_EQ(vaerdi(k, *b, art, uden), ud) << k.toStdString() << " " << art;

    // A card output: the recipient from the card, the delivery address from its field 17.
    EXPECT_EQ(vaerdi("Modtager", kortet, uaKuvert),
              QStringList({"Hansen A/S", "Att.: Bo Hansen", "Gade 2", "2. sal", "8000 Aarhus C"}));
    EXPECT_EQ(vaerdi("Leveringsadresse", kortet, uaKuvert), QStringList({"Leveringsadresse", "Lager, port 3"}));
    // A delivery address stored as one empty line (as an empty memo once was) is no address: no label.
    {
        TFakturaTekster t;
        t[1] = SkrivKommatekst({""});
        GemFakturaTekster(faktura.Id, 0, t, mappe, tekster);
        const QStringList l = vaerdi("Leveringsadresse", faktura, uaFaktura);
        EXPECT_FALSE(l.contains(QStringLiteral("Leveringsadresse"))) << l.join('|').toStdString();
    }
    EXPECT_TRUE(vaerdi("Modtager", kortet, uaKuvert, false, 99).isEmpty());

    // The payment slip's code line and the amount's check digits: a card's slip has invoice number
    // 0; the layout chooses the identifier (none below 1: the set's choice) and the account.
    e.Giroart = "+71";
    e.IDCifre = "15";
    e.BetId = 1;
    e.Krednr = "87654321";
    skrivLayout("Felter", {"Papir=A4", "OCRValg=0", "OCRNr=1"});
    EXPECT_EQ(vaerdi("OCRlinje", kortet, uaIndbetalingskort), QStringList{OCRLinje("+71", 15, "87654321", 5)});
    EXPECT_EQ(vaerdi("Fakturanummer", kortet, uaIndbetalingskort), QStringList{""});
    skrivLayout("Felter", {"Papir=A4", "OCRValg=1", "OCRNr=0"});
    EXPECT_EQ(vaerdi("OCRlinje", faktura, uaIndbetalingskort), QStringList{OCRLinje("+71", 15, "1234567", 1043)});
    EXPECT_TRUE(vaerdi("OCRlinje", faktura, uaIndbetalingskort).value(0).startsWith("+71<"));
    skrivLayout("Felter", {"Papir=A4", "OCRValg=x", "OCRNr=0"});
    EXPECT_EQ(vaerdi("OCRlinje", faktura, uaIndbetalingskort), QStringList{OCRLinje("+71", 15, "1234567", 0)});
    // A layout naming no account (the shipped ones) takes the set's choice of account.
    skrivLayout("Felter", {"Papir=A4", "OCRValg=0"});
    for (const auto& [betKonto, konto] : {std::pair{1, "87654321"}, std::pair{0, "1234567"}}) {
        e.BetKonto = betKonto;
        EXPECT_EQ(vaerdi("OCRlinje", kortet, uaIndbetalingskort), QStringList{OCRLinje("+71", 15, konto, 5)})
            << betKonto;
    }
    EXPECT_EQ(vaerdi("Belbcheckcifre", faktura, uaIndbetalingskort), QStringList{Modulus97Kontrol(123456)});

    // Labels off: the type name stays, the number and the VAT amount come bare.
    skrivLayout("Felter", {"Papir=A4", "Etiket=0"});
    EXPECT_EQ(vaerdi("Fakturanummer", faktura, uaFaktura), QStringList{"1043"});
    EXPECT_EQ(vaerdi("Bilagsnavn", faktura, uaFaktura), QStringList{"Faktura"});
    EXPECT_EQ(vaerdi("Fakturamomsbelb", faktura, uaFaktura), QStringList{"50,00"});

    EXPECT_EQ(HentFirmaoplysningerTekst(BilagsTekster(), true, e),
              QString("Telefon11223344\r\nGiro/konto 21234567\r\nKreditornr.87654321\r\nE-mailpost@kvist.dk"));
    EXPECT_EQ(HentFirmaoplysninger(BilagsTekster(), false, e),
              QStringList({"11223344", "1234567", "87654321", "post@kvist.dk"}));
}

// The documents of one print action share what it reads once (layouts, labels, the lines files'
// readers): each still gets exactly the elements it gets on its own, whatever layout, side,
// language or document came before it.
TEST_F(DokumentElementTest, DocumentsSharingARunsStoreGetTheElementsTheyGetAlone) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), m.formularer() + "Standardfaktura.fds"));
    skrivLayout("Tekst", tabelLayout({"KolTitler=1", "Linier=1", "Sum=1"}));
    TFakturaRec engelsk = faktura;
    engelsk.Sprog = 1;
    struct Tilfaelde {
        QString design;
        int art;
        const TFakturaRec* bilag;
    };
    const std::vector<Tilfaelde> koersel{{"Standardfaktura", uaFaktura, &faktura},
                                         {"Tekst", uaKreditnota, &kreditnota},
                                         {"Standardfaktura", uaFaktura, &engelsk},
                                         {"Tekst", uaFaktura, &faktura},
                                         {"Standardfaktura", uaKreditnota, &kreditnota}};
    std::vector<QList<TDesignElement>> alene;
    for (const Tilfaelde& t : koersel)
        alene.push_back(byg(t.design, t.art, *t.bilag));
    kilde.lager = std::make_shared<TUdskriftLager>();
    for (size_t i = 0; i < koersel.size(); ++i) {
        const QList<TDesignElement> faelles = byg(koersel[i].design, koersel[i].art, *koersel[i].bilag);
        EXPECT_FALSE(faelles.isEmpty()) << i;
        EXPECT_EQ(faelles, alene[i]) << i;
    }
    kilde.lager.reset();
}

// The user fields of the shipped invoice print the settings' captions, and print them the same
// after the label editor's first OK has made the user's own label file.
TEST_F(DokumentElementTest, UserFieldCaptionsStayWhenTheLabelEditorSaves) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), m.formularer() + "Standardfaktura.fds"));
    for (int i = 0; i < 6; ++i)
        kilde.brugerfeltTitler[size_t(i)] = LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(i + 1));
    TFakturaTekster t;
    const int felt[6] = {4, 5, 9, 10, 11, 12};
    for (int i = 0; i < 6; ++i)
        t[size_t(felt[i])] = QStringLiteral("V%1").arg(i + 1);
    GemFakturaTekster(faktura.Id, 0, t, mappe, tekster);
    const auto udskrift = [&] {
        QStringList ud;
        for (const TDesignElement& x : byg("Standardfaktura", uaFaktura, faktura))
            if (x.Kode == 0) ud << linjerAf(x);
        TUdData job;
        job.Design = "Standardfaktura";
        TDesignBygning b(kilde, 5, faktura, QString(), UdPdfFil, uaFaktura, job);
        for (int i = 1; i <= 6; ++i)
            b.DesignfeltVaerdi(ud, QStringLiteral("Fakturabrugerfelt%1").arg(i), b.Etiketter(), false);
        return ud;
    };
    const QStringList foer = udskrift();
    EXPECT_TRUE(foer.contains(QStringLiteral("CVR-nr.: V4"))) << foer.join('|').toStdString();
    for (const char* l : {"V1", "Rekvisitionsnr.: V2", "Deres ref.: V3", "EAN-lokationsnr.: V5", "Intern konto: V6"})
        EXPECT_TRUE(foer.contains(QString::fromUtf8(l))) << l;

    const QString bruger = m.env.dataFolder() + "Brugerdata/etiket.dat";
    ASSERT_FALSE(QFileInfo::exists(bruger));
    GemTekstKolonner(TTeksterTilstand::Etiketter,
                     TekstKolonner(LaesEtiketfil(), TTeksterTilstand::Etiketter, 5));
    ASSERT_TRUE(QFileInfo::exists(bruger));
    EXPECT_EQ(udskrift(), foer);
}

// Tags in texts: a value stays in the line of its tag even when it holds a comma (also in a line
// that holds nothing else, which a comma text keeps unquoted); the reminder
// dates, the fee and the interest; the card's e-mail.
TEST_F(DokumentElementTest, TagValuesWithCommasStayInTheirLine) {
    skrivLayout("Felter", {"Papir=A4", "Etiket=1"});
    TUdData job;
    job.Design = "Felter";
    job.Gebyr = 123456;
    job.Morarente = 1.5;
    faktura.Paamindelse = 10;
    TDesignBygning byg(kilde, 5, faktura, QString(), UdPdfFil, uaPaamindelse, job);
    QStringList linjer{"Gebyr: [#DunFee] kr., rente [#OverdueInterest] % ([#overdueinterest])", "Til:[#Email]", "[#DunFee]", "[#Modtager] og [#MODTAGER]",
                       "Påmindet [#ReminderDate], rykket [#Dun1Date].", "Sidste linje"};
    byg.ErstatTekstfelter(linjer);
    EXPECT_EQ(linjer, QStringList({"Gebyr: 1.234,56 kr., rente 1,5 % (1,5)", "Til:bo@hansen.dk, eva@hansen.dk", "1.234,56",
                                   "Hansen A/S, Gade 2, 8000 Aarhus C og Hansen A/S, Gade 2, 8000 Aarhus C",
                                   "Påmindet 26-03-2026, rykket .", "Sidste linje"}));
}

// Fixed texts: wrapped by words to the room; a word wider than the room is cut at the room (no text
// left out); no room at all gives the warning and no element.
TEST_F(DokumentElementTest, FixedTextsWrapCutOverWideWordsAndNeedRoom) {
    const QString ord = QString(80, u'M');
    skrivLayout("Fast", QStringList{"Papir=A4", "HoejreMargin=10", "Tekst1_0=\"Kort linje\",\"Et " + ord + " slut\""} +
                            feltLinjer("Fasttekst1", 150, 250) + QStringList{"Felter=Fasttekst1"});
    QList<TDesignElement> l = byg("Fast", uaFaktura, faktura);
    QList<TDesignElement> f = afKlasse(l, 6);
    ASSERT_EQ(f.size(), 1);
    const int plads = 793 - px(10) - px(150);
    const QStringList r = linjerAf(f[0]);
    ASSERT_GE(r.size(), 4);
    EXPECT_EQ(r[0], "Kort linje");
    EXPECT_EQ(r[1], "Et");
    EXPECT_EQ(r.mid(2).join("").remove(u' '), ord + "slut"); // nothing of the word is left out
    for (const QString& s : r)
        EXPECT_LE(bredde(s), plads) << s.toStdString();
    EXPECT_TRUE(svarer.spurgt().empty());

    // A layout placed beyond the room refuses the text with the warning; the output goes on.
    skrivLayout("Fast", QStringList{"Papir=A4", "Tekst1_0=Hej"} + feltLinjer("Fasttekst1", 205, 250) +
                            feltLinjer("Dato", 10, 10) + QStringList{"Felter=Dato,Fasttekst1"});
    std::optional<QString> titel;
    l = byg("Fast", uaFaktura, faktura, UdPdfFil, 5, &titel);
    EXPECT_TRUE(titel.has_value());
    EXPECT_EQ(afKlasse(l, 6).size(), 1);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QString("Der er ikke plads til designelementet \"Fasttekst1\". Forøg højremargin på "
                                                "designformularen."));
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
}

// "Beløb" moves right by the characters its comma text is short of ten; stand-alone invoice amounts
// with a fixed right edge share one X when they come within 10 pixels.
TEST_F(DokumentElementTest, AmountFieldsShiftAndAlign) {
    skrivLayout("Beloeb", QStringList{"Papir=A4"} + feltLinjer("Belb", 20, 20) + QStringList{"Felter=Belb"});
    TUdData job;
    job.Beloeb = 123456;
    QList<TDesignElement> l = byg("Beloeb", uaIndbetalingskort, faktura, UdPdfFil, 5, nullptr, job);
    ASSERT_EQ(afKlasse(l, 6).size(), 1);
    EXPECT_EQ(afKlasse(l, 6)[0].Tekst, QString("\"1.234,56\""));
    EXPECT_EQ(afKlasse(l, 6)[0].X, px(20));
    job.Beloeb = 23456;
    l = byg("Beloeb", uaIndbetalingskort, faktura, UdPdfFil, 5, nullptr, job);
    EXPECT_EQ(afKlasse(l, 6)[0].X, px(20) + 2 * bredde("0"));

    // Two amounts whose computed right-edge X differ by under 10 pixels, and by 10 or more.
    const int w1 = bredde("I alt: 1.495,00"), w2 = bredde("Netto: 1.196,00");
    std::optional<int> naer, fjern;
    for (int mm = 30; mm < 60 && (!naer || !fjern); ++mm) {
        const int diff = std::abs((px(mm) + w2) - (px(40) + w1));
        if (diff > 0 && diff < 10 && !naer) naer = mm;
        if (diff >= 10 && !fjern) fjern = mm;
    }
    ASSERT_TRUE(naer && fjern);
    for (const auto& [mm, samme] : {std::pair{*naer, true}, std::pair{*fjern, false}}) {
        skrivLayout("Beloeb", QStringList{"Papir=A4", "Etiket=1"} +
                                  feltLinjer("Fakturabelb", 40, 200, {"FixRightEdge=1"}) +
                                  feltLinjer("Fakturanettobelb", mm, 210, {"FixRightEdge=1"}) +
                                  QStringList{"Felter=Fakturabelb,Fakturanettobelb"});
        l = byg("Beloeb", uaFaktura, faktura);
        const QList<TDesignElement> f = afKlasse(l, 6);
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(linjerAf(f[0]), QStringList{"I alt: "});
        EXPECT_EQ(linjerAf(f[1]), QStringList{"550,00"});
        EXPECT_EQ(linjerAf(f[3]), QStringList{"500,00"});
        EXPECT_EQ(f[0].X, f[1].X);
        EXPECT_EQ(f[1].X + f[1].Bredde, px(40) + w1); // the amount ends where the sample would
        EXPECT_EQ(f[2].X == f[0].X, samme) << mm;
    }
}

// What stops a build and what does not.
TEST_F(DokumentElementTest, FailuresStopWithAMessageAndAnEmptyLayoutGivesTheMarker) {
    std::optional<QString> titel;
    QList<TDesignElement> l = byg("Findes ikke", uaFaktura, faktura, UdPdfFil, 5, &titel);
    EXPECT_FALSE(titel);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains("Findes ikke.fds")) << svarer.spurgt()[0].tekst.toStdString();
    EXPECT_EQ(svarer.spurgt()[0].titel, QString("Fejl"));

    svarer.nulstil();
    skrivLayout("Skidt", QStringList{"Papir=A4", "DatoX=1O", "DatoY=5", "Felter=Dato"});
    byg("Skidt", uaFaktura, faktura, UdPdfFil, 5, &titel);
    EXPECT_FALSE(titel);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains("\"1O\"") && svarer.spurgt()[0].tekst.contains("DatoX"));

    svarer.nulstil();
    skrivLayout("Tom", {"Papir=A4", "GentagDesign=0"});
    l = byg("Tom", uaFaktura, faktura, UdPdfFil, 5, &titel);
    EXPECT_TRUE(titel);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Kode, KodeGentagDesign);
    EXPECT_FALSE(l[0].Gentag);
    EXPECT_TRUE(svarer.spurgt().empty());

    // A document without lines has no table, totals or rules.
    skrivLayout("Tabel", tabelLayout({"Linier=1", "Sum=1", "KolTitler=1"}));
    TFakturaRec tom = faktura;
    tom.Id = 55;
    l = byg("Tabel", uaFaktura, tom);
    EXPECT_EQ(l.size(), 1);
}

// The statement: titles without the voucher, texts cut (not wrapped), nothing without rows.
TEST_F(DokumentElementTest, StatementTable) {
    skrivLayout("Udtog", QStringList{"Papir=A4", "HoejreMargin=10", "KolTitler=1", "Linier=1"} +
                             feltLinjer("Kontoudtog", 20, 60) + QStringList{"Felter=Kontoudtog"});
    const QString lang = "Faktura 1043 " + QString(120, u'x');
    kilde.kontoudtogLinjer = [&](const TUdData&, int) -> std::optional<QStringList> {
        return QStringList{SkrivKommatekst({"02-03-2026", "1043", lang, "550,00", "", "550,00"}),
                           SkrivKommatekst({"10-03-2026", "17", "Indbetaling", "", "550,00", "0,00"})};
    };
    QList<TDesignElement> l = byg("Udtog", uaKontoudtog, TFakturaRec{}, UdPdfFil);
    QList<TDesignElement> k = afKlasse(l, 3);
    ASSERT_EQ(k.size(), 5);
    EXPECT_EQ(linjerAf(k[0]), QStringList({"Dato", " ", "02-03-2026", "10-03-2026"}));
    EXPECT_EQ(linjerAf(k[1]), QStringList({"Saldo", " ", "550,00", "0,00"}));
    EXPECT_EQ(k[1].X + k[1].Bredde, 793 - px(10));
    EXPECT_EQ(linjerAf(k[3]).value(0), QString("Debet"));
    const QStringList tekst = linjerAf(k[4]);
    ASSERT_EQ(tekst.size(), 4);
    EXPECT_TRUE(lang.startsWith(tekst[2]) && tekst[2].size() < lang.size());
    EXPECT_LE(bredde(tekst[2]), k[4].Bredde);
    EXPECT_EQ(afKlasse(l, 4).size(), 2);

    // Plain text: the voucher is not shown.
    l = byg("Udtog", uaKontoudtog, TFakturaRec{}, UdEmailTekst);
    k = afKlasse(l, 3);
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(linjerAf(k[0]).value(3), QString("10-03-2026   Indbetaling      550,00   0,00"));

    kilde.kontoudtogLinjer = [](const TUdData&, int) { return std::optional<QStringList>(); };
    l = byg("Udtog", uaKontoudtog, TFakturaRec{});
    EXPECT_EQ(l.size(), 1);
}

TEST_F(DokumentElementTest, ColumnGapFromStatus) {
    EXPECT_EQ(KolonneafstandFraStatus(mappe, 96), 11);
    m.env.writeFile("saet/status.dat", TekstfilBytes({"KolDist=5"}));
    EXPECT_EQ(KolonneafstandFraStatus(mappe, 96), px(5));
    m.env.writeFile("saet/status.dat", TekstfilBytes({"KolDist=fem"}));
    EXPECT_EQ(KolonneafstandFraStatus(mappe, 96), 11);
}

// The print source over an open set points into the set; the set's own user-field captions win.
TEST(PrintSourceTest, FilledFromTheOpenSet) {
    TRegnskab r;
    r.Egenskaber.Sti = "/tmp/saet/";
    r.Egenskaber.Navn = "Firma 2026";
    r.Kort.KortListe << "1,A";
    ScriptetSvarer svarer;
    TUdskriftKilde k = UdskriftKilde(r, svarer, {"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(k.mappe, QString("/tmp/saet/"));
    EXPECT_EQ(k.egenskaber, &r.Egenskaber);
    EXPECT_EQ(k.kortListe, &r.Kort.KortListe);
    EXPECT_EQ(k.bilagstekster, &r.Bilagstekster);
    EXPECT_EQ(k.titel.saetNavn, QString("Firma 2026"));
    EXPECT_EQ(&k.svarer, &svarer);
    EXPECT_EQ(k.brugerfeltTitler[1], QString("B"));
    r.Egenskaber.OverrideBrugerfelter = true;
    r.Egenskaber.FakEx[1] = "Egen";
    const TUdskriftKilde egne = UdskriftKilde(r, svarer, {"A", "B"});
    EXPECT_EQ(egne.brugerfeltTitler[1], QString("Egen"));
}

} // namespace kvist

namespace kvist {

// The layout's sort and text-row switch; a language without column titles is told once and
// printed with the first language's titles. The program's shared list sort state is left alone.
TEST_F(DokumentElementTest, SortHiddenTextRowsAndMissingTitles) {
    GemFakturalinjer(9, 0, mappe,
                     SkrivKommatekst({bilagslinje({{0, "V2"}, {1, "bog"}, {5, "1,00"}, {8, "1,00"}}),
                                      bilagslinje({{1, "Kun tekst"}}),
                                      bilagslinje({{0, "V3"}, {1, "Æble"}, {8, "2,00"}}),
                                      bilagslinje({{0, "V1"}, {1, "Arm"}, {5, "3,00"}, {8, "3,00"}})}));
    TFakturaRec b = faktura;
    b.Id = 9;
    const QStringList vis{"KolTitler=0", "VareNrKol=1", "AntalKol=0", "EnhedKol=0", "PrisKol=0", "RabatKol=0",
                          "MomsKol=0", "BeloebKol=0"};
    const auto raekker = [&](const QStringList& ekstra) {
        skrivLayout("Sort", tabelLayout(ekstra + vis));
        const QStringList r = linjerAf(afKlasse(byg("Sort", uaFaktura, b, UdEmailTekst), 7).value(0));
        return r.mid(1, r.size() - 2);
    };
    const int foer = globals().ListeSortKolonne;
    globals().ListeSortKolonne = 3;
    EXPECT_EQ(raekker({"SortListItem=Tekst", "HideTextRows=1"}),
              QStringList({"V1  Arm  ", "V2  bog  ", "V3  Æble  "}));
    EXPECT_EQ(raekker({"SortListItem=Varenr."}), QStringList({"  Kun tekst  ", "V1  Arm  ", "V2  bog  ", "V3  Æble  "}));
    EXPECT_EQ(raekker({}), QStringList({"V2  bog  ", "  Kun tekst  ", "V3  Æble  ", "V1  Arm  "}));
    EXPECT_EQ(globals().ListeSortKolonne, 3);
    globals().ListeSortKolonne = foer;
    EXPECT_TRUE(svarer.spurgt().empty());

    // English without item-column titles: the message, then the Danish titles.
    QStringList fil = NavnVaerdiListe::laes(m.program() + "etiket.dat").linjer();
    fil.removeIf([](const QString& l) { return l.startsWith("Varekol_1="); });
    m.env.writeFile("program/etiket.dat", TekstfilBytes(fil));
    b.Sprog = 1;
    skrivLayout("Sort", tabelLayout({"KolTitler=1", "AntalKol=0", "EnhedKol=0", "PrisKol=0", "RabatKol=0", "MomsKol=0"}));
    const QStringList r = linjerAf(afKlasse(byg("Sort", uaFaktura, b, UdEmailTekst), 7).value(0));
    EXPECT_EQ(r.value(0), QString("Varenr.  Tekst  Beløb"));
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(svarer.beskeder()[0], QString("Kvistborg fandt ikke en oversættelse til Engelsk. Bilaget udskrives på Dansk."));
}

// "Firmaoplysninger" of a layout: every company detail of the set's properties that is filled in,
// phone, mobile, fax, bank, giro, creditor number, EAN, e-mail and web address in that order; an
// empty one leaves no line.
TEST(FirmaoplysningerTest, EveryCompanyDetailFilledInIsPrintedInItsPlace) {
    RegnskabsEgenskaber e;
    e.Tlf = QStringLiteral("11223344");
    e.Mobil = QStringLiteral("22334455");
    e.Fax = QStringLiteral("33445566");
    e.Bank = QStringLiteral("1234 0001234567");
    e.Giro = QStringLiteral("1234567");
    e.Krednr = QStringLiteral("87654321");
    e.EAN = QStringLiteral("5790000000001");
    e.Email = QStringLiteral("post@kvist.dk");
    e.WWW = QStringLiteral("www.kvist.dk");
    EXPECT_EQ(HentFirmaoplysninger(BilagsTekster(), false, e),
              (QStringList{"11223344", "22334455", "33445566", "1234 0001234567", "1234567", "87654321",
                           "5790000000001", "post@kvist.dk", "www.kvist.dk"}));
    e.Mobil.clear();
    e.WWW.clear();
    const QStringList linjer = HentFirmaoplysninger(BilagsTekster(), true, e);
    ASSERT_EQ(linjer.size(), 7);
    EXPECT_EQ(linjer[0], "Telefon11223344");
    EXPECT_TRUE(linjer[1].endsWith("33445566")) << linjer[1].toStdString();
    EXPECT_FALSE(linjer[1].startsWith("33445566")) << "the fax number has its label";
}

} // namespace kvist
