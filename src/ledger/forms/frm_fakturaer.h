#pragma once

#include <QDialog>
#include <QIcon>
#include <QSize>
#include <functional>
#include <vector>

#include "foundation/document_lists.h"

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kvist {

struct BilagTekster;

// What the picker shows: a view (Visning), narrowed to one debtor's or one creditor's documents
// (0: all), or instead the documents a free-text search found (their indices in the sales and
// purchase lists, found by the caller in the texts and lines).
struct TFakturaValg {
    // 0 the first 100 documents of each list, 2 the open sales orders, 3 the unpaid posted
    // documents (invoices and credit notes with an open amount).
    int Visning = 3;
    qint64 DebitorFilter = 0;
    qint64 KreditorFilter = 0;
    QString Soegetekst;
    std::vector<size_t> SoegSalg, SoegKoeb;
    // The picture of a row: the document's kind and state (paid, overdue, not due ...), drawn by
    // the documents' own pictures; unset: rows without pictures.
    std::function<QIcon(const TFakturaRec&)> Billede;
    QSize BilledeStoerrelse;
};

// The column last clicked for sorting in each list (-1: none). It outlives one picker: its owner
// keeps it for the program's run.
struct TFakturavalgSortering {
    int SidsteKolonne[2] = {-1, -1};
};

// The document picker: the sales documents on "&Debitorbilag" and the purchase documents on
// "&Kreditorbilag", in the chosen view; OK (Enter or a double click) gives the chosen document's
// header, "&Egenskaber" (Alt+Enter) opens it in the document editor. Its place, size, tab and
// column widths are kept in the settings' section "Faktura".
class TfrmFakturaer : public QDialog {
    Q_OBJECT
public:
    // tekster: the documents' texts, whose first address line is a row's name (null: no names).
    // filternavn gives the name of the card holding a debtor or creditor number (for the title).
    // sortering: the last clicked columns kept by the caller (null: this picker's own).
    TfrmFakturaer(const TFakturaListe& salgsbilag, const TFakturaListe& koebsbilag, const BilagTekster* tekster,
                  QWidget* parent = nullptr, const TFakturaValg& valg = {},
                  std::function<QString(qint64 debKredNr)> filternavn = {},
                  TFakturavalgSortering* sortering = nullptr);
    ~TfrmFakturaer() override;

    const TFakturaRec& ValgtBilag() const { return m_valgt; }
    // Opens the document in the editor ("&Egenskaber"); unset: the button is hidden.
    void SaetEgenskaber(std::function<void(const TFakturaRec&)> egenskaber);
    // The direction of the next sort (1 ascending, -1 descending).
    int Sorteringsretning() const { return m_retning; }

    QTabWidget* pagFak = nullptr;
    QTreeWidget* lwDeb = nullptr;
    QTreeWidget* lwKred = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnEgenskaber = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fyldListe(QTreeWidget* liste, const TFakturaListe& bilag, bool koeb);
    void tilfoejRaekke(QTreeWidget* liste, const TFakturaListe& bilag, size_t i, bool koeb);
    QTreeWidget* aktivListe() const;
    const TFakturaRec* valgtRaekke() const;
    void opdaterKnapper();
    void vaelg();
    void egenskaber();
    void sorter(QTreeWidget* liste, int kolonne);
    void gemIndstillinger();

    const TFakturaListe& m_salg;
    const TFakturaListe& m_koeb;
    const BilagTekster* m_tekster;
    TFakturaValg m_filter;
    TFakturaRec m_valgt;
    TFakturavalgSortering m_egenSortering;
    TFakturavalgSortering* m_sortering;
    std::function<void(const TFakturaRec&)> m_egenskaber;
    int m_retning = 1;
};

} // namespace kvist
