#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <concepts>
#include <limits>
#include <optional>

// Amounts, numbers and their texts. Every amount the program shows, stores in a text file or
// reads from the user passes through here. The separators are the Danish ones whatever the
// machine's locale: decimal comma, thousands point.
//
// Amounts are qint64 in øre (hundredths); price amounts are qint64 in ten-thousandths. The typed
// Oere and Pris carry the unit in the type, so an amount in øre is never added to a price by
// mistake; the raw qint64 routines remain for code that has not moved over.

namespace kvist {

// ---- Typed amounts -------------------------------------------------------------------------------

// A whole number of some unit. Each unit is its own type: nothing converts implicitly from, to
// or between them. Plain + and - overflow like qint64 does; sums of outside data use LaegSammen.
template <class Enhed> class Beloebstype {
public:
    constexpr Beloebstype() = default;
    constexpr explicit Beloebstype(qint64 v) : m_v(v) {}
    constexpr qint64 value() const { return m_v; }

    friend constexpr Beloebstype operator+(Beloebstype a, Beloebstype b) {
        return Beloebstype(a.m_v + b.m_v);
    }
    friend constexpr Beloebstype operator-(Beloebstype a, Beloebstype b) {
        return Beloebstype(a.m_v - b.m_v);
    }
    friend constexpr Beloebstype operator-(Beloebstype a) { return Beloebstype(-a.m_v); }
    constexpr Beloebstype& operator+=(Beloebstype b) {
        m_v += b.m_v;
        return *this;
    }
    constexpr Beloebstype& operator-=(Beloebstype b) {
        m_v -= b.m_v;
        return *this;
    }
    // Only by a whole number: 2.5 * an amount would silently drop the half.
    template <std::integral I> friend constexpr Beloebstype operator*(Beloebstype a, I n) {
        return Beloebstype(a.m_v * static_cast<qint64>(n));
    }
    template <std::integral I> friend constexpr Beloebstype operator*(I n, Beloebstype a) {
        return Beloebstype(static_cast<qint64>(n) * a.m_v);
    }
    friend constexpr bool operator==(Beloebstype, Beloebstype) = default;
    friend constexpr std::strong_ordering operator<=>(Beloebstype, Beloebstype) = default;

private:
    qint64 m_v = 0;
};

struct OereEnhed;
struct PrisEnhed;
using Oere = Beloebstype<OereEnhed>; // an amount in øre, hundredths of a krone
using Pris = Beloebstype<PrisEnhed>; // a price in ten-thousandths of a krone

// a + b, nothing when the sum leaves the 64-bit range.
template <class Enhed>
constexpr std::optional<Beloebstype<Enhed>> LaegSammen(Beloebstype<Enhed> a, Beloebstype<Enhed> b) {
    qint64 r = 0;
    if (__builtin_add_overflow(a.value(), b.value(), &r)) return std::nullopt;
    return Beloebstype<Enhed>(r);
}
// a + b; raises ConversionError when the sum leaves the range.
Oere LaegSammenEllerFejl(Oere a, Oere b);

// A price to øre, halves away from zero (as FormatAmount4 shows it).
constexpr Oere PrisTilOere(Pris p) {
    qint64 q = p.value() / 100;
    const qint64 r = p.value() % 100;
    if (r >= 50)
        ++q;
    else if (r <= -50)
        --q;
    return Oere(q);
}
// An amount in øre as a price; raises ConversionError when it does not fit.
Pris OereTilPris(Oere o);

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';

// ---- The class library's number readers -------------------------------------------------------

// Result of the integer parse: the value read and the 1-based position of the character at which
// the parse stopped (0 when the whole text was read). Leading blanks and a sign are allowed;
// "$" or "0x" after the sign reads hexadecimal digits. A value that would leave the signed 64-bit
// range stops the parse at the digit that would overflow.
struct IntParse {
    qint64 value = 0;
    int stop = 0;
    bool ok() const { return stop == 0; }
};
IntParse ValInt64(const QString& text);

bool TryStrToInt64(const QString& text, qint64& value);
// Raises ConversionError with a Danish message when the text is not a whole number.
qint64 StrToInt64(const QString& text);

// Floating-point text with the decimal comma (blanks around, sign, exponent allowed).
bool TryStrToFloat(const QString& text, double& value);
double StrToFloat(const QString& text); // raises ConversionError

// The class library's general float text: up to 15 significant digits, decimal comma, no
// thousands separators, scientific form for very large or small values ("1E20").
QString FloatToStr(double value);
// Fixed-point text of a floating-point value with the given number of decimals, halves away
// from zero, optionally with thousands points ("%.1f" and "%.1n").
QString FormatFloat(double value, int decimals, bool thousands);

// ---- Reading amounts and lenient integers --------------------------------------------------------

// An ASCII digit 0-9 (QChar::isDigit also takes the digits of other scripts).
inline bool ErCiffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString NormalizeDecimalText(const QString& text);
// Amount text written with two decimals to øre; 0 for an empty text. Nothing for a text that
// holds no number after cleaning or does not fit in 64 bits.
std::optional<qint64> TryParseAmount(const QString& text);
// The same, raising ConversionError where TryParseAmount gives nothing.
qint64 ParseAmount(const QString& text);
// A whole decimal number with nothing but blanks around it ("12", " -7 ", "+3"); nothing for an
// empty text, any other character ("12a", "1.000", "$1F") or a value outside min..max.
std::optional<qint64> TryParseInteger(const QString& text, qint64 min = std::numeric_limits<qint64>::min(),
                                      qint64 max = std::numeric_limits<qint64>::max());
// Typed amount or price to ten-thousandths (halves to even); 0 when empty or not a number.
qint64 ParseAmount4(const QString& text);
// The typed readers: TryParseAmount and ParseAmount in øre, ParseAmount4 as a price that tells a
// number too large for 64 bits from zero.
std::optional<Oere> TryParseOere(const QString& text);
Oere ParseOere(const QString& text); // raises ConversionError
std::optional<Pris> TryParsePris(const QString& text);

qint64 StrToInt64Lenient(const QString& text);
qint64 StripToInt64(const QString& text);
QString CleanIntegerText(const QString& text);
double StrToFloatLenient(const QString& text); // raises ConversionError
QString CifreSomTal(const QString& text);
bool KunCifre(const QString& text);
QString StoersteTal(const QString& a, const QString& b);

// ---- Formatting ----------------------------------------------------------------------------------

QString FormatAmount(qint64 amount);    // "1.234,56", "-0,50"
// FormatAmount's text written at the end of buf, without making a string; gives where it starts
// (the text runs to the end of buf).
inline constexpr int kBeloebTekstMax = 32;
int FormatAmountInto(qint64 amount, QChar (&buf)[kBeloebTekstMax]);
QString FormatAmount4(qint64 price);    // ten-thousandths, rounded half away to øre
QString FormatAmountDot(qint64 amount); // "1234.56", "-0.25"
QString FormatThousands(qint64 value);  // "1.234.567"
QString FloatToDotText(double value);   // "0.2"
QString TalMedNuller(qint64 value, int length);
QString SkiftFortegn(const QString& text);
QString AdskilOere(const QString& text);
double Daekningsgrad(qint64 sales, qint64 cost);
QString DaekningsgradTekst(qint64 sales, qint64 cost);
QString FormatSeconds(qint64 seconds, bool withSeconds);
QString FormatByteSize(qint64 bytes, bool withBytes);

// The typed forms of FormatAmount and FormatAmount4.
QString FormatAmount(Oere amount);
QString FormatAmount4(Pris price);

// ---- Rounding ------------------------------------------------------------------------------------

// Nearest integer, halves away from zero. Raises ConversionError when the value is not finite
// or outside the signed 64-bit range.
qint64 RoundHalfAway(long double value);
// The class library's Round: nearest integer, halves to even.
qint64 RoundHalfEven(long double value);
qint64 RoundToMultiple(qint64 value, qint64 step);
double RoundToFraction(double value, int divisor, bool up);

// ---- Comparison for sorting ----------------------------------------------------------------------

QString CleanNumberForCompare(const QString& text);
int CompareIntegerText(const QString& a, const QString& b);
int CompareNumberText(const QString& a, const QString& b);

} // namespace kvist
