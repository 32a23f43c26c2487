#pragma once

// The customer and supplier account view (TfrmDebKredData): one card's debtor account, creditor
// account or both, each with its postings (an opening line and the running balance), its
// documents with their open amounts and reminder dates, and the items of those documents. Two
// modes: the account card ("Kontokort") and the customer statement ("Kontoudtog"), which prints,
// writes as PDF or mails the statement through the document layouts. Made for one card, shown
// modally and freed.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "foundation/document_lists.h"
#include "layouts/print_job.h"
#include "reports/card_account_view.h"

class QAction;
class QLabel;
class QMenu;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class QWidget;

namespace kvist {

class BeskedSvarer;
class TDatoFelt;

// What the view reads of the open set and what it asks of the main window, which fills it
// (shell/forms/frm_kvist_debkred.cpp).
struct TDebKredKilde {
    QString Mappe;         // the open set's folder, ending in the separator
    QString RegnskabsNavn; // in the suggested file names
    double Start = 0, Slut = 0;
    bool IngenMoms = false;
    QString Basisvaluta;                       // the program's base currency (three characters)
    const TFakturaListe* Salgsbilag = nullptr; // the open set's documents
    const TFakturaListe* Koebsbilag = nullptr;
    // The folders of the earlier years, nearest first; asked once, on first need.
    std::function<QStringList()> TidligereMapper;
    // The card's e-mail address (field 8).
    QString Email;
    int RykkerDage = 10; // "Start"/"RykkerDage": the statement's payment term
    // The layout the settings choose for a print kind (14: the statement).
    std::function<QString(int art)> Formulardesign;
    // The print dialog of a print kind; false on Cancel. valutaer: the currencies a statement's
    // currency box offers (those of the documents the view lists; empty for other kinds).
    std::function<bool(TUdData& job, int art, int maal, int kopier, const QStringList& valutaer)> VisUdskriftsdialog;
    // One output of a document (paper, PDF, PDF or text by e-mail as the job says) of the card
    // kortnr, held by the set in mappe (empty: the open set). linjer gives the statement table's
    // rows. True when made.
    std::function<bool(quint32 kortnr, const TFakturaRec& bilag, const TUdData& job, const QString& mappe, int art,
                       const std::function<std::optional<QStringList>(const TUdData& job, int sprog)>& linjer)>
        UdskrivDokument;
    // The document editor on a document of a year folder (empty: the open set); kopi: a copy as a
    // new document. True when closed with OK.
    std::function<bool(const TFakturaRec& bilag, const QString& mappe, bool kopi)> RedigerBilag;
    // The postings window on one transaction.
    std::function<void(quint16 id, double dato)> SammenhaengendePoster;
    std::function<void(int emne)> Hjaelp;
};

class TfrmDebKredData : public QDialog {
    Q_OBJECT
public:
    TfrmDebKredData(const TDebKredKilde& kilde, BeskedSvarer& svarer, QWidget* parent = nullptr);
    ~TfrmDebKredData() override;

    // Set by the opener before Initialize.
    quint32 KortNr = 0;
    QString KortNavn;
    int Konti = 1;        // bit 0 the debtor account, bit 1 the creditor account
    int VisningsArt = 0;  // 0 "Kontokort", 1 "Kontoudtog"
    quint32 DebitorNr = 0, KreditorNr = 0;

    // Tabs, mode and caption; loads the open set and fills the lists.
    void Initialize();
    // Loads the postings and documents; with alleAar also those of the earlier years.
    void IndlaesData(bool alleAar);
    // Fills the lists and totals for the period.
    void Opdater();
    void SaetPeriode(double fra, double til);
    double Fra() const;
    double Til() const;

    // The open amount due by a date over the card's sales documents.
    qint64 ForfaldentBeloeb(bool enValuta, const QString& valuta, double dato) const;
    // The statement: the print dialog, then the output (maal: UdPrinter, UdEmailTekst, UdPdfFil).
    void UdskrivKontoudtog(quint8 maal);
    // The selected document with its own layout, or the postings list after a question.
    void UdskrivValgt(quint8 maal);
    // The postings printout of kind 11 (debtor) or 25 (creditor); gives the ".prn" file written.
    QString UdskrivKonto(int art, bool tilFil);
    void UdskrivBilagsliste();
    void UdskrivVareliste();
    QString GemIFil();
    // The statement table's rows for a job: the debtor postings, converted when the job asks for
    // a foreign currency and translated into the language; nullopt when the conversion failed.
    std::optional<QStringList> KontoudtogLinjer(const TUdData& job, int sprog);

