/*
 * Builds and runs the page where the user edits the budget in an upper grid and reads a computed
 * forecast in a lower one. Typed figures pass from the grid's cells through cellChanged into
 * m_budget, and saetAendret then records that something is unsaved. Loading and saving go to the
 * set's folder, and a KvistError from there ends as a message box. m_fylder is raised around the
 * program's own cell writes so that they are not taken for typing. The forecast is rebuilt as a
 * whole from the document lists and the account balances.
 */
#include "reports/forms/budget_page.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "reports/forms/frm_rapport.h"
#include "reports/liquidity.h"
#include "reports/list_export.h"
#include "reports/report_texts.h"
#include "reports/report_window_texts.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The fixed first column plus eight more. m_prognose is created with this width, and the loops
// that align, caption and measure the forecast's columns run up to it.
constexpr int kPrognoseKolonner = 9;

// The title is a bold label added before any action, so it stands first in the bar. The toolbar
// belongs to parent, the label to the toolbar.
QToolBar* vaerktoejslinje(const char* navn, const QString& titel, QWidget* parent) {
    auto* tb = navngiv(new QToolBar(parent), navn);
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* etiket = new QLabel(titel, tb);
    QFont fed = etiket->font();
    fed.setBold(true);
    etiket->setFont(fed);
    tb->addWidget(etiket);
    return tb;
}

// One half of the page: its toolbar (the title and its actions) over its grid of celler, whose
// first row and column are fixed and whose pop-up menu is pop.
struct Halvdel {
    QToolBar* linje;
    TImpStringgrid* gitter;
};
// The new panel is a child of deler and becomes its next pane, so the order of the calls decides
// which half lies on top. The grid shows celler without copying them, and the cells must therefore
// live longer than the grid.
Halvdel halvdel(QSplitter* deler, const char* linjenavn, const QString& titel, const QList<QAction*>& handlinger,
                const char* gitternavn, TGridCells* celler, QMenu* pop) {
    auto* panel = new QWidget(deler);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolBar* linje = vaerktoejslinje(linjenavn, titel, panel);
    linje->addActions(handlinger);
    layout->addWidget(linje);
    auto* gitter = navngiv(new TImpStringgrid(panel), gitternavn);
    gitter->setCellsModel(celler);
    gitter->setFixedRows(1);
    gitter->setFixedCols(1);
    gitter->setDefaultRowHeight(18);
    layout->addWidget(gitter, 1);
    // With this policy Qt sends a signal instead of opening a menu itself. A scroll area gives the
    // point in its viewport's coordinates, hence the mapping from viewport() and not from the
    // grid.
    gitter->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(gitter, &QWidget::customContextMenuRequested, pop,
                     [gitter, pop](const QPoint& pos) { pop->popup(gitter->viewport()->mapToGlobal(pos)); });
    return {linje, gitter};
}

} // namespace

