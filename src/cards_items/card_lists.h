#pragma once

#include <QStringList>

#include "cards_items/card_groups.h"
#include "foundation/text_lists.h"

namespace kvist {

// The card index of one open set as the pages share it: filled when the set is opened, emptied
// when it is closed.
struct KortLister {
    QStringList KortListe;             // all card lines
    QStringList VisteKort;             // the lines shown in the card list (index = list item)
    QStringList KortSoegeresultat;     // the lines the last search found
    SortedTextList BrugteKortnr;       // card numbers in use
    SortedTextList BrugteDebKredKonti; // debtor/creditor numbers in use
    TKortgrupper Grupper;              // the groups of the card tree and the general groups' members
    QString ValgtGruppe;               // status.dat "Gruppe" as read at opening: the node to select
};

} // namespace kvist
