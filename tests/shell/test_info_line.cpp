// The info line's texts and arithmetic, and the key hints, of the pages still to come, built from
// plain data without a window.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "foundation/tables.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/posting_record.h"
#include "shell/field_help.h"
#include "shell/info_line.h"

using namespace kvist;

namespace {

// A comma-text line with the given fields set, the others empty.
QString post(std::initializer_list<std::pair<int, QString>> felter) {
    QString l;
    // SaetFelt hands back a new line, so each pass builds on the result of the last and the pairs
    // take effect in list order. A field that is not named stays empty, which lets a test set
    // fields 20 and 21 alone.
    for (const auto& [nr, tekst] : felter)
        l = SaetFelt(l, nr, tekst);
    return l;
}

} // namespace

// ---- Debtors and creditors -----------------------------------------------------------------------

TEST(DebKredTest, MovementsOfOneNumberAndTheirTexts) {
    test::TempEnvironment env;
    const QString fil = env.root() + "debkredposter.dat";
    QByteArray bytes;
    // Appends one posting to the byte buffer. Records lie back to back with nothing between them,
    // so the finished buffer is the whole content of the file the tested function reads.
    auto tilfoej = [&](qint64 nr, qint64 beloeb) {
        TPostering p;
        p.Dato = 45700;
        // The two casts keep the low 32 bits and read them as signed: 3000000000 is stored as
        // 3000000000 - 4294967296 = -1294967296. The lookup further down passes the positive
        // number and must still find this record.
        p.Konto = qint32(quint32(nr));
        p.Beloeb = beloeb;
        // The buffer has the exact record length and starts as zeros, so bytes that skriv leaves
        // alone have a fixed value in the file.
        QByteArray rec(TPostering::Stoerrelse, '\0');
        p.skriv(rec.data());
        bytes += rec;
    };
    tilfoej(100001, 125000);
    tilfoej(100001, -25000);
    tilfoej(100002, 999);
    tilfoej(3000000000LL, -40000); // a creditor number above 2^31, kept by its bit pattern
    tilfoej(100001, 500);
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes QFile's buffer. The function under test opens the file by its path and could
    // otherwise find it empty or cut short.
    f.close();

    // Positive amounts add to Debet, 125000 + 500 = 125500, and negative ones to Kredit without
    // their sign, 25000. The 999 belongs to 100002 and stays out. The balance is 125500 - 25000 =
    // 100500 øre, shown as 1.005,00.
    const DebKredSummer d = DebKredBevaegelser(fil, 100001);
    EXPECT_EQ(d.Debet, 125500);
    EXPECT_EQ(d.Kredit, 25000);
    EXPECT_EQ(DebKredTekst(d, false), "Debitorsaldo: 1.005,00    Debiteret i alt: 1.255,00");

    // Kredit is held as a positive 40000, but the creditor text shows debit minus credit, so both
    // the balance and the total credited appear as -400,00.
    const DebKredSummer k = DebKredBevaegelser(fil, 3000000000LL);
    EXPECT_EQ(k.Kredit, 40000);
    EXPECT_EQ(DebKredTekst(k, true), "Kreditorsaldo: -400,00    Krediteret i alt: -400,00");

    // A missing file is no error here: both sums are zero, as for a number without postings.
    const DebKredSummer ingen = DebKredBevaegelser(env.root() + "mangler.dat", 100001);
    EXPECT_EQ(ingen.Debet, 0);
    EXPECT_EQ(ingen.Kredit, 0);
}

// ---- List pages ----------------------------------------------------------------------------------

TEST(ListeInfoTest, CountsAndSearchResults) {
    // The last text is used only when the flag before it is true, so "x" must not show up. With
    // the flag set it follows the count after a full stop and a space.
    EXPECT_EQ(AntalInfolinje(12, KortInfoAntalOrd(), false, "x"), "12 kartotekskort");
    EXPECT_EQ(AntalInfolinje(3, VarerInfoAntalOrd(), true, "Søgning på \"stol\" i Varer"),
              "3 vare(r). Søgning på \"stol\" i Varer");
    EXPECT_EQ(AntalInfolinje(0, SagerInfoAntalOrd(), false, ""), "0 sag(er)");
    EXPECT_EQ(AntalInfolinje(1, AktiviteterInfoAntalOrd(), true, "Resultat af import"),
              "1 aktivitet(er). Resultat af import");
    // The empty last argument still leaves its two separating spaces at the end of the line, and
    // the expected text includes them.
    EXPECT_EQ(KortInfolinje("Jensen & Co", "Debitorsaldo: 1,00    Debiteret i alt: 1,00", ""),
              "Jensen & Co    Debitorsaldo: 1,00    Debiteret i alt: 1,00  ");
    EXPECT_EQ(KortValgteInfolinje(2, 150000, -2500, 1000000, 0),
              "2 kartotekskort markeret    Debitorsaldo: 1.500,00    Kreditorsaldo: -25,00    Salg: "
              "10.000,00    Køb: 0,00");
}

