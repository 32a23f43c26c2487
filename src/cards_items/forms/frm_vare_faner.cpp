// Building the item editor: its three tabs ("Vare", "Beskrivelse og stykliste", "Lager"), the
// price groups, the line grids with their cell editor, the buttons and the field rules.
#include "cards_items/forms/frm_vare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/texts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// Suggestions for the unit box, not a closed list, as cmbEnhed also takes typed text. The texts
// hold Danish letters and signs such as "m²", so they must be read with fromUtf8 and the source
// kept in UTF-8.
const char* const kEnheder[] = {
    "batch", "bdt.", "blok", "byte", "cl", "cm", "container", "cylinder", "dag", "dl", "dm", "dåse", "fl.", "g",
    "gensidigt definieret", "hektar", "hg", "hylde pakke", "karton", "Kb", "kg", "km", "kolli", "konservesdåse",
    "kort", "ks.", "kurv", "KW", "linjer", "liter", "løbende meter", "m²", "m³", "Mb", "md.", "meter", "mg", "minut",
    "ml", "mm", "MW", "opkald", "overtids time", "palle", "par", "parti", "pk.", "rl.", "rør", "sats", "sekund",
    "side", "stk.", "sæk", "taske", "timer", "tommer", "ton", "tønde", "uge", "år"};

// The position in this array becomes the index in cmbStyklisteBrug, since bygStyklistefane adds
// the texts in this order. Moving a text or putting one in between changes the index of those
// after it; "Anvend ikke stykliste" is index 0 and so the first choice shown.
const char* const kStyklistebrug[] = {"Anvend ikke stykliste", "Vis ikke stykliste på faktura",
                                      "Anvend ikke styklistens priser på faktura",
                                      "Anvend styklistens priser på faktura",
                                      "Indsæt både varens og styklistens priser på faktura"};

// Rewrites a typed figure with three decimals. Blank text, spaces included, stays empty, so a
// field left unfilled does not turn into a zero. Text that cannot be read as a number counts as 0:
// a lone "abc" is formatted as zero, not kept.
QString treDecimaler(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return QString();
    double v = 0;
    if (!TryStrToFloat(NormalizeDecimalText(tekst), v)) v = 0;
    return FormatFloat(v, 3, true);
}

// A label tied to its field. The buddy is what makes the "&" letter in the text work: Alt and that
// letter moves the focus to the field. The caller still has to place the label in a layout.
QLabel* etiket(const QString& tekst, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setBuddy(buddy);
    return l;
}

// The grids' cell editor: text the program puts into a cell whose editor is open and empty or
// wholly selected (the bill line's quantity filled in after its item number was looked up) is
// wholly selected too, so what the user types next replaces it.
// Keys typed in an open cell go to Tast first; true takes the key.
class TVareGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Decides whether the editor's text may be replaced before the base class puts the cell's text
    // in, since that call changes both text and selection. With "1" wholly selected, a new "5"
    // from the model ends up selected; with the cursor merely standing after "1" nothing is
    // selected afterwards. An editor that is not a QLineEdit gets the base behaviour alone.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        const bool helt = e && (e->text().isEmpty() || e->selectedText() == e->text());
        QStyledItemDelegate::setEditorData(editor, index);
        if (helt) e->selectAll();
    }
    // The cell's editor closed with what it holds, as the grid closes it on Enter.
    void Afslut(QWidget* editor) {
        // The commit must come before the close, as the text is read from the editor while it is
        // still open. NoHint keeps the grid from choosing a next cell itself; that is left to
        // enterIGitter, which is called right after this.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Set by indretLinjegitter once the delegate exists. While it is empty, keys take the ordinary
    // delegate path.
    std::function<bool(QWidget* editor, const QKeyEvent& k)> Tast;

protected:
    // The grid installs its delegate as event filter on the open editor, so keys pass here before
    // the editor sees them. Tast is asked ahead of the base class because that class has its own
    // handling of Enter. Returning true ends the matter: neither the base class nor the editor
    // gets the key.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && Tast)
            if (auto* w = qobject_cast<QWidget*>(o); w && Tast(w, *static_cast<QKeyEvent*>(e))) return true;
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

// An amount field: digits, signs and separators, standing to the right.
void vareBeloebsfelt(QLineEdit* e) {
    // Limits which characters can be typed, not their order: "1,,2-" passes, and so does an empty
    // field. Code that reads the field must therefore still cope with text that is no number. The
    // field owns the validator.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), e));
    e->setAlignment(Qt::AlignRight);
}

} // namespace

