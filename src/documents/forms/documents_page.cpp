/*
 * Runs a page with a tree of selections on the left and the documents of the chosen one on the
 * right. A choice in the tree starts a timer. When it ends, knudeSkiftet calls VisBilagsliste,
 * which filters the sales or purchase list, or takes the search result, into m_vist. The model and
 * the list view hold references to m_vist, so it is only replaced or sorted inside the model's
 * Nulstil. Commands hand copies of the records to the functions in m_kroge, and most fill the list
 * again when these report a change. The tree's node number decides the rows, columns, title and
 * side.
 */
#include "documents/forms/documents_page.h"
#include "documents/forms/bilag_ikoner.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <QSet>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "cards_items/card_lists.h"
#include "documents/document_files.h"
#include "documents/documents_texts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/list_page_texts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

namespace kvist {

namespace {

const QString kFaktura = QStringLiteral("Faktura");
const QString kKartotek = QStringLiteral("Kartotek");
const QString kFakDetaljer = QStringLiteral("FakDetaljer");
// Each tree item keeps its node number under this role, the index into Bilagsknuder(). ValgtKnude,
// the search for a node and the pictures all read it from there, so an item without it would pass
// for node 0.
constexpr int kKnudeRolle = Qt::UserRole + 1;

// The picture a node shows while it is the chosen one: the kinds' nodes keep their own, the
// unpaid invoices show none, every other node the chosen-selection picture.
int valgtKnudeBillede(int knude) {
    switch (knude) {
    case 1:
    case 2:
    case 5:
    case 15:
    case 21:
    case 26:
        return BilagsknudeBillede(knude);
    case 7:
        // BilagIkonBillede knows no picture -1 and returns a null icon, so the node loses its own
        // picture (55) while it is chosen. The 0 below is a real picture, the ">" sheet.
        return -1;
    default:
        return 0;
    }
}

// Each node of the tree shows its picture, the chosen one its chosen picture.
void visKnudebilleder(QTreeWidget* trae) {
    const QTreeWidgetItem* valgt = trae->currentItem();
    for (QTreeWidgetItemIterator it(trae); *it; ++it) {
        const int knude = (*it)->data(0, kKnudeRolle).toInt();
        const QIcon billede = BilagIkonBillede(*it == valgt ? valgtKnudeBillede(knude) : BilagsknudeBillede(knude));
        // BilagIkonBillede hands out the same cached icon for the same number, so equal keys mean
        // the picture already stands there. On a change of choice only the items whose picture
        // differs are written.
        if ((*it)->icon(0).cacheKey() != billede.cacheKey()) (*it)->setIcon(0, billede);
    }
}

} // namespace

int BilagsknudeBillede(int knude) {
    // Node by node: the sides, offers, orders with pick list and delivery note, invoices and their
    // payment and dunning states, credit notes; the purchase side; the search result.
    static constexpr int kBilleder[] = {36, 65, 57, 99, 79, 48, 52, 55, 53, 54, 70, 70, 70, 70, 79, 49,
                                        52, 55, 64, 37, 63, 50, 52, 55, 53, 54, 51, 52, 55, 64, 27};
    // The node number is the index, 0 to 30: node 5 gives 48, the posted sales invoice. A number
    // outside, such as the -1 ValgtKnude gives when nothing is chosen, gives -1 and so no picture.
    return knude >= 0 && knude < int(std::size(kBilleder)) ? kBilleder[knude] : -1;
}

// The rows are made from the shown documents when the view draws them.
class TBilagsModel : public QAbstractTableModel {
public:
    // Nothing is copied: both arguments are kept as references, and rowCount and data see the
    // page's list as it is at the moment of the call. The list and the texts must therefore stay
    // in place as long as the view asks the model.
    TBilagsModel(const TFakturaListe& vist, const BilagTekster& tekster, QObject* parent)
        : QAbstractTableModel(parent), m_vist(vist), m_tekster(tekster) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent is a row, and rows have no children here. Without the 0 the tree view
        // would find the whole list again under every document.
        return parent.isValid() ? 0 : int(m_vist.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : AntalBilagskolonner;
    }
    QVariant data(const QModelIndex& i, int rolle) const override {
        // The row is checked against the list as it is now, since an index made before a refill
        // can point past the end of a shorter list.
        if (!i.isValid() || i.row() >= int(m_vist.size())) return {};
        const TFakturaRec& r = m_vist[size_t(i.row())];
        switch (rolle) {
        case Qt::DisplayRole:
            // A row is drawn from an event: nothing of a damaged header may leave it.
            try {
                return BilagKolonneTekst(r, i.column(), m_tekster);
            } catch (const KvistError&) {
                return txt::BeloebUgyldigt();
            }
        case Qt::DecorationRole:
            // The state is worked out from today's date each time the row is drawn, so a document
            // that falls due overnight gets its new mark at the next repaint without a refill. The
            // icons come from the cache of BilagRaekkeBillede, one per pair of kind and state.
            if (i.column() == 0) return BilagRaekkeBillede(BilagIkon(r), BilagStatusIkon(r, Today()));
            return {};
        case Qt::TextAlignmentRole:
            if (i.column() < int(m_kolonner.Hoejre.size()) && m_kolonner.Hoejre[size_t(i.column())])
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int sektion, Qt::Orientation o, int rolle) const override {
        if (o != Qt::Horizontal || sektion < 0 || sektion >= m_kolonner.Overskrifter.size()) return {};
        if (rolle == Qt::DisplayRole) return m_kolonner.Overskrifter[sektion];
        if (rolle == Qt::TextAlignmentRole && m_kolonner.Hoejre[size_t(sektion)])
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void SaetKolonner(const TBilagsKolonner& k) {
        m_kolonner = k;
        emit headerDataChanged(Qt::Horizontal, 0, AntalBilagskolonner - 1);
    }
    // The change runs between the begin and the end of a model reset, so the view never reads rows
    // that are half replaced. A reset also empties the selection and the current row, which is why
    // the callers choose a row again afterwards.
    void Nulstil(const std::function<void()>& aendring) {
        beginResetModel();
        aendring();
        endResetModel();
    }

private:
    const TFakturaListe& m_vist;
    const BilagTekster& m_tekster;
    // Columns of node 0 to start with, so that headerData has titles and alignments to answer with
    // before OpsaetBilagsKolonner first calls SaetKolonner. The function passed in simply gives
    // back its second argument.
    TBilagsKolonner m_kolonner = BilagsKolonner(0, false, [](int, int s) { return s; });
};

namespace {

// The documents list: typing a number finds the first row whose invoice number begins with it.
class TBilagsListe : public QTreeView {
public:
    TBilagsListe(const TFakturaListe& vist, QWidget* parent) : QTreeView(parent), m_vist(vist) {}
    // Gathers the typed characters and looks for them from the current row on, or from the first
    // row when there is none. The time is counted from the last key: "1" and "2" typed quickly
    // search for "12", but after a pause longer than the keyboard interval the "2" starts a new
    // search. Without a match the current row stays, and the characters are kept for the next key.
    void keyboardSearch(const QString& tekst) override {
        m_soeg += tekst;
        if (!m_tid.isValid() || m_tid.elapsed() > QApplication::keyboardInputInterval()) m_soeg = tekst;
        m_tid.start();
        const int start = std::max(0, currentIndex().row());
        const int fundet = FindBilagVedNummer(m_vist, m_soeg, start, true);
        if (fundet < 0) return;
        const QModelIndex i = model()->index(fundet, 0);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(i);
    }

private:
    const TFakturaListe& m_vist;
    QString m_soeg;
    QElapsedTimer m_tid;
};

} // namespace

TBilagsside::TBilagsside(TFakturaListe& salg, TFakturaListe& koeb, BilagTekster& tekster,
                         const RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                         const KortLister& kort, std::function<bool()> regnskabAabent, TBilagsKroge kroge,
                         QWidget* parent)
    : TListeside(parent), m_salg(salg), m_koeb(koeb), m_tekster(tekster), m_egenskaber(egenskaber),
      m_tilstand(tilstand), m_kort(kort), m_regnskabAabent(std::move(regnskabAabent)),
      m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("panFaktura"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splFaktura"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    // The tree of selections under its caption bar.
    auto* venstre = new QWidget(m_splitter);
    venstre->setObjectName(QStringLiteral("panBilagstyper"));
    auto* vl = new QVBoxLayout(venstre);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(0);
    auto* overskrift = new QLabel(txt::Bilagstyper(), venstre);
    overskrift->setObjectName(QStringLiteral("txbBilagstyper"));
    overskrift->setContentsMargins(6, 3, 6, 3);
    QFont fed = overskrift->font();
    fed.setBold(true);
    overskrift->setFont(fed);
    vl->addWidget(overskrift);
    trwFaktura = new QTreeWidget(venstre);
    trwFaktura->setObjectName(QStringLiteral("trwFaktura"));
    trwFaktura->setHeaderHidden(true);
    trwFaktura->setIndentation(19);
    trwFaktura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Holds the items made so far, indexed by node number, so a child can find its parent. This
    // needs each parent to stand before its children in Bilagsknuder(); otherwise the index would
    // reach past the end of the vector.
    std::vector<QTreeWidgetItem*> knuder;
    for (int k = 0; k < AntalBilagsknuder; ++k) {
        const TBilagsknude& d = Bilagsknuder()[size_t(k)];
        auto* item = d.forfaelder < 0 ? new QTreeWidgetItem(trwFaktura)
                                      : new QTreeWidgetItem(knuder[size_t(d.forfaelder)]);
        item->setText(0, QString::fromUtf8(d.tekst));
        item->setData(0, kKnudeRolle, k);
        item->setIcon(0, BilagIkonBillede(BilagsknudeBillede(k)));
        knuder.push_back(item);
    }
    trwFaktura->expandAll();
    // The tree chooses what the list shows; Delete there deletes nothing.
    SaetTrae(trwFaktura, false);
    vl->addWidget(trwFaktura);

    m_model = new TBilagsModel(m_vist, m_tekster, this);
    lwFaktura = OpsaetListe(new TBilagsListe(m_vist, m_splitter), QStringLiteral("lwFaktura"), m_model);
    lwFaktura->setItemsExpandable(false);
    lwFaktura->setAllColumnsShowFocus(true);
    // A row's picture is 30 by 16: 12 for the state mark, a gap of 2 and 16 for the kind. It must
    // be set before the loop below, because standardBredde adds the icon width to column 0.
    lwFaktura->setIconSize(BilagRaekkeBilledeStoerrelse());
    lwFaktura->installEventFilter(this);
    // Two sets of widths start out equal. m_kendtBredde is the width known for a column on any
    // node and is what gets saved; m_bredde is what the node shown now uses, where a width of 0
    // hides the column.
    for (int c = 0; c < AntalBilagskolonner; ++c)
        m_bredde[size_t(c)] = m_kendtBredde[size_t(c)] = standardBredde(c);
    // A width the user gives a column is kept for every node that shows it.
    connect(lwFaktura->header(), &QHeaderView::sectionResized, this, [this](int c, int, int ny) {
        // Only a width the user drags may be remembered. anvendVisning raises m_anvenderBredder
        // while it sets widths itself, and hiding a column reports a size of 0; without these
        // tests a node's hidden columns would overwrite the known widths.
        if (!m_anvenderBredder && c >= 0 && c < AntalBilagskolonner && !lwFaktura->isColumnHidden(c) && ny > 0)
            m_bredde[size_t(c)] = m_kendtBredde[size_t(c)] = GivetKolonnebredde(lwFaktura, c);
    });
    // The numbers, dates and amounts whole; the names and texts end in "…".
    HoldTalHele(lwFaktura, [](int k) { return k != 1 && k != 14; });
    // Index 1 is the list, so it takes the extra room when the window grows, while the tree keeps
    // its width.
    m_splitter->setStretchFactor(1, 1);
    // The tree's names are the program's own: the pane starts as wide as the longest needs.
    const int traeBredde = TraepanelBredde(trwFaktura, 180);
    m_splitter->setSizes({traeBredde, 600});

    // The list is filled once the selection in the tree has rested.
    m_traeTimer.setParent(this);
    m_traeTimer.setObjectName(QStringLiteral("tmrListe"));
    m_traeTimer.setSingleShot(true);
    // Each start() begins the 300 ms anew. Moving through five nodes with the arrow keys, with
    // less than that between the steps, filters the list once, for the fifth.
    m_traeTimer.setInterval(300);
    connect(&m_traeTimer, &QTimer::timeout, this, &TBilagsside::knudeSkiftet);
    connect(trwFaktura, &QTreeWidget::currentItemChanged, this, [this] {
        // The pictures follow the choice at once; only the filling of the list waits for the
        // timer.
        visKnudebilleder(trwFaktura);
        m_traeTimer.start();
    });
    connect(lwFaktura->header(), &QHeaderView::sectionClicked, this, &TBilagsside::SorterBilagsliste);
    // One posted document into the journal; the rules enable it, the window does the inserting.
    // "Bogfør" here posts the marked documents; the journal's action of that name is off meanwhile.
    m_actBogfoer = new QAction(QStringLiteral("Bogfør"), this);
    // AabnMenu looks its actions up by object name below the window, so the name must equal the
    // entry in kMark there. An action whose name is not found is left out of the menu without a
    // message. The same goes for the other actions made here that stand in that table.
    m_actBogfoer->setObjectName(QStringLiteral("actBogfoerBilag"));
    m_actBogfoer->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(m_actBogfoer, &QAction::triggered, this, [this] {
        if (!m_regnskabAabent()) return;
        const std::vector<TFakturaRec> markerede = MarkeredeBilag();
        if (markerede.empty()) return;
        // The list is filled again only when a document was posted: otherwise the marking and the
        // chosen row stay as they were.
        if (m_kroge.BogfoerMarkerede(markerede)) VisBilagsliste(m_kroge.BevarSortering(), false);
    });
    m_actIndsaetFakIKladde = new QAction(QStringLiteral("Indsæt faktura i kladde..."), this);
    m_actIndsaetFakIKladde->setObjectName(QStringLiteral("actIndsaetFakIKladde"));
    connect(m_actIndsaetFakIKladde, &QAction::triggered, this, [this] {
        const int r = aktuelRaekke();
        // Without a chosen row nothing happens, nor with a document whose invoice number is 0.
        // Valg and KrediterFaktura use the same test before they take a document for an invoice
        // with a number.
        if (r < 0 || m_vist[size_t(r)].Fakturanr == 0) return;
        m_kroge.IndsaetIKladde(m_vist[size_t(r)]);
    });
    // "Krediter faktura": a credit note for the selected posted invoice, in the editor.
    m_actKrediter = new QAction(QStringLiteral("Krediter faktura"), this);
    m_actKrediter->setObjectName(QStringLiteral("actCreditInvoice"));
    connect(m_actKrediter, &QAction::triggered, this, &TBilagsside::KrediterFaktura);
    // The card item of the pop-up: the selected document's card in the card editor.
    m_actDebKred = new QAction(QStringLiteral("Debitor..."), this);
    m_actDebKred->setObjectName(QStringLiteral("popDebKred"));
    connect(m_actDebKred, &QAction::triggered, this, [this] {
        // 0 means that no card belongs to the document: its account is 0, or no line of the card
        // list has that account.
        const qint64 nr = ValgtBilagDebKredNr();
        if (nr == 0) {
            (m_svarer ? *m_svarer : AktivBeskedSvarer())
                .Besked(txt::IngenDebKredPaaBilag(), txt::Information(), MB_OK | MB_ICONINFORMATION);
            return;
        }
        m_kroge.RedigerKort(nr);
        VisBilagsliste(m_kroge.BevarSortering(), false);
    });
    // "Flyt til nyt regnskab": the one marked document into the linked next year.
    m_actFlytNytAar = new QAction(txt::FlytTilNytRegnskab(), this);
    m_actFlytNytAar->setObjectName(QStringLiteral("actMoveBilagToNextYear"));
    connect(m_actFlytNytAar, &QAction::triggered, this, [this] {
        if (!m_regnskabAabent()) return;
        const std::vector<TFakturaRec> markerede = MarkeredeBilag();
        if (markerede.empty() || !m_kroge.FlytTilNytAar(markerede)) return;
        // The second argument is true here, unlike after the other commands: the list ends at its
        // top with no row chosen, so the next command does not fall on whichever document took the
        // moved one's place.
        VisBilagsliste(m_kroge.BevarSortering(), true);
    });
    // Enter or a double click opens the document in the editor.
    connect(lwFaktura, &QAbstractItemView::doubleClicked, this, [this] { RedigerBilag(false); });
    lwFaktura->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lwFaktura, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { AabnMenu(pos); });
    m_popMark = new QMenu(this);
    m_popMark->setObjectName(QStringLiteral("popLwFakMark"));
    // The menu bar calls it "Slet bilag"; the pop-up, whose rows are documents, just "Slet".
    m_popSlet = new QAction(QStringLiteral("Slet"), this);
    m_popSlet->setObjectName(QStringLiteral("popSletBilag"));
    connect(m_popSlet, &QAction::triggered, this, [this] {
        // The work is left to the window's own delete action, found by name at the moment of the
        // click, so both ways run the same code. The text and state of this action are its own;
        // AabnMenu copies enabled and visible over before the menu shows.
        if (QAction* slet = window()->findChild<QAction*>(QStringLiteral("actSlet"))) slet->trigger();
    });
    m_popUmark = new QMenu(this);
    m_popUmark->setObjectName(QStringLiteral("popLwFakUmark"));
    // These connections belong to the selection model the view got together with m_model. They
    // must come after OpsaetListe, and giving the view another model would replace the selection
    // model and silence them.
    connect(lwFaktura->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TBilagsside::tilstandSkiftet);
    connect(lwFaktura->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TBilagsside::tilstandSkiftet);

    // The setting has to be read before the columns are set up, because OpsaetBilagsKolonner ends
    // in anvendVisning, which uses m_detaljer to decide which columns are hidden.
    m_detaljer = RegIni().readBool(kKartotek, kFakDetaljer, true);
    OpsaetBilagsKolonner();
}

TBilagsside::~TBilagsside() = default;

// ---- Filling, columns and sorting -----------------------------------------------------------------

int TBilagsside::ValgtKnude() const {
    // -1 stands for no chosen node, which is the case when no set is open. Callers must test for
    // it before they use the number as an index.
    const QTreeWidgetItem* i = trwFaktura->currentItem();
    return i ? i->data(0, kKnudeRolle).toInt() : -1;
}

void TBilagsside::VaelgKnude(int knude) {
    vaelgKnudeUdenForsinkelse(knude);
    // The choice above sends no signal, but the timer may still run from an earlier choice in the
    // tree. Left running it would fill the list a second time, and clear the marking, up to 300 ms
    // later.
    m_traeTimer.stop();
    knudeSkiftet();
}

void TBilagsside::knudeSkiftet() {
    Timeglas timeglas;
    lwFaktura->clearSelection();
    const int knude = ValgtKnude();
    // The search node is not remembered, so m_sidsteKnude stays the node the search began from.
    // ForladSoegeresultat goes back to it, and GemSidelayout saves it.
    if (knude != BilagSoegeknude && knude >= 0) m_sidsteKnude = knude;
    m_kroge.HentGemtSortering();
    const bool bevar = m_kroge.BevarSortering();
    VisBilagsliste(bevar, true);
    emit infolinjeAendret();
}

// Fills the list for the chosen node in fixed steps: choose the rows, swap them into the model,
// set the columns, select the first row, sort, and last tell the rest of the program. With
// bevarSortering the rows are sorted again by the kept column; with nulstil the list ends at the
// top without a chosen row.
void TBilagsside::VisBilagsliste(bool bevarSortering, bool nulstil) {
    // The status bar tells that the list is filled; afterwards it shows the page's key hints, or
    // on another page what stood there before.
    struct Indlaesning {
        TBilagsside* side;
        bool vist;
        QString foer;
        // Being a destructor, this puts the status text back on each way out of the function, also
        // when something throws. Whether the page was visible is settled at the start.
        ~Indlaesning() {
            if (vist)
                emit side->feltHjaelpAendret();
            else if (side->Statustekst)
                side->Statustekst(foer);
        }
    } indlaesning{this, isVisible(), Statustekst ? Statustekst(txt::IndlaeserFakturaer()) : QString()};
    m_totaler = {};
    emit titelAendret();
    const int knude = ValgtKnude();
    // The days are read at each filling, so a changed setting takes effect the next time the list
    // is filled. Where the settings hold nothing, 10, 14, 14 and 21 days apply.
    const TRykkerDage dage{
        int(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("PaaminDage"), 10)),
        int(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("Ryk1Dage"), 14)),
        int(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("Ryk2Dage"), 14)),
        int(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("InkassoDage"), 21))};
    // The rows are chosen before the model changes: a header no document can have is reported and
    // leaves the list empty, and the page stays usable.
    TFakturaListe vist;
    // Rows and totals are gathered in locals and put in place together in Nulstil, so the totals
    // the information line shows belong to the rows on screen. After an error both are emptied.
    TBilagsTotaler totaler;
    try {
        if (knude == BilagSoegeknude) {
            // Soeg sets m_soegningNy when it has just made the result, which then is shown as it
            // is. The mark is used up here, so each later filling first reads the documents found
            // anew from the set's lists.
            if (m_soegningNy)
                m_soegningNy = false;
            else
                fornySoegeresultat();
            // A copy, since the result must outlive the shown rows: it is shown again when the
            // user comes back to the search node.
            vist = m_soegeresultat;
            // The totals of what was found, as the whole side's node counts them (credit notes
            // negative): a count of documents beside amounts of 0,00 would be plainly wrong.
            for (const TFakturaRec& r : vist)
                LaegBilagTilTotaler(r, true, totaler);
        } else if (ErSalgsknude(knude)) {
            vist = FiltrerBilag(m_salg, Bilagsknuder()[size_t(knude)].filter, Today(), dage, totaler);
        } else if (ErKoebsknude(knude)) {
            vist = FiltrerBilag(m_koeb, Bilagsknuder()[size_t(knude)].filter, Today(), dage, totaler);
        }
    } catch (const KvistError& e) {
        vist.clear();
        totaler = {};
        BeskedSvarer& svarer = m_svarer ? *m_svarer : AktivBeskedSvarer();
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // Between the change of rows and the change of columns the view would paint the new documents
    // under the headings and widths of the node before, so painting is held back until both are
    // done.
    lwFaktura->setUpdatesEnabled(false);
    m_model->Nulstil([&] {
        m_vist = std::move(vist);
        m_totaler = totaler;
    });
    OpsaetBilagsKolonner();
    lwFaktura->setUpdatesEnabled(true);
    // The reset has emptied the selection, so a list with documents gets its first row chosen. The
    // sorting below then starts from that row and follows it to its new place.
    if (!m_vist.empty() && !lwFaktura->selectionModel()->hasSelection()) {
        const QModelIndex top = m_model->index(0, 0);
        lwFaktura->selectionModel()->setCurrentIndex(top, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    }
    if (bevarSortering) {
        Globals& g = globals();
        const int kolonne = g.BilagSortKolonne;
        // The column is taken out of the globals while the sort runs, so VaelgBilagSortering gets
        // a column other than the one kept there, unlike a second click on the same heading.
        // Afterwards the number is written back.
        g.BilagSortKolonne = -1;
        SorterBilagsliste(kolonne);
        g.BilagSortKolonne = kolonne;
    }
    if (nulstil) {
        lwFaktura->clearSelection();
        // clearSelection leaves the current row in place, so it is taken away separately. This has
        // to come after the steps above, since both of them can choose a row.
        lwFaktura->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        lwFaktura->scrollToTop();
    }
    tilstandSkiftet();
}

void TBilagsside::OpsaetBilagsKolonner() {
    const TBilagsKolonner k =
        BilagsKolonner(ValgtKnude(), m_egenskaber.Webshop,
                       [this](int kolonne, int) { return m_kendtBredde[size_t(kolonne)]; });
    // A column the node leaves as it is has its known width; the supplier's voucher column of the
    // search result stays as the side before left it.
    for (int c = 0; c < AntalBilagskolonner; ++c)
        if (k.Bredde[size_t(c)] >= 0)
            m_bredde[size_t(c)] = k.Bredde[size_t(c)];
        else if (c != 6)
            m_bredde[size_t(c)] = m_kendtBredde[size_t(c)];
    // The model first gets the titles and alignments; anvendVisning then carries the widths
    // gathered in m_bredde over to the view, so the loop above must be finished before it.
    m_model->SaetKolonner(k);
    anvendVisning();
}

// The details view shows the columns the node has; the plain list only the numbers.
void TBilagsside::anvendVisning() {
    // While this is true the sectionResized handler in the constructor takes no notice, so the
    // widths set here do not count as widths given by the user.
    m_anvenderBredder = true;
    lwFaktura->header()->setVisible(m_detaljer);
    for (int c = 0; c < AntalBilagskolonner; ++c) {
        const int b = m_bredde[size_t(c)];
        // A width of 0 or less hides the column on this node. In the plain list, column 3 with a
        // width of 80 is hidden too, since only column 0 shows there.
        const bool skjult = b <= 0 || (!m_detaljer && c > 0);
        lwFaktura->setColumnHidden(c, skjult);
        if (!skjult) lwFaktura->setColumnWidth(c, b);
    }
    m_anvenderBredder = false;
}

void TBilagsside::SorterBilagsliste(int kolonne) {
    Timeglas timeglas;
    const int raekke = aktuelRaekke();
    // The row number means nothing once the order has changed, so the chosen row is remembered by
    // its text in column 0 and looked up again after the sort. Where several rows have the same
    // text the first becomes the chosen one, and a marking of several rows shrinks to that single
    // row.
    const QString caption = raekke >= 0 ? BilagKolonneTekst(m_vist[size_t(raekke)], 0, m_tekster) : QString();
    try {
        VaelgBilagSortering(kolonne);
        m_model->Nulstil([&] { SorterBilag(m_vist, m_tekster); });
        lwFaktura->clearSelection();
        if (raekke >= 0) {
            for (size_t i = 0; i < m_vist.size(); ++i)
                if (BilagKolonneTekst(m_vist[i], 0, m_tekster) == caption) {
                    const QModelIndex idx = m_model->index(int(i), 0);
                    lwFaktura->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                                          QItemSelectionModel::Rows);
                    lwFaktura->scrollTo(idx);
                    break;
                }
        }
    } catch (const KvistError&) {
        // the order kept is saved all the same
    }
    m_kroge.GemSortering();
}

