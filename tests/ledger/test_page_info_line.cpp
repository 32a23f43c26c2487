// The ledger pages' info lines, the journal title and the key hints of the journal and chart
// pages, built from plain data without a window.
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "foundation/message_box.h"
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "ledger/chart.h"
#include "ledger/forms/reconciliation_panel.h"
#include "ledger/journal.h"
#include "ledger/page_help.h"
#include "ledger/page_info_line.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "platform/gui/figure_widths.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// The amount is in hundredths and includes the VAT: the fixture's third row, 12500 with 2500 VAT,
// shows as 100,00 net and 25,00 VAT. A 0 in konto or afstem stands for no account on that side.
TKladdeLinjeSum linje(qint32 konto, qint32 afstem, qint64 beloeb, qint64 moms = 0) {
    TKladdeLinjeSum s;
    s.Konto = konto;
    s.Afstemningskonto = afstem;
    s.Beloeb = beloeb;
    s.Moms = moms;
    return s;
}

// A comma-text line with the given fields set, the others empty.
QString post(std::initializer_list<std::pair<int, QString>> felter) {
    // Each SaetFelt returns the line with one more field set, so the result is fed back in as the
    // start of the next pass.
    QString l;
    for (const auto& [nr, tekst] : felter)
        l = SaetFelt(l, nr, tekst);
    return l;
}

} // namespace

// ---- The journal line -------------------------------------------------------------------------------

class KladdeInfoTest : public ::testing::Test {
protected:
    // Row 1 on 1000 with VAT, row 2 without account, row 3 on 1000 (125,00 with 25,00 VAT), row 4
    // against a reconciliation account, row 5 on 3000.
    std::vector<TKladdeLinjeSum> summer{linje(1000, 0, 10000, 2000), linje(0, 0, 5000),
                                        linje(1000, 0, 12500, 2500), linje(2000, 58000, 99999),
                                        linje(3000, 0, 700)};
    // The base case for the tests of this class. It returns a fresh copy, but Summer points into
    // the fixture's own vector, so a change to summer reaches the info line, and the data must not
    // outlive the fixture.
    KladdeInfoData data() {
        KladdeInfoData d;
        // Rows count from 1, so row 3 is summer[2], the line of 125,00.
        d.Raekke = 3;
        d.KontoCelle = QStringLiteral("1000");
        // Both lookups answer an unknown number with an empty string; that is what leads to
        // "[Ingen konto valgt]" when neither knows the number.
        d.KontoNavn = [](qint64 k) { return k == 1000 ? QStringLiteral("Salg") : QString(); };
        d.KortNavn = [](qint64 nr) { return nr == 100001 ? QStringLiteral("Jensen & Co") : QString(); };
        // The account's balance in the chart, 1.000,00, before the journal's lines. Leaving the
        // optional empty gives "[Ingen saldo]" in the text.
        d.KontoSaldo = 100000;
        d.Summer = &summer;
        d.AfstemningTekst = QStringLiteral("[Ingen afstemningskonto]");
        return d;
    }
};

TEST_F(KladdeInfoTest, LineWithNameBalanceVatAndJournalBalance) {
    // The balance shown is the chart's 1.000,00 plus the net amounts of the lines on 1000 up to
    // row 3: 80,00 from row 1 and 100,00 from row 3 make 1.180,00. The journal balance at the end
    // counts amounts with VAT instead.
    const KladdeInfoResultat r = KladdeInfolinje(data());
    EXPECT_EQ(
        r.Tekst,
        "Linje 3  -  Kontonavn: Salg      Nettobeløb: 100,00      Saldo: 1.180,00      Moms: 25,00      "
        "[Ingen afstemningskonto]      Balance: 175,00");
    // Row 2 has neither an account nor a reconciliation account, and its amount counts with the
    // opposite sign: 10000 - 5000 + 12500 = 17500, the 175,00 of the text.
    EXPECT_EQ(r.BalanceTilLinje, 10000 - 5000 + 12500);
    // The line against a reconciliation account changes nothing; the last one adds.
    EXPECT_EQ(r.BalanceIAlt, 10000 - 5000 + 12500 + 700);
}

