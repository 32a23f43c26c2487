/*
 * Turns texts into numbers and numbers into texts in Danish notation, and does the rounding and
 * comparing that go with it. The whole-number readers build on ValInt64: the strict ones reject a
 * text it did not read to the end, while the lenient ones edit the text at the stop position it
 * reports and parse again. Amount and price texts pass through NormalizeDecimalText first, so the
 * parsing after it meets digits, at most one comma and a leading minus. Floating-point output
 * starts from the decimal digits of decimalDigits, while øre amounts are written with integer
 * arithmetic alone. No state is kept between calls.
 */
#include "foundation/amounts.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kvist {

namespace {

// The -1 for any other character is what ends the digit loop in ValInt64.
int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    return -1;
}

[[noreturn]] void throwNotInteger(const QString& text) {
    throw ConversionError(txt::Udfyld(txt::IkkeEtGyldigtHeltal(), {text}));
}

[[noreturn]] void throwNotNumber(const QString& text) {
    throw ConversionError(txt::Udfyld(txt::IkkeEtGyldigtTal(), {text}));
}

[[noreturn]] void throwNotAmount(const QString& text) {
    throw ConversionError(txt::Udfyld(txt::IkkeEtGyldigtBeloeb(), {text}));
}

// The negation is done unsigned because -v would overflow for the smallest qint64; here that value
// gives 9223372036854775808.
quint64 magnitude(qint64 v) {
    return v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
}

// Digits of an unsigned value with a thousands point between every group of three.
QString groupThousands(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // Counted from the right: for "1234567" the points go in before index 1 and index 4,
        // giving "1.234.567". A sign would be counted as a digit, so callers add it afterwards.
        if (i > 0 && (n - i) % 3 == 0) out += ThousandSeparator;
        out += digits[i];
    }
    return out;
}

// A finite double as its 17 significant decimal digits and the position of the decimal point
// (the number of digits before it).
struct DecimalDigits {
    bool negative = false;
    std::string digits; // without leading zeros unless the value is 0
    int point = 0;
};

// Reads the digits and exponent out of the scientific form. 1234.5 is written as 1.2345...e+03, so
// point becomes 4; 0.05 has exponent -2, so point becomes -1, meaning one zero between the decimal
// point and the first digit.
DecimalDigits decimalDigits(double value, int significant) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    const double a = std::fabs(value);
    // Zero gives a single digit whatever precision was asked for, so callers must pad and not
    // count on getting `significant` digits.
    if (a == 0) {
        d.digits.push_back('0');
        d.point = 1;
        return d;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significant - 1);
    // "d.ddde+XX": the digits without the point, then the exponent (from_chars takes no '+').
    const char* e = std::find(buf, res.ptr, 'e');
    for (const char* p = buf; p != e; ++p)
        if (*p != '.') d.digits.push_back(*p);
    const char* x = e == res.ptr ? e : e + 1;
    if (x != res.ptr && *x == '+') ++x;
    int exp = 0;
    std::from_chars(x, res.ptr, exp);
    d.point = exp + 1;
    return d;
}

// Decimal text of a value with exactly `decimals` decimals, rounding the 17-digit decimal form
// half away from zero (as the class library's float formatting does).
QString fixedText(double value, int decimals, bool thousands) {
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? "-INF" : "INF");
    DecimalDigits d = decimalDigits(value, 17);
    std::string digits = d.digits;
    int point = d.point;
    // Make sure there is at least one digit before the point.
    if (point <= 0) {
        // With 0.05 the point is -1, so two zeros go in front: the digits become "005..." with the
        // point after the first, which reads 0,05. After this the indexing below can rely on point
        // being at least 1.
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    const int keep = point + decimals;
    if (static_cast<int>(digits.size()) > keep) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            // Carries the rounding leftwards through nines. 9.96 with one decimal keeps "99" and
            // rounds up: both nines turn to 0, a 1 is put in front and the point moves one place,
            // giving 10,0.
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    } else {
        digits.append(static_cast<size_t>(keep - digits.size()), '0');
    }
    QString whole = QString::fromLatin1(digits.substr(0, point));
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    const QString frac = QString::fromLatin1(digits.substr(point));
    // Tested after rounding, so that -0.04 with one decimal reads "0,0" and not "-0,0".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    QString out;
    if (d.negative && !zero) out += u'-';
    out += thousands ? groupThousands(whole) : whole;
    if (decimals > 0) out += DecimalSeparator + frac;
    return out;
}

