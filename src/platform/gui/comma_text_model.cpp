/*
 * Serves table cells straight from the page's list of lines, splitting a line only when one of its
 * cells is asked for. A view's request goes through data to Roller first, then to Celle, which
 * takes the row's fields from Felter. Felter remembers one split line, which suits a view that
 * reads a row cell by cell. After changing the lines the page calls Nulstil, so that the view
 * drops its old rows.
 */
#include "platform/gui/comma_text_model.h"

#include <QMimeData>
#include <set>

#include "foundation/comma_text.h"

namespace kvist {

namespace {

QVariant justering(TJustering j) {
    switch (j) {
    case TJustering::Venstre:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case TJustering::Hoejre:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case TJustering::Ingen:
        break;
    }
    // An invalid value leaves the alignment to the view.
    return {};
}

} // namespace

// Only a reference to linjer is kept, so the list must outlive the model; a temporary must not be
// passed.
TKommatekstModel::TKommatekstModel(const QStringList& linjer, std::vector<TKommakolonne> kolonner, QObject* parent)
    : QAbstractTableModel(parent), m_linjer(linjer), m_kolonner(std::move(kolonner)) {}

int TKommatekstModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_linjer.size());
}

int TKommatekstModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_kolonner.size());
}

// The reference returned holds the fields only until another row is asked for; raekke must be a
// row of the list.
const QStringList& TKommatekstModel::Felter(int raekke) const {
    // The lines may be replaced behind the model (a posting moves a case's totals): the split line
    // is kept by its text.
    const QString& linje = m_linjer.at(raekke);
    if (m_delt != raekke || m_deltLinje != linje) {
        m_felter = LeesKommatekst(linje);
        m_delt = raekke;
        m_deltLinje = linje;
    }
    return m_felter;
}

QString TKommatekstModel::Celle(int raekke, int kolonne) const {
    if (kolonne < 0 || size_t(kolonne) >= m_kolonner.size()) return {};
    const TKommakolonne& k = m_kolonner[size_t(kolonne)];
    const QStringList& f = Felter(raekke);
    // Tekst wins over Felt. A line with fewer fields than the column expects gives an empty cell:
    // Felt 3 on a line of three fields is past the end.
    if (k.Tekst) return k.Tekst(m_linjer.at(raekke), f);
    return k.Felt >= 0 && k.Felt < f.size() ? f.at(k.Felt) : QString();
}

QVariant TKommatekstModel::data(const QModelIndex& index, int role) const {
    // The lines can shrink before Nulstil runs, so an index the view still holds may lie past the
    // end.
    if (!index.isValid() || index.row() >= m_linjer.size()) return {};
    if (Roller) {
        QVariant v = Roller(m_linjer.at(index.row()), index.column(), role);
        if (v.isValid()) return v;
    }
    if (role == Qt::TextAlignmentRole && size_t(index.column()) < m_kolonner.size())
        return justering(m_kolonner[size_t(index.column())].Justering);
    if (role == Qt::DisplayRole || (TekstSomTip && role == Qt::ToolTipRole)) return Celle(index.row(), index.column());
    return {};
}

QVariant TKommatekstModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_kolonner.size()) return {};
    if (role == Qt::DisplayRole) return m_kolonner[size_t(section)].Titel;
    if (role == Qt::TextAlignmentRole) return justering(m_kolonner[size_t(section)].Justering);
    return {};
}

Qt::ItemFlags TKommatekstModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !Traekformat.isEmpty()) f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TKommatekstModel::mimeTypes() const {
    return Traekformat.isEmpty() ? QStringList() : QStringList{Traekformat};
}

QMimeData* TKommatekstModel::mimeData(const QModelIndexList& indexes) const {
    if (Traekformat.isEmpty()) return nullptr;
    // A selection gives one index per cell; the set keeps each row once and in ascending order, so
    // cells (4,0), (4,1) and (2,0) give rows 2 and 4.
    std::set<int> raekker;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && i.row() < m_linjer.size()) raekker.insert(i.row());
    QStringList ud;
    for (int r : raekker)
        ud << (Traekdata ? Traekdata(m_linjer.at(r)) : m_linjer.at(r));
    auto* data = new QMimeData;
    data->setData(Traekformat, ud.join(QLatin1Char('\n')).toUtf8());
    return data;
}

Qt::DropActions TKommatekstModel::supportedDragActions() const {
    return Traekhandlinger;
}

void TKommatekstModel::Nulstil() {
    beginResetModel();
    m_delt = -1;
    m_deltLinje.clear();
    m_felter.clear();
    endResetModel();
}

void TKommatekstModel::SaetKolonner(std::vector<TKommakolonne> kolonner) {
    beginResetModel();
    m_kolonner = std::move(kolonner);
    // Row -1 matches no real row, so the next Felter splits its line anew.
    m_delt = -1;
    endResetModel();
}

} // namespace kvist
