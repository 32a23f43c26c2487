/*
 * Shows the debtor or creditor cards of a comma-text card list in a sortable tree and keeps the
 * full line of the one chosen. The constructor does nearly all the work: it filters the lines,
 * builds a row for each kept one, picks the starting row and only then connects the signals. Kept
 * lines go into m_viste in card-list order, and each row carries its index there, so sorting the
 * tree never breaks the link from row to line. OK and a double click both end in vaelg, which
 * follows that index and accepts.
 */
#include "ledger/forms/frm_debkred.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/comma_text.h"
#include "foundation/text_lists.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

constexpr int kLinje = Qt::UserRole; // the row's index in the shown card lines

// Sorts by the tree's current sort column: names by Danish text order, the two number columns by
// value. The plain item comparison would order the number columns as text and put 10 before 9.
class KortRaekke : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems sets the header's sort indicator before it compares, so sortColumn() is already
    // the column being sorted. Two texts that are both no number compare as equal.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (c == 0) return compareTextDanish(text(0), other.text(0)) < 0;
        // Numbers as numbers; a text that is no number sorts first.
        bool okA = false, okB = false;
        const qint64 a = text(c).toLongLong(&okA), b = other.text(c).toLongLong(&okB);
        if (okA != okB) return !okA;
        return okA && a < b;
    }
};

} // namespace

TfrmDebKred::TfrmDebKred(const QStringList& kortListe, bool kreditor, const QString& valgtKortnr, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmDebKred"));
    setWindowTitle(kreditor ? QStringLiteral("Kreditorer") : QStringLiteral("Debitorer"));
    resize(480, 400);
    auto* raekke = new QHBoxLayout;
    lwKort = navngiv(new QTreeWidget(this), "lwKort");
    lwKort->setRootIsDecorated(false);
    lwKort->setSelectionMode(QAbstractItemView::SingleSelection);
    lwKort->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwKort->setHeaderLabels({QStringLiteral("Navn"), QStringLiteral("Nr."), QStringLiteral("Kontonr.")});
    lwKort->setColumnWidth(0, 182);
    lwKort->setColumnWidth(1, 70);
    lwKort->setColumnWidth(2, 70);
    lwKort->header()->setSectionsClickable(true);
    raekke->addWidget(lwKort, 1);
    auto* knapper = new QVBoxLayout;
    btnOK = knap(QStringLiteral("&OK"), "btnOK", this, true);
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    auto* btnAnnuller = knap(QStringLiteral("Annuller"), "btnAnnuller", this);
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    knapper->addStretch(1);
    raekke->addLayout(knapper);
    auto* lag = new QVBoxLayout(this);
    lag->addLayout(raekke, 1);
    stbKort = navngiv(new QLabel(this), "stbKort");
    stbKort->setFrameShape(QFrame::StyledPanel);
    lag->addWidget(stbKort);

    // The cards of the kind, in the order of the card list.
    const int mark = kreditor ? 22 : 21;
    // The field holding the debtor or creditor number, shown in the third column; it must follow
    // the same kind as the mark above.
    const int nummer = kreditor ? 20 : 19;
    QTreeWidgetItem* start = nullptr;
    for (const QString& linje : kortListe) {
        if (HentFelt(linje, mark) != QLatin1String("1")) continue;
        auto* r = new KortRaekke(lwKort);
        r->setText(0, HentFelt(linje, 1));
        r->setText(1, HentFelt(linje, 0));
        r->setText(2, HentFelt(linje, nummer));
        // The size before the append is the index this line is about to get, so this must stay
        // ahead of the append below.
        r->setData(0, kLinje, int(m_viste.size()));
        m_viste << linje;
        // The first row with the wanted card number wins; with no number given, or none matching,
        // the top row is taken after the loop.
        if (!start && !valgtKortnr.isEmpty() && r->text(1) == valgtKortnr) start = r;
    }
    stbKort->setText(QStringLiteral("%1 %2").arg(m_viste.size()).arg(QStringLiteral("kartotekskort")));
    if (!start && lwKort->topLevelItemCount() > 0) start = lwKort->topLevelItem(0);
    if (start) {
        lwKort->setCurrentItem(start);
        lwKort->scrollToItem(start);
    }
    // The starting row was selected before the signal below is connected, so the button has to be
    // set by hand once here. With no cards it stays disabled.
    btnOK->setEnabled(!lwKort->selectedItems().isEmpty());
    connect(lwKort, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnOK->setEnabled(!lwKort->selectedItems().isEmpty()); });
    connect(lwKort, &QTreeWidget::itemDoubleClicked, this, &TfrmDebKred::vaelg);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDebKred::vaelg);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(lwKort->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The same column again turns the direction.
        if (c == m_sorteringsKolonne)
            m_faldende = !m_faldende;
        else
            m_sorteringsKolonne = c;
        // The direction is kept when another column is clicked, so a descending list stays
        // descending on the new column until that one is clicked again.
        lwKort->sortItems(c, m_faldende ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    lwKort->setFocus();
}

// Without exactly one selected row nothing happens and the dialog stays open. The line is stored
// before accept, so it is ready when the caller gets control back.
void TfrmDebKred::vaelg() {
    const QList<QTreeWidgetItem*> valgt = lwKort->selectedItems();
    if (valgt.size() != 1) return;
    m_valgt = m_viste.value(valgt.first()->data(0, kLinje).toInt());
    accept();
}

} // namespace kvist
