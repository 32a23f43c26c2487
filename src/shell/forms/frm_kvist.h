#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QMainWindow>

#include "foundation/faktura_rec.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/close_set.h"
#include "lifecycle/old_format.h"
#include "platform/gui/page.h"
#include "reports/report_dispatch.h"
#include "ledger/forms/frm_fakturaer.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/report_lines.h"
#include "sets/currency.h"
#include "shell/action_rules.h"
#include "shell/idle_save.h"
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QAbstractItemView;
class QAction;
class QDialog;
class QDateEdit;
class QKeyEvent;
class QActionGroup;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;

namespace kvist {

struct TPosterKilde;
struct TDebKredKilde;

class BeskedSvarer;
struct TBilagsKroge;
class TOnlineBibliotek;
struct TRapportKontekst;
struct TRapportKroge;
struct TBilagsudskriftKoersel;
struct TEmailKontekst;
struct TEmailModtagere;
struct TFakturaKontekst;
struct TUdData;
struct TBilagsbogfoeringsKoersel;
struct TFakturaKoersel;
struct TImportKontekst;
struct TBilagsbogfoering;
struct TBogfoeringsKontekst;
struct TOrdreKontekst;
struct TEBilagKilde;
struct TFakturaRec;

class TfrmKvist;
struct TIndstilAendringer;
struct TSagsKontekst;
struct TAktTilOrdreDialogKilde;
struct TAktTilOrdreKontekst;
struct TKladdeTjekKontekst;

// Shows the start dialog for the main window in a mode (TAabnTilstand); true when it was left with
// OK. The program's own is the dialog TfrmAabn; tests put their own answer in its place.
using StartDialogFn = std::function<bool(TfrmKvist&, int tilstand)>;

class KontoplanListe;
class TfrmSearchConstraints;
class TfrmKladde;
class TKassekladdeside;
class TKartoteksside;
class TGlimtvisside;
class TVareside;
struct TVareMiljoe;
struct TLagerGitter;
class TAktivitetsside;
class TfrmKal;
class TSagsside;
struct TAktivitetsKontekst;

// The program's one main window: the frame around ten pages (the news page, journal, chart of
// accounts, overview, cards, documents, items, cases, activities and budget), chosen with the page
// bar on the left or with tabs; the page title and info line above them; menus, tool bar and status
// bar. Each page is a TSide that knows its own title, info line, key hints, actions and their rules;
// the window shows one at a time and asks it. Commands whose work belongs to a part of the program
// not yet present are disabled. Creating the window decides the program's folders and restores the
// window layout from the settings; closing it writes the layout back.
class TfrmKvist : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int AntalSider = 10;

    explicit TfrmKvist(QWidget* parent = nullptr);
    ~TfrmKvist() override;

    // The journal page and its form.
    TKassekladdeside* Kassekladdeside() const { return m_kladdeside; }
    TfrmKladde* KladdeSide() const { return m_frmKladde; }
    // The calendar window, once "Kalender" has made it.
    TfrmKal* Kalendervindue() const { return m_frmKal; }

    // Shows a report in the report window (reports/forms/frm_rapport.h), modally, with the open
    // set's period and name; the journal printouts (kinds 1, 15, 18) read the set's journal files.
    // The pages' printouts give their lines or their builder in the report.
    void VisRapport(TRapport rapport);
    // The account card of a finance account of the open set (0: none chosen) in the one card window
    // of the run; with a period (the postings window's) the card takes it.
    void VisKontokort(qint64 konto, std::optional<std::pair<double, double>> periode = {});
    // "Kontokort fra/til...": the printout of the cards of a range of accounts.
    void VisKontokortSerie();
    // The journal printouts by kind: 1 every posted line, 15 the last posted journal, 18 the open
    // journal (shown only when it passes the journal check).
    void VisKladderapport(int art);
    // The journal printout of the kind with the open set's journal as its source; none for another
    // kind, or for the open journal (18) when it fails the journal check (its errors are shown).
    std::optional<TRapport> Kladderapport(int art);
    // The printout of the journal being posted, made before the posting run empties it; what it
    // gives offers it at the end of the run: with "Spørg om kassekladde skal udskrives ved
    // bogføring" ("Start"/"TjekUdskriv") on, the column-width dialog of the open journal's printout,
    // and on OK the printout (or its file). With the setting off: nothing.
    std::function<void()> BogfoertKladdeudskrift();
    // What the journal printouts and the journal's export read of the open set.
    TKladdeKilde KladdeKilde();
    // Opens the report of a kind (the report menu's kinds; 29 the VAT return of the period just
    // settled, shown as 28) in the report window with its title, starting period and options, built
    // once, modally; udskrivStraks prints it as soon as it shows; sagsnr a case for the results
    // and balance kinds (-1: none). A kind the program has no builder for opens nothing.
    void VisRapport(int art, bool udskrivStraks, qint64 sagsnr);
    // What a report's start is decided from: the open set's dates, the settings and today.
    TRapportStartKilde RapportStartKilde() const;
    // A report menu entry: what the kind asks first ("Lagerværdi" only with stock control on,
    // "Varesalg" a warning for many items), then the report.
    void VisRapportFraMenu(int art);
    // The report window while VisRapport shows it; none otherwise.
    QDialog* Rapportvindue() const { return m_rapportvindue; }

