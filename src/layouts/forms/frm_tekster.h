#pragma once

#include <QDialog>
#include <QStringList>

#include "layouts/label_texts.h"
#include "layouts/print_job.h"

class QPlainTextEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kvist {

// The texts editor: the field labels, the item-table column titles or the statement column titles
// of every document language, one column per language beside the Danish standard texts. OK writes
// the lists to the user's copy of "etiket.dat"; Cancel writes nothing.
class TfrmTekster : public QDialog {
    Q_OBJECT
public:
    TfrmTekster(TTeksterTilstand tilstand, bool opgrader, QWidget* parent = nullptr);

    // Reads the label file into the grid (with the upgrade flag, languages 0 and 1 get the program
    // folder's entries beyond their own first). False, with the Danish message in fejl, when no label
    // file can be read; the editor must not be shown then.
    bool Indlaes(QString& fejl);
    // The grid's entries of language column c (0 = the first language).
    QStringList Kolonne(int sprog) const;

    TTeksterTilstand Tilstand() const { return m_tilstand; }
    bool Opgrader() const { return m_opgrader; }

    void accept() override;
    void done(int r) override;

private:
    void gemVindue();

    TTeksterTilstand m_tilstand;
    bool m_opgrader;
    QTableWidget* isgTekster = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
};

// Shows the texts editor modally in a mode; true when it closed with OK. A label file that cannot
// be read is told and the editor is not shown.
bool VisTekster(TTeksterTilstand tilstand, bool opgrader, QWidget* parent = nullptr);
bool VisFormularetiketter(bool opgrader, QWidget* parent = nullptr);
bool VisVarekolonnetitler(bool opgrader, QWidget* parent = nullptr);
bool VisKontoudtogKolonnetitler(QWidget* parent = nullptr);

// The window's share of the titles' context: the Danish message boxes, and the label editor in its
// update mode over parent when a stored label list is short. Every window that makes titles
// (DokumenttypeNavn, DokumentTitel) fills its context so.
void SaetVinduesTitelKroge(TTitelKontekst& k, QWidget* parent);

// The fixed-text dialog of the layout designer: one text per document language, with the fields of
// the design inserted as "[#<field>]".
class TfrmTekst : public QDialog {
    Q_OBJECT
public:
    // nr is the fixed text's number (1-5); feltNavne the designer's fields, of which the copies,
    // fixed texts, item list and pictures are not offered.
    TfrmTekst(int nr, const QStringList& feltNavne, QWidget* parent = nullptr);

    // The text of a language as the lines' comma text, as the layout keeps it.
    QString Kommatekst(int sprog) const;
    void SaetKommatekst(int sprog, const QString& kommatekst);
    // Shows the memo of a language only.
    void VaelgSprog(int sprog);
    // Puts "[#<chosen field>]" in place of the shown memo's selection.
    void IndsaetFelt();
    int AntalSprog() const { return int(m_memoer.size()); }

    // OK: a language's text holding a character the layout file cannot hold is shown and named,
    // and the dialog stays open.
    void accept() override;

private:
    QComboBox* cmbFelt = nullptr;
    QPushButton* btnIndsaet = nullptr;
    QComboBox* cmbSprog = nullptr;
    QLabel* lblPrompt = nullptr;
    QWidget* panMemo = nullptr;
    std::vector<QPlainTextEdit*> m_memoer;
};

} // namespace kvist
