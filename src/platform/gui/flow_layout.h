#pragma once

#include <QLayout>
#include <QList>
#include <utility>

class QLayoutItem;
class QWidget;

namespace kvist {

// A row of widgets that goes on to a new line where the room runs out, each item at its size hint
// (never narrower than its minimum), the lines top to bottom. A narrow window gets the items over
// more lines rather than wider than it is: the row asks for the height its lines took at the width
// it was last given (not a height for every width, so that a scroll area about it keeps to the
// minimum heights of the rest).
class TFlydendeRaekke : public QLayout {
public:
    explicit TFlydendeRaekke(QWidget* parent = nullptr, int afstand = 6);
    ~TFlydendeRaekke() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    // Lines filled as a status line's panels fill theirs: an item goes on a line while the line's
    // items fit at their minimum widths, and the room left on the line is shared among them up to
    // the widths they ask for. Off by default: each item at the width it asks for.
    void SaetFyldteLinjer(bool fyld) { m_fyld = fyld; }

private:
    // Lays the items out in the rectangle; gives the height the lines take.
    int laegUd(const QRect& rect);
    // The height of one line: the row's height before it has been laid out.
    int enLinje() const;
    QList<QLayoutItem*> m_items;
    int m_afstand;
    int m_hoejde = -1; // the height the lines took at the last width given
    bool m_fyld = false;
};

} // namespace kvist

namespace kvist {

// Panels side by side that share the row's width by their stretch, each at least its least width.
// Where the room runs out they go on to more lines, as evenly as they can (four as two and two),
// each line sharing its width the same way; a narrow window gets the panels over more lines rather
// than wider than it is. Like the row above, it asks for the heights of the lines it had at the
// width it was last given.
class TPanelraekke : public QLayout {
public:
    explicit TPanelraekke(QWidget* parent = nullptr, int afstand = 6);
    ~TPanelraekke() override;

    // A panel with its share of a line's width beside the others'.
    void tilfoej(QWidget* panel, int stretch = 1);
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // The lines the panels took at the width last given (one before the first).
    int Linjer() const;

private:
    // The panels shown, with their stretch.
    QList<std::pair<QLayoutItem*, int>> viste() const;
    // How many panels a line holds at a width (inside the margins).
    int perLinje(int bredde) const;
    // The least and the wished heights of the lines at the last width.
    QList<std::pair<int, int>> linjehoejder() const;
    QList<QLayoutItem*> m_items;
    QList<int> m_stretch;
    int m_afstand;
    int m_perLinje = -1; // panels per line at the last width given
};

} // namespace kvist
