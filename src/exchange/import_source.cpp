#include "exchange/import_source.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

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
bool laesCiteret(const QString& s, qsizetype& pos, QString& ud) {
    const qsizetype n = s.size();
    ud.clear();
    qsizetype i = pos + 1;
    for (;;) {
        const qsizetype q = s.indexOf(kImportCitat, i);
        if (q < 0) {
            ud += QStringView(s).mid(i);
            pos = n;
            return false;
        }
        ud += QStringView(s).mid(i, q - i);
        if (q + 1 < n && s[q + 1] == kImportCitat) {
            ud += kImportCitat;
            i = q + 2;
            continue;
        }
        pos = q + 1;
        return true;
    }
}

} // namespace

int ImportVisningsgraenseFor(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    return d ? d->Visningsgraense : ImportVisningsgraense;
}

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

QString TImportKilde::LinjeFejl(int indeks, const QString& hvad) const {
    const int nr = indeks >= 0 && indeks < static_cast<int>(Linjenumre.size()) ? Linjenumre[size_t(indeks)] : 0;
    return txt::Udfyld(txt::ImportLinjeFejl(), {Fil, QString::number(nr), hvad});
}

bool DelKildelinje(const QString& s, QChar sep, bool citationstegn, QStringList& felter) {
    felter.clear();
    if (!citationstegn) {
        felter = s.split(sep);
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
            felter.append(felt);
        } else {
            const qsizetype start = pos;
            while (pos < n && s[pos].unicode() > 32 && s[pos] != sep)
                ++pos;
            felter.append(s.mid(start, pos - start));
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
    const QString tekst = ImportkildeTekst(LaesFilBytes(kilde.Fil), kilde.Fil);
    const QStringList raa = DelILinjer(tekst);
    // The lines that hold anything, with their numbers in the file; then the skipped ones go.
    std::vector<int> numre;
    numre.reserve(size_t(raa.size()));
    for (int i = 0; i < raa.size(); ++i) {
        const QString& l = raa[i];
        bool tom = true;
        for (QChar c : l)
            if (c.unicode() > 32) {
                tom = false;
                break;
            }
        if (!tom) numre.push_back(i);
    }
    const size_t fra = std::min(numre.size(), size_t(std::max(0, valg.Udelad)));
    const QChar sep = ImportAfgraenser(valg.Afgraenser);
    kilde.Linjer.reserve(numre.size() - fra);
    kilde.Linjenumre.reserve(numre.size() - fra);
    for (size_t k = fra; k < numre.size(); ++k) {
        const QString& l = raa[numre[k]];
        kilde.Linjenumre.push_back(numre[k] + 1);
        const int indeks = static_cast<int>(kilde.Linjer.size());
        const qsizetype nul = l.indexOf(QChar(u'\0'));
        if (nul >= 0) throw KvistError(kilde.LinjeFejl(indeks, txt::Udfyld(txt::UgyldigtTegn(), {QStringLiteral("0")})));
        QStringList felter;
        if (!DelKildelinje(l, sep, valg.Citationstegn, felter))
            throw KvistError(kilde.LinjeFejl(indeks, txt::CitationstegnIkkeAfsluttet()));
        kilde.MaksFelter = std::max(kilde.MaksFelter, static_cast<int>(felter.size()));
        kilde.Linjer.push_back(std::move(felter));
    }
    return kilde;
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
