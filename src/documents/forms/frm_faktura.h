#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "documents/document_draft.h"
#include "documents/document_saving.h"
#include "foundation/faktura_rec.h"
#include "foundation/krog.h"
#include "foundation/payment_ids.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QScrollArea;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace kvist {

class BeskedSvarer;
class TImpStringgrid;
class TVarebjaelkeLag;

// What the document editor reads and changes of the open set, and what the main window answers.
// The main window sets every hook; each may stay unset where the editor runs without the window
// (a test, a program driving it), and the editor tests it first, doing what its note says.
struct TFakturaKontekst {
    TOrdreKontekst* Ordre = nullptr; // lists, items, cards, groups, line computation, stock
    TBogfoerEtBilag Bogfoer;         // posts one document through the ledger's run
    // The next invoice number of the kind's series (for the caption); unset: the lists' highest + 1.
    Krog<qint64(int art)> NaesteFakturanr;
    bool MomsLinjevis = true; // VAT computed per line (else per rate)
    // The set's standard-text handling: 0 automatic, 1 by the user, 2 no standard texts.
    int TekstHaandtering = 0;
    // A standard text taken by its number becomes the most recently used (automatic handling).
    // Unset: nothing is remembered.
    Krog<void(const QString& tekst)> BrugtStandardtekst;
    // Settings "Advarsel hvis mængde er større end lager.": a quantity typed above the stock warns.
    bool AdvarLager = false;
    // Settings "&Vis standardtekster automatisk": typing in the text column opens the standard
    // texts, the entry that begins with what was typed highlighted.
    bool AutoStdTekster = false;
    // The name of document user field 1-6. Unset: the program settings' names.
    Krog<QString(int nr)> Feltnavn;
    // The card record field that document user field 1-6 takes when a card is put into the
    // document; -1: none. Unset: the program settings' card mapping ("KarFelt1".."KarFelt6").
    Krog<int(int nr)> Kortfelt;
    // Opens where the document user fields are named (the settings, or the set's properties when
    // the set names its own); true when the user confirmed. Unset: a click on a label does nothing.
    Krog<bool(QWidget* parent)> RedigerFeltnavne;
    // Chooses a card for the document: gives the chosen card's line, empty when cancelled. Unset:
    // no card can be chosen from a list (the number is typed).
    Krog<QString(bool kreditor, const QString& start, QWidget* parent)> VaelgKort;
    // Looks up an item for a line from the typed text: gives the item's index in the item list or
    // -1. Unset: the item number typed, as it stands. The main window opens the item list for a
    // text that is no item number.
    Krog<int(const QString& tekst, bool koeb, QWidget* parent)> VaelgVare;
    // The item picker of F9 in the item column: the numbers of the items chosen (several may be),
    // started on the search text; for a purchase, the supplier's card number and name narrow the
    // list. Unset: F9 looks the cell up as VaelgVare does.
    Krog<QStringList(const QString& soeg, bool koeb, const QString& leverandoerNr,
                              const QString& leverandoerNavn, QWidget* parent)>
        VaelgVarer;
    // The case picker of the case column: the chosen case's number, empty when cancelled. Unset:
    // the case is typed.
    Krog<QString(QWidget* parent)> VaelgSag;
    // Opens the texts editor for the item-column titles when the label file holds too few of them;
    // true when the user confirmed. Unset: the missing titles take their defaults.
    Krog<bool(QWidget* parent)> RedigerVarekolonnetitler;
    // "Rediger standardtekster...": the set's properties on their standard-texts page. Unset: the
    // pop-up menu has no such entry.
    Krog<void(QWidget* parent)> RedigerStandardtekster;
    // The set is linked to a next year that could not be found: OK stays greyed, since what is
    // stored would not reach that year.
    bool NytAarMangler = false;
    // The folder of another year's set whose document the editor shows; empty for the open set.
    // The editor sets it when it opens a document and clears it when the document is stored into
    // the open set, so output after OK reads the document where it is.
    QString AndetRegnskab;
    // The main window's calculator, offered in the lines grid's pop-up menu (not owned).
    QAction* Lommeregner = nullptr;
    // The set's standard texts for the text column's pick list, each with its account (may be
    // empty). Unset: none.
    Krog<QList<std::pair<QString, QString>>()> Standardtekster;
    // Output after OK: the print dialog for a print kind (amount to pay and due date preset, the
    // copies), asked before the document is stored; true when confirmed. Then the stored document
    // printed as confirmed, and the e-mail (its own dialog) to the address. Unset: "&Udskriv, antal:"
    // and "&E-mail til:" are not offered.
    Krog<bool(int art, qint64 beloeb, double forfald, int kopier)> VisUdskriftsdialog;
    Krog<void(const TFakturaRec& bilag, int art)> UdskrivBilag;
    Krog<void(const TFakturaRec& bilag, int art, const QString& email, int kopier)> MailBilag;
    // Around OK: the printer in use is kept and put back after the run.
    Krog<std::function<void()>()> BevarPrinter;
    // After OK, when "Lav elektroni&sk" is ticked: the e-invoice of each stored document (its own
    // dialog, file and delivery). Unset: the box is greyed.
    Krog<bool(const TFakturaRec& bilag)> LavElektroniskBilag;
    // Before a document is posted with "Lav elektroni&sk" ticked: its e-invoice data checked from
    // the form (address lines, user fields 1-6, line rows); false stops the posting, the check
    // having told why. Unset: no check.
    Krog<bool(const QStringList& adresse, const std::array<QString, 6>& brugerfelter,
                       const TLinjeRaekker& linjer)>
        TjekEFakturaData;
    // The settings' "Spørg altid inden bogføringen gennemføres.": OK with "Bogfør" asks first.
    bool SpoergFoerBogfoering = false;
    // F1: the help page of a topic. Unset: F1 does nothing.
    Krog<void(int emne)> Hjaelp;
};

