#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include "common/qt_print.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/payment_ids.h"
#include "foundation/tables.h"

namespace {

// The published Luhn rule, written from the rule and not from our code: from the rightmost digit
// (the check digit) leftwards, every second digit is doubled, 9 is taken off a doubled digit above
// 9, and the number is valid when the sum is a multiple of 10.
bool LuhnGyldig(const QString& tal) {
    if (tal.isEmpty()) return false;
    int sum = 0;
    bool dobbelt = false;
    for (qsizetype i = tal.size() - 1; i >= 0; --i) {
        const QChar c = tal.at(i);
        if (c < u'0' || c > u'9') return false;
        int v = c.unicode() - u'0';
        if (dobbelt) {
            v *= 2;
            if (v > 9) v -= 9;
        }
        sum += v;
        dobbelt = !dobbelt;
    }
    return sum % 10 == 0;
}

// The ISO 7064 MOD 97-10 check of a number, from the standard's formula: 98 - (n x 100 mod 97).
QString Iso7064Kontrol(qint64 n) {
    return QString::number(98 - (n * 100) % 97).rightJustified(2, u'0');
}

// Public test numbers that pass the Luhn check: the textbook example and the card makers' test
// card numbers (16 and 15 digits, so the check digit stands over 15 and 14 digits).
const char* const kOffentligeLuhnTal[] = {"79927398713",
                                          "4111111111111111",
                                          "4012888888881881",
                                          "5555555555554444",
                                          "378282246310005",
                                          "6011111111111117",
                                          "0"};

} // namespace

TEST(PaymentCheckDigitTest, Modulus10AgreesWithTheLuhnRuleOnPublicNumbers) {
    for (const char* t : kOffentligeLuhnTal) {
        const QString tal = QString::fromLatin1(t);
        ASSERT_TRUE(LuhnGyldig(tal)) << t; // the test's own rule takes them
        EXPECT_EQ(kvist::Modulus10(tal.left(tal.size() - 1)), tal.back().unicode() - u'0') << t;
        EXPECT_TRUE(kvist::TjekBetalingsId(tal)) << t;
    }
    EXPECT_EQ(kvist::Modulus10(QStringLiteral("7992739871")), 3);
    // Every possible last digit of one number: exactly the Luhn one is taken.
    for (int d = 0; d <= 9; ++d) {
        const QString tal = QStringLiteral("123456789012345") + QString::number(d);
        EXPECT_EQ(kvist::TjekBetalingsId(tal), LuhnGyldig(tal)) << qPrintable(tal);
    }
}

TEST(PaymentCheckDigitTest, Modulus10EdgesAndRefusals) {
    EXPECT_EQ(kvist::Modulus10(QString()), 0);
    EXPECT_EQ(kvist::Modulus10(QStringLiteral("1234567890123456")), 0); // 16 digits: no check digit
    EXPECT_THROW(kvist::Modulus10(QStringLiteral("12a4")), kvist::ConversionError);
    EXPECT_THROW(kvist::Modulus10(QStringLiteral("-12")), kvist::ConversionError);
    EXPECT_THROW(kvist::Modulus10(QStringLiteral("١٢")), kvist::ConversionError); // not ASCII digits

    struct Tilfaelde {
        const char* id;
        bool gyldigt;
    };
    for (const Tilfaelde& t : std::initializer_list<Tilfaelde>{
             {"79927398713", true},
             {"79927398710", false},
             {"", false},
             {"7992739871 3", false},
             {"7992739871a", false},
             {"00", true},
             // 17 digits: Modulus10 of the 16 before gives 0, which would take any id ending in 0.
             {"12345678901234560", false}}) {
        EXPECT_EQ(kvist::TjekBetalingsId(QString::fromLatin1(t.id)), t.gyldigt) << t.id;
    }
}

