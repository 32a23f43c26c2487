#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvist {

// "TfrmInkasso": how marked invoices go to debt collection. Type 0 only registers them; type 1
// also writes the collection file, with the fees and the interest rate it carries and the address
// it is mailed to. The type, rate, fees and address are kept in the settings ("Faktura") on OK.
class TfrmInkasso : public QDialog {
    Q_OBJECT
public:
    // vaelgKort: the card picker on all cards; the chosen card's line, nothing when cancelled.
    explicit TfrmInkasso(std::function<std::optional<QString>(QWidget*)> vaelgKort, QWidget* parent = nullptr);

    int Type() const;
    double Dato() const;
    QString Gebyr() const;
    QString Morarente() const;
    QString Email() const;

    // The fees rewritten as an amount with two decimals (as when the field is left).
    void FormaterGebyr();
    // "...": the e-mail address of a card picked among all cards.
    void VaelgEmail();

    void accept() override;

    QComboBox* cmbType = nullptr;
    QDateEdit* dtpDato = nullptr;
    QWidget* panFil = nullptr;
    QLineEdit *txtGebyr = nullptr, *txtMorarente = nullptr, *txtEmail = nullptr;
    QPushButton *btnEmail = nullptr, *Button1 = nullptr, *Button2 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void visFilfelter();

    std::function<std::optional<QString>(QWidget*)> m_vaelgKort;
};

} // namespace kvist
