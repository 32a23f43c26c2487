#include "platform/gui/list_page.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "platform/gui/column_widths.h"
#include "platform/gui/list_page_texts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

TListeside::TListeside(QWidget* parent) : TSide(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ny) {
        if (!QApplication::activePopupWidget() && !qobject_cast<QMenu*>(ny) && !qobject_cast<QMenuBar*>(ny))
            m_sidsteFokus = ny;
    });
}

// The focus moves while the page's own widgets are taken down: the page no longer follows it then.
TListeside::~TListeside() {
    disconnect(qApp, nullptr, this, nullptr);
}

QWidget* TListeside::SideFokus() const {
    QWidget* f = QApplication::focusWidget();
    if (QApplication::activePopupWidget() || qobject_cast<QMenu*>(f) || qobject_cast<QMenuBar*>(f))
        return m_sidsteFokus;
    return f;
}

void TListeside::SaetTrae(QAbstractItemView* trae, bool sletter) {
    m_trae = trae;
    m_traeSletter = sletter;
    m_trae->installEventFilter(this);
}

bool TListeside::eventFilter(QObject* o, QEvent* e) {
    // Entering a list with no row chosen chooses its top row, so Enter and Delete work at once; a
    // row chosen before stays (the view would only put its cursor on the first row, unchosen).
    if (e->type() == QEvent::FocusIn && o && o == m_liste && m_liste->model() &&
        m_liste->model()->rowCount(m_liste->rootIndex()) > 0 && !m_liste->currentIndex().isValid()) {
        QModelIndex top = m_liste->indexAt(QPoint(1, 1));
        if (!top.isValid()) top = m_liste->model()->index(0, 0, m_liste->rootIndex());
        m_liste->selectionModel()->setCurrentIndex(top.siblingAtColumn(0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (e->type() == QEvent::KeyPress && o && (o == m_liste || o == m_trae) &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
        const int tast = static_cast<QKeyEvent*>(e)->key();
        if (tast == Qt::Key_Escape && SoegeresultatValgt()) {
            ForladSoegeresultat();
            return true;
        }
        // Delete works on a selection in the list and on the chosen node in the tree, as "Slet"
        // (which asks first) does for what has the focus.
        const bool valgt = o == m_liste ? m_liste->selectionModel() && m_liste->selectionModel()->hasSelection()
                                        : m_trae->currentIndex().isValid();
        if (tast == Qt::Key_Delete && valgt && (o == m_liste || m_traeSletter) && Kan(TFaellesHandling::Slet)) {
            Udfoer(TFaellesHandling::Slet);
            return true;
        }
        // Enter on a selection in the list opens it, as a double click does (a page whose Enter
        // does something else takes the key before it gets here).
        if ((tast == Qt::Key_Return || tast == Qt::Key_Enter) && o == m_liste && valgt) {
            if (Kan(TFaellesHandling::Egenskaber)) Udfoer(TFaellesHandling::Egenskaber);
            return true;
        }
    }
    return TSide::eventFilter(o, e);
}

QTreeView* TListeside::LavListe(const QString& navn, QAbstractItemModel* model, QWidget* foraelder) {
    return OpsaetListe(new QTreeView(foraelder), navn, model);
}

QTreeView* TListeside::OpsaetListe(QTreeView* liste, const QString& navn, QAbstractItemModel* model) {
    m_liste = liste;
    m_liste->setObjectName(navn);
    m_liste->installEventFilter(this);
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
