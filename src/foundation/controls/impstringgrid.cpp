// The string grid: its model over the cells, and the grid itself: its columns, the cursor, the
// keys and the mouse. Editing a cell in place is impstringgrid_editor.cpp's.
#include "foundation/controls/impstringgrid.h"
#include "foundation/controls/impstringgrid_parts.h"
#include "foundation/controls/grid_tab.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QStylePainter>
#include <QAbstractButton>
#include <algorithm>

namespace kvist {

// ---------------------------------------------------------------------------------------------
// Model

TImpGridModel::TImpGridModel(TImpStringgrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// The counts are read from the grid at each call and not kept here, so the model's shape changes
// the moment the grid's field does. That is why setFixedRows and setFixedCols take the cells off
// the model before they change a count.
int TImpGridModel::fixedRows() const {
    return m_grid->FixedRows();
}
int TImpGridModel::fixedCols() const {
    return m_grid->FixedCols();
}

// Binds the model to a set of cells, or to none when null. The swap is wrapped in a model reset,
// and the grid answers that reset with clampCurrent and syncColumns. The lambdas below turn cell
// coordinates, which include the fixed row and column, into model coordinates, which do not.
void TImpGridModel::setCells(TGridCells* cells) {
    beginResetModel();
    // The former cells must stop signalling before m_cells changes, or their row changes would be
    // announced for the new ones.
    for (auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_cells = cells;
    if (cells) {
        auto* m = this;
        // With one fixed row and one fixed column, a change in column 3, row 4 becomes dataChanged
        // for model row 3, column 2. Column 3 of row 0 becomes horizontal title 2, and column 0 of
        // row 4 becomes vertical title 3. The corner cell has no section of its own and is
        // reported as horizontal section 0.
        m_connections.push_back(connect(cells, &TGridCells::cellChanged, this, [m](int col, int row) {
            const int r = row - m->fixedRows();
            const int c = col - m->fixedCols();
            if (r < 0) emit m->headerDataChanged(Qt::Horizontal, c < 0 ? 0 : c, c < 0 ? 0 : c);
            if (c < 0 && r >= 0) emit m->headerDataChanged(Qt::Vertical, r, r);
            if (r >= 0 && c >= 0) {
                const QModelIndex i = m->index(r, c);
                emit m->dataChanged(i, i);
            }
        }));
        // Row changes inside the title rows are rare: those reset the whole model.
        auto pendingReset = std::make_shared<bool>(false);
        // Qt demands that each begin call is closed by its matching end call. The choice between a
        // reset and a plain row change is made in the signal before the change, and the shared
        // flag carries it to the signal after it.
        m_connections.push_back(
            connect(cells, &TGridCells::rowsAboutToBeInserted, this, [m, pendingReset](int f, int l) {
                if (f < m->fixedRows()) {
                    *pendingReset = true;
                    m->beginResetModel();
                } else {
                    // Cell rows become model rows by taking off the fixed ones: with one fixed
                    // row, an insertion at cell rows 3 to 4 is announced as model rows 2 to 3.
                    m->beginInsertRows(QModelIndex(), f - m->fixedRows(), l - m->fixedRows());
                }
            }));
        m_connections.push_back(connect(cells, &TGridCells::rowsInserted, this, [m, pendingReset](int, int) {
            if (*pendingReset) {
                *pendingReset = false;
                m->endResetModel();
            } else {
                m->endInsertRows();
            }
        }));
        m_connections.push_back(
            connect(cells, &TGridCells::rowsAboutToBeRemoved, this, [m, pendingReset](int f, int l) {
                if (f < m->fixedRows()) {
                    *pendingReset = true;
                    m->beginResetModel();
                } else {
                    m->beginRemoveRows(QModelIndex(), f - m->fixedRows(), l - m->fixedRows());
                }
            }));
        m_connections.push_back(connect(cells, &TGridCells::rowsRemoved, this, [m, pendingReset](int, int) {
            if (*pendingReset) {
                *pendingReset = false;
                m->endResetModel();
            } else {
                m->endRemoveRows();
            }
        }));
        m_connections.push_back(
            connect(cells, &TGridCells::rowAboutToBeMoved, this, [m, pendingReset](int from, int to) {
                const int fr = m->fixedRows();
                if (from < fr || to < fr) {
                    *pendingReset = true;
                    m->beginResetModel();
                    return;
                }
                const int f = from - fr;
                const int t = to - fr;
                // Qt wants the row in front of which the moved row is put, counted before the
                // move. Moving row 1 down to place 3 therefore needs destination 4, while moving
                // row 3 up to place 1 needs just 1. Equal places would be refused by Qt; MoveRow
                // returns before it gets that far.
                m->beginMoveRows(QModelIndex(), f, f, QModelIndex(), t > f ? t + 1 : t);
            }));
        m_connections.push_back(connect(cells, &TGridCells::rowMoved, this, [m, pendingReset](int, int) {
            if (*pendingReset) {
                *pendingReset = false;
                m->endResetModel();
            } else {
                m->endMoveRows();
            }
        }));
        m_connections.push_back(
            connect(cells, &TGridCells::aboutToReset, this, [m] { m->beginResetModel(); }));
        m_connections.push_back(connect(cells, &TGridCells::reset, this, [m] { m->endResetModel(); }));
    }
    endResetModel();
}

// The model is a flat table, so a valid parent has no rows. The lower bound of 0 covers cells with
// fewer rows than the grid has fixed ones, such as 0 rows and 1 fixed, which would give -1.
int TImpGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_cells) return 0;
    return std::max(0, m_cells->rowCount() - fixedRows());
}

int TImpGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_cells) return 0;
    return std::max(0, m_cells->colCount() - fixedCols());
}

