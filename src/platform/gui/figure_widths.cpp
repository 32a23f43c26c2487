#include "platform/gui/figure_widths.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <climits>

#include "foundation/amounts.h"

namespace kvist {

int CellebreddeTil(const QAbstractItemView* view, const QString& tekst) {
    // An item's text keeps the focus frame's margin and one pixel on either side; a figure drawn
    // in a width of fractions of a pixel gets two more.
    const QStyle* s = view->style();
    const int margen = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(tekst) + 2 * margen + 2;
}

int TitelbreddeTil(const QHeaderView* header, const QString& titel) {
    if (titel.isEmpty()) return 0;
    const QStyle* s = header->style();
    return header->fontMetrics().horizontalAdvance(titel) + 2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
           s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
}

int IndholdsbreddeForKolonne(const QAbstractItemView* view, int kolonne, int foerste, int sidste) {
    const QAbstractItemModel* m = view->model();
    if (!m) return 0;
    int tekst = 0;
    QString bredeste;
    QModelIndex bredesteIndeks;
    const QFontMetrics fm = view->fontMetrics();
    if (sidste < 0 || sidste >= m->rowCount()) sidste = m->rowCount() - 1;
    for (int r = std::max(foerste, 0); r <= sidste; ++r) {
        const QString t = m->index(r, kolonne).data(Qt::DisplayRole).toString();
        if (t.isEmpty()) continue;
        if (const int b = fm.horizontalAdvance(t); b > tekst) {
            tekst = b;
            bredeste = t;
            bredesteIndeks = m->index(r, kolonne);
        }
    }
    if (bredeste.isEmpty()) return 0;
    // The item as drawn: also its picture in front of the text.
    return std::max(CellebreddeTil(view, bredeste), view->sizeHintForIndex(bredesteIndeks).width());
}

namespace {

QHeaderView* kolonnehoved(const QAbstractItemView* view) {
    if (auto* tree = qobject_cast<const QTreeView*>(view)) return tree->header();
    if (auto* table = qobject_cast<const QTableView*>(view)) return table->horizontalHeader();
    return nullptr;
}

const QString kGivneBredderNavn = QStringLiteral("kvistGivneBredder");

// The widths a header's sections were given, kept for the sections widened past them for the
// values shown. A width set on a section while it is not being widened (by the program or by the
// user dragging its edge) is its given width from then on; a section hidden or dragged shut, and
// shown again at its widened width, keeps the width it was given.
class GivneBredder : public QObject {
public:
    struct Udvidelse {
        int givet;
        int udvidet;
    };

    explicit GivneBredder(QHeaderView* hoved) : QObject(hoved), m_hoved(hoved) {
        setObjectName(kGivneBredderNavn);
        connect(hoved, &QHeaderView::sectionResized, this, [this](int k, int, int ny) {
            if (m_udvider) return;
            const auto it = m_udvidet.find(k);
            if (it != m_udvidet.end() && ny > 0 && ny != it->udvidet) m_udvidet.erase(it);
        });
        // Other sections, other widths.
        connect(hoved, &QHeaderView::sectionCountChanged, this, [this] { m_udvidet.clear(); });
    }

    static GivneBredder* Af(const QHeaderView* hoved) {
        if (!hoved) return nullptr;
        return dynamic_cast<GivneBredder*>(
            hoved->findChild<QObject*>(kGivneBredderNavn, Qt::FindDirectChildrenOnly));
    }

    int Givet(int k) const {
        const int nu = m_hoved->sectionSize(k);
        const auto it = m_udvidet.constFind(k);
        return it != m_udvidet.cend() && nu == it->udvidet ? it->givet : nu;
    }

    // Puts the width on the section; a width other than the given one is a widening.
    void Saet(int k, int givet, int bredde) {
        if (bredde == givet)
            m_udvidet.remove(k);
        else
            m_udvidet.insert(k, {givet, bredde});
        m_udvider = true;
        m_hoved->resizeSection(k, bredde);
        m_udvider = false;
    }

private:
    QHeaderView* m_hoved;
    QHash<int, Udvidelse> m_udvidet;
    bool m_udvider = false;
};

// At least behov wide, unless hidden or of no width; with tilbage, no wider than the column's
// given width or behov, whichever is more.
void saetTil(QAbstractItemView* view, int kolonne, int behov, bool tilbage) {
    QHeaderView* hoved = kolonnehoved(view);
    if (!hoved || kolonne < 0 || kolonne >= hoved->count() || hoved->isSectionHidden(kolonne)) return;
    const int nu = hoved->sectionSize(kolonne);
    if (nu <= 0) return;
    GivneBredder* givne = GivneBredder::Af(hoved);
    const int givet = givne ? givne->Givet(kolonne) : nu;
    const int bredde = tilbage ? std::max(givet, behov) : std::max(nu, behov);
    if (bredde == nu) return;
    if (!givne) givne = new GivneBredder(hoved);
    givne->Saet(kolonne, givet, bredde);
}

// The widths one view's figure columns need, kept up to date with its model.
class TalHolder : public QObject {
public:
    TalHolder(QAbstractItemView* view, std::function<bool(int)> erTal)
        : QObject(view), m_view(view), m_erTal(std::move(erTal)) {
        kobl(view->model());
        if (QHeaderView* h = kolonnehoved(view))
            connect(h, &QHeaderView::sectionResized, this, [this] { planlaeg(); });
        m_helt = true;
        planlaeg();
    }

private:
    void kobl(QAbstractItemModel* m) {
        if (!m) return;
        const auto helt = [this] {
            m_helt = true;
            planlaeg();
        };
        connect(m, &QAbstractItemModel::modelReset, this, helt);
        connect(m, &QAbstractItemModel::columnsInserted, this, helt);
        connect(m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& forfaelder, int a, int b) { raekker(forfaelder, a, b); });
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            raekker(a.parent(), a.row(), b.row());
        });
    }
    void raekker(const QModelIndex& forfaelder, int a, int b) {
        if (forfaelder.isValid()) return; // the lists show their rows at the top level
        m_fra = std::min(m_fra, a);
        m_til = std::max(m_til, b);
        planlaeg();
    }
    void planlaeg() {
        if (m_planlagt) return;
        m_planlagt = true;
        QMetaObject::invokeMethod(this, [this] { anvend(); }, Qt::QueuedConnection);
    }
    void anvend() {
        m_planlagt = false;
        const QAbstractItemModel* m = m_view->model();
        if (!m) return;
        if (m_helt) m_behov.clear();
        const int fra = m_helt ? 0 : m_fra;
        const int til = m_helt ? -1 : m_til;
        const bool nyt = m_helt || m_fra <= m_til;
        m_helt = false;
        m_fra = INT_MAX;
        m_til = -1;
        for (int k = 0; k < m->columnCount(); ++k) {
            if (!m_erTal(k)) continue;
            int& behov = m_behov[k];
            if (nyt) behov = std::max(behov, IndholdsbreddeForKolonne(m_view, k, fra, til));
            // The need is measured over every row since the last full count: a column widened
            // for a value no longer shown gives way back to the width it was given.
            saetTil(m_view, k, behov, true);
        }
    }

    QAbstractItemView* m_view;
    std::function<bool(int)> m_erTal;
    QHash<int, int> m_behov;
    bool m_helt = false;
    bool m_planlagt = false;
    int m_fra = INT_MAX;
    int m_til = -1;
};

} // namespace

