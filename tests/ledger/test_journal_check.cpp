// The journal check on a set made from the standard chart: every line rule with its exact message,
// the customer and supplier rules, invoices settled twice, and the balance in total and per date.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/dates.h"
#include "foundation/document_lists.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/journal_check.h"
#include "ledger/kladde_fixture.h"
#include "ledger/lookups.h"
#include "lifecycle/create_set.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// The strings hold a row as it is typed into the journal. Left unchanged, the defaults make a
// valid line: 1.000,00 against 16100 with VAT code I25, dated after the lock of 1 February and
// before the test clock's 1 August. A test changes just the fields it is about, and has to clear a
// default explicitly when it wants an empty cell.
struct TjekLinje {
    QString dato = QStringLiteral("01-03-2025");
    QString bilag = QStringLiteral("1");
    QString tekst = QStringLiteral("Husleje");
    // The reconciliation side is given by name and turned into a number by the lookup set in
    // SetUp. This name leads to account 58000, which the case sameAccountBothSides depends on.
    QString afstem = QStringLiteral("Bank, driftskonto");
    // Amounts use Danish notation, a point between thousands and a comma before the decimals.
    QString debet = QStringLiteral("1.000,00");
    QString kredit;
    QString konto = QStringLiteral("16100");
    QString moms = QStringLiteral("I25");
    QString faktura;
    QString sag;
};

// The standard chart's set for 2025, locked before 1 February, today 1 August 2025.
class KladdeTjekTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the environment declared first outlives the
    // chart, properties and journal that work on its folder.
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    QString mappe;
    Kontoplan kontoplan;
    // The context and the reconciliation lookup refer to this object rather than a copy, so a test
    // can change a setting after SetUp and the check will see it.
    RegnskabsEgenskaber e;
    TKladde kladde;
    TFakturaListe salg, koeb;
    // The braces make a list holding the case number 7, not a list of seven entries.
    QList<qint64> sager{7};

    // The order matters: creating the set fills in mappe, the chart is read from that folder, and
    // the properties need the chart's account names. The lock date and the extra VAT code come
    // after the loading, so that loading cannot replace them.
    void SetUp() override {
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Tjek"), env.dataFolder(),
                                              EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31));
        QString stempel;
        // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs on a half-made set.
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        RegnskabsTilstand tilstand;
        e.IndlaesEgenskaber(v.navn, mappe, kontoplan.kontoNavne(), tilstand, svarer);
        e.IndlaesStatus(mappe, tilstand, svarer);
        StemplSidsteVersion(mappe, QStringLiteral("1.0"));
        // 1 February is the first open day: 31-01-2025 is refused as lying before the lock.
        e.DatoLaas = EncodeDate(2025, 2, 1);
        // A code whose only rate starts on 1 July: valid today, not in March.
        MomsLinje x;
        x.kode = QStringLiteral("X25");
        x.sats = QStringLiteral("25");
        x.startdato = EncodeDate(2025, 7, 1);
        // The code names an account so that a March line is refused for its missing rate and not
        // for a missing VAT account, which has a message of its own.
        x.konto = QStringLiteral("66100");
        x.side = QStringLiteral("S");
        e.Moms.linjer.push_back(x);
        // Clears what was recorded while the set was made, so that the tests can count messages
        // and questions from zero.
        svarer.nulstil();

        kladde.RegnskabsMappe = mappe;
        // Debit and credit get separate columns, which the case with both filled in needs.
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        // The lambda reads e when it is called, not when it is stored. A reconciliation account
        // that a test adds later is therefore found too.
        kladde.Opslag.AfstemningskontoNummer = [this](const QString& navn) {
            return int(AfstemningskontoNummer(e, navn));
        };
        // Debtors 100001 and 100004 and creditor 200001 have groups; 100002 has none; the group
        // of 100003 names an account the chart does not have.
        kladde.Opslag.Samlekonto = [](qint64 nr) -> int {
            // The two debtors share collective account 55200, which lets a test tell a wrong
            // debtor from a wrong collective account. The creditor goes to 63100.
            switch (nr) {
            case 100001:
            case 100004:
                return 55200;
            case 200001:
                return 63100;
            case 100003:
                return 99990;
            default:
                // Zero means that the number has no collective account. That is how 100002 comes
                // to be refused as not being a valid debtor or creditor account.
                return 0;
            }
        };
        // A fixed clock keeps the results independent of the day the tests run. It makes X25 valid
        // today and makes 02-08-2025 the first future date.
        setNowForTests(EncodeDate(2025, 8, 1));
    }
    // The fixed time is not part of the fixture object, so it must be removed here or it would
    // still apply to later tests in the same process.
    void TearDown() override { setNowForTests(std::nullopt); }

    // The context holds pointers to the fixture's members and lambdas that may capture this.
    // Invoices or settings changed after the call are still seen, but the context must not outlive
    // the fixture. The callback for invoices settled in the next year is left unset here; the test
    // that needs it adds it to its own copy.
    TKladdeTjekKontekst kontekst() {
        TKladdeTjekKontekst k;
        k.Kladde = &kladde;
        k.Kontoplanen = &kontoplan;
        k.Egenskaber = &e;
        k.Salgsbilag = &salg;
        k.Koebsbilag = &koeb;
        k.DebitorgruppeForDebKredNr = [](qint64 nr) {
            // Just 100003 needs a group name, because the message about its missing collective
            // account quotes it.
            return nr == 100003 ? QStringLiteral("Udland") : QString();
        };
        k.SagFindes = [this](qint64 sag) { return sager.contains(sag); };
        return k;
    }

    // Rows are numbered from 1 in the order of the vector, so the first line given is the one
    // checked as row 1.
    void fyld(const std::vector<TjekLinje>& linjer) { test::FyldKladde(kladde, linjer); }

    // The messages of one line checked with report.
    QStringList tjekLinje(const TjekLinje& l) {
        fyld({l});
        TKladdeTjek tjek(kontekst(), svarer);
        const bool ok = tjek.TjekKladdeLinje(1, true);
        // With report on, the return value and the error list must agree: true exactly when no
        // message was added. With report off this does not hold, as a line can fail while the list
        // stays empty.
        EXPECT_EQ(ok, tjek.Fejl.isEmpty());
        // A refused line gets a star before its row number, so row 1 shows *1, while an accepted
        // line shows the plain number.
        EXPECT_EQ(kladde.Celle(KladdeKolNr, 1), ok ? QStringLiteral("1") : QStringLiteral("*1"));
        return tjek.Fejl;
    }

    // Amounts are whole hundredths, so a saldo of 100000 is 1.000,00. Balance and gross are equal,
    // which makes the invoice wholly unpaid. The date, 10 March, is fixed so that payments can be
    // placed before or after it.
    TFakturaRec salgsfaktura(qint32 nr, quint32 debitor, qint64 saldo) {
        TFakturaRec f;
        f.Fakturanr = nr;
        f.Konto = debitor;
        f.Saldo = saldo;
        f.Brutto = saldo;
        f.Kurs = 100;
        f.Dato = EncodeDate(2025, 3, 10);
        f.Type = 0;
        return f;
    }
};

