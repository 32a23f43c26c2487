#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QListWidgetItem;

namespace kvist {

class TImpStringgrid;

// The error list under the journal grid (panel `panFejl` with the list `lbFejl`): the messages of
// the last journal check, one per entry. A click or Enter on a message about a line ("Linje 12:
// ...") moves the grid to that line. The panel is hidden while the list is empty.
class TFejlPanel : public QWidget {
    Q_OBJECT
public:
    explicit TFejlPanel(QWidget* parent = nullptr);

    QListWidget* Liste() const { return m_lbFejl; }
    // Fills the list; shows the panel when there are messages, hides it when there are none.
    void VisFejl(const QStringList& fejl);
    // Empties the list and hides the panel.
    void Ryd();
    QStringList Fejl() const;

    // The grid to move when a line message is chosen (its current column is kept).
    void BindGrid(TImpStringgrid* grid) { m_grid = grid; }

signals:
    // The row of a chosen line message (after the grid has moved).
    void gaaTilLinje(int row);

private:
    void vaelg(QListWidgetItem* item);

    QListWidget* m_lbFejl;
    TImpStringgrid* m_grid = nullptr;
};

} // namespace kvist
