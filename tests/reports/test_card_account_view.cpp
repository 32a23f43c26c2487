// The engine of the customer and supplier account view: the opening line and the year-opening
// postings (transaction id 0), the documents of a period in the base currency with their totals,
// the amount due for a statement (in the base currency or one foreign currency), the items of the
// documents, and the repair of a posting file whose serials have slipped.

#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "reports/card_account_view.h"

namespace kvist {

namespace {

const double kStart = EncodeDate(2025, 1, 1);
const double kSlut = EncodeDate(2025, 12, 31);

TPostering kontoPost(double dato, qint64 beloeb, quint16 id, quint32 nr = 0, quint32 konto = 100123) {
    TPostering p;
    p.Dato = dato;
    p.Beloeb = beloeb;
    p.Id = id;
    p.Nr = nr;
    p.Konto = qint32(konto);
    p.setTekst(QStringLiteral("F%1").arg(beloeb));
    return p;
}

TDebKredBilag bilag(qint32 nr, qint32 id, int type, double dato, double forfald, qint64 brutto, qint64 saldo,
                    double kurs = 100, const char* valuta = "DKK") {
    TFakturaRec r;
    r.Fakturanr = nr;
    r.Id = id;
    r.Type = quint8(type);
    r.Dato = dato;
    r.Forfald = forfald;
    r.Brutto = brutto;
    r.Moms = brutto / 5;
    r.Saldo = saldo;
    r.Kurs = kurs;
    r.Valuta = QString::fromLatin1(valuta);
    r.Konto = 100123;
    return {r, 0};
}

} // namespace

TEST(DebKredKontoTest, OpeningLineCountsOnlyTheFirstYearOpening) {
    // Two years loaded: last year's opening (id 0) and its movements, then this year's opening
    // (id 0, repeating last year's balance) and a movement of this year.
    const TPosteringsListe poster{
        kontoPost(EncodeDate(2024, 1, 1), 10000, 0), kontoPost(EncodeDate(2024, 6, 1), 5000, 7),
        kontoPost(kStart, 15000, 0), kontoPost(EncodeDate(2025, 2, 10), -4000, 9),
        kontoPost(EncodeDate(2025, 3, 5), 2500, 11)};
    struct Tilfaelde {
        const char* hvad;
        TPosteringsListe poster;
        double fra, til;
        qint64 overfoert; // 0: no "Overført" row
        int raekker;
        qint64 saldo;
    };
    const TPosteringsListe detteAar(poster.begin() + 2, poster.end());
    const Tilfaelde t[] = {
        // From the set's start this year's opening is a row of its own.
        {"fra start", detteAar, kStart, kSlut, 0, 3, 13500},
        // Later: the earlier postings summed, this year's opening counted as the first of the list.
        {"senere", detteAar, EncodeDate(2025, 3, 1), kSlut, 11000, 2, 13500},
        // Earlier years loaded: only last year's opening counts, not this year's repetition of it.
        {"tidligere aar", poster, EncodeDate(2024, 3, 1), kSlut, 10000, 4, 13500},
        {"begge aar senere", poster, EncodeDate(2025, 3, 1), kSlut, 11000, 2, 13500},
        // Nothing before the period: no opening row.
        {"intet foer", detteAar, EncodeDate(2024, 6, 1), EncodeDate(2025, 2, 28), 0, 2, 11000},
    };
    for (const Tilfaelde& c : t) {
        const TDebKredPosteringsvisning v = ByggDebKredPosteringer(c.poster, c.fra, c.til, kStart);
        ASSERT_EQ(int(v.Raekker.size()), c.raekker) << c.hvad;
        const bool aabning = c.overfoert != 0;
        EXPECT_EQ(v.Raekker.front().Overfoert, aabning) << c.hvad;
        if (aabning) {
            EXPECT_EQ(v.Raekker.front().Beloeb, c.overfoert) << c.hvad;
            EXPECT_EQ(v.Raekker.front().Tekst, QStringLiteral("Overført")) << c.hvad;
            EXPECT_EQ(v.Raekker.front().Dato, c.fra) << c.hvad;
        }
        EXPECT_EQ(v.Saldo, c.saldo) << c.hvad;
        EXPECT_EQ(v.Raekker.back().Saldo, c.saldo) << c.hvad;
        EXPECT_EQ(v.Debet + v.Kredit, c.saldo) << c.hvad;
    }
    // The cells: an amount above 0 is debit, the others credit without sign; no voucher 0.
    const TDebKredPosteringsvisning v = ByggDebKredPosteringer(detteAar, kStart, kSlut, kStart);
    EXPECT_EQ(DebKredPostCeller(v.Raekker[1]),
              (QStringList{"10-02-2025", "", "F-4000", "", "40,00", "110,00"}));
}

TEST(DebKredKontoTest, DocumentsOfAPeriodInTheBaseCurrency) {
    const double fra = EncodeDate(2025, 3, 1);
    const std::vector<TDebKredBilag> b{
        bilag(1001, 1, 0, EncodeDate(2025, 1, 10), EncodeDate(2025, 1, 24), 100000, 40000), // earlier, open
        bilag(1002, 2, 0, EncodeDate(2025, 1, 12), EncodeDate(2025, 1, 26), 50000, 0),      // earlier, paid
        bilag(1003, 3, 0, EncodeDate(2025, 3, 2), EncodeDate(2025, 3, 16), 20000, 20000, 745.5, "EUR"),
        bilag(0, 44, 0, EncodeDate(2025, 3, 4), EncodeDate(2025, 3, 18), 30000, 30000), // order
        bilag(1004, 5, 1, EncodeDate(2025, 3, 6), EncodeDate(2025, 3, 6), 10000, 10000), // credit note
        bilag(1005, 6, 0, EncodeDate(2025, 5, 1), EncodeDate(2025, 5, 15), 70000, 70000), // after the period
    };
    TDebKredBilagsvisning v = ByggDebKredBilag(b, fra, EncodeDate(2025, 3, 31), true);
    ASSERT_EQ(v.Raekker.size(), 4u);
    EXPECT_EQ(v.Raekker[0].Celler.value(0), QStringLiteral("1001"));
    EXPECT_EQ(v.Raekker[0].Celler.value(4), QStringLiteral("400,00"));
    // 200 EUR at 745.50 per 100, VAT 40 EUR.
    EXPECT_EQ(v.Raekker[1].Celler.mid(2, 3), (QStringList{"298,20", "1.491,00", "1.491,00"}));
    // The order is shown by its id.
    EXPECT_EQ(v.Raekker[2].Celler.value(0), QStringLiteral("44"));
    EXPECT_EQ(v.Raekker[2].Celler.last(), QStringLiteral("44"));
    // Posted from the period's start: the EUR invoice less the credit note; the earlier invoice not.
    EXPECT_EQ(v.BogfoertBrutto, 149100 - 10000);
    EXPECT_EQ(v.BogfoertNetto, (149100 - 29820) - (10000 - 2000));
    EXPECT_EQ(v.OrdreBrutto, 30000);
    EXPECT_EQ(v.OrdreNetto, 24000);
    // A reminder sent 10 days after the due date, and the "more than 254" mark.
    std::vector<TDebKredBilag> r{b[0]};
    r[0].Rec.Paamindelse = 10;
    r[0].Rec.Rykker1 = 255;
    v = ByggDebKredBilag(r, fra, EncodeDate(2025, 3, 31), true);
    EXPECT_EQ(v.Raekker[0].Celler.mid(6, 3), (QStringList{"03-02-2025", "(>" + DateToStr(EncodeDate(2025, 1, 24) + 255) + ")", ""}));
    // The purchase side: the supplier's voucher number, and its credit notes are kind 3.
    std::vector<TDebKredBilag> k{bilag(7, 7, 2, fra, fra, 10000, 10000), bilag(8, 8, 3, fra, fra, 4000, 4000)};
    k[0].Rec.KredFakNr = 5511;
    v = ByggDebKredBilag(k, fra, EncodeDate(2025, 3, 31), false);
    EXPECT_EQ(v.Raekker[0].Celler.value(6), QStringLiteral("5511"));
    EXPECT_EQ(v.BogfoertBrutto, 6000);
}

TEST(DebKredKontoTest, AmountDueForAStatement) {
    const double idag = EncodeDate(2025, 3, 10);
    const double maanedsSlut = EncodeDate(2025, 3, 31);
    const std::vector<TDebKredBilag> b{
        bilag(1, 1, 0, EncodeDate(2025, 2, 1), EncodeDate(2025, 3, 1), 100000, 60000),            // due
        bilag(2, 2, 0, EncodeDate(2025, 3, 5), EncodeDate(2025, 3, 20), 50000, 50000),            // this month
        bilag(3, 3, 1, EncodeDate(2025, 3, 6), EncodeDate(2025, 3, 6), 10000, 10000),             // credit note
        bilag(4, 4, 0, EncodeDate(2025, 2, 1), EncodeDate(2025, 3, 2), 20000, 20000, 745, "EUR"), // foreign, due
        bilag(0, 5, 0, EncodeDate(2025, 2, 1), EncodeDate(2025, 3, 2), 90000, 90000),             // unposted
        bilag(6, 6, 12, EncodeDate(2025, 2, 1), EncodeDate(2025, 3, 2), 90000, 90000),            // offer
        bilag(7, 7, 0, EncodeDate(2025, 3, 8), EncodeDate(2025, 4, 7), 80000, 80000),             // next month
    };
    struct Tilfaelde {
        const char* hvad;
        bool enValuta;
        const char* valuta;
        double dato;
        qint64 beloeb;
    };
    const Tilfaelde t[] = {
        {"i dag", false, "", idag, 60000 - 10000 + 149000},
        {"maanedens sidste dag", false, "", maanedsSlut, 60000 + 50000 - 10000 + 149000},
        // One currency: only its documents, at face value.
        {"EUR", true, "EUR", maanedsSlut, 20000},
        {"DKK alene", true, "dkk", idag, 60000 - 10000},
    };
    for (const Tilfaelde& c : t)
        EXPECT_EQ(ForfaldentBeloeb(b, c.enValuta, QString::fromLatin1(c.valuta), c.dato), c.beloeb) << c.hvad;
    // Invoices all due next month: nothing due today, the month's total by its last day.
    const std::vector<TDebKredBilag> senere{b[6], bilag(8, 8, 0, idag, EncodeDate(2025, 4, 9), 30000, 30000)};
    EXPECT_EQ(ForfaldentBeloeb(senere, false, {}, idag), 0);
    EXPECT_EQ(ForfaldentBeloeb(senere, false, {}, EncodeDate(2025, 4, 30)), 110000);
}

TEST(DebKredKontoTest, ItemsOfTheDocumentsWithCreditNotesNegative) {
    const std::vector<TDebKredBilag> b{bilag(1, 1, 0, kStart, kStart, 0, 0), bilag(2, 2, 1, kStart, kStart, 0, 0),
                                       bilag(3, 3, 0, kStart, kStart, 0, 0)};
    const auto dokument = [](const QList<QStringList>& l) {
        QStringList ud;
        for (const QStringList& f : l)
            ud << SkrivKommatekst(f);
        return SkrivKommatekst(ud);
    };
    const QHash<qint32, QString> linjer{
        {1, dokument({{"V2", "Møtrik", "11100", "3"},
                      {"V1", "Skrue", "11100", "2"},
                      {"", "Tekst alene", "", "", "", "", "", "", "", "", "", "V3"}})},
        {2, dokument({{"V1", "Skrue (retur)", "11100", "1"}})},
        {3, ""}, // no lines: the older documents are not read
    };
    const auto laes = [&](const TDebKredBilag& d) { return linjer.value(d.Rec.Id); };
    std::vector<TDebKredVareRaekke> v = ByggDebKredVarer(b, {0, 1}, laes);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Navn, QStringLiteral("Tekst alene"));
    EXPECT_EQ(v[1].Nr, QStringLiteral("V1"));
    EXPECT_EQ(v[1].Navn, QStringLiteral("Skrue (retur)")); // the first line met, last document first
    EXPECT_EQ(v[1].Antal, QStringLiteral("1"));
    EXPECT_EQ(v[2].Antal, QStringLiteral("3"));
    v = ByggDebKredVarer(b, {0, 1, 2}, laes);
    EXPECT_TRUE(v.empty());
}