// One case of the table: a name for the test, a change made to an otherwise valid line, and the
// expected result. An empty list means that the line must be accepted.
struct Linjetilfaelde {
    const char* navn;
    std::function<void(TjekLinje&)> ret;
    QStringList beskeder; // exactly the messages of the line
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure output.
// Without it, the parameter would be printed as raw bytes.
void PrintTo(const Linjetilfaelde& t, std::ostream* os) {
    *os << t.navn;
}

// Combines the fixture with the parameter interface, so each case starts with a newly created set,
// journal and list of recorded answers.
class LinjereglerTest : public KladdeTjekTest, public ::testing::WithParamInterface<Linjetilfaelde> {};

// The whole list is compared, so an additional message fails the case just as a missing one does.
TEST_P(LinjereglerTest, GivesExactlyTheMessages) {
    TjekLinje l;
    GetParam().ret(l);
    EXPECT_EQ(tjekLinje(l), GetParam().beskeder);
}

// Decodes the literals as UTF-8, which the Danish letters in the expected messages need.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Several cases come in pairs around a limit. Voucher 4294967294 passes and 4294967295 is refused,
// while 40 nines test a number too long for 64 bits. Forty characters of text pass and 41 fail;
// the failing text uses ø, two bytes in UTF-8, so the reported 41 shows that characters are
// counted. The amount limit is the largest signed 64-bit number read as hundredths. Case names
// become part of the test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Standardkontoplan, LinjereglerTest,
    ::testing::Values(
        Linjetilfaelde{"valid", [](TjekLinje&) {}, {}},
        Linjetilfaelde{"outsidePeriod", [](TjekLinje& l) { l.dato = q("01-01-2026"); },
                       {q("Linje 1: Datoen 01-01-2026 ligger uden for regnskabsperioden 01-01-2025-31-12-2025.")}},
        Linjetilfaelde{"beforeLock", [](TjekLinje& l) { l.dato = q("31-01-2025"); },
                       {q("Linje 1: 31-01-2025. Regnskabet er spærret for posteringer før 01-02-2025. (Dette kan "
                          "ændres under Egenskaber for regnskab)")}},
        Linjetilfaelde{"vatSettlementDayBeforeLock",
                       [](TjekLinje& l) {
                           // A VAT settlement text lets the line through on the day before the
                           // lock, the same date that is refused for the rent line in beforeLock.
                           l.dato = q("31-01-2025");
                           l.tekst = q("MP: Momsafregning 4. kvt.");
                       },
                       {}},
        Linjetilfaelde{"vatSettlementTwoDaysBeforeLock",
                       [](TjekLinje& l) {
                           // The exception reaches one day back and no further: with the same
                           // text, 30 January is refused with the ordinary lock message.
                           l.dato = q("30-01-2025");
                           l.tekst = q("MP: Momsafregning 4. kvt.");
                       },
                       {q("Linje 1: 30-01-2025. Regnskabet er spærret for posteringer før 01-02-2025. (Dette kan "
                          "ændres under Egenskaber for regnskab)")}},
        Linjetilfaelde{"notADate", [](TjekLinje& l) { l.dato = q("32-13-2025"); },
                       {q("Linje 1: Datoformatet \"32-13-2025\" er ikke gyldigt. Angiv datoer således: 24-01-2003")}},
        Linjetilfaelde{"voucherZero", [](TjekLinje& l) { l.bilag = q("0"); },
                       {q("Linje 1: Bilagsnummeret skal være et helt positivt tal og mindre end 4.294.967.295.")}},
        Linjetilfaelde{"voucherTooLarge", [](TjekLinje& l) { l.bilag = q("4294967295"); },
                       {q("Linje 1: Bilagsnummeret skal være et helt positivt tal og mindre end 4.294.967.295.")}},
        Linjetilfaelde{"voucherLargest", [](TjekLinje& l) { l.bilag = q("4294967294"); }, {}},
        Linjetilfaelde{"voucherOf40Digits", [](TjekLinje& l) { l.bilag = QString(40, u'9'); },
                       {q("Linje 1: Bilagsnummeret skal være et helt positivt tal og mindre end 4.294.967.295.")}},
        Linjetilfaelde{"voucherNotANumber", [](TjekLinje& l) { l.bilag = q("12a"); },
                       {q("Linje 1: Bilagsnummeret skal være et helt positivt tal og mindre end 4.294.967.295.")}},
        Linjetilfaelde{"noVoucherOrText",
                       [](TjekLinje& l) {
                           l.bilag.clear();
                           // Text made up of spaces counts as no text. With the voucher number
                           // cleared as well, nothing identifies the line.
                           l.tekst = q("   ");
                       },
                       {q("Linje 1: Der skal angives et bilagsnummer eller en tekst.")}},
        Linjetilfaelde{"text40", [](TjekLinje& l) { l.tekst = QString(40, u'x'); }, {}},
        Linjetilfaelde{"text41", [](TjekLinje& l) { l.tekst = QString(41, u'ø'); },
                       {q("Linje 1: Tekst må ikke overstige 40 tegn (indeholder 41 tegn).")}},
        Linjetilfaelde{"noAccount",
                       [](TjekLinje& l) {
                           // Both account columns must be empty to get this message; a line with
                           // just one of them filled is accepted by the line check and caught
                           // later by the balance.
                           l.afstem.clear();
                           l.konto.clear();
                           l.moms.clear();
                       },
                       {q("Linje 1: Der er ikke angivet en konto.")}},
        Linjetilfaelde{"unknownReconciliation", [](TjekLinje& l) { l.afstem = q("Kassen"); },
                       {q("Linje 1: Den angivne afstemningskonto, \"Kassen\", er ikke gyldig.")}},
        Linjetilfaelde{"unknownAccount",
                       [](TjekLinje& l) {
                           l.konto = q("12345");
                           // The default VAT code is removed so that the account is the one thing
                           // wrong with the line.
                           l.moms.clear();
                       },
                       {q("Linje 1: Kontoen \"12345\" findes ikke i kontoplanen.")}},
        Linjetilfaelde{"sumAccount",
                       [](TjekLinje& l) {
                           l.konto = q("11999");
                           l.moms.clear();
                       },
                       {q("Linje 1: Den angivne konto er en Sumkonto.")}},
        Linjetilfaelde{"textAccount",
                       [](TjekLinje& l) {
                           l.konto = q("10000");
                           l.moms.clear();
                       },
                       {q("Linje 1: Den angivne konto er en Tekstkonto.")}},
        Linjetilfaelde{"sameAccountBothSides",
                       [](TjekLinje& l) {
                           // The other column holds a name and this one a number, so the clash
                           // shows only once the name has been looked up as 58000.
                           l.konto = q("58000");
                           l.moms.clear();
                       },
                       {q("Linje 1: Der posteres og modposteres på samme finanskonto (58000).")}},
        Linjetilfaelde{"debtorWithoutGroup",
                       [](TjekLinje& l) {
                           // The lookup gives 0 for this number, so the message concerns the
                           // debtor itself and not the chart.
                           l.konto = q("100002");
                           l.moms.clear();
                       },
                       {q("Linje 1: Kontoen \"100002\" er ikke en gyldig debitor-/kreditorkonto. Tjek kontonummeret "
                          "i kartoteket.")}},
        Linjetilfaelde{"groupAccountMissing",
                       [](TjekLinje& l) {
                           // Here the lookup does give an account, 99990, but the chart lacks it.
                           // The message therefore names both that account and the group.
                           l.konto = q("100003");
                           l.moms.clear();
                       },
                       {q("Linje 1: Samlekontoen \"99990\", som er angivet i debitorgruppen \"Udland\", findes ikke i "
                          "kontoplanen.")}},
        Linjetilfaelde{"unknownVatCode", [](TjekLinje& l) { l.moms = q("ZZ"); },
                       {q("Linje 1: Der er ikke angivet en gyldig momskonto for momskoden \"ZZ\".")}},
        // The rate is valid today (1 August) but not on the line's date.
        Linjetilfaelde{"vatRateMissingOnLineDate", [](TjekLinje& l) { l.moms = q("X25"); },
                       {q("Linje 1: Der er ikke angivet en gyldig momssats for momskoden \"X25\".")}},
        Linjetilfaelde{"vatRateValidOnLineDate",
                       [](TjekLinje& l) {
                           l.moms = q("X25");
                           // 15 July lies after the rate's start on 1 July, so the code refused in
                           // March is accepted here. The rate is chosen by the line's date.
                           l.dato = q("15-07-2025");
                       },
                       {}},
        Linjetilfaelde{"debitAndCredit", [](TjekLinje& l) { l.kredit = q("5,00"); },
                       {q("Linje 1: Der er angivet både debet og kredit.")}},
        Linjetilfaelde{"amountTooLarge", [](TjekLinje& l) { l.debet = q("99.999.999.999.999.999.999,00"); },
                       {q("Linje 1: Der kan ikke bogføres enkeltbeløb større end ±92.233.720.368.547.758,07.")}},
        Linjetilfaelde{"zeroAmount", [](TjekLinje& l) { l.debet = q("0,00"); },
                       {q("Linje 1: Der er ikke angivet et gyldigt beløb.")}},
        Linjetilfaelde{"noAmount", [](TjekLinje& l) { l.debet.clear(); },
                       {q("Linje 1: Der er ikke angivet et gyldigt beløb.")}},
        Linjetilfaelde{"debtorWithVatCode",
                       [](TjekLinje& l) {
                           l.konto = q("100001");
                           l.moms = q("U25");
                       },
                       {q("Linje 1: Der er angivet momssats på debitor-/kreditorkontoen.")}},
        Linjetilfaelde{"collectiveAccountWithVatCode",
                       [](TjekLinje& l) {
                           // The collective account is typed directly instead of being reached
                           // through a debtor. A VAT code is refused in both cases, but with
                           // different wording.
                           l.konto = q("55200");
                           l.moms = q("U25");
                       },
                       {q("Linje 1: Der er angivet momssats på samlekontoen.")}},
        Linjetilfaelde{"collectiveAccountWithoutInvoice",
                       [](TjekLinje& l) {
                           // This is an error under the settings SetUp loads; with
                           // TilladPostPaaSamleK on, the same line gives just a warning.
                           l.konto = q("63100");
                           l.moms.clear();
                       },
                       {q("Linje 1: Der posteres på en debitor-/kreditorsamlekonto, men der er ikke angivet en "
                          "faktura, som skal udlignes i debitor-/kreditorbogholderiet.")}},
        Linjetilfaelde{"invoiceWithoutCollectiveAccount", [](TjekLinje& l) { l.faktura = q("5"); },
                       {q("Linje 1: Der er angivet et fakturanummer, men ikke en debitor- eller "
                          "kreditorsamlekonto.")}},
        Linjetilfaelde{"invoiceNotANumber",
                       [](TjekLinje& l) {
                           l.konto = q("100001");
                           l.moms.clear();
                           l.faktura = q("F5");
                       },
                       {q("Linje 1: Fakturanummeret skal være et helt positivt tal.")}},
        Linjetilfaelde{"invoiceUnknown",
                       [](TjekLinje& l) {
                           // The invoice lists are empty in these cases, so a well-formed number
                           // such as 77 passes the number rule and then fails the search.
                           l.konto = q("100001");
                           l.moms.clear();
                           l.faktura = q("77");
                       },
                       {q("Linje 1: Den angivne faktura \"77\" findes ikke.")}},
        Linjetilfaelde{"caseUnknown", [](TjekLinje& l) { l.sag = q("12"); }, {q("Linje 1: Sag \"12\" findes ikke.")}},
        Linjetilfaelde{"caseKnown", [](TjekLinje& l) { l.sag = q("7"); }, {}},
        Linjetilfaelde{"caseNotANumber", [](TjekLinje& l) { l.sag = q("sag"); },
                       {q("Linje 1: Sag \"sag\" findes ikke.")}}),
    [](const ::testing::TestParamInfo<Linjetilfaelde>& i) { return std::string(i.param.navn); });

