// The main window's pages built: the page bar, each page with what the window gives it, the
// journal's posting and check contexts, and the pages' contents.
#include "shell/forms/frm_kvist.h"

#include "cases_calendar/file_damage.h"
#include "cases_calendar/forms/frm_kal.h"
#include "shell/forms/frm_kvist_udskrift.h"
#include "shell/forms/eliding_label.h"
#include "shell/forms/page_pictures.h"

#include "foundation/controls/impstringgrid.h"

#include <QFileInfo>
#include <QTreeWidget>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/cases.h"
#include "foundation/log.h"
#include "foundation/record_lists.h"
#include "cards_items/card_balances.h"
#include "cards_items/card_groups.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/frm_varer.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/forms/documents_page.h"
#include "foundation/app_info.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/error_panel.h"
#include "ledger/journal_tools.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/frm_bilagsnr.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/frm_ubalance.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/overview_page.h"
#include "ledger/forms/vat_panel.h"
#include "ledger/forms/reconciliation_panel.h"
#include "ledger/journal_check.h"
#include "ledger/journal_links.h"
#include "ledger/lookups.h"
#include "ledger/posting_engine.h"
#include "lifecycle/close_set.h"
#include "lifecycle/late_entries.h"
#include "lifecycle/next_year_commands.h"
#include "lifecycle/next_year_services.h"
#include "lifecycle/next_year_texts.h"
#include "lifecycle/forms/frm_aabn.h"
#include "lifecycle/forms/frm_afslut.h"
#include "lifecycle/forms/frm_e.h"
#include "lifecycle/open_set.h"
#include "lifecycle/year_end_texts.h"
#include "platform/gui/access_keys.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/program_icon.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/frm_rapport.h"
#include "sets/control_file.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "reports/printout_output.h"
#include "shell/colour_scheme.h"
#include "shell/coming_page_rules.h"
#include "shell/field_help.h"
#include "shell/folders.h"
#include "platform/gui/message_boxes.h"
#include "ledger/journal_documents.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/news_page.h"
#include "shell/news_page_load.h"
#include "shell/info_line.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/reminder_program.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "shell/program_version.h"
#include "shell/shell_texts.h"
#include "shell/start_sequence.h"
#include "shell/window_layout.h"

namespace kvist {

namespace {

// A text of a bar with its shadow, a copy one pixel lower right drawn beneath it, both in the cell
// (0, kolonne) of the bar's grid: the text's label, then the shadow's.
std::pair<TEliderendeEtiket*, TEliderendeEtiket*> tekstMedSkygge(QGridLayout* g, int kolonne, const char* navn,
                                                                 const char* skyggenavn) {
    QWidget* bjaelke = g->parentWidget();
    auto* skygge = new TEliderendeEtiket(bjaelke);
    skygge->setObjectName(QString::fromLatin1(skyggenavn));
    skygge->setContentsMargins(1, 1, 0, 0);
    auto* tekst = new TEliderendeEtiket(bjaelke);
    tekst->setObjectName(QString::fromLatin1(navn));
    tekst->setContentsMargins(0, 0, 1, 1);
    g->addWidget(skygge, 0, kolonne);
    g->addWidget(tekst, 0, kolonne);
    tekst->raise();
    return {tekst, skygge};
}

// The column of the pages inside their scroll area. A page with a wrapped text reports a height for
// every width; the scroll area would then give the page its preferred height and scroll where its
// panels could give way. The column keeps to the pages' minimum heights instead.
class TSidekolonne : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

void TfrmKvist::opretSider() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("panKlient"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The page bar: one check button per page, one of them down at a time.
    cbPage = new QFrame(central);
    cbPage->setObjectName(QStringLiteral("cbPage"));
    cbPage->setFrameShape(QFrame::StyledPanel);
    auto* pageColumn = new QVBoxLayout(cbPage);
    pageColumn->setContentsMargins(2, 2, 2, 2);
    tbPage = new QToolBar(cbPage);
    tbPage->setObjectName(QStringLiteral("tbPage"));
    tbPage->setOrientation(Qt::Vertical);
    tbPage->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pageColumn->addWidget(tbPage);
    pageColumn->addStretch(1);
    m_sideGruppe = new QButtonGroup(this);
    m_sideGruppe->setExclusive(true);
    for (int p = 0; p < AntalSider; ++p) {
        auto* button = new QToolButton(tbPage);
        button->setObjectName(QStringLiteral("btnP%1").arg(p));
        button->setCheckable(true);
        button->setProperty("tag", p);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(34);
        m_sideGruppe->addButton(button, p);
        tbPage->addWidget(button);
        m_sideknapper[p] = button;
        connect(button, &QToolButton::clicked, this, [this, p] { VisSide(p, true); });
    }
    row->addWidget(cbPage);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 1);