// Each case changes one thing from the base data and gives the whole line expected, so a part that
// should stay as it was is checked too. In the "first line" case the later line on 1000 is left
// out: 1.000,00 + 80,00 = 1.080,00.
TEST_F(KladdeInfoTest, Variants) {
    struct Case {
        const char* navn;
        // Edits the copy of the data before the line is built.
        std::function<void(KladdeInfoData&)> aendr;
        const char* tekst;
    };
    const Case cases[] = {
        {"no VAT in the set", [](KladdeInfoData& d) { d.IngenMoms = true; },
         "Linje 3  -  Kontonavn: Salg      Nettobeløb: 100,00      Saldo: 1.180,00      [Ingen "
         "afstemningskonto]      "
         "Balance: 175,00"},
        {"no balance in the chart", [](KladdeInfoData& d) { d.KontoSaldo.reset(); },
         "Linje 3  -  Kontonavn: Salg      Nettobeløb: 100,00      [Ingen saldo]      Moms: 25,00      "
         "[Ingen afstemningskonto]      Balance: 175,00"},
        {"account cell no number",
         [](KladdeInfoData& d) {
             // The balance is handed in apart from the cell, so a case that changes the account
             // clears the balance as well; otherwise the line would still show that of 1000.
             d.KontoCelle = "abc";
             d.KontoSaldo.reset();
         },
         "Linje 3  -  [Ingen konto valgt]      Nettobeløb: 100,00      [Ingen saldo]      Moms: 25,00      "
         "[Ingen afstemningskonto]      Balance: 175,00"},
        {"account without a name",
         [](KladdeInfoData& d) {
             // A proper number that neither lookup knows reads the same as a cell that is no
             // number.
             d.KontoCelle = "4711";
             d.KontoSaldo.reset();
         },
         "Linje 3  -  [Ingen konto valgt]      Nettobeløb: 100,00      [Ingen saldo]      Moms: 25,00      "
         "[Ingen afstemningskonto]      Balance: 175,00"},
        {"debtor number gives the card's name",
         [](KladdeInfoData& d) {
             // The account lookup has no name for 100001, so the name comes from KortNavn.
             d.KontoCelle = "100001";
             d.KontoSaldo.reset();
         },
         "Linje 3  -  Kontonavn: Jensen & Co      Nettobeløb: 100,00      [Ingen saldo]      Moms: 25,00     "
         " "
         "[Ingen afstemningskonto]      Balance: 175,00"},
        {"the reconciliation text stands before the balance",
         [](KladdeInfoData& d) { d.AfstemningTekst = "Bank: 1.000,00"; },
         "Linje 3  -  Kontonavn: Salg      Nettobeløb: 100,00      Saldo: 1.180,00      Moms: 25,00      "
         "Bank: 1.000,00"
         "      Balance: 175,00"},
        {"a cell that is not the number's own text moves no balance",
         [](KladdeInfoData& d) { d.KontoCelle = "01000"; },
         "Linje 3  -  Kontonavn: Salg      Nettobeløb: 100,00      Saldo: 1.000,00      Moms: 25,00      "
         "[Ingen afstemningskonto]      Balance: 175,00"},
        {"first line", [](KladdeInfoData& d) { d.Raekke = 1; },
         "Linje 1  -  Kontonavn: Salg      Nettobeløb: 80,00      Saldo: 1.080,00      Moms: 20,00      "
         "[Ingen afstemningskonto]      Balance: 100,00"},
    };
    for (const Case& c : cases) {
        KladdeInfoData d = data();
        // A fresh copy for each case keeps one case's change from leaking into the next.
        c.aendr(d);
        // The expected texts hold Danish letters as UTF-8 bytes, hence the explicit conversion
        // before comparing.
        EXPECT_EQ(KladdeInfolinje(d).Tekst, QString::fromUtf8(c.tekst)) << c.navn;
    }
}

TEST_F(KladdeInfoTest, NoDigestsGiveZeros) {
    // Row 3 is still the current row while the vector is empty: a row beyond the digests must
    // count as zero and not be looked up. The chart's balance then stands unchanged at 1.000,00.
    summer.clear();
    const KladdeInfoResultat r = KladdeInfolinje(data());
    EXPECT_EQ(r.Tekst,
              "Linje 3  -  Kontonavn: Salg      Nettobeløb: 0,00      Saldo: 1.000,00      Moms: 0,00      "
              "[Ingen afstemningskonto]      Balance: 0,00");
    EXPECT_EQ(r.BalanceIAlt, 0);
}

