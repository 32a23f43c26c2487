/*
 * Shows the postings of one ledger account over a period in a non-modal window, with totals,
 * sorting, printing, export and the setting of cases on postings. An opener gets the window from
 * Vindue and then calls VisKonto, which keeps the opener's lookups in m_opslag and settles the
 * columns, the period and the account. Changes of account or period lead to IndlaesOgVis, which
 * reads the year folders into m_kort, and on to visPeriode, which gives the model its rows and
 * writes the totals. While code sets the date fields, m_opdaterer keeps their signals from
 * starting a reading. Column widths and the window's place are kept in the settings between runs.
 */
#include "reports/forms/frm_kontokort.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "layouts/render.h"
#include "ledger/account_card_model.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/ledger_texts.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "platform/gui/access_keys.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/date_key.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/status_panel.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/account_card_printout.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/list_export.h"
#include "reports/postings_view.h"
#include "reports/printout_columns.h"
#include "reports/report_window_texts.h"

namespace kvist {

namespace {

const QString kKontokortSektion = QStringLiteral("Kontokort");

// One description of the window's place, used for both reading in the constructor and writing in
// gemLayout, so the two agree on section and defaults.
TVinduesplads kontokortPlads() {
    return EngelskVinduesplads(kKontokortSektion, QSize(630, 440), 5, 5, QSize(200, 150));
}
// The printout kind whose widths both openings of the width dialog edit. FindUdskriftsart must
// know it, or VisKolonneBredder returns false without showing anything.
constexpr int kKontokortArtSkaerm = 20;
// One entry per model column, in the model's order. Should the model gain a column, the missing
// entry becomes 0 without a word from the compiler, so the list must be extended with it.
constexpr int kKontokortDesignBredder[TKontokortModel::AntalKolonner] = {70, 49, 150, 70, 60, 70, 70, 70, 30, 49};

// The first day of the month that dag falls in: 15 March gives 1 March.
double kontokortMaanedsStart(double dag) {
    const QDate d = SerialToQDate(dag);
    return QDateToSerial(QDate(d.year(), d.month(), 1));
}

// daysInMonth takes care of month lengths and leap years: a day in February 2024 gives 29
// February.
double kontokortMaanedsSlut(double dag) {
    const QDate d = SerialToQDate(dag);
    return QDateToSerial(QDate(d.year(), d.month(), d.daysInMonth()));
}

// The Drift and Status accounts of the chart, in its order.
std::vector<qint64> kontokortKonti(const Kontoplan* kontoplan) {
    std::vector<qint64> konti;
    if (!kontoplan) return konti;
    for (const QString& linje : kontoplan->kontoNavne()) {
        bool ok = false;
        // The number is the text before the first "=", so "1010=Varesalg" gives 1010. A line
        // without a number there is skipped.
        const qint64 nr = linje.section(QLatin1Char('='), 0, 0).trimmed().toLongLong(&ok);
        if (ok) konti.push_back(nr);
    }
    return konti;
}

} // namespace

// Finds the card by its object name, so the name set in the constructor must stay the same as
// here. The search goes through children at all depths and therefore also finds the card while it
// belongs to a window further down; otherwise a second card would be made.
TfrmKontokort* TfrmKontokort::Vindue(QWidget* hovedvindue) {
    // The one card may for a while belong to a window of the main window (below).
    auto* k = hovedvindue->findChild<TfrmKontokort*>(QStringLiteral("frmKontokort"));
    if (!k) k = new TfrmKontokort(hovedvindue);
    // Opened from a modal window (the postings window), the card belongs to that window while it is
    // open, so it stands in front of it and takes input; when that window closes, the card goes
    // back to the window it belonged to before, still open.
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A window of the main window: its chain of parents, across windows, leads there.
    const auto underHovedvinduet = [hovedvindue, k](const QWidget* w) {
        // Meeting the card itself on the way up means that the modal window was opened from the
        // card. Making it the card's owner would then close a ring of parents, so that case is
        // refused.
        for (; w; w = w->parentWidget())
            if (w == k) return false;
            else if (w == hovedvindue) return true;
        return false;
    };
    if (modal && k->parentWidget() != modal && underHovedvinduet(modal)) {
        // The guarded pointer turns null if the former owner is destroyed while the modal window
        // is open; the main window then takes the card.
        QPointer<QWidget> foer = k->parentWidget();
        k->flytTil(modal);
        // The card must leave the dialog before the dialog is destroyed, as it would be deleted
        // along with its parent. With k as the context the connection ends with the card, and as a
        // single-shot one it serves one opening; the next opening connects anew.
        connect(
            modal, &QDialog::finished, k,
            [k, foer, hovedvindue] { k->flytTil(foer && foer->isVisible() ? foer.data() : hovedvindue); },
            Qt::SingleShotConnection);
    }
    return k;
}

// setParent hides a widget and may move it, so its visibility and geometry are read beforehand and
// restored afterwards. The window flags are passed on because the form without them would turn the
// card into an embedded child. With the owner unchanged nothing happens, which avoids a flicker.
void TfrmKontokort::flytTil(QWidget* ejer) {
    if (parentWidget() == ejer) return;
    const bool vist = isVisible();
    const QRect g = geometry();
    setParent(ejer, windowFlags());
    setGeometry(g);
    if (vist) show();
}

// Makes an action that belongs to the window and is also added to it, so its shortcut works while
// no menu holding it is open. An empty key sequence means no shortcut.
QAction* TfrmKontokort::handling(const char* navn, const QString& tekst, const QKeySequence& tast,
                                 std::function<void()> udfoer) {
    auto* a = new QAction(tekst, this);
    a->setObjectName(QString::fromLatin1(navn));
    if (!tast.isEmpty()) a->setShortcut(tast);
    a->setStatusTip(tekst);
    a->setToolTip(tekst);
    connect(a, &QAction::triggered, this, std::move(udfoer));
    addAction(a);
    return a;
}

// The order of building matters: opretListe makes the model whose captions name the sorting
// entries, and opretPeriodemenu makes the menu that both the Vis menu and the tool bar use.
// m_opslag is still empty here, so the actions read it when triggered and VisKonto decides which
// of them are shown.
TfrmKontokort::TfrmKontokort(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKontokort"));
    setModal(false);

    auto* lag = new QVBoxLayout(this);
    auto* menulinje = new QMenuBar(this);
    menulinje->setObjectName(QStringLiteral("mnuKontokort"));
    lag->setMenuBar(menulinje);
    tbKontokort = navngiv(new QToolBar(this), "tbKontokort");
    tbKontokort->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lag->addWidget(tbKontokort);

    auto* periode = new QHBoxLayout;
    dtpFra = navngiv(new QDateEdit(this), "dtpFra");
    dtpTil = navngiv(new QDateEdit(this), "dtpTil");
    for (QDateEdit* d : {dtpFra, dtpTil}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        InstallerDatoGenvej(d);
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!m_opdaterer) datoAendret();
        });
    }
    periode->addWidget(new QLabel(QStringLiteral("Periode:"), this));
    periode->addWidget(dtpFra);
    periode->addWidget(new QLabel(QStringLiteral("-"), this));
    periode->addWidget(dtpTil);
    periode->addStretch(1);
    lag->addLayout(periode);

    opretListe(lag);

    // Filer.
    QMenu* filer = menulinje->addMenu(QStringLiteral("&Filer"));
    filer->setObjectName(QStringLiteral("mnuKontokortFiler"));
    QAction* gem = handling("actGemIFil", txt::GemIFilHandling(), QKeySequence(QStringLiteral("Ctrl+S")),
                            [this] { GemIFil(); });
    // Udskriv gives an empty name when nothing was made, and the file is also looked for on disk
    // before it is handed on for opening.
    QAction* pdf = handling("actLavPDF", txt::LavSomPdf(), {}, [this] {
        const QString fil = Udskriv(false, true);
        if (!fil.isEmpty() && QFileInfo::exists(fil) && UdskriftTjenester().AabnFil) UdskriftTjenester().AabnFil(fil);
    });
    QAction* skrivFil = handling("actSkrivTilFil", txt::SkrivTilFilHandling(), {}, [this] { Udskriv(true); });
    QAction* mail = handling("actSendPDF", txt::SendSomPdf(), {}, [this] {
        const QString fil = Udskriv(false, true);
        if (!fil.isEmpty() && QFileInfo::exists(fil) && UdskriftTjenester().SendEmail)
            UdskriftTjenester().SendEmail(QString(), QString(), {fil}, {}, AktivBeskedSvarer());
    });
    QAction* udskriv = handling("actUdskriv", QStringLiteral("Udskriv"), QKeySequence(QStringLiteral("Ctrl+P")),
                                [this] { udskrivMedBredder(); });
    // Replaces the short text that handling put in both tips.
    udskriv->setStatusTip(txt::UdskrivKontokort());
    udskriv->setToolTip(txt::UdskrivKontokort());
    m_actSerie = handling("actKontokortFraTil", txt::KontokortFraTil(), {}, [this] {
        m_opslag.UdskrivSerie(); // shown only when it is set
    });
    QAction* printer = handling("actIndstilPrinter", txt::IndstilPrinter(), {}, [this] { IndstilPrinter(this); });
    QAction* skrift = handling("actFont", txt::SkrifttypeVedUdskrift(), {}, [this] { VaelgUdskriftsskrift(this); });
    QAction* bredder = handling("actKolBredder", txt::KolonnebredderPaaUdskrift(), {}, [this] {
        // The dialog requires a place for the file choice; nothing is printed here, so the answer
        // is not used.
        bool tilFil = false;
        VisKolonneBredder(this, kKontokortArtSkaerm, false, true, lwKontokort, tilFil);
    });
    // Goes through close(), so that closeEvent gets to store the VAT columns' widths.
    QAction* luk = handling("actLuk", QStringLiteral("Luk"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    for (QAction* a : {gem, pdf, skrivFil, mail, udskriv}) filer->addAction(a);
    filer->addAction(m_actSerie);
    filer->addSeparator();
    for (QAction* a : {printer, skrift, bredder}) filer->addAction(a);
    filer->addSeparator();
    filer->addAction(luk);
    // This is decided once, while the window is built, so the mail function has to be set before
    // that for the entry to appear.
    mail->setVisible(static_cast<bool>(UdskriftTjenester().SendEmail));

    // Vis.
    m_mnuVis = menulinje->addMenu(QStringLiteral("&Vis"));
    m_mnuVis->setObjectName(QStringLiteral("mnuKontokortVis"));
    QAction* vaelg = handling("actVaelgKonto", QStringLiteral("Vælg konto..."), QKeySequence(QStringLiteral("Ctrl+Return")),
                              [this] { vaelgKonto(); });
    QAction* forrige = handling("actForrigeKonto", QStringLiteral("Forrige konto"),
                                QKeySequence(QStringLiteral("Ctrl+Left")), [this] { trin(-1); });
    QAction* naeste = handling("actNaesteKonto", QStringLiteral("Næste konto"), QKeySequence(QStringLiteral("Ctrl+Right")),
                               [this] { trin(1); });
    opretPeriodemenu();
    QAction* tilbage = handling("actMaanedTilbage", txt::EnMaanedTilbage(),
                                QKeySequence(QStringLiteral("Alt+Left")), [this] {
                                    // Both ends are changed in place and then set together, which
                                    // gives one reading for the whole move.
                                    double fra = Fra(), til = Til();
                                    EnMaanedTilbage(fra, til);
                                    SaetPeriode(fra, til);
                                });
    QAction* frem = handling("actMaanedFrem", txt::EnMaanedFrem(), QKeySequence(QStringLiteral("Alt+Right")),
                             [this] {
                                 double fra = Fra(), til = Til();
                                 EnMaanedFrem(fra, til);
                                 SaetPeriode(fra, til);
                             });
    // Start and Slut are looked up when the command runs, so they are those of the latest VisKonto
    // call.
    QAction* hele = handling("actHelePerioden", txt::HelePerioden(), QKeySequence(Qt::Key_F7),
                             [this] { SaetPeriode(m_opslag.Start, m_opslag.Slut); });
    hele->setStatusTip(txt::VisHeleRegnskabsperioden());
    hele->setToolTip(txt::VisHeleRegnskabsperioden());
    m_actSammenhaengende = handling("actSammenhaengende", txt::SammenhaengendePoster(), {},
                                    [this] { sammenhaengendePoster(); });
    auto* arranger = new QMenu(QStringLiteral("Arranger Poster"), this);
    arranger->setObjectName(QStringLiteral("mnuArrangerPoster"));
    // The entries take their names from the model's captions and lead to the same Sorter as a
    // click on the header.
    for (int k = 0; k < TKontokortModel::AntalKolonner; ++k) {
        QAction* a = arranger->addAction(
            QStringLiteral("efter %1").arg(m_model->headerData(k, Qt::Horizontal).toString()));
        a->setData(k);
        connect(a, &QAction::triggered, this, [this, k] { Sorter(k); });
    }
    QAction* opdater = handling("actOpdater", QStringLiteral("Opdater"), QKeySequence(Qt::Key_F5), [this] { IndlaesOgVis(); });
    for (QAction* a : {vaelg, forrige, naeste}) m_mnuVis->addAction(a);
    m_mnuVis->addSeparator();
    m_mnuVis->addMenu(m_mnuPeriode);
    for (QAction* a : {tilbage, frem, hele}) m_mnuVis->addAction(a);
    m_mnuVis->addSeparator();
    m_mnuVis->addAction(m_actSammenhaengende);
    m_mnuVis->addMenu(arranger);
    m_mnuVis->addAction(opdater);

    QMenu* hjaelp = menulinje->addMenu(QStringLiteral("&Hjælp"));
    m_actHjaelp = hjaelp->addAction(QStringLiteral("&Hjælp"));
    m_actHjaelp->setObjectName(QStringLiteral("actHjaelp"));
    connect(m_actHjaelp, &QAction::triggered, this, [this] {
        m_opslag.Hjaelp(); // shown only when it is set
    });

    // The tool bar; the period button drops the month entries down.
    tbKontokort->addAction(gem);
    tbKontokort->addAction(udskriv);
    auto* periodeKnap = new QToolButton(tbKontokort);
    periodeKnap->setObjectName(QStringLiteral("btnPeriode"));
    periodeKnap->setText(QStringLiteral("Periode"));
    periodeKnap->setMenu(m_mnuPeriode);
    periodeKnap->setPopupMode(QToolButton::InstantPopup);
    tbKontokort->addWidget(periodeKnap);
    for (QAction* a : {tilbage, frem, hele, opdater, vaelg, forrige, naeste}) tbKontokort->addAction(a);

    // The list's pop-up menu: the selection's commands, else the Vis menu.
    popKontokort = new QMenu(this);
    popKontokort->setObjectName(QStringLiteral("popKontokort"));
    m_actSaetSag = handling("actSaetSag", txt::SaetPaaSag(), {}, [this] { saetPaaSag(); });
    m_actFjernSag = handling("actFjernSag", txt::FjernSag(), {}, [this] { fjernSag(); });
    // The place once the content is there, so a first opening shows all of it.
    IndlaesVinduesplads(*this, RegIni(), kontokortPlads());
    // Every entry of the window's menus and pop-ups gets an access key of its own while shown.
    for (QMenu* m : findChildren<QMenu*>())
        GivAdgangstaster(m);
}

// The list of postings with its columns' widths, and the status panels under it.
void TfrmKontokort::opretListe(QVBoxLayout* lag) {
    lwKontokort = navngiv(new QTreeView(this), "lwKontokort");
    m_model = new TKontokortModel(this);
    m_model->SaetGraa(palette().color(QPalette::Disabled, QPalette::Text));
    lwKontokort->setModel(m_model);
    lwKontokort->setRootIsDecorated(false);
    // Lets the view measure one row instead of each of them, which counts for accounts with many
    // postings.
    lwKontokort->setUniformRowHeights(true);
    lwKontokort->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwKontokort->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwKontokort->setContextMenuPolicy(Qt::CustomContextMenu);
    lwKontokort->header()->setSectionsClickable(true);
    for (int i = 0; i < TKontokortModel::AntalKolonner; ++i) {
        // Never narrower than the column's title and widest value need in the fonts in use.
        const QString titel = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // The sample text that sets the least width: a date for column 0, an amount for columns 3
        // to 7, nothing but the title for the text in column 2, and a number for the others.
        const QString proeve = i == 0 ? ProeveDato() : (i >= 3 && i <= 7) ? ProeveBeloeb() : i == 2 ? QString() : ProeveNummer();
        // If the design says 70 and the fonts need 92, the default is 92. A width stored under
        // "Kol0", "Kol1" and so on takes precedence over this default.
        const int standard = std::max(kKontokortDesignBredder[i], KolonnebreddeFraSkrift(lwKontokort, titel, proeve));
        lwKontokort->setColumnWidth(
            i, int(RegIni().readInteger(kKontokortSektion, QStringLiteral("Kol%1").arg(i), standard)));
    }
    // Every column but the text shows its widest value whole, whatever widths were stored.
    const auto tilpas = [this] {
        // Column 2 is left out because a long posting text would otherwise push the amounts out of
        // view.
        for (int i = 0; i < TKontokortModel::AntalKolonner; ++i)
            if (i != 2) UdvidKolonneTilIndhold(lwKontokort, i);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, tilpas);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, tilpas);
    connect(lwKontokort->header(), &QHeaderView::sectionClicked, this, [this](int kolonne) { Sorter(kolonne); });
    connect(lwKontokort, &QAbstractItemView::doubleClicked, this, [this] { sammenhaengendePoster(); });
    connect(lwKontokort, &QWidget::customContextMenuRequested, this, &TfrmKontokort::aabnMenu);
    // This connection must follow setModel, which gives the view a new selection model. Each
    // change restarts the timer, so dragging across many rows gives one summing, 300 milliseconds
    // after the selection comes to rest.
    connect(lwKontokort->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_markeretTimer->start(); });
    lag->addWidget(lwKontokort, 1);

    auto* status = new QHBoxLayout;
    // The panels hold, from the left, the number of postings, debit, credit, balance and the sums
    // of the selection. The last one takes the spare width.
    const int panelBredder[5] = {90, 110, 110, 130, 300};
    for (int i = 0; i < 5; ++i) {
        stbKontokort[i] = new TStatuspanel(panelBredder[i], this);
        stbKontokort[i]->setObjectName(QStringLiteral("stbKontokort%1").arg(i));
        stbKontokort[i]->setFrameShape(QFrame::StyledPanel);
        status->addWidget(stbKontokort[i], i == 4 ? 1 : 0);
    }
    lag->addLayout(status);
    m_markeretTimer = new QTimer(this);
    m_markeretTimer->setSingleShot(true);
    m_markeretTimer->setInterval(300);
    connect(m_markeretTimer, &QTimer::timeout, this, &TfrmKontokort::opdaterMarkeretSum);
}