TEST_F(KladdeTjekTest, MissingVatAccountIsExplainedOncePerCheck) {
    TjekLinje l;
    l.moms = QStringLiteral("ZZ");
    fyld({l, l});
    // Both rows go through the same check object, since it is what remembers that the code has
    // been explained. A second object would start afresh.
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_FALSE(tjek.TjekKladdeLinje(1, true));
    EXPECT_FALSE(tjek.TjekKladdeLinje(2, true));
    // The longer explanation is shown once, although both rows fail and both add their own message
    // to the error list.
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(
        svarer.beskeder().front().startsWith(QStringLiteral("Den anvendte momskode \"ZZ\" peger ikke")));
    EXPECT_EQ(tjek.Fejl.size(), 2);
}

TEST_F(KladdeTjekTest, CollectiveAccountWithoutInvoiceIsOnlyAWarningWhenAllowed) {
    // Changes the setting before the check. The text is the same as for the error, but it now goes
    // to the warnings, ends in a line break, and leaves the line accepted.
    e.TilladPostPaaSamleK = true;
    TjekLinje l;
    l.konto = QStringLiteral("63100");
    l.moms.clear();
    fyld({l});
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_TRUE(tjek.TjekKladdeLinje(1, true));
    EXPECT_TRUE(tjek.Fejl.isEmpty());
    EXPECT_EQ(
        tjek.KladdeAdvarsler,
        QStringLiteral("Linje 1: Der posteres på en debitor-/kreditorsamlekonto, men der er ikke angivet en "
                       "faktura, som skal udlignes i debitor-/kreditorbogholderiet.\r\n"));
}

