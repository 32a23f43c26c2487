#include "foundation/controls/grid_tab.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>

namespace kvist {

int Tabretning(const QKeyEvent& k) {
    if (k.key() != Qt::Key_Tab && k.key() != Qt::Key_Backtab) return 0;
    const Qt::KeyboardModifiers m = k.modifiers();
    if (m & (Qt::AltModifier | Qt::MetaModifier)) return 0;
    return (k.key() == Qt::Key_Backtab || (m & Qt::ShiftModifier)) ? -1 : 1;
}

QTabWidget* Fanebladet(const QWidget* kontrol) {
    for (QWidget* w = kontrol ? kontrol->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget())
        if (auto* faner = qobject_cast<QTabWidget*>(w); faner && faner->count() >= 2) return faner;
    return nullptr;
}

namespace {

// The visual positions (rows or columns) a step can land on, in order.
QList<int> synlige(const QHeaderView* h, int antal) {
    QList<int> ud;
    for (int v = 0; v < antal; ++v) {
        const int logisk = h ? h->logicalIndex(v) : v;
        if (logisk >= 0 && !(h && h->isSectionHidden(logisk))) ud << logisk;
    }
    return ud;
}

// The cells a step can land on, in Tab's order (the grid's rows and columns as shown), from the
// position after `fra` (none: from the grid's start or end) in the direction; the first found, or invalid.
QModelIndex naesteCelle(const QAbstractItemView& gitter, const QModelIndex& fra, int retning) {
    const QAbstractItemModel* m = gitter.model();
    if (!m) return {};
    const QModelIndex rod = gitter.rootIndex();
    const auto* tabel = qobject_cast<const QTableView*>(&gitter);
    const QList<int> raekker = synlige(tabel ? tabel->verticalHeader() : nullptr, m->rowCount(rod));
    const QList<int> kolonner = synlige(tabel ? tabel->horizontalHeader() : nullptr, m->columnCount(rod));
    const qsizetype bredde = kolonner.size();
    const qsizetype antal = raekker.size() * bredde;
    qsizetype i = retning > 0 ? 0 : antal - 1;
    if (fra.isValid()) {
        const qsizetype r = raekker.indexOf(fra.row());
        const qsizetype k = kolonner.indexOf(fra.column());
        if (r < 0 || k < 0) return {};
        i = r * bredde + k + retning;
    }
    // A grid that edits cells stops only at those that can be edited: a caption beside them is no
    // place to type.
    const Qt::ItemFlags stop =
        Qt::ItemIsEnabled | (gitter.editTriggers() == QAbstractItemView::NoEditTriggers ? Qt::ItemFlags() : Qt::ItemIsEditable);
    for (; i >= 0 && i < antal; i += retning) {
        const QModelIndex celle = m->index(raekker[i / bredde], kolonner[i % bredde], rod);
        if ((m->flags(celle) & stop) == stop) return celle;
    }
    return {};
}

} // namespace

bool TabICelle(QAbstractItemView& gitter, int retning) {
    const QModelIndex nu = gitter.currentIndex();
    const QModelIndex til = naesteCelle(gitter, nu, retning);
    if (!til.isValid()) return false;
    // An open cell editor keeps what was typed and closes, as its own Tab would have it do.
    QWidget* editor = nu.isValid() ? gitter.indexWidget(nu) : nullptr;
    QAbstractItemDelegate* delegat = editor ? gitter.itemDelegateForIndex(nu) : nullptr;
    if (delegat) {
        emit delegat->commitData(editor);
        emit delegat->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    gitter.setCurrentIndex(til);
    if (delegat && (til.flags() & Qt::ItemIsEditable) && !(gitter.editTriggers() & QAbstractItemView::CurrentChanged))
        gitter.edit(til);
    return true;
}

bool ForladGitter(QAbstractItemView& gitter, int retning) {
    QWidget* vindue = gitter.window();
    const auto naeste = [retning](QWidget* w) { return retning > 0 ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget* w = naeste(&gitter); w && w != &gitter; w = naeste(w)) {
        // The grid's own parts (its cell editor, its scroll bars) and what the window does not show.
        if (gitter.isAncestorOf(w) || w->window() != vindue) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(vindue)) continue;
        w->setFocus(retning > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

} // namespace kvist
