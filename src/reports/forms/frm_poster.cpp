/*
 * Shows a list of postings in a dialog whose view decides where the rows come from: a period, a
 * case, a search, one transaction, a debtor/creditor journal or a simulation held in memory. The
 * constructor builds the actions first and the period last, since setting the period performs the
 * first load. IndlaesPoster fills the records and an order vector, and sorting rearranges only
 * that vector while the model maps each row through it. Code that changes either must tell the
 * model. Selection, case changes, saving and printing work back from the shown rows through the
 * same order.
 */
#include "reports/forms/frm_poster.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QFrame>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "layouts/render.h"
#include "ledger/journal_simulation.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/access_keys.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/flow_layout.h"
#include "platform/gui/date_key.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/status_panel.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/print_dialog_texts.h"
#include "reports/printout_texts.h"
#include "reports/report_window_texts.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kPosterSektion = QStringLiteral("Poster");
// Widths in column order, used when the list is built and again as defaults where no width has
// been stored. A new column needs an entry here at its own place.
const int kPosterBredder[pkAntal] = {86, 49, 172, 68, 160, 74, 86, 86, 37, 62, 62};
const int kSimuleringsBredder[7] = {86, 222, 86, 98, 98, 86, 98};
// Both kinds go to VisKolonneBredder: udskriv takes the second for Sammenhaengende and the first
// for the other views.
constexpr int kPosterArt = 16;
constexpr int kSammenhaengendeArt = 35;

const char* const kPosterMaaneder[12] = {"Januar", "Februar", "Marts",     "April",   "Maj",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "December"};

} // namespace

// The rows of the list, made from the window's records only as they are drawn.
class TPosterModel : public QAbstractTableModel {
public:
    // Keeps pointers to the window's own records and order, not copies, so both must stay at the
    // same address as long as the model is attached. Row r shows record (*orden)[r]; with the
    // order {2, 0, 1} the top row shows record 2. Records dated before start are the ones drawn in
    // grey.
    TPosterModel(const TPosterRaekker& poster, const std::vector<quint32>& orden, double start, QObject* parent)
        : QAbstractTableModel(parent), m_poster(&poster), m_orden(&orden), m_start(start) {}

    // Called for the name column alone, so a name is looked up only for rows that are drawn or
    // otherwise read.
    std::function<QString(const TPostering&)> Navn;
    QColor Graa;

    // The window has changed the records or the order already; the empty reset makes the view ask
    // for the rows again. A reset also drops the view's selection, which is why Sorter collects it
    // beforehand and restores it.
    void Nulstil() {
        beginResetModel();
        endResetModel();
    }
    // The window is going: the rows are no more.
    void Frakobl() {
        beginResetModel();
        m_poster = nullptr;
        m_orden = nullptr;
        Navn = {};
        endResetModel();
    }
    // For changes inside rows whose number and order stay the same, such as a new case or name.
    // Unlike Nulstil it leaves the selection standing. With no rows there is no valid index to
    // report, hence the test.
    void Tegn() {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, pkAntal - 1));
    }
    // A table has no child rows, so a valid parent gives 0. After Frakobl the order is null and
    // the list counts as empty.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_orden ? 0 : int(m_orden->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : pkAntal; }
    QVariant data(const QModelIndex& i, int rolle) const override {
        // The bound is checked against the order and not the records, as the order decides how
        // many rows exist. After Frakobl this returns before either pointer is used.
        if (!i.isValid() || !m_orden || size_t(i.row()) >= m_orden->size()) return {};
        // Only the row asked for is read from its file.
        const TPostering p = (*m_poster)[(*m_orden)[size_t(i.row())]];
        if (rolle == Qt::DisplayRole)
            return PosterCelle(p, i.column(), i.column() == pkKontonavn && Navn ? Navn(p) : QString());
        if (rolle == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (PosterKolonneHoejre(i.column()) ? Qt::AlignRight : Qt::AlignLeft));
        // Rows of an earlier year are drawn in grey.
        if (rolle == Qt::ForegroundRole && p.Dato < m_start && Graa.isValid()) return Graa;
        return {};
    }
    QVariant headerData(int sektion, Qt::Orientation o, int rolle) const override {
        if (o != Qt::Horizontal || sektion < 0 || sektion >= pkAntal) return {};
        if (rolle == Qt::DisplayRole) return PosterKolonnetitler().at(sektion);
        if (rolle == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (PosterKolonneHoejre(sektion) ? Qt::AlignRight : Qt::AlignLeft));
        return {};
    }

private:
    const TPosterRaekker* m_poster = nullptr;
    const std::vector<quint32>* m_orden = nullptr;
    double m_start = 0;
};

TfrmPoster::TfrmPoster(const TPosterKilde& kilde, const TPosterAabning& aabning, QWidget* parent)
    : QDialog(parent), m_kilde(kilde), m_aab(aabning) {
    setObjectName(QStringLiteral("frmPoster"));
    setSizeGripEnabled(true);
    const TPosterVisning v = m_aab.Visning;
    auto* lag = new QVBoxLayout(this);
    lag->setContentsMargins(0, 0, 0, 0);
    lag->setSpacing(2);
    auto* menulinje = new QMenuBar(this);
    lag->setMenuBar(menulinje);

    // The order of these steps matters: the menus and the tool bar fetch the actions by name, and
    // tilpasTilVisning then hides or disables things that all three earlier steps have made.
    opretHandlinger();
    QMenu* maaneder = opretMenuer(menulinje);
    QAction* periodeHandling = opretVaerktoejslinje(lag, maaneder);
    opretLister(lag);
    tilpasTilVisning(periodeHandling);

    // Must come before the period is set, because saetPeriode loads the postings and the load
    // reads the "actKunDrift" tick restored here.
    laesIndstillinger();

    // The set's whole period stands for the case, search and simulation views. The period and
    // journal views start at a month worked out from today and the last posting, and related
    // postings at their single day.
    TPeriode periode{m_kilde.Start, m_kilde.Slut};
    if (v == TPosterVisning::Periode || v == TPosterVisning::DebKred)
        periode = StartMaaned(Today(), m_kilde.Start, m_kilde.SidstePostDato);
    else if (v == TPosterVisning::Sammenhaengende)
        periode = {m_aab.Dato, m_aab.Dato};
    saetPeriode(periode.first, periode.second);
    lwPoster->setFocus();
    // Gives the keyboard a row to start from; an empty list has no index to make current.
    if (!PostListe.empty()) lwPoster->setCurrentIndex(m_model->index(0, 0));
    opdaterHandlinger();
    // Every entry of the window's menus and pop-ups gets an access key of its own while shown.
    for (QMenu* m : findChildren<QMenu*>())
        GivAdgangstaster(m);
}


