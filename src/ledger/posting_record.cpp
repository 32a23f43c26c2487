#include "ledger/posting_record.h"

#include "foundation/codepage.h"

#include <QtEndian>
#include <cstring>

namespace kvist {

namespace {

template <typename T> void put(char* ud, int offset, T v) {
    qToLittleEndian(v, ud + offset);
}

template <typename T> T get(const char* ind, int offset) {
    return qFromLittleEndian<T>(ind + offset);
}

} // namespace

QString TPostering::tekst() const {
    const int n = qMin<int>(TekstRaa[0], MaksTekst);
    return fromAnsi(QByteArray(reinterpret_cast<const char*>(TekstRaa.data()) + 1, n));
}

void TPostering::setTekst(const QString& tekst) {
    const QByteArray bytes = toAnsi(tekst.left(MaksTekst)).left(MaksTekst);
    TekstRaa.fill(0);
    TekstRaa[0] = static_cast<quint8>(bytes.size());
    std::memcpy(TekstRaa.data() + 1, bytes.constData(), bytes.size());
}

void TPostering::skriv(char* ud) const {
    std::memset(ud, 0, Stoerrelse);
    put<double>(ud, 0, Dato);
    put<quint32>(ud, 8, Bilagsnr);
    std::memcpy(ud + 12, TekstRaa.data(), TekstRaa.size());
    put<qint32>(ud, 56, Konto);
    put<qint64>(ud, 64, Beloeb);
    put<qint64>(ud, 72, Moms);
    put<quint32>(ud, 80, Nr);
    put<quint16>(ud, 84, Id);
    put<qint32>(ud, 88, Sag);
}

TPostering TPostering::laes(const char* ind) {
    TPostering p;
    p.Dato = get<double>(ind, 0);
    p.Bilagsnr = get<quint32>(ind, 8);
    std::memcpy(p.TekstRaa.data(), ind + 12, p.TekstRaa.size());
    p.Konto = get<qint32>(ind, 56);
    p.Beloeb = get<qint64>(ind, 64);
    p.Moms = get<qint64>(ind, 72);
    p.Nr = get<quint32>(ind, 80);
    p.Id = get<quint16>(ind, 84);
    p.Sag = get<qint32>(ind, 88);
    return p;
}

} // namespace kvist
