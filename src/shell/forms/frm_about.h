#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kvist {

// The about box ("Om Kvistborg"): program name, version, the maker's notice, the release date and
// the license terms ("&Licensbetingelser", Alt+L; "&OK", Alt+O closes).
// Created once at start (which sets the program version text to its full four-part form) and shown
// modally by the main window's "Om..." action.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // "&Licensbetingelser" (Alt+L): the license terms in a window of their own, modal over the box.
    void VisLicens();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* LblVersionNo = nullptr;
    QLabel* LblProgramName = nullptr;
    QLabel* LblNotice = nullptr;
    QLabel* LblDate = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnLicensaftale = nullptr;
};

} // namespace kvist