TEST(KladdeTitelTest, JournalNames) {
    // The standard journal's file name is matched without regard to case. For other names just the
    // last extension goes, so "bank.maj.kla" keeps its inner point, and an empty name means a
    // journal not yet saved under one.
    EXPECT_EQ(KladdeTitelnavn("kladde.dat"), "Standard");
    EXPECT_EQ(KladdeTitelnavn("KLADDE.DAT"), "Standard");
    EXPECT_EQ(KladdeTitelnavn("april.kla"), "april");
    EXPECT_EQ(KladdeTitelnavn("bank.maj.kla"), "bank.maj");
    EXPECT_EQ(KladdeTitelnavn(""), "[Ny kassekladde]");
}

TEST(KontoSaldoFraKontoplanTest, ExactCaptionWithBalanceAndNotReconciliation) {
    Kontoplan kp;
    // The eighth field is the balance as the chart shows it, a formatted text; an empty one means
    // no balance, which is different from 0,00.
    kp.tilfoejLinje({"1000", "Salg", "Drift", "", "", "", "", "-1.250,00"});
    kp.tilfoejLinje({"2000", "Varekøb", "Drift", "", "", "", "", ""});
    kp.tilfoejLinje({"58000", "Bank", "Status", "", "", "", "", "5.000,00"});
    RegnskabsEgenskaber e;
    // Account 58000 has a balance in the chart, so its being listed here is the sole reason the
    // lookup below gives nothing for it.
    e.AfstemKonti = {{"Bank", "58000"}};
    // The shown text "-1.250,00" is turned back into hundredths: -125000.
    EXPECT_EQ(KontoSaldoIKontoplan(kp, e, "1000"), std::optional<qint64>(-125000));
    EXPECT_EQ(KontoSaldoIKontoplan(kp, e, "01000"), std::nullopt); // the caption must match exactly
    EXPECT_EQ(KontoSaldoIKontoplan(kp, e, "2000"), std::nullopt);  // no balance shown
    EXPECT_EQ(KontoSaldoIKontoplan(kp, e, "58000"), std::nullopt); // a reconciliation account
    EXPECT_EQ(KontoSaldoIKontoplan(kp, e, "9999"), std::nullopt);
}

TEST(KortnavnOpslagTest, DebtorOrCreditorNumber) {
    // Field 19 holds the number that finds the first card and field 20 the one that finds the
    // second. The third card has neither. 3000000000 is above the largest signed 32-bit value,
    // 2147483647, so the lookup must work in 64 bits.
    const QStringList kort = {post({{0, "1"}, {1, "Jensen & Co"}, {19, "100001"}}),
                              post({{0, "2"}, {1, "Leverandøren"}, {20, "3000000000"}}),
                              post({{0, "3"}, {1, "Uden numre"}})};
    EXPECT_EQ(KortnavnForDebKredNr(kort, 100001), "Jensen & Co");
    EXPECT_EQ(KortnavnForDebKredNr(kort, 3000000000LL), "Leverandøren");
    EXPECT_EQ(KortnavnForDebKredNr(kort, 100002), "");
    // The third card's number fields are empty; 0 must not match them and bring up "Uden numre".
    EXPECT_EQ(KortnavnForDebKredNr(kort, 0), "");
}

// ---- The reconciliation part ---------------------------------------------------------------------

class AfstemInfoTest : public ::testing::Test {
protected:
    TKladde kladde;
    // Name, account number and opening balance in hundredths: Bank starts at 1.000,00 and Kasse at
    // 0,00. The journal refers to them by name in the reconciliation column and by number in the
    // account column.
    std::vector<AfstemningsPost> poster{{"Bank", "58000", 100000}, {"Kasse", "57800", 0}};

    // Sets row r's account, reconciliation account and amount (debit, or credit when negative).
    void saet(int r, const QString& konto, const QString& afstem, const QString& debet,
              const QString& kredit = {}) {
        // Rows count from 1; empty lines are added until row r exists, so a test can set a row
        // without building those before it.
        while (kladde.AntalLinjer() < r)
            kladde.TilfoejTomLinje();
        // The column numbers depend on the journal's mode, so OpsaetKladdeKolonner must have been
        // called before the first saet.
        const KladdeKolonner& k = kladde.Kol();
        kladde.SaetCelle(k.Konto, r, konto);
        // All four cells are written, also the empty ones, so setting the same row again leaves
        // nothing of its earlier content.
        kladde.SaetCelle(k.Afstem, r, afstem);
        kladde.SaetCelle(k.Debet, r, debet);
        kladde.SaetCelle(k.Kredit, r, kredit);
    }
};

