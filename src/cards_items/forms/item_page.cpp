/*
 * Runs the items page: the node chosen in the group tree decides which item lines the list beside
 * it shows. Choosing a node leads through knudeValgt() to IndlaesVareliste(), which fills
 * m_varer.VisteVarer; row r of the list is line r there. Commands, drops and dialogs change
 * VareListe, report it and fill the list again. Nodes are told apart by their place in the tree,
 * so the order in which it is built matters. The flags m_bygger, m_nulstiller and m_indlaeser keep
 * the page's own work from being taken for the user's.
 */
#include "cards_items/forms/item_page.h"
#include "cards_items/forms/frm_lageraendring.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <utility>
#include <algorithm>
#include <optional>
#include <vector>

#include "cards_items/forms/frm_varer.h"
#include "cards_items/forms/item_list_model.h"
#include "cards_items/item_lists.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/user_names.h"
#include "platform/gui/comma_text_model.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "platform/gui/caption_search_list.h"
#include "sets/set_files.h"
#include "cards_items/cards_texts.h"

namespace kvist {

namespace {

// Serves as the page's name, the start of its title and the RegIni section of the column widths;
// another text here would lose the widths already stored.
const QString kSideVarer = QStringLiteral("Varer");
// OmdoebVaregruppe() also looks for this text in the old name to tell that a group was just made.
const QString kNyVaregruppe = QStringLiteral("Ny varegruppe");
const QString kVaresideFejl = QStringLiteral("Fejl");
constexpr int kFasteKolonner = TVarelisteModel::FasteKolonner;
constexpr int kWebshopKolonne = TVarelisteModel::WebshopKolonne;


// The currency columns the list had when the set was last closed: status.dat "Valutakolonner",
// a code of three letters and a comma for each.
QStringList gemteValutakolonner(const QString& mappe) {
    const QString vaerdi = LaesStatusVaerdiIMappe(mappe, QStringLiteral("Valutakolonner"));
    QStringList koder;
    // Each code takes four places: "EUR,USD," gives EUR from place 0 and USD from place 4. Blank
    // and repeated codes are dropped, so no currency gets two columns.
    for (qsizetype i = 0; i < vaerdi.size(); i += 4) {
        const QString kode = vaerdi.mid(i, 3).trimmed();
        if (!kode.isEmpty() && !koder.contains(kode)) koder << kode;
    }
    return koder;
}

} // namespace


TVareside::TVareside(VareLister& varer, TKroge kroge, QWidget* parent)
    : TListeside(parent), m_varer(varer), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("panVarer"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splVarerDeler"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    // Built before the list, because the splitter places its children in the order they are made:
    // the panel is 0 and the list 1, as the stretch factors, the sizes and handle(1) below expect.
    byggGruppepanel();

    // The model shows m_varer.VisteVarer, so nulstilListe() has to follow whenever that list is
    // changed.
    m_model = new TVarelisteModel(m_varer.VisteVarer, this);
    m_model->Basisvaluta = m_kroge.Basisvaluta.funktion();
    m_model->Kurs = m_kroge.Kurs;
    m_liste = OpsaetListe(new TCaptionSoegListe(m_splitter), QStringLiteral("lwVarer"), m_model);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_liste->setAllColumnsShowFocus(true);
    m_liste->setDragEnabled(true);
    m_liste->setDragDropMode(QAbstractItemView::DragOnly);
    m_liste->setDefaultDropAction(Qt::MoveAction);
    // standardBredde() measures with the list's own font and style, so this must come after
    // m_liste is made. Stored widths replace these in IndlaesSidelayout() and OpsaetKolonner().
    for (int c = 0; c < kFasteKolonner; ++c)
        m_bredder[c] = standardBredde(c);
    // A width the user gives a column is kept across the refills of the list.
    connect(m_liste->header(), &QHeaderView::sectionResized, this, [this](int kolonne, int, int) {
        // Widths set while nulstilListe() works are not the user's and are passed over, as are
        // those of hidden columns.
        if (!m_nulstiller && !m_liste->isColumnHidden(kolonne))
            m_bredder[kolonne] = GivetKolonnebredde(m_liste, kolonne);
    });
    // Numbers, prices and quantities whole; the name, unit and supplier end in "…".
    HoldTalHele(m_liste, [](int k) { return k != 1 && k != 2 && k != 10 && k != kWebshopKolonne; });
    m_liste->installEventFilter(this);

    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 600});
    // The handle between the panel and the list is the splitter the window shows and hides with
    // the panel.
    m_splitter->handle(1)->setObjectName(QStringLiteral("splVarer"));
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        // A hidden or closed panel must not replace the width kept for it. Once the user has moved
        // the handle, m_gruppeBreddeValgt stops tilpasGruppebredde() from choosing a width.
        if (!m_panGrupper->isHidden() && m_splitter->sizes().value(0) > 0) {
            m_gruppeBredde = m_splitter->sizes().value(0);
            m_gruppeBreddeValgt = true;
        }
    });

    // The page's own commands.
    m_actNyVaregruppe = new QAction(QStringLiteral("Ny varegruppe"), this);
    m_actNyVaregruppe->setObjectName(QStringLiteral("actNyVaregruppe"));
    connect(m_actNyVaregruppe, &QAction::triggered, this, [this] {
        // The questions about linked years are asked here and not in NyVaregruppe(), which the
        // item dialogs also call with a name of their own.
        if (tilladNytAar()) NyVaregruppe();
    });
    m_actOmdoeb = new QAction(QStringLiteral("Omdøb"), this);
    m_actOmdoeb->setObjectName(QStringLiteral("actOmdoeb"));
    connect(m_actOmdoeb, &QAction::triggered, this, [this] {
        QTreeWidgetItem* knude = m_trae->currentItem();
        if (!erGruppeknude(knude)) return;
        const TProgramTilstand t = m_kroge.Tilstand();
        // Asks only when a next year is linked and this set is still open. Calling tilladNytAar()
        // without this test would also question a rename when just the previous year is open.
        if (t.NytAarTilknyttet && !t.RegnskabAfsluttet && !tilladNytAar()) return;
        m_trae->setFocus();
        // This only opens the cell. The rename takes place when the edited text is set and
        // itemChanged calls OmdoebVaregruppe().
        m_trae->editItem(knude, 0);
    });
    m_actSletGruppe = new QAction(QStringLiteral("Slet"), this);
    m_actSletGruppe->setObjectName(QStringLiteral("popSletVaregruppe"));
    connect(m_actSletGruppe, &QAction::triggered, this, &TVareside::SletVaregruppe);
    m_actSletAlleIGruppe = new QAction(QStringLiteral("Slet alle varer fra samme gruppe"), this);
    m_actSletAlleIGruppe->setObjectName(QStringLiteral("actRemoveAllItemsFromGroup"));
    // The number is the field of the item line to compare: 8 holds the group, and 10, used below,
    // the supplier.
    connect(m_actSletAlleIGruppe, &QAction::triggered, this, [this] { SletVarerIGruppeEllerLeverandoer(8); });
    m_actSletAlleFraLeverandoer = new QAction(QStringLiteral("Slet alle varer fra samme leverandør"), this);
    m_actSletAlleFraLeverandoer->setObjectName(QStringLiteral("actRemoveAllItemsFromSupplier"));
    connect(m_actSletAlleFraLeverandoer, &QAction::triggered, this, [this] { SletVarerIGruppeEllerLeverandoer(10); });

    m_actNyVare = new QAction(QStringLiteral("Ny vare..."), this);
    m_actNyVare->setObjectName(QStringLiteral("actNyVare"));
    connect(m_actNyVare, &QAction::triggered, this, &TVareside::NyVare);
    m_actFlytVareTilGrp = new QAction(txt::FlytTilGruppe() + QStringLiteral("..."), this);
    m_actFlytVareTilGrp->setObjectName(QStringLiteral("actFlytVareTilGrp"));
    connect(m_actFlytVareTilGrp, &QAction::triggered, this, &TVareside::FlytTilGruppeDialog);
    m_actJusterPriser = new QAction(QString::fromUtf8("Justér priser..."), this);
    m_actJusterPriser->setObjectName(QStringLiteral("actJusterPriser"));
    connect(m_actJusterPriser, &QAction::triggered, this, [this] { VisLagerAendring(1); });
    m_actRegulerLager = new QAction(QString::fromUtf8("Regulér lager..."), this);
    m_actRegulerLager->setObjectName(QStringLiteral("actRegulerLager"));
    connect(m_actRegulerLager, &QAction::triggered, this, [this] { VisLagerAendring(0); });

    // The item dialogs' share of the page.
    m_miljoe.Varer = &m_varer;
    m_miljoe.Tilstand = m_kroge.Tilstand.funktion();
    m_miljoe.Mappe = m_kroge.Mappe.funktion();
    m_miljoe.NytAarMappe = m_kroge.NytAarMappe.funktion();
    m_miljoe.Basisvaluta = m_kroge.Basisvaluta.funktion();
    // These functions capture the page, so m_miljoe must not be used by a dialog that outlives it.
    m_miljoe.Varegrupper = [this] { return Varegrupper(); };
    m_miljoe.NyVaregruppe = [this](const QString& navn) {
        NyVaregruppe(navn);
        // A group made from a dialog is handed on for storing at once, on top of the change that
        // NyVaregruppe() reports itself.
        m_kroge.GemVaregrupper();
    };
    m_miljoe.ValgtGruppe = [this] {
        QTreeWidgetItem* k = m_trae->currentItem();
        return erGruppeknude(k) ? k->text(0) : QString();
    };
    m_miljoe.VarerAendret = [this] { aendret(); };
    m_miljoe.GemVarer = m_kroge.GemVarer.funktion();
    m_miljoe.IndlaesVareliste = [this] { IndlaesVareliste(); };
    m_miljoe.ValgteLinjer = [this] { return ValgteLinjer(); };
    m_miljoe.VaelgVarer = [this](QWidget* parent, const TVarevalg& valg) { return VaelgVare(parent, m_miljoe, valg); };

    m_popVareGrp = new QMenu(this);
    m_popVareGrp->setObjectName(QStringLiteral("popVareGrp"));
    m_popVareGrp->addAction(m_actNyVaregruppe);
    m_popVareGrp->addSeparator();
    m_popVareGrp->addAction(m_actOmdoeb);
    m_popVareGrp->addAction(m_actSletGruppe);
    // The list's pop-up, filled as it opens (aabnVareMenu): a chosen row's commands, or a new item.
    m_popVarer = new QMenu(this);
    m_popVarer->setObjectName(QStringLiteral("popVarer"));
    m_popKopier = new QAction(QStringLiteral("Kopier til ny..."), this);
    m_popKopier->setObjectName(QStringLiteral("popKopierVare"));
    connect(m_popKopier, &QAction::triggered, this, &TVareside::KopierValgtVare);
    m_popSlet = new QAction(QStringLiteral("Slet"), this);
    m_popSlet->setObjectName(QStringLiteral("popSletVare"));
    connect(m_popSlet, &QAction::triggered, this, &TVareside::SletValgteVarer);
    m_popSletAlle = new QMenu(QStringLiteral("Slet alle varer fra samme..."), this);
    m_popSletAlle->setObjectName(QStringLiteral("mmRemoveAllItems"));
    m_popSletAlle->addAction(m_actSletAlleIGruppe);
    m_popSletAlle->addAction(m_actSletAlleFraLeverandoer);
    m_popEgenskaber = new QAction(QStringLiteral("Egenskaber"), this);
    m_popEgenskaber->setObjectName(QStringLiteral("popVareEgenskaber"));
    connect(m_popEgenskaber, &QAction::triggered, this, &TVareside::RedigerValgteVarer);
    // The window's own commands over the list, reached from here as from its menus.
    for (const auto& [navn, tekst] : {std::pair{"actGemIFil", "Gem i fil..."}, std::pair{"actUdskriv", "Udskriv"},
                                      std::pair{"actPrisliste", "Prisliste..."}}) {
        auto* a = new QAction(QString::fromUtf8(tekst), this);
        const QString vindueshandling = QString::fromLatin1(navn);
        // mid(3) drops "act": "actGemIFil" becomes "popGemIFilVarer". The window's own name for
        // the action goes into the data, where aabnVareMenu() reads it.
        a->setObjectName(QStringLiteral("pop") + vindueshandling.mid(3) + QStringLiteral("Varer"));
        a->setData(vindueshandling);
        connect(a, &QAction::triggered, this, [this, vindueshandling] {
            // The window's action is looked up at each click, as it may be absent or switched off
            // by then; in both cases nothing happens.
            if (QAction* h = window()->findChild<QAction*>(vindueshandling); h && h->isEnabled()) h->trigger();
        });
        // aabnVareMenu() takes these by number: 0 saves to a file, 1 prints and 2 is the price
        // list. A change of order above must be followed there.
        m_popVindue << a;
    }

    connect(m_trae, &QTreeWidget::currentItemChanged, this, [this] {
        // While m_bygger is set the code itself changes the tree; without the test the list would
        // be filled again for nodes that become current on the way.
        if (!m_bygger) knudeValgt();
    });
    connect(m_trae, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* knude, int) {
        if (m_bygger || !knude) return;
        // The cell already holds the new text when this signal comes, so the old name is taken
        // from UserRole. Everything that sets a node's text must therefore keep UserRole in step,
        // with m_bygger set meanwhile.
        OmdoebVaregruppe(knude, knude->data(0, Qt::UserRole).toString(), knude->text(0));
    });
    connect(m_trae, &QWidget::customContextMenuRequested, this, &TVareside::aabnGruppeMenu);
    connect(m_liste, &QWidget::customContextMenuRequested, this, &TVareside::aabnVareMenu);
    connect(m_liste->header(), &QHeaderView::sectionClicked, this, &TVareside::SorterEfterKolonne);
    connect(m_liste, &QTreeView::doubleClicked, this, [this] { RedigerValgteVarer(); });
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        emit infolinjeAendret();
        emit handlingerAendret();
    });
    connect(m_btnLuk, &QToolButton::clicked, this, [this] {
        // The window's checkable action goes first, so that its menu mark follows the panel.
        // Without such an action the panel is hidden directly.
        if (QAction* vis = window()->findChild<QAction*>(QStringLiteral("actVisVaregrupper")))
            vis->setChecked(false);
        else
            m_panGrupper->hide();
    });
    // The info line and the rules follow the focus between the tree and the list.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* gammel, QWidget* ny) {
        // Either widget is null when the focus comes from or goes to another program. The ancestor
        // tests take in inner widgets such as the tree's cell editor, and the return keeps the
        // signals to one pair when both widgets belong to the page.
        for (QWidget* w : {gammel, ny})
            if (w && (w == m_trae || w == m_liste || m_trae->isAncestorOf(w) || m_liste->isAncestorOf(w))) {
                emit infolinjeAendret();
                emit handlingerAendret();
                return;
            }
    });
    OpbygVareTrae();
}

