#pragma once

#include <QDialog>
#include <QList>

#include "exchange/webshop_link.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace kvist {

// The dialogs of the online login and the webshop transfers.

// The web pages of the online service the login dialog opens in the desktop's browser.
inline constexpr const char* OnlineForsideAdresse = "https://online.norvane.dk/";
inline constexpr const char* OnlineGlemtAdgangskodeAdresse = "https://online.norvane.dk/glemt-password";
inline constexpr const char* OnlineTilmeldAdresse = "https://online.norvane.dk/tilmeld";

// "Angiv password": the online login's e-mail and password. OK with an empty field tells the user
// and stays open; every OK click hands what was typed to gem (the set's "Username" and the password
// held in memory while the set is open). The password field shows the one held, if any; it is
// never written to a file or any password store.
class TfrmNorvaneOnlineLogin : public QDialog {
    Q_OBJECT
public:
    TfrmNorvaneOnlineLogin(const QString& email, const QString& adgangskode, QWidget* parent = nullptr);

    std::function<void(const QString& email, const QString& adgangskode)> gem;

    QString Email() const;
    QString Adgangskode() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BtnOKClick();
    void BtnForgotPasswordClick();
    void BtnRegisterClick();

    QString m_email, m_adgangskode;
    QLabel* lblInfo = nullptr;
    QLineEdit *txtEmail = nullptr, *txtPassword = nullptr;
    QPushButton *BtnOK = nullptr, *BtnForgotPassword = nullptr, *BtnRegister = nullptr;
};

// "Vælg firma": the companies of the login, one row each (CVR number, name; the GUID in a hidden
// column). Valgt() is the chosen row after OK.
class TfrmNOCommSelectCompany : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNOCommSelectCompany(const QList<TOnlineFirma>& firmaer, QWidget* parent = nullptr);
    int Valgt() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate(const QList<TOnlineFirma>& firmaer);
    QTableWidget* sgSelectCompany = nullptr;
};

// Runs the picker over parent; the chosen company's index, std::nullopt when cancelled.
std::optional<int> VaelgOnlineFirma(QWidget* parent, const QList<TOnlineFirma>& firmaer);

// The transfers' modeless progress window ("Norvane Webshop"): a text, a bar from 0 to 100 and
// "Annuller", which only sets the flag the transfer looks at between two requests.
class TfrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);
    // Shows the step and the bar's position, then lets the window paint and take a click.
    void Vis(const QString& tekst, int position);
    bool Afbrudt() const { return m_afbrudt; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* lblProgress = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnCancel = nullptr;
    bool m_afbrudt = false;
};

// The result of a transfer: two info lines, the number of result lines and one row per line, in
// the orders list (import) or the articles list (send); "Udskriv" prints the list shown.
class TfrmErrorList : public QDialog {
    Q_OBJECT
public:
    enum class Liste { Ordrer, Varer };
    explicit TfrmErrorList(QWidget* parent = nullptr);
    void Fyld(Liste liste, const QString& info1, const QString& info2, const QList<TWebshopResultat>& linjer);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BtnPrintClick();
    QTreeWidget* synligListe() const;

    Liste m_liste = Liste::Ordrer;
    QLabel *LblInfo1 = nullptr, *LblInfo2 = nullptr, *LblErrorCount = nullptr, *LblErrorCountValue = nullptr;
    QTreeWidget *lwErrorListGetOrders = nullptr, *lwErrorListSendArticles = nullptr;
    QPushButton *BtnClose = nullptr, *BtnPrint = nullptr;
};

} // namespace kvist
