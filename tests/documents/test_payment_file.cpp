#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "common/qt_print.h"
#include "documents/bank_payment_records.h"
#include "documents/document_files.h"
#include "documents/payment_file.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"

namespace {

double betDato(int aar, int md, int dag) {
    return kvist::QDateToSerial(QDate(aar, md, dag));
}

// One purchase invoice of the fixture with its payment texts.
struct TBetFaktura {
    qint32 nr;
    quint32 kredFakNr;
    QString kortart, id, modtager;
    QStringList adresse;
    qint64 saldo;
    QDate forfald;
    quint8 type = 2;
    QString valuta = QStringLiteral("DKK");
    quint8 inkasso = 0;
};

// The purchase side of a set in memory and its header file in the folder.
struct TBetSaet {
    kvist::TFakturaListe koeb;
    kvist::BilagTekster tekster;

    void tilfoej(const TBetFaktura& f) {
        kvist::TFakturaRec r;
        r.Fakturanr = f.nr;
        r.Id = qint32(koeb.size()) + 1;
        r.KredFakNr = f.kredFakNr;
        r.Dato = betDato(2024, 3, 1);
        r.Forfald = kvist::QDateToSerial(f.forfald);
        r.Brutto = f.saldo;
        r.Saldo = f.saldo;
        r.Kurs = 100;
        r.Valuta = f.valuta;
        r.Konto = 3000 + quint32(r.Id);
        r.Type = f.type;
        r.Inkasso = f.inkasso;
        koeb.push_back(r);
        QStringList felter(18);
        felter[0] = kvist::SkrivKommatekst(f.adresse);
        felter[6] = f.kortart;
        felter[7] = f.id;
        felter[8] = f.modtager;
        tekster.KoebsbilagTekster.setValue(QString::number(r.Id), kvist::SkrivKommatekst(felter));
    }
};

kvist::TBetaler betBetaler() {
    return {QStringLiteral("1234-5678901"), QStringLiteral("Kvist & Co ApS"), QStringLiteral("12 34 56 78")};
}

// The fixture of the golden files: a bank transfer of 1,000.00 kr, an FI slip "+71" and a giro
// slip "04".
TBetSaet betGoldenSaet() {
    TBetSaet s;
    s.tilfoej({101, 5001, {}, {}, QStringLiteral("1234 567"), {QStringLiteral("Leverandør A/S"), QStringLiteral("Vej 1")},
               100000, QDate(2024, 3, 31)});
    s.tilfoej({102, 5002, QStringLiteral("+71"), QStringLiteral("123456789012345"), QStringLiteral("12345678"),
               {QStringLiteral("Fi Firma")}, 123450, QDate(2024, 4, 15)});
    s.tilfoej({103, 5003, QStringLiteral("04"), QStringLiteral("1234567890123456"), QStringLiteral("1234567"),
               {QStringLiteral("Giro ApS"), QStringLiteral("Postboks 9")}, 50, QDate(2024, 4, 30)});
    return s;
}

QByteArray betGolden(const char* navn) {
    QFile f(QStringLiteral(KVIST_TEST_DATA "/bank/") + QString::fromLatin1(navn));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

kvist::TBetalingskoersel betKoersel(kvist::TBank bank, const QString& fil) {
    kvist::TBetalingskoersel k;
    k.Bank = bank;
    k.Filnavn = fil;
    k.Betaler = betBetaler();
    k.Idag = betDato(2024, 3, 20);
    return k;
}

kvist::TBetalingspost betPost(const QString& kortart, const QString& id, const QString& modtager, qint64 oere) {
    kvist::TBetalingspost p;
    p.Kortart = kortart;
    p.BetalingsId = id;
    p.Modtagerkonto = modtager;
    p.Navn = QStringLiteral("Navn");
    p.KredFakNr = 77;
    p.Oere = oere;
    p.Forfald = betDato(2024, 5, 1);
    p.Valuta = QStringLiteral("DKK");
    return p;
}

} // namespace

TEST(BankPaymentRecordsTest, ValuesAreFormedAsTheBanksRead) {
    EXPECT_EQ(kvist::Konto14(QStringLiteral("1234-5678901")), QStringLiteral("12340005678901"));
    EXPECT_EQ(kvist::Konto14(QStringLiteral("1234 567")), QStringLiteral("12340000000567"));
    EXPECT_EQ(kvist::Konto14(QStringLiteral("123456789012345")), QStringLiteral("123456789012345"));
    EXPECT_EQ(kvist::KronerTekst(100000), QStringLiteral("1000"));
    EXPECT_EQ(kvist::KronerTekst(123450), QStringLiteral("1234,5"));
    EXPECT_EQ(kvist::KronerTekst(50), QStringLiteral("0,5"));
    EXPECT_EQ(kvist::KronerTekst(123456), QStringLiteral("1234,56"));
    EXPECT_EQ(kvist::KortartKode(QStringLiteral("+71")), QStringLiteral("71"));
    EXPECT_EQ(kvist::KortartKode(QStringLiteral("04")), QStringLiteral("04"));
    EXPECT_EQ(kvist::RensBetalingsfelt(QStringLiteral("a\"b\r\nc\td")), QStringLiteral("abcd"));
}

// The fixture's three invoices through each bank's run, against a file laid out by hand from the
// banks' formats.
TEST(BankPaymentRecordsTest, EachBankWritesItsGoldenFile) {
    const struct {
        kvist::TBank bank;
        const char* fil;
    } banker[] = {{kvist::TBank::BEC, "bec.txt"},       {kvist::TBank::DanskeBank, "danskebank.txt"},
                  {kvist::TBank::JyskeBank, "jyskebank.txt"}, {kvist::TBank::Nordea, "nordea.txt"},
                  {kvist::TBank::SDC, "sdc.txt"},       {kvist::TBank::Sydbank, "sydbank.txt"}};
    for (const auto& b : banker) {
        SCOPED_TRACE(b.fil);
        kvist::test::TempEnvironment env;
        TBetSaet s = betGoldenSaet();
        const QString fil = env.root() + QStringLiteral("Elektronisk betaling.utf");
        kvist::ScriptetSvarer svarer;
        const kvist::TBetalingsresultat r =
            kvist::LavBetalingsfil(s.koeb, s.koeb, s.tekster, env.root(), betKoersel(b.bank, fil), svarer);
        EXPECT_EQ(r.Skrevet, 3);
        EXPECT_EQ(r.Sprunget, 0);
        EXPECT_TRUE(svarer.beskeder().isEmpty());
        const QByteArray golden = betGolden(b.fil);
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(kvist::test::laesFil(fil), golden);
    }
}

// Every record of the fixed-width formats keeps its length whatever the card type, so no later
// position moves.
TEST(BankPaymentRecordsTest, FixedWidthRecordsKeepTheirLengths) {
    const struct {
        const char* kortart;
        const char* id;
        const char* modtager;
        int sdcLaengde;
        const char* sdcType;
    } arter[] = {{"", "", "1234 567", 271, "K061"},          {"01", "", "1234567", 288, "K006"},
                 {"04", "123", "1234567", 288, "K006"},      {"15", "123", "1234567", 288, "K006"},
                 {"71", "1234", "87654321", 87, "K020"},     {"73", "", "87654321", 267, "K073"},
                 {"+75", "12345", "87654321", 196, "K075"}};
    const kvist::TBetaler betaler = betBetaler();
    for (const auto& a : arter) {
        SCOPED_TRACE(a.kortart);
        const kvist::TBetalingspost p = betPost(QString::fromLatin1(a.kortart), QString::fromLatin1(a.id),
                                                QString::fromLatin1(a.modtager), 99999999999999LL);
        const QString sdc = kvist::BetalingsLinje(kvist::TBank::SDC, p, betaler);
        EXPECT_EQ(sdc.size(), a.sdcLaengde);
        EXPECT_TRUE(sdc.startsWith(QString::fromLatin1(a.sdcType)));
        EXPECT_EQ(sdc.mid(26, 15), QStringLiteral("999999999999.99"));
        kvist::TBetalingspost kort = p;
        kort.Oere = 9999999999999LL;
        EXPECT_EQ(kvist::BetalingsLinje(kvist::TBank::Sydbank, kort, betaler).size(), 894);
    }
    // A short creditor number is padded to its eight digits in Sydbank.
    const QString syd =
        kvist::BetalingsLinje(kvist::TBank::Sydbank, betPost(QStringLiteral("71"), QStringLiteral("1"), QStringLiteral("4321"), 1), betaler);
    EXPECT_EQ(syd.size(), 894);
    EXPECT_NE(syd.indexOf(QStringLiteral("\"          \",\"00004321\"")), -1);
    const double idag = betDato(2024, 3, 20);
    EXPECT_EQ(kvist::SydbankHoved(idag).size(), 894);
    EXPECT_EQ(kvist::SydbankSlut(idag, 3, 300).size(), 894);
}

// An amount the fixed width cannot hold is refused: written cut, it would move every later
// position (SDC) or pay a different amount.
TEST(BankPaymentRecordsTest, AmountsTooWideAreRefused) {
    const kvist::TBetaler betaler = betBetaler();
    const kvist::TBetalingspost stor = betPost(QString(), QString(), QStringLiteral("1234 567"), 100000000000000LL);
    try {
        kvist::BetalingsLinje(kvist::TBank::SDC, stor, betaler);
        ADD_FAILURE() << "an amount of 15 digits was written";
    } catch (const kvist::ConversionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Beløbet 1.000.000.000.000,00 på faktura 77 er for stort til "
                                              "betalingsfilen for SDC. Der er ikke skrevet nogen fil."));
    }
    kvist::TBetalingspost syd = stor;
    syd.Oere = 10000000000000LL;
    EXPECT_THROW(kvist::BetalingsLinje(kvist::TBank::Sydbank, syd, betaler), kvist::ConversionError);
    EXPECT_THROW(kvist::SydbankSlut(0, 2, 10000000000000LL), kvist::ConversionError);
    EXPECT_NO_THROW(kvist::BetalingsLinje(kvist::TBank::Nordea, stor, betaler));
}

