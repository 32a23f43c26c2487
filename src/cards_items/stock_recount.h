#pragma once

#include <QList>
#include <QString>

namespace kvist {

class BeskedSvarer;
struct VareLister;

// One unposted order (a document with invoice number 0) as the recount of reserved and ordered
// quantities takes it: its kind (0 sale, 1 sales credit note, 2 purchase, 3 purchase credit note;
// any other kind reserves nothing) and its lines, the comma text of the document's lines.
struct TAabenOrdre {
    int Art = 0;
    QString Linjer;
};

// Asks whether the reserved and ordered quantities are to be recounted from the open orders;
// true on Yes.
bool SpoergOpdaterLager(BeskedSvarer& svarer);

// Applies a document's lines to the items' reserved (sales) or ordered (purchases) quantities:
// field 16 or 17 of each line's item changes by the line's quantity (an empty quantity is 1), and
// a line asking for its bill of materials is expanded into its components, at most four levels
// deep; a deeper or circular bill of materials is told through svarer and that level ends. A
// changed item's line is replaced in VareListe and in VisteVarer. Lines without an item number,
// or of an unknown item, are passed over. A quantity that is not a number throws ConversionError
// before any item has changed. The stock engine's reserve mode (stock_engine.h).
void ReserverLinjer(const QString& linjer, int art, VareLister& varer, BeskedSvarer& svarer, int niveau = 0);

// The recount: every item is repaired and gets reserved and ordered "0"; then the lines of each
// open order are applied (ReserverLinjer), in the order given. An order whose quantity cannot be
// read throws ConversionError and leaves the items as they were. The caller marks the items
// changed and shows them again.
void OpdaterReserveretOgBestilt(const QList<TAabenOrdre>& ordrer, VareLister& varer, BeskedSvarer& svarer);

} // namespace kvist