// The order of the calls matters twice. The tabs appear in the order they are built, and the field
// rules come last because they connect widgets from different tabs: the unit box on the first tab,
// for example, updates lblEnhed, which bygLagerfane creates.
void TfrmVare::byg() {
    auto* hoved = new QVBoxLayout(this);
    pagVare = navngiv(new QTabWidget(this), "pagVare");
    hoved->addWidget(pagVare);
    bygVarefane();
    bygStyklistefane();
    bygLagerfane();
    bygKnapperOgFeltregler(hoved);
}

// ---- "Vare" ----
void TfrmVare::bygVarefane() {
    auto* tabVare = navngiv(new QWidget, "tabVare");
    auto* gv = new QGridLayout(tabVare);
    txtNr = navngiv(new QLineEdit(tabVare), "txtNr");
    txtNavn = navngiv(new QLineEdit(tabVare), "txtNavn");
    cmbGruppe = navngiv(new QComboBox(tabVare), "cmbGruppe");
    // Editable with NoInsert: a group that is not on the list can be typed and stays as the box's
    // text, but Enter does not add it to the list.
    cmbGruppe->setEditable(true);
    cmbGruppe->setInsertPolicy(QComboBox::NoInsert);
    // The empty entry stands first, so the box starts without a group and the user can go back to
    // none. Without a Varegrupper function it is the sole entry.
    cmbGruppe->addItem(QString());
    if (m.Varegrupper) cmbGruppe->addItems(m.Varegrupper());
    cmbEnhed = navngiv(new QComboBox(tabVare), "cmbEnhed");
    cmbEnhed->setEditable(true);
    cmbEnhed->setInsertPolicy(QComboBox::NoInsert);
    for (const char* e : kEnheder)
        cmbEnhed->addItem(QString::fromUtf8(e));
    // Adding the first unit to an empty box makes it current, which would leave "batch" chosen.
    // Index -1 and an empty edit text let the dialog start without a unit.
    cmbEnhed->setCurrentIndex(-1);
    cmbEnhed->setEditText(QString());
    txtWeight = navngiv(new QLineEdit(tabVare), "txtWeight");
    txtVolume = navngiv(new QLineEdit(tabVare), "txtVolume");
    // The running grid row. It is stepped by the last widget placed in a row, so widgets that
    // share a row must be added before the r++.
    int r = 0;
    gv->addWidget(etiket(QStringLiteral("N&r.:"), txtNr, tabVare), r, 0);
    gv->addWidget(txtNr, r++, 1);
    gv->addWidget(etiket(QStringLiteral("N&avn:"), txtNavn, tabVare), r, 0);
    gv->addWidget(txtNavn, r++, 1, 1, 3);
    gv->addWidget(etiket(QStringLiteral("Vare&gruppe:"), cmbGruppe, tabVare), r, 0);
    gv->addWidget(cmbGruppe, r, 1);
    gv->addWidget(etiket(QStringLiteral("En&hed:"), cmbEnhed, tabVare), r, 2);
    gv->addWidget(cmbEnhed, r++, 3);
    gv->addWidget(etiket(QStringLiteral("Væg&t:"), txtWeight, tabVare), r, 0);
    gv->addWidget(txtWeight, r, 1);
    gv->addWidget(etiket(QStringLiteral("R&umfang:"), txtVolume, tabVare), r, 2);
    gv->addWidget(txtVolume, r++, 3);
    auto* flag = new QHBoxLayout;
    chkKoeb = navngiv(new QCheckBox(QStringLiteral("K&øb"), tabVare), "chkKoeb");
    chkSalg = navngiv(new QCheckBox(QStringLiteral("&Salg"), tabVare), "chkSalg");
    chkNoRabat = navngiv(new QCheckBox(QStringLiteral("Ingen ra&bat"), tabVare), "chkNoRabat");
    chkWebshopItem = navngiv(new QCheckBox(QStringLiteral("&Webshopvare"), tabVare), "chkWebshopItem");
    // Bought and sold are both ticked to begin with, while the no-discount and webshop boxes start
    // empty.
    chkKoeb->setChecked(true);
    chkSalg->setChecked(true);
    for (QCheckBox* c : {chkKoeb, chkSalg, chkNoRabat, chkWebshopItem})
        flag->addWidget(c);
    gv->addLayout(flag, r++, 0, 1, 4);
    // The row is passed by value and is 5 here, after four rows of fields and one of check boxes.
    // The three groups then take rows 5, 6 and 7, and a row added above moves them down by itself.
    bygPrisgrupper(tabVare, gv, r);
    pagVare->addTab(tabVare, QStringLiteral("Vare"));
}