// Quotes, line ends and tabs in the supplier's or the company's texts cannot add fields or lines.
TEST(BankPaymentRecordsTest, QuotesAndLineEndsInValuesAddNoFields) {
    kvist::TBetaler betaler = betBetaler();
    betaler.Firmanavn = QStringLiteral("Kvist \"&\"\tCo\r\nApS");
    kvist::TBetalingspost p = betPost(QStringLiteral("73"), QString(), QStringLiteral("8765\"4321"), 100);
    p.Navn = QStringLiteral("Ond\",\"navn\r\n\"");
    p.Adressetekst = QStringLiteral("\"Ond\"\",\"\"navn\",\"Vej\t1\"");
    const struct {
        kvist::TBank bank;
        int felter;
        int tabs; // the format's own: BEC's slip kind and number
    } banker[] = {{kvist::TBank::DanskeBank, 29, 0}, {kvist::TBank::Nordea, 93, 0}, {kvist::TBank::JyskeBank, 10, 0},
                  {kvist::TBank::BEC, 73, 1},        {kvist::TBank::Sydbank, 27, 0}};
    for (const auto& b : banker) {
        SCOPED_TRACE(int(b.bank));
        const QString linje = kvist::BetalingsLinje(b.bank, p, betaler);
        EXPECT_EQ(linje.count(u'"'), 2 * b.felter);
        EXPECT_FALSE(linje.contains(u'\r') || linje.contains(u'\n'));
        EXPECT_EQ(linje.count(u'\t'), b.tabs);
    }
    const QString sdc = kvist::BetalingsLinje(kvist::TBank::SDC, p, betaler);
    EXPECT_EQ(sdc.size(), 267);
    EXPECT_FALSE(sdc.contains(u'\r') || sdc.contains(u'\n') || sdc.contains(u'\t'));
}