// The plain digits of an unsigned 64-bit value.
QString digitsOf(quint64 v) {
    return QString::number(v);
}

} // namespace

// ---- Number readers ------------------------------------------------------------------------------

IntParse ValInt64(const QString& text) {
    const int n = text.size();
    // An empty text reports stop 1, which lies past its end. A text that ends before any digit,
    // such as "-", does the same (stop 2), so callers must compare stop with the size before they
    // index with it.
    if (n == 0) return {0, 1};
    int i = 0;
    // Only leading blanks are skipped. A blank after the digits stops the parse like any other
    // character, so "12 " is not a whole number here.
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && text[i] == u'-') {
        negative = true;
        ++i;
    } else if (i < n && text[i] == u'+') {
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Hexadecimal texts may use all 64 bits (the class library reads them as bit patterns).
    const quint64 limit = hex ? std::numeric_limits<quint64>::max()
                              : (negative ? 9223372036854775808ULL : 9223372036854775807ULL);
    const quint64 base = hex ? 16 : 10;
    quint64 mag = 0;
    bool empty = true;
    while (i < n) {
        const int d = hex ? hexDigit(text[i]) : (ErCiffer(text[i]) ? text[i].unicode() - '0' : -1);
        if (d < 0) break;
        // The test is arranged so that it cannot overflow itself. With 922337203685477580 read so
        // far, a 7 passes because (limit - 7) / 10 is that same number, while an 8 makes the
        // quotient one smaller and stops the parse.
        if (mag > (limit - static_cast<quint64>(d)) / base) break; // would overflow: stop here
        mag = mag * base + static_cast<quint64>(d);
        ++i;
        empty = false;
    }
    // The unsigned negation wraps to the right bit pattern, also for 2^63, which has no positive
    // qint64.
    const qint64 value = static_cast<qint64>(negative ? 0 - mag : mag);
    // The value read so far goes along with the stop position: "12a" gives 12 and stop 3.
    // StripToInt64 relies on that value.
    if (i < n || empty) return {value, i + 1};
    return {value, 0};
}

bool TryStrToInt64(const QString& text, qint64& value) {
    const IntParse p = ValInt64(text);
    if (!p.ok()) return false;
    value = p.value;
    return true;
}

qint64 StrToInt64(const QString& text) {
    const IntParse p = ValInt64(text);
    if (!p.ok()) throwNotInteger(text);
    return p.value;
}