TEST_F(AfstemInfoTest, ReconciliationModeGrowsByTheAmount) {
    // In this mode a positive amount on a line against the bank raises the bank's balance:
    // 1.000,00 + 125,00 = 1.125,00.
    kladde.OpsaetKladdeKolonner(optAfstem);
    // A sale from the bank: the bank grows by the whole amount with VAT.
    saet(1, "11100", "Bank", "125,00");
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 1), "Bank: 1.125,00");
    // The bank as account: the amount goes the other way.
    saet(2, "58000", "", "25,00");
    // The lines add up from the first to the current one: 1.125,00 less 25,00 is 1.100,00.
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 2), "Bank: 1.100,00");
    // A line on the bank on both sides, or on neither, leaves it.
    saet(3, "58000", "bank", "500,00");
    // The name is matched without regard to case: "bank" finds Bank, and since 58000 is the same
    // account the 500,00 cancels out.
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 3), "Bank: 1.100,00");
    saet(4, "11100", "Kasse", "40,00");
    // The current line decides which account is shown. Kasse starts at 0,00, and the bank's lines
    // above do not touch it.
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 4), "Kasse: 40,00");
    // Lines after the current one do not count.
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 1), "Bank: 1.125,00");
}

// An amount still being typed counts as the panel counts it: "80" is 80,00 (it read as 0,80), an
// expression by its value.
TEST_F(AfstemInfoTest, AnAmountBeingTypedCountsInKroner) {
    // In this mode the sign is the other way round from optAfstem: a negative amount on the sales
    // account raises the bank, so -100,00 and -80 give 1.000,00 + 100,00 + 80,00 = 1.180,00.
    kladde.OpsaetKladdeKolonner(optDrift);
    saet(1, "11100", "Bank", "-100,00");
    saet(2, "11100", "Bank", "-80");
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 2), "Bank: 1.180,00");
    // The expression is worked out before it is added: 100 * 1,25 is 125,00, and 1.100,00 + 125,00
    // makes 1.225,00.
    saet(2, "11100", "Bank", "-100*1,25");
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 2), "Bank: 1.225,00");
    // The point separates thousands and is no decimal sign: 1.100,00 + 1.250,00 = 2.350,00.
    saet(2, "11100", "Bank", "-1.250");
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 2), "Bank: 2.350,00");
}

TEST_F(AfstemInfoTest, DebitCreditModeAndNoAccount) {
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    saet(1, "11100", "Bank", "", "125,00"); // credit the sale, against the bank
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 1), "Bank: 1.125,00");
    // With the bank in the account column a debit raises it, and so does a credit on the other
    // account in row 1: 1.125,00 + 250,00 = 1.375,00.
    saet(2, "58000", "", "250,00"); // debit the bank
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 2), "Bank: 1.375,00");
    saet(3, "11100", "", "", "10,00");
    // Three ways to have no account to show: the line names none on either side, the list of
    // accounts is empty so "Bank" cannot be found, and row 9 lies past the journal's last line.
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 3), "[Ingen afstemningskonto]");
    EXPECT_EQ(AfstemningskontoInfo({}, kladde, 1), "[Ingen afstemningskonto]");
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 9), "[Ingen afstemningskonto]");
}

// ---- The chart -----------------------------------------------------------------------------------

