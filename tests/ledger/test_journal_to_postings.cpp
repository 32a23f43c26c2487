// Journal lines to posting records: the double entry, VAT on both sides by the rate of the line's
// own date, VAT on top, debtor and creditor copies, settlements in the documents' currency, and what
// a simulated conversion leaves alone.
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/journal_to_postings.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// Whole day numbers on either side of 45839, the day from which U25 changes to 20 %, so the same
// code has to give different VAT for the two dates.
constexpr double Marts = 45731;  // 15-03-2025
constexpr double August = 45870; // 01-08-2025

// The start date is the first day on which the rate holds. Type "1" is what the two EUV lines of
// the fixture use for VAT on top of the amount; the other codes take the default.
MomsLinje momsLinje(const char* kode, const char* sats, double fra, const char* konto, const char* side,
                    const char* type = "0") {
    MomsLinje l;
    l.kode = QString::fromUtf8(kode);
    l.sats = QString::fromUtf8(sats);
    l.startdato = fra;
    l.konto = QString::fromUtf8(konto);
    l.side = QString::fromUtf8(side);
    l.type = QString::fromUtf8(type);
    return l;
}

// The lookup structure points at the other members of the fixture, so a test may fill the invoice
// list or change the settings after SetUp and the next conversion sees it. A new fixture is built
// for each test, so nothing carries over.
class KonverteringTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    Kontoplan kontoplan;
    RegnskabsEgenskaber e;
    TFakturaListe salg, koeb;
    TKonverteringsOpslag o;

    void SetUp() override {
        // The names are single bytes, with F8 for the Danish o with a stroke. The literal is
        // broken right after that byte because the following b is itself a hexadecimal digit and
        // would otherwise be read as part of the escape.
        const QByteArray chart = "11100,Salg,Drift,U25,,,,\"0,00\",,1,0\r\n"
                                 "12200,\"EU-k\xF8"
                                 "b\",Drift,EUV,,,,\"0,00\",,0,0\r\n"
                                 "14300,Rejser,Drift,,,,,\"0,00\",,0,0\r\n"
                                 "55200,Debitorer,Status,,,,,\"0,00\",,0,0\r\n"
                                 "58000,Bank,Status,,,,,\"0,00\",,0,0\r\n"
                                 "63100,Kreditorer,Status,,,,,\"0,00\",,1,0\r\n"
                                 "66100,Salgsmoms,Status,,,,,\"0,00\",,1,0\r\n"
                                 "66200,\"K\xF8"
                                 "bsmoms\",Status,,,,,\"0,00\",,0,0\r\n"
                                 "66300,EU-moms,Status,,,,,\"0,00\",,1,0\r\n";
        kontoplan.indlaes(env.writeFile(QStringLiteral("kontoplan.dat"), chart));
        // U25 stands twice, with 25 % from 45658 and 20 % from 45839, so the line's date must
        // choose between them. EUV and *EUV belong together: the first goes to 66300 and the
        // starred one to 66200. X1 names 99999, an account left out of the chart above, which
        // makes the code unusable.
        e.Moms.linjer = {momsLinje("U25", "25", 45658, "66100", "S"),
                         momsLinje("U25", "20", 45839, "66100", "S"),
                         momsLinje("I25", "25", 45658, "66200", "K"),
                         momsLinje("EUV", "25", 45658, "66300", "S", "1"),
                         momsLinje("*EUV", "25", 45658, "66200", "K", "1"),
                         momsLinje("X1", "25", 45658, "99999", "S")};
        // The journal names a reconciliation account by its text, so "Bank" in a line leads to
        // 58000.
        e.AfstemKonti = {{QStringLiteral("Bank"), QStringLiteral("58000")}};
        e.DebitorKonti = {{QStringLiteral("Debitorer"), QStringLiteral("55200")}};
        e.KreditorKonti = {{QStringLiteral("Kreditorer"), QStringLiteral("63100")}};
        o.Egenskaber = &e;
        o.Kontoplanen = &kontoplan;
        o.Salgsbilag = &salg;
        o.Koebsbilag = &koeb;
        // Only 100123 has a collective account here; for other numbers the answer is 0.
        o.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
    }

    // Converts the lines (date, voucher, text, reconciliation, amount, account, VAT, invoice, Id, case).
    TKonvertering konverter(const std::vector<QStringList>& linjer, bool medDebKred = true,
                            quint32 start = 100, bool* ok = nullptr) {
        // The converter takes its lines as comma text, so each field list is written out first; an
        // amount such as 125,00 holds a comma itself and must survive that step.
        QStringList tekst;
        for (const QStringList& l : linjer)
            tekst << SkrivKommatekst(l);
        TKonvertering k;
        const bool r = LinjerTilPosteringer(tekst, k, start, medDebKred, o, svarer);
        // A caller that expects the conversion to stop passes ok and judges the result itself; for
        // the others a stop is a test failure. An exception passes straight through to the test.
        if (ok)
            *ok = r;
        else
            EXPECT_TRUE(r);
        return k;
    }
};