// Checks the form by hand while copying the text to ASCII with a point for the comma, then leaves
// the conversion to from_chars, which ignores the locale. `value` is set only on success.
bool TryStrToFloat(const QString& text, double& value) {
    const QString t = text.trimmed();
    std::string ascii;
    ascii.reserve(t.size());
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ascii += static_cast<char>(t[i++].unicode());
    int mantissaDigits = 0;
    while (i < n && ErCiffer(t[i])) {
        ascii += static_cast<char>(t[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && t[i] == DecimalSeparator) {
        ascii += '.';
        ++i;
        while (i < n && ErCiffer(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++mantissaDigits;
        }
    }
    // Digits on either side of the comma count, so ",5" and "5," are numbers but "," is not.
    if (mantissaDigits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+')) ascii += static_cast<char>(t[i++].unicode());
        int expDigits = 0;
        while (i < n && ErCiffer(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    const char* first = ascii.data();
    // from_chars takes a minus but no leading plus.
    if (*first == '+') ++first;
    double v = 0;
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), v);
    // A well-formed text can still fail here when the number is out of range for a double, such as
    // "1E400".
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) throwNotNumber(text);
    return v;
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero also compares equal to 0, so it is shown without a sign.
    if (value == 0) return QStringLiteral("0");
    // Fifteen digits hide the binary noise of a double: 0.1 + 0.2 gives "0,3", where 17 digits
    // would show the error.
    DecimalDigits d = decimalDigits(value, 15);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exp = d.point - 1;
    QString out;
    if (d.negative) out += u'-';
    // exp is the power of ten of the first digit. 0.00001 has -5 and is still written as
    // "0,00001"; 0.000001 becomes "1E-6", and 1E15 is the first power of ten in scientific form at
    // the large end.
    if (exp >= 15 || exp < -5) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) out += DecimalSeparator + QString::fromLatin1(digits.substr(1));
        out += u'E' + QString::number(exp);
        return out;
    }
    if (d.point <= 0) {
        out += QStringLiteral("0") + DecimalSeparator + QString(-d.point, u'0') + QString::fromLatin1(digits);
        return out;
    }
    // All digits belong to the whole part. The trailing zeros stripped above are put back: 1200
    // has the digits "12" and point 4, so two zeros follow.
    if (static_cast<int>(digits.size()) <= d.point) {
        out += QString::fromLatin1(digits) + QString(d.point - static_cast<int>(digits.size()), u'0');
        return out;
    }
    out += QString::fromLatin1(digits.substr(0, d.point)) + DecimalSeparator +
           QString::fromLatin1(digits.substr(d.point));
    return out;
}

QString FormatFloat(double value, int decimals, bool thousands) {
    return fixedText(value, decimals, thousands);
}

// ---- Amounts -------------------------------------------------------------------------------------

QString NormalizeDecimalText(const QString& text) {
    QString s = text;
    const int len = s.size();
    const int first = (len > 1 && s[0] == u'-') ? 2 : 1; // 1-based first significant position
    // A separator of the other kind counts as the decimal one only when exactly two characters
    // follow it: "1.50" becomes "1,50", whereas "1.500" fails the test and loses its point as a
    // thousands separator.
    if (len > first + 2) {
        const QChar other = DecimalSeparator == u',' ? u'.' : u',';
        if (s[len - 3] == other) s[len - 3] = DecimalSeparator; // "12.50" was meant as 12,50
    }
    QString out;
    out.reserve(len);
    bool decimalSeen = false;
    // Going from the right makes the last comma the decimal one and drops those before it:
    // "1,234,50" gives "1234,50". Everything else that is not a digit is dropped too, so "12,50
    // kr" gives "12,50".
    for (int i = len - 1; i >= first - 1; --i) {
        const QChar c = s[i];
        if (ErCiffer(c)) {
            out.prepend(c);
        } else if (c == DecimalSeparator && !decimalSeen) {
            decimalSeen = true;
            out.prepend(c);
        }
    }
    if (first == 2) out.prepend(u'-');
    return out;
}

std::optional<qint64> TryParseAmount(const QString& text) {
    QString s = NormalizeDecimalText(text);
    // Text without any digit or comma, such as "abc", has also been cleaned to nothing by now and
    // gives 0.
    if (s.isEmpty()) return 0;
    // Without a comma the number is whole kroner and is multiplied to øre: "12" gives 1200.
    IntParse p = ValInt64(s);
    if (p.ok()) {
        qint64 r = 0;
        if (__builtin_mul_overflow(p.value, qint64(100), &r)) return std::nullopt;
        return r;
    }
    // The parse may only stop at the decimal separator; anything else (a lone sign, a value too
    // large for 64 bits) is no amount.
    if (p.stop > s.size() || s[p.stop - 1] != DecimalSeparator) return std::nullopt;
    // Taking out the comma does the scaling: "12,50" becomes "1250", which is the amount in øre.
    // This depends on the text having two decimals, since the digits after the comma are not
    // counted.
    s.remove(p.stop - 1, 1);
    p = ValInt64(s);
    if (!p.ok()) return std::nullopt;
    return p.value;
}

qint64 ParseAmount(const QString& text) {
    const std::optional<qint64> v = TryParseAmount(text);
    if (!v) throwNotAmount(text);
    return *v;
}

std::optional<qint64> TryParseInteger(const QString& text, qint64 min, qint64 max) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok); // blanks around are allowed, decimal digits only
    if (!ok || v < min || v > max) return std::nullopt;
    return v;
}

