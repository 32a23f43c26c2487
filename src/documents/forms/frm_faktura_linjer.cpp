// The document editor's lines grid: what happens to a cell's text when it is left, the focus
// leaving the grid, the pick list following what is typed, and the rows' height on the screen.
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "documents/forms/frm_faktura.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/text_helpers.h"

namespace kvist {

void TfrmFaktura::celleTilEnLinje(int col, int row) {
    if (col < 1 || row < 1 || col >= isgVarer->ColCount() || row >= isgVarer->RowCount()) return;
    const QString tekst = isgVarer->Cells(col, row);
    const QString enLinje = TilEnLinje(tekst);
    if (enLinje == tekst) return;
    isgVarer->setCells(col, row, enLinje);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == col && isgVarer->Row() == row)
        isgVarer->InplaceEditor()->setText(enLinje);
}

void TfrmFaktura::forladerGitter() {
    const int r = isgVarer->Row();
    celleTilEnLinje(isgVarer->Col(), r);
    if (m_linjerAendret && !m_bogfoert) {
        beregnLinje(r);
        BeregnTotaler();
    }
}

void TfrmFaktura::fremhaevICelleliste() {
    // The standard texts follow the text column, the units the unit column.
    if (!lstCelleliste->isVisible() || !isgVarer->InplaceEditor() || m_celleliste < 0 ||
        isgVarer->Col() != m_celleliste + 1)
        return;
    const QString start = isgVarer->InplaceEditor()->text().trimmed();
    for (int i = 0; i < lstCelleliste->count() && !start.isEmpty(); ++i)
        if (lstCelleliste->item(i)->text().startsWith(start, Qt::CaseInsensitive)) {
            lstCelleliste->setCurrentRow(i);
            break;
        }
}

void TfrmFaktura::skalerRaekkehoejde() {
    // The rows' height at 96 pixels per inch.
    constexpr int hoejde96 = 24;
    const int dpi = isgVarer->logicalDpiY();
    isgVarer->setDefaultRowHeight(dpi > 96 ? hoejde96 * dpi / 96 : hoejde96);
}

void TfrmFaktura::visTalHele() {
    // Line fields 5 to 9; a hidden column stays hidden and a column is never made narrower.
    for (int felt = 5; felt <= 9; ++felt) {
        const int kolonne = felt + 1;
        if (isgVarer->ColWidths(kolonne) <= 0) continue;
        int bredde = isgVarer->ColWidths(kolonne);
        for (int r = 1; r < isgVarer->RowCount(); ++r)
            bredde = std::max(bredde, isgVarer->fontMetrics().horizontalAdvance(isgVarer->Cells(kolonne, r)) + 8);
        if (bredde != isgVarer->ColWidths(kolonne)) isgVarer->setColWidths(kolonne, bredde);
    }
}

} // namespace kvist
