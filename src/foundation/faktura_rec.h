#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "foundation/document_kinds.h"

namespace kvist {

// The 76-byte document header of "fakturaer_s.dat" (sales documents and offers) and
// "fakturaer_k.dat" (purchase documents): one record after another, no file header, little-endian,
// no alignment. Read and written field by field at these offsets:
//   0 Fakturanr  int32    document number (0: not yet numbered or posted)
//   4 Id         int32    document id (key of its lines and texts)
//   8 KredFakNr  uint32   the supplier's own invoice number (purchase kinds)
//  12 Dato       double   day count
//  20 Forfald    double   due date, day count
//  28 Moms       int64    øre
//  36 Brutto     int64    gross amount, øre
//  44 Saldo      int64    open amount in the document's currency
//  52 Kurs       double   exchange rate per 100 units (100 for the base currency)
//  60 Valuta     length byte + 3 characters (Windows-1252)
//  64 Konto      uint32   debtor or creditor number (reaches 3,112,999,999: kept unsigned)
//  68 Type       byte     the kind (Bilagsart, foundation/document_kinds.h)
//  69 Sprog      byte     language 0 to 4
//  70 Paamindelse, 71 Rykker1, 72 Rykker2: day offsets after the due date (0 none, 255 more than 254)
//  73 Flag       byte     bit 1 prices include VAT, bits 3-5 EU sales list, bit 6 no dunning,
//                         bit 7 webshop order
//  74 Inkasso    byte     day offset of debt collection (sales) or the payment-file run (purchases)
//  75 Udskrevet  byte     bit 0 picking list printed, bit 1 delivery note printed
struct TFakturaRec {
    static constexpr int Stoerrelse = 76;

    qint32 Fakturanr = 0;
    qint32 Id = 0;
    quint32 KredFakNr = 0;
    double Dato = 0;
    double Forfald = 0;
    qint64 Moms = 0;
    qint64 Brutto = 0;
    qint64 Saldo = 0;
    double Kurs = 0;
    QString Valuta; // at most 3 characters
    quint32 Konto = 0;
    quint8 Type = 0; // the stored kind byte: read it through Art() and the helpers below
    quint8 Sprog = 0;
    quint8 Paamindelse = 0;
    quint8 Rykker1 = 0;
    quint8 Rykker2 = 0;
    quint8 Flag = 0;
    quint8 Inkasso = 0;
    quint8 Udskrevet = 0;

    // The kind (document_kinds.h). The stored byte stays as read, so a byte no kind has keeps its
    // value when the record is written again; each helper is false for such a byte.
    Bilagsart Art() const { return BilagsartAf(Type); }
    void SaetArt(Bilagsart art) { Type = BilagsartByte(art); }
    bool erArt(Bilagsart art) const { return Type == BilagsartByte(art); }
    // A credit note of either side.
    bool erKreditnota() const { return erArt(Bilagsart::Salgskreditnota) || erArt(Bilagsart::Koebskreditnota); }
    // A purchase invoice or purchase credit note: a document of the purchase side's files.
    bool erKoebsbilag() const { return erArt(Bilagsart::Koebsfaktura) || erArt(Bilagsart::Koebskreditnota); }
    // A kind of the sales side's files: sales invoice, sales credit note or offer.
    bool erSalgsart() const {
        const TBilagsartErklaering* art = FindBilagsart(Type);
        return art && !art->Koebsside;
    }
    // An invoice of either side (an order while it has no number).
    bool erFaktura() const { return erArt(Bilagsart::Salgsfaktura) || erArt(Bilagsart::Koebsfaktura); }
    bool erTilbud() const { return erArt(Bilagsart::Tilbud); }
    // An offer, or an invoice not yet numbered (an order).
    bool erTilbudEllerOrdre() const { return erTilbud() || (Fakturanr == 0 && erFaktura()); }
    // Kinds whose amounts are posted with the sign switched: the sales credit note and the purchase
    // invoice (the purchase side books as the mirror of the sales side).
    bool erModsatFortegn() const {
        return erArt(Bilagsart::Salgskreditnota) || erArt(Bilagsart::Koebsfaktura);
    }

    // Writes the record's 76 bytes at p.
    void skriv(char* p) const;
    QByteArray tilBytes() const;
    // Reads a record from 76 bytes (a shorter view reads as zeros past its end).
    static TFakturaRec laes(QByteArrayView bytes);

    bool operator==(const TFakturaRec&) const = default;
};

} // namespace kvist
