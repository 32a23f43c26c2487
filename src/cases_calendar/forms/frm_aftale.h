#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace kvist {

// The appointment dialog: one appointment made or changed, with an optional reminder and a series
// of repetitions; in note mode it repeats a line of a day note over a series of dates (the caller
// applies it after OK).
class TfrmAftale : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAftale(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    bool NoteTilstand = false;
    bool Egenskaber = false; // an existing appointment is edited
    QString GlPost; // the appointment edited, as the calendar stores it
    // Reminders are in use (the settings' reminder choice is not "none").
    bool PaamindelserIBrug = true;

    // Presets: the start (date and time), the end (date and time).
    void SaetStart(double start);
    void SaetSlut(double slut);
    double Start() const;
    double Slut() const;

    QLineEdit* txtTekst = nullptr;
    QWidget* panAftale = nullptr;
    QDateEdit* dtpFra = nullptr;
    QComboBox* cmbFraKl = nullptr;
    QDateEdit* dtpTil = nullptr;
    QComboBox* cmbTilKl = nullptr;
    QCheckBox* chkAlarm = nullptr;
    QComboBox* cmbAlarm = nullptr;
    QWidget* panNote = nullptr;
    QDateEdit* dtpFoersteDato = nullptr;
    QComboBox* cmbInterval = nullptr;
    QSpinBox* txtAntalGentag = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnuller = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void btnOkClick();
    void fraKlSkiftet();
};

} // namespace kvist