TEST(KontoplanInfoTest, ByAccountType) {
    test::TempEnvironment env;
    const QString mappe = env.root();
    TPostering p;
    p.Dato = 45700;
    p.Konto = 11100;
    p.Beloeb = -12500;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    // The same posting goes in twice and must give two records, which the count of 2 below relies
    // on.
    ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    ASSERT_TRUE(TilfoejPostering(p, mappe, stille));

    // One row for each kind of answer: an account with postings, an account without a posting
    // file, a sum row and a text row.
    Kontoplan kp;
    kp.tilfoejLinje({"11100", "Salg af varer", "Drift", "U25", "", "", "", "-250,00"});
    kp.tilfoejLinje({"11200", "Salg af ydelser", "Drift", "U25", "", "", "", "0,00"});
    kp.tilfoejLinje({"11999", "Nettoomsætning i alt", "Sum", "", "11000", "", "", "0,00"});
    kp.tilfoejLinje({"10000", "RESULTATOPGØRELSE", "Tekst"});

    KontoplanInfoResultat r = KontoplanInfolinje(&kp.raekke(0), mappe);
    // The date shown is the day the posting was entered, today, and not the posting's own date of
    // 45700.
    EXPECT_EQ(r.Tekst, "11100 Salg af varer    Antal poster: 2    Sidste postering: " + DateToStr(Today()));
    EXPECT_EQ(r.AntalPoster, 2);
    // SidstePostering may carry a time of day as its fraction, so it is cut to the whole day
    // before the comparison.
    EXPECT_EQ(std::floor(r.SidstePostering), Today());

    r = KontoplanInfolinje(&kp.raekke(1), mappe);
    // Without postings the text ends after the count and its four spaces, and the date stays 0.
    EXPECT_EQ(r.Tekst, "11200 Salg af ydelser    Antal poster: 0    ");
    EXPECT_EQ(r.SidstePostering, 0);

    // Sum and text rows hold no postings of their own, so they show the name and type without
    // account number or count.
    EXPECT_EQ(KontoplanInfolinje(&kp.raekke(2), mappe).Tekst, "Nettoomsætning i alt (Sum)");
    EXPECT_EQ(KontoplanInfolinje(&kp.raekke(3), mappe).Tekst, "RESULTATOPGØRELSE (Tekst)");
    // A null row is a valid argument and stands for no selection.
    EXPECT_EQ(KontoplanInfolinje(nullptr, mappe).Tekst, "Ingen konto valgt");
}

// ---- Key hints -----------------------------------------------------------------------------------

TEST(FeltHjaelpTest, JournalColumnsAndChart) {
    // The cases take the account, VAT, amount and reconciliation columns from this layout, while
    // the date, voucher, text, invoice and case columns are given by plain number.
    const KladdeKolonner dk = KladdeKolonner::For(optDebetKredit);
    auto kladde = [&](int k) {
        KladdeHjaelpData d;
        d.Kolonne = k;
        d.Kol = dk;
        return d;
    };
    struct Case {
        const char* navn;
        KladdeHjaelpData d;
        const char* tekst;
    };
    KladdeHjaelpData kalender = kladde(1);
    kalender.KalenderVist = true;
    KladdeHjaelpData ingenTekster = kladde(3);
    // With the value 2 the hint no longer asks for a text number, though it still offers the list;
    // with 1, as in medListe below, it gives both.
    ingenTekster.TekstHaandtering = 2;
    ingenTekster.TekstListe = true;
    KladdeHjaelpData medListe = kladde(3);
    medListe.TekstHaandtering = 1;
    medListe.TekstListe = true;
    KladdeHjaelpData afstemListe = kladde(4);
    // The flag overrides the column: the data says column 4, but the hint is the reconciliation
    // list's own.
    afstemListe.Afstemliste = true;
    KladdeHjaelpData udenMoms = kladde(dk.Debet);
    udenMoms.IngenMoms = true;
    // The edges are the case column, whose hint is wholly empty, and column -1, which has no text
    // of its own but still gets the edit hint with its leading space.
    const Case cases[] = {
        {"date", kladde(1), "Angiv dag \"31\" eller \"31032003\". +/- mindsker/øger. Kalender: F9. Rediger: F2."},
        {"date with the calendar open", kalender,
         "Dag frem: +. Dag tilbage: -. Måned tilbage: PageUp. Måned frem: PageDown. Rediger: F2."},
        {"voucher", kladde(2), "Gentag feltet ovenfor: F6. +/- mindsker/øger. Rediger: F2."},
        {"text", kladde(3), "Angiv tekstnummer. Gentag feltet ovenfor: F6. Rediger: F2."},
        {"text with standard texts by hand, with a list", medListe,
         "Angiv tekstnummer. Vis liste: F9. Gentag feltet ovenfor: F6. Rediger: F2."},
        {"text without standard texts, with a list", ingenTekster,
         "Vis liste: F9. Gentag feltet ovenfor: F6. Rediger: F2."},
        {"account", kladde(dk.Konto), "Tast kontonummer eller genvejstast. Vis liste: F9. Rediger: F2."},
        {"VAT code", kladde(dk.Moms),
         "Momskoden sættes automatisk, når du vælger konto. Må normalt ikke ændres. Rediger: F2."},
        {"debit", kladde(dk.Debet), "Beløb inkl. moms. Tillæg moms: Ctrl+M. Rediger: F2."},
        {"credit", kladde(dk.Kredit), "Beløb inkl. moms. Tillæg moms: Ctrl+M. Rediger: F2."},
        {"amount in a set without VAT", udenMoms, "Beløb inkl. moms. Rediger: F2."},
        {"reconciliation account", kladde(dk.Afstem),
         "Tast genvejstast eller blank for ingen afstemningskonto. Vis liste: F9. Rediger: F2."},
        {"invoice", kladde(9),
         "Evt. faktura, som skal udlignes. Angiv nummer. Vis liste: F9. Find faktura på deb./kred.nr.: Ctrl+Alt+F. "
         "Find faktura på fritekst: Ctrl+T. Rediger: F2."},
        {"case column", kladde(10), ""},
        {"no column", kladde(-1), " Rediger: F2."},
        {"reconciliation list", afstemListe, "Vis kontokort: Alt+F5."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KladdeFeltHjaelp(c.d), QString::fromUtf8(c.tekst)) << c.navn;
    EXPECT_EQ(KontoplanFeltHjaelp(), "Vis kontokort: Alt+F5. Ny konto: Ctrl+N. Kontoegenskaber: Alt+Enter. Tom linje: "
                                     "Insert. Slet konto: F4. Opdater kontisaldi: F5.");
}

// The reconciliation accounts' balances: the status value when the status has one, else the
// account's postings up to the period's end.
TEST(AfstemningsPosterTest, StatusValueElsePostings) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    // 58000 has a status value and no postings; 58100, below, has postings and no status value. So
    // each account can get its balance from one source alone.
    env.writeFile("data/status.dat", "58000=1.234,50\r\n");
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    TPostering p;
    p.Dato = 45700;
    p.Konto = 58100;
    p.Beloeb = 5000;
    ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    // The same record with just the date moved past Slut, 45750. If the end were not respected,
    // the balance of 58100 would be 10000 instead of 5000.
    p.Dato = 45800; // after the period's end
    ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    RegnskabsEgenskaber e;
    e.Sti = mappe;
    e.Slut = 45750;
    // The result keeps this order, which the checks by index rely on. 58200 has neither a status
    // value nor postings and comes out as 0, not as a fault.
    e.AfstemKonti = {{"Kasse", "58000"}, {"Bank", "58100"}, {"Giro", "58200"}};
    const std::vector<AfstemningsPost> poster = AfstemningsPoster(e, mappe);
    ASSERT_EQ(poster.size(), 3u);
    EXPECT_EQ(poster[0].Navn, "Kasse");
    EXPECT_EQ(poster[0].Saldo, 123450);
    EXPECT_EQ(poster[1].Nummer, "58100");
    EXPECT_EQ(poster[1].Saldo, 5000);
    EXPECT_EQ(poster[2].Saldo, 0);
}