TEST(PaymentFileTest, AccountTests) {
    EXPECT_TRUE(kvist::GyldigtKontonr(QStringLiteral("12345")));
    EXPECT_FALSE(kvist::GyldigtKontonr(QStringLiteral("1234")));
    EXPECT_TRUE(kvist::GyldigtKontonr(QStringLiteral("1234-1234567890")));
    EXPECT_FALSE(kvist::GyldigtKontonr(QStringLiteral("123412345678901")));
    EXPECT_TRUE(kvist::GyldigtKreditornr(QStringLiteral("12345678")));
    EXPECT_FALSE(kvist::GyldigtKreditornr(QStringLiteral("123456789")));
    EXPECT_FALSE(kvist::GyldigtKreditornr(QStringLiteral("0")));
}

// The invoices a run leaves out are counted in one message, no file is written for none, and the
// header file is written all the same; the ones it takes are marked with the day offset from the
// day before their date.
TEST(PaymentFileTest, InvoicesLeftOutAreToldAndOnlyTheWrittenAreMarked) {
    kvist::test::TempEnvironment env;
    TBetSaet s;
    const QDate forfald(2024, 4, 1);
    const QString konto = QStringLiteral("1234 567");
    const QStringList navn{QStringLiteral("Lev")};
    TBetFaktura salg{1, 1, {}, {}, konto, navn, 100, forfald};
    salg.type = 0;
    TBetFaktura ubogfoert{0, 2, {}, {}, konto, navn, 100, forfald};
    TBetFaktura eur{3, 3, {}, {}, konto, navn, 100, forfald};
    eur.valuta = QStringLiteral("EUR");
    TBetFaktura betalt{4, 4, {}, {}, konto, navn, 100, forfald};
    betalt.inkasso = 5;
    for (const TBetFaktura& f :
         {salg, ubogfoert, eur, betalt, TBetFaktura{5, 5, QStringLiteral("01"), QStringLiteral("12"), QStringLiteral("123"), navn, 100, forfald},
          TBetFaktura{6, 6, QStringLiteral("04"), {}, QStringLiteral("123"), navn, 100, forfald},
          TBetFaktura{7, 7, {}, {}, QStringLiteral("1234"), navn, 100, forfald},
          TBetFaktura{8, 8, QStringLiteral("71"), QStringLiteral("12"), QStringLiteral("123456789"), navn, 100, forfald}})
        s.tilfoej(f);
    const QString fil = env.root() + QStringLiteral("betaling.utf");
    kvist::ScriptetSvarer svarer;
    const kvist::TFakturaListe markerede = s.koeb;
    kvist::TBetalingsresultat r =
        kvist::LavBetalingsfil(markerede, s.koeb, s.tekster, env.root(), betKoersel(kvist::TBank::Nordea, fil), svarer);
    EXPECT_EQ(r.Skrevet, 0);
    EXPECT_EQ(r.Sprunget, 8);
    EXPECT_EQ(svarer.beskeder(),
              QStringList{"8 bilag blev ikke kørt, enten fordi de(t) ikke var bogført, fordi valutaen ikke var DKK, "
                          "fordi der var angivet forkert betalings-ID, kortart eller modtagerkonto, eller fordi de(t) "
                          "allerede var registreret som betalt."});
    EXPECT_FALSE(QFileInfo::exists(fil));
    kvist::TFakturaListe paaDisk;
    kvist::LaesFakturafil(kvist::FakturafilNavn(env.root(), 2), paaDisk);
    EXPECT_EQ(paaDisk, s.koeb);

    // "+71" with a payment id and an eight-digit creditor number, and a transfer to seven digits.
    s.tilfoej({9, 9, QStringLiteral("+71"), QStringLiteral("12"), QStringLiteral("12345678"), navn, 100, forfald});
    s.tilfoej({10, 10, {}, {}, konto, navn, 100, forfald});
    s.koeb.Ret(s.koeb.size() - 1)->Dato = betDato(2024, 3, 20); // the day of the run
    kvist::ScriptetSvarer stille;
    r = kvist::LavBetalingsfil({s.koeb[8], s.koeb[9]}, s.koeb, s.tekster, env.root(),
                               betKoersel(kvist::TBank::Nordea, fil), stille);
    EXPECT_EQ(r.Skrevet, 2);
    EXPECT_TRUE(stille.beskeder().isEmpty());
    EXPECT_EQ(kvist::test::laesFil(fil).count("\r\n"), 2);
    EXPECT_EQ(s.koeb[8].Inkasso, 20); // from February 29th, the day before its date, to March 20th
    EXPECT_EQ(s.koeb[9].Inkasso, 1);
    kvist::LaesFakturafil(kvist::FakturafilNavn(env.root(), 2), paaDisk);
    EXPECT_EQ(paaDisk, s.koeb);
    // Marked once, never taken again.
    r = kvist::LavBetalingsfil({s.koeb[9]}, s.koeb, s.tekster, env.root(), betKoersel(kvist::TBank::Nordea, fil), stille);
    EXPECT_EQ(r.Sprunget, 1);
}

