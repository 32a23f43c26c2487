#pragma once

#include <QString>

namespace kvist {

struct TKontoplanRaekke;

// The chart page's own commands that work on the file and the rows.

// The number of a line inserted before the row numbered naeste, after the row numbered forrige
// (0 above the first row): halfway between, and half a number more when that is whole, written
// with the decimal comma ("1005,5").
QString MellemliggendeNummer(const QString& forrige, const QString& naeste);
// Adds a blank line (or a manual page break) with the number to the folder's chart file and
// writes it sorted. Throws KvistError when the file cannot be read or written.
void IndsaetKontoplanlinje(const QString& mappe, const QString& nummer, bool sideskift);
// The text of a page-break row's name.
QString ManueltSideskift();

// Two rows by a column of the list (1 the number, 2.. the shown columns), in the order of a
// column click: numbers ascend, texts descend; negative when a goes first.
int SammenlignKontoplanlinjer(const TKontoplanRaekke& a, const TKontoplanRaekke& b, int kolonne);

} // namespace kvist
