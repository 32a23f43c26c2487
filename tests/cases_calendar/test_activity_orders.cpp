// Activities to sales orders: the rows made of activity lines (gathering, text rows, what is left
// out), the info line, new orders and lines added to an existing order, what a stopped or failed
// transfer leaves, and the options dialog driven by keys.
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/activity_orders.h"
#include "cases_calendar/forms/frm_akt_til_ordre.h"
#include "cards_items/item_lists.h"
#include "common/access_keys.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/document_saving.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace {

// The whole part is the day and the fraction the time of day, so 9:00 is 45700,375. An hour above
// 24 runs into the next day: 26 gives 2:00 on the 13th.
constexpr double kAktOrdreDag = 45700; // Wednesday 12 February 2025

// An activity line: number, name, start and end hours of the day, item, customer, case, flags.
QString aktOrdreLinje(int nr, const char* navn, double fra, double til, const char* vare, const char* debitor,
                      const char* sag, const char* flag) {
    // Type, state, lead time and the other fields not set below stay empty, so a result can depend
    // only on the fields this helper takes.
    QStringList f(16);
    f[kvist::akNr] = QString::number(nr);
    f[kvist::akNavn] = QString::fromUtf8(navn);
    f[kvist::akStart] = kvist::FloatToStr(kAktOrdreDag + fra / 24.0);
    f[kvist::akSlut] = kvist::FloatToStr(kAktOrdreDag + til / 24.0);
    f[kvist::akVare] = QString::fromUtf8(vare);
    f[kvist::akDebitor] = QString::fromUtf8(debitor);
    f[kvist::akSag] = QString::fromUtf8(sag);
    f[kvist::akFlag] = QString::fromUtf8(flag);
    return kvist::SkrivKommatekst(f);
}

// A row as "card|item|text|quantity|case|activities".
QString aktOrdreVist(const QString& raekke) {
    // Picks fields 0, 2, 3, 5, 20 and 21. value() gives an empty text for a field that does not
    // exist, so a row that is too short looks the same here as one with empty fields; the table
    // test therefore checks the field count separately.
    const QStringList f = kvist::LeesKommatekst(raekke);
    return QStringList{f.value(0), f.value(2), f.value(3), f.value(5), f.value(20), f.value(21)}.join(u'|');
}

// Flags: 3 invoiceable, 4 transferred, 5 invoiced, 6 fixed price.
constexpr const char* kTimer = "001000";
// A fixed-price activity counts as quantity 1 whatever its hours, so two of them gather to 2 and
// one that ends before it starts is still transferred.
constexpr const char* kFast = "001001";

// Field 19 holds the debtor number and field 21 says whether the card is a debtor; the dialog
// accepts a card only as a debtor, which is what card 30 is there to fail.
QString aktOrdreKort(const char* nr, const char* navn, const char* debitornr, bool debitor) {
    QStringList f(33);
    f[0] = QString::fromUtf8(nr);
    f[1] = QString::fromUtf8(navn);
    f[10] = QStringLiteral("A");
    f[19] = QString::fromUtf8(debitornr);
    f[21] = debitor ? QStringLiteral("1") : QStringLiteral("0");
    return kvist::SkrivKommatekst(f);
}

// A set for making orders: a chart, VAT, two cards (10 and 20, debtors) and a card that is no
// debtor (30), the hourly item "T" at 500,00 and the fixed-price item "F".
struct AktOrdreSaet : kvist::test::OrdreKontekstSaet {
    // One entry "document id:activity numbers" for each stored line that names activities, in the
    // order the lines were handed over, for example "5:2,1".
    QStringList markeret;

