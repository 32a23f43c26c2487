#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

class QFontMetrics;

// General text helpers: replacing, cutting and padding texts, fitting texts to a width and
// splitting addresses.

namespace kvist {

// Replaces `search` by `replacement`: flag 1 every occurrence (else the first only), flag 2
// without regard to case. The number of replacements is added to `counter`.
inline constexpr int ReplaceAll = 1;
inline constexpr int ReplaceIgnoreCase = 2;
QString ReplaceCount(const QString& text, const QString& search, const QString& replacement, int flags,
                     int& counter);
QString ReplaceChar(const QString& text, QChar from, QChar to);
QString UpperFirstChar(const QString& text);
QString LowerFirstChar(const QString& text);
// The six Danish letters of the DOS code page (bytes 134, 143, 145, 146, 155, 157) as their
// Windows letters å, Å, æ, Æ, ø, Ø. The text form works on text read as Windows-1252.
QByteArray OemDanishToAnsi(const QByteArray& bytes);
QString OemDanishToAnsi(const QString& text);
QString RemoveChars(const QString& text, const QString& chars);
QString RemoveFileNameChars(const QString& text);
QString FjernSpecialtegn(const QString& text);
QString TilEnLinje(const QString& text);
// The text with every control character (codes 0 to 31: tab, line breaks, vertical tab, ...) made a
// blank. A field stored on one line of a set file gets what the user types, pastes or imports
// through it, so the files hold no such byte and a line break never splits an entry.
QString UdenKontroltegn(QString text);
void UdenKontroltegn(QStringList& texts);
QString FjernSidsteTegn(const QString& text, int count);
void FjernSidsteTegnILinjer(QStringList& lines, int count);
QString GentagTegn(int count, QChar c);
// True for a figure as the printouts show it: an amount, a balance, a quantity, a percentage or a
// number ("-1.234.567,89", "149000", "12,5 %").
bool ErTal(QStringView text);
// Fits a text to a column of a fixed-pitch printout: alignment 0 left, 1 right, 2 centre. A longer
// text is cut to width - 1 characters and "."; a figure (ErTal) is never cut but given whole, so it
// takes the room it needs. Width 0 leaves the column out.
QString TilpasTekst(const QString& text, int width, int alignment, const QString& suffix, QChar fill);
QString VenstreHoejreTekst(const QString& left, const QString& right, int width);
QString TekstFoerCifre(const QString& text);
bool HasOperator(const QString& text);
// The text cut to fit a box of the given size, word-wrapped in lines of lineHeight, measured
// with the font of `metrics`; "..." marks a cut.
QString FitTextToBox(const QString& text, const QFontMetrics& metrics, int boxHeight, int boxWidth,
                     int lineHeight);
QString DelVejOgNummer(const QStringList& address, bool number);
QString DelPostnrOgBy(const QStringList& address, bool postcode);

} // namespace kvist
