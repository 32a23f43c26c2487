#include "shell/forms/frm_kvist.h"

#include "cases_calendar/file_damage.h"
#include "cases_calendar/forms/frm_kal.h"
#include "shell/forms/frm_kvist_udskrift.h"
#include "shell/forms/eliding_label.h"
#include "shell/forms/page_pictures.h"

#include "foundation/controls/display_controls.h"
#include "foundation/controls/impstringgrid.h"

#include <algorithm>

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
#include <QVBoxLayout>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/cases.h"
#include "foundation/log.h"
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
#include "ledger/forms/frm_samlekonti.h"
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
#include "platform/gui/figure_widths.h"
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
#include "shell/forms/help_key.h"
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

const QString kStart = QStringLiteral("Start");

// The room the window's screen has for its inside: the screen's free area without the frame.
QSize skaermrum(const QWidget& vindue) {
    const QScreen* s = vindue.screen() ? vindue.screen() : QGuiApplication::primaryScreen();
    if (!s) return {};
    return s->availableGeometry().marginsRemoved(Vinduesramme(vindue)).size();
}

// The page "Faste konti" of the set properties.
constexpr int kFasteKontiFane = 1;

// View choices kept in the settings (read at start, written at close). A choice that shows or hides
// a panel works wherever the window has that panel (found by its name, with its splitter).
struct VisningDef {
    const char* navn;
    QString (*caption)();
    const char* genvej;
    const char* sektion;
    const char* vaerdi;
    const char* panel = nullptr;
    const char* splitter = nullptr;
};

const VisningDef kVisninger[] = {
    {"actAfstem", txt::ActAfstemningskonti, "Alt+F7", "Start", "Afstemningskonti"},
    {"actDiagram", txt::ActSoejlediagram, "Ctrl+F7", "Start", "Diagram", "panDiagram"},
    {"actVisTal", txt::ActVisTal, "", "Start", "VisTal", "panTal", "splTal"},
    {"actVisTop5", txt::ActTop5, "", "Start", "VisTop5", "panTop5", "splTop5"},
    {"actVisTommeMd", txt::ActVisTommeKonti, "", "Start", "VisTommeMd"},
    {"actVisDatablad", txt::ActVisDatablad, "", "Kartotek", "VisDatablad", "srlDatablad", "splDatablad"},
    {"actVisGrupper", txt::ActVisGrupper, "", "Kartotek", "VisGrupper", "panGrupper", "splGrupper"},
    {"actVisVaregrupper", txt::ActVisVaregrupper, "", "Kartotek", "VisVareGrupper", "panVaregrupper", "splVarer"},
    {"actVisGrpSager", txt::ActVisSagsgrupper, "", "Sager", "VisGrpSager", "panGrpSager", "splSager"},
};

QString uden(const QString& caption, const QString& what) {
    QString text = caption;
    const int at = text.indexOf(what);
    if (at >= 0) text.remove(at, what.size());
    return text;
}

QString farveCss(const QColor& c) {
    return c.name(QColor::HexRgb);
}

} // namespace

TfrmKvist::TfrmKvist(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmKvist"));
    setWindowTitle(txt::Produktnavn());

    // The settings object is opened here when nothing has opened it yet.
    RegIni();
    SaetUdskriftTjenester(m_regnskab);
    m_valutaTjeneste.Basisvaluta = [] { return ProgrammetsBasisvaluta(); };
    m_valutaTjeneste.LaeseFil = [] { return ValutaFil(); };
    m_valutaTjeneste.SkriveFil = [] { return BrugerValutaFil(); };
    // A rate kept while the settings dialog holds the table: the dialog shows it too.
    m_valutaTjeneste.TabelGemt = [] {
        if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) indstil->ValutaerAendret();
    };
    SetFormFonts(this);
    // F1 in every window of the program, the dialogs without a help command of their own included.
    InstallerHjaelpetast(this);

    opretHandlinger();
    opretRapporthandlinger();
    opretPeriferiHandlinger();
    opretSider();
    opretSideindhold();
    opretMenuer();
    opretVaerktoejslinje();
    opretStatuslinje();
    opretSideHandlinger();
    opretUdskriftHandlinger();
    opretBetalingsHandlinger();
    opretEBilagHandlinger();
    opretListeudskrifter();
    opretEtiketOgEksportHandlinger();
    opretEmailHandling();
    opretKontokort();
    opretDebKredKonto();
    opretAktivitetsmenu();
    opretKalenderhandling();
    opretPosterHandlinger();
    // One minimum size for every page: the pages scroll inside it, the frame's parts give way. On
    // a screen smaller than 800 x 600 it is what the screen holds inside the frame.
    setMinimumSize(MindsteVinduesstoerrelse(skaermrum(*this)).expandedTo(minimumSizeHint()));

    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->size().width() > 800) {
        QFont bold = lblInfo->font();
        bold.setBold(true);
        lblInfo->setFont(bold);
        lblInfoSkygge->setFont(bold);
    }
    SaetFarveskema(int(RegIni().readInteger(kStart, QStringLiteral("Farveskema"), 1)));
    globals().LaastKolonneFarve = palette().color(QPalette::Button);

    BestemMapper();

    // A new window starts with no set open: the program-wide flags and lists start cleared.
    Globals& g = globals();
    m_regnskab.Tilstand.TidligereSalgsbilagIndlaest = false;
    m_regnskab.Tilstand.TidligereKoebsbilagIndlaest = false;
    m_regnskab.Tilstand.IngenMoms = false;
    m_regnskab.Tilstand.Skrivebeskyttet = false;
    g.GendannelseIGang = false;

    IndlaesLayout();
    // The collective-account pickers' "Tilføj..." opens the set properties on "Faste konti".
    SaetTilfoejSamlekonto([this](QWidget*) { return visEgenskaber(kFasteKontiFane); });
    // "Afstemningskonti" (Alt+F7) shows and hides the journal's reconciliation panel, whose "Luk"
    // takes the check mark off; the choice is kept with the window's layout.
    if (QAction* afstem = findChild<QAction*>(QStringLiteral("actAfstem"))) {
        TAfstemPanel* panel = m_kladdeside->AfstemPanel();
        panel->setVisible(afstem->isChecked());
        connect(afstem, &QAction::toggled, panel, &QWidget::setVisible);
        connect(panel, &TAfstemPanel::lukket, afstem, [afstem] { afstem->setChecked(false); });
    }
    // The other view choices show and hide their panel and its splitter, where the window has them.
    for (const VisningDef& v : kVisninger) {
        if (!v.panel) continue;
        QAction* a = findChild<QAction*>(QString::fromLatin1(v.navn));
        const auto vis = [this, v](bool vist) {
            if (auto* panel = findChild<QWidget*>(QString::fromLatin1(v.panel))) panel->setVisible(vist);
            if (!v.splitter) return;
            if (auto* splitter = findChild<QWidget*>(QString::fromLatin1(v.splitter))) splitter->setVisible(vist);
        };
        vis(a->isChecked());
        connect(a, &QAction::toggled, this, vis);
    }
    // A damaged calendar, reminder, note or check-list file is named, and the user chooses.
    TjekKalenderfiler(AktivBeskedSvarer());
    // A currency code written twice in the currency table is named, and the user chooses.
    TjekValutafil(ValutaFil(), BrugerValutaFil(), AktivBeskedSvarer());
    try {
        IndlaesKalender();
    } catch (const KvistError& e) {
        // The program runs on with an empty calendar; the file itself is left as it is.
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONWARNING);
    }
    SaetHints();
    opretSidehjaelp();
    opretSoegeVilkaarKnap();
    bygFaneblade();
    VisFaneblade(RegIni().readBool(kStart, QStringLiteral("Faneblade"), false));
    // The pop-up menus of the window and its pages give their entries access keys as the main
    // menus do.
    for (QMenu* m : findChildren<QMenu*>())
        GivAdgangstaster(m);
    VisSide(0, false);
}