    // The hook set below captures this, so a set must stay where it was made; a copy would still
    // note its marks in the first object.
    AktOrdreSaet() : OrdreKontekstSaet(kAktOrdreDag) {
        kortListe = {aktOrdreKort("10", "Hansen ApS", "100010", true), aktOrdreKort("20", "Jensen", "100020", true),
                     aktOrdreKort("30", "Leverandør", "", false)};
        varer.VareListe = {kvist::test::Varepost({{0, "T"}, {1, "Konsulenttime"}, {2, "time"}, {3, "500,00"}, {4, "1000"}}),
                           kvist::test::Varepost({{0, "F"}, {1, "Service"}, {2, "stk"}, {3, "800,00"}, {4, "1000"}})};
        // Takes the place of the real marking of activities and only notes what it was asked to
        // mark. The second text holds the new lines; field 14 of a line is its list of activity
        // numbers, and lines without any, such as text rows, are passed over.
        k.OpdaterAktiviteter = [this](qint32 id, qint64, const QString&, const QString& l, bool, bool) {
            for (const QString& linje : kvist::LeesKommatekst(l))
                if (!kvist::HentFelt(linje, 14).isEmpty()) markeret << QStringLiteral("%1:%2").arg(id).arg(kvist::HentFelt(linje, 14));
        };
    }
    // Every file of the folder with its bytes.
    std::map<QString, QByteArray> filer() const {
        // The map is keyed by path, so two snapshots compare equal whatever order the folder is
        // walked in, and an added, removed or changed file makes them differ.
        std::map<QString, QByteArray> ud;
        QDirIterator it(mappe, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            ud[f] = kvist::test::laesFil(f);
        }
        return ud;
    }
    // Each element is itself comma text, so a test reads a single field of a line with HentFelt.
    QStringList linjer(qint32 id) const { return kvist::LeesKommatekst(kvist::HentFakturalinjer(id, 0, mappe)); }
};

// The transfer's hooks over a set: the dialog answers with valg, and what the transfer opens is noted.
struct AktOrdreKoersel {
    // Keeps a pointer to the set's context and captures both the set and this, so the set must
    // outlive the run and the run must not be copied.
    explicit AktOrdreKoersel(AktOrdreSaet& s) {
        k.Ordre = &s.k;
        // Only card 10 has a name here; for other numbers the text is empty.
        k.Kortnavn = [](const QString& nr) { return nr == QStringLiteral("10") ? QStringLiteral("Hansen ApS") : QString(); };
        k.VisDialog = [this](kvist::TAktTilOrdreValg& v) {
            // Copied before the answers go in, so vist shows what the transfer proposed and not
            // what the test chose.
            vist = v;
            if (!ok) return false;
            // Only these four answers are written back; the remaining values stay as the transfer
            // filled them in. A cancelled dialog returns earlier and changes nothing.
            v.OrdreId = svar.OrdreId;
            v.Debitor = svar.Debitor;
            v.MedNavn = svar.MedNavn;
            v.MedPeriode = svar.MedPeriode;
            return true;
        };
        // The last header in the list counts as the newest, and 0 means there is none.
        k.NyesteSalgsbilag = [&s] { return s.salg.empty() ? 0 : s.salg.back().Id; };
        // Notes the id instead of opening an editor, so a test can tell which document would have
        // been shown, or that none was.
        k.RedigerBilag = [this](const kvist::TFakturaRec& rec) { aabnet << rec.Id; };
    }
    kvist::TAktTilOrdreKontekst k;
    kvist::TAktTilOrdreValg vist, svar;
    bool ok = true;
    QList<qint32> aabnet;
};

} // namespace