    // Shows page P (0 to 9); with opdaterInfo also refreshes the info line.
    void VisSide(int side, bool opdaterInfo);
    // The page shown, by its place in the page bar, and the page itself.
    int AktivSide() const { return m_aktivSide; }
    TSide* AktuelSide() const { return m_sider[size_t(m_aktivSide)]; }
    // The number of a page of the window; -1 for none.
    int Sidenummer(const TSide* side) const;
    // Tabs (true) or the page button bar (false).
    void VisFaneblade(bool faneblade);
    // Colour scheme 0 or 1; other numbers apply only what the two schemes share.
    void SaetFarveskema(int skema);
    // Brings the window back from the task bar and to the front (a second start of the program asks
    // for this).
    void GendanProgram();
    void OpdaterSidetitel();
    void OpdaterStatuslinje();
    // Page P (0 to 9), the panel of its widgets; only the current page's is visible.
    TSide* Sidepanel(int side) const {
        return side >= 0 && side < AntalSider ? m_sider[size_t(side)] : nullptr;
    }

    // ---- The open set (frm_kvist_aabning.cpp) -------------------------------------------
    // The pre-open check and the opening of the set; true when it is open. Another open set is
    // closed only after the check passed, so a failed check leaves it open; *lukStoppet (when
    // given) tells whether the user stopped that closing. efterGendan: the set was just restored
    // (the conversion of old files is told, no backup offered).
    // After a set failed to load (its message tells the user to start the program again): the
    // program ends once control is back in the event loop, without a question. A dialog still
    // open then (the start dialog the set was chosen in, a message) is cancelled first.
    void AfslutEfterIndlaesningsfejl();
    // givetAdgangskode: the password the user gave for the set in the same errand (a restore over
    // it), not asked again when it is the set's.
    bool AabnRegnskabIVindue(const QString& navn, const QString& mappe, bool* lukStoppet = nullptr,
                             bool efterGendan = false, const QString& givetAdgangskode = QString());
    // Opens a set just made (no pre-open check); another open set is closed first.
    bool AabnNytRegnskabIVindue(const QString& navn, const QString& mappe);
    // Closes the open set (saving what is pending); false when the user stopped it.
    bool LukRegnskabIVindue();
    // The start dialog (VisAabnDialog) in a mode: 0 at start-up, 1 a new set, 2 open another set,
    // 3 delete a set. True when it was left with OK. At start-up a false result ends the program.
    bool VisAabnDialog(int tilstand);
    // Replaces the start dialog (for tests); gives the one before. An empty function restores the
    // program's own.
    static StartDialogFn SaetStartDialog(StartDialogFn fn);
    // Backs up the open set through the backup dialog (OpretSikkerhedskopi); the archive written,
    // or empty when none was.
    QString OpretSikkerhedskopi(TBUFileVersion version, bool spoergOmKladde = true);
    // Restores a set through the restore dialog (GendanSikkerhedskopi) and opens it when it is the
    // open set or the start dialog asked (fraStart); true when a set was opened.
    bool GendanSikkerhedskopi(bool fraStart, QWidget* parent = nullptr);
    // The settings dialog; what changed with OK is applied to the window and the open set.
    void VisIndstillinger(bool foersteGang);
    void AnvendIndstillinger(const TIndstilAendringer& aendringer);
    bool RegnskabAabent() const { return m_regnskab.Aaben; }
    // The system backup dialog: 0 a backup of the data folder, 1 a restore (frm_kvist_systembackup.cpp).
    // Gives the outer archive made by a backup (empty when none was).
    QString VisSystemsikkerhedskopi(int tilstand);
    // The start dialog's "Indlæs systemsikkerhedskopi": the restore dialog over the start dialog;
    // true when a restore was done (the start dialog then lists the sets anew).
    bool GendanSystemFraStartdialog(QWidget* dialog);
    // A system backup, then the archive and its descriptor handed to the mail client.
    void SendSystemsikkerhedskopi();
    // After a system restore: opens the set of the folder (the highest restored); when that fails,
    // tells the user and ends the program.
    void AabnEfterGendannelse(const QString& mappe);
    // The backup dialog that closing a set shows when its automatic backup failed or the user took
    // up the reminder (OpretSikkerhedskopi in the current format); tests put their own. Gives the
    // one before; an empty function restores the program's own.
    // How a help page is opened: the desktop's handler of HTML files; false when none took it.
    // Tests put their own; gives the one before.
    using HjaelpeAabnerFn = std::function<bool(const QString& fil)>;
    static HjaelpeAabnerFn SaetHjaelpeAabner(HjaelpeAabnerFn fn);
    // The online library the webshop commands use (tests give the library's stand-in); nullptr:
    // the program's own. Gives the one before.
    static const TOnlineBibliotek* SaetWebshopBibliotek(const TOnlineBibliotek* bib);
    using LukningsKopiFn = std::function<void(TfrmKvist&)>;
    static LukningsKopiFn SaetLukningsKopi(LukningsKopiFn fn);
    // The e-invoice of one stored document of the open set (andetRegnskab empty) or of another
    // set's folder: the e-invoice dialog, then the writer of the chosen format and the delivery.
    // False when the dialog was cancelled or the writer did not save (or deliver) the file.
    bool LavElektroniskBilag(const TFakturaRec& bilag, const QString& andetRegnskab);
    // "Kvistborg 1 - <set name>" while a set is open.
    void OpdaterVinduestitel();
    TRegnskab& regnskab() { return m_regnskab; }
    Kontoplan& kontoplan() { return m_regnskab.Kontoplanen; }
    TKladde& kladde() { return m_regnskab.Kladde; }