// The sales price and account, the prices per currency and the purchase price, account and currency.
void TfrmVare::bygPrisgrupper(QWidget* tabVare, QGridLayout* gv, int r) {
    // Builds the account line used by both the sales and the purchase group: number, pick button
    // and name. nr and navn are references to the dialog's members, which are filled in here, so
    // the members are null until this has run for their group.
    const auto kontolinje = [this](QWidget* p, QLabel*& nr, QLabel*& navn, const char* nrNavn, const char* navnNavn,
                                   const char* knapNavn) {
        auto* l = new QHBoxLayout;
        nr = navngiv(new QLabel(p), nrNavn);
        navn = navngiv(new QLabel(p), navnNavn);
        auto* knap = navngiv(new QPushButton(QStringLiteral("..."), p), knapNavn);
        knap->setToolTip(txt::VaelgKonto());
        // With no account picker supplied the button is hidden, and the line just shows the
        // account.
        knap->setVisible(bool(m.VaelgKonto));
        // Copies of the two pointers for the click handler, so that each button keeps its own pair
        // of labels after this function has returned.
        QLabel* a = nr;
        QLabel* b = navn;
        connect(knap, &QPushButton::clicked, this, [this, a, b] { vaelgKonto(a, b); });
        l->addWidget(new QLabel(QStringLiteral("Konto:"), p));
        l->addWidget(nr);
        l->addWidget(knap);
        l->addWidget(navn, 1);
        return l;
    };
    // Read once, while the dialog is built; a later change of the setting does not reach an open
    // dialog. Tilstand is tested before it is called because it may be unset, which counts as VAT
    // being in use. The answer governs the two buttons that deduct VAT and the note beside the
    // purchase price.
    const bool ingenMoms = m.Tilstand && m.Tilstand().IngenMoms;
    // Sales: one price, or the prices per currency.
    auto* salg = new QGroupBox(QStringLiteral("Salg"), tabVare);
    grpSalgPro = navngiv(salg, "grpSalgPro");
    auto* sl = new QGridLayout(salg);
    txtPrisS = navngiv(new QLineEdit(salg), "txtPrisS");
    vareBeloebsfelt(txtPrisS);
    sl->addWidget(etiket(QStringLiteral("Pr&is pr. enhed:"), txtPrisS, salg), 0, 0);
    sl->addWidget(txtPrisS, 0, 1);
    sl->addWidget(new QLabel(txt::EksklMoms(), salg), 0, 2);
    sl->addLayout(kontolinje(salg, lblKontoNrS, lblKontonavnS, "lblKontoNrS", "lblKontonavnS", "btnVaelgS"), 1, 0, 1, 3);
    auto* fratraekS = navngiv(new QPushButton(QStringLiteral("Fratræk &moms"), salg), "btnFratraekMomsS");
    fratraekS->setVisible(!ingenMoms);
    // The same method serves sales and purchase. It is handed the price field together with that
    // price's own account label, so the two must be kept paired: txtPrisS with lblKontoNrS here,
    // txtPrisK with lblKontonrK below.
    connect(fratraekS, &QPushButton::clicked, this, [this] { fratraekMoms(txtPrisS, lblKontoNrS); });
    btnValuta = navngiv(new QPushButton(QStringLiteral("Priser i fremmed valuta"), salg), "btnValuta");
    connect(btnValuta, &QPushButton::clicked, this, &TfrmVare::valutaKnap);
    sl->addWidget(fratraekS, 2, 1);
    sl->addWidget(btnValuta, 2, 2);
    gv->addWidget(salg, r++, 0, 1, 4);

    auto* valuta = new QGroupBox(QStringLiteral("Salgspriser"), tabVare);
    grpSalgValuta = navngiv(valuta, "grpSalgValuta");
    auto* vl = new QHBoxLayout(valuta);
    lwSalgspriser = navngiv(new QTreeWidget(valuta), "lwSalgspriser");
    // The list is flat, so no room is kept for expand arrows in front of the currency.
    lwSalgspriser->setRootIsDecorated(false);
    lwSalgspriser->setHeaderLabels({QStringLiteral("Valuta"), QStringLiteral("Pris"), QStringLiteral("Varebetegnelse"),
                                    QStringLiteral("Konto"), QStringLiteral("Moms"), QStringLiteral("Enhed")});
    lwSalgspriser->headerItem()->setTextAlignment(1, Qt::AlignRight);
    // Prices stand to the right under their heading, in whichever way a row arrives.
    connect(lwSalgspriser->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int fra, int til) {
        // Both ends are included: three rows put in at position 2 arrive as 2 to 4. Setting the
        // alignment changes a row but inserts none, so this handler does not set itself off.
        for (int i = fra; i <= til; ++i)
            if (QTreeWidgetItem* r = lwSalgspriser->topLevelItem(i)) r->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    });
    // The right-click menu is made of the actions added to the list, so popSlet and popEgenskaber
    // need nothing more than addAction to appear in it.
    lwSalgspriser->setContextMenuPolicy(Qt::ActionsContextMenu);
    vl->addWidget(lwSalgspriser, 1);
    auto* vk = new QVBoxLayout;
    btnNy = navngiv(new QPushButton(QStringLiteral("&Ny..."), valuta), "btnNy");
    btnSlet = navngiv(new QPushButton(QStringLiteral("S&let"), valuta), "btnSlet");
    btnEgenskaber = navngiv(new QPushButton(QStringLiteral("&Egenskaber"), valuta), "btnEgenskaber");
    // No price is selected in a new list, so the two buttons that act on a selected price start
    // disabled. prisValgAendret is called at every change of the selection.
    btnSlet->setEnabled(false);
    btnEgenskaber->setEnabled(false);
    for (QPushButton* b : {btnNy, btnSlet, btnEgenskaber}) {
        // Push buttons in a dialog become the default while they have the focus unless this is
        // turned off. With it off, Enter keeps going to btnOK.
        b->setAutoDefault(false);
        vk->addWidget(b);
    }
    vk->addStretch();
    vl->addLayout(vk);
    connect(btnNy, &QPushButton::clicked, this, &TfrmVare::nyPris);
    connect(btnEgenskaber, &QPushButton::clicked, this, &TfrmVare::redigerPris);
    connect(btnSlet, &QPushButton::clicked, this, &TfrmVare::sletPris);
    connect(lwSalgspriser, &QTreeWidget::itemSelectionChanged, this, &TfrmVare::prisValgAendret);
    connect(lwSalgspriser, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The clicked row is not passed on, so the test is on the selection instead: a double
        // click that leaves no row selected opens nothing.
        if (lwSalgspriser->selectedItems().size() == 1) redigerPris();
    });
    // The menu entries run the same slots as the buttons but have their own enabled state:
    // disabling btnSlet or btnEgenskaber does not disable them.
    auto* popSlet = new QAction(QStringLiteral("Slet"), lwSalgspriser);
    connect(popSlet, &QAction::triggered, this, &TfrmVare::sletPris);
    auto* popEgenskaber = new QAction(QStringLiteral("Egenskaber"), lwSalgspriser);
    connect(popEgenskaber, &QAction::triggered, this, &TfrmVare::redigerPris);
    lwSalgspriser->addAction(popSlet);
    lwSalgspriser->addAction(popEgenskaber);
    gv->addWidget(valuta, r++, 0, 1, 4);

    auto* koeb = navngiv(new QGroupBox(QStringLiteral("Køb"), tabVare), "grpKoeb");
    auto* kl = new QGridLayout(koeb);
    txtPrisK = navngiv(new QLineEdit(koeb), "txtPrisK");
    vareBeloebsfelt(txtPrisK);
    kl->addWidget(etiket(txt::PrisPrEnhedEtiket(), txtPrisK, koeb), 0, 0);
    kl->addWidget(txtPrisK, 0, 1);
    auto* exMoms = navngiv(new QLabel(txt::EksklMoms(), koeb), "lblExMoms");
    exMoms->setVisible(!ingenMoms);
    kl->addWidget(exMoms, 0, 2);
    kl->addLayout(kontolinje(koeb, lblKontonrK, lblKontonavnK, "lblKontonrK", "lblKontonavnK", "btnVaelgK"), 1, 0, 1, 3);
    auto* fratraekK = navngiv(new QPushButton(txt::FratraekMomsGenvej(), koeb), "btnFratraekMomsK");
    fratraekK->setVisible(!ingenMoms);
    connect(fratraekK, &QPushButton::clicked, this, [this] { fratraekMoms(txtPrisK, lblKontonrK); });
    kl->addWidget(fratraekK, 2, 1);
    cmbKoebsValuta = navngiv(new QComboBox(koeb), "cmbKoebsValuta");
    // Without a list of currencies the box holds the base currency alone.
    cmbKoebsValuta->addItems(m.Valutaer ? m.Valutaer() : QStringList{basis()});
    // findText gives -1 when the base currency is not on the list. The lower bound of 0 then picks
    // the first currency, so the box is not left without a choice.
    cmbKoebsValuta->setCurrentIndex(std::max(0, int(cmbKoebsValuta->findText(basis()))));
    kl->addWidget(etiket(QStringLiteral("&Valuta:"), cmbKoebsValuta, koeb), 2, 2);
    kl->addWidget(cmbKoebsValuta, 2, 3);
    gv->addWidget(koeb, r++, 0, 1, 4);
}

