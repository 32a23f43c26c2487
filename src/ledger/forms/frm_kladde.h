#pragma once

#include <QWidget>
#include <functional>

#include "foundation/krog.h"
#include "ledger/journal.h"
#include "ledger/journal_check.h"

class QAction;
class QCalendarWidget;
class QComboBox;

namespace kvist {

class TFejlPanel;
class TImpStringgrid;
class TRegIni;

// The journal page: the journal choice `cmbKladde` above the journal grid `isgKladde`. The page
// shows and edits the open journal (a TKladde owned by the main window, or by the page when none
// is given) and handles the grid's keys, cell moves and cell finishing; the journal itself keeps
// lines, digests, files and voucher numbers.
class TfrmKladde : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKladde(QWidget* parent = nullptr, TKladde* kladde = nullptr);
    ~TfrmKladde() override;

    TKladde& Kladde() { return *m_kladde; }
    TImpStringgrid* Grid() const { return m_grid; }
    QComboBox* KladdeValg() const { return m_cmbKladde; }

    // The save action ("Gem kladde") follows the journal's unsaved-changes flag.
    void BindGemAction(QAction* actGem);

    // Columns, titles, buttons and alignments for a posting mode; then repaints.
    void OpsaetKladdeKolonner();
    // The text column's button: an ellipsis while the set uses standard texts and their list does
    // not open by itself as the user types ("Vis standardtekster automatisk"), else none.
    void SaetTekstKnap();
    // Rebuilds the journal for another posting mode; the column widths move with their columns.
    void SkiftBogfoeringsmaade(int mode);
    // The journal settings, the posting mode and the column widths from the settings object.
    void IndlaesIndstillinger(const TRegIni& regIni);
    // The journal settings just written by the settings dialog take effect on the open journal:
    // skipped columns, repeated fields, the default date and the posting mode (the lines stay, the
    // column widths move with their columns).
    void AnvendIndstillinger(const TRegIni& regIni);
    // Column widths from the settings ("Start"/"KKol1" ... "KKol10") and back.
    void IndlaesKolonnebredder(const TRegIni& regIni);
    void GemKolonnebredder(TRegIni& regIni) const;
    void SaetKreditKolonne();
    void VisMomsKolonner();
    // Widens every column of numbers and figures to the widest the journal holds (see
    // TImpStringgrid::UdvidTilTekst), the row numbers' column to the last row's number.
    void TilpasKolonnerTilIndhold();

    // What the form asks of its page and the main window. The events (On...) are told to whoever
    // listens and may have no listener; a chooser left unset has no button or picker; the others
    // are set by the page. Krog: a call of an unset hook fails loudly.
    struct TKroge {
        // Raised when a cell was finished, with whether it was edited (the standard texts learn).
        Krog<void(int col, int row, bool redigeret)> OnCelleAfsluttet;
        // A key in the text column while the list of standard texts is open: true when the list
        // used it.
        Krog<bool(int key)> OnTekstlisteTast;
        // The account picker over the open set's chart: true with the chosen number and its VAT
        // code. Unset: the account cell has no picker.
        Krog<bool(QString& nummer, QString& momskode)> VaelgKonto;
        // The invoice cell's chooser (a document put into the line). Unset: the cell has no button.
        Krog<void(int row)> VaelgFaktura;
        // The case chooser: true with the chosen case's number. Unset: the case cell has no button.
        Krog<bool(QString& sag)> VaelgSag;
        // The list of standard texts under the text cell (opened, or closed when open). Unset: the
        // text cell has no button.
        Krog<void()> VisTekstliste;
        // Raised when the calendar is shown or hidden (the key hints change with it).
        Krog<void()> OnKalenderSkiftet;
        // Raised by Ctrl+Tab (next page) and Ctrl+Shift+Tab (page 5).
        Krog<void(int side)> OnVisSide;
        Krog<void()> OnNaesteSide;
        // What the check reads besides the journal (chart, properties, documents, cards, cases);
        // set by the main window while a set is open. Unset: no check runs.
        Krog<TKladdeTjekKontekst()> TjekKontekst;
    };
    TKroge Kroge;