    // ---- Actions by page and selection; the shared page actions (frm_kvist_handlinger.cpp) ----
    // Shows, hides, enables and names every action for the current page, its focus and selection
    // and the open set (the rules of shell/action_rules.h). An action is enabled only where the
    // program has its work: the page's own version of a shared action, or a page's own action.
    void OpdaterHandlinger();
    // The page's own new, delete, properties (copy flag 0 edit, 1 copy to new), copy to new, select
    // all and save to file; each does nothing on a page without that operation (and its action is
    // disabled there).
    void actNyExecute();
    void actSletExecute();
    void VisEgenskaber(int kopi);
    void actKopierTilNyExecute();
    void actMarkerAltClick();
    void actGemIFilExecute();
    // A list with rows and no current row: the top visible row becomes current, and selected with
    // vaelg. The list pages call it after filling a list.
    static void FokuserListeTop(QAbstractItemView* liste, bool vaelg);
    // Selects the first node of the tree, in tree order, whose text is exactly tekst; the tree's
    // first node when none is.
    static void VaelgKnude(const QString& tekst, QAbstractItemView* trae);
    // The search-field dialog ("Vilkår"), made with the window; its choices last for the run.
    TfrmSearchConstraints* SoegeVilkaar() const { return m_soegeVilkaar; }
    // Exchange rates for every page and dialog: the program's table, the missing rate asked for.
    const TValutaTjeneste& Valuta() const { return m_valutaTjeneste; }
    // What the item dialogs work with (the item list dialog VaelgVare, the item editor RedigerVare,
    // cards_items/forms/frm_varer.h and frm_vare.h): the open set's items and the window's services.
    TVareMiljoe& VareMiljoe();
    // What one run of the document editor works with on the open set: its context with every
    // hook, the order context and the posting (shell/forms/frm_kvist_bilagsbogfoering.h).
    std::shared_ptr<TFakturaKoersel> FakturaKoersel(BeskedSvarer& svarer);
    // What the import dialog works with on the open set (frm_kvist_import.cpp).
    TImportKontekst ImportKontekst();
    // The contexts the window builds for the engine and the dialogs, each with every hook it
    // fills. The cases of the open set (frm_kvist_sager.cpp): the case dialogs and pickers.
    TSagsKontekst sagsKontekst();
    // What the activity editor works with (frm_kvist_aktiviteter.cpp).
    TAktivitetsKontekst aktivitetsKontekst();
    // What the report kinds are made from (reports/report_kinds.h): the open set and the pages.
    TRapportKontekst rapportKontekst();
    // The report window's own hooks for a report made whole (frm_kvist_rapport.cpp).
    TRapportKroge rapportKroge();
    // The account card of a ledger account (frm_kvist_kontokort.cpp).
    TfrmKontokort::Opslag KontokortOpslag(qint64 konto);
    // Activities to orders (frm_kvist_aktiviteter.cpp): the options dialog's lookups, and the
    // transfer's context over an order context and the document editor's hooks.
    TAktTilOrdreDialogKilde AktTilOrdreDialogKilde();
    TAktTilOrdreKontekst AktTilOrdreKontekst(TOrdreKontekst& ordre, const TAktTilOrdreDialogKilde& kilde,
                                             TBilagsKroge& bilag);
    // The journal page's check and its posting run (frm_kvist.cpp).
    TKladdeTjekKontekst KladdensTjekKontekst();
    TBogfoeringsKontekst KladdensBogfoeringsKontekst();

