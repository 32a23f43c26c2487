// Orders from rows: rows grouped into documents by card and key, the header, lines, texts, stock
// reservation and activity marks of each, the card's terms, currency and language, the messages
// about skipped rows and bills of materials; the due date of a group's terms.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "cards_items/item_lists.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "sets/set_properties.h"

using namespace kvist;

TEST(ForfaldsdatoTest, DaysMonthsAndWorkingDays) {
    const struct {
        int dage, maaneder;
        bool hverdag;
        double dato, forfald;
    } tilfaelde[] = {
        // 28 March is a Saturday: on to Monday.
        {8, 0, true, EncodeDate(2015, 3, 20), EncodeDate(2015, 3, 30)},
        {8, 0, false, EncodeDate(2015, 3, 20), EncodeDate(2015, 3, 28)},
        // The end of the month, and the end of the month plus 30 days.
        {0, 1, true, EncodeDate(2024, 1, 15), EncodeDate(2024, 1, 31)},
        {30, 1, true, EncodeDate(2024, 1, 10), EncodeDate(2024, 3, 1)},
        {0, 2, true, EncodeDate(2024, 9, 15), EncodeDate(2024, 10, 31)},
        // Good Friday, Easter Saturday, Sunday and Monday 2024.
        {8, 0, true, EncodeDate(2024, 3, 21), EncodeDate(2024, 4, 2)},
        {14, 0, true, EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 18)},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(DateToStr(t.dato).toStdString() + " +" + std::to_string(t.dage) + "d " +
                     std::to_string(t.maaneder) + "m");
        TIniStrList ini;
        ini.WriteInteger(QStringLiteral("DebGrp\\A"), QStringLiteral("Antal dage"), t.dage);
        ini.WriteInteger(QStringLiteral("DebGrp\\A"), QString::fromUtf8("Måneder"), t.maaneder);
        ini.WriteBool(QStringLiteral("DebGrp\\A"), QStringLiteral("Hverdag"), t.hverdag);
        EXPECT_EQ(DateToStr(BeregnForfaldsdato(ini, QStringLiteral("DebGrp\\A"), t.dato)), DateToStr(t.forfald));
    }
    // A group without terms: the date itself, moved off the weekend.
    const TIniStrList tom;
    EXPECT_EQ(BeregnForfaldsdato(tom, QStringLiteral("DebGrp\\X"), EncodeDate(2024, 3, 5)), EncodeDate(2024, 3, 5));
    EXPECT_EQ(BeregnForfaldsdato(tom, QString(), EncodeDate(2024, 3, 9)), EncodeDate(2024, 3, 11));
}

namespace {

QString kort(const char* nr, const char* navn, const char* debitor, const char* kreditor, const char* debGruppe,
             const char* kredGruppe) {
    QStringList f(33);
    f[0] = QString::fromUtf8(nr);
    f[1] = QString::fromUtf8(navn);
    f[2] = SkrivKommatekst({"Vej 1"});
    f[3] = QStringLiteral("8000");
    f[4] = QStringLiteral("Aarhus");
    f[7] = QStringLiteral("kort-7");
    f[10] = QString::fromUtf8(debGruppe);
    f[11] = QString::fromUtf8(kredGruppe);
    f[15] = QStringLiteral("kort-15");
    f[17] = QStringLiteral("Levering 2");
    f[19] = QString::fromUtf8(debitor);
    f[20] = QString::fromUtf8(kreditor);
    return SkrivKommatekst(f);
}

// A row: card, item, quantity, key, and further fields by number.
QString raekke(const char* kortnr, const char* varenr, const char* antal, const char* noegle,
               std::initializer_list<std::pair<int, const char*>> andre = {}) {
    QStringList f(kOrdrefelter);
    f[0] = QString::fromUtf8(kortnr);
    f[2] = QString::fromUtf8(varenr);
    f[5] = QString::fromUtf8(antal);
    f[17] = QString::fromUtf8(noegle);
    for (const auto& [i, v] : andre)
        f[i] = QString::fromUtf8(v);
    return SkrivKommatekst(f);
}

struct OrdreSaet : test::OrdreKontekstSaet {
    QList<std::pair<qint32, bool>> markeret;
    QList<std::pair<int, qint32>> sidsteId;

