#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "foundation/faktura_rec.h"

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
class QPalette;
class QStandardItemModel;
class QTreeView;
class QWidget;

namespace kvist {

// Helpers over the program's list views. A list view here is any Qt item view over a table-like
// model: an item is a row, its caption the text of column 0 and its sub-item n the text of column
// n + 1.

// Selects, focuses and scrolls to the first row whose caption is exactly text; false when none.
bool VaelgListePunkt(const QString& text, QAbstractItemView* view);
// With two or more rows selected, keeps only the first selected one and makes it current.
void BeholdEnMarkering(QAbstractItemView* view);
// The first row whose sub-item `column` (model column column + 1) equals text exactly; -1 when none.
int FindListePunktIKolonne(const QString& text, QAbstractItemView* view, int column);
// Focuses the view and selects every row; nothing when it is empty.
void MarkerAlle(QAbstractItemView* view);
// Redraws the visible rows (a view over a list that changed behind its model).
void OpdaterSynligeRaekker(QAbstractItemView* view);
// Moves the row one place up or down in a QStandardItemModel-backed view and selects it there.
// Gives the row's new index (the same row when it cannot move).
int MoveListItem(QAbstractItemView* view, int row, bool up);
// The rows as comma-text lines (caption, then sub-items), with the column captions first when asked.
QStringList ListeViewTilLinjer(QAbstractItemView* view, bool withHeader);
// The same lines as one comma text.
QString ListeViewTilTekst(QAbstractItemView* view, bool withHeader);
// For drawing a row whose caption is a date: the normal text colour when the date is on or after
// `date`, else the grey text colour; an invalid colour (leave the row as it is) when the caption is
// no date.
QColor GraaFoerDato(const QString& caption, double date, const QPalette& palette);
// True when a node with exactly that text exists at the level (0 the top level; -1 any level).
bool TraeHarTekst(const QString& text, const QAbstractItemModel* tree, int level);

// Default column widths of the list pages, from the fonts in use so that nothing is cut: the width a
// column needs to show its title (with the sort mark) in the header's font and the sample value in
// the view's font, with the style's margins; never less than minimum.
int KolonnebreddeFraSkrift(const QAbstractItemView* view, const QString& titel, const QString& proeve,
                           int minimum = 0);
// The width of a page's tree pane that shows every name of the tree whole as it stands (the
// widest with its indentation and branch mark, the frame and room for a vertical scroll bar);
// never less than minimum. Trees of nodes the user names or the program fills in call it again
// after each fill, as long as the user has not set the pane's width.
int TraepanelBredde(const QTreeView* trae, int minimum);
// Samples of the widest values the lists show: an amount, a date, a number.
QString ProeveBeloeb();
QString ProeveDato();
QString ProeveNummer();

// Shift+F10 and the menu key open the view's own pop-up menu (a view whose context menu policy is
// Qt::CustomContextMenu) at its current row, as the right mouse button does over that row.
void TastaturMenu(QAbstractItemView* view);

// Copies a menu entry into a menu: a separator (or the caption "-") gives a separator, any other
// entry is the same action (caption, handler, shortcut, icon, data and check group with it).
QAction* KopierMenupunkt(QAction* source, QMenu* target);
// With first set the entries 0 to count-1 are shown and the rest hidden; without it the reverse.
void VisMenupunkter(QMenu* menu, int count, bool first);
// Every action without a hint gets its caption (without its first "..." and access-key marks) as
// tooltip and status text.
void SaetHints(const QList<QAction*>& actions);
// A non-blank field name becomes the label's caption with ":" in the window's normal font; a blank
// one shows "Klik for feltnavn" underlined in blue.
void SaetFeltnavnEtiket(const QString& fieldName, QLabel* label);
// Every child control takes the control's enabled state, through every level.
void SaetUnderkontrollerAktive(QWidget* control);

// Account statements in another language or currency. The source's columns and rows are copied
// into the target model first.
// In the column "Tekst" a leading "F" or "K" followed by digits becomes label 0 or 1 of the
// language's label set and a blank.
void OversaetBilagstekster(const QAbstractItemModel* source, QStandardItemModel* target, int language);
// Converts an account statement into a currency by each document's exchange rate: the document
// number is read from the text column ("F123 ..."), the debit and credit columns become
// amount x 100 / rate and the balance column their running total. Lines of documents in another
// currency are left out (unless the base currency is asked for). False after telling the user when
// a line's document cannot be found; the target is then incomplete.
bool KontoudtogIValuta(const QAbstractItemModel* source, QStandardItemModel* target,
                       const std::vector<TFakturaRec>& headers, const QString& currency,
                       const QString& baseCurrency);

} // namespace kvist
