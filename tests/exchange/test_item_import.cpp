// The item import: which fields a line fills or overwrites, the price, account and currency rules,
// the flags, the groups it creates and the message after it; and the price import into the price
// adjustment grid, which checks the whole file before it writes a price.
#include <gtest/gtest.h>

#include "cards_items/item_edit.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_adjustment.h"
#include "exchange/item_import.h"
#include "foundation/comma_text.h"

namespace kvist {
namespace {

TImportKilde vareImportTestKilde(const std::vector<QStringList>& linjer) {
    TImportKilde k;
    k.Fil = QStringLiteral("varer.csv");
    for (size_t i = 0; i < linjer.size(); ++i) {
        k.Linjer.push_back(linjer[i]);
        k.Linjenumre.push_back(int(i) + 1);
    }
    return k;
}

// Each mapping column takes the source field of its own number (column 1 field 1, ...), so a test
// line lists the values in column order.
TVareImportValg vareImportTestValg() {
    TVareImportValg v;
    for (int c = 0; c < VareImportKolonner; ++c)
        v.Kolonner[size_t(c)] = QString::number(c + 1);
    v.Salg = true;
    v.Lagerstyring = true;
    v.Valutaer = {QStringLiteral("DKK"), QStringLiteral("EUR")};
    v.KontoFindes = [](const QString& k) { return k == QLatin1String("1010") || k == QLatin1String("2010"); };
    return v;
}

QString vareImportTestVare(const QString& nr, const QString& navn) {
    QStringList f;
    for (int i = 0; i < kVarefelter; ++i)
        f << QString();
    f[0] = nr;
    f[1] = navn;
    f[2] = QStringLiteral("stk");
    f[3] = QStringLiteral("50,00");
    f[8] = QStringLiteral("Gamle");
    f[10] = QStringLiteral("4000");
    f[15] = QStringLiteral("7");
    f[31] = QStringLiteral("110");
    return SkrivKommatekst(f);
}

// A full line: every column lands in its field; prices with two decimals, a `"` in a text stays
// in its field, accounts and currencies kept only when known, flags from the options.
TEST(VareImport, ANewItemFillsEveryMappedField) {
    const TImportKilde kilde = vareImportTestKilde(
        {{QStringLiteral("A\"1"), QStringLiteral("Skrue 5\" lang, rustfri"), QStringLiteral("stk"), QStringLiteral("Skruer"),
          QStringLiteral("12,5"), QStringLiteral("1010"), QStringLiteral("8"), QStringLiteral("EUR"), QStringLiteral("2010"),
          QStringLiteral("Hylde 3"), QStringLiteral("5001"), QStringLiteral("14"), QStringLiteral("2"),
          QStringLiteral("5701234567890"), QStringLiteral("40")}});
    QStringList liste;
    const TVareImportResultat res = ImporterVarer(kilde, vareImportTestValg(), liste);
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(res.Nye, 1);
    const QStringList f = LeesKommatekst(liste.at(0));
    ASSERT_EQ(f.size(), kVarefelter);
    EXPECT_EQ(VarenrAfLinje(liste.at(0)), QStringLiteral("A\"1"));
    const std::vector<std::pair<int, QString>> forventet = {
        {1, QStringLiteral("Skrue 5\" lang, rustfri")}, {2, QStringLiteral("stk")}, {8, QStringLiteral("Skruer")},
        {3, QStringLiteral("12,50")}, {4, QStringLiteral("1010")}, {6, QStringLiteral("8,00")},
        {13, QStringLiteral("EUR")}, {7, QStringLiteral("2010")}, {9, QStringLiteral("Hylde 3")},
        {10, QStringLiteral("5001")}, {11, QStringLiteral("14")}, {12, QStringLiteral("2")},
        {26, QStringLiteral("5701234567890")}, {15, QStringLiteral("40")}, {31, QStringLiteral("011")},
        {27, QString()}, {28, QString()}};
    for (const auto& [felt, vaerdi] : forventet)
        EXPECT_EQ(f.at(felt), vaerdi) << "felt " << felt;
    EXPECT_EQ(res.Besked(), QString());
    EXPECT_EQ(res.Grupper, QStringList{QStringLiteral("Skruer")});
}

// The value rules of the price, account and currency columns.
TEST(VareImport, PriceAccountAndCurrencyRules) {
    struct Tilfaelde {
        int kolonne; // from 0
        QString vaerdi;
        int felt;
        QString forventet;
    };
    const std::vector<Tilfaelde> tabel = {
        {4, QStringLiteral("0,00"), 3, QString()},   {4, QStringLiteral("abc"), 3, QString()},
        {4, QStringLiteral("99,999"), 3, QStringLiteral("100,00")},
        {6, QStringLiteral("0"), 6, QString()},      {6, QStringLiteral("1.234,5"), 6, QStringLiteral("1.234,50")},
        {7, QStringLiteral("EUR"), 13, QStringLiteral("EUR")}, {7, QStringLiteral("XYZ"), 13, QString()},
        {5, QStringLiteral("9999"), 4, QString()},   {8, QStringLiteral("2010"), 7, QStringLiteral("2010")},
    };
    for (const Tilfaelde& t : tabel) {
        QStringList linje;
        for (int c = 0; c < VareImportKolonner; ++c)
            linje << QString();
        linje[0] = QStringLiteral("100");
        linje[t.kolonne] = t.vaerdi;
        QStringList liste;
        ImporterVarer(vareImportTestKilde({linje}), vareImportTestValg(), liste);
        ASSERT_EQ(liste.size(), 1) << t.vaerdi.toStdString();
        EXPECT_EQ(LeesKommatekst(liste.at(0)).at(t.felt), t.forventet) << t.vaerdi.toStdString();
    }
}

// An existing item: passed over silently with overwriting off; with it on only the mapped
// columns change, the flags are rebuilt from the options, and a webshop item is marked changed.
TEST(VareImport, OverwritingChangesOnlyMappedFields) {
    QStringList webshopFelter = LeesKommatekst(vareImportTestVare(QStringLiteral("200"), QStringLiteral("Webvare")));
    webshopFelter[27] = QStringLiteral("1");
    webshopFelter[28] = QStringLiteral("0");
    const QStringList foer = {vareImportTestVare(QStringLiteral("100"), QStringLiteral("Gammelt navn")),
                              SkrivKommatekst(webshopFelter)};
    TVareImportValg valg = vareImportTestValg();
    for (QString& k : valg.Kolonner)
        k.clear();
    valg.Kolonner[0] = QStringLiteral("1");
    valg.Kolonner[1] = QStringLiteral("2");
    valg.Koeb = true;
    valg.Salg = false;
    valg.Lagerstyring = false;
    const TImportKilde kilde = vareImportTestKilde(
        {{QStringLiteral("100"), QStringLiteral("Nyt navn")}, {QStringLiteral("200"), QStringLiteral("Ny webvare")}});

    QStringList liste = foer;
    const TVareImportResultat uden = ImporterVarer(kilde, valg, liste);
    EXPECT_EQ(liste, foer);
    EXPECT_EQ(uden.Besked(), QString());

    valg.Overskriv = true;
    const TVareImportResultat med = ImporterVarer(kilde, valg, liste);
    EXPECT_EQ(med.Overskrevne, 2);
    ASSERT_EQ(liste.size(), 2);
    QStringList gammel = LeesKommatekst(foer.at(0));
    QStringList ny = LeesKommatekst(liste.at(0));
    for (int f = 0; f < kVarefelter; ++f) {
        if (f == 1 || f == 31) continue;
        EXPECT_EQ(ny.at(f), gammel.at(f)) << "felt " << f;
    }
    EXPECT_EQ(ny.at(1), QStringLiteral("Nyt navn"));
    EXPECT_EQ(ny.at(31), QStringLiteral("100"));
    const QStringList web = LeesKommatekst(liste.at(1));
    EXPECT_EQ(web.at(27), QStringLiteral("1"));
    EXPECT_EQ(web.at(28), QStringLiteral("1"));
}

// The supplier field: unmapped, it keeps the record's value unless a supplier is given, which then
// goes into every imported item; the webshop option marks the items as webshop items.
TEST(VareImport, SupplierAndWebshopOptions) {
    TVareImportValg valg = vareImportTestValg();
    valg.Kolonner[10].clear();
    valg.KreditorNr = QStringLiteral("5001");
    valg.Webshop = true;
    valg.Overskriv = true;
    QStringList liste = {vareImportTestVare(QStringLiteral("100"), QStringLiteral("Gammel"))};
    ImporterVarer(vareImportTestKilde({{QStringLiteral("100")}, {QStringLiteral("101")}}), valg, liste);
    ASSERT_EQ(liste.size(), 2);
    for (const QString& l : liste) {
        const QStringList f = LeesKommatekst(l);
        EXPECT_EQ(f.at(10), QStringLiteral("5001"));
        EXPECT_EQ(f.at(27), QStringLiteral("1"));
        EXPECT_EQ(f.at(28), QStringLiteral("1"));
    }
    valg.KreditorNr.clear();
    liste = {vareImportTestVare(QStringLiteral("100"), QStringLiteral("Gammel"))};
    ImporterVarer(vareImportTestKilde({{QStringLiteral("100")}}), valg, liste);
    EXPECT_EQ(LeesKommatekst(liste.at(0)).at(10), QStringLiteral("4000"));
}

// Lines without a number and accounts missing from the chart: counted and told together; the
// accounts listed once each, the items imported without them.
TEST(VareImport, MissingNumbersAndAccountsAreTold) {
    TVareImportValg valg = vareImportTestValg();
    std::vector<QStringList> linjer;
    for (const char* nr : {"1", "", "2", "3", ""}) {
        QStringList l;
        for (int c = 0; c < VareImportKolonner; ++c)
            l << QString();
        l[0] = QString::fromLatin1(nr);
        l[5] = QStringLiteral("9999");
        linjer.push_back(l);
    }
    linjer[2][8] = QStringLiteral("8888");
    QStringList liste;
    const TVareImportResultat res = ImporterVarer(vareImportTestKilde(linjer), valg, liste);
    EXPECT_EQ(liste.size(), 3);
    EXPECT_EQ(res.UdenNummer, 2);
    EXPECT_EQ(res.ManglendeKonti, 4);
    EXPECT_EQ(res.Konti, (QStringList{QStringLiteral("9999"), QStringLiteral("8888")}));
    EXPECT_EQ(res.Besked(),
              QStringLiteral("2 varer indeholdt ikke varenummer og blev derfor ikke importeret.\r\r"
                             "4 varer havde angivet en varesalgs- eller varekøbskonto, som ikke findes i kontoplanen. "
                             "Disse varer blev importeret uden kontonumre.\rOpret de manglende konti, 9999, 8888,  i "
                             "kontoplanen for at importere varerne med kildefilens kontonumre."));
    for (const QString& l : liste)
        EXPECT_EQ(HentFelt(l, 4), QString());
}

TEST(VareImport, NewGroupsKeepTheirSpelling) {
    EXPECT_EQ(NyeVaregrupperEfterImport({QStringLiteral("skruer"), QStringLiteral("SKRUER"), QString(),
                                         QStringLiteral("skruer"), QStringLiteral("Søm"), QStringLiteral("Bolte")},
                                        {QStringLiteral("Søm")}),
              (QStringList{QStringLiteral("skruer"), QStringLiteral("SKRUER"), QStringLiteral("Bolte")}));
}

TEST(VareImport, PreviewShowsTheRecordsColumnsWithoutChangingTheList) {
    TVareImportValg valg = vareImportTestValg();
    valg.Overskriv = true;
    valg.Kolonner[3].clear();
    QStringList liste = {vareImportTestVare(QStringLiteral("100"), QStringLiteral("Gammel"))};
    const QStringList foer = liste;
    std::vector<QStringList> linjer;
    for (int i = 0; i < 5; ++i)
        linjer.push_back({QString::number(99 + i), QStringLiteral("Vare"), QString(), QString(), QStringLiteral("0")});
    linjer.push_back({QString()});
    const std::vector<QStringList> r = VareImportVisning(vareImportTestKilde(linjer), valg, liste, 4);
    EXPECT_EQ(liste, foer);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].at(0), QStringLiteral("100"));
    EXPECT_EQ(r[1].at(1), QStringLiteral("Vare"));
    EXPECT_EQ(r[1].at(3), QStringLiteral("Gamle")); // unmapped on the line: the record's group
    EXPECT_EQ(r[1].at(4), QString());
}