// Text comes from the cells, while alignment, colour and font come from the grid's column objects.
// An empty QVariant leaves the view its own default.
QVariant TImpGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_cells) return {};
    const int col = index.column() + fixedCols();
    const int row = index.row() + fixedRows();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_cells->cell(col, row);
    case Qt::TextAlignmentRole:
        // setColCount drops column objects before it shrinks the cells, so a cell column can for a
        // moment have no column object; hence the test before each lookup.
        if (col < m_grid->Columns().Count())
            return QVariant::fromValue(toQt(m_grid->Columns()[col].Alignment()));
        return {};
    case Qt::BackgroundRole:
        if (col < m_grid->Columns().Count() && m_grid->Columns()[col].colorAssigned())
            return m_grid->Columns()[col].Color();
        return {};
    case Qt::FontRole:
        if (col < m_grid->Columns().Count() && m_grid->Columns()[col].fontAssigned())
            return m_grid->Columns()[col].Font();
        return {};
    default:
        return {};
    }
}

// Takes edits under EditRole alone. The dataChanged signal is not sent here: it comes from the
// cellChanged handler set up in setCells, the same way as for texts changed directly in the cells.
bool TImpGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !m_cells || role != Qt::EditRole) return false;
    m_cells->setCell(index.column() + fixedCols(), index.row() + fixedRows(), value.toString());
    return true;
}

QVariant TImpGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!m_cells) return {};
    if (orientation == Qt::Horizontal) {
        const int col = section + fixedCols();
        const bool hasColumn = col < m_grid->Columns().Count();
        switch (role) {
        case Qt::DisplayRole: {
            // A caption given to the column wins over the text in the fixed row. Without one, the
            // title is read from cell row 0, and with no fixed row it is empty.
            if (hasColumn && m_grid->Columns()[col].Title().captionAssigned())
                return m_grid->Columns()[col].Title().Caption();
            return fixedRows() > 0 ? m_cells->cell(col, 0) : QString();
        }
        case Qt::TextAlignmentRole:
            if (hasColumn) return QVariant::fromValue(toQt(m_grid->Columns()[col].Title().Alignment()));
            return {};
        case Qt::FontRole:
            // The title's font is also asked for when just the column has a font of its own. With
            // neither set, the header view's own font holds.
            if (hasColumn &&
                (m_grid->Columns()[col].Title().fontAssigned() || m_grid->Columns()[col].fontAssigned()))
                return m_grid->Columns()[col].Title().Font();
            return {};
        case Qt::BackgroundRole:
            if (hasColumn && m_grid->Columns()[col].Title().colorAssigned())
                return m_grid->Columns()[col].Title().Color();
            return {};
        default:
            return {};
        }
    }
    const int row = section + fixedRows();
    switch (role) {
    case Qt::DisplayRole:
        return fixedCols() > 0 ? m_cells->cell(0, row) : QString();
    case Qt::TextAlignmentRole:
        // The row titles are the cells of column 0, so they take that column's alignment.
        if (m_grid->Columns().Count() > 0) return QVariant::fromValue(toQt(m_grid->Columns()[0].Alignment()));
        return {};
    default:
        return {};
    }
}

// The view's edit() refuses an item without the editable flag, so this flag is what lets
// ShowEditor open anything.
Qt::ItemFlags TImpGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_grid->GridOptions().editing) f |= Qt::ItemIsEditable;
    return f;
}