    tabPage = new QTabBar(central);
    tabPage->setObjectName(QStringLiteral("tabPage"));
    tabPage->setExpanding(false);
    tabPage->setDrawBase(true);
    connect(tabPage, &QTabBar::currentChanged, this, &TfrmKvist::tabPageChange);
    column->addWidget(tabPage);

    // Title bar of the current page.
    txbTop = new QFrame(central);
    txbTop->setObjectName(QStringLiteral("txbTop"));
    txbTop->setFixedHeight(30);
    auto* top = new QGridLayout(txbTop);
    top->setContentsMargins(10, 0, 10, 0);
    top->setHorizontalSpacing(6);
    // The page's picture, then the title and a darker copy one pixel lower right, drawn beneath it;
    // the find box of the list pages takes the bar's right end (opretSidehjaelp). A title longer
    // than the room left ends in "…" rather than running under the find box or widening the window.
    imgTitel = new QLabel(txbTop);
    imgTitel->setObjectName(QStringLiteral("imgTitel"));
    imgTitel->setFixedSize(20, 20);
    top->addWidget(imgTitel, 0, 0, Qt::AlignVCenter);
    std::tie(lblTitel, lblTitelSkygge) = tekstMedSkygge(top, 1, "lblTitel", "lblTitelSkygge");
    QFont titleFont = lblTitel->font();
    titleFont.setPointSize(11);
    titleFont.setBold(true);
    lblTitel->setFont(titleFont);
    lblTitelSkygge->setFont(titleFont);
    top->setColumnStretch(1, 1);
    column->addWidget(txbTop);

    // Info line: the text and a shadow copy one pixel lower right, drawn beneath it.
    txbInfo = new QFrame(central);
    txbInfo->setObjectName(QStringLiteral("txbInfo"));
    txbInfo->setFixedHeight(22);
    auto* info = new QGridLayout(txbInfo);
    info->setContentsMargins(10, 0, 10, 0);
    // A long line ends in "…" rather than widening the window.
    const auto [infotekst, infoskygge] = tekstMedSkygge(info, 0, "lblInfo", "lblInfoSkygge");
    infotekst->SaetMaksLinjer(3);
    infoskygge->SaetMaksLinjer(3);
    lblInfo = infotekst;
    lblInfoSkygge = infoskygge;
    column->addWidget(txbInfo);

