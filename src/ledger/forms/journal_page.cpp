/*
 * Puts the journal grid, its tool bar, context menu and reconciliation panel on one page and runs
 * the commands that change the journal. A command typically finishes the cell being typed, changes
 * the shared TKladde, often inside udfoerSikkert, which rolls back on an error, and then calls
 * linjeAendret to repaint and recompute. Cell changes signalled by the model reach the same
 * figures through a zero-length timer. The reconciliation accounts and their movements are kept in
 * two lists matched by index, so both are renewed together, and a posting adds the movements to
 * the balances. What lies outside the page is reached through the callbacks in Kroge, and
 * Handlingsregler reports the state that decides which commands are on.
 */
#include "ledger/forms/journal_page.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/record_lists.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_erstat.h"
#include "ledger/forms/frm_fakturaer.h"
#include "foundation/comma_text.h"
#include "ledger/journal_simulation.h"
#include "ledger/posting_count.h"
#include "foundation/hourglass.h"
#include "ledger/forms/frm_bilagsnr.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_account_picker.h"
#include "ledger/error_list.h"
#include "ledger/forms/posting_action.h"
#include "ledger/forms/reconciliation_panel.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/journal_tools.h"
#include "ledger/debkred_postings.h"
#include "platform/reg_ini.h"
#include "ledger/ledger_texts.h"
#include "ledger/lookups.h"
#include "ledger/page_help.h"
#include "ledger/page_rules.h"
#include "ledger/posting_journal.h"
#include "ledger/posting_files.h"
#include "ledger/reconciliation_totals.h"
#include "ledger/standard_texts.h"
#include "ledger/vat_settlement.h"
#include "ledger/vat_texts.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

