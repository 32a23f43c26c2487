/*
 * Lists the reconciliation accounts with their balances, the journal's change and the resulting
 * balance, and opens the card of the selected account. Data arrives in two steps: VisKonti
 * rebuilds the rows and keeps each readable balance as a raw number on its row, then
 * VisBevaegelser matches changes to rows by position and adds them to those numbers. The changes
 * must therefore come after the accounts and in the same order. Both steps end by fitting the
 * column widths. Double click, keys and menu share one route to the card, through the selected
 * row.
 */
#include "ledger/forms/reconciliation_panel.h"

#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/controls/display_controls.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/list_view_helpers.h"

namespace kvist {

namespace {

// The order is relied on: the header labels follow it, and the loops from KolSaldo to KolNySaldo
// treat the three amount columns as one run. AntalKol is the number of columns, not a column.
enum { KolCaption = 0, KolNavn = 1, KolNummer = 2, KolSaldo = 3, KolBevaegelse = 4, KolNySaldo = 5, AntalKol = 6 };

// The menu key and Shift+F10 open the list's menu at its current row.
class AfstemMenuTast : public QObject {
public:
    AfstemMenuTast(QObject* parent, std::function<void()> aabn) : QObject(parent), m_aabn(std::move(aabn)) {}
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Menu || (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier)) {
                m_aabn();
                // Returning true ends the key press here, so the list does not act on it as well.
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> m_aabn;
};

// Alt+F5 and Enter show the selected account's card; the list takes Alt+F5 before the window does.
class KontokortTaster : public QObject {
public:
    KontokortTaster(QObject* parent, std::function<void()> vis) : QObject(parent), m_vis(std::move(vis)) {}
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool altF5 = k->key() == Qt::Key_F5 && k->modifiers() == Qt::AltModifier;
            const bool enter =
                (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier;
            if (altF5 || enter) {
                if (e->type() == QEvent::ShortcutOverride) {
                    // Qt asks with ShortcutOverride before it looks for a matching shortcut.
                    // Accepting makes the key come back as an ordinary KeyPress, and only that one
                    // calls m_vis, so a press opens the card once and not twice.
                    k->accept();
                } else {
                    m_vis();
                }
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> m_vis;
};

} // namespace

TAfstemPanel::TAfstemPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panAfstem"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    // The section header bar; the window gives it the colour scheme's bar colours.
    auto* titel = new TTextBar(QStringLiteral("Afstemningskonti"), this);
    titel->setObjectName(QStringLiteral("txbAfstem"));
    titel->SetMargenHorz(2);
    titel->SetVerticalAlign(TVerticalAlign::vaCenter);
    titel->setMinimumHeight(fontMetrics().height() + 6);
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
                              QStringLiteral("Bevægelse"), txt::NySaldo()});
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click gives it the focus, so the menu key reaches it; Tab passes it by.
    m_liste->setFocusPolicy(Qt::ClickFocus);
    m_liste->header()->setSectionsClickable(false);
    // The first column has no caption and no text; the low minimum allows it to be a single pixel
    // wide.
    m_liste->header()->setMinimumSectionSize(1);
    m_liste->setColumnWidth(KolCaption, 1);
    for (int c = KolSaldo; c <= KolNySaldo; ++c)
        m_liste->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_liste);
    m_fejl = new QLabel(this);
    m_fejl->setObjectName(QStringLiteral("lblAfstemFejl"));
    m_fejl->setWordWrap(true);
    m_fejl->setTextFormat(Qt::PlainText);
    m_fejl->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_fejl->hide();
    layout->addWidget(m_fejl);
    m_popAfstem = new QMenu(this);
    m_popAfstem->setObjectName(QStringLiteral("popAfstem"));
    auto* kontokort = m_popAfstem->addAction(QStringLiteral("Kontokort"));
    kontokort->setObjectName(QStringLiteral("popAfstemKontokort"));
    // The selection is read when the command runs, not when it is connected. An answer of 0 means
    // there is no single row with a readable number, and then nothing opens.
    const auto visValgtKontokort = [this] {
        const qint64 konto = ValgtKonto();
        if (konto) VisKontokort(konto);
    };
    connect(kontokort, &QAction::triggered, this, visValgtKontokort);
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, visValgtKontokort);
    // The list owns the filter as its parent, so the two go together. The menu filter installed
    // further down reacts to other keys, so the order of the two does not matter.
    m_liste->installEventFilter(new KontokortTaster(m_liste, visValgtKontokort));
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives this position in viewport coordinates, which is what itemAt and
    // AabnMenu expect. A click below the last row leaves the selection as it was.
    connect(m_liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click on a row selects it first, so the card is the clicked account's.
        if (QTreeWidgetItem* under = m_liste->itemAt(pos)) m_liste->setCurrentItem(under);
        AabnMenu(pos);
    });
    // A key press has no mouse position, so the menu opens at the middle of the current row, or at
    // the viewport's top left corner when there is none.
    m_liste->installEventFilter(new AfstemMenuTast(m_liste, [this] {
        QTreeWidgetItem* item = m_liste->currentItem();
        AabnMenu(item ? m_liste->visualItemRect(item).center() : QPoint(0, 0));
    }));
    connect(luk, &QToolButton::clicked, this, [this] {
        hide();
        emit lukket();
    });
}

