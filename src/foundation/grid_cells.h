#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace kvist {

// The texts of a string grid, row by row, without any window. Grid coordinates are those of the
// grid (column, row), fixed rows and columns included: the journal's title row is row 0 and its
// row numbers live in column 0. Forms fill the cells as texts; the widget only shows them, and
// asks for the few cells that are on screen.
class TGridCells : public QObject {
    Q_OBJECT
public:
    explicit TGridCells(int colCount = 5, int rowCount = 5, QObject* parent = nullptr);

    int colCount() const { return m_colCount; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    void setColCount(int count);
    void setRowCount(int count);

    // The cell's text; a cell outside the grid reads as empty.
    QString cell(int col, int row) const;
    // Sets a cell's text; a cell outside the grid is ignored.
    void setCell(int col, int row, const QString& text);

    // All texts of a row, one per column.
    const QStringList& rowTexts(int row) const { return m_rows[static_cast<size_t>(row)]; }
    void setRowTexts(int row, const QStringList& texts);
    // The same, the list taken over when it holds one text per column.
    void setRowTexts(int row, QStringList&& texts);
    void clearRow(int row);

    // Inserts an empty row so that it becomes row `at`; `at` may be rowCount().
    void insertRow(int at);
    void deleteRow(int row);
    // Moves a whole row: the row `from` ends up as row `to`, the rows between shift by one.
    void moveRow(int from, int to);

    // Bulk changes: between beginUpdate and endUpdate no signal is sent; endUpdate sends one
    // reset. Calls nest.
    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

signals:
    void cellChanged(int col, int row);
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowAboutToBeMoved(int from, int to);
    void rowMoved(int from, int to);
    // The whole grid changed shape or content (column count, bulk update).
    void aboutToReset();
    void reset();

private:
    QStringList emptyRow() const;

    int m_colCount;
    std::vector<QStringList> m_rows;
    int m_updateDepth = 0;
    bool m_resetOpen = false;
};

} // namespace kvist