// The period menu: a month of the year by Alt and its digit.
void TfrmKontokort::opretPeriodemenu() {
    m_mnuPeriode = new QMenu(QStringLiteral("Periode"), this);
    m_mnuPeriode->setObjectName(QStringLiteral("mnuKontokortPeriode"));
    // October uses 0 as the tenth digit. November and December have no digit left and carry on
    // with Ctrl+Alt.
    const QKeySequence maanedTaster[12] = {
        QKeySequence(QStringLiteral("Alt+1")), QKeySequence(QStringLiteral("Alt+2")),
        QKeySequence(QStringLiteral("Alt+3")), QKeySequence(QStringLiteral("Alt+4")),
        QKeySequence(QStringLiteral("Alt+5")), QKeySequence(QStringLiteral("Alt+6")),
        QKeySequence(QStringLiteral("Alt+7")), QKeySequence(QStringLiteral("Alt+8")),
        QKeySequence(QStringLiteral("Alt+9")), QKeySequence(QStringLiteral("Alt+0")),
        QKeySequence(QStringLiteral("Ctrl+Alt+1")), QKeySequence(QStringLiteral("Ctrl+Alt+2"))};
    const char* const maanedNavne[12] = {"Januar", "Februar", "Marts",     "April",   "Maj",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        auto* a = new QAction(QString::fromUtf8(maanedNavne[m - 1]), this);
        a->setObjectName(QStringLiteral("actMaaned%1").arg(m));
        a->setShortcut(maanedTaster[m - 1]);
        a->setData(m);
        // The month is looked up when triggered, with the end of the set then on show; both ends
        // come back through fra and til.
        connect(a, &QAction::triggered, this, [this, m] {
            double fra = 0, til = 0;
            MaanedIPerioden(m, m_opslag.Slut, fra, til);
            SaetPeriode(fra, til);
        });
        // Added to the window as well as the menu, so the month keys work while the menu is
        // closed.
        addAction(a);
        m_mnuPeriode->addAction(a);
    }
}

