// The webshop's order import: an order becomes a card and an unposted sales invoice; the failed
// orders and the last order number in "status.dat"; error 919; a refused card; the known
// customer's card with and without updating; the checks of an order's invoice; service texts kept
// as data; the quantity and price texts; the settings an import needs; an import killed at every
// call.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "common/fixture.h"
#include "common/kill_at_call.h"
#include "common/qt_print.h"
#include "exchange/webshop_fixture.h"
#include "exchange/webshop_texts.h"
#include "foundation/comma_text.h"
#include "foundation/document_header.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"

using namespace kvist;

namespace {

QString resultat(const char* nr, const QString& tekst) {
    return SkrivKommatekst({QString::fromLatin1(nr), QStringLiteral("Fejl"), tekst, QString()});
}

} // namespace

TEST(WebshopOrdreTest, OrderBecomesCardAndUnpostedInvoice) {
    test::WebshopSaet s;
    test::WebshopOnline w;
    TWebshopOrdre o = test::WebshopOrdre(11, 500);
    o.Kortbetaling = true;
    o.Tekster[11] = QStringLiteral("REF-9");
    o.Tekster[19] = QStringLiteral("Holm ApS");
    o.Tekster[12] = QStringLiteral("12345678");
    o.Tekster[25] = QStringLiteral("Eva");
    o.Tekster[26] = QStringLiteral("Holm");
    o.Tekster[27] = QStringLiteral("Lager 2");
    o.Tekster[29] = QStringLiteral(" 8200");
    o.Tekster[30] = QStringLiteral("Aarhus N");
    // Freight of 50.00 including 10.00 VAT: 40,00 on the booking table's freight item.
    o.Tekster[6] = QStringLiteral("Pakke");
    o.Tekster[32] = QStringLiteral("50.00");
    o.Tekster[35] = QStringLiteral("25");
    o.Tekster[36] = QStringLiteral("10.00");
    o.Tekster[43] = QStringLiteral("300.00");
    w.ordre(o);
    s.saetStatus("WebshopLastOrderNoImport", QStringLiteral("10"));

    const TWebshopImportResultat r = ImporterWebshopOrdrer(*w.ordrekilde(), s.import, s.svarer);
    EXPECT_EQ(r.Resultatlinjer, QStringList());
    EXPECT_EQ(r.Indlaest, 1);
    EXPECT_EQ(s.status("WebshopLastOrderNoImport"), "11");
    EXPECT_EQ(s.status("WebshopFailedOrderImport"), "");
    // One order request serves the import; no password goes with it.
    EXPECT_EQ(w.standin.Log({"CGetOrder_Create"}).size(), 1);
    EXPECT_TRUE(w.standin.Log({"NOCWebServiceUserinfo_SetPassword"}).isEmpty());

    // The card: a debtor of the webshop's group, the company with the customer as contact, the
    // CVR number in the user field named for it, the delivery lines, the webshop number and mark.
    ASSERT_EQ(s.kort.KortListe.size(), 1);
    const QStringList f = KortFelter(s.kort.KortListe.front());
    EXPECT_EQ(f[KfNavn], "Holm ApS");
    EXPECT_EQ(f[KfAtt], "Eva Holm");
    EXPECT_EQ(f[7], "12345678");
    EXPECT_EQ(f[14], "");
    EXPECT_EQ(LeesKommatekst(f[KfAdresse]), QStringList{"Skovvej 3"});
    EXPECT_EQ(LeesKommatekst(f[17]), (QStringList{"Eva Holm", "Lager 2", "8200 Aarhus N"}));
    EXPECT_EQ(f[KfDebitor], "1");
    EXPECT_EQ(f[KfDebGruppe], "Webshop");
    EXPECT_EQ(f[31], "500");
    EXPECT_EQ(f[KfWebshop], "1");
    EXPECT_TRUE(s.kort.BrugteKortnr.contains(f[KfNr]));
    EXPECT_TRUE(s.kort.BrugteDebKredKonti.contains(f[KfDebitornr]));
    EXPECT_EQ(LaesTekstfil(s.mappe + "custno_webshop.dat"), QStringList{"500"});

    // The invoice: unposted, of the card's debtor, a webshop order, its lines and texts.
    ASSERT_EQ(s.salg.size(), 1u);
    const TFakturaRec& rec = s.salg.front();
    EXPECT_EQ(rec.Fakturanr, 0);
    EXPECT_EQ(rec.Type, 0);
    EXPECT_EQ(QString::number(rec.Konto), f[KfDebitornr]);
    EXPECT_TRUE(ErWebshopOrdre(rec.Flag));
    EXPECT_EQ(rec.Brutto, 30000);
    EXPECT_EQ(rec.Moms, 6000);
    const QStringList linjer = LeesKommatekst(HentFakturalinjer(rec.Id, 0, s.mappe));
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_EQ(HentFelt(linjer[0], 0), "W1");
    EXPECT_EQ(HentFelt(linjer[0], 3), "2");
    EXPECT_EQ(HentFelt(linjer[0], 8), "200,00");
    EXPECT_EQ(HentFelt(linjer[1], 0), "FRAGT");
    EXPECT_EQ(HentFelt(linjer[1], 1), "Pakke");
    EXPECT_EQ(HentFelt(linjer[1], 8), "40,00");
    EXPECT_EQ(HentFelt(linjer[2], 1), "Betalingsreference: REF-9");
    EXPECT_EQ(HentFelt(linjer[3], 1), "Webshopordrenr.: 11");
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(rec.Id, 0, QString(), s.tekster, t));
    EXPECT_EQ(t[14], "11");
    EXPECT_EQ(t[15], "1");
    EXPECT_EQ(t[16], "REF-9");
}

