#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "foundation/document_lists.h"

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kvist {

// What the picker shows besides every unpaid document: one debtor's and one creditor's documents
// (0: all), or the documents a free-text search found (their indices in the sales and purchase
// lists).
struct TFakturaValg {
    qint64 DebitorFilter = 0;
    qint64 KreditorFilter = 0;
    QString Soegetekst;
    std::vector<size_t> SoegSalg, SoegKoeb;
};

// The document picker "Ubetalte fakturaer": the posted sales and purchase documents with an open
// amount, on the tabs "&Debitorbilag" and "&Kreditorbilag"; OK (Enter or a double click) gives the
// chosen document's header.
class TfrmFakturaer : public QDialog {
    Q_OBJECT
public:
    // navn gives the name a document's row shows (its customer's or supplier's).
    TfrmFakturaer(const TFakturaListe& salgsbilag, const TFakturaListe& koebsbilag,
                  std::function<QString(const TFakturaRec&)> navn, QWidget* parent = nullptr,
                  const TFakturaValg& valg = {}, std::function<QString(qint64 debKredNr)> filternavn = {});

    const TFakturaRec& ValgtBilag() const { return m_valgt; }

    QTabWidget* pagFak = nullptr;
    QTreeWidget* lwDeb = nullptr;
    QTreeWidget* lwKred = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fyldListe(QTreeWidget* liste, const TFakturaListe& bilag, bool koeb);
    void tilfoejRaekke(QTreeWidget* liste, const TFakturaListe& bilag, size_t i, bool koeb);
    QTreeWidget* aktivListe() const;
    void opdaterKnapper();
    void vaelg();
    void sorter(QTreeWidget* liste, int kolonne);

    const TFakturaListe& m_salg;
    const TFakturaListe& m_koeb;
    std::function<QString(const TFakturaRec&)> m_navn;
    TFakturaValg m_filter;
    TFakturaRec m_valgt;
    int m_retning = 1;
    int m_sidsteKolonne[2] = {-1, -1};
};

} // namespace kvist
