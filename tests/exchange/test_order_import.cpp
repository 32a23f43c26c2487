// The order and invoice import: the mapping captions by document kind and card identification, the
// order line a source line gives, the documents made from the lines, and the lines refused.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cards_items/item_lists.h"
#include "common/full_disk.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "exchange/order_import.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "foundation/dates.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "sets/set_properties.h"

namespace kvist {
namespace {

const QString kOrdreImportMaerke = QString(kIkkeAngivet);

TImportKilde ordreImportKilde(const std::vector<QStringList>& linjer) {
    TImportKilde k;
    k.Fil = QStringLiteral("/tmp/ordrer.csv");
    for (size_t i = 0; i < linjer.size(); ++i) {
        k.Linjer.push_back(linjer[i]);
        k.Linjenumre.push_back(int(i) + 2); // one heading line skipped
    }
    return k;
}

// The mapping: column c (from 1) takes source field felter[c].
std::array<QString, OrdreImportKolonner> ordreImportKolonner(std::initializer_list<std::pair<int, int>> par) {
    std::array<QString, OrdreImportKolonner> k;
    for (const auto& [kolonne, felt] : par)
        k[size_t(kolonne - 1)] = QString::number(felt);
    return k;
}

// A set with two customers and one item, as the order making reads it.
struct OrdreImportSaet : test::OrdreKontekstSaet {
    OrdreImportSaet() : OrdreKontekstSaet(EncodeDate(2024, 3, 4)) {
        kortListe = {test::Kortpost({{0, "1001"}, {1, "Hansen ApS"}, {19, "100001"}, {21, "1"}}),
                     test::Kortpost({{0, "1002"}, {1, "Jensen"}, {19, "100002"}, {21, "1"}})};
        varer.VareListe = {test::Varepost({{0, "A1"}, {1, "Æble"}, {2, "stk"}, {3, "10,00"}, {4, "1000"}})};
    }
    QStringList linjer(const TFakturaRec& r) const { return LeesKommatekst(HentFakturalinjer(r.Id, r.Type, k.Mappe)); }
};

} // namespace

// Column 1 by document kind and identification, column 18 by kind, the user fields by their names;
// every other caption is fixed.
TEST(OrderImportTest, CaptionsFollowTheDocumentKindTheIdentificationAndTheUserFieldNames) {
    struct Tilfaelde {
        int art;
        bool vedKortnr;
        const char* kort;
        const char* bilag;
    };
    const Tilfaelde tilfaelde[] = {
        {0, true, " Debitornr.", " Bilagnr."},
        {1, false, " Debitorkontonr.", " Bilagnr."},
        {2, true, " Kreditornr.", " Kreditors bilagsnr."},
        {3, false, " Kreditorkontonr.", " Kreditors bilagsnr."},
        {-1, true, " Debitornr.", " Bilagnr."}, // no kind chosen yet
    };
    const QStringList navne = {QString(), QString(), QStringLiteral("Rekvisition"), QString(), QString(),
                               QStringLiteral("Lager")};
    for (const Tilfaelde& t : tilfaelde) {
        const QStringList titler = OrdreImportKolonnetitler(t.art, t.vedKortnr, navne);
        ASSERT_EQ(titler.size(), OrdreImportKolonner) << t.art;
        EXPECT_EQ(titler.at(0), QString::fromUtf8(t.kort)) << t.art;
        EXPECT_EQ(titler.at(17), QString::fromUtf8(t.bilag)) << t.art;
    }
    EXPECT_EQ(OrdreImportKolonnetitler(0, true, navne),
              (QStringList{" Debitornr.", " Kontaktperson", " Varenr.", " Tekst", " Kontonr.", " Antal", " Enhed",
                           " Pris u. moms", " Rabat", " Valuta", " Sprog", " Brugerfelt 1", " Brugerfelt 2",
                           " Rekvisition", " Brugerfelt 4", " Brugerfelt 5", " Lager", " Bilagnr.", " Dato",
                           " Forfaldsdato", " Sag", " Aktivitet", " Noter", " Kortart", " Betalings-ID",
                           " Konto-/kred.nr."}));
}

// Each field from its mapped source field as it stands; the mark for a field not mapped or beyond
// the line; an empty source field stays empty. Written for the order making and read back, a quote
// or a comma in a text moves no field.
TEST(OrderImportTest, OrderLineFromASourceLine) {
    const auto kolonner = ordreImportKolonner({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    struct Tilfaelde {
        QStringList kilde;
        std::vector<std::pair<int, QString>> forventet; // the fields that are not the mark
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {{"1001", "Ole", "A1"}, {{0, "1001"}, {1, "Ole"}, {2, "A1"}}},
        {{"1001", "", " A1 ", "Skrue 5\" lang, rustfri", "1000", "ekstra"},
         {{0, "1001"}, {1, ""}, {2, " A1 "}, {3, "Skrue 5\" lang, rustfri"}, {4, "1000"}}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const QStringList linje = OrdreImportLinje(t.kilde, kolonner);
        ASSERT_EQ(linje.size(), OrdreImportKolonner);
        QStringList forventet(OrdreImportKolonner, kOrdreImportMaerke);
        for (const auto& [f, v] : t.forventet)
            forventet[f] = v;
        EXPECT_EQ(linje, forventet) << t.kilde.join(u'|').toStdString();
        const QStringList tilbage = LeesKommatekst(LeesKommatekst(OrdreImportTekst({linje, linje})).at(1));
        EXPECT_EQ(tilbage, forventet);
    }
    // "0" and text name no field.
    auto ingen = ordreImportKolonner({{3, 0}});
    ingen[3] = QStringLiteral("x");
    EXPECT_EQ(OrdreImportLinje({"a", "b"}, ingen), QStringList(OrdreImportKolonner, kOrdreImportMaerke));
}

// Three lines (two for customer 1001, one for 1002) give two documents, or three with one document
// per line; a quoted text reaches the document line whole. Without the card column nothing is made.
TEST(OrderImportTest, LinesBecomeDocumentsThroughTheOrderMaking) {
    const TImportKilde kilde = ordreImportKilde({{"1001", "A1", "2", "Æble \"Ingrid\", store"},
                                                 {"1001", "A1", "1", ""},
                                                 {"1002", "A1", "3", ""}});
    const auto kolonner = ordreImportKolonner({{1, 1}, {3, 2}, {4, 4}, {6, 3}});
    std::vector<QStringList> linjer;
    ASSERT_EQ(OrdreImportLinjer(kilde, kolonner, linjer), QString());
    ASSERT_EQ(linjer.size(), 3u);
    for (const auto& [etPrLinje, antal] : {std::pair{false, 2}, std::pair{true, 3}}) {
        OrdreImportSaet s;
        ScriptetSvarer svarer;
        EXPECT_EQ(OpretOrdrerFraLinjer(linjer, 0, true, etPrLinje, s.k, svarer), antal);
        EXPECT_TRUE(svarer.spurgt().empty());
        ASSERT_EQ(s.salg.size(), size_t(antal));
        EXPECT_EQ(s.salg[0].Konto, 100001u);
        EXPECT_EQ(s.salg.back().Konto, 100002u);
        const QStringList foerste = s.linjer(s.salg[0]);
        ASSERT_EQ(foerste.size(), etPrLinje ? 1 : 2);
        EXPECT_EQ(HentFelt(foerste.at(0), 1), QStringLiteral("Æble \"Ingrid\", store"));
        EXPECT_EQ(HentFelt(foerste.at(0), 3), QStringLiteral("2"));
        EXPECT_EQ(HentFelt(foerste.at(0), 2), QStringLiteral("1000")) << "the account from the item";
        if (!etPrLinje) { EXPECT_EQ(HentFelt(foerste.at(1), 1), QStringLiteral("Æble")) << "the empty text from the item"; }
    }

    // No card column: nothing is made, not even a file.
    OrdreImportSaet s;
    ScriptetSvarer svarer;
    std::vector<QStringList> udenKort;
    ASSERT_EQ(OrdreImportLinjer(kilde, ordreImportKolonner({{3, 2}, {6, 3}}), udenKort), QString());
    EXPECT_EQ(OpretOrdrerFraLinjer(udenKort, 2, true, false, s.k, svarer), -1);
    EXPECT_TRUE(s.koeb.empty());
    EXPECT_TRUE(QDir(s.k.Mappe).entryList(QDir::Files).isEmpty()) << "no file written";
}

// A line too short for the card column is passed over and told; the others are made.
TEST(OrderImportTest, ALineWithoutItsCardIsPassedOver) {
    OrdreImportSaet s;
    ScriptetSvarer svarer;
    const TImportKilde kilde = ordreImportKilde({{"A1", "1", "1001"}, {"A1", "2"}});
    std::vector<QStringList> linjer;
    ASSERT_EQ(OrdreImportLinjer(kilde, ordreImportKolonner({{1, 3}, {3, 1}, {6, 2}}), linjer), QString());
    EXPECT_EQ(OpretOrdrerFraLinjer(linjer, 0, true, false, s.k, svarer), 1);
    EXPECT_EQ(s.salg.size(), 1u);
    EXPECT_EQ(svarer.beskeder(),
              QStringList{QStringLiteral("1 poster havde ikke angivet debitor/kreditor og blev ikke overført til en ordre.")});
}

// A quantity, price or discount that is no amount, or a date that is no date, refuses the whole
// source with the file, the line and the column named.
TEST(OrderImportTest, AMalformedLineRefusesTheSource) {
    const auto kolonner = ordreImportKolonner({{1, 1}, {6, 2}, {8, 3}, {9, 4}, {19, 5}, {20, 6}});
    struct Tilfaelde {
        QStringList daarlig;
        const char* besked;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {{"1001", "to", "10", "", "", ""}, "beløbet \"to\" i kolonnen \"Antal\" er ikke et gyldigt beløb."},
        {{"1001", "2", "10a", "", "", ""}, "beløbet \"10a\" i kolonnen \"Pris u. moms\" er ikke et gyldigt beløb."},
        {{"1001", "2", "10", "5%", "", ""}, "beløbet \"5%\" i kolonnen \"Rabat\" er ikke et gyldigt beløb."},
        {{"1001", "2", "10", "", "31-02-2024", ""}, "datoen \"31-02-2024\" i kolonnen \"Dato\" er ikke en gyldig dato."},
        {{"1001", "2", "10", "", "", "i morgen"},
         "datoen \"i morgen\" i kolonnen \"Forfaldsdato\" er ikke en gyldig dato."},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const TImportKilde kilde =
            ordreImportKilde({{"1001", "1.000,50", "-12,5", "10", "15-3-2024", "1-4-2024"}, t.daarlig});
        std::vector<QStringList> linjer{{"gammel"}};
        EXPECT_EQ(OrdreImportLinjer(kilde, kolonner, linjer),
                  QStringLiteral("Filen /tmp/ordrer.csv, linje 3: ") + QString::fromUtf8(t.besked));
        EXPECT_TRUE(linjer.empty());
    }
}

// A disk that fills while 30 orders are imported: the write of the order after the k-th fails. The
// k orders made are whole (header, lines, texts), the one that failed leaves nothing behind, and
// the message says how many were made and which, besides the file's error.
TEST(OrderImportTest, AFullDiskPartWayTellsExactlyWhichOrdersWereMade) {
    std::vector<QStringList> kilde;
    for (int i = 0; i < 30; ++i)
        kilde.push_back({i % 2 ? "1002" : "1001", "A1", "1", ""});
    std::vector<QStringList> linjer;
    ASSERT_EQ(OrdreImportLinjer(ordreImportKilde(kilde), ordreImportKolonner({{1, 1}, {3, 2}, {6, 3}}), linjer), QString());
    for (const int k : {0, 1, 7, 29}) {
        OrdreImportSaet s;
        const QString varer = FakturavarerFilnavn(s.k.Mappe, 0);
        const test::Barneudfald u = test::KoerIBarn(false, [&]() -> QByteArray {
            int kald = 0;
            // Before the (k+1)-th document no file may grow: its lines are the first thing written.
            s.k.GemSidsteBilagId = [&](int, qint32) {
                if (kald++ != k) return;
                const rlim_t graense = rlim_t(QFileInfo(varer).size());
                const rlimit l{graense, graense};
                setrlimit(RLIMIT_FSIZE, &l);
            };
            ScriptetSvarer svarer;
            try {
                OpretOrdrerFraLinjer(linjer, 0, true, true, s.k, svarer);
            } catch (const KvistError& e) {
                return e.message().toUtf8();
            }
            return QByteArray("ingen fejl");
        });
        ASSERT_TRUE(u.afsluttet) << k;
        const QString besked = QString::fromUtf8(u.svar);
        TFakturaListe salg;
        LaesFakturafil(FakturafilNavn(s.k.Mappe, 0), salg);
        ASSERT_EQ(int(salg.size()), k) << besked.toStdString();
        QStringList numre;
        for (const TFakturaRec& r : salg) {
            numre << QString::number(r.Id);
            EXPECT_FALSE(HentFakturalinjer(r.Id, 0, s.k.Mappe).isEmpty()) << k << ": order " << r.Id;
        }
        EXPECT_EQ(LaesTekstfilEllerTom(varer).size(), k) << k << ": lines of an order that was not made";
        EXPECT_TRUE(besked.contains(QStringLiteral("de resterende ordrer blev ikke oprettet"))) << besked.toStdString();
        if (k == 0)
            EXPECT_TRUE(besked.contains(QStringLiteral("Ingen ordrer blev oprettet."))) << besked.toStdString();
        else
            EXPECT_TRUE(besked.contains(QStringLiteral("%1 ordrer blev oprettet før fejlen (ordrenr. %2)")
                                            .arg(k)
                                            .arg(numre.join(QStringLiteral(", ")))))
                << besked.toStdString();
    }
}

// A disk that fills at any write of one order: its lines, its texts, and its 76-byte header at
// any byte, appended to a header file larger than both. The order is whole or leaves no
// byte behind (the header file as before), the orders before it stay, and the next opening finds no
// damage: never a header with its amount and no lines, nor a torn header.
TEST(OrderImportTest, AFullDiskAtAnyWriteOfAnOrderLeavesItWholeOrGone) {
    std::vector<QStringList> linjer;
    ASSERT_EQ(OrdreImportLinjer(ordreImportKilde({{"1001", "A1", "1"}, {"1002", "A1", "2"}, {"1001", "A1", "3"}}),
                                ordreImportKolonner({{1, 1}, {3, 2}, {6, 3}}), linjer),
              QString());
    // Headers without amounts before, so the header file is the largest the second order writes.
    const auto nytSaet = [](OrdreImportSaet& s) {
        for (qint32 id = 1; id <= 8; ++id) {
            TFakturaRec r;
            r.Id = id;
            r.Dato = r.Forfald = EncodeDate(2024, 3, 1);
            r.Kurs = 100;
            r.Valuta = QStringLiteral("DKK");
            r.Konto = 100001;
            s.salg.push_back(r);
            // Every document the program writes has its texts entry.
            GemFakturaTekster(id, 0, TFakturaTekster{}, s.k.Mappe, s.tekster);
        }
        SkrivFakturafil(FakturafilNavn(s.k.Mappe, 0), s.salg);
    };
    const auto storrelse = [](const QString& fil) { return qint64(QFileInfo(fil).size()); };
    // The sizes before and after the second order, from a run on a disk with room.
    qint64 hFoer = 0, linjerEfter = 0, teksterEfter = 0;
    {
        OrdreImportSaet s;
        nytSaet(s);
        int kald = 0;
        s.k.GemSidsteBilagId = [&](int, qint32) {
            if (kald++ == 1) hFoer = storrelse(FakturafilNavn(s.k.Mappe, 0));
        };
        ScriptetSvarer svarer;
        ASSERT_EQ(OpretOrdrerFraLinjer(linjer, 0, true, true, s.k, svarer), 3);
        s.k.GemSidsteBilagId = {};
        OrdreImportSaet t;
        nytSaet(t);
        ASSERT_EQ(OpretOrdrerFraLinjer({linjer[0], linjer[1]}, 0, true, true, t.k, svarer), 2);
        linjerEfter = storrelse(FakturavarerFilnavn(t.k.Mappe, 0));
        teksterEfter = storrelse(FakturastrFilnavn(t.k.Mappe, 0));
    }
    ASSERT_GT(hFoer, std::max(linjerEfter, teksterEfter)) << "the header is the last write to fail";
    // Each write of the order: its lines, its texts, its header before its first byte, inside it
    // (before, in and after the amounts at bytes 28-51) and at its last byte; then room for it.
    std::vector<qint64> graenser{0, linjerEfter - 1, teksterEfter - 1};
    for (const qint64 b : {0, 1, 30, 52, 75, 76})
        graenser.push_back(hFoer + b);

    int hele = 0, vaek = 0;
    for (const qint64 graense : graenser) {
        SCOPED_TRACE("limit " + std::to_string(graense) + " bytes from the second order on");
        OrdreImportSaet s;
        nytSaet(s);
        const QString hoveder = FakturafilNavn(s.k.Mappe, 0);
        QByteArray foer;
        const test::Barneudfald u = test::KoerIBarn(false, [&]() -> QByteArray {
            int kald = 0;
            s.k.GemSidsteBilagId = [&](int, qint32) {
                if (kald++ != 1) return;
                foer = LaesFilBytes(hoveder);
                const rlimit l{rlim_t(graense), rlim_t(graense)};
                setrlimit(RLIMIT_FSIZE, &l);
            };
            ScriptetSvarer svarer;
            try {
                OpretOrdrerFraLinjer(linjer, 0, true, true, s.k, svarer);
            } catch (const KvistError&) {
            }
            return foer;
        });
        ASSERT_TRUE(u.afsluttet);
        TFakturaListe salg;
        LaesFakturafil(hoveder, salg);
        const QByteArray efter = LaesFilBytes(hoveder);
        if (efter == u.svar) {
            ++vaek;
            ASSERT_EQ(salg.size(), 9u);
        } else {
            ++hele;
            ASSERT_GE(salg.size(), 10u) << "the header file is neither as before nor one order on";
            EXPECT_TRUE(efter.startsWith(u.svar));
            EXPECT_EQ(s.linjer(salg[9]).size(), 1) << "the second order's lines";
        }
        // Every order in the file has its lines, and nothing else is left.
        for (size_t i = 8; i < salg.size(); ++i)
            EXPECT_FALSE(s.linjer(salg[i]).isEmpty()) << "order " << salg[i].Id;
        EXPECT_EQ(LaesTekstfilEllerTom(FakturavarerFilnavn(s.k.Mappe, 0)).size(), qsizetype(salg.size() - 8));
        EXPECT_EQ(LaesTekstfilEllerTom(FakturastrFilnavn(s.k.Mappe, 0)).size(), qsizetype(salg.size()));
        const std::vector<TBilagsfilSkade> skader = FindBilagsfilSkader(s.k.Mappe);
        for (const TBilagsfilSkade& sk : skader)
            ADD_FAILURE() << sk.fil.toStdString() << ": " << sk.hvad.toStdString();
    }
    EXPECT_GT(vaek, 0);
    EXPECT_GT(hele, 0) << "the last limit leaves room for the whole order";
}

} // namespace kvist