TEST_F(KladdeTjekTest, LeavingTheLineMarksItButReportsNothing) {
    TjekLinje l;
    l.tekst = QString(41, u'x');
    l.konto = QStringLiteral("63100"); // a collective account without invoice: only a full check says so
    l.moms.clear();
    TjekLinje god;
    god.konto = QStringLiteral("63100");
    god.moms.clear();
    fyld({l, god});
    TKladdeTjek tjek(kontekst(), svarer);
    // With report off, row 1 still fails on its 41 characters and gets its star, but no text is
    // stored. Row 2 passes because the missing invoice is not looked at in this mode.
    EXPECT_FALSE(tjek.TjekKladdeLinje(1, false));
    EXPECT_TRUE(tjek.TjekKladdeLinje(2, false));
    EXPECT_EQ(kladde.Celle(KladdeKolNr, 1), QStringLiteral("*1"));
    EXPECT_EQ(kladde.Celle(KladdeKolNr, 2), QStringLiteral("2"));
    EXPECT_TRUE(tjek.Fejl.isEmpty());
    EXPECT_TRUE(tjek.KladdeAdvarsler.isEmpty());
}

TEST_F(KladdeTjekTest, ClosedSetRefusesDebtorLinesWithoutLineNumber) {
    // The refusal concerns the whole set and not the row, which is why the expected message lacks
    // the usual line prefix.
    kladde.RegnskabAfsluttet = true;
    TjekLinje l;
    l.konto = QStringLiteral("100001");
    l.moms.clear();
    EXPECT_EQ(tjekLinje(l), QStringList{QStringLiteral(
                                "Regnskabet er afsluttet. Der kan ikke bogføres i debitor-/kreditordelen.")});
}

