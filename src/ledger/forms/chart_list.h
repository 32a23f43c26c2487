#pragma once

#include <QAbstractTableModel>
#include <QTreeView>

class QAction;

namespace kvist {

class Kontoplan;

// The chart rows as a table: column 0 carries the row's caption (field 0 as in the file) and is
// hidden in the list; columns 1 to 12 show the row's twelve columns.
class KontoplanModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int AntalKolonner = 13;

    explicit KontoplanModel(Kontoplan& kontoplan, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    Kontoplan& kontoplan() const { return m_kontoplan; }

private:
    Kontoplan& m_kontoplan;
};

// The chart page's list ("lwKontoplan"). The main window owns the Kontoplan and puts this view on
// its chart page.
class KontoplanListe : public QTreeView {
    Q_OBJECT
public:
    explicit KontoplanListe(Kontoplan& kontoplan, QWidget* parent = nullptr);

    KontoplanModel* kontoplanModel() const { return m_model; }

    // The "Moms" column is hidden (width 0) while the set keeps no VAT.
    void saetIngenMoms(bool ingenMoms);
    // Rows selected, ascending.
    QList<int> valgteRaekker() const;
    // Selects and focuses one row and scrolls it into view.
    void vaelgRaekke(int raekke);
    // Exactly one row is selected and it is a Drift or Status account.
    bool erValgtKontoDriftStatus() const;
    // Writes the balances as of the period end into the set's chart, reloads it and keeps the
    // selection (the last row when the remembered one is past the end). Throws KvistError.
    void genindlaesKontoplan(const QString& mappe, double slutDato);

private:
    KontoplanModel* m_model;
};

// The checked toggle "Vis alle kontonumre i kontoplan" (actVisAlleKontoNumre): Sum and Tekst rows
// show their numbers too.
QAction* lavVisAlleKontoNumreHandling(Kontoplan& kontoplan, QObject* parent);

} // namespace kvist
