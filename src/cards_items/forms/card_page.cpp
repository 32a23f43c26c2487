/*
 * Runs the card index page: a group tree, a data sheet and a list of cards, with the dialogs and
 * menus that change them. Choosing a tree node starts a short timer, after which IndlaesKortliste
 * picks the node's cards from the shared index into VisteKort, sorts them if asked and resets the
 * list model. A change of selection then refreshes the data sheet and the available actions.
 * Editing and deleting work on the shared KortListe, report the change through the hooks in
 * m_kroge and end in the same refill. Code that changes VisteKort must reset the model afterwards.
 */
#include "cards_items/forms/card_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cards_items/card_balances.h"
#include "cards_items/cards_texts.h"
#include "cards_items/forms/document_list.h"
#include "cards_items/forms/frm_grupper.h"
#include "cards_items/forms/frm_kort.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/hourglass.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/gui/caption_search_list.h"
#include "platform/gui/figure_widths.h"
#include "platform/settings.h"
#include "sets/currency.h"

namespace kvist {

namespace {

// The same word is the page's name, the start of its title and its section in the settings, so
// changing it would also lose track of the stored layout.
const QString kKartotek = QStringLiteral("Kartotek");
// Holds the TKortknudeArt of a tree node as an int. Group names come from the data, so the kind of
// a node is read from here when cards are picked or dropped.
constexpr int kArtRolle = Qt::UserRole + 1;

enum class Proeve { Ingen, Navn, Nummer, Beloeb, Adresse };
struct Kolonne {
    const char* caption;
    Proeve proeve; // the widest value the default width shows whole
    bool hoejre;
};
// The position in this table is the column number used throughout the page: by the switch in
// kolonneTekst, by the sorting and by the fixed numbers 0, 6 and 8 for name, address and webshop
// mark. Moving an entry means changing all of those together.
const Kolonne kKortlisteKolonner[] = {
    {"Navn", Proeve::Navn, false},          {"Nr.", Proeve::Nummer, false},
    {"Debitorsaldo", Proeve::Beloeb, true}, {"Kreditorsaldo", Proeve::Beloeb, true},
    {"Salg", Proeve::Beloeb, true},         {"Køb", Proeve::Beloeb, true},
    {"Adresse", Proeve::Adresse, false},    {"Postnr.", Proeve::Nummer, false},
    {"Webshopkunde", Proeve::Ingen, false}};
constexpr int kAntalKolonner = int(std::size(kKortlisteKolonner));

// The text of a column of a card line.
QString kolonneTekst(const QStringList& f, int kolonne) {
    // A card line may hold fewer fields than the program knows. A missing field reads as empty
    // text instead of an index out of range.
    auto felt = [&](int i) { return i < f.size() ? f[i] : QString(); };
    switch (kolonne) {
    case 0: return felt(KfNavn);
    case 1: return felt(KfNr);
    case 2: return felt(KfDebSaldo);
    case 3: return felt(KfKredSaldo);
    case 4: return felt(KfSalg);
    case 5: return felt(KfKoeb);
    // The address field is comma text of its own, and the list shows its first line. An empty
    // address gives an empty cell through value(0).
    case 6: return LeesKommatekst(felt(KfAdresse)).value(0);
    case 7: return felt(KfPostnr);
    case 8: return felt(KfWebshop) == QStringLiteral("1") ? txt::Ja() : QString();
    }
    return {};
}

// The state marks as small coloured squares: a balance blue, locked for invoicing grey, both red.
QVariant tilstandsikon(TKortTilstand t) {
    // An empty variant leaves the name cell without a picture, so cards without a state get no
    // mark.
    if (t == KortIngenTilstand) return {};
    static const QHash<int, QColor> farver = {
        {KortMedSaldo, QColor(0x1f, 0x5f, 0xbf)}, {KortSpaerret, QColor(0x80, 0x80, 0x80)},
        {KortSpaerretMedSaldo, QColor(0xc0, 0x20, 0x20)}};
    QPixmap p(10, 10);
    p.fill(farver.value(t));
    return QIcon(p);
}

} // namespace

// ---- The list model --------------------------------------------------------------------------------

TKortlisteModel::TKortlisteModel(const QStringList& vist, QObject* parent) : TKommatekstModel(vist, {}, parent) {
    std::vector<TKommakolonne> kolonner;
    for (int k = 0; k < kAntalKolonner; ++k)
        kolonner.push_back({QString::fromUtf8(kKortlisteKolonner[k].caption),
                            kKortlisteKolonner[k].hoejre ? TJustering::Hoejre : TJustering::Venstre, -1,
                            [k](const QString&, const QStringList& f) { return kolonneTekst(f, k); }});
    SaetKolonner(std::move(kolonner));
    // Only the name column answers, and for two roles: the state as a number, and the matching
    // picture. Both come from one reading of the line, so they cannot disagree. For anything else
    // the empty variant says that there is nothing to add.
    Roller = [](const QString& linje, int kolonne, int rolle) -> QVariant {
        if (kolonne != 0 || (rolle != KortTilstandRolle && rolle != Qt::DecorationRole)) return {};
        const TKortTilstand t = KortTilstandsbillede(linje);
        return rolle == KortTilstandRolle ? QVariant(int(t)) : tilstandsikon(t);
    };
    // Rows are dragged onto the general groups of the tree as their card numbers.
    Traekformat = QString::fromLatin1(KortnumreMime);
    // The drop code in eventFilter splits the dragged data at line breaks and parses each piece as
    // a card number, so the first field of the line has to stay the number.
    Traekdata = [](const QString& linje) { return HentFoersteFelt(linje); };
}

// ---- The dividing bar ------------------------------------------------------------------------------

TDelelinje::TDelelinje(QWidget* panel, QWidget* parent) : QFrame(parent), m_panel(panel) {
    setFixedWidth(5);
    setCursor(Qt::SplitHCursor);
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

void TDelelinje::mousePressEvent(QMouseEvent* e) {
    // Global coordinates are used because the bar moves along with the panel during the drag,
    // which would shift positions measured from the bar itself. The starting width is the one on
    // screen, which may be less than the width once given.
    m_start = int(e->globalPosition().x());
    m_startBredde = m_panel->width();
}

void TDelelinje::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // The panel lies to the left of the bar, so moving right widens it. Pressed at x 500 with a
    // panel of 180, a move to 530 gives 210, and a move to 300 would give -20 and is held at 40.
    const int bredde = std::max(40, m_startBredde + int(e->globalPosition().x()) - m_start);
    // The new width is recorded as the wanted one first. The signal then lets fordelBredder decide
    // how much of it the page has room for.
    GivPanelbredde(m_panel, bredde);
    emit flyttet();
}

namespace {
// The width the program or the user gave a panel beside the card list, kept apart from the width
// it is shown at on a narrow page.
constexpr const char* kGivetPanelbredde = "kvistGivetPanelbredde";
} // namespace

void GivPanelbredde(QWidget* panel, int bredde) {
    // The property keeps the wanted width, while the fixed width may later be cut by fordelBredder
    // without the wish being forgotten.
    panel->setProperty(kGivetPanelbredde, bredde);
    panel->setFixedWidth(bredde);
}

int GivetPanelbredde(const QWidget* panel) {
    // A panel that was never given a width answers with its minimum width, which setFixedWidth
    // also sets.
    const QVariant v = panel->property(kGivetPanelbredde);
    return v.isValid() ? v.toInt() : panel->minimumWidth();
}

namespace {
// Where the panels leave the list too little room for its names' given width, the names give way
// inside its visible part (they end in "…") and take their width back with the room.
void navneISyne(QTreeView* liste) {
    // The name column may at most fill the visible part of the list, but it is never asked to go
    // below 40 pixels, even when the viewport is almost closed.
    VisKolonneHoejst(liste, 0, std::max(40, liste->viewport()->width()));
}
} // namespace

// ---- The page --------------------------------------------------------------------------------------

TKartoteksside::TKartoteksside(KortLister& kort, TIniStrList& ini, const bool& aaben, TKortsideKroge kroge,
                               QWidget* parent)
    : TListeside(parent), m_kort(kort), m_ini(ini), m_aaben(aaben), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("panKartotek"));
    auto* rad = new QHBoxLayout(this);
    rad->setContentsMargins(0, 0, 0, 0);
    rad->setSpacing(0);
    // The build order matters. The dividing bars need their panels, bygListe sets the width of the
    // data sheet and so needs bygDatablad first, and opretHandlinger and forbind attach to the
    // tree, the list and the close button.
    bygGruppepanel();
    rad->addWidget(m_panGrupper);
    rad->addWidget(m_splGrupper);
    bygDatablad();
    rad->addWidget(m_datablad);
    rad->addWidget(m_splDatablad);
    bygListe();
    rad->addWidget(m_liste, 1);
    opretHandlinger();
    forbind();
}

