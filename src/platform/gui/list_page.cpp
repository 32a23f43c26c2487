#include "platform/gui/list_page.h"

#include <QHeaderView>
#include <QTreeView>

#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "platform/gui/column_widths.h"
#include "platform/gui/list_page_texts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

QTreeView* TListeside::LavListe(const QString& navn, QAbstractItemModel* model, QWidget* foraelder) {
    return OpsaetListe(new QTreeView(foraelder), navn, model);
}

QTreeView* TListeside::OpsaetListe(QTreeView* liste, const QString& navn, QAbstractItemModel* model) {
    m_liste = liste;
    m_liste->setObjectName(navn);
    model->setParent(m_liste);
    m_liste->setModel(model);
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->header()->setSectionsClickable(true);
    m_liste->header()->setSortIndicatorShown(false);
    m_liste->header()->setStretchLastSection(false);
    return m_liste;
}

bool TListeside::HarRaekker() const {
    return m_liste && m_liste->model() && m_liste->model()->rowCount() > 0;
}

void TListeside::SaetKolonnebredder(int antal, std::function<int(int)> standard, TKolonnelager lager) {
    // A list that keeps hidden columns as 0 also takes a column dragged to no width as hidden.
    m_bredder = new TListekolonner(m_liste, antal, std::move(standard), lager.OgsaaNul);
    m_lager = std::move(lager);
}

void TListeside::LaesKolonnebredder(const TRegIni& reg) {
    if (m_bredder) m_bredder->Laes(reg, m_lager.Sektion, m_lager.Praefiks);
}

void TListeside::SkrivKolonnebredder(TRegIni& reg) const {
    if (m_bredder) m_bredder->Skriv(reg, m_lager.Sektion, m_lager.Praefiks, m_lager.OgsaaNul);
}

bool TListeside::KanGemmeIFil() const {
    return GemIFil && HarRaekker();
}

void TListeside::GemListeIFil() {
    GemIFil();
}

BeskedSvarer& TListeside::Svarer() const {
    return AktivBeskedSvarer();
}

bool TListeside::Kan(TFaellesHandling h) const {
    if (!ListeAaben()) return false;
    switch (h) {
    case TFaellesHandling::MarkerAlt:
        return HarRaekker();
    case TFaellesHandling::GemIFil:
        return KanGemmeIFil();
    case TFaellesHandling::Udskriv:
        return Udskriv && KanUdskrive();
    case TFaellesHandling::Opdater:
        return true;
    default:
        return KanEgen(h);
    }
}

void TListeside::Udfoer(TFaellesHandling h) {
    switch (h) {
    case TFaellesHandling::MarkerAlt:
        MarkerAlle(m_liste);
        break;
    case TFaellesHandling::GemIFil:
        GemListeIFil();
        break;
    case TFaellesHandling::Udskriv:
        Udskriv();
        break;
    case TFaellesHandling::Opdater:
        OpdaterListe();
        break;
    default:
        UdfoerEgen(h);
        break;
    }
}

void TListeside::Soeg(const QString& tekst) {
    if (!KanSoege()) return;
    Timeglas timeglas;
    const QString titel = txt::Udfyld(txt::SoegningPaa(), {tekst, Titel()});
    const QStringList fundet = Soegefund(tekst);
    if (fundet.isEmpty()) {
        Svarer().Besked(txt::IntetResultat(), txt::Soegning(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    VisSoegefund(fundet, titel);
}

} // namespace kvist
