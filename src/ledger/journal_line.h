#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "foundation/amounts.h"

namespace kvist {

// One line of a journal as the posting run reads it: the ten-field comma text of the journal
// files (date as day serial, voucher, text, reconciliation account name, amount seen from the
// reconciliation account, account or debtor/creditor number, VAT code, invoice number, line Id,
// case number), read once into its fields.
struct TKladdelinje {
    double Dato = 0;
    quint32 Bilagsnr = 0; // 0: none
    QString Tekst;
    QString Afstemningskonto; // name as written; empty: no reconciliation side
    Oere Beloeb;
    std::optional<qint64> Konto; // account or debtor/creditor number; nothing: no account side
    QString Momskode;            // without blanks around
    std::optional<qint64> Fakturanr;
    quint16 Id = 0;
    qint32 Sag = 0; // 0: none
};

// Reads one journal line; linjenr (from 1) names it in the message. Raises ConversionError
// naming the line, the field and its text when a field that must be a number is not one. The
// amount is read leniently (stray characters skipped) as the journal has always been.
TKladdelinje LaesKladdelinje(const QString& tekst, int linjenr);

} // namespace kvist