// The group panel: its caption bar with the close button over the tree.
void TKartoteksside::bygGruppepanel() {
    m_panGrupper = new QWidget(this);
    m_panGrupper->setObjectName(QStringLiteral("panGrupper"));
    GivPanelbredde(m_panGrupper, 180);
    auto* grupper = new QVBoxLayout(m_panGrupper);
    grupper->setContentsMargins(0, 0, 0, 0);
    grupper->setSpacing(0);
    m_panGrpTop = new QWidget(m_panGrupper);
    m_panGrpTop->setObjectName(QStringLiteral("panGrpTop"));
    m_panGrpTop->setFixedHeight(22);
    auto* txb = new QLabel(txt::Grupper(), m_panGrpTop);
    txb->setObjectName(QStringLiteral("txbKartotekGrp"));
    txb->move(4, 3);
    m_btnLukGrupper = new QToolButton(m_panGrpTop);
    m_btnLukGrupper->setObjectName(QStringLiteral("btnLukGrupper"));
    m_btnLukGrupper->setText(QStringLiteral("×"));
    m_btnLukGrupper->setAutoRaise(true);
    m_btnLukGrupper->setFixedSize(18, 18);
    grupper->addWidget(m_panGrpTop);
    m_trae = new QTreeWidget(m_panGrupper);
    m_trae->setObjectName(QStringLiteral("trwKartotek"));
    m_trae->setHeaderHidden(true);
    m_trae->setContextMenuPolicy(Qt::CustomContextMenu);
    SaetTrae(m_trae);
    grupper->addWidget(m_trae);
    m_splGrupper = new TDelelinje(m_panGrupper, this);
    m_splGrupper->setObjectName(QStringLiteral("splGrupper"));
}


// The virtual list of the node's cards; a width the user gives a column of the report view is
// kept, also while the plain list hides it.
void TKartoteksside::bygListe() {
    // The model is built on VisteKort, so each place that refills, sorts or clears that list calls
    // Nulstil on the model afterwards.
    m_model = new TKortlisteModel(m_kort.VisteKort);
    m_liste = OpsaetListe(new TCaptionSoegListe(this), QStringLiteral("lwKartotek"), m_model);
    SaetKolonnebredder(kAntalKolonner, [this](int k) { return standardBredde(k); },
                       {kKartotek, QStringLiteral("Kol"), true});
    // The sheet gets its standard width here, before a stored layout is read. IndlaesSidelayout
    // uses this width as the default when the settings hold none.
    GivPanelbredde(m_datablad, standardDatabladBredde());
    anvendBredder();
    // Card numbers run to ten digits and the balances past the samples: the number, the balances,
    // the turnover and the postcode stay whole; the name, the address and the webshop mark end in
    // "…".
    HoldTalHele(m_liste, [](int k) { return k != 0 && k != 6 && k != 8; });
}

void TKartoteksside::opretHandlinger() {
    // "&Kopier" puts the right-clicked value on the clipboard.
    m_popKopier = new QMenu(this);
    m_popKopier->setObjectName(QStringLiteral("popKopier"));
    QAction* kopier = m_popKopier->addAction(txt::KopierGenvej());
    kopier->setObjectName(QStringLiteral("popLblKopi"));
    connect(kopier, &QAction::triggered, this, [this] {
        // The copied text is the label's stored value and not the text it displays. Nothing is
        // copied when no label has been remembered.
        if (m_husketEtiket) QApplication::clipboard()->setText(m_husketEtiket->property("vaerdi").toString());
    });

    // Cards dragged from the list onto a general group become its members.
    m_liste->setDragEnabled(true);
    m_liste->setDragDropMode(QAbstractItemView::DragOnly);
    m_trae->setAcceptDrops(true);
    m_trae->viewport()->setAcceptDrops(true);
    // In a Qt scroll area the drag events arrive at the viewport, not at the tree, so that is
    // where the filter must sit. The handling is in eventFilter.
    m_trae->viewport()->installEventFilter(this);

    m_actKopierAdresse = new QAction(txt::KopierAdresse(), this);
    m_actKopierAdresse->setObjectName(QStringLiteral("actKopierAdresse"));
    m_actKopierAdresse->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    connect(m_actKopierAdresse, &QAction::triggered, this, [this] { kopierAdresse(); });
    m_actOpdaterSaldi = new QAction(txt::OpdaterSaldiIKartotek(), this);
    m_actOpdaterSaldi->setObjectName(QStringLiteral("actOpdaterSaldi"));
    m_actOpdaterSaldi->setShortcut(QKeySequence(QStringLiteral("Ctrl+F5")));
    connect(m_actOpdaterSaldi, &QAction::triggered, this, [this] {
        if (m_aaben) m_kroge.OpdaterSaldi();
    });

    // The groups: new ones from the tree's menu, cards into and out of general groups from the list's.
    auto handling = [this](const QString& tekst, const char* navn, auto fn) {
        // Every action made by this helper has the open-set test built in, so a shortcut or menu
        // that fires while no set is open does nothing. The object name is set because other parts
        // of the window look actions up by name.
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        connect(a, &QAction::triggered, this, [this, fn] {
            if (m_aaben) fn();
        });
        return a;
    };
    m_actNytKort = handling(txt::NytKartotekskortHandling(), "actNytKartotekskort", [this] {
        QString ud;
        // A number below zero asks for a new card. The stored line returned in ud is not needed
        // here, since the page refills and selects the card itself.
        RedigerKartotekskort(-1, KraevetAlle, ud);
    });
    // The picture of a single card, as the tree's "Øvrige" shows it.
    m_actNytKort->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    // An empty name together with false asks for a new group. The properties command passes the
    // node's name and true to the same method.
    m_actNyDebGrp = handling(txt::NyDebitorgruppe(), "actNyDebGrp", [this] { RedigerGruppe({}, GruppeDebitor, false); });
    m_actNyKredGrp = handling(txt::NyKreditorgruppe(), "actNyKredGrp", [this] { RedigerGruppe({}, GruppeKreditor, false); });
    m_actNyGenGrp = handling(txt::NyGenerelGruppe(), "actNyGenGrp", [this] { RedigerGruppe({}, GruppeGenerel, false); });
    m_actTilGruppe = handling(txt::TilfoejTilGruppe(), "actTilGruppe", [this] { TilfoejValgteTilGruppe(); });
    m_actSletFraGruppe = handling(txt::SletFraGruppe(), "actSletFraGruppe", [this] { FjernValgteFraGruppe(); });
    m_popGrupper = new QMenu(this);
    m_popGrupper->setObjectName(QStringLiteral("popKarGrp"));
    m_popGrupper->addActions({m_actNyDebGrp, m_actNyKredGrp, m_actNyGenGrp});
    m_popKort = new QMenu(this);
    m_popKort->setObjectName(QStringLiteral("poplwKar"));
    m_popKort->addActions({m_actTilGruppe, m_actSletFraGruppe});
    connect(m_trae, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!m_aaben) return;
        // A right click chooses the node under the mouse.
        if (QTreeWidgetItem* k = m_trae->itemAt(pos)) m_trae->setCurrentItem(k);
        m_popGrupper->popup(m_trae->viewport()->mapToGlobal(pos));
    });
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!m_aaben) return;
        const bool valgt = !valgteRaekker().isEmpty();
        m_actTilGruppe->setEnabled(valgt);
        // Taking cards out of a group needs both a selection and at least one general group, as
        // membership lists exist for the general groups.
        m_actSletFraGruppe->setEnabled(valgt && !m_kort.Grupper.Generelle.empty());
        // The window's new-document actions, which take the marked cards along.
        m_popKort->clear();
        // The menu is put together anew at each right click, since the window's actions are looked
        // up by name and their visibility can change. Clearing it removes the old separators,
        // while the page's own actions survive because the page is their parent.
        m_popKort->addAction(m_actNytKort);
        m_popKort->addSeparator();
        m_popKort->addActions({m_actTilGruppe, m_actSletFraGruppe});
        // The separator is added in front of the first action found. If the window has none of
        // them, no stray line is left in the menu.
        bool skille = true;
        for (const char* navn : {"actTilbud", "actSalgsFaktura", "actSalgsKreditnota", "actKoebsfaktura",
                                 "actKoebsKreditnota"})
            if (QAction* a = window()->findChild<QAction*>(QString::fromLatin1(navn))) {
                if (skille) m_popKort->addSeparator();
                skille = false;
                m_popKort->addAction(a);
            }
        // The account view of the card and its statement.
        skille = true;
        // Here an action must also be visible to be listed, so the separator too depends on a
        // visible one being found.
        for (const char* navn : {"actKontokort", "actKontoudtog", "actPrintKontokortKartotekSelection"})
            if (QAction* a = window()->findChild<QAction*>(QString::fromLatin1(navn)); a && a->isVisible()) {
                if (skille) m_popKort->addSeparator();
                skille = false;
                m_popKort->addAction(a);
            }
        m_popKort->popup(m_liste->viewport()->mapToGlobal(pos));
    });
}

