#include "ledger/forms/error_panel.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/controls/impstringgrid.h"
#include "ledger/journal_check.h"

namespace kvist {

TFejlPanel::TFejlPanel(QWidget* parent) : QWidget(parent), m_lbFejl(new QListWidget(this)) {
    setObjectName(QStringLiteral("panFejl"));
    m_lbFejl->setObjectName(QStringLiteral("lbFejl"));
    // A message is never cut: one longer than the list is wide goes on to further lines, laid out
    // anew as the list's width changes.
    m_lbFejl->setWordWrap(true);
    m_lbFejl->setTextElideMode(Qt::ElideNone);
    m_lbFejl->setResizeMode(QListView::Adjust);
    m_lbFejl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lbFejl);
    // itemActivated covers Enter and double click; a single click moves the grid as well.
    connect(m_lbFejl, &QListWidget::itemActivated, this, &TFejlPanel::vaelg);
    connect(m_lbFejl, &QListWidget::itemClicked, this, &TFejlPanel::vaelg);
    hide();
}

void TFejlPanel::VisFejl(const QStringList& fejl) {
    m_lbFejl->clear();
    m_lbFejl->addItems(fejl);
    setVisible(!fejl.isEmpty());
}

void TFejlPanel::Ryd() {
    VisFejl({});
}

QStringList TFejlPanel::Fejl() const {
    QStringList ud;
    for (int i = 0; i < m_lbFejl->count(); ++i)
        ud.append(m_lbFejl->item(i)->text());
    return ud;
}

void TFejlPanel::vaelg(QListWidgetItem* item) {
    if (!item) return;
    const int row = LinjeIFejlbesked(item->text());
    if (row <= 0) return;
    if (m_grid && row < m_grid->RowCount()) {
        m_grid->setRow(row);
        m_grid->setFocus();
    }
    emit gaaTilLinje(row);
}

} // namespace kvist