// The chart, the properties and the two document lists are held by reference and must outlive the
// page. Nothing is loaded here: the grids stay empty until RegnskabSkiftet, Vis or a command fills
// them.
TBudgetside::TBudgetside(const Kontoplan& kontoplan, const RegnskabsEgenskaber& egenskaber, const TFakturaListe& salg,
                         const TFakturaListe& koeb, std::function<bool()> erAaben, TBudgetKroge kroge,
                         QWidget* parent)
    : TSide(parent), m_kontoplan(kontoplan), m_egenskaber(egenskaber), m_salg(salg), m_koeb(koeb),
      m_aaben(std::move(erAaben)), m_kroge(std::move(kroge)), m_prognose(kPrognoseKolonner, 2) {
    setObjectName(QStringLiteral("panBudget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // Makes an action that emits handlingerAendret after its command has run. The action states
    // are thus worked out again even when the command returned early or changed nothing.
    const auto handling = [this](const char* navn, const QString& tekst, std::function<void()> udfoer) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        a->setStatusTip(tekst);
        connect(a, &QAction::triggered, this, [this, udfoer = std::move(udfoer)] {
            udfoer();
            emit handlingerAendret();
        });
        return a;
    };
    actUndoBudget = handling("actUndoBudget", QStringLiteral("Ignorer ændringer"), [this] { IndlaesBudget(); });
    actGemBudget = handling("actGemBudget", QStringLiteral("Gem ændringer"), [this] { GemBudget(); });
    actSletBudget = handling("actSletBudget", QStringLiteral("Slet budget"), [this] { SletBudget(); });
    actUpdateLiquidityPrognoseAccounts =
        handling("actUpdateLiquidityPrognoseAccounts", QStringLiteral("Tilføj/Fjern konti"), [this] {
            // The test for an open set comes first, so the properties are not opened without one.
            // The forecast is computed again only when the hook returns true.
            if (aaben() && m_kroge.RedigerLikviditetskonti())
                OpdaterLikviditetsprognose();
        });
    actOpdaterPrognose = handling("actOpdaterPrognose", txt::OpdaterLikviditetsprognose(),
                                  [this] { OpdaterLikviditetsprognose(); });
    actGemPrognose = handling("actGemPrognose", txt::GemIFilHandling(), [this] { GemLikviditetsprognose(); });

    auto* deler = navngiv(new QSplitter(Qt::Vertical, this), "splBudget");
    layout->addWidget(deler, 1);

    // The grid's pop-up menu holds the budget's commands.
    popBudget = navngiv(new QMenu(this), "popBudget");
    popBudget->addActions({actGemBudget, actUndoBudget});
    popBudget->addSeparator();
    popBudget->addAction(actSletBudget);
    // The account number is the rows' fixed column; the name beside it is not typed in.
    const Halvdel budget = halvdel(deler, "tbBudget", QStringLiteral(" Budget: "),
                                   {actUndoBudget, actGemBudget, actSletBudget}, "isgBudget", &m_budget.Celler(), popBudget);
    tbBudget = budget.linje;
    isgBudget = budget.gitter;
    // The editor is open only while the page is shown: an editor opened in the hidden grid (when it
    // is filled) would take the focus from the page shown.
    TImpStringgrid::Options valg;
    valg.editing = false;
    valg.tabs = true;
    valg.rowMoving = true;
    valg.colSizing = true;
    isgBudget->setGridOptions(valg);
    isgBudget->Column(BudgetKolNavn).setReadOnly(true);
    const QStringList titler = BudgetKolonnetitler();
    for (int k = 0; k < BudgetKolonner; ++k)
        isgBudget->Column(k).Title().setCaption(titler[k]);
    // The figures are whole kroner with thousands points: a column shows "-999.999.999" and its
    // month's name whole.
    const QFontMetrics tal(isgBudget->font());
    const QFontMetrics titel(isgBudget->horizontalHeader()->font());
    // Each figure column gets the widest of three widths. With a default of 64, a sample figure of
    // 80 and a title of 60 the result is max(64, 100, 80) = 100.
    for (int k = BudgetKolTotal; k <= BudgetKolDecember; ++k) {
        isgBudget->Column(k).setAlignment(TAlignment::taRightJustify);
        isgBudget->setColWidths(k, std::max({isgBudget->DefaultColWidth(),
                                             tal.horizontalAdvance(QStringLiteral("-999.999.999")) + 20,
                                             titel.horizontalAdvance(titler[k]) + 20}));
    }
    isgBudget->setColWidths(BudgetKolNavn, 150);
    isgBudget->Invalidate();

    // Leaving a cell commits it.
    isgBudget->OnSelectCell = [this](int, int, bool& kan) {
        if (!rettetCelleGodkendt()) {
            kan = false;
            return;
        }
        m_fylder = true;
        m_budget.AfslutCelle();
        m_fylder = false;
    };
    // A moved row keeps its pending change, and the new order is saved.
    isgBudget->OnRowMoved = [this](int fra, int til) {
        m_budget.RaekkeFlyttet(fra, til);
        saetAendret(true);
    };
    // What the user types in a cell: a month changes the total at once; saving becomes possible.
    connect(&m_budget.Celler(), &TGridCells::cellChanged, this, [this](int kolonne, int raekke) {
        // A change counts as typing only when the editor is open and the changed cell is the
        // selected one. Fills, and writes to other cells such as the total, stop here.
        if (m_fylder || !isgBudget->EditorMode() || kolonne != isgBudget->Col() || raekke != isgBudget->Row())
            return;
        // CelleRettet can write cells too, and each write comes back to this handler through
        // cellChanged. The flag ends that second call at the test above.
        m_fylder = true;
        m_budget.CelleRettet(kolonne, raekke);
        m_fylder = false;
        saetAendret(true);
    });

    popLiqPrognose = navngiv(new QMenu(this), "popLiqPrognose");
    popLiqPrognose->addAction(actUpdateLiquidityPrognoseAccounts);
    const Halvdel prognose = halvdel(deler, "tbLikviditet", QStringLiteral(" Likviditetsprognose: "),
                                     {actOpdaterPrognose, actGemPrognose, actUpdateLiquidityPrognoseAccounts},
                                     "isgLiqPrognose", &m_prognose, popLiqPrognose);
    tbLikviditet = prognose.linje;
    isgLiqPrognose = prognose.gitter;
    TImpStringgrid::Options laest;
    // Editing stays off for this grid, since saetRedigering changes the budget grid alone.
    laest.editing = false;
    laest.tabs = false;
    isgLiqPrognose->setGridOptions(laest);
    // This caption is set once. The captions of the other columns come from row 0 of the forecast
    // each time it is computed.
    isgLiqPrognose->Column(0).Title().setCaption(txt::Uge());
    for (int k = 1; k < kPrognoseKolonner; ++k)
        isgLiqPrognose->Column(k).setAlignment(TAlignment::taRightJustify);
    isgLiqPrognose->Invalidate();
    m_prognose.setCell(0, 0, txt::Uge());
    deler->setStretchFactor(0, 3);
    deler->setStretchFactor(1, 2);

    // A new, changed or deleted account shows in the grid the next time the chart is read, unless
    // the grid holds changes not saved yet.
    const auto kontoplanAendret = [this] {
        // The chart can send many signals in one go. The first sets the flag and queues one
        // reload, and the rest return here, so 200 changed rows give one reload and not 200.
        if (m_genindlaesPlanlagt) return;
        m_genindlaesPlanlagt = true;
        QTimer::singleShot(0, this, [this] {
            m_genindlaesPlanlagt = false;
            // The conditions are tested when the timer fires, not when the signal came, because
            // the user may have typed or the set may have closed in between. An empty
            // m_indlaestMappe means that no budget has been loaded for the open set.
            if (aaben() && !m_aendret && !m_indlaestMappe.isEmpty()) indlaesBudget(true);
        });
    };
    connect(&m_kontoplan, &Kontoplan::nulstillet, this, kontoplanAendret);
    connect(&m_kontoplan, &Kontoplan::raekkeAendret, this, kontoplanAendret);
    saetAendret(false);
}

// Members are destroyed before the base class deletes the child widgets. Grids left to Qt's parent
// clean-up would for a while point at cells that no longer exist.
TBudgetside::~TBudgetside() {
    // The grids go before the cells they show.
    delete isgBudget;
    delete isgLiqPrognose;
}

QString TBudgetside::Navn() const {
    return txt::Budget();
}

QString TBudgetside::Titel() const {
    return txt::Budget();
}

QString TBudgetside::Infolinje() {
    return m_kroge.Infolinje();
}

BeskedSvarer& TBudgetside::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

QString TBudgetside::mappe() const {
    return m_egenskaber.Sti;
}

// The signal goes out on each call, also when the value is the same as before, so callers can rely
// on the action states being worked out again.
void TBudgetside::saetAendret(bool aendret) {
    m_aendret = aendret;
    emit handlingerAendret();
}

void TBudgetside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    m_kroge.Regler(p, vist, m_aendret, r);
}