TEST_F(KladdeTjekTest, CollectiveAccountInBothColumnsIsRefused) {
    // Adds a reconciliation name that leads to 63100. Together with debtor 100001, whose
    // collective account is 55200, both columns then end in a collective account, though the two
    // numbers differ.
    e.AfstemKonti.push_back({QStringLiteral("Kreditorer"), QStringLiteral("63100")});
    TjekLinje l;
    l.afstem = QStringLiteral("Kreditorer");
    l.konto = QStringLiteral("100001");
    l.moms.clear();
    EXPECT_EQ(tjekLinje(l), QStringList{QStringLiteral("Linje 1: Der er angivet en samlekonto i både "
                                                       "Afstemningskonto- og Kontonr.-kolonnen.")});
}

// ---- invoices ----

TEST_F(KladdeTjekTest, PaymentOfAnInvoiceInFullGivesNoWarning) {
    salg.push_back(salgsfaktura(1001, 100001, 100000));
    TjekLinje l;
    l.dato = QStringLiteral("15-03-2025");
    l.konto = QStringLiteral("100001");
    l.moms.clear();
    // The default debit has to go, or the line would be refused for having both debit and credit.
    l.debet.clear();
    l.kredit = QStringLiteral("1.000,00");
    l.faktura = QStringLiteral("1001");
    fyld({l});
    TKladdeTjek tjek(kontekst(), svarer);
    // Starts at 0 so that the 1001 expected afterwards must have been written by the check, which
    // hands back the number of the invoice it matched.
    qint64 markoer = 0;
    EXPECT_TRUE(tjek.TjekKladdeLinje(1, true, markoer));
    EXPECT_EQ(markoer, 1001);
    EXPECT_TRUE(tjek.Fejl.isEmpty());
    EXPECT_TRUE(tjek.KladdeAdvarsler.isEmpty());
}

