#pragma once

// The documents a document test starts from: a customer (and a supplier) in the card file, and
// headers of a given kind, each with one line on the sales account with 25 % VAT.

#include <QString>
#include <QStringList>

#include "cards_items/card_file.h"
#include "common/record_fixtures.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/text_file.h"

namespace kvist::test {

inline constexpr quint32 kBilagsdebitor = 100123;  // "Kunde A/S" of the group "Kunder"
inline constexpr quint32 kBilagskreditor = 200200; // "Leverandør ApS" of the group "Leverandører"

// A header of the stored kind type with number nr (0: not posted), for the customer or, for the
// purchase kinds, the supplier; dated dato and due 14 days later; netto plus 25 % VAT in DKK, all
// of it open.
inline TFakturaRec Bilagshoved(qint32 id, quint8 type, qint32 nr, double dato, qint64 netto) {
    TFakturaRec r;
    r.Id = id;
    r.Type = type;
    r.Fakturanr = nr;
    r.Konto = r.erKoebsbilag() ? kBilagskreditor : kBilagsdebitor;
    r.Dato = dato;
    r.Forfald = dato + 14;
    r.Moms = netto / 4;
    r.Brutto = r.Saldo = netto + r.Moms;
    r.Kurs = 100;
    r.Valuta = QStringLiteral("DKK");
    return r;
}

// The lines of a document: one line "Konsulenttimer" of netto on account 11100 with its 25 % VAT.
inline QString EnBilagslinje(qint64 netto) {
    QStringList f(19);
    f[1] = QStringLiteral("Konsulenttimer");
    f[2] = QStringLiteral("11100");
    f[3] = QStringLiteral("1");
    f[5] = FormatAmount(netto);
    f[7] = FormatAmount(netto / 4);
    f[8] = FormatAmount(netto);
    f[9] = FormatAmount(netto + netto / 4);
    f[10] = QStringLiteral("25");
    return SkrivKommatekst({SkrivKommatekst(f)});
}

// The set's card file: the customer, and with medLeverandoer the supplier.
inline void SkrivBilagskort(const QString& mappe, bool medLeverandoer) {
    QStringList kort{Kortpost({{KfNr, "1"},
                               {KfNavn, "Kunde A/S"},
                               {KfDebGruppe, "Kunder"},
                               {KfDebitornr, "100123"},
                               {KfDebitor, "1"}})};
    if (medLeverandoer)
        kort << Kortpost({{KfNr, "2"},
                          {KfNavn, "Leverandør ApS"},
                          {KfKredGruppe, "Leverandører"},
                          {KfKreditornr, "200200"},
                          {KfKreditor, "1"}});
    SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), kort);
    // The numbers in use hold the cards' numbers, as the program keeps them.
    SkrivTekstfil(mappe + QStringLiteral("kortnr.dat"),
                  medLeverandoer ? QStringList{QStringLiteral("1"), QStringLiteral("2")} : QStringList{QStringLiteral("1")});
    SkrivTekstfil(mappe + QStringLiteral("dkkonti.dat"), medLeverandoer
                                                             ? QStringList{QStringLiteral("100123"), QStringLiteral("200200")}
                                                             : QStringList{QStringLiteral("100123")});
}

} // namespace kvist::test
