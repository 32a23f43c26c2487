#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kvist {

// "Kassekladde": how the journal fills new lines, its amount columns (the posting mode) and the
// columns the cursor skips.
class TfrmIndstilKassekladde : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilKassekladde();

    void Indlaes(const IndstillingsVaerdier& v) override;
    void Gem(IndstillingsVaerdier& v) const override;

    // Posting mode 0, 1 or 2 of the ticked button; 0 when none is ticked.
    int HentKladdelayout() const;
    // The first-run mode: only the amount columns, with a word on choosing them.
    void VisKunLayout(bool kunLayout);

private:
    QRadioButton *optAfstem, *optDrift, *optDebetKredit;
    QButtonGroup* grpKladdelayout;
    QGroupBox *grpBeloeb, *grpDataudfyldelse;
    QLabel* lblLayout;
    QCheckBox *chkTjekUdskriv, *chkMomsKol, *chkFakturaKol, *chkSagKol, *chkGentagBilagNr, *chkGentagAfstem,
        *chkDatoSidstePost, *chkAutoStdTekster, *chkDebKredMenu, *chkOverskrivTekst;
};

} // namespace kvist