// The group panel: its title bar with the close button over the tree.
void TVareside::byggGruppepanel() {
    m_panGrupper = new QWidget(m_splitter);
    m_panGrupper->setObjectName(QStringLiteral("panVaregrupper"));
    auto* gruppeLayout = new QVBoxLayout(m_panGrupper);
    gruppeLayout->setContentsMargins(0, 0, 0, 0);
    gruppeLayout->setSpacing(0);
    m_panGrupperTop = new QWidget(m_panGrupper);
    m_panGrupperTop->setObjectName(QStringLiteral("panVaregrupperTop"));
    auto* top = new QHBoxLayout(m_panGrupperTop);
    top->setContentsMargins(4, 2, 1, 2);
    auto* titel = new QLabel(QStringLiteral("Varegrupper"), m_panGrupperTop);
    titel->setObjectName(QStringLiteral("lblVaregrupper"));
    top->addWidget(titel, 1);
    m_btnLuk = new QToolButton(m_panGrupperTop);
    m_btnLuk->setObjectName(QStringLiteral("btnLukVareGrupper"));
    m_btnLuk->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_btnLuk->setToolTip(QStringLiteral("Luk"));
    m_btnLuk->setAutoRaise(true);
    top->addWidget(m_btnLuk);
    gruppeLayout->addWidget(m_panGrupperTop);
    m_trae = new QTreeWidget(m_panGrupper);
    m_trae->setObjectName(QStringLiteral("trwVarer"));
    SaetTrae(m_trae);
    m_trae->setHeaderHidden(true);
    // By hand a rename starts with the edit key, not a double-click. The tree's own nodes cannot
    // be edited, as they are made without ItemIsEditable.
    m_trae->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_trae->setContextMenuPolicy(Qt::CustomContextMenu);
    m_trae->installEventFilter(this);
    m_trae->viewport()->setAcceptDrops(true);
    // Drag and drop events are delivered to the viewport, so eventFilter() looks for them there
    // and not on the tree.
    m_trae->viewport()->installEventFilter(this);
    gruppeLayout->addWidget(m_trae, 1);
}