// The window's commands; the menus and the tool bar find them by name.
void TfrmPoster::opretHandlinger() {
    // ---- Actions --------------------------------------------------------------------------------
    handling("actGemIFil", txt::GemIFilHandling(), QKeySequence(QStringLiteral("Ctrl+S")),
             [this] { gemIFil(false); });
    // The four flags of udskriv are, in order: show the dialog, print to file, make a PDF, send by
    // mail. So this one makes a PDF and opens it, while "actSendPDF" differs only in the last flag
    // and mails it.
    handling("actLavPDF", txt::LavSomPdf(), {}, [this] { udskriv(false, false, true, false); });
    handling("actSkrivTilFil", txt::SkrivTilFilHandling(), {}, [this] { udskriv(false, true, false, false); });
    handling("actSendPDF", QStringLiteral("Send som PDF "), {}, [this] { udskriv(false, false, true, true); });
    handling("actSendFil", txt::SendSomFil(), {}, [this] { gemIFil(true); });
    QAction* actUdskriv = handling("actUdskriv", QStringLiteral("Udskriv"), QKeySequence(QStringLiteral("Ctrl+P")),
                                   [this] { udskriv(true, false, false, false); });
    actUdskriv->setStatusTip(QStringLiteral("Udskriv alle poster"));
    handling("actIndstilPrinter", txt::IndstilPrinter(), {}, [this] { IndstilPrinter(this); });
    handling("actUdskriftsskrift", txt::SkrifttypeVedUdskrift(), {},
             [this] { VaelgUdskriftsskrift(this); });
    // Sets the widths without printing: what the dialog leaves in tilFil is not read here, whereas
    // udskriv passes it on to the printout.
    handling("actKolBredder", txt::KolonnebredderPaaUdskrift(), {}, [this] {
        bool tilFil = false;
        VisKolonneBredder(this, kPosterArt, false, true, lwPoster, tilFil);
    });
    handling("actLuk", QStringLiteral("Luk"), {}, [this] { close(); });
    handling("actKontokort", QStringLiteral("Kontokort"), {}, [this] { VisKontokortForPost(); });
    QAction* actNavne =
        handling("actVisDebKredNavn", QStringLiteral("Vis debitor-/kreditornavn"), {}, [this] { visDebKredNavne(); });
    actNavne->setCheckable(true);
    // The tick has turned before the handler runs, and IndlaesPoster reads it from the action.
    // Setting the tick from code, as laesIndstillinger does, raises no trigger and so starts no
    // load.
    QAction* actKunDrift = handling("actKunDrift", QStringLiteral("Vis kun drift"), {}, [this] { IndlaesPoster(Fra(), Til()); });
    actKunDrift->setCheckable(true);
    // A period of one day, with the same date at both ends; "actSidsteDag" does the same at the
    // other end of the set.
    handling("actFoersteDag", QStringLiteral("Foerste regnskabsdag"), QKeySequence(QStringLiteral("Alt+P")),
             [this] { saetPeriode(m_kilde.Start, m_kilde.Start); });
    handling("actSidsteDag", QStringLiteral("Sidste regnskabsdag"), QKeySequence(QStringLiteral("Alt+U")),
             [this] { saetPeriode(m_kilde.Slut, m_kilde.Slut); });
    // The step back is worked out from the end date and the step forward from the start date, so a
    // period of several months moves out from the end that each step is given.
    handling("actMaanedTilbage", txt::EnMaanedTilbage(), QKeySequence(QStringLiteral("Alt+Left")), [this] {
        const TPeriode p = EnMaanedTilbage(Til());
        saetPeriode(p.first, p.second);
    });
    handling("actMaanedFrem", txt::EnMaanedFrem(), QKeySequence(QStringLiteral("Alt+Right")), [this] {
        const TPeriode p = EnMaanedFrem(Fra());
        saetPeriode(p.first, p.second);
    });
    QAction* actHele = handling("actHelePerioden", txt::HelePerioden(), QKeySequence(Qt::Key_F7),
                                [this] { saetPeriode(m_kilde.Start, m_kilde.Slut); });
    actHele->setStatusTip(txt::VisHeleRegnskabsperioden());
    handling("actOpdater", QStringLiteral("Opdater"), QKeySequence(Qt::Key_F5), [this] { IndlaesPoster(Fra(), Til()); });
    // The chooser gives a text. If SagsfeltAfTekst makes no case number of it, nothing is changed.
    handling("actSaetSag", txt::SaetPaaSag(), {}, [this] {
        // Enabled only with the case chooser and the cases' totals (handlingsregler).
        if (const std::optional<qint32> sag = SagsfeltAfTekst(m_kilde.VaelgSag(this))) SaetSag(*sag);
    });
    // Case 0 takes the rows off their case. The second button, No, is the default, so a hasty
    // Return changes nothing.
    handling("actFjernSag", txt::FjernSag(), {}, [this] {
        const int antal = valgte().size();
        if (VisBesked(txt::FjernSagFraMarkerede().arg(antal),
                      QStringLiteral("Slet"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            SaetSag(0);
    });
}

// The Filer, Vis and Hjælp menus and F1; gives the period menu, which the tool bar's button drops down.
QMenu* TfrmPoster::opretMenuer(QMenuBar* menulinje) {
    const TPosterVisning v = m_aab.Visning;
    const bool simulering = v == TPosterVisning::Simulering;
    QAction* actUdskriv = find("actUdskriv");
    QAction* actNavne = find("actVisDebKredNavn");
    QAction* actKunDrift = find("actKunDrift");
    QAction* actHele = find("actHelePerioden");
    // ---- Menus ----------------------------------------------------------------------------------
    QMenu* filer = menulinje->addMenu(QStringLiteral("&Filer"));
    filer->setObjectName(QStringLiteral("mnuFiler"));
    filer->addAction(find("actGemIFil"));
    filer->addAction(find("actLavPDF"));
    filer->addAction(find("actSkrivTilFil"));
    QMenu* mail = filer->addMenu(txt::SendPaaEmail());
    mail->setObjectName(QStringLiteral("mnuSendEmail"));
    mail->addAction(find("actSendPDF"));
    mail->addAction(find("actSendFil"));
    filer->addSeparator();
    filer->addAction(actUdskriv);
    filer->addAction(find("actIndstilPrinter"));
    filer->addAction(find("actUdskriftsskrift"));
    filer->addAction(find("actKolBredder"));
    filer->addSeparator();
    filer->addAction(find("actLuk"));
    mnuVis = menulinje->addMenu(QStringLiteral("&Vis"));
    mnuVis->setObjectName(QStringLiteral("mnuVis"));
    mnuVis->addAction(find("actKontokort"));
    mnuVis->addAction(actNavne);
    mnuVis->addAction(actKunDrift);
    mnuVis->addSeparator();
    auto* maaneder = new QMenu(QStringLiteral("Periode"), this);
    maaneder->setObjectName(QStringLiteral("mnuPeriode"));
    maaneder->addAction(find("actFoersteDag"));
    maaneder->addAction(find("actSidsteDag"));
    maaneder->addSeparator();
    // Months 1 to 9 get Alt and their digit, 10 gets Alt+0, and the last two start over with
    // Ctrl+Alt: 11 is Ctrl+Alt+1 and 12 is Ctrl+Alt+2. The names "actMaaned1" to "actMaaned12" are
    // found again in tilpasTilVisning.
    for (int m = 1; m <= 12; ++m) {
        const QString tast = m <= 9    ? QStringLiteral("Alt+%1").arg(m)
                             : m == 10 ? QStringLiteral("Alt+0")
                                       : QStringLiteral("Ctrl+Alt+%1").arg(m - 10);
        QAction* a = handling(QStringLiteral("actMaaned%1").arg(m).toLatin1().constData(),
                              QString::fromLatin1(kPosterMaaneder[m - 1]), QKeySequence(tast), [this, m] {
                                  const TPeriode p = MaanedIAar(m, m_kilde.Slut);
                                  saetPeriode(p.first, p.second);
                              });
        maaneder->addAction(a);
    }
    mnuVis->addMenu(maaneder);
    mnuVis->addAction(find("actMaanedTilbage"));
    mnuVis->addAction(find("actMaanedFrem"));
    mnuVis->addAction(actHele);
    auto* arranger = mnuVis->addMenu(QStringLiteral("Arranger poster"));
    arranger->setObjectName(QStringLiteral("mnuArranger"));
    // Each entry calls Sorter just as a click on the column header does, so choosing the column
    // sorted by already turns the direction.
    for (int c = 0; c < pkAntal; ++c) {
        QAction* a = arranger->addAction(QStringLiteral("efter %1").arg(PosterKolonnetitler().at(c)));
        a->setData(c);
        connect(a, &QAction::triggered, this, [this, c] { Sorter(c); });
    }
    mnuVis->addSeparator();
    mnuVis->addAction(find("actOpdater"));
    mnuHjaelp = menulinje->addMenu(QStringLiteral("H&jælp"));
    mnuHjaelp->setObjectName(QStringLiteral("mnuHjaelp"));
    // The menu's topic and the topic of F1 are chosen separately. DebKred gives 60 here and 72 by
    // F1, and Sammenhaengende gives 61 here and 60 by F1.
    const int menuEmne = simulering                                    ? 235
                         : v == TPosterVisning::Soegning               ? 411
                         : v == TPosterVisning::Sammenhaengende        ? 61
                                                                       : 60;
    mnuHjaelp->addAction(QStringLiteral("&Hjælp"), this, [this, menuEmne] {
        m_kilde.Hjaelp(menuEmne); // the menu is shown only when it is set
    });
    mnuHjaelp->menuAction()->setVisible(bool(m_kilde.Hjaelp));
    const int emne = simulering ? 235 : v == TPosterVisning::Soegning ? 411 : v == TPosterVisning::DebKred ? 72 : 60;
    // Added to the window itself, since a shortcut works only for an action that belongs to a
    // widget. It therefore does not depend on the help menu being visible, and tests the hook on
    // its own.
    auto* f1 = new QAction(this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(f1, &QAction::triggered, this, [this, emne] {
        if (m_kilde.Hjaelp) m_kilde.Hjaelp(emne); // unset: the window has no help (F1 does nothing)
    });
    addAction(f1);
    return maaneder;
}

// The tool bar and the period fields; gives the period button's action.
QAction* TfrmPoster::opretVaerktoejslinje(QVBoxLayout* lag, QMenu* maaneder) {
    QAction* actUdskriv = find("actUdskriv");
    QAction* actHele = find("actHelePerioden");
    // ---- Tool bar and period --------------------------------------------------------------------
    tbPoster = new QToolBar(this);
    tbPoster->setObjectName(QStringLiteral("tbPoster"));
    tbPoster->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbPoster->addAction(find("actGemIFil"));
    tbPoster->addAction(actUdskriv);
    tbPoster->addSeparator();
    auto* periodeKnap = new QToolButton(tbPoster);
    periodeKnap->setObjectName(QStringLiteral("btnPeriode"));
    periodeKnap->setText(QStringLiteral("Periode"));
    periodeKnap->setMenu(maaneder);
    periodeKnap->setPopupMode(QToolButton::InstantPopup);
    // The action that stands for the button is what must be shown or hidden later; a tool bar
    // governs the visibility of its widgets through their actions. It is returned for
    // tilpasTilVisning.
    QAction* periodeHandling = tbPoster->addWidget(periodeKnap);
    periodeHandling->setObjectName(QStringLiteral("actPeriodeKnap"));
    tbPoster->addAction(find("actMaanedTilbage"));
    tbPoster->addAction(find("actMaanedFrem"));
    tbPoster->addAction(actHele);
    tbPoster->addAction(find("actOpdater"));
    lag->addWidget(tbPoster);

    panDato = new QWidget(this);
    panDato->setObjectName(QStringLiteral("panDato"));
    auto* datoLag = new QHBoxLayout(panDato);
    datoLag->setContentsMargins(6, 0, 6, 0);
    dtpFra = navngiv(new TDatoFelt(panDato), "dtpFra");
    dtpTil = navngiv(new TDatoFelt(panDato), "dtpTil");
    for (TDatoFelt* d : {dtpFra, dtpTil}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        // A date edited by the user reloads at once. While saetPeriode moves both fields the flag
        // holds this back; otherwise the first field would start a load with the new start and the
        // old end.
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!m_opdaterer) IndlaesPoster(Fra(), Til());
        });
    }
    datoLag->addWidget(new QLabel(QStringLiteral("Fra:"), panDato));
    datoLag->addWidget(dtpFra);
    datoLag->addWidget(new QLabel(QStringLiteral("Til:"), panDato));
    datoLag->addWidget(dtpTil);
    datoLag->addStretch(1);
    lag->addWidget(panDato);
    return periodeHandling;
}

// The postings list, the simulation's account movements and the status bar.
void TfrmPoster::opretLister(QVBoxLayout* lag) {
    const bool simulering = m_aab.Visning == TPosterVisning::Simulering;
    // ---- Lists ----------------------------------------------------------------------------------
    m_deler = new QSplitter(Qt::Vertical, this);
    m_deler->setObjectName(QStringLiteral("splSimulering"));
    lag->addWidget(m_deler, 1);
    auto* poster = new QWidget(m_deler);
    auto* posterLag = new QVBoxLayout(poster);
    posterLag->setContentsMargins(0, 0, 0, 0);
    auto* overskrift = new QLabel(QStringLiteral("Posteringer"), poster);
    overskrift->setObjectName(QStringLiteral("txbPoster"));
    QFont fed = overskrift->font();
    fed.setBold(true);
    overskrift->setFont(fed);
    overskrift->setVisible(simulering);
    posterLag->addWidget(overskrift);
    lwPoster = navngiv(new QTreeView(poster), "lwPoster");
    // The model points at these two members, so later loads assign new contents to them and never
    // put other objects in their place. The model is a child of the window and outlives the
    // members, which the destructor takes care of.
    m_model = new TPosterModel(PostListe, m_orden, m_kilde.Start, this);
    m_model->Navn = [this](const TPostering& p) { return navnFor(p); };
    m_model->Graa = palette().color(QPalette::Disabled, QPalette::Text);
    lwPoster->setModel(m_model);
    lwPoster->setRootIsDecorated(false);
    lwPoster->setUniformRowHeights(true);
    lwPoster->setAllColumnsShowFocus(true);
    lwPoster->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwPoster->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwPoster->setContextMenuPolicy(Qt::CustomContextMenu);
    lwPoster->header()->setSectionsClickable(true);
    lwPoster->header()->setStretchLastSection(false);
    for (int c = 0; c < pkAntal; ++c)
        lwPoster->setColumnWidth(c, kPosterBredder[c]);
    // The figures whole, whatever widths were stored; the texts and names end in "…".
    HoldTalHele(lwPoster, [](int k) { return k != pkTekst && k != pkKontonavn; });
    // Lets eventFilter see the list's key presses before the list does.
    lwPoster->installEventFilter(this);
    connect(lwPoster->header(), &QHeaderView::sectionClicked, this, [this](int c) { Sorter(c); });
    connect(lwPoster, &QAbstractItemView::doubleClicked, this, [this] { VisKontokortForPost(); });
    // Connected after setModel, because that call gives the view a new selection model. The
    // actions follow at once, while the sum waits for the timer: each change restarts it, so
    // dragging over many rows adds them up once, after the last change.
    connect(lwPoster->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_markeringsur.start();
        opdaterHandlinger();
    });
    popPoster = new QMenu(this);
    popPoster->setObjectName(QStringLiteral("popPoster"));
    popPoster->addAction(find("actSaetSag"));
    popPoster->addAction(find("actFjernSag"));
    // The pop-up holds nothing but the two case commands, which opdaterHandlinger shows or hides
    // together. When they are hidden there is nothing to open.
    connect(lwPoster, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        opdaterHandlinger();
        if (find("actSaetSag")->isVisible()) popPoster->popup(lwPoster->viewport()->mapToGlobal(p));
    });
    posterLag->addWidget(lwPoster);

    // Built in every view and shown only for the simulation, so the code that sets and reads its
    // columns needs no test for a missing list.
    panSimulering = new QWidget(m_deler);
    panSimulering->setObjectName(QStringLiteral("panSimulering"));
    auto* simLag = new QVBoxLayout(panSimulering);
    simLag->setContentsMargins(0, 0, 0, 0);
    auto* simTitel = new QLabel(QStringLiteral("Kontobevægelser"), panSimulering);
    simTitel->setFont(fed);
    simLag->addWidget(simTitel);
    lwSimulering = navngiv(new QTreeWidget(panSimulering), "lwSimulering");
    lwSimulering->setRootIsDecorated(false);
    lwSimulering->setHeaderLabels({QStringLiteral("Kontonr."), QStringLiteral("Kontonavn"), QStringLiteral("Saldo"),
                                   QStringLiteral("Debet"), QStringLiteral("Kredit"), QStringLiteral("Bevægelse"),
                                   txt::NySaldo()});
    lwSimulering->header()->setSectionsClickable(false);
    // Columns 0 and 1 are the account's number and name; from 2 on they are amounts, so their
    // headings stand to the right like the cells IndlaesPoster fills in.
    for (int c = 0; c < 7; ++c) {
        lwSimulering->setColumnWidth(c, kSimuleringsBredder[c]);
        if (c >= 2) lwSimulering->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    HoldTalHele(lwSimulering, [](int k) { return k != 1; });
    simLag->addWidget(lwSimulering);
    panSimulering->setVisible(simulering);
    // The postings take what the window gains or loses in height (a second status line among it),
    // so "Kontobevægelser" keeps the height it was given.
    m_deler->setStretchFactor(0, 1);
    m_deler->setStretchFactor(1, 0);

    // The debtor/creditor journal's loading panel, in place of the status bar while it loads.
    panFremdrift = new QWidget(this);
    panFremdrift->setObjectName(QStringLiteral("panFremdrift"));
    auto* fremdriftLag = new QHBoxLayout(panFremdrift);
    fremdriftLag->setContentsMargins(2, 2, 2, 2);
    lblFremdrift = new QLabel(panFremdrift);
    fremdriftLag->addWidget(lblFremdrift);
    pbFremdrift = new QProgressBar(panFremdrift);
    pbFremdrift->setTextVisible(false);
    fremdriftLag->addWidget(pbFremdrift, 1);
    panFremdrift->hide();
    lag->addWidget(panFremdrift);

    // The status line: the count and the totals in their panels, the marked rows' sums beside them
    // where the window has room and on a line of their own below where it has not, so that no
    // figure is cut and the window never grows for them.
    auto* status = new QFrame(this);
    stbLinje = status;
    status->setObjectName(QStringLiteral("stbPoster"));
    auto* linjer = new TFlydendeRaekke(status, 12);
    linjer->setContentsMargins(4, 2, 4, 2);
    auto* totaler = new QWidget(status);
    totaler->setObjectName(QStringLiteral("panPosterTotaler"));
    auto* totalLag = new QHBoxLayout(totaler);
    totalLag->setContentsMargins(0, 0, 0, 0);
    totalLag->setSpacing(12);
    const int panelBredder[5] = {90, 130, 130, 110, 300};
    // The first four panels share one widget and wrap as a unit; the fifth stands beside that
    // widget in the flowing row, so it alone can move to a second line.
    for (int i = 0; i < 5; ++i) {
        stbPoster[i] = new TStatuspanel(panelBredder[i], i < 4 ? totaler : status);
        stbPoster[i]->setObjectName(QStringLiteral("stbPoster%1").arg(i));
        if (i < 4) totalLag->addWidget(stbPoster[i]);
    }
    linjer->addWidget(totaler);
    linjer->addWidget(stbPoster[4]);
    stbPoster[4]->hide();
    lag->addWidget(status);

    // Single shot with 300 ms: the sum is made once the selection has been still that long.
    m_markeringsur.setSingleShot(true);
    m_markeringsur.setInterval(300);
    connect(&m_markeringsur, &QTimer::timeout, this, [this] { OpdaterMarkeretSum(); });
}

