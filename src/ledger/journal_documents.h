#pragma once

// A sales or purchase document put into a journal line: its number in the invoice cell, the
// collective account of its customer's or supplier's group, the open amount (with a second line for
// an exchange-rate difference) and a text made from the document.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "foundation/document_lists.h"
#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;
class TIniStrList;
class TKladde;

// What an insertion reads of the open set besides the journal.
struct TFakturaIndsaettelse {
    // The collective account of the group of the card holding a debtor or creditor number; 0 none.
    std::function<qint64(quint32 debKredNr)> Samlekonto;
    // The name of the card holding a debtor or creditor number; empty when none.
    std::function<QString(qint64 debKredNr)> Kortnavn;
    // The set's accounts for exchange-rate differences on sales and purchases (empty: none).
    QString KursDifSalg, KursDifKoeb;
    // "Overskriv eksisterende tekst ved fakturaindsættelse".
    bool OverskrivTekst = false;
};

// Kinds 0 and 1 (and offers) are sales documents, 2 and 3 purchase documents.
bool ErSalgsbilag(const TFakturaRec& bilag);

// The document's text: "F12", "K12", "KF12/KB77" or "KK12/KB77", a blank and the card's name, at
// most 40 characters.
QString FakturaTekst(const TFakturaRec& bilag, const QString& kortnavn);

// The open amount in the base currency: the open amount times the rate per 100, halves away from
// zero.
qint64 AabentBeloebIGrundvaluta(const TFakturaRec& bilag);

// Inserts the document into the journal's line row. The user is told when the account is replaced
// by the collective account and asked about an exchange-rate difference. Returns the row of the
// line added for the difference, 0 when none was added. Nothing is done for a row outside the
// journal.
int IndsaetFakturaIKladde(TKladde& kladde, int row, const TFakturaRec& bilag, const TFakturaIndsaettelse& k,
                          BeskedSvarer& svarer);

// The collective account of a debtor or creditor number: the first card whose debtor number (card
// field 19) is the number gives "Samlekonto" of its debtor group (field 10) in the set's ini text,
// else the first whose creditor number (field 20) is it gives that of its creditor group (field 11).
// 0 when no card holds the number or its group has none.
qint64 SamlekontoForDebKredNr(const QStringList& kortListe, const TIniStrList& ini, qint64 debKredNr);

// The debtor (card field 19) or creditor number (field 20) of the first card whose number (field
// 0) is kortnr; 0 when no card has it or the field is not a number.
qint64 DebitornrForKort(const QStringList& kortListe, qint64 kortnr);
qint64 KreditornrForKort(const QStringList& kortListe, qint64 kortnr);

// The free-text search among unpaid documents: the lines "id=text" of the documents' texts and then
// those of their lines, matched without regard to case (the id counts as text). A line gives the
// first document with its id, unless that has no id, no invoice number or nothing open, or a
// document with the same invoice number was found already. Gives the documents' indices in bilag,
// in the order found.
std::vector<size_t> SoegUbetalteBilag(const TFakturaListe& bilag, const QStringList& tekster,
                                      const QStringList& linjer, const QString& soegetekst);

} // namespace kvist
