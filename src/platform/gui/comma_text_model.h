#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

namespace kvist {

// How a list column sets its text: no alignment of its own (the view's), left or right.
enum class TJustering { Ingen, Venstre, Hoejre };

// One column of a list over comma-text lines: its caption, its alignment and its text, the line's
// field Felt or, when Tekst is set, what Tekst makes of the line and its fields.
struct TKommakolonne {
    QString Titel;
    TJustering Justering = TJustering::Venstre;
    int Felt = -1;
    std::function<QString(const QString& linje, const QStringList& felter)> Tekst;
};

// The rows of a list page: one row a line of a list of comma-text lines the page owns (its shown
// lines), the cells made when drawn through the column table. The lines change behind the model;
// Nulstil tells the view.
class TKommatekstModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TKommatekstModel(const QStringList& linjer, std::vector<TKommakolonne> kolonner, QObject* parent = nullptr);

    // Roles beyond the text and the alignment (a state mark, a picture): asked first; an invalid
    // answer leaves the role to the model.
    std::function<QVariant(const QString& linje, int kolonne, int rolle)> Roller;
    // The tool tip of a cell is its text.
    bool TekstSomTip = false;
    // Rows are dragged as data of this type: each dragged row's Traekdata (its line when unset), one
    // a line in list order. Empty: the rows are not dragged.
    QString Traekformat;
    std::function<QString(const QString& linje)> Traekdata;
    Qt::DropActions Traekhandlinger = Qt::CopyAction;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    // The lines changed behind the model: the rows are counted and read again.
    void Nulstil();
    // Another set of columns (a list whose columns follow its lines).
    void SaetKolonner(std::vector<TKommakolonne> kolonner);
    const std::vector<TKommakolonne>& Kolonner() const { return m_kolonner; }
    const QStringList& Linjer() const { return m_linjer; }

protected:
    // The text of a cell; a model whose cells are more than their line's fields gives its own.
    virtual QString Celle(int raekke, int kolonne) const;
    // The fields of the row's line, split once while the line stays the same.
    const QStringList& Felter(int raekke) const;

private:
    const QStringList& m_linjer;
    std::vector<TKommakolonne> m_kolonner;
    mutable int m_delt = -1;
    mutable QString m_deltLinje;
    mutable QStringList m_felter;
};

} // namespace kvist