// These two actions are not in the list Handlinger() returns, so their state is set here, directly
// from whether a set is open.
void TBudgetside::OpdaterEgneHandlinger(const TProgramTilstand& p, bool /*vist*/) {
    actOpdaterPrognose->setEnabled(p.RegnskabAabent);
    actGemPrognose->setEnabled(p.RegnskabAabent);
}

bool TBudgetside::Kan(TFaellesHandling h) const {
    return h == TFaellesHandling::Opdater || h == TFaellesHandling::GemIFil;
}

void TBudgetside::Udfoer(TFaellesHandling h) {
    if (h == TFaellesHandling::Opdater) {
        OpdaterLikviditetsprognose();
    } else if (h == TFaellesHandling::GemIFil) {
        // The two exports are independent. Cancelling the first file dialog, or a figure that
        // stops the budget export, still leads on to the forecast's dialog.
        EksporterBudget();
        GemLikviditetsprognose();
    }
}

void TBudgetside::saetRedigering(bool til) {
    // The current options are read first so that the change touches editing alone and keeps tabs,
    // row moving and column sizing.
    TImpStringgrid::Options valg = isgBudget->GridOptions();
    valg.editing = til;
    isgBudget->setGridOptions(valg);
}

// Editing is switched on here and off again in Forlad, which ties the open editor to the time the
// page is shown. The forecast is computed at each showing because it depends on the current time
// and on documents that may have changed meanwhile.
void TBudgetside::Vis() {
    saetRedigering(true);
    isgBudget->setFocus();
    isgBudget->ShowEditor();
    if (aaben()) OpdaterLikviditetsprognose();
}

