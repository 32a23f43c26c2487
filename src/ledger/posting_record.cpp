/*
 * Converts postings between their fields and the fixed 96-byte record, and texts to the stored
 * text and case fields. skriv and laes must use the same offsets, or files already written would
 * be misread.
 */
#include "ledger/posting_record.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/record_fields.h"

#include <cstring>

namespace kvist {

QString TPostering::tekst() const {
    // The cap keeps a length byte of, say, 200 from reading past the 41-byte array.
    const int n = qMin<int>(TekstRaa[0], MaksTekst);
    return fromAnsi(QByteArray(reinterpret_cast<const char*>(TekstRaa.data()) + 1, n));
}

void TPostering::setTekst(const QString& tekst) {
    // The second cut bounds the encoded bytes, so they fit behind the length byte.
    const QByteArray bytes = toAnsi(tekst.left(MaksTekst)).left(MaksTekst);
    TekstRaa.fill(0);
    TekstRaa[0] = static_cast<quint8>(bytes.size());
    std::memcpy(TekstRaa.data() + 1, bytes.constData(), bytes.size());
}

void TPostering::skriv(char* ud) const {
    // Clears the reserved gaps, which no write below touches.
    std::memset(ud, 0, Stoerrelse);
    SkrivFelt<double>(ud, 0, Dato);
    SkrivFelt<quint32>(ud, 8, Bilagsnr);
    std::memcpy(ud + 12, TekstRaa.data(), TekstRaa.size());
    SkrivFelt<qint32>(ud, 56, Konto);
    SkrivFelt<qint64>(ud, 64, Beloeb);
    SkrivFelt<qint64>(ud, 72, Moms);
    SkrivFelt<quint32>(ud, 80, Nr);
    SkrivFelt<quint16>(ud, 84, Id);
    SkrivFelt<qint32>(ud, 88, Sag);
}

TPostering TPostering::laes(const char* ind) {
    TPostering p;
    p.Dato = LaesFelt<double>(ind, 0);
    p.Bilagsnr = LaesFelt<quint32>(ind, 8);
    std::memcpy(p.TekstRaa.data(), ind + 12, p.TekstRaa.size());
    p.Konto = LaesFelt<qint32>(ind, 56);
    p.Beloeb = LaesFelt<qint64>(ind, 64);
    p.Moms = LaesFelt<qint64>(ind, 72);
    p.Nr = LaesFelt<quint32>(ind, 80);
    p.Id = LaesFelt<quint16>(ind, 84);
    p.Sag = LaesFelt<qint32>(ind, 88);
    return p;
}

std::optional<qint32> SagsfeltAfTekst(const QString& tekst) {
    const std::optional<qint64> nr = TryParseInteger(tekst.trimmed(), 1, MaksSagsnr);
    if (!nr) return std::nullopt;
    // The bits are kept: 4294967293 becomes -3, just clear of MedSag (-2) and AlleSager (-1).
    return static_cast<qint32>(static_cast<quint32>(*nr));
}

} // namespace kvist
