#include "ledger/forms/frm_fakturaer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/text_lists.h"
#include "ledger/journal_documents.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

constexpr int kIndeks = Qt::UserRole; // the document's index in its list
constexpr int kSorteres = Qt::UserRole + 1;

// Rows sort by the comparison of their column: numbers as numbers, names as text.
class BilagRaekke : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(c, kSorteres), b = other.data(c, kSorteres);
        if (a.typeId() == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
        return compareTextDanish(text(c), other.text(c)) < 0;
    }
};

QTreeWidget* nyListe(const char* navn, const QStringList& kolonner, const QList<int>& bredder,
                     const QList<int>& hoejre, QWidget* parent) {
    auto* l = navngiv(new QTreeWidget(parent), navn);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setHeaderLabels(kolonner);
    for (int i = 0; i < bredder.size(); ++i)
        l->setColumnWidth(i, bredder[i]);
    for (int i : hoejre)
        l->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    l->header()->setSectionsClickable(true);
    return l;
}

} // namespace

TfrmFakturaer::TfrmFakturaer(const TFakturaListe& salgsbilag, const TFakturaListe& koebsbilag,
                             std::function<QString(const TFakturaRec&)> navn, QWidget* parent,
                             const TFakturaValg& valg, std::function<QString(qint64 debKredNr)> filternavn)
    : QDialog(parent), m_salg(salgsbilag), m_koeb(koebsbilag), m_navn(std::move(navn)), m_filter(valg) {
    setObjectName(QStringLiteral("frmFakturaer"));
    const QString titel = QStringLiteral("Ubetalte fakturaer");
    const auto navnPaa = [&](qint64 nr) { return filternavn ? filternavn(nr) : QString(); };
    if (valg.DebitorFilter != 0)
        setWindowTitle(
            QStringLiteral("%1 - %2: %3").arg(titel, QStringLiteral("Debitor"), navnPaa(valg.DebitorFilter)));
    else if (valg.KreditorFilter != 0)
        setWindowTitle(
            QStringLiteral("%1 - %2: %3").arg(titel, QStringLiteral("Kreditor"), navnPaa(valg.KreditorFilter)));
    else if (!valg.Soegetekst.isEmpty())
        setWindowTitle(QStringLiteral("%1 - %2 %3 \"%4\"")
                           .arg(titel, QStringLiteral("Søgning"), QStringLiteral("på"), valg.Soegetekst));
    else
        setWindowTitle(titel);
    resize(570, 470);
    auto* raekke = new QHBoxLayout(this);
    pagFak = navngiv(new QTabWidget(this), "pagFak");
    lwDeb = nyListe("lwDeb", {QStringLiteral("Nr."), QStringLiteral("Navn"), QStringLiteral("Saldo")}, {70, 140, 70},
                    {2}, pagFak);
    lwKred = nyListe("lwKred",
                     {QStringLiteral("Nr."), QStringLiteral("Kreditors bilagsnr."), QStringLiteral("Navn"),
                      QStringLiteral("Saldo")},
                     {70, 100, 140, 70}, {1, 3}, pagFak);
    pagFak->addTab(lwDeb, QStringLiteral("&Debitorbilag"));
    pagFak->addTab(lwKred, QStringLiteral("&Kreditorbilag"));
    raekke->addWidget(pagFak, 1);
    auto* panKnapper = navngiv(new QVBoxLayout, "panKnapper");
    btnOK = knap(QStringLiteral("&OK"), "btnOK", this, true);
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    auto* btnAnnuller = knap(QStringLiteral("Annuller"), "btnAnnuller", this);
    panKnapper->addWidget(btnOK);
    panKnapper->addWidget(btnAnnuller);
    panKnapper->addStretch(1);
    raekke->addLayout(panKnapper);
    connect(btnOK, &QPushButton::clicked, this, &TfrmFakturaer::vaelg);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(pagFak, &QTabWidget::currentChanged, this, [this] {
        opdaterKnapper();
        aktivListe()->setFocus();
    });
    for (QTreeWidget* l : {lwDeb, lwKred}) {
        connect(l, &QTreeWidget::itemSelectionChanged, this, &TfrmFakturaer::opdaterKnapper);
        connect(l, &QTreeWidget::itemDoubleClicked, this, &TfrmFakturaer::vaelg);
        connect(l->header(), &QHeaderView::sectionClicked, this, [this, l](int c) { sorter(l, c); });
    }
    fyldListe(lwDeb, m_salg, false);
    fyldListe(lwKred, m_koeb, true);
}

