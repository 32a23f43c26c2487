#pragma once

// The standard texts the journal learns as they are used, kept in the set's "tekster.txt": the keys
// "Tekst" and "Kontonr." hold comma lists whose entry 0 is the table's title cell and entries 1
// onwards the texts, most recently used first, and their accounts.

#include <QString>
#include <QStringList>

namespace kvist {

struct TStandardtekst {
    QString Tekst;
    QString Konto; // may be empty
};

// The texts of the folder in their order (none when the file is missing; a file of the old form,
// one text per line, gives its lines without accounts). Throws FileError when it cannot be read.
QList<TStandardtekst> LaesKladdetekster(const QString& mappe);

// The text (with its account) becomes the most recently used: one already there (letter case
// ignored) moves first and keeps its account when none is given; the list is cut to antal texts
// (25 when antal is not a number). An empty text changes nothing. Throws FileError when the file
// cannot be read or written; it is then as it was.
void HuskStandardtekst(const QString& mappe, const QString& tekst, const QString& konto, const QString& antal);

class TKladde;

// A text cell left holding a whole number n that is a standard text gets text n; when that text
// carries an existing Drift or Status account, the account cell gets it and the VAT cell its code.
// When the text or account cell was edited and the journal learns its texts (handling 0), the
// line's text and account become the most recently used. True when the line changed.
bool AfslutTekstcelle(TKladde& kladde, int col, int row, bool redigeret, const QString& antal);

} // namespace kvist