// The rows of the Part's cases: gathering by item, customer and case; text rows by the options;
// what is left out and why.
TEST(AktiviteterTilOrdreTest, RowsGatherByItemCustomerAndCase) {
    // One case per row: the input lines, whether customers differ, the two text options, the
    // expected rows, and how many activities were left out for each of the three reasons.
    struct Tilfaelde {
        const char* navn;
        QStringList linjer;
        bool forskellige, medNavn, medPeriode;
        QStringList raekker;
        int ikkeFakt, overfoert, interval;
    };
    // Item rows come in reverse: the last activity first, also within the number list, as in
    // "2,1", while the name rows below keep the list order. A lone activity keeps two decimals
    // ("1,00"), but a gathered quantity is written without trailing zeros: 1,5 + 2 gives "3,5" and
    // 1 + 1 gives "2". Each item row is followed by at least one text row, empty when neither name
    // nor period is wanted.
    const Tilfaelde tabel[] = {
        {"1,5 h + 2 h gathered, the name rows in list order",
         {aktOrdreLinje(1, "Møde", 9, 10.5, "T", "10", "S1", kTimer), aktOrdreLinje(2, "Rapport", 11, 13, "T", "10", "S1", kTimer)},
         false, true, false,
         {"10|T||3,5|S1|2,1", "10||Møde|||", "10||Rapport|||"},
         0, 0, 0},
        {"two fixed prices count 2; without options an empty text row",
         {aktOrdreLinje(1, "A", 9, 10, "F", "10", "", kFast), aktOrdreLinje(2, "B", 9, 10, "F", "10", "", kFast)},
         false, false, false,
         {"10|F||2||2,1", "10|||||"}, 0, 0, 0},
        {"no gathering across case or customer, rows in reverse order",
         {aktOrdreLinje(1, "A", 9, 10, "T", "10", "S1", kTimer), aktOrdreLinje(2, "B", 9, 10, "T", "10", "S2", kTimer),
          aktOrdreLinje(3, "C", 9, 10, "T", "20", "S1", kTimer)},
         false, false, false,
         {"20|T||1,00|S1|3", "20|||||", "10|T||1,00|S2|2", "10|||||", "10|T||1,00|S1|1", "10|||||"}, 0, 0, 0},
        {"different customers are taken in order of customer",
         {aktOrdreLinje(1, "A", 9, 10, "T", "20", "", kTimer), aktOrdreLinje(2, "B", 9, 10, "T", "10", "", kTimer),
          aktOrdreLinje(3, "C", 9, 11, "T", "20", "", kTimer)},
         true, false, false,
         {"20|T||3||3,1", "20|||||", "10|T||1,00||2", "10|||||"}, 0, 0, 0},
        {"left out: not invoiceable, transferred, invoiced, end before start; a fixed price still goes",
         {aktOrdreLinje(1, "A", 9, 10, "T", "10", "", "000000"), aktOrdreLinje(2, "B", 9, 10, "T", "10", "", "001100"),
          aktOrdreLinje(3, "C", 9, 10, "T", "10", "", "001010"), aktOrdreLinje(4, "D", 10, 9, "T", "10", "", kTimer),
          aktOrdreLinje(5, "E", 10, 9, "F", "10", "", kFast)},
         false, false, true,
         {"10|F||1,00||5", "10||12-02-2025 10:00-9:00|||"}, 1, 2, 1},
        {"no customer takes the chosen one; the period over midnight has both dates",
         {aktOrdreLinje(1, "Nat", 22, 26, "T", "", "", kTimer)},
         false, true, true,
         {"20|T||4,00||1", "20||Nat 12-02-2025 22:00-13-02-2025 2:00|||"}, 0, 0, 0},
        {"activities without item or case do not gather on a text row",
         {aktOrdreLinje(1, "A", 9, 10, "", "10", "", kTimer), aktOrdreLinje(2, "B", 9, 10, "", "10", "", kTimer)},
         false, false, false,
         {"10|||2||2,1", "10|||||"}, 0, 0, 0},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        // Customer 20 is passed as the chosen one in every case but fills in only where an
        // activity has no customer of its own, as in the case over midnight.
        const kvist::TAktOrdreRaekker r =
            kvist::AktiviteterTilOrdreRaekker(t.linjer, t.forskellige, QStringLiteral("20"), t.medNavn, t.medPeriode);
        QStringList vist;
        for (const QString& raekke : r.Raekker)
            vist << aktOrdreVist(raekke);
        EXPECT_EQ(vist, t.raekker);
        EXPECT_EQ(r.IkkeFakturerbare, t.ikkeFakt);
        EXPECT_EQ(r.AlleredeOverfoert, t.overfoert);
        EXPECT_EQ(r.UgyldigtInterval, t.interval);
        // The full width is checked here because aktOrdreVist would show a missing field as an
        // empty one.
        for (const QString& raekke : r.Raekker)
            EXPECT_EQ(kvist::LeesKommatekst(raekke).size(), 26);
    }
}