    // The print font chosen in the settings ("Start"/"FontNavn", "FontStoerrelse", "FontFarve" and the
    // style byte "FontStil").
    QFont udskriftsFont() const { return m_udskriftsFont; }
    QColor udskriftsFarve() const { return m_udskriftsFarve; }
    // Reads the print font from the settings again (after it was chosen).
    void LaesUdskriftsskriftIgen();

    // ---- Pages, titles, key hints and the info line (frm_kvist_sider.cpp) -------------------
    // Tabs, page buttons, window actions and what the pages keep of the set after it is opened.
    void OpsaetSider();
    // The details view (true) or the plain list view of the list pages.
    void VisDetaljer(bool detaljer);
    // The key hints of the current page in the status bar.
    void VisFeltHjaelp();
    // Balance text of a debtor or creditor number from the set's "debkredposter.dat".
    QString DebKredTekst(qint64 nr, bool kreditor) const;
    // The find box: the grey "Søg" while it is empty, and back to plain typing.
    void VisSoegTekst(QLineEdit* edit);
    void FjernSoegTekst(QLineEdit* edit);
    // What the last search or import whose result a list page shows was.
    QString SoegeBeskrivelse;
    // The news page (page 0).
    TGlimtvisside* Glimtvisside() const { return m_glimtvisside; }

    // ---- Idle saving, help and outside programs (frm_kvist_periferi.cpp) ---------------------
    // What of the open set waits to be written at the next idle moment. Code that changes the
    // cards or the items flags them here; the others flag theirs directly.
    TAendringsflag& Aendringer() { return m_aendringer; }
    void MarkerKartotekAendret(bool aendret);
    void MarkerVarerAendret(bool aendret);
    // The case list has changes: written at the next idle moment and when the set closes.
    void MarkerSagerAendret();
    // What the postings window reads of the open set and asks of this window (frm_kvist_poster.cpp).
    TPosterKilde PosterKilde();
    // The postings of one transaction (the account card's "Sammenhængende poster").
    void VisSammenhaengendePoster(quint16 linjeId, double dato);
    // The customer/supplier account view of a card (frm_kvist_debkred.cpp): konti bit 0 its debtor
    // account, bit 1 its creditor account; visningsart 0 "Kontokort", 1 "Kontoudtog". Shown only
    // when the card has such an account.
    void VisDebKredKonto(quint32 kortnr, const QString& navn, int konti, int visningsart, QWidget* parent = nullptr);
    // The same for the card holding a debtor or creditor number: konti 0 takes the card's own
    // sides (fields 21 and 22).
    void VisDebKredKontoForNummer(qint64 nummer, int konti = 0);
    // What the account view reads of the open set and asks of this window, for a card.
    TDebKredKilde DebKredKilde(quint32 kortnr);
    // A sales document's lines were saved, posted or deleted: the activities they name follow their
    // order and invoice (OpdaterAktiviteterFraBilag); the list is flagged and refilled when any changed.
    void OpdaterAktiviteterFraBilag(qint64 ordreId, qint64 fakturanr, const QString& gamleLinjer,
                                    const QString& nyeLinjer, bool kreditnota, bool faktureret);
    // Activities to sales orders (OverfoerAktiviteterTilOrdre): the options dialog, then new orders
    // or lines added to an unposted one, opened in the document editor (frm_kvist_aktiviteter.cpp).
    void OverfoerAktiviteterTilOrdre(const QStringList& linjer, int udenDebitor, bool forskellige);
    // Asks for an idle moment: once the events waiting have been handled, ApplicationEvents1Idle
    // runs.
    void PlanlaegTomgang();
    // Writes what is flagged, and the set's "ini.dat" when it was changed.
    void ApplicationEvents1Idle();
    // The local help page of a topic (-1: the contents) in the desktop's browser.
    void VisHjaelp(int emne);
    // The first desktop calculator on the PATH; a message when there is none.
    void StartLommeregner();
    // The date pickers' "d" (today) and "g" (yesterday).
    static bool DatoGenvej(QDateEdit* sender, const QKeyEvent* key);