namespace {

// The price reader: nothing for a number too large for 64 bits.
std::optional<qint64> tryParse4(const QString& text) {
    const QString s = NormalizeDecimalText(text);
    if (s.isEmpty()) return 0;
    // The cleaned text is [-]digits[,digits]; read it exactly in decimal.
    int i = 0;
    bool negative = false;
    if (s[0] == u'-') {
        negative = true;
        i = 1;
    }
    const int comma = s.indexOf(DecimalSeparator, i);
    const QString whole = comma < 0 ? s.mid(i) : s.mid(i, comma - i);
    const QString frac = comma < 0 ? QString() : s.mid(comma + 1);
    // A lone minus or comma is left when the text had no digits; it counts as zero.
    if (whole.isEmpty() && frac.isEmpty()) return 0;
    __int128 v = 0;
    // Stops a very long digit text before it can overflow 128 bits. The four decimals added later
    // multiply by 10000 at most, so a value within 2^100 still has ample room; the real 64-bit
    // check comes at the end.
    const __int128 cap = static_cast<__int128>(1) << 100;
    for (QChar c : whole) {
        v = v * 10 + (c.unicode() - '0');
        if (v > cap) return std::nullopt;
    }
    // Missing decimals are filled with zeros: "12,5" gives 125000.
    for (int k = 0; k < 4; ++k)
        v = v * 10 + (k < frac.size() ? frac[k].unicode() - '0' : 0);
    if (frac.size() > 4) {
        // Round the rest to the nearest ten-thousandth, halves to even.
        const QString rest = frac.mid(4);
        int cmp = 0; // rest compared with one half
        if (rest[0] > u'5') {
            cmp = 1;
        } else if (rest[0] < u'5') {
            cmp = -1;
        } else {
            // A first digit of 5 is a half only if nothing but zeros follow. "0,00015" is a true
            // half and goes from 1 to the even 2, "0,00005" stays 0, and "0,000051" is above the
            // half and gives 1.
            for (int k = 1; k < rest.size(); ++k)
                if (rest[k] != u'0') {
                    cmp = 1;
                    break;
                }
        }
        if (cmp > 0 || (cmp == 0 && (v % 2) == 1)) ++v;
    }
    // The sign is put on after rounding, so a negative price rounds to the same size as the
    // positive one.
    if (negative) v = -v;
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min()) return std::nullopt;
    return static_cast<qint64>(v);
}

} // namespace

qint64 ParseAmount4(const QString& text) {
    return tryParse4(text).value_or(0);
}

std::optional<Pris> TryParsePris(const QString& text) {
    const std::optional<qint64> v = tryParse4(text);
    if (!v) return std::nullopt;
    return Pris(*v);
}

std::optional<Oere> TryParseOere(const QString& text) {
    const std::optional<qint64> v = TryParseAmount(text);
    if (!v) return std::nullopt;
    return Oere(*v);
}

Oere ParseOere(const QString& text) {
    return Oere(ParseAmount(text));
}

Oere LaegSammenEllerFejl(Oere a, Oere b) {
    const std::optional<Oere> r = LaegSammen(a, b);
    if (!r)
        throw ConversionError(
            QStringLiteral("Summen af %1 og %2 er for stor.").arg(FormatAmount(a), FormatAmount(b)));
    return *r;
}

Pris OereTilPris(Oere o) {
    // Øre are hundredths and prices ten-thousandths, hence the factor 100: 12,50 kr. goes from
    // 1250 to 125000.
    qint64 r = 0;
    if (__builtin_mul_overflow(o.value(), qint64(100), &r))
        throw ConversionError(QStringLiteral("Beløbet %1 er for stort til en pris.").arg(FormatAmount(o)));
    return Pris(r);
}

// ---- Lenient integers ----------------------------------------------------------------------------

qint64 StrToInt64Lenient(const QString& text) {
    // Drops the character that stopped the parse and tries again until the rest is a number:
    // "1.234 kr" loses the point, the blank, the k and the r, and gives 1234. Unlike StripToInt64
    // it gives 0 for a number too large for 64 bits.
    QString s = text;
    IntParse p = ValInt64(s);
    while (!p.ok()) {
        // A parse that stopped on a digit ran out of 64 bits: no number to be had.
        if (p.stop <= s.size() && ErCiffer(s[p.stop - 1])) return 0;
        // Nothing useful is left: either the only character is the one that stopped the parse, or
        // the text ran out before a digit, as with "-".
        if (s.size() < 2 || p.stop > s.size()) return 0;
        s.remove(p.stop - 1, 1);
        s = s.trimmed();
        p = ValInt64(s);
    }
    return p.value;
}