// The sums are in øre and credit notes count negatively. In the first check gross is 125000 +
// 125000 - 25000 = 225000, without VAT 100000 + 100000 - 20000 = 180000, and the balance 125000 +
// 0 - 25000 = 100000. The last check tells rounding per record from rounding the total: two times
// 7,505 øre gives 8 + 8 = 16, while the sum 15,01 would give 15.
TEST(BilagInfoTest, SelectedDocumentsInTheBaseCurrency) {
    // Rates are per 100 units, so the default 100 leaves the amounts unchanged.
    auto bilag = [](quint8 type, qint64 brutto, qint64 moms, qint64 saldo, double kurs = 100) {
        TFakturaRec f;
        f.Type = type;
        f.Brutto = brutto;
        f.Moms = moms;
        f.Saldo = saldo;
        f.Kurs = kurs;
        return f;
    };
    // Two sales invoices and a credit note.
    EXPECT_EQ(BilagValgteInfolinje({bilag(0, 125000, 25000, 125000), bilag(0, 125000, 25000, 0),
                                    bilag(1, 25000, 5000, 25000)}),
              "3 markerede bilag    Beløb: 2.250,00 (1.800,00 ekskl. moms)    Saldo: 1.000,00");
    // A foreign document at rate 745 counts 7.45 times; a purchase credit note subtracts.
    EXPECT_EQ(BilagValgteInfolinje({bilag(2, 10000, 2000, 10000, 745), bilag(3, 1000, 0, 0)}),
              "2 markerede bilag    Beløb: 735,00 (586,00 ekskl. moms)    Saldo: 745,00");
    // Each record rounds to whole øre, halves away from zero: 0,01 at 750,5 is 0,07505 -> 0,08.
    EXPECT_EQ(BilagValgteInfolinje({bilag(0, 1, 0, 1, 750.5), bilag(0, 1, 0, 1, 750.5)}),
              "2 markerede bilag    Beløb: 0,16 (0,16 ekskl. moms)    Saldo: 0,16");
    // Unlike the line for selected documents, this one receives finished totals, the second
    // already without VAT, and parts its figures with three spaces instead of four.
    EXPECT_EQ(BilagListeInfolinje(4, 500000, 400000, 12500, false, ""),
              "4 bilag   Beløb: 5.000,00 (4.000,00 ekskl. moms)   Saldo: 125,00");
    EXPECT_EQ(BilagListeInfolinje(1, 100, 80, 0, true, "Søgning på \"x\" i Bilag"),
              "1 bilag   Beløb: 1,00 (0,80 ekskl. moms)   Saldo: 0,00. Søgning på \"x\" i Bilag");
}

TEST(VarerInfoTest, SoldUnitsAndAmountsBeyond32Bits) {
    const QStringList valgte = {post({{20, "1,5"}, {21, "20.000.000,00"}}),
                                post({{20, "2"}, {21, "1.474.836,48"}}),
                                post({{20, "ikke et tal"}, {21, "ikke et beløb"}})};
    EXPECT_EQ(VarerValgteInfolinje(valgte),
              "3 vare(r) markeret   Solgte enheder: 3,5   Solgt, beløb: 21.474.836,48");
    EXPECT_EQ(VarerValgteInfolinje({}), "0 vare(r) markeret   Solgte enheder: 0   Solgt, beløb: 0,00");
}

// Field 5 is debit and field 6 credit. The balance is credit minus debit, 1500 - 1000 = 500, and
// the percentage is the balance over the credit, 500 / 1500 = 33,3.
TEST(SagerInfoTest, DebitCreditBalanceAndCoverage) {
    const QStringList valgte = {post({{5, "600,00"}, {6, "1.000,00"}}), post({{5, "400,00"}, {6, "500,00"}})};
    EXPECT_EQ(SagerValgteInfolinje(valgte),
              "2 sag(er) markeret   Debet: 1.000,00   Kredit: 1.500,00   Saldo: 500,00   Procent: 33,3");
    // With no credit there is nothing to divide by, so the percentage is 0,0 while the balance
    // still goes negative.
    EXPECT_EQ(SagerValgteInfolinje({post({{5, "100,00"}})}),
              "1 sag(er) markeret   Debet: 100,00   Kredit: 0,00   Saldo: -100,00   Procent: 0,0");
}

