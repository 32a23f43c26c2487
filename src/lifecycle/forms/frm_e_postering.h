#pragma once

#include "lifecycle/forms/frm_e_fane.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kvist {

// "Postering": the last voucher and invoice numbers, the posting lock date and the posting
// options.
class TfrmEPostering : public TfrmEFane {
    Q_OBJECT
public:
    TfrmEPostering(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;
    void Gemt(const RegnskabsEgenskaber& e) override;
    QWidget* FejlFelt(const EgenskabsFejl& f) override;
    void Ret(const EgenskabsFejl& f) override;

    // The button "Bilagsnummerserier" is shown only when something answers it.
    void VisBilagsnrKnap(bool vis);

signals:
    void bilagsnummerserierValgt();

private:
    QLineEdit* txtBilagsNr = nullptr;
    QDateEdit* dtpLaas = nullptr;
    QLineEdit* txtSidsteFaktura = nullptr;
    QPushButton* btnBilagsnr = nullptr;
    QCheckBox *chkAdvarsel = nullptr, *chkFakKronologi = nullptr, *chkTilladPostPaaSamleK = nullptr;
    QCheckBox *chkIsolateFakNrSerie = nullptr, *chkBilagLineAsBookingText = nullptr;

    QString m_bilagsNrVedVisning, m_sidsteFakturaVedVisning;
};

} // namespace kvist