    // The print dialog over the open set for a print job (VisUdskriftsdialog): true on OK, the job
    // then holding the choices (frm_kvist_bilagsudskrift.cpp). valutaer: the statement's currency
    // choices, the base currency added where missing.
    bool VisUdskriftsdialog(TUdData& job, int art, int maal, int kopier, const QStringList& valutaer = {});
    // The names of the document output actions.
    static QStringList UdskriftHandlinger();
    // The list printouts' own commands ("Prisliste...", "Udskriv bilagsliste").
    static QStringList ListeudskriftHandlinger();
    // The report menu's commands (frm_kvist_rapport.cpp).
    static QStringList RapportHandlinger();
    static QStringList EtiketOgEksportHandlinger();
    // "E-mail..." (frm_kvist_email.cpp): the recipients of the marked cards or documents.
    static QStringList EmailHandlinger();
    TEmailModtagere EmailModtagere() const;
    TEmailKontekst EmailKontekst();

    // The import dialog of a kind (0 journal lines, 1 chart of accounts) over the open set; true
    // when it imported (frm_kvist_import.cpp).
    bool VisImport(int art);
    // The layout designer's sample of a saved design (frm_kvist_bilagsudskrift.cpp): the label
    // list on a label sheet, the accounts cover page through the print dialog, a statement from
    // the account view of a debtor picked, or a document picked through the print dialog. The
    // pickers open over vindue (the designer).
    void UdskrivDesignProeve(QWidget* vindue, const QString& design, int bilagType);
    // The label list on sheets of the design, through the print dialog (frm_kvist_etiketter.cpp).
    void UdskrivEtiketliste(const QString& design);
    // The price import of the price adjustment dialog (parent) into its grid: new purchase prices
    // (koeb) or new sales prices of the currency. True when prices came in.
    bool VisPrisImport(QWidget* parent, TLagerGitter& g, bool koeb, const QString& valuta);