void TKartoteksside::forbind() {
    // The timer is a member and also a child of the page. That works because members are destroyed
    // before the QObject base deletes its children, and a destroyed timer has already left its
    // parent.
    m_opdater.setParent(this);
    m_opdater.setObjectName(QStringLiteral("tmrListe"));
    m_opdater.setSingleShot(true);
    // Each new node restarts the 300 ms wait. Moving through nodes at 0, 100 and 200 ms therefore
    // fills the list once, at about 500 ms, for the last of them.
    m_opdater.setInterval(300);
    connect(&m_opdater, &QTimer::timeout, this, [this] {
        Timeglas timeglas;
        IndlaesKortliste();
    });
    connect(m_trae, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* ny) {
        // The last node that is not the search result is remembered, so ForladSoegeresultat can go
        // back to it. The pointer is null when the tree loses its current node.
        if (ny && ny->text(0) != KnudeSoegeresultat()) m_sidsteKnude = ny->text(0);
        m_liste->clearSelection();
        m_opdater.start();
        emit titelAendret();
        signalerTilstand();
    });
    // A view gets a new selection model together with its model, so this connection is valid only
    // for the model set in bygListe. Replacing the list's model would require connecting again.
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        opdaterDatabladStatus();
        signalerTilstand();
    });
    connect(m_liste->header(), &QHeaderView::sectionClicked, this, [this](int k) { sorter(k); });
    // Typing in the list finds the first shown card whose name begins with the text (the view's
    // own search on the first column).
    m_liste->setAllColumnsShowFocus(true);
    m_liste->installEventFilter(this);
    // A double click, like Enter, opens the card's account; Alt+Enter edits the card.
    connect(m_liste, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_aaben && i.isValid()) visKontokort();
    });
    // The button does not hide the panel itself. It unchecks the window's action, so the menu's
    // check mark and the panel stay in agreement.
    connect(m_btnLukGrupper, &QToolButton::clicked, this, [this] {
        if (QWidget* w = window())
            if (auto* a = w->findChild<QAction*>(QStringLiteral("actVisGrupper"))) a->setChecked(false);
    });
    // The groups' least width follows the names the tree shows.
    for (auto signal : {&QTreeWidget::itemExpanded, &QTreeWidget::itemCollapsed})
        connect(m_trae, signal, this, [this] { fordelBredder(); });
    // The work waits for the next turn of the event loop, when the tree has finished its change.
    // These signals come from the tree's model, so they also arrive while OpbygKortTrae blocks the
    // signals of the tree widget itself.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_trae->model(), signal, this, [this] { QTimer::singleShot(0, this, [this] { fordelBredder(); }); });
    connect(m_trae->model(), &QAbstractItemModel::dataChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { fordelBredder(); }); });
    connect(m_splGrupper, &TDelelinje::flyttet, this, [this] { fordelBredder(); });
    connect(m_splDatablad, &TDelelinje::flyttet, this, [this] { fordelBredder(); });
    // Showing or hiding the groups gives the list and the sheet another room.
    m_panGrupper->installEventFilter(this);
    // The list's inner width changes with the page and also when the scroll bar appears. Watching
    // the viewport catches both, and the name column is then fitted again.
    m_liste->viewport()->installEventFilter(this);
    placerLukGrupperKnap();
    tilpasDatabladLinje();
    opdaterDatabladStatus();
}

void TKartoteksside::resizeEvent(QResizeEvent* e) {
    TListeside::resizeEvent(e);
    fordelBredder();
}

// Divides the page's width between groups, sheet and list without touching the widths the user
// gave. It runs after each resize, each move of a dividing bar, and changes in the tree or in the
// visibility of the groups.
void TKartoteksside::fordelBredder() {
    // The list keeps room for its cards' names: on a narrow page the data sheet gives
    // way first, then the groups, each down to a least width; the widths given them are what is
    // stored, and they come back where there is room.
    const int grupperGivet = GivetPanelbredde(m_panGrupper), databladGivet = GivetPanelbredde(m_datablad);
    // isVisibleTo asks whether the panel would show if the page did, so the division is also right
    // before the page is first displayed.
    const bool grupperVist = m_panGrupper->isVisibleTo(this);
    const int liste = GivetKolonnebredde(m_liste, 0) + 2 * m_liste->frameWidth() +
                      m_liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_liste);
    // What is left for the two panels. On a page 700 wide, with two bars of 5 and a list needing
    // 320, plads is 370. Groups given 180 keep 180 if the sheet's least width is 120, and a sheet
    // given 300 gets the remaining 190.
    const int plads = width() - m_splDatablad->width() - (grupperVist ? m_splGrupper->width() : 0) - liste;
    // The groups keep their names whole, the sheet gives way further (its values end in "…").
    const int grupperMindst = std::min(grupperGivet, std::max(100, traeetsBredde()));
    // A sheet that was given less than 120 may keep that smaller width as its least, unless
    // mindsteDatabladBredde asks for more.
    const int databladMindst = std::max(std::min(databladGivet, 120), mindsteDatabladBredde());
    const int grupper = grupperVist ? std::max(grupperMindst, std::min(grupperGivet, plads - databladMindst)) : 0;
    const int datablad = std::max(databladMindst, std::min(databladGivet, plads - grupper));
    // setFixedWidth is called directly, because GivPanelbredde would store the reduced width as
    // the wanted one and the panel would not grow back. The comparison avoids a new layout round
    // when nothing changes.
    if (grupperVist && m_panGrupper->width() != grupper) m_panGrupper->setFixedWidth(grupper);
    if (m_datablad->minimumWidth() != datablad) m_datablad->setFixedWidth(datablad);
    placerLukGrupperKnap();
    tilpasDatabladLinje();
}

// Finds the width at which the names now visible in the tree are shown whole. Nodes under a
// collapsed parent do not count, which is why forbind calls for a new division when a node is
// opened or closed.
int TKartoteksside::traeetsBredde() const {
    int bredest = 0;
    // A tree without an icon size of its own uses the small icon size of the style.
    const int ikon = m_trae->iconSize().isValid() ? m_trae->iconSize().width()
                                                  : m_trae->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_trae);
    for (QTreeWidgetItemIterator it(m_trae); *it; ++it) {
        const QTreeWidgetItem* k = *it;
        int dybde = 0;
        bool vist = true;
        for (const QTreeWidgetItem* p = k->parent(); p; p = p->parent()) {
            ++dybde;
            if (!p->isExpanded()) vist = false;
        }
        if (!vist || k->isHidden()) continue;
        // With an indentation of 20 and a decorated root, a node two levels down starts at (2 + 1)
        // * 20 = 60. The picture and the text are added to that.
        const int indrykning = (dybde + (m_trae->rootIsDecorated() ? 1 : 0)) * m_trae->indentation();
        bredest = std::max(bredest, indrykning + (k->icon(0).isNull() ? 0 : ikon + 4) + CellebreddeTil(m_trae, k->text(0)));
    }
    return bredest + 2 * m_trae->frameWidth() +
           (m_trae->verticalScrollBar()->isVisible() ? m_trae->verticalScrollBar()->width() : 0);
}