    // Finishes the current cell (before actions that read the line). False when the cell's text was
    // refused (a date that is no date, an amount too large): the user was told, the cell keeps its
    // text and counts as edited, so leaving it is refused again.
    bool AfslutKladdecelle();
    // The text cell's text when the cursor entered it (Esc in the list of standard texts gives it back).
    const QString& TekstVedIndgang() const { return m_tekstVedIndgang; }
    // The current cell counts as edited (a value put in by a list or an action).
    void MarkerRedigeret() { markerRedigeret(); }
    // Appends a new line with the date, voucher and reconciliation account it inherits.
    int NyLinje();
    // Fills the journal choice from the journal's list.
    void OpdaterKladdeValg();

    // "Vis liste": the current cell's chooser. The date opens the calendar (or closes it), the
    // reconciliation account and VAT code their lists, the account the account picker, the case
    // the case chooser.
    void VisListe();
    // The calendar under the date cell.
    QCalendarWidget* Kalender() const { return m_calKladde; }
    bool KalenderVist() const;
    void SkjulKalender();

    // ---- The journal check ----------------------------------------------------------------
    // The error list under the grid (panFejl with lbFejl).
    TFejlPanel* FejlPanel() const { return m_panFejl; }
    // The warnings and the lines dated after today found by the last whole check.
    QString KladdeAdvarsler;
    QString FremtidigeDatoer;
    // The whole check (TjekKladde): finishes the current cell, checks under the hourglass, marks
    // the lines in column 0 and fills the error list (shown with errors, hidden without).
    bool TjekKladde();
    // The action "Tjek kassekladde": the check, then "no errors" or the sign warnings.
    bool actTjekKladdeExecute(const std::function<QString()>& fortegnsadvarsler = {});
    // The silent check of one line (its mark in column 0), as when the cursor leaves a changed line.
    bool TjekLinje(int row);

    // ---- Deleting lines --------------------------------------------------------------------
    // "Slet linje n i kassekladden?" and, on Yes, the current line goes (SletKladderaekke); true
    // when it was deleted.
    bool SletKladdelinje();
    // Deletes a line without asking: the error list follows, the cursor stays on the same row (the
    // one above when it was the last); the only line is emptied and gets the default date and, in a
    // journal with a file, a new voucher number.
    void SletKladderaekke(int row);
    // Every line goes at once; the journal is left as the last line deleted leaves it.
    void SletAlleKladderaekker();

protected:
    bool event(QEvent* e) override;

private:
    // The one line a journal keeps when its last goes: dated, numbered in a saved journal.
    // The voucher number a new line gets; tells the user when the series is used up.
    QString foreslaaBilagsnr(const QString& bilagOver, bool tving);
    void udfyldFriskLinje();
    // After lines went: the edit state is clean and the cursor on the row.
    void efterSletning(int row);
    void isgKladdeSelectCell(int col, int row, bool& canSelect);
    void isgKladdeKeyPress(QChar& key);
    void isgKladdeKeyDown(int& key, Qt::KeyboardModifiers shift);
    void isgKladdeRowMoved(int from, int to);
    void isgKladdeMouseDown(Qt::MouseButton button, int x, int y);
    void cmbKladdeChange(int index);
    bool springesOver(int col) const;
    void gaaTilNaesteLinje();
    void flytVandret(int col, int row, int retning);
    void markerRedigeret();
    void trinVaerdi(int retning);
    void visKalender();
    void saetKalenderdato();
    // Default widths of columns 0 to 10 for the current posting mode: the spare widths, widened so
    // a whole date, the largest amount and a five-digit voucher number fit the grid's font and the
    // reconciliation column's title fits the title row's.
    void standardBredder(int bredder[KladdeAntalKolonner], int& kredit) const;
    bool erTalkolonne(int col) const;

    TKladde* m_kladde;
    TImpStringgrid* m_grid;
    TFejlPanel* m_panFejl = nullptr;
    bool m_linjeAendret = false;
    QComboBox* m_cmbKladde;
    QAction* m_actGem = nullptr;
    int m_kolBredder[KladdeAntalKolonner] = {30, 74, 34, 140, 106, 54, 54, 54, 46, 54, 46};
    int m_kreditBredde = 74;
    QCalendarWidget* m_calKladde = nullptr;
    bool m_opbygges = false;
    bool m_celleRedigeret = false;
    bool m_linjeSlettet = false;
    bool m_flytterSelv = false;
    bool m_slugNaeste = false;
    QString m_tekstVedIndgang;
};

} // namespace kvist
