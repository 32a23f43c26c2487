/*
 * Lets the user pick one or more items from a list that can be narrowed by group and search, and
 * hands the chosen lines back to the caller. The text lines in m_viste drive it all: FyldListe
 * builds them from the item register, Soeg narrows them, a header click sorts them, and TValgModel
 * draws them. Any change to m_viste must be followed by the model's nulstil. New, edit and delete
 * work directly on the shared item list in memory and set m_aendret; accept then saves, while
 * reject puts back the lists copied when the dialog opened.
 */
#include "cards_items/forms/frm_varer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "cards_items/cards_texts.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/item_state_icon.h"
#include "cards_items/item_edit.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/comma_text_model.h"
#include "platform/gui/list_page_texts.h"
#include "platform/gui/status_panel.h"
#include "platform/gui/figure_widths.h"
#include "platform/reg_ini.h"
#include "platform/gui/caption_search_list.h"
#include "sets/set_files.h"
#include "foundation/errors.h"

namespace kvist {

namespace {
// The settings section for the window size and the column widths. The group below is kept
// elsewhere, in the status of the set's folder, so it follows the set.
const QString kVarerSektion = QStringLiteral("Start");
const QString kVaregruppeNoegle = QStringLiteral("Varegruppe");
} // namespace

namespace {

// Column titles in display order. kVarelisteFelter, the width array in the constructor and the
// loops up to 9 run in step with this array, so a new column has to be added in all of them.
const char* const kVarelisteKolonner[] = {"Nr.",       "Navn",      "Enhed",      "Købspris", "Salgspris",
                                 "Beholdning", "Restordre", "Reserveret", "Bestilt"};
// The field of an item line that each column sorts on, indexed by column. A click on Salgspris,
// column 4, sorts on field 3, while Købspris, column 3, sorts on field 6.
constexpr int kVarelisteFelter[] = {0, 1, 2, 6, 3, 15, 15, 16, 17};

// The group list's entries below the first (all items) stand indented under it, as the groups under
// the root of the items page's tree; the selection's ground spans the whole row.
class TGruppeindrykning : public QStyledItemDelegate {
public:
    static constexpr int kIndrykning = 18;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, i);
        const QWidget* w = option.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        // The background is drawn with the full rectangle before the indent is applied. Shifting
        // the rectangle first would leave the leftmost 18 pixels of a selected group without the
        // selection colour.
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        if (i.row() > 0) o.rect.adjust(kIndrykning, 0, 0, 0);
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, i);
        // The indent takes room from the text, so the hint grows by the same amount; otherwise the
        // longest group name could be cut short.
        if (i.row() > 0) s.rwidth() += kIndrykning;
        return s;
    }
};

} // namespace

// The shown lines as a virtual list: a row is worked out when it is drawn.
class TValgModel : public TKommatekstModel {
public:
    // kolonner() has to be static, as it is called to supply an argument to the base class before
    // this object's own members exist.
    TValgModel(const QStringList& linjer, QObject* parent) : TKommatekstModel(linjer, kolonner(), parent) {}
    // Drops the worked-out rows and refreshes the base model. The cache is keyed by row number
    // alone, so after a sort, where the row count is unchanged, old entries would show other
    // items' cells.
    void nulstil() {
        m_raekker.assign(size_t(Linjer().size()), std::nullopt);
        Nulstil();
    }
    // Adds the state picture to the first column and leaves the other roles and columns to the
    // base. The row is checked here because raekke looks up the line without a check of its own.
    QVariant data(const QModelIndex& i, int rolle) const override {
        if (rolle == Qt::DecorationRole && i.isValid() && i.column() == 0 && i.row() < Linjer().size())
            return VareTilstandsbillede(raekke(i.row()).tilstand);
        return TKommatekstModel::data(i, rolle);
    }

protected:
    QString Celle(int r, int kolonne) const override { return raekke(r).celler.value(kolonne); }

private:
    // The columns, the prices and quantities right-aligned.
    static std::vector<TKommakolonne> kolonner() {
        std::vector<TKommakolonne> k;
        for (int c = 0; c < int(std::size(kVarelisteKolonner)); ++c)
            k.push_back({QString::fromUtf8(kVarelisteKolonner[c]), c >= 3 ? TJustering::Hoejre : TJustering::Venstre,
                         -1, {}});
        return k;
    }
    // Gives the worked-out row, computing it on first use and keeping it until nulstil. The index
    // must lie within Linjer(). The cache is enlarged here too, so a row can be asked for before
    // the first nulstil.
    const TValgraekke& raekke(int i) const {
        if (size_t(i) >= m_raekker.size()) m_raekker.resize(size_t(Linjer().size()));
        auto& r = m_raekker[size_t(i)];
        if (!r) r = VisVareIValg(Linjer().at(i));
        return *r;
    }
    // An empty optional means the row has not been worked out yet. It is mutable because data()
    // and Celle() are const but fill it as rows are drawn.
    mutable std::vector<std::optional<TValgraekke>> m_raekker;
};