// Announces every title and cell as changed without a reset, so the current cell and an open
// editor survive. The tests on the counts keep an empty table from sending a range that ends at
// -1.
void TImpGridModel::refreshAll() {
    const int rows = rowCount();
    const int cols = columnCount();
    if (cols > 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
}

// ---------------------------------------------------------------------------------------------
// Grid

TImpStringgrid::TImpStringgrid(QWidget* parent)
    : QTableView(parent), m_model(new TImpGridModel(this)), m_delegate(new TImpGridDelegate(this)),
      m_columns(this) {
    // The delegate's own key handling (Enter and Tab close the editor) is not wanted: the grid
    // moves between cells itself.
    setItemDelegate(m_delegate);
    // The view opens no editor by itself on a click or key. ShowEditor calls edit() directly,
    // which works whatever the triggers are.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // QTableView gives no access to its corner button, so it is looked up as the direct child that
    // is a button. The event filter then paints the corner title on it.
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner) m_corner->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(true);
    // The grid's own cells are the fallback setCellsModel uses when given null, so the grid has
    // cells to work on even when nobody supplies any.
    m_ownCells = std::make_unique<TGridCells>(5, 5);
    for (int i = 0; i < 5; ++i)
        m_columns.Add();
    m_colWidths.assign(5, m_defaultColWidth);
    m_userWidths.assign(5, m_defaultColWidth);
    setModel(m_model);
    setCellsModel(m_ownCells.get());
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TImpStringgrid::onRowSectionMoved);
    // Records a width the user drags. Widths the grid sets itself are kept out by m_applyingWidth,
    // or a column widened by UdvidTilTekst would lose the width it was given. Size 0 is what the
    // header reports on hiding a section, and storing it would overwrite the negative width that
    // marks the column hidden.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        const int col = section + m_fixedCols;
        if (!m_applyingWidth && col < static_cast<int>(m_colWidths.size()) && size > 0) {
            m_colWidths[col] = size;
            m_userWidths[col] = size;
        }
    });
    // A reset leaves the view without a current cell and the header with fresh sections. The
    // cursor is put back from m_col and m_row, and the widths are applied again from m_colWidths.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        clampCurrent();
        syncColumns();
    });
    // The view moves its current index along with its row, so m_row has to be read again after
    // rows come or go.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { clampCurrent(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { clampCurrent(); });
    m_cellConnections.push_back(
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Focus passing between the grid and its editor or other child widgets is no entry;
            // OnEnter is called just when the focus comes from outside the grid.
            const bool wasIn = old && (old == this || isAncestorOf(old));
            const bool isIn = now && (now == this || isAncestorOf(now));
            if (!wasIn && isIn && OnEnter) OnEnter();
        }));
    setGridOptions(m_options);
}

namespace {

// The title of the fixed cell (0, 0) when the grid has a fixed row and column; else empty.
QString cornerTitle(const TGridCells* cells, int fixedRows, int fixedCols) {
    // The count tests matter as well as the fixed ones: cells may have no rows or columns even
    // though the grid has a fixed row and column set.
    if (!cells || fixedRows < 1 || fixedCols < 1 || cells->colCount() < 1 || cells->rowCount() < 1) return {};
    return cells->cell(0, 0);
}

} // namespace

bool TImpStringgrid::eventFilter(QObject* object, QEvent* event) {
    // Returning true after drawing the title keeps the button's own painting from covering it.
    // With an empty title the event goes on and the corner looks as the style draws it.
    if (object == m_corner && event->type() == QEvent::Paint) {
        const QString title = cornerTitle(m_cells, m_fixedRows, m_fixedCols);
        if (!title.isEmpty()) {
            QStylePainter painter(m_corner);
            QStyleOptionHeader opt;
            opt.initFrom(m_corner);
            opt.rect = m_corner->rect();
            opt.orientation = Qt::Horizontal;
            opt.position = QStyleOptionHeader::OnlyOneSection;
            opt.text = title;
            opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            // The button is disabled (it selects nothing); its title reads as the other titles.
            opt.state |= QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
            opt.palette.setCurrentColorGroup(QPalette::Active);
            painter.drawControl(QStyle::CE_Header, opt);
            return true;
        }
    }
    return QTableView::eventFilter(object, event);
}

// Sets the row header's least width before the base class lays out the viewport around it. A
// corner title 40 pixels wide with a header margin of 4 needs 40 + 8 + 4 = 52; a fixed column set
// to 64 raises that to 64, while a hidden one, with a negative width, leaves it at 52.
void TImpStringgrid::updateGeometries() {
    const QString title = cornerTitle(m_cells, m_fixedRows, m_fixedCols);
    int width = 0;
    if (!title.isEmpty()) {
        const QHeaderView* header = verticalHeader();
        width = header->fontMetrics().horizontalAdvance(title) +
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    }
    // The fixed column's own width holds too: the header's size hint, read from a few of its
    // rows, may be narrower than the numbers further down.
    if (m_fixedCols > 0 && !m_colWidths.empty()) width = std::max(width, m_colWidths.front());
    // Set only when it differs, since a change of the header's size can itself call for new
    // geometry and bring control back here.
    if (verticalHeader()->minimumWidth() != width) verticalHeader()->setMinimumWidth(width);
    QTableView::updateGeometries();
}

TImpStringgrid::~TImpStringgrid() {
    m_delegate->detach();
    // Connections bound to the grid last until the QObject base is destroyed, after the grid's own
    // members are gone. A focus change in between would call an OnEnter that no longer exists.
    for (auto& c : m_cellConnections)
        disconnect(c);
    // The model is a child object and outlives the grid's members, so it lets go of the cells now.
    // The reset this causes still runs clampCurrent, which needs the members alive.
    m_model->setCells(nullptr);
}