// ---- "Beskrivelse og stykliste" ----
void TfrmVare::bygStyklistefane() {
    auto* tabStykliste = navngiv(new QWidget, "tabStykliste");
    auto* bl = new QVBoxLayout(tabStykliste);
    cmbStyklisteBrug = navngiv(new QComboBox(tabStykliste), "cmbStyklisteBrug");
    // Filled before currentIndexChanged is connected further down. The first addItem makes index 0
    // current, and this way that does not call opdaterMargin while the tab is half built.
    for (const char* b : kStyklistebrug)
        cmbStyklisteBrug->addItem(QString::fromUtf8(b));
    auto* brug = new QHBoxLayout;
    brug->addWidget(etiket(QStringLiteral("&Styklistetype:"), cmbStyklisteBrug, tabStykliste));
    brug->addWidget(cmbStyklisteBrug, 1);
    bl->addLayout(brug);
    lblDaekBidrag = navngiv(new QLabel(tabStykliste), "lblDaekBidrag");
    // The margin line breaks between its words where the page is narrower than it, so the window
    // keeps its size when the line appears or grows.
    lblDaekBidrag->setWordWrap(true);
    lblDaekBidrag->hide();
    bl->addWidget(lblDaekBidrag);
    // Column numbers used in the rest of this method: 0 the line number, 1 the item number, 2 the
    // quantity, 3 the name, 4 the sales price and 5 the purchase price. The widths, the
    // itemChanged handler and the click handler rely on them, so a moved column must be changed
    // there too. The grid starts with one line.
    isgStykliste = navngiv(new QTableWidget(1, 6, tabStykliste), "isgStykliste");
    isgStykliste->setHorizontalHeaderLabels({QString(), QStringLiteral(" Varenr."), QStringLiteral(" Antal"),
                                             QStringLiteral(" Navn"), QStringLiteral(" Salgspris"),
                                             QStringLiteral(" Købspris")});
    isgTekst = navngiv(new QTableWidget(1, 2, tabStykliste), "isgTekst");
    isgTekst->setHorizontalHeaderLabels({QString(), QStringLiteral(" Beskrivelse")});
    for (QTableWidget* g : {isgStykliste, isgTekst})
        indretLinjegitter(g);
    // The name takes what is left, so both prices are always in view; the figures stay on one line
    // and the number, quantity and price columns are as wide as a large value in the grid's font.
    isgStykliste->setWordWrap(false);
    // One sample per column, looked up by column number. Columns 0 and 3 have none: the first has
    // a fixed width from indretLinjegitter and the name stretches, so the loop sets 1, 2, 4 and 5.
    const char* const proever[] = {"", "99999999", "9.999,99", "", "999.999,99", "999.999,99"};
    for (int c = 1; c < 6; ++c)
        if (c != 3)
            isgStykliste->setColumnWidth(
                c, KolonnebreddeFraSkrift(isgStykliste,
                                          isgStykliste->horizontalHeaderItem(c)->text(),
                                          QString::fromLatin1(proever[c]), 60));
    // Undoes what indretLinjegitter has just set for both grids, so this has to come after that
    // loop. Otherwise the purchase price would go on stretching along with the name.
    isgStykliste->horizontalHeader()->setStretchLastSection(false);
    isgStykliste->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Keys that reach a grid itself, with no cell open, come to the dialog's eventFilter. Keys in
    // an open cell go to the editor and are met by the delegate's Tast instead.
    isgStykliste->installEventFilter(this);
    isgTekst->installEventFilter(this);
    connect(isgStykliste, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // m_indlaeser silences the handler while it is set, so code that fills the grid under it
        // starts no look-ups. Of the columns, a change in 1 or 2 leads to anything; the rest, such
        // as a new line number in column 0, are passed over.
        if (m_indlaeser || !i) return;
        // Looked up once the cell's editor has finished: the row is rewritten by the look-up.
        const int raekke = i->row();
        // The row number is captured rather than the cell item, which may be replaced or deleted
        // before the timer fires. With the dialog as context, the call is dropped if the dialog is
        // gone by then.
        if (i->column() == 1) QTimer::singleShot(0, this, [this, raekke] { styklisteOpslag(raekke); });
        // A new quantity needs no look-up, just the margin worked out again.
        if (i->column() == 2) QTimer::singleShot(0, this, [this] { opdaterMargin(); });
    });
    // Name and prices are looked up, not typed: a click on them puts the cursor in the row's quantity.
    connect(isgStykliste, &QTableWidget::cellClicked, this, [this](int raekke, int kolonne) {
        if (kolonne > 2) isgStykliste->setCurrentCell(raekke, 2);
    });
    connect(cmbStyklisteBrug, &QComboBox::currentIndexChanged, this, [this] { opdaterMargin(); });
    bl->addWidget(isgStykliste, 1);
    bl->addWidget(isgTekst, 1);
    pagVare->addTab(tabStykliste, QStringLiteral("Beskrivelse og stykliste"));
}