TEST(DebKredKontoTest, PostingFileWithSlippedSerialsIsRepairedOnlyWhenTheUserAgrees) {
    test::TempEnvironment env;
    const QString mappe = env.root() + QStringLiteral("saet/");
    env.writeFile(QStringLiteral("saet/regnskab.dat"), QByteArray("Navn=Firma\r\nStart=") +
                                                          QByteArray::number(qint64(kStart)) + "\r\nSlut=" +
                                                          QByteArray::number(qint64(kSlut)) + "\r\n");
    // Serials 5, 6, 3: the first two are out of place, the third is in its place and stops the pass.
    const TPosteringsListe paaDisk{kontoPost(EncodeDate(2020, 1, 1), 100, 4, 5), kontoPost(EncodeDate(2025, 2, 1), 200, 8, 6),
                                   kontoPost(EncodeDate(2025, 3, 1), 300, 9, 3, 200001),
                                   kontoPost(EncodeDate(2025, 4, 1), 400, 10, 9)};
    const QString fil = mappe + kDebKredPosteringer;
    SkrivPosteringsfil(paaDisk, fil);

    for (const int svar : {IDNO, IDYES}) {
        ScriptetSvarer svarer;
        svarer.svar(svar);
        TDebKredIndhold ud;
        LaesDebKredPoster({mappe}, 100123, 200001, ud, svarer);
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].contains(QStringLiteral("regnskabet \"Firma\""))) << svarer.beskeder()[0].toStdString();
        ASSERT_EQ(ud.DebPoster.size(), 3u);
        ASSERT_EQ(ud.KredPoster.size(), 1u);
        if (svar == IDNO) {
            EXPECT_EQ(ud.DebPoster[0].Nr, 5u);
            continue;
        }
        // Sorted by date: the record dated outside the set took the set's start.
        EXPECT_EQ(ud.DebPoster[0].Dato, kStart);
        EXPECT_EQ(ud.DebPoster[0].Nr, 1u);
        EXPECT_EQ(ud.DebPoster[0].Id, 0);
        EXPECT_EQ(ud.DebPoster[1].Nr, 2u);
        EXPECT_EQ(ud.DebPoster[1].Dato, EncodeDate(2025, 2, 1));
        EXPECT_EQ(ud.DebPoster[2].Nr, 9u); // after the record in place: untouched
        EXPECT_EQ(ud.KredPoster[0].Nr, 3u);
    }
    // Repaired, the file asks nothing again.
    ScriptetSvarer stille;
    TDebKredIndhold ud;
    LaesDebKredPoster({mappe}, 100123, 0, ud, stille);
    EXPECT_TRUE(stille.beskeder().isEmpty());
    EXPECT_TRUE(ud.KredPoster.empty());
}

} // namespace kvist
