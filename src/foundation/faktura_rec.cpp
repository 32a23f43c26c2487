/*
 * Turns a document header into its 76 stored bytes and back. The writer and the reader each name
 * the same fixed offsets, so a field moved in one must be moved in the other, or values land in
 * the wrong member. The writer starts from zeroed bytes and the reader from a zeroed buffer, so
 * gaps and missing tails have a known value.
 */
#include "foundation/faktura_rec.h"

#include <cstring>

#include "foundation/codepage.h"
#include "foundation/record_fields.h"

namespace kvist {

void TFakturaRec::skriv(char* p) const {
    std::memset(p, 0, Stoerrelse);
    SkrivFelt<qint32>(p, 0, Fakturanr);
    SkrivFelt<qint32>(p, 4, Id);
    SkrivFelt<quint32>(p, 8, KredFakNr);
    SkrivFelt<double>(p, 12, Dato);
    SkrivFelt<double>(p, 20, Forfald);
    SkrivFelt<qint64>(p, 28, Moms);
    SkrivFelt<qint64>(p, 36, Brutto);
    SkrivFelt<qint64>(p, 44, Saldo);
    SkrivFelt<double>(p, 52, Kurs);
    // Cut to three characters so the text ends before Konto at 64: "EUR" puts 3 at offset 60 and
    // the letters at 61 to 63. A shorter code leaves zeros behind it from the memset.
    const QByteArray valuta = toAnsi(Valuta.left(3));
    p[60] = char(valuta.size());
    std::memcpy(p + 61, valuta.constData(), size_t(valuta.size()));
    SkrivFelt<quint32>(p, 64, Konto);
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
    // A 70-byte view fills offsets 0 to 69 and leaves the rest zero; bytes past 76 are ignored.
    char buf[Stoerrelse] = {};
    std::memcpy(buf, bytes.data(), size_t(qMin<qsizetype>(bytes.size(), Stoerrelse)));
    const char* p = buf;
    TFakturaRec r;
    r.Fakturanr = LaesFelt<qint32>(p, 0);
    r.Id = LaesFelt<qint32>(p, 4);
    r.KredFakNr = LaesFelt<quint32>(p, 8);
    r.Dato = LaesFelt<double>(p, 12);
    r.Forfald = LaesFelt<double>(p, 20);
    r.Moms = LaesFelt<qint64>(p, 28);
    r.Brutto = LaesFelt<qint64>(p, 36);
    r.Saldo = LaesFelt<qint64>(p, 44);
    r.Kurs = LaesFelt<double>(p, 52);
    // Read unsigned and capped, so a damaged length byte of 200 gives 3 and the copy stays within
    // the field.
    const int len = qMin(int(quint8(p[60])), 3);
    // The base currency's code is shared rather than made anew for every record read.
    static const QString dkk = QStringLiteral("DKK");
    if (len == 3 && std::memcmp(p + 61, "DKK", 3) == 0)
        r.Valuta = dkk;
    else if (len > 0)
        r.Valuta = fromAnsi(QByteArray(p + 61, len));
    r.Konto = LaesFelt<quint32>(p, 64);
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