// The arguments are the number of marked activities, how many of them lack a customer, whether
// customers differ, and the single customer's name. When some lack a customer, the sentence about
// their separate order replaces the one about different customers.
TEST(AktiviteterTilOrdreTest, InfoLine) {
    EXPECT_EQ(kvist::AktTilOrdreInfo(2, 0, false, QStringLiteral("Hansen ApS")),
              QStringLiteral("2 aktivitet(er) er markeret til overførsel til Hansen ApS"));
    EXPECT_EQ(kvist::AktTilOrdreInfo(3, 1, true, QString()),
              QStringLiteral("3 aktivitet(er) er markeret til overførsel. 1 aktivitet(er) har ikke angivet debitor og "
                             "vil blive overført til en selvstændig ordre."));
    EXPECT_EQ(kvist::AktTilOrdreInfo(3, 0, true, QString()),
              QStringLiteral("3 aktivitet(er) er markeret til overførsel til forskellige debitorer."));
}

// New orders: one per customer; the lines keep the activity numbers, which storing marks; with two
// customers no editor opens, with one the new order does.
TEST(AktiviteterTilOrdreTest, NewOrdersOnePerCustomer) {
    {
        // Each block builds its own set, so orders and marks from the first transfer cannot count
        // in the second.
        AktOrdreSaet s;
        AktOrdreKoersel koersel(s);
        kvist::ScriptetSvarer svarer;
        const QStringList linjer = {aktOrdreLinje(1, "A", 9, 10.5, "T", "20", "", kTimer),
                                    aktOrdreLinje(2, "B", 9, 11, "T", "10", "", kTimer)};
        // The result is the number of orders, not of activities: here two activities give two
        // orders, while the block below gets 1 from two activities.
        EXPECT_EQ(kvist::OverfoerAktiviteterTilOrdre(linjer, 0, true, koersel.k, svarer), 2);
        // With several customers the dialog does not offer a choice between a new and an existing
        // order.
        EXPECT_FALSE(koersel.vist.VisOverfoerTil);
        ASSERT_EQ(s.salg.size(), 2u);
        EXPECT_EQ(svarer.beskeder(), QStringList{"Kvistborg overførte 2 aktivitet(er) på 2 ny(e) ordre(r)."});
        EXPECT_TRUE(koersel.aabnet.isEmpty());
        // One mark per order, since only the item line carries activity numbers and the text row
        // after it has none.
        EXPECT_EQ(s.markeret.size(), 2);
        // Customer 20's order comes first; customer 10's 2 hours at 500,00 and 25 % VAT on the second.
        EXPECT_EQ(kvist::HentFelt(s.linjer(s.salg[0].Id).at(0), 3), QStringLiteral("1,50"));
        EXPECT_EQ(kvist::HentFelt(s.linjer(s.salg[1].Id).at(0), 3), QStringLiteral("2,00"));
        // Amounts are counted in hundredths: 2 x 500,00 = 1.000,00, plus 25 % VAT is 1.250,00,
        // stored as 125000.
        EXPECT_EQ(s.salg[1].Brutto, 125000);
    }
    {
        AktOrdreSaet s;
        AktOrdreKoersel koersel(s);
        koersel.svar.MedNavn = true;
        kvist::ScriptetSvarer svarer;
        const QStringList linjer = {aktOrdreLinje(1, "Møde", 9, 10.5, "T", "10", "S1", kTimer),
                                    aktOrdreLinje(2, "Rapport", 11, 13, "T", "10", "S1", kTimer)};
        // The answer leaves OrdreId at its default, and the transfer makes a new order.
        EXPECT_EQ(kvist::OverfoerAktiviteterTilOrdre(linjer, 0, false, koersel.k, svarer), 1);
        EXPECT_EQ(koersel.vist.Info, QStringLiteral("2 aktivitet(er) er markeret til overførsel til Hansen ApS"));
        // Both activities belong to card 10, so the dialog is told of that one card and can limit
        // its order picker to it.
        EXPECT_EQ(koersel.vist.EnsKortnr, 10);
        ASSERT_EQ(s.salg.size(), 1u);
        EXPECT_EQ(koersel.aabnet, QList<qint32>{s.salg[0].Id});
        const QStringList l = s.linjer(s.salg[0].Id);
        // One gathered item line and one name row for each of the two activities.
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(kvist::HentFelt(l[0], 3), QStringLiteral("3,5"));
        // The activity numbers, field 21 in the row, end up in field 14 of the stored line, where
        // the marking hook reads them.
        EXPECT_EQ(kvist::HentFelt(l[0], 14), QStringLiteral("2,1"));
        EXPECT_EQ(kvist::HentFelt(l[1], 1), QStringLiteral("Møde"));
        EXPECT_EQ(kvist::HentFelt(l[2], 1), QStringLiteral("Rapport"));
        EXPECT_EQ(s.markeret, QStringList{QStringLiteral("%1:2,1").arg(s.salg[0].Id)});
    }
}

