#pragma once

// Invoiceable activities to sales orders: each activity becomes an order row with its item and,
// for hourly work, its hours as quantity (a fixed-price activity counts 1); activities with the
// same item, customer and case are gathered into one row, and each activity may add a text row
// with its name and period. The rows become new orders, one per customer (documents/orders.h), or
// lines appended to an unposted order. The lines keep the activity numbers, so storing the order
// marks the activities transferred (TOrdreKontekst::OpdaterAktiviteter).

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;
struct TOrdreKontekst;

// The order rows made from activity lines, and what was left out and why.
struct TAktOrdreRaekker {
    QStringList Raekker; // comma texts of 26 fields: 0 card, 2 item, 3 text, 5 quantity, 20 case, 21 activities
    int IkkeFakturerbare = 0;
    int AlleredeOverfoert = 0; // transferred or invoiced before
    int UgyldigtInterval = 0;  // hourly with an end not after its start
    int Sprunget() const { return IkkeFakturerbare + AlleredeOverfoert + UgyldigtInterval; }
};

// The rows of the activity lines: with forskellige the lines are taken in order of customer; walked
// from the last to the first, each item row is followed by its activity's text row (the name, the
// period, both, or empty by the two options); a gathered activity adds its quantity and number to
// the row it joins and its text row directly under it. A line without customer is billed to
// valgtDebitor.
TAktOrdreRaekker AktiviteterTilOrdreRaekker(QStringList linjer, bool forskellige, const QString& valgtDebitor,
                                            bool medNavn, bool medPeriode);

// The dialog's info line: the number of activities and to whom they go.
QString AktTilOrdreInfo(int antal, int udenDebitor, bool forskellige, const QString& kortnavn);

// What the options dialog is given and gives back.
struct TAktTilOrdreValg {
    QString Info;
    bool VisOverfoerTil = true;  // new or existing order may be chosen
    bool VisDebitor = false;     // a customer for the activities without one must be named
    bool VisAngivDebitor = false;
    qint64 EnsKortnr = 0;        // the one customer of all activities (card number), 0 when none
    // The answer.
    qint32 OrdreId = 0;          // an existing order chosen, 0 for new orders
    QString Debitor;             // the card number named for activities without customer
    bool MedNavn = false, MedPeriode = false;
};

// What the transfer needs of the open set and the window.
struct TAktTilOrdreKontekst {
    TOrdreKontekst* Ordre = nullptr;
    std::function<QString(const QString& kortnr)> Kortnavn;
    // Shows the options dialog; false when it was cancelled.
    std::function<bool(TAktTilOrdreValg&)> VisDialog;
    // The id of the newest sales document (status "SidsteSFakID").
    std::function<qint32()> NyesteSalgsbilag;
    // Opens a sales document in the editor.
    std::function<void(const TFakturaRec&)> RedigerBilag;
};

// Transfers the activity lines (OverfoerAktiviteterTilOrdre): udenDebitor of them have no customer,
// forskellige tells that their customers differ. Nothing is made when the dialog is cancelled or
// the user stops at the list of activities left out. Gives the number of orders made or changed.
// Throws FileError when a document cannot be written (an existing order is then left as it was).
int OverfoerAktiviteterTilOrdre(const QStringList& linjer, int udenDebitor, bool forskellige,
                                TAktTilOrdreKontekst& k, BeskedSvarer& svarer);

// Appends the rows as lines to the unposted sales order ordreId, adding their amounts and VAT to its
// header (FoejTilOrdre); the lines added reserve their items, as the lines of every order stored
// do, and the activities they name are transferred to the order. The order's header and lines, the
// items and the activities are written under one marker (GemBilagsaendring): once it is written the
// change is finished, now or by the next opening. False, with nothing written, when the order is
// not in the list. Throws FileError when nothing could be written; the files are then as before.
// A fault after the marker is told through svarer. linjer: all the order's lines after.
bool FoejRaekkerTilOrdre(qint32 ordreId, const QStringList& raekker, TOrdreKontekst& k, BeskedSvarer& svarer,
                         TFakturaRec& rec, QString& linjer);

} // namespace kvist