TEST(AktivitetInfoTest, DurationAndTotals) {
    EXPECT_EQ(AktivitetInfolinje("17", "Møde", "24-12-2013 10:00", "24-12-2013 12:30"),
              "17 Møde   Tid: 02:30");
    // The duration has no sign: swapping start and end gives the same 02:30. A missing time gives
    // a dash instead, as the next check shows.
    EXPECT_EQ(AktivitetInfolinje("17", "Møde", "24-12-2013 12:30", "24-12-2013 10:00"),
              "17 Møde   Tid: 02:30");
    EXPECT_EQ(AktivitetInfolinje("17", "Møde", "", "24-12-2013 10:00"), "17 Møde   Tid: -");
    // Field 3 "4" is done; fields 4 and 5 are day counts.
    const QStringList valgte = {post({{3, "4"}, {4, "41632,5"}, {5, "41632,625"}}), // 3 hours
                                post({{3, "1"}, {4, "41633"}, {5, "41632,9375"}}),  // 1 1/2 hours backwards
                                post({{3, "4"}, {4, "intet"}, {5, "41633"}})};      // no time
    // The times are 0,125 and 0,0625 of a day, 3 hours and 1 1/2 hours, together 04:30. The third
    // activity has no readable start and adds no time, yet its "4" makes it the second one done.
    EXPECT_EQ(AktiviteterValgteInfolinje(valgte).toStdString(),
              "3 aktivitet(er) markeret   Samlet tid: 04:30   Udført: 2");
}

// ---- The overview --------------------------------------------------------------------------------

