#pragma once

// The postings window (TfrmPoster): posting records as one flat journal, in one of six views of
// the ledger. It is made for one task, shown modally and freed when it closes.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "foundation/krog.h"
#include "reports/postings_view.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace kvist {

struct TSimulering;

// What the window reads of the open set and what it asks of the main window. The main window
// fills it (shell/forms/frm_kvist_poster.cpp); the account card fills it too for its related
// postings. A call of an unset hook fails loudly (Krog).
struct TPosterKilde {
    QString Mappe;          // the open set's folder, ending in the separator
    QStringList AarMapper;  // the open set's folder, its linked following years, its earlier years
    QString RegnskabsNavn;  // the set's name, in the suggested file names
    double Start = 0;       // the open set's period
    double Slut = 0;
    double SidstePostDato = 0; // the set's last posting date; 0 when none
    // The name of a Drift or Status account of the open set; empty when none.
    Krog<QString(qint64 konto)> KontoNavn;
    // The name of the card holding a debtor or creditor number; empty when none.
    Krog<QString(qint64 nummer)> DebKredNavn;
    // The account card of a ledger account, taking the window's period.
    Krog<void(qint64 konto, double fra, double til)> VisKontokort;
    // The customer/supplier view of a debtor or creditor number; unset: nothing opens.
    Krog<void(qint64 nummer)> VisDebKredKonto;
    // Cases: the chooser (the chosen case's number as text, empty when cancelled), one movement of
    // a case's totals (taking a posting off passes its amount negated with tilbagefoer), and a
    // redraw of the cases list after a change.
    Krog<QString(QWidget* parent)> VaelgSag;
    Krog<void(qint32 sag, bool tilbagefoer, qint64 beloeb)> TilfoejSagsbevaegelse;
    Krog<void()> SagerAendret;
    // The window's help topic; unset: no help menu.
    Krog<void(int emne)> Hjaelp;
};

// The view of one window: the mode and what its opener gives.
struct TPosterAabning {
    TPosterVisning Visning = TPosterVisning::Periode;
    QString SoegeTekst;       // search
    quint16 IdFilter = 0xFFFF; // related postings: the transaction id
    double Dato = 0;          // related postings: the posting's date (both period ends)
    qint32 SagFilter = -1;    // case: the case number
    QString SagNavn;          // case: its title
    const TSimulering* Simulering = nullptr; // simulated posting: the open journal converted
};

class TDatoFelt;
class TPosterModel;

// The window. Its controls are public for the tests.
class TfrmPoster : public QDialog {
    Q_OBJECT
public:
    TfrmPoster(const TPosterKilde& kilde, const TPosterAabning& aabning, QWidget* parent = nullptr);
    ~TfrmPoster() override;

    // Loads the rows of the view for the period and shows them.
    void IndlaesPoster(double fra, double til);
    // Sorts by a column; the same column again turns the order round.
    void Sorter(int kolonne);
    // The account card (or the customer/supplier view) of the one selected row.
    void VisKontokortForPost();
    // Puts the selected rows on case sag; 0 takes them off their case.
    void SaetSag(qint32 sag);
    // The selection totals in the last status panel.
    void OpdaterMarkeretSum();

    // The rows as shown: their count and row r's record.
    int Antal() const { return int(m_orden.size()); }
    TPostering Raekke(int r) const;
    int SorteringsKolonne() const { return m_sortKol; }
    bool Faldende() const { return m_faldende; }
    double Fra() const;
    double Til() const;

    QTreeView* lwPoster = nullptr;
    QTreeWidget* lwSimulering = nullptr;
    QWidget* panSimulering = nullptr;
    // The debtor/creditor journal shows this panel in place of the status bar while it loads.
    QWidget* stbLinje = nullptr;
    QWidget* panFremdrift = nullptr;
    QLabel* lblFremdrift = nullptr;
    QProgressBar* pbFremdrift = nullptr;
    QWidget* panDato = nullptr;
    TDatoFelt* dtpFra = nullptr;
    TDatoFelt* dtpTil = nullptr;
    QLabel* stbPoster[5] = {};
    QMenu* mnuVis = nullptr;
    QMenu* mnuHjaelp = nullptr;
    QMenu* popPoster = nullptr;
    QToolBar* tbPoster = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAction* handling(const char* navn, const QString& tekst, const QKeySequence& tast, std::function<void()> udfoer);
    QAction* find(const char* navn) const;
    void opretHandlinger();
    QMenu* opretMenuer(QMenuBar* menulinje);
    QAction* opretVaerktoejslinje(QVBoxLayout* lag, QMenu* maaneder);
    void opretLister(QVBoxLayout* lag);
    void tilpasTilVisning(QAction* periodeHandling);
    void saetPeriode(double fra, double til);
    void visStatus();
    // The marked rows' sums, on the status line while rows are marked.
    void visMarkeret(const QString& tekst);
    void opdaterHandlinger();
    QString navnFor(const TPostering& p) const;
    QList<int> valgte() const;
    // The records of the selected rows (indices into PostListe), in list order.
    QList<int> valgteIndeks() const;
    TPosteringsListe vistePoster() const;
    // The list that is exported or printed: in the debtor/creditor journal a copy whose "F<nr>" and
    // "K<nr>" texts carry the invoice and credit-note words; otherwise the list itself.
    const QAbstractItemView* udskriftsliste();
    void gemIFil(bool send);
    void udskriv(bool medDialog, bool tilFil, bool pdf, bool send);
    void visDebKredNavne();
    void gemIndstillinger();
    void laesIndstillinger();

    TPosterKilde m_kilde;
    TPosterAabning m_aab;
    TPosterRaekker PostListe; // the rows, read from their files as they are asked for
    std::vector<quint32> m_orden; // the rows in the order shown, as indices into PostListe
    qint64 SumDebet = 0;
    qint64 SumKredit = 0;
    QHash<qint64, QString> DebKredNavne;
    mutable QHash<qint64, QString> m_kontoNavne;
    TPosterModel* m_model = nullptr;
    QSplitter* m_deler = nullptr;
    QTimer m_markeringsur;
    int m_sortKol = 0;
    bool m_faldende = false;
    bool m_opdaterer = false;
    bool m_gemt = false;
    // The stored height of "Kontobevægelser", given to the splitter once the window is laid out
    // (before that the splitter's own height is not known); -1 once given.
    int m_kontoBevHoejde = -1;
};

// Shows the postings window for the view, modally.
void VisPoster(QWidget* parent, const TPosterKilde& kilde, const TPosterAabning& aabning);

// Shows the postings window in its related-postings view for one transaction, modally.
void VisSammenhaengendePoster(QWidget* parent, const TPosterKilde& kilde, quint16 linjeId, double dato);

} // namespace kvist
