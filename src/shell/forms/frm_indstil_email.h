#pragma once

#include <QStringList>

#include <functional>

#include "shell/forms/frm_indstil_fane.h"

class QListWidget;
class QPlainTextEdit;

namespace kvist {

class BeskedSvarer;

// "E-mail": the body of an e-mail that carries a document as PDF, one per document language;
// whether e-mails are sent at once, without showing the draft, and the mail server they then go
// through. The server's password is not a setting: the dialog keeps it in the keyring.
class TfrmIndstilEmail : public TfrmIndstilFane {
    Q_OBJECT
public:
    TfrmIndstilEmail();

    QString SmtpAdgangskode() const;
    void SaetSmtpAdgangskode(const QString& kode);

    // The document languages by name (position = language number), the first chosen. A language
    // from the third on whose labels are all empty is left out.
    void SaetSprog(const QStringList& navne);
    // Each language's body as stored: label 50 of its labels, "<br>" read as a line break.
    void IndlaesTekster();
    // Stores each language's body that is not empty as label 50 of its labels (a line break
    // written as "<br>"). False when a label could not be written.
    bool GemTekster();
    // Whether the label file (Windows-1252) can hold every language's body; the first that cannot
    // is shown (visFane brings this tab into view), its character named through svarer.
    bool TeksterKanGemmes(BeskedSvarer& svarer, const std::function<void()>& visFane);
    // The bodies by language number, with what is typed in the memo.
    QStringList Tekster();

private:
    void visTekst(int sprog);
    void husk();

    QListWidget* lbLangEmail;
    QPlainTextEdit* MemoEmailBody;
    QCheckBox* chkAutoEmail;
    QLineEdit *txtSmtpServer, *txtSmtpPort, *txtSmtpBruger, *txtSmtpAdgangskode, *txtSmtpAfsender;
    QStringList m_tekster; // by language number
    int m_vist = -1;       // the language whose body the memo shows
};

} // namespace kvist