// Shows another set of cells, or the grid's own when given null. Cells passed in are borrowed: the
// grid does not delete them, and it watches for their destruction.
void TImpStringgrid::setCellsModel(TGridCells* cells) {
    if (!cells) cells = m_ownCells.get();
    // Cells that are no longer shown must not send the grid back to its own cells when they are
    // destroyed later.
    disconnect(m_cellsGone);
    m_cells = cells;
    // Cells that go before the grid leave it with its own empty cells.
    if (cells != m_ownCells.get())
        m_cellsGone = connect(cells, &QObject::destroyed, this, [this] {
            // The reset would otherwise end in ShowEditor and open an editor as a side effect of
            // the cells going away.
            m_suspendEditor = true;
            setCellsModel(nullptr);
            m_suspendEditor = false;
        });
    // The column objects follow the cells' column count.
    while (m_columns.Count() < cells->colCount())
        m_columns.Add();
    while (m_columns.Count() > cells->colCount())
        m_columns.RemoveLast();
    // Widths follow the column count: going from 5 to 7 columns gives columns 5 and 6 the default
    // width, and going back to 5 forgets them.
    m_colWidths.resize(static_cast<size_t>(cells->colCount()), m_defaultColWidth);
    m_userWidths.resize(m_colWidths.size(), m_defaultColWidth);
    // This comes last because the reset runs clampCurrent and syncColumns at once. They read
    // m_cells, the column objects and m_colWidths, which must already agree with the new cells.
    m_model->setCells(cells);
}

void TImpStringgrid::setGridOptions(const Options& options) {
    m_options = options;
    verticalHeader()->setSectionsMovable(options.rowMoving);
    horizontalHeader()->setSectionResizeMode(options.colSizing ? QHeaderView::Interactive
                                                               : QHeaderView::Fixed);
    // Switching editing off closes an open editor at once. Switching it on opens none here; the
    // next call of ShowEditor does that.
    if (!options.editing) HideEditor();
}

int TImpStringgrid::ColCount() const {
    return m_cells->colCount();
}

void TImpStringgrid::setColCount(int count) {
    count = std::max(0, count);
    while (m_columns.Count() < count)
        m_columns.Add();
    while (m_columns.Count() > count)
        m_columns.RemoveLast();
    m_colWidths.resize(static_cast<size_t>(count), m_defaultColWidth);
    m_userWidths.resize(m_colWidths.size(), m_defaultColWidth);
    // Column objects and widths are brought to the new count before the cells announce theirs,
    // because the handlers of that announcement read both.
    m_cells->setColCount(count);
    syncColumns();
}

int TImpStringgrid::RowCount() const {
    return m_cells->rowCount();
}

void TImpStringgrid::setRowCount(int count) {
    m_cells->setRowCount(count);
}

void TImpStringgrid::setFixedCols(int count) {
    // Zero or one is the full range: the headers can show a single fixed column and a single fixed
    // row.
    count = std::clamp(count, 0, 1);
    if (count == m_fixedCols) return;
    // With the cells taken off, the model is empty while the fixed count changes. Putting them
    // back resets it, so the view does not see the column count shift unannounced.
    m_model->setCells(nullptr);
    m_fixedCols = count;
    m_model->setCells(m_cells);
    syncColumns();
}

void TImpStringgrid::setFixedRows(int count) {
    count = std::clamp(count, 0, 1);
    if (count == m_fixedRows) return;
    m_model->setCells(nullptr);
    m_fixedRows = count;
    m_model->setCells(m_cells);
    horizontalHeader()->setVisible(count > 0);
}

int TImpStringgrid::ColWidths(int col) const {
    // Out of range gives 0, not a negative number, so callers that test for a hidden column with a
    // value below 0 do not take it for one.
    if (col < 0 || col >= static_cast<int>(m_colWidths.size())) return 0;
    return m_colWidths[static_cast<size_t>(col)];
}

// Sets both the width shown and the width given. A negative width hides the column.
void TImpStringgrid::setColWidths(int col, int width) {
    if (col < 0 || col >= static_cast<int>(m_colWidths.size())) return;
    m_colWidths[static_cast<size_t>(col)] = width;
    m_userWidths[static_cast<size_t>(col)] = width;
    applyColWidth(col);
}

// Gives the width set by setColWidths or by dragging, without the widening UdvidTilTekst may have
// added to the one shown.
int TImpStringgrid::BrugerBredde(int col) const {
    if (col < 0 || col >= static_cast<int>(m_userWidths.size())) return 0;
    return m_userWidths[static_cast<size_t>(col)];
}

