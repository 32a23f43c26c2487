#pragma once

// The payment records of the six banks' import formats, one purchase invoice at a time. Danske
// Bank, Nordea, Jyske Bank and BEC take comma-separated lines of quoted fields, each field followed
// by a comma; Sydbank takes quoted fields of fixed width (894 characters a line) between a header
// and a trailer line; SDC takes fixed-width lines without separators. The lines are written without
// their line end.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace kvist {

enum class TBank { BEC, DanskeBank, JyskeBank, Nordea, SDC, Sydbank };

// The banks as the payment dialog lists them: "BEC", "Danske Bank", "Jyske Bank", "Nordea", "SDC",
// "Sydbank" (the order of TBank).
const QStringList& BankNavne();
std::optional<TBank> BankFraNavn(const QString& navn);

// What one invoice gives its record. The texts are taken as stored; the writers drop what a field
// cannot hold (RensBetalingsfelt).
struct TBetalingspost {
    QString Kortart;       // the card type of the payment slip; empty for a bank transfer
    QString BetalingsId;   // the payment id of the slip
    QString Modtagerkonto; // the supplier's bank account, or the slip's creditor number
    QString Adressetekst;  // the invoice's address text as stored (a comma text of lines)
    QString Navn;          // the name on the invoice (the address's first line)
    quint32 KredFakNr = 0; // the supplier's invoice number
    qint64 Oere = 0;       // the open amount
    double Forfald = 0;    // the due date
    QString Valuta;
};

// The paying company: the account paid from, its name and phone number.
struct TBetaler {
    QString Betalingskonto;
    QString Firmanavn;
    QString Tlf;
};

// A value as a field may hold it: double quotes, CR, LF and tab characters removed, so a value can
// neither end its field nor begin a new field or line.
QString RensBetalingsfelt(const QString& vaerdi);
// The digits of an account text; while shorter than 14 characters a "0" goes in after the fourth
// (registration number, then the account number padded to 10 digits). "1234-5678901" gives
// "12340005678901".
QString Konto14(const QString& konto);
// Øre as kroner with the decimal comma, no thousands separator and no trailing zeros: 123450 gives
// "1234,5", 100000 gives "1000", 50 gives "0,5".
QString KronerTekst(qint64 oere);
// The card type as written: its last two characters when it is longer than two.
QString KortartKode(const QString& kortart);

// The line or lines of one invoice in the bank's format (two lines for none; Sydbank's header and
// trailer are SydbankHoved and SydbankSlut). Throws ConversionError with a Danish message when the
// amount does not fit the fixed width of Sydbank (13 digits of øre) or SDC (14 digits).
QString BetalingsLinje(TBank bank, const TBetalingspost& post, const TBetaler& betaler);
// Sydbank's header line, dated idag, and its trailer line with the number of records and their sum.
QString SydbankHoved(double idag);
QString SydbankSlut(double idag, int antal, qint64 sumOere);

} // namespace kvist