// Serves several watched objects: the link labels of the sheet, the list and its viewport, the
// group panel and the tree's viewport. Returning true ends the event here, and what is not handled
// goes on to TListeside.
bool TKartoteksside::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Resize && (o == m_vaerdier.value(QStringLiteral("lblWWW")) ||
                                        o == m_vaerdier.value(QStringLiteral("lblEmail"))))
        visDatabladLink(static_cast<QLabel*>(o));
    if (m_liste && o == m_liste->viewport() && e->type() == QEvent::Resize) navneISyne(m_liste);
    // The division is put off until the show or hide event has been dealt with, so it sees the
    // panel's new state.
    if (o == m_panGrupper && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        QTimer::singleShot(0, this, [this] { fordelBredder(); });
    if (o == m_trae->viewport() &&
        (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop)) {
        // Enter and move events for a drag are derived from QDropEvent in Qt, so one cast serves
        // all three types.
        auto* d = static_cast<QDropEvent*>(e);
        const QTreeWidgetItem* k = m_trae->itemAt(d->position().toPoint());
        const bool generel = k && TKortknudeArt(k->data(0, kArtRolle).toInt()) == TKortknudeArt::Generel;
        const bool kort = d->mimeData()->hasFormat(QString::fromLatin1(KortnumreMime));
        // The enter event is accepted for card numbers wherever the mouse comes in. If it were
        // refused, Qt would send no move events, and a general group further down could not be
        // reached. The node is tested on the moves and the drop.
        if (e->type() == QEvent::DragEnter) {
            if (kort) d->acceptProposedAction();
            else d->ignore();
            return true;
        }
        if (!kort || !generel) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        if (e->type() == QEvent::Drop) {
            // Pieces that do not parse as a number from 0 to 4294967295 are left out, and the
            // remaining cards are still added.
            QList<quint32> numre;
            for (const QByteArray& nr : d->mimeData()->data(QString::fromLatin1(KortnumreMime)).split('\n'))
                if (const std::optional<qint64> t = TryParseInteger(QString::fromLatin1(nr), 0, 0xFFFFFFFFLL))
                    numre.append(quint32(*t));
            TilfoejKortTilGruppe(k->text(0), numre);
        }
        return true;
    }
    if (o == m_liste && e->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter) &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier && m_aaben && ValgtKortnr() >= 0) {
        visKontokort();
        return true;
    }
    return TListeside::eventFilter(o, e);
}

// Double click and Enter go through KanEgen, so they obey the same conditions as the command
// itself and do nothing while it is off.
void TKartoteksside::visKontokort() {
    if (KanEgen(TFaellesHandling::Kontokort)) UdfoerEgen(TFaellesHandling::Kontokort);
}

// Messages go to the answerer set on this page, if there is one, and otherwise to the program's
// active one. Asking at each call means that a later change of either takes effect at once.
BeskedSvarer& TKartoteksside::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

QString TKartoteksside::Navn() const {
    return kKartotek;
}

// The title follows the depth of the node. No node or the first top node gives "Kartotek", a node
// one step down or another top node adds " - " and its name, and a group below debtors or
// creditors adds the parent, a comma and the group. The card printout takes its list title from
// what follows the first " - ".
QString TKartoteksside::Titel() const {
    const QTreeWidgetItem* k = m_trae->currentItem();
    if (!k || (!k->parent() && m_trae->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(k)) == 0))
        return kKartotek;
    const QTreeWidgetItem* overordnet = k->parent();
    if (!overordnet || !overordnet->parent()) return kKartotek + QStringLiteral(" - ") + k->text(0);
    return kKartotek + QStringLiteral(" - ") + overordnet->text(0) + QStringLiteral(", ") + k->text(0);
}

// Gathers a fresh picture of focus, node and selection at each call. The info line, the field help
// and the action rules are all given this same record, so they judge by the same state.
TKortsideStatus TKartoteksside::Status() const {
    TKortsideStatus s;
    const QList<int> valgte = valgteRaekker();
    s.ValgteKort = int(valgte.size());
    const QWidget* fokus = SideFokus();
    s.KortlisteFokus = fokus == m_liste;
    s.KorttraeFokus = fokus == m_trae;
    s.KorttraeValgt = m_trae->currentItem() != nullptr;
    s.Soegeresultat = m_trae->currentItem() && m_trae->currentItem()->text(0) == KnudeSoegeresultat();
    s.AntalViste = int(m_kort.VisteKort.size());
    // Name and account numbers are filled for exactly one selected card. With none or several they
    // stay at their defaults, while the sums below cover the whole selection.
    if (valgte.size() == 1) {
        const QStringList f = KortFelter(m_kort.VisteKort.value(valgte[0]));
        s.Navn = f[KfNavn];
        s.VistKortDebitor = f[KfDebitor] == QStringLiteral("1");
        if (s.VistKortDebitor) s.Debitornr = f[KfDebitornr];
        if (f[KfKreditor] == QStringLiteral("1")) s.Kreditornr = f[KfKreditornr];
        s.DatabladDebitornr = TryParseInteger(s.Debitornr).has_value();
        s.DatabladKreditornr = TryParseInteger(s.Kreditornr).has_value();
    }
    for (int i : valgte) {
        const QStringList f = KortFelter(m_kort.VisteKort.value(i));
        // A balance that cannot be read counts as 0, so one odd field does not spoil the sum of
        // the others.
        s.DebitorSaldo += TryParseAmount(f[KfDebSaldo]).value_or(0);
        s.KreditorSaldo += TryParseAmount(f[KfKredSaldo]).value_or(0);
        s.Salg += TryParseAmount(f[KfSalg]).value_or(0);
        s.Koeb += TryParseAmount(f[KfKoeb]).value_or(0);
    }
    return s;
}

QString TKartoteksside::Infolinje() {
    // During IndlaesKortliste the loading text takes the place of the usual line. The signals at
    // its start and end make the window ask again.
    if (m_indlaeser) return txt::IndlaeserKort();
    return m_kroge.Infolinje(Status(), m_soegetitel);
}

QString TKartoteksside::FeltHjaelp() const {
    return m_kroge.FeltHjaelp(Status());
}

void TKartoteksside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    m_kroge.Regler(p, vist, Status(), r);
}

QList<QAction*> TKartoteksside::Handlinger() const {
    return {m_actNytKort,       m_actKopierAdresse, m_actOpdaterSaldi, m_actNyDebGrp,     m_actNyKredGrp,
            m_actNyGenGrp,      m_actTilGruppe,    m_actSletFraGruppe};
}

std::optional<QString> TKartoteksside::NyTip() const {
    return txt::NytKartotekskort();
}

std::vector<TSideGenvej> TKartoteksside::Genveje() const {
    return {{"actImportKartotek", "Ctrl+I"}, {"actTilfoejEtiket", "Ctrl+L"}};
}

// Tells whether a command applies now. The answer depends on whether the focus is in the tree or
// the list, and UdfoerEgen makes the same distinction when it carries the command out.
bool TKartoteksside::KanEgen(TFaellesHandling h) const {
    switch (h) {
    case TFaellesHandling::Slet:
        // In the list, deleting needs a selection. In the tree it needs a current node and also
        // that deletion is offered there, as m_sletningTilbudt tells.
        return (SideFokus() == m_liste && !valgteRaekker().isEmpty()) ||
               (m_sletningTilbudt && SideFokus() == m_trae && m_trae->currentItem());
    case TFaellesHandling::Ny:
        return true;
    case TFaellesHandling::Egenskaber:
        // In the tree the properties of the selected group (a fixed node shows read-only).
        if (SideFokus() == m_trae) return m_trae->currentItem() != nullptr;
        return ValgtKortnr() >= 0;
    case TFaellesHandling::Kontokort:
        // The account view exists once the window made it; till then the command is off.
        return m_kroge.VisKonto && SideFokus() != m_trae && ValgtKortnr() >= 0;
    default:
        return false;
    }
}