// Lines added to an existing order raise its VAT, gross and open amount; a lost header, a stop at
// the question about left-out activities, a cancelled dialog and a failed write change no file.
TEST(AktiviteterTilOrdreTest, ExistingOrderAndTransfersThatChangeNothing) {
    // One set serves all the stops below and the successful transfer after them, which works only
    // because each stop must leave it as it was.
    AktOrdreSaet s;
    kvist::ScriptetSvarer stille;
    // The short row names card 10, item F and quantity 1: 800,00 plus 25 % VAT gives the 1.000,00
    // expected below.
    ASSERT_EQ(kvist::OpretOrdrer(kvist::SkrivKommatekst({kvist::SkrivKommatekst({"10", "", "F", "", "", "1"})}), 0,
                                 false, false, true, s.k, stille),
              1);
    // A copy, not a reference, so it keeps the old amounts when the transfer changes the header in
    // the list.
    const kvist::TFakturaRec foer = s.salg[0];
    ASSERT_EQ(foer.Brutto, 100000);
    // Activity 7 can be transferred, but 8 is not invoiceable, which is what brings up the
    // question whether to continue.
    const QStringList linjer = {aktOrdreLinje(7, "A", 9, 11, "T", "10", "", kTimer),
                                aktOrdreLinje(8, "B", 9, 10, "T", "10", "", "000000")};
    const auto filerFoer = s.filer();

    struct Stop {
        const char* navn;
        bool dialogOk;
        qint32 ordre;
        int svar;
        bool skrivFejler;
        QString besked;
    };
    // Each row breaks off at a different point. The order id plus 5 belongs to no header, and the
    // last row lets everything through until the file is written.
    const Stop stop[] = {
        {"cancelled dialog", false, foer.Id, IDYES, false, {}},
        {"no at the question", true, foer.Id, IDNO, false, {}},
        {"lost header", true, foer.Id + 5, IDYES, false, "Kvistborg kunne ikke finde fakturaen, der skal opdateres"},
        {"failed write", true, foer.Id, IDYES, true, {}},
    };
    for (const Stop& t : stop) {
        SCOPED_TRACE(t.navn);
        AktOrdreKoersel koersel(s);
        koersel.ok = t.dialogOk;
        koersel.svar.OrdreId = t.ordre;
        kvist::ScriptetSvarer svarer;
        svarer.svar(t.svar);
        // This switch is global, so it is turned off again after the try block, whether or not an
        // exception came; left on, it would make later writes fail too.
        kvist::setAtomicWriteFailBeforeCommitForTests(t.skrivFejler);
        bool kastet = false;
        try {
            EXPECT_EQ(kvist::OverfoerAktiviteterTilOrdre(linjer, 0, false, koersel.k, svarer), 0);
        } catch (const kvist::FileError&) {
            // Only the failed write may end in an exception; the other stops return 0, which the
            // check after the loop's try block tells apart.
            kastet = true;
        }
        kvist::setAtomicWriteFailBeforeCommitForTests(false);
        EXPECT_EQ(kastet, t.skrivFejler);
        // last() is used because the question about left-out activities also counts as a message
        // and comes before the error.
        if (!t.besked.isEmpty()) { EXPECT_EQ(svarer.beskeder().last(), t.besked); }
        // Compares every file byte for byte, so a leftover from a failed write is caught as well
        // as a changed order; the next line checks the header in memory.
        EXPECT_EQ(s.filer(), filerFoer);
        EXPECT_EQ(s.salg[0].Brutto, foer.Brutto);
        EXPECT_TRUE(koersel.aabnet.isEmpty());
    }

    AktOrdreKoersel koersel(s);
    koersel.svar.OrdreId = foer.Id;
    kvist::ScriptetSvarer svarer;
    svarer.svar(IDYES);
    // Runs on the same set after the four stops, so the amounts are counted from the untouched
    // order. The result 1 is the one order that got new lines.
    EXPECT_EQ(kvist::OverfoerAktiviteterTilOrdre(linjer, 0, false, koersel.k, svarer), 1);
    ASSERT_FALSE(svarer.beskeder().isEmpty());
    EXPECT_EQ(svarer.beskeder().first(),
              "1 af de markerede aktiviteter bliver ikke overført:\n - 1 er ikke markeret til fakturering\n - 0 er allerede "
              "overført eller bogført\n - 0 har ikke angivet et gyldigt tidsinterval (sluttidspunktet ligger ikke efter "
              "starttidspunktet)\n\nØnsker du at fortsætte?");
    // 2 hours at 500,00: 1.000,00 and 250,00 VAT more.
    EXPECT_EQ(s.salg[0].Moms, foer.Moms + 25000);
    EXPECT_EQ(s.salg[0].Brutto, foer.Brutto + 125000);
    // Nothing has been paid on the order, so the open amount must follow the gross amount all the
    // way.
    EXPECT_EQ(s.salg[0].Saldo, s.salg[0].Brutto);
    const QStringList l = s.linjer(foer.Id);
    // The old F line stays first, followed by the new T line and the empty text row that comes
    // when neither name nor period is chosen.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(kvist::HentFelt(l[1], 0), QStringLiteral("T"));
    EXPECT_EQ(kvist::HentFelt(l[1], 14), QStringLiteral("7"));
    EXPECT_EQ(koersel.aabnet, QList<qint32>{foer.Id});
    // The header on disk is the one in memory.
    kvist::TFakturaListe paaDisk, koeb;
    kvist::BilagTekster tekster;
    QStringList fejl;
    // Reads the set's documents afresh into separate lists, so a header raised only in memory
    // would show up as a difference.
    ASSERT_TRUE(kvist::IndlaesBilag(s.mappe, paaDisk, koeb, tekster, fejl));
    ASSERT_EQ(paaDisk.size(), 1u);
    EXPECT_EQ(paaDisk[0].Brutto, s.salg[0].Brutto);
    EXPECT_EQ(s.markeret.last(), QStringLiteral("%1:7").arg(foer.Id));
}