TfrmKvist::~TfrmKvist() {
    FrigivUdskriftTjenester();
    delete m_tomgangsFilter;
    frigivSidehjaelp();
    SaetKortvalgKontekst({});
    SaetTilfoejSamlekonto({});
    if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) indstil->SaetAabentRegnskab(nullptr);
    // The shared lists, everything of the open set and the settings object go with the window.
    Kalenderliste().Aftaler.clear();
    FrigivRegIni();
}

QStringList TfrmKvist::VisningerMedPanel() const {
    QStringList navne;
    for (const VisningDef& v : kVisninger)
        if (v.panel && findChild<QWidget*>(QString::fromLatin1(v.panel))) navne << QString::fromLatin1(v.navn);
    return navne;
}

QAction* TfrmKvist::nyHandling(const char* navn, const QString& caption, const QKeySequence& key,
                               bool aktiv) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(navn));
    if (!key.isEmpty()) action->setShortcut(key);
    action->setEnabled(aktiv);
    addAction(action); // shortcuts work wherever the focus is in the window
    m_handlinger.append(action);
    return action;
}

void TfrmKvist::opretHandlinger() {
    // File and set commands; their dialogs come with the set and settings parts of the program.
    nyHandling("actNy", txt::ActNy(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The start dialog in its three menu modes.
    QAction* actNytRegnskab = nyHandling("actNytRegnskab", txt::ActNytRegnskab(), {}, true);
    connect(actNytRegnskab, &QAction::triggered, this, [this] { VisAabnDialog(AabnNyt); });
    QAction* actAabn = nyHandling("actAabn", txt::ActAabnRegnskab(), {}, true);
    connect(actAabn, &QAction::triggered, this, [this] {
        // Only from the main window itself, not while another window of the program is active.
        if (QApplication::activeModalWidget()) return;
        VisAabnDialog(AabnAabn);
    });
    QAction* actSletRegnskab = nyHandling("actSletRegnskab", txt::ActSletRegnskab(), {}, true);
    connect(actSletRegnskab, &QAction::triggered, this, [this] { VisAabnDialog(AabnSlet); });
    nyHandling("actUdskriv", txt::ActUdskriv());
    QAction* actEgenskaber = nyHandling("actEgenskaber", txt::ActEgenskaberForRegnskab(),
                                        QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    // Properties stored change the reconciliation accounts' balances; a dialog cancelled changes
    // nothing, so the pages stay as they are (their lists and stored layout untouched).
    connect(actEgenskaber, &QAction::triggered, this, [this] {
        if (!visEgenskaber(m_egenskaberFane)) return;
        regnskabSkiftet();
        OpdaterStatuslinje();
    });
    QAction* actIndstillinger = nyHandling("actIndstillinger", txt::ActIndstillinger(),
                                           QKeySequence(QStringLiteral("Ctrl+Shift+I")), true);
    connect(actIndstillinger, &QAction::triggered, this, [this] { VisIndstillinger(false); });
    // Year end: the following year, kept linked or with this year closed.
    for (const bool afslut : {false, true}) {
        QAction* a = afslut ? nyHandling("actAfslutRegnskab", txt::ActAfslutRegnskab())
                            : nyHandling("actCreateAccountNextYear", txt::ActOpretNytRegnskabsaar());
        connect(a, &QAction::triggered, this, [this, afslut] {
            if (!m_regnskab.Aaben) return;
            m_frmKladde->AfslutKladdecelle();
            try {
                // The backup asked before the year end is the backup dialog of the open set.
                TAfslutOmgivelser omgivelser;
                omgivelser.sikkerhedskopi = [this] { return !OpretSikkerhedskopi(buFileVer5).isEmpty(); };
                KoerAfslutHandling(this, m_regnskab, afslut, omgivelser);
            } catch (const AbortError&) {
            } catch (const KvistError& e) {
                VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
            OpdaterHandlinger();
            OpdaterStatuslinje();
        });
    }
    opretBackupHandlinger();
    QAction* actOpretSystemBU = nyHandling("actOpretSystemBU", txt::ActOpretSystemBU(), {}, true);
    connect(actOpretSystemBU, &QAction::triggered, this, [this] { VisSystemsikkerhedskopi(0); });
    QAction* actGendanSystemBU = nyHandling("actGendanSystemBU", txt::ActGendanSystemBU(), {}, true);
    connect(actGendanSystemBU, &QAction::triggered, this, [this] { VisSystemsikkerhedskopi(1); });
    QAction* actOpretSystemBUEmail = nyHandling("actOpretSystemBUEmail", txt::ActOpretSystemBUEmail(), {}, true);
    connect(actOpretSystemBUEmail, &QAction::triggered, this, [this] { SendSystemsikkerhedskopi(); });
    // The linked next year: brought up to date, or given the late entries of a closed year.
    QAction* actOpdaterNytAar = nyHandling("actUpdateAccountNextYear", txt::TitelOpdaterNytRegnskabsaar());
    connect(actOpdaterNytAar, &QAction::triggered, this, [this] {
        if (!m_regnskab.Aaben) return;
        m_frmKladde->AfslutKladdecelle();
        OpdaterNytRegnskabsaar(m_regnskab, globals().DataMappe, AktivBeskedSvarer(),
                               [](const QString& mappe) { return AutoBackup(mappe); });
    });
    QAction* actEfterposter = nyHandling("actEfterposter", txt::ActOverfoerEfterposteringer());
    connect(actEfterposter, &QAction::triggered, this, [this] {
        if (!m_regnskab.Aaben) return;
        OverfoerEfterposteringer(m_regnskab, globals().DataMappe, AktivBeskedSvarer());
    });
    QAction* actGem =
        nyHandling("actGem", QStringLiteral("&Gem kladde"), QKeySequence(QStringLiteral("Ctrl+S")));
    connect(actGem, &QAction::triggered, this, [this] {
        if (!m_regnskab.Aaben) return;
        m_frmKladde->AfslutKladdecelle();
        try {
            m_regnskab.Kladde.GemKladde(AktivBeskedSvarer());
        } catch (const AbortError&) {
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        OpdaterSidetitel();
    });
    actAfslut = nyHandling("actAfslut", txt::ActAfslut(), {}, true);
    connect(actAfslut, &QAction::triggered, this, &QWidget::close);

    nyHandling("actSlet", txt::ActSlet(), QKeySequence(Qt::Key_F4));
    nyHandling("actEgenskaberGen", txt::ActEgenskaber(), QKeySequence(QStringLiteral("Alt+Return")));
    nyHandling("actOpdater", txt::ActOpdater(), QKeySequence(Qt::Key_F5));
    nyHandling("actKontokort", txt::ActKontokort(), QKeySequence(QStringLiteral("Alt+F5")));

    actFaneblade = nyHandling("actFaneblade", txt::ActFaneblade(), {}, true);
    actKnappanel = nyHandling("actKnappanel", txt::ActKnappanel(), {}, true);
    m_visningGruppe = new QActionGroup(this);
    for (QAction* a : {actFaneblade, actKnappanel}) {
        a->setCheckable(true);
        m_visningGruppe->addAction(a);
    }
    connect(actFaneblade, &QAction::triggered, this, [this] { VisFaneblade(true); });
    connect(actKnappanel, &QAction::triggered, this, [this] { VisFaneblade(false); });

    for (const VisningDef& v : kVisninger) {
        QAction* a = nyHandling(v.navn, v.caption(), QKeySequence(QString::fromLatin1(v.genvej)));
        a->setCheckable(true);
    }

    actNaesteVindue =
        nyHandling("actNaesteVindue", txt::ActNaesteVindue(), QKeySequence(QStringLiteral("Ctrl+Tab")), true);
    actForrigeVindue = nyHandling("actForrigeVindue", txt::ActForrigeVindue(),
                                  QKeySequence(QStringLiteral("Ctrl+Shift+Tab")), true);
    // Past the last page Ctrl+Tab goes round to the first, and back again.
    connect(actNaesteVindue, &QAction::triggered, this,
            [this] { VisSide((m_aktivSide + 1) % AntalSider, true); });
    connect(actForrigeVindue, &QAction::triggered, this,
            [this] { VisSide((m_aktivSide + AntalSider - 1) % AntalSider, true); });

    // Help topics come with the help texts; the about box is here.
    nyHandling("actHjaelp", txt::ActHjaelp(), QKeySequence(Qt::Key_F1));
    nyHandling("actGenveje", txt::ActTastaturgenveje());
    actOm = nyHandling("actOm", txt::ActOm(), {}, true);
    connect(actOm, &QAction::triggered, this, [this] {
        if (auto* about = qobject_cast<QDialog*>(m_about)) about->exec();
    });
}

void TfrmKvist::opretMenuer() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuMain"));
    auto handling = [this](const char* navn) { return findChild<QAction*>(QString::fromLatin1(navn)); };
    auto menu = [&](const char* navn, const QString& title, std::initializer_list<const char*> items) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QString::fromLatin1(navn));
        for (const char* item : items) {
            if (!item)
                m->addSeparator();
            else
                m->addAction(handling(item));
        }
        return m;
    };
    QMenu* filer = menu("mnuFiler", txt::MenuFiler(),
                        {"actNytRegnskab", "actAabn", "actSletRegnskab", "actGem", nullptr, "actUdskriv", nullptr,
                         "actEgenskaber", "actIndstillinger", nullptr, "actGetOrderWebshop", "actSendDataToWebshop", nullptr,
                         "actCreateAccountNextYear", "actAfslutRegnskab",
                         "actUpdateAccountNextYear", "actEfterposter", nullptr, "actAfslut"});
    // The imports come in a sub-menu before the printing.
    QMenu* importer = new QMenu(txt::MenuImport(), filer);
    importer->setObjectName(QStringLiteral("mnuImport"));
    for (const char* navn :
         {"actImportKladde", "actImportKontoplan", "actImportKartotek", "actImportVarer", "actImportFaktura"})
        importer->addAction(handling(navn));
    filer->insertMenu(handling("actUdskriv"), importer);
    // The backups in a sub-menu of their own, so every entry of "Filer" keeps a letter of its own.
    QMenu* sikkerhedskopi = new QMenu(QStringLiteral("Sikkerhedskopi"), filer);
    sikkerhedskopi->setObjectName(QStringLiteral("mnuSikkerhedskopi"));
    for (const char* navn : {"actOpretBU", "actOpretBUEmail", "actGendanBU", static_cast<const char*>(nullptr), "actOpretSystemBU",
                             "actOpretSystemBUEmail", "actGendanSystemBU"}) {
        if (navn)
            sikkerhedskopi->addAction(handling(navn));
        else
            sikkerhedskopi->addSeparator();
    }
    filer->insertMenu(handling("actAfslut"), sikkerhedskopi)->setObjectName(QStringLiteral("actSikkerhedskopi"));
    // The designers and the calculator, likewise.
    QMenu* vaerktoejer = new QMenu(QStringLiteral("Værktøjer"), filer);
    vaerktoejer->setObjectName(QStringLiteral("mnuVaerktoejer"));
    for (const char* navn : {"actDesigner", "actEtiketDesigner", "actCalc"})
        vaerktoejer->addAction(handling(navn));
    filer->insertMenu(handling("actGetOrderWebshop"), vaerktoejer)->setObjectName(QStringLiteral("actVaerktoejer"));
    filer->insertSeparator(handling("actGetOrderWebshop"));
    filer->insertSeparator(handling("actAfslut"));
    QMenu* kladde = menu("mnuKladde", QStringLiteral("&Kassekladde"),
         {"actNyKladde", "actAabnKladde", "actGemKladdeSom", "actSletKladde", nullptr, "actNyLinje",
          "actRemoveAllKladdeLines", nullptr, "actTjekKladde", "actSimulerBogfoering", "actBogfoer", nullptr,
          "actFakturaer", "actVaelgFakDebKredNr", "actVaelgFakPaaFritekst", "actFinanskonti", "actDebKonti",
          "actKredKonti", "actErstat", nullptr, "actIndsaetBilagsnr",
          "actBilagsnrserie", "actOpdaterBilagsnr", nullptr, "actOpdaterMomskonti"});
    // On the documents page "Bogfør" posts the marked documents: the page's own command stands in
    // the journal's place (the rules show one of the two).
    if (QAction* bilag = findChild<QAction*>(QStringLiteral("actBogfoerBilag"))) {
        const QList<QAction*> punkter = kladde->actions();
        const qsizetype i = punkter.indexOf(handling("actBogfoer"));
        kladde->insertAction(i >= 0 && i + 1 < punkter.size() ? punkter.at(i + 1) : nullptr, bilag);
    }
    // The cases page's carrying of last year's totals and the cards page's recount of the balances
    // sit by "Opdater", which recomputes on those pages too.
    menu("mnuRediger", txt::MenuRediger(),
         {"actSlet", "actEgenskaberGen", nullptr, "actKontokort", "actOpdater", "actOverfoerGlSagsSaldi",
          "actOpdaterSaldi"});
    QMenu* vis = menu("mnuVis", txt::MenuVis(), {"actFaneblade", "actKnappanel", nullptr});
    for (const VisningDef& v : kVisninger)
        vis->addAction(handling(v.navn));
    vis->addSeparator();
    vis->addAction(handling("actDetaljer"));
    vis->addAction(handling("actOversigt"));
    vis->addSeparator();
    vis->addAction(handling("actSkjulFejl"));
    QMenu* vindue = bar->addMenu(txt::MenuVindue());
    vindue->setObjectName(QStringLiteral("mnuVindue"));
    for (QAction* a : m_vinduer)
        vindue->addAction(a);
    vindue->addSeparator();
    vindue->addAction(actNaesteVindue);
    vindue->addAction(actForrigeVindue);
    opretRapportmenu(vindue);
    QMenu* hjaelp =
        menu("mnuHjaelp", txt::MenuHjaelp(), {"actHjaelp", "actGenveje", nullptr, "actNorvaneOnline", nullptr, "actOm"});
    hjaelp->insertAction(handling("actGenveje"), findChild<QAction*>(QStringLiteral("Indholdogindeks1")));
    // Every entry a user sees gets an access key of its own while its menu is shown.
    for (QAction* a : bar->actions())
        GivAdgangstaster(a->menu());
}

void TfrmKvist::opretVaerktoejslinje() {
    tbMain = addToolBar(txt::Vaerktoejslinje());
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QStyle* s = style();
    auto add = [&](const char* navn, QStyle::StandardPixmap icon) {
        QAction* a = findChild<QAction*>(QString::fromLatin1(navn));
        a->setIcon(s->standardIcon(icon));
        tbMain->addAction(a);
    };
    add("actNy", QStyle::SP_FileIcon);
    add("actAabn", QStyle::SP_DialogOpenButton);
    add("actUdskriv", QStyle::SP_FileDialogDetailedView);
    tbMain->addSeparator();
    add("actSlet", QStyle::SP_TrashIcon);
    add("actEgenskaberGen", QStyle::SP_FileDialogInfoView);
    add("actOpdater", QStyle::SP_BrowserReload);
    tbMain->addSeparator();
    add("actForrigeVindue", QStyle::SP_ArrowBack);
    add("actNaesteVindue", QStyle::SP_ArrowForward);
}

void TfrmKvist::VisIndstillinger(bool foersteGang) {
    if (m_regnskab.Aaben) m_frmKladde->AfslutKladdecelle();
    TIndstilAendringer aendringer;
    frmIndstil(this).SaetAabentRegnskab(m_regnskab.Aaben ? &m_regnskab.Egenskaber : nullptr);
    kvist::VisIndstillinger(this, foersteGang, &aendringer);
    if (aendringer.ok) AnvendIndstillinger(aendringer);
}

void TfrmKvist::AnvendIndstillinger(const TIndstilAendringer& a) {
    if (!a.ok) return;
    // The journal settings take effect on the open journal at once; a new posting mode keeps every
    // line, only its columns change.
    m_frmKladde->AnvendIndstillinger(RegIni());
    if (m_kartoteksside) m_kartoteksside->OpdaterFeltnavne();
    if (a.farveskemaAendret) SaetFarveskema(a.farveskema);
    // An open calendar shows its days over the new working hours at once.
    if (a.kalenderTimerAendret && m_frmKal) {
        m_frmKal->SaetArbejdstid(a.kalFraKl, a.kalTilKl);
        m_frmKal->Genindlaes();
    }
    if (a.alarmStartAendret) SkiftPaamindelsesValg(a.gammelAlarmStart, a.nyAlarmStart, AktivBeskedSvarer());
    // The open set moved with the data: its files are now under the new folder.
    if (a.datamappeFlyttet && m_regnskab.Aaben) FlytAabentRegnskab(m_regnskab, globals().DataMappe);
    if (a.nyDatamappeGenstart) {
        // The new data folder takes effect at the next start: save what the user wants kept, then end.
        if (m_regnskab.Aaben && !m_regnskab.Kladde.KladdeErTom() && m_regnskab.Kladde.Aendret() && !m_regnskab.Tilstand.Skrivebeskyttet) {
            const int svar = VisBesked(
                QStringLiteral("Ønsker du at gemme ændringerne i %1?").arg(m_regnskab.Kladde.KladdeVisningsnavn()),
                txt::LukRegnskabHandling(), MB_YESNO | MB_ICONQUESTION);
            if (svar == IDYES) {
                try {
                    m_regnskab.Kladde.GemKladde(AktivBeskedSvarer());
                } catch (const KvistError& e) {
                    VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
                }
            }
            m_regnskab.Kladde.SaetAendret(false);
        }
        gemBudgetFoerGenstart();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    OpdaterHandlinger();
    VisFeltHjaelp();
}

void TfrmKvist::OpdaterVinduestitel() {
    if (!m_regnskab.Aaben) {
        setWindowTitle(txt::Produktnavn());
        return;
    }
    setWindowTitle(QStringLiteral("%1 %2 - %3")
                       .arg(txt::Produktnavn())
                       .arg(VersionsDele(programVersion())[0])
                       .arg(m_regnskab.Egenskaber.Navn));
}

void TfrmKvist::opretStatuslinje() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        // The key hints may be longer than the window: they take a second and a third line (the
        // chart's need three beside the other panels at the first width), and only then end in
        // "…", instead of widening it.
        m_statusPaneler[i] = i == 0 ? new TEliderendeEtiket(bar) : new QLabel(bar);
        m_statusPaneler[i]->setObjectName(QStringLiteral("stbMainPanel%1").arg(i));
    }
    static_cast<TEliderendeEtiket*>(m_statusPaneler[0])->SaetMaksLinjer(3);
    bar->addWidget(m_statusPaneler[0], 1);
    // Panels 1 and 2 have their design widths at 96 pixels per inch; panel 0 takes the rest.
    const auto skaleret = [this](int bredde) { return bredde * logicalDpiX() / 96; };
    m_statusPaneler[1]->setFixedWidth(skaleret(150));
    m_statusPaneler[1]->setText(txt::KnrPanel());
    m_statusPaneler[2]->setFixedWidth(skaleret(210));
    m_statusPaneler[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusPaneler[2]->setText(txt::MakerNotits());
    bar->addPermanentWidget(m_statusPaneler[1]);
    bar->addPermanentWidget(m_statusPaneler[2]);
    // A menu's hint takes the key hints' place while it shows. The bar hides them itself, but only
    // until it lays itself out again (as when the key hints change their number of lines under
    // the hint): then it shows them once more and both are drawn on top of each other. Hidden
    // and shown here they stay out of the hint's way, and come back when it goes.
    connect(bar, &QStatusBar::messageChanged, m_statusPaneler[0],
            [panel = m_statusPaneler[0]](const QString& hint) { panel->setVisible(hint.isEmpty()); });
}

void TfrmKvist::bygFaneblade() {
    // One tab per visible page button, in button order; the tabs' window actions get Ctrl+0 to Ctrl+9.
    const QSignalBlocker block(tabPage);
    const int selected = tabPage->currentIndex();
    while (tabPage->count() > 0)
        tabPage->removeTab(0);
    for (int p = 0; p < AntalSider; ++p) {
        if (!m_sideVist[p]) {
            m_vinduer[p]->setShortcut({});
            continue;
        }
        tabPage->addTab(m_sideknapper[p]->text());
        m_vinduer[p]->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(tabPage->count() - 1)));
    }
    tabPage->setCurrentIndex(selected >= 0 && selected < tabPage->count() ? selected : 0);
}