    const TDebKredPosteringsvisning& Poster(bool debitor) const { return debitor ? m_posterD : m_posterK; }
    const TDebKredBilagsvisning& Bilag(bool debitor) const { return debitor ? m_bilagD : m_bilagK; }
    const TDebKredIndhold& Indhold() const { return m_data; }
    bool DebitorFane() const;

    QTabWidget* pgcKonti = nullptr;
    QWidget* tabDebitor = nullptr;
    QWidget* tabKreditor = nullptr;
    QTreeView* lwPosterD = nullptr;
    QTreeView* lwPosterK = nullptr;
    QTreeView* lwFakturaD = nullptr;
    QTreeView* lwFakturaK = nullptr;
    QTreeView* lwVarerD = nullptr;
    QTreeView* lwVarerK = nullptr;
    QTabWidget* pgcNedreD = nullptr;
    QTabWidget* pgcNedreK = nullptr;
    TDatoFelt* dtpFra = nullptr;
    TDatoFelt* dtpTil = nullptr;
    QLabel* stbKonto[7] = {};
    QMenu* popPoster = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAction* handling(const char* navn, const QString& tekst, const QKeySequence& tast, std::function<void()> udfoer);
    QAction* find(const char* navn) const;
    QTreeView* nyListe(QWidget* parent, const char* navn, QStandardItemModel*& model);
    void fyldPoster(bool debitor);
    void fyldBilag(bool debitor);
    void fyldVarer(bool debitor);
    void visStatus();
    void opdaterHandlinger();
    void sorter(QTreeView* liste, int kolonne);
    void egenskaber(bool kopi);
    void sammenhaengende();
    const TDebKredBilag* valgtBilag() const;
    QTreeView* aktivPosteringsliste() const;
    QTreeView* aktivBilagsliste() const;
    QTreeView* aktivVareliste() const;
    QString aarMappe(int aar) const;
    void laesIndstillinger();
    void gemIndstillinger();
    void udskrivListe(QTreeView* liste, int art, const QString& titel, const QString& noegle, const QString& standard);

    TDebKredKilde m_kilde;
    BeskedSvarer& m_svarer;
    TDebKredIndhold m_data;
    TDebKredPosteringsvisning m_posterD, m_posterK;
    TDebKredBilagsvisning m_bilagD, m_bilagK;
    bool m_varerBygget[2] = {false, false};
    int m_antalVarer[2] = {0, 0};
    bool m_kunDetteAar = true;
    bool m_glMapperLaest = false;
    QStringList m_glMapper;
    bool m_tidligereBilagLaest = false;
    std::vector<TFakturaListe> m_tidligereSalg, m_tidligereKoeb;
    bool m_opdaterer = false;
    bool m_gemt = false;
    bool m_initialiseret = false;
    // Sorting: the last column clicked per kind of list, and the direction of the documents and
    // items lists.
    int m_sidstePostKol = -1, m_sidsteBilagKol = -1, m_sidsteVareKol = -1;
    bool m_postFaldende = false, m_listeFaldende = false;
    QStandardItemModel* m_mPosterD = nullptr;
    QStandardItemModel* m_mPosterK = nullptr;
    QStandardItemModel* m_mFakturaD = nullptr;
    QStandardItemModel* m_mFakturaK = nullptr;
    QStandardItemModel* m_mVarerD = nullptr;
    QStandardItemModel* m_mVarerK = nullptr;
    QTreeView* m_sidsteFokus = nullptr;
};

// Opens the view for a card (TfrmKvist.VisDebKredKonto): shown modally only when the card has a
// debtor number (flag 1) or a creditor number (flag 2). False when nothing was shown.
bool VisDebKredKonto(QWidget* parent, const TDebKredKilde& kilde, BeskedSvarer& svarer, quint32 kortnr,
                     const QString& navn, int konti, int visningsart, quint32 debitornr, quint32 kreditornr);

// The card index's silent printout of a card's account (UdskrivKortKontokort): the debtor postings
// (kind 11), else the creditor postings (kind 25), to the printer.
void UdskrivKortKontokort(QWidget* parent, const TDebKredKilde& kilde, BeskedSvarer& svarer, quint32 kortnr,
                          const QString& navn, int konti, quint32 debitornr, quint32 kreditornr);

} // namespace kvist
