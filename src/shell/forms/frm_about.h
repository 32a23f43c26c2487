#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kvist {

// The about box ("Om Kvistborg"): program name, version, the maker's notice and the release date.
// Created once at start (which sets the program version text to its full four-part form) and shown
// modally by the main window's "Om..." action.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* LblVersionNo = nullptr;
    QLabel* LblProgramName = nullptr;
    QLabel* LblNotice = nullptr;
    QLabel* LblDate = nullptr;
    QPushButton* BtnOK = nullptr;
};

} // namespace kvist
