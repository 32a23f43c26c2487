#pragma once

#include <QDialog>
#include <QString>

#include "ledger/account_editor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;
struct RegnskabsTilstand;
struct TKontoplanRaekke;

// The account editor: one account of the open set's chart, new or edited. OK checks the entries
// and writes the chart (and a new account into a linked next year); a failed check keeps it open.
class TfrmKonto : public QDialog {
    Q_OBJECT
public:
    // The chart file's lines are read now; mappe is the open set's folder, slutDato its period end.
    TfrmKonto(Kontoplan& kontoplan, RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
              const QString& mappe, double slutDato, bool ny, QWidget* parent = nullptr);

    // Editing: fills the controls from the row. harPosteringer locks the number; typeAendres
    // allows choosing another type.
    void FyldFraRaekke(const TKontoplanRaekke& r, bool harPosteringer, bool typeAendres, qint64 antalPoster,
                       double sidstePostering);
    // Refills the usage choice for a type, keeping its index.
    void AccountUsageFill(int type);
    // Who answers the questions of OK; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }
    // The reconciliation accounts changed with the account (the journal reads them again).
    bool AfstemningskontiAendret() const { return m_afstemAendret; }
    // The entries as the controls hold them.
    KontoIndtastning Indtastning() const;

    QLineEdit* txtKontoNr = nullptr;
    QLineEdit* txtNavn = nullptr;
    QComboBox* cmbKontotype = nullptr;
    QComboBox* cmbMoms = nullptr;
    QLineEdit* txtFra = nullptr;
    QLabel* lblTil = nullptr;
    QLabel* lblTilKonto = nullptr;
    QComboBox* cmbGenvej = nullptr;
    QLineEdit* txtBudget = nullptr;
    QComboBox* cmbAfd = nullptr;
    QComboBox* cmbAnvendelse = nullptr;
    QWidget* panNiveau = nullptr;
    QComboBox* cmbNiveau = nullptr;
    QGroupBox* grpStatus = nullptr;
    QLabel* lblSidstePostering = nullptr;
    QLabel* lblAntalPoster = nullptr;
    QLabel* lblSaldo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void VisFelter();

    Kontoplan& m_kontoplan;
    RegnskabsEgenskaber& m_egenskaber;
    const RegnskabsTilstand& m_tilstand;
    QString m_mappe;
    double m_slutDato;
    bool m_ny;
    KontoplanFilLinjer m_fil;
    QString m_gammeltNr, m_raekkeType, m_saldo;
    bool m_nrLaast = false;
    QString m_navnVedStart, m_momsVedStart, m_budgetVedStart;
    BeskedSvarer* m_svarer = nullptr;
    bool m_afstemAendret = false;
    // Labels that follow their controls.
    QLabel* m_lblMoms = nullptr;
    QLabel* m_lblFra = nullptr;
    QLabel* m_lblGenvej = nullptr;
    QLabel* m_lblBudget = nullptr;
    QLabel* m_lblAfd = nullptr;
    QLabel* m_lblSidste = nullptr;
    QLabel* m_lblAntal = nullptr;
};

} // namespace kvist
