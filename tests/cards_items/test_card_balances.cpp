// Card balances and turnover: moved by postings and documents, recounted from the files, and the
// lookups of a card by number, field and group.
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "common/record_fixtures.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

using namespace kvist;

namespace {

QString felt(const QString& linje, int nr) {
    return KortFelter(linje).at(nr);
}

TPostering post(quint32 konto, qint64 beloeb, double dato = 45000) {
    TPostering p;
    p.Dato = dato;
    p.Konto = static_cast<qint32>(konto);
    p.Beloeb = beloeb;
    return p;
}

TFakturaRec bilag(quint8 type, quint32 konto, qint64 brutto, double kurs = 100, qint32 nr = 1, double dato = 45000) {
    TFakturaRec r;
    r.Fakturanr = nr;
    r.Type = type;
    r.Konto = konto;
    r.Brutto = brutto;
    r.Saldo = brutto;
    r.Kurs = kurs;
    r.Dato = dato;
    return r;
}

// Card 1 is both debtor 100001 and creditor 200001; card 2 a debtor with the highest number; card 3
// a plain contact; card 4 a creditor without postings.
KortLister fireKort() {
    KortLister k;
    k.KortListe = {
        test::Kortpost({{0, "1"}, {1, "Alfa"}, {19, "100001"}, {20, "200001"}, {21, "1"}, {22, "1"}}),
        test::Kortpost({{0, "2"}, {1, "Beta"}, {19, "3112999999"}, {21, "1"}, {23, "5,00"}}),
        test::Kortpost({{0, "3"}, {1, "Gamma"}}),
        test::Kortpost({{0, "4"}, {1, "Delta"}, {20, "200002"}, {22, "1"}, {24, "-7,00"}})};
    return k;
}

class KortSaldoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString mappe() const { return dir.path() + QLatin1Char('/'); }
    // The recount of the cards is refused with a message naming the debtor/creditor file, and the
    // card lines keep their balances.
    void forventAfvist() const {
        QStringList kort = fireKort().KortListe;
        try {
            BeregnKortSaldi(mappe(), kort, 0);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("debkredposter.dat"))) << e.message().toStdString();
        }
        EXPECT_EQ(kort, fireKort().KortListe);
    }
    void fakturaer(const char* navn, const std::vector<TFakturaRec>& liste) {
        QByteArray b;
        for (const TFakturaRec& r : liste)
            b += r.tilBytes();
        writeFileAtomic(mappe() + QString::fromLatin1(navn), b);
    }
};

} // namespace

TEST_F(KortSaldoTest, APostedAmountMovesTheSideItsNumberBelongsTo) {
    KortLister k = fireKort();
    k.VisteKort = {k.KortListe[0], k.KortListe[1]};
    k.KortSoegeresultat = {k.KortListe[1]};
    EXPECT_TRUE(OpdaterKortSaldo(k, 100001, 12345));
    EXPECT_TRUE(OpdaterKortSaldo(k, 200001, -500));
    EXPECT_TRUE(OpdaterKortSaldo(k, 3112999999U, 100));
    EXPECT_FALSE(OpdaterKortSaldo(k, 100002, 1));
    EXPECT_EQ(felt(k.KortListe[0], KfDebSaldo), "123,45");
    EXPECT_EQ(felt(k.KortListe[0], KfKredSaldo), "-5,00");
    EXPECT_EQ(felt(k.KortListe[1], KfDebSaldo), "6,00");
    // The shown list and the search result follow the card.
    EXPECT_EQ(k.VisteKort[0], k.KortListe[0]);
    EXPECT_EQ(k.VisteKort[1], k.KortListe[1]);
    EXPECT_EQ(k.KortSoegeresultat[0], k.KortListe[1]);
}