// Error 919 drops a failed order; the others are fetched exactly and the ones that fail again stay
// listed, behind the entries that are no order numbers (dropped). A card the card rules refuse
// gives its result line, stays listed, and leaves the last order number where it was.
TEST(WebshopOrdreTest, FailedOrdersAnd919AndRefusedCard) {
    test::WebshopSaet s;
    test::WebshopOnline w;
    w.ordre(test::WebshopOrdre(5, 501));
    TWebshopOrdre ukendt = test::WebshopOrdre(6, 502);
    ukendt.Linjer.front().Varenr = QStringLiteral("UKENDT");
    w.ordre(ukendt);
    w.ordrefejl(4, 919);
    s.saetStatus("WebshopFailedOrderImport", QStringLiteral("4,x1,5,6"));
    s.saetStatus("WebshopLastOrderNoImport", QStringLiteral("6"));
    TWebshopImportResultat r = ImporterWebshopOrdrer(*w.ordrekilde(), s.import, s.svarer);
    EXPECT_EQ(w.hentet(), (QStringList{"=4", "=5", "=6"}));
    EXPECT_EQ(r.Indlaest, 1);
    EXPECT_EQ(s.status("WebshopFailedOrderImport"), "6");
    EXPECT_EQ(r.Resultatlinjer,
              QStringList{resultat("6", "Orderen kunne ikke indlæses. Vare UKENDT mangler eller er ikke markeret som "
                                        "en webshopvare i varekartoteket.")});

    // A new order whose card is refused (the webshop's group is gone).
    test::WebshopSaet s2;
    w.standin.Script("reset");
    w.ordre(test::WebshopOrdre(11, 600));
    s2.saetStatus("WebshopLastOrderNoImport", QStringLiteral("10"));
    s2.import.Kort.Debitorgruppe = QStringLiteral("Ukendt");
    r = ImporterWebshopOrdrer(*w.ordrekilde(), s2.import, s2.svarer);
    EXPECT_EQ(w.hentet(), QStringList{">10"});
    EXPECT_EQ(r.Indlaest, 0);
    EXPECT_EQ(r.Resultatlinjer, QStringList{resultat("11", "Orderen kunne ikke indlæses.")});
    EXPECT_EQ(s2.status("WebshopLastOrderNoImport"), "10");
    EXPECT_EQ(s2.status("WebshopFailedOrderImport"), "11");
    EXPECT_TRUE(s2.kort.KortListe.isEmpty());
    EXPECT_FALSE(QFile::exists(s2.mappe + "custno_webshop.dat"));
    EXPECT_TRUE(s2.salg.empty());
}