void TfrmKvist::tabPageChange(int index) {
    if (index < 0) return;
    const QString text = tabPage->tabText(index);
    for (int p = 0; p < AntalSider; ++p) {
        if (m_sideknapper[p]->text() == text) {
            VisSide(p, true);
            return;
        }
    }
}

void TfrmKvist::VisFaneblade(bool faneblade) {
    actFaneblade->setChecked(faneblade);
    actKnappanel->setChecked(!faneblade);
    tabPage->setVisible(faneblade);
    cbPage->setVisible(!faneblade);
}

namespace {
// The section header bars of the pages (the overview's chart, top-5 and today's figures bars): the
// scheme's bar colour, graded from the middle, a border 10 darker, and the scheme's text: white bold
// with a shadow on the dark green of scheme 0, black regular on the pale blue of scheme 1.
void farvTekstbarer(QWidget* vindue, const std::optional<Farveskema>& f) {
    static const char* const kBarer[] = {"txbAfstem", "txbSoejle", "txbSalg", "txbKoeb",
                                         "txbTilgode", "txbGaeld", "txbDivTal", "txbMoms"};
    const QColor farve = globals().FarveTekstbar;
    for (TTextBar* b : vindue->findChildren<TTextBar*>()) {
        if (std::find_if(std::begin(kBarer), std::end(kBarer), [b](const char* n) {
                return b->objectName() == QLatin1String(n);
            }) == std::end(kBarer))
            continue;
        b->SetGrading(TGrading::grVista);
        b->SetGradingDegree(1);
        if (!f) continue;
        b->SetColor(farve);
        b->SetBorderColor(DarkenColor(farve, 10));
        b->SetFontShadow(f->tekstbarFed);
        QFont font = b->font();
        font.setBold(f->tekstbarFed);
        b->setFont(font);
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, f->tekstbarFont);
        b->setPalette(pal);
    }
}
} // namespace

