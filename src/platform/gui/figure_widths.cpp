#include "platform/gui/figure_widths.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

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
    const QFontMetrics fm = view->fontMetrics();
    if (sidste < 0 || sidste >= m->rowCount()) sidste = m->rowCount() - 1;
    for (int r = std::max(foerste, 0); r <= sidste; ++r) {
        const QString t = m->index(r, kolonne).data(Qt::DisplayRole).toString();
        if (t.isEmpty()) continue;
        if (const int b = fm.horizontalAdvance(t); b > tekst) {
            tekst = b;
            bredeste = t;
        }
    }
    return bredeste.isEmpty() ? 0 : CellebreddeTil(view, bredeste);
}

void UdvidKolonneTilIndhold(QAbstractItemView* view, int kolonne, int foerste, int sidste) {
    const int behov = IndholdsbreddeForKolonne(view, kolonne, foerste, sidste);
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        if (tree->isColumnHidden(kolonne)) return;
        if (tree->columnWidth(kolonne) < behov) tree->setColumnWidth(kolonne, behov);
    } else if (auto* table = qobject_cast<QTableView*>(view)) {
        if (table->isColumnHidden(kolonne)) return;
        if (table->columnWidth(kolonne) < behov) table->setColumnWidth(kolonne, behov);
    }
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
        // A stretched last column is as wide as the room left: it counts by what it shows.
        if (k == sidste && hoved->stretchLastSection())
            andre += std::max(IndholdsbreddeForKolonne(view, k),
                              TitelbreddeTil(hoved, view->model()->headerData(k, Qt::Horizontal).toString()));
        else
            andre += hoved->sectionSize(k);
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