    OrdreSaet() : OrdreKontekstSaet(EncodeDate(2024, 3, 4)) { // a Monday
        kontoplan.tilfoejLinje({"2000", "Køb", "Drift", "", "", "", "", "0,00", "", "0"});
        kortListe = {kort("1001", "Hansen ApS", "100001", "200001", "A", "K"),
                     kort("1002", "Jensen", "100002", "", "B", "")};
        varer.VareListe = {
            test::Varepost(
                {{0, "A1"}, {1, "Æble"}, {2, "stk"}, {3, "10,00"}, {4, "1000"}, {6, "6,00"}, {7, "2000"}}),
            test::Varepost({{0, "S1"},
                            {1, "Sæt"},
                            {3, "50,00"},
                            {4, "1000"},
                            {24, "1"},
                            {25, SkrivKommatekst({"A1,2"})}}),
            test::Varepost({{0, "S2"},
                            {1, "Kasse"},
                            {3, "5,00"},
                            {4, "1000"},
                            {24, "2"},
                            {25, SkrivKommatekst({"A1,3"})}}),
        };
        ini.WriteInteger(QStringLiteral("DebGrp\\A"), QStringLiteral("Antal dage"), 8);
        ini.WriteInteger(QStringLiteral("DebGrp\\A"), QStringLiteral("Sprogkode"), 2);
        ini.WriteString(QStringLiteral("DebGrp\\B"), QStringLiteral("Valuta"), QStringLiteral("EUR"));
        ini.WriteInteger(QStringLiteral("KredGrp\\K"), QStringLiteral("Antal dage"), 30);

        k.Linjer.HentKurs = [](const QString& v) { return v == QStringLiteral("EUR") ? 745.5 : 100.0; };
        k.Valutaer = {QStringLiteral("DKK"), QStringLiteral("EUR"), QStringLiteral("SEK")};
        k.BrugerfeltKortfelt = {7, -1, -1, -1, -1, 15};
        k.GemSidsteBilagId = [this](int art, qint32 id) { sidsteId.append({art, id}); };
        k.OpdaterAktiviteter = [this](qint32 id, qint64, const QString&, const QString&, bool kredit, bool) {
            markeret.append({id, kredit});
        };
    }

    QStringList linjer(const TFakturaRec& r) const {
        return LeesKommatekst(HentFakturalinjer(r.Id, r.Type, mappe));
    }
    TFakturaTekster tekst(const TFakturaRec& r) const {
        TFakturaTekster t;
        EXPECT_TRUE(HentFakturaTekster(r.Id, r.Type, QString(), tekster, t));
        return t;
    }
};

} // namespace

TEST(OrdrerTest, RowsBecomeDocumentsByCardAndKey) {
    const QString raekker = SkrivKommatekst({raekke("1001", "A1", "2", "A"), raekke("1001", "A1", "1", "A"),
                                             raekke("1001", "A1", "1", ""), raekke("1001", "A1", "3", "B"),
                                             raekke("1002", "A1", "1", "B")});
    const struct {
        bool enPrRaekke;
        int antal;
    } tilfaelde[] = {{false, 3}, {true, 5}};
    for (const auto& t : tilfaelde) {
        OrdreSaet s;
        ScriptetSvarer svarer;
        EXPECT_EQ(OpretOrdrer(raekker, 0, t.enPrRaekke, false, true, s.k, svarer), t.antal);
        ASSERT_EQ(s.salg.size(), size_t(t.antal));
        EXPECT_TRUE(svarer.spurgt().empty());
        // Stored as in memory, one id after the other.
        TFakturaListe paaDisk, koeb;
        BilagTekster tekster;
        QStringList fejl;
        ASSERT_TRUE(IndlaesBilag(s.mappe, paaDisk, koeb, tekster, fejl));
        EXPECT_EQ(paaDisk, s.salg);
        for (int i = 0; i < t.antal; ++i) {
            EXPECT_EQ(s.salg[size_t(i)].Id, i + 1);
            EXPECT_EQ(s.sidsteId.at(i), (std::pair<int, qint32>{0, i + 1}));
            EXPECT_EQ(s.markeret.at(i), (std::pair<qint32, bool>{i + 1, false}));
        }
        if (!t.enPrRaekke) {
            EXPECT_EQ(s.linjer(s.salg[0]).size(), 3);
            EXPECT_EQ(s.linjer(s.salg[1]).size(), 1);
        }
        // Every unit is reserved.
        EXPECT_EQ(HentFelt(s.varer.VareListe.at(0), 16), "8");
    }
}