// The bill of materials' and the description's grids: numbered rows, the line commands.
void TfrmVare::indretLinjegitter(QTableWidget* g) {
    // The line numbers are ordinary cells in column 0, written by nummerer, so Qt's own row header
    // would show them twice.
    g->verticalHeader()->hide();
    g->setColumnWidth(0, 24);
    g->horizontalHeader()->setStretchLastSection(true);
    // Typing, a double click or the platform's edit key opens a cell. A single click just moves
    // the cursor.
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Tab leaves the grid for the next field instead of walking through the cells; moving from
    // cell to cell is done with Enter.
    g->setTabKeyNavigation(false);
    auto* delegat = new TVareGridDelegate(g);
    // Enter in an open cell closes it and moves on; a description line takes at most 128
    // characters as they are typed.
    delegat->Tast = [this, g, delegat](QWidget* editor, const QKeyEvent& k) {
        // The cell is closed before the cursor moves. Closing commits the text, which can raise
        // itemChanged, and in the bill of materials that queues the look-up with a zero timer. The
        // order is therefore commit, close, move by enterIGitter, and the look-up once this key
        // has been dealt with.
        if (erEnter(k)) {
            delegat->Afslut(editor);
            enterIGitter(g);
            return true;
        }
        auto* e = qobject_cast<QLineEdit*>(editor);
        // Counts what remains when the selected text is replaced. A line of 128 characters with 3
        // selected counts as 125, so the key goes through; with nothing selected it counts as 128
        // and the key is taken. Keys without a printable character, such as Backspace and the
        // arrows, are let through, so a full line can still be edited.
        return g == isgTekst && e && !k.text().isEmpty() && k.text().at(0).isPrint() &&
               e->text().size() - e->selectedText().size() >= kVareTekstlinjeMaks;
    };
    // The grid does not take over the delegate; it lives as long as the grid because it was
    // created with g as its parent.
    g->setItemDelegate(delegat);
    nummerer(g);
    // The line commands: a row at the end, a row above the current one, the current row away.
    auto* ny = new QAction(QStringLiteral("Ny linje"), g);
    ny->setObjectName(QStringLiteral("actNyLinje"));
    ny->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // Both grids have an action with this same key. Limited to the widget in focus, Ctrl+L adds a
    // line to the grid the user is in; with a wider reach the two would clash and neither would
    // run.
    ny->setShortcutContext(Qt::WidgetShortcut);
    connect(ny, &QAction::triggered, g, [g] {
        // The new line goes last and the cursor to its first cell for typing: with three lines,
        // the fourth gets index 3 and becomes current at column 1.
        g->setRowCount(g->rowCount() + 1);
        nummerer(g);
        g->setCurrentCell(g->rowCount() - 1, 1);
    });
    auto* indsaet = new QAction(txt::IndsaetLinje(), g);
    indsaet->setObjectName(QStringLiteral("actIndsaetLinje"));
    connect(indsaet, &QAction::triggered, g, [g] {
        // currentRow is -1 when no cell is current; the line then goes in at the top. The lines
        // below move down, hence the numbering afterwards.
        g->insertRow(std::max(0, g->currentRow()));
        nummerer(g);
    });
    auto* slet = new QAction(txt::SletLinje(), g);
    slet->setObjectName(QStringLiteral("actSletLinje"));
    connect(slet, &QAction::triggered, this, [this, g] {
        const int rk = std::max(0, g->currentRow());
        // No is the default button, and any answer other than yes leaves the line alone.
        if (m.svarer().Besked(QStringLiteral("%1 %2?").arg(txt::SletLinje()).arg(rk + 1),
                              txt::SletLinje(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        // The grid is never emptied of rows by this command. The last one left is cleared from
        // column 1 onwards, as setting a null item deletes the old one, and there is still a line
        // to type in.
        if (g->rowCount() > 1)
            g->removeRow(rk);
        else
            for (int c = 1; c < g->columnCount(); ++c)
                g->setItem(0, c, nullptr);
        nummerer(g);
        // Taking a row away raises no itemChanged, so the margin has to be worked out again from
        // here.
        opdaterMargin();
    });
    g->addActions({ny, indsaet, slet});
}

// ---- "Lager" ----
void TfrmVare::bygLagerfane() {
    auto* tabLager = navngiv(new QWidget, "tabLager");
    auto* ll = new QGridLayout(tabLager);
    txtPlacering = navngiv(new QLineEdit(tabLager), "txtPlacering");
    txtMinimumsbeholdning = navngiv(new QLineEdit(tabLager), "txtMinimumsbeholdning");
    vareBeloebsfelt(txtMinimumsbeholdning);
    txtLeveringstid = navngiv(new QLineEdit(tabLager), "txtLeveringstid");
    txtKreditorNr = navngiv(new QLineEdit(tabLager), "txtKreditorNr");
    // Digits alone, or nothing: days of delivery and the supplier's number take neither sign nor
    // separator.
    for (QLineEdit* e : {txtLeveringstid, txtKreditorNr})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    txbLeverandoer = navngiv(new QLabel(tabLager), "txbLeverandoer");
    // The same text that the rule for cmbEnhed writes when the unit is cleared. It has to be set
    // here as well, since that rule is connected later and runs when the unit changes, not at the
    // start. If the wording changes, change both.
    lblEnhed = navngiv(new QLabel(QStringLiteral("(ingen enhed)"), tabLager), "lblEnhed");
    chkLagerstyring = navngiv(new QCheckBox(txt::AnvendLagerstyring(), tabLager), "chkLagerstyring");
    chkLagerstyring->setChecked(true);
    memNoter = navngiv(new QPlainTextEdit(tabLager), "memNoter");
    // Tab moves on to the next field; otherwise it would put a tab character into the notes.
    memNoter->setTabChangesFocus(true);
    txtStregkode = navngiv(new QLineEdit(tabLager), "txtStregkode");
    int r = 0;
    ll->addWidget(etiket(QStringLiteral("&Placering:"), txtPlacering, tabLager), r, 0);
    ll->addWidget(txtPlacering, r++, 1);
    ll->addWidget(etiket(QStringLiteral("&Minimumsbeholdning:"), txtMinimumsbeholdning, tabLager), r, 0);
    ll->addWidget(txtMinimumsbeholdning, r, 1);
    ll->addWidget(lblEnhed, r++, 2);
    ll->addWidget(etiket(QStringLiteral("L&everingstid:"), txtLeveringstid, tabLager), r, 0);
    ll->addWidget(txtLeveringstid, r, 1);
    ll->addWidget(new QLabel(QStringLiteral("dage"), tabLager), r++, 2);
    btnLeverandoer = navngiv(new QPushButton(QStringLiteral("&Leverandør:"), tabLager), "btnLeverandoer");
    // Without a card picker (no set open around the dialog) the button would do nothing.
    btnLeverandoer->setEnabled(bool(m.VaelgLeverandoer));
    connect(btnLeverandoer, &QPushButton::clicked, this, &TfrmVare::vaelgLeverandoer);
    ll->addWidget(btnLeverandoer, r, 0);
    ll->addWidget(txtKreditorNr, r, 1);
    ll->addWidget(txbLeverandoer, r++, 2, 1, 2);
    ll->addWidget(chkLagerstyring, r++, 0, 1, 2);
    ll->addWidget(etiket(QStringLiteral("&Noter:"), memNoter, tabLager), r, 0);
    ll->addWidget(memNoter, r++, 1, 1, 3);
    ll->addWidget(etiket(QStringLiteral("&Stregkode:"), txtStregkode, tabLager), r, 0);
    ll->addWidget(txtStregkode, r++, 1);
    auto* status = navngiv(new QGroupBox(QStringLiteral(" Status "), tabLager), "grpStatus");
    auto* stl = new QFormLayout(status);
    // Creates a named, empty label and hands it back, so that the calls below can store it in its
    // member and place it in the form in one go.
    const auto statuslabel = [](QWidget* p, const char* navn) { return navngiv(new QLabel(p), navn); };
    stl->addRow(QStringLiteral("Beholdning:"), lblBeholdning = statuslabel(status, "lblBeholdning"));
    stl->addRow(QStringLiteral("Reserveret:"), lblReserveret = statuslabel(status, "lblReserveret"));
    stl->addRow(QStringLiteral("Disponible:"), lblDisponible = statuslabel(status, "lblDisponible"));
    stl->addRow(QStringLiteral("Bestilt hos leverandør:"), lblBestilt = statuslabel(status, "lblBestilt"));
    stl->addRow(QStringLiteral("Restordre:"), lblRestordre = statuslabel(status, "lblRestordre"));
    auto* statistik = navngiv(new QGroupBox(QStringLiteral(" Statistik "), tabLager), "grpStatistik");
    auto* sfl = new QFormLayout(statistik);
    sfl->addRow(QStringLiteral("Sidste køb:"), lblSidsteKoeb = statuslabel(statistik, "lblSidsteKoeb"));
    sfl->addRow(QStringLiteral("Sidste salg:"), lblSidsteSalg = statuslabel(statistik, "lblSidsteSalg"));
    sfl->addRow(QStringLiteral("Solgte enheder:"), lblSolgteEnheder = statuslabel(statistik, "lblSolgteEnheder"));
    sfl->addRow(QStringLiteral("Solgt, beløb:"), lblSolgteKroner = statuslabel(statistik, "lblSolgteKroner"));
    // The two boxes share a row, status in columns 0 and 1 and statistics in 2 and 3. The row is
    // stepped with the second of them.
    ll->addWidget(status, r, 0, 1, 2);
    ll->addWidget(statistik, r++, 2, 1, 2);
    pagVare->addTab(tabLager, QStringLiteral("Lager"));
}

// OK and Cancel, and the field rules as the user types.
void TfrmVare::bygKnapperOgFeltregler(QVBoxLayout* hoved) {
    auto* knapper = new QDialogButtonBox(this);
    btnOK = navngiv(knapper->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
    auto* annuller = navngiv(knapper->addButton(QStringLiteral("Annuller"), QDialogButtonBox::RejectRole), "btnAnnuller");
    btnOK->setDefault(true);
    // Disabled until the rule for txtNr below runs. textChanged comes for text set by the program
    // as well as for typing, so a number put in by code also has its effect on the button.
    btnOK->setEnabled(false);
    // The buttons are connected directly and the button box's own accepted and rejected signals
    // are left unused. Connecting those too would run accept twice for one click.
    connect(btnOK, &QPushButton::clicked, this, &TfrmVare::accept);
    connect(annuller, &QPushButton::clicked, this, &TfrmVare::reject);
    hoved->addWidget(knapper);

    // Field rules as the user types.
    connect(txtNr, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnOK->setEnabled(m_art == Art::Bulk || !t.isEmpty()); });
    connect(cmbEnhed, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { lblEnhed->setText(t.isEmpty() ? QStringLiteral("(ingen enhed)") : t); });
    // Runs when the field is left or Enter is pressed, not at each key. The text is first put in
    // its final form, so the base row and the margin are worked out with that form in the field;
    // an empty price is kept empty. The sales price alone goes on to saetBasisraekke. setText does
    // not raise editingFinished, so the rule does not call itself.
    for (QLineEdit* pris : {txtPrisS, txtPrisK})
        connect(pris, &QLineEdit::editingFinished, this, [this, pris] {
            if (!pris->text().isEmpty()) pris->setText(vareSomBeloeb(pris->text()));
            if (pris == txtPrisS) saetBasisraekke();
            opdaterMargin();
        });
    for (QLineEdit* e : {txtWeight, txtVolume})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(treDecimaler(e->text())); });
    // A changed item name is carried on to the base currency's row just as a changed sales price
    // is, so both rules end in saetBasisraekke.
    connect(txtNavn, &QLineEdit::editingFinished, this, [this] { saetBasisraekke(); });
    // A supplier number typed by hand is looked up when the field is left; btnLeverandoer is the
    // other way in, through the card picker.
    connect(txtKreditorNr, &QLineEdit::editingFinished, this, &TfrmVare::opslagLeverandoer);
}

} // namespace kvist