void TfrmKvist::SaetFarveskema(int skema) {
    Globals& g = globals();
    const bool kendt = skema == 0 || skema == 1;
    if (kendt) {
        const Farveskema f = HentFarveskema(skema);
        g.FarvePanel = f.farvePanel;
        g.FarveTekstbar = f.farveTekstbar;
        g.FarveTekstbarFont = f.tekstbarFont;
        g.TekstbarFed = f.tekstbarFed;
        txbTop->setProperty("farve", f.titelbar);
        txbInfo->setProperty("vandret", f.infoVandret);
        txbInfo->setProperty("tekstfarve", f.infoFont);
        lblInfoSkygge->setVisible(f.infoSkygge);
        lblInfoSkygge->setFont(lblInfo->font());
    }
    const QColor titelbar = txbTop->property("farve").value<QColor>();
    const QString bar =
        QStringLiteral("QFrame#txbTop { border: 1px solid %1; background: qlineargradient(x1:0, "
                       "y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }")
            .arg(farveCss(DarkenColor(titelbar, 10)), farveCss(titelbar.lighter(150)), farveCss(titelbar));
    txbTop->setStyleSheet(bar);
    QPalette titlePal = lblTitel->palette();
    titlePal.setColor(QPalette::WindowText, FarveFraBgr(0x00F0FBFF));
    lblTitel->setPalette(titlePal);
    QPalette titleShadowPal = lblTitelSkygge->palette();
    titleShadowPal.setColor(QPalette::WindowText, DarkenColor(titelbar, 30));
    lblTitelSkygge->setPalette(titleShadowPal);

    const QColor panel = g.FarvePanel;
    const bool vandret = txbInfo->property("vandret").toBool();
    // The text colours go in the bar's style sheet too: a palette set on the labels would be put
    // back to the one they had before when the sheet is replaced.
    const QColor tekst = txbInfo->property("tekstfarve").value<QColor>();
    txbInfo->setStyleSheet(
        QStringLiteral("QFrame#txbInfo { border: 1px solid %1; background: qlineargradient(x1:0, y1:0, "
                       "x2:%2, y2:%3, stop:0 %4, stop:1 %5); } QLabel#lblInfo { color: %6; } "
                       "QLabel#lblInfoSkygge { color: %7; }")
            .arg(farveCss(DarkenColor(panel, 10)), vandret ? QStringLiteral("1") : QStringLiteral("0"),
                 vandret ? QStringLiteral("0") : QStringLiteral("1"),
                 farveCss(vandret ? panel : panel.lighter(140)),
                 farveCss(vandret ? QColor(Qt::white) : panel),
                 farveCss(tekst.isValid() ? tekst : QColor(Qt::black)), farveCss(DarkenColor(panel, 30))));
    farvTekstbarer(this, kendt ? std::optional<Farveskema>(HentFarveskema(skema)) : std::nullopt);
    if (m_frmKal) m_frmKal->OpdaterFarver();
}