// What each view shows of the period commands and columns.
void TfrmPoster::tilpasTilVisning(QAction* periodeHandling) {
    const TPosterVisning v = m_aab.Visning;
    const bool simulering = v == TPosterVisning::Simulering;
    QAction* actKunDrift = find("actKunDrift");
    QAction* actNavne = find("actVisDebKredNavn");
    // ---- Per view ---------------------------------------------------------------------------------
    const bool periodeVisninger =
        v == TPosterVisning::Periode || v == TPosterVisning::Sag || v == TPosterVisning::DebKred;
    // Simulation and search have no period to change, so the whole menu goes. The postings are
    // still opened from the list itself where the view allows it.
    mnuVis->menuAction()->setVisible(!simulering && v != TPosterVisning::Soegning);
    // Disabling also stops the shortcuts, so F5, F7 and the month keys cannot reload a view whose
    // period is fixed. Period, Sag and DebKred are the views where the dates may be changed.
    for (const char* n : {"actOpdater", "actMaanedTilbage", "actMaanedFrem", "actHelePerioden"})
        find(n)->setEnabled(periodeVisninger);
    for (int m = 1; m <= 12; ++m)
        find(QStringLiteral("actMaaned%1").arg(m).toLatin1().constData())->setEnabled(periodeVisninger);
    find("actFoersteDag")->setEnabled(periodeVisninger);
    find("actSidsteDag")->setEnabled(periodeVisninger);
    dtpFra->setEnabled(periodeVisninger);
    dtpTil->setEnabled(periodeVisninger);
    if (simulering || v == TPosterVisning::Soegning) {
        panDato->setVisible(false);
        periodeHandling->setVisible(false);
        for (const char* n : {"actOpdater", "actMaanedTilbage", "actMaanedFrem", "actHelePerioden"})
            find(n)->setVisible(false);
    }
    // The date fields stay visible here, disabled, and show the transaction's day.
    if (v == TPosterVisning::Sammenhaengende) {
        periodeHandling->setVisible(false);
        find("actFoersteDag")->setVisible(false);
        find("actSidsteDag")->setVisible(false);
    }
    actKunDrift->setVisible(v == TPosterVisning::Sag);
    actNavne->setVisible(v == TPosterVisning::DebKred);
    // A hidden column is passed over when widths are read and saved, so the width stored from the
    // other views survives. The copy made by udskriftsliste leaves the column out as well.
    if (v == TPosterVisning::DebKred) lwPoster->setColumnHidden(pkSag, true);
}

