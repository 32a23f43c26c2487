// The webshop's data send: the core data and its errors, the queue of removed items (sent once,
// then gone; an item that is a webshop item again is not deleted), the changed mark cleared only
// by a successful update, a cancel, and the article's texts (prices, stock, weight, unit, id).
#include <gtest/gtest.h>

#include "cards_items/webshop_queue.h"
#include "common/qt_print.h"
#include "exchange/webshop_service.h"
#include "exchange/webshop_fixture.h"
#include "foundation/comma_text.h"

using namespace kvist;

namespace {

// The requests of a send as the stand-in logged them: "stamdata", "slet <id>", "vare <id>".
QStringList webshopKald(test::WebshopOnline& w) {
    QStringList ud;
    for (const QString& l : w.standin.Log()) {
        const QStringList f = l.split(u'|');
        if (f[0] == QLatin1String("CUpdateCoreData_Create")) ud << QStringLiteral("stamdata");
        if (f[0] == QLatin1String("CDeleteArticle_SetArticleId")) ud << QStringLiteral("slet ") + f.value(2);
        if (f[0] == QLatin1String("CUpdateArticle_SetArticleId")) ud << QStringLiteral("vare ") + f.value(2);
    }
    return ud;
}

QString linje(const QString& nr, const QString& tekst, const char* art = "Opdaterer varer") {
    return SkrivKommatekst({nr, QStringLiteral("Fejl"), tekst, QString::fromUtf8(art)});
}

} // namespace

// Deleted items are sent once and leave the queue; a failed delete stays for the next send; an
// item that is a webshop item again leaves the queue without a request.
TEST(WebshopSendTest, RemovedItemsAreSentOnceThenDropped) {
    test::WebshopSaet s;
    s.varer.VareListe[1] = SaetFelt(s.varer.VareListe[1], 28, "0");
    TilfoejFjernedeWebshopVarer(s.mappe, {"X1", "X2", "W1"});
    TilfoejFjernedeWebshopVarer(s.mappe, {"X1", "X3"});
    EXPECT_EQ(FjernedeWebshopVarer(s.mappe), (QStringList{"X1", "X2", "W1", "X3"}));
    test::WebshopOnline w;
    w.standin.Script("fail|CDeleteArticle|0");
    w.standin.Script("fail|CDeleteArticle|500");
    TWebshopSendResultat r = SendWebshopData(*w.varetjeneste(), s.send, s.svarer);
    EXPECT_EQ(webshopKald(w), (QStringList{"stamdata", "slet X1", "slet X2", "slet X3"}));
    // One delete request for all, its header filled again for each.
    EXPECT_EQ(w.standin.Log({"CDeleteArticle_Create"}).size(), 1);
    EXPECT_EQ(w.standin.Log({"NOCWebServiceUserinfo_SetUsername"}).size(), 4);
    EXPECT_EQ(r.Antal, 2);
    EXPECT_TRUE(r.Resultatlinjer.isEmpty());
    EXPECT_EQ(FjernedeWebshopVarer(s.mappe), QStringList{"X2"});
    w.standin.Script("reset");
    SendWebshopData(*w.varetjeneste(), s.send, s.svarer);
    EXPECT_EQ(webshopKald(w), (QStringList{"stamdata", "slet X2"}));
    EXPECT_TRUE(FjernedeWebshopVarer(s.mappe).isEmpty());
}

// The changed mark goes only with a successful update, in the list and among the shown items; a
// refused item and a service error keep it and give their result lines.
TEST(WebshopSendTest, ChangedMarkClearedOnlyOnSuccess) {
    test::WebshopSaet s;
    s.varer.VareListe.append(test::Varepost({{0, "W2"}, {3, "5,00"}, {4, "1000"}, {27, "1"}, {28, "1"}}));
    s.varer.VareListe.append(test::Varepost({{0, "W3"}, {3, "5,00"}, {4, "4711"}, {27, "1"}, {28, "1"}}));
    s.varer.VareListe.append(test::Varepost({{0, "W4"}, {4, "1000"}, {27, "1"}, {28, "1"}}));
    s.varer.VareListe.append(test::Varepost({{0, "W5"}, {3, "5,00"}, {4, "1000"}, {27, "1"}, {28, "0"}}));
    s.varer.VisteVarer = s.varer.VareListe;
    test::WebshopOnline w;
    w.standin.Script("fail|CUpdateArticle|0");
    w.standin.Script("fail|CUpdateArticle|77");
    const TWebshopSendResultat r = SendWebshopData(*w.varetjeneste(), s.send, s.svarer);
    EXPECT_EQ(webshopKald(w), (QStringList{"stamdata", "vare W1", "vare W2"}));
    EXPECT_EQ(r.Antal, 1);
    EXPECT_TRUE(r.VarerAendret);
    EXPECT_EQ(r.Resultatlinjer, (QStringList{linje("W2", "Fejl 77"),
                                             linje("W3", "Der findes ingen gyldig konto på varen."),
                                             linje("W4", "Der findes ingen gyldig pris på varen.")}));
    for (const QStringList* l : {&s.varer.VareListe, &s.varer.VisteVarer}) {
        EXPECT_EQ(HentFelt(l->at(1), 28), "0");
        for (int i = 2; i <= 4; ++i)
            EXPECT_EQ(HentFelt(l->at(i), 28), "1") << i;
    }
}