// A stored height below what the contents need is raised to that minimum: with a minimum of 90,
// asking for 40 gives 90. The layout learns of the new sizeHint through updateGeometry.
void TAfstemPanel::SaetHoejde(int hoejde) {
    m_hoejde = std::max(hoejde, minimumSizeHint().height());
    updateGeometry();
}

QSize TAfstemPanel::sizeHint() const {
    return {QWidget::sizeHint().width(), m_hoejde};
}

void TAfstemPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Sizes given while the panel is hidden are not the user's choice and must not replace the
    // remembered height.
    if (isVisible() && height() > 0) m_hoejde = height();
}

// Both failures end in 0: ok stays false unless exactly one row is selected, and toLongLong clears
// it for text that is no number. "1200" gives 1200, while an empty number gives 0.
qint64 TAfstemPanel::ValgtKonto() const {
    const QList<QTreeWidgetItem*> valgt = m_liste->selectedItems();
    bool ok = false;
    const qint64 konto = valgt.size() != 1 ? 0 : valgt.first()->text(KolNummer).trimmed().toLongLong(&ok);
    return ok ? konto : 0;
}

bool TAfstemPanel::ListeHarFokus() const {
    return m_liste->hasFocus();
}

void TAfstemPanel::AabnMenu(const QPoint& pos) {
    const bool valgt = !m_liste->selectedItems().isEmpty();
    VisMenupunkter(m_popAfstem, 1, valgt);
    // This comes after VisMenupunkter so that a missing hook has the last word, even with a row
    // selected.
    if (!VisKontokort) m_popAfstem->actions().first()->setVisible(false);
    bool noget = false;
    // Separators do not count, so a menu without a visible command is not opened.
    for (QAction* a : m_popAfstem->actions()) noget = noget || (a->isVisible() && !a->isSeparator());
    if (noget) m_popAfstem->popup(m_liste->viewport()->mapToGlobal(pos));
}

void TAfstemPanel::VisKonti(const std::vector<AfstemningsPost>& poster) {
    m_liste->clear();
    QStringList fejl;
    for (const AfstemningsPost& p : poster) {
        auto* item = new QTreeWidgetItem(m_liste);
        item->setText(KolNavn, p.Navn);
        item->setText(KolNummer, p.Nummer);
        for (int c = KolSaldo; c <= KolNySaldo; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (!p.Fejl.isEmpty()) {
            // No figure at all: a balance of 0 would be taken for the account's.
            const QString tekst = txt::Udfyld(txt::AfstemningssaldoFejl(), {p.Navn, p.Nummer, p.Fejl});
            for (int c = 0; c < AntalKol; ++c)
                item->setToolTip(c, tekst);
            fejl.append(tekst);
            // The row stays in the list although it has no balance, because VisBevaegelser finds
            // rows by index. Leaving it out would shift the changes of the accounts after it.
            continue;
        }
        item->setText(KolSaldo, FormatAmount(p.Saldo));
        // The unformatted amount is kept beside the text, so the new balance is added from the
        // number and not parsed back from what is displayed.
        item->setData(KolSaldo, Qt::UserRole, p.Saldo);
    }
    m_fejl->setText(fejl.join(u'\n'));
    m_fejl->setVisible(!fejl.isEmpty());
    visAltHelt();
}

void TAfstemPanel::VisBevaegelser(const std::vector<qint64>& bevaegelser) {
    // The shorter of the two lengths limits the loop; rows without a change keep the text they
    // have.
    const int n = std::min(m_liste->topLevelItemCount(), static_cast<int>(bevaegelser.size()));
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* item = m_liste->topLevelItem(i);
        const qint64 b = bevaegelser[static_cast<size_t>(i)];
        item->setText(KolBevaegelse, FormatAmount(b));
        // A row whose balance failed has no stored value, so it shows its change but an empty new
        // balance. Otherwise a balance of 150000 and a change of -25000 give 125000, formatted as
        // an amount.
        const QVariant saldo = item->data(KolSaldo, Qt::UserRole);
        item->setText(KolNySaldo, saldo.isValid() ? FormatAmount(saldo.toLongLong() + b) : QString());
    }
    visAltHelt();
}

// A column never cuts what it holds: one narrower than its widest text (a long account name, or a
// figure that grew while an amount was typed) is widened, and gives way back to the width it was
// given when that text is gone. A column the user dragged shut stays shut.
void TAfstemPanel::visAltHelt() {
    // QTreeWidget's own sizeHintForColumn is protected, but the same function is public in the
    // base class, hence the base pointer.
    const QAbstractItemView* liste = m_liste;
    // Starting at KolNavn leaves the one-pixel first column alone. The wider of cells and caption
    // decides: 80 for the cells and 95 for the caption asks for 95.
    for (int c = KolNavn; c < AntalKol; ++c)
        TilpasKolonneTil(m_liste, c,
                         std::max(liste->sizeHintForColumn(c),
                                  m_liste->header()->isHidden() ? 0 : m_liste->header()->sectionSizeHint(c)));
}

} // namespace kvist