void TfrmFakturaer::fyldListe(QTreeWidget* liste, const TFakturaListe& bilag, bool koeb) {
    if (!m_filter.Soegetekst.isEmpty()) {
        // The search's finds, whatever their customer or supplier.
        for (size_t i : koeb ? m_filter.SoegKoeb : m_filter.SoegSalg)
            if (i < bilag.size()) tilfoejRaekke(liste, bilag, i, koeb);
    } else {
        // The posted documents that are not yet paid, of the one customer or supplier when chosen.
        const qint64 filter = koeb ? m_filter.KreditorFilter : m_filter.DebitorFilter;
        for (size_t i = 0; i < bilag.size(); ++i) {
            const TFakturaRec& f = bilag[i];
            if (f.Fakturanr <= 0 || f.Saldo == 0) continue;
            if (filter != 0 && qint64(f.Konto) != filter) continue;
            tilfoejRaekke(liste, bilag, i, koeb);
        }
    }
    liste->sortItems(0, Qt::AscendingOrder);
}

void TfrmFakturaer::tilfoejRaekke(QTreeWidget* liste, const TFakturaListe& bilag, size_t i, bool koeb) {
    const TFakturaRec& f = bilag[i];
    auto* r = new BilagRaekke(liste);
    int c = 0;
    r->setText(c, QString::number(quint32(f.Fakturanr)));
    r->setData(c++, kSorteres, qint64(quint32(f.Fakturanr)));
    if (koeb) {
        r->setText(c, QString::number(f.KredFakNr));
        r->setData(c, kSorteres, qint64(f.KredFakNr));
        r->setTextAlignment(c++, Qt::AlignRight | Qt::AlignVCenter);
    }
    r->setText(c++, m_navn ? m_navn(f) : QString());
    const qint64 saldo = AabentBeloebIGrundvaluta(f);
    r->setText(c, FormatAmount(saldo));
    r->setData(c, kSorteres, saldo);
    r->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    r->setData(0, kIndeks, qulonglong(i));
}

void TfrmFakturaer::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The active list has the focus with its top row selected.
    QTreeWidget* l = aktivListe();
    l->setFocus();
    if (!l->currentItem() && l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
}

QTreeWidget* TfrmFakturaer::aktivListe() const {
    return pagFak->currentIndex() == 1 ? lwKred : lwDeb;
}

void TfrmFakturaer::opdaterKnapper() {
    btnOK->setEnabled(!aktivListe()->selectedItems().isEmpty());
}

void TfrmFakturaer::vaelg() {
    QTreeWidget* l = aktivListe();
    const QList<QTreeWidgetItem*> valgt = l->selectedItems();
    if (valgt.size() != 1) return;
    const TFakturaListe& liste = l == lwKred ? m_koeb : m_salg;
    const size_t i = size_t(valgt.first()->data(0, kIndeks).toULongLong());
    if (i >= liste.size()) return;
    m_valgt = liste[i];
    accept();
}

void TfrmFakturaer::sorter(QTreeWidget* liste, int kolonne) {
    // A second click on the same column turns the direction.
    int& sidste = m_sidsteKolonne[liste == lwKred ? 1 : 0];
    if (sidste == kolonne)
        m_retning = -m_retning;
    else
        sidste = kolonne;
    liste->sortItems(kolonne, m_retning > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (liste->currentItem()) liste->scrollToItem(liste->currentItem());
}

} // namespace kvist