TEST_F(KortSaldoTest, APostedDocumentMovesTurnoverAndBalance) {
    struct Tilfaelde {
        const char* navn;
        TFakturaRec rec;
        bool kunOmsaetning;
        int kortIndeks;
        const char* saldo;
        const char* omsaetning;
    };
    const Tilfaelde tabel[] = {
        {"euro invoice", bilag(0, 100001, 125000, 745.5), false, 0, "9.318,75", "9.318,75"},
        {"euro credit note", bilag(1, 100001, 125000, 745.5), false, 0, "-9.318,75", "-9.318,75"},
        {"cash sale", bilag(0, 100001, 10000), true, 0, "", "100,00"},
        {"purchase invoice", bilag(2, 200002, 100000), false, 3, "-1.007,00", "1.000,00"},
        {"purchase credit note", bilag(3, 200002, 20000), false, 3, "193,00", "-200,00"},
        {"sales credit note", bilag(1, 3112999999U, 20000), false, 1, "-195,00", "-200,00"},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        KortLister k = fireKort();
        ASSERT_TRUE(OpdaterKortEfterBilag(k, t.rec, t.kunOmsaetning));
        const bool kreditor = t.rec.Type == 2 || t.rec.Type == 3;
        EXPECT_EQ(felt(k.KortListe[t.kortIndeks], kreditor ? KfKredSaldo : KfDebSaldo), t.saldo);
        EXPECT_EQ(felt(k.KortListe[t.kortIndeks], kreditor ? KfKoeb : KfSalg), t.omsaetning);
    }
    KortLister k = fireKort();
    EXPECT_FALSE(OpdaterKortEfterBilag(k, bilag(0, 999999, 1), false));
    EXPECT_EQ(k.KortListe, fireKort().KortListe);
}

TEST_F(KortSaldoTest, TheRecountSumsEveryPostingAndThePeriodsPostedDocuments) {
    TilfoejDebKredPosteringer(mappe(), {post(100001, 10000), post(100001, -2500, 45010), post(200001, -40000),
                                        post(3112999999U, 700), post(3112999999U, -700), post(555555, 99)});
    fakturaer("fakturaer_s.dat", {bilag(0, 100001, 10000), bilag(1, 100001, 2500),
                                  bilag(0, 100001, 99900, 100, 0) /* unposted */,
                                  bilag(0, 100001, 88800, 100, 7, 44000) /* before the period */});
    fakturaer("fakturaer_k.dat", {bilag(2, 200001, 40000, 745.5)});
    KortLister k = fireKort();
    k.KortSoegeresultat = {k.KortListe[1]};
    ASSERT_TRUE(BeregnAlleKortbeloeb(mappe(), 44500, k));
    EXPECT_EQ(felt(k.KortListe[0], KfDebSaldo), "75,00");
    EXPECT_EQ(felt(k.KortListe[0], KfKredSaldo), "-400,00");
    EXPECT_EQ(felt(k.KortListe[0], KfSalg), "75,00");
    EXPECT_EQ(felt(k.KortListe[0], KfKoeb), "2.982,00");
    // Postings that sum to nothing and a card without postings: "0,00" by the mark, empty without.
    EXPECT_EQ(felt(k.KortListe[1], KfDebSaldo), "0,00");
    EXPECT_EQ(felt(k.KortListe[1], KfKredSaldo), "");
    EXPECT_EQ(felt(k.KortListe[1], KfSalg), "0,00");
    EXPECT_EQ(k.KortSoegeresultat[0], k.KortListe[1]);
    for (int f : {KfDebSaldo, KfKredSaldo, KfSalg, KfKoeb})
        EXPECT_EQ(felt(k.KortListe[2], f), "");
    EXPECT_EQ(felt(k.KortListe[3], KfKredSaldo), "0,00");

    // Balances at a date: a posting on the date counts, one after it does not.
    QStringList kopi = fireKort().KortListe;
    ASSERT_TRUE(BeregnKortSaldi(mappe(), kopi, 45000, {}));
    EXPECT_EQ(felt(kopi[0], KfDebSaldo), "100,00");
}

