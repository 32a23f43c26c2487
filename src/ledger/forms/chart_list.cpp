/*
 * Shows the chart as a flat, read-only list. KontoplanModel keeps no copy: it reads rows straight
 * from the Kontoplan and turns that object's signals into model signals, so the Kontoplan has to
 * outlive both classes. KontoplanListe owns the model and adds column widths, selection helpers
 * and the reload. A reload resets the model, which drops the selection, so genindlaesKontoplan
 * remembers the row first and selects it again afterwards.
 */
#include "ledger/forms/chart_list.h"

#include "ledger/chart.h"
#include "platform/gui/figure_widths.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace kvist {

namespace {

// In column order: entry k belongs to sub[k - 1], so a moved kk constant needs its heading here
// and its width in KontoplanListe moved too.
const char* const Overskrifter[KontoplanModel::AntalKolonner] = {
    "",        "Kontonr.", "Kontonavn", "Type",   "Moms",       "Afd.",  "Sum fra",
    "Sum til", "Genvej",   "Saldo",     "Budget", "Anvendelse", "Niveau"};

constexpr int KolMoms = 1 + kkMoms;

// Columns lie one after their place in sub, as the caption takes column 0.
bool hoejrestillet(int kolonne) {
    return kolonne == 1 + kkSaldo || kolonne == 1 + kkBudget || kolonne == 1 + kkVistNr ||
           kolonne == 1 + kkSumFra || kolonne == 1 + kkSumTil;
}

} // namespace

KontoplanModel::KontoplanModel(Kontoplan& kontoplan, QObject* parent)
    : QAbstractTableModel(parent), m_kontoplan(kontoplan) {
    connect(&kontoplan, &Kontoplan::nulstillet, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // A changed row is reported whole, because the signal gives the row but not the field.
    connect(&kontoplan, &Kontoplan::raekkeAendret, this,
            [this](int i) { emit dataChanged(index(i, 0), index(i, AntalKolonner - 1)); });
}

int KontoplanModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children; only the invisible root answers with a count.
    return parent.isValid() ? 0 : m_kontoplan.antal();
}

int KontoplanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AntalKolonner;
}

QVariant KontoplanModel::data(const QModelIndex& index, int role) const {
    // An index can outlast the row it named when the chart has become shorter.
    if (!index.isValid() || index.row() >= m_kontoplan.antal()) return {};
    const TKontoplanRaekke& r = m_kontoplan.raekke(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return index.column() == 0 ? r.caption : r.sub[static_cast<size_t>(index.column() - 1)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (hoejrestillet(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant KontoplanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= AntalKolonner) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(Overskrifter[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (hoejrestillet(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

KontoplanListe::KontoplanListe(Kontoplan& kontoplan, QWidget* parent)
    : QTreeView(parent), m_model(new KontoplanModel(kontoplan, this)) {
    setObjectName(QStringLiteral("lwKontoplan"));
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    setColumnHidden(0, true); // carries the caption only
    const int bredder[KontoplanModel::AntalKolonner] = {0, 70, 240, 60, 60, 50, 60, 60, 55, 110, 90, 120, 80};
    for (int k = 1; k < KontoplanModel::AntalKolonner; ++k)
        setColumnWidth(k, bredder[k]);
    // The numbers and figures are never cut: their columns widen to the widest the chart holds.
    const auto tilpas = [this](int foerste, int sidste) {
        // The other columns keep the widths set above, whatever their texts.
        for (int k : {1, 1 + kkSaldo, 1 + kkBudget})
            UdvidKolonneTilIndhold(this, k, foerste, sidste);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, [tilpas] { tilpas(0, -1); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [tilpas](const QModelIndex& a, const QModelIndex& b) { tilpas(a.row(), b.row()); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [tilpas](const QModelIndex&, int a, int b) { tilpas(a, b); });
    // The chart may hold rows already, and no signal comes for those.
    tilpas(0, -1);
}

void KontoplanListe::saetIngenMoms(bool ingenMoms) {
    setColumnHidden(KolMoms, ingenMoms);
}

QList<int> KontoplanListe::valgteRaekker() const {
    QList<int> ud;
    if (!selectionModel()) return ud;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        ud << i.row();
    // selectedRows promises no order, while callers take first() as the topmost row.
    std::sort(ud.begin(), ud.end());
    return ud;
}

void KontoplanListe::vaelgRaekke(int raekke) {
    if (raekke < 0 || raekke >= m_model->rowCount()) return;
    // Column 0 is hidden, so the current index goes to the first column that is shown.
    const QModelIndex i = m_model->index(raekke, 1);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

bool KontoplanListe::erValgtKontoDriftStatus() const {
    const QList<int> valgte = valgteRaekker();
    if (valgte.size() != 1) return false;
    // Index 0 or 1 means Drift or Status, the same test as VisKontokort on the chart page makes.
    const int type = KontotypeIndeks(m_model->kontoplan().raekke(valgte.first()).sub[kkType]);
    return type == 0 || type == 1;
}

void KontoplanListe::genindlaesKontoplan(const QString& mappe, double slutDato) {
    const QList<int> valgte = valgteRaekker();
    // With none or several rows selected, the first row is taken after the reload. With row 9
    // remembered and 8 rows left, row 7 is selected.
    const int husket = valgte.size() == 1 ? valgte.first() : 0;
    m_model->kontoplan().genindlaes(mappe, slutDato);
    const int antal = m_model->rowCount();
    if (antal > 0) {
        vaelgRaekke(qMin(husket, antal - 1));
        setFocus();
    }
}

QAction* lavVisAlleKontoNumreHandling(Kontoplan& kontoplan, QObject* parent) {
    auto* a = new QAction(QStringLiteral("Vis alle kontonumre i kontoplan"), parent);
    a->setObjectName(QStringLiteral("actVisAlleKontoNumre"));
    a->setCheckable(true);
    // Set before the connection, so the starting state does not call visKontonumre.
    a->setChecked(kontoplan.visAlleKontonumre());
    QObject::connect(a, &QAction::toggled, &kontoplan,
                     [&kontoplan](bool vis) { kontoplan.visKontonumre(vis); });
    return a;
}

} // namespace kvist
