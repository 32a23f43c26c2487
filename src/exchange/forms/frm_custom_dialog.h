#pragma once

#include <QDialog>

#include "exchange/card_import.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kvist {

// The question of the card import when a line looks like a card already in the index: the stored
// card beside the line, and four answers (update the card, create a duplicate, skip the line, stop
// the import), with a check box that gives the same answer for the rest of the import.
class TfrmCustomDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCustomDialog(QWidget* parent = nullptr);

    // Shows the two cards and waits for the answer; gentag is the check box. Closing the dialog
    // without a button means "create".
    int Spoerg(const TKortDublet& dublet, bool& gentag);

    QLabel* lblImpDataKartotek = nullptr;
    QLabel* lblImpDataSource = nullptr;
    QCheckBox* chkImpRepeatAction = nullptr;
    QPushButton* btnImpUpdate = nullptr;
    QPushButton* btnImpCreateDoublet = nullptr;
    QPushButton* btnImpSkip = nullptr;
    QPushButton* btnImpAbort = nullptr;

private:
    int m_valg = DubletOpret;
};

} // namespace kvist
