#include "foundation/faktura_rec.h"

#include <QtEndian>
#include <cstring>

#include "foundation/codepage.h"

namespace kvist {

namespace {

template <typename T> void put(char* p, int offset, T value) {
    qToLittleEndian<T>(value, p + offset);
}

template <typename T> T get(const char* p, int offset) {
    return qFromLittleEndian<T>(p + offset);
}

void putDouble(char* p, int offset, double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    put<quint64>(p, offset, bits);
}

double getDouble(const char* p, int offset) {
    const quint64 bits = get<quint64>(p, offset);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

void TFakturaRec::skriv(char* p) const {
    std::memset(p, 0, Stoerrelse);
    put<qint32>(p, 0, Fakturanr);
    put<qint32>(p, 4, Id);
    put<quint32>(p, 8, KredFakNr);
    putDouble(p, 12, Dato);
    putDouble(p, 20, Forfald);
    put<qint64>(p, 28, Moms);
    put<qint64>(p, 36, Brutto);
    put<qint64>(p, 44, Saldo);
    putDouble(p, 52, Kurs);
    const QByteArray valuta = toAnsi(Valuta.left(3));
    p[60] = char(valuta.size());
    std::memcpy(p + 61, valuta.constData(), size_t(valuta.size()));
    put<quint32>(p, 64, Konto);
    p[68] = char(Type);
    p[69] = char(Sprog);
    p[70] = char(Paamindelse);
    p[71] = char(Rykker1);
    p[72] = char(Rykker2);
    p[73] = char(Flag);
    p[74] = char(Inkasso);
    p[75] = char(Udskrevet);
}

QByteArray TFakturaRec::tilBytes() const {
    QByteArray out(Stoerrelse, '\0');
    skriv(out.data());
    return out;
}

TFakturaRec TFakturaRec::laes(QByteArrayView bytes) {
    char buf[Stoerrelse] = {};
    std::memcpy(buf, bytes.data(), size_t(qMin<qsizetype>(bytes.size(), Stoerrelse)));
    const char* p = buf;
    TFakturaRec r;
    r.Fakturanr = get<qint32>(p, 0);
    r.Id = get<qint32>(p, 4);
    r.KredFakNr = get<quint32>(p, 8);
    r.Dato = getDouble(p, 12);
    r.Forfald = getDouble(p, 20);
    r.Moms = get<qint64>(p, 28);
    r.Brutto = get<qint64>(p, 36);
    r.Saldo = get<qint64>(p, 44);
    r.Kurs = getDouble(p, 52);
    const int len = qMin(int(quint8(p[60])), 3);
    // The base currency's code is shared rather than made anew for every record read.
    static const QString dkk = QStringLiteral("DKK");
    if (len == 3 && std::memcmp(p + 61, "DKK", 3) == 0)
        r.Valuta = dkk;
    else if (len > 0)
        r.Valuta = fromAnsi(QByteArray(p + 61, len));
    r.Konto = get<quint32>(p, 64);
    r.Type = quint8(p[68]);
    r.Sprog = quint8(p[69]);
    r.Paamindelse = quint8(p[70]);
    r.Rykker1 = quint8(p[71]);
    r.Rykker2 = quint8(p[72]);
    r.Flag = quint8(p[73]);
    r.Inkasso = quint8(p[74]);
    r.Udskrevet = quint8(p[75]);
    return r;
}

} // namespace kvist
