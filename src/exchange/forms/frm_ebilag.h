#pragma once

#include <QDialog>

#include "exchange/edocument.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kvist {

// "Lav elektronisk bilag": the payment means, the penalty rate, the format, the folder, and whether
// to send the file and to mark it as a test. The choices are kept in the settings ("Faktura") when
// the dialog closes, by OK or by cancel, and are where the next one starts.
class TfrmLavEFaktura : public QDialog {
    Q_OBJECT
public:
    // udbyder is the provider of the settings, sendeMaade the index of their send way (0 "E-mail",
    // 1 "FTP", 2 "Manuelt"); standardMappe the folder offered when none is kept.
    TfrmLavEFaktura(const QString& udbyder, int sendeMaade, const QString& standardMappe, QWidget* parent = nullptr);

    TEBilagValg Valg() const;
    int Format() const; // 0 "OIOUBL", 1 "OIOXML"
    QString FormatTekst() const;

    QComboBox* cmbBetMaade = nullptr;
    QSpinBox* updStrafrente = nullptr;
    QComboBox* cmbEFormat = nullptr;
    QLineEdit* txtEFakMappe = nullptr;
    QPushButton* btnEFakMappe = nullptr;
    QLabel* lblVANS = nullptr;
    QCheckBox* chkSend = nullptr;
    QCheckBox* chkTest = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr;

    void done(int resultat) override;

private:
    void opdaterSendOgTest();
    void opdaterOK();
    void vaelgMappe();

    QString m_udbyder;
    int m_sendeMaade = 0;
};

} // namespace kvist
