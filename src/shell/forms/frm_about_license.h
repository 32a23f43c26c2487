#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace kvist {

// The program's license terms, read-only, from the about box's "&Licensbetingelser".
class TfrmLicens : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLicens(QWidget* parent = nullptr);

private:
    QTextBrowser* txtLicens = nullptr;
    QPushButton* BtnLuk = nullptr;
};

} // namespace kvist