// Unlike a click on a column heading, which sorts the shown lines, this sorts KortListe itself.
// The sort comes before GemNu so that the hook meets the new order, and the refill comes last.
void TKartoteksside::OpdaterListe() {
    Timeglas timeglas;
    // The whole index in the order of the lists' sort state.
    SorterKort(m_kort.KortListe, globals().ListeSortKolonne, globals().ListeSortFaldende);
    m_kroge.GemNu();
    IndlaesKortliste();
}

void TKartoteksside::UdfoerEgen(TFaellesHandling h) {
    switch (h) {
    case TFaellesHandling::Slet:
        if (SideFokus() == m_trae)
            SletKortgruppe();
        else
            SletValgteKort();
        break;
    case TFaellesHandling::Ny: {
        QString ud;
        RedigerKartotekskort(-1, KraevetAlle, ud);
        break;
    }
    case TFaellesHandling::Egenskaber:
        if (SideFokus() == m_trae) {
            if (m_trae->currentItem()) RedigerGruppe(m_trae->currentItem()->text(0), ValgtKnudesGruppetype(), true);
            break;
        }
        // The line goes along with the number because several cards may share a number. It lets
        // the editor find the very card that is selected.
        if (QString ud; ValgtKortnr() >= 0) RedigerKartotekskort(ValgtKortnr(), KraevetAlle, ud, false, ValgtKortlinje());
        break;
    case TFaellesHandling::Kontokort:
        if (ValgtKortnr() >= 0) m_kroge.VisKonto(ValgtKortnr());
        break;
    default:
        break;
    }
}

void TKartoteksside::Vis() {
    if (m_aaben && m_kort.VisteKort.isEmpty()) IndlaesKortliste();
    // isHidden tells whether the panel was hidden on purpose. isVisible would also be false while
    // the page itself is not yet on screen.
    if (!m_panGrupper->isHidden()) m_trae->setFocus();
    if (const std::optional<bool> d = Detaljevisning()) visListeform(*d);
}

void TKartoteksside::StartFokus() {
    if (!m_panGrupper->isHidden())
        m_trae->setFocus();
    else
        m_liste->setFocus();
}

QString TKartoteksside::feltnavn(int nr) const {
    // The hook has the first say. Without it the names come from the settings under Ex1 to Ex4.
    if (m_kroge.Feltnavn) return m_kroge.Feltnavn(nr);
    return LaesIndstillingTekst(RegIni(), QStringLiteral("Ex%1").arg(nr));
}

void TKartoteksside::OpdaterFeltnavne() {
    for (int nr = 1; nr <= 4; ++nr) {
        QString caption = feltnavn(nr);
        // An unused field has no name, and then no lone colon is shown on the sheet.
        if (!caption.isEmpty()) caption += QLatin1Char(':');
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblEx%1T").arg(nr))) l->setText(caption);
    }
}

void TKartoteksside::RegnskabSkiftet() {
    // A fill that still waits from the previous set must not run against the new one.
    m_opdater.stop();
    m_soegetitel.clear();
    m_kort.VisteKort.clear();
    m_model->Nulstil();
    if (m_aaben) {
        // OpbygKortTrae blocks the tree's signals, so choosing the node does not start the timer.
        // The list must be filled directly.
        OpbygKortTrae(m_kort.ValgtGruppe);
        IndlaesKortliste();
    } else {
        m_trae->clear();
        m_sidsteKnude.clear();
        opdaterDatabladStatus();
    }
    OpdaterFeltnavne();
    // The model's webshop flag must be set before anvendBredder, which hides column 8 when the
    // flag is off.
    m_model->VisWebshop = m_kroge.Webshop();
    anvendBredder();
    if (m_lblWebshopCustomer) m_lblWebshopCustomer->setVisible(m_model->VisWebshop);
    m_vaerdier.value(QStringLiteral("lblWebshopCustomerValue"))->setVisible(m_model->VisWebshop);
    emit titelAendret();
}

std::optional<bool> TKartoteksside::Detaljevisning() const {
    return RegIni().readBool(kKartotek, QStringLiteral("Detaljer"), false);
}

void TKartoteksside::GemDetaljevisning(bool detaljer) {
    RegIni().writeBool(kKartotek, QStringLiteral("Detaljer"), detaljer);
    visListeform(detaljer);
}

void TKartoteksside::visListeform(bool detaljer) {
    // The details view is a report with its columns; the list view shows the names only.
    m_liste->setHeaderHidden(!detaljer);
    anvendBredder();
}

void TKartoteksside::anvendBredder() {
    // Whether the header is hidden tells which of the two views is on, so visListeform sets the
    // header before it calls this. The fitting of the name column comes afterwards, as Anvend puts
    // the given widths in force.
    Kolonnebredder()->Anvend(!m_liste->isHeaderHidden(), [this](int k) { return k == 8 && !m_model->VisWebshop; });
    navneISyne(m_liste);
}

// Measures a default width from the column's caption and a typical value in the list's own font,
// so that it follows the font size. A column without a sample passes an empty text.
int TKartoteksside::standardBredde(int kolonne) const {
    const Kolonne& k = kKortlisteKolonner[kolonne];
    QString proeve;
    switch (k.proeve) {
    case Proeve::Navn: proeve = QStringLiteral("Hansens Tømrer- og Snedkerforretning"); break;
    case Proeve::Nummer: proeve = ProeveNummer(); break;
    case Proeve::Beloeb: proeve = ProeveBeloeb(); break;
    case Proeve::Adresse: proeve = QStringLiteral("Industrivej Nordre 123, 2. th."); break;
    case Proeve::Ingen: break;
    }
    // The state mark stands before the name.
    const int maerke = kolonne == 0 ? m_liste->style()->pixelMetric(QStyle::PM_SmallIconSize) + 8 : 0;
    return KolonnebreddeFraSkrift(m_liste, QString::fromUtf8(k.caption), proeve) + maerke;
}


// Reads the stored widths as wanted widths and lets fordelBredder decide what is shown. A stored
// panel width below 40 is raised to 40, and one that is missing leaves the present wanted width.
void TKartoteksside::IndlaesSidelayout() {
    const TRegIni& reg = RegIni();
    LaesKolonnebredder(reg);
    anvendBredder();
    GivPanelbredde(m_panGrupper, std::max(40, int(reg.readInteger(kKartotek, QStringLiteral("GrupperWidth"),
                                                                 GivetPanelbredde(m_panGrupper)))));
    GivPanelbredde(m_datablad, std::max(40, int(reg.readInteger(kKartotek, QStringLiteral("DatabladWidth"),
                                                               GivetPanelbredde(m_datablad)))));
    fordelBredder();
}

void TKartoteksside::GemSidelayout() {
    TRegIni& reg = RegIni();
    // Every column, a hidden one as 0; the panels' widths also while they are hidden.
    SkrivKolonnebredder(reg);
    // The wanted width is written, not the one on screen. A sheet given 300 but squeezed to 190 on
    // a narrow page is still stored as 300.
    reg.writeInteger(kKartotek, QStringLiteral("GrupperWidth"), GivetPanelbredde(m_panGrupper));
    reg.writeInteger(kKartotek, QStringLiteral("DatabladWidth"), GivetPanelbredde(m_datablad));
}

bool TKartoteksside::KanSoege() const {
    return m_aaben;
}

QStringList TKartoteksside::Soegefund(const QString& tekst) const {
    // One bit for each card field, numbered as the field. Without a hook the mask holds the single
    // bit for the name, so only names are searched. The search covers the cards of the current
    // node, not the whole index.
    const qint64 maske = m_kroge.SoegeMaske ? m_kroge.SoegeMaske() : (qint64(1) << KfNavn);
    return SoegIKort(m_kort.VisteKort, tekst, maske);
}