TEST_F(KladdeTjekTest, PartPaymentBeforeTheInvoiceDateWarnsTwice) {
    salg.push_back(salgsfaktura(1001, 100001, 100000));
    TjekLinje l;
    // Five days before the invoice date of 10 March, which gives the second warning. The first
    // comes from the amount: 100000 less 80000 leaves 20000 hundredths, shown as 200,00. Neither
    // makes the line fail.
    l.dato = QStringLiteral("05-03-2025");
    l.konto = QStringLiteral("100001");
    l.moms.clear();
    l.debet.clear();
    l.kredit = QStringLiteral("800,00");
    l.faktura = QStringLiteral("1001");
    fyld({l});
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_TRUE(tjek.TjekKladdeLinje(1, true));
    EXPECT_EQ(
        tjek.KladdeAdvarsler,
        QStringLiteral("Linje 1: Posteringen vil ikke udligne den angivne faktura. Fakturaens saldo vil være "
                       "200,00 efter bogføringen.\r\n"
                       "Linje 1: Datoen for betaling af faktura 1001 (05-03-2025) ligger før fakturaen er "
                       "udstedt (10-03-2025).\r\n"));
}

TEST_F(KladdeTjekTest, InvoiceOfAnotherDebtorIsRefused) {
    salg.push_back(salgsfaktura(1001, 100001, 100000));
    TjekLinje l;
    // 100004 has the same collective account as the invoice's debtor 100001, so the refusal must
    // come from comparing the debtor numbers.
    l.konto = QStringLiteral("100004");
    l.moms.clear();
    l.faktura = QStringLiteral("1001");
    EXPECT_EQ(tjekLinje(l),
              QStringList{QStringLiteral("Linje 1: Den angivne debitor-/kreditorkonto \"100004\" kan "
                                         "ikke anvendes til at postere den angivne faktura.")});
}

TEST_F(KladdeTjekTest, InvoiceSettledInTheNextYearIsRefused) {
    salg.push_back(salgsfaktura(1001, 100001, 100000));
    TjekLinje l;
    l.konto = QStringLiteral("100001");
    l.moms.clear();
    l.faktura = QStringLiteral("1001");
    fyld({l});
    TKladdeTjekKontekst k = kontekst();
    // Answers yes just for number 1001 with the second argument true, so the test also fails if
    // the check asks with another number or flag. The third argument is ignored.
    k.ErBilagUdlignetINytAar = [](qint64 nr, bool s, qint64) { return nr == 1001 && s; };
    TKladdeTjek tjek(k, svarer);
    EXPECT_FALSE(tjek.TjekKladdeLinje(1, true));
    EXPECT_EQ(tjek.Fejl, QStringList{QStringLiteral(
                             "Linje 1: Fakturaen er helt eller delvis udligned i nyt regnskabsår.")});
}

