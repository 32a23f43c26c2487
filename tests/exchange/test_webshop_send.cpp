// The webshop's data send: the core data and its errors, the queue of removed items (sent once,
// then gone; an item that is a webshop item again is not deleted), the changed mark cleared only
// by a successful update, a cancel, and the article's texts (prices, stock, weight, unit, id).
#include <gtest/gtest.h>

#include "cards_items/webshop_queue.h"
#include "common/qt_print.h"
#include "exchange/webshop_fixture.h"
#include "foundation/comma_text.h"

using namespace kvist;

namespace {

// The webshop as the tests script it: an error code per article id, the requests in order.
struct WebshopVareScript : TWebshopVaretjeneste {
    int stamdataFejl = 0;
    std::map<QString, int> fejl;
    QStringList kald;
    QList<TWebshopArtikel> artikler;
    TWebshopStamdata stamdata;

    int SendStamdata(const TWebshopStamdata& d) override {
        kald.append(QStringLiteral("stamdata"));
        stamdata = d;
        return stamdataFejl;
    }
    int SletArtikel(const QString& id) override {
        kald.append(QStringLiteral("slet ") + id);
        return fejl.count(id) ? fejl.at(id) : 0;
    }
    int SendArtikel(const TWebshopArtikel& a) override {
        kald.append(QStringLiteral("vare ") + a.Id);
        artikler.append(a);
        return fejl.count(a.Id) ? fejl.at(a.Id) : 0;
    }
    QString Fejltekst(int kode) override { return QStringLiteral("Webshopfejl %1").arg(kode); }
};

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
    WebshopVareScript w;
    w.fejl["X2"] = 500;
    TWebshopSendResultat r = SendWebshopData(w, s.send, s.svarer);
    EXPECT_EQ(w.kald, (QStringList{"stamdata", "slet X1", "slet X2", "slet X3"}));
    EXPECT_EQ(r.Antal, 2);
    EXPECT_TRUE(r.Resultatlinjer.isEmpty());
    EXPECT_EQ(FjernedeWebshopVarer(s.mappe), QStringList{"X2"});
    w.kald.clear();
    w.fejl.clear();
    SendWebshopData(w, s.send, s.svarer);
    EXPECT_EQ(w.kald, (QStringList{"stamdata", "slet X2"}));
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
    WebshopVareScript w;
    w.fejl["W2"] = 77;
    const TWebshopSendResultat r = SendWebshopData(w, s.send, s.svarer);
    EXPECT_EQ(w.kald, (QStringList{"stamdata", "vare W1", "vare W2"}));
    EXPECT_EQ(r.Antal, 1);
    EXPECT_TRUE(r.VarerAendret);
    EXPECT_EQ(r.Resultatlinjer, (QStringList{linje("W2", "Webshopfejl 77"),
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
        WebshopVareScript w;
        w.stamdataFejl = kode;
        const TWebshopSendResultat r = SendWebshopData(w, s.send, s.svarer);
        EXPECT_EQ(w.stamdata.Valuta, "DKK");
        ASSERT_EQ(w.stamdata.Momskoder.size(), 1);
        EXPECT_EQ(w.stamdata.Momskoder[0].Kode, "U25");
        EXPECT_EQ(w.stamdata.Momskoder[0].Sats, "25");
        EXPECT_FALSE(r.StamdataSendt);
        if (kode == 500) {
            EXPECT_TRUE(r.Stoppet);
            EXPECT_EQ(w.kald, QStringList{"stamdata"});
            EXPECT_EQ(s.svarer.beskeder(), QStringList{"Webshopfejl 500"});
            EXPECT_EQ(HentFelt(s.varer.VareListe[1], 28), "1");
        } else {
            EXPECT_EQ(w.kald, (QStringList{"stamdata", "vare W1"}));
            EXPECT_EQ(r.Resultatlinjer, QStringList{linje("", QStringLiteral("Webshopfejl %1").arg(kode),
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
    WebshopVareScript w;
    const TWebshopSendResultat r = SendWebshopData(w, s.send, s.svarer);
    EXPECT_EQ(w.kald, (QStringList{"stamdata", "vare W1"}));
    EXPECT_EQ(r.Resultatlinjer, QStringList{linje("W2", "Overførslen blev afbrudt af brugeren.")});
    EXPECT_TRUE(r.VarerAendret);
}

TEST(WebshopSendTest, ArticleTexts) {
    test::WebshopSaet s;
    WebshopVareScript w;
    const QString langt = QString(60, u'L');
    s.varer.VareListe.append(test::Varepost({{0, langt}, {1, langt}, {2, "kg"}, {3, "1.234,50"}, {4, "1000"},
                                             {15, "3"}, {27, "1"}, {28, "1"}, {31, "110"}}));
    s.send.Vare.Vaegtenhed = 2;
    SendWebshopData(w, s.send, s.svarer);
    ASSERT_EQ(w.artikler.size(), 2);
    const TWebshopArtikel& a = w.artikler[0];
    EXPECT_EQ(a.Id, "W1");
    EXPECT_EQ(a.Navn, "Webvare");
    EXPECT_EQ(a.Momskode, "U25");
    EXPECT_EQ(a.Nettopris, "100.00");
    EXPECT_EQ(a.Bruttopris, "125");
    EXPECT_TRUE(a.Lagerfoert);
    EXPECT_EQ(a.Lagerantal, "7");
    EXPECT_EQ(a.Vaegt, "2.5");
    EXPECT_EQ(a.Enhedskode, "EA");
    // Cut to 50 characters; without stock control no quantity; no weight.
    const TWebshopArtikel& b = w.artikler[1];
    EXPECT_EQ(b.Id, QString(50, u'L'));
    EXPECT_EQ(b.Navn, QString(50, u'L'));
    EXPECT_EQ(b.Nettopris, "1234.50");
    EXPECT_FALSE(b.Lagerfoert);
    EXPECT_EQ(b.Lagerantal, "0.00");
    EXPECT_EQ(b.Vaegt, "0.00");
    for (const auto& [felt, enhed, kg] : {std::tuple{"2500", 2, "2.5"}, {"250", 1, "25"}, {"1,5", 0, "1.5"},
                                          {"", 1, "0.00"}})
        EXPECT_EQ(WebshopVaegt(QString::fromUtf8(felt), enhed), QString::fromUtf8(kg)) << felt << " " << enhed;
}
