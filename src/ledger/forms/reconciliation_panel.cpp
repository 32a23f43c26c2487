#include "ledger/forms/reconciliation_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"

namespace kvist {

namespace {

enum { KolCaption = 0, KolNavn = 1, KolNummer = 2, KolSaldo = 3, KolBevaegelse = 4, KolNySaldo = 5, AntalKol = 6 };

} // namespace

TAfstemPanel::TAfstemPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panAfstem"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Afstemningskonti"), this);
    auto* luk = new QToolButton(this);
    luk->setObjectName(QStringLiteral("btnLukAfstem"));
    luk->setText(QStringLiteral("Luk"));
    luk->setAutoRaise(true);
    bar->addWidget(titel, 1);
    bar->addWidget(luk);
    layout->addLayout(bar);
    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("lwAfstem"));
    m_liste->setColumnCount(AntalKol);
    m_liste->setHeaderLabels({QString(), QStringLiteral("Navn"), QStringLiteral("Konto"), QStringLiteral("Saldo"),
                              QStringLiteral("Bevægelse"), QStringLiteral("Ny saldo")});
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setFocusPolicy(Qt::NoFocus);
    m_liste->header()->setSectionsClickable(false);
    m_liste->header()->setMinimumSectionSize(1);
    m_liste->setColumnWidth(KolCaption, 1);
    for (int c = KolSaldo; c <= KolNySaldo; ++c)
        m_liste->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    m_liste->setMaximumHeight(110);
    layout->addWidget(m_liste);
    connect(luk, &QToolButton::clicked, this, [this] {
        hide();
        emit lukket();
    });
}

void TAfstemPanel::VisKonti(const std::vector<AfstemningsPost>& poster) {
    m_liste->clear();
    for (const AfstemningsPost& p : poster) {
        auto* item = new QTreeWidgetItem(m_liste);
        item->setText(KolNavn, p.Navn);
        item->setText(KolNummer, p.Nummer);
        item->setText(KolSaldo, FormatAmount(p.Saldo));
        for (int c = KolSaldo; c <= KolNySaldo; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(KolSaldo, Qt::UserRole, p.Saldo);
    }
}

void TAfstemPanel::VisBevaegelser(const std::vector<qint64>& bevaegelser) {
    const int n = std::min(m_liste->topLevelItemCount(), static_cast<int>(bevaegelser.size()));
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* item = m_liste->topLevelItem(i);
        const qint64 saldo = item->data(KolSaldo, Qt::UserRole).toLongLong();
        const qint64 b = bevaegelser[static_cast<size_t>(i)];
        item->setText(KolBevaegelse, FormatAmount(b));
        item->setText(KolNySaldo, FormatAmount(saldo + b));
    }
}

} // namespace kvist
