#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

#include "reports/forms/list_export_dialog.h"
#include "reports/printout_output.h"
#include "reports/report_dispatch.h"
#include "reports/report_lines.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace kvist {

class TPdfDokument;
struct TFakturaRec;
struct TUdData;

// The report window: the report's header lines (lbHoved) over its body lines (lbVis) in the print
// font, rebuilt from the report's kind whenever its period or options change; printed, written as
// PDF or text, saved as comma text or a workbook, and sent by e-mail.
class TfrmRapport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRapport(QWidget* parent = nullptr, TRapportKroge kroge = {});
    ~TfrmRapport() override;

    // Print as soon as the window is shown (once: a dialog of the print closing does not print again).
    bool UdskrivVedAktivering = false;

    TRapport& Rapport() { return m_rapport; }
    const TRapport& Rapport() const { return m_rapport; }
    QListWidget* Hoved() const { return lbHoved; }
    QListWidget* Vis() const { return lbVis; }

    // Sets the period pickers without a rebuild (the opener's starting period).
    void SaetPeriodeDatoer(double fra, double til);
    // The lists of the department and case boxes, each with an empty entry first.
    void SaetAfdelinger(const QStringList& afdelinger);
    void SaetSager(const QStringList& sager);
    // The start the main window decided (reports/report_dispatch.h): the kind (after the period, so
    // a return of the period just settled shows as 28), title and caption, period, date, interval,
    // the show-empty and accumulated options, the case box and the case chosen. No rebuild.
    void SaetStart(const TRapportStart& start);
    // The choice box of the kinds that list something other than departments there (the EU list's
    // VAT-number fields, the blocks of the adjustment logs): the entries without an empty one, and
    // the one chosen (-1: none).
    void SaetValgliste(const QStringList& valg, int valgt);
    QString ValgtValg() const;
    // The annual accounts' result account field.
    void SaetResultatkonto(const QString& konto);
    // The days per interval of the aged lists, as the window shows them.
    int Interval() const;

    // Builds the report again into both lists from the window's choices, keeping the manual page
    // breaks at their lines and the selected line. Throws FileError.
    void OpbygRapport();

    // Asks for a file in the export folder (title "Gem i fil", text or Excel, the caption and the
    // set's name suggested) and saves the report there. Gives the file's name, empty when cancelled.
    // Throws FileError naming the file; nothing is then left of it.
    QString GemRapportIFil();

    // Rebuilds with the print font and writes the report as PDF through the save dialog of
    // printouts. Gives the file written, empty when cancelled or failed.
    QString LavRapportPDF();

    // The caption "<title> for perioden <from>-<to>".
    void SaetVinduesTitel(double fra, double til);
    // The status bar's "<n> linje(r)" of both lists.
    void VisAntalLinjer();

    // Tests answer the save dialog (the one of every export); gives the one before.
    static GemFilDialogFn SaetGemFilDialog(GemFilDialogFn fn) { return SaetEksportDialog(std::move(fn)); }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void opretHandlinger();
    void opretKontroller();
    void visKontrollerForArt();
    void laesPlacering();
    void gemPlacering();
    void opbygFraHandling();
    void visFejl(const QString& tekst);
    void vaelgMaaned(int n);
    void vaelgKvartal(int n);
    void vaelgHalvaar(int n);
    void maanedTilbage();
    void maanedFrem();
    void helePerioden();
    void indsaetFoerValgt(const QString& linje);
    void sletTomLinie();
    void sendSomFil();
    void sendSomPdf();
    void udskriv();
    void lavSomPdf();
    void skrivTilFil();
    void kolonnebredder();
    void brugUdskriftsskrift();
    TUdskrift udskrift() const;
    void sendFil(const QString& fil);
    void resultatTil();
    // Kind 40: stores the cover design chosen and gives it (empty: no cover).
    QString forsideDesign();
    QAction* handling(const char* navn, const QString& tekst, const QKeySequence& genvej = {});

    TRapport m_rapport;
    TRapportKroge m_kroge;
    bool m_placeringLaest = false;
    QListWidget* lbHoved = nullptr;
    QListWidget* lbVis = nullptr;
    QSplitter* m_deler = nullptr;
    QToolBar* m_vaerktoej = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_antalLinjer = nullptr;
    QWidget* panPeriode = nullptr;
    QDateEdit* dtpFra = nullptr;
    QDateEdit* dtpTil = nullptr;
    QToolButton* btnPeriode = nullptr;
    QMenu* popPeriode = nullptr;
    QMenu* mnuPeriode = nullptr;
    QWidget* panAlder = nullptr;
    QLabel* lblDato = nullptr;
    QDateEdit* dtpDato = nullptr;
    QLabel* lblInterval = nullptr;
    QSpinBox* updInterval = nullptr;
    QWidget* panAfd = nullptr;
    QLabel* lblAfd = nullptr;
    QComboBox* cmbAfd = nullptr;
    QWidget* panSag = nullptr;
    QComboBox* cmbSag = nullptr;
    QWidget* panAarsregnskab = nullptr;
    QLineEdit* txtResultatTil = nullptr;
    QWidget* panDesign = nullptr;
    QComboBox* cmbDesign = nullptr;
    QTimer* timDatoAendring = nullptr;
    QAction* actUdskriv = nullptr;
    QAction* actGemIFil = nullptr;
    QAction* actLavSomPdf = nullptr;
    QAction* actSkrivTilFil = nullptr;
    QAction* actSendSomPDF = nullptr;
    QAction* actSendSomKommasepareret = nullptr;
    QAction* actKolBredder = nullptr;
    QAction* actIndstilPrinter = nullptr;
    QAction* actFont = nullptr;
    QAction* actLuk = nullptr;
    QAction* actSideskift = nullptr;
    QAction* actIndsaetTomLinie = nullptr;
    QAction* actSletTomLinie = nullptr;
    QAction* actVisTomme = nullptr;
    QAction* actVisSumkonti = nullptr;
    QAction* actVisBev = nullptr;
    QAction* actAkkumuleret = nullptr;
    QAction* actOpdater = nullptr;
    QAction* actHelePerioden = nullptr;
    QAction* actTilbage = nullptr;
    QAction* actFrem = nullptr;
    QAction* actResultatTil = nullptr;
    QAction* mnuKartotek = nullptr;
    QAction* actHjaelp = nullptr;
    QList<QAction*> m_periodeHandlinger;
    QMenu* mnuSend = nullptr;
};

// Shows the report window for the report, modally: the report is built once before the window
// opens (a report without a builder shows the lines it was given) and rebuilt as its period and
// options change. Faults of a build are told in a message box naming the file.
void VisRapport(QWidget* parent, TRapport rapport, TRapportKroge kroge = {});

// "Gem i fil..." on the journal page: the open journal saved as comma text or an Excel workbook
// through a report window of kind 18 that is never shown. A fault is told in a message box naming
// the file. Gives the file written, empty when cancelled or failed.
QString UdskrivKladde(QWidget* parent, const TKladdeKilde& kilde);

} // namespace kvist