// The order of construction matters: the grid form comes before the panels and commands that refer
// to it, and the commands before the context menu that looks them up. Actions get the window as
// parent, not the page, so their shortcuts work across the window and a search by object name from
// the window finds them.
TKassekladdeside::TKassekladdeside(TKladde& kladde, Kontoplan& kontoplan,
                                   RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                                   std::function<QString(qint64)> kortNavn, std::function<bool()> regnskabAabent,
                                   std::function<TBogfoeringsKontekst()> bogfoeringsKontekst, QWidget* vindue,
                                   QWidget* parent)
    : TSide(parent), m_kladde(kladde), m_kontoplan(kontoplan), m_egenskaber(egenskaber), m_tilstand(tilstand),
      m_kortNavn(std::move(kortNavn)), m_regnskabAabent(std::move(regnskabAabent)),
      m_vindue(vindue) {
    setObjectName(QStringLiteral("panKladde"));
    // The journal choice and the grid over the open set's journal.
    auto* kladdeLayout = new QVBoxLayout(this);
    kladdeLayout->setContentsMargins(0, 0, 0, 0);
    m_frmKladde = new TfrmKladde(this, &m_kladde);
    m_tbKladde = new QToolBar(this);
    m_tbKladde->setObjectName(QStringLiteral("tbKladde"));
    m_tbKladde->setToolButtonStyle(Qt::ToolButtonTextOnly);
    kladdeLayout->addWidget(m_tbKladde);
    m_afstemPanel = new TAfstemPanel(this);
    // Kroge is read when the panel calls, not here, so the callback may be filled in after the
    // page has been built.
    m_afstemPanel->VisKontokort = [this](qint64 konto) {
        Kroge.AabnKontokort(konto);
    };
    // The reconciliation panel over the grid; the splitter between them sets its height, which it
    // keeps when the window changes size.
    auto* splAfstem = new QSplitter(Qt::Vertical, this);
    splAfstem->setObjectName(QStringLiteral("splAfstem"));
    splAfstem->setChildrenCollapsible(false);
    splAfstem->addWidget(m_afstemPanel);
    splAfstem->addWidget(m_frmKladde);
    splAfstem->setStretchFactor(0, 0);
    splAfstem->setStretchFactor(1, 1);
    kladdeLayout->addWidget(splAfstem, 1);
    m_frmKladde->Kroge.OnVisSide = [this](int side) { emit visSide(side); };
    m_frmKladde->Kroge.OnNaesteSide = [this] { emit naesteSide(); };

    auto* actTjek = new QAction(QStringLiteral("&Tjek kassekladde"), m_vindue);
    actTjek->setObjectName(QStringLiteral("actTjekKladde"));
    actTjek->setShortcut(QKeySequence(Qt::Key_F8));
    actTjek->setEnabled(false);
    connect(actTjek, &QAction::triggered, this, [this] {
        // Asks only for an open set. Unlike the commands made by nyLinjeHandling, this slot does
        // not test whether the page is shown.
        if (!m_regnskabAabent()) return;
        m_frmKladde->actTjekKladdeExecute([this] { return Fortegnsadvarsler(m_kladde, m_kontoplan); });
    });
    // The reconciliation accounts' changes just before a run become their balances once it posted.
    m_bogfoeringsKontekst = std::move(bogfoeringsKontekst);
    // The first callback runs before the posting and supplies its context; the second runs after
    // it and learns whether anything was posted.
    QAction* actBogfoer = OpretBogfoerHandling(
        *m_frmKladde,
        [this] {
            OpdaterAfstemningstotaler();
            // m_afstemBevaegelser is overwritten by every recomputation, and cell changes during
            // the run can start one. The figures from before the run therefore need a copy of
            // their own, which AfstemningskontiBogfoert adds to the balances afterwards.
            m_bevaegelserFoerBogfoering = m_afstemBevaegelser;
            return m_bogfoeringsKontekst();
        },
        [this](bool bogfoert) {
            // A run that did not post leaves the balances alone. The copy taken before it is
            // simply replaced when the next run starts.
            if (!bogfoert) return;
            OpdaterMomsstatus();
            AfstemningskontiBogfoert();
            emit kladdeBogfoert();
        });
    actBogfoer->setParent(m_vindue);
    actBogfoer->setEnabled(false);
    // The current cell's chooser: calendar, list or account picker.
    auto* actVisListe = new QAction(QStringLiteral("Vis liste"), m_vindue);
    actVisListe->setObjectName(QStringLiteral("actVisListe"));
    actVisListe->setShortcut(QKeySequence(Qt::Key_F9));
    actVisListe->setEnabled(false);
    const auto visValg = [this] {
        if (!m_regnskabAabent() || isHidden()) return;
        // TekstHaandtering 0 or 1 gives the text column its list of standard texts; with 2, F9 in
        // that column goes to the form's own VisListe like in the other columns. tekstlisteTast
        // and FeltHjaelp test the same limit and must change with it.
        if (m_frmKladde->Grid()->Col() == KladdeKolTekst && m_kladde.TekstHaandtering <= 1)
            visTekstliste();
        else
            m_frmKladde->VisListe();
    };
    connect(actVisListe, &QAction::triggered, this, visValg);
    m_frmKladde->Kroge.VaelgKonto = [this](QString& nummer, QString& momskode) {
        // "Vis menu med debitor- og kreditorkonti": the account's button offers the three lists.
        if (!m_kontoDirekte && RegIni().readBool(QStringLiteral("Start"), QStringLiteral("DebKredMenu"), false)) {
            // The menu's commands do their own picking and writing, so when the menu closes the
            // outer call reports that nothing was chosen. Returning true here would pass on nummer
            // and momskode although this call has not set them.
            visKontoMenu();
            return false;
        }
        return VaelgKladdekonto(m_frmKladde, m_kontoplan, m_tilstand.IngenMoms, nummer, momskode);
    };
    m_frmKladde->Kroge.VaelgFaktura = [this](int row) { VaelgFakturaTilLinje(row); };
    m_frmKladde->Kroge.VisTekstliste = [this] { visTekstliste(); };
    m_frmKladde->OpsaetKladdeKolonner();
    m_frmKladde->Kroge.OnKalenderSkiftet = [this] { emit feltHjaelpAendret(); };
    m_frmKladde->Kroge.OnTekstlisteTast = [this](int key) { return tekstlisteTast(key); };
    // A text number becomes its standard text; used texts are learned.
    m_frmKladde->Kroge.OnCelleAfsluttet = [this](int col, int row, bool redigeret) {
        // The form can finish a cell while no set is open, and there is then no journal text to
        // complete or learn from.
        if (!m_regnskabAabent()) return;
        bool aendret = false;
        if (udfoerSikkert([&] {
                aendret = AfslutTekstcelle(m_kladde, col, row, redigeret, QString::number(m_egenskaber.AntalTekster));
            }) &&
            aendret)
            linjeAendret();
    };
    // A posting tried in memory, once the journal passes its check.
    auto* actSimuler = new QAction(QStringLiteral("Simuler bogføring"), m_vindue);
    actSimuler->setObjectName(QStringLiteral("actSimulerBogfoering"));
    actSimuler->setEnabled(false);
    connect(actSimuler, &QAction::triggered, this, [this] {
        // Without the postings window the command is off (its rule asks Kroge.VisSimulering).
        if (m_regnskabAabent() && !isHidden() && Kroge.VisSimulering) simulerBogfoering();
    });
    // This assignment replaces the whole list, so it has to stand before the calls below that
    // append to m_handlinger. Moved further down, it would drop the actions already added.
    m_handlinger = {actTjek, actBogfoer, actVisListe, actSimuler};

    opretLinjehandlinger();
    // The cell's chooser by the grid's context menu; the rules give it the column's caption.
    nyLinjeHandling("actVaelg", QStringLiteral("Vælg..."), {}, visValg);
    // The journal as a whole: the tool bar's commands.
    QAction* actNyKladde = nyLinjeHandling("actNyKladde", QStringLiteral("Ny kladde"), {}, [this] { nyKladde(); });
    QAction* actGemSom =
        nyLinjeHandling("actGemKladdeSom", QStringLiteral("Gem kladde som..."), {}, [this] { gemKladdeSom(); });
    // "Åbn kladde...": the open journal again from its file, after the question about unsaved changes.
    nyLinjeHandling("actAabnKladde", QStringLiteral("Åbn kladde..."), {}, [this] {
        // Finishing the cell first puts text still in the editor into the journal, so it counts
        // among the unsaved changes that the question is about.
        m_frmKladde->AfslutKladdecelle();
        if (m_kladde.AktuelKladdefil.isEmpty()) return;
        try {
            m_kladde.AabnKladde(m_kladde.AktuelKladdefil, AktivBeskedSvarer());
        } catch (const AbortError&) {
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        // Runs after a cancel or an error too, so the selector is brought into line with the model
        // whatever the outcome.
        m_frmKladde->OpdaterKladdeValg();
    });
    QAction* actSletKladde =
        nyLinjeHandling("actSletKladde", QStringLiteral("Slet kladde"), {}, [this] { sletKladde(); });
    // Alt+K opens the menu bar's "Kassekladde": the label answers Alt+L.
    auto* kladdeLabel = new QLabel(QStringLiteral("  K&ladde: "), m_tbKladde);
    kladdeLabel->setBuddy(m_frmKladde->KladdeValg());
    // The form's own label gives way to the tool bar's.
    for (QLabel* l : m_frmKladde->findChildren<QLabel*>())
        if (l->buddy() == m_frmKladde->KladdeValg()) l->hide();
    m_tbKladde->addWidget(kladdeLabel);
    // Adding the selector moves it out of the form and into the tool bar as its new parent. The
    // form still hands it out through KladdeValg(), which the rest of the page relies on.
    m_tbKladde->addWidget(m_frmKladde->KladdeValg());
    // The buttons' short captions are the actions' icon texts, so they stay when an action changes.
    const auto knap = [this](QAction* a, const QString& tekst) {
        a->setIconText(tekst);
        m_tbKladde->addAction(a);
        // Gives the button a name derived from its action: actNyKladde becomes "actNyKladdeKnap".
        // Button and action thus keep different object names, and a search for the action's name
        // cannot hit the button.
        if (QWidget* w = m_tbKladde->widgetForAction(a)) w->setObjectName(a->objectName() + QStringLiteral("Knap"));
    };
    knap(actNyKladde, QStringLiteral("Ny"));
    knap(actGemSom, QStringLiteral("Gem som"));
    knap(actSletKladde, QStringLiteral("Slet"));
    m_tbKladde->addSeparator();
    knap(actTjek, QStringLiteral("Tjek"));
    knap(actSimuler, QStringLiteral("Simulér"));
    knap(actBogfoer, QStringLiteral("Bogfør"));
    // Voucher numbers: insert, the series dialog and the register of posted numbers.
    m_handlinger.append(
        OpretBilagsnrHandlinger(m_vindue, *m_frmKladde, m_regnskabAabent, [this] { return !isHidden(); },
                                m_tilstand));
    // The VAT settlement into the journal; the VAT panel's button works it from the overview too.
    auto* actOpdaterMomskonti = new QAction(txt::OpdaterMomskontiHandling(), m_vindue);
    actOpdaterMomskonti->setObjectName(QStringLiteral("actOpdaterMomskonti"));
    actOpdaterMomskonti->setEnabled(false);
    // Connected directly, because the isHidden test in nyLinjeHandling would swallow a call made
    // while another page is shown. OpdaterMomskonti itself checks that a set is open.
    connect(actOpdaterMomskonti, &QAction::triggered, this, [this] { OpdaterMomskonti(); });
    m_handlinger.append(actOpdaterMomskonti);
    m_tbKladde->addSeparator();
    knap(actOpdaterMomskonti, txt::OpdaterMomskontiHandling());
    m_frmKladde->setEnabled(false);

    // Stands last because the context menu finds its entries by object name among the window's
    // actions. An action created after this call would be missing from the menu without any
    // message.
    opretKontekstmenuOgSignaler();
}

// The commands on the current line: whole lines, the aids, find and replace, documents and
// account pickers.
void TKassekladdeside::opretLinjehandlinger() {
    // Whole lines.
    nyLinjeHandling("actNyLinje", QStringLiteral("Tilføj linje"), QKeySequence(QStringLiteral("Ctrl+L")),
                    [this] { TilfoejLinje(); });
    nyLinjeHandling("actLinje", txt::IndsaetLinje(), QKeySequence(Qt::Key_Insert),
                    [this] { IndsaetLinje(); });
    nyLinjeHandling("actRemoveAllKladdeLines", QStringLiteral("Slet alle linjer"),
                    QKeySequence(QStringLiteral("Ctrl+Shift+F4")), [this] { SletAlleLinjer(); });
    // Aids on the current line.
    const auto paaLinjen = [this](bool (*fn)(TKladde&, int)) {
        // Turns a function on a journal and a row into a command. The row is read when the command
        // runs, not when the action is made. After a rollback udfoerSikkert has already refreshed
        // the page, so the && skips a second linjeAendret, as it does when the function reports no
        // change.
        return [this, fn] {
            const int row = m_frmKladde->Grid()->Row();
            bool aendret = false;
            if (udfoerSikkert([&] { aendret = fn(m_kladde, row); }) && aendret) linjeAendret();
        };
    };
    nyLinjeHandling("actGentagFelt", txt::GentagFelt(), QKeySequence(Qt::Key_F6), [this] {
        const int col = m_frmKladde->Grid()->Col();
        const int row = m_frmKladde->Grid()->Row();
        bool aendret = false;
        if (udfoerSikkert([&] { aendret = GentagFelt(m_kladde, col, row); }) && aendret) linjeAendret();
    });
    nyLinjeHandling("actGentagBeloebMF", QStringLiteral("Gentag beløb med modsat fortegn"),
                    QKeySequence(QStringLiteral("Shift+F6")), paaLinjen(&GentagBeloebMedModsatFortegn));
    nyLinjeHandling("actSkiftFortegn", txt::SkiftFortegnValg(), QKeySequence(QStringLiteral("Ctrl+F6")),
                    paaLinjen(&SkiftFortegnILinje));
    nyLinjeHandling("actBeregn", QStringLiteral("Beregn"), QKeySequence(Qt::Key_F3), paaLinjen(&BeregnBeloebscelle));
    for (const bool tillaeg : {true, false}) {
        // The first pass makes the command that adds VAT, the second the one that subtracts it.
        // Each slot captures its own copy of tillaeg, so the direction stays fixed after the loop
        // has ended.
        nyLinjeHandling(tillaeg ? "actTillaegMoms" : "actFratraekMoms",
                        tillaeg ? QStringLiteral("Tillæg moms") : QStringLiteral("Fratræk moms"),
                        QKeySequence(tillaeg ? QStringLiteral("Ctrl+M") : QStringLiteral("Ctrl+Shift+M")),
                        [this, tillaeg] {
                            const int row = m_frmKladde->Grid()->Row();
                            bool aendret = false;
                            if (udfoerSikkert([&] {
                                    aendret = TillaegFratraekMomsILinje(m_kladde, row, tillaeg, AktivBeskedSvarer());
                                }) &&
                                aendret)
                                linjeAendret();
                        });
    }
    // Find and replace in the journal.
    nyLinjeHandling("actErstat", QStringLiteral("Erstat (i kassekladde)..."), QKeySequence(QStringLiteral("Ctrl+R")),
                    [this] {
                        m_frmKladde->AfslutKladdecelle();
                        TfrmErstat dlg(m_kladde, m_vindue);
                        dlg.exec();
                        // Only changed amounts call for new figures. Replaced texts alone leave
                        // the totals as they were, and the repaint below is enough to show them.
                        if (dlg.BeloebAendret()) linjeAendret();
                        m_frmKladde->Grid()->viewport()->update();
                    });
    // Documents into the current line.
    nyLinjeHandling("actFakturaer", QStringLiteral("Vælg faktura..."), QKeySequence(QStringLiteral("Ctrl+Shift+F")),
                    [this] { VaelgFakturaTilLinje(m_frmKladde->Grid()->Row()); });
    nyLinjeHandling("actVaelgFakDebKredNr", txt::FindFakturaPaaDebKredNr(),
                    QKeySequence(QStringLiteral("Ctrl+Alt+F")), [this] { FindFakturaPaaKortnr(); });
    QAction* actFritekst =
        nyLinjeHandling("actVaelgFakPaaFritekst", txt::FindFakturaPaaFritekst(),
                        QKeySequence(QStringLiteral("Ctrl+T")), [this] { FindFakturaPaaFritekst(); });
    // setShortcuts replaces the key given at creation, so Ctrl+T has to be repeated here to stay
    // in force beside Ctrl+Shift+F3.
    actFritekst->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+T")), QKeySequence(QStringLiteral("Ctrl+Shift+F3"))});
    // The account picker in the account column.
    nyLinjeHandling("actFinanskonti", QStringLiteral("Finanskonti..."), QKeySequence(QStringLiteral("Ctrl+F9")),
                    [this] {
                        if (m_frmKladde->Grid()->Col() != m_kladde.Kol().Konto) return;
                        // The flag makes the Kroge.VaelgKonto callback go straight to the account
                        // picker. Without it, and with the menu setting on, this command would
                        // open the menu that it is itself an entry of. It is cleared once VisListe
                        // returns, so the cell's button offers the menu again.
                        m_kontoDirekte = true;
                        m_frmKladde->VisListe();
                        m_kontoDirekte = false;
                    });
    for (const bool kreditorer : {false, true})
        nyLinjeHandling(kreditorer ? "actKredKonti" : "actDebKonti",
                        kreditorer ? QStringLiteral("Kreditorkonti...") : QStringLiteral("Debitorkonti..."),
                        QKeySequence(kreditorer ? QStringLiteral("Ctrl+Shift+F9") : QStringLiteral("Shift+F9")),
                        [this, kreditorer] { VaelgDebKredTilKladde(kreditorer); });
    nyLinjeHandling("popRedigerStandardtekster", QStringLiteral("Rediger standardtekster..."), {}, [this] {
        // Text still in the cell editor is put into the journal before the editing of standard
        // texts takes over.
        m_frmKladde->AfslutKladdecelle();
        Kroge.RedigerStandardtekster();
    });
}

// The grid's context menu, and what a changed journal, cell or current cell updates.
void TKassekladdeside::opretKontekstmenuOgSignaler() {
    // The grid's context menu: the cell's chooser, the line actions and the aids on the line.
    auto* pop = new QMenu(m_frmKladde->Grid());
    pop->setObjectName(QStringLiteral("popKassekladde"));
    // Object names in the order of the menu, with a null pointer for a separator. A name that no
    // action in the window bears is passed over, so renaming an action means changing it here as
    // well.
    const char* const punkter[] = {"actVaelg", nullptr, "actNyLinje", "actLinje", "actSlet", "actRemoveAllKladdeLines",
                             nullptr, "actGentagFelt", "actGentagBeloebMF", "actSkiftFortegn", "actBeregn",
                             "actTillaegMoms", "actFratraekMoms", "actIndsaetBilagsnr", nullptr, "actFakturaer",
                             "actVaelgFakDebKredNr", "actVaelgFakPaaFritekst", "actFinanskonti", "actDebKonti", "actKredKonti", "popRedigerStandardtekster", nullptr,
                             "actErstat", "actOpdaterMomskonti"};
    for (const char* navn : punkter) {
        if (!navn) {
            pop->addSeparator();
        } else if (QAction* a = m_vindue->findChild<QAction*>(QString::fromLatin1(navn))) {
            pop->addAction(a);
        }
    }
    m_frmKladde->Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates, so the viewport and not
    // the grid does the mapping. With pop as the context object, the connection ends when the menu
    // is destroyed.
    connect(m_frmKladde->Grid(), &QWidget::customContextMenuRequested, pop, [this, pop](const QPoint& p) {
        pop->popup(m_frmKladde->Grid()->viewport()->mapToGlobal(p));
    });

    // A new cell shows its column's hints and its line's figures; a finished cell changes the
    // figures once its line's digest is up to date, many cells changed at once (a pasted or inserted
    // block) once.
    TImpStringgrid* grid = m_frmKladde->Grid();
    // Shared by a switch to another journal and a rename: the title follows the file name, while
    // the totals, the information line and the command states follow the journal's content.
    const auto skiftet = [this] {
        OpdaterAfstemningstotaler();
        emit titelAendret();
        emit infolinjeAendret();
        emit handlingerAendret();
    };
    connect(&m_kladde, &TKladde::kladdeSkiftet, this, skiftet);
    connect(&m_kladde, &TKladde::kladdeOmdoebt, this, skiftet);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // The list writes into the grid's current row. Left open after a move, it would let Up or
        // Down overwrite the text of another line.
        if (m_lbGrid) m_lbGrid->hide();
        emit feltHjaelpAendret();
        emit infolinjeAendret();
        emit handlingerAendret();
    });
    m_infoTimer = new QTimer(this);
    m_infoTimer->setSingleShot(true);
    // A zero interval fires when control is back in the event loop, and each start() before that
    // merely restarts the timer. A pasted block that signals 40 cells therefore ends in one
    // recomputation, made when the last cell is in place.
    m_infoTimer->setInterval(0);
    connect(m_infoTimer, &QTimer::timeout, this, [this] {
        OpdaterAfstemningstotaler();
        emit infolinjeAendret();
    });
    connect(&m_kladde.Celler(), &TGridCells::cellChanged, this, [this](int col, int row) {
        // An amount, account, reconciliation account or VAT code being typed counts at once.
        const KladdeKolonner& k = m_kladde.Kol();
        if (!m_kladde.Opbygges() && row >= 1 && row <= static_cast<int>(m_kladde.KladdeLinjeSummer.size()) &&
            (col == k.Debet || col == k.Kredit || col == k.Konto || col == k.Afstem || col == k.Moms))
            m_kladde.KladdeLinjeSummer[static_cast<size_t>(row - 1)] = LinjeSumUnderIndtastning(m_kladde, row);
        if (col == KladdeKolTekst && m_lbGrid && !m_lbGrid->isHidden()) foelgTekst();
        // Started after the line's sum has been renewed, so the information line worked out on
        // timeout reads the new sum.
        m_infoTimer->start();
        emit handlingerAendret();
    });
    connect(&m_kladde, &TKladde::aendretChanged, this, &TSide::handlingerAendret);
}

