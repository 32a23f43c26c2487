/*
 * Shows one card's debtor and creditor accounts for a period, each side with its postings,
 * documents and goods, and prints or exports them. IndlaesData reads the files into m_data,
 * Opdater turns that into the rows of the chosen period, and visStatus shows their counts and
 * sums. Rows carry an id or a position, by which commands find the record again after sorting. The
 * card's numbers, Konti and VisningsArt must be set before Initialize, which reads the data.
 * m_sidsteFokus, the list last entered, decides which commands are open and what is printed.
 */
#include "reports/forms/frm_debkreddata.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "cards_items/cards_texts.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/calendar.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/date_key.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/flow_layout.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/naming.h"
#include "platform/gui/printer_setup.h"
#include "platform/gui/status_panel.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/report_kinds.h"
#include "reports/report_window_texts.h"

namespace kvist {

namespace {

const QString kDebKredSektion = QStringLiteral("Kartotek");

// The window's place, under the card keys; no state kept.
TVinduesplads debKredPlads() {
    // The same description serves for reading and for saving the place, so the two cannot come to
    // use different keys.
    TVinduesplads p{kDebKredSektion, QSize(570, 476), 40, 5, QSize(200, 341)};
    SaetPladsNoegler(p, QStringLiteral("Konto"), false, false);
    return p;
}
// Sorting uses a role of its own because the shown texts do not sort as values: as text "10" comes
// before "9".
constexpr int kDebKredSortRolle = Qt::UserRole + 1;
// The position is an index into m_data.DebBilag or m_data.KredBilag, not a row number. The role
// after this one is in use as well: fyldPoster keeps the posting's date there.
constexpr int kDebKredIdRolle = Qt::UserRole + 2; // postings: transaction id; documents: position
// Standard widths for columns without a stored one. The array lengths must match the counts
// laesIndstillinger passes to its loops: 6, 11, 8 and 3.
const int kDebKredPostBredder[6] = {86, 50, 180, 80, 80, 80};
const int kDebKredFakDBredder[11] = {50, 86, 60, 80, 80, 86, 86, 86, 86, 86, 60};
const int kDebKredFakKBredder[8] = {50, 86, 60, 80, 80, 86, 80, 60};
const int kDebKredVarBredder[3] = {80, 250, 60};

// The sort key of a cell by the kind of its column.
enum class TDebKredSortArt { Dato, Heltal, Tekst, Beloeb, Lige };

QVariant debKredSortNoegle(const QString& tekst, TDebKredSortArt art) {
    switch (art) {
    case TDebKredSortArt::Dato: {
        double d = 0;
        // A text that is not a date, such as an empty cell, gets a key far below any real date, so
        // in ascending order these rows come first.
        return TryStrToDate(tekst, d) ? QVariant(d) : QVariant(-1.0e9);
    }
    case TDebKredSortArt::Heltal:
        return QVariant(StrToInt64Lenient(tekst));
    case TDebKredSortArt::Beloeb:
        return QVariant(StrToInt64Lenient(tekst));
    case TDebKredSortArt::Tekst:
        // Lower case makes the order independent of how the text was typed.
        return QVariant(tekst.toLower());
    case TDebKredSortArt::Lige:
        break;
    }
    // The same key for every cell makes the rows equal, so such a column gives no order of its
    // own.
    return QVariant(0);
}

TDebKredSortArt debKredPostSortArt(int k) {
    if (k == 0) return TDebKredSortArt::Dato;
    if (k == 1) return TDebKredSortArt::Heltal;
    if (k == 2) return TDebKredSortArt::Tekst;
    return TDebKredSortArt::Beloeb;
}

// In the debtor's list column 0 is a number, 2 to 4 are amounts, 10 has no order and the rest are
// dates. Column 6 is a number in the creditor's list, so it must be tested before the k <= 9 line,
// which would make it a date.
TDebKredSortArt debKredBilagSortArt(int k, bool debitor) {
    if (k == 0) return TDebKredSortArt::Heltal;
    if (k >= 2 && k <= 4) return TDebKredSortArt::Beloeb;
    if (k == 6) return debitor ? TDebKredSortArt::Dato : TDebKredSortArt::Heltal;
    if (k <= 9) return TDebKredSortArt::Dato;
    return TDebKredSortArt::Lige;
}

TDebKredSortArt debKredVareSortArt(int k) {
    return k == 1 ? TDebKredSortArt::Tekst : TDebKredSortArt::Heltal;
}

// Makes one item per cell with the text to show and the key to sort by; hoejre holds the indexes
// of the right-aligned columns. The items have no owner until the caller appends the row to a
// model.
QList<QStandardItem*> debKredRaekke(const QStringList& celler, const std::function<TDebKredSortArt(int)>& art,
                                    const QList<int>& hoejre) {
    QList<QStandardItem*> r;
    for (int c = 0; c < celler.size(); ++c) {
        auto* i = new QStandardItem(celler.at(c));
        i->setEditable(false);
        i->setData(debKredSortNoegle(celler.at(c), art(c)), kDebKredSortRolle);
        if (hoejre.contains(c)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r << i;
    }
    return r;
}

void debKredNulstil(QStandardItemModel* m, const QStringList& kolonner) {
    // clear() removes the headings along with the rows, so both are set again. The view loses its
    // column widths too, and callers that want to keep them must read them first.
    m->clear();
    m->setColumnCount(int(kolonner.size()));
    m->setHorizontalHeaderLabels(kolonner);
}

} // namespace

// Builds the window without reading any account; the data come with Initialize. The lists and
// their headings are made before the actions, and laesIndstillinger runs last because it sets
// widths on columns that must already exist.
TfrmDebKredData::TfrmDebKredData(const TDebKredKilde& kilde, BeskedSvarer& svarer, QWidget* parent)
    : QDialog(parent), m_kilde(kilde), m_svarer(svarer) {
    setObjectName(QStringLiteral("frmDebKredData"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* lag = new QVBoxLayout(this);
    lag->setContentsMargins(0, 0, 0, 0);
    lag->setSpacing(0);
    auto* menulinje = new QMenuBar(this);
    lag->setMenuBar(menulinje);

    // The period.
    auto* panDato = new QWidget(this);
    auto* dl = new QHBoxLayout(panDato);
    dl->setContentsMargins(6, 4, 6, 4);
    dl->addWidget(new QLabel(QStringLiteral("Fra:"), panDato));
    dtpFra = navngiv(new TDatoFelt(panDato), "dtpFra");
    dl->addWidget(dtpFra);
    dl->addWidget(new QLabel(QStringLiteral("Til:"), panDato));
    dtpTil = navngiv(new TDatoFelt(panDato), "dtpTil");
    dl->addWidget(dtpTil);
    auto* btnMaaned = navngiv(new QPushButton(QStringLiteral("Denne måned"), panDato), "btnDenneMaaned");
    auto* btnHele = navngiv(new QPushButton(txt::HelePerioden(), panDato), "btnHelePerioden");
    // In a dialog a push button can become the default one and be pressed by Enter. That is
    // switched off so that Enter in a date field does not change the period.
    btnMaaned->setAutoDefault(false);
    btnHele->setAutoDefault(false);
    dl->addWidget(btnMaaned);
    dl->addWidget(btnHele);
    dl->addStretch(1);
    lag->addWidget(panDato);
    for (TDatoFelt* d : {dtpFra, dtpTil}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        // The date is set before the signal is connected, so this first value starts no update.
        d->setDate(SerialToQDate(m_kilde.Start));
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // Two guards: m_opdaterer holds back updates while the program sets both dates, and
            // m_initialiseret does so until Initialize has read the data.
            if (!m_opdaterer && m_initialiseret) Opdater();
        });
    }

    pgcKonti = navngiv(new QTabWidget(this), "pgcKonti");
    lag->addWidget(pgcKonti, 1);
    // Builds one account tab. Both sides share this code, and debitor picks the member pointers,
    // object names and headings.
    const auto side = [this](bool debitor) {
        auto* fane = new QWidget(pgcKonti);
        fane->setObjectName(debitor ? QStringLiteral("tabDebitor") : QStringLiteral("tabKreditor"));
        auto* fl = new QVBoxLayout(fane);
        fl->setContentsMargins(2, 2, 2, 2);
        auto* deler = new QSplitter(Qt::Vertical, fane);
        fl->addWidget(deler);
        // These are references to the member pointers, so the assignments below fill the members
        // themselves.
        QTreeView*& poster = debitor ? lwPosterD : lwPosterK;
        QTreeView*& faktura = debitor ? lwFakturaD : lwFakturaK;
        QTreeView*& varer = debitor ? lwVarerD : lwVarerK;
        QTabWidget*& nedre = debitor ? pgcNedreD : pgcNedreK;
        poster = nyListe(deler, debitor ? "lwPosterD" : "lwPosterK", debitor ? m_mPosterD : m_mPosterK);
        nedre = navngiv(new QTabWidget(deler), debitor ? "pgcNedreD" : "pgcNedreK");
        faktura = nyListe(nedre, debitor ? "lwFakturaD" : "lwFakturaK", debitor ? m_mFakturaD : m_mFakturaK);
        varer = nyListe(nedre, debitor ? "lwVarerD" : "lwVarerK", debitor ? m_mVarerD : m_mVarerK);
        nedre->addTab(faktura, QStringLiteral("&Bilag"));
        nedre->addTab(varer, debitor ? QStringLiteral("V&arer") : QStringLiteral("Var&er"));
        deler->setStretchFactor(0, 3);
        deler->setStretchFactor(1, 2);
        connect(nedre, &QTabWidget::currentChanged, this, [this, debitor](int) {
            // The goods need the lines of each listed document read from file, so they are built
            // when the tab is opened and not with the other lists. Index 0 of the flags is the
            // debtor, 1 the creditor.
            if (!m_varerBygget[debitor ? 0 : 1] && (debitor ? pgcNedreD : pgcNedreK)->currentIndex() == 1)
                fyldVarer(debitor);
            visStatus();
        });
        connect(poster, &QTreeView::doubleClicked, this, [this, debitor] {
            // sammenhaengende reads the current row of the debtor's postings, so a double click in
            // the creditor's list does nothing.
            if (debitor) sammenhaengende();
        });
        connect(faktura, &QTreeView::doubleClicked, this, [this] { egenskaber(false); });
        debKredNulstil(debitor ? m_mPosterD : m_mPosterK, DebKredPostKolonner());
        debKredNulstil(debitor ? m_mFakturaD : m_mFakturaK, DebKredBilagKolonner(debitor));
        debKredNulstil(debitor ? m_mVarerD : m_mVarerK,
                       {QStringLiteral("Nr."), QStringLiteral("Navn"), QStringLiteral("Antal")});
        return fane;
    };
    tabDebitor = side(true);
    tabKreditor = side(false);
    pgcKonti->addTab(tabDebitor, QStringLiteral("Debitorkonto"));
    pgcKonti->addTab(tabKreditor, QStringLiteral("Kreditorkonto"));
    // Connected after the tabs were added. The first addTab changes the current tab, and the
    // handler would then use status panels and actions that have not been made yet.
    connect(pgcKonti, &QTabWidget::currentChanged, this, [this](int) {
        visStatus();
        opdaterHandlinger();
    });

    // The panels share the status line where the window has room for their figures, and go on to a
    // second line where it has not (a small screen), so no figure is cut and the window never grows
    // for them.
    auto* status = navngiv(new QStatusBar(this), "stbKonto");
    status->setSizeGripEnabled(true);
    auto* paneler = navngiv(new QWidget(status), "panStatus");
    auto* linjer = new TFlydendeRaekke(paneler, 6);
    linjer->SaetFyldteLinjer(true);
    // The order is the one visStatus fills by index: postings, documents, goods, debit, credit,
    // booked sums and order sums.
    const int panelBredder[7] = {80, 80, 80, 130, 130, 190, 190};
    for (int i = 0; i < 7; ++i) {
        stbKonto[i] = new TStatuspanel(panelBredder[i], paneler);
        stbKonto[i]->setObjectName(QStringLiteral("stbKonto%1").arg(i));
        linjer->addWidget(stbKonto[i]);
    }
    status->addWidget(paneler, 1);
    lag->addWidget(status);

    // Actions.
    QAction* egensk = handling("actEgenskaber", QStringLiteral("Egenskaber"), QKeySequence(QStringLiteral("Alt+Return")),
                               [this] { egenskaber(false); });
    QAction* kopi = handling("actKopierTilNy", txt::KopierTilNy(),
                             QKeySequence(QStringLiteral("Ctrl+Shift+N")), [this] { egenskaber(true); });
    QAction* sammen = handling("actSammenhaengende", txt::SammenhaengendePoster(), {},
                               [this] { sammenhaengende(); });
    QAction* maaned = handling("actDenneMaaned", QStringLiteral("Denne måned"), QKeySequence(Qt::Key_F8), [this] {
        const double idag = Today();
        // Dates are day numbers here, so today less the day of the month plus one is the first of
        // the month: on the 15th, 15 days back and one forward.
        SaetPeriode(idag - SerialToQDate(idag).day() + 1, LastDayOfMonth(idag));
    });
    QAction* hele = handling("actHelePerioden", txt::HelePerioden(), QKeySequence(Qt::Key_F7),
                             [this] { SaetPeriode(m_kilde.Start, m_kilde.Slut); });
    // The buttons trigger the actions, so the button, the menu and the key share one path.
    connect(btnMaaned, &QPushButton::clicked, maaned, &QAction::trigger);
    connect(btnHele, &QPushButton::clicked, hele, &QAction::trigger);
    QAction* luk = handling("actLuk", QStringLiteral("Luk"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    QAction* hjaelp = handling("actHjaelp", QStringLiteral("Hjælp"), QKeySequence(Qt::Key_F1), [this] {
        if (m_kilde.Hjaelp) m_kilde.Hjaelp(745);
    });
    hjaelp->setVisible(bool(m_kilde.Hjaelp));
    // VisningsArt 1 makes the account statement the main printout. With other values the selected
    // document or the account is printed, and actUdskrivAndenArt offers the opposite of what this
    // command does.
    QAction* udskriv = handling("actUdskriv", QStringLiteral("Udskriv..."), QKeySequence(QStringLiteral("Ctrl+P")), [this] {
        if (VisningsArt == 1)
            UdskrivKontoudtog(UdPrinter);
        else
            UdskrivValgt(UdPrinter);
    });
    QAction* pdf = handling("actLavPDF", QStringLiteral("Lav PDF..."), {}, [this] {
        if (VisningsArt == 1)
            UdskrivKontoudtog(UdPdfFil);
        else
            UdskrivValgt(UdPdfFil);
    });
    QAction* mail = handling("actEmail", QStringLiteral("Send pr. e-mail..."), {}, [this] {
        if (VisningsArt == 1)
            UdskrivKontoudtog(UdEmailTekst);
        else
            UdskrivValgt(UdEmailTekst);
    });
    QAction* andenArt = handling("actUdskrivAndenArt", QStringLiteral("Udskriv kontoudtog..."), {}, [this] {
        if (VisningsArt == 1)
            UdskrivValgt(UdPrinter);
        else
            UdskrivKontoudtog(UdPrinter);
    });
    QAction* tilFil = handling("actSkrivTilFil", txt::SkrivTilFilHandling(), {},
                               [this] { UdskrivKonto(DebitorFane() ? 11 : 25, true); });
    QAction* gem = handling("actGemIFil", txt::GemIFilHandling(), QKeySequence(QStringLiteral("Ctrl+S")),
                            [this] { GemIFil(); });
    QAction* bilagsliste = handling("actUdskrivBilagsliste", QStringLiteral("Udskriv bilagsliste..."), {},
                                    [this] { UdskrivBilagsliste(); });
    QAction* vareliste = handling("actUdskrivVareliste", QStringLiteral("Udskriv vareliste..."), {},
                                  [this] { UdskrivVareliste(); });
    QAction* bredder = handling("actKolBredder", txt::KolonnebredderPaaUdskrift(), {}, [this] {
        const bool deb = DebitorFane();
        const bool bilagFokus = aktivBilagsliste() && aktivBilagsliste()->hasFocus();
        // The numbers pick the set of column widths: 10 and 24 for the documents list of debtor
        // and creditor, 11 and 25 for the account itself.
        const int art = deb ? (bilagFokus ? 10 : 11) : (bilagFokus ? 24 : 25);
        bool fil = false;
        VisKolonneBredder(this, art, false, true, aktivPosteringsliste(), fil);
    });
    for (QAction* a : {egensk, kopi, sammen, maaned, hele, luk, hjaelp, udskriv, pdf, mail, andenArt, tilFil, gem,
                       bilagsliste, vareliste, bredder})
        if (a->toolTip().isEmpty() || a->toolTip() == a->text()) a->setToolTip(QString(a->text()).remove(QLatin1Char('&')));

    QMenu* filer = menulinje->addMenu(QStringLiteral("&Filer"));
    filer->addActions({udskriv, andenArt, pdf, mail});
    filer->addSeparator();
    filer->addActions({bilagsliste, vareliste, bredder});
    filer->addSeparator();
    filer->addActions({tilFil, gem});
    filer->addSeparator();
    filer->addAction(luk);
    QMenu* rediger = menulinje->addMenu(QStringLiteral("&Rediger"));
    rediger->addActions({egensk, kopi});
    QMenu* vis = menulinje->addMenu(QStringLiteral("&Vis"));
    vis->addAction(sammen);
    QAction* sep = vis->addSeparator();
    // The name lets Initialize find the separator and hide it in the statement view.
    sep->setObjectName(QStringLiteral("sepPeriode"));
    vis->addActions({maaned, hele});
    QMenu* mnuHjaelp = menulinje->addMenu(QStringLiteral("H&jælp"));
    mnuHjaelp->addAction(hjaelp);
    mnuHjaelp->menuAction()->setVisible(bool(m_kilde.Hjaelp));

    popPoster = new QMenu(this);
    popPoster->setObjectName(QStringLiteral("popPoster"));
    for (QTreeView* l : {lwPosterD, lwPosterK}) {
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(l, &QTreeView::customContextMenuRequested, this, [this, l, sammen, udskriv, andenArt, pdf, mail, tilFil, gem](const QPoint& p) {
            // The menu is filled anew at each opening, as its content depends on the selection.
            // The actions belong to the window, so clear() takes them out of the menu without
            // deleting them.
            popPoster->clear();
            // With rows selected the menu offers the related postings; without, the commands for
            // the whole account. Entering a list makes a row current but does not select it, so
            // this tests the selection and not the current row.
            const bool valgt = !l->selectionModel()->selectedRows().isEmpty();
            if (valgt) {
                popPoster->addAction(sammen);
            } else {
                popPoster->addAction(udskriv);
                if (l == lwPosterD) popPoster->addAction(andenArt);
                if (VisningsArt == 1) popPoster->addActions({pdf, mail});
                popPoster->addActions({tilFil, gem});
            }
            popPoster->popup(l->viewport()->mapToGlobal(p));
        });
    }

    laesIndstillinger();
}

TfrmDebKredData::~TfrmDebKredData() = default;

// Makes a list with its own empty model and hands the model back through the reference. The view
// belongs to parent, the model to the window.
QTreeView* TfrmDebKredData::nyListe(QWidget* parent, const char* navn, QStandardItemModel*& model) {
    auto* l = navngiv(new QTreeView(parent), navn);
    model = new QStandardItemModel(this);
    l->setModel(model);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->header()->setSectionsClickable(true);
    l->header()->setStretchLastSection(false);
    // The view's own sorting is not switched on; a click on a heading goes to sorter, which picks
    // the sort role and remembers the direction.
    connect(l->header(), &QHeaderView::sectionClicked, this, [this, l](int k) { sorter(l, k); });
    // setModel gives the view its selection model, so it has to be called before this connection
    // is made.
    connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { opdaterHandlinger(); });
    // The filter notes which list was last entered and catches Alt+Enter in the documents lists.
    l->installEventFilter(this);
    return l;
}

QAction* TfrmDebKredData::handling(const char* navn, const QString& tekst, const QKeySequence& tast,
                                   std::function<void()> udfoer) {
    QAction* a = vindueshandling(this, navn, tekst, tast);
    connect(a, &QAction::triggered, this, [udfoer = std::move(udfoer)] { udfoer(); });
    return a;
}

// Looks up an action by the name given to handling(). A misspelt name gives null, and the callers
// use the result at once, so the names must match exactly.
QAction* TfrmDebKredData::find(const char* navn) const {
    return findChild<QAction*>(QString::fromLatin1(navn), Qt::FindDirectChildrenOnly);
}

double TfrmDebKredData::Fra() const {
    return QDateToSerial(dtpFra->date());
}

double TfrmDebKredData::Til() const {
    return QDateToSerial(dtpTil->date());
}

bool TfrmDebKredData::DebitorFane() const {
    // Anything but the creditor's tab counts as the debtor's, so there is an answer even when no
    // tab is current.
    return pgcKonti->currentWidget() != tabKreditor;
}

QTreeView* TfrmDebKredData::aktivPosteringsliste() const {
    return DebitorFane() ? lwPosterD : lwPosterK;
}

QTreeView* TfrmDebKredData::aktivBilagsliste() const {
    return DebitorFane() ? lwFakturaD : lwFakturaK;
}

QTreeView* TfrmDebKredData::aktivVareliste() const {
    return DebitorFane() ? lwVarerD : lwVarerK;
}

void TfrmDebKredData::Initialize() {
    // Konti is a bit set: 1 is the debtor's account, 2 the creditor's and 3 both. With both, the
    // debtor's tab is opened first.
    const bool deb = (Konti & 1) != 0, kred = (Konti & 2) != 0;
    pgcKonti->setTabVisible(pgcKonti->indexOf(tabDebitor), deb);
    pgcKonti->setTabVisible(pgcKonti->indexOf(tabKreditor), kred);
    pgcKonti->setCurrentWidget(deb ? tabDebitor : tabKreditor);
    // The statement view works on the account as a whole, so the debtor's documents and goods and
    // the commands for a single document are hidden.
    if (VisningsArt == 1) {
        pgcNedreD->setVisible(false);
        find("actUdskrivBilagsliste")->setVisible(false);
        find("actEgenskaber")->setVisible(false);
        // The separator is a child of its menu, not of the window, so it is searched for at all
        // depths; find() looks at direct children only and would miss it.
        if (auto* sep = findChild<QAction*>(QStringLiteral("sepPeriode"))) sep->setVisible(false);
    }
    m_opdaterer = true;
    dtpFra->setDate(SerialToQDate(m_kilde.Start));
    dtpTil->setDate(SerialToQDate(m_kilde.Slut));
    m_opdaterer = false;
    // The data must be in m_data before Opdater runs, since Opdater only picks out and shows the
    // period's part of them.
    IndlaesData(false);
    Opdater();
    const QString mode = VisningsArt == 1 ? txt::Kontoudtog() : QStringLiteral("Kontokort");
    const QString anden = VisningsArt == 1 ? QStringLiteral("Kontokort") : txt::Kontoudtog();
    setWindowTitle(mode + QStringLiteral(" - ") + KortNavn);
    find("actUdskrivAndenArt")->setText(QStringLiteral("Udskriv ") + anden.toLower() + QStringLiteral("..."));
    // From here on a date changed by the user updates the lists.
    m_initialiseret = true;
    opdaterHandlinger();
}

QString TfrmDebKredData::aarMappe(int aar) const {
    // Year 0 is the set itself and year n is entry n - 1 of the earlier folders, so year 1 is the
    // first of them. A year past the end gives an empty string, which fyldVarer takes as having no
    // lines.
    if (aar <= 0) return m_kilde.Mappe;
    return m_glMapper.value(aar - 1);
}

// Fills m_data with the postings and documents of this set, or with those of the earlier years
// too. The earlier folders and their document lists are read once and kept, while the postings are
// read anew at each call.
void TfrmDebKredData::IndlaesData(bool alleAar) {
    Timeglas timeglas;
    m_kunDetteAar = !alleAar;
    // The flag is set before the hook is called, so the folders are asked for once even when there
    // are none.
    if (alleAar && !m_glMapperLaest) {
        m_glMapperLaest = true;
        if (m_kilde.TidligereMapper) m_glMapper = m_kilde.TidligereMapper();
    }
    QStringList mapper;
    if (alleAar)
        for (auto it = m_glMapper.crbegin(); it != m_glMapper.crend(); ++it)
            mapper << *it;
    mapper << m_kilde.Mappe;
    try {
        // A side that Konti leaves out is passed as number 0. A failure is told, and the window
        // goes on with what m_data holds.
        LaesDebKredPoster(mapper, (Konti & 1) ? DebitorNr : 0, (Konti & 2) ? KreditorNr : 0, m_data, m_svarer);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    if (alleAar && !m_tidligereBilagLaest) {
        m_tidligereBilagLaest = true;
        for (const QString& m : m_glMapper) {
            TFakturaListe s, k;
            try {
                LaesFakturafil(FakturafilNavn(m, 0), s);
                LaesFakturafil(FakturafilNavn(m, 2), k);
            } catch (const KvistError& e) {
                m_svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
            // Both lists are added even when reading failed. Their index must keep step with
            // m_glMapper, because the year number made from it below is what aarMappe turns back
            // into a folder.
            m_tidligereSalg.push_back(std::move(s));
            m_tidligereKoeb.push_back(std::move(k));
        }
    }
    // Pairs each kept list with its year number, index 0 becoming year 1. The pointers lead into
    // the vectors filled above, which must not change while the result is in use.
    const auto tidligere = [&](const std::vector<TFakturaListe>& lister) {
        std::vector<std::pair<int, const TFakturaListe*>> ud;
        if (alleAar)
            for (size_t i = 0; i < lister.size(); ++i)
                ud.emplace_back(int(i + 1), &lister[i]);
        return ud;
    };
    // Stands in when the source has no document list, so the calls below can take a reference in
    // either case.
    static const TFakturaListe tom;
    if ((Konti & 1) && DebitorNr != 0)
        m_data.DebBilag = DebKredBilagForNummer(DebitorNr, m_kilde.Salgsbilag ? *m_kilde.Salgsbilag : tom,
                                                tidligere(m_tidligereSalg));
    if ((Konti & 2) && KreditorNr != 0)
        m_data.KredBilag = DebKredBilagForNummer(KreditorNr, m_kilde.Koebsbilag ? *m_kilde.Koebsbilag : tom,
                                                 tidligere(m_tidligereKoeb));
}

void TfrmDebKredData::SaetPeriode(double fra, double til) {
    // Without the flag each setDate would rebuild the lists, the first time with one new and one
    // old date. Now one Opdater runs when both are in place.
    m_opdaterer = true;
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
    m_opdaterer = false;
    Opdater();
}

void TfrmDebKredData::Opdater() {
    Timeglas timeglas;
    // A period that starts before the set needs the earlier years. IndlaesData(true) clears
    // m_kunDetteAar, so moving the date further back does not read them again.
    if (Fra() < m_kilde.Start && m_kunDetteAar) IndlaesData(true);
    for (const bool deb : {true, false}) {
        if (!(Konti & (deb ? 1 : 2))) continue;
        // The goods were built from the documents of the old period and are marked as out of date.
        // If their tab is visible they are rebuilt at once, after fyldBilag, whose rows they
        // depend on.
        m_varerBygget[deb ? 0 : 1] = false;
        fyldPoster(deb);
        fyldBilag(deb);
        QTabWidget* nedre = deb ? pgcNedreD : pgcNedreK;
        if (nedre->isVisible() && nedre->currentIndex() == 1) fyldVarer(deb);
    }
    visStatus();
    opdaterHandlinger();
}

void TfrmDebKredData::fyldPoster(bool debitor) {
    TDebKredPosteringsvisning& v = debitor ? m_posterD : m_posterK;
    v = ByggDebKredPosteringer(debitor ? m_data.DebPoster : m_data.KredPoster, Fra(), Til(), m_kilde.Start);
    QStandardItemModel* m = debitor ? m_mPosterD : m_mPosterK;
    QTreeView* l = debitor ? lwPosterD : lwPosterK;
    // The widths are saved first and set again at the end, because debKredNulstil clears the model
    // and the columns with it. Otherwise the user's widths would be lost at each change of period.
    QList<int> bredder;
    for (int c = 0; c < m->columnCount(); ++c)
        bredder << GivetKolonnebredde(l, c);
    debKredNulstil(m, DebKredPostKolonner());
    const QColor graa = palette().color(QPalette::Disabled, QPalette::Text);
    for (const TDebKredPostRaekke& r : v.Raekker) {
        QList<QStandardItem*> raekke = debKredRaekke(DebKredPostCeller(r), debKredPostSortArt, {3, 4, 5});
        // The id and the date are kept on the row's first cell, where sammenhaengende looks them
        // up.
        raekke.first()->setData(int(r.Id), kDebKredIdRolle);
        raekke.first()->setData(r.Dato, kDebKredIdRolle + 1);
        // Debtor postings dated before the set's start belong to earlier years and are shown in
        // grey.
        if (debitor && r.Dato < m_kilde.Start)
            for (QStandardItem* i : raekke)
                i->setForeground(graa);
        m->appendRow(raekke);
    }
    for (int c = 0; c < bredder.size(); ++c)
        l->setColumnWidth(c, bredder.at(c));
}

void TfrmDebKredData::fyldBilag(bool debitor) {
    TDebKredBilagsvisning& v = debitor ? m_bilagD : m_bilagK;
    const std::vector<TDebKredBilag>& bilag = debitor ? m_data.DebBilag : m_data.KredBilag;
    v = ByggDebKredBilag(bilag, Fra(), Til(), debitor);
    QStandardItemModel* m = debitor ? m_mFakturaD : m_mFakturaK;
    QTreeView* l = debitor ? lwFakturaD : lwFakturaK;
    QList<int> bredder;
    for (int c = 0; c < m->columnCount(); ++c)
        bredder << GivetKolonnebredde(l, c);
    debKredNulstil(m, DebKredBilagKolonner(debitor));
    for (const TDebKredBilagRaekke& r : v.Raekker) {
        QList<QStandardItem*> raekke = debKredRaekke(
            r.Celler, [debitor](int k) { return debKredBilagSortArt(k, debitor); }, {2, 3, 4});
        // The position refers to the document in m_data, so valgtBilag finds the right one however
        // the rows are sorted.
        raekke.first()->setData(r.Position, kDebKredIdRolle);
        m->appendRow(raekke);
    }
    for (int c = 0; c < bredder.size(); ++c)
        l->setColumnWidth(c, bredder.at(c));
    // Width 0 hides the column. It must come after the saved widths are set, which could otherwise
    // bring it back.
    if (m_kilde.IngenMoms) l->setColumnWidth(2, 0);
}

// Builds the goods of the documents fyldBilag last listed, so fyldBilag must have run for the same
// period first.
void TfrmDebKredData::fyldVarer(bool debitor) {
    const std::vector<TDebKredBilag>& bilag = debitor ? m_data.DebBilag : m_data.KredBilag;
    const TDebKredBilagsvisning& v = debitor ? m_bilagD : m_bilagK;
    std::vector<int> viste;
    for (const TDebKredBilagRaekke& r : v.Raekker)
        viste.push_back(r.Position);
    std::vector<TDebKredVareRaekke> varer;
    try {
        // Fetches a document's lines from the folder of its own year. The number 0 or 2 tells
        // sales from purchases, as it does for the file names in IndlaesData.
        varer = ByggDebKredVarer(bilag, viste, [this, debitor](const TDebKredBilag& b) {
            const QString mappe = aarMappe(b.Aar);
            if (mappe.isEmpty()) return QString();
            return HentFakturalinjer(b.Rec.Id, debitor ? 0 : 2, mappe);
        });
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    QStandardItemModel* m = debitor ? m_mVarerD : m_mVarerK;
    debKredNulstil(m, {QStringLiteral("Nr."), QStringLiteral("Navn"), QStringLiteral("Antal")});
    for (const TDebKredVareRaekke& r : varer)
        m->appendRow(debKredRaekke({r.Nr, r.Navn, r.Antal}, debKredVareSortArt, {2}));
    // Set after a failure as well: the fault has been told and the list is empty, and changing
    // tabs does not try again until the next Opdater.
    m_varerBygget[debitor ? 0 : 1] = true;
    m_antalVarer[debitor ? 0 : 1] = int(varer.size());
}

void TfrmDebKredData::visStatus() {
    const bool deb = DebitorFane();
    const TDebKredPosteringsvisning& p = deb ? m_posterD : m_posterK;
    const TDebKredBilagsvisning& b = deb ? m_bilagD : m_bilagK;
    const QTabWidget* nedre = deb ? pgcNedreD : pgcNedreK;
    VisStatustekst(stbKonto[0], QStringLiteral("%1 %2").arg(p.Raekker.size()).arg(txt::PosterOrd()));
    VisStatustekst(stbKonto[1], QStringLiteral("%1 %2").arg(b.Raekker.size()).arg(QStringLiteral("bilag")));
    // The number of goods is shown while their tab is chosen. Otherwise the panel has a dash, as
    // the goods may not have been built for this period.
    VisStatustekst(stbKonto[2], nedre->currentIndex() == 1 && !nedre->isHidden()
                             ? QStringLiteral("%1 %2").arg(m_antalVarer[deb ? 0 : 1]).arg(QStringLiteral("vare(r)"))
                             : QStringLiteral("-"));
    VisStatustekst(stbKonto[3], QStringLiteral("%1: %2").arg(txt::Debet(), FormatAmount(p.Debet)));
    // The sign is turned for display: a sum of -500,00 is shown as 500,00.
    VisStatustekst(stbKonto[4], QStringLiteral("%1: %2").arg(txt::Kredit(), FormatAmount(-p.Kredit)));
    VisStatustekst(stbKonto[5], QStringLiteral("%1: %2 (%3)")
                             .arg(deb ? txt::Salg() : txt::Koeb(), FormatAmount(b.BogfoertBrutto),
                                  FormatAmount(b.BogfoertNetto)));
    VisStatustekst(stbKonto[6], QStringLiteral("%1: %2 (%3)")
                             .arg(QStringLiteral("Ordrer"), FormatAmount(b.OrdreBrutto), FormatAmount(b.OrdreNetto)));
}

void TfrmDebKredData::opdaterHandlinger() {
    QTreeView* bilag = aktivBilagsliste();
    // The list last entered is used and not the present focus, so the commands keep their state
    // while the user is in a date field or on a button.
    const bool bilagFokus = bilag && m_sidsteFokus == bilag;
    // Properties and copying need exactly one selected document, in the list last entered, and
    // VisningsArt 0.
    const bool egensk = bilagFokus && bilag->selectionModel()->selectedRows().size() == 1 && VisningsArt == 0;
    find("actEgenskaber")->setEnabled(egensk);
    find("actKopierTilNy")->setEnabled(egensk);
    // Printing is open for one chosen document, or for the account when the documents list was not
    // the last entered. With two documents selected there it is closed, as it would be unclear
    // what to print.
    const bool udskriv = egensk || !bilagFokus;
    find("actUdskriv")->setEnabled(udskriv);
    find("actEmail")->setEnabled(udskriv || VisningsArt == 1);
    find("actEmail")->setVisible(egensk || VisningsArt == 1);
    find("actLavPDF")->setVisible(egensk || VisningsArt == 1);
    find("actSkrivTilFil")->setEnabled(m_sidsteFokus == aktivPosteringsliste());
    find("actUdskrivAndenArt")->setVisible(DebitorFane());
    QTreeView* poster = aktivPosteringsliste();
    find("actSammenhaengende")->setEnabled(poster == lwPosterD && poster->currentIndex().isValid());
}

// A second click on the same column turns the direction; a click on another column keeps it. After
// column 0 was turned to descending, a click on column 3 sorts that one descending too. The two
// postings lists share one direction, the documents and goods lists another.
void TfrmDebKredData::sorter(QTreeView* liste, int kolonne) {
    auto* m = static_cast<QStandardItemModel*>(liste->model());
    // The model would otherwise sort by the shown text and not by the keys debKredRaekke stored.
    m->setSortRole(kDebKredSortRolle);
    bool faldende = false;
    if (liste == lwPosterD || liste == lwPosterK) {
        if (kolonne == m_sidstePostKol) m_postFaldende = !m_postFaldende;
        m_sidstePostKol = kolonne;
        faldende = m_postFaldende;
    } else {
        int& sidste = (liste == lwVarerD || liste == lwVarerK) ? m_sidsteVareKol : m_sidsteBilagKol;
        if (kolonne == sidste) m_listeFaldende = !m_listeFaldende;
        sidste = kolonne;
        faldende = m_listeFaldende;
    }
    m->sort(kolonne, faldende ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Gives the one selected document of the open tab, or null when none or several are selected. The
// pointer leads into m_data and holds only until the data are read again.
const TDebKredBilag* TfrmDebKredData::valgtBilag() const {
    QTreeView* l = aktivBilagsliste();
    const QModelIndexList valgte = l->selectionModel()->selectedRows();
    if (valgte.size() != 1) return nullptr;
    const int pos = valgte.first().data(kDebKredIdRolle).toInt();
    const std::vector<TDebKredBilag>& bilag = DebitorFane() ? m_data.DebBilag : m_data.KredBilag;
    // A position outside the list is treated as no selection.
    if (pos < 0 || size_t(pos) >= bilag.size()) return nullptr;
    return &bilag[size_t(pos)];
}

void TfrmDebKredData::egenskaber(bool kopi) {
    if (VisningsArt == 1 || !m_kilde.RedigerBilag) return;
    const TDebKredBilag* b = valgtBilag();
    if (!b) return;
    // The record is copied because b points into m_data, which may be replaced while the user
    // works in the editor.
    const TFakturaRec rec = b->Rec;
    // An empty folder stands for the set itself; a document of an earlier year goes with that
    // year's folder.
    const QString mappe = b->Aar == 0 ? QString() : aarMappe(b->Aar);
    if (!m_kilde.RedigerBilag(rec, mappe, kopi)) return;
    // After an accepted edit the files are read again for a copy, or when the record had number 0
    // before the edit. Earlier years are read along if the period reaches back before the set.
    if (kopi || rec.Fakturanr == 0) {
        IndlaesData(Fra() < m_kilde.Start);
        Opdater();
    }
}

void TfrmDebKredData::sammenhaengende() {
    const QModelIndex i = lwPosterD->currentIndex();
    if (!i.isValid() || !m_kilde.SammenhaengendePoster) return;
    // The current cell can be in any column, but the id and the date are stored on the first one.
    const QModelIndex f = i.siblingAtColumn(0);
    m_kilde.SammenhaengendePoster(quint16(f.data(kDebKredIdRolle).toUInt()), f.data(kDebKredIdRolle + 1).toDouble());
}

qint64 TfrmDebKredData::ForfaldentBeloeb(bool enValuta, const QString& valuta, double dato) const {
    return kvist::ForfaldentBeloeb(m_data.DebBilag, enValuta, valuta, dato);
}

// Makes the statement's lines from the postings as the window lists them, so they follow its
// period and sorting. Converting to another currency and translating are done on copies, one after
// the other, and the window's own model stays as it is.
std::optional<QStringList> TfrmDebKredData::KontoudtogLinjer(const TUdData& job, int sprog) {
    QStandardItemModel omregnet, oversat;
    const QAbstractItemModel* kilde = m_mPosterD;
    if (job.FremmedValuta) {
        std::vector<TFakturaRec> hoveder;
        for (const TDebKredBilag& b : m_data.DebBilag)
            hoveder.push_back(b.Rec);
        // If the postings cannot be converted there are no lines at all, which an empty optional
        // tells apart from an account with no rows.
        if (!KontoudtogIValuta(m_mPosterD, &omregnet, hoveder, job.Valuta, m_kilde.Basisvaluta))
            return std::nullopt;
        kilde = &omregnet;
    }
    OversaetBilagstekster(kilde, &oversat, sprog);
    QStringList ud;
    for (int r = 0; r < oversat.rowCount(); ++r) {
        QStringList f;
        // Each line gets six fields; a missing cell becomes an empty one, so the later fields keep
        // their places.
        for (int c = 0; c < 6; ++c)
            f << (oversat.item(r, c) ? oversat.item(r, c)->text() : QString());
        ud << SkrivKommatekst(f);
    }
    return ud;
}

void TfrmDebKredData::UdskrivKontoudtog(quint8 maal) {
    // Both the dialog and the printing are hooks of the source. Without either of them the command
    // does nothing.
    if (!m_kilde.VisUdskriftsdialog || !m_kilde.UdskrivDokument) return;
    const TPrinterValgBevaring bevaring;
    const double idag = Today();
    const double maanedsSlut = LastDayOfMonth(idag);
    TUdData job;
    job.SaetValuta(m_kilde.Basisvaluta);
    const qint64 maanedensBeloeb = ForfaldentBeloeb(false, QString(), maanedsSlut);
    job.Beloeb = maanedensBeloeb;
    job.Design = m_kilde.Formulardesign ? m_kilde.Formulardesign(uaKontoudtog) : QString();
    // The payment date proposed is today plus the source's number of days: with 10 days, the 11th
    // on the 1st.
    job.BetalingsDato = idag + m_kilde.RykkerDage;
    job.Udskrivning = maal;
    // The currency box offers each currency of the documents the view lists (its period's), in
    // their order; a document the list leaves out adds none.
    QStringList valutaer;
    for (const TDebKredBilagRaekke& r : m_bilagD.Raekker) {
        const QString v = m_data.DebBilag.at(size_t(r.Position)).Rec.Valuta.trimmed();
        if (!v.isEmpty() && !valutaer.contains(v)) valutaer << v;
    }
    // False means the dialog was given up. Otherwise job holds the user's choices, so language and
    // currency are read from it only after this line.
    if (!m_kilde.VisUdskriftsdialog(job, uaKontoudtog, maal, 1, valutaer)) return;
    // A statement has no document of its own, so a record is put together to carry its heading:
    // Brutto is the sum at the month's end, Saldo the one today. With a foreign currency chosen,
    // both are computed for that currency.
    TFakturaRec rec;
    rec.Dato = rec.Forfald = idag;
    rec.Konto = DebitorNr;
    rec.Sprog = job.Sprog;
    if (job.FremmedValuta) {
        rec.Brutto = ForfaldentBeloeb(true, job.Valuta, maanedsSlut);
        rec.Saldo = ForfaldentBeloeb(true, job.Valuta, idag);
    } else {
        rec.Brutto = maanedensBeloeb;
        rec.Saldo = ForfaldentBeloeb(false, QString(), idag);
    }
    rec.Valuta = job.Valuta;
    m_kilde.UdskrivDokument(KortNr, rec, job, QString(), uaKontoudtog,
                            [this](const TUdData& j, int sprog) { return KontoudtogLinjer(j, sprog); });
}

void TfrmDebKredData::UdskrivValgt(quint8 maal) {
    const TPrinterValgBevaring bevaring;
    QTreeView* bilagsliste = aktivBilagsliste();
    // If the documents list was the last entered and is not hidden, the selected document is
    // printed. In other cases the command turns to the whole account, after a question.
    if (bilagsliste && m_sidsteFokus == bilagsliste && !bilagsliste->isHidden()) {
        const TDebKredBilag* b = valgtBilag();
        if (!b || !m_kilde.VisUdskriftsdialog || !m_kilde.UdskrivDokument) return;
        // A copy, since the dialog and the printing come between here and its last use.
        const TFakturaRec rec = b->Rec;
        const int art = DokumentArt(rec);
        TUdData job;
        job.Design = m_kilde.Formulardesign ? m_kilde.Formulardesign(art) : QString();
        job.Beloeb = rec.Saldo;
        job.BetalingsDato = rec.Forfald;
        job.Udskrivning = maal;
        if (!m_kilde.VisUdskriftsdialog(job, art, maal, 1, {})) return;
        const QString mappe = b->Aar == 0 ? QString() : aarMappe(b->Aar);
        // The empty function at the end says that there are no statement lines to fetch, unlike in
        // UdskrivKontoudtog.
        m_kilde.UdskrivDokument(KortNr, rec, job, mappe, art, {});
        return;
    }
    const QString konto = DebitorFane() ? QStringLiteral("debitorkonto") : QStringLiteral("kreditorkonto");
    if (m_svarer.Besked(QStringLiteral("%1 %2?").arg(QStringLiteral("Udskriv"), konto), QStringLiteral("Udskriv"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    UdskrivKonto(DebitorFane() ? 11 : 25, false);
}

void TfrmDebKredData::udskrivListe(QTreeView* liste, int art, const QString& titel, const QString& noegle,
                                   const QString& standard) {
    bool tilFil = false;
    // False means that the user gave up. tilFil comes back from the dialog and tells whether the
    // list goes to a file or to the printer.
    if (!VisKolonneBredder(this, art, true, true, liste, tilFil)) return;
    TListeudskriftValg v;
    v.Titel = titel;
    v.StoreBogstaver = true;
    v.Noegle = noegle;
    v.Standardliste = standard;
    v.Regnskabsnavn = m_kilde.RegnskabsNavn;
    const int valgte = int(liste->selectionModel()->selectedRows().size());
    // The heading tells what the list covers: "3 markerede" with three rows selected, "alle 12"
    // with none selected out of twelve.
    const QString antal = valgte > 0 ? QStringLiteral("%1 %2").arg(valgte).arg(QStringLiteral("markerede"))
                                     : QStringLiteral("%1 %2").arg(QStringLiteral("alle")).arg(liste->model()->rowCount());
    // The name and the count are put in by one arg call. In two calls a "%4" inside the name would
    // be taken as the place for the count.
    v.Venstre = QStringLiteral("%1: %2 %3 (%4)")
                    .arg(DebitorFane() ? QStringLiteral("Debitor") : QStringLiteral("Kreditor"))
                    .arg(KortNr)
                    .arg(KortNavn, antal);
    UdskrivListe(this, liste, v, tilFil, false);
}

void TfrmDebKredData::UdskrivBilagsliste() {
    const bool deb = DebitorFane();
    const TKolonneart* art = FindUdskriftsart(deb ? 10 : 24);
    udskrivListe(aktivBilagsliste(), art->Art, QStringLiteral("Bilagsliste"), art->Noegle, art->Standardliste);
}

void TfrmDebKredData::UdskrivVareliste() {
    const bool deb = DebitorFane();
    // The goods tab may not have been opened since the last update, so the list is built here
    // before it is printed.
    if (!m_varerBygget[deb ? 0 : 1]) fyldVarer(deb);
    udskrivListe(aktivVareliste(), 12, QStringLiteral("vareliste"), QStringLiteral("KolVareliste"),
                 QStringLiteral("10,10,50,5,10,8"));
}

// Prints the whole account, whatever is selected. Number 25 is the creditor's account and any
// other value the debtor's, so the open tab does not matter here.
QString TfrmDebKredData::UdskrivKonto(int art, bool tilFil) {
    const bool deb = art != 25;
    TListeudskriftValg v;
    v.Titel = QStringLiteral("Kontokort");
    v.StoreBogstaver = true;
    v.AlleRaekker = true;
    v.Noegle = deb ? QStringLiteral("KolDebKonto") : QStringLiteral("KolKredKonto");
    v.Standardliste = QStringLiteral("10,10,10,24,12,12,12");
    v.Regnskabsnavn = m_kilde.RegnskabsNavn;
    v.Venstre = QStringLiteral("%1: %2 %3")
                    .arg(deb ? QStringLiteral("Debitor") : QStringLiteral("Kreditor"))
                    .arg(KortNr)
                    .arg(KortNavn);
    if (!deb) return UdskrivListe(this, lwPosterK, v, tilFil, false);
    // Invoice and credit-note numbers in the texts get the first language's labels.
    QStandardItemModel oversat;
    OversaetBilagstekster(m_mPosterD, &oversat, 0);
    // The translated copy needs a view to be printed from, and this one is not shown. It is
    // declared after the model and is therefore destroyed before it.
    QTreeView skjult;
    skjult.setModel(&oversat);
    return UdskrivListe(this, &skjult, v, tilFil, false);
}

QString TfrmDebKredData::GemIFil() {
    const QString forslag = QStringLiteral("%1 %2").arg(windowTitle(), m_kilde.RegnskabsNavn);
    // The creditor's list is saved straight from the window. The debtor's goes through a
    // translated copy, as in UdskrivKonto.
    if (!DebitorFane()) return GemListevisningIFil(this, lwPosterK, forslag);
    QStandardItemModel oversat;
    OversaetBilagstekster(m_mPosterD, &oversat, 0);
    QTreeView skjult;
    skjult.setModel(&oversat);
    return GemListevisningIFil(this, &skjult, forslag);
}

void TfrmDebKredData::laesIndstillinger() {
    const TRegIni& reg = RegIni();
    // Reads a number from the card section, or gives the default when none is stored.
    const auto tal = [&](const QString& n, qint64 def) { return int(reg.readInteger(kDebKredSektion, n, def)); };
    setMinimumHeight(341);
    IndlaesVinduesplads(*this, reg, debKredPlads());
    // A column's default shows its title and a large value of its kind whole in the fonts in use.
    const auto kolonner = [&](QTreeView* l, const char* noegle, const int* std, int n,
                              const std::function<TDebKredSortArt(int)>& art) {
        for (int c = 0; c < n; ++c) {
            // The kind of a column chooses the sample text its default width is measured with.
            // Text columns have no sample, so there the title and the standard width count.
            const TDebKredSortArt a = art(c);
            const QString proeve = a == TDebKredSortArt::Beloeb ? QStringLiteral("-99.999.999,99")
                                   : a == TDebKredSortArt::Dato ? ProeveDato()
                                   : a == TDebKredSortArt::Heltal ? ProeveNummer()
                                                                  : QString();
            const QString titel = l->model()->headerData(c, Qt::Horizontal).toString();
            // The key is the list's name with the column number, so column 3 of the debtor's
            // postings is "KolPosD3". gemIndstillinger must build it the same way.
            l->setColumnWidth(c, tal(QString::fromLatin1(noegle) + QString::number(c),
                                     KolonnebreddeFraSkrift(l, titel, proeve, std[c])));
        }
    };
    kolonner(lwPosterD, "KolPosD", kDebKredPostBredder, 6, debKredPostSortArt);
    kolonner(lwPosterK, "KolPosK", kDebKredPostBredder, 6, debKredPostSortArt);
    kolonner(lwFakturaD, "KolFakD", kDebKredFakDBredder, 11, [](int k) { return debKredBilagSortArt(k, true); });
    kolonner(lwFakturaK, "KolFakK", kDebKredFakKBredder, 8, [](int k) { return debKredBilagSortArt(k, false); });
    kolonner(lwVarerD, "KolVarD", kDebKredVarBredder, 3, debKredVareSortArt);
    kolonner(lwVarerK, "KolVarK", kDebKredVarBredder, 3, debKredVareSortArt);
    // The figures whole, whatever widths were stored; the texts end in "…".
    const auto figurer = [](const std::function<TDebKredSortArt(int)>& art) {
        return [art](int k) { return art(k) != TDebKredSortArt::Tekst && art(k) != TDebKredSortArt::Lige; };
    };
    HoldTalHele(lwPosterD, figurer(debKredPostSortArt));
    HoldTalHele(lwPosterK, figurer(debKredPostSortArt));
    HoldTalHele(lwFakturaD, figurer([](int k) { return debKredBilagSortArt(k, true); }));
    HoldTalHele(lwFakturaK, figurer([](int k) { return debKredBilagSortArt(k, false); }));
    HoldTalHele(lwVarerD, figurer(debKredVareSortArt));
    HoldTalHele(lwVarerK, figurer(debKredVareSortArt));
    for (const auto& [nedre, noegle] : {std::pair{pgcNedreD, "VarerDHoejde"}, std::pair{pgcNedreK, "VarerKHoejde"}}) {
        // The lower part gets its stored height, or 150, and at least 100; the upper part gets the
        // rest. In a window 476 high with nothing stored that is 326 and 150.
        const int h = std::max(100, tal(QString::fromLatin1(noegle), 150));
        if (auto* deler = qobject_cast<QSplitter*>(nedre->parentWidget())) deler->setSizes({std::max(100, height() - h), h});
    }
    // Comes after the stored widths, which would otherwise show the column again.
    if (m_kilde.IngenMoms) {
        lwFakturaD->setColumnWidth(2, 0);
        lwFakturaK->setColumnWidth(2, 0);
    }
}

void TfrmDebKredData::gemIndstillinger() {
    // One closing can get here twice, as closeEvent in QDialog ends in done. The flag lets the
    // first call save and the second return.
    if (m_gemt) return;
    m_gemt = true;
    TRegIni& reg = RegIni();
    // A part that is hidden or was not laid out can have a small height that says nothing of the
    // user's choice. Heights of 100 or less leave the stored value alone.
    if (pgcNedreD->height() > 100) reg.writeInteger(kDebKredSektion, QStringLiteral("VarerDHoejde"), pgcNedreD->height());
    if (pgcNedreK->height() > 100) reg.writeInteger(kDebKredSektion, QStringLiteral("VarerKHoejde"), pgcNedreK->height());
    GemVinduesplads(*this, reg, debKredPlads());
    const auto kolonner = [&](QTreeView* l, const char* noegle) {
        // A column of width 0, such as the one hidden by IngenMoms, is passed over, so the width
        // stored for it earlier is kept.
        for (int c = 0; c < l->model()->columnCount(); ++c)
            if (l->columnWidth(c) > 0)
                reg.writeInteger(kDebKredSektion, QString::fromLatin1(noegle) + QString::number(c),
                                 GivetKolonnebredde(l, c));
    };
    kolonner(lwPosterD, "KolPosD");
    kolonner(lwPosterK, "KolPosK");
    kolonner(lwFakturaD, "KolFakD");
    kolonner(lwFakturaK, "KolFakK");
    kolonner(lwVarerD, "KolVarD");
    kolonner(lwVarerK, "KolVarK");
}

void TfrmDebKredData::closeEvent(QCloseEvent* e) {
    gemIndstillinger();
    QDialog::closeEvent(e);
}

// accept and reject come here without a close event, so the settings are saved in this method too.
void TfrmDebKredData::done(int r) {
    gemIndstillinger();
    QDialog::done(r);
}

void TfrmDebKredData::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Done at the first showing only. m_sidsteFokus is set directly as well, since the focus event
    // may not come before the window is active.
    if (m_sidsteFokus == nullptr) {
        aktivPosteringsliste()->setFocus();
        m_sidsteFokus = aktivPosteringsliste();
    }
}

void TfrmDebKredData::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    for (QTabWidget* nedre : {pgcNedreD, pgcNedreK}) {
        auto* deler = qobject_cast<QSplitter*>(nedre->parentWidget());
        if (!deler) continue;
        // Keeps 170 pixels for the postings when the window shrinks. In a splitter 400 high the
        // lower part may take 230, so one of 300 is cut and the sizes become 170 and 230. Below
        // 170 nothing is changed.
        const int maks = std::max(0, deler->height() - 170);
        if (nedre->height() > maks && maks > 0) deler->setSizes({deler->height() - maks, maks});
    }
}

bool TfrmDebKredData::eventFilter(QObject* o, QEvent* e) {
    auto* liste = qobject_cast<QTreeView*>(o);
    if (liste && e->type() == QEvent::FocusIn) {
        m_sidsteFokus = liste;
        // Entering a list focuses its top row when none is focused.
        if (!liste->currentIndex().isValid() && liste->model()->rowCount() > 0)
            liste->selectionModel()->setCurrentIndex(liste->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        opdaterHandlinger();
    }
    if (liste == lwFakturaD || liste == lwFakturaK) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::AltModifier) {
                egenskaber(false);
                // The key is used up here, so the list does not also act on it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Shows the window and returns when it is closed. False means that nothing was shown because no
// side had both its bit in konti and a number: konti 3 with debtor 0 and creditor 5 opens, konti 1
// with the same numbers does not.
bool VisDebKredKonto(QWidget* parent, const TDebKredKilde& kilde, BeskedSvarer& svarer, quint32 kortnr,
                     const QString& navn, int konti, int visningsart, quint32 debitornr, quint32 kreditornr) {
    if (!((konti & 1) && debitornr != 0) && !((konti & 2) && kreditornr != 0)) return false;
    TfrmDebKredData frm(kilde, svarer, parent);
    frm.KortNr = kortnr;
    frm.KortNavn = navn;
    frm.Konti = konti;
    frm.VisningsArt = visningsart;
    frm.DebitorNr = (konti & 1) ? debitornr : 0;
    frm.KreditorNr = (konti & 2) ? kreditornr : 0;
    // The fields above must be set first, since Initialize chooses the tabs, reads the files and
    // makes the title from them.
    frm.Initialize();
    frm.exec();
    return true;
}

// Prints an account without showing the window, which is built only to read and arrange the data.
// If both numbers are given, the debtor's account is printed and the creditor's is not.
void UdskrivKortKontokort(QWidget* parent, const TDebKredKilde& kilde, BeskedSvarer& svarer, quint32 kortnr,
                          const QString& navn, int konti, quint32 debitornr, quint32 kreditornr) {
    TfrmDebKredData frm(kilde, svarer, parent);
    frm.KortNr = kortnr;
    frm.KortNavn = navn;
    frm.Konti = konti;
    frm.DebitorNr = (konti & 1) ? debitornr : 0;
    frm.KreditorNr = (konti & 2) ? kreditornr : 0;
    if (frm.DebitorNr != 0) {
        frm.Initialize();
        frm.UdskrivKonto(11, false);
    } else if (frm.KreditorNr != 0) {
        frm.Initialize();
        // Initialize opens the debtor's tab whenever Konti has bit 1, so the creditor's is chosen
        // here to match what is printed.
        frm.pgcKonti->setCurrentWidget(frm.tabKreditor);
        frm.UdskrivKonto(25, false);
    }
}

} // namespace kvist