TVareside::~TVareside() = default;

BeskedSvarer& TVareside::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

// ---- The tree ------------------------------------------------------------------------------------

QTreeWidgetItem* TVareside::rod() const {
    return m_trae->topLevelItemCount() > 0 ? m_trae->topLevelItem(0) : nullptr;
}

// The search result is found as the last top-level node, so OpbygVareTrae() must go on adding it
// last.
QTreeWidgetItem* TVareside::soegeknude() const {
    const int n = m_trae->topLevelItemCount();
    return n > 0 ? m_trae->topLevelItem(n - 1) : nullptr;
}

// Gives a node's place from the top, counted from 0 with parents before their children; -1 for
// null or a node not in the tree. The tree is walked at each call, and places shift when a group
// is added or removed.
int TVareside::knudeIndeks(const QTreeWidgetItem* knude) const {
    if (!knude) return -1;
    int i = 0;
    for (QTreeWidgetItemIterator it(m_trae); *it; ++it, ++i)
        if (*it == knude) return i;
    return -1;
}

int TVareside::knudeAntal() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(m_trae); *it; ++it)
        ++n;
    return n;
}

// Groups lie after the root at place 0 and before the tree's other own nodes. With 3 groups, 9
// nodes in all and kAntalFasteVarenoder at 5, places 1 to 3 are groups, since 9 - 5 - 1 = 3. Null
// has place -1 and is no group.
bool TVareside::erGruppeknude(const QTreeWidgetItem* knude) const {
    const int i = knudeIndeks(knude);
    return i >= 1 && i <= knudeAntal() - kAntalFasteVarenoder - 1;
}

// Starts the tree again without groups, so pointers to earlier nodes are no longer valid. The
// place tests rest on this order: the root, later its groups, the stock node with its three nodes
// below, and the search result. kAntalFasteVarenoder has to equal the number of nodes added after
// the root.
void TVareside::OpbygVareTrae() {
    m_bygger = true;
    m_trae->clear();
    const auto knude = [this](QTreeWidgetItem* foraelder, const QString& tekst, QStyle::StandardPixmap billede) {
        auto* k = foraelder ? new QTreeWidgetItem(foraelder, {tekst}) : new QTreeWidgetItem(m_trae, {tekst});
        k->setIcon(0, style()->standardIcon(billede));
        k->setData(0, Qt::UserRole, tekst);
        return k;
    };
    // The tree's own nodes, whose names no group may take (the names table).
    knude(nullptr, txt::KnudeVarer(), QStyle::SP_DirHomeIcon);
    QTreeWidgetItem* lager = knude(nullptr, txt::KnudeAnvenderLagerstyring(), QStyle::SP_DriveHDIcon);
    QTreeWidgetItem* bund = knude(lager, txt::KnudeBeholdningIBund(), QStyle::SP_ArrowDown);
    knude(bund, txt::KnudeMedReserverede(), QStyle::SP_FileDialogDetailedView);
    knude(bund, txt::KnudeUdenReserverede(), QStyle::SP_FileDialogListView);
    knude(nullptr, txt::Soegeresultat(), QStyle::SP_FileDialogContentsView);
    m_varer.AntalFasteVarenoder = kAntalFasteVarenoder;
    m_bygger = false;
}

// Builds the tree for the open set. Without a set, or when the groups cannot be read, the tree's
// own nodes still stand and there are just no groups under the root.
void TVareside::IndlaesVaregrupper() {
    OpbygVareTrae();
    const QString mappe = m_kroge.Mappe();
    if (mappe.isEmpty()) return;
    QStringList grupper;
    try {
        grupper = LaesVaregrupper(mappe);
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), kVaresideFejl, MB_OK | MB_ICONERROR);
    }
    // OpbygVareTrae() has lowered the flag again. Without raising it, setting the icon and data of
    // each new node would reach the rename handler.
    m_bygger = true;
    for (const QString& navn : grupper) {
        auto* k = new QTreeWidgetItem(rod(), {navn});
        k->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        k->setFlags(k->flags() | Qt::ItemIsEditable);
        k->setData(0, Qt::UserRole, navn);
    }
    rod()->sortChildren(0, Qt::AscendingOrder);
    m_bygger = false;
}

QStringList TVareside::Varegrupper() const {
    QStringList navne;
    // Relies on the groups being the root's direct children, with nothing else placed there.
    if (QTreeWidgetItem* r = rod())
        for (int i = 0; i < r->childCount(); ++i)
            navne << r->child(i)->text(0);
    return navne;
}

QString TVareside::ValgtKnude() const {
    return m_trae->currentItem() ? m_trae->currentItem()->text(0) : QString();
}

// Chooses the first node from the top with exactly this text. When none fits, as with a stored
// group that is gone, the root and so all items are chosen. Unless m_bygger is set, a change of
// node also fills the list.
void TVareside::VaelgKnude(const QString& tekst) {
    QTreeWidgetItem* fundet = nullptr;
    for (QTreeWidgetItemIterator it(m_trae); *it && !fundet; ++it)
        if ((*it)->text(0) == tekst) fundet = *it;
    if (!fundet) fundet = rod();
    if (fundet) m_trae->setCurrentItem(fundet);
}

// Tells whether the user wants to go on, after up to two questions: one when a next year is linked
// and this set is still open, and one when the previous year is not closed. A refusal of either
// gives false; with neither state nothing is asked.
bool TVareside::tilladNytAar() {
    const TProgramTilstand t = m_kroge.Tilstand();
    if (t.NytAarTilknyttet && !t.RegnskabAfsluttet && !nytAarInformation()) return false;
    if (t.ForrigeAarIkkeAfsluttet) {
        const int svar = svarer().Besked(
            QStringLiteral("Du er ved at skabe en ny gruppe. Bemærk at denne IKKE oprettes i det gamle regnskab, som "
                           "endnu ikke er afsluttet. Alternativt kan du i stedet skabe gruppen i det gamle regnskab, "
                           "så overføres den automatisk til det nye. Ønsker du at fortsætte?"),
            QStringLiteral("Ny gruppe i nyt år"), MB_YESNO | MB_ICONWARNING);
        if (svar != IDYES) return false;
    }
    return true;
}

