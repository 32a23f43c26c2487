#include "cases_calendar/forms/case_list_model.h"

#include <QMimeData>
#include <set>

#include "cases_calendar/cases.h"
#include "cases_calendar/cases_texts.h"
#include "foundation/comma_text.h"

namespace kvist {

namespace {
// The line field shown in each column.
constexpr int kFelt[TSagsModel::AntalKolonner] = {sfNr, sfNavn, sfDebet, sfKredit, sfSaldo, sfProcent};
} // namespace

TSagsModel::TSagsModel(const QStringList& linjer, QObject* parent)
    : QAbstractTableModel(parent), m_linjer(linjer) {}

QString TSagsModel::MimeType() {
    return QStringLiteral("application/x-kvist-sager");
}

int TSagsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_linjer.size());
}

int TSagsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AntalKolonner;
}

QVariant TSagsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_linjer.size()) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // The lines may be replaced behind the model (a posting moves a case's totals): the split line
    // is kept by its text.
    const QString& linje = m_linjer.at(index.row());
    if (m_delt != index.row() || m_deltLinje != linje) {
        m_felter = LeesKommatekst(linje);
        m_delt = index.row();
        m_deltLinje = linje;
    }
    const int felt = kFelt[index.column()];
    return felt < m_felter.size() ? m_felter.at(felt) : QString();
}

QVariant TSagsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= AntalKolonner) return {};
    if (role == Qt::TextAlignmentRole)
        return section >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case 0:
        return txt::KolNr();
    case 1:
        return txt::KolNavn();
    case 2:
        return txt::KolDebet();
    case 3:
        return txt::KolKredit();
    case 4:
        return txt::KolSaldo();
    default:
        return txt::KolProcent();
    }
}

Qt::ItemFlags TSagsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid()) f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TSagsModel::mimeTypes() const {
    return {MimeType()};
}

QMimeData* TSagsModel::mimeData(const QModelIndexList& indexes) const {
    std::set<int> raekker;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && i.row() < m_linjer.size()) raekker.insert(i.row());
    QStringList linjer;
    for (int r : raekker)
        linjer << m_linjer.at(r);
    auto* data = new QMimeData;
    data->setData(MimeType(), linjer.join(QLatin1Char('\n')).toUtf8());
    return data;
}

void TSagsModel::Nulstil() {
    beginResetModel();
    m_delt = -1;
    m_deltLinje.clear();
    m_felter.clear();
    endResetModel();
}

} // namespace kvist