// An order kept for the next import that the webshop also counts as new is imported once: by the
// failed orders' round, not again by the new orders' round.
TEST(WebshopOrdreTest, KeptOrderIsNotImportedTwice) {
    test::WebshopSaet s;
    test::WebshopOnline w;
    w.ordre(test::WebshopOrdre(11, 700));
    w.ordre(test::WebshopOrdre(12, 700));
    s.saetStatus("WebshopLastOrderNoImport", QStringLiteral("10"));
    s.saetStatus("WebshopFailedOrderImport", QStringLiteral("11"));
    const TWebshopImportResultat r = ImporterWebshopOrdrer(*w.ordrekilde(), s.import, s.svarer);
    EXPECT_EQ(w.hentet(), (QStringList{"=11", ">10", ">11"}));
    EXPECT_EQ(r.Indlaest, 2);
    EXPECT_EQ(s.salg.size(), 2u);
    EXPECT_EQ(s.status("WebshopLastOrderNoImport"), "12");
    // The second order of the known customer found the card the first one made.
    EXPECT_EQ(s.kort.KortListe.size(), 1);
}

// A cancel before the first failed order keeps them all and ends both rounds with one line.
TEST(WebshopOrdreTest, CancelKeepsTheUntriedOrders) {
    test::WebshopSaet s;
    test::WebshopOnline w;
    w.ordre(test::WebshopOrdre(11, 700));
    s.saetStatus("WebshopFailedOrderImport", QStringLiteral("3,4"));
    s.saetStatus("WebshopLastOrderNoImport", QStringLiteral("10"));
    s.import.Fremdrift = [](int procent, const QString&) { return procent > 0; };
    const TWebshopImportResultat r = ImporterWebshopOrdrer(*w.ordrekilde(), s.import, s.svarer);
    EXPECT_TRUE(w.hentet().isEmpty());
    EXPECT_EQ(r.Resultatlinjer, QStringList{resultat("", "Overførslen blev afbrudt af brugeren.")});
    EXPECT_EQ(s.status("WebshopFailedOrderImport"), "3,4");
    EXPECT_EQ(s.status("WebshopLastOrderNoImport"), "10");
}

// Another error of the service ends its round with the service's text: the untried failed orders
// stay listed, and the new orders stop after the last one imported.
TEST(WebshopOrdreTest, ServiceErrorEndsTheRound) {
    test::WebshopSaet s;
    test::WebshopOnline w;
    w.ordre(test::WebshopOrdre(11, 700));
    w.ordre(test::WebshopOrdre(13, 700));
    w.ordrefejl(3, 500);
    w.ordrefejl(12, 501);
    s.saetStatus("WebshopFailedOrderImport", QStringLiteral("3,4"));
    s.saetStatus("WebshopLastOrderNoImport", QStringLiteral("10"));
    const TWebshopImportResultat r = ImporterWebshopOrdrer(*w.ordrekilde(), s.import, s.svarer);
    EXPECT_EQ(w.hentet(), (QStringList{"=3", ">10", ">11"}));
    EXPECT_EQ(r.Resultatlinjer, (QStringList{resultat("", "Fejl 500"), resultat("", "Fejl 501")}));
    EXPECT_EQ(r.Indlaest, 1);
    EXPECT_EQ(s.status("WebshopFailedOrderImport"), "3,4");
    EXPECT_EQ(s.status("WebshopLastOrderNoImport"), "11");
}

