#include "ledger/archive_vat_codes.h"

#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/file_errors.h"

#include <QFile>

#include <cerrno>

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

TArkivMomskoder LaesArkivetsMomskoder(const QString& fil) {
    TArkivMomskoder k;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) throw LaesFejl(fil, FilfejlAarsag(errno));
    constexpr qint64 Blok = 1 << 20;
    QByteArray rest;
    // A line ends at CR, LF or CR LF, as the text reader splits it; an empty line holds no code.
    const auto linjerI = [&k](const char* b, qsizetype n, bool tilSlut) -> qsizetype {
        qsizetype start = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (b[i] != '\r' && b[i] != '\n') continue;
            if (i > start) k.tilfoej(HentFelt(fromAnsi(QByteArray(b + start, i - start)), 6));
            start = i + 1;
        }
        if (tilSlut && n > start) {
            k.tilfoej(HentFelt(fromAnsi(QByteArray(b + start, n - start)), 6));
            start = n;
        }
        return start;
    };
    while (true) {
        QByteArray blok = f.read(Blok);
        if (blok.isEmpty()) {
            if (f.error() != QFileDevice::NoError) throw LaesFejl(fil, FilfejlAarsag(errno));
            break;
        }
        if (!rest.isEmpty()) blok.prepend(rest);
        const qsizetype brugt = linjerI(blok.constData(), blok.size(), false);
        rest = blok.mid(brugt);
    }
    linjerI(rest.constData(), rest.size(), true);
    return k;
}

} // namespace kvist