namespace {
// The program folder: the templates, standard layouts and other files shipped with the program lie in
// "resources" beside the program file.
QString ProgramFolder() {
    return QApplication::applicationDirPath() + QStringLiteral("/resources");
}
} // namespace

void TfrmKvist::BestemMapper() {
    const ProgramMapper mapper = kvist::BestemMapper(RegIni(), ProgramFolder(), GetAppDataFolder(), AktivBeskedSvarer());
    Globals& g = globals();
    g.ProgramMappe = mapper.programMappe;
    g.DataMappe = mapper.dataMappe;
    g.FormularMappe = mapper.formularMappe;
    // The program's own icon on every window that has none of its own.
    QApplication::setWindowIcon(ProgramIkon());
}

namespace {
// The main window's place among the start settings; its state is applied when it is first shown.
TVinduesplads hovedvinduesplads(QSize skaerm, QSize rum) {
    TVinduesplads p = EngelskVinduesplads(kStart, QSize(StandardVinduesBredde(skaerm), StandardVinduesHoejde(skaerm)),
                                          5, 2, MindsteVinduesstoerrelse(rum));
    p.Tilstand.clear();
    return p;
}
} // namespace

void TfrmKvist::IndlaesLayout() {
    TRegIni& reg = RegIni();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize skaerm = screen ? screen->size() : QSize(800, 600);
    IndlaesVinduesplads(*this, reg, hovedvinduesplads(skaerm, skaermrum(*this)));

    for (const VisningDef& v : kVisninger) {
        const bool def = QByteArray(v.navn) == "actVisTop5" ? StandardVisTop5(skaerm, height()) : true;
        findChild<QAction*>(QString::fromLatin1(v.navn))
            ->setChecked(reg.readBool(QString::fromLatin1(v.sektion), QString::fromLatin1(v.vaerdi), def));
    }

    // Column widths of the chart list, from column 1 (column 0 only carries the caption).
    for (int c = 1; c < m_kontoplanListe->model()->columnCount(); ++c) {
        const int bredde = int(reg.readInteger(kStart, QStringLiteral("Kol%1").arg(c), 0));
        if (bredde > 0) m_kontoplanListe->setColumnWidth(c, bredde);
    }

    if (auto* overblik = findChild<TOverbliksside*>()) overblik->IndlaesLayout();
    for (TSide* side : m_sider)
        side->IndlaesSidelayout();

    // The reconciliation panel's height and its list's column widths, every column (its designed
    // width when unset).
    m_kladdeside->AfstemPanel()->SaetHoejde(int(reg.readInteger(kStart, QStringLiteral("AfstemHoejde"), 120)));
    QTreeWidget* afstem = m_kladdeside->AfstemPanel()->Liste();
    for (int c = 0; c < afstem->columnCount(); ++c)
        afstem->setColumnWidth(
            c, std::max(0, int(reg.readInteger(kStart, QStringLiteral("AfstemKol%1").arg(c), afstem->columnWidth(c)))));

    LaesUdskriftsskriftIgen();
}