// The width in pixels at which the text fits both as a painted cell and in the open editor. A
// fixed column is measured as a row title instead, since the row header paints it.
int TImpStringgrid::BreddeTilTekst(int col, const QString& text) const {
    if (col < m_fixedCols) {
        const QHeaderView* h = verticalHeader();
        return h->fontMetrics().horizontalAdvance(text) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
    }
    const QFontMetrics fm = col < m_columns.Count() && m_columns[col].fontAssigned() ? QFontMetrics(m_columns[col].Font())
                                                                                       : fontMetrics();
    const int tekst = fm.horizontalAdvance(text);
    // The cell: the style's item margin either side.
    const int celle = tekst + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    // The editor (TImpGridInplaceEdit): its left text margin, the line edit's own margin either
    // side, the cursor, and the button as layoutButton places it.
    int knap = 0;
    if (col < m_columns.Count() && m_columns[col].ButtonStyle() != TImpColumnButtonStyle::cbsNone) {
        knap = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (m_columns[col].ButtonStyle() == TImpColumnButtonStyle::cbsEllipsis)
            knap = std::max(knap, fm.horizontalAdvance(QStringLiteral("...")) + 8);
    }
    // For a text of 50 pixels, a scroll bar extent of 16 and dots 9 wide, the button takes max(16,
    // 9 + 8) = 17 and the editor 50 + 2 + 4 + 1 + 17 + 2 = 76. With a focus margin of 2 the
    // painted cell needs 50 + 6 + 2 = 58, so the answer is 76.
    const int editor = tekst + 2 + 2 * 2 + 1 + knap + 2;
    return std::max(celle, editor);
}

// Widens a column until the text fits and does not narrow it: a shown width of 60 grows to 76 when
// 76 is needed and stays 60 when 50 would do. A hidden column stays hidden.
void TImpStringgrid::UdvidTilTekst(int col, const QString& text) {
    if (col < 0 || col >= static_cast<int>(m_colWidths.size())) return;
    const int nu = m_colWidths[static_cast<size_t>(col)];
    if (nu < 0) return;
    // Only the width shown grows: the width the column was given stays what it was.
    if (const int behov = BreddeTilTekst(col, text); behov > nu) {
        m_colWidths[static_cast<size_t>(col)] = behov;
        applyColWidth(col);
    }
}

// The entries in m_colWidths are left as they are; columns added from now on start at this width.
void TImpStringgrid::setDefaultColWidth(int width) {
    m_defaultColWidth = width;
    horizontalHeader()->setDefaultSectionSize(width);
}

int TImpStringgrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void TImpStringgrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

// Carries one stored width over to the view. The fixed column is the row header, so its width goes
// there; other columns are header sections, numbered without the fixed one. A negative width
// hides, while 0 does not count as hidden.
void TImpStringgrid::applyColWidth(int col) {
    const int w = m_colWidths[static_cast<size_t>(col)];
    if (col < m_fixedCols) {
        verticalHeader()->setVisible(w >= 0);
        if (w >= 0) verticalHeader()->setFixedWidth(w);
        return;
    }
    const int section = col - m_fixedCols;
    // Hiding and resizing a section make the header report sectionResized. The flag tells the
    // handler in the constructor that this is no drag by the user.
    m_applyingWidth = true;
    setColumnHidden(section, w < 0);
    if (w >= 0) setColumnWidth(section, w);
    m_applyingWidth = false;
}

void TImpStringgrid::syncColumns() {
    for (int c = 0; c < static_cast<int>(m_colWidths.size()); ++c)
        applyColWidth(c);
}

// Takes cell coordinates. A fixed cell gives a negative model row or column and so an invalid
// index, which callers must test for.
QModelIndex TImpStringgrid::modelIndexOf(int col, int row) const {
    return m_model->index(row - m_fixedRows, col - m_fixedCols);
}

// Brings m_col, m_row and the view's current cell back into agreement after the table changed. A
// valid current index is believed as it stands; without one, the last known position is pulled
// inside the table.
void TImpStringgrid::clampCurrent() {
    const QModelIndex cur = currentIndex();
    if (cur.isValid()) {
        m_col = cur.column() + m_fixedCols;
        m_row = cur.row() + m_fixedRows;
    } else {
        // If the cursor was on row 9 and 6 rows remain, it goes to row 5. The inner max keeps the
        // upper bound from falling below the lower one, which std::clamp does not allow: one row
        // that is fixed gives the bounds 1 and 1.
        const int col = std::clamp(m_col, m_fixedCols, std::max(m_fixedCols, ColCount() - 1));
        const int row = std::clamp(m_row, m_fixedRows, std::max(m_fixedRows, RowCount() - 1));
        const QModelIndex idx = modelIndexOf(col, row);
        if (idx.isValid()) {
            setCurrentCellQuiet(col, row);
            return;
        }
    }
    ShowEditor();
}