// Lines added to an existing order reserve their items as the order's own lines do, so deleting
// the order gives back exactly what it reserved: the item's reserved count returns to 0.
TEST(AktiviteterTilOrdreTest, LinesAddedToAnOrderReserveTheirItems) {
    AktOrdreSaet s;
    // Field 16 of item T is its reserved count. The lambda looks it up at each call, since the
    // item's text is replaced when the count changes.
    const auto reserveret = [&s] { return kvist::HentFelt(s.varer.VareListe.at(0), 16); };
    kvist::ScriptetSvarer stille;
    ASSERT_EQ(kvist::OpretOrdrer(kvist::SkrivKommatekst({kvist::SkrivKommatekst({"10", "", "T", "", "", "1"})}), 0,
                                 false, false, true, s.k, stille),
              1);
    ASSERT_EQ(reserveret(), QStringLiteral("1"));
    AktOrdreKoersel koersel(s);
    koersel.svar.OrdreId = s.salg[0].Id;
    ASSERT_EQ(kvist::OverfoerAktiviteterTilOrdre({aktOrdreLinje(7, "A", 9, 11, "T", "10", "", kTimer)}, 0, false,
                                                 koersel.k, stille),
              1);
    // The order's own quantity 1 plus the 2 hours from 9 to 11. If the transfer did not reserve
    // its lines, the count would stay at 1 and deleting the order's 3 would end at -2.
    EXPECT_EQ(reserveret(), QStringLiteral("3"));
    // The header is passed as a copy in a list of its own, so it stays valid while the order is
    // taken out of the set's list.
    EXPECT_EQ(kvist::SletMarkeredeBilag({s.salg[0]}, s.k, stille), 1);
    EXPECT_EQ(reserveret(), QStringLiteral("0"));
    EXPECT_TRUE(stille.beskeder().isEmpty()) << stille.beskeder().join(u'|').toStdString();
}