void UdvidKolonneTilIndhold(QAbstractItemView* view, int kolonne, int foerste, int sidste) {
    saetTil(view, kolonne, IndholdsbreddeForKolonne(view, kolonne, foerste, sidste), false);
}

void TilpasKolonneTil(QAbstractItemView* view, int kolonne, int behov) {
    saetTil(view, kolonne, behov, true);
}

void VisKolonneHoejst(QAbstractItemView* view, int kolonne, int hoejst) {
    QHeaderView* hoved = kolonnehoved(view);
    if (!hoved || kolonne < 0 || kolonne >= hoved->count() || hoved->isSectionHidden(kolonne)) return;
    const int nu = hoved->sectionSize(kolonne);
    GivneBredder* givne = GivneBredder::Af(hoved);
    const int givet = givne ? givne->Givet(kolonne) : nu;
    const int bredde = std::min(givet, std::max(0, hoejst));
    if (bredde == nu) return;
    if (!givne) givne = new GivneBredder(hoved);
    givne->Saet(kolonne, givet, bredde);
}

int GivetKolonnebredde(const QAbstractItemView* view, int kolonne) {
    const QHeaderView* hoved = kolonnehoved(view);
    if (!hoved || kolonne < 0 || kolonne >= hoved->count()) return 0;
    const GivneBredder* givne = GivneBredder::Af(hoved);
    return givne ? givne->Givet(kolonne) : hoved->sectionSize(kolonne);
}

void HoldTalHele(QAbstractItemView* view, std::function<bool(int kolonne)> erTal) {
    new TalHolder(view, std::move(erTal));
}

void GivPladsTilTal(QTreeView* view, int tekstkolonne, int oensket, int minimum) {
    const QHeaderView* hoved = view->header();
    // The last column shown is the one a list stretches.
    int sidste = -1;
    for (int v = hoved->count() - 1; v >= 0 && sidste < 0; --v)
        if (!hoved->isSectionHidden(hoved->logicalIndex(v))) sidste = hoved->logicalIndex(v);
    int andre = 0;
    for (int k = 0; k < hoved->count(); ++k) {
        if (k == tekstkolonne || hoved->isSectionHidden(k)) continue;
        // A stretched last column is as wide as the room left, but never narrower than the width
        // it was given: it is given what it shows, and counts by that.
        if (k == sidste && hoved->stretchLastSection() && k != tekstkolonne) {
            const int behov = std::max(IndholdsbreddeForKolonne(view, k),
                                       TitelbreddeTil(hoved, view->model()->headerData(k, Qt::Horizontal).toString()));
            if (behov > 0 && hoved->sectionSize(k) > behov) view->setColumnWidth(k, behov);
            andre += behov;
        } else {
            andre += hoved->sectionSize(k);
        }
    }
    const int plads = view->viewport()->width() - andre;
    const int bredde = std::max(minimum, std::min(oensket, plads));
    if (view->columnWidth(tekstkolonne) != bredde) view->setColumnWidth(tekstkolonne, bredde);
}

void SaetMindstebreddeTil(QLineEdit* felt, const QString& proeve) {
    QStyleOptionFrame opt;
    opt.initFrom(felt);
    opt.lineWidth = felt->hasFrame() ? felt->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, felt) : 0;
    const QMargins tm = felt->textMargins();
    const QMargins cm = felt->contentsMargins();
    // The field's own margin of two pixels either side and room for the cursor.
    const int tekst = felt->fontMetrics().horizontalAdvance(proeve) + 4 + 1 + tm.left() + tm.right() + cm.left() +
                      cm.right();
    const QSize s = felt->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(tekst, felt->fontMetrics().height()),
                                                    felt);
    if (felt->minimumWidth() < s.width()) felt->setMinimumWidth(s.width());
    if (felt->maximumWidth() < s.width()) felt->setMaximumWidth(s.width());
}

QString BredesteBeloebTekst(qint64 stoersteOere) {
    return FormatAmount(-std::max<qint64>(stoersteOere, 0));
}

} // namespace kvist