TEST_F(KladdeTjekTest, SameSalesInvoiceTwiceIsOneWarningAndNoError) {
    salg.push_back(salgsfaktura(1001, 100001, 100000));
    TjekLinje l;
    l.dato = QStringLiteral("15-03-2025");
    l.konto = QStringLiteral("100001");
    l.moms.clear();
    l.debet.clear();
    // The two halves add up to the full 1.000,00, yet using the same invoice on two rows is still
    // reported.
    l.kredit = QStringLiteral("500,00");
    l.faktura = QStringLiteral("1001");
    fyld({l, l});
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_TRUE(tjek.TjekKladde());
    EXPECT_TRUE(tjek.Fejl.isEmpty());
    // Just the end is compared, because warnings about the single rows may come first. The shared
    // warning names both rows in one message.
    EXPECT_TRUE(tjek.KladdeAdvarsler.endsWith(
        QStringLiteral("\r\nLinjerne 1, 2: Der bogføres på samme salgsfaktura (nr. 1001).\r\n")))
        << tjek.KladdeAdvarsler.toStdString();
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

// ---- the whole journal ----

TEST_F(KladdeTjekTest, ValidJournalPassesAndLeavesTheTrailingLineOut) {
    TjekLinje husleje;
    TjekLinje salg1;
    salg1.bilag = QStringLiteral("2");
    salg1.tekst = QStringLiteral("Salg");
    salg1.debet.clear();
    salg1.kredit = QStringLiteral("2.500,00");
    salg1.konto = QStringLiteral("11100");
    salg1.moms = QStringLiteral("U25");
    // Each default is cleared by hand to get a truly empty row. Checked as an ordinary line, it
    // would be refused for lacking a voucher number and text.
    TjekLinje tom;
    tom.bilag.clear();
    tom.tekst.clear();
    tom.afstem.clear();
    tom.debet.clear();
    tom.konto.clear();
    tom.moms.clear();
    fyld({husleje, salg1, tom});
    TKladdeTjek tjek(kontekst(), svarer);
    // The two filled rows have an account on both sides, so each balances by itself and neither
    // the total nor the dates show a difference.
    EXPECT_TRUE(tjek.TjekKladde());
    EXPECT_TRUE(tjek.Fejl.isEmpty()) << tjek.Fejl.join(u'\n').toStdString();
    EXPECT_TRUE(tjek.KladdeAdvarsler.isEmpty());
    EXPECT_TRUE(tjek.FremtidigeDatoer.isEmpty());
    EXPECT_TRUE(svarer.beskeder().isEmpty());
    EXPECT_EQ(kladde.Celle(KladdeKolNr, 3), QStringLiteral("3")); // untouched
}

TEST_F(KladdeTjekTest, OneSidedLineDoesNotBalanceInTotalNorOnItsDate) {
    TjekLinje l;
    // Without the account, the amount stands on the reconciliation side alone. The line rules
    // accept that, so the errors come from the balance.
    l.konto.clear();
    l.moms.clear();
    l.debet = QStringLiteral("1.234,56");
    fyld({l});
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_FALSE(tjek.TjekKladde());
    // The heading comes first, then the total, then the date. The same difference appears twice
    // because the journal has just one date.
    EXPECT_EQ(
        tjek.Fejl,
        (QStringList{FejlIKladdeOverskrift(),
                     QStringLiteral("Kladden balancerer ikke (se evt. punktet \"Bogføringsprincipper\" i "
                                    "hjælpefilen). Difference: 1.234,56"),
                     QStringLiteral("Kladden balancerer ikke 01-03-2025. Difference: 1.234,56")}));
    // However many errors are listed, the user gets a single message box; the details stay in the
    // list.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              QStringLiteral("Kvistborg fandt fejl ved gennemgang af kassekladden."));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
}

TEST_F(KladdeTjekTest, DayBalanceCheckCanBeTurnedOff) {
    TjekLinje l;
    l.konto.clear();
    l.moms.clear();
    l.debet = QStringLiteral("100,00");
    fyld({l});
    // The value 0 switches off the comparison per date. The total is still compared, so the
    // journal fails with one message fewer than in the test above.
    e.SkrivStatusVaerdi(QStringLiteral("DagBalTjek"), QStringLiteral("0"));
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_FALSE(tjek.TjekKladde());
    EXPECT_EQ(tjek.Fejl,
              (QStringList{FejlIKladdeOverskrift(),
                           QStringLiteral("Kladden balancerer ikke (se evt. punktet "
                                          "\"Bogføringsprincipper\" i hjælpefilen). Difference: 100,00")}));
}

TEST_F(KladdeTjekTest, BalancedInTotalButNotPerDate) {
    TjekLinje a;
    // Row a has just the account and row b just the reconciliation account. A debit of 100,00
    // counts as -100,00 in the first and 100,00 in the second, so the total is zero while both
    // dates are off.
    a.afstem.clear();
    a.moms.clear();
    a.debet = QStringLiteral("100,00");
    TjekLinje b;
    b.dato = QStringLiteral("02-03-2025");
    b.konto.clear();
    b.moms.clear();
    b.debet = QStringLiteral("100,00");
    fyld({a, b});
    TKladdeTjek tjek(kontekst(), svarer);
    EXPECT_FALSE(tjek.TjekKladde());
    EXPECT_EQ(tjek.Fejl,
              (QStringList{FejlIKladdeOverskrift(),
                           QStringLiteral("Kladden balancerer ikke 01-03-2025. Difference: -100,00"),
                           QStringLiteral("Kladden balancerer ikke 02-03-2025. Difference: 100,00")}));
}

TEST_F(KladdeTjekTest, FutureDatesAreCollectedInRowOrder) {
    TjekLinje nu;
    TjekLinje senere;
    senere.dato = QStringLiteral("02-08-2025");
    // Rows 2 and 4 are dated one day after the test clock's 1 August. They lie within the
    // accounting year, so they are collected but do not make the check fail.
    fyld({nu, senere, nu, senere});
    QStringList fejl;
    QString fremtidige, advarsler;
    EXPECT_TRUE(TjekKladde(kontekst(), svarer, fejl, fremtidige, advarsler));
    // The list has a space before each number and a comma after it, including the last, so a
    // caller has to allow for the trailing comma.
    EXPECT_EQ(fremtidige, QStringLiteral(" 2, 4,"));
}

TEST_F(KladdeTjekTest, CheckActionSaysNoErrorsOrShowsSignWarnings) {
    fyld({TjekLinje{}});
    // With warnings off, the text from the callback must not appear, even though the callback
    // returns some. The user sees the message that no errors were found.
    e.Advarsel = false;
    QStringList fejl;
    EXPECT_TRUE(actTjekKladdeExecute(kontekst(), svarer, fejl,
                                     [] { return QStringLiteral("Advarsel:\r\nLinje 1: x"); }));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Kvistborg fandt ingen fejl i kassekladden."));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Tjek kassekladde"));
    // Forgets the first question, so that the count of one below belongs to the second run alone.
    svarer.nulstil();
    e.Advarsel = true;
    // The sign warnings replace the message about no errors instead of following it, and the
    // action still returns true.
    EXPECT_TRUE(actTjekKladdeExecute(kontekst(), svarer, fejl,
                                     [] { return QStringLiteral("Advarsel:\r\nLinje 1: x"); }));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Advarsel:\r\nLinje 1: x"));
}