qint64 StripToInt64(const QString& text) {
    QString s = text;
    IntParse p = ValInt64(s);
    while (!p.ok() && p.stop <= s.size() && !s.isEmpty()) {
        // When the parse stopped on the last character, p.value already holds all that came before
        // it, so no new parse is needed. Digits beyond the 64-bit range are dropped in the same
        // way: twenty nines come out as eighteen.
        const bool last = p.stop == s.size();
        s.remove(p.stop - 1, 1);
        if (last) break;
        p = ValInt64(s);
    }
    return p.value;
}

QString CleanIntegerText(const QString& text) {
    // Works like StripToInt64 but gives the text, so leading zeros survive: "007 a" gives "007". A
    // hexadecimal prefix is accepted by ValInt64 and therefore stays as well.
    QString s = text;
    IntParse p = ValInt64(s);
    while (!p.ok() && p.stop <= s.size()) {
        if (ErCiffer(s[p.stop - 1])) break; // too many digits for 64 bits: keep them
        s.remove(p.stop - 1, 1);
        p = ValInt64(s);
    }
    return s.trimmed();
}

double StrToFloatLenient(const QString& text) {
    QString s = text;
    const IntParse p = ValInt64(s);
    // Only the first character that is no part of a whole number is turned into the comma: "12.5"
    // reads as 12,5, but "1.234,5" becomes "1,234,5" and raises the error, which quotes the
    // original text.
    if (!p.ok() && p.stop <= s.size()) {
        const QChar c = s[p.stop - 1];
        if (c != DecimalSeparator && !ErCiffer(c)) s[p.stop - 1] = DecimalSeparator;
    }
    double v = 0;
    if (!TryStrToFloat(s, v)) throwNotNumber(text);
    return v;
}

QString CifreSomTal(const QString& text) {
    // Zero and a text without a number both give an empty string.
    const qint64 v = StripToInt64(text);
    return v == 0 ? QString() : QString::number(v);
}

bool KunCifre(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!ErCiffer(c)) return false;
    return true;
}

QString StoersteTal(const QString& a, const QString& b) {
    // A text that is empty or holds anything but digits takes part as "0".
    const QString x = KunCifre(a) ? a : QStringLiteral("0");
    const QString y = KunCifre(b) ? b : QStringLiteral("0");
    // Digit texts of any length compare by value: without leading zeros, longer is larger.
    auto strip = [](const QString& s) {
        int i = 0;
        // Stops before the last digit, so "000" is compared as "0" and not as an empty text.
        while (i < s.size() - 1 && s[i] == u'0')
            ++i;
        return s.mid(i);
    };
    const QString sx = strip(x), sy = strip(y);
    // The text is returned as it was given, zeros included: "0012" against "9" gives "0012". Equal
    // values give a.
    if (sx.size() != sy.size()) return sx.size() > sy.size() ? x : y;
    return sx.compare(sy) >= 0 ? x : y;
}

// ---- Formatting ----------------------------------------------------------------------------------

int FormatAmountInto(qint64 amount, QChar (&buf)[kBeloebTekstMax]) {
    // Written from the right (the recounts format an amount per card): two decimals, the
    // separator, the whole part in groups of three, the sign.
    quint64 v = magnitude(amount);
    // The longest text, that of the smallest qint64, takes 26 places: 17 whole digits, five
    // points, the comma, two decimals and the sign. It fits in the 32 of the buffer.
    int i = kBeloebTekstMax;
    buf[--i] = QChar(u'0' + int(v % 10));
    v /= 10;
    buf[--i] = QChar(u'0' + int(v % 10));
    v /= 10;
    buf[--i] = DecimalSeparator;
    int cifre = 0;
    // Runs at least once, so amounts below one krone get their leading zero: 5 gives "0,05".
    do {
        if (cifre > 0 && cifre % 3 == 0) buf[--i] = ThousandSeparator;
        buf[--i] = QChar(u'0' + int(v % 10));
        v /= 10;
        ++cifre;
    } while (v > 0);
    if (amount < 0) buf[--i] = u'-';
    return i;
}