// The way keys, mouse and program code move the cursor, in cell coordinates. False means a fixed
// or missing cell, or a refusal by OnSelectCell, and then the cursor has not moved.
bool TImpStringgrid::FocusCell(int col, int row) {
    if (col < m_fixedCols || row < m_fixedRows || col >= ColCount() || row >= RowCount()) return false;
    if (!m_quietMove && OnSelectCell) {
        bool canSelect = true;
        OnSelectCell(col, row, canSelect);
        if (!canSelect) return false;
    }
    const QModelIndex idx = modelIndexOf(col, row);
    if (!idx.isValid()) return false;
    // Set before the view moves, because setCurrentIndex runs currentChanged and the editor change
    // inside the call. From here until the old editor is closed, m_col and m_row can differ from
    // that editor's own cell.
    m_col = col;
    m_row = row;
    if (currentIndex() != idx) {
        // The focus goes to the grid before the old editor closes, so that hiding it does not
        // send the focus elsewhere.
        const bool hadFocus = m_editor && m_editor->hasFocus();
        if (hadFocus) setFocus();
        // While the flag is set focusNextPrevChild does nothing, so closing the old editor cannot
        // pass the focus on to another control.
        m_movingCell = true;
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
        m_movingCell = false;
        // By now currentChanged may have opened the new cell's editor, so m_editor is read again;
        // typing then goes on in the new cell.
        if (hadFocus && m_editor) m_editor->setFocus();
    } else if (m_editor) {
        // Taking over the same cell again picks up changed column settings.
        m_editor->UpdateContents(col, row);
    }
    scrollTo(idx);
    ShowEditor();
    return true;
}

// Moves the cursor without asking OnSelectCell, for moves the user did not make. The former flag
// value is put back rather than false, so a quiet move within another one does not end the outer
// one's silence.
void TImpStringgrid::setCurrentCellQuiet(int col, int row) {
    const bool old = m_quietMove;
    m_quietMove = true;
    FocusCell(col, row);
    m_quietMove = old;
}

void TImpStringgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base class commits and closes the previous cell's editor, so it has to run before
    // ShowEditor opens the next.
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_col = current.column() + m_fixedCols;
        m_row = current.row() + m_fixedRows;
    }
    ShowEditor();
}

// Opens the editor on the current cell if editing is on, and does nothing when it is already open
// there. It can therefore be called after any move or change without harm to what is being typed.
void TImpStringgrid::ShowEditor() {
    if (!m_options.editing || m_suspendEditor) return;
    const QModelIndex idx = currentIndex();
    if (!idx.isValid()) return;
    if (m_editor && m_editor->Col() == idx.column() + m_fixedCols &&
        m_editor->Row() == idx.row() + m_fixedRows)
        return;
    // Rows inserted or removed above move the open editor with its cell: it takes over the cell's
    // new place instead of a second editor being asked for (which the view refuses).
    if (m_editor && m_editor->property("kvistCelle").value<QPersistentModelIndex>() == idx) {
        m_editor->UpdateContents(idx.column() + m_fixedCols, idx.row() + m_fixedRows);
        return;
    }
    // While the view is still in its editing state, edit() would refuse and log a warning.
    if (state() == QAbstractItemView::EditingState) return;
    edit(idx);
}

void TImpStringgrid::HideEditor() {
    if (!m_editor) return;
    closePersistentEditor(currentIndex());
    // An editor that the first call did not close is still in m_editor and is closed as an
    // ordinary one. NoHint keeps the view from moving on to another cell.
    if (m_editor) {
        QWidget* w = m_editor;
        closeEditor(w, QAbstractItemDelegate::NoHint);
    }
}

void TImpStringgrid::editorOpened(TImpGridInplaceEdit* editor) {
    m_editor = editor;
}

void TImpStringgrid::editorClosed(TImpGridInplaceEdit* editor) {
    // In a move the next editor can be registered before the old one reports its end; the test
    // keeps that late report from clearing the new pointer.
    if (m_editor == editor) m_editor = nullptr;
}

void TImpStringgrid::editorTextEdited(const QString& text) {
    if (!m_editor) return;
    // Each edit is written to the cells at once, not when the editor closes. The editor's own
    // column and row are used because FocusCell changes m_col and m_row before the old editor is
    // gone.
    m_cells->setCell(m_editor->Col(), m_editor->Row(), text);
}

void TImpStringgrid::cellChangedInCells(int, int) {}

// Takes cell rows, fixed ones included. OnRowMoved is called after the texts have moved, so its
// handler reads the new order.
void TImpStringgrid::MoveRow(int fromIndex, int toIndex) {
    if (fromIndex == toIndex) return;
    m_cells->moveRow(fromIndex, toIndex);
    if (OnRowMoved) OnRowMoved(fromIndex, toIndex);
}

void TImpStringgrid::onRowSectionMoved(int, int oldVisual, int newVisual) {
    if (m_restoringSection) return;
    // The header only moves its sections on screen; put it back and move the row's texts.
    m_restoringSection = true;
    // Moving the section back makes the header signal again, which m_restoringSection stops. Since
    // sections are put back each time, visual positions stay equal to model rows: dragging section
    // 1 to 3 with one fixed row becomes MoveRow(2, 4).
    verticalHeader()->moveSection(newVisual, oldVisual);
    m_restoringSection = false;
    MoveRow(oldVisual + m_fixedRows, newVisual + m_fixedRows);
}

