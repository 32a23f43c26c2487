#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace kvist {

// The case list's rows, made when drawn from the shown lines (VisteSager): caption the number,
// then name, debit, credit, balance and percent (the last four right-aligned). The customer
// (field 9) has no column. Dragged rows carry their lines.
class TSagsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TSagsModel(const QStringList& linjer, QObject* parent = nullptr);

    static constexpr int AntalKolonner = 6;
    // The mime type of dragged cases: their lines, one a line.
    static QString MimeType();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The lines changed behind the model: the rows are counted again.
    void Nulstil();

private:
    const QStringList& m_linjer;
    // The last line split for drawing.
    mutable int m_delt = -1;
    mutable QString m_deltLinje;
    mutable QStringList m_felter;
};

} // namespace kvist
