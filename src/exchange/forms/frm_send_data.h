#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kvist {

// "Send data": a recipient (typed, or a debtor card chosen with "Modtager:"), a subject and a
// message to send by e-mail. The data to attach (backup, postings journal, results report) are
// shown greyed: they are not made by this dialog.
class TfrmSendData : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSendData(QWidget* parent = nullptr);

    // The card picker: given the preselected card number, the chosen card line (comma text), or
    // nothing when cancelled. Unset: the program's debtor picker.
    std::function<std::optional<QString>(QWidget* parent, const QString& kortnr)> VaelgDebitor;

    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtEmne = nullptr;
    QPlainTextEdit* memTekst = nullptr;
    QCheckBox* chkSikkerhedskopi = nullptr;
    QCheckBox* chkPosteringsjournal = nullptr;
    QCheckBox* chkRapport = nullptr;
    QLabel* lblNr = nullptr;
    QLabel* lblNavn = nullptr;
    QPushButton* btnVaelg = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

    // "Modtager:": a chosen card of more than 8 fields gives its number, name and e-mail.
    void btnVaelgClick();
};

} // namespace kvist