void TImpStringgrid::Invalidate() {
    m_model->refreshAll();
    // An open editor holds its own copy of the text and does not follow dataChanged through the
    // grid, so it is refilled here.
    if (m_editor) m_editor->UpdateContents(m_editor->Col(), m_editor->Row());
    viewport()->update();
}

QRect TImpStringgrid::CellRect(int col, int row) const {
    const QModelIndex idx = modelIndexOf(col, row);
    if (!idx.isValid()) return {};
    return visualRect(idx);
}

// Works in viewport coordinates and leaves col and row untouched when no cell is hit. Fixed cells
// lie in the headers, outside the viewport, and so are not found here.
bool TImpStringgrid::MouseToCell(int x, int y, int& col, int& row) const {
    const QModelIndex idx = indexAt(QPoint(x, y));
    if (!idx.isValid()) return false;
    col = idx.column() + m_fixedCols;
    row = idx.row() + m_fixedRows;
    return true;
}

QChar TImpStringgrid::keyChar(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QChar(9);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    const auto mods = event->modifiers();
    // Ctrl with a letter gives its control character: Ctrl+C is 3, the third letter. With Alt held
    // as well it may be AltGr writing an ordinary character, so that case is left to the event's
    // text below.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z)
        return QChar(event->key() - Qt::Key_A + 1);
    const QString text = event->text();
    if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127) return text[0];
    return QChar();
}

QChar TImpStringgrid::gridKeyPress(QChar key) {
    if (OnKeyPress) OnKeyPress(key);
    return key;
}

// Finds the next column that is not hidden in direction dc. With 4 columns, one of them fixed, a
// step forward from column 3 of row 2 gives column 1 of row 3. On false, col and row keep their
// values.
bool TImpStringgrid::nextEnterable(int& col, int& row, int dc) const {
    // Steps over hidden columns; wraps to the next or previous row at the ends of a row.
    int c = col;
    int r = row;
    // The bound ends the search when every column is hidden and no step could succeed.
    for (int guard = 0; guard < ColCount() * 2 + 2; ++guard) {
        c += dc;
        if (c >= ColCount()) {
            c = m_fixedCols;
            ++r;
        } else if (c < m_fixedCols) {
            c = ColCount() - 1;
            --r;
        }
        if (r < m_fixedRows || r >= RowCount()) return false;
        if (ColWidths(c) >= 0) {
            col = c;
            row = r;
            return true;
        }
    }
    return false;
}

// Handles the movement keys for both the grid and its in-place editor. True means the key is used
// up; false leaves it to the caller, so that an arrow can move the text cursor inside the editor.
bool TImpStringgrid::gridKeyDown(QKeyEvent* event, bool fromEditor) {
    int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (OnKeyDown) {
        OnKeyDown(key, mods);
        // The handler gets the key as a variable: it can set 0 to swallow it or put another key in
        // its place, and the switch below goes by the changed value.
        if (key == 0) return true;
    }
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    TImpGridInplaceEdit* e = fromEditor ? m_editor : nullptr;
    const bool allSelected = e && e->hasSelectedText() && e->selectedText() == e->text();
    // Left and Right leave the cell only when the text cursor cannot go further that way. In "abc"
    // that is position 0 for Left and 3 for Right; a fully selected text counts as both ends, and
    // outside the editor both hold.
    const bool leftSide = !e || allSelected || (e->cursorPosition() == 0 && !e->hasSelectedText());
    const bool rightSide =
        !e || allSelected || (e->cursorPosition() == e->text().size() && !e->hasSelectedText());
    // The length of a page step: a viewport 240 pixels high with rows of 24 gives 10. It is at
    // least 1, so Page Up and Page Down still move in a very low grid.
    const int visibleRows = std::max(1, viewport()->height() / std::max(1, DefaultRowHeight()));
    switch (key) {
    case Qt::Key_Up:
        if (m_row > m_fixedRows) FocusCell(m_col, m_row - 1);
        return true;
    case Qt::Key_Down:
        if (m_row + 1 < RowCount()) FocusCell(m_col, m_row + 1);
        return true;
    case Qt::Key_PageUp:
        FocusCell(m_col, std::max(m_fixedRows, m_row - visibleRows));
        return true;
    case Qt::Key_PageDown:
        FocusCell(m_col, std::min(RowCount() - 1, m_row + visibleRows));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!m_options.tabs || (mods & (Qt::AltModifier | Qt::MetaModifier))) return false;
        const int retning = (key == Qt::Key_Backtab || shift) ? -1 : 1;
        int col = m_col;
        int row = m_row;
        if (!ctrl && nextEnterable(col, row, retning)) {
            FocusCell(col, row);
            return true;
        }
        // Ctrl+Tab in a tabbed window turns the page, as from any other control.
        if (QTabWidget* faner = ctrl ? Fanebladet(this) : nullptr) {
            // The tab widget gets an event of its own, so whether it accepts or ignores it does
            // not alter the one being handled here.
            QKeyEvent kopi(event->type(), event->key(), mods, event->text(), event->isAutoRepeat(), ushort(event->count()));
            QCoreApplication::sendEvent(faner, &kopi);
            return true;
        }
        // From the last cell (Shift+Tab: the first) and with Ctrl, on to the next control; with
        // none the key stays.
        ForladGitter(*this, retning);
        return true;
    }
    case Qt::Key_Left:
        if (ctrl || leftSide) {
            // Goes to the nearest column that is not hidden. When there is none the key still
            // counts as used, so the cursor does not wrap to the row above as it does with
            // Shift+Tab.
            for (int c = m_col - 1; c >= m_fixedCols; --c) {
                if (ColWidths(c) >= 0) {
                    FocusCell(c, m_row);
                    break;
                }
            }
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (ctrl || rightSide) {
            for (int c = m_col + 1; c < ColCount(); ++c) {
                if (ColWidths(c) >= 0) {
                    FocusCell(c, m_row);
                    break;
                }
            }
            return true;
        }
        return false;
    case Qt::Key_Home:
        if (ctrl) {
            FocusCell(m_col, m_fixedRows);
            return true;
        }
        // Plain Home changes cell only when the key was pressed in the grid itself; in the editor
        // it is left to the text cursor. End below follows the same rule.
        if (leftSide && !e) {
            FocusCell(m_fixedCols, m_row);
            return true;
        }
        return false;
    case Qt::Key_End:
        if (ctrl) {
            FocusCell(m_col, RowCount() - 1);
            return true;
        }
        if (rightSide && !e) {
            FocusCell(ColCount() - 1, m_row);
            return true;
        }
        return false;
    default:
        return false;
    }
}

