#pragma once

#include <QStringList>

namespace kvist {

// The items of one open set as the pages share them: filled when the set is opened, emptied when
// it is closed.
struct VareLister {
    QStringList VareListe;         // all item lines
    QStringList VisteVarer;        // the lines shown in the item list
    QStringList VareSoegeresultat; // the lines the last search found
    int AntalFasteVarenoder = 0;   // fixed nodes after the item groups (5 with stock control, else 1)
    // Numbers of deleted webshop items, waiting to be taken off the webshop by its next transfer.
    QStringList WebshopSletninger;
};

} // namespace kvist