TEST(PaymentCheckDigitTest, IdentifiersCarryACheckDigitTheLuhnRuleTakes) {
    EXPECT_EQ(kvist::BetalingsIdMedKontrol(QStringLiteral("12345"), 16),
              QStringLiteral("0000000000") + QStringLiteral("12345") +
                  QString::number(kvist::Modulus10("12345")));
    for (const char* nr : {"12345", "1", "0", "85478319", "3112999999"}) {
        for (int laengde : {16, 15, 10}) {
            const QString id = kvist::BetalingsIdMedKontrol(QString::fromLatin1(nr), laengde);
            // Length 15 puts a blank in front, so the field is 16 wide either way.
            EXPECT_EQ(id.size(), laengde == 15 ? 16 : qMax<qsizetype>(laengde, qstrlen(nr) + 1)) << nr;
            EXPECT_EQ(id.startsWith(u' '), laengde == 15) << nr;
            EXPECT_TRUE(LuhnGyldig(id.trimmed())) << nr << " " << laengde;
        }
    }
    EXPECT_TRUE(LuhnGyldig(kvist::BetalingsIdMedKontrol(QStringLiteral("999999999999999"), 16)));
    EXPECT_THROW(kvist::BetalingsIdMedKontrol(QStringLiteral("-5"), 16), kvist::ConversionError);
}

TEST(PaymentCheckDigitTest, FieldComposedNumberAndCodeLine) {
    const QString id16 = kvist::BetalingsIdMedKontrol(QStringLiteral("12345"), 16);
    EXPECT_EQ(kvist::BetalingsIdFelt(16, 8, 12345), id16);
    EXPECT_EQ(kvist::BetalingsIdFelt(16, 7, 12345), QStringLiteral(" ") + id16);
    EXPECT_EQ(kvist::BetalingsIdFelt(0, 8, 12345), QString(16, u' '));
    EXPECT_EQ(kvist::BetalingsIdFelt(0, 7, 12345), QString(17, u' '));

    struct Sammensat {
        const char* debitor;
        const char* faktura;
        int laengde;
        const char* forventet;
    };
    for (const Sammensat& s : std::initializer_list<Sammensat>{
             {"85478319", "17003", 16, "854783190017003"},
             {"123", "17003", 16, "000001230017003"},
             {"3112999999", "5", 16, "311299990000005"}, // the first 8 digits of a long debtor number
             {"85478319", "17003", 0, "-1"},
             {"85478319", "17003", 10, "854783193"}, // the invoice number only where the debtor's leaves room
             {"12", "123456789", 6, "56789"}}) {
        EXPECT_EQ(kvist::SammensatBetalingsId(QString::fromLatin1(s.debitor), QString::fromLatin1(s.faktura),
                                              s.laengde),
                  QString::fromLatin1(s.forventet))
            << s.debitor << " " << s.faktura << " " << s.laengde;
    }

    EXPECT_EQ(kvist::BetalingsIdTal(0, 16, 85478319, 17003), 17003);
    EXPECT_EQ(kvist::BetalingsIdTal(1, 16, 85478319, 17003), 85478319);
    EXPECT_EQ(kvist::BetalingsIdTal(2, 16, 85478319, 17003), 854783190017003LL);
    EXPECT_EQ(kvist::BetalingsIdTal(2, 0, 85478319, 17003), -1);
    EXPECT_EQ(kvist::BetalingsIdTal(3, 16, 85478319, 17003), 0);

    // The code line of an FI card 71 with a 15-digit identifier and an 8-digit creditor number.
    EXPECT_EQ(kvist::OCRLinje(QStringLiteral("+71"), 16, QStringLiteral("FI 85123456"), 12345),
              QStringLiteral("+71<") + id16 + QStringLiteral("+85123456<"));
    // A 7-digit creditor number: a blank before the identifier.
    EXPECT_EQ(kvist::OCRLinje(QStringLiteral("+73"), 0, QStringLiteral("1234567"), 0),
              QStringLiteral("+73< ") + QString(16, u' ') + QStringLiteral("+1234567<"));
}