// Core data: 913 and 914 are listed and the send goes on; any other code is told and stops it
// before an article is touched.
TEST(WebshopSendTest, CoreDataErrors) {
    for (const int kode : {913, 914, 500}) {
        SCOPED_TRACE(kode);
        test::WebshopSaet s;
        s.send.Stamdata = WebshopStamdata("DKK", s.egenskaber.Moms);
        test::WebshopOnline w;
        w.standin.Script(QStringLiteral("fail|CUpdateCoreData|%1").arg(kode));
        const TWebshopSendResultat r = SendWebshopData(*w.varetjeneste(), s.send, s.svarer);
        // The base currency, one payment term, one delivery method, the sales codes of type 0.
        EXPECT_EQ(w.standin.Log({"CUpdateCoreData_"}),
                  (QStringList{"CUpdateCoreData_Create|h1", "CUpdateCoreData_SetCurrencyCode|h1|DKK",
                               "CUpdateCoreData_AddPaymentTerm|h1|0|Bestemmes i Kvist",
                               "CUpdateCoreData_AddDeliveryMethod|h1|0|Standard",
                               "CUpdateCoreData_AddVatCode|h1|U25|25|Moms", "CUpdateCoreData_Destroy|h1"}));
        EXPECT_FALSE(r.StamdataSendt);
        if (kode == 500) {
            EXPECT_TRUE(r.Stoppet);
            EXPECT_EQ(webshopKald(w), QStringList{"stamdata"});
            EXPECT_EQ(s.svarer.beskeder(), QStringList{"Fejl 500"});
            EXPECT_EQ(HentFelt(s.varer.VareListe[1], 28), "1");
        } else {
            EXPECT_EQ(webshopKald(w), (QStringList{"stamdata", "vare W1"}));
            EXPECT_EQ(r.Resultatlinjer, QStringList{linje("", QStringLiteral("Fejl %1").arg(kode),
                                                          "Opdaterer stamdata")});
        }
    }
}

// A cancel lists the item it stopped at and sends nothing more; marks cleared before it stay
// cleared and are written.
TEST(WebshopSendTest, CancelStopsTheUpload) {
    test::WebshopSaet s;
    s.varer.VareListe.append(test::Varepost({{0, "W2"}, {3, "5,00"}, {4, "1000"}, {27, "1"}, {28, "1"}}));
    s.send.Fremdrift = [](int, const QString& tekst) { return tekst == "Sender varer: W2"; };
    test::WebshopOnline w;
    const TWebshopSendResultat r = SendWebshopData(*w.varetjeneste(), s.send, s.svarer);
    EXPECT_EQ(webshopKald(w), (QStringList{"stamdata", "vare W1"}));
    EXPECT_EQ(r.Resultatlinjer, QStringList{linje("W2", "Overførslen blev afbrudt af brugeren.")});
    EXPECT_TRUE(r.VarerAendret);
}

// The article of an item: id and name cut to 50, the sales account's VAT code, net and gross
// price, stock, weight in kilograms, unit code; and the calls that send it, header after the id.
TEST(WebshopSendTest, ArticleTexts) {
    test::WebshopSaet s;
    const QString langt = QString(60, u'L');
    s.varer.VareListe.append(test::Varepost({{0, langt}, {1, langt}, {2, "kg"}, {3, "1.234,50"}, {4, "1000"},
                                             {15, "3"}, {27, "1"}, {28, "1"}, {31, "110"}}));
    s.send.Vare.Vaegtenhed = 2;
    const TWebshopArtikelSvar a = WebshopArtikel(s.varer.VareListe, 1, s.send.Vare);
    ASSERT_TRUE(a.Artikel) << a.Fejl.toStdString();
    test::WebshopOnline w;
    EXPECT_EQ(w.varetjeneste()->SendArtikel(*a.Artikel), 0);
    QStringList log = w.standin.Log();
    log.removeAll("NOCWebServiceUserinfo_SetUsername|h1|butik@example.dk");
    EXPECT_EQ(log.mid(0, 3), (QStringList{"CUpdateArticle_Create|h1", "CUpdateArticle_SetArticleId|h1|W1",
                                          "CUpdateArticle_SetArticleNo|h1|W1"}));
    EXPECT_EQ(w.standin.Log({"CUpdateArticle_"}).mid(3),
              (QStringList{"CUpdateArticle_AddArticleName|h1|DA|Webvare", "CUpdateArticle_SetVatId|h1|U25",
                           "CUpdateArticle_SetNetPrice|h1|100.00", "CUpdateArticle_SetGrossPrice|h1|125",
                           "CUpdateArticle_SetStockHolding|h1|1", "CUpdateArticle_SetStockQuantity|h1|7",
                           "CUpdateArticle_SetWeight|h1|2.5", "CUpdateArticle_SetUnitCode|h1|EA",
                           "CUpdateArticle_Destroy|h1"}));
    // Cut to 50 characters; without stock control no quantity; no weight.
    const TWebshopArtikelSvar b = WebshopArtikel(s.varer.VareListe, 2, s.send.Vare);
    ASSERT_TRUE(b.Artikel) << b.Fejl.toStdString();
    EXPECT_EQ(b.Artikel->Id, QString(50, u'L'));
    EXPECT_EQ(b.Artikel->Navn, QString(50, u'L'));
    EXPECT_EQ(b.Artikel->Nettopris, "1234.50");
    EXPECT_FALSE(b.Artikel->Lagerfoert);
    EXPECT_EQ(b.Artikel->Lagerantal, "0.00");
    EXPECT_EQ(b.Artikel->Vaegt, "0.00");
    for (const auto& [felt, enhed, kg] : {std::tuple{"2500", 2, "2.5"}, {"250", 1, "25"}, {"1,5", 0, "1.5"},
                                          {"", 1, "0.00"}})
        EXPECT_EQ(WebshopVaegt(QString::fromUtf8(felt), enhed), QString::fromUtf8(kg)) << felt << " " << enhed;
}