TfrmPoster::~TfrmPoster() {
    // The window's members are destroyed before its child widgets, which the base class deletes.
    // Without this the view could ask the model for rows that point into destroyed records.
    m_model->Frakobl();
}

QAction* TfrmPoster::handling(const char* navn, const QString& tekst, const QKeySequence& tast,
                              std::function<void()> udfoer) {
    QAction* a = vindueshandling(this, navn, tekst, tast);
    connect(a, &QAction::triggered, this, [udfoer = std::move(udfoer)] { udfoer(); });
    return a;
}

QAction* TfrmPoster::find(const char* navn) const {
    // Looks among the window's direct children only. An unknown name gives null, and callers use
    // the result straight away, so the names must match those passed to handling exactly.
    return findChild<QAction*>(QString::fromLatin1(navn), Qt::FindDirectChildrenOnly);
}

double TfrmPoster::Fra() const {
    return QDateToSerial(dtpFra->date());
}

double TfrmPoster::Til() const {
    return QDateToSerial(dtpTil->date());
}

// Moves both fields with their handler held back and then loads once. The load is run even when
// neither date has changed, which the first load in the constructor relies on.
void TfrmPoster::saetPeriode(double fra, double til) {
    m_opdaterer = true;
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
    m_opdaterer = false;
    IndlaesPoster(fra, til);
}