TEST(PaymentCheckDigitTest, CreditorBankAndLengthRules) {
    struct Kreditor {
        const char* tekst;
        const char* forventet;
    };
    for (const Kreditor& k : std::initializer_list<Kreditor>{{"85123456", "85123456"},
                                                             {"FI 1234", "0001234"},
                                                             {"+71<85123456<", "0123456"}, // ten digits: 4 go
                                                             {"123456789012", "56789012"},
                                                             {"000123", "0000123"},
                                                             {"", "0000000"}}) {
        EXPECT_EQ(kvist::KreditorNr(QString::fromLatin1(k.tekst)), QString::fromLatin1(k.forventet))
            << k.tekst;
    }
    EXPECT_EQ(kvist::RegNr(QStringLiteral("1234-0005678901")), QStringLiteral("1234"));
    EXPECT_EQ(kvist::KontoUdenRegNr(QStringLiteral("1234-0005678901")), QStringLiteral("0005678901"));
    EXPECT_EQ(kvist::RegNr(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(kvist::KontoUdenRegNr(QStringLiteral("12")), QString());
    EXPECT_TRUE(kvist::ErEANLaengde(QStringLiteral("5790000000000")));
    EXPECT_FALSE(kvist::ErEANLaengde(QStringLiteral("579000000000")));
    EXPECT_TRUE(kvist::ErCVRLaengde(QStringLiteral("12 45 78"))); // length only
    EXPECT_FALSE(kvist::ErCVRLaengde(QStringLiteral("1234567")));

    EXPECT_EQ(kvist::Tvaersum(0), 0);
    EXPECT_EQ(kvist::Tvaersum(12345), 15);
    EXPECT_EQ(kvist::Tvaersum(-47), 11);
    EXPECT_EQ(kvist::Tvaersum(std::numeric_limits<qint64>::min()), 89); // 9223372036854775808
}

TEST(PaymentCheckDigitTest, Modulus97MatchesIso7064) {
    EXPECT_EQ(kvist::Modulus97Kontrol(0), QStringLiteral("98"));
    EXPECT_EQ(kvist::Modulus97Kontrol(1), QStringLiteral("95"));
    for (qint64 n : {149500LL, 12345678901LL, 99999999999LL, 97LL, 100LL, 1234567LL, 50000000000LL})
        EXPECT_EQ(kvist::Modulus97Kontrol(n), Iso7064Kontrol(n)) << n;
    EXPECT_EQ(kvist::ElleveCifre(123), QStringLiteral("00000000123"));
    EXPECT_THROW(kvist::ElleveCifre(100000000000LL), kvist::ConversionError);
    EXPECT_THROW(kvist::Modulus97Kontrol(-1), kvist::ConversionError);
}

TEST(InterestTest, ThirtyDayMonths) {
    using kvist::EncodeDate;
    struct Tilfaelde {
        const char* navn;
        qint64 beloeb;
        double rente;
        double forfald;
        double betalt;
        qint64 forventet;
    };
    const double midnat = EncodeDate(2024, 1, 31);
    for (const Tilfaelde& t : std::initializer_list<Tilfaelde>{
             // 15 + 10 + 2 x 30 = 85 days: 1.000,00 kr at 12 % gives 28,33 kr.
             {"over the new year", 100000, 12, EncodeDate(2023, 11, 15), EncodeDate(2024, 2, 10), 2833},
             {"paid on the due date", 100000, 12, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 5), 0},
             {"paid before the due date", 100000, 12, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 1), 0},
             {"same month", 100000, 12, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 20), 500},
             // The last day of the month counts as the 30th: 30 - 5 = 25 days, 833,33 øre.
             {"paid on the last day", 100000, 12, EncodeDate(2024, 1, 5), EncodeDate(2024, 1, 31), 833},
             {"last day of February", 100000, 12, EncodeDate(2023, 2, 5), EncodeDate(2023, 2, 28), 833},
             // A due date on the 31st counts 30 - 31 = -1 for its first part: -1 + 10 = 9 days.
             {"due on the 31st", 100000, 12, EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 10), 300},
             {"due on the 31st, paid on the 1st", 100000, 12, EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 1),
              0},
             // Hours later on the last day of the month: -1 days would be negative interest.
             {"hours after a due date on the 31st", 100000, 12, midnat + 0.25, midnat + 0.75, 0},
             // The same month a year later is twelve months on, not the days of one month.
             {"same month next year", 100000, 12, EncodeDate(2023, 1, 15), EncodeDate(2024, 1, 20), 12167},
             {"a half rounds away from zero", 150, 12, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 11), 1},
             {"negative amount", -150, 12, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 11), -1},
             {"rate 0", 100000, 0, EncodeDate(2023, 11, 15), EncodeDate(2024, 2, 10), 0}}) {
        EXPECT_EQ(kvist::BeregnRente(t.beloeb, t.rente, t.forfald, t.betalt), t.forventet) << t.navn;
    }
}