    // The splash window is freed the first time this window is shown.
    void SaetSplash(QWidget* splash) { m_splash = splash; }
    void SaetOmBoks(QWidget* about) { m_about = about; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // No pop-up over the menu bar and the tool bar: the tool bar is always shown.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    int m_egenskaberFane = 0; // the tab "Egenskaber for regnskab" opens on
    // Shows the open set's properties on a tab and takes over what changed; true on OK.
    bool visEgenskaber(int fane);
    QAction* nyHandling(const char* navn, const QString& caption, const QKeySequence& key = {},
                        bool aktiv = false);
    void opretHandlinger();
    // The backup actions of the file menu (frm_kvist_backup.cpp).
    void opretBackupHandlinger();
    void opretMenuer();
    // The report menu's actions and the menu, put before the menu foer (frm_kvist_rapport.cpp).
    void opretRapporthandlinger();
    void opretRapportmenu(QMenu* foer);
    QDialog* m_rapportvindue = nullptr;
    void opretVaerktoejslinje();
    void opretSider();
    void opretStatuslinje();
    void bygFaneblade();
    void BestemMapper();
    void IndlaesLayout();
    void GemLayout();
    void SaetHints();
    void tabPageChange(int index);

    void opretSiderne();
    TSide* overbliksside();
    // The budget page and its question about unsaved changes at closing (frm_kvist_budget.cpp).
    TSide* opretBudgetside();
    bool gemBudgetVedLukning();
    void gemBudgetFoerGenstart();
    // The documents page over the open set's documents (frm_kvist_bilag.cpp).
    TSide* opretBilagsside();
    void opretSideindhold();
    // Pages, titles, key hints and the info line (frm_kvist_sider.cpp).
    void opretSidehjaelp();
    void frigivSidehjaelp();
    void lblInfoClick();
    // The hint of "Ny" and the keys the current page gives the window's actions.
    void opsaetSideGenveje();
    // Every page reads again what it keeps of the open set.
    void regnskabSkiftet();
    QList<QObject*> m_sideFiltre;
    QMetaObject::Connection m_fokusForbindelse;
    QWidget* panTopFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QToolButton* btnFind = nullptr;

    void FormShow();
    // What closing the set adds from the window: the backup steps (frm_kvist_systembackup.cpp).
    TLukRegnskab lukningsSider();
    // The backup a set being opened may get before its old files or old control file are
    // converted: the backup dialog for that set, which is not open yet.
    KonverteringsKopi konverteringsKopi();
    // The backup dialog for the set in mappe (name navn, backup folder buSti): the archive written
    // and "BUSti" of that set updated; empty when none was written (frm_kvist_backup.cpp).
    QString sikkerhedskopiAfSaet(TBUFileVersion version, const QString& mappe, const QString& navn,
                                 const QString& buSti, bool advarLinkedeAar);
    // The card-index page and what the window writes of it (frm_kvist_kartotek.cpp).
    TSide* opretKartoteksside();
    // The names of the user fields edited from a card or a document: in the set's properties when
    // the set names its own, else in the settings, with the group of the other list (skjult) out of
    // sight. True when confirmed.
    bool redigerBrugerfeltnavne(const char* skjult);
    void kartotekTomgang(TTomgangsRutiner& r);
    void gemKartotekVedLukning();
    bool gemKartotek();
    // "Bogfør" on the documents page: the marked documents posted under a progress dialog.
    bool bogfoerMarkeredeBilag(const std::vector<TFakturaRec>& markerede); // true when a document was posted
    // The document editor behind the documents page's New, Edit, Copy, Credit and Delete, and
    // what its context is made of (frm_kvist_faktura.cpp).
    void udfyldFakturaKroge(TBilagsKroge& kroge);
    void udfyldFakturaOrdre(TOrdreKontekst& o, const TBilagsbogfoeringsKoersel& kb, BeskedSvarer& svarer);
    void udfyldFakturaBogfoering(TFakturaKontekst& k, TBilagsbogfoering& b, BeskedSvarer& svarer);
    void udfyldFakturaOpslag(TFakturaKontekst& k);
    void udfyldFakturaTekster(TFakturaKontekst& k, BeskedSvarer& svarer);
    // The document picker as every caller shows it: each row with its document's kind and state
    // pictures, "&Egenskaber" (Alt+Enter) opening the document in the editor, and the column last
    // sorted by kept for the program's run (frm_kvist_faktura.cpp).
    std::unique_ptr<TfrmFakturaer> fakturavaelger(QWidget* parent, TFakturaValg valg);
    void opretNyeBilagshandlinger(const std::function<bool(int art)>& nyt);
    // Document output (frm_kvist_bilagsudskrift.cpp): the actions, one run's source and context, the
    // action's work for the page shown, and the editor's printing and e-mail.
    void opretUdskriftHandlinger();
    // The documents page's payment file and debt collection (frm_kvist_betaling.cpp).
    void opretBetalingsHandlinger();
    // "Lav elektronisk bilag..." and what the e-invoice writers read of the open set
    // (frm_kvist_ebilag.cpp).
    void opretEBilagHandlinger();
    void lavEBilagForMarkerede();
    TEBilagKilde eBilagKilde(BeskedSvarer& svarer);
    void elektroniskBetaling();
    void inkasso();
    // The pages' "Udskriv" and the list printouts' commands (frm_kvist_listeudskrift.cpp).
    void opretListeudskrifter();
    // "Tilføj til etiketliste", "Etiketter..." and "Eksportér bilag..." (frm_kvist_etiketter.cpp).
    void opretEtiketOgEksportHandlinger();
    void opretEmailHandling();
    // The account card's launchers on the pages and "Kontokort fra/til..." (frm_kvist_kontokort.cpp).
    void opretKontokort();
    void opretDebKredKonto();
    void udskrivMedKolonnebredder(int art, const QAbstractItemView* liste,
                                  const std::function<void(bool tilFil)>& udskriv);
    std::shared_ptr<TBilagsudskriftKoersel> bilagsudskrift(BeskedSvarer& svarer);
    void udfoerUdskrift(const QString& navn);
    void udfyldUdskriftKroge(TFakturaKontekst& k, BeskedSvarer& svarer);
    // The one posting context of documents, for the editor's OK and the page's "Bogfør".
    std::unique_ptr<TBilagsbogfoeringsKoersel> bilagsbogfoering(BeskedSvarer& svarer);
    // The hooks of a posting run on the open set that the journal and the documents share: the
    // status bar, the chart reloaded, the cards' collective accounts and balances, case totals.
    void udfyldBogfoeringsKroge(TBogfoeringsKontekst& k);
    void gemGruppemedlemmer();
    TKartoteksside* m_kartoteksside = nullptr;
    // A failed write of the cards or of the group members is told once, for both: the flag stays
    // until a write of the cards succeeds or the set is opened or closed.
    bool m_kartotekGemFejlet = false;

    // Loads the set into the window with the password the caller found.
    bool aabnIVindue(const QString& navn, const QString& mappe, const QString& adgangskode,
                     bool efterGendan = false);

    // The open set, owned here from opening to closing (empty in between); the journal page and
    // the chart page show its journal and chart.
    TRegnskab m_regnskab;
    TKassekladdeside* m_kladdeside = nullptr;
    class TBudgetside* m_budgetside = nullptr;
    TfrmKladde* m_frmKladde = nullptr;
    KontoplanListe* m_kontoplanListe = nullptr;

    // The pages in the order of the page bar; the place is the page's number.
    std::vector<TSide*> m_sider;
    // The pages' pictures beside their titles, in the pages' order.
    std::vector<QIcon> m_titelbilleder;
    QWidget* m_siderPanel = nullptr;
    int m_aktivSide = 0;
    QToolButton* m_sideknapper[AntalSider] = {};
    QAction* m_vinduer[AntalSider] = {};
    // Pages whose button is shown (every page while the program has all its parts).
    bool m_sideVist[AntalSider] = {true, true, true, true, true, true, true, true, true, true};
    QList<QAction*> m_handlinger; // alMain
    QButtonGroup* m_sideGruppe = nullptr;
    QActionGroup* m_visningGruppe = nullptr;

    QFrame* txbTop = nullptr;
    QLabel* imgTitel = nullptr;
    QLabel* lblTitel = nullptr;
    QLabel* lblTitelSkygge = nullptr;
    QFrame* txbInfo = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblInfoSkygge = nullptr;
    QFrame* cbPage = nullptr;
    QToolBar* tbPage = nullptr;
    QTabBar* tabPage = nullptr;
    QToolBar* tbMain = nullptr;
    QLabel* m_statusPaneler[3] = {};

    QAction* actFaneblade = nullptr;
    QAction* actKnappanel = nullptr;
    QAction* actNaesteVindue = nullptr;
    QAction* actForrigeVindue = nullptr;
    QAction* actOm = nullptr;
    QAction* actAfslut = nullptr;

    QFont m_udskriftsFont;
    QColor m_udskriftsFarve;
    QWidget* m_splash = nullptr;
    QWidget* m_about = nullptr;
    bool m_vist = false;
    bool m_afslutter = false; // a load failure ends the program (AfslutEfterIndlaesningsfejl)

    // Idle saving, help, outside programs, panels and launchers (frm_kvist_periferi.cpp).
    void opretPeriferiHandlinger();
    // The import launchers of the file menu (frm_kvist_import.cpp).
    void opretImportHandlinger();
    // The two layout designers' launchers (frm_kvist_designer.cpp).
    void opretDesignerHandlinger();
    // The webshop's order import and data send, and "Send data..." (frm_kvist_webshop.cpp).
    void opretWebshopHandlinger();
    void visSendData();
    void importerWebshopOrdrer();
    void sendWebshopData();
    // The view choices whose panel the window has.
    QStringList VisningerMedPanel() const;
    TGlimtvisside* m_glimtvisside = nullptr;
    TAendringsflag m_aendringer;
    // The document picker's sort columns, shared by all its callers while the program runs.
    TFakturavalgSortering m_fakturavalgSortering;
    bool m_tomgangPlanlagt = false;
    // Watches the program's keys and clicks; goes first when the window goes.
    QObject* m_tomgangsFilter = nullptr;
    // A failed write of "ini.dat" is told once; closing the set tries again.
    bool m_iniGemFejlet = false;
    // Runs gem (the writing of one flagged list or its groups) while a set is open, clearing aendret
    // once it is written. A failure is logged and leaves aendret set, so the next idle moment and the
    // closing try again; it is told once, marking fortalt, and then not again until a write of it
    // succeeds (every key or click brings an idle moment, so a message told at each try would come
    // back each time its box is closed). Opening a set and closing it clear fortalt.
    void gemAendring(const std::function<void()>& gem, bool& aendret, bool& fortalt);

    // "Ny aktivitet..." for the page shown.
    void NyAktivitetForSide();
    // "Aktiviteter...": the activity list of the selected card (card-index page) or case (cases
    // page); overfoer opens it for picking.
    void AktiviteterForValgt(bool overfoer);
    void forbindSager();
    // The cases page; what closing keeps of it; its refill after the groups were written.
    TSide* opretSagsside();
    TSidevalg sagssideValg(TSidevalg valg) const;
    void visSager();
    TSagsside* m_sagsside = nullptr;
    // Write the flagged case list and groups; a failure of each is told once and its flag stays.
    void gemSager();
    void gemSagsgrupper();
    bool m_sagerGemFejlet = false;
    bool m_sagsgrupperGemFejlet = false;

    // The items page and the writing of the items and their groups (frm_kvist_varer.cpp).
    TSide* opretVareside();
    void gemVarer();
    void gemVaregrupper();
    void varerTilTomgang(TTomgangsRutiner& r);
    void varerTilLukning(TLukRegnskab& sider);
    TVareside* m_vareside = nullptr;
    // A failed write of the items or of their groups is told once and its flag stays (gemAendring).
    bool m_varerGemFejlet = false;
    bool m_varegrupperGemFejlet = false;
    // The activities page (frm_kvist_aktiviteter.cpp): its hooks, its writing at idle moments and
    // at closing; a failed write of the activities or of their types is told once and its flag stays.
    TSide* opretAktivitetsside();
    // The page's commands in the edit menu, shown on the page by its rules.
    void opretAktivitetsmenu();
    void aktiviteterVedLukning(TLukRegnskab& sider);
    void aktivitetsrutiner(TTomgangsRutiner& r);
    void gemAktiviteter();
    void gemAktivitetstyper();
    TAktivitetsside* m_aktivitetsside = nullptr;
    bool m_aktiviteterGemFejlet = false;
    bool m_aktivitetstyperGemFejlet = false;
    // The calendar window (frm_kvist_kalender.cpp): "Kalender" makes it once and shows it.
    void opretKalenderhandling();
    void visKalender();
    TfrmKal* m_frmKal = nullptr;

    // Actions by page and selection (frm_kvist_handlinger.cpp).
    void opretSideHandlinger();
    // "Vilkår" beside the find box opens the search-field dialog.
    void opretSoegeVilkaarKnap();
    // The launchers of the postings window (frm_kvist_poster.cpp).
    void opretPosterHandlinger();
    QString m_posterSoegetekst; // the last search in the postings, for this program run
    TProgramTilstand ProgramTilstand() const;
    // The current page's version of a shared action, while a set is open.
    bool kanUdfoere(TFaellesHandling h) const;
    void udfoer(TFaellesHandling h);
    void planlaegHandlinger();
    std::vector<TSideRegler> m_sideRegler;
    bool m_opdatererHandlinger = false;
    bool m_handlingerPlanlagt = false;
    TfrmSearchConstraints* m_soegeVilkaar = nullptr;
    TValutaTjeneste m_valutaTjeneste;
    // The context of the connections that recompute the actions: it goes before the window's
    // widgets, whose destruction moves the focus and the selections.
    QObject m_handlingsKontekst;
};

} // namespace kvist