QModelIndex TImpStringgrid::moveCursor(CursorAction, Qt::KeyboardModifiers) {
    // Moves go through gridKeyDown so that OnSelectCell is asked first.
    return currentIndex();
}

// Asks for the context menu at the point, or beside the current cell when there is none, as with
// the menu key. A cell at left 100, spanning y 48 to 71, gives (108, 59). False means the grid has
// no custom menu and the key goes on to its usual handling.
bool TImpStringgrid::VisKontekstmenu(std::optional<QPoint> punkt) {
    if (contextMenuPolicy() != Qt::CustomContextMenu) return false;
    if (!punkt) {
        const QRect celle = CellRect(Col(), Row());
        punkt = celle.isValid() ? QPoint(celle.left() + 8, celle.center().y()) : QPoint(8, 8);
    }
    emit customContextMenuRequested(*punkt);
    return true;
}

// The order matters: the menu key first, then movement, then typing. The base class is not called,
// so the view's own key search and cursor moves do not run beside the grid's.
void TImpStringgrid::keyPressEvent(QKeyEvent* event) {
    if (erMenutast(event) && VisKontekstmenu()) return;
    if (gridKeyDown(event, false)) return;
    if (m_options.editing && !m_editor) {
        ShowEditor();
        if (m_editor) {
            // The key that opened the editor is passed on to it, so the first character typed is
            // not lost.
            QCoreApplication::sendEvent(m_editor, event);
            return;
        }
    }
    const QChar ch = keyChar(event);
    if (!ch.isNull()) gridKeyPress(ch);
}

void TImpStringgrid::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (OnKeyUp) {
        int key = event->key();
        OnKeyUp(key, event->modifiers());
    }
}

// The base class is left out, so that the cursor moves through FocusCell and OnSelectCell can
// refuse. OnMouseDown comes after the move and therefore sees the new current cell.
void TImpStringgrid::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        int col = 0;
        int row = 0;
        if (MouseToCell(p.x(), p.y(), col, row)) FocusCell(col, row);
        if (m_editor) m_editor->setFocus();
    }
    if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
    event->accept();
}

void TImpStringgrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && OnClick) OnClick();
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so
// OnMouseDown is called once for the pair. The view's doubleClicked signal is not sent.
void TImpStringgrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

bool TImpStringgrid::focusNextPrevChild(bool next) {
    // The item view turns this into a Tab key press; the grid and its editor handle Tab
    // themselves.
    if (m_movingCell || m_editor) return true;
    return QWidget::focusNextPrevChild(next);
}

void TImpStringgrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // With an editor open, the keyboard belongs in it; focus given to the grid as a whole is
    // handed on.
    if (m_editor) m_editor->setFocus();
}

// Makes the cell under a viewport point current, subject to OnSelectCell as in any FocusCell call.
// A point on empty space leaves the current cell as it was.
void VaelgCelleVedMus(TImpStringgrid* grid, int x, int y) {
    int col = 0;
    int row = 0;
    if (!grid->MouseToCell(x, y, col, row)) return;
    if (col < grid->FixedCols() || row < grid->FixedRows()) return;
    if (col >= grid->ColCount() || row >= grid->RowCount()) return;
    grid->FocusCell(col, row);
}

} // namespace kvist