TEST(DocumentHeaderTest, DayOffsetsAndTheirDates) {
    const double dato = kvist::EncodeDate(2024, 1, 10);
    EXPECT_EQ(kvist::ForfaldsDage(dato, dato + 300), 255);
    EXPECT_EQ(kvist::ForfaldsDage(dato, dato + 254), 254);
    EXPECT_EQ(kvist::ForfaldsDage(dato, dato + 254.4), 255); // above 254 before rounding
    EXPECT_EQ(kvist::ForfaldsDage(dato, dato - 3), 0);
    EXPECT_EQ(kvist::ForfaldsDage(dato, dato + 10.5), 10); // halves to even
    EXPECT_EQ(kvist::ForfaldsDage(dato, dato + 11.5), 12);
    EXPECT_EQ(kvist::ForfaldsdatoTekst(255, dato), QStringLiteral("(>") + kvist::DateToStr(dato + 255) + ")");
    EXPECT_EQ(kvist::ForfaldsdatoTekst(0, dato), QString());
    EXPECT_EQ(kvist::ForfaldsdatoTekst(14, dato), kvist::DateToStr(kvist::EncodeDate(2024, 1, 24)));
}

TEST(DocumentHeaderTest, FlagBitsAndStandardLayoutNames) {
    quint8 flag = 0;
    kvist::SaetInklMoms(flag, true);
    kvist::SaetFlagBit2(flag, true);
    kvist::SaetUdenRykker(flag, true);
    kvist::SaetWebshopOrdre(flag, true);
    EXPECT_EQ(flag, 0x02 | 0x04 | 0x40 | 0x80);
    EXPECT_TRUE(kvist::ErInklMoms(flag) && kvist::ErUdenRykker(flag) && kvist::ErWebshopOrdre(flag));
    struct EU {
        int art;
        quint8 bits;
    };
    for (const EU& e : std::initializer_list<EU>{{1, 0x08}, {2, 0x20}, {3, 0x10}, {0, 0}, {4, 0}}) {
        quint8 f = 0xFF;
        kvist::SaetEUListe(f, e.art);
        EXPECT_EQ(f & 0x38, e.bits) << e.art;
        EXPECT_EQ(f & ~0x38 & 0xFF, 0xC7) << e.art; // the other bits are left alone
        EXPECT_EQ(kvist::HentEUListe(f), e.art > 3 ? 0 : e.art) << e.art;
    }
    EXPECT_EQ(kvist::HentEUListe(0x08 | 0x20), 2); // bit 5 before bit 3
    EXPECT_EQ(kvist::HentEUListe(0x08 | 0x10), 3);
    kvist::SaetInklMoms(flag, false);
    kvist::SaetWebshopOrdre(flag, false);
    EXPECT_EQ(flag, 0x04 | 0x40);

    quint8 udskrevet = 0;
    kvist::SaetFlag2Bit1(udskrevet, true);
    EXPECT_TRUE(kvist::ErFlag2Bit1(udskrevet));
    EXPECT_FALSE(kvist::ErFlag2Bit0(udskrevet));
    kvist::SaetFlag2Bit0(udskrevet, true);
    kvist::SaetFlag2Bit1(udskrevet, false);
    EXPECT_EQ(udskrevet, 0x01);

    EXPECT_EQ(kvist::StandardDesignNavn(1), QStringLiteral("Standardfaktura"));
    EXPECT_EQ(kvist::StandardDesignNavn(7), QStringLiteral("Standardrykker 1"));
    EXPECT_EQ(kvist::StandardDesignNavn(13), QStringLiteral("Standardregnskab (forside)"));
    EXPECT_EQ(kvist::StandardDesignNavn(0), QString());
    EXPECT_EQ(kvist::StandardDesignNavn(15), QString());
}