    // The page panels fill the rest; only the current one is visible. The buttons get the pages'
    // names. A page that needs more room than the window has scrolls: no page's content sets the
    // window's size, so every page is whole at the window's one minimum size.
    auto* rulle = new QScrollArea(central);
    rulle->setObjectName(QStringLiteral("srlSider"));
    rulle->setFrameShape(QFrame::NoFrame);
    rulle->setWidgetResizable(true);
    rulle->setFocusPolicy(Qt::NoFocus);
    m_siderPanel = new QWidget(rulle);
    m_siderPanel->setObjectName(QStringLiteral("panSider"));
    opretSiderne();
    for (int p = 0; p < AntalSider; ++p)
        m_sideknapper[p]->setText(m_sider[size_t(p)]->Navn());
    rulle->setWidget(m_siderPanel);
    column->addWidget(rulle, 1);
    setCentralWidget(central);
}

// The overview page over the open set; the window gives it its info line, key hints and rules.
TSide* TfrmKvist::overbliksside() {
    TOverbliksKroge kroge;
    kroge.Infolinje = [this](const TOverbliksInfo& i) {
        const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
        if (i.top5)
            return Top5Infolinje(i.top5Caption,
                                 i.debKredNr ? DebKredTekst(i.debKredNr, i.kreditor) : QStringLiteral("-"));
        if (i.valgt >= 0)
            return OverblikInfolinje(OverblikPrefix(i.valgtCaption, i.valgtNavn),
                                     TryParseAmount(i.valgtSaldo).value_or(0), i.periode, e.Start, e.Slut, Today());
        return OverblikInfolinje(OverblikPrefixIAlt(), OverblikSum(i.raekker), i.periode, e.Start, e.Slut, Today());
    };
    kroge.FeltHjaelp = [](TOverbliksFokus f) {
        const HjaelpFokus h = f == TOverbliksFokus::StartSlutKonto ? HjaelpFokus::StartSlutKonto
                              : f == TOverbliksFokus::TalEllerMoms ? HjaelpFokus::TalEllerMoms
                              : f == TOverbliksFokus::Liste        ? HjaelpFokus::OverblikListe
                                                                   : HjaelpFokus::Andet;
        return FeltHjaelpTekst({3, h});
    };
    kroge.Regler = [](const TProgramTilstand& p, bool vist, bool top5, TRegler& r) {
        OverbliksideRegler(p, vist, {.Top5FokusMedValg = top5}, r);
    };
    kroge.VisKontokort = [this](qint64 konto) { VisKontokort(konto); };
    kroge.VisTop5Konto = [this](quint32 kortnr, const QString& navn, bool kreditor) {
        VisDebKredKonto(kortnr, navn, kreditor ? 2 : 1, 0);
    };
    kroge.GemListeIFil = [this](const QAbstractItemView* liste, const QString& navn) {
        GemListevisningIFil(this, liste, navn);
    };
    auto* side = new TOverbliksside(m_regnskab.Kontoplanen, m_regnskab.Egenskaber, m_regnskab.Tilstand,
                                    m_regnskab.Kort.KortListe, m_regnskab.Salgsbilag, m_regnskab.Koebsbilag,
                                    [this] { return m_regnskab.Aaben; }, std::move(kroge), m_siderPanel);
    side->BrugDagssummer(&m_regnskab.Dagssummer);
    const auto handling = [this](const char* navn) { return findChild<QAction*>(QString::fromLatin1(navn)); };
    side->BrugVisninger(handling("actDiagram"), handling("actVisTal"), handling("actVisTop5"),
                        handling("actVisTommeMd"));
    // The VAT panel's button works the journal page's settlement command.
    side->MomsPanel()->BindOpdaterHandling(handling("actOpdaterMomskonti"));
    // "Momsopsætning..." opens the properties on their VAT tab (the third).
    side->MomsPanel()->VisMomsopsaetning = [this] { return visEgenskaber(2); };
    return side;
}

void TfrmKvist::udfyldBogfoeringsKroge(TBogfoeringsKontekst& k) {
    k.Statustekst = [this](const QString& tekst) { m_statusPaneler[0]->setText(tekst); };
    k.KontoplanGenindlaest = [this] { m_kontoplanListe->saetIngenMoms(m_regnskab.Tilstand.IngenMoms); };
    k.SamlekontoForDebKredNr = [this](quint32 nr) {
        return SamlekontoForDebKredNr(m_regnskab.Kort.KortListe, m_regnskab.IniListe, nr);
    };
    // A posted debtor or creditor line moves its card's balance; the cards are written at the
    // next idle moment.
    k.OpdaterKortSaldo = [this](quint32 nr, qint64 beloeb) {
        if (OpdaterKortSaldo(m_regnskab.Kort, nr, beloeb)) MarkerKartotekAendret(true);
    };
    // A posted line with a case moves the case's totals in the open case list.
    k.TilfoejSagsbevaegelse = [this](qint32 sag, qint64 beloeb) {
        try {
            TilfoejSagsbevaegelse(m_regnskab.Mappe(), m_regnskab.Sager, static_cast<quint32>(sag), false, beloeb,
                                  Now());
        } catch (const KvistError& e) {
            // The totals moved; only the stamp of the update in status.dat is missing.
            LogFejl(e.message());
        }
        MarkerSagerAendret();
    };
}

TBogfoeringsKontekst TfrmKvist::KladdensBogfoeringsKontekst() {
    // The set's own journal, chart, properties, state, documents and password.
    TBogfoeringsKontekst k = BogfoeringsKontekst(m_regnskab, AktivBeskedSvarer());
    // The page's own check, so its errors stand in the list under the grid.
    k.TjekKladde = [this](QString& fremtidige, QString& advarsler) {
        const bool ok = m_frmKladde->TjekKladde();
        fremtidige = m_frmKladde->FremtidigeDatoer;
        advarsler = m_frmKladde->KladdeAdvarsler;
        return ok;
    };
    udfyldBogfoeringsKroge(k);
    // The lines a refusal names (a declined warning, an amount out of range) stand in the error
    // list under the grid, where a click moves to them, and are marked "*n" in the grid.
    k.VisFejllinjer = [this](const QString& tekst) {
        QStringList fejl;
        TilfoejFejllinjer(fejl, tekst);
        m_frmKladde->FejlPanel()->VisFejl(fejl);
        MarkerFejlLinjer(tekst, m_regnskab.Kladde.Celler());
    };
    k.OpdaterOversigt = [this] {
        if (auto* o = findChild<TOverbliksside*>()) o->OpdaterOverblik();
    };
    k.AfstemningskontiBogfoert = [this] { m_kladdeside->AfstemningskontiBogfoert(); };
    k.Kladdeudskrift = [this] { return BogfoertKladdeudskrift(); };
    // The hourglass is the page's own (its "Bogfør" puts it back however the run ends). The
    // invoices a run settled need no hook of their own: after "Bogfør" every page takes the set
    // afresh (regnskabSkiftet), the documents page with their new remainders and states.
    return k;
}

TKladdeTjekKontekst TfrmKvist::KladdensTjekKontekst() {
    TKladdeTjekKontekst k = KladdeTjekKontekst(m_regnskab);
    // A case number must be one of the open case list, also of a case not written yet.
    k.SagFindes = [this](qint64 sag) { return SagFindes(m_regnskab.Sager, sag); };
    // An invoice settled in the linked next year is not settled here a second time.
    if (m_regnskab.Tilstand.NytAarTilknyttet)
        k.ErBilagUdlignetINytAar = [this](qint64 fakturanr, bool salg, qint64 beloeb) {
            return ErBilagUdlignetINytAar(m_regnskab.Tilstand, fakturanr, salg, beloeb, AktivBeskedSvarer());
        };
    return k;
}

void TfrmKvist::opretSiderne() {
    // The journal's posting reads the open set's chart, properties and documents, and its password.
    m_kladdeside = new TKassekladdeside(
        m_regnskab.Kladde, m_regnskab.Kontoplanen, m_regnskab.Egenskaber, m_regnskab.Tilstand,
        [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); },
        [this] { return m_regnskab.Aaben; },
        [this] { return KladdensBogfoeringsKontekst(); },
        this, m_siderPanel);
    m_kladdeside->Kroge.BilagOpslag = [this] {
        TKassekladdeside::TBilagOpslag o{&m_regnskab.Salgsbilag, &m_regnskab.Koebsbilag, [this](quint32 nr) {
                                             return SamlekontoForDebKredNr(m_regnskab.Kort.KortListe,
                                                                           m_regnskab.IniListe, nr);
                                         },
                                         &m_regnskab.Bilagstekster, [this](const TFakturaRec& rec) {
                                             TBilagsKroge editor;
                                             udfyldFakturaKroge(editor);
                                             editor.RedigerBilag(rec, false);
                                         },
                                         BilagvalgBillede, BilagRaekkeBilledeStoerrelse()};
        o.Sortering = &m_fakturavalgSortering;
        return o;
    };
    m_kladdeside->Kroge.KortListe = [this] { return &m_regnskab.Kort.KortListe; };
    m_kladdeside->Kroge.VaelgDebKred = [](QWidget* parent, bool kreditorer) {
        return VaelgKort(parent, kreditorer ? KraevetKreditor : KraevetDebitor);
    };
    // "Gem i fil..." on the journal page: the open journal as comma text or a workbook.
    m_kladdeside->Kroge.GemIFil = [this] { UdskrivKladde(this, KladdeKilde()); };
    m_kladdeside->Kroge.RedigerStandardtekster = [this] {
        m_egenskaberFane = 3;
        findChild<QAction*>(QStringLiteral("actEgenskaber"))->trigger();
        m_egenskaberFane = 0;
    };
    auto* kontoplanside = new TKontoplanside(m_regnskab.Kontoplanen, m_regnskab.Kladde, m_regnskab.Egenskaber,
                                             m_regnskab.Tilstand, m_siderPanel);
    connect(kontoplanside, &TKontoplanside::afstemningskontiAendret, m_kladdeside,
            &TKassekladdeside::IndlaesAfstemningskonti);
    // The card groups sum on the account under its new number ("ini.dat" is written when the set is saved).
    kontoplanside->Kroge.KontonummerAendret = [this](const QString& gammeltNr, const QString& nytNr) {
        FlytSamlekonto(m_regnskab.IniListe, gammeltNr, nytNr);
    };
    m_kontoplanListe = kontoplanside->Liste();
    m_glimtvisside = new TGlimtvisside(m_siderPanel);
    // With the news browser focused, Ctrl+O still opens the start dialog.
    connect(m_glimtvisside, &TGlimtvisside::aabnRegnskab, this, [this] {
        if (QAction* aabn = findChild<QAction*>(QStringLiteral("actAabn"))) aabn->trigger();
    });
    // The ten pages in their fixed order; the page number is the place.
    m_sider = {
        m_glimtvisside,
        m_kladdeside,
        kontoplanside,
        overbliksside(),
        // The card, item, case and activity lists count what they show.
        opretKartoteksside(),
        opretBilagsside(),
        opretVareside(),
        opretSagsside(),
        opretAktivitetsside(),
        opretBudgetside(),
    };
    m_titelbilleder = {
        Sidebillede(TSidebillede::Nyheder),  Sidebillede(TSidebillede::Kladde),
        Sidebillede(TSidebillede::Kontoplan), Sidebillede(TSidebillede::Overblik),
        Sidebillede(TSidebillede::Kartotek), Sidebillede(TSidebillede::Bilag),
        Sidebillede(TSidebillede::Varer),    Sidebillede(TSidebillede::Sager),
        Sidebillede(TSidebillede::Aktiviteter), Sidebillede(TSidebillede::Budget),
    };
    auto* stack = new TSidekolonne(m_siderPanel);
    stack->setContentsMargins(0, 0, 0, 0);
    for (TSide* side : m_sider) {
        side->setAutoFillBackground(true);
        side->setBackgroundRole(QPalette::Base);
        side->setVisible(false);
        stack->addWidget(side);
        m_sideRegler.push_back(
            [side](const TProgramTilstand& p, bool vist, TRegler& r) { side->Handlingsregler(p, vist, r); });
    }
}