QString FormatAmount(qint64 amount) {
    QChar buf[kBeloebTekstMax];
    const int i = FormatAmountInto(amount, buf);
    return QString(buf + i, kBeloebTekstMax - i);
}

QString FormatAmount4(qint64 price) {
    return FormatAmount(PrisTilOere(Pris(price)));
}

QString FormatAmount(Oere amount) {
    return FormatAmount(amount.value());
}

QString FormatAmount4(Pris price) {
    return FormatAmount(PrisTilOere(price));
}

QString FormatAmountDot(qint64 amount) {
    const qint64 whole = amount / 100;
    const quint64 rest = magnitude(amount % 100);
    QString out;
    // Division cuts towards zero, so -25 has the whole part 0 and its minus would be lost; it is
    // written by hand here.
    if (amount < 0 && whole == 0) out += u'-';
    out += QString::number(whole);
    out += u'.';
    out += QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    return out;
}

QString FormatThousands(qint64 value) {
    QString out;
    if (value < 0) out += u'-';
    out += groupThousands(digitsOf(magnitude(value)));
    return out;
}

QString FloatToDotText(double value) {
    QString s = FloatToStr(value);
    s.replace(DecimalSeparator, u'.');
    return s;
}

QString TalMedNuller(qint64 value, int length) {
    QString s = QString::number(value);
    if (s.size() < length) s.prepend(QString(length - s.size(), u'0'));
    return s;
}

QString SkiftFortegn(const QString& text) {
    if (text.isEmpty()) return text;
    if (text.startsWith(u'-')) return text.mid(1);
    return u'-' + text;
}

QString AdskilOere(const QString& text) {
    const int p = text.indexOf(DecimalSeparator);
    if (p < 0) return text;
    // Extra decimals are cut, not rounded: "1.234,567" gives "1.234  56".
    return text.left(p) + QStringLiteral("  ") + text.mid(p + 1, 2);
}

double Daekningsgrad(qint64 sales, qint64 cost) {
    // Without sales there is nothing to divide by, and the margin counts as 0. Otherwise sales of
    // 200 with a cost of 150 give 25.
    if (sales == 0) return 0;
    // The difference times 100 in 64-bit integers (wider when it would not fit), divided in
    // floating point.
    const __int128 num = (static_cast<__int128>(sales) - cost) * 100;
    return static_cast<double>(static_cast<long double>(num) / static_cast<long double>(sales));
}

QString DaekningsgradTekst(qint64 sales, qint64 cost) {
    return FormatFloat(Daekningsgrad(sales, cost), 1, false);
}

QString FormatSeconds(qint64 seconds, bool withSeconds) {
    QString out;
    quint64 s = magnitude(seconds);
    if (seconds < 0) out += u'-';
    // Hours are not wrapped at a day: 90000 seconds read "25:00". Without withSeconds the odd
    // seconds are cut, so 119 reads "00:01".
    const quint64 h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    out += QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    out += u':' + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    if (withSeconds) out += u':' + QStringLiteral("%1").arg(sec, 2, 10, QLatin1Char('0'));
    return out;
}

QString FormatByteSize(qint64 bytes, bool withBytes) {
    QString text;
    const double n = static_cast<double>(bytes);
    // The limits belong to the smaller unit: exactly 1048576 bytes read "1.024,0 KB".
    if (bytes <= 1048576)
        text = FormatFloat(n / 1024.0, 1, true) + QStringLiteral(" KB");
    else if (bytes <= 1073741824)
        text = FormatFloat(n / 1048576.0, 1, true) + QStringLiteral(" MB");
    else
        text = FormatFloat(n / 1073741824.0, 1, true) + QStringLiteral(" GB");
    if (withBytes) text = QStringLiteral("%1 (%2 bytes)").arg(text, FormatThousands(bytes));
    return text;
}

// ---- Rounding ------------------------------------------------------------------------------------

namespace {
qint64 toInt64Checked(long double r, long double original) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr long double two63 = 9223372036854775808.0L;
    // Must come before the cast, because converting a value outside the qint64 range is undefined.
    if (!std::isfinite(r) || r >= two63 || r < -two63)
        throw ConversionError(
            QStringLiteral("Tallet %1 er for stort.").arg(FloatToStr(static_cast<double>(original))));
    return static_cast<qint64>(r);
}
} // namespace

