#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "cases_calendar/forms/frm_sag.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace kvist {

// The case chooser "Sager": the cases of one group (or all), sortable by a column click, with a
// new case and a case's properties at hand. The chosen case's number is Valgt() after OK.
class TfrmSager : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSager(TSagsKontekst& kontekst, QWidget* parent = nullptr);
    ~TfrmSager() override;

    QComboBox* cmbGruppe = nullptr;
    QTreeWidget* lwSager = nullptr;
    QStatusBar* stbSager = nullptr;
    QLabel* stbSager0 = nullptr; // the count
    QLabel* stbSager1 = nullptr; // the group, or "Alle"
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QPushButton* btnNy = nullptr;
    QPushButton* btnEgenskaber = nullptr;

    // The chosen case's number; empty until OK.
    QString Valgt() const { return m_valgt; }
    // Fills the list with the cases of the chosen group.
    void Fyld();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void visLinjer();
    void sorter(int kolonne);
    void opdaterKnapper();
    void ok();
    void nySag();
    void egenskaber();
    void vaelgNr(const QString& nr);
    void gemIndstillinger();

    TSagsKontekst& m_k;
    QStringList m_linjer; // the shown lines, copies of case lines
    int m_sortKolonne = -1;
    bool m_faldende = false;
    QString m_valgt;
};

// Shows the chooser (VaelgSag): the chosen case's number after OK, otherwise empty.
QString VaelgSag(QWidget* parent, TSagsKontekst& kontekst);

} // namespace kvist