TEST(OverblikStatistikTest, DayCount) {
    const double start = EncodeDate(2025, 1, 1), slut = EncodeDate(2025, 12, 31);
    struct Case {
        const char* navn;
        int periode;
        double start, slut, idag;
        int dage;
    };
    // A running period counts today too: 10 January minus 1 January plus one is 10. An ended whole
    // period is the plain difference, 364 for the year. A result of zero becomes one, since the
    // count is used as a divisor, but negative counts pass through: 1 December 2024 gives -31 + 1
    // = -30.
    const Case cases[] = {
        {"the current month on the 10th", 3, start, slut, EncodeDate(2025, 3, 10), 10},
        {"another month", 2, start, slut, EncodeDate(2025, 3, 10), 28},
        {"a month once the period has ended", 3, start, slut, EncodeDate(2026, 3, 10), 31},
        {"whole period, ended: its end minus its start", 0, start, slut, EncodeDate(2026, 2, 1), 364},
        {"whole period, running: up to today", 0, start, slut, EncodeDate(2025, 1, 10), 10},
        {"week overview, first day", 13, start, slut, start, 1},
        {"a one-day period that has ended: one day, not none", 0, start, start, EncodeDate(2025, 6, 1), 1},
        {"the day before the period: one day, not none", 0, start, slut, start - 1, 1},
        {"a month before the period", 0, start, slut, EncodeDate(2024, 12, 1), -30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverblikDage(c.periode, c.start, c.slut, c.idag), c.dage) << c.navn;
}

// The daily average is the balance over the day count, a week is 7 of those, and the forecast is
// the average times the period's end minus its start: 300,00 a day over 10 days gives 30,00 * 364
// = 10.920,00. A chosen month uses its own length, 31 * 30,00 = 930,00, and the whole period 365 /
// 12 days. The week and month figures start from the unrounded average: 2,5 øre a day gives 17,5
// and so 0,18 a week.
TEST(OverblikStatistikTest, Line) {
    const double start = EncodeDate(2025, 1, 1), slut = EncodeDate(2025, 12, 31);
    // An ended year divides by its end minus its start; the forecast is the year's balance.
    EXPECT_EQ(
        OverblikInfolinje(OverblikPrefixIAlt(), 100000, 0, start, slut, EncodeDate(2026, 2, 1)),
        "I alt    Saldo: 1.000,00      Gennemsnit pr. dag: 2,75    pr. uge: 19,23    pr. måned: 83,56      "
        "Årsprognose: 1.000,00");
    // March on the 10th: 10 days of 300,00.
    EXPECT_EQ(
        OverblikInfolinje(OverblikPrefix("11100", "Salg"), 30000, 3, start, slut, EncodeDate(2025, 3, 10)),
        "11100 Salg    Saldo: 300,00      Gennemsnit pr. dag: 30,00    pr. uge: 210,00    pr. måned: 930,00  "
        "    "
        "Årsprognose: 10.920,00");
    // A one-day period that has ended divides by one day, not by zero; it spans no days to forecast.
    EXPECT_EQ(
        OverblikInfolinje(OverblikPrefixIAlt(), 5000, 0, start, start, EncodeDate(2025, 6, 1)),
        "I alt    Saldo: 50,00      Gennemsnit pr. dag: 50,00    pr. uge: 350,00    pr. måned: 1.520,83      "
        "Årsprognose: 0,00");
    // Halves go to even: 5 øre over 2 days.
    EXPECT_EQ(OverblikInfolinje("", 5, 0, start, start + 2, EncodeDate(2026, 1, 1)).section("      ", 1, 1),
              "Gennemsnit pr. dag: 0,02    pr. uge: 0,18    pr. måned: 0,76");
    // The "Akkumuleret" row is left out, as it would count January twice: 10000 - 2550 = 7450 øre.
    EXPECT_EQ(OverblikSum({{"Januar", "100,00"}, {"Akkumuleret", "100,00"}, {"Februar", "-25,50"}}), 7450);
    EXPECT_EQ(Top5Infolinje("Jensen & Co", "-"), "Jensen & Co   -");
}

TEST(GlimtvisInfoTest, LoadedOrNot) {
    // A time stamp of zero means never loaded and gives an empty line.
    EXPECT_EQ(GlimtvisInfolinje(0), "");
    EXPECT_EQ(GlimtvisInfolinje(EncodeDate(2013, 12, 24) + EncodeTime(10, 30, 0)),
              "Norvane Glimtvis er sidst indlæst 24-12-2013 10:30:00.");
}

// ---- Key hints -----------------------------------------------------------------------------------

TEST(FeltHjaelpTest, ByPageAndFocus) {
    struct Case {
        const char* navn;
        FeltHjaelpData d;
        const char* tekst;
    };
    // The fields not set here keep their defaults. The cases below rely on them: the editor is off
    // and deleting is on unless a case changes it.
    auto side = [](int s, HjaelpFokus f = HjaelpFokus::Andet) {
        FeltHjaelpData d;
        d.Side = s;
        d.Fokus = f;
        return d;
    };
    // The same focus gives different texts on different pages: in the tree, page 5 only tells how
    // to change group, while page 6 offers new, rename and delete. The lambdas called in place
    // change a single field from its default.
    const Case cases[] = {
        {"overview", side(3), "Angiv start- og slutkonto. Opdater: F5. Gem oversigt: Shift+Ctrl+S."},
        {"overview accounts", side(3, HjaelpFokus::StartSlutKonto), "Vis liste: F9."},
        {"overview figures", side(3, HjaelpFokus::TalEllerMoms), ""},
        {"overview lists", side(3, HjaelpFokus::OverblikListe), "Vis kontokort: Alt+F5."},
        // Only what works: without their editors the cards, items and activities name no new record
        // or properties, and without deleting the card tree names nothing.
        {"cards", side(4), "Kopier adresse: Shift+Ctrl+C."},
        {"card groups, deleting off", [&] { FeltHjaelpData d = side(4, HjaelpFokus::Trae); d.Sletning = false; return d; }(), ""},
        {"card groups, deleting on", side(4, HjaelpFokus::Trae), "Slet gruppe: F4."},
        {"cards with their editor", [&] { FeltHjaelpData d = side(4); d.Editor = true; return d; }(),
         "Nyt kartotekskort: Ctrl+N. Kortegenskaber: Alt+Enter. Vis kontokort: Enter. Kopier adresse: Shift+Ctrl+C."},
        {"documents tree", side(5, HjaelpFokus::Trae), "Skift gruppe med piletasterne"},
        {"documents", side(5), "Indsæt i kassekladde: Shift+Ctrl+F."},
        {"items", side(6), ""},
        {"item groups", side(6, HjaelpFokus::Trae), "Ny gruppe: Shift+F10 -> Ny varegruppe. Omdøb gruppe: F2. Slet gruppe: F4."},
        {"cases", side(7), "Ny sag: Ctrl+N. Sagsegenskaber: Alt+Enter."},
        {"cases find box", side(7, HjaelpFokus::Findboks), "Indtast søgetekst og tast Enter."},
        {"activity types", side(8, HjaelpFokus::Trae),
         "Ny aktivitetstype: Menuen Rediger -> Ny aktivitetstype. Omdøb type: F2. Slet type: F4."},
        {"news page", side(0), ""},
        {"budget", side(9), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeltHjaelpTekst(c.d), QString::fromUtf8(c.tekst)) << c.navn;
}
