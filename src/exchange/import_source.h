#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The source file of an import: a delimited text file in the Windows Western code page, read whole
// into lines of fields. Empty lines are dropped, then the lines the user skips; every line left is
// split into its fields by the separator and the text-qualifier rule. A line that cannot be read
// stops the whole loading with a Danish message naming the file and the line, so nothing is
// imported from a source that fails.

namespace kvist {

// Preview rows shown of a source; a kind may show more (ImportVisningsgraenseFor, import_kinds.h).
inline constexpr int ImportVisningsgraense = 200;

// The separators by the index of the separator box: 0 comma, 1 semicolon, 2 tab.
QChar ImportAfgraenser(int indeks);

// How a source is read.
struct TKildeValg {
    QString Fil;
    int Afgraenser = 0;         // index as above
    bool Citationstegn = true;  // double quotes enclose texts
    int Udelad = 0;             // leading lines skipped (after the empty lines are gone)
};

// A loaded source: the fields of every line kept, and the line's number in the file (from 1) for
// the messages about it.
struct TImportKilde {
    QString Fil;
    std::vector<QStringList> Linjer;
    std::vector<int> Linjenumre;
    int MaksFelter = 0; // the most fields of any line
    int Antal() const { return static_cast<int>(Linjer.size()); }
    // The number in the file of the line of that index (from 0); 0 when there is none.
    int Linjenummer(int indeks) const {
        return indeks >= 0 && indeks < static_cast<int>(Linjenumre.size()) ? Linjenumre[size_t(indeks)] : 0;
    }
    // The message of a line that cannot be used: "Filen <file>, linje <n>: <what>".
    QString LinjeFejl(int indeks, const QString& hvad) const;
};

// Splits one line into its fields. With the qualifier, blanks and control characters before a
// field and after it are skipped, a field that starts with a double quote runs to its closing
// quote (a doubled quote inside is one quote) and may hold the separator and blanks, any other
// field ends at the separator or the first blank or control character, two separators in a row
// give an empty field and a separator at the very end adds none. Without the qualifier the line is
// cut at every separator and quotes are plain characters. False when a quoted field has no closing
// quote; the fields read are still given.
bool DelKildelinje(const QString& linje, QChar afgraenser, bool citationstegn, QStringList& felter);

// Reads the source. Throws KvistError with the Danish message: the file is missing ("%s kan ikke
// finde filen %s."), cannot be read or is too large (the file reader's message), or a line cannot
// be read (a quote left open, a character code 0).
TImportKilde IndlaesImportKilde(const TKildeValg& valg);
// The text of a source's bytes: UTF-8 after a UTF-8 byte-order mark (the mark itself is no text),
// else Windows-1252. Throws KvistError naming the file when bytes after the mark are no UTF-8.
QString ImportkildeTekst(const QByteArray& bytes, const QString& fil);

// A mapping's column captions from their comma-separated list, each led by a space.
QStringList ImportKolonnetitler(const QString& kommaliste);

// A source line an import leaves out, and why (in Danish, without the line's number).
struct TUdeladtLinje {
    int Linje = 0; // its number in the file, from 1
    QString Hvorfor;
};

// The report of the lines an import left out: how many of the file's lines, then each with its
// number and why (the first 20, then how many more); empty when none.
QString UdeladteLinjerBesked(const QString& fil, const std::vector<TUdeladtLinje>& udeladte);

// The value mapped into a column from a line: source field n (from 1) trimmed of blanks, empty when
// n is no whole number of at least 1 or beyond the line.
QString KildeVaerdi(const QStringList& felter, int feltnr);
// The field number a mapping cell gives: the whole number it holds, 0 when it holds none or less
// than 1.
int FeltnrAfTekst(const QString& tekst);

} // namespace kvist