void TKartoteksside::VisSoegefund(const QStringList& fundet, const QString& titel) {
    // The result must be in place before VisSoegeresultat runs, since the refill there reads it
    // for the search node.
    m_kort.KortSoegeresultat = fundet;
    VisSoegeresultat(titel);
}

void TKartoteksside::VisSoegeresultat(const QString& titel) {
    m_soegetitel = titel;
    for (int i = 0; i < m_trae->topLevelItemCount(); ++i)
        if (m_trae->topLevelItem(i)->text(0) == KnudeSoegeresultat()) {
            // With its signals blocked the tree does not clear the selection and start the timer.
            // The remembered node stays the one the user came from in any case, as the handler
            // skips the result node.
            const QSignalBlocker blok(m_trae);
            m_trae->setCurrentItem(m_trae->topLevelItem(i));
        }
    // A fill that waits from an earlier choice of node is dropped, because the list is filled at
    // once on the next line.
    m_opdater.stop();
    IndlaesKortliste();
}

bool TKartoteksside::SoegeresultatValgt() const {
    return m_trae->currentItem() && m_trae->currentItem()->text(0) == KnudeSoegeresultat();
}

void TKartoteksside::ForladSoegeresultat() {
    // Nothing happens when another node is already chosen or none is remembered. If the remembered
    // group has gone from the tree, the search below finds nothing and the result stays in view.
    if (!SoegeresultatValgt() || m_sidsteKnude.isEmpty()) return;
    for (QTreeWidgetItemIterator it(m_trae); *it; ++it)
        if ((*it)->text(0) == m_sidsteKnude) {
            // Signals are not blocked here, so the usual handler refills the list after the delay.
            m_trae->setCurrentItem(*it);
            return;
        }
}

// Rebuilds the tree from the groups in the shared index and chooses the node with the given text.
// It does not fill the list, so the caller has to do that.
void TKartoteksside::OpbygKortTrae(const QString& valgt) {
    const QSignalBlocker blok(m_trae);
    m_trae->clear();
    // Each kind of node has its picture: the index, the debtors, the creditors, a group, the
    // cards of neither kind and the search result.
    auto knude = [this](const QString& tekst, TKortknudeArt art) {
        auto* k = new QTreeWidgetItem(QStringList{tekst});
        k->setData(0, kArtRolle, int(art));
        QStyle::StandardPixmap billede = QStyle::SP_DirIcon;
        switch (art) {
        case TKortknudeArt::Kartotek: billede = QStyle::SP_DriveHDIcon; break;
        case TKortknudeArt::Debitorer: billede = QStyle::SP_FileDialogListView; break;
        case TKortknudeArt::Kreditorer: billede = QStyle::SP_FileDialogDetailedView; break;
        case TKortknudeArt::Oevrige: billede = QStyle::SP_FileIcon; break;
        case TKortknudeArt::Soegeresultat: billede = QStyle::SP_FileDialogContentsView; break;
        default: break;
        }
        k->setIcon(0, style()->standardIcon(billede));
        return k;
    };
    auto* kartotek = knude(KnudeKartotek(), TKortknudeArt::Kartotek);
    auto* deb = knude(KnudeDebitorer(), TKortknudeArt::Debitorer);
    auto* kred = knude(KnudeKreditorer(), TKortknudeArt::Kreditorer);
    kartotek->addChild(deb);
    kartotek->addChild(kred);
    for (const QString& g : m_kort.Grupper.Debitorgrupper)
        deb->addChild(knude(g, TKortknudeArt::Debitorgruppe));
    for (const QString& g : m_kort.Grupper.Kreditorgrupper)
        kred->addChild(knude(g, TKortknudeArt::Kreditorgruppe));
    // The index node must be the first at the top level, since Titel recognises it by position 0.
    m_trae->addTopLevelItem(kartotek);
    for (const TGenerelGruppe& g : m_kort.Grupper.Generelle)
        m_trae->addTopLevelItem(knude(g.Navn, TKortknudeArt::Generel));
    m_trae->addTopLevelItem(knude(KnudeOevrige(), TKortknudeArt::Oevrige));
    m_trae->addTopLevelItem(knude(KnudeSoegeresultat(), TKortknudeArt::Soegeresultat));
    m_trae->expandAll();
    // The index node is the fallback when no node has the wanted text, for example for an empty
    // name or a group that has been removed. Otherwise the first match from the top is taken.
    QTreeWidgetItem* valg = kartotek;
    for (QTreeWidgetItemIterator it(m_trae); *it; ++it)
        if ((*it)->text(0) == valgt) {
            valg = *it;
            break;
        }
    m_trae->setCurrentItem(valg);
    // The handler that normally remembers the node is blocked here, so it is done by hand, with
    // the same exception for the search result.
    if (valg->text(0) != KnudeSoegeresultat()) m_sidsteKnude = valg->text(0);
}

TKortknude TKartoteksside::valgtKnude() const {
    const QTreeWidgetItem* k = m_trae->currentItem();
    if (!k) return {};
    return {TKortknudeArt(k->data(0, kArtRolle).toInt()), k->text(0)};
}

QString TKartoteksside::ValgtGruppe() const {
    const QTreeWidgetItem* k = m_trae->currentItem();
    // The search result gives an empty name, just as when no node is chosen.
    if (!k || k->text(0) == KnudeSoegeresultat()) return {};
    return k->text(0);
}

