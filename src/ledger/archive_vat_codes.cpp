#include "ledger/archive_vat_codes.h"

#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/file_errors.h"
#include "foundation/amounts.h"
#include "sets/set_files.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace kvist {

void TArkivMomskoder::tilfoej(const QString& kode) {
    const QString k = kode.trimmed();
    if (k.isEmpty() || k.size() > MaksArkivMomskode) return;
    for (const QChar c : k)
        if (c.unicode() < 0x20) return;
    const QString stor = k.toUpper();
    if (m_store.contains(stor)) return;
    m_koder << k;
    m_store << stor;
}

void TArkivMomskoder::tilfoejLinjer(const QStringList& linjer) {
    for (const QString& l : linjer)
        tilfoej(HentFelt(l, 6));
}

bool TArkivMomskoder::indeholder(const QString& kode) const {
    return m_store.contains(kode.trimmed().toUpper());
}

QString TArkivMomskoder::vaerdi() const {
    // An empty value would take the key out of status.dat: no codes is one empty field.
    return m_koder.isEmpty() ? QStringLiteral("\"\"") : SkrivKommatekst(m_koder);
}

TArkivMomskoder TArkivMomskoder::fraVaerdi(const QString& vaerdi) {
    TArkivMomskoder k;
    if (vaerdi.trimmed().isEmpty()) return k;
    for (const QString& kode : LeesKommatekst(vaerdi))
        k.tilfoej(kode);
    return k;
}

namespace {

// Field nr of a line of comma text in Windows-1252, by the reading rules of HentFelt (a byte is one
// character of the text, and no byte above 127 is a blank, a quote or a comma): the field's bytes,
// the quotes of a quoted field taken off and its doubled quotes made single.
QByteArray arkivFeltIBytes(const char* s, qsizetype n, int nr) {
    if (const void* nul = std::memchr(s, 0, size_t(n))) n = static_cast<const char*>(nul) - s;
    const auto blank = [](char c) { return c >= 1 && c <= 32; };
    qsizetype pos = 0;
    while (pos < n && blank(s[pos]))
        ++pos;
    for (int felt = 0; pos < n; ++felt) {
        if (s[pos] == '"') {
            QByteArray ud;
            ++pos;
            while (pos < n) {
                if (s[pos] == '"') {
                    if (pos + 1 < n && s[pos + 1] == '"') {
                        if (felt == nr) ud += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                if (felt == nr) ud += s[pos];
                ++pos;
            }
            if (felt == nr) return ud;
        } else {
            const qsizetype start = pos;
            while (pos < n && !(static_cast<unsigned char>(s[pos]) <= 32) && s[pos] != ',')
                ++pos;
            if (felt == nr) return QByteArray(s + start, pos - start);
        }
        while (pos < n && blank(s[pos]))
            ++pos;
        if (pos < n && s[pos] == ',') {
            do {
                ++pos;
            } while (pos < n && blank(s[pos]));
        }
    }
    return {};
}

} // namespace

TArkivMomskoder LaesArkivetsMomskoder(const QString& fil) {
    TArkivMomskoder k;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) throw LaesFejl(fil, FilfejlAarsag(errno));
    constexpr qint64 Blok = 1 << 20;
    QByteArray rest;
    QByteArray forrige; // the code of the line before, which most lines repeat
    const auto linje = [&](const char* b, qsizetype n) {
        const QByteArray kode = arkivFeltIBytes(b, n, 6);
        if (kode.isEmpty() || kode == forrige) return;
        forrige = kode;
        k.tilfoej(fromAnsi(kode));
    };
    // A line ends at CR, LF or CR LF, as the text reader splits it; an empty line holds no code.
    const auto linjerI = [&linje](const char* b, qsizetype n, bool tilSlut) -> qsizetype {
        qsizetype start = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (b[i] != '\r' && b[i] != '\n') continue;
            if (i > start) linje(b + start, i - start);
            start = i + 1;
        }
        if (tilSlut && n > start) {
            linje(b + start, n - start);
            start = n;
        }
        return start;
    };
    QByteArray blok(Blok, Qt::Uninitialized);
    while (true) {
        const qint64 r = f.read(blok.data(), Blok);
        if (r < 0) throw LaesFejl(fil, FilfejlAarsag(errno));
        if (r == 0) break;
        if (rest.isEmpty()) {
            const qsizetype brugt = linjerI(blok.constData(), r, false);
            rest = QByteArray(blok.constData() + brugt, r - brugt);
        } else {
            rest.append(blok.constData(), r);
            const qsizetype brugt = linjerI(rest.constData(), rest.size(), false);
            rest.remove(0, brugt);
        }
    }
    linjerI(rest.constData(), rest.size(), true);
    return k;
}

std::optional<TArkivMomskoder> GemteArkivMomskoder(const QStringList& status, qint64 arkivStoerrelse) {
    const NavnVaerdiListe s(status);
    if (s.indeks(kArkivMomskoderNoegle) < 0) return std::nullopt;
    const std::optional<qint64> stoerrelse = TryParseInteger(s.vaerdi(kArkivMomskoderStoerrelseNoegle).trimmed());
    if (!stoerrelse || *stoerrelse != arkivStoerrelse) return std::nullopt;
    return TArkivMomskoder::fraVaerdi(s.vaerdi(kArkivMomskoderNoegle));
}

std::vector<std::pair<QString, QString>> ArkivMomskodeNoegler(const TArkivMomskoder& koder, qint64 arkivStoerrelse) {
    return {{kArkivMomskoderNoegle, koder.vaerdi()}, {kArkivMomskoderStoerrelseNoegle, QString::number(arkivStoerrelse)}};
}

} // namespace kvist
