#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// Engine routines behind the set properties dialog.

// The highest invoice number among the sales invoices and credit notes of the folder's
// "fakturaer_s.dat" (76-byte headers: number at offset 0, type at offset 68); 0 when there is none.
qint64 HoejesteFakturanr(const QString& mappe);

// The fiscal-year text of a period shifted by n years: "2013" when start and end fall in one year,
// else "2012-2013".
QString RegnskabsaarTekst(double start, double slut, int n);

// The standard texts of "tekster.txt": the keys "Tekst" and "Kontonr." hold comma lists whose
// entry 0 is the table's title cell and entries 1 onwards the texts and their accounts.
inline const QString kTeksterFil = QStringLiteral("tekster.txt");
inline const QString kTeksterTitel = QStringLiteral(" Standardtekster");
inline const QString kTeksterKontoTitel = QStringLiteral(" Kontonr.");
struct Standardtekster {
    QStringList tekster; // row 1 onwards
    QStringList konti;   // parallel to tekster
};
// Reads the folder's texts (none when the file is missing). A file of the old form, one text per
// line, gives its lines as the texts with no accounts and is rewritten in the new form at once.
// Throws FileError when the file cannot be read or rewritten.
Standardtekster IndlaesStandardtekster(const QString& mappe);
// Writes the texts into the folder's "tekster.txt", keeping its other keys. Throws FileError.
void GemStandardtekster(const QString& mappe, const Standardtekster& t);

} // namespace kvist