namespace {

// A program folder for the country lookups, set in globals() for the life of the object.
class LandeProgramMappe {
public:
    LandeProgramMappe() : m_gammel(kvist::globals().ProgramMappe) {
        kvist::globals().ProgramMappe = m_mappe.path() + QLatin1Char('/');
    }
    ~LandeProgramMappe() { kvist::globals().ProgramMappe = m_gammel; }
    LandeProgramMappe(const LandeProgramMappe&) = delete;
    LandeProgramMappe& operator=(const LandeProgramMappe&) = delete;
    void skriv(const QByteArray& bytes) const {
        QFile f(m_mappe.filePath(QStringLiteral("landekoder.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir m_mappe;
    QString m_gammel;
};

} // namespace

TEST(CountryCodeTest, LooksUpBothWays) {
    LandeProgramMappe mappe;
    EXPECT_EQ(kvist::LandekodeFraNavn(QStringLiteral("Danmark")), QString()); // no file yet
    // Windows-1252 names; "Grønland" twice under different codes, "DK" under two names.
    mappe.skriv("Danmark=DK\r\nGr\xf8nland=GL\r\n\xd8strig=AT\r\nDanmark (gammel)=DK\r\nugyldig "
                "linje\r\nGr\xf8nland=XX\r\n");
    EXPECT_EQ(kvist::LandekodeFraNavn(QStringLiteral("Danmark")), QStringLiteral("DK"));
    EXPECT_EQ(kvist::LandekodeFraNavn(QStringLiteral("østrig")), QStringLiteral("AT")); // case does not count
    EXPECT_EQ(kvist::LandekodeFraNavn(QStringLiteral("Grønland")), QStringLiteral("GL")); // the first line
    EXPECT_EQ(kvist::LandekodeFraNavn(QStringLiteral("Sverige")), QString());
    EXPECT_EQ(kvist::LandenavnFraKode(QStringLiteral("DK")), QStringLiteral("Danmark"));
    EXPECT_EQ(kvist::LandenavnFraKode(QStringLiteral("AT")), QStringLiteral("Østrig"));
    EXPECT_EQ(kvist::LandenavnFraKode(QStringLiteral("dk")), QString()); // the code exactly
    EXPECT_EQ(kvist::LandenavnFraKode(QString()), QString());
}

TEST(CountryCodeTest, TheShippedTableAnswers) {
    LandeProgramMappe mappe;
    QFile kilde(QStringLiteral(KVIST_RESOURCES "/landekoder.dat"));
    ASSERT_TRUE(kilde.open(QIODevice::ReadOnly));
    mappe.skriv(kilde.readAll());
    EXPECT_EQ(kvist::LandekodeFraNavn(QStringLiteral("Tyskland")), QStringLiteral("DE"));
    EXPECT_EQ(kvist::LandenavnFraKode(QStringLiteral("SE")), QStringLiteral("Sverige"));
    EXPECT_EQ(kvist::LandenavnFraKode(QStringLiteral("AT")), QStringLiteral("Østrig"));
}