// The recount changes the two fields in a line's text where it can find them; a line of any other
// shape is split and written again. Either way the line reads as the card with its new sums.
TEST_F(KortSaldoTest, EveryShapeOfCardLineGetsItsSums) {
    TPosteringsListe poster{post(100001, 12345), post(200001, -99), post(999999999, 500), post(4000000001U, -300)};
    // Numbers beyond the directly indexed ones, enough for their table to grow several times.
    for (quint32 nr = 5000000; nr < 5003000; ++nr)
        poster.push_back(post(nr, nr));
    TilfoejDebKredPosteringer(mappe(), poster);
    const struct {
        const char* navn;
        QString linje;
        const char *deb, *kred;
    } tilfaelde[] = {
        {"written by the program",
         test::Kortpost({{0, "1"},
                         {1, "Alfa A/S"},
                         {19, "100001"},
                         {20, "200001"},
                         {21, "1"},
                         {22, "1"},
                         {23, "1,00"},
                         {24, "2,00"},
                         {25, "3,00"}}),
         "123,45", "-0,99"},
        {"sums already right", test::Kortpost({{0, "1"}, {19, "100001"}, {21, "1"}, {23, "123,45"}}),
         "123,45", ""},
        {"short, from an older version", QStringLiteral("1,Alfa,,,,,,,,,,,,,,,,,,100001"), "123,45", ""},
        {"ends on a comma", QStringLiteral("1,Alfa,,,,,,,,,,,,,,,,,,100001,,1,0,,"), "123,45", ""},
        {"blanks between fields",
         QStringLiteral("1, Alfa ,,,,,,,,,,,,,,,,,, 100001 , 200001 ,1,1, \"9,00\" , x ,z"), "123,45",
         "-0,99"},
        {"quoted number", QStringLiteral("1,Alfa,,,,,,,,,,,,,,,,,,\"100001\",,1,0,,,,"), "123,45", ""},
        {"no closing quote", QStringLiteral("1,Alfa,,,,,,,,,,,,,,,,,,100001,,1,0,,,\"åben"), "123,45", ""},
        {"many large numbers", test::Kortpost({{0, "9"}, {19, "5002999"}, {20, "5000001"}, {21, "0"}, {22, "0"}}),
         "50.029,99", "50.000,01"},
        {"no postings", test::Kortpost({{0, "5"}, {19, "100009"}, {21, "1"}, {22, "0"}, {23, "7,00"}}),
         "0,00", ""},
        // Lines read many characters at a time: fields and quotes across those steps, blanks where
        // a field would start, a blank that splits a field, numbers read in every form.
        {"plain fields longer than a step",
         QStringLiteral("123456789012,AlfaBetaGammaDelta,abcdefghijklmnopq") + QString(17, u',') +
             QStringLiteral("100001,200001,1,1,\"1,00\",\"2,00\",efter,felterne"),
         "123,45", "-0,99"},
        {"a tab and a blank after commas",
         QStringLiteral("1,Alfa") + QString(18, u',') + QStringLiteral("\t100001, 200001,1,1"), "123,45", "-0,99"},
        {"a quoted name holding commas and quotes",
         QStringLiteral("1,\"Alfa, \"\"B\"\" A/S\"") + QString(18, u',') + QStringLiteral("100001,200001,1,1,,"),
         "123,45", "-0,99"},
        {"a blank splitting a plain field",
         QStringLiteral("1,Alfa Beta") + QString(17, u',') + QStringLiteral("100001,200001,1,1"), "123,45", "-0,99"},
        {"a NUL after the fields",
         QStringLiteral("1,Alfa") + QString(18, u',') + QStringLiteral("100001,200001,1,1") + QChar(u'\0') +
             QStringLiteral(",x"),
         "123,45", "-0,99"},
        {"nine digits, and a number above 2^31",
         test::Kortpost({{0, "6"}, {19, "999999999"}, {20, "4000000001"}, {21, "1"}, {22, "1"}}), "5,00", "-3,00"},
        {"leading zeros", test::Kortpost({{0, "7"}, {19, "00100001"}, {20, "+200001"}}), "123,45", "-0,99"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        QStringList forventet = KortFelter(t.linje);
        forventet[KfDebSaldo] = QString::fromUtf8(t.deb);
        forventet[KfKredSaldo] = QString::fromUtf8(t.kred);
        QStringList kort{t.linje};
        ASSERT_TRUE(BeregnKortSaldi(mappe(), kort, 0));
        EXPECT_EQ(KortFelter(kort[0]), forventet) << kort[0].toStdString();
    }
}

// Sums that leave 64 bits come only from a damaged file: refused naming it, for small and large
// numbers alike, and the cards keep their balances.
TEST_F(KortSaldoTest, ASumBeyondSixtyFourBitsIsADamagedFile) {
    constexpr qint64 halv = std::numeric_limits<qint64>::max() / 2 + 1;
    for (const quint32 nr : {100001u, 3112999999u}) {
        SCOPED_TRACE(nr);
        QFile::remove(mappe() + QStringLiteral("debkredposter.dat"));
        TilfoejDebKredPosteringer(mappe(), {post(nr, halv), post(nr, halv)});
        forventAfvist();
    }
}

TEST_F(KortSaldoTest, MissingFilesCountAsEmpty) {
    KortLister k = fireKort();
    ASSERT_TRUE(BeregnAlleKortbeloeb(mappe(), 0, k));
    EXPECT_EQ(felt(k.KortListe[0], KfDebSaldo), "0,00");
    EXPECT_EQ(felt(k.KortListe[1], KfDebSaldo), "0,00");
    EXPECT_EQ(felt(k.KortListe[3], KfKredSaldo), "0,00");
    EXPECT_EQ(felt(k.KortListe[3], KfKoeb), "0,00");
}

TEST_F(KortSaldoTest, AStoppedRecountChangesNothing) {
    TPosteringsListe mange;
    for (int i = 0; i < 10000; ++i)
        mange.push_back(post(100001, 1));
    TilfoejDebKredPosteringer(mappe(), mange);
    for (int stopVed : {1, 2, 3}) {
        KortLister k = fireKort();
        int kald = 0;
        EXPECT_FALSE(BeregnAlleKortbeloeb(mappe(), 0, k, [&](qint64) { return ++kald < stopVed; }));
        EXPECT_EQ(k.KortListe, fireKort().KortListe);
    }
    // Run to the end, the progress adds up to the units announced.
    KortLister k = fireKort();
    qint64 trin = 0;
    ASSERT_TRUE(BeregnAlleKortbeloeb(mappe(), 0, k, [&](qint64 t) {
        trin += t;
        return true;
    }));
    EXPECT_EQ(trin, KortoptaellingTrin(mappe(), k));
    EXPECT_EQ(felt(k.KortListe[0], KfDebSaldo), "100,00");
}

namespace {

// A file this large is counted by two threads at once; the results must be those of a count record
// by record in file order.
constexpr int kStorDebKredFil = 40000;

// Writes the records straight into the set's "debkredposter.dat".
void skrivDebKredFil(const QString& mappe, const std::vector<TPostering>& poster) {
    QByteArray b(qsizetype(poster.size()) * TPostering::Stoerrelse, '\0');
    for (size_t i = 0; i < poster.size(); ++i)
        poster[i].skriv(b.data() + qsizetype(i) * TPostering::Stoerrelse);
    writeFileAtomic(mappe + QStringLiteral("debkredposter.dat"), b);
}

} // namespace

TEST_F(KortSaldoTest, ALargeFileGivesTheSumsOfEveryRecordUpToTheDate) {
    // Debtor 100001 and creditor 200001 of card 1, and 3112999999 (above the array) of card 2, in
    // every part of the file, on dates either side of the date asked for.
    const quint32 numre[] = {100001, 200001, 3112999999U, 555555};
    std::vector<TPostering> poster;
    for (int i = 0; i < kStorDebKredFil; ++i)
        poster.push_back(post(numre[i % 4], (i % 13) * 1000 - 6001 + i / 7, 45000 + i % 3));
    skrivDebKredFil(mappe(), poster);
    for (const double dato : {0.0, 45001.0}) {
        SCOPED_TRACE(dato);
        qint64 forventet[3] = {};
        for (const TPostering& p : poster)
            for (int j = 0; j < 3; ++j)
                if (quint32(p.Konto) == numre[j] && (dato == 0 || p.Dato <= dato)) forventet[j] += p.Beloeb;
        QStringList kort = fireKort().KortListe;
        ASSERT_TRUE(BeregnKortSaldi(mappe(), kort, dato));
        EXPECT_EQ(felt(kort[0], KfDebSaldo), FormatAmount(forventet[0]));
        EXPECT_EQ(felt(kort[0], KfKredSaldo), FormatAmount(forventet[1]));
        EXPECT_EQ(felt(kort[1], KfDebSaldo), FormatAmount(forventet[2]));
        EXPECT_EQ(felt(kort[3], KfKredSaldo), "0,00");
        // Lines already right are kept, before the first line that changes and after it.
        QStringList blandet = {kort[2], kort[0], fireKort().KortListe[1], kort[3]};
        ASSERT_TRUE(BeregnKortSaldi(mappe(), blandet, dato));
        EXPECT_EQ(blandet, (QStringList{kort[2], kort[0], kort[1], kort[3]}));
    }

    // The progress adds up to the records; a stop at any report, the last included, counts nothing.
    qint64 trin = 0;
    TKortoptaelling hel;
    ASSERT_TRUE(hel.TaelPosteringer(mappe(), 0, [&](qint64 t) {
        EXPECT_GT(t, 0);
        trin += t;
        return true;
    }));
    EXPECT_EQ(trin, kStorDebKredFil);
    for (const int stopVed : {1, 2, 0}) {
        SCOPED_TRACE(stopVed);
        int kald = 0;
        qint64 talt = 0;
        QStringList kort = fireKort().KortListe;
        EXPECT_FALSE(BeregnKortSaldi(mappe(), kort, 0, [&](qint64 t) {
            talt += t;
            return ++kald != stopVed && talt < kStorDebKredFil; // 0: at the last report
        }));
        EXPECT_EQ(kort, fireKort().KortListe);
    }
}

// Amounts so large that a sum could leave 64 bits: the count is as the record-by-record count in
// file order, which refuses a sum that leaves 64 bits on its way even where the end result fits.
TEST_F(KortSaldoTest, ALargeFileWithHugeAmountsIsCountedInFileOrder) {
    constexpr qint64 maks = std::numeric_limits<qint64>::max();
    struct Tilfaelde {
        const char* navn;
        qint64 foerste, anden, tredje; // near the start, near the end, after that
        const char* saldo;             // nullptr: refused
    } const tabel[] = {
        {"cancelling out far apart", maks, -maks, 5, "0,05"},
        {"beyond 64 bits on the way only", maks - 5, 10, -10, nullptr},
        {"beyond 64 bits at the end", maks / 2 + 1, maks / 2 + 1, 0, nullptr},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        std::vector<TPostering> poster(kStorDebKredFil, post(555555, 1));
        poster[10] = post(100001, t.foerste);
        poster[kStorDebKredFil - 100] = post(100001, t.anden);
        poster[kStorDebKredFil - 50] = post(100001, t.tredje);
        skrivDebKredFil(mappe(), poster);
        if (!t.saldo) {
            forventAfvist();
            continue;
        }
        QStringList kort = fireKort().KortListe;
        ASSERT_TRUE(BeregnKortSaldi(mappe(), kort, 0));
        EXPECT_EQ(felt(kort[0], KfDebSaldo), t.saldo);
    }
}

// A file cut short while it is counted is a read error naming it, whichever thread meets it, and
// leaves the cards as they were. The cut comes at the first progress report: where the other thread
// has read every remaining block by then, nothing is left to meet the cut and the count is that of
// the whole file as it was opened, never a sum of part of it.
TEST_F(KortSaldoTest, ALargeFileCutShortWhileCountedIsAReadError) {
    skrivDebKredFil(mappe(), std::vector<TPostering>(kStorDebKredFil, post(100001, 1)));
    const QString fil = mappe() + QStringLiteral("debkredposter.dat");
    QStringList kort = fireKort().KortListe;
    try {
        ASSERT_TRUE(BeregnKortSaldi(mappe(), kort, 0,
                                    [&](qint64) { return QFile::resize(fil, 100 * TPostering::Stoerrelse); }));
        EXPECT_EQ(felt(kort[0], KfDebSaldo), QStringLiteral("400,00"));
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("kunne ikke læses"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("debkredposter.dat"))) << e.message().toStdString();
        EXPECT_EQ(kort, fireKort().KortListe);
    }
}