QString TKassekladdeside::Navn() const {
    return txt::SideKassekladde();
}

QString TKassekladdeside::Titel() const {
    return txt::TitelKassekladde() + KladdeTitelnavn(m_kladde.AktuelKladdefil);
}

// More than a getter: besides the text it stores the balance up to the line and the balance in all
// in members. With no set open it returns an empty text and leaves those two at their last values.
QString TKassekladdeside::Infolinje() {
    if (!m_regnskabAabent()) return {};
    const int raekke = m_frmKladde->Grid()->Row();
    KladdeInfoData d;
    d.Raekke = raekke;
    d.KontoCelle = m_kladde.Celle(m_kladde.Kol().Konto, raekke);
    d.KontoNavn = [this](qint64 konto) { return KontoNavn(m_kontoplan.kontoNavne(), konto); };
    d.KortNavn = m_kortNavn;
    d.KontoSaldo = KontoSaldoIKontoplan(m_kontoplan, m_egenskaber, d.KontoCelle);
    // Passed as a pointer to the live sums, without a copy. That holds because d is used up by
    // KladdeInfolinje within this call.
    d.Summer = &m_kladde.KladdeLinjeSummer;
    d.IngenMoms = m_tilstand.IngenMoms;
    d.AfstemningTekst = AfstemningskontoInfo(m_afstemPoster, m_kladde, raekke);
    const KladdeInfoResultat res = KladdeInfolinje(d);
    m_kladdeBalanceTilLinje = res.BalanceTilLinje;
    m_kladdeBalanceIAlt = res.BalanceIAlt;
    return res.Tekst;
}