// The known customer: updated with the order's data, or with updating off keeping its own data
// (the invoice still carries the order's address). A customer whose card was deleted gets a new
// card, and the number is written to the file a second time.
TEST(WebshopOrdreTest, KnownCustomerCard) {
    for (const bool opdater : {true, false}) {
        SCOPED_TRACE(opdater);
        test::WebshopSaet s;
        s.kort.KortListe = {test::Kortpost({{0, "7"}, {1, "Gammelt navn"}, {2, "Gl. vej 1"}, {3, "9000"}, {10, "Webshop"},
                                            {19, "100007"}, {21, "1"}, {31, "800"}})};
        s.kort.KortSoegeresultat = s.kort.KortListe;
        SkrivTekstfil(s.mappe + "custno_webshop.dat", {"800"});
        s.import.Kort.OpdaterKunde = opdater;
        const std::optional<QString> linje = WebshopOrdreTilKort(test::WebshopOrdre(20, 800), s.import.Kort);
        ASSERT_TRUE(linje);
        EXPECT_EQ(HentFelt(*linje, KfNavn), "Eva Holm");
        ASSERT_EQ(s.kort.KortListe.size(), 1);
        const QStringList f = KortFelter(s.kort.KortListe.front());
        EXPECT_EQ(f[KfNavn], opdater ? "Eva Holm" : "Gammelt navn");
        EXPECT_EQ(f[KfPostnr], opdater ? "8000" : "9000");
        // The user field named for a CPR number gets it.
        EXPECT_EQ(f[14], opdater ? "0101701234" : "");
        EXPECT_EQ(f[KfWebshop], "1");
        EXPECT_EQ(s.kort.KortSoegeresultat, s.kort.KortListe);
        ASSERT_FALSE(WebshopOrdreTilFaktura(test::WebshopOrdre(20, 800), *linje, s.import.Faktura, s.svarer));
        TFakturaTekster t;
        ASSERT_TRUE(HentFakturaTekster(s.salg.front().Id, 0, QString(), s.tekster, t));
        EXPECT_TRUE(t[0].contains("Skovvej 3")) << t[0].toStdString();
        EXPECT_EQ(s.salg.front().Konto, 100007u);
    }
    test::WebshopSaet s;
    SkrivTekstfil(s.mappe + "custno_webshop.dat", {"800"});
    ASSERT_TRUE(WebshopOrdreTilKort(test::WebshopOrdre(21, 800), s.import.Kort));
    EXPECT_EQ(s.kort.KortListe.size(), 1);
    EXPECT_EQ(LaesTekstfil(s.mappe + "custno_webshop.dat"), (QStringList{"800", "800"}));
}

// Each check of an order's invoice: its result line, and no document.
TEST(WebshopOrdreTest, InvoiceChecks) {
    const struct {
        const char* navn;
        std::function<void(TWebshopOrdre&, QString& kort, test::WebshopSaet&)> aendring;
        QString fejl;
    } tilfaelde[] = {
        {"locked card", [](TWebshopOrdre&, QString& k, test::WebshopSaet&) { k = SaetFelt(k, 28, "1"); },
         "Orderen kunne ikke indlæses. Debitoren er låst for fakturering."},
        {"group currency",
         [](TWebshopOrdre&, QString&, test::WebshopSaet& s) {
             s.ini.WriteString("DebGrp\\Webshop", "Valuta", "EUR");
         },
         "Orderen kunne ikke indlæses. Ordrens kunde ligger i en kundegruppe, som ikke har en gyldig valutakode."},
        {"no webshop item",
         [](TWebshopOrdre&, QString&, test::WebshopSaet& s) {
             s.varer.VareListe[1] = SaetFelt(s.varer.VareListe[1], 27, "0");
         },
         "Orderen kunne ikke indlæses. Vare W1 mangler eller er ikke markeret som en webshopvare i varekartoteket."},
        {"account",
         [](TWebshopOrdre&, QString&, test::WebshopSaet& s) {
             s.varer.VareListe[1] = SaetFelt(s.varer.VareListe[1], 4, "4711");
         },
         "Orderen kunne ikke indlæses.-Vare W1 mangler et gyldigt kontonr."},
        {"VAT code", [](TWebshopOrdre& o, QString&, test::WebshopSaet&) { o.Linjer[0].Momskode = "U0"; },
         "Vare W1 mangler en gyldig momskode."},
        {"VAT rate", [](TWebshopOrdre& o, QString&, test::WebshopSaet&) { o.Linjer[0].Momssats = "12.5"; },
         "Vare W1 har ikke samme momssats i Norvane Webshop, som den har i Kvistborg."},
        {"fee rate",
         [](TWebshopOrdre& o, QString&, test::WebshopSaet&) {
             o.Tekster[33] = "20.00";
             o.Tekster[38] = "0";
         },
         "Betalingsmetode på ordren har ikke samme momssats i Norvane Webshop, som i Kvistborg."},
        // Texts are compared: 250 is not 250.00.
        {"total", [](TWebshopOrdre& o, QString&, test::WebshopSaet&) { o.Tekster[43] = "250"; },
         "Orderen kunne ikke indlæses. Totalen er ikke ens i Norvane Webshop og i Kvistborg."},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::WebshopSaet s;
        TWebshopOrdre o = test::WebshopOrdre(30, 900);
        QString kort = test::Kortpost({{0, "9"}, {1, "Eva Holm"}, {10, "Webshop"}, {19, "100009"}, {21, "1"}});
        t.aendring(o, kort, s);
        EXPECT_EQ(WebshopOrdreTilFaktura(o, kort, s.import.Faktura, s.svarer).value_or("stored"), t.fejl);
        EXPECT_TRUE(s.salg.empty());
    }
    // The same order unchanged is stored, with the gross as shown: 1.234,50 reads 1234.50.
    test::WebshopSaet s;
    TWebshopOrdre o = test::WebshopOrdre(31, 900);
    o.Linjer[0].Antal = "1.000";
    o.Linjer[0].Pris = "1234.50";
    o.Linjer[0].Moms = "246.90";
    o.Tekster[43] = "1234.50";
    EXPECT_FALSE(WebshopOrdreTilFaktura(o, test::Kortpost({{0, "9"}, {10, "Webshop"}, {19, "100009"}}),
                                        s.import.Faktura, s.svarer));
    ASSERT_EQ(s.salg.size(), 1u);
    EXPECT_EQ(s.salg.front().Brutto, 123450);
}