// A payment file that cannot be written marks nothing, neither in memory nor on disk.
TEST(PaymentFileTest, AFailedWriteMarksNoInvoice) {
    kvist::test::TempEnvironment env;
    TBetSaet s = betGoldenSaet();
    const QString kfil = kvist::FakturafilNavn(env.root(), 2);
    kvist::SkrivFakturafil(kfil, s.koeb);
    const QByteArray foer = kvist::test::laesFil(kfil);
    const QString fil = env.root() + QStringLiteral("betaling.utf");
    // A disk that takes only 300 bytes a file: the header file fits, the payment file does not.
    const int udfald = kvist::test::MedFuldDisk(300, [&] {
        kvist::ScriptetSvarer svarer;
        try {
            kvist::LavBetalingsfil(s.koeb, s.koeb, s.tekster, env.root(), betKoersel(kvist::TBank::Nordea, fil), svarer);
        } catch (const kvist::FileError&) {
            for (const kvist::TFakturaRec& r : s.koeb)
                if (r.Inkasso != 0) return 2;
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(udfald, 0);
    EXPECT_FALSE(QFileInfo::exists(fil));
    EXPECT_EQ(kvist::test::laesFil(kfil), foer);
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files).size(), 1); // no temporary file left

    // An amount too large for SDC stops the run the same way.
    s.koeb.Ret(0)->Saldo = 100000000000000LL;
    kvist::ScriptetSvarer svarer;
    EXPECT_THROW(kvist::LavBetalingsfil(s.koeb, s.koeb, s.tekster, env.root(), betKoersel(kvist::TBank::SDC, fil), svarer),
                 kvist::ConversionError);
    EXPECT_EQ(s.koeb[1].Inkasso, 0);
    EXPECT_EQ(kvist::test::laesFil(kfil), foer);
}

// Jyske Bank's definition files come from the program folder, only where they are missing beside
// the payment file; one that is not in the program folder is passed over.
TEST(PaymentFileTest, JyskeBankDefinitionFilesAreCopiedOnlyWhereMissing) {
    kvist::test::TempEnvironment env;
    env.writeFile(QStringLiteral("program/bank.def"), "program bank");
    env.writeFile(QStringLiteral("program/indbet.def"), "program indbet");
    env.writeFile(QStringLiteral("ud/bank.def"), "brugerens bank");
    TBetSaet s = betGoldenSaet();
    kvist::TBetalingskoersel k = betKoersel(kvist::TBank::JyskeBank, env.root() + QStringLiteral("ud/betaling.utf"));
    k.ProgramMappe = env.root() + QStringLiteral("program");
    kvist::ScriptetSvarer svarer;
    kvist::LavBetalingsfil(s.koeb, s.koeb, s.tekster, env.root(), k, svarer);
    EXPECT_EQ(env.readFile(QStringLiteral("ud/bank.def")), "brugerens bank");
    EXPECT_EQ(env.readFile(QStringLiteral("ud/indbet.def")), "program indbet");
    EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("ud/faelles.def")));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}