// The fields of a record that the tables compare: account, amount and the VAT share noted on the
// record. Amounts are in hundredths.
struct Post {
    qint32 konto;
    qint64 beloeb;
    qint64 moms;
    friend bool operator==(const Post&, const Post&) = default;
};
// Found by GoogleTest through the argument's type, so that a failed comparison shows the three
// numbers rather than raw bytes.
void PrintTo(const Post& p, std::ostream* os) {
    *os << "{" << p.konto << ", " << p.beloeb << ", " << p.moms << "}";
}

// Keeps the order of the records, so the comparisons also hold the converter to its order: VAT
// first, then the account, then the reconciliation account.
std::vector<Post> poster(const TPosteringsListe& l) {
    std::vector<Post> v;
    for (const TPostering& p : l)
        v.push_back({p.Konto, p.Beloeb, p.Moms});
    return v;
}

// The ten fields in the order the converter reads them. Voucher 7 and Id 42 are fixed, and the
// tests look for them in the records. The date is written with six significant digits, which is
// enough for a whole five-digit day but would drop a time of day.
QStringList linje(double dato, const char* afstem, const char* beloeb, const char* konto, const char* moms,
                  const char* faktura = "", const char* sag = "") {
    return {QString::number(dato),     QStringLiteral("7"),        QStringLiteral("Tekst"),
            QString::fromUtf8(afstem), QString::fromUtf8(beloeb),  QString::fromUtf8(konto),
            QString::fromUtf8(moms),   QString::fromUtf8(faktura), QStringLiteral("42"),
            QString::fromUtf8(sag)};
}

struct Sag {
    const char* navn;
    QStringList linje;
    bool ingenMoms;
    std::vector<Post> forventet;
};

TEST_F(KonverteringTest, SidesVatAndSerials) {
    // In the purchase the bank gives 12500, of which 12500 * 25 / 125 = 2500 is VAT and 10000 the
    // expense. At 20 % the VAT of 12500 is 2083,33, rounded to 2083, and the net takes the rest,
    // 10417, so that the records still balance. On top, the VAT is 25 % of the full 10000, and the
    // two VAT records of 2500 cancel out.
    const std::vector<Sag> sager = {
        // The bank pays an expense of 125,00 incl. 25 %.
        {"purchase",
         linje(Marts, "Bank", "-125,00", "11100", "I25"),
         false,
         {{66200, 2500, 0}, {11100, 10000, 2500}, {58000, -12500, 0}}},
        {"sale",
         linje(Marts, "Bank", "1.250,00", "11100", "U25"),
         false,
         {{66100, -25000, 0}, {11100, -100000, -25000}, {58000, 125000, 0}}},
        // The rate of the line's own date: 20 % from 1 July.
        {"sale after the rate changed",
         linje(August, "Bank", "125,00", "11100", "U25"),
         false,
         {{66100, -2083, 0}, {11100, -10417, -2083}, {58000, 12500, 0}}},
        {"account side only",
         linje(Marts, "", "125,00", "11100", "U25"),
         false,
         {{66100, -2500, 0}, {11100, -10000, -2500}}},
        {"reconciliation side only", linje(Marts, "Bank", "125,00", "", ""), false, {{58000, 12500, 0}}},
        // VAT on purchases abroad: two VAT records of equal size and opposite sign, the net in full.
        {"VAT on top",
         linje(Marts, "Bank", "-100,00", "12200", "EUV"),
         false,
         {{66200, 2500, 0}, {66300, -2500, 0}, {12200, 10000, 2500}, {58000, -10000, 0}}},
        {"no VAT kept",
         linje(Marts, "Bank", "-125,00", "11100", "I25"),
         true,
         {{11100, 12500, 0}, {58000, -12500, 0}}},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.navn);
        // The settings are shared by all the cases, so the switch is set anew every time;
        // otherwise the last case's choice would depend on the order of the table.
        o.IngenMoms = s.ingenMoms;
        const TKonvertering k = konverter({s.linje});
        EXPECT_EQ(poster(k.Poster), s.forventet);
        qint64 sum = 0;
        for (size_t i = 0; i < k.Poster.size(); ++i) {
            // The start number is the last one already used: with 100 the first record gets 101,
            // and the rest follow without gaps.
            EXPECT_EQ(k.Poster[i].Nr, 101 + i);
            EXPECT_EQ(k.Poster[i].Id, 42);
            EXPECT_EQ(k.Poster[i].Bilagsnr, 7u);
            EXPECT_EQ(k.Poster[i].Dato, s.linje[0].toDouble());
            sum += k.Poster[i].Beloeb;
        }
        // A line with both sides filled in must balance to zero. With one side empty the sum is
        // that side's whole amount, as -2500 - 10000 = -12500, so there is nothing to balance.
        if (!s.linje[3].isEmpty() && !s.linje[5].isEmpty()) { EXPECT_EQ(sum, 0); }
        EXPECT_TRUE(k.DebKred.empty());
    }
}