void TfrmKvist::opretSideindhold() {
    // The journal page: journal choice and grid over the window's journal.
    m_frmKladde = m_kladdeside->Form();
    m_frmKladde->BindGemAction(findChild<QAction*>(QStringLiteral("actGem")));
    m_frmKladde->IndlaesIndstillinger(RegIni());
    forbindSager();
    // The journal check and posting read the open set's chart, properties and documents.
    m_frmKladde->Kroge.TjekKontekst = [this] { return KladdensTjekKontekst(); };
    // The pages' own actions work wherever the focus is in the window; one window action per page,
    // named "actVindue" and the page button's caption without blanks.
    for (int p = 0; p < AntalSider; ++p) {
        TSide* side = m_sider[size_t(p)];
        for (QAction* a : side->Handlinger()) {
            addAction(a);
            m_handlinger.append(a);
        }
        // The pop-up menus of the list pages' trees and lists open from the keyboard too.
        if (side->HarFindboks())
            for (QAbstractItemView* v : side->findChildren<QAbstractItemView*>())
                if (v->contextMenuPolicy() == Qt::CustomContextMenu) TastaturMenu(v);
        const QString caption = side->Navn();
        const QString navn = QStringLiteral("actVindue") + QString(caption).remove(QLatin1Char(' '));
        m_vinduer[p] = nyHandling(navn.toLatin1().constData(), caption.trimmed(), {}, true);
        m_vinduer[p]->setData(p);
        connect(m_vinduer[p], &QAction::triggered, this, [this, p] { VisSide(p, true); });
        connect(side, &TSide::visSide, this, [this](int s) { VisSide(s, true); });
        connect(side, &TSide::naesteSide, this, [this] { VisSide((m_aktivSide + 1) % AntalSider, true); });
    }
}

} // namespace kvist