namespace {

class AktTilOrdreDialogTest : public ::testing::Test {
protected:
    // The dialog keeps its options in the settings, so these must point at the temporary folder
    // before a dialog is made.
    void SetUp() override { env.pointSettingsAtDataFolder(); }
    void TearDown() override { kvist::FrigivRegIni(); }
    // The source points into the set and captures this, so the set has to live longer than a
    // dialog built on it.
    kvist::TAktTilOrdreDialogKilde kilde(AktOrdreSaet& s) {
        kvist::TAktTilOrdreDialogKilde k;
        k.Salgsbilag = &s.salg;
        k.KortListe = &s.kortListe;
        // Stands for a user who picks card 20 at once, without opening a window.
        k.VaelgDebitor = [](QWidget*, const QString&) { return std::optional<QString>(QStringLiteral("20")); };
        k.VaelgOrdre = [this](QWidget*, qint64 debitornr) {
            // Notes the debtor number the dialog limits the order list to; the order handed back
            // is whatever the test put in valgtOrdre.
            ordreFilter = debitornr;
            return std::optional<std::pair<qint32, QString>>(std::make_pair(valgtOrdre, QStringLiteral("Hansen ApS")));
        };
        k.DebitornrForKort = [](qint64 kortnr) { return kortnr == 10 ? qint64(100010) : qint64(0); };
        return k;
    }
    kvist::test::TempEnvironment env;
    // Starts at -1, which differs from both 0 and a debtor number, so a picker that was not called
    // can be told from one called without a limit.
    qint64 ordreFilter = -1;
    qint32 valgtOrdre = 0;
};

} // namespace

// Activities without customer: the customer must be a debtor card; typed or picked with the button,
// then Enter. The options are kept for the next transfer.
TEST_F(AktTilOrdreDialogTest, ACustomerMustBeADebtor) {
    AktOrdreSaet s;
    kvist::ScriptetSvarer svarer;
    // Must be in place before OK is clicked, so that the dialog's message goes to the scripted
    // answers and does not wait for a user.
    kvist::InstalleretSvarer installeret(svarer);
    // The dialog writes its choices back here on OK, so this must outlive the dialog.
    kvist::TAktTilOrdreValg valg;
    valg.VisDebitor = true;
    valg.VisAngivDebitor = true;
    valg.VisOverfoerTil = false;
    kvist::TfrmAktTilOrdre d(valg, kilde(s));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.panDebitor->isVisible());
    EXPECT_FALSE(d.panOrdre->isVisible());
    EXPECT_FALSE(d.panOverfoerTil->isVisible());
    EXPECT_TRUE(d.lblAngivDebitor->isVisible());

    // Nothing typed, a card that is no debtor, a number without a card, and a debtor. The accepted
    // one has to be last because it closes the dialog.
    const struct {
        const char* skrevet;
        bool godtaget;
    } tabel[] = {{"", false}, {"30", false}, {"99", false}, {"10", true}};
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.skrevet);
        svarer.nulstil();
        d.txtDebitor->setFocus();
        // Selects the number from the round before, so that typing replaces it and does not add to
        // it.
        d.txtDebitor->selectAll();
        QTest::keyClicks(d.txtDebitor, QString::fromUtf8(t.skrevet));
        // An empty text sends no keys, so the selected text has to be removed by a key of its own.
        if (*t.skrevet == 0) QTest::keyClick(d.txtDebitor, Qt::Key_Backspace);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(d.isVisible(), !t.godtaget);
        if (!t.godtaget) { EXPECT_EQ(svarer.beskeder(), QStringList{"Der er ikke angivet en gyldig debitor."}); }
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(valg.Debitor, QStringLiteral("10"));
    // 0 means that no existing order was chosen.
    EXPECT_EQ(valg.OrdreId, 0);

    // The picker fills the number and the name; the options are stored on OK and read next time.
    kvist::TAktTilOrdreValg igen;
    igen.VisDebitor = true;
    kvist::TfrmAktTilOrdre d2(igen, kilde(s));
    d2.show();
    // Key presses and focus need the active window; being visible is not enough.
    d2.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d2));
    d2.btnDebitor->setFocus();
    QTest::keyClick(d2.btnDebitor, Qt::Key_Space);
    EXPECT_EQ(d2.txtDebitor->text(), QStringLiteral("20"));
    EXPECT_EQ(d2.lblDebitor->text(), QStringLiteral("Jensen"));
    d2.chkPeriode->setFocus();
    // Space toggles the box. It starts unchecked because the first dialog stored both options as
    // off on its OK.
    QTest::keyClick(d2.chkPeriode, Qt::Key_Space);
    QTest::mouseClick(d2.btnOK, Qt::LeftButton);
    EXPECT_EQ(d2.result(), QDialog::Accepted);
    EXPECT_TRUE(igen.MedPeriode);
    EXPECT_FALSE(igen.MedNavn);
    kvist::TAktTilOrdreValg tredje;
    // This dialog is neither shown nor accepted, so the checks prove that the constructor itself
    // reads the stored options.
    kvist::TfrmAktTilOrdre d3(tredje, kilde(s));
    EXPECT_TRUE(d3.chkPeriode->isChecked());
    EXPECT_FALSE(d3.chkAktivitetsNavn->isChecked());
}