// Builds the window, connects it, then restores the last group and fills the list. The order
// matters: the group box is filled before gemtGruppe reads it, and the model is set before its
// selection model is connected.
TfrmVarer::TfrmVarer(TVareMiljoe& miljoe, const TVarevalg& valg, QWidget* parent)
    : QDialog(parent), m(miljoe), m_valg(valg) {
    setObjectName(QStringLiteral("frmVarer"));
    // Copies for reject, taken before anything here can change the register. A command that
    // changes a further list in the register needs a copy here as well.
    if (m.Varer) {
        m_foerListe = m.Varer->VareListe;
        m_foerSoeg = m.Varer->VareSoegeresultat;
        m_foerWebshop = m.Varer->WebshopSletninger;
    }
    auto* hoved = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbGruppe = new QComboBox(this);
    cmbGruppe->setObjectName(QStringLiteral("cmbGruppe"));
    // All items under the program's own picture (the one its windows carry), the groups under the
    // picture the items page's tree gives them.
    cmbGruppe->addItem(QApplication::windowIcon(), QStringLiteral("Varer"));
    if (m.Varegrupper)
        for (const QString& gruppe : m.Varegrupper())
            cmbGruppe->addItem(style()->standardIcon(QStyle::SP_DirIcon), gruppe);
    // A view does not take ownership of its delegate, so the combo box is made its parent and
    // deletes it.
    cmbGruppe->setItemDelegate(new TGruppeindrykning(cmbGruppe));
    auto* lblGruppe = new QLabel(QStringLiteral("&Varegruppe:"), this);
    lblGruppe->setBuddy(cmbGruppe);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->installEventFilter(this);
    auto* lblFind = new QLabel(QStringLiteral("F&ind:"), this);
    lblFind->setBuddy(txtFind);
    auto* btnFind = new QPushButton(QStringLiteral("S&øg nu"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setAutoDefault(false);
    top->addWidget(lblGruppe);
    top->addWidget(cmbGruppe, 1);
    top->addWidget(lblFind);
    top->addWidget(txtFind);
    top->addWidget(btnFind);
    hoved->addLayout(top);

    auto* midt = new QHBoxLayout;
    lwVarer = new TCaptionSoegListe(this);
    lwVarer->setObjectName(QStringLiteral("lwVarer"));
    lwVarer->setRootIsDecorated(false);
    lwVarer->setUniformRowHeights(true);
    lwVarer->setAllColumnsShowFocus(true);
    lwVarer->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwVarer->setSelectionMode(valg.EtValg ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    lwVarer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // m_viste is still empty here; the rows come with the call to FyldListe near the end of the
    // constructor.
    m_model = new TValgModel(m_viste, this);
    lwVarer->setModel(m_model);
    lwVarer->header()->setSectionsClickable(true);
    // The column widths the user left it with, else the design's.
    const int bredder[] = {80, 204, 50, 60, 60, 50, 50, 50, 50};
    // A stored width wins over the design width, column by column, under the keys KolVarer0 to
    // KolVarer8.
    for (int c = 0; c < 9; ++c)
        lwVarer->setColumnWidth(c, int(RegIni().readInteger(kVarerSektion, QStringLiteral("KolVarer%1").arg(c), bredder[c])));
    // The prices and quantities show whole, their titles and their largest values; the names give way.
    for (int c = 3; c < 9; ++c)
        lwVarer->setColumnWidth(c, std::max(lwVarer->columnWidth(c),
                                            TitelbreddeTil(lwVarer->header(), QString::fromUtf8(kVarelisteKolonner[c]))));
    HoldTalHele(lwVarer, [](int kolonne) { return kolonne >= 3; });
    lwVarer->installEventFilter(this);
    midt->addWidget(lwVarer, 1);

    auto* hoejre = new QVBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAnnuller = new QPushButton(QStringLiteral("Annuller"), this);
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    hoejre->addWidget(btnOK);
    hoejre->addWidget(btnAnnuller);
    panVareKnapper = new QWidget(this);
    panVareKnapper->setObjectName(QStringLiteral("panVareKnapper"));
    auto* vk = new QVBoxLayout(panVareKnapper);
    vk->setContentsMargins(0, 8, 0, 0);
    btnNy = new QPushButton(QStringLiteral("&Ny..."), panVareKnapper);
    btnNy->setObjectName(QStringLiteral("btnNy"));
    btnSlet = new QPushButton(QStringLiteral("&Slet"), panVareKnapper);
    btnSlet->setObjectName(QStringLiteral("btnSlet"));
    btnEgenskaber = new QPushButton(QStringLiteral("&Egenskaber"), panVareKnapper);
    btnEgenskaber->setObjectName(QStringLiteral("btnEgenskaber"));
    // Without this, a focused button would become the dialog's default and Enter would press it
    // instead of OK.
    for (QPushButton* b : {btnNy, btnSlet, btnEgenskaber}) {
        b->setAutoDefault(false);
        vk->addWidget(b);
    }
    hoejre->addWidget(panVareKnapper);
    hoejre->addStretch();
    midt->addLayout(hoejre);
    hoved->addLayout(midt, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status0 = new TStatuspanel(150, status);
    m_status0->setObjectName(QStringLiteral("lblStatus0"));
    m_status1 = new QLabel(status);
    m_status1->setObjectName(QStringLiteral("lblStatus1"));
    status->addWidget(m_status0);
    status->addWidget(m_status1, 1);
    hoved->addWidget(status);

    actEgenskaber = new QAction(QStringLiteral("&Egenskaber"), this);
    actEgenskaber->setObjectName(QStringLiteral("actEgenskaber"));
    actEgenskaber->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    actSlet = new QAction(QStringLiteral("&Slet"), this);
    actSlet->setObjectName(QStringLiteral("actSlet"));
    actSlet->setShortcut(QKeySequence(Qt::Key_F4));
    actKopierTilNy = new QAction(txt::KopierTilNy(), this);
    actKopierTilNy->setObjectName(QStringLiteral("actKopierTilNy"));
    auto* popVarer = new QMenu(this);
    popVarer->setObjectName(QStringLiteral("popVarer"));
    popVarer->addAction(actKopierTilNy);
    popVarer->addAction(actSlet);
    popVarer->addSeparator();
    popVarer->addAction(actEgenskaber);

    // For viewing only, the actions are not added to the dialog, so their shortcuts do not work,
    // and no context menu is offered. opdaterKnapper also keeps the actions disabled.
    if (valg.KunVisning) {
        panVareKnapper->hide();
        setWindowTitle(QStringLiteral("Varer"));
    } else {
        addActions({actEgenskaber, actSlet, actKopierTilNy});
        lwVarer->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(lwVarer, &QWidget::customContextMenuRequested, this,
                [this, popVarer](const QPoint& p) { popVarer->popup(lwVarer->viewport()->mapToGlobal(p)); });
        // Varetype 0 is purchase and any other value is titled as sales. The supplier's name is
        // shown for purchase only.
        QString titel = QStringLiteral("Varer, ") + (valg.Varetype == 0 ? QStringLiteral("køb") : QStringLiteral("salg"));
        if (valg.Varetype == 0 && !valg.LeverandoerNavn.isEmpty())
            titel += QStringLiteral(" - Leverandør: ") + valg.LeverandoerNavn;
        setWindowTitle(titel);
    }

    connect(btnOK, &QPushButton::clicked, this, &TfrmVarer::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &TfrmVarer::reject);
    // Index -1 stands for a new item, with no existing line to edit or copy.
    connect(btnNy, &QPushButton::clicked, this, [this] { redigerOgOpdater(-1, false); });
    // The buttons trigger the actions rather than the methods, so button, menu and shortcut share
    // one path and a disabled action ignores them all.
    connect(btnSlet, &QPushButton::clicked, actSlet, &QAction::trigger);
    connect(btnEgenskaber, &QPushButton::clicked, actEgenskaber, &QAction::trigger);
    connect(actEgenskaber, &QAction::triggered, this, [this] { egenskaber(false); });
    connect(actKopierTilNy, &QAction::triggered, this, [this] { egenskaber(true); });
    connect(actSlet, &QAction::triggered, this, &TfrmVarer::slet);
    connect(btnFind, &QPushButton::clicked, this, [this] { Soeg(txtFind->text()); });
    connect(cmbGruppe, &QComboBox::currentIndexChanged, this, [this] {
        Timeglas t;
        FyldListe();
    });
    // Setting a model gives the view a new selection model, so this connection must be made after
    // setModel and repeated if the model is ever replaced.
    connect(lwVarer->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmVarer::opdaterKnapper);
    connect(lwVarer, &QTreeView::doubleClicked, this, [this] {
        // With several rows allowed, a double click can leave more than one selected or none; it
        // counts as OK only for exactly one.
        if (lwVarer->selectionModel()->selectedRows().size() == 1) accept();
    });
    connect(lwVarer->header(), &QHeaderView::sectionClicked, this, [this](int kolonne) {
        Timeglas t;
        const int felt = kVarelisteFelter[kolonne];
        // The direction flips only when the same field is clicked again; another field keeps the
        // current direction. After Navn twice in descending order, a click on Nr. sorts descending
        // too.
        if (felt == m_sidsteFelt)
            m_faldende = !m_faldende;
        else
            m_sidsteFelt = felt;
        SorterVareliste(m_viste, felt, m_faldende);
        // The selection is by row number, and after the sort those rows hold other items. Clearing
        // it also updates the buttons through selectionChanged.
        lwVarer->clearSelection();
        m_model->nulstil();
    });

    // The group chosen here last ("Varegruppe" of the set's status: the entry's number; the items
    // page leaves its group's name there), else all items.
    cmbGruppe->blockSignals(true);
    cmbGruppe->setCurrentIndex(gemtGruppe());
    cmbGruppe->blockSignals(false);
    FyldListe();
    if (!m_viste.isEmpty() && !valg.ValgtVarenr.isEmpty()) {
        // A negative row means the item asked for is not among the shown lines; the list then
        // opens without a chosen row.
        const int r = FindLinjeMedStart(valg.ValgtVarenr, m_viste);
        if (r >= 0) {
            const QModelIndex i = m_model->index(r, 0);
            lwVarer->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            lwVarer->scrollTo(i);
        }
    }
    // A count below 2 means that only the entry for all items exists, so there is no group to
    // choose and typing a search is the natural start.
    if (cmbGruppe->count() < 2)
        txtFind->setFocus();
    else
        lwVarer->setFocus();
    resize(int(RegIni().readInteger(kVarerSektion, QStringLiteral("VBredde"), 760)),
           int(RegIni().readInteger(kVarerSektion, QStringLiteral("VHoejde"), 460)));
    opdaterKnapper();
}

// Runs after both OK and Annuller, so the layout is kept either way. The list and the model are
// children of the dialog and are still alive in this body.
TfrmVarer::~TfrmVarer() {
    // The size and the column widths for the next time.
    TRegIni& reg = RegIni();
    reg.writeInteger(kVarerSektion, QStringLiteral("VHoejde"), height());
    reg.writeInteger(kVarerSektion, QStringLiteral("VBredde"), width());
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (lwVarer->columnWidth(c) > 0)
            reg.writeInteger(kVarerSektion, QStringLiteral("KolVarer%1").arg(c),
                             GivetKolonnebredde(lwVarer, c));
}

// Finds the entry to start on and falls back to 0, all items, when there is no folder, the status
// cannot be read or the value matches nothing.
int TfrmVarer::gemtGruppe() const {
    const QString mappe = m.Mappe ? m.Mappe() : QString();
    if (mappe.isEmpty()) return 0;
    QString v;
    try {
        v = LaesStatusVaerdiIMappe(mappe, kVaregruppeNoegle);
    } catch (const KvistError&) {
        return 0;
    }
    // A number counts only if it is an entry in the box. With 4 entries, "2" gives entry 2, while
    // "7" goes on to be looked up as a name; findText answers -1 for no match, which max turns
    // into 0.
    if (const std::optional<qint64> i = TryParseInteger(v); i && *i >= 0 && *i < cmbGruppe->count()) return int(*i);
    return std::max(0, int(cmbGruppe->findText(v)));
}

// Rebuilds the shown lines from the register for the chosen group, trade type and supplier. It
// also ends any search, and it does not reapply a sort made by a header click.
void TfrmVarer::FyldListe() {
    // Entry 0 is a title and not a group, so it is passed on as an empty group name.
    const QString gruppe = cmbGruppe->currentIndex() > 0 ? cmbGruppe->currentText() : QString();
    m_viste = m.Varer ? VarerTilValg(m.Varer->VareListe, m_valg.Varetype, gruppe, m_valg.LeverandoerNr) : QStringList();
    m_soegt = false;
    m_model->nulstil();
    m_status0->setText(QStringLiteral("%1 %2").arg(m_viste.size()).arg(QStringLiteral("vare(r)")));
    m_status1->setText(QStringLiteral("Alle"));
    // Called directly because a selection model sends no selectionChanged when its model is reset.
    opdaterKnapper();
}

// Searches the lines now shown, not the whole group, so searches narrow one another: if the first
// leaves 40 lines, the next looks only at those 40. Without a hit the list and the status stay as
// they were.
bool TfrmVarer::Soeg(const QString& tekst) {
    Timeglas t;
    const QStringList fundet = FiltrerVarer(tekst, m_viste);
    if (fundet.isEmpty()) {
        m.svarer().Besked(txt::IntetResultat(), QStringLiteral("Søgning"),
                          MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_viste = fundet;
    m_soegt = true;
    m_model->nulstil();
    m_status0->setText(QStringLiteral("%1 %2").arg(m_viste.size()).arg(QStringLiteral("vare(r)")));
    // Both texts go into one arg call, so a "%2" typed by the user is shown as typed; with chained
    // calls it would be replaced by the group name.
    m_status1->setText(QStringLiteral("Søgning på \"%1\" i %2").arg(tekst, cmbGruppe->currentText()));
    opdaterKnapper();
    return true;
}

// The chosen lines from top to bottom. selectedRows promises no particular order, so the rows are
// sorted before the lines are read, and a row beyond m_viste is left out.
QStringList TfrmVarer::valgteLinjer() const {
    QModelIndexList raekker = lwVarer->selectionModel()->selectedRows();
    std::sort(raekker.begin(), raekker.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList linjer;
    for (const QModelIndex& i : raekker)
        if (i.row() < m_viste.size()) linjer << m_viste.at(i.row());
    return linjer;
}

// Editing, copying and deleting need exactly one chosen row and a dialog that is not for viewing
// only. OK needs at least one row, and is available when viewing too.
void TfrmVarer::opdaterKnapper() {
    const int n = int(lwVarer->selectionModel()->selectedRows().size());
    const bool en = n == 1 && !m_valg.KunVisning;
    for (QAction* a : {actKopierTilNy, actSlet, actEgenskaber})
        a->setEnabled(en);
    btnSlet->setEnabled(en);
    btnEgenskaber->setEnabled(en);
    btnOK->setEnabled(n >= 1);
}

// Translates the one chosen row to its place in VareListe, since a filtered or sorted row number
// is of no use there. The match is on the whole line, so a shown line must equal the register's
// line exactly. Gives -1 for no single choice or no match; the message comes only in the latter
// case.
int TfrmVarer::valgtIndeksIListe(bool besked) {
    const QStringList valgte = valgteLinjer();
    if (valgte.size() != 1 || !m.Varer) return -1;
    const int i = int(m.Varer->VareListe.indexOf(valgte.front()));
    if (i < 0 && besked)
        m.svarer().Besked(txt::KanIkkeFindeNr().arg(QStringLiteral("Kvistborg"), HentFelt(valgte.front(), 0)),
                          QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    return i;
}

// Opens the editor for a new item or a copy, then refills the list. If the editor returns false,
// nothing is marked as changed.
void TfrmVarer::redigerOgOpdater(int indeks, bool kopi) {
    if (m_valg.KunVisning || !m.Varer) return;
    // The size is noted before the editor opens, as growth of the list is how an added item is
    // recognised afterwards.
    const int foer = int(m.Varer->VareListe.size());
    if (!RedigerVare(this, m, indeks, kopi, false)) return;
    lwVarer->clearSelection();
    m_aendret = true;
    FyldListe();
    // The new item: its row is chosen.
    if (m.Varer->VareListe.size() > foer) {
        // The last row is the starting point; for an empty list it is -1, and then no row is
        // chosen.
        int raekke = int(m_viste.size()) - 1;
        const QStringList ny = m.Varer->VareListe;
        for (int r = 0; r < m_viste.size(); ++r)
            if (!m_foerListe.contains(m_viste.at(r)) && ny.contains(m_viste.at(r))) raekke = r;
        if (raekke >= 0) {
            const QModelIndex i = m_model->index(raekke, 0);
            lwVarer->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            lwVarer->scrollTo(i);
        }
    }
}

void TfrmVarer::egenskaber(bool kopi) {
    const int i = valgtIndeksIListe(true);
    if (i < 0) return;
    // A copy adds an item, so it takes the path that also moves the selection. A plain edit only
    // refreshes the list.
    if (kopi) {
        redigerOgOpdater(i, true);
        return;
    }
    if (RedigerVare(this, m, i, false, false)) {
        m_aendret = true;
        FyldListe();
    }
}

void TfrmVarer::slet() {
    const QStringList valgte = valgteLinjer();
    if (valgte.size() != 1 || !m.Varer) return;
    const QString nr = HentFelt(valgte.front(), 0), navn = HentFelt(valgte.front(), 1);
    // The second button, No, is the default, so a hasty Enter does not delete.
    if (m.svarer().Besked(txt::OenskerDuAtSletteNavn().arg(navn), txt::SletVare(),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The place in VareListe is looked up by item number after the question is answered, and the
    // line is removed only if KanSletteVare agrees. The removal is in memory until accept saves
    // it.
    const int i = FindVare(m.Varer->VareListe, nr);
    const bool webshop = m.Tilstand && m.Tilstand().Webshop;
    if (!KanSletteVare(nr, navn, i, *m.Varer, webshop, m.svarer())) return;
    m.Varer->VareListe.removeAt(i);
    m_aendret = true;
    FyldListe();
}

void TfrmVarer::accept() {
    // The choice is read before the callbacks below run, so m_resultat does not depend on what
    // they do to the lists. With nothing chosen the dialog stays open.
    const QStringList valgte = valgteLinjer();
    if (valgte.isEmpty()) return;
    if (m_aendret) {
        if (m.VarerAendret) m.VarerAendret();
        if (m.GemVarer) m.GemVarer();
        if (m.IndlaesVareliste) m.IndlaesVareliste();
    }
    // With EtValg the result is still a list, holding just the first line.
    m_resultat = m_valg.EtValg ? valgte.mid(0, 1) : valgte;
    // The group chosen is where the list starts next time.
    if (const QString mappe = m.Mappe ? m.Mappe() : QString(); !mappe.isEmpty()) {
        try {
            SkrivStatusVaerdiIMappe(mappe, kVaregruppeNoegle, QString::number(cmbGruppe->currentIndex()));
        } catch (const KvistError& e) {
            // A failure to store the group is reported, but the dialog still closes with the
            // chosen items.
            m.svarer().Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    QDialog::accept();
}

// Annuller and Escape end here. The item list, the search result and the web shop deletions are
// put back together, and the callbacks are told so that others show the old state; GemVarer is not
// called.
void TfrmVarer::reject() {
    // Only what was changed here is undone: the lists as they were when the dialog opened.
    if (m_aendret && m.Varer) {
        m.Varer->VareListe = m_foerListe;
        m.Varer->VareSoegeresultat = m_foerSoeg;
        m.Varer->WebshopSletninger = m_foerWebshop;
        if (m.VarerAendret) m.VarerAendret();
        if (m.IndlaesVareliste) m.IndlaesVareliste();
    }
    QDialog::reject();
}

bool TfrmVarer::eventFilter(QObject* o, QEvent* e) {
    // The filter is installed on the find field before the OK button and the model are created, so
    // events that arrive during construction are passed on.
    if (!btnOK || !m_model) return QDialog::eventFilter(o, e);
    if (o == txtFind) {
        if (e->type() == QEvent::FocusIn) {
            // While the find field has the focus, Enter means search, so OK gives up its role as
            // default button and takes it back on FocusOut.
            btnOK->setDefault(false);
        } else if (e->type() == QEvent::FocusOut) {
            btnOK->setDefault(true);
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Soeg(txtFind->text());
                // The key is consumed here; passed on, it would reach the dialog's own handling of
                // Enter.
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                // Escape first brings back the group's whole list after a search; with that list
                // shown it closes the picker as Annuller, so the find field, which has the focus
                // when there are no item groups, is no trap.
                if (m_soegt)
                    FyldListe();
                else
                    reject();
                return true;
            }
        }
    }
    // When the list gets the focus without a current row, the first is chosen, so the arrow keys
    // have a starting point and OK is enabled.
    if (o == lwVarer && e->type() == QEvent::FocusIn && !lwVarer->currentIndex().isValid() && m_model->rowCount() > 0)
        lwVarer->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return QDialog::eventFilter(o, e);
}

// Runs the picker modally and gives the chosen item lines in display order, or an empty list when
// it was cancelled. OK requires a chosen row, so an empty result means no choice was made.
QStringList VaelgVare(QWidget* parent, TVareMiljoe& miljoe, const TVarevalg& valg) {
    TfrmVarer dlg(miljoe, valg, parent);
    return dlg.exec() == QDialog::Accepted ? dlg.Resultat() : QStringList();
}

} // namespace kvist