bool TVareside::nytAarInformation() {
    return svarer().Besked(
               QStringLiteral("Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette "
                              "regnskab, som endnu ikke er afsluttet.\r\n\r\nNår du skaber en ny gruppe overføres "
                              "denne automatisk også til det nye regnskab. Ændringer i allerede oprettede grupper "
                              "overføres derimod ikke. Eventuelle ændringer skal derfor også foretages i det nye "
                              "regnskab."),
               QStringLiteral("Information"), MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// Adds a group under the root and returns its name. Without a given name it is the first free one
// of "Ny varegruppe", "Ny varegruppe (1)", "Ny varegruppe (2)" and so on, and its cell is opened
// for editing. A given name is used as it stands, so the caller answers for it being free.
QString TVareside::NyVaregruppe(const QString& navn) {
    if (knudeAntal() < 2) OpbygVareTrae();
    QString tekst = kNyVaregruppe;
    for (int n = 1; TraeHarTekst(tekst, m_trae->model(), -1); ++n)
        tekst = QStringLiteral("%1 (%2)").arg(kNyVaregruppe).arg(n);
    if (!navn.isEmpty()) tekst = navn;
    // Raised until the node is complete and sorted in, as setting its icon, flags and data would
    // otherwise look like a rename.
    m_bygger = true;
    auto* k = new QTreeWidgetItem(rod(), {tekst});
    k->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    k->setFlags(k->flags() | Qt::ItemIsEditable);
    k->setData(0, Qt::UserRole, tekst);
    rod()->sortChildren(0, Qt::AscendingOrder);
    m_trae->expandAll();
    m_bygger = false;
    // The new group is kept even when it keeps the name it was given.
    m_kroge.VaregrupperAendret();
    // The node is already sorted in and unfolded, so the editor opens where the group will be
    // seen. A group with a given name leaves focus and current node alone, as a dialog may be open
    // over the page.
    if (navn.isEmpty()) {
        m_trae->setCurrentItem(k);
        m_trae->setFocus();
        m_trae->editItem(k, 0);
    }
    return tekst;
}

bool TVareside::HarKnude(const QString& tekst) const {
    return TraeHarTekst(tekst, m_trae->model(), -1);
}

// Renames a group in the tree and in the item lines that name it. False means the name was
// refused; an unchanged name gives true. When called from itemChanged the node already shows the
// new text, so each way out without a rename has to put the old text back.
bool TVareside::OmdoebVaregruppe(QTreeWidgetItem* knude, const QString& gammel, QString ny) {
    if (!knude || gammel == ny) return true;
    // A refused name: the old one stays, and once the message is closed the group is chosen in the
    // tree with the focus, so that F2 renames it again at once.
    const auto afvis = [&](const QString& tekst) {
        // Putting the old text back raises itemChanged again; the flag keeps that from starting
        // another rename.
        m_bygger = true;
        knude->setText(0, gammel);
        m_bygger = false;
        svarer().Besked(tekst, kVaresideFejl, MB_OK | MB_ICONINFORMATION);
        m_trae->setCurrentItem(knude);
        m_trae->setFocus();
        // The cell editor closes after this, and with it the focus would move on in the window.
        QTimer::singleShot(0, m_trae, [trae = m_trae] {
            if (trae->isVisible()) trae->setFocus();
        });
        return false;
    };
    // The names table's rule: no other node of the tree (a group or the tree's own) whatever its
    // letter case, no blanks at the ends, what "regnskab.dat" and "varer.dat" can hold.
    QStringList andre;
    for (QTreeWidgetItemIterator it(m_trae); *it; ++it)
        if (*it != knude) andre << (*it)->text(0);
    const TNavnetjek tjek = TjekNavn(Navneart::Varegruppe, ny, andre, gammel);
    if (!tjek.fejl.isEmpty()) return afvis(tjek.fejl);
    // The name the check accepts is in tjek.navn and may differ from what was typed. If it is the
    // old name, the cell is put right and neither groups nor items count as changed.
    if (tjek.navn == gammel) {
        m_bygger = true;
        knude->setText(0, gammel);
        m_bygger = false;
        return true;
    }
    ny = tjek.navn;
    m_bygger = true;
    knude->setText(0, ny);
    // The stored name must follow the text, or the next rename would look for items under a name
    // they no longer have.
    knude->setData(0, Qt::UserRole, ny);
    rod()->sortChildren(0, Qt::AscendingOrder);
    m_bygger = false;
    m_kroge.VaregrupperAendret();
    {
        Timeglas timeglas;
        // Field 8 ties an item to its group by name alone, so each line with exactly the old name
        // is rewritten.
        for (QString& linje : m_varer.VareListe)
            if (HentFelt(linje, 8) == gammel) linje = SaetFelt(linje, 8, ny);
    }
    aendret();
    // A group just made goes into the linked next year once it has its name.
    const TProgramTilstand t = m_kroge.Tilstand();
    // contains() is used since a new group may carry a number, as in "Ny varegruppe (2)". Groups
    // with other old names are not copied to the next year.
    if (t.NytAarTilknyttet && gammel.contains(kNyVaregruppe))
        KopierVaregruppeTilNytAar(m_kroge.NytAarMappe(), ny, svarer());
    emit titelAendret();
    return true;
}

void TVareside::SletVaregruppe() {
    QTreeWidgetItem* knude = m_trae->currentItem();
    if (!erGruppeknude(knude)) return;
    // With MB_DEFBUTTON2 the default answer is No, so a hasty Enter deletes nothing.
    if (svarer().Besked(QStringLiteral("Ønsker du at slette %1?").arg(knude->text(0)), QStringLiteral("Slet"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Just the node goes. The item lines are not touched here and keep the group's name in field
    // 8.
    delete knude;
    m_kroge.GemVaregrupper();
}

void TVareside::knudeValgt() {
    // The selection belongs to the former node's rows. With it gone, IndlaesVareliste() starts on
    // the first row of the new list.
    m_liste->clearSelection();
    QTreeWidgetItem* k = m_trae->currentItem();
    // Kept as text and not as a pointer, since the nodes are deleted when the tree is rebuilt. The
    // search result is left out, so that ForladSoegeresultat() has another node to go back to.
    if (k && k != soegeknude()) m_gemtKnude = k->text(0);
    IndlaesVareliste();
    emit titelAendret();
    emit infolinjeAendret();
    emit handlingerAendret();
}

// ---- The list ------------------------------------------------------------------------------------

void TVareside::IndlaesVareliste() {
    // A call while one runs (a timer, a nested event) does nothing.
    if (m_indlaeser) return;
    // Raised before the first signal, since Infolinje() reads it to show the loading text.
    m_indlaeser = true;
    Timeglas timeglas;
    // The info line says so while the list fills.
    emit infolinjeAendret();
    // The list follows a node, so without one the root is taken. m_bygger keeps knudeValgt() out,
    // as this call is already filling the list.
    if (!m_trae->currentItem() && rod()) {
        m_bygger = true;
        m_trae->setCurrentItem(rod());
        m_bygger = false;
    }
    // The place s among c nodes picks the lines. With 3 groups, 9 nodes and kAntalFasteVarenoder
    // at 5, place 8 is the search result, 0 all items, 1 to 3 a group, and 4 to 7 give
    // Lagerudvalg() the numbers 0 to 3. The search result is tested first because its place also
    // lies beyond the groups.
    const int s = knudeIndeks(m_trae->currentItem());
    const int c = knudeAntal();
    if (s == c - 1)
        m_varer.VisteVarer = m_varer.VareSoegeresultat;
    else if (s <= 0)
        m_varer.VisteVarer = m_varer.VareListe;
    else if (s > c - kAntalFasteVarenoder - 1)
        m_varer.VisteVarer = Lagerudvalg(m_varer.VareListe, s + kAntalFasteVarenoder - c);
    else
        m_varer.VisteVarer = VarerIGruppe(m_varer.VareListe, m_trae->currentItem()->text(0));
    // "Bevar sortering": the list in the order last chosen for it.
    if (const auto bevaret = m_kroge.BevaretSortering()) {
        // The kept order tells field and direction but not the currency. The currency chosen
        // earlier fits only while the field is the same, so it is dropped when the field changes.
        if (bevaret->first != m_sidsteSorteringsFelt) m_sorteringsValuta.clear();
        m_sidsteSorteringsFelt = bevaret->first;
        m_faldende = bevaret->second;
        // This orders the shown lines; VareListe keeps its own order.
        SorterVareliste(m_varer.VisteVarer, m_sidsteSorteringsFelt, m_faldende, m_sorteringsValuta);
    }
    nulstilListe();
    // Gives the commands a row to work on after a refill. An empty list gets no current row.
    if (m_model->rowCount() > 0 && !m_liste->selectionModel()->hasSelection())
        m_liste->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                              QItemSelectionModel::Rows);
    // Lowered before the signals, so that the info line changes from the loading text to its usual
    // one.
    m_indlaeser = false;
    emit infolinjeAendret();
    emit feltHjaelpAendret();
    emit handlingerAendret();
}

QStringList TVareside::ValgteLinjer() const {
    QStringList linjer;
    QModelIndexList raekker = m_liste->selectionModel()->selectedRows();
    // selectedRows() promises no row order, so the rows are sorted to give the lines as they stand
    // in the list. The bounds test below leaves out rows beyond VisteVarer, should that have
    // become shorter before the model is reset.
    std::sort(raekker.begin(), raekker.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : raekker)
        if (i.row() < m_varer.VisteVarer.size()) linjer << m_varer.VisteVarer.at(i.row());
    return linjer;
}

bool TVareside::SoegeresultatValgt() const {
    return m_trae->currentItem() && m_trae->currentItem() == soegeknude();
}

bool TVareside::ListeFokus() const {
    return SideFokus() == m_liste;
}

bool TVareside::TraeFokus() const {
    const QWidget* f = SideFokus();
    return f && (f == m_trae || m_trae->isAncestorOf(f));
}

// Gathers focus, tree place and selection into one snapshot, which Handlingsregler() hands to the
// rules. TraePosition is -1 while no node is current.
TVaresideStatus TVareside::Status() const {
    TVaresideStatus s;
    s.TraeFokus = TraeFokus();
    s.ListeFokus = ListeFokus();
    s.TraePosition = knudeIndeks(m_trae->currentItem());
    s.TraeAntal = knudeAntal();
    s.Valgte = int(m_liste->selectionModel()->selectedRows().size());
    s.HarRaekker = m_model->rowCount() > 0;
    s.SletVarer = m_sletningTilbudt;
    return s;
}

// Searches the lines shown now: from a group's node within that group, and from the search result
// within the earlier hits.
QStringList TVareside::Soegefund(const QString& tekst) const {
    QStringList fundet;
    SoegILinjer(tekst, true, m_varer.VisteVarer, m_kroge.SoegeMaske(), fundet);
    return fundet;
}

void TVareside::VisSoegefund(const QStringList& fundet, const QString& titel) {
    m_varer.VareSoegeresultat = fundet;
    m_kroge.SoegeBeskrivelse(titel);
    // Choosing the node that is already current raises no signal, so knudeValgt() is then called
    // by hand; otherwise a second search would leave the first hits in the list.
    if (m_trae->currentItem() == soegeknude())
        knudeValgt();
    else
        m_trae->setCurrentItem(soegeknude());
}

void TVareside::SorterEfterKolonne(int kolonne) {
    Timeglas timeglas;
    const int felt = VaresorteringsFelt(kolonne);
    // The currency columns are told apart by their heading, which is the currency code. The fixed
    // columns leave the text empty.
    const QString valuta = kolonne >= kFasteKolonner ? m_model->headerData(kolonne, Qt::Horizontal, Qt::DisplayRole).toString()
                                                     : QString();
    // The current row is remembered by its item number, since its row number means nothing after
    // the sort. It is chosen again at the end.
    const QModelIndex valgt = m_liste->currentIndex();
    const QString caption = valgt.isValid() ? valgt.siblingAtColumn(0).data().toString() : QString();
    VaelgSortering(felt, m_sidsteSorteringsFelt, m_faldende);
    m_sorteringsValuta = valuta;
    SorterVareliste(m_varer.VisteVarer, felt, m_faldende, valuta);
    m_kroge.BevarSortering(felt, m_faldende);
    m_liste->clearSelection();
    nulstilListe();
    if (!caption.isEmpty()) VaelgListePunkt(caption, m_liste);
}

void TVareside::SletValgteVarer() {
    const QStringList valgte = ValgteLinjer();
    if (valgte.isEmpty()) return;
    const bool webshop = m_kroge.Tilstand().Webshop;
    // The qualifier is needed, as the bare name means this method. A result of 0 leaves list and
    // selection as they were.
    const int slettet = kvist::SletValgteVarer(valgte, m_varer, webshop, svarer());
    if (slettet == 0) return;
    BeholdEnMarkering(m_liste);
    aendret();
    IndlaesVareliste();
}

void TVareside::SletVarerIGruppeEllerLeverandoer(int felt) {
    const QModelIndex valgt = m_liste->currentIndex();
    // The current row can be one that is not selected, for instance after a Ctrl+click that took
    // it out. Its group or supplier would then not be the one the user sees chosen, so nothing is
    // done.
    if (!valgt.isValid() || !m_liste->selectionModel()->isRowSelected(valgt.row(), {})) return;
    if (valgt.row() >= m_varer.VisteVarer.size()) return;
    // The row's own record gives the key; an empty one names no group or supplier to delete from.
    const QString valgtLinje = m_varer.VisteVarer.at(valgt.row());
    const QString noegle = HentFelt(valgtLinje, felt);
    if (noegle.isEmpty()) {
        svarer().Besked((felt == 8 ? txt::VareUdenGruppe() : txt::VareUdenLeverandoer()).arg(HentFelt(valgtLinje, 0)),
                        txt::SletVare(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The shown line must still stand unchanged among all the items. A search result can hold a
    // line that has been changed or deleted since, and then the user is told and nothing is
    // deleted.
    if (!m_varer.VareListe.contains(valgtLinje)) {
        vareMangler();
        return;
    }
    // The items that go are taken now and named by their count in the question; they are deleted
    // by their places in the list, as long as the list is the one that was counted.
    const std::vector<int> indekser = VarerMedFelt(felt, noegle, m_varer.VareListe);
    QStringList linjer;
    for (const int i : indekser)
        linjer << m_varer.VareListe.at(i);
    const QString antal = indekser.size() == 1 ? txt::EnVare() : txt::AntalVarer().arg(indekser.size());
    const QString tekst =
        (felt == 8 ? txt::SletAlleIGruppe() : txt::SletAlleFraLeverandoer()).arg(antal, noegle);
    if (svarer().Besked(tekst, txt::Advarsel(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // The list can have changed while the question was open, and the places would then point at
    // other items. Each counted line must still stand in its old place; one that does not stops
    // the whole deletion.
    for (size_t n = 0; n < indekser.size(); ++n)
        if (indekser[n] >= m_varer.VareListe.size() || m_varer.VareListe.at(indekser[n]) != linjer.at(qsizetype(n)))
            return;
    Timeglas timeglas;
    const bool webshop = m_kroge.Tilstand().Webshop;
    if (SletVarer(indekser, m_varer, webshop, svarer()) == 0) return;
    aendret();
    m_liste->clearSelection();
    IndlaesVareliste();
}

// Finds the row a command works on: the current row when it is selected, else the first of the
// selected rows, and -1 when none is selected.
int TVareside::fokusRaekke() const {
    QModelIndex i = m_liste->currentIndex();
    if (!i.isValid() || !m_liste->selectionModel()->isRowSelected(i.row(), {})) {
        const QModelIndexList valgte = m_liste->selectionModel()->selectedRows();
        if (valgte.isEmpty()) return -1;
        i = valgte.front();
    }
    return i.row();
}

// Turns the row in focus into its place in VareListe, by comparing the whole line. It gives -1
// without a row, and also when the record has been changed since it was shown; the callers then
// report it with vareMangler().
int TVareside::fokusIndeks() const {
    const int r = fokusRaekke();
    if (r < 0 || r >= m_varer.VisteVarer.size()) return -1;
    return int(m_varer.VareListe.indexOf(m_varer.VisteVarer.at(r)));
}

void TVareside::vareMangler() {
    const int r = fokusRaekke();
    const QString nr = r >= 0 ? m_liste->model()->index(r, 0).data().toString() : QString();
    svarer().Besked(txt::KanIkkeFindeNr().arg(txt::Produktnavn(), nr), QStringLiteral("Vare"), MB_OK | MB_ICONERROR);
}

bool TVareside::NyVare() {
    if (!KanSoege()) return false;
    // Place -1 stands for no existing item. The two flags mean a copy, as in KopierValgtVare(),
    // and several items at once, as in RedigerValgteVarer().
    return RedigerVare(window(), m_miljoe, -1, false, false);
}

// Opens the adjustment dialog over the items, starting in the given mode: 1 from the price
// command, 0 from the stock command. It gives false without a set, with an empty list or when the
// dialog is cancelled, and nothing is reported as changed then.
bool TVareside::VisLagerAendring(int tilstand) {
    const QString mappe = m_kroge.Mappe();
    if (mappe.isEmpty() || m_varer.VisteVarer.isEmpty()) return false;
    TLagerAendringKontekst k;
    k.Varer = &m_varer;
    k.Mappe = mappe;
    k.Basisvaluta = m_kroge.Basisvaluta();
    k.Knude = ValgtKnude();
    k.AlleVarer = m_trae->currentItem() == rod();
    // Optional: a window that cannot carry the stock into the next year offers no carrying.
    k.NytAarTilknyttet = m_kroge.Tilstand().NytAarTilknyttet && m_kroge.OverfoerLagerTilNytAar;
    k.OverfoerTilNytAar = m_kroge.OverfoerLagerTilNytAar.funktion();
    k.Svarer = m_svarer;
    k.ImporterPriser = m_kroge.ImporterPriser.funktion();
    TfrmLagerAendring d(k, tilstand, window());
    if (d.exec() != QDialog::Accepted) return false;
    m_kroge.VarerAendret();
    // A search result shows the changed records in place of the old ones.
    if (SoegeresultatValgt()) {
        // The hits are copies of the records from before the dialog. Each is replaced by the
        // record with the same item number in VareListe; a number not found there keeps its old
        // line.
        for (QString& linje : m_varer.VisteVarer) {
            const int i = FindVare(m_varer.VareListe, VarenrAfLinje(linje));
            if (i >= 0) linje = m_varer.VareListe.at(i);
        }
        // IndlaesVareliste() fills this node from VareSoegeresultat, so without storing the new
        // lines there the old ones would come back at once.
        m_varer.VareSoegeresultat = m_varer.VisteVarer;
    }
    IndlaesVareliste();
    return true;
}

bool TVareside::RedigerValgteVarer() {
    const int valgte = int(m_liste->selectionModel()->selectedRows().size());
    if (valgte == 0) return false;
    const int i = fokusIndeks();
    if (i < 0) {
        vareMangler();
        return false;
    }
    // With several rows chosen the editor opens on the row in focus in its bulk mode; it can fetch
    // the others through ValgteLinjer in m_miljoe.
    return RedigerVare(window(), m_miljoe, i, false, valgte > 1);
}

bool TVareside::KopierValgtVare() {
    // A copy needs exactly one item to start from; with none or several chosen nothing happens.
    if (m_liste->selectionModel()->selectedRows().size() != 1) return false;
    const int i = fokusIndeks();
    if (i < 0) {
        vareMangler();
        return false;
    }
    return RedigerVare(window(), m_miljoe, i, true, false);
}

void TVareside::FlytTilGruppeDialog() {
    // Both a selection and at least one group are needed before the dialog is shown. The choice
    // then goes to FlytVarerTilGruppe(), the same way as a drop on the tree.
    if (!m_liste->selectionModel()->hasSelection()) return;
    const QStringList grupper = Varegrupper();
    if (grupper.isEmpty()) {
        svarer().Besked(QStringLiteral("Der er ikke oprettet nogen varegrupper."), txt::FlytTilGruppe(),
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    QDialog dlg(window());
    dlg.setObjectName(QStringLiteral("frmVaelgVaregruppe"));
    dlg.setWindowTitle(txt::FlytTilGruppe());
    GivTitlenPlads(dlg);
    auto* l = new QVBoxLayout(&dlg);
    auto* etiket = new QLabel(QStringLiteral("&Varegruppe:"), &dlg);
    auto* cmb = new QComboBox(&dlg);
    cmb->setObjectName(QStringLiteral("cmbGruppe"));
    cmb->addItems(grupper);
    etiket->setBuddy(cmb);
    l->addWidget(etiket);
    l->addWidget(cmb);
    auto* knapper = new QDialogButtonBox(&dlg);
    knapper->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knapper->addButton(QStringLiteral("Annuller"), QDialogButtonBox::RejectRole);
    connect(knapper, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    l->addWidget(knapper);
    if (dlg.exec() != QDialog::Accepted) return;
    FlytVarerTilGruppe(cmb->currentText());
}

void TVareside::aendret() {
    m_kroge.VarerAendret();
}

void TVareside::OpsaetKolonner(bool webshop) {
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_bredder[c] = kolonnebredde(c);
    // Without a webshop its column is hidden by its width; the stored width stays for a set with one.
    if (!webshop) m_bredder[kWebshopKolonne] = 0;
    m_liste->setProperty("webshop", webshop);
    nulstilListe();
}

int TVareside::kolonnebredde(int kolonne) const {
    // Reads the width stored as "Kol0", "Kol1" and so on, or takes the standard width when none is
    // stored. A negative number is raised to 0.
    return std::max(0, int(RegIni().readInteger(kSideVarer, QStringLiteral("Kol%1").arg(kolonne), standardBredde(kolonne))));
}

int TVareside::standardBredde(int kolonne) const {
    // The title whole, and the widest value of an ordinary column: numbers and prices, quantities,
    // names; a currency column holds prices under its code.
    QString titel, proeve;
    if (kolonne < kFasteKolonner) {
        titel = TVarelisteModel::Kolonnetitel(kolonne);
        switch (kolonne) {
        case 0: proeve = QStringLiteral("VARE-123456"); break;
        case 1: proeve = QStringLiteral("Skruer, rustfri A4, 5 x 40 mm"); break;
        case 2: proeve = QStringLiteral("Stk."); break;
        case 3:
        case 4: proeve = QStringLiteral("999.999,99"); break;
        case 10: proeve = QStringLiteral("Hansens Engros A/S"); break;
        // No sample text is given here, so the width comes from the heading.
        case kWebshopKolonne: break;
        default: proeve = QStringLiteral("-99.999,99"); break;
        }
    } else {
        titel = m_model->headerData(kolonne, Qt::Horizontal, Qt::DisplayRole).toString();
        proeve = QStringLiteral("999.999,99");
    }
    // The number column also shows the state icon, so the icon's width and 8 pixels more are
    // added: with an icon of 16 pixels the column gets 24 extra.
    const int maerke = kolonne == 0 ? m_liste->style()->pixelMetric(QStyle::PM_SmallIconSize) + 8 : 0;
    return KolonnebreddeFraSkrift(m_liste, titel, proeve) + maerke;
}

void TVareside::nulstilListe() {
    // Kept up until the widths are set again, so that the resizes caused here are not stored as
    // widths chosen by the user.
    m_nulstiller = true;
    m_model->nulstil();
    // The model's reset gives the header new sections: the widths and the view are set again, a
    // currency column met for the first time with its stored width.
    const bool detaljer = !m_liste->isHeaderHidden();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!m_bredder.contains(c)) m_bredder[c] = kolonnebredde(c);
        m_liste->setColumnWidth(c, m_bredder.value(c));
        m_liste->setColumnHidden(c, c > 0 && !detaljer);
    }
    m_nulstiller = false;
}

void TVareside::tilpasGruppebredde() {
    // A width that was stored, or chosen by moving the handle, is left alone.
    if (m_gruppeBreddeValgt) return;
    m_gruppeBredde = TraepanelBredde(m_trae, m_gruppeBredde);
    // Leaves at least 100 pixels for the list, also while the splitter is still narrow: with a
    // panel of 180 and a splitter of 150 the total becomes 280, shared as 180 and 100.
    const int ialt = std::max(m_splitter->width(), m_gruppeBredde + 100);
    m_splitter->setSizes({m_gruppeBredde, ialt - m_gruppeBredde});
}

void TVareside::IndlaesSidelayout() {
    // A stored width counts as the user's choice, so tilpasGruppebredde() will not replace it
    // later.
    m_gruppeBreddeValgt = RegIni().valueExists(QStringLiteral("Kartotek"), QStringLiteral("VareGrupperWidth"));
    m_gruppeBredde = std::max(
        0, int(RegIni().readInteger(QStringLiteral("Kartotek"), QStringLiteral("VareGrupperWidth"), m_gruppeBredde)));
    const int ialt = std::max(m_splitter->width(), m_gruppeBredde + 100);
    m_splitter->setSizes({m_gruppeBredde, ialt - m_gruppeBredde});
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_bredder[c] = kolonnebredde(c);
    nulstilListe();
}

void TVareside::GemSidelayout() {
    TRegIni& reg = RegIni();
    // A panel that is hidden now has no useful width, so the last one known is written instead.
    if (m_panGrupper->isVisible() && m_panGrupper->width() > 0) m_gruppeBredde = m_panGrupper->width();
    reg.writeInteger(QStringLiteral("Kartotek"), QStringLiteral("VareGrupperWidth"), m_gruppeBredde);
    // The widths of the report view, also while the plain list is shown; a column hidden by its
    // width keeps the width stored before.
    for (auto it = m_bredder.cbegin(); it != m_bredder.cend(); ++it)
        if (it.value() > 0) reg.writeInteger(kSideVarer, QStringLiteral("Kol%1").arg(it.key()), it.value());
}

void TVareside::ForladSoegeresultat() {
    // Does nothing unless the search result is chosen and an earlier node is known. VaelgKnude()
    // falls back to the root if that node is gone.
    if (m_gemtKnude.isEmpty() || !SoegeresultatValgt()) return;
    VaelgKnude(m_gemtKnude);
}

// Finds the group under the pointer, or null when the dragged data is not item rows or the node is
// not a group. The position must come from a viewport event, since itemAt() counts in viewport
// coordinates.
QTreeWidgetItem* TVareside::gruppeVedSlip(const QDropEvent* slip) const {
    if (!slip->mimeData() || !slip->mimeData()->hasFormat(TVarelisteModel::MimeType())) return nullptr;
    QTreeWidgetItem* knude = m_trae->itemAt(slip->position().toPoint());
    return knude && knude->parent() == rod() && erGruppeknude(knude) ? knude : nullptr;
}

// Moves the rows selected in the list, for a drop as well as for the dialog; the item numbers in
// the dragged data are not read here.
void TVareside::FlytVarerTilGruppe(const QString& gruppe) {
    const QStringList valgte = ValgteLinjer();
    if (valgte.isEmpty()) return;
    {
        Timeglas timeglas;
        kvist::FlytVarerTilGruppe(valgte, gruppe, m_varer);
    }
    aendret();
    m_liste->clearSelection();
    IndlaesVareliste();
}

bool TVareside::eventFilter(QObject* objekt, QEvent* haendelse) {
    if (objekt == m_trae->viewport()) {
        switch (haendelse->type()) {
        case QEvent::DragEnter: {
            auto* e = static_cast<QDragEnterEvent*>(haendelse);
            // On entry only the kind of data is tested. The pointer need not be over a group yet,
            // and refusing here would keep the later move events from coming. DragMove decides for
            // each place.
            if (e->mimeData() && e->mimeData()->hasFormat(TVarelisteModel::MimeType()))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(haendelse);
            if (gruppeVedSlip(e))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(haendelse);
            QTreeWidgetItem* knude = gruppeVedSlip(e);
            if (!knude) {
                e->ignore();
                return true;
            }
            e->acceptProposedAction();
            // The name is copied before the question below, because the tree could be rebuilt
            // while the box is open and the node would then be gone.
            const QString gruppe = knude->text(0);
            const TProgramTilstand t = m_kroge.Tilstand();
            // The drop has been accepted by now, but a refusal still leaves the items in their
            // groups.
            if (t.NytAarTilknyttet && !t.RegnskabAfsluttet && !nytAarInformation()) return true;
            FlytVarerTilGruppe(gruppe);
            return true;
        }
        default:
            break;
        }
    }
    if (objekt == m_liste && haendelse->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(haendelse);
        // The key is used up here even when no row is chosen, so Enter does not go on to the
        // list's own handling.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            RedigerValgteVarer();
            return true;
        }
    }
    return TListeside::eventFilter(objekt, haendelse);
}

void TVareside::visDetaljer(bool detaljer) {
    // The report view shows every column under its header; the plain list only the numbers.
    m_liste->setHeaderHidden(!detaljer);
    // Starts at 1, as the number column is shown in both views. The widths come from m_bredder, so
    // a webshop column set to 0 there takes no room even when it is shown.
    for (int c = 1; c < m_model->columnCount(); ++c) {
        m_liste->setColumnHidden(c, !detaljer);
        if (detaljer) m_liste->setColumnWidth(c, m_bredder.value(c));
    }
}

void TVareside::aabnVareMenu(const QPoint& pos) {
    // With a row chosen: its commands; with none: a new item and the adjustments. The list's
    // saving and printing in both.
    const bool valgt = m_liste->selectionModel()->hasSelection();
    const qsizetype antal = m_liste->selectionModel()->selectedRows().size();
    // The entries belong to the page and not to this menu, so clear() takes them out without
    // deleting them and they can be added again.
    m_popVarer->clear();
    if (valgt) {
        m_popVarer->addAction(m_popKopier);
        m_popVarer->addAction(m_actFlytVareTilGrp);
        // Deleting is offered only while m_sletningTilbudt is set, the same test as in KanEgen()
        // and UdfoerEgen().
        if (m_sletningTilbudt) {
            m_popVarer->addAction(m_popSlet);
            m_popVarer->addMenu(m_popSletAlle);
        }
    } else {
        m_popVarer->addAction(m_actNyVare);
    }
    m_popVarer->addSeparator();
    m_popVarer->addAction(m_popVindue.at(0));
    m_popVarer->addSeparator();
    m_popVarer->addAction(m_popVindue.at(1));
    m_popVarer->addAction(m_popVindue.at(2));
    m_popVarer->addSeparator();
    if (valgt) {
        m_popVarer->addAction(m_popEgenskaber);
    } else {
        m_popVarer->addAction(m_actJusterPriser);
        m_popVarer->addAction(m_actRegulerLager);
    }
    // Each entry takes its state from the window's action as the menu opens, and is off when the
    // window has no such action.
    for (QAction* a : m_popVindue) {
        const QAction* h = window()->findChild<QAction*>(a->data().toString());
        a->setEnabled(h && h->isEnabled());
    }
    // Copying, and deleting by group or supplier, start from one item, so they are off when
    // several rows are chosen.
    m_popKopier->setEnabled(antal == 1);
    m_actSletAlleIGruppe->setEnabled(antal == 1);
    m_actSletAlleFraLeverandoer->setEnabled(antal == 1);
    m_popVarer->popup(m_liste->viewport()->mapToGlobal(pos));
}

void TVareside::aabnGruppeMenu(const QPoint& pos) {
    // A right click first chooses the node under it, which also fills the list. Over empty ground
    // the current node stays, and the commands go by that one.
    if (QTreeWidgetItem* k = m_trae->itemAt(pos)) m_trae->setCurrentItem(k);
    const bool gruppe = erGruppeknude(m_trae->currentItem());
    m_actOmdoeb->setEnabled(gruppe);
    m_actSletGruppe->setEnabled(gruppe);
    m_popVareGrp->popup(m_trae->viewport()->mapToGlobal(pos));
}

// ---- The page in the window -----------------------------------------------------------------------

QString TVareside::Navn() const {
    return kSideVarer;
}

QString TVareside::Titel() const {
    const QTreeWidgetItem* k = m_trae->currentItem();
    if (!k || k == rod()) return kSideVarer;
    const int c = knudeAntal();
    const QTreeWidgetItem* foraelder = k->parent();
    // This place is the first node after the groups, the stock node: with 3 groups 9 - 5 = 4. Its
    // direct child gets both names, as parent/child after "Varer - ", while nodes further down
    // show just their own.
    if (foraelder && knudeIndeks(foraelder) == c - kAntalFasteVarenoder)
        return kSideVarer + QStringLiteral(" - ") + foraelder->text(0) + QLatin1Char('/') + k->text(0);
    return kSideVarer + QStringLiteral(" - ") + k->text(0);
}

QString TVareside::Infolinje() {
    if (m_indlaeser) return txt::IndlaeserVarer();
    return m_kroge.Infolinje(*this);
}

QString TVareside::FeltHjaelp() const {
    return m_kroge.FeltHjaelp(*this);
}

void TVareside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    m_kroge.Regler(p, vist, Status(), r);
}

QList<QAction*> TVareside::Handlinger() const {
    return {m_actNyVare,          m_actNyVaregruppe,           m_actOmdoeb,       m_actFlytVareTilGrp,
            m_actSletAlleIGruppe, m_actSletAlleFraLeverandoer, m_actJusterPriser, m_actRegulerLager};
}

std::optional<QString> TVareside::NyTip() const {
    return QStringLiteral("Ny vare");
}

std::vector<TSideGenvej> TVareside::Genveje() const {
    return {{"actImportVarer", "Ctrl+I"}, {"actNyLinje", "Ctrl+L"}};
}

bool TVareside::KanEgen(TFaellesHandling h) const {
    switch (h) {
    case TFaellesHandling::Slet:
        // The focus decides what would be deleted: the chosen items in the list, or the current
        // group in the tree. The tree's own nodes cannot be deleted.
        return (m_sletningTilbudt && ListeFokus() && m_liste->selectionModel()->hasSelection()) ||
               (TraeFokus() && erGruppeknude(m_trae->currentItem()));
    case TFaellesHandling::Ny:
        return KanSoege();
    case TFaellesHandling::Egenskaber:
        return ListeFokus() && m_liste->selectionModel()->hasSelection();
    case TFaellesHandling::KopierTilNy:
        return m_liste->selectionModel()->selectedRows().size() == 1;
    case TFaellesHandling::Kontokort:
        // The account card exists once the window made it; till then the command is off.
        return static_cast<bool>(m_kroge.AabnKontokort);
    default:
        return false;
    }
}

void TVareside::UdfoerEgen(TFaellesHandling h) {
    switch (h) {
    case TFaellesHandling::Slet:
        // A list in focus with rows chosen ends here even when deleting items is not offered, so
        // the command never falls through to the group.
        if (ListeFokus() && m_liste->selectionModel()->hasSelection()) {
            if (m_sletningTilbudt) SletValgteVarer();
        }
        else if (TraeFokus())
            SletVaregruppe();
        break;
    case TFaellesHandling::Ny:
        NyVare();
        break;
    case TFaellesHandling::Egenskaber:
        RedigerValgteVarer();
        break;
    case TFaellesHandling::KopierTilNy:
        KopierValgtVare();
        break;
    case TFaellesHandling::Kontokort: {
        // 0 is handed on when not exactly one item is chosen.
        qint64 konto = 0;
        const QStringList valgte = ValgteLinjer();
        if (valgte.size() == 1) {
            QString nr = HentFelt(valgte.first(), 4).trimmed();
            // Field 4 goes first and field 7 stands in for it: with field 4 blank and "1010" in
            // field 7, account 1010 is opened.
            if (nr.isEmpty()) nr = HentFelt(valgte.first(), 7).trimmed();
            TryStrToInt64(nr, konto);
        }
        m_kroge.AabnKontokort(konto);
        break;
    }
    default:
        break;
    }
}

void TVareside::OpdaterListe() {
    // The items in their default order, the reserved and ordered quantities counted again from
    // the open orders when the user wants it, shown again and written.
    SorterVarer(m_varer.VareListe);
    // Optional: without the set's documents (a page run on its own) there is nothing to count.
    if (m_kroge.AabneOrdrer && SpoergOpdaterLager(svarer())) {
        try {
            Timeglas timeglas;
            OpdaterReserveretOgBestilt(m_kroge.AabneOrdrer(), m_varer, svarer());
        } catch (const KvistError& e) {
            // The orders before the damaged line are counted; what is counted is kept.
            svarer().Besked(e.message(), kVaresideFejl, MB_OK | MB_ICONERROR);
        }
        // This also runs after a failed count, since the quantities counted before the error are
        // already in the items.
        aendret();
    }
    IndlaesVareliste();
    // The items are written whatever was answered above, as they have been sorted in any case.
    m_kroge.GemVarer();
}

void TVareside::Vis() {
    // For a page shown before any node was chosen; becoming current makes the root fill the list
    // through knudeValgt().
    if (!m_trae->currentItem() && rod()) m_trae->setCurrentItem(rod());
    visDetaljer(Detaljevisning().value_or(true));
    // The tree takes the focus while its panel is shown.
    if (!m_panGrupper->isHidden()) m_trae->setFocus();
    m_liste->viewport()->update();
}

QStringList TVareside::Valutakolonner() const {
    return m_model->valutaer();
}

void TVareside::StartFokus() {
    if (!m_panGrupper->isHidden())
        m_trae->setFocus();
    else
        m_liste->setFocus();
}

void TVareside::RegnskabSkiftet() {
    const QString mappe = m_kroge.Mappe();
    // New currency columns give the header new sections, and the flag keeps their widths from
    // being stored as the user's.
    m_nulstiller = true;
    m_model->glemValutaer(mappe.isEmpty() ? QStringList() : gemteValutakolonner(mappe));
    m_nulstiller = false;
    // The sorting of the former set does not carry over. -1 stands for no field;
    // IndlaesVareliste() can still bring in an order the user has chosen to keep.
    m_sidsteSorteringsFelt = -1;
    m_sorteringsValuta.clear();
    m_faldende = false;
    if (mappe.isEmpty()) {
        OpbygVareTrae();
        nulstilListe();
        emit titelAendret();
        emit infolinjeAendret();
        return;
    }
    IndlaesVaregrupper();
    m_trae->expandAll();
    // Has to come after the groups are read and unfolded, since the width is found from the tree.
    tilpasGruppebredde();
    QString valgt;
    try {
        valgt = LaesStatusVaerdiIMappe(mappe, QStringLiteral("Varegruppe"));
    } catch (const KvistError&) {
        // Without the stored choice the list starts on all items.
    }
    // The stored node is chosen quietly, so that the list is filled once by the call below and not
    // by knudeValgt() as well.
    m_bygger = true;
    VaelgKnude(valgt);
    m_bygger = false;
    IndlaesVareliste();
    // Comes after the list is filled, because only then are the currency columns there whose
    // widths are to be read.
    OpsaetKolonner(m_kroge.Tilstand().Webshop);
    visDetaljer(Detaljevisning().value_or(true));
    emit titelAendret();
}

std::optional<bool> TVareside::Detaljevisning() const {
    return RegIni().readBool(QStringLiteral("Kartotek"), QStringLiteral("VarerDetaljer"), true);
}

void TVareside::GemDetaljevisning(bool detaljer) {
    RegIni().writeBool(QStringLiteral("Kartotek"), QStringLiteral("VarerDetaljer"), detaljer);
    visDetaljer(detaljer);
}

bool TVareside::KanSoege() const {
    // An open set is all that is asked for; NyVare() and the shared command for a new item go by
    // the same test.
    return !m_kroge.Mappe().isEmpty();
}

} // namespace kvist
