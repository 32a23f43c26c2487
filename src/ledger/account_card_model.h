#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <memory>
#include <vector>

#include "ledger/account_card.h"

namespace kvist {

// The rows of an account card as a table for a list view: the card's own rows, cut to a period,
// and the texts of a cell made only when the view asks for it. Ten columns: "Dato", "Bilag",
// "Tekst", "Bruttobeløb", "Moms", "Debet", "Kredit", "Saldo", "Nr.", "Sag"; the opening row shows no
// amounts, serial or case. Rows dated before the set's start are drawn in the grey given.
class TKontokortModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int AntalKolonner = 10;

    explicit TKontokortModel(QObject* parent = nullptr);

    // Shows the card's rows of a period; start is the open set's first day.
    void Vis(std::shared_ptr<const TKontokort> kort, const TKontokortVisning& visning, double start);
    void Toem();
    void SaetGraa(const QColor& graa) { m_graa = graa; }

    const TKontokortVisning& Visning() const { return m_visning; }
    const TKontokort* Kort() const { return m_kort.get(); }

    // Orders the rows shown by a column (SammenlignKontokortLinjer), the opening row among them,
    // reversed when faldende; rows that compare equal keep their order. Each row keeps its Saldo.
    // A new Vis shows the rows by date again.
    void Sorter(int kolonne, bool faldende);
    // The card's row behind a row of the list; aabning tells whether it is the opening row.
    const TKontokortPost& Post(int raekke, bool* aabning = nullptr) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell (what DisplayRole gives).
    QString Celle(int raekke, int kolonne) const;

private:
    std::shared_ptr<const TKontokort> m_kort;
    TKontokortVisning m_visning;
    double m_start = 0;
    QColor m_graa;
    std::vector<int> m_orden; // the rows of the view in the order shown; empty: by date

};

} // namespace kvist
