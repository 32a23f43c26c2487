#pragma once

#include "shell/forms/frm_indstil_fane.h"

class QPushButton;

namespace kvist {

// "Datahåndtering": e-mail recipients and folders, the export folder and the data folder (chosen
// with or without moving the data there).
class TfrmIndstilData : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilData();

    // The data folder chosen, and whether the data are to be moved there.
    QString Datamappe() const;
    void SaetDatamappe(const QString& mappe);
    bool FlytData() const;

private:
    void vaelgDatamappe();

    QLineEdit *txtMaxMail, *txtEmailMappe, *txtDataMappe, *txtEksportMappe;
    QPushButton *btnEmailSti, *btnDataMappe, *btnEksportmappe;
    QCheckBox *chkFlytData, *chkEetBeloebsfelt;
};

} // namespace kvist