TEST_F(KonverteringTest, DebtorNumbersGoToTheCollectiveAccountWithACopy) {
    // The record goes to 55200 while the copy keeps the debtor number 100123. No invoice is named,
    // so nothing is marked as settled.
    const TKonvertering k = konverter({linje(Marts, "Bank", "300,00", "100123", "")});
    EXPECT_EQ(poster(k.Poster), (std::vector<Post>{{55200, -30000, 0}, {58000, 30000, 0}}));
    ASSERT_EQ(k.DebKred.size(), 1u);
    EXPECT_EQ(k.DebKred[0].Konto, 100123);
    EXPECT_EQ(k.DebKred[0].Beloeb, -30000);
    EXPECT_EQ(k.DebKred[0].Nr, 101u); // the serial of the record it copies
    EXPECT_FALSE(k.BilagUdlignet);

    // A debtor line with VAT is refused before anything is made of it.
    EXPECT_THROW(konverter({linje(Marts, "Bank", "125,00", "100123", "U25")}), EMomsPaaDebKred);
}

TEST_F(KonverteringTest, AnInvoiceIsSettledOnlyWhenTheCallerAppliesIt) {
    TFakturaRec f;
    f.Fakturanr = 1005;
    f.Konto = 3112999999u; // a debtor number above 2^31
    f.Type = 0;
    f.Kurs = 100;
    f.Saldo = 30000;
    salg = {f};
    // The line names the collective account 55200 and not the debtor, so the debtor number in the
    // copy has to come from the invoice header that 1005 finds.
    const TKonvertering k = konverter({linje(Marts, "Bank", "300,00", "55200", "", "1005", "")});
    ASSERT_EQ(k.DebKred.size(), 1u);
    // 3112999999 does not fit in a signed 32-bit number, so the comparison is made on the unsigned
    // value.
    EXPECT_EQ(static_cast<quint32>(k.DebKred[0].Konto), 3112999999u);
    EXPECT_TRUE(k.BilagUdlignet);
    EXPECT_EQ(k.Udligninger, (std::vector<TUdligning>{{1005, false, -30000}}));
    EXPECT_EQ(salg[0].Saldo, 30000); // the conversion itself settles nothing
    // The settlement of -30000 is added to the open 30000 and leaves 0. Until this call the
    // conversion has merely listed what is to be done.
    UdfoerUdligninger(k.Udligninger, &salg, &koeb);
    EXPECT_EQ(salg[0].Saldo, 0);
}