void TBudgetside::Forlad() {
    // A figure the budget cannot hold stays as typed, to be put right when the user comes back.
    if (rettetCelleGodkendt()) {
        m_fylder = true;
        m_budget.AfslutCelle();
        m_fylder = false;
    }
    saetRedigering(false);
}

void TBudgetside::StartFokus() {
    isgBudget->setFocus();
}

void TBudgetside::RegnskabSkiftet() {
    if (!aaben()) {
        m_fylder = true;
        // Going down to the heading row before growing to two rows leaves no old figures in the
        // row under the headings.
        m_budget.Celler().setRowCount(1);
        m_budget.Celler().setRowCount(2);
        m_fylder = false;
        m_prognose.setRowCount(1);
        m_prognose.setRowCount(2);
        // With the folder cleared, opening any set afterwards counts as a change of set, and the
        // first fault of its budget is told.
        m_indlaestMappe.clear();
        m_sidsteFejl.clear();
        saetAendret(false);
        return;
    }
    // The properties or a posting changed: typed changes of the same set stay.
    if (mappe() != m_indlaestMappe || !m_aendret) indlaesBudget(mappe() == m_indlaestMappe);
    OpdaterLikviditetsprognose();
}

void TBudgetside::tilpasNavnekolonne() {
    const QFontMetrics fm(isgBudget->font());
    // The search starts from the present width, so the column can grow but not shrink. At 150, a
    // longest name of 120 leaves it alone (140), while one of 170 widens it to 190.
    int bredde = isgBudget->ColWidths(BudgetKolNavn);
    for (int r = 1; r < m_budget.Celler().rowCount(); ++r)
        bredde = std::max(bredde, fm.horizontalAdvance(m_budget.Celler().cell(BudgetKolNavn, r)) + 20);
    isgBudget->setColWidths(BudgetKolNavn, bredde);
}

void TBudgetside::IndlaesBudget() {
    indlaesBudget(false);
}

void TBudgetside::indlaesBudget(bool automatisk) {
    if (!aaben()) return;
    m_fylder = true;
    // The fault is kept until the fill is over and shown last. A message box runs its own event
    // loop, and by then m_fylder, the folder and the changed flag are all in order.
    QString fejl;
    try {
        m_budget.Indlaes(m_kontoplan, mappe());
    } catch (const KvistError& e) {
        fejl = e.message();
    }
    m_fylder = false;
    // The folder is noted after a failed load as well, so the next RegnskabSkiftet for the same
    // set is treated as an automatic fill.
    m_indlaestMappe = mappe();
    tilpasNavnekolonne();
    saetAendret(false);
    // A fill the user did not ask for (the chart was read again) does not tell the same fault twice.
    const bool sagt = automatisk && fejl == m_sidsteFejl;
    m_sidsteFejl = fejl;
    if (!fejl.isEmpty() && !sagt) svarer().Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
}

bool TBudgetside::rettetCelleGodkendt() {
    // An empty result means there is nothing to object to. Otherwise it holds the figure itself,
    // which the warning shows with thousands points.
    const std::optional<qint64> udenfor = m_budget.RettetCelleUdenforFeltet();
    if (!udenfor) return true;
    svarer().Besked(txt::BudgettalUdenforFeltet().arg(FormatThousands(*udenfor)), txt::Budget(),
                    MB_OK | MB_ICONWARNING);
    return false;
}