// The document editor: one sales or purchase document (offer, order, invoice, credit note,
// purchase order, purchase invoice) with its card, dates, currency, addresses, lines, totals and
// the OK chain that checks, posts when asked, stores and moves the stock.
class TfrmFaktura : public QDialog {
    Q_OBJECT
public:
    // art: 0 sales invoice/order, 1 sales credit note, 2 purchase invoice/order, 3 purchase credit
    // note, 12 offer.
    TfrmFaktura(TFakturaKontekst& k, int art, BeskedSvarer& svarer, QWidget* parent = nullptr);
    ~TfrmFaktura() override;

    // An existing document (kopi false) or a copy of it into the form: header, lines and texts,
    // read from the open set or from another year's set in the folder andetRegnskab.
    void AabnBilag(const TFakturaRec& rec, bool kopi, const QString& andetRegnskab = QString());
    // Set-up for the kind and state; runs when the window is shown.
    void initialize();
    // The card of that card number into the form; false when there is none.
    bool HentKort();
    // A card's record line into the form: mode 0 the card, 1 its address as delivery address.
    void IndsaetKort(const QString& kortlinje, int mode);
    // Where the card is chosen (the card picker).
    QString VaelgKortTilBilag();
    // Where the item of a line is looked up: the item's index in the item list, or -1.
    int VaelgVareTilLinje(const QString& tekst);
    // An offer becomes an order (Konvertér til ordre/faktura).
    void Konverter();
    // The totals, margin, weight and volume from the lines.
    void BeregnTotaler();
    // The line information above the grid: the line's number, its account's name and, for a
    // sales document showing its margin, the line's cost, margin and margin percent.
    void VisLinjeInfo(int gridRaekke);
    // The lines text of the grid.
    QString HentLinjer() const;
    // Annuller, Esc and the window's close button: lines typed since the window opened and not
    // stored are asked about first (Ja stores them as OK does, Nej lets them go, Annuller stays).
    void reject() override;
    // The header as stored by the last OK.
    const TFakturaRec& GemtBilag() const { return m_gemt; }
    int Art() const { return m_art; }
    // The credit note of kind 1 or 3 against a posted invoice: its card, the invoice chosen in the
    // offset combo, its lines and texts ("Hent vareliste"). False when the invoice's card or the
    // invoice among the card's open invoices cannot be found; the form is then not to be shown.
    bool KrediterFaktura(const TFakturaRec& faktura);
    // The offset combo of a credit note (UdfyldModsvarer): an empty entry, then "number (open
    // amount)" of every posted, open invoice of the list on the card's debtor or creditor number.
    void UdfyldModsvarer(const TFakturaListe& liste);
    // Chooses the offset entry of that invoice number; no change when there is none.
    void VaelgModsvarer(const QString& fakturanr);
    // The invoice number of the chosen offset entry; empty for none.
    QString ValgtModsvarer() const;
    // "Hent vareliste": the chosen offset invoice's lines into the grid (and, asked while the
    // window shows, its addresses, note and user fields).
    void HentVareliste();
    // The texts of the offset invoice with that id into the form (HentBilagsTekster).
    void HentBilagsTekster(qint32 id);
    // One document per card (SaetAntalModtagere): the cards' record lines; on OK each card in turn
    // is put into the form and its document stored (posted when asked). Fewer than two: no change.
    void SaetModtagere(const QStringList& kortlinjer);
    int AntalModtagere() const { return m_modtagere.isEmpty() ? 1 : int(m_modtagere.size()); }
    // The headers stored by the last OK, one per card in the one-document-per-card mode.
    const std::vector<TFakturaRec>& GemteBilag() const { return m_gemte; }
    // The stock warning for the row's item and quantity (CheckItemQtyStatus): the same item and
    // quantity are not warned about twice in a row. True when a warning was shown.
    bool CheckItemQtyStatus(int gridRaekke, const QString& antal);
    // Item lookup by barcode (actStregkodeopslag): the item column's title carries "|||".
    void SaetStregkodeopslag(bool til);
    bool Stregkodeopslag() const { return m_stregkode; }
    // The amount column with or without VAT (VisInklMoms): only what is shown changes; the choice
    // is kept in the document's flag byte.
    void VisInklMoms(bool til);
    // The margin side grid shown or hidden (VisDaekningsbidrag).
    void VisDaekningsbidrag(bool vis);
    bool ViserDaekningsbidrag() const;
    // The pick list of the current cell (text: the standard texts; unit: the units), or closed
    // when it is open (VisCelleliste).
    void VisCelleliste();
    // The picker of the current column (VaelgICelle): the item picker (several items at once),
    // the standard texts, the account picker, the unit list or the case picker.
    void VaelgICelle();
    // Takes the VAT of the line's account at the document's date out of its price
    // (FratraekMoms); false when nothing was done.
    bool FratraekMoms();
    // The grid's column titles from the label file's item-column titles (a blank before each).
    void SaetKolonnetitler();
    // The six user-field labels from the field names; for sales invoices and credit notes the
    // fields an electronic invoice uses are marked "*" (VisFeltnavne, MarkerEFakturaFelter).
    void VisFeltnavne();
    // A program that drives the form: no question of its own is asked and no setting written.
    bool Stille = false;
    // The help topic of F1: the side grid's own where it has the focus, else the document kind's.
    int HjaelpeEmne() const;
    // The picture of the window for a document kind and state (the documents page's picture of
    // such a document).
    static int VinduesIkon(int art, bool bogfoert);