// ---- Prices ---------------------------------------------------------------------------------

TLagerGitter prisImportTestGitter() {
    QStringList varer;
    for (const char* nr : {"ab1", "200", "300"}) {
        QStringList f = LeesKommatekst(vareImportTestVare(QString::fromLatin1(nr), QStringLiteral("Vare")));
        f[14] = SkrivValutapriser({{QStringLiteral("EUR"), QStringLiteral("7,00"), QString(), QString(), QString(),
                                    QString()}});
        varer << SkrivKommatekst(f);
    }
    return OpretPrisgitter(varer, QStringLiteral("DKK"));
}

TEST(PrisImport, TargetColumnByModeAndCurrency) {
    const TLagerGitter g = prisImportTestGitter();
    ASSERT_EQ(g.Titler.size(), 9);
    EXPECT_EQ(PrisImportKolonne(g, true, QStringLiteral("EUR"), QStringLiteral("DKK")), int(PkKoebNy));
    EXPECT_EQ(PrisImportKolonne(g, false, QStringLiteral("DKK"), QStringLiteral("DKK")), int(PkSalgNy));
    EXPECT_EQ(PrisImportKolonne(g, false, QStringLiteral("EUR"), QStringLiteral("DKK")), 8);
    EXPECT_EQ(PrisImportKolonne(g, false, QStringLiteral("SEK"), QStringLiteral("DKK")), -1);
}

