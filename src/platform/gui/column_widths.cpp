/*
 * Keeps a wanted width for each column apart from what the header shows at the moment, so hiding a
 * column does not lose its width. Widths come from the defaults, Laes, SaetBredde or the user's
 * drag, and reach the view only through Anvend, so a caller runs Anvend after changing them.
 */
#include "platform/gui/column_widths.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

#include "platform/gui/figure_widths.h"
#include "platform/reg_ini.h"

namespace kvist {

TListekolonner::TListekolonner(QTreeView* liste, int antal, std::function<int(int)> standard, bool nulSkjuler)
    : QObject(liste), m_liste(liste), m_standard(std::move(standard)) {
    for (int k = 0; k < antal; ++k)
        m_bredder.push_back(m_standard(k));
    // A section the user resizes keeps its width; hiding a section (its size going to 0) does not
    // count unless nulSkjuler, nor do the widths put on by Anvend.
    connect(m_liste->header(), &QHeaderView::sectionResized, this, [this, nulSkjuler](int k, int, int ny) {
        if (m_anvender || k < 0 || k >= int(m_bredder.size()) || m_liste->isColumnHidden(k)) return;
        if (ny <= 0 && !nulSkjuler) return;
        m_bredder[size_t(k)] = std::max(0, GivetKolonnebredde(m_liste, k));
    });
}

void TListekolonner::Anvend(bool detaljer, const std::function<bool(int)>& skjult) {
    // Set before the first change below, because the header sends sectionResized while these calls
    // run and the handler would store those sizes as the user's.
    m_anvender = true;
    for (int k = 0; k < int(m_bredder.size()); ++k) {
        const int b = m_bredder[size_t(k)];
        // With widths 120, 80 and 0 and detaljer false, only column 0 shows; the 80 stays in
        // m_bredder for the next call with detaljer true.
        const bool ud = b <= 0 || (k > 0 && !detaljer) || (skjult && skjult(k));
        m_liste->setColumnHidden(k, ud);
        if (!ud) m_liste->setColumnWidth(k, b);
    }
    m_anvender = false;
}

int TListekolonner::Bredde(int kolonne) const {
    return kolonne >= 0 && kolonne < int(m_bredder.size()) ? m_bredder[size_t(kolonne)] : 0;
}

void TListekolonner::SaetBredde(int kolonne, int bredde) {
    if (kolonne >= 0 && kolonne < int(m_bredder.size())) m_bredder[size_t(kolonne)] = std::max(0, bredde);
}

void TListekolonner::Laes(const TRegIni& reg, const QString& sektion, const QString& praefiks) {
    for (int k = 0; k < int(m_bredder.size()); ++k)
        m_bredder[size_t(k)] =
            std::max(0, int(reg.readInteger(sektion, praefiks + QString::number(k), m_standard(k))));
}

void TListekolonner::Skriv(TRegIni& reg, const QString& sektion, const QString& praefiks, bool ogsaaNul) const {
    // Without ogsaaNul a column at 0 leaves its key untouched.
    for (int k = 0; k < int(m_bredder.size()); ++k)
        if (ogsaaNul || m_bredder[size_t(k)] > 0)
            reg.writeInteger(sektion, praefiks + QString::number(k), m_bredder[size_t(k)]);
}

} // namespace kvist