// An existing order: the arrow keys choose it, its button picks it (limited to the one customer's
// debtor number), and only an unposted sales document is taken.
TEST_F(AktTilOrdreDialogTest, AnExistingOrderMustBeUnposted) {
    AktOrdreSaet s;
    kvist::ScriptetSvarer stille;
    ASSERT_EQ(kvist::OpretOrdrer(kvist::SkrivKommatekst({kvist::SkrivKommatekst({"10", "", "F", "", "", "1"})}), 0,
                                 false, false, true, s.k, stille),
              1);
    // A copy of the open order that differs only in id and invoice number; a number other than 0
    // is what makes it posted. It is added to the list in memory only.
    kvist::TFakturaRec bogfoert = s.salg[0];
    bogfoert.Id = 99;
    bogfoert.Fakturanr = 1234;
    s.salg.push_back(bogfoert);

    kvist::ScriptetSvarer svarer;
    kvist::InstalleretSvarer installeret(svarer);
    kvist::TAktTilOrdreValg valg;
    // Card 10 is turned into debtor number 100010 by the source, and that is the limit the order
    // picker is expected to get.
    valg.EnsKortnr = 10;
    kvist::TfrmAktTilOrdre d(valg, kilde(s));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_FALSE(d.panDebitor->isVisible());
    EXPECT_FALSE(d.panOrdre->isVisible());
    d.optNyOrdre->setFocus();
    // An arrow key moves the choice within the group of radio buttons, and choosing the existing
    // order is what brings up its panel.
    QTest::keyClick(d.optNyOrdre, Qt::Key_Right);
    ASSERT_TRUE(d.optEksistOrdre->isChecked());
    EXPECT_TRUE(d.panOrdre->isVisible());
    // The order number cannot be typed; it comes only from the picker button.
    EXPECT_FALSE(d.txtOrdre->isEnabled());
    // The order's button and OK each have a letter of their own.
    EXPECT_EQ(kvist::test::DelteAdgangstaster(d), QStringList());

    // No order chosen yet, then a posted one, then the open order.
    for (const qint32 ordre : {0, 99, s.salg[0].Id}) {
        SCOPED_TRACE(ordre);
        svarer.nulstil();
        // Round 0 skips the picker, so OK is tried with no order chosen at all.
        if (ordre != 0) {
            valgtOrdre = ordre;
            d.btnOrdre->setFocus();
            QTest::keyClick(d.btnOrdre, Qt::Key_Space);
            EXPECT_EQ(ordreFilter, 100010);
            EXPECT_EQ(d.txtOrdre->text(), QString::number(ordre));
            EXPECT_EQ(d.lblOrdre->text(), QStringLiteral("Debitor: Hansen ApS"));
        }
        d.optEksistOrdre->setFocus();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        // The two refused rounds give exactly one message each and leave the dialog open for the
        // next; the open order closes it, as checked after the loop.
        if (ordre != s.salg[0].Id) { EXPECT_EQ(svarer.beskeder(), QStringList{"Der er ikke angivet en gyldig ordre."}); }
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(valg.OrdreId, s.salg[0].Id);
}