// A reconciliation account whose posting file cannot be read has no balance: the fault names the
// file, the panel shows neither a balance nor a new balance but the fault, and the info line says
// so, instead of 0,00 that the next posting would build on.
TEST(AfstemningsPosterTest, UnreadablePostingFileShowsTheFaultAndNoFigure) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/status.dat", "58000=1.234,50\r\n");
    env.writeFile("data/58100.dat", QByteArray(100, '\0')); // cut off inside its second record
    RegnskabsEgenskaber e;
    e.Sti = mappe;
    e.Slut = 45750;
    e.AfstemKonti = {{"Kasse", "58000"}, {"Bank", "58100"}};
    const std::vector<AfstemningsPost> poster = AfstemningsPoster(e, mappe);
    ASSERT_EQ(poster.size(), 2u);
    // One account's fault does not spoil the others: Kasse has its status value and stays without
    // a fault.
    EXPECT_TRUE(poster[0].Fejl.isEmpty());
    EXPECT_TRUE(poster[1].Fejl.contains(mappe + "58100.dat")) << poster[1].Fejl.toStdString();

    TKladde kladde;
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    while (kladde.AntalLinjer() < 1)
        kladde.TilfoejTomLinje();
    const KladdeKolonner& k = kladde.Kol();
    // A line that would move Bank by 125,00 if its balance were known; the info line must report
    // the fault rather than count from 0,00.
    kladde.SaetCelle(k.Konto, 1, "11100");
    kladde.SaetCelle(k.Afstem, 1, "Bank");
    kladde.SaetCelle(k.Kredit, 1, "125,00");
    EXPECT_EQ(AfstemningskontoInfo(poster, kladde, 1), "Bank: saldoen kan ikke læses");

    TAfstemPanel panel;
    panel.VisKonti(poster);
    // The movements follow the order of the accounts given to VisKonti: 1,00 for Kasse and 125,00
    // for Bank.
    panel.VisBevaegelser({100, 12500});
    const QTreeWidgetItem* kasse = panel.Liste()->topLevelItem(0);
    const QTreeWidgetItem* bank = panel.Liste()->topLevelItem(1);
    EXPECT_EQ(kasse->text(3), "1.234,50");
    // Column 5 is the balance in column 3 plus the movement in column 4: 1.234,50 + 1,00 =
    // 1.235,50.
    EXPECT_EQ(kasse->text(5), "1.235,50");
    EXPECT_EQ(bank->text(3), "");
    // The movement comes from the journal and not from the unreadable file, so it is still shown;
    // the two figures that need the balance stay blank.
    EXPECT_EQ(bank->text(4), "125,00");
    EXPECT_EQ(bank->text(5), "");
    const auto* fejl = panel.findChild<QLabel*>("lblAfstemFejl");
    ASSERT_NE(fejl, nullptr);
    // The panel is not shown in this test, so isVisible would be false whatever the label's state;
    // isHidden tells whether the label itself has been hidden.
    EXPECT_FALSE(fejl->isHidden());
    EXPECT_TRUE(fejl->text().startsWith("Saldoen for Bank (konto 58100) kan ikke vises: Posteringsfilen"))
        << fejl->text().toStdString();
    EXPECT_EQ(bank->toolTip(3), fejl->text());
    // Read again without the fault, the panel drops it.
    panel.VisKonti({poster[0]});
    // The label found earlier is kept and hidden, not deleted, so the pointer is still good here.
    EXPECT_TRUE(fejl->isHidden());
}

