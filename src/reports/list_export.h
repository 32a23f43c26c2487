#pragma once

#include "ledger/posting_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Lists saved as files: comma-separated text, or an Excel workbook made from the same lines when
// the file name asks for one.

namespace kvist {


// True when the name contains "xlsx" anywhere (letter case counts: "LISTE.XLSX" is text).
bool ErExcelNavn(const QString& filnavn);

// One field of an exported line as a workbook cell: a date in the short date format is a date; else,
// with every "." (thousands separator) removed, a number with decimal comma is a number; anything
// else is the text unchanged.
struct TExcelCelle {
    enum class Art { Tekst, Tal, Dato };
    Art art = Art::Tekst;
    double tal = 0; // the number, or the date's day number
    QString tekst;
};
TExcelCelle ExcelCelle(const QString& felt);

// The fields of an exported line: separated by commas only (a blank outside quotes does not end a
// field), quoted fields as comma text.
QStringList DelExportlinje(const QString& linje);

// Line n becomes row n + 1 of one worksheet, field k column k + 1, typed by ExcelCelle. The
// workbook is made aside and put in place whole (writeFileAtomic). Throws FileError naming the
// file; the file is then as it was.
void EksporterTilExcel(const QStringList& linjer, const QString& filnavn);

// An exported line made safe to open in a spreadsheet, which would run a cell that starts with
// "=", "+", "-", "@", a tab or a CR as a formula: such a text field gets an apostrophe in front (the
// spreadsheets' own mark of a text), inside its quotes when it has them. A field the workbook export
// types as a number or a date (ExcelCelle: "-1.234,50") is an amount and stays as it is, and so do a
// lone "+" or "-". Every other character of the line stays where it was.
QString UdenFormler(const QString& linje);

// The lines as a text file (Windows-1252, CR LF, written whole; each line UdenFormler) or, for an
// Excel name, as a workbook (whose cells are typed, so a text is never a formula). Throws FileError
// naming the file.
void GemLinjerIFil(const QStringList& linjer, const QString& filnavn);

// The name the export dialog suggests for a file name: without the characters a file name cannot
// hold and without its extension ("Rapport.txt" gives "Rapport").
QString EksportForslag(const QString& filnavn);

// The lines of the rows valgte (ascending row numbers), or every line when none is chosen.
QStringList ValgteEllerAlleLinjer(const QStringList& linjer, const QList<int>& valgte);

// The captions of the posting export, in order: "Dato" ... "Sag".
QStringList Posteringskolonner();

// The posting export: the captions, then per record in list order its date, voucher number (empty
// when 0), text, account, the account's name (kontoNavn; empty when it has none), gross amount
// (amount + VAT), VAT, amount, serial number, line id and case number, as comma text.
QStringList Posteringslinjer(const TPosteringsListe& poster,
                             const std::function<QString(qint64 konto)>& kontoNavn);

} // namespace kvist
