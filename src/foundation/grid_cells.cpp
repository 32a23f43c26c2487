/*
 * Holds a grid's texts as one string list per row and tells listeners about each change through
 * signals. Every row keeps exactly as many texts as there are columns, so the bounds check on
 * column and row is enough before a cell is reached. Structural changes send one signal before the
 * rows are touched and one after, while cell changes are reported only afterwards. All of them
 * consult the same depth counter: while a bulk change is open they stay silent, and the reset pair
 * around it stands for them all.
 */
#include "foundation/grid_cells.h"

#include <algorithm>
#include <utility>

namespace kvist {

TGridCells::TGridCells(int colCount, int rowCount, QObject* parent)
    : QObject(parent), m_colCount(std::max(0, colCount)) {
    m_rows.assign(static_cast<size_t>(std::max(0, rowCount)), emptyRow());
}

QStringList TGridCells::emptyRow() const {
    QStringList row;
    row.reserve(m_colCount);
    for (int i = 0; i < m_colCount; ++i)
        row.append(QString());
    return row;
}

void TGridCells::beginUpdate() {
    // Only the outermost call announces the reset, and it does so while the old contents are still
    // in place.
    if (m_updateDepth++ == 0) {
        m_resetOpen = true;
        emit aboutToReset();
    }
}

void TGridCells::endUpdate() {
    // A call without a matching beginUpdate is ignored, so the depth never goes below zero.
    if (m_updateDepth == 0) return;
    if (--m_updateDepth == 0 && m_resetOpen) {
        m_resetOpen = false;
        emit reset();
    }
}

void TGridCells::setColCount(int count) {
    count = std::max(0, count);
    if (count == m_colCount) return;
    // Inside a bulk change the reset is already announced, so a second pair must not be sent.
    const bool own = m_updateDepth == 0;
    if (own) emit aboutToReset();
    m_colCount = count;
    for (QStringList& row : m_rows) {
        while (row.size() > count)
            row.removeLast();
        while (row.size() < count)
            row.append(QString());
    }
    if (own) emit reset();
}

void TGridCells::setRowCount(int count) {
    count = std::max(0, count);
    const int old = rowCount();
    if (count == old) return;
    const bool quiet = m_updateDepth > 0;
    // Rows come and go at the end only: going from 5 to 8 reports rows 5 to 7 as inserted, going
    // from 5 to 3 reports rows 3 to 4 as removed.
    if (count > old) {
        if (!quiet) emit rowsAboutToBeInserted(old, count - 1);
        m_rows.resize(static_cast<size_t>(count), emptyRow());
        if (!quiet) emit rowsInserted(old, count - 1);
    } else {
        if (!quiet) emit rowsAboutToBeRemoved(count, old - 1);
        m_rows.resize(static_cast<size_t>(count));
        if (!quiet) emit rowsRemoved(count, old - 1);
    }
}

QString TGridCells::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_colCount) return QString();
    return m_rows[static_cast<size_t>(row)][col];
}

void TGridCells::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_colCount) return;
    QString& target = m_rows[static_cast<size_t>(row)][col];
    if (target == text) return;
    target = text;
    if (m_updateDepth == 0) emit cellChanged(col, row);
}

void TGridCells::setRowTexts(int row, const QStringList& texts) {
    if (row < 0 || row >= rowCount()) return;
    QStringList& target = m_rows[static_cast<size_t>(row)];
    static const QString empty;
    for (int c = 0; c < m_colCount; ++c) {
        // A list shorter than the row blanks the remaining columns; texts beyond the last column
        // are dropped.
        const QString& text = c < texts.size() ? texts[c] : empty;
        // Compared without a write: a row that shares its list with others (empty rows do) is
        // copied only when a cell of it changes.
        if (std::as_const(target)[c] == text) continue;
        target[c] = text;
        if (m_updateDepth == 0) emit cellChanged(c, row);
    }
}

void TGridCells::setRowTexts(int row, QStringList&& texts) {
    if (row < 0 || row >= rowCount()) return;
    // Inside a bulk change no cell sends a signal: a list of the row's width is taken over whole.
    if (m_updateDepth > 0 && texts.size() == m_colCount) {
        m_rows[static_cast<size_t>(row)] = std::move(texts);
        return;
    }
    setRowTexts(row, std::as_const(texts));
}

void TGridCells::clearRow(int row) {
    setRowTexts(row, QStringList());
}

void TGridCells::insertRow(int at) {
    // A position out of range is moved to the nearest end, unlike deleteRow and moveRow, which
    // ignore one.
    at = std::clamp(at, 0, rowCount());
    if (m_updateDepth == 0) emit rowsAboutToBeInserted(at, at);
    m_rows.insert(m_rows.begin() + at, emptyRow());
    if (m_updateDepth == 0) emit rowsInserted(at, at);
}

void TGridCells::deleteRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    if (m_updateDepth == 0) emit rowsAboutToBeRemoved(row, row);
    m_rows.erase(m_rows.begin() + row);
    if (m_updateDepth == 0) emit rowsRemoved(row, row);
}

void TGridCells::moveRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to) return;
    if (m_updateDepth == 0) emit rowAboutToBeMoved(from, to);
    QStringList moving = std::move(m_rows[static_cast<size_t>(from)]);
    m_rows.erase(m_rows.begin() + from);
    // The target needs no adjustment after the erase: moving row 1 to 3 in A B C D leaves A C D,
    // and inserting at 3 gives A C D B.
    m_rows.insert(m_rows.begin() + to, std::move(moving));
    if (m_updateDepth == 0) emit rowMoved(from, to);
}

} // namespace kvist