TEST(OrdrerTest, AnOrdersHeaderLinesAndTextsComeFromTheRowsTheCardAndItsGroup) {
    OrdreSaet s;
    ScriptetSvarer svarer;
    const QString raekker = SkrivKommatekst({
        raekke("1001", "A1", "2", "A", {{1, "Ole"}, {11, "u1"}, {16, "\xc2\xa4"}, {18, "15-3-2024"}, {22, "Hej"},
                                        {20, "7"}, {21, "AKT-9"}}),
        // Text, price, account and unit given: no item lookup.
        raekke("1001", "S1", "1", "A", {{3, "Egen tekst"}, {4, "1000"}, {6, "stk"}, {7, "3"}, {22, "\xc2\xa4"},
                                        {23, "t6"}}),
        raekke("1002", "A1", "1", "Z", {{9, "NOK"}, {10, "3"}}),
    });
    ASSERT_EQ(OpretOrdrer(raekker, 0, false, false, true, s.k, svarer), 2);

    const TFakturaRec& a = s.salg[0];
    EXPECT_EQ(a.Fakturanr, 0);
    EXPECT_EQ(a.Konto, 100001u);
    EXPECT_EQ(a.Type, 0);
    EXPECT_EQ(a.Dato, EncodeDate(2024, 3, 15));
    // Eight days from the document's date: 23 March is a Saturday.
    EXPECT_EQ(a.Forfald, EncodeDate(2024, 3, 25));
    EXPECT_EQ(a.Sprog, 2);
    EXPECT_EQ(a.Valuta, "DKK");
    EXPECT_EQ(a.Kurs, 100);
    // 2 x 10,00 and 1 x 3,00 at 25 %.
    EXPECT_EQ(a.Moms, 575);
    EXPECT_EQ(a.Brutto, 2875);
    EXPECT_EQ(a.Saldo, 2875);
    EXPECT_EQ(a.KredFakNr, 0u);

    const QStringList la = s.linjer(a);
    ASSERT_EQ(la.size(), 2);
    EXPECT_EQ(LeesKommatekst(la[0]).mid(0, 11),
              QStringList({"A1", "Æble", "1000", "2", "stk", "10,00", "", "5,00", "20,00", "25,00", "25"}));
    EXPECT_EQ(HentFelt(la[0], 13), "7");
    EXPECT_EQ(HentFelt(la[0], 14), "AKT-9");
    EXPECT_EQ(HentFelt(la[0], 15), "6,00");
    EXPECT_EQ(HentFelt(la[1], 1), "Egen tekst");
    EXPECT_EQ(HentFelt(la[1], 11), ""); // not looked up, so no bill marker
    EXPECT_EQ(HentFelt(la[1], 15), "");

    const TFakturaTekster ta = s.tekst(a);
    EXPECT_EQ(LeesKommatekst(ta[0]).first(), "Hansen ApS");
    EXPECT_TRUE(LeesKommatekst(ta[0]).at(1).contains("Ole"));
    EXPECT_EQ(ta[1], "Levering 2");
    EXPECT_EQ(LeesKommatekst(ta[2]), QStringList{"Hej"});
    EXPECT_EQ(ta[4], "u1");
    EXPECT_EQ(ta[6], "t6");
    EXPECT_EQ(ta[8], "kort-15");
    // User field 6 is mapped to card field 15; "¤" outside an import is taken as it stands.
    EXPECT_EQ(ta[12], "\xc2\xa4");

    // The second card's group gives the currency when the row's is unknown, and its rate.
    const TFakturaRec& b = s.salg[1];
    EXPECT_EQ(b.Konto, 100002u);
    EXPECT_EQ(b.Valuta, "EUR");
    EXPECT_EQ(b.Kurs, 745.5);
    EXPECT_EQ(b.Sprog, 3);
    EXPECT_EQ(b.Dato, s.k.Idag);
    EXPECT_EQ(b.Forfald, s.k.Idag);
    EXPECT_EQ(s.tekst(b)[4], "kort-7"); // user field 1 from card field 7
}

// Without a due date the group's terms count from today (Monday 4 March), not from an earlier
// date of the row; a row dated later counts from its own date; a given due date stands.
TEST(OrdrerTest, TheTermsCountFromTodayOrFromALaterDate) {
    const struct {
        const char* dato;
        const char* forfald;
        double ventet;
    } tilfaelde[] = {{"1-3-2024", "", EncodeDate(2024, 3, 12)},
                     {"", "", EncodeDate(2024, 3, 12)},
                     {"15-3-2024", "", EncodeDate(2024, 3, 25)},
                     {"1-3-2024", "5-3-2024", EncodeDate(2024, 3, 5)}};
    for (const auto& t : tilfaelde) {
        OrdreSaet s;
        ScriptetSvarer svarer;
        ASSERT_EQ(OpretOrdrer(SkrivKommatekst({raekke("1001", "A1", "1", "A", {{18, t.dato}, {19, t.forfald}})}), 0,
                              false, false, true, s.k, svarer),
                  1);
        EXPECT_EQ(DateToStr(s.salg[0].Forfald), DateToStr(t.ventet)) << t.dato << " " << t.forfald;
    }
}