// The order's texts are data: a name with line breaks, quotes and commas stays one card field and
// one card line; the card is found by the customer number only.
TEST(WebshopOrdreTest, ServiceTextsStayInTheirFields) {
    test::WebshopSaet s;
    TWebshopOrdre o = test::WebshopOrdre(40, 901);
    o.Tekster[17] = QStringLiteral("Eva\r\n\"Ny\",linje");
    o.Tekster[20] = QStringLiteral("Vej 1\n../../etc");
    o.Linjer[0].Tekst = QStringLiteral("Vare\r\nTo");
    const std::optional<QString> linje = WebshopOrdreTilKort(o, s.import.Kort);
    ASSERT_TRUE(linje);
    ASSERT_EQ(s.kort.KortListe.size(), 1);
    EXPECT_FALSE(s.kort.KortListe.front().contains(u'\n'));
    EXPECT_EQ(KortFelter(s.kort.KortListe.front())[KfNavn], "Eva  \"Ny\",linje Holm");
    EXPECT_EQ(LeesKommatekst(HentFelt(*linje, KfAdresse)), QStringList{"Vej 1 ../../etc"});
    ASSERT_FALSE(WebshopOrdreTilFaktura(o, *linje, s.import.Faktura, s.svarer));
    const QString linjer = HentFakturalinjer(s.salg.front().Id, 0, s.mappe);
    EXPECT_FALSE(linjer.contains(u'\n'));
    EXPECT_EQ(HentFelt(LeesKommatekst(linjer).front(), 1), "Vare  To");
}

TEST(WebshopOrdreTest, QuantityAndNetPriceTexts) {
    for (const auto& [ind, ud] : {std::pair{"1.500", "1,5"}, {"3.000", "3"}, {"10", "10"}, {"2.050", "2,05"}})
        EXPECT_EQ(WebshopAntal(QString::fromLatin1(ind)), QString::fromLatin1(ud)) << ind;
    EXPECT_EQ(WebshopNettoEnhedspris("125.00", "50.00", "2", true), "100");
    EXPECT_EQ(WebshopNettoEnhedspris("125.00", "50.00", "x", true), "75");
    EXPECT_EQ(WebshopNettoEnhedspris("125.50", "50.00", "2", false), "125,5");
}