// The panel's columns widen for a large figure and give way back to the width they were given once
// it is gone; a width set on a widened column (the user dragging its edge) is the given one after.
TEST(AfstemPanelTest, AColumnWidenedForAFigureKeepsItsGivenWidth) {
    TAfstemPanel panel;
    QTreeWidget* liste = panel.Liste();
    constexpr int kBevaegelse = 4;
    // Wider than its title, narrower than the figure.
    const int givet = liste->header()->sectionSizeHint(kBevaegelse) + 10;
    liste->setColumnWidth(kBevaegelse, givet);
    panel.VisKonti({{QStringLiteral("Bank"), QStringLiteral("58000"), 100}});
    panel.VisBevaegelser({-987654321012});
    // Measured in the list's own font, so the test does not depend on the fonts of the machine it
    // runs on.
    const int behov = liste->fontMetrics().horizontalAdvance(QStringLiteral("-9.876.543.210,12"));
    // The rest has meaning only if the figure does not fit the given width; otherwise nothing
    // would need widening.
    ASSERT_LT(givet, behov);
    // At least the bare text's width, since the cell may add margins around it.
    EXPECT_GE(liste->columnWidth(kBevaegelse), behov);
    // The given width is remembered apart from the current one, which is now larger.
    EXPECT_EQ(GivetKolonnebredde(liste, kBevaegelse), givet);
    // A small change: back to the given width.
    panel.VisBevaegelser({5});
    EXPECT_EQ(liste->columnWidth(kBevaegelse), givet);
    EXPECT_EQ(GivetKolonnebredde(liste, kBevaegelse), givet);
    // Widened again and then given a width of its own, wider than the figure needs.
    panel.VisBevaegelser({-987654321012});
    // Setting a width on the widened column replaces the remembered one, so the small figure below
    // leaves the column at behov + 50 and not at the first given width.
    liste->setColumnWidth(kBevaegelse, behov + 50);
    EXPECT_EQ(GivetKolonnebredde(liste, kBevaegelse), behov + 50);
    panel.VisBevaegelser({5});
    EXPECT_EQ(liste->columnWidth(kBevaegelse), behov + 50);
    // Dragged narrower than the figure: the figure still shows whole, the dragged width is kept.
    panel.VisBevaegelser({-987654321012});
    liste->setColumnWidth(kBevaegelse, givet + 5);
    // The same movement is shown again because it is showing the figures that widens the column;
    // the narrow width set just above must give way to the figure and still be remembered.
    panel.VisBevaegelser({-987654321012});
    EXPECT_GE(liste->columnWidth(kBevaegelse), behov);
    EXPECT_EQ(GivetKolonnebredde(liste, kBevaegelse), givet + 5);
}