// The list still exists at this point, since child widgets are deleted after this body has run, so
// the widths can be read.
TfrmKontokort::~TfrmKontokort() {
    gemLayout();
}

// A hidden column reports width 0 and is skipped; otherwise the width stored for it would be lost.
// This is why gemMomskolonner stores the VAT columns on its own at closing time.
void TfrmKontokort::gemLayout() const {
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, kontokortPlads());
    for (int i = 0; i < TKontokortModel::AntalKolonner; ++i)
        if (!lwKontokort->isColumnHidden(i) && lwKontokort->columnWidth(i) > 0)
            reg.writeInteger(kKontokortSektion, QStringLiteral("Kol%1").arg(i),
                             GivetKolonnebredde(lwKontokort, i));
}

// Columns 3 and 4 are hidden and shown together, so testing column 3 is enough. Storing them when
// the window closes matters because VisKonto reads the settings when it shows them again, while
// gemLayout runs only when the window is destroyed.
void TfrmKontokort::gemMomskolonner() const {
    if (lwKontokort->isColumnHidden(3)) return;
    TRegIni& reg = RegIni();
    for (int i : {3, 4})
        if (lwKontokort->columnWidth(i) > 0)
            reg.writeInteger(kKontokortSektion, QStringLiteral("Kol%1").arg(i),
                             GivetKolonnebredde(lwKontokort, i));
}