    QLineEdit* txtDebKred = nullptr;
    QPushButton* btnVaelg = nullptr;
    QPlainTextEdit* memAdresse = nullptr;
    QDateEdit* dtpDato = nullptr;
    QDateEdit* dtpForfald = nullptr;
    QComboBox* cmbValuta = nullptr;
    QComboBox* cmbSprog = nullptr;
    QLineEdit* txtKredFakNr = nullptr;
    // The header's pages "B&asisoplysninger", "Bruger&felter" and "Frag&toplysninger".
    QTabWidget* pagHoved = nullptr;
    QPlainTextEdit* memLevAdr = nullptr;
    // The delivery address's pop-up: "Find adresse..." and "Find leveringsadresse..." of a card.
    QMenu* popLevAdr = nullptr;
    QPlainTextEdit* memNote = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtEx[6] = {};
    QLabel* lblEx[6] = {};
    TImpStringgrid* isgVarer = nullptr;
    QCheckBox* chkUdskriv = nullptr;
    QComboBox* cmbAntal = nullptr;
    QCheckBox* chkEmail = nullptr;
    QCheckBox* chkBogfoer = nullptr;
    QCheckBox* chkElektronisk = nullptr;
    QWidget* panKontant = nullptr;
    QCheckBox* chkKontantSalg = nullptr;
    QLineEdit* txtKontantKonto = nullptr;
    QComboBox* cmbListe = nullptr;
    QCheckBox* chkRykkerstyring = nullptr;
    QPushButton* btnKonverter = nullptr;
    QWidget* panModsvarer = nullptr;
    QComboBox* cmbModsvarer = nullptr;
    QPushButton* btnVareliste = nullptr;
    QLabel* lblNetto = nullptr;
    QLabel* lblMoms = nullptr;
    QLabel* lblBrutto = nullptr;
    // "Saldo:" and a posted document's open amount; the rate of a document in another currency.
    QLabel* lblSaldo = nullptr;
    QLabel* lblKurs = nullptr;
    // The side grid: reminder dates (posted sales invoice), electronic payment (purchase invoice)
    // or the margin (unposted sales documents), under its caption bar, with its show/hide button.
    QLabel* txbRykkerstatus = nullptr;
    QTableWidget* isgRykker = nullptr;
    QToolButton* btnVisSkjul = nullptr;
    QListWidget* lstCelleliste = nullptr;
    QLabel* lblVaegt = nullptr;
    QLabel* lblRumfang = nullptr;
    QLabel* lblVareInfo = nullptr;
    // The bar above the grid and the line information's shadow beneath it.
    QFrame* txbVarebar = nullptr;
    QLabel* lblVareInfoSkygge = nullptr;
    QLabel* lblMomsInfo = nullptr;
    // "Fakturabeløb:", "Kreditnotabeløb:" or, for an offer, "I alt:".
    QLabel* lblBruttoT = nullptr;
    // The lines grid's pop-up menu and its actions.
    QMenu* popVarer = nullptr;
    QAction* actVaelg = nullptr;
    QAction* actIndsaetLinie = nullptr;
    QAction* actInklMoms = nullptr;
    QAction* actFratraekMoms = nullptr;
    QAction* popRedigerstandardtekster = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

private:
    // The window is built part by part, in the order of its focus chain and its signals: the
    // header's card, address and pages (frm_faktura_hoved.cpp), the lines grid with its pop-up
    // menu (frm_faktura_linjer.cpp), the actions box and the totals with OK and Cancel (here in
    // frm_faktura.cpp), the side grid (frm_faktura_side.cpp); then each part's signals and at last
    // the settings the user left.
    void byggHoved(QVBoxLayout* hoved);
    void byggLinjegitter(QVBoxLayout* hoved);
    // Whether closing now would ask about lines typed and not stored.
    bool spoergerVedLukning() const;
    // The actions into bund; a credit note's offset invoice into over, above them.
    void byggHandlinger(QHBoxLayout* bund, QBoxLayout* over);
    void byggSidegitter(QHBoxLayout* bund);
    void byggTotaler(QHBoxLayout* bund);
    // The base currency and today's dates, then the header's and the buttons' signals.
    void forbindHoved();
    void opsaetLevAdrMenu();
    // The bars take the colour of the main window's header bars; the shadow is a shade darker.
    void farvBjaelker();
    // Widens the window where the bar above the lines grid cannot show the line's figures whole.
    void givVarebjaelkenPlads();
    // The room the screen has for the window inside its frame.
    QRect skaermplads() const;
    // Widens the window towards the width its fields need, as far as the screen has room, moved
    // left where the wider window would leave the screen; the fields scroll in what is left.
    void givIndholdetPlads();
    // Moves the window back onto the screen where its frame has come to reach past it.
    void holdPaaSkaermen();
    // The user fields in two columns where the screen has room for the fields so, else in one;
    // OK and Annuller under the totals where the fields need no scrolling, else below the
    // scrolled fields, so they always show.
    void ordnFelter();
    // The grid's cell, key and focus handling and its pick list.
    void forbindLinjegitter();
    void forbindSidegitter();
    void laesIndstillinger();
    // Header rules (frm_faktura_hoved.cpp).
    // The window's size: the size the user left, else the standard size, on the screen and never
    // smaller than its fields need.
    void saetVinduesstoerrelse(int hoejde, int bredde);
    // A posted document is looked at: its fixed fields in the button colour, the focus in the
    // actions box; greyed side grid, EU list and note likewise.
    void saetSkrivebeskyttetUdseende();
    void fokusVedVisning();
    // A webshop order paid by card is a cash sale on the set's card account.
    void kortbetalingSomKontant();
    // The side grid's cell editor: the card-type pick list, the characters a cell takes.
    void opsaetSidegitterEditor();
    // OK is the default button while the focus is where Enter has no meaning of its own.
    void opdaterStandardknap(QWidget* fokus);
    // A memo's hint: its lines joined.
    static void opdaterMemoHint(QPlainTextEdit* m);
    void btnOKClick();
    void fortaelIkkeGemteDatoer();
    bool sidegitterDatoerLaest();
    // Stores the form's document for the card now in it; false with fejl set when posting was
    // refused or a file could not be written.
    bool gemEtBilag(bool bogfoer, const TLinjeRaekker& alle, QString& fejl);
    void opsaetSidegitter();
    // The margin of the lines into the side grid; a missing rate is told unless the totals told it
    // already (fortaelKurs false).
    void beregnDaekningsbidrag(const TBilagsudkast& u, bool fortaelKurs = true);
    // The totals; lines whose total passes the largest amount leave the totals as they were and
    // set m_totalForStor, told (fortaelGraense) the first time it happens.
    void beregnTotaler(bool fortaelGraense);
    // The largest amount a document can hold, as the user is told it.
    QString fakturaGraenseTekst() const;
    void tjekRykkerCelle(int row);
    void gemIndstillinger();
    void vaelgFraCelleliste();
    void lukCelleliste();
    void gentagFelt();
    void beregnUdtryk();
    // Net and cost in øre of one row (LinjeSalgOgKost), the cost in the document's currency.
    std::pair<qint64, qint64> linjeSalgOgKost(const QStringList& l);
    // The document as the form holds it now: kind, date, currency and, with medLinjer, the grid's
    // rows. It reads the open set's line context, which outlives it.
    TBilagsudkast udkast(bool medLinjer = true) const;
    // A currency without a rate is told once per computation of the lines (never when Stille).
    void advarOmKurs();
    void opdaterTitel();
    // The rate label of a document in another currency than the base currency.
    void visKurs();
    void saetRaekker(const TLinjeRaekker& r);
    TLinjeRaekker raekker() const;
    QStringList raekke(int gridRaekke) const;
    void saetRaekke(int gridRaekke, const QStringList& l);
    void beregnLinje(int gridRaekke);
    void forladerCelle(int col, int row);
    // The cell's text as one line: a carriage return becomes ",", a line feed a blank (pasted
    // text keeps no line breaks).
    void celleTilEnLinje(int col, int row);
    // Focus leaving the grid for another control of the window: the cell is made one line and
    // a changed line and the totals are computed.
    void forladerGitter();
    // The open pick list highlights the first entry that begins with what the cell holds.
    void fremhaevICelleliste();
    // The grid's rows grow with a screen above 96 pixels per inch.
    void skalerRaekkehoejde();
    // The figure columns (price, discount, VAT, amounts) grow until every figure shows whole.
    void visTalHele();
    // Sizes the side grid for its titles and values; the window follows when the width changed or
    // altid is given.
    void tilpasSidegitter(bool altid);
    // Looks the item of the row up and puts it in; gives the rows it added below the row.
    int slaaVareOp(int gridRaekke);
    void sletLinje(int gridRaekke);
    // The chosen items into the grid from the current row on, each below the rows the one before
    // it added.
    void indsaetValgteVarer(const QStringList& varenumre);
    void vaelgKontoICelle();
    void vaelgSagICelle();
    // The pick action's caption and visibility follow the grid column (-1: the current one).
    void opdaterVaelg(int kolonne = -1);
    void nyLinje();
    void indsaetLinje();
    // The component lines of the item ejer in row p below it follow its quantity from gammelt to
    // nyt in proportion, and their own components theirs.
    void justerStyklisteAntal(const QString& ejer, int p, double nyt, double gammelt);
    void gridTast(int& key, Qt::KeyboardModifiers mods);
    // A letter typed in the account column: the account of that shortcut, when there is one.
    void kontoGenvej(QChar bogstav);
    void naesteCelle();
    void forrigeCelle();
    int kortIndeks(const QString& kortnr) const;
    // The card field document user field nr (1-6) takes from the card, -1 for none.
    int kortfelt(int nr) const;
    // The card's debtor or creditor number; a credit note's offset combo follows it.
    void saetDebKredNr(const QStringList& kort);
    double dato(QDateEdit* d) const;
    double idag() const;
    bool koeb() const { return m_art == 2 || m_art == 3; }
    // The set keeps no VAT.
    bool ingenMoms() const;
    // A column's width when the settings hold none: the width at 96 dpi scaled to the screen's.
    int standardbredde(int felt) const;
    // The label file's item-column titles, at least 11, the missing ones their defaults; fa holds
    // whether the file held fewer than 11.
    QStringList laesKolonnetitler(bool& fa) const;