// The one way the list gets its content. It selects the node's cards, applies the sorting, resets
// the model and then informs the window. Without a current node, as after the tree is cleared, it
// leaves everything untouched.
void TKartoteksside::IndlaesKortliste() {
    if (!m_trae->currentItem()) return;
    // The flag goes up before the signal, because the window answers the signal by asking
    // Infolinje, which then reports the loading.
    m_indlaeser = true;
    emit infolinjeAendret();
    QStringList forKorte;
    // UdvaelgKort also hands back texts about lines it found wanting, and each of them is shown as
    // an error of its own.
    m_kort.VisteKort = UdvaelgKort(m_kort, valgtKnude(), &forKorte);
    for (const QString& linje : forKorte)
        svarer().Besked(linje, txt::Fejl(), MB_OK | MB_ICONERROR);
    const QString sektion = QString::fromLatin1(IndstillingSektion);
    Globals& g = globals();
    // With KeepSorting the stored order replaces the one in memory at each fill. Otherwise the
    // list is sorted only after the user has clicked a heading, and until then the order from
    // UdvaelgKort stands.
    if (RegIni().readBool(sektion, QStringLiteral("KeepSorting"), false)) {
        g.ListeSortKolonne = int(RegIni().readInteger(sektion, QStringLiteral("KartotekSortIndex"), 0));
        g.ListeSortFaldende = RegIni().readBool(sektion, QStringLiteral("KartotekSortDirection"), false);
        SorterKort(m_kort.VisteKort, g.ListeSortKolonne, g.ListeSortFaldende);
    } else if (m_sorteret) {
        // The order the user chose holds across refills (in the lists' one sort state).
        SorterKort(m_kort.VisteKort, g.ListeSortKolonne, g.ListeSortFaldende);
    }
    // The model must take over the new lines before its row count is read below.
    OpdaterKortlisteAntal();
    // An existing selection is left alone. Otherwise the first card is selected, so the data sheet
    // has something to show, and an empty list selects nothing.
    if (m_model->rowCount() > 0 && valgteRaekker().isEmpty()) {
        const QModelIndex foerste = m_model->index(0, 0);
        m_liste->selectionModel()->setCurrentIndex(
            foerste, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The flag goes down before the closing signals, so the info line then shows the ordinary
    // text.
    m_indlaeser = false;
    opdaterDatabladStatus();
    emit titelAendret();
    emit infolinjeAendret();
    signalerTilstand();
}

void TKartoteksside::OpdaterKortlisteAntal() {
    m_model->Nulstil();
}

// Gives the selected rows from the top down, which callers use when they take element 0 as the
// first selected card. Qt promises no order for selectedRows, hence the sort. Rows past the end of
// VisteKort are dropped, as the list may already be shorter than the view knows.
QList<int> TKartoteksside::valgteRaekker() const {
    QList<int> r;
    for (const QModelIndex& i : m_liste->selectionModel()->selectedRows())
        if (i.row() < m_kort.VisteKort.size()) r.append(i.row());
    std::sort(r.begin(), r.end());
    return r;
}



void TKartoteksside::sorter(int kolonne) {
    Timeglas timeglas;
    // The lists' one sort state.
    Globals& g = globals();
    VaelgSortering(kolonne, g.ListeSortKolonne, g.ListeSortFaldende);
    // From now on IndlaesKortliste applies the chosen order at each fill.
    m_sorteret = true;
    const QString sektion = QString::fromLatin1(IndstillingSektion);
    // The choice has to be written at once, because with KeepSorting on the next fill reads the
    // order back from the settings and would otherwise undo the click.
    if (RegIni().readBool(sektion, QStringLiteral("KeepSorting"), false)) {
        RegIni().writeInteger(sektion, QStringLiteral("KartotekSortIndex"), g.ListeSortKolonne);
        RegIni().writeBool(sektion, QStringLiteral("KartotekSortDirection"), g.ListeSortFaldende);
    }
    const QList<int> valgte = valgteRaekker();
    // Row numbers mean nothing after the sort, so the first selected card is remembered by name
    // and looked up again. Of a larger selection one row is restored.
    const QString forrige = valgte.isEmpty() ? QString() : HentFelt(m_kort.VisteKort[valgte[0]], KfNavn);
    SorterKort(m_kort.VisteKort, g.ListeSortKolonne, g.ListeSortFaldende);
    m_model->Nulstil();
    m_liste->clearSelection();
    if (!forrige.isEmpty()) VaelgListePunkt(forrige, m_liste);
}

// Deletes the selected cards that may be deleted and reports the others one by one. Several cards
// call for a second question that names the count, and No is the default button in both questions.
void TKartoteksside::SletValgteKort() {
    const QList<int> valgte = valgteRaekker();
    if (valgte.isEmpty()) return;
    const QString hvad = valgte.size() == 1 ? HentFelt(m_kort.VisteKort[valgte[0]], KfNavn) : txt::DeMarkeredeKort();
    if (svarer().Besked(txt::Udfyld(txt::OenskerDuAtSlette(), {hvad}), txt::BekraeftSletning(),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (valgte.size() > 1 &&
        svarer().Besked(txt::Udfyld(txt::SletterAntalKort(), {QString::number(valgte.size()), txt::OenskerDuAtFortsaette()}),
                        txt::BekraeftSletning(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Each chosen row's own card, whatever other card has its number.
    QList<int> pladser;
    for (int r : valgte) {
        // The places already taken are passed along, so that two selected rows with identical
        // lines lead to two different places.
        const int i = FindKortlinje(m_kort.KortListe, m_kort.VisteKort[r], pladser);
        if (i < 0) continue;
        const TSletKortNej nej = KanKortSlettes(m_kort.KortListe[i], m_kroge.HarPosteringer.funktion());
        // A refusal concerns this card alone. After the message the loop goes on with the next
        // one.
        if (nej != TSletKortNej::Ingen) {
            const quint32 nr = quint32(TryParseInteger(HentFelt(m_kort.KortListe[i], KfNr), 0, 0xFFFFFFFFLL).value_or(0));
            svarer().Besked(SletKortNejTekst(nej, nr), txt::SletKartotekskort(), MB_OK | MB_ICONWARNING);
            continue;
        }
        pladser.append(i);
    }
    // From the last place down, so the places still to go stay right.
    std::sort(pladser.begin(), pladser.end(), std::greater<>());
    // With places 2 and 5, removing 2 first would move the other card to 4. Removing 5 first
    // leaves place 2 as it was.
    for (int i : pladser)
        SletKortPaaPlads(i, m_kort);
    // If every card was refused, the index is unchanged and the hooks are not called.
    const bool slettet = !pladser.isEmpty();
    if (slettet) {
        m_kroge.KortAendret();
        m_kroge.GrupperAendret();
    }
    BeholdEnMarkering(m_liste);
    m_liste->clearSelection();
    IndlaesKortliste();
}

void TKartoteksside::placerLukGrupperKnap() {
    // The button is placed by hand and not by a layout, so this runs after each change of the
    // panel's width. For a panel of 180 and a button of 18 the left edge is 161.
    m_btnLukGrupper->move(m_panGrupper->width() - m_btnLukGrupper->width() - 1, 2);
}


void TKartoteksside::signalerTilstand() {
    emit handlingerAendret();
}

QStringList TKartoteksside::MarkeredeKortlinjer() const {
    QStringList ud;
    for (int r : valgteRaekker())
        ud.append(m_kort.VisteKort[r]);
    return ud;
}

// Gives the number of the current card, or -1 when there is none. The current row must also be
// selected, since Qt keeps a current row after the selection has been cleared.
qint64 TKartoteksside::ValgtKortnr() const {
    const QModelIndex i = m_liste->currentIndex();
    if (!i.isValid() || !m_liste->selectionModel()->isRowSelected(i.row(), {}) || i.row() >= m_kort.VisteKort.size())
        return -1;
    const std::optional<qint64> nr = TryParseInteger(HentFelt(m_kort.VisteKort[i.row()], KfNr));
    // The mask keeps the number within 32 bits without sign, from 0 to 4294967295, so -1 stays
    // free to mean that no card is chosen.
    return nr ? (*nr & 0xFFFFFFFFLL) : -1;
}

// Tests the same conditions as ValgtKortnr, so the line and the number given together to the
// editor belong to the same row.
QString TKartoteksside::ValgtKortlinje() const {
    const QModelIndex i = m_liste->currentIndex();
    if (!i.isValid() || !m_liste->selectionModel()->isRowSelected(i.row(), {}) || i.row() >= m_kort.VisteKort.size())
        return {};
    return m_kort.VisteKort[i.row()];
}

namespace {

// The place in the list of the card with the number that comes after foer others with it; -1 when
// there is none.
int kortMedNr(const QStringList& liste, quint32 nr, int foer) {
    // The count goes down only on a matching number, as the test before it ends the condition
    // otherwise. With cards 7, 5, 7 and foer 1, the first 7 uses up the count and place 2 is
    // returned. A number that cannot be read matches nothing.
    for (int i = 0; i < liste.size(); ++i)
        if (TryParseInteger(HentFelt(liste[i], KfNr), 0, 0xFFFFFFFFLL) == qint64(nr) && foer-- == 0) return i;
    return -1;
}

} // namespace

QList<quint32> TKartoteksside::MarkeredeKortnumre() const {
    QList<int> raekker = valgteRaekker();
    std::sort(raekker.begin(), raekker.end());
    QList<quint32> numre;
    for (int i : raekker)
        if (const std::optional<qint64> nr = TryParseInteger(HentFelt(m_kort.VisteKort[i], KfNr), 0, 0xFFFFFFFFLL))
            numre.append(quint32(*nr));
    return numre;
}

// Creates, copies or edits a card. A negative nr means a new one, and kopi makes a new one from
// card nr. It returns true when the card was stored, with its new line in ud. On a cancelled edit
// of an existing card ud holds the unchanged line.
bool TKartoteksside::RedigerKartotekskort(qint64 nr, int art, QString& ud, bool kopi, const QString& linje) {
    const RegnskabsTilstand t = m_kroge.Tilstand();
    const bool ny = nr < 0 || kopi;
    // The linked following year.
    if (t.NytAarMangler) {
        // This is information only, and the editor opens all the same. The questions in the other
        // branch can stop the edit.
        svarer().Besked(txt::Udfyld(txt::NytAarMangler(), {QStringLiteral("kartotekskort")}), txt::Information(),
                        MB_OK | MB_ICONINFORMATION);
    } else if (t.NytAarTilknyttet && !t.RegnskabAfsluttet) {
        if (svarer().Besked(txt::NytAarTilknyttetKort(), txt::Information(), MB_OKCANCEL | MB_ICONINFORMATION) !=
            IDOK) {
            ud.clear();
            return false;
        }
        // The second question is asked for new cards alone, copies included, when the year before
        // is still open.
        if (ny && t.ForrigeAarIkkeAfsluttet &&
            svarer().Besked(txt::NytKortINytAar() + txt::OenskerDuAtFortsaette(), txt::NytKortINytAarTitel(),
                            MB_YESNO | MB_ICONWARNING) != IDYES) {
            ud.clear();
            return false;
        }
    }

    TfrmKort dlg(m_kort, window());
    if (m_svarer) dlg.SaetSvarer(*m_svarer);
    dlg.KraevetArt = art;
    dlg.NytAarMangler = t.NytAarMangler;
    dlg.NytAarTilknyttet = t.NytAarTilknyttet;
    dlg.HarPosteringer = m_kroge.HarPosteringer.funktion();
    dlg.HentPostdistrikt = [](const QString& kode) { return HentPostdistrikt(globals().ProgramMappe, kode); };
    dlg.VisWebshop(m_kroge.Webshop());
    // The editor can open the group editor through the page, which means groups and card lines may
    // change while this dialog is still open.
    dlg.RedigerGruppe = [this](const QString& navn, int art, bool redigerer) { return RedigerGruppe(navn, art, redigerer); };
    dlg.Feltnavn = [this](int nr) { return feltnavn(nr); };
    dlg.RedigerFeltnavne = [this](QWidget* w) {
        if (!m_kroge.RedigerFeltnavne(w)) return false;
        OpdaterFeltnavne(); // the data sheet's captions follow
        return true;
    };
    dlg.SaetFeltnavne();
    QString gammel;
    // Which of the cards with the number is edited: the chosen row's own (counted among the cards of
    // its number, which the editor's group changes leave in place), else the first.
    int foer = 0;
    if (nr >= 0) {
        int i = linje.isEmpty() ? -1 : FindKortlinje(m_kort.KortListe, linje);
        if (i >= 0 && TryParseInteger(HentFelt(linje, KfNr), 0, 0xFFFFFFFFLL) == nr) {
            // With cards numbered 7 at places 3, 8 and 12 and the one at 8 chosen, foer becomes 1.
            // This count is used after the dialog because the text of the line may have changed by
            // then.
            for (int j = 0; j < i; ++j)
                if (TryParseInteger(HentFelt(m_kort.KortListe[j], KfNr), 0, 0xFFFFFFFFLL) == nr) ++foer;
        } else {
            i = kortMedNr(m_kort.KortListe, quint32(nr), 0);
        }
        if (i < 0) {
            svarer().Besked(txt::Udfyld(txt::KortIkkeFundet(), {QStringLiteral("Kvistborg"), QString::number(nr)}),
                            txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        gammel = m_kort.KortListe[i];
    }
    // For a new card gammel is empty. KortFelter is still relied on to give all the fields, since
    // they are read and written below by fixed index.
    const QStringList gamleFelter = KortFelter(gammel);
    if (!kopi && nr >= 0) {
        ud = gammel;
        dlg.setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {gamleFelter[KfNavn]}));
        dlg.Redigerer = true;
        dlg.SaetKort(gamleFelter);
        dlg.WebshopKundenr = gamleFelter[31];
        dlg.LaasKontonumre();
    } else {
        dlg.setWindowTitle(txt::NytKartotekskort());
        dlg.Redigerer = false;
        QStringList f = kopi ? gamleFelter : KortFelter(QString());
        // A copy keeps the name, address and settings, not the numbers, amounts, documents or
        // webshop link of its original.
        for (int felt : {int(KfNr), int(KfDebitornr), int(KfKreditornr), int(KfDebSaldo), int(KfKredSaldo),
                         int(KfSalg), int(KfKoeb), 30, 31, int(KfWebshop)})
            f[felt].clear();
        if (!kopi) {
            f[KfDebitor] = f[KfKreditor] = QStringLiteral("0");
            const TKortknude k = valgtKnude();
            // A new card starts in the group chosen in the tree if that is of the right kind, and
            // otherwise in the first group of that kind. The user marks it as debtor or creditor
            // afterwards.
            f[KfDebGruppe] = k.Art == TKortknudeArt::Debitorgruppe ? k.Navn : FoersteKortgruppe(m_ini, GruppeDebitor);
            f[KfKredGruppe] =
                k.Art == TKortknudeArt::Kreditorgruppe ? k.Navn : FoersteKortgruppe(m_ini, GruppeKreditor);
        }
        dlg.SaetKort(f);
    }
    if (dlg.exec() != QDialog::Accepted) {
        // The copies attached during the dialog go again, unless the stored card names them.
        dlg.Dokumentliste()->FjernUgemte(ny ? QString() : gamleFelter[30]);
        return false;
    }

    // Stored: the numbers in use, the card and its memberships.
    const QStringList f = dlg.KortFraFormular();
    // The list is asked first so that a number already in use is not entered twice when an
    // existing card is stored again.
    if (f[KfDebitor] == QStringLiteral("1") && !m_kort.BrugteDebKredKonti.contains(f[KfDebitornr]))
        m_kort.BrugteDebKredKonti.add(f[KfDebitornr]);
    if (f[KfKreditor] == QStringLiteral("1") && !m_kort.BrugteDebKredKonti.contains(f[KfKreditornr]))
        m_kort.BrugteDebKredKonti.add(f[KfKreditornr]);
    // Zero and unreadable text both leave nyNr empty. Then no number is registered, and no row is
    // looked up at the end.
    const std::optional<qint64> nyNr = TryParseInteger(f[KfNr], 1, 0xFFFFFFFFLL);
    if (ny) {
        if (nyNr) m_kort.BrugteKortnr.add(QString::number(*nyNr));
    } else if (f[KfNr] != gamleFelter[KfNr]) {
        const std::optional<qint64> gammeltNr = TryParseInteger(gamleFelter[KfNr], 0, 0xFFFFFFFFLL);
        if (!nyNr || !gammeltNr) {
            svarer().Besked(txt::KortnrIkkeEtTal(), txt::Fejl(), MB_OK | MB_ICONERROR);
        } else {
            // General groups list their members by card number, so a renumbered card would drop
            // out of them without this step. The group hook is called only when a membership was
            // changed.
            if (OmnummererKortIGrupper(quint32(*gammeltNr), quint32(*nyNr), m_kort.Grupper)) m_kroge.GrupperAendret();
            m_kort.BrugteKortnr.remove(QString::number(*gammeltNr));
            if (!m_kort.BrugteKortnr.contains(QString::number(*nyNr))) m_kort.BrugteKortnr.add(QString::number(*nyNr));
        }
    }
    const QString gemt = SkrivKommatekst(f);
    if (!ny) {
        // The card is looked up by its old number, since KortListe still holds the old line even
        // when the number was changed in the dialog.
        const int i = kortMedNr(m_kort.KortListe, quint32(nr), foer);
        if (i >= 0) {
            // The search result holds its own copies of card lines. The copy is found by the old
            // text, so it has to be replaced before that line is removed from KortListe.
            const int s = m_kort.KortSoegeresultat.indexOf(m_kort.KortListe[i]);
            if (s >= 0) m_kort.KortSoegeresultat[s] = gemt;
            m_kort.KortListe.removeAt(i);
        }
    }
    // The card is taken out and put in again instead of being replaced in place, because a changed
    // name may belong elsewhere in the order.
    IndsaetKortSorteret(f[KfNavn], gemt, m_kort.KortListe);
    m_kroge.KortAendret();
    if (ny && t.NytAarTilknyttet && !t.NytAarMappe.isEmpty())
        KopierKortTilNytAar(t.NytAarMappe, f[KfNavn], gemt, svarer());
    IndlaesKortliste();
    // The stored card becomes the selected one.
    if (nyNr)
        for (int r = 0; r < m_kort.VisteKort.size(); ++r)
            if (m_kort.VisteKort[r] == gemt) {
                // The row is found by the whole stored line. If the current node does not show the
                // card, the selection made by the refill stays.
                m_liste->selectionModel()->setCurrentIndex(m_model->index(r, 0),
                                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                m_liste->scrollTo(m_model->index(r, 0));
                break;
            }
    opdaterDatabladStatus();
    ud = gemt;
    return true;
}

} // namespace kvist