void TfrmKontokort::closeEvent(QCloseEvent* e) {
    gemMomskolonner();
    QDialog::closeEvent(e);
}

void TfrmKontokort::showEvent(QShowEvent* e) {
    // A stored state of 2 opens the card maximised, as the postings window does.
    if (!e->spontaneous() &&
        RegIni().readInteger(kKontokortSektion, QStringLiteral("WindowState"), 0) == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(e);
    // Brings the selection panel up to date after the window has been shown.
    m_markeretTimer->start();
}

// m_opslag is replaced first because the steps below read it. A card that is already open is
// reused: it gets the new lookups and account and comes to the front. Account 0 shows an empty
// card without reading any postings.
void TfrmKontokort::VisKonto(qint64 konto, const Opslag& opslag, std::optional<std::pair<double, double>> periode) {
    m_opslag = opslag;
    // The VAT columns go for a set without VAT and for a VAT account; shown again they take the
    // widths last stored.
    const bool varSkjult = lwKontokort->isColumnHidden(3);
    lwKontokort->setColumnHidden(3, !opslag.VisMoms);
    lwKontokort->setColumnHidden(4, !opslag.VisMoms);
    if (opslag.VisMoms && varSkjult) {
        const TRegIni& reg = RegIni();
        lwKontokort->setColumnWidth(3, int(reg.readInteger(kKontokortSektion, QStringLiteral("Kol3"), 80)));
        lwKontokort->setColumnWidth(4, int(reg.readInteger(kKontokortSektion, QStringLiteral("Kol4"), 70)));
    }
    // Both functions are required: one to choose the case, the other to move the totals. SaetSag
    // calls the second without testing it and relies on the commands being hidden here.
    const bool sag = opslag.Poster && opslag.Poster->VaelgSag && opslag.Poster->TilfoejSagsbevaegelse;
    m_actSaetSag->setVisible(sag);
    m_actFjernSag->setVisible(sag);
    m_actSammenhaengende->setVisible(opslag.Poster.has_value());
    m_actSerie->setVisible(static_cast<bool>(opslag.UdskrivSerie));
    m_actHjaelp->setVisible(static_cast<bool>(opslag.Hjaelp));
    m_opdaterer = true;
    // A period from the opener always applies. The default month is worked out once, on the first
    // call without one; after that m_periodeSat keeps the period the user has left in the fields.
    if (periode) {
        dtpFra->setDate(SerialToQDate(periode->first));
        dtpTil->setDate(SerialToQDate(periode->second));
        m_periodeSat = true;
    } else if (!m_periodeSat) {
        // One month: that of the last posting, else today's; before the set starts, its first.
        double dag = opslag.SidstePostering > 0 ? opslag.SidstePostering : Today();
        if (Today() < opslag.Start) dag = opslag.Start;
        dtpFra->setDate(SerialToQDate(kontokortMaanedsStart(dag)));
        dtpTil->setDate(SerialToQDate(kontokortMaanedsSlut(dag)));
        m_periodeSat = true;
    }
    m_opdaterer = false;
    if (konto == 0) {
        setWindowTitle(QStringLiteral("Kontokort - [Ingen konto valgt]"));
        m_model->Toem();
        m_kort.reset();
        for (QLabel* l : stbKontokort) l->clear();
    } else {
        m_konto = konto;
        IndlaesOgVis();
    }
    // show alone would leave an open card behind other windows. The list gets the focus so that
    // the arrow keys move in it at once.
    show();
    raise();
    activateWindow();
    lwKontokort->setFocus();
}

double TfrmKontokort::Fra() const {
    return QDateToSerial(dtpFra->date());
}

double TfrmKontokort::Til() const {
    return QDateToSerial(dtpTil->date());
}

// Without the flag the first setDate would start a reading with the new start and the old end. The
// one reading comes when both ends are in place, also when the dates turn out unchanged.
void TfrmKontokort::SaetPeriode(double fra, double til) {
    m_opdaterer = true;
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
    m_opdaterer = false;
    IndlaesOgVis();
}

void TfrmKontokort::datoAendret() {
    IndlaesOgVis();
}

// Reads the account afresh for the period in the fields, and does nothing while no account has
// been chosen. The result is shared with the model as a constant object, so a new reading replaces
// m_kort rather than changing it.
void TfrmKontokort::IndlaesOgVis() {
    if (m_konto == 0) return;
    const double fra = Fra();
    // Not constant, since the reading may move the end back; the test below compares it with the
    // field.
    double til = Til();
    try {
        // Belongs to the try block, so the hourglass is gone before the error box opens.
        Timeglas timeglas;
        m_kort = std::make_shared<const TKontokort>(
            LaesKontokort(m_opslag.AarMapper(), m_konto, fra, til));
    } catch (const KvistError& e) {
        // An empty card takes the place of the old one, so that the former account's postings do
        // not stand under the new account's title.
        m_kort = std::make_shared<const TKontokort>();
        AktivBeskedSvarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // The period ends with the year read.
    if (til < Til() && til >= fra) {
        // Asked for 01-12 to 31-01 with a reading that ends on 31-12, the field goes back to
        // 31-12. An end before the start is not taken over, as it would turn the period round.
        m_opdaterer = true;
        dtpTil->setDate(SerialToQDate(til));
        m_opdaterer = false;
    }
    visPeriode();
}

// Works from the card already read and touches no files. Without a card the result is empty and
// the totals show zero.
void TfrmKontokort::visPeriode() {
    const TKontokortVisning v = m_kort ? KontokortPeriode(*m_kort, Fra(), Til()) : TKontokortVisning{};
    m_model->Vis(m_kort, v, m_opslag.Start);
    VisStatustekst(stbKontokort[0], QStringLiteral("%1 %2").arg(v.AntalPoster).arg(txt::PosterOrd()));
    VisStatustekst(stbKontokort[1], QStringLiteral("%1: %2").arg(QStringLiteral("Debet"), FormatAmount(v.Debet)));
    // Credit is held as a negative amount and shown with the sign turned, so -250,00 reads 250,00.
    VisStatustekst(stbKontokort[2], QStringLiteral("%1: %2").arg(QStringLiteral("Kredit"), FormatAmount(-v.Kredit)));
    VisStatustekst(stbKontokort[3], QStringLiteral("%1: %2").arg(QStringLiteral("Balance"), FormatAmount(v.Balance)));
    // The selection's sums belong to the rows that were just replaced.
    stbKontokort[4]->clear();
    setWindowTitle(titel());
}

QString TfrmKontokort::kontoNavn(qint64 konto) const {
    return m_opslag.Kontoplanen ? KontoNavn(m_opslag.Kontoplanen->kontoNavne(), konto) : QString();
}

// Gives for example "Kontokort - 1010 Varesalg". GemIFil uses the window title in its suggested
// file name, so a change here changes that name too.
QString TfrmKontokort::titel() const {
    return QStringLiteral("%1 - %2 %3").arg(QStringLiteral("Kontokort")).arg(m_konto).arg(kontoNavn(m_konto));
}

// Moves one account back or forward and goes round at the ends: with 1000, 1010 and 2000, a step
// forward from 2000 gives 1000. From an account outside the list a step back goes to the last one
// and a step forward to the first. The list is built on each step and so follows changes in the
// chart.
void TfrmKontokort::trin(int retning) {
    const std::vector<qint64> konti = kontokortKonti(m_opslag.Kontoplanen);
    if (konti.empty()) return;
    const auto her = std::find(konti.begin(), konti.end(), m_konto);
    qint64 ny = 0;
    if (her == konti.end())
        ny = retning < 0 ? konti.back() : konti.front();
    else if (retning < 0)
        ny = her == konti.begin() ? konti.back() : *(her - 1);
    else
        ny = her + 1 == konti.end() ? konti.front() : *(her + 1);
    m_konto = ny;
    IndlaesOgVis();
}

// The number goes in and comes back as text. Cancel, or an answer that is no number, keeps the
// account on show. The choice is limited to the same two types of account that trin steps through.
void TfrmKontokort::vaelgKonto() {
    if (!m_opslag.Kontoplanen) return;
    QString nummer = m_konto ? QString::number(m_konto) : QString();
    QString navn, momskode;
    if (!VaelgKonto(this, *m_opslag.Kontoplanen, m_opslag.IngenMoms, nummer, navn, momskode, ktDrift | ktStatus))
        return;
    bool ok = false;
    const qint64 konto = nummer.trimmed().toLongLong(&ok);
    if (!ok) return;
    m_konto = konto;
    IndlaesOgVis();
}

// The column and the direction live in globals() and therefore outlast this window. VaelgSortering
// must run first, because it settles the direction the model then sorts by.
void TfrmKontokort::Sorter(int kolonne) {
    Globals& g = globals();
    VaelgSortering(kolonne, g.PosteringSortKolonne, g.BilagSortFaldende);
    m_model->Sorter(kolonne, g.BilagSortFaldende);
}

void TfrmKontokort::opdaterMarkeretSum() {
    const QModelIndexList valgte = lwKontokort->selectionModel()->selectedRows();
    if (valgte.isEmpty() || !m_model->Kort()) {
        stbKontokort[4]->clear();
        return;
    }
    // Sums of many 64-bit amounts could overflow 64 bits, so they are gathered in 128.
    __int128 debet = 0, kredit = 0;
    for (const QModelIndex& i : valgte) {
        bool aabning = false;
        const TKontokortPost& p = m_model->Post(i.row(), &aabning);
        // The opening row is a balance brought forward, not a posting, and stays out of the sums.
        if (aabning) continue;
        // The sign decides the side: 500, -200 and 300 give debit 800 and credit -200, shown as
        // 200.
        if (p.Beloeb > 0)
            debet += p.Beloeb;
        else
            kredit += p.Beloeb;
    }
    // Brings a sum back into 64 bits for FormatAmount. The lower limit is minus the largest value
    // rather than the smallest one, because the credit is negated afterwards and the smallest
    // value has no positive counterpart.
    const auto klem = [](__int128 v) {
        return static_cast<qint64>(std::clamp<__int128>(v, -std::numeric_limits<qint64>::max(),
                                                         std::numeric_limits<qint64>::max()));
    };
    VisStatustekst(stbKontokort[4], QStringLiteral("%1 %2   %3: %4   %5 %6")
                                 .arg(valgte.size())
                                 .arg(QStringLiteral("markeret"), QStringLiteral("Debet"), FormatAmount(klem(debet)),
                                      QStringLiteral("Kredit"), FormatAmount(-klem(kredit))));
}

void TfrmKontokort::aabnMenu(const QPoint& pos) {
    // The actions belong to the window, so clearing the menu removes them from it without deleting
    // them; separators made by the menu itself do go.
    popKontokort->clear();
    if (lwKontokort->selectionModel()->hasSelection()) {
        popKontokort->addAction(m_actSammenhaengende);
        // The separator follows the case commands, so no loose line is left at the end when they
        // are hidden.
        popKontokort->addSeparator()->setVisible(m_actSaetSag->isVisible());
        popKontokort->addAction(m_actSaetSag);
        popKontokort->addAction(m_actFjernSag);
    } else {
        popKontokort->addActions(m_mnuVis->actions());
    }
    // With nothing but hidden entries and separators no menu is opened.
    bool noget = false;
    for (QAction* a : popKontokort->actions()) noget = noget || (a->isVisible() && !a->isSeparator());
    // A scroll area reports the position in the coordinates of its viewport, not of the whole list
    // with its header.
    if (noget) popKontokort->popup(lwKontokort->viewport()->mapToGlobal(pos));
}

// Needs exactly one selected row, and one that stands for a posting: the opening row has no
// transaction to look up. The id and the date together point out the transaction.
void TfrmKontokort::sammenhaengendePoster() {
    if (!m_opslag.Poster || !m_model->Kort()) return;
    const QModelIndexList valgte = lwKontokort->selectionModel()->selectedRows();
    if (valgte.size() != 1) return;
    bool aabning = false;
    const TKontokortPost& p = m_model->Post(valgte.first().row(), &aabning);
    if (aabning) return;
    VisSammenhaengendePoster(this, *m_opslag.Poster, p.Id, p.Dato);
}

// An answer that SagsfeltAfTekst cannot turn into a case number changes nothing.
void TfrmKontokort::saetPaaSag() {
    if (!m_opslag.Poster || !m_opslag.Poster->VaelgSag || !lwKontokort->selectionModel()->hasSelection()) return;
    if (const std::optional<qint32> sag = SagsfeltAfTekst(m_opslag.Poster->VaelgSag(this))) SaetSag(*sag);
}

// Case 0 stands for no case, so removing goes the same way as setting. "No" is the default button,
// so a stray Enter leaves the postings as they are.
void TfrmKontokort::fjernSag() {
    const int antal = int(lwKontokort->selectionModel()->selectedRows().size());
    if (antal == 0) return;
    if (AktivBeskedSvarer().Besked(
            txt::FjernSagFraMarkerede().arg(antal),
            QStringLiteral("Slet"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        SaetSag(0);
}

// Collects the selected postings, has their case written to the files in the open set's folder,
// then moves the cases' totals and reads the card again to show the new numbers. The totals move
// only after the writing has succeeded.
void TfrmKontokort::SaetSag(qint32 sag) {
    if (!m_opslag.Poster || !m_model->Kort()) return;
    const TPosterKilde& kilde = *m_opslag.Poster;
    QModelIndexList valgte = lwKontokort->selectionModel()->selectedRows();
    // selectedRows follows the selection's own order, which need not be the list's.
    std::sort(valgte.begin(), valgte.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    // The selected postings in list order; the opening row has no posting of its own.
    TPosteringsListe poster;
    for (const QModelIndex& i : valgte) {
        bool aabning = false;
        const TKontokortPost& k = m_model->Post(i.row(), &aabning);
        if (aabning || k.Nr == 0) continue;
        TPostering p;
        // The card holds postings of a single account, so the account number comes from the window
        // and not from the row.
        p.Konto = static_cast<qint32>(m_konto);
        p.Dato = k.Dato;
        p.Beloeb = k.Beloeb;
        p.Moms = k.Moms;
        p.Nr = k.Nr;
        p.Id = k.Id;
        p.Sag = k.Sag;
        poster.push_back(p);
    }
    if (poster.empty()) return;
    // SaetSagPaaRaekker takes positions in the list it is given. The list was made for this
    // purpose, so 0 up to its last index are passed.
    QList<int> alle;
    for (int i = 0; i < int(poster.size()); ++i) alle << i;
    TSagsaendring ud;
    try {
        Timeglas timeglas;
        ud = SaetSagPaaRaekker(kilde.Mappe, poster, alle, sag);
    } catch (const KvistError& e) {
        AktivBeskedSvarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        // Leaving here keeps the cases' totals as they were when the writing did not go through.
        return;
    }
    // The case commands are offered only with the cases' totals (TilfoejSagsbevaegelse).
    for (const TSagsflytning& b : ud.Bevaegelser) kilde.TilfoejSagsbevaegelse(b.Sag, b.Tilbagefoer, b.Beloeb);
    // Unset where no cases list is shown to redraw.
    if (ud.Aendrede > 0 && kilde.SagerAendret) kilde.SagerAendret();
    // A row of an earlier year's folder has no record of its own in the open set: it is left as it is.
    if (ud.IkkeFundet > 0)
        AktivBeskedSvarer().Besked(QStringLiteral("%1 af de markerede poster findes ikke i dette regnskabs "
                                                  "posteringsfiler (de hører til et andet regnskabsår) og er ikke ændret.")
                                       .arg(ud.IkkeFundet),
                                   txt::Information(), MB_OK | MB_ICONINFORMATION);
    IndlaesOgVis();
}

// The setting "EetBeloebsfelt" picks between two forms: off, the list is saved as it is shown; on,
// the lines are built here from the model's rows. Gives the file name, or an empty text when there
// is no account, the user cancels or the writing fails.
QString TfrmKontokort::GemIFil() {
    if (m_konto == 0 || !m_model->Kort()) return {};
    const QString forslag = QStringLiteral("%1 %2").arg(windowTitle(), m_opslag.Regnskabsnavn);
    if (!RegIni().readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("EetBeloebsfelt"), false))
        return GemListevisningIFil(this, lwKontokort, forslag);
    // Goes in as the suggested name and comes back as the file the user chose.
    QString fil = forslag;
    if (!GemListeIFil(this, fil)) return {};
    std::vector<TKontokortEksportRaekke> raekker;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        bool aabning = false;
        const TKontokortPost& p = m_model->Post(r, &aabning);
        // The rows come in the order they are sorted on screen. The opening row has no text in the
        // card and gets the carried-forward text instead.
        raekker.push_back({p, aabning ? OverfoertTekst() : m_model->Kort()->tekst(p)});
    }
    try {
        GemLinjerIFil(KontokortEksportLinjer(raekker), fil);
    } catch (const KvistError& e) {
        AktivBeskedSvarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
    return fil;
}

// The width dialog has stored its settings by the time it returns true, so the printout that
// follows can use them. Without an account the question about a series takes the place of the
// dialog.
void TfrmKontokort::udskrivMedBredder() {
    if (m_konto == 0) {
        if (AktivBeskedSvarer().Besked(
                QStringLiteral("Du har ikke valgt et kontokort. Ønsker du at udskrive en serie af kontokort?"),
                QStringLiteral("Udskriv"), MB_YESNO | MB_ICONQUESTION) == IDYES &&
            m_opslag.UdskrivSerie) // a card window of its own has no series printout
            m_opslag.UdskrivSerie();
        return;
    }
    bool tilFil = false;
    if (VisKolonneBredder(this, kKontokortArtSkaerm, true, true, lwKontokort, tilFil)) Udskriv(tilFil);
}

// Prints the list as it stands, to the printer, a file or a PDF, and gives the name of the file
// made; the PDF and mail commands build on that name. Without an account nothing is printed and
// the name is empty.
QString TfrmKontokort::Udskriv(bool tilFil, bool somPDF) {
    if (m_konto == 0) return {};
    TListeudskriftValg v;
    v.Titel = QStringLiteral("Kontokort");
    v.StoreBogstaver = true;
    v.AlleRaekker = true;
    v.Noegle = QStringLiteral("KolKontokort");
    // The same form as in the width dialog: the margin 6 first, then ten widths from 10 to 4, one
    // for each column.
    v.Standardliste = QStringLiteral("6,10,5,22,9,9,9,9,9,4,4");
    v.Regnskabsnavn = m_opslag.Regnskabsnavn;
    const QString afdeling = m_opslag.Kontoplanen ? KontoAfdeling(*m_opslag.Kontoplanen, m_konto) : QString();
    // The name and the department go in through one arg call, so a name that happens to contain
    // "%4" is not taken for a place to fill. A department gives "Konto: 1010 Varesalg, afd.: 2";
    // without one the text ends after the name.
    v.Venstre = QStringLiteral("%1: %2 %3%4")
                    .arg(QStringLiteral("Konto"))
                    .arg(m_konto)
                    .arg(kontoNavn(m_konto),
                         afdeling.isEmpty() ? QString() : QStringLiteral(", %1: %2").arg(QStringLiteral("afd."), afdeling));
    v.Hoejre = QStringLiteral("%1: %2 - %3").arg(QStringLiteral("Periode"), DateToStr(Fra()), DateToStr(Til()));
    return UdskrivListe(this, lwKontokort, v, tilFil, somPDF);
}

} // namespace kvist