// Clearing first means that a closed set ends with an empty panel. The totals must follow at once,
// since the movements are matched to the accounts by index and the old ones belong to the old
// list.
void TKassekladdeside::IndlaesAfstemningskonti() {
    m_afstemPoster.clear();
    if (m_regnskabAabent()) m_afstemPoster = AfstemningsPoster(m_egenskaber, m_kladde.RegnskabsMappe);
    m_afstemPanel->VisKonti(m_afstemPoster);
    OpdaterAfstemningstotaler();
}

// Opens the list of standard texts under the current text cell, or closes it if it is open. The
// widget is made on first use and then kept, while its entries are read anew at each opening, so
// edited texts show up the next time.
void TKassekladdeside::visTekstliste() {
    TImpStringgrid* grid = m_frmKladde->Grid();
    if (!m_lbGrid) {
        m_lbGrid = new QListWidget(m_frmKladde);
        m_lbGrid->setObjectName(QStringLiteral("lbGrid"));
        // The keyboard focus stays in the cell, so the user can go on typing. The list gets its
        // keys through tekstlisteTast instead.
        m_lbGrid->setFocusPolicy(Qt::NoFocus);
        m_lbGrid->hide();
        connect(m_lbGrid, &QListWidget::itemClicked, this, [this] { tagTekstFraListe(); });
    }
    // The button toggles.
    if (!m_lbGrid->isHidden()) {
        m_lbGrid->hide();
        return;
    }
    const int row = grid->Row();
    if (row < 1 || row > m_kladde.AntalLinjer()) return;
    m_lbGrid->clear();
    QList<TStandardtekst> tekster;
    try {
        tekster = LaesKladdetekster(m_kladde.RegnskabsMappe);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // A stable sort keeps texts that compare as equal in the order they were read.
    std::stable_sort(tekster.begin(), tekster.end(), [](const TStandardtekst& a, const TStandardtekst& b) {
        return compareTextDanish(a.Tekst, b.Tekst) < 0;
    });
    for (const TStandardtekst& t : tekster) {
        if (t.Tekst.trimmed().isEmpty()) continue;
        auto* item = new QListWidgetItem(t.Tekst, m_lbGrid);
        // The account travels with the entry, hidden from the user, until tagTekstFraListe reads
        // it back.
        item->setData(Qt::UserRole, t.Konto.trimmed());
    }
    if (m_lbGrid->count() == 0) {
        // An empty list would show nothing at all: say where the texts come from.
        VisBesked(QStringLiteral("Der er ingen standardtekster endnu. Skriv dem under \"Rediger standardtekster...\" "
                                 "i kassekladdens genvejsmenu."),
                  QStringLiteral("Standardtekster"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Kept for Escape, which puts this text back when an entry from the list stands in the cell.
    m_tekstFoerListe = m_frmKladde->TekstVedIndgang();
    // As wide as the column, at most 12 entries, below the cell (above it without room below).
    const QRect celle = grid->CellRect(KladdeKolTekst, row);
    // With 30 entries of 18 pixels and a frame of 1, the height is 12 * 18 + 2 = 218. The height
    // of row 0 is defined because an empty list has already returned above.
    const int hoejde = std::min(m_lbGrid->count(), 12) * m_lbGrid->sizeHintForRow(0) + 2 * m_lbGrid->frameWidth();
    m_lbGrid->resize(std::max(celle.width(), 120), hoejde);
    const QPoint under = grid->viewport()->mapTo(m_frmKladde, celle.bottomLeft() + QPoint(0, 1));
    const QPoint over = grid->viewport()->mapTo(m_frmKladde, celle.topLeft()) - QPoint(0, hoejde);
    // Take a form 300 high and a list of 218. A cell from 240 to 260 has no room below (478) but
    // fits above (22), so the list goes above. A cell from 150 to 170 fits neither way (388 and
    // -68), and the list goes below, where its beginning stays visible.
    m_lbGrid->move(under.y() + hoejde <= m_frmKladde->height() || over.y() < 0 ? under : over);
    // The first entry is the fallback: foelgTekst moves the selection only when an entry matches
    // the cell's text, so Enter has something to take in either case.
    m_lbGrid->setCurrentRow(0);
    foelgTekst();
    m_lbGrid->show();
    m_lbGrid->raise();
}

// Needs an existing list. With the entries "Husleje", "Kontor" and "Kørsel", typing "k" selects
// "Kontor" and "kø" selects "Kørsel"; "kx" matches none and leaves the selection where it was.
void TKassekladdeside::foelgTekst() {
    // The first entry that begins with the cell's text, case ignored.
    const QString tekst = m_kladde.Celle(KladdeKolTekst, m_frmKladde->Grid()->Row());
    if (tekst.isEmpty()) return;
    for (int i = 0; i < m_lbGrid->count(); ++i) {
        if (m_lbGrid->item(i)->text().startsWith(tekst, Qt::CaseInsensitive)) {
            m_lbGrid->setCurrentRow(i);
            return;
        }
    }
}

// Returns true for a key the list has used and false for one left to the cell. With the list
// closed the answer is false in every case, but a typed character may order the list to open: "A"
// (65) does, while space (32) and Escape lie outside the range.
bool TKassekladdeside::tekstlisteTast(int key) {
    if (!m_lbGrid || m_lbGrid->isHidden() || m_lbGrid->count() == 0) {
        // "Vis standardtekster automatisk": a typed character opens the list, which then follows
        // the typing.
        if (m_kladde.Indstillinger.AutoStdTekster && m_kladde.TekstHaandtering <= 1 && key > 46 &&
            key < Qt::Key_Escape)
            QTimer::singleShot(0, this, [this] {
                // Waits for the next turn of the event loop, when the character has reached the
                // cell and foelgTekst can search for it. The conditions are tested again because
                // the user may have left the column, or the list may have opened, in the meantime.
                if ((!m_lbGrid || m_lbGrid->isHidden()) && m_frmKladde->Grid()->Col() == KladdeKolTekst)
                    visTekstliste();
            });
        return false;
    }
    const int row = m_frmKladde->Grid()->Row();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_lbGrid->currentItem()) return false;
        tagTekstFraListe();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // Round the list; the entry goes into the cell at once.
        const int n = m_lbGrid->count();
        const int i = m_lbGrid->currentRow();
        // With 5 entries, Down from row 4 gives 0 and Up from row 0 gives 4. When no row is
        // selected (-1), Down gives 0 and Up gives the last row, 4.
        const int ny = key == Qt::Key_Down ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
        m_lbGrid->setCurrentRow(ny);
        m_kladde.SaetCelle(KladdeKolTekst, row, m_lbGrid->item(ny)->text().left(KladdeMaksTekst));
        return true;
    }
    case Qt::Key_Escape: {
        // A text taken from the list goes back to what the cell held.
        const QString tekst = m_kladde.Celle(KladdeKolTekst, row);
        // The comparison cuts each entry to KladdeMaksTekst, as it was cut when written to the
        // cell; otherwise a long entry would not be recognised. Text typed by hand that equals no
        // entry stays as it is.
        for (int i = 0; i < m_lbGrid->count(); ++i)
            if (m_lbGrid->item(i)->text().left(KladdeMaksTekst) == tekst) {
                m_kladde.SaetCelle(KladdeKolTekst, row, m_tekstFoerListe);
                break;
            }
        m_lbGrid->hide();
        return true;
    }
    default:
        return false;
    }
}

// Serves both a click on the list and Enter. The selected entry is fetched before the list is
// hidden, and the grid gets the focus back even when there is nothing to insert.
void TKassekladdeside::tagTekstFraListe() {
    QListWidgetItem* item = m_lbGrid ? m_lbGrid->currentItem() : nullptr;
    TImpStringgrid* grid = m_frmKladde->Grid();
    const int row = grid->Row();
    m_lbGrid->hide();
    grid->setFocus();
    m_frmKladde->MarkerRedigeret();
    if (!item || row < 1 || row > m_kladde.AntalLinjer()) return;
    const KladdeKolonner& k = m_kladde.Kol();
    m_kladde.SaetCelle(KladdeKolTekst, row, item->text().left(KladdeMaksTekst));
    // The text's account when the chart has it as a Drift or Status account, with its VAT code.
    const std::optional<qint64> konto = TryParseInteger(item->data(Qt::UserRole).toString(), 1, 99999);
    // An empty, non-numeric or out-of-range account gives no value, and then only the text is
    // written. The lookup is itself tested first, as it may be unset.
    if (konto && m_kladde.Opslag.ErDriftStatusKonto &&
        m_kladde.Opslag.ErDriftStatusKonto(static_cast<int>(*konto))) {
        m_kladde.SaetCelle(k.Konto, row, QString::number(*konto));
        // Is given only the row, so the account must already stand in its cell when the VAT code
        // is set.
        m_kladde.SaetKontoMomskode(row);
    }
    // Comes after the last cell has been written, so the line's summary covers the new account and
    // VAT code too.
    m_kladde.OpdaterLinjeOpsummering(row);
    m_kladde.SaetAendret(true);
    linjeAendret();
}

namespace {

// The input box of the invoice searches: the action's caption without its " ..." or "...", the line's
// text as the default. Gives false when the user cancels.
bool spoergOmFaktura(const QString& caption, const QString& prompt, QString& svar) {
    // Cuts the three dots and then any space before them: "Find ..." and "Find..." both become
    // "Find". The caption must therefore end in three dots, or letters would be lost.
    return ShowIndBoks(caption.chopped(3).trimmed(), prompt, QStringLiteral("OK"), QStringLiteral("Annuller"), svar);
}

} // namespace

void TKassekladdeside::FindFakturaPaaKortnr() {
    const int row = m_frmKladde->Grid()->Row();
    if (row < 1 || row > m_kladde.AntalLinjer()) return;
    m_frmKladde->AfslutKladdecelle();
    QString svar = m_kladde.Celle(KladdeKolTekst, row);
    if (!spoergOmFaktura(txt::FindFakturaPaaDebKredNr(),
                         QStringLiteral("%1-/%2%3:").arg(QStringLiteral("Debitor"), QStringLiteral("kreditor"),
                                                         QStringLiteral("nr.")),
                         svar))
        return;
    qint64 kortnr = 0;
    // An answer that is not a whole number ends the search without a message, just like a cancel.
    if (!TryStrToInt64(svar.trimmed(), kortnr)) return;
    const QStringList* kort = Kroge.KortListe();
    if (!kort) return;
    TFakturaValg valg;
    valg.DebitorFilter = DebitornrForKort(*kort, kortnr);
    valg.KreditorFilter = KreditornrForKort(*kort, kortnr);
    // One match is enough: a number found only among the debtors goes on with KreditorFilter at 0.
    // When both are 0 the card is unknown, and the invoice dialog does not open.
    if (valg.DebitorFilter == 0 && valg.KreditorFilter == 0) return;
    VaelgFakturaTilLinje(row, valg);
}

void TKassekladdeside::FindFakturaPaaFritekst() {
    const int row = m_frmKladde->Grid()->Row();
    if (row < 1 || row > m_kladde.AntalLinjer()) return;
    m_frmKladde->AfslutKladdecelle();
    QString svar = m_kladde.Celle(KladdeKolTekst, row);
    if (!spoergOmFaktura(txt::FindFakturaPaaFritekst(),
                         QStringLiteral("%1:").arg(QStringLiteral("Angiv den tekst, du vil søge efter")), svar))
        return;
    // An empty text would make VaelgFakturaTilLinje skip its search and open the dialog as if no
    // search had been asked for.
    if (svar.isEmpty()) return;
    TFakturaValg valg;
    valg.Soegetekst = svar;
    VaelgFakturaTilLinje(row, valg);
}

// The common end of all the invoice commands: it gets the documents, runs a text search if one is
// asked for, shows the dialog and inserts the chosen document in the line. The line changes only
// after the dialog has been accepted, and a failed insertion is rolled back.
void TKassekladdeside::VaelgFakturaTilLinje(int row, const TFakturaValg& valgIn) {
    if (!m_regnskabAabent() || isHidden()) return;
    if (row < 1 || row > m_kladde.AntalLinjer()) return;
    m_frmKladde->AfslutKladdecelle();
    // Remembered because the cursor is to return to the column the user came from once the
    // document has been inserted.
    const int kolonne = m_frmKladde->Grid()->Col();
    const TBilagOpslag o = Kroge.BilagOpslag();
    if (!o.Salgsbilag || !o.Koebsbilag) return;
    // Documents not yet in memory are read from the set's files.
    if (o.Salgsbilag->empty() && o.Koebsbilag->empty()) {
        // Both files are read into local lists first. If the second one fails, the lists in memory
        // are still both empty, and the next attempt reads both again instead of working with
        // sales documents alone.
        TFakturaListe salg, koeb;
        try {
            LaesFakturafil(m_kladde.KladdeSti(QStringLiteral("fakturaer_s.dat")), salg);
            LaesFakturafil(m_kladde.KladdeSti(QStringLiteral("fakturaer_k.dat")), koeb);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
        *o.Salgsbilag = std::move(salg);
        *o.Koebsbilag = std::move(koeb);
    }
    TFakturaValg valg = valgIn;
    valg.Billede = o.Billede;
    valg.BilledeStoerrelse = o.BilledeStoerrelse;
    if (!valg.Soegetekst.isEmpty()) {
        // The search reads the documents' texts in memory and their lines from the set's files.
        try {
            // The two text references below may refer to this empty list when there are no texts
            // in memory, so it has to live until both searches are done.
            const QStringList tomme;
            const auto& salgTekster = o.Tekster ? o.Tekster->SalgsbilagTekster.lines() : tomme;
            const auto& koebTekster = o.Tekster ? o.Tekster->KoebsbilagTekster.lines() : tomme;
            valg.SoegSalg =
                SoegUbetalteBilag(*o.Salgsbilag, salgTekster,
                                  LaesTekstfilEllerTom(m_kladde.KladdeSti(QStringLiteral("fakturavarer_s.dat"))),
                                  valg.Soegetekst);
            valg.SoegKoeb =
                SoegUbetalteBilag(*o.Koebsbilag, koebTekster,
                                  LaesTekstfilEllerTom(m_kladde.KladdeSti(QStringLiteral("fakturavarer_k.dat"))),
                                  valg.Soegetekst);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    // The sort order is passed as a pointer to something that outlives the dialog: the order that
    // came with the documents or, without one, this page's own member.
    TfrmFakturaer dlg(
        *o.Salgsbilag, *o.Koebsbilag, o.Tekster, m_vindue, valg,
        [this](qint64 nr) { return m_kortNavn ? m_kortNavn(nr) : QString(); },
        o.Sortering ? o.Sortering : &m_fakturavalgSortering);
    if (o.RedigerBilag) dlg.SaetEgenskaber(o.RedigerBilag);
    if (dlg.exec() != QDialog::Accepted) {
        m_frmKladde->Grid()->setFocus();
        return;
    }
    TFakturaIndsaettelse k;
    k.Samlekonto = o.Samlekonto;
    k.Kortnavn = m_kortNavn;
    k.KursDifSalg = m_egenskaber.KursDifSalg;
    k.KursDifKoeb = m_egenskaber.KursDifKoeb;
    k.OverskrivTekst = RegIni().readBool(QStringLiteral("Start"), QStringLiteral("OverskrivTekst"), false);
    int difLinje = 0;
    const TFakturaRec bilag = dlg.ValgtBilag();
    if (!udfoerSikkert([&] { difLinje = IndsaetFakturaIKladde(m_kladde, row, bilag, k, AktivBeskedSvarer()); }))
        return;
    // A line added for the difference moves the messages about the lines below it.
    QStringList fejl = m_frmKladde->FejlPanel()->Fejl();
    if (difLinje > 0 && !fejl.isEmpty()) {
        RetFejllisteEfterIndsaettelse(fejl, difLinje);
        m_frmKladde->FejlPanel()->VisFejl(fejl);
    }
    // The cursor stays in its cell of the document's line.
    m_frmKladde->Grid()->FocusCell(kolonne, row);
    m_frmKladde->Grid()->setFocus();
    linjeAendret();
}

void TKassekladdeside::visKontoMenu() {
    TImpStringgrid* grid = m_frmKladde->Grid();
    QMenu popKonti(grid);
    popKonti.setObjectName(QStringLiteral("popKonti"));
    // The menu borrows the window's actions without owning them, so they outlive this local menu.
    // Their enabled state and shortcuts appear as they are at the moment.
    for (const char* navn : {"actFinanskonti", "actDebKonti", "actKredKonti"})
        if (QAction* a = m_vindue->findChild<QAction*>(QString::fromLatin1(navn))) popKonti.addAction(a);
    const QRect celle = grid->CellRect(grid->Col(), grid->Row());
    popKonti.exec(grid->viewport()->mapToGlobal(celle.bottomLeft()));
}

void TKassekladdeside::VaelgDebKredTilKladde(bool kreditorer) {
    TImpStringgrid* grid = m_frmKladde->Grid();
    const KladdeKolonner& k = m_kladde.Kol();
    const int row = grid->Row();
    if (grid->Col() != k.Konto || row < 1 || row > m_kladde.AntalLinjer()) return;
    m_frmKladde->AfslutKladdecelle();
    const std::optional<QString> valgt = Kroge.VaelgDebKred(m_vindue, kreditorer);
    grid->setFocus();
    if (!valgt) return;
    // The chosen record holds a debtor's number in field 19 and a creditor's in field 20. If the
    // field is empty, the line is left untouched.
    const QString nummer = HentFelt(*valgt, kreditorer ? 20 : 19);
    if (nummer.isEmpty()) return;
    m_kladde.SaetCelle(k.Konto, row, nummer);
    // A VAT code left from the account that stood here before must not follow along to the debtor
    // or creditor number.
    m_kladde.SaetCelle(k.Moms, row, QString());
    m_kladde.OpdaterLinjeOpsummering(row);
    m_frmKladde->MarkerRedigeret();
    m_kladde.SaetAendret(true);
    linjeAendret();
}

void TKassekladdeside::simulerBogfoering() {
    m_frmKladde->AfslutKladdecelle();
    // A journal that fails the check is not simulated. The check comes after the cell has been
    // finished, so it also covers what was being typed.
    if (!m_frmKladde->TjekKladde()) return;
    TBogfoeringsKontekst k = m_bogfoeringsKontekst();
    if (!k.Egenskaber || !k.Tilstand) return;
    TKonverteringsOpslag o;
    o.Egenskaber = k.Egenskaber;
    o.Kontoplanen = k.Kontoplanen;
    // Either source can switch VAT off for the simulation: the state of the open set or its
    // properties.
    o.IngenMoms = k.Tilstand->IngenMoms || k.Egenskaber->IngenMoms();
    o.SamlekontoForDebKredNr = k.SamlekontoForDebKredNr;
    o.Salgsbilag = k.Salgsbilag;
    o.Koebsbilag = k.Koebsbilag;
    const auto navn = [this](qint64 konto) { return KontoNavn(m_kontoplan.kontoNavne(), konto); };
    const QString mappe = m_kladde.RegnskabsMappe;
    const double slut = m_egenskaber.Slut;
    TSimulering sim;
    try {
        // Lives only inside the try block, so it is destroyed before a catch shows its message and
        // before the result is shown.
        Timeglas timeglas;
        // The count is raised to at least 0 before it becomes unsigned; -1 would otherwise turn
        // into 4294967295. Balances are asked for up to the end date held in slut.
        if (!SimulerBogfoering(
                m_kladde, o, quint32(std::max<qint64>(0, HentAntalPoster(mappe))), navn,
                [&](qint64 konto) { return KontoSaldo(mappe, konto, slut); }, sim, AktivBeskedSvarer()))
            return;
    } catch (const AbortError&) {
        return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    Kroge.VisSimulering(sim);
    m_frmKladde->Grid()->setFocus();
}

void TKassekladdeside::AfstemningskontiBogfoert() {
    // Different sizes mean that the saved movements do not belong to the present accounts, and
    // adding by index would then hit the wrong ones.
    if (m_bevaegelserFoerBogfoering.size() != m_afstemPoster.size()) return;
    for (size_t i = 0; i < m_afstemPoster.size(); ++i)
        m_afstemPoster[i].Saldo += m_bevaegelserFoerBogfoering[i];
    // Emptied so the same run cannot be added twice. A balance of 1000 with a movement of 250 is
    // now 1250, and a second call finds differing sizes and returns, provided there are accounts
    // at all.
    m_bevaegelserFoerBogfoering.clear();
    m_afstemPanel->VisKonti(m_afstemPoster);
    OpdaterAfstemningstotaler();
}

void TKassekladdeside::OpdaterAfstemningstotaler() {
    // Gives the movements in the order of m_afstemPoster, which the panel and
    // AfstemningskontiBogfoert count on.
    m_afstemBevaegelser = AfstemningsBevaegelser(m_afstemPoster, m_kladde);
    m_afstemPanel->VisBevaegelser(m_afstemBevaegelser);
}

// Makes a command that starts disabled, since no set is open yet, and returns it so that the tool
// bar can use it. The page is the connection's context: when it is destroyed the slot goes with
// it, although the action belongs to the window.
QAction* TKassekladdeside::nyLinjeHandling(const char* navn, const QString& caption, const QKeySequence& tast,
                                           std::function<void()> udfoer) {
    auto* a = new QAction(caption, m_vindue);
    a->setObjectName(QString::fromLatin1(navn));
    if (!tast.isEmpty()) a->setShortcut(tast);
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, udfoer = std::move(udfoer)] {
        // The window's key reaches the journal only while it is shown with a set.
        if (m_regnskabAabent() && !isHidden()) udfoer();
    });
    m_handlinger.append(a);
    return a;
}

// Runs a change to the journal as all or nothing, with a snapshot taken before it. A cancel
// restores the snapshot quietly; a KvistError restores it and shows the message. On failure the
// page is refreshed here, so callers call linjeAendret themselves only after success.
bool TKassekladdeside::udfoerSikkert(const std::function<void()>& handling) {
    const KladdeSikring foer(m_kladde);
    try {
        handling();
        return true;
    } catch (const AbortError&) {
        foer.Gendan(m_kladde);
    } catch (const KvistError& e) {
        foer.Gendan(m_kladde);
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    m_frmKladde->Grid()->viewport()->update();
    linjeAendret();
    return false;
}

// Refreshes at once, where the signal from a changed cell waits for the timer. Commands call it
// when they are done, so the figures are right as soon as the command returns.
void TKassekladdeside::linjeAendret() {
    m_frmKladde->Grid()->viewport()->update();
    OpdaterAfstemningstotaler();
    emit infolinjeAendret();
    emit handlingerAendret();
}

void TKassekladdeside::TilfoejLinje() {
    m_frmKladde->AfslutKladdecelle();
    int row = 0;
    // row is still 0 if adding the line fails, so the method leaves before the cursor is moved to
    // it.
    if (!udfoerSikkert([&] { row = m_frmKladde->NyLinje(); })) return;
    m_frmKladde->Grid()->FocusCell(KladdeKolDato, row);
    linjeAendret();
}

void TKassekladdeside::IndsaetLinje() {
    TImpStringgrid* grid = m_frmKladde->Grid();
    const int row = grid->Row();
    if (row < 1 || row > m_kladde.AntalLinjer()) return;
    m_frmKladde->AfslutKladdecelle();
    if (!udfoerSikkert([&] { IndsaetKladdelinje(m_kladde, row); })) return;
    QStringList fejl = m_frmKladde->FejlPanel()->Fejl();
    if (!fejl.isEmpty()) {
        // Messages about lines from the insertion onwards must move along with them, or a click in
        // the panel would lead to the wrong line.
        RetFejllisteEfterIndsaettelse(fejl, row);
        m_frmKladde->FejlPanel()->VisFejl(fejl);
    }
    grid->FocusCell(KladdeKolDato, row);
    linjeAendret();
}

void TKassekladdeside::SletAlleLinjer() {
    m_frmKladde->AfslutKladdecelle();
    if (VisBesked(QStringLiteral("Slet alle linjer i kassekladden?"), txt::BekraeftSletning(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The result is not tested, because moving the cursor to the first line and refreshing suit a
    // rollback as well as a deletion.
    udfoerSikkert([&] { m_frmKladde->SletAlleKladderaekker(); });
    m_frmKladde->Grid()->FocusCell(KladdeKolDato, 1);
    linjeAendret();
}

void TKassekladdeside::sletKladde() {
    m_frmKladde->AfslutKladdecelle();
    const QString navn = m_frmKladde->KladdeValg()->currentText();
    if (VisBesked(txt::OenskerDuAtSletteNavn().arg(QStringLiteral("kassekladden \"%1\"").arg(navn)),
                  txt::BekraeftSletning(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The journal named "Standard" is not deleted here, whatever the user answered.
    if (navn == QLatin1String("Standard")) return;
    try {
        m_kladde.SletKladdeFil(m_kladde.AktuelKladdefil, AktivBeskedSvarer());
    } catch (const AbortError&) {
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    m_frmKladde->OpdaterKladdeValg();
    emit titelAendret();
}

void TKassekladdeside::gemKladdeSom() {
    m_frmKladde->AfslutKladdecelle();
    try {
        m_kladde.GemKladdeSom(AktivBeskedSvarer());
    } catch (const AbortError&) {
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    m_frmKladde->OpdaterKladdeValg();
    emit titelAendret();
}

// Collects the page's state for the hint text. TekstListe follows the same limit as the F9
// command; if the two differed, the hint would promise a list that does not open.
QString TKassekladdeside::FeltHjaelp() const {
    KladdeHjaelpData d;
    d.Kolonne = m_frmKladde->Grid()->Col();
    d.Afstemliste = m_afstemPanel->ListeHarFokus();
    d.KalenderVist = m_frmKladde->KalenderVist();
    d.TekstHaandtering = m_kladde.TekstHaandtering;
    // The text column's list of standard texts on F9.
    d.TekstListe = m_kladde.TekstHaandtering <= 1;
    d.Kol = m_kladde.Kol();
    d.IngenMoms = m_tilstand.IngenMoms;
    return KladdeFeltHjaelp(d);
}

void TKassekladdeside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    TKladdesideTilstand t;
    const KladdeKolonner& kol = m_kladde.Kol();
    t.Kol = kol;
    t.Bogfoeringsmaade = m_kladde.Bogfoeringsmaade();
    if (TImpStringgrid* grid = m_frmKladde->Grid()) {
        t.KladdeKolonne = grid->Col();
        const int raekke = grid->Row();
        // Outside the journal's lines the two amount cells stay empty in the state, so the rules
        // do not see amounts from a row that is not there.
        if (raekke >= 1 && raekke <= m_kladde.AntalLinjer()) {
            t.DebetCelle = m_kladde.Celle(kol.Debet, raekke);
            t.KreditCelle = m_kladde.Celle(kol.Kredit, raekke);
        }
    }
    t.StandardKladde = m_frmKladde->KladdeValg()->currentText() == QLatin1String("Standard");
    t.FejlpanelVist = !m_frmKladde->FejlPanel()->isHidden();
    // Looks for the backup file on disk, and the rules are asked often. The search is therefore
    // made only when a set is open and the window has the command it concerns.
    if (p.RegnskabAabent && window()->findChild<QAction*>(QStringLiteral("actSidsteKladde")))
        t.SidsteKladdeFindes = FilFindesIMappe(m_kladde.RegnskabsMappe, QStringLiteral("kladde.BAK"));
    KladdesideRegler(p, vist, t, r);
    // Rests on the stored VAT status and does not compute it, so the command follows the figures
    // from the last OpdaterMomsstatus.
    r.E({"actOpdaterMomskonti"}, p.RegnskabAabent && !p.IngenMoms && m_momsstatus.opdaterAktiv);
}

void TKassekladdeside::OpdaterMomsstatus() {
    // Reset first, so that closing a set turns the VAT command off instead of leaving the former
    // set's status standing.
    m_momsstatus = TMomsstatus{};
    if (m_regnskabAabent())
        m_momsstatus = BeregnMomsstatus(MomsstatusData(m_egenskaber, m_tilstand, m_kontoplan.kontoNavne(), Today()));
    emit handlingerAendret();
}

void TKassekladdeside::OpdaterMomskonti() {
    if (!m_regnskabAabent()) return;
    m_frmKladde->AfslutKladdecelle();
    // Computed anew because the stored status may be older than the properties and accounts now in
    // use. A period end of 0 or less means there is no period to settle.
    OpdaterMomsstatus();
    if (m_momsstatus.sidsteMomsperiodeSlut <= 0) return;
    TMomsafregningKontekst k;
    k.kladde = &m_kladde;
    k.egenskaber = &m_egenskaber;
    k.erDriftStatus = [this](qint64 konto) { return KontoFindes(m_kontoplan.kontoNavne(), konto); };
    k.saldo = MomsSaldoFraPosteringsfiler(m_egenskaber.Sti);
    k.kladdenavn = m_frmKladde->KladdeValg()->currentText();
    k.visMomsangivelse = Kroge.VisMomsangivelse.funktion(); // unset: no return is offered
    bool skrevet = false;
    // The namespace is needed: inside the class the bare name finds this method, not the free
    // function that writes the settlement.
    udfoerSikkert([&] { skrevet = kvist::OpdaterMomskonti(k, m_momsstatus.sidsteMomsperiodeSlut, AktivBeskedSvarer()); });
    if (skrevet) m_frmKladde->Grid()->FocusCell(KladdeKolDato, m_kladde.AntalLinjer());
    linjeAendret();
    // Repeated because the settlement may have changed what the status is computed from; it also
    // makes the commands' states be asked for again.
    OpdaterMomsstatus();
}

void TKassekladdeside::OpdaterEgneHandlinger(const TProgramTilstand& p, bool vist) {
    // The voucher series command the rules do not name.
    OpdaterBilagsnrHandlinger(m_vindue, p.RegnskabAabent, vist);
}

std::optional<QString> TKassekladdeside::NyTip() const {
    return txt::NyKassekladde();
}

std::vector<TSideGenvej> TKassekladdeside::Genveje() const {
    // Ctrl+L adds a journal line; Ctrl+Shift+F chooses an invoice.
    return {{"actImportKladde", "Ctrl+I"}, {"actNyLinje", "Ctrl+L"}, {"actFakturaer", "Ctrl+Shift+F"}};
}

// Finds the account whose card is to open, or 0 for none. The reconciliation list goes first while
// it has the focus, then the line's account cell. Numbers up to 99999 must have a name in the
// chart; a larger one, such as 120000, is returned without that check.
qint64 TKassekladdeside::KontokortKonto() const {
    if (m_afstemPanel->isVisible() && m_afstemPanel->ListeHarFokus()) {
        if (const qint64 konto = m_afstemPanel->ValgtKonto()) return konto;
    }
    qint64 konto = 0;
    const QString celle = m_kladde.Celle(m_kladde.Kol().Konto, m_frmKladde->Grid()->Row()).trimmed();
    if (!TryStrToInt64(celle, konto)) return 0;
    if (konto > 99999 || !KontoNavn(m_kontoplan.kontoNavne(), konto).isEmpty()) return konto;
    return 0;
}

// An unset callback turns its command off. Account 0, meaning none, is below 100000 and so depends
// on AabnKontokort. New, delete and update are handled by the page itself and need no callback.
bool TKassekladdeside::Kan(TFaellesHandling h) const {
    // A debtor or creditor number has its account view, not a card of the ledger.
    if (h == TFaellesHandling::Kontokort)
        return KontokortKonto() < 100000 ? bool(Kroge.AabnKontokort) : bool(Kroge.AabnDebKredKonto);
    if (h == TFaellesHandling::GemIFil) return static_cast<bool>(Kroge.GemIFil);
    if (h == TFaellesHandling::Udskriv) return static_cast<bool>(Kroge.Udskriv);
    return h == TFaellesHandling::Ny || h == TFaellesHandling::Slet || h == TFaellesHandling::Opdater;
}

void TKassekladdeside::Udfoer(TFaellesHandling h) {
    if (h == TFaellesHandling::Kontokort) {
        const qint64 konto = KontokortKonto();
        // The same limit as in Kan, so the callback tested there is the one called here: 99999
        // opens a ledger card, 100000 a debtor or creditor.
        if (konto < 100000)
            Kroge.AabnKontokort(konto);
        else
            Kroge.AabnDebKredKonto(konto);
    } else if (h == TFaellesHandling::Opdater) {
        // F5 recomputes the reconciliation accounts' totals.
        OpdaterAfstemningstotaler();
    } else if (h == TFaellesHandling::Ny) {
        nyKladde();
    } else if (h == TFaellesHandling::GemIFil) {
        // The cell being typed belongs in the file.
        m_frmKladde->AfslutKladdecelle();
        Kroge.GemIFil();
    } else if (h == TFaellesHandling::Udskriv) {
        m_frmKladde->AfslutKladdecelle();
        Kroge.Udskriv();
    } else if (h == TFaellesHandling::Slet) {
        bool slettet = false;
        // After a failure slettet is still false, and udfoerSikkert has then already refreshed the
        // page.
        udfoerSikkert([&] { slettet = m_frmKladde->SletKladdelinje(); });
        if (slettet) linjeAendret();
    }
}

void TKassekladdeside::nyKladde() {
    m_frmKladde->AfslutKladdecelle();
    try {
        // False means that no new journal was made. The method then leaves the selector and the
        // cursor alone.
        if (!m_kladde.NyKladde(AktivBeskedSvarer())) return;
    } catch (const AbortError&) {
        return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    m_frmKladde->OpdaterKladdeValg();
    m_frmKladde->Grid()->FocusCell(1, 1);
    m_frmKladde->Grid()->viewport()->update();
    emit titelAendret();
    emit infolinjeAendret();
}

void TKassekladdeside::Vis() {
    TImpStringgrid* grid = m_frmKladde->Grid();
    grid->setFocus();
    // The lines stand where the user left them.
    if (m_kladdeTopRaekke >= 1 && m_kladdeTopRaekke < grid->RowCount())
        grid->scrollTo(grid->model()->index(m_kladdeTopRaekke - grid->FixedRows(), 0),
                       QAbstractItemView::PositionAtTop);
}

void TKassekladdeside::Forlad() {
    // The journal's pickers close with the page: coming back shows the grid as it was left.
    m_frmKladde->SkjulKalender();
    if (m_lbGrid) m_lbGrid->hide();
    TImpStringgrid* grid = m_frmKladde->Grid();
    // rowAt gives the model row at the top edge, or -1 when no row is there, in which case the
    // earlier position is kept. Adding the fixed rows turns it into the grid row that Vis converts
    // back.
    const int top = grid->rowAt(0);
    if (top >= 0) m_kladdeTopRaekke = top + grid->FixedRows();
}

void TKassekladdeside::StartFokus() {
    // The cursor starts in the first column of the journal's first line.
    m_frmKladde->Grid()->FocusCell(1, 1);
    m_frmKladde->Grid()->setFocus();
}

} // namespace kvist