// Makes its own set, since it needs the chart but none of the fixture's journal, lock date or
// clock.
TEST(KontoAfTypeOgBrugTest, IncomeAndExpenseAccountsOfTheStandardChart) {
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    TOpretRegnskab v = test::StandardSaet(QStringLiteral("Brug"), env.dataFolder(), EncodeDate(2025, 1, 1),
                                          EncodeDate(2025, 12, 31));
    QString mappe, stempel;
    ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
    Kontoplan kp;
    kp.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    EXPECT_TRUE(ErIndtaegtskonto(kp, 11100));
    EXPECT_FALSE(ErUdgiftskonto(kp, 11100));
    EXPECT_TRUE(ErUdgiftskonto(kp, 16100));
    EXPECT_TRUE(ErDriftskonto(kp, 16100));
    // The bank account 58000 is neither income nor expense, so all three questions about it would
    // be answered no; two of them are asked here.
    EXPECT_FALSE(ErDriftskonto(kp, 58000));
    EXPECT_FALSE(ErIndtaegtskonto(kp, 58000));
    // An account number missing from the chart gives false.
    EXPECT_FALSE(ErUdgiftskonto(kp, 12345));
}

// A message that belongs to a single row gives its number; 0 means there is no row to go to. The
// plural form begins with the same letters as the singular, so matching those letters alone would
// not be enough.
TEST(LinjeIFejlbeskedTest, FindsTheRowOfLineMessagesOnly) {
    EXPECT_EQ(LinjeIFejlbesked(QStringLiteral("Linje 12: Sag \"3\" findes ikke.")), 12);
    EXPECT_EQ(LinjeIFejlbesked(QStringLiteral("Linjerne 1, 2: x")), 0);
    EXPECT_EQ(LinjeIFejlbesked(FejlIKladdeOverskrift()), 0);
    EXPECT_EQ(LinjeIFejlbesked(QStringLiteral("Kladden balancerer ikke 01-03-2025. Difference: 1,00")), 0);
}

} // namespace