TEST_F(KonverteringTest, ASimulatedConversionMakesOnlyTheRecords) {
    // Two records for each of the three lines make six. The lines name a debtor, a case and an
    // invoice number in turn, to show that none of these leaves a trace beside the records.
    const TKonvertering k = konverter({linje(Marts, "Bank", "300,00", "100123", ""),
                                       linje(Marts, "Bank", "-80,00", "14300", "", "", "7"),
                                       linje(Marts, "Bank", "300,00", "55200", "", "1005", "")},
                                      false);
    EXPECT_EQ(k.Poster.size(), 6u);
    EXPECT_TRUE(k.DebKred.empty());
    EXPECT_TRUE(k.Udligninger.empty());
    EXPECT_TRUE(k.Sagsbevaegelser.empty());
    EXPECT_FALSE(k.BilagUdlignet);

    // The same case line converted in earnest: the bank's -8000 is a debit of 8000 on the expense
    // account, and that is what case 7 moves by.
    const TKonvertering rigtig = konverter({linje(Marts, "Bank", "-80,00", "14300", "", "", "7")});
    EXPECT_EQ(rigtig.Sagsbevaegelser, (std::vector<TSagsbevaegelse>{{7, 8000}}));

    // Case numbers run to 4294967293: the record's four bytes hold them, and their totals move too.
    const TKonvertering stor = konverter({linje(Marts, "Bank", "-80,00", "14300", "", "", "4294967293")});
    ASSERT_EQ(stor.Sagsbevaegelser.size(), 1u);
    EXPECT_EQ(static_cast<quint32>(stor.Sagsbevaegelser[0].Sag), 4294967293u);
    EXPECT_EQ(stor.Sagsbevaegelser[0].Beloeb, 8000);
}

TEST_F(KonverteringTest, AVatCodeWithoutAUsableAccountEndsTheConversion) {
    bool ok = true;
    // The first line is sound and the second uses X1. The conversion stops there and says so with
    // false and one message that names the account, while the two records already made stay in the
    // result, so a caller has to look at the return value before using them.
    const TKonvertering k = konverter(
        {linje(Marts, "Bank", "100,00", "14300", ""), linje(Marts, "Bank", "125,00", "14300", "X1")}, true, 0,
        &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(k.Poster.size(), 2u); // what the first line made
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].contains(QStringLiteral("99999")));
}

TEST(UdlignFakturaTest, ForeignCurrencyAndKinds) {
    struct Sag {
        quint8 type;
        double kurs;
        qint64 saldo;
        qint64 beloeb;
        qint64 saldoEfter;
    };
    // The balance is in the document's currency and the amount in kroner, with the rate per 100
    // units: -74500 * 100 / 745 = -10000, which clears 10000, and -37250 gives -5000, which leaves
    // 5000. For type 0 the converted amount is added to the balance; for type 2 it is subtracted,
    // so 30000 with 10000 becomes 20000.
    const Sag sager[] = {
        {0, 745, 10000, -74500, 0},     // paid in full in kroner
        {0, 745, 10000, -37250, 5000},  // half of it
        {0, 100, 30000, -10000, 20000}, // base currency
        {2, 100, 30000, 10000, 20000},  // a purchase invoice is paid with a debit
        {3, 100, -5000, 5000, 0},       // kind 3 takes the amount negated
    };
    for (const Sag& s : sager) {
        TFakturaListe l(1);
        l.Ret(0)->Fakturanr = 9;
        l.Ret(0)->Type = s.type;
        l.Ret(0)->Kurs = s.kurs;
        l.Ret(0)->Saldo = s.saldo;
        UdlignFaktura(9, l, s.beloeb);
        EXPECT_EQ(l[0].Saldo, s.saldoEfter) << int(s.type) << " " << s.beloeb;
        UdlignFaktura(8, l, s.beloeb); // another number leaves it alone
        EXPECT_EQ(l[0].Saldo, s.saldoEfter);
    }
    // Every header with the number is settled, wherever it stands; a number past 32 bits matches none.
    TFakturaListe l;
    // The two numbers alternate, so a search that stopped at the first match would leave the last
    // header at 30000.
    for (const qint32 nr : {7, 9, 7, 9}) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Kurs = 100;
        r.Saldo = 30000;
        l.push_back(r);
    }
    UdlignFaktura(9, l, -10000);
    // Cut to 32 bits this number would be 9, and the two headers would fall a second time, to
    // 10000.
    UdlignFaktura((qint64(1) << 32) + 9, l, -10000);
    std::vector<qint64> saldi;
    for (const TFakturaRec& r : l)
        saldi.push_back(r.Saldo);
    EXPECT_EQ(saldi, (std::vector<qint64>{30000, 20000, 30000, 20000}));
}

} // namespace