TEST_F(KortSaldoTest, LookupsByNumberFieldAndGroup) {
    const QStringList l = {
        test::Kortpost(
            {{0, "7"}, {1, "Kort"}, {10, "Danske"}, {11, "Ukendt"}, {19, "100007"}, {31, "WEB42"}}),
        QStringLiteral("8,\"Kort otte\",,,,")};
    quint32 nr = 0;
    EXPECT_EQ(FindKortVedDebKredNr(l, 100007, &nr), 0);
    EXPECT_EQ(nr, 7U);
    EXPECT_EQ(KortnrForDebKredNr(l, 100008), 0U);
    // Short records of an older version: the creditor number (field 20) or the debtor number
    // (field 19) may be the record's last field.
    const QStringList kort = {QStringLiteral("5,Leverandør,,,,,,,,,,Leverandører,,,,,,,,,200005"),
                              QStringLiteral("6,Kunde,,,,,,,,,Kunder,,,,,,,,,100006")};
    EXPECT_EQ(KortnrForDebKredNr(kort, 200005), 5U);
    EXPECT_EQ(KortnrForDebKredNr(kort, 100006), 6U);
    EXPECT_EQ(KortnrForDebKredNr(kort, 20000), 0U);
    QString ud = QStringLiteral("uændret");
    KortFelt(l, 9, 1, ud);
    EXPECT_EQ(ud, "uændret");
    KortFelt(l, 8, 30, ud);
    EXPECT_EQ(ud, "uændret");
    KortFelt(l, 8, 1, ud);
    EXPECT_EQ(ud, "Kort otte");
    EXPECT_EQ(FindKortVedFelter(l, QStringLiteral("WEB42"), qint32(1) << 31), 0);
    EXPECT_EQ(FindKortVedFelter(l, QStringLiteral("KORT OTTE"), 2), 1);
    EXPECT_EQ(FindKortVedFelter(l, QStringLiteral("KORT OTTE"), 1), -1);

    TIniStrList ini;
    ini.SetText(QStringLiteral("[DebGrp\\Danske]\r\nSamlekonto=5600\r\n\r\n"));
    QString g = QStringLiteral("x");
    DebitorgruppeForKort(l, ini, 7, g);
    EXPECT_EQ(g, "Danske");
    KreditorgruppeForKort(l, ini, 7, g);
    EXPECT_EQ(g, "");
    QString s = QStringLiteral("x");
    DebitorSamlekontoForKort(l, ini, 7, s);
    EXPECT_EQ(s, "5600");
    s = QStringLiteral("x");
    KreditorSamlekontoForKort(l, ini, 7, s);
    EXPECT_EQ(s, "x");
}

