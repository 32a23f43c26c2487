#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QWidget;

// One e-mail to many cards or contacts at once: the addresses of the selected entries are gathered,
// entries without one are told, the user writes subject, text and attachments in the e-mail window,
// and the message goes through SendEmail in batches of at most the number of recipients the
// settings allow ("MaxMail"). The window also opens and saves standard e-mail texts (text files of
// the folder "EmailMappe").

namespace kvist {

class BeskedSvarer;

// The batches of a send, in the order of the addresses: each as large as maxTekst says, the last
// with the rest. A text that is no number, or a number of 0 or less, gives one batch of all.
QList<QStringList> EmailPartier(const QStringList& adresser, const QString& maxTekst);

// The recipients gathered from a selection.
struct TEmailModtagere {
    QStringList Adresser; // in the order of the selection
    int Valgte = 0;       // entries selected
    int Mangler = 0;      // entries without a usable address
    QString Navn;         // the name of the one selected entry

    // One selected entry's e-mail field: each address of it (DelModtagere) is taken when all of
    // them are addresses (GyldigEmailadresse); otherwise the entry counts as missing.
    void Tilfoej(const QString& felt);
    // Whether an e-mail field holds addresses only (at least one).
    static bool Brugbar(const QString& felt);
    // What the window's "Til" shows: the name of one entry, else "[<count> modtagere]".
    QString Visning() const;
};

// What the e-mail window needs from outside; the defaults are the desktop's file dialogs and no help.
struct TEmailKontekst {
    std::function<void(int emne)> Hjaelp; // the help topic; "Hjælp" is hidden without it
    // The file dialogs: a text file to open or to save (given the folder to start in; empty when
    // cancelled) and the files to attach.
    std::function<QString(QWidget* parent, const QString& mappe)> VaelgTekstfil;
    std::function<QString(QWidget* parent, const QString& mappe)> VaelgGemTekstfil;
    std::function<QStringList(QWidget* parent)> VaelgVedhaeftninger;
};

// The e-mail window: To (shown only), subject, text and the attached files.
class TfrmEmail : public QDialog {
    Q_OBJECT
public:
    TfrmEmail(const QString& til, const TEmailKontekst& kontekst, BeskedSvarer& svarer, QWidget* parent = nullptr);

    QString Emne() const;
    QString Tekst() const;
    QStringList Vedhaeftninger() const; // one full path a line of the list

    // The actions of the tool bar and the "Filer" menu.
    void Ny();
    void Aabn();
    void Gem();
    void GemSom();
    void Vedhaeft();
    void Send();

    QLineEdit* txtTil = nullptr;
    QLineEdit* txtEmne = nullptr;
    QPlainTextEdit* memTekst = nullptr;
    QPlainTextEdit* memFiler = nullptr;
    QWidget* panFiler = nullptr;

    // Esc, "Luk" and the close button: a mail with anything written since it was started or
    // opened asks before it is dropped.
    void reject() override;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Subject, text and attachments; what they were when the mail was started or opened.
    QStringList indhold() const;
    void husk();
    void gemTil(const QString& fil);
    bool tekstKanGemmes();
    void gemVindue();
    QString standardMappe() const;

    TEmailKontekst m_kontekst;
    BeskedSvarer& m_svarer;
    QString m_fil; // the standard text opened; empty for a new message
    QStringList m_husket;
};

// Shows the e-mail window for the recipients and sends what the user wrote, batch by batch
// (every batch is sent whatever became of the one before).
void EmailVindue(QWidget* parent, const QString& visning, const QStringList& adresser, const TEmailKontekst& kontekst,
                 BeskedSvarer& svarer);

// After the gathering: no address at all is told and stops; some missing ask whether to go on;
// then the e-mail window.
void EmailTilModtagere(QWidget* parent, const TEmailModtagere& modtagere, const TEmailKontekst& kontekst,
                       BeskedSvarer& svarer);

// The selected rows of a list whose column 1 holds the name and column 3 the e-mail address (the
// contact lists), in list order.
void EmailTilValgte(QWidget* parent, const QTreeWidget& liste, const TEmailKontekst& kontekst, BeskedSvarer& svarer);

} // namespace kvist