TEST(OrdrerTest, UnknownCardsSkippedRowsKeysAndBillsOfMaterials) {
    {
        // Purchase orders by creditor number: the key is the supplier's voucher number.
        OrdreSaet s;
        ScriptetSvarer svarer;
        EXPECT_EQ(OpretOrdrer(SkrivKommatekst({raekke("200001", "A1", "5", "4711"), raekke("", "A1", "1", "x"),
                                               raekke("", "A1", "1", "y"), raekke("999", "A1", "1", "4712")}),
                              2, false, false, false, s.k, svarer),
                  2);
        ASSERT_EQ(s.koeb.size(), 2u);
        EXPECT_TRUE(s.salg.empty());
        EXPECT_EQ(s.koeb[0].KredFakNr, 4711u);
        EXPECT_EQ(s.koeb[0].Konto, 200001u);
        EXPECT_EQ(s.koeb[0].Forfald, EncodeDate(2024, 4, 3)); // 30 days from the group
        EXPECT_EQ(HentFelt(s.linjer(s.koeb[0])[0], 5), "6,00"); // the purchase price
        EXPECT_EQ(HentFelt(s.linjer(s.koeb[0])[0], 2), "2000");
        // An unknown card still gives a document, without account or the earlier card's values.
        EXPECT_EQ(s.koeb[1].Konto, 0u);
        EXPECT_EQ(s.tekst(s.koeb[1])[0], "");
        EXPECT_EQ(HentFelt(s.varer.VareListe.at(0), 17), "6");
        EXPECT_EQ(svarer.beskeder(),
                  QStringList{"2 poster havde ikke angivet debitor/kreditor og blev ikke overført til en ordre."});
    }
    {
        // A sales order with the same key stores no voucher number; an import warns about a bill it
        // does not expand, and marks the one it does.
        OrdreSaet s;
        ScriptetSvarer svarer;
        EXPECT_EQ(OpretOrdrer(SkrivKommatekst({raekke("1001", "S1", "1", "4711", {{11, ""}, {12, "\xc2\xa4"}}),
                                               raekke("1001", "S2", "1", "4711")}),
                              0, false, true, true, s.k, svarer),
                  1);
        EXPECT_EQ(s.salg[0].KredFakNr, 0u);
        const QStringList l = s.linjer(s.salg[0]);
        EXPECT_EQ(HentFelt(l[0], 11), "V1");
        EXPECT_EQ(HentFelt(l[1], 11), "");
        // The bill's component is reserved through it.
        EXPECT_EQ(HentFelt(s.varer.VareListe.at(0), 16), "2");
        // In an import "¤" takes the card's field and an empty value stays empty.
        EXPECT_EQ(s.tekst(s.salg[0])[4], "");
        EXPECT_EQ(svarer.beskeder(),
                  QStringList{QString::fromUtf8(
                      "Der blev importeret varer, som indeholder styklister.\rDu bør tjekke de importerede ordrer, "
                      "før de bogføres, da styklister ikke understøttes i forbindelse med import.")});
    }
}

TEST(OrdrerTest, AHeaderThatCannotBeWrittenLeavesNoDocument) {
    OrdreSaet s;
    // A folder where the header file should be: the append fails.
    ASSERT_TRUE(QDir().mkpath(FakturafilNavn(s.mappe, 0)));
    ScriptetSvarer svarer;
    const QStringList foer = s.varer.VareListe;
    EXPECT_THROW(OpretOrdrer(SkrivKommatekst({raekke("1001", "A1", "2", "A")}), 0, false, false, true, s.k, svarer),
                 FileError);
    EXPECT_TRUE(s.salg.empty());
    EXPECT_EQ(s.varer.VareListe, foer);
    EXPECT_TRUE(s.markeret.isEmpty());
}

TEST(OrdrerTest, ANewHeaderNeverReusesAnIdInTheList) {
    OrdreSaet s;
    TFakturaRec gammel;
    gammel.Id = 41;
    s.salg.push_back(gammel);
    const TFakturaRec r = BygFakturaRec(100001, 0, 1, 2, 12500, 2500, 1, QStringLiteral("EURO"), 0, s.k);
    EXPECT_EQ(r.Id, 42);
    EXPECT_EQ(r.Valuta, "EUR");
    EXPECT_EQ(r.Kurs, 745.5);
    EXPECT_EQ(r.Saldo, 12500);
    EXPECT_EQ(r.Flag, 0);
    s.k.FakturaInklMoms = true;
    EXPECT_EQ(BygFakturaRec(1, 0, 1, 2, 0, 0, 0, "DKK", 2, s.k).Flag, 0x02);
}
