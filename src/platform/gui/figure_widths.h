#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;
class QHeaderView;
class QLineEdit;
class QTreeView;

namespace kvist {

// Widths measured against what a control shows, so that a figure is never cut: a column or field
// is as wide as the widest value it holds (or can hold); where a column must still give way, it is
// a text column, whose text then ends in "…".

// The width a cell of the view needs to show the text whole in the view's font: the text and the
// style's margins on either side, as the view's items are drawn.
int CellebreddeTil(const QAbstractItemView* view, const QString& tekst);
// The width a header section needs to show the title whole (with room for a sort mark).
int TitelbreddeTil(const QHeaderView* header, const QString& titel);
// The widest text of the column over the rows foerste to sidste of the view's model (-1: the
// last), as a cell width; 0 for a column without text.
int IndholdsbreddeForKolonne(const QAbstractItemView* view, int kolonne, int foerste = 0, int sidste = -1);
// A column's width is either given (by the program, from the settings or its design, or by the
// user dragging its edge) or a widening past the given width for the values it shows. The functions
// below widen; every other width set on a column is a given one. The settings store a column's
// given width (GivetKolonnebredde), so that a column widened once for a large figure does not open
// that wide ever after.

// The width the column of a tree or table view was given: its width when it is not widened for
// its values (0 for a hidden column, as its width).
int GivetKolonnebredde(const QAbstractItemView* view, int kolonne);
// Widens a column of a tree or table view so that every text it holds in those rows shows whole;
// never narrows it (a width the user gave stays when it is enough). A hidden column, or one of no
// width, stays as it is.
void UdvidKolonneTilIndhold(QAbstractItemView* view, int kolonne, int foerste = 0, int sidste = -1);
// Puts a column at its given width or behov, whichever is more: behov is what every value the
// column shows needs, so a column widened for a value no longer shown gives way back.
void TilpasKolonneTil(QAbstractItemView* view, int kolonne, int behov);
// Shows a column of a tree or table view at most hoejst wide, keeping the width it was given: a
// text column of a list left too little room, whose texts then end in "…". With room for the given
// width again it is put back at that; a width given it meanwhile is its given width.
void VisKolonneHoejst(QAbstractItemView* view, int kolonne, int hoejst);
// Keeps the figure columns of a tree or table view (those erTal says yes to) as wide as their
// widest text from now on: after every change of the model's rows or data, and after every width
// the program or the user gives a column, once control is back in the event loop (so that a width
// restored right after a fill cannot cut a figure). The widest text is measured once per change,
// not per width; a column widened for a value gives way back to its given width once the values
// shown since the model was last filled anew no longer need it.
void HoldTalHele(QAbstractItemView* view, std::function<bool(int kolonne)> erTal);
// The text column of a list gets its wanted width where the other columns (the figures) leave
// room for it in the viewport, else what they leave, down to minimum, so that the figures stay in
// sight; its texts then end in "…". Called again when the list or its contents change size.
void GivPladsTilTal(QTreeView* view, int tekstkolonne, int oensket, int minimum);
// A one-line field at least as wide as it must be to show the sample whole.
void SaetMindstebreddeTil(QLineEdit* felt, const QString& proeve);

// The widest amount text of a value up to stoerste øre either side ("-99.999.999,99" for
// 9.999.999.999): the sample a column is sized from when it can hold any such amount.
QString BredesteBeloebTekst(qint64 stoersteOere);

} // namespace kvist
