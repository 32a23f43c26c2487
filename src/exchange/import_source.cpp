#include "exchange/import_source.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <limits>
#include <type_traits>

#include "exchange/exchange_texts.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"

namespace kvist {

namespace {

constexpr QChar kImportCitat = u'"';

// Codes 1 to 32 are skipped between fields (the tab among them).
bool importBlankt(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// The body of a quoted field from the opening quote at pos; pos ends after the closing quote. False
// when the line ends first.
bool laesCiteret(QStringView s, qsizetype& pos, QString& ud) {
    const qsizetype n = s.size();
    qsizetype i = pos + 1;
    qsizetype q = s.indexOf(kImportCitat, i);
    // Most quoted fields hold no doubled quote: taken whole.
    if (q >= 0 && !(q + 1 < n && s[q + 1] == kImportCitat)) {
        ud = s.mid(i, q - i).toString();
        pos = q + 1;
        return true;
    }
    ud.clear();
    for (;; q = s.indexOf(kImportCitat, i)) {
        if (q < 0) {
            ud += s.mid(i);
            pos = n;
            return false;
        }
        ud += s.mid(i, q - i);
        if (q + 1 < n && s[q + 1] == kImportCitat) {
            ud += kImportCitat;
            i = q + 2;
            continue;
        }
        pos = q + 1;
        return true;
    }
}

bool delKildelinje(QStringView s, QChar sep, bool citationstegn, QStringList& felter) {
    felter.clear();
    if (!citationstegn) {
        felter = s.toString().split(sep);
        return true;
    }
    bool ok = true;
    const qsizetype n = s.size();
    qsizetype pos = 0;
    while (pos < n && importBlankt(s[pos]))
        ++pos;
    QString felt;
    while (pos < n) {
        if (s[pos] == kImportCitat) {
            if (!laesCiteret(s, pos, felt)) ok = false;
            felter.append(std::move(felt));
        } else {
            const qsizetype start = pos;
            while (pos < n && s[pos].unicode() > 32 && s[pos] != sep)
                ++pos;
            felter.append(s.mid(start, pos - start).toString());
        }
        while (pos < n && importBlankt(s[pos]))
            ++pos;
        // Text right after a closing quote without a separator starts the next field.
        if (pos < n && s[pos] == sep) {
            do {
                ++pos;
            } while (pos < n && importBlankt(s[pos]));
        }
    }
    return ok;
}

// The bytes of a source, read a block at a time. A NUL byte, which no text holds (a file of zeros
// reads as nothing but blank lines), stops the reading in the first block that holds it, with the
// line it stands in: a source of gigabytes of zeros is told at once rather than read whole and
// shown as no lines.
QByteArray laesImportkilde(const QString& fil) {
    QByteArray blok;
    TBlokLaeser laeser(fil, blok);
    QByteArray bytes;
    for (QByteArrayView b; laeser.Naeste(b);) {
        const qsizetype nul = b.indexOf('\0');
        if (nul < 0) {
            // Room for the whole file once its first block has been found to be text.
            if (bytes.isEmpty()) bytes.reserve(static_cast<qsizetype>(std::max<qint64>(laeser.Stoerrelse(), b.size())));
            bytes.append(b);
            continue;
        }
        bytes.append(b.first(nul));
        // The line's number as the lines are counted below: one more than the line ends before it.
        qint64 nr = 1;
        TLinjedeler<char> linjer(bytes.constData(), bytes.size());
        const char* start;
        for (qsizetype n; linjer.naeste(start, n);)
            nr += linjer.udenSlut() ? 0 : 1;
        throw KvistError(txt::Udfyld(txt::ImportLinjeFejl(), {fil, QString::number(nr),
                                                              txt::Udfyld(txt::UgyldigtTegn(), {QStringLiteral("0")})}));
    }
    return bytes;
}

} // namespace

QChar ImportAfgraenser(int indeks) {
    switch (indeks) {
    case 1:
        return u';';
    case 2:
        return u'\t';
    default:
        return u',';
    }
}

QString UdeladteLinjerBesked(const QString& fil, const std::vector<TUdeladtLinje>& udeladte) {
    if (udeladte.empty()) return QString();
    constexpr size_t kNaevnt = 20;
    const QString navn = QDir::toNativeSeparators(fil);
    QStringList b{udeladte.size() == 1
                      ? txt::Udfyld(txt::ImportUdeladtEnLinje(), {navn})
                      : txt::Udfyld(txt::ImportUdeladteLinjer(), {QString::number(udeladte.size()), navn})};
    for (size_t i = 0; i < udeladte.size() && i < kNaevnt; ++i)
        b << txt::Udfyld(txt::ImportUdeladtLinje(), {QString::number(udeladte[i].Linje), udeladte[i].Hvorfor});
    if (udeladte.size() > kNaevnt)
        b << txt::Udfyld(txt::ImportUdeladteFlere(), {QString::number(udeladte.size() - kNaevnt)});
    return b.join(u'\r');
}

QString TImportKilde::LinjeFejl(int indeks, const QString& hvad) const {
    return txt::Udfyld(txt::ImportLinjeFejl(), {Fil, QString::number(Linjenummer(indeks)), hvad});
}

bool DelKildelinje(const QString& s, QChar sep, bool citationstegn, QStringList& felter) {
    return delKildelinje(s, sep, citationstegn, felter);
}

QString ImportkildeTekst(const QByteArray& bytes, const QString& fil) {
    // A UTF-8 byte-order mark is a clear sign of the encoding; without one a source is Windows-1252.
    static const QByteArray bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(bom)) return fromAnsi(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(QByteArrayView(bytes).sliced(bom.size()));
    if (utf8.hasError()) throw KvistError(txt::Udfyld(txt::ImportkildeIkkeUtf8(), {QDir::toNativeSeparators(fil)}));
    return tekst;
}

TImportKilde IndlaesImportKilde(const TKildeValg& valg) {
    TImportKilde kilde;
    // The source file in any letter case (a restore gives names back in lower case).
    kilde.Fil = FindBrugerfil(valg.Fil);
    const QFileInfo info(kilde.Fil);
    if (valg.Fil.isEmpty() || !info.exists())
        throw KvistError(txt::Udfyld(txt::KanIkkeFindeFilen(), {txt::Produktnavn(), valg.Fil}));
    // The lines are split as DelILinjer splits a text: the lines that hold anything, with their
    // numbers in the file, after the skipped ones. A Windows-1252 source is split as bytes and each
    // line decoded by itself (each byte is one character, and CR, LF, NUL and the blanks are their
    // own bytes); a UTF-8 source is decoded whole first.
    const QByteArray bytes = laesImportkilde(kilde.Fil);
    const QChar sep = ImportAfgraenser(valg.Afgraenser);
    const qsizetype udelad = std::max(0, valg.Udelad);
    qsizetype ikkeTomme = 0;
    QStringList felter;
    const auto linje = [&](QStringView l, int nr) {
        kilde.Linjenumre.push_back(nr);
        const int indeks = static_cast<int>(kilde.Linjer.size());
        felter.reserve(kilde.MaksFelter);
        if (!delKildelinje(l, sep, valg.Citationstegn, felter))
            throw KvistError(kilde.LinjeFejl(indeks, txt::CitationstegnIkkeAfsluttet()));
        kilde.MaksFelter = std::max(kilde.MaksFelter, static_cast<int>(felter.size()));
        kilde.Linjer.push_back(std::move(felter));
        felter = QStringList();
    };
    // Goes through the lines of a text of n units at t: gives each line that holds anything
    // (a unit above 32) past the skipped ones to brug with its number.
    const auto gennemgaa = [&](const auto* t, qsizetype n, const auto& brug) {
        using Enhed = std::remove_cvref_t<decltype(*t)>;
        TLinjedeler<Enhed> linjer(t, n);
        int nr = 0;
        const Enhed* start;
        for (qsizetype k; linjer.naeste(start, k);) {
            ++nr;
            const bool tom = std::all_of(start, start + k, [](Enhed c) { return std::make_unsigned_t<Enhed>(c) <= 32; });
            if (tom || ++ikkeTomme <= udelad) continue;
            brug(start, k, nr);
        }
    };
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) {
        const QString tekst = ImportkildeTekst(bytes, kilde.Fil);
        const char16_t* t = reinterpret_cast<const char16_t*>(tekst.utf16());
        gennemgaa(t, tekst.size(), [&](const char16_t* l, qsizetype n, int nr) { linje(QStringView(l, n), nr); });
    } else {
        const char* t = bytes.constData();
        gennemgaa(t, bytes.size(), [&](const char* l, qsizetype n, int nr) { linje(fromAnsi(QByteArray::fromRawData(l, n)), nr); });
    }
    return kilde;
}

QStringList ImportKolonnetitler(const QString& kommaliste) {
    QStringList titler;
    for (const QString& t : kommaliste.split(u','))
        titler << u' ' + t;
    return titler;
}

int FeltnrAfTekst(const QString& tekst) {
    const std::optional<qint64> n = TryParseInteger(tekst, 1, 1000000);
    return n ? static_cast<int>(*n) : 0;
}

QString KildeVaerdi(const QStringList& felter, int feltnr) {
    if (feltnr < 1 || feltnr > felter.size()) return QString();
    return felter[feltnr - 1].trimmed();
}

} // namespace kvist