TEST_F(KortSaldoTest, ANewCardIsCopiedIntoTheFollowingYearUnlessItClashes) {
    const QString ny = mappe() + QStringLiteral("ny/");
    QDir().mkpath(ny);
    SkrivTekstfil(ny + QStringLiteral("kartotek.dat"),
                  {test::Kortpost({{0, "5"}, {1, "Eksisterende"}, {19, "100005"}, {20, "200005"}})});
    struct Tilfaelde {
        const char* navn;
        QString linje;
        bool kopieret;
        const char* besked;
    };
    const Tilfaelde tabel[] = {
        {"plain contact", test::Kortpost({{0, "9"}, {1, "Kontakt"}}), false, "skal være markeret"},
        {"same card number", test::Kortpost({{0, "5"}, {1, "Ny"}, {19, "100009"}}), false, "findes allerede"},
        {"same debtor number", test::Kortpost({{0, "9"}, {1, "Ny"}, {19, "100005"}}), false,
         "findes allerede"},
        {"debtor number used as a creditor there", test::Kortpost({{0, "9"}, {1, "Ny"}, {19, "200005"}}),
         true, ""},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        ScriptetSvarer svarer;
        EXPECT_EQ(KopierKortTilNytAar(ny, QStringLiteral("Ny"), t.linje, svarer), t.kopieret);
        EXPECT_EQ(svarer.beskeder().join(QString()).contains(QString::fromUtf8(t.besked)), true)
            << svarer.beskeder().join(QString()).toStdString();
    }
    const QStringList efter = LaesTekstfil(ny + QStringLiteral("kartotek.dat"));
    ASSERT_EQ(efter.size(), 2);
    EXPECT_EQ(felt(efter[1], KfNavn), "Ny");
    ScriptetSvarer svarer;
    EXPECT_FALSE(KopierKortTilNytAar(mappe() + QStringLiteral("mangler/"), QStringLiteral("X"),
                                     test::Kortpost({{0, "1"}, {19, "1"}}), svarer));
    EXPECT_TRUE(svarer.beskeder().join(QString()).contains(QStringLiteral("lokalisere")));
}
