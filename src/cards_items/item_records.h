#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>
#include <functional>
#include <optional>
#include <utility>

namespace kvist {

class BeskedSvarer;
struct VareLister;

// The items of an open set in memory: the lines of "varer.dat" (see item_file.h for the record),
// read when the set is opened, written whole when changed. The routines below take the list they
// work on; none of them keeps anything between calls.

inline constexpr int kVarefelter = 32;
// The fixed nodes after the item groups in the items tree: "Anvender lagerstyring", "Beholdning i
// bund", "Med reserverede", "Uden reserverede" and "Søgeresultat".
inline constexpr int kAntalFasteVarenoder = 5;

// The item files of the older version ("varer_s.dat" sales items, "varer_k.dat" purchase items,
// with their number files) merged into vareListe and removed; "varer.dat" is then written and the
// user told. False when there were none. Throws FileError when a file cannot be read or written
// (the old files are then left where they are).
bool KonverterGamleVarefiler(const QString& mappe, QStringList& vareListe, BeskedSvarer& svarer);
// Repairs every line in place; a record that had to be rebuilt is told through svarer, one
// message each.
void RetVareposter(QStringList& vareListe, BeskedSvarer& svarer);
// Loads the set's items: old files are converted, "varer.dat" read, every record repaired and the
// file written back (unless gem is false, for a set that cannot be written). A missing file gives
// an empty list. False, with vareListe untouched, when the file exists but cannot be read; the
// reason is in fejl.
bool IndlaesVarer(const QString& mappe, QStringList& vareListe, BeskedSvarer& svarer, QString* fejl = nullptr,
                  bool gem = true);
// Writes the lines whole to "varer.dat" of the folder. Throws FileError; the old file then stays.
void GemVarer(const QString& mappe, const QStringList& vareListe);
// Writes "varer.dat" with the other files of the set folder (name, bytes; no record in status.dat)
// as one step a kill cannot half-do (SkrivSkridt, sets/set_step.h). Throws FileError; before the
// step's marker every file stays as it was.
void GemVarerISkridt(const QString& mappe, const QStringList& vareListe,
                     const std::vector<std::pair<QString, QByteArray>>& andre);

// Sorts by item number, ascending, letter case ignored (a stable sort).
void SorterVarer(QStringList& vareListe);
// The item number of a record line: its first field read as comma text (a quoted number's doubled
// quotes count once), without taking the rest of the line apart.
QString VarenrAfLinje(const QString& linje);
// Index of the first line whose item number (VarenrAfLinje) equals the number without regard to
// case; -1 when none.
int FindVare(const QStringList& vareListe, const QString& varenr);
// Inserts the line before the first line whose number is not smaller than varenr.
void IndsaetVareSorteret(const QString& varenr, const QString& linje, QStringList& liste);
// True when the item at index has stock control (third flag of field 31); false for -1.
bool VareHarLagerstyring(const QStringList& vareListe, int indeks);

// The item groups kept under "Varegrupper" of the set's "regnskab.dat", in stored order.
QStringList LaesVaregrupper(const QString& mappe);
// Stores the groups there (creates the file when missing). Throws FileError.
void GemVaregrupper(const QString& mappe, const QStringList& grupper);
// Writes the lines to "varer.dat" and the groups there as one step a kill cannot half-do (an
// import's items with the groups they bring). Throws FileError; before the step's marker both
// files stay as they were.
void GemVarerOgVaregrupper(const QString& mappe, const QStringList& vareListe, const QStringList& grupper);

// Adds a group made in this set to the linked next year's groups ("Varegrupper" of its
// "regnskab.dat"), unless it has one of that name (letter case ignored). When the group is not
// there afterwards the user is told: the next year's folder could not be found, or the group not
// written there. Whether it is there is judged by the stored names themselves (one of them equals
// it, letter case ignored), not by the text containing it.
void KopierVaregruppeTilNytAar(const QString& nytAarMappe, const QString& gruppe, BeskedSvarer& svarer);
// True when the linked next year's "varer.dat" holds an item with that number (letter case
// ignored). A missing or unreadable file gives false and, unless stille, an error through svarer.
bool VarenrFindesINytAar(const QString& nytAarMappe, const QString& varenr, bool stille, BeskedSvarer& svarer);
// Adds a new item's record line to the linked next year's "varer.dat" at its sorted place (the file
// written whole). A missing next year or a failed read or write is told through svarer; false then.
bool KopierVareTilNytAar(const QString& nytAarMappe, const QString& varenr, const QString& linje,
                         BeskedSvarer& svarer);

// The items of a fixed stock node, in list order: 0 every item with stock control, 1 stock at or
// below the minimum with or without the reserved, 2 only with the reserved counted, 3 below the
// minimum on stock alone.
QStringList Lagerudvalg(const QStringList& vareListe, int art);
// The lines whose group (field 8) is exactly gruppe.
QStringList VarerIGruppe(const QStringList& vareListe, const QString& gruppe);

// One row of the item list as shown.
struct TVareraekke {
    // Caption and the eleven sub-items: number, name, unit, purchase price, sales price, stock,
    // back order, reserved, ordered, sold, supplier, webshop.
    QStringList celler;
    // The prices in other currencies: currency code (at most three characters) and price text.
    QList<std::pair<QString, QString>> valutapriser;
    // The state picture: -1 none, 1 above minimum with the reserved, 2 minimum reached only with
    // the reserved counted, 3 below minimum.
    int tilstand = -1;
};
// The rate of a currency (price of 100 units in the base currency); none when unknown.
using VareKurs = std::function<std::optional<double>(const QString& valuta)>;
TVareraekke VisVare(const QString& linje, const QString& basisvaluta, const VareKurs& kurs);

// Sorting the shown items by a list column: the record field the column shows (column 12 and on:
// field 14, the price in that column's currency).
int VaresorteringsFelt(int kolonne);
// How a field compares: 0 text without case, 1 whole number, 2 amount, 3 date (as an amount).
int VaresorteringsArt(int felt);
// Sorts lines by a field in a direction; for field 14 valuta names the currency whose price
// counts. A stable sort, so equal keys keep their order.
void SorterVareliste(QStringList& linjer, int felt, bool faldende, const QString& valuta = QString());

// The delete check of one item (index in VareListe): an item with stock above 0 is refused with a
// message; otherwise its line leaves the search result and, in a set with a webshop, a webshop
// item's number is queued in varer.WebshopSletninger. True when it may go.
bool KanSletteVare(const QString& varenr, const QString& navn, int indeks, VareLister& varer, bool webshop,
                   BeskedSvarer& svarer);
// Deletes the selected items (the record line of each row) after the questions: "Ønsker du at
// slette ...?", and for more than one a second confirmation. Each row's own record is found as the
// same line of VareListe (never by its number, which another item may have too) and goes only
// when KanSletteVare allows it. Gives the number deleted; 0 when the user said no.
int SletValgteVarer(const QStringList& valgte, VareLister& varer, bool webshop, BeskedSvarer& svarer);
// The items whose field felt (8 group, 10 supplier) equals the key (case counts), as indexes of
// VareListe from the last to the first; none for an empty key, which names no group or supplier.
std::vector<int> VarerMedFelt(int felt, const QString& noegle, const QStringList& vareListe);
// Deletes the given items (indexes of VareListe, as VarerMedFelt gives them), or none: all of them
// are checked first, and the first with stock above 0 (in the given order) is told through svarer
// and keeps every item. Gives the number deleted.
int SletVarer(const std::vector<int>& indekser, VareLister& varer, bool webshop, BeskedSvarer& svarer);

// Moves items into a group: each line is looked up in VareListe as the exact line, and a found
// record is repaired and gets the group in field 8; the same line in the search result follows it.
// A line no longer in the list is passed over. Gives the number moved.
int FlytVarerTilGruppe(const QStringList& linjer, const QString& gruppe, VareLister& varer);

// A stock field as the delete check reads it: empty 0, not a decimal number the lowest integer.
double VareBeholdning(const QString& felt);

} // namespace kvist