void TfrmKvist::LaesUdskriftsskriftIgen() {
    const TUdskriftsskrift s = LaesUdskriftsskrift(RegIni());
    m_udskriftsFont = s.Skrift;
    m_udskriftsFarve = s.Farve;
}

void TfrmKvist::GemLayout() {
    TRegIni& reg = RegIni();
    TVinduesplads plads = hovedvinduesplads(size(), skaermrum(*this));
    plads.Tilstand = QStringLiteral("WindowState");
    GemVinduesplads(*this, reg, plads);
    reg.writeBool(kStart, QStringLiteral("Faneblade"), actFaneblade->isChecked());
    // A hidden column (the VAT column of a set without VAT) keeps the width it had.
    for (int c = 1; c < m_kontoplanListe->model()->columnCount(); ++c) {
        const int bredde = m_kontoplanListe->isColumnHidden(c) ? 0 : GivetKolonnebredde(m_kontoplanListe, c);
        if (bredde > 0) reg.writeInteger(kStart, QStringLiteral("Kol%1").arg(c), bredde);
    }
    for (const VisningDef& v : kVisninger)
        reg.writeBool(QString::fromLatin1(v.sektion), QString::fromLatin1(v.vaerdi),
                      findChild<QAction*>(QString::fromLatin1(v.navn))->isChecked());
    reg.writeInteger(kStart, QStringLiteral("AfstemHoejde"), m_kladdeside->AfstemPanel()->Hoejde());
    const QTreeWidget* afstem = m_kladdeside->AfstemPanel()->Liste();
    for (int c = 0; c < afstem->columnCount(); ++c)
        reg.writeInteger(kStart, QStringLiteral("AfstemKol%1").arg(c), GivetKolonnebredde(afstem, c));
    if (auto* overblik = findChild<TOverbliksside*>()) overblik->GemLayout();
    for (TSide* side : m_sider)
        side->GemSidelayout();
    reg.sync();
}

