#pragma once

// Payment identifiers and their check digits, bank and creditor numbers, the payment slip's code
// line, interest on late payment and the country-code table. The payment slip ("Indbetalingskort",
// FI card) carries a payment identifier protected by a modulus-10 check digit and a code line read
// by the banks; bank files and e-invoices need registration and account numbers split apart and
// modulus-97 check digits; dunning letters charge interest.

#include <QString>
#include <QtGlobal>

namespace kvist {

// ---- Check digits ---------------------------------------------------------------------------------

// The modulus-10 (Luhn) check digit of a digit text of at most 15 digits: the text is padded on
// the left with zeros to 15 digits, the digits are weighted 2, 1, 2, ... from the left (so the
// rightmost one by 2), a product above 9 counts as the sum of its digits, and the check digit is
// 10 - (sum mod 10), or 0 for a multiple of 10. 0 for a text of more than 15 characters.
// A character that is not a digit raises ConversionError.
int Modulus10(const QString& cifre);
// The sum of the decimal digits of a number (of its absolute value).
int Tvaersum(qint64 tal);
// True when the text is digits only and its last digit is the modulus-10 check digit of the digits
// before it. A text of more than 16 digits is refused too: its check digit could not check the
// digits before it (Modulus10 gives 0 for them).
bool TjekBetalingsId(const QString& id);

// The two check digits of a number of at most 11 digits by the modulus-97 rule of the payment
// slips: the 11-digit form weighted 50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3 (10^(13 - position)
// mod 97), check = 98 - (sum mod 97), as two digits. The same as the ISO 7064 MOD 97-10 check of
// the number. A negative number or one of more than 11 digits raises ConversionError.
QString Modulus97Kontrol(qint64 tal);
// The number right-aligned and zero-padded to 11 digits. A negative number or one of more than 11
// digits raises ConversionError.
QString ElleveCifre(qint64 tal);

// ---- Payment identifiers --------------------------------------------------------------------------

// The number zero-padded on the left to laengde - 1 digits, followed by its modulus-10 check
// digit; for laengde 15 one blank is put in front (16 characters). ConversionError for a text that
// is not digits.
QString BetalingsIdMedKontrol(const QString& nummer, int laengde);
// The payment identifier's field of the code line: BetalingsIdMedKontrol of the identifier, or 16
// blanks when laengde is 0; one blank in front when the creditor number is not 8 digits long.
QString BetalingsIdFelt(int laengde, int kreditorLaengde, qint64 id);
// The number a payment identifier is made of, by its kind: 0 the invoice number, 1 the debtor
// number, 2 SammensatBetalingsId of both read as a number; 0 for any other kind.
qint64 BetalingsIdTal(int art, int laengde, qint64 debitorNr, qint64 fakturaNr);
// A composed identifier of laengde - 1 digits: zeros, the invoice number right-aligned at the end,
// and over them the first (at most 8) digits of the debtor number right-aligned in the first 8
// positions. "-1" when laengde is 0. Only the laengde - 1 positions exist: a number too long for
// them keeps its rightmost digits (the invoice number) or the positions that exist (the debtor
// number), so the result always has laengde - 1 digits.
QString SammensatBetalingsId(const QString& debitorNr, const QString& fakturaNr, int laengde);

// ---- Creditor, bank and registration numbers ------------------------------------------------------

// The number in a text (every character that is not a digit removed, leading zeros dropped) as
// digits; longer than 8 digits: its first 4 are dropped; zero-padded on the left to at least 7.
QString KreditorNr(const QString& tekst);
// The payment slip's code line: "<kortart><<id-felt>+<kreditornr><", the identifier's field by
// BetalingsIdFelt (with the length of the cleaned creditor number) and the creditor number
// cleaned by KreditorNr.
QString OCRLinje(const QString& kortart, int laengde, const QString& kreditorNr, qint64 id);
// The registration number of a bank account text: the first 4 of its digits.
QString RegNr(const QString& konto);
// The account number without the registration number: the digits after the first 4.
QString KontoUdenRegNr(const QString& konto);
// True when the text is exactly 13 characters long (an EAN location number); no other test.
bool ErEANLaengde(const QString& tekst);
// True when the text is exactly 8 characters long (a CVR number); no other test.
bool ErCVRLaengde(const QString& tekst);

// ---- Interest -------------------------------------------------------------------------------------

// Interest in øre on an amount in øre at a yearly rate in percent from the due date to the payment
// date, days counted in 30-day months: in the same month the days between them (from the due
// date's day to 30 when the payment date is the last day of its month), else the rest of the due
// month to 30, the day of the payment month and 30 for every month between. Interest = amount x
// rate x days / 36,000, halves away from zero; 0 unless the payment date is after the due date.
// A count below 0 (a due date on the 31st) gives no interest rather than a negative one.
qint64 BeregnRente(qint64 beloeb, double rente, double forfald, double betalt);

// ---- Countries ------------------------------------------------------------------------------------

// The code of a country name in "landekoder.dat" of the program folder (Name=Value lines: country
// name = code), the name compared without regard to case; empty when the name or the file is
// missing. The file is read at each call.
QString LandekodeFraNavn(const QString& navn);
// The name of the first line of "landekoder.dat" whose code equals the code exactly; empty when
// none does.
QString LandenavnFraKode(const QString& kode);

} // namespace kvist
