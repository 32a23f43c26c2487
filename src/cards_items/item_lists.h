#pragma once

#include <QHash>
#include <QStringList>

namespace kvist {

// Item numbers (letter case ignored) to the index of their first line in a list of item lines, for
// routines that look up many items at once. It checks every answer against the list it is given,
// so a list changed since it was built only costs a rebuild: a hit whose line no longer carries
// the number, or a miss, builds it again from the list (a miss at most once per Find).
class TVareIndeks {
public:
    // As FindVare (item_records.h): the first line whose number equals varenr; -1 when none.
    int Find(const QStringList& vareListe, const QString& varenr);

private:
    void byg(const QStringList& vareListe);
    QHash<QString, int> m_indeks;
    const void* m_data = nullptr; // the list's data when built: a hint, every hit is checked anyway
    qsizetype m_antal = -1;
};

// The items of one open set as the pages share them: filled when the set is opened, emptied when
// it is closed.
struct VareLister {
    QStringList VareListe;         // all item lines
    QStringList VisteVarer;        // the lines shown in the item list
    QStringList VareSoegeresultat; // the lines the last search found
    int AntalFasteVarenoder = 0;   // fixed nodes after the item groups (5 with stock control, else 1)
    // Numbers of deleted webshop items, moved into the set's queue for the webshop
    // (webshop_queue.h) when the items are next written.
    QStringList WebshopSletninger;
    // Number lookup for the stock engine; holds no data of its own.
    TVareIndeks Indeks;
};

} // namespace kvist