void TfrmKvist::SaetHints() {
    // An action without a hint shows its caption, without the first "...".
    for (QAction* a : std::as_const(m_handlinger)) {
        if (!a->statusTip().isEmpty()) continue;
        const QString hint = uden(uden(a->text(), QStringLiteral("...")), QStringLiteral("&"));
        a->setStatusTip(hint);
        a->setToolTip(hint);
    }
}

void TfrmKvist::GendanProgram() {
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TfrmKvist::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_vist) return;
    m_vist = true;
    // The rest of the start runs once the window is on the screen.
    QMetaObject::invokeMethod(this, &TfrmKvist::FormShow, Qt::QueuedConnection);
}

void TfrmKvist::FormShow() {
    TRegIni& reg = RegIni();
    m_frmKladde->OpsaetKladdeKolonner();
    m_frmKladde->SaetKreditKolonne();
    // The program starts on the news page, or on the journal when the news are to be shown once a
    // day and were loaded today.
    const int start = GlimtvisStartside(reg.readBool(kStart, QStringLiteral("GlimtvisEnGang"), false),
                                        reg.readInteger(kStart, QStringLiteral("GlimtvisVist"), 0), Now());
    VisSide(Sidenummer(start == 1 ? static_cast<TSide*>(m_kladdeside) : m_glimtvisside), false);
    // The splash stays up until the window is on the screen.
    if (m_splash) {
        m_splash->hide();
        m_splash->deleteLater();
        m_splash = nullptr;
    }

    // The set open at the last shutdown opens again, unless the user wants to choose at start.
    // A set that cannot be read is reported and leads to the start dialog.
    const SidsteRegnskab sidste = FindSidsteRegnskab(reg, globals().DataMappe, AktivBeskedSvarer());
    const QString &sti = sidste.mappe, &navn = sidste.navn;
    bool aabnet = false;
    if (!reg.readBool(kStart, QStringLiteral("VisValg"), true) && !navn.isEmpty())
        aabnet = AabnRegnskabIVindue(navn, sti);
    // A set that failed to load ends the program; the rest of the start is not for it.
    if (m_afslutter) return;
    if (!aabnet && !VisAabnDialog(AabnValg)) {
        // No set chosen: the program ends through the ordinary close of the window.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }

    KopierStandardFormularer(globals().ProgramMappe, globals().FormularMappe, AktivBeskedSvarer());
    KopierStandardlyd(globals().ProgramMappe, globals().DataMappe);

    // The reminder program by the settings; at the very first run it is set to start with the desktop.
    StartPaamindelser(reg, AktivBeskedSvarer());

    // The settings are shown once, at the first run, with only the journal layout.
    if (reg.readBool(kStart, QStringLiteral("VisOpsaet"), true)) {
        VisIndstillinger(true);
        reg.writeBool(kStart, QStringLiteral("VisOpsaet"), false);
    }

    OpgraderBrugerfiler(reg, FuldProgramVersion(programVersion()), globals().ProgramMappe, AktivBeskedSvarer());

    const int state = int(reg.readInteger(kStart, QStringLiteral("WindowState"), 0));
    if (state == 2) setWindowState(windowState() | Qt::WindowMaximized);
    if (state == 1) setWindowState(windowState() | Qt::WindowMinimized);
    VisFaneblade(reg.readBool(kStart, QStringLiteral("Faneblade"), false));
    if (m_regnskab.Aaben) AktuelSide()->StartFokus();
}

void TfrmKvist::closeEvent(QCloseEvent* event) {
    // With a set open, closing it comes first; the user may stop it, and then nothing is written.
    const QString sidsteMappe = m_regnskab.Aaben ? LastFolderName(m_regnskab.Kladde.RegnskabsMappe) : QString();
    // A calendar note its file cannot hold keeps the program open, before the set is closed.
    if (m_frmKal && m_frmKal->isVisible() && !m_frmKal->KanLukkes()) {
        event->ignore();
        return;
    }
    if (!LukRegnskabIVindue()) {
        event->ignore();
        return;
    }
    // The calendar window writes its notes and check list as it closes.
    if (m_frmKal && m_frmKal->isVisible()) m_frmKal->close();
    // A reminder program started together with this one ends with it.
    if (RegIni().readInteger(kStart, QStringLiteral("AlarmStart"), 2) == 1) LukPaamindelsesprogram();
    // What the page shown keeps when it is left (the list pages' view, the journal's top row).
    AktuelSide()->Forlad();
    if (QAction* detaljer = findChild<QAction*>(QStringLiteral("actDetaljer")))
        AktuelSide()->GemDetaljevisning(detaljer->isChecked());
    m_frmKladde->GemKolonnebredder(RegIni());
    RegIni().writeString(kStart, QStringLiteral("SidsteMappe"), sidsteMappe);
    GemLayout();
    event->accept();
}

bool TfrmKvist::visEgenskaber(int fane) {
    if (!m_regnskab.Aaben) return false;
    m_frmKladde->AfslutKladdecelle();
    try {
        const auto serier = [this] {
            qint64 ingen = 0;
            VaelgBilagsnummerserie(this, m_regnskab.Kladde, false, ingen);
        };
        const auto vaelgVare = [this](QWidget* parent, const QString& varenr) {
            TVarevalg valg;
            valg.EtValg = true;
            valg.ValgtVarenr = varenr.trimmed();
            return VaelgVare(parent, VareMiljoe(), valg);
        };
        // The card opened from the dialog belongs to it while it is open (TfrmKontokort::Vindue).
        const auto kontokort = [this](qint64 konto) { VisKontokort(konto); };
        if (!kvist::VisEgenskaber(this, m_regnskab, fane, MomsKolonneErstatter(m_regnskab.Kladde), serier,
                                  vaelgVare, kontokort))
            return false;
        // The name, period, VAT and reconciliation accounts may have changed.
        UdfyldKladdeOpslag(m_regnskab.Kladde.Opslag, m_regnskab.Egenskaber, m_regnskab.Kontoplanen);
        m_regnskab.Kladde.PeriodeStart = m_regnskab.Egenskaber.Start;
        m_regnskab.Kladde.PeriodeSlut = m_regnskab.Egenskaber.Slut;
        m_regnskab.Kladde.IngenMoms = m_regnskab.Tilstand.IngenMoms;
        m_regnskab.Kladde.TekstHaandtering = m_regnskab.Egenskaber.TekstHaandtering;
        m_kontoplanListe->saetIngenMoms(m_regnskab.Tilstand.IngenMoms);
        m_frmKladde->OpsaetKladdeKolonner();
        // A set that keeps no VAT (period "Ingen") has no VAT column in its journal, from now on.
        m_frmKladde->VisMomsKolonner();
        OpdaterVinduestitel();
        // The set may now override the program's designs and user fields, or no longer.
        if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) indstil->OvertagRegnskabetsValg();
        if (m_kartoteksside) m_kartoteksside->OpdaterFeltnavne();
        return true;
    } catch (const AbortError&) {
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return false;
}

} // namespace kvist