    // Widgets no caller reaches: the line actions of the pop-up menu and the barcode switch
    // (their keys and the menu drive them), the cash account's picker button, and the labels
    // that follow their fields.
    QAction* actNyLinie = nullptr;
    QAction* actSletLinie = nullptr;
    QAction* actStregkodeopslag = nullptr;
    QPushButton* btnKontantKonto = nullptr;
    QLabel* lblForfald = nullptr;
    QLabel* lblKredFakNr = nullptr;
    QLabel* lblMomsT = nullptr;
    QLabel* lblSaldoT = nullptr;

    TFakturaKontekst& m_k;
    BeskedSvarer& m_svarer;
    int m_art = 0;
    qint32 m_fakturanr = 0;
    qint32 m_bilagsId = 0;
    double m_kurs = 100;
    qint64 m_saldo = 0;
    bool m_bogfoert = false;
    bool m_eksisterende = false;
    bool m_kortnrAendret = false; // the card number was typed and not yet looked up
    bool m_konverteret = false;
    bool m_linjerAendret = false;
    bool m_initialiseret = false;
    QString m_celleVarenr;
    QString m_celleAntal; // the quantity of the line as its cell was entered
    QString m_celleTekst; // the text of the line as its cell was entered
    // Texts 13-16 of an opened document (a webshop order's number, card payment and reference),
    // stored again as they were.
    QString m_tekst13, m_webshopOrdrenr, m_betalingsreference;
    bool m_betaltMedKort = false;
    QString m_oprindeligeLinjer;
    // The side grid's place: beside the actions, or in the totals' column where the window would
    // otherwise be wider than the screen.
    QVBoxLayout* m_side = nullptr;
    QHBoxLayout* m_sideVed = nullptr;
    QGridLayout* m_totaler = nullptr;
    // The window's fields, in a scroll area that scrolls them where the screen is smaller than
    // they need.
    QScrollArea* m_rulle = nullptr;
    QWidget* m_indhold = nullptr;
    QHBoxLayout* m_knapraekke = nullptr; // below the scroll area: OK and Annuller where the fields scroll
    // The user fields: two columns side by side, or one where the screen is too narrow for two.
    QGridLayout* m_brugerfelter = nullptr;
    QString m_linjerVedVisning; // the lines as the window first showed them
    QString m_gruppesektion;
    qint64 m_debKredNr = 0; // the card's debtor or creditor number
    QString m_standardRabat; // the discount new item lines get: the card's, else its group's
    QStringList m_modtagere; // the cards of the one-document-per-card mode
    std::vector<TFakturaRec> m_gemte;
    int m_celleliste = -1; // the line field whose pick list is open
    bool m_skjulDaekningsbidrag = false;
    bool m_iModtagerloekke = false; // the cards of the one-document-per-card mode are being stored
    bool m_totalForStor = false;   // the lines' total passes the largest amount
    bool m_kursAdvaret = false;     // the missing rate was told in this computation
    bool m_stregkode = false;       // items are looked up by barcode
    bool m_titlerTjekket = false;   // the label file's item-column titles were checked at showing
    TVarebjaelkeLag* m_varebjaelke = nullptr; // the layout of the bar above the lines grid
    QString m_advaretVare;          // item and quantity of the last stock warning
    qint64 m_advaretAntal = -1;
    QMetaObject::Connection m_fokusskift; // the focus leaving the grid
    TFakturaRec m_aabnet;
    TFakturaRec m_gemt;
    TFakturaRec m_forsoegt; // the header of the document last tried stored
    qint64 m_netto = 0, m_moms = 0, m_brutto = 0;
};

} // namespace kvist
