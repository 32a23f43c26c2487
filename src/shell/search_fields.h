#pragma once

#include <QString>
#include <array>
#include <vector>

namespace kvist {

// The fields the find box of the list pages searches, per kind of record: each entry is the
// record's field number and the caption shown in the search-field dialog, in the dialog's order.
struct TSoegefelt {
    int Nr;
    QString Tekst;
};

enum SoegeFane {
    sfBilagHeader = 0, // "Bilag - Header": document text records
    sfBilagLinjer,     // "Bilag - Linjer": document lines
    sfKartotek,
    sfVarer,
    sfSager,
    sfAktiviteter,
    AntalSoegeFaner
};

QString SoegeFaneTitel(int fane);
const std::vector<TSoegefelt>& SoegeFelter(int fane);
// The tab that belongs to a page of the main window (documents, cards, items, cases, activities);
// -1 for any other page.
int SoegeFaneForSide(int side);

// A 64-bit field mask with bit n set for every ticked entry whose field number is n; 0 when none.
qint64 Feltmaske(const std::vector<TSoegefelt>& felter, const std::vector<bool>& valgt);

// The choices of the search-field dialog: which entries of each tab are ticked (all at the start)
// and, per tab, what the next "Vælg alt" gives every entry (false at the start, so the first press
// clears the tab and the next ticks it again).
class TSoegeVilkaar {
public:
    TSoegeVilkaar();

    bool Valgt(int fane, int indeks) const;
    void SaetValgt(int fane, int indeks, bool valgt);
    const std::vector<bool>& ValgteFelter(int fane) const { return m_valgt.at(size_t(fane)); }
    // "Vælg alt" on a tab.
    void VaelgAlt(int fane);
    bool VaelgAltTilstand(int fane) const { return m_vaelgAltTilstand.at(size_t(fane)); }

    qint64 Maske(int fane) const { return Feltmaske(SoegeFelter(fane), ValgteFelter(fane)); }

private:
    std::array<std::vector<bool>, AntalSoegeFaner> m_valgt;
    std::array<bool, AntalSoegeFaner> m_vaelgAltTilstand{};
};

} // namespace kvist