void TBilagsside::fornySoegeresultat() {
    // The line below reads the first document, so an empty result must leave here.
    if (m_soegeresultat.empty()) return;
    // A search covers one side only, so the kind of the first document tells which list to read
    // the whole result from.
    const TFakturaListe& liste = ErKoebsside(m_soegeresultat.front().Type) ? m_koeb : m_salg;
    QSet<qint32> ids;
    for (const TFakturaRec& r : m_soegeresultat)
        ids.insert(r.Id);
    TFakturaListe nyt;
    // Only the documents found before are taken, in their present form and in the order of the
    // side's list. A deleted one drops out, but one that would match the search only now is not
    // added.
    for (const TFakturaRec& r : liste)
        if (ids.contains(r.Id)) nyt.push_back(r);
    m_soegeresultat = std::move(nyt);
}

void TBilagsside::OpdaterBilag() {
    Globals& g = globals();
    // Back to column 0, ascending. The two sorts below order the whole lists of the set, not just
    // the rows shown, and the files are then written in that order.
    g.BilagSortKolonne = 0;
    g.BilagSortFaldende = false;
    SorterBilag(m_salg, m_tekster);
    SorterBilag(m_koeb, m_tekster);
    BeskedSvarer& svarer = m_svarer ? *m_svarer : AktivBeskedSvarer();
    const QString mappe = m_egenskaber.Sti;
    // A read-only set keeps its files as they are; the lists are ordered all the same.
    if (m_tilstand.Skrivebeskyttet) {
        VisBilagsliste(false, false);
        return;
    }
    try {
        // A side without documents and without a file gets none.
        for (const int art : {0, 2}) {
            // Number 0 is the sales side and 2 the purchase side, as in Soeg. A KvistError while
            // one file is written ends the loop, so the other side is not tried after it; the list
            // is filled again all the same.
            const TFakturaListe& liste = BilagsListe(art, m_salg, m_koeb);
            const QString fil = FakturafilNavn(mappe, art);
            if (liste.empty() && !QFileInfo::exists(fil)) continue;
            SkrivFakturafil(fil, liste);
        }
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    VisBilagsliste(false, false);
}

void TBilagsside::GemBilagslisteIFil() {
    std::vector<int> raekker;
    for (const QModelIndex& i : lwFaktura->selectionModel()->selectedRows())
        raekker.push_back(i.row());
    // The selection gives its rows in the order of marking; sorted by number, the file gets them
    // in the order of the screen.
    std::sort(raekker.begin(), raekker.end());
    // Nothing marked means the whole list. The number of rows is settled before the file is asked
    // for, because the text handed to VaelgEksportfil contains it.
    if (raekker.empty())
        for (int r = 0; r < int(m_vist.size()); ++r)
            raekker.push_back(r);
    const QString filnavn =
        m_kroge.VaelgEksportfil(QStringLiteral("%1, %2").arg(txt::Bilagsliste()).arg(raekker.size()));
    // An empty name means that no file was chosen, and nothing is written.
    if (filnavn.isEmpty()) return;
    QStringList linjer;
    for (const int r : raekker) {
        QStringList felter;
        // All columns go into the file, including those hidden on this node, so each line has the
        // same number of fields whichever node is shown.
        for (int k = 0; k < AntalBilagskolonner; ++k)
            felter << BilagKolonneTekst(m_vist[size_t(r)], k, m_tekster);
        linjer << SkrivKommatekst(felter);
    }
    try {
        Timeglas timeglas;
        m_kroge.GemLinjer(linjer, filnavn);
    } catch (const KvistError& e) {
        (m_svarer ? *m_svarer : AktivBeskedSvarer()).Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

QMenu* TBilagsside::AabnMenu(const QPoint& pos) {
    const bool markeret = lwFaktura->selectionModel()->hasSelection();
    QMenu* menu = markeret ? m_popMark : m_popUmark;
    // Each of the two menus is filled the first time it is needed and then kept. An action that
    // comes into the window later is therefore not picked up, unless the menu found no actions at
    // all and is still empty.
    if (menu->isEmpty()) {
        static const char* const kMark[] = {"actBogfoerBilag",
                                            "actKopierTilNy",
                                            "actIndsaetFakIKladde",
                                            "actTilfoejEtiket",
                                            "actMoveBilagToNextYear",
                                            nullptr,
                                            "actGemIFil",
                                            "actEksporterBilag",
                                            nullptr,
                                            "actUdskriv",
                                            "actUdskrivBilagsliste",
                                            nullptr,
                                            "actFakEmail",
                                            "actLavPDF",
                                            "actEBilag",
                                            nullptr,
                                            "actEmail",
                                            "actGiro",
                                            "actKuvert",
                                            "actPicklist",
                                            "actFoelgeseddel",
                                            "N67",
                                            "actPaaMin",
                                            "actRykker1",
                                            "actRykker2",
                                            "actInkasso",
                                            "actCreditInvoice",
                                            "actEBetaling",
                                            nullptr,
                                            "actKontokort",
                                            "popDebKred",
                                            nullptr,
                                            "actSlet",
                                            nullptr,
                                            "actEgenskaberGen"};
        static const char* const kUmark[] = {
            "actTilbud",          "actSalgsFaktura", "actSalgsKreditnota",    "actKoebsfaktura",
            "actKoebsKreditnota", nullptr,           "actUdskrivBilagsliste", "actGemIFil"};
        const auto fyld = [this, menu](const auto& navne) {
            bool skille = false;
            for (const char* navn : navne) {
                if (!navn) {
                    // A separator is only noted here and drawn when an action follows. Thus a
                    // group whose actions are all missing gives no double line, and the menu
                    // neither begins nor ends with one.
                    skille = !menu->isEmpty();
                    continue;
                }
                // The separator before the reminders shows only for a posted invoice.
                if (qstrcmp(navn, "N67") == 0) {
                    // This separator is added at once and given a name, so that the code below can
                    // find it and show or hide it at each opening.
                    menu->addSeparator()->setObjectName(QStringLiteral("N67"));
                    skille = false;
                    continue;
                }
                QAction* a = qstrcmp(navn, "actSlet") == 0 ? m_popSlet
                                                           : window()->findChild<QAction*>(QString::fromLatin1(navn));
                if (!a) continue;
                if (skille) menu->addSeparator();
                skille = false;
                menu->addAction(a);
            }
        };
        if (markeret)
            fyld(kMark);
        else
            fyld(kUmark);
    }
    // The card item names the side of the selected document (the search result's by its kind).
    const int knude = ValgtKnude();
    const std::optional<TFakturaRec> valgt = ValgtBilag();
    if (knude >= 0 && valgt) {
        // Nodes 0 to 18 are the sales side and 19 onwards the purchase side. The search node has a
        // higher number than both but can hold either side, so there the document's own kind
        // decides.
        const bool salg = knude <= 18 || (knude == BilagSoegeknude && !ErKoebsside(valgt->Type));
        m_actDebKred->setText(salg ? QStringLiteral("Debitor...") : QStringLiteral("Kreditor..."));
        const bool faktura = valgt->Fakturanr != 0 && valgt->erFaktura();
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("N67")) a->setVisible(faktura);
    }
    if (const QAction* slet = window()->findChild<QAction*>(QStringLiteral("actSlet"))) {
        // The pop-up's action is a separate object, so it takes over the state of the window's
        // delete action each time the menu opens.
        m_popSlet->setEnabled(slet->isEnabled());
        m_popSlet->setVisible(slet->isVisible());
    }
    if (!menu->isEmpty()) menu->popup(lwFaktura->viewport()->mapToGlobal(pos));
    return menu;
}

// ---- Selection -----------------------------------------------------------------------------------

int TBilagsside::aktuelRaekke() const {
    const QModelIndex i = lwFaktura->currentIndex();
    // The current row counts only while it is also marked: after clearSelection the view can still
    // have a current row that the user no longer sees as chosen. -1 means none, and callers must
    // test for it before indexing m_vist.
    if (!i.isValid() || !lwFaktura->selectionModel()->isRowSelected(i.row(), {})) return -1;
    return i.row() < int(m_vist.size()) ? i.row() : -1;
}

std::vector<TFakturaRec> TBilagsside::MarkeredeBilag() const {
    std::vector<int> raekker;
    for (const QModelIndex& i : lwFaktura->selectionModel()->selectedRows())
        if (i.row() < int(m_vist.size())) raekker.push_back(i.row());
    // Put in the order of the screen, so that commands working on several documents take them from
    // the top down, whatever order they were marked in.
    std::sort(raekker.begin(), raekker.end());
    std::vector<TFakturaRec> v;
    for (int r : raekker)
        v.push_back(m_vist[size_t(r)]);
    return v;
}

std::optional<TFakturaRec> TBilagsside::ValgtBilag() const {
    const int r = aktuelRaekke();
    return r >= 0 ? std::optional<TFakturaRec>(m_vist[size_t(r)]) : std::nullopt;
}

std::vector<TFakturaRec> TBilagsside::valgte() const {
    std::vector<TFakturaRec> v;
    // Unlike MarkeredeBilag this keeps the order in which the selection gives the rows. It serves
    // the information line and the count in KanEgen.
    for (const QModelIndex& i : lwFaktura->selectionModel()->selectedRows())
        if (i.row() < int(m_vist.size())) v.push_back(m_vist[size_t(i.row())]);
    return v;
}

QString TBilagsside::ValgtBilagKort() const {
    const int r = aktuelRaekke();
    if (r < 0) return {};
    const quint32 konto = m_vist[size_t(r)].Konto;
    if (konto == 0) return {};
    const QString nr = QString::number(konto);
    // The account is compared as text with fields 19 and 20 of each card line, and the first match
    // wins. For account 1050, a line with "1050" in field 19, "12" in field 0 and "Hansen" in
    // field 1 gives "12 Hansen".
    for (const QString& linje : m_kort.KortListe)
        if (HentFelt(linje, 19) == nr || HentFelt(linje, 20) == nr)
            return HentFelt(linje, 0) + QLatin1Char(' ') + HentFelt(linje, 1);
    return {};
}

qint64 TBilagsside::ValgtBilagDebKredNr() const {
    const QString kort = ValgtBilagKort();
    // Takes the part before the first blank: "12 Hansen" gives 12. An empty text, and a first part
    // that is no number, gives 0, which the card command reads as no card.
    return kort.section(QLatin1Char(' '), 0, 0).toLongLong();
}

TBilagsValg TBilagsside::Valg() const {
    TBilagsValg v;
    v.ValgteBilag = int(lwFaktura->selectionModel()->selectedRows().size());
    v.BilagslisteTom = m_vist.empty();
    v.BilagstraePosition = ValgtKnude();
    int r = aktuelRaekke();
    // With several rows marked the current one may be unmarked; the first row of the selection
    // then speaks for the document, so the rules do not see marked rows without a kind.
    if (r < 0 && v.ValgteBilag > 0) r = lwFaktura->selectionModel()->selectedRows().front().row();
    if (r >= 0 && r < int(m_vist.size())) {
        const TFakturaRec& f = m_vist[size_t(r)];
        // The two invoice marks are true only while the page is visible. The number, kind, balance
        // and days below are filled in either way.
        const bool vist = isVisible();
        v.ErSalgsfaktura = vist && f.erArt(Bilagsart::Salgsfaktura) && f.Fakturanr != 0;
        v.ErKoebsfaktura = vist && f.erArt(Bilagsart::Koebsfaktura) && f.Fakturanr != 0;
        v.Fakturanr = f.Fakturanr;
        v.Bilagsart = f.Type;
        v.Saldo = f.Saldo;
        v.DagePaamindelse = f.Paamindelse;
        v.DageRykker1 = f.Rykker1;
        v.DageRykker2 = f.Rykker2;
        v.DageInkasso = f.Inkasso;
    }
    return v;
}

void TBilagsside::tilstandSkiftet() {
    // Called for each change of marking, current row, focus or content, as the information line,
    // the enabled actions and the key hints all depend on them.
    emit infolinjeAendret();
    emit handlingerAendret();
    // The key hints name what works on the documents chosen.
    emit feltHjaelpAendret();
}

// ---- The page ------------------------------------------------------------------------------------

QString TBilagsside::Navn() const {
    return txt::Bilag();
}

QString TBilagsside::Titel() const {
    const int knude = ValgtKnude();
    return knude < 0 ? txt::Bilag() : BilagsTitel(knude);
}

QString TBilagsside::Infolinje() {
    TBilagsInfo i;
    i.ListeFokus = lwFaktura->hasFocus();
    i.Valgte = valgte();
    i.Antal = int(m_vist.size());
    i.Totaler = m_totaler;
    i.Soegeresultat = ValgtKnude() == BilagSoegeknude;
    i.SoegeBeskrivelse = m_soegetitel;
    i.ValgtKort = ValgtBilagKort();
    return m_kroge.Infolinje(i);
}

QString TBilagsside::FeltHjaelp() const {
    const QWidget* fokus = QApplication::focusWidget();
    if (fokus == trwFaktura) return m_kroge.FeltHjaelp(TBilagsFokus::Trae);
    // The search box is not a member of this page, so it is known by its object name; renaming it
    // would bring the general hint instead.
    if (fokus && fokus->objectName() == QLatin1String("txtFind"))
        return m_kroge.FeltHjaelp(TBilagsFokus::Findboks);
    return m_kroge.FeltHjaelp(TBilagsFokus::Andet);
}

void TBilagsside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    m_kroge.Regler(p, vist, Valg(), r);
}

std::optional<QString> TBilagsside::NyTip() const {
    return QStringLiteral("Nyt bilag");
}

std::vector<TSideGenvej> TBilagsside::Genveje() const {
    return {{"actImportFaktura", "Ctrl+I"},
            {"actTilfoejEtiket", "Ctrl+L"},
            {"actIndsaetFakIKladde", "Ctrl+Shift+F"}};
}

bool TBilagsside::ListeAaben() const {
    return m_regnskabAabent && m_regnskabAabent();
}

bool TBilagsside::KanUdskrive() const {
    return !MarkeredeBilag().empty();
}

bool TBilagsside::KanEgen(TFaellesHandling h) const {
    const bool aaben = ListeAaben();
    switch (h) {
    case TFaellesHandling::Ny:
        return aaben;
    case TFaellesHandling::Egenskaber:
        return aaben && aktuelRaekke() >= 0;
    case TFaellesHandling::KopierTilNy:
        // One copy is made from the current row, so the command is off when more than one document
        // is marked, while the properties only need a current row.
        return aaben && aktuelRaekke() >= 0 && valgte().size() <= 1;
    case TFaellesHandling::Slet:
        return aaben && !MarkeredeBilag().empty();
    case TFaellesHandling::Kontokort:
        return aaben && aktuelRaekke() >= 0;
    default:
        return false;
    }
}

void TBilagsside::NytBilag() {
    if (!m_regnskabAabent()) return;
    if (m_kroge.NytBilag(NytBilagsArt(ValgtKnude()))) VisBilagsliste(m_kroge.BevarSortering(), false);
}

void TBilagsside::RedigerBilag(bool kopi) {
    const int r = aktuelRaekke();
    if (!m_regnskabAabent() || r < 0) return;
    // A copy and not a reference: the callback opens an editor, and if the list is filled again
    // meanwhile a reference into m_vist would point at a record that is gone.
    const TFakturaRec rec = m_vist[size_t(r)];
    if (m_kroge.RedigerBilag(rec, kopi)) VisBilagsliste(m_kroge.BevarSortering(), false);
}

void TBilagsside::KrediterFaktura() {
    const int r = aktuelRaekke();
    if (!m_regnskabAabent() || r < 0) return;
    const TFakturaRec rec = m_vist[size_t(r)];
    if (rec.Fakturanr == 0 || !rec.erFaktura()) return;
    if (m_kroge.KrediterFaktura(rec)) VisBilagsliste(m_kroge.BevarSortering(), false);
}

void TBilagsside::UdfoerEgen(TFaellesHandling h) {
    switch (h) {
    case TFaellesHandling::Kontokort:
        if (Kan(h)) m_kroge.VisDebKredKonto(m_vist[size_t(aktuelRaekke())]);
        break;
    case TFaellesHandling::Ny:
        NytBilag();
        break;
    case TFaellesHandling::Egenskaber:
        RedigerBilag(false);
        break;
    case TFaellesHandling::KopierTilNy:
        RedigerBilag(true);
        break;
    case TFaellesHandling::Slet: {
        const std::vector<TFakturaRec> markerede = MarkeredeBilag();
        if (!Kan(h) || markerede.empty()) return;
        // The callback tells how many documents were deleted. With 0 the list is not touched, so
        // the marking stays for another try.
        if (m_kroge.SletBilag(markerede) > 0) VisBilagsliste(true, false);
        break;
    }
    default:
        break;
    }
}

void TBilagsside::vaelgKnudeUdenForsinkelse(int knude) {
    // Without the blocker currentItemChanged would start the timer and the list would be filled
    // once more after the caller has done it. The handler of that signal also sets the pictures,
    // so visKnudebilleder must be called by hand at the end.
    const QSignalBlocker blok(trwFaktura);
    if (knude < 0) {
        trwFaktura->setCurrentItem(nullptr);
        trwFaktura->clearSelection();
    } else {
        for (QTreeWidgetItemIterator it(trwFaktura); *it; ++it)
            if ((*it)->data(0, kKnudeRolle).toInt() == knude) {
                trwFaktura->setCurrentItem(*it);
                break;
            }
    }
    visKnudebilleder(trwFaktura);
}

void TBilagsside::Vis() {
    // With a set open a node is always chosen; the first one to begin with.
    if (ValgtKnude() < 0 && m_regnskabAabent && m_regnskabAabent()) vaelgKnudeUdenForsinkelse(m_sidsteKnude);
    // The list is filled only when it is empty. Coming back to a page that has rows keeps its
    // marking and its place.
    if (m_vist.empty() && m_regnskabAabent && m_regnskabAabent()) {
        bool bevar = m_kroge.BevarSortering();
        if (bevar) m_kroge.HentGemtSortering();
        VisBilagsliste(bevar, true);
    }
    // Read again because the setting may have been changed while another page was shown.
    m_detaljer = RegIni().readBool(kKartotek, kFakDetaljer, true);
    anvendVisning();
    trwFaktura->setFocus();
}

void TBilagsside::StartFokus() {
    trwFaktura->setFocus();
}

void TBilagsside::RegnskabSkiftet() {
    // Another set (or none): the last search belongs to the set before. The same set's documents
    // changed: the result is read again from them when its node is shown.
    const bool aaben = m_regnskabAabent && m_regnskabAabent();
    // m_soegemappe is the folder of the set the search was made in. The result has to be emptied
    // before the list is filled below, or the search node would go on showing documents of another
    // set.
    if (!aaben || m_egenskaber.Sti != m_soegemappe) {
        m_soegeresultat.clear();
        m_soegetitel.clear();
        m_soegemappe.clear();
    }
    if (!aaben)
        vaelgKnudeUdenForsinkelse(-1);
    else if (ValgtKnude() < 0)
        vaelgKnudeUdenForsinkelse(m_sidsteKnude);
    VisBilagsliste(m_kroge.BevarSortering(), false);
}

int TBilagsside::standardBredde(int kolonne) const {
    // The widest title a column has on any node, and its widest ordinary value.
    static const char* const titel[AntalBilagskolonner] = {
        "Nr.",        "Navn",      "Dato",      "Beløb",   "Saldo",        "Forfaldsdato",    "Kreditors bilagsnr.",
        "Påmindelse", "1. rykker", "2. rykker", "Elektronisk betaling", "Ordrenr.", "Kreditorkontonr.",
        "Webshopordrenr.", "Kortbetaling"};
    QString proeve;
    switch (kolonne) {
    case 1: proeve = QStringLiteral("Hansens Tømrerforretning ApS"); break;
    case 2:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10: proeve = ProeveDato(); break;
    case 3:
    case 4: proeve = ProeveBeloeb(); break;
    case 14: break;
    default: proeve = ProeveNummer(); break;
    }
    // The number stands after the row's pictures.
    const int billeder = kolonne == 0 ? lwFaktura->iconSize().width() + 4 : 0;
    // For column 0 the pictures take 30 + 4 = 34 beyond the text. Column 14 has no sample value,
    // so its title alone decides the width.
    return KolonnebreddeFraSkrift(lwFaktura, QString::fromUtf8(titel[kolonne]), proeve) + billeder;
}

void TBilagsside::IndlaesSidelayout() {
    const TRegIni& reg = RegIni();
    for (int c = 0; c < AntalBilagskolonner; ++c)
        m_kendtBredde[size_t(c)] = std::max(
            0, int(reg.readInteger(kFaktura, QStringLiteral("Kol%1").arg(c), m_kendtBredde[size_t(c)])));
    // A saved number outside the tree is brought to the nearest node. The search node is kept out,
    // since no search result exists at the start.
    m_sidsteKnude = std::clamp(int(reg.readInteger(kFaktura, QStringLiteral("FaktUdvIndex"), kStandardKnude)), 0,
                               BilagSoegeknude - 1);
    // One bit per item, counted in the order of the tree from the lowest bit: 5, binary 101,
    // expands the first and the third item and closes the others. GemSidelayout walks the tree in
    // the same order, so moving nodes changes what a saved number means.
    const qint64 maske = reg.readInteger(QStringLiteral("Start"), QStringLiteral("FakturaTrae"), kStandardTrae);
    int i = 0;
    for (QTreeWidgetItemIterator it(trwFaktura); *it; ++it, ++i)
        (*it)->setExpanded((quint64(maske) >> (i % 32)) & 1);
    // The known widths have just changed, so the widths of the shown node are worked out from them
    // again.
    OpsaetBilagsKolonner();
}

void TBilagsside::GemSidelayout() {
    TRegIni& reg = RegIni();
    // A known width of 0 is not written, so the value saved before stays. The widths come from
    // m_kendtBredde and not from the shown node, whose hidden columns have a width of 0.
    for (int c = 0; c < AntalBilagskolonner; ++c)
        if (m_kendtBredde[size_t(c)] > 0)
            reg.writeInteger(kFaktura, QStringLiteral("Kol%1").arg(c), m_kendtBredde[size_t(c)]);
    reg.writeInteger(kFaktura, QStringLiteral("FaktUdvIndex"), m_sidsteKnude);
    quint32 maske = 0;
    int i = 0;
    for (QTreeWidgetItemIterator it(trwFaktura); *it; ++it, ++i)
        if ((*it)->isExpanded()) maske |= quint32(1) << (i % 32);
    // The mask is unsigned and widened to 64 bits, so a set bit 31 is saved as a large positive
    // number and not as a negative one.
    reg.writeInteger(QStringLiteral("Start"), QStringLiteral("FakturaTrae"), qint64(maske));
}

bool TBilagsside::KanSoege() const {
    return m_regnskabAabent && m_regnskabAabent();
}

void TBilagsside::Soeg(const QString& tekst) {
    if (!KanSoege()) return;
    Timeglas timeglas;
    const int knude = ValgtKnude();
    m_soegningNy = true;
    // Titel() names the node the search is made from, so it must be read before the search node is
    // chosen further down.
    m_soegetitel = txt::Udfyld(txt::SoegningPaa(), {tekst, Titel()});
    m_soegemappe = m_egenskaber.Sti;
    // Under the search node the side of the search before is kept.
    if (knude != BilagSoegeknude) m_soegningKoeb = knude > 18;
    // Nodes above 18 are the purchase side, so a search from node 21 reads the item lines and
    // texts of number 2, and one from node 5 those of number 0.
    const int art = m_soegningKoeb ? 2 : 0;
    QStringList linjefil;
    try {
        linjefil = LaesTekstfilEllerTom(FakturavarerFilnavn(m_egenskaber.Sti, art));
    } catch (const KvistError& e) {
        (m_svarer ? *m_svarer : AktivBeskedSvarer()).Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    const auto [tekstMaske, linjeMaske] =
        m_kroge.Soegemasker();
    // Only the documents shown now are searched, not the whole side. A search under the node of
    // overdue invoices finds overdue ones only, and a new search under the search node narrows the
    // result before it.
    m_soegeresultat =
        SoegIBilag(tekst, m_vist, BilagsTekstliste(art, m_tekster).lines(), linjefil, tekstMaske, linjeMaske);
    if (knude == BilagSoegeknude) {
        // The search node is chosen already, so it is enough to fill the list. From another node
        // VaelgKnude chooses it and fills the list through knudeSkiftet.
        VisBilagsliste(m_kroge.BevarSortering(), true);
        emit infolinjeAendret();
    } else {
        VaelgKnude(BilagSoegeknude);
    }
}

std::optional<bool> TBilagsside::Detaljevisning() const {
    return RegIni().readBool(kKartotek, kFakDetaljer, true);
}

void TBilagsside::GemDetaljevisning(bool detaljer) {
    // The setting is stored as well as applied, because Detaljevisning and Vis read it from there
    // and not from m_detaljer.
    RegIni().writeBool(kKartotek, kFakDetaljer, detaljer);
    m_detaljer = detaljer;
    anvendVisning();
}

bool TBilagsside::SoegeresultatValgt() const {
    return ValgtKnude() == BilagSoegeknude;
}

void TBilagsside::ForladSoegeresultat() {
    // The search result is left for the node the search started from.
    if (SoegeresultatValgt()) VaelgKnude(m_sidsteKnude);
}

bool TBilagsside::eventFilter(QObject* o, QEvent* e) {
    if (o == lwFaktura && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Enter is handled here and goes no further, so the view does not act on it too. With a
        // modifier held down the key goes on as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            RedigerBilag(false);
            return true;
        }
    }
    if ((o == trwFaktura || o == lwFaktura) &&
        (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        emit feltHjaelpAendret();
        // The information line is told whether the list has the focus, so a change of focus counts
        // as a change of state. The event itself is not used up and goes on to the base class.
        tilstandSkiftet();
    }
    return TListeside::eventFilter(o, e);
}

} // namespace kvist