bool TBudgetside::GemBudget() {
    if (!aaben() || !rettetCelleGodkendt()) return false;
    m_fylder = true;
    QString fejl;
    try {
        const Timeglas timeglas;
        m_budget.Gem(mappe());
    } catch (const KvistError& e) {
        fejl = e.message();
    }
    m_fylder = false;
    if (!fejl.isEmpty()) {
        svarer().Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Reached only when Gem succeeded, so after a failure the changes stay pending. The flag is
    // cleared before the chart is read again, because the reload its signals queue is skipped
    // while changes are pending.
    saetAendret(false);
    m_kroge.GenindlaesKontoplan();
    return true;
}

void TBudgetside::SletBudget() {
    if (!aaben()) return;
    // No is the default button, so pressing Enter at once deletes nothing.
    if (svarer().Besked(txt::SletBudgetSpoergsmaal(), txt::BekraeftSletning(),
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // The qualifier is needed: inside the class the plain name means this method, which hides
        // the free function.
        kvist::SletBudget(mappe());
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // The chart and the budget are read again after a failure too, so the page shows what the
    // files now hold.
    m_kroge.GenindlaesKontoplan();
    IndlaesBudget();
}

bool TBudgetside::SpoergOmGem(const QString& titel, unsigned knapper) {
    // True tells the caller to go on, so having nothing to save gives true without a question.
    if (!m_aendret || !aaben()) return true;
    const int svar = svarer().Besked(txt::GemAendringerneIBudget(), titel, knapper | MB_ICONQUESTION);
    if (svar == IDCANCEL) return false;
    if (svar == IDYES) return GemBudget();
    // No: the changes are given up, and not asked about again.
    saetAendret(false);
    return true;
}

void TBudgetside::gemGitterIFil(const QStringList& linjer, const QString& forslag) {
    const QString filnavn = VaelgEksportfil(this, forslag);
    if (filnavn.isEmpty()) return;
    try {
        const Timeglas timeglas;
        GemLinjerIFil(linjer, filnavn);
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TBudgetside::EksporterBudget() {
    if (!rettetCelleGodkendt()) return;
    // The flag is raised in case the budget writes to its cells while it builds the lines; such a
    // write must not mark the page as changed.
    m_fylder = true;
    const QStringList linjer = m_budget.Eksportlinjer();
    m_fylder = false;
    gemGitterIFil(linjer, txt::Budget());
}

void TBudgetside::GemLikviditetsprognose() {
    // Row 0 goes along, so the file starts with the headings. The rows are those in the grid; the
    // forecast is not computed again first.
    QList<QStringList> raekker;
    for (int r = 0; r < m_prognose.rowCount(); ++r)
        raekker << m_prognose.rowTexts(r);
    gemGitterIFil(GitterEksportlinjer(raekker), txt::LikviditetsprognoseFilnavn());
}

void TBudgetside::OpdaterLikviditetsprognose() {
    if (!aaben()) return;
    const Timeglas timeglas;
    std::vector<TLikviditetskonto> konti;
    // Every account is read on its own: a damaged posting file is told, the others still show.
    QStringList fejl;
    for (const KontoPost& k : m_egenskaber.LiquidityPrognoseAccounts) {
        // An account whose number cannot be read as an integer stays in the list with a balance of
        // 0 and gives no message.
        TLikviditetskonto konto{k.navn, 0};
        if (const std::optional<qint64> nr = TryParseInteger(k.nummer)) {
            try {
                konto.saldo = KontoSaldo(mappe(), *nr, m_egenskaber.Slut);
            } catch (const KvistError& e) {
                // Accounts that fail with the same text give one message: three accounts stopped
                // by one damaged file are told once.
                if (!fejl.contains(e.message())) fejl << e.message();
            }
        }
        konti.push_back(konto);
    }
    const QString basis = m_kroge.Basisvaluta();
    const QList<QStringList> raekker = Likviditetsprognose(m_salg, m_koeb, konti, Now(), basis);
    m_prognose.beginUpdate();
    m_prognose.setRowCount(int(raekker.size()));
    for (int r = 0; r < raekker.size(); ++r)
        m_prognose.setRowTexts(r, raekker[r]);
    m_prognose.endUpdate();
    for (int k = 1; k < kPrognoseKolonner; ++k)
        isgLiqPrognose->Column(k).Title().setCaption(m_prognose.cell(k, 0));
    // Every column as wide as its widest text and a little more.
    const QFontMetrics fm(isgLiqPrognose->font());
    // The widths start from the default each time, so a column can become narrower again after a
    // new forecast. With a default of 64 and a widest text of 90 the column gets 110.
    for (int k = 0; k < kPrognoseKolonner; ++k) {
        int bredde = isgLiqPrognose->DefaultColWidth();
        for (int r = 0; r < m_prognose.rowCount(); ++r)
            bredde = std::max(bredde, fm.horizontalAdvance(m_prognose.cell(k, r)) + 20);
        isgLiqPrognose->setColWidths(k, bredde);
    }
    isgLiqPrognose->Invalidate();
    // The faults are told last and in one box, when the grid already shows the accounts that could
    // be read.
    if (!fejl.isEmpty()) svarer().Besked(fejl.join(QStringLiteral("\n\n")), txt::Fejl(), MB_OK | MB_ICONERROR);
}

} // namespace kvist