// Item numbers match without case; a price is written with two decimals; a line that lacks the
// mapped field or has a price that is no amount names the file and line, and leaves the grid.
TEST(PrisImport, WritesPricesOrNothing) {
    struct Tilfaelde {
        std::vector<QStringList> linjer;
        QString nr, pris;
        QString fejl;         // empty: the prices are written
    };
    const std::vector<Tilfaelde> tabel = {
        {{{QStringLiteral("AB1"), QStringLiteral("12,5")}, {QStringLiteral("300"), QStringLiteral("7")},
          {QStringLiteral("999"), QStringLiteral("1")}},
         QStringLiteral("1"), QStringLiteral("2"), QString()},
        {{{QStringLiteral("AB1"), QStringLiteral("12,5")}, {QStringLiteral("300"), QStringLiteral("12a")}},
         QStringLiteral("1"), QStringLiteral("2"),
         QStringLiteral("Filen varer.csv, linje 2: prisen \"12a\" er ikke et gyldigt beløb.")},
        {{{QStringLiteral("AB1"), QStringLiteral("12,5")}, {QStringLiteral("300")}}, QStringLiteral("1"),
         QStringLiteral("2"), QStringLiteral("Filen varer.csv, linje 2: linjen har ikke feltet 2.")},
        {{{QStringLiteral("AB1"), QStringLiteral("12,5")}}, QStringLiteral("1"), QString(), QString()},
    };
    for (const Tilfaelde& t : tabel) {
        TLagerGitter g = prisImportTestGitter();
        const TLagerGitter foer = g;
        const QString fejl = ImporterPriser(vareImportTestKilde(t.linjer), t.nr, t.pris, PkSalgNy, g);
        EXPECT_EQ(fejl, t.fejl);
        if (!t.fejl.isEmpty() || t.pris.isEmpty()) {
            EXPECT_EQ(g.Raekker, foer.Raekker);
            continue;
        }
        EXPECT_EQ(g.Raekker.at(0).at(PkSalgNy), QStringLiteral("12,50"));
        EXPECT_EQ(g.Raekker.at(1).at(PkSalgNy), foer.Raekker.at(1).at(PkSalgNy));
        EXPECT_EQ(g.Raekker.at(2).at(PkSalgNy), QStringLiteral("7,00"));
    }
}

} // namespace
} // namespace kvist