TEST(WebshopOrdreTest, SettingsAnImportNeeds) {
    const QStringList varer = {test::Varepost({{0, "F"}, {24, "0"}}), test::Varepost({{0, "S"}, {24, "3"}})};
    const QString afsnit = "\r\n\r\n";
    const struct {
        const char* navn;
        std::function<void(TWebshopOrdreIndstillinger&)> aendring;
        QString fejl;
    } tilfaelde[] = {
        {"ok", [](TWebshopOrdreIndstillinger&) {}, ""},
        {"VAT per line", [](TWebshopOrdreIndstillinger& s) { s.MomsLinjevis = true; }, txt::WebshopMomsLinjevis()},
        {"row 2 empty", [](TWebshopOrdreIndstillinger& s) { s.Konto[1].clear(); }, txt::WebshopTabelMangler()},
        {"unknown item", [](TWebshopOrdreIndstillinger& s) { s.Varenr[0] = "X"; },
         txt::WebshopTabelMangler() + afsnit + "Fragtmetoder: Der er ikke angivet et gyldigt varenr."},
        {"bill of materials", [](TWebshopOrdreIndstillinger& s) { s.Varenr[1] = "S"; },
         txt::WebshopTabelMangler() + afsnit + "Betalingsmetoder: Der er ikke angivet et gyldigt varenr." + afsnit +
             txt::WebshopStyklistetype()},
        {"group", [](TWebshopOrdreIndstillinger& s) { s.Debitorgruppe = "Ingen"; },
         txt::WebshopIngenStandardgruppe() + afsnit + txt::WebshopVaelgGruppe()},
        {"currency", [](TWebshopOrdreIndstillinger& s) { s.Debitorgruppe = "Euro"; }, txt::WebshopGruppeValuta()},
    };
    TIniStrList ini;
    ini.WriteString("DebGrp\\Euro", "Valuta", "EUR");
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        TWebshopOrdreIndstillinger s;
        s.RaekkeNavn = {"Fragtmetoder", "Betalingsmetoder"};
        s.Varenr = {"F", ""};
        s.Konto = {"", "1010"};
        s.Debitorgruppe = "Webshop";
        s.Basisvaluta = "DKK";
        t.aendring(s);
        EXPECT_EQ(TjekWebshopOrdreIndstillinger(s, varer, {"Webshop", "Euro"}, ini).value_or(""), t.fejl);
    }
}

// An import of an order fetched again (5, failed before) and two new orders (11 and 12), killed
// right before each of its calls that change the set's files, then the opening's repair of a
// making cut short: every order stored is noted as fetched (out of the list to fetch again, or
// within the last order number), and every order noted so is stored, so no import stores an order
// twice and none is lost.
TEST(WebshopOrdreTest, AnImportKilledAtEveryCallStoresEachOrderOnceWithItsNote) {
    test::WebshopSaet s;
    test::WebshopOnline w;
    for (const qint64 nr : {5, 11, 12})
        w.ordre(test::WebshopOrdre(nr, 500));
    s.saetStatus("WebshopFailedOrderImport", QStringLiteral("5"));
    s.saetStatus("WebshopLastOrderNoImport", QStringLiteral("10"));
    const auto raa = [&] {
        std::map<QString, QByteArray> f;
        for (const QString& navn : QDir(s.mappe).entryList(QDir::Files | QDir::Hidden))
            f[navn] = test::laesFil(s.mappe + navn);
        return f;
    };
    const std::map<QString, QByteArray> start = raa();
    const auto importer = [&] {
        const TWebshopImportResultat r = ImporterWebshopOrdrer(*w.ordrekilde(), s.import, s.svarer);
        return QByteArray::number(r.Indlaest);
    };
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.mappe, -1, importer);
    ASSERT_TRUE(hel.afsluttet);
    EXPECT_EQ(hel.svar, "3");
    int ufaerdige = 0;
    for (int ved = 0; ved <= hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        for (const QString& navn : QDir(s.mappe).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(s.mappe + navn));
        for (const auto& [navn, bytes] : start) {
            QFile f(s.mappe + navn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        const test::DraebUdfald u = test::KoerOgDraebVedKald(s.mappe, ved, importer);
        EXPECT_EQ(u.draebt, ved < hel.kald);
        ScriptetSvarer svar;
        TjekAfbrudtBogfoering(s.mappe, nullptr, svar);
        TFakturaListe salg;
        LaesFakturafil(FakturafilNavn(s.mappe, 0), salg);
        const qint64 sidste = s.status("WebshopLastOrderNoImport").toLongLong();
        const bool femHentet = !LeesKommatekst(s.status("WebshopFailedOrderImport")).contains(QStringLiteral("5"));
        EXPECT_EQ(qint64(salg.size()), (femHentet ? 1 : 0) + sidste - 10)
            << "last " << sidste << ", 5 fetched " << femHentet;
        ufaerdige += salg.size() < 3;
    }
    EXPECT_GT(ufaerdige, 3);
}
