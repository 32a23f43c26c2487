#pragma once

// The texts editor's work on the label file "etiket.dat": the field labels, the item-table column
// titles and the statement column titles, one list per document language. Readers take the user's
// copy in "Brugerdata" when there is one, else the program folder's; every write goes to the user's
// copy, so the first one copies the whole file there.

#include <QString>
#include <QStringList>
#include <vector>

#include "sets/set_files.h"

namespace kvist {

// The editor's three modes.
enum class TTeksterTilstand : quint8 { Etiketter = 0, Varekolonner = 1, Kontoudtogkolonner = 2 };

// "Etiket_", "Varekol_" or "KontoudtogKol_".
QString TeksterPraefiks(TTeksterTilstand t);
// The Danish standard texts that name the rows (54, 11 or 6).
const QStringList& TeksterRaekker(TTeksterTilstand t);
// The letter of the mode's column widths in the settings ("E", "F", "K").
QString TeksterBogstav(TTeksterTilstand t);
// The editor's caption: "Etiketter", "Kolonnetitler, faktura", "Kolonnetitler, kontoudtog".
QString TeksterTitel(TTeksterTilstand t);

// The label file in use (user's copy, else the program folder's). Throws FileError naming the file
// when neither can be read.
NavnVaerdiListe LaesEtiketfil();
// True when the label file in use holds fewer than 54 field labels for language 0: the settings
// dialog then asks the user to update them. A label file that is missing or cannot be read asks
// nothing (there is nothing to update; the editor would only report the file).
bool EtiketterSkalOpdateres();
// Extends the lists of languages 0 and 1 of the mode with the entries the program folder's copy has
// beyond them, in order. A program folder's copy that cannot be read, or no program folder (empty),
// extends nothing.
void OpgraderTekstlister(NavnVaerdiListe& fil, TTeksterTilstand t, const QString& programMappe);
// The entries of each language's list for the grid: one column per language (antalSprog), each as
// many entries as the mode has rows (surplus dropped, missing ones empty).
std::vector<QStringList> TekstKolonner(const NavnVaerdiListe& fil, TTeksterTilstand t, int antalSprog);
// OK of the editor: reads the label file afresh, sets "<prefix><c>" of each column c to the comma text
// of its entries (exactly as many as the mode has rows) and writes the whole file to the user's copy.
// Throws FileError; nothing is written then.
void GemTekstKolonner(TTeksterTilstand t, const std::vector<QStringList>& kolonner);

} // namespace kvist