qint64 RoundHalfAway(long double value) {
    return toInt64Checked(std::round(value), value);
}

qint64 RoundHalfEven(long double value) {
    // Infinity and NaN have no usable distance to their floor, so they go straight to the range
    // check, which raises the error.
    if (!std::isfinite(value)) return toInt64Checked(value, value);
    long double fl = std::floor(value);
    const long double diff = value - fl;
    long double r;
    if (diff > 0.5L)
        r = fl + 1;
    else if (diff < 0.5L)
        r = fl;
    else
        r = std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
    return toInt64Checked(r, value);
}

qint64 RoundToMultiple(qint64 value, qint64 step) {
    // Zero would divide by zero, and the smallest qint64 % -1 overflows; with steps of one there
    // is nothing to round anyway.
    if (step == 0 || step == 1 || step == -1) return value;
    const qint64 r = value % step;
    qint64 result = value - r;
    // For a positive amount with step 50, 130 leaves 30 and goes up to 150, while 125 leaves
    // exactly half and stays at 100.
    if (r > step / 2) {
        if (__builtin_add_overflow(result, step, &result))
            throw ConversionError(QStringLiteral("Beløbet %1 er for stort.").arg(FormatAmount(value)));
    }
    return result;
}

double RoundToFraction(double value, int divisor, bool up) {
    const double whole = std::trunc(value);
    if (divisor == 0 || !std::isfinite(value)) return whole;
    const double n = divisor;
    // The first step w + k/N at or above the value; k never passes N for a value inside its day.
    for (int k = 1; k <= std::abs(divisor) + 1; ++k) {
        // With divisor 4, 0.30 passes the step 0.25 and meets 0.50: up gives 0.50, otherwise the
        // step before it, 0.25.
        const double s = whole + k / n;
        if (value <= s) return up ? s : whole + (k - 1) / n;
    }
    return whole;
}

// ---- Comparison ----------------------------------------------------------------------------------

QString CleanNumberForCompare(const QString& text) {
    const int n = text.size();
    const int stop = (n > 0 && text[0] == u'-') ? 1 : 0; // a leading minus stays
    // The last character that is no digit is the candidate for the decimal separator. "1.234,50"
    // keeps the comma and loses the point; in "1.234.567" the point occurs twice, so both go. A
    // single point stays and later reads as a decimal sign.
    int remembered = -1;
    for (int i = n - 1; i >= stop; --i)
        if (!ErCiffer(text[i])) {
            remembered = i;
            break;
        }
    bool keepRemembered = remembered >= 0;
    if (keepRemembered) {
        // A second occurrence of the same character shows it was a thousands separator.
        for (int i = remembered - 1; i >= stop; --i)
            if (text[i] == text[remembered]) keepRemembered = false;
    }
    QString out;
    out.reserve(n);
    if (stop == 1) out += u'-';
    for (int i = stop; i < n; ++i) {
        if (ErCiffer(text[i]) || (i == remembered && keepRemembered)) out += text[i];
    }
    return out;
}

int CompareIntegerText(const QString& a, const QString& b) {
    qint64 x = 0, y = 0;
    const bool okA = TryStrToInt64(a, x);
    const bool okB = TryStrToInt64(b, y);
    // Texts that are no whole number sort before all numbers and equal to each other.
    if (!okA && !okB) return 0;
    if (!okA) return -1;
    if (!okB) return 1;
    // Compared as 64-bit values: debtor and creditor numbers pass the signed 32-bit range.
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareNumberText(const QString& a, const QString& b) {
    const QString ca = CleanNumberForCompare(a);
    const QString cb = CleanNumberForCompare(b);
    // A text without digits or separators counts as 0. The one character the cleaning may leave is
    // made a comma by StrToFloatLenient, so even "12 kr", cleaned to "12r", compares as 12.
    const double x = ca.isEmpty() ? 0.0 : StrToFloatLenient(ca);
    const double y = cb.isEmpty() ? 0.0 : StrToFloatLenient(cb);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace kvist