QString TfrmPoster::navnFor(const TPostering& p) const {
    // Taken as an unsigned 32-bit number before it is widened, so a number with the top bit set
    // becomes a positive key. IndlaesPoster and VisKontokortForPost do the same, and the keys must
    // agree.
    const qint64 konto = quint32(p.Konto);
    // Gives an empty text for a number that has not been looked up, which is the case until
    // "actVisDebKredNavn" is ticked.
    if (m_aab.Visning == TPosterVisning::DebKred) return DebKredNavne.value(konto);
    auto it = m_kontoNavne.constFind(konto);
    // Each account is asked for once per load; IndlaesPoster empties this store, so a reload picks
    // up changed names.
    if (it == m_kontoNavne.constEnd()) it = m_kontoNavne.insert(konto, m_kilde.KontoNavn(konto));
    return *it;
}

// Replaces the records, the totals and the order, then refreshes the list, the status line, the
// title and the actions. The simulation takes its rows from memory, so there the dates serve only
// the title; the other views read from files. A KvistError from reading is shown to the user and
// leaves an empty list.
void TfrmPoster::IndlaesPoster(double fra, double til) {
    Timeglas timeglas;
    m_orden.clear();
    PostListe = TPosterRaekker();
    SumDebet = SumKredit = 0;
    m_kontoNavne.clear();
    if (m_aab.Visning == TPosterVisning::Simulering) {
        lwSimulering->clear();
        // Without a simulation both lists stay empty and the totals 0.
        if (m_aab.Simulering) {
            PostListe = TPosterRaekker(m_aab.Simulering->Poster);
            SummerPoster(m_aab.Simulering->Poster, SumDebet, SumKredit);
            for (const TSimuleretKonto& k : m_aab.Simulering->Konti) {
                auto* r = new QTreeWidgetItem(lwSimulering);
                r->setText(0, QString::number(k.Konto));
                r->setText(1, k.Navn);
                r->setText(2, FormatAmount(k.Saldo));
                r->setText(3, FormatAmount(k.Debet));
                r->setText(4, FormatAmount(k.Kredit));
                r->setText(5, FormatAmount(k.Bevaegelse()));
                r->setText(6, FormatAmount(k.NySaldo()));
                for (int c = 2; c < 7; ++c)
                    r->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    } else {
        TPosterUdvalg u;
        u.Visning = m_aab.Visning;
        u.Mappe = m_kilde.Mappe;
        // With no year folders given, the search covers the set's own folder alone.
        u.AarMapper = m_kilde.AarMapper.isEmpty() ? QStringList{m_kilde.Mappe} : m_kilde.AarMapper;
        u.Fra = fra;
        u.Til = til;
        u.SoegeTekst = m_aab.SoegeTekst;
        u.Id = m_aab.IdFilter;
        u.Sag = m_aab.SagFilter;
        u.KunDrift = find("actKunDrift")->isChecked();
        // The table shows no rows meanwhile (a message about a file that cannot be read is shown
        // over an empty list).
        m_model->Nulstil();
        // The debtor/creditor journal tells that it loads, in place of its status bar.
        const bool fremdrift = m_aab.Visning == TPosterVisning::DebKred;
        if (fremdrift) {
            stbLinje->hide();
            lblFremdrift->setText(QStringLiteral("  %1...  ").arg(txt::Indlaeser()));
            pbFremdrift->setRange(0, 1);
            pbFremdrift->setValue(0);
            panFremdrift->show();
            // The load runs on this thread and keeps the event loop waiting, so the panel must be
            // laid out and painted now or it would not appear until the load was over.
            if (layout()) layout()->activate();
            panFremdrift->repaint();
        }
        // Runs on leaving this branch, whether the load succeeded, failed with a message, or threw
        // something not caught here. An error message is therefore shown while the loading panel
        // is still in place.
        const auto visStatuslinje = qScopeGuard([this, fremdrift] {
            if (!fremdrift) return;
            panFremdrift->hide();
            stbLinje->show();
        });
        try {
            // Read into a local result first, so a failure in this call has changed neither
            // records nor totals.
            TPosterRaekkeIndhold ind = IndlaesPosterRaekker(u);
            PostListe = std::move(ind.Poster);
            SumDebet = ind.SumDebet;
            SumKredit = ind.SumKredit;
            m_orden = std::move(ind.Orden);
            if (m_aab.Visning == TPosterVisning::DebKred && find("actVisDebKredNavn")->isChecked() &&
                m_kilde.DebKredNavn) {
                // The names are looked up card by card: the bar steps every 10 rows.
                pbFremdrift->setRange(0, int(std::min<size_t>(PostListe.size(), size_t(std::numeric_limits<int>::max()))));
                // Each number is looked up once, even if it has many postings, and the names are
                // kept over later loads until visDebKredNavne clears them. With 25 rows the bar
                // moves at rows 10 and 20. Its range and value are capped at the largest int.
                PostListe.ForHver([this](size_t i, const TPostering& p) {
                    const qint64 nr = quint32(p.Konto);
                    if (!DebKredNavne.contains(nr)) DebKredNavne.insert(nr, m_kilde.DebKredNavn(nr));
                    if ((i + 1) % 10 == 0) pbFremdrift->setValue(int(std::min<size_t>(i + 1, size_t(std::numeric_limits<int>::max()))));
                });
            }
        } catch (const KvistError& e) {
            // An error during the name look-up comes after the records were moved in, so they are
            // dropped again. This must happen before the message, because the message box lets the
            // window repaint and the model must then find no rows.
            PostListe = TPosterRaekker();
            m_orden.clear();
            SumDebet = SumKredit = 0;
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // A load goes back to sorting by date but keeps the direction: a list sorted by amount,
    // descending, comes back by date, descending.
    m_sortKol = pkDato;
    // The order that came with the load is used only if it covers each record; descending is that
    // order reversed, so rows of the same date turn round too. A simulation brings no order and is
    // sorted in the other branch.
    if (m_orden.size() == PostListe.size() && !PostListe.empty()) {
        // The load's own date order.
        if (m_faldende) std::reverse(m_orden.begin(), m_orden.end());
    } else {
        m_orden = SorterOrden(PostListe, m_sortKol, m_faldende, [this](const TPostering& p) { return navnFor(p); });
    }
    // Records and order must both be in place here, as the view reads through them from now on.
    m_model->Nulstil();
    visStatus();
    setWindowTitle(PosterTitel(m_aab.Visning, fra, til, m_aab.SoegeTekst, m_aab.Dato, m_aab.IdFilter, m_aab.SagNavn));
    // The reset has cleared the selection without a selectionChanged signal, so the old sum and
    // the state of the actions are brought up to date by hand.
    visMarkeret(QString());
    opdaterHandlinger();
}

void TfrmPoster::visStatus() {
    const QStringList t = PosterStatustekster(int(PostListe.size()), SumDebet, SumKredit);
    for (int i = 0; i < 4; ++i)
        stbPoster[i]->setText(t.at(i));
}

void TfrmPoster::visMarkeret(const QString& tekst) {
    stbPoster[4]->setText(tekst);
    // Hiding the empty panel gives its room back, including the second line it may have taken.
    stbPoster[4]->setVisible(!tekst.isEmpty());
}

// A new column keeps the current direction, and only a second click on the same one turns it. For
// example, from date ascending a click on the text column sorts it ascending, another click
// descending, and a click on the date then sorts that descending.
void TfrmPoster::Sorter(int kolonne) {
    if (kolonne < 0 || kolonne >= pkAntal) return;
    if (kolonne == m_sortKol)
        m_faldende = !m_faldende;
    else
        m_sortKol = kolonne;
    // The selection follows its records.
    const QList<int> foer = valgteIndeks();
    // The selection was turned into record numbers just before, because the rows can be translated
    // only through the old order, which is replaced here.
    m_orden = SorterOrden(PostListe, m_sortKol, m_faldende, [this](const TPostering& p) { return navnFor(p); });
    m_model->Nulstil();
    if (!foer.isEmpty()) {
        // A flag for each record lets one pass over the new order find the selected rows. If row 0
        // of the order {2, 0, 1} was selected, record 2 is flagged, and under the order {0, 1, 2}
        // row 2 is selected.
        std::vector<bool> valgt(PostListe.size(), false);
        for (int i : foer)
            valgt[size_t(i)] = true;
        QItemSelection sel;
        for (size_t r = 0; r < m_orden.size(); ++r)
            if (valgt[m_orden[r]]) sel.select(m_model->index(int(r), 0), m_model->index(int(r), pkAntal - 1));
        // This does signal a change, so the sum of the marked rows is worked out again after the
        // delay.
        lwPoster->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    }
}

// Row numbers as shown, from the top down; the selection model itself gives them in no useful
// order.
QList<int> TfrmPoster::valgte() const {
    QList<int> r;
    for (const QModelIndex& i : lwPoster->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

// Gives positions in PostListe rather than rows. A row beyond the order is left out, so the result
// can be shorter than valgte while the list is being replaced.
QList<int> TfrmPoster::valgteIndeks() const {
    QList<int> r;
    for (int raekke : valgte())
        if (size_t(raekke) < m_orden.size()) r << int(m_orden[size_t(raekke)]);
    return r;
}

// The row must exist in the order; callers take it from valgte.
TPostering TfrmPoster::Raekke(int r) const {
    return PostListe[m_orden[size_t(r)]];
}

void TfrmPoster::OpdaterMarkeretSum() {
    qint64 debet = 0, kredit = 0;
    const QList<int> r = valgteIndeks();
    try {
        // The amounts keep their sign: 500, -200 and 100 give debit 600 and credit -200. A zero
        // goes to the credit side and changes nothing there.
        for (const TPostering& p : PostListe.Hent(std::vector<quint32>(r.begin(), r.end())))
            (p.Beloeb > 0 ? debet : kredit) += p.Beloeb;
    } catch (const KvistError& e) {
        // The call comes from a timer and not from a command, so a read error is put in the panel
        // instead of opening a message box.
        visMarkeret(e.message());
        return;
    }
    visMarkeret(PosterMarkeringstekst(r.size(), debet, kredit));
}

void TfrmPoster::opdaterHandlinger() {
    const QList<int> r = valgte();
    const TPosterVisning v = m_aab.Visning;
    find("actKontokort")->setEnabled(r.size() == 1 && v != TPosterVisning::Sammenhaengende &&
                                     v != TPosterVisning::Simulering);
    // Both hooks are required here because SaetSag calls TilfoejSagsbevaegelse without testing it,
    // and the command calls VaelgSag likewise. Other views never offer the case commands.
    const bool sager = (v == TPosterVisning::Periode || v == TPosterVisning::Soegning || v == TPosterVisning::Sag) &&
                       !r.isEmpty() && m_kilde.VaelgSag && m_kilde.TilfoejSagsbevaegelse;
    find("actSaetSag")->setVisible(sager);
    find("actFjernSag")->setVisible(sager);
    // Taking rows off a case makes sense if at least one of them has a case. The selected records
    // are read for this at each selection change.
    bool medSag = false;
    if (sager) {
        const QList<int> ri = valgteIndeks();
        try {
            for (const TPostering& p : PostListe.Hent(std::vector<quint32>(ri.begin(), ri.end())))
                medSag = medSag || p.Sag != 0;
        } catch (const KvistError&) {
            medSag = true; // the action then tells what cannot be read
        }
    }
    find("actFjernSag")->setEnabled(medSag);
}

void TfrmPoster::VisKontokortForPost() {
    const QList<int> r = valgte();
    // Tested again although the action is disabled in these cases, since a double click and the
    // list's keys come here directly.
    if (r.size() != 1 || m_aab.Visning == TPosterVisning::Sammenhaengende ||
        m_aab.Visning == TPosterVisning::Simulering)
        return;
    const qint64 konto = quint32(Raekke(r.first()).Konto);
    // The number decides which window opens: 99999 is shown as a finance account for the period in
    // the date fields, while 100000 and up goes to the debtor/creditor hook, which gets no period.
    if (konto < 100000) {
        m_kilde.VisKontokort(konto, Fra(), Til());
    } else if (m_kilde.VisDebKredKonto) { // unset: nothing opens (the account card's related postings)
        m_kilde.VisDebKredKonto(konto);
    }
}

// Writes the case to the files first, then updates the rows in memory, the cases' totals and the
// screen, in that order. An empty selection does nothing.
void TfrmPoster::SaetSag(qint32 sag) {
    const QList<int> r = valgteIndeks();
    if (r.isEmpty()) return;
    TSagsaendring ud;
    try {
        Timeglas timeglas;
        // The selected rows are read, changed in their files, and the rows told their new case.
        const std::vector<quint32> raekker(r.begin(), r.end());
        // A separate list of the selected records, in the order of raekker. SaetSagPaaRaekker
        // works on it by its own positions 0 to n-1, not by rows of the window, which is why alle
        // simply counts up.
        TPosteringsListe valgt = PostListe.Hent(raekker);
        QList<int> alle;
        for (int j = 0; j < int(valgt.size()); ++j)
            alle << j;
        ud = SaetSagPaaRaekker(m_kilde.Mappe, valgt, alle, sag);
        // The case is taken from the worked-on list and not from sag, so each row shows what that
        // list says after the change. Position j in both lists must mean the same record.
        for (size_t j = 0; j < raekker.size(); ++j)
            PostListe.SaetSag(raekker[j], valgt[j].Sag);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // Reached only when the change went through; on an error the return above leaves the totals as
    // they were.
    for (const TSagsflytning& b : ud.Bevaegelser)
        m_kilde.TilfoejSagsbevaegelse(b.Sag, b.Tilbagefoer, b.Beloeb);
    // Unset where no cases list is shown to redraw.
    if (ud.Aendrede > 0 && m_kilde.SagerAendret) m_kilde.SagerAendret();
    if (ud.IkkeFundet > 0)
        VisBesked(QStringLiteral("%1 af de markerede poster findes ikke i dette regnskabs posteringsfiler (de "
                                 "hører til et andet regnskabsår) og er ikke ændret.")
                      .arg(ud.IkkeFundet),
                  txt::Information(), MB_OK | MB_ICONINFORMATION);
    // In the case view a row may no longer belong to the case shown, so the list is loaded again.
    // Elsewhere the same rows remain, and redrawing keeps the selection.
    if (m_aab.Visning == TPosterVisning::Sag)
        IndlaesPoster(Fra(), Til());
    else
        m_model->Tegn();
    opdaterHandlinger();
}

// Fetches the records in the order shown, so a saved file follows the current sorting. Reading can
// throw, which gemIFil catches.
TPosteringsListe TfrmPoster::vistePoster() const {
    return PostListe.Hent(m_orden);
}

void TfrmPoster::visDebKredNavne() {
    QAction* a = find("actVisDebKredNavn");
    // The action has toggled its tick already: ticked now means it was off.
    if (a->isChecked()) {
        // The tick is taken back while the question is open, so a No leaves the action off.
        a->setChecked(false);
        if (VisBesked(QStringLiteral("Indlæsning af poster med visning af debitor-/kreditornavn kan tage op til "
                                     "flere minutter. Ønsker du at fortsætte?"),
                      QStringLiteral("Vis navn"), MB_YESNO | MB_ICONWARNING) == IDYES) {
            // Must be set before the load, because IndlaesPoster looks the names up only when it
            // finds the action ticked.
            a->setChecked(true);
            IndlaesPoster(Fra(), Til());
            return;
        }
    }
    // Reached both by unticking and by answering No. The names are dropped and the rows redrawn
    // without a reload; ticking again looks them up anew.
    DebKredNavne.clear();
    a->setChecked(false);
    m_model->Tegn();
}

// Gives the view that files and printouts are made from. The journal gets a hidden, translated
// copy, so the list on the screen keeps its own texts; the copy is made from the list's model and
// thus follows its sorting.
const QAbstractItemView* TfrmPoster::udskriftsliste() {
    if (m_aab.Visning != TPosterVisning::DebKred) return lwPoster;
    // The copy is made at the first call and found by its name afterwards. Its model is set just
    // below and nowhere else, which the static_cast relies on.
    auto* kopi = findChild<QTreeView*>(QStringLiteral("lwOversat"), Qt::FindDirectChildrenOnly);
    if (!kopi) {
        kopi = navngiv(new QTreeView(this), "lwOversat");
        kopi->setModel(new QStandardItemModel(kopi));
        kopi->hide();
    }
    // The first document language's words.
    auto* model = static_cast<QStandardItemModel*>(kopi->model());
    OversaetBilagstekster(lwPoster->model(), model, 0);
    // The journal has no case column: its file and printout have none either.
    if (model->columnCount() > pkSag) model->removeColumn(pkSag);
    return kopi;
}

void TfrmPoster::gemIFil(bool send) {
    const QString titel = windowTitle();
    QString fil;
    // With this setting the file is written from the records themselves; without it, from the
    // columns of the list.
    const bool samlet = RegIni().readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("EetBeloebsfelt"), false);
    const QString forslag = send ? QStringLiteral("%1 %2").arg(titel, m_kilde.RegnskabsNavn)
                                 : QStringLiteral("%1 %2.txt").arg(titel, m_kilde.RegnskabsNavn);
    if (samlet) {
        TPosteringsListe poster;
        try {
            poster = vistePoster();
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
        fil = GemPosteringerIFil(this, poster, forslag,
                                 [this](qint64 konto) { return m_kilde.KontoNavn(konto); });
    } else
        fil = GemListevisningIFil(this, udskriftsliste(), forslag);
    // Nothing is mailed if no file was written or it does not exist. Where no mail service is set,
    // the file is just saved.
    if (send && !fil.isEmpty() && QFileInfo::exists(fil) && UdskriftTjenester().SendEmail)
        UdskriftTjenester().SendEmail(QString(), QString(), {fil}, {}, AktivBeskedSvarer());
}

void TfrmPoster::udskriv(bool medDialog, bool tilFil, bool pdf, bool send) {
    const int art = m_aab.Visning == TPosterVisning::Sammenhaengende ? kSammenhaengendeArt : kPosterArt;
    // Cancelling the dialog ends the command. It is also given tilFil, and the value held
    // afterwards decides how UdskrivListe prints.
    if (medDialog && !VisKolonneBredder(this, art, true, true, lwPoster, tilFil)) return;
    TListeudskriftValg valg;
    valg.Titel = m_aab.Visning == TPosterVisning::Sammenhaengende ? txt::SammenhaengendePoster()
                                                                 : QStringLiteral("Posteringsjournal");
    valg.StoreBogstaver = true;
    valg.AlleRaekker = true;
    valg.Noegle = QStringLiteral("KolJournal");
    valg.Standardliste = QStringLiteral("5,10,5,24,8,17,12,12,5");
    valg.Hoejre = QStringLiteral("Periode: %1 - %2").arg(DateToStr(Fra()), DateToStr(Til()));
    valg.Venstre = m_aab.SagNavn;
    valg.Regnskabsnavn = m_kilde.RegnskabsNavn;
    valg.Indstillinger = &RegIni();
    const QString fil = UdskrivListe(this, udskriftsliste(), valg, tilFil, pdf);
    // The printer and the print file are finished at this point; only a PDF that was really
    // written goes on to be mailed or opened.
    if (!pdf || fil.isEmpty() || !QFileInfo::exists(fil)) return;
    if (send) {
        if (UdskriftTjenester().SendEmail)
            UdskriftTjenester().SendEmail(QString(), QString(), {fil}, {}, AktivBeskedSvarer());
    } else if (UdskriftTjenester().AabnFil) {
        UdskriftTjenester().AabnFil(fil);
    }
}

bool TfrmPoster::eventFilter(QObject* o, QEvent* e) {
    if (o == lwPoster && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) &&
            k->modifiers() == Qt::NoModifier) {
            // The key is consumed even if no account opens. Otherwise the list could change its
            // selection on Space, or the dialog could press its default button on Return.
            VisKontokortForPost();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmPoster::laesIndstillinger() {
    const TRegIni& reg = RegIni();
    const auto tal = [&](const QString& n, qint64 def) { return int(reg.readInteger(kPosterSektion, n, def)); };
    IndlaesVinduesplads(*this, reg, EngelskVinduesplads(kPosterSektion, QSize(630, 440), 5, 5, QSize(200, 150)));
    // On by default. setChecked does not raise the trigger, so no load starts before the
    // constructor has set the period.
    find("actKunDrift")->setChecked(reg.readBool(kPosterSektion, QStringLiteral("KunDrift"), true));
    for (int c = 0; c < pkAntal; ++c)
        if (!lwPoster->isColumnHidden(c))
            lwPoster->setColumnWidth(c, tal(QStringLiteral("Kol%1").arg(c), kPosterBredder[c]));
    for (int c = 0; c < 7; ++c)
        lwSimulering->setColumnWidth(c, tal(QStringLiteral("KolSim%1").arg(c), kSimuleringsBredder[c]));
    // The simulation has no line ids to show: its Id column has no width (and keeps its stored one).
    if (m_aab.Visning == TPosterVisning::Simulering) {
        // gemIndstillinger skips widths of 0, and that is how the stored width survives a
        // simulation.
        lwPoster->setColumnWidth(pkId, 0);
        // Only remembered here, as the splitter has no real size before the window is shown;
        // showEvent applies it. A negative stored height becomes 0, since showEvent takes a
        // negative value to mean that there is nothing to apply.
        m_kontoBevHoejde = std::max(0, tal(QStringLiteral("KontoBev"), 160));
    }
}

void TfrmPoster::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window is laid out now: "Kontobevægelser" gets the height it was closed with.
    if (m_kontoBevHoejde >= 0) {
        const int hoejde = m_kontoBevHoejde;
        // Cleared so that only the first showing sets the height; a later one would undo what the
        // user has dragged.
        m_kontoBevHoejde = -1;
        // The room the two parts share (the splitter less its handle).
        int rum = 0;
        for (int d : m_deler->sizes())
            rum += d;
        // With 400 to share and a stored height of 160 the postings get 240. With 200 they still
        // ask for 100, and the splitter scales the two requests to fit the room.
        m_deler->setSizes({std::max(100, rum - hoejde), hoejde});
    }
}

void TfrmPoster::gemIndstillinger() {
    // Closing the window can pass through both closeEvent and done, while Esc reaches done alone.
    // Both save, and the flag makes the first call the only one that writes.
    if (m_gemt) return;
    m_gemt = true;
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, EngelskVinduesplads(kPosterSektion, QSize(630, 440), 5, 5));
    // The tick can be changed only in the case view, so the other views do not write it back.
    if (m_aab.Visning == TPosterVisning::Sag)
        reg.writeBool(kPosterSektion, QStringLiteral("KunDrift"), find("actKunDrift")->isChecked());
    // Hidden and zero-width columns are left alone so that their stored widths stay.
    // GivetKolonnebredde is what gets stored, since HoldTalHele may have a hand in the width on
    // the screen.
    for (int c = 0; c < pkAntal; ++c)
        if (!lwPoster->isColumnHidden(c) && lwPoster->columnWidth(c) > 0)
            reg.writeInteger(kPosterSektion, QStringLiteral("Kol%1").arg(c), GivetKolonnebredde(lwPoster, c));
    if (m_aab.Visning == TPosterVisning::Simulering) {
        for (int c = 0; c < 7; ++c)
            if (lwSimulering->columnWidth(c) > 0)
                reg.writeInteger(kPosterSektion, QStringLiteral("KolSim%1").arg(c),
                                 GivetKolonnebredde(lwSimulering, c));
        if (panSimulering->height() > 0)
            reg.writeInteger(kPosterSektion, QStringLiteral("KontoBev"), panSimulering->height());
    }
}

void TfrmPoster::closeEvent(QCloseEvent* e) {
    gemIndstillinger();
    QDialog::closeEvent(e);
}

void TfrmPoster::done(int r) {
    // Before the base class hides the dialog, so that place and heights are read while it is still
    // shown.
    gemIndstillinger();
    QDialog::done(r);
}

// Blocks until the window is closed; the dialog lives on the stack, so nothing may keep a pointer
// to it afterwards.
void VisPoster(QWidget* parent, const TPosterKilde& kilde, const TPosterAabning& aabning) {
    TfrmPoster dlg(kilde, aabning, parent);
    dlg.exec();
}

// The line id and the date together pick out the transaction, and the constructor uses the date as
// both ends of the period.
void VisSammenhaengendePoster(QWidget* parent, const TPosterKilde& kilde, quint16 linjeId, double dato) {
    TPosterAabning a;
    a.Visning = TPosterVisning::Sammenhaengende;
    a.IdFilter = linjeId;
    a.Dato = dato;
    VisPoster(parent, kilde, a);
}

} // namespace kvist
