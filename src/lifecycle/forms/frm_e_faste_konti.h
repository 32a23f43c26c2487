#pragma once

#include "lifecycle/forms/frm_e_fane.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kvist {

// "Faste konti": the reconciliation accounts in their order, the exchange-difference accounts and
// the debtor and creditor collective accounts.
class TfrmEFasteKonti : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEFasteKonti(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;
    QWidget* FejlFelt(const EgenskabsFejl& f) override;

    // The reconciliation accounts were added to, removed from or moved since the tab was filled.
    bool AfstemAendret() const { return m_afstemAendret; }
    // The account is in the debtor or the creditor collective list.
    bool ErSamlekonto(const QString& nummer) const;

private:
    void opdaterListeKnapper();
    void fjernSamlekonto(QTreeWidget* liste);

    QTreeWidget* lwAfstemKonti = nullptr;
    QPushButton *btnTilfoej = nullptr, *btnSlet = nullptr, *btnOp = nullptr, *btnNed = nullptr;
    QGroupBox* grpValutaDif = nullptr;
    QLineEdit *txtKursDifSalg = nullptr, *txtKursDifKoeb = nullptr;
    QPushButton *btnKursDifSalg = nullptr, *btnKursDifKoeb = nullptr;
    QTreeWidget *lwDebSamlekonti = nullptr, *lwKredSamlekonti = nullptr;
    QPushButton *btnNyDebSamle = nullptr, *btnFjernDebSamle = nullptr;
    QPushButton *btnNyKredSamle = nullptr, *btnFjernKredSamle = nullptr;

    bool m_afstemAendret = false;
};

} // namespace kvist
