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
#include <QMenu>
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
#include "cards_items/forms/frm_pris.h"
#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_konti.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/sets_texts.h"

namespace kvist {

bool VaelgVarekonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& konto, QString& navn) {
    QString moms;
    return VaelgKonto(parent, kontoplan, ingenMoms, konto, navn, moms, ktDriftStatus);
}

BeskedSvarer& TVareMiljoe::svarer() const {
    return Svarer ? *Svarer : AktivBeskedSvarer();
}

namespace {

const char* const kEnheder[] = {
    "batch", "bdt.", "blok", "byte", "cl", "cm", "container", "cylinder", "dag", "dl", "dm", "dåse", "fl.", "g",
    "gensidigt definieret", "hektar", "hg", "hylde pakke", "karton", "Kb", "kg", "km", "kolli", "konservesdåse",
    "kort", "ks.", "kurv", "KW", "linjer", "liter", "løbende meter", "m²", "m³", "Mb", "md.", "meter", "mg", "minut",
    "ml", "mm", "MW", "opkald", "overtids time", "palle", "par", "parti", "pk.", "rl.", "rør", "sats", "sekund",
    "side", "stk.", "sæk", "taske", "timer", "tommer", "ton", "tønde", "uge", "år"};

const char* const kStyklistebrug[] = {"Anvend ikke stykliste", "Vis ikke stykliste på faktura",
                                      "Anvend ikke styklistens priser på faktura",
                                      "Anvend styklistens priser på faktura",
                                      "Indsæt både varens og styklistens priser på faktura"};

const QString kFejl = QStringLiteral("Fejl");
// The help topics of the account labels and of the stock status.
constexpr int kKontoHjaelpeEmne = 753;
constexpr int kLagerstatusHjaelpeEmne = 777;
const QString kNytAarInfo = QStringLiteral(
    "Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette regnskab, som endnu ikke er "
    "afsluttet.\r\n\r\nNår du skaber en ny vare overføres denne automatisk også til det nye regnskab. Ændringer i "
    "”Egenskaber” på allerede oprettede varer overføres derimod ikke. Eventuelle ændringer skal derfor også "
    "foretages i det nye regnskab.");

// An amount typed with more decimals: two, halves away from zero; "" stays "".
QString vareSomBeloeb(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return QString();
    try {
        return FormatAmount4(ParseAmount4(tekst));
    } catch (const KvistError&) {
        return FormatAmount4(qint64(0));
    }
}

// A date kept as a day number ("46306,5") as the program writes dates; other text as it stands.
QString datoTekst(const QString& tekst) {
    double v = 0;
    if (tekst.trimmed().isEmpty() || !TryStrToFloat(NormalizeDecimalText(tekst), v) || v < 1) return tekst;
    return DateToStr(v);
}

QString treDecimaler(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return QString();
    double v = 0;
    if (!TryStrToFloat(NormalizeDecimalText(tekst), v)) v = 0;
    return FormatFloat(v, 3, true);
}

QLabel* etiket(const QString& tekst, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setBuddy(buddy);
    return l;
}

template <typename W>
W* navngiv(W* w, const char* navn) {
    w->setObjectName(QString::fromLatin1(navn));
    return w;
}

// The grids' cell editor: text the program puts into a cell whose editor is open and empty or
// wholly selected (the bill line's quantity filled in after its item number was looked up) is
// wholly selected too, so what the user types next replaces it.
// Keys typed in an open cell go to Tast first; true takes the key.
class TVareGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        const bool helt = e && (e->text().isEmpty() || e->selectedText() == e->text());
        QStyledItemDelegate::setEditorData(editor, index);
        if (helt) e->selectAll();
    }
    // The cell's editor closed with what it holds, as the grid closes it on Enter.
    void Afslut(QWidget* editor) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    std::function<bool(QWidget* editor, const QKeyEvent& k)> Tast;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && Tast)
            if (auto* w = qobject_cast<QWidget*>(o); w && Tast(w, *static_cast<QKeyEvent*>(e))) return true;
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

bool erEnter(const QKeyEvent& k) {
    return (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) && !(k.modifiers() & ~Qt::KeypadModifier);
}

void nummerer(QTableWidget* g) {
    for (int r = 0; r < g->rowCount(); ++r) {
        auto* c = new QTableWidgetItem(QString::number(r + 1));
        c->setFlags(Qt::ItemIsEnabled);
        g->setItem(r, 0, c);
    }
}

QString celle(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// Sets a cell's text; an item already there is kept (it may be the one whose change is being handled).
void saetCelle(QTableWidget* g, int r, int c, const QString& tekst, bool laast = false) {
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        g->setItem(r, c, i);
    }
    i->setText(tekst);
    if (laast) {
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        i->setBackground(g->palette().window());
    }
    if (c >= 4) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// An amount field: digits, signs and separators, standing to the right.
void vareBeloebsfelt(QLineEdit* e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), e));
    e->setAlignment(Qt::AlignRight);
}

} // namespace

TfrmVare::TfrmVare(TVareMiljoe& miljoe, Art art, int antalValgte, QWidget* parent)
    : QDialog(parent), m(miljoe), m_art(art) {
    setObjectName(QStringLiteral("frmVare"));
    byg();
    if (art == Art::Ny || art == Art::Kopi) {
        setWindowTitle(QStringLiteral("Ny vare"));
        if (art == Art::Ny && m.ValgtGruppe) {
            const int i = cmbGruppe->findText(m.ValgtGruppe());
            if (!m.ValgtGruppe().isEmpty() && i >= 0) cmbGruppe->setCurrentIndex(i);
        }
    }
    if (art == Art::Bulk) {
        setWindowTitle(QStringLiteral("Egenskaber for %1 vare(r)").arg(antalValgte));
        txtNr->hide();
        txtNavn->hide();
        for (QWidget* w : findChildren<QLabel*>())
            if (static_cast<QLabel*>(w)->buddy() == txtNr || static_cast<QLabel*>(w)->buddy() == txtNavn) w->hide();
        for (QCheckBox* c : {chkKoeb, chkSalg, chkLagerstyring, chkWebshopItem, chkNoRabat}) {
            c->setTristate(true);
            c->setCheckState(Qt::PartiallyChecked);
        }
        cmbKoebsValuta->setCurrentIndex(-1);
        btnOK->setEnabled(true);
        grpSalgValuta->setEnabled(false);
        btnValuta->setEnabled(false);
        pagVare->widget(1)->setEnabled(false);
        for (QWidget* w : pagVare->widget(1)->findChildren<QWidget*>())
            w->hide();
    }
    // Showing: stock control only with the program's setting; the price list with several prices.
    chkLagerstyring->setEnabled(m.Lagerstyring && m.Lagerstyring());
    const bool flere = m.FlerePriser && m.FlerePriser();
    grpSalgValuta->setVisible(flere);
    grpSalgPro->setVisible(!flere);
    chkWebshopItem->setVisible(m.Tilstand && m.Tilstand().Webshop);
    pagVare->setCurrentIndex(0);
    if (art != Art::Bulk) txtNr->setFocus();
    // Help on a click: the accounts' labels, and the stock status box with its labels.
    for (QLabel* l : {lblKontoNrS, lblKontonavnS, lblKontonrK, lblKontonavnK})
        l->installEventFilter(this);
    auto* status = findChild<QGroupBox*>(QStringLiteral("grpStatus"));
    status->installEventFilter(this);
    for (QLabel* l : status->findChildren<QLabel*>())
        l->installEventFilter(this);
}

QString TfrmVare::basis() const {
    return m.Basisvaluta ? m.Basisvaluta() : QStringLiteral("DKK");
}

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
    cmbGruppe->setEditable(true);
    cmbGruppe->setInsertPolicy(QComboBox::NoInsert);
    cmbGruppe->addItem(QString());
    if (m.Varegrupper) cmbGruppe->addItems(m.Varegrupper());
    cmbEnhed = navngiv(new QComboBox(tabVare), "cmbEnhed");
    cmbEnhed->setEditable(true);
    cmbEnhed->setInsertPolicy(QComboBox::NoInsert);
    for (const char* e : kEnheder)
        cmbEnhed->addItem(QString::fromUtf8(e));
    cmbEnhed->setCurrentIndex(-1);
    cmbEnhed->setEditText(QString());
    txtWeight = navngiv(new QLineEdit(tabVare), "txtWeight");
    txtVolume = navngiv(new QLineEdit(tabVare), "txtVolume");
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
    chkNoRabat = navngiv(new QCheckBox(QStringLiteral("Ing&en rabat"), tabVare), "chkNoRabat");
    chkWebshopItem = navngiv(new QCheckBox(QStringLiteral("&Webshopvare"), tabVare), "chkWebshopItem");
    chkKoeb->setChecked(true);
    chkSalg->setChecked(true);
    for (QCheckBox* c : {chkKoeb, chkSalg, chkNoRabat, chkWebshopItem})
        flag->addWidget(c);
    gv->addLayout(flag, r++, 0, 1, 4);
    bygPrisgrupper(tabVare, gv, r);
    pagVare->addTab(tabVare, QStringLiteral("Vare"));
}

// The sales price and account, the prices per currency and the purchase price, account and currency.
void TfrmVare::bygPrisgrupper(QWidget* tabVare, QGridLayout* gv, int r) {
    const auto kontolinje = [this](QWidget* p, QLabel*& nr, QLabel*& navn, const char* nrNavn, const char* navnNavn,
                                   const char* knapNavn) {
        auto* l = new QHBoxLayout;
        nr = navngiv(new QLabel(p), nrNavn);
        navn = navngiv(new QLabel(p), navnNavn);
        auto* knap = navngiv(new QPushButton(QStringLiteral("..."), p), knapNavn);
        knap->setToolTip(txt::VaelgKonto());
        knap->setVisible(bool(m.VaelgKonto));
        QLabel* a = nr;
        QLabel* b = navn;
        connect(knap, &QPushButton::clicked, this, [this, a, b] { vaelgKonto(a, b); });
        l->addWidget(new QLabel(QStringLiteral("Konto:"), p));
        l->addWidget(nr);
        l->addWidget(knap);
        l->addWidget(navn, 1);
        return l;
    };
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
    lwSalgspriser->setRootIsDecorated(false);
    lwSalgspriser->setHeaderLabels({QStringLiteral("Valuta"), QStringLiteral("Pris"), QStringLiteral("Varebetegnelse"),
                                    QStringLiteral("Konto"), QStringLiteral("Moms"), QStringLiteral("Enhed")});
    lwSalgspriser->headerItem()->setTextAlignment(1, Qt::AlignRight);
    // Prices stand to the right under their heading, in whichever way a row arrives.
    connect(lwSalgspriser->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int fra, int til) {
        for (int i = fra; i <= til; ++i)
            if (QTreeWidgetItem* r = lwSalgspriser->topLevelItem(i)) r->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    });
    lwSalgspriser->setContextMenuPolicy(Qt::ActionsContextMenu);
    vl->addWidget(lwSalgspriser, 1);
    auto* vk = new QVBoxLayout;
    btnNy = navngiv(new QPushButton(QStringLiteral("&Ny..."), valuta), "btnNy");
    btnSlet = navngiv(new QPushButton(QStringLiteral("S&let"), valuta), "btnSlet");
    btnEgenskaber = navngiv(new QPushButton(QStringLiteral("&Egenskaber"), valuta), "btnEgenskaber");
    btnSlet->setEnabled(false);
    btnEgenskaber->setEnabled(false);
    for (QPushButton* b : {btnNy, btnSlet, btnEgenskaber}) {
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
        if (lwSalgspriser->selectedItems().size() == 1) redigerPris();
    });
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
    cmbKoebsValuta->addItems(m.Valutaer ? m.Valutaer() : QStringList{basis()});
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
    for (const char* b : kStyklistebrug)
        cmbStyklisteBrug->addItem(QString::fromUtf8(b));
    auto* brug = new QHBoxLayout;
    brug->addWidget(etiket(QStringLiteral("&Styklistetype:"), cmbStyklisteBrug, tabStykliste));
    brug->addWidget(cmbStyklisteBrug, 1);
    bl->addLayout(brug);
    lblDaekBidrag = navngiv(new QLabel(tabStykliste), "lblDaekBidrag");
    lblDaekBidrag->hide();
    bl->addWidget(lblDaekBidrag);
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
    const char* const proever[] = {"", "99999999", "9.999,99", "", "999.999,99", "999.999,99"};
    for (int c = 1; c < 6; ++c)
        if (c != 3)
            isgStykliste->setColumnWidth(
                c, KolonnebreddeFraSkrift(isgStykliste,
                                          isgStykliste->horizontalHeaderItem(c)->text(),
                                          QString::fromLatin1(proever[c]), 60));
    isgStykliste->horizontalHeader()->setStretchLastSection(false);
    isgStykliste->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    isgStykliste->installEventFilter(this);
    isgTekst->installEventFilter(this);
    connect(isgStykliste, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_indlaeser || !i) return;
        // Looked up once the cell's editor has finished: the row is rewritten by the look-up.
        const int raekke = i->row();
        if (i->column() == 1) QTimer::singleShot(0, this, [this, raekke] { styklisteOpslag(raekke); });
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
    g->verticalHeader()->hide();
    g->setColumnWidth(0, 24);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    g->setTabKeyNavigation(false);
    auto* delegat = new TVareGridDelegate(g);
    // Enter in an open cell closes it and moves on; a description line takes at most 128
    // characters as they are typed.
    delegat->Tast = [this, g, delegat](QWidget* editor, const QKeyEvent& k) {
        if (erEnter(k)) {
            delegat->Afslut(editor);
            enterIGitter(g);
            return true;
        }
        auto* e = qobject_cast<QLineEdit*>(editor);
        return g == isgTekst && e && !k.text().isEmpty() && k.text().at(0).isPrint() &&
               e->text().size() - e->selectedText().size() >= kVareTekstlinjeMaks;
    };
    g->setItemDelegate(delegat);
    nummerer(g);
    // The line commands: a row at the end, a row above the current one, the current row away.
    auto* ny = new QAction(QStringLiteral("Ny linje"), g);
    ny->setObjectName(QStringLiteral("actNyLinje"));
    ny->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    ny->setShortcutContext(Qt::WidgetShortcut);
    connect(ny, &QAction::triggered, g, [g] {
        g->setRowCount(g->rowCount() + 1);
        nummerer(g);
        g->setCurrentCell(g->rowCount() - 1, 1);
    });
    auto* indsaet = new QAction(txt::IndsaetLinje(), g);
    indsaet->setObjectName(QStringLiteral("actIndsaetLinje"));
    connect(indsaet, &QAction::triggered, g, [g] {
        g->insertRow(std::max(0, g->currentRow()));
        nummerer(g);
    });
    auto* slet = new QAction(txt::SletLinje(), g);
    slet->setObjectName(QStringLiteral("actSletLinje"));
    connect(slet, &QAction::triggered, this, [this, g] {
        const int rk = std::max(0, g->currentRow());
        if (m.svarer().Besked(QStringLiteral("%1 %2?").arg(txt::SletLinje()).arg(rk + 1),
                              txt::SletLinje(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (g->rowCount() > 1)
            g->removeRow(rk);
        else
            for (int c = 1; c < g->columnCount(); ++c)
                g->setItem(0, c, nullptr);
        nummerer(g);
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
    for (QLineEdit* e : {txtLeveringstid, txtKreditorNr})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    txbLeverandoer = navngiv(new QLabel(tabLager), "txbLeverandoer");
    lblEnhed = navngiv(new QLabel(QStringLiteral("(ingen enhed)"), tabLager), "lblEnhed");
    chkLagerstyring = navngiv(new QCheckBox(txt::AnvendLagerstyring(), tabLager), "chkLagerstyring");
    chkLagerstyring->setChecked(true);
    memNoter = navngiv(new QPlainTextEdit(tabLager), "memNoter");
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
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmVare::accept);
    connect(annuller, &QPushButton::clicked, this, &TfrmVare::reject);
    hoved->addWidget(knapper);

    // Field rules as the user types.
    connect(txtNr, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnOK->setEnabled(m_art == Art::Bulk || !t.isEmpty()); });
    connect(cmbEnhed, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { lblEnhed->setText(t.isEmpty() ? QStringLiteral("(ingen enhed)") : t); });
    for (QLineEdit* pris : {txtPrisS, txtPrisK})
        connect(pris, &QLineEdit::editingFinished, this, [this, pris] {
            if (!pris->text().isEmpty()) pris->setText(vareSomBeloeb(pris->text()));
            if (pris == txtPrisS) saetBasisraekke();
            opdaterMargin();
        });
    for (QLineEdit* e : {txtWeight, txtVolume})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(treDecimaler(e->text())); });
    connect(txtNavn, &QLineEdit::editingFinished, this, [this] { saetBasisraekke(); });
    connect(txtKreditorNr, &QLineEdit::editingFinished, this, &TfrmVare::opslagLeverandoer);
}

bool TfrmVare::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && m.Hjaelp) {
        if (o == lblKontoNrS || o == lblKontonavnS || o == lblKontonrK || o == lblKontonavnK) {
            m.Hjaelp(kKontoHjaelpeEmne);
            return true;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w->objectName() == QLatin1String("grpStatus") ||
                  (qobject_cast<QLabel*>(w) && w->parentWidget() &&
                   w->parentWidget()->objectName() == QLatin1String("grpStatus")))) {
            m.Hjaelp(kLagerstatusHjaelpeEmne);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && o == isgStykliste && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        vaelgStyklistevarer();
        return true;
    }
    if (e->type() == QEvent::KeyPress && (o == isgStykliste || o == isgTekst) && erEnter(*static_cast<QKeyEvent*>(e))) {
        enterIGitter(static_cast<QTableWidget*>(o));
        return true;
    }
    // Entering a grid puts the cursor in its first column that takes text.
    if (e->type() == QEvent::FocusIn && (o == isgStykliste || o == isgTekst)) {
        auto* g = static_cast<QTableWidget*>(o);
        if (g->currentColumn() < 1) g->setCurrentCell(std::max(0, g->currentRow()), 1);
    }
    return QDialog::eventFilter(o, e);
}

void TfrmVare::enterIGitter(QTableWidget* g) {
    const int r = std::max(0, g->currentRow());
    const int c = g->currentColumn();
    // In the bill the item number moves on to its quantity; elsewhere Enter goes to the next row,
    // made at the end when there is none.
    if (g == isgStykliste && c <= 1) {
        g->setCurrentCell(r, c + 1);
        return;
    }
    if (r + 1 >= g->rowCount()) g->setRowCount(r + 2);
    nummerer(g);
    g->setCurrentCell(r + 1, 1);
}

int TfrmVare::basisraekke() const {
    for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i)
        if (lwSalgspriser->topLevelItem(i)->text(0) == basis()) return i;
    return -1;
}

void TfrmVare::saetBasisraekke() {
    const int i = basisraekke();
    if (i < 0) return;
    QTreeWidgetItem* r = lwSalgspriser->topLevelItem(i);
    r->setText(1, vareSomBeloeb(txtPrisS->text()));
    r->setText(2, txtNavn->text());
    r->setText(3, lblKontoNrS->text());
    r->setText(4, m.KontoMomskode && TryParseInteger(lblKontoNrS->text()) ? m.KontoMomskode(lblKontoNrS->text())
                                                                         : QString());
    r->setText(5, cmbEnhed->currentText());
}

void TfrmVare::Indlaes(const QString& linje) {
    m_indlaeser = true;
    m_linje = linje;
    QStringList f = LeesKommatekst(linje);
    QString ignoreret;
    TjekVarepost(f, ignoreret);
    while (f.size() < kVarefelter)
        f.append(QString());
    txtNr->setText(f.at(0));
    txtNavn->setText(f.at(1));
    cmbEnhed->setEditText(f.at(2));
    lblEnhed->setText(f.at(2).isEmpty() ? QStringLiteral("(ingen enhed)") : f.at(2));
    txtPrisS->setText(f.at(3));
    lblKontoNrS->setText(f.at(4));
    if (m.KontoNavn && TryParseInteger(f.at(4))) lblKontonavnS->setText(m.KontoNavn(f.at(4)));
    chkNoRabat->setChecked(f.at(5).startsWith(u'1'));
    txtPrisK->setText(f.at(6));
    lblKontonrK->setText(f.at(7));
    if (m.KontoNavn && TryParseInteger(f.at(7))) lblKontonavnK->setText(m.KontoNavn(f.at(7)));
    cmbGruppe->setEditText(f.at(8));
    txtPlacering->setText(f.at(9));
    txtKreditorNr->setText(f.at(10));
    txtLeveringstid->setText(f.at(11));
    txtMinimumsbeholdning->setText(f.at(12));
    const int v = cmbKoebsValuta->findText(f.at(13));
    cmbKoebsValuta->setCurrentIndex(v >= 0 ? v : std::max(0, int(cmbKoebsValuta->findText(basis()))));
    lwSalgspriser->clear();
    if (!f.at(3).isEmpty() || !f.at(4).isEmpty())
        new QTreeWidgetItem(lwSalgspriser, {basis(), f.at(3), f.at(1), f.at(4),
                                            m.KontoMomskode && TryParseInteger(f.at(4)) ? m.KontoMomskode(f.at(4))
                                                                                        : QString(),
                                            f.at(2)});
    for (const QStringList& raekke : Valutapriser(f.at(14)))
        new QTreeWidgetItem(lwSalgspriser, raekke);
    if (m_art == Art::Aendr) {
        setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {f.at(1)}));
        double s = 0;
        if (!f.at(15).isEmpty()) {
            if (!TryStrToFloat(f.at(15), s)) s = 0;
            lblBeholdning->setText(s >= 0 ? FloatToStr(s) : QStringLiteral("0"));
            lblRestordre->setText(s >= 0 ? QStringLiteral("0") : FloatToStr(-s));
        }
        lblReserveret->setText(f.at(16));
        double res = 0;
        if (m.Lagerstyring && m.Lagerstyring() && f.at(31).mid(2, 1) == QLatin1String("1") && !f.at(16).isEmpty() &&
            TryStrToFloat(f.at(16), res))
            lblDisponible->setText(s - res >= 0 ? FloatToStr(s - res) : QStringLiteral("0"));
        lblBestilt->setText(f.at(17));
        lblSidsteKoeb->setText(datoTekst(f.at(18)));
        lblSidsteSalg->setText(datoTekst(f.at(19)));
        lblSolgteEnheder->setText(f.at(20));
        lblSolgteKroner->setText(f.at(21));
    }
    memNoter->setPlainText(f.at(22).isEmpty() ? QString() : LeesKommatekst(f.at(22)).join(u'\n'));
    const QStringList tekst = f.at(23).isEmpty() ? QStringList() : LeesKommatekst(f.at(23));
    isgTekst->setRowCount(std::max(1, int(tekst.size())));
    for (int i = 0; i < tekst.size(); ++i)
        isgTekst->setItem(i, 1, new QTableWidgetItem(tekst.at(i)));
    nummerer(isgTekst);
    cmbStyklisteBrug->setCurrentIndex(TryParseInteger(f.at(24)).value_or(0) >= 0 &&
                                              TryParseInteger(f.at(24)).value_or(0) <= 4
                                          ? int(TryParseInteger(f.at(24)).value_or(0))
                                          : 0);
    txtStregkode->setText(f.at(26));
    chkWebshopItem->setChecked(f.at(27) == QLatin1String("1"));
    txtWeight->setText(f.at(29));
    txtVolume->setText(f.at(30));
    const QString flag = f.at(31);
    chkKoeb->setChecked(flag.mid(0, 1) == QLatin1String("1"));
    chkSalg->setChecked(flag.mid(1, 1) == QLatin1String("1"));
    chkLagerstyring->setChecked(flag.mid(2, 1) == QLatin1String("1"));
    // The bill: number and quantity of each row, the rest looked up.
    const QStringList stykliste = f.at(25).isEmpty() ? QStringList() : LeesKommatekst(f.at(25));
    isgStykliste->setRowCount(std::max(1, int(stykliste.size())));
    QStringList mangler;
    for (int i = 0; i < stykliste.size(); ++i) {
        const QStringList r = LeesKommatekst(stykliste.at(i));
        saetCelle(isgStykliste, i, 1, r.value(0));
        saetCelle(isgStykliste, i, 2, r.value(1));
        const int indeks = m.Varer ? FindVare(m.Varer->VareListe, r.value(0)) : -1;
        if (indeks >= 0)
            PlacerStyklistevare(i, m.Varer->VareListe.at(indeks));
        else
            mangler << r.value(0);
    }
    nummerer(isgStykliste);
    m_indlaeser = false;
    for (const QString& nr : mangler)
        m.svarer().Besked(QStringLiteral("%1 kan ikke finde varenr. %2, som indgår i styklisten på den valgte vare "
                                         "\"%3 %4\".")
                              .arg(QStringLiteral("Kvistborg"), nr, txtNr->text(), txtNavn->text()),
                          QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    if (!m.FlerePriser || !m.FlerePriser()) {
        grpSalgValuta->setVisible(false);
        grpSalgPro->setVisible(true);
    }
    opslagLeverandoer();
    opdaterMargin();
    m_origVarenr = txtNr->text();
}

bool TfrmVare::PlacerStyklistevare(int raekke, const QString& linje) {
    QStringList f = LeesKommatekst(linje);
    QString ignoreret;
    TjekVarepost(f, ignoreret);
    const bool foer = m_indlaeser;
    m_indlaeser = true;
    const auto tom = [&] {
        saetCelle(isgStykliste, raekke, 1, QString());
        m_indlaeser = foer;
        return false;
    };
    if (f.at(0) == txtNr->text()) {
        m.svarer().Besked(
            QStringLiteral("Du kan ikke indsætte varen \"%1 %2\" på sin egen stykliste.").arg(f.at(0), f.at(1)), kFejl,
            MB_OK | MB_ICONERROR);
        return tom();
    }
    if (m.Varer && StyklisteErCirkulaer(m.Varer->VareListe, txtNr->text(), f.at(0))) {
        m.svarer().Besked(QStringLiteral("Varen %1 skaber en stykliste med ugyldig cirkulær reference. Alternativt "
                                         "skaber den en stykliste med flere end 5 niveauer.")
                              .arg(f.at(0)),
                          kFejl, MB_OK | MB_ICONERROR);
        return tom();
    }
    saetCelle(isgStykliste, raekke, 1, f.at(0));
    if (celle(isgStykliste, raekke, 2).isEmpty()) saetCelle(isgStykliste, raekke, 2, QStringLiteral("1"));
    saetCelle(isgStykliste, raekke, 3, f.at(1), true);
    saetCelle(isgStykliste, raekke, 4, f.at(3), true);
    QString koebspris = f.at(6);
    if (!f.at(13).isEmpty() && f.at(13) != basis() && m.Omregn && !f.at(6).isEmpty()) {
        try {
            koebspris = m.Omregn(f.at(6), f.at(13), basis());
        } catch (const AbortError&) {
            // Without a rate the price stands as written.
        }
    }
    saetCelle(isgStykliste, raekke, 5, koebspris, true);
    m_indlaeser = foer;
    opdaterMargin();
    return true;
}

void TfrmVare::styklisteOpslag(int raekke) {
    const QString nr = celle(isgStykliste, raekke, 1).trimmed();
    if (nr.isEmpty() || !m.Varer) return;
    const int i = FindVare(m.Varer->VareListe, nr);
    if (i >= 0) PlacerStyklistevare(raekke, m.Varer->VareListe.at(i));
}

void TfrmVare::opdaterMargin() {
    const int brug = cmbStyklisteBrug->currentIndex();
    lblDaekBidrag->setVisible(brug > 0 && m_art != Art::Bulk);
    if (brug <= 0) return;
    const auto oere = [](const QString& t) { return TryParseAmount(t).value_or(0); };
    qint64 salg = 0, kost = 0;
    for (int r = 0; r < isgStykliste->rowCount(); ++r) {
        double q = 1;
        if (!TryStrToFloat(NormalizeDecimalText(celle(isgStykliste, r, 2)), q)) q = 1;
        salg += RoundHalfEven(static_cast<long double>(q) * oere(celle(isgStykliste, r, 4)));
        kost += RoundHalfEven(static_cast<long double>(q) * oere(celle(isgStykliste, r, 5)));
    }
    if (brug == 1 || brug == 2) salg = oere(txtPrisS->text());
    if (brug == 4) {
        salg += oere(txtPrisS->text());
        kost += oere(txtPrisK->text());
    }
    lblDaekBidrag->setText(QStringLiteral("%1: %2   %3: %4   %5: %6   %7: %8%9")
                               .arg(QStringLiteral("Købspris"), FormatAmount(kost), QStringLiteral("Salgspris"),
                                    FormatAmount(salg), QStringLiteral("Dækningsbidrag"), FormatAmount(salg - kost),
                                    QStringLiteral("Dækningsgrad"), DaekningsgradTekst(salg, kost), QStringLiteral("%")));
}

void TfrmVare::vaelgKonto(QLabel* nr, QLabel* navn) {
    if (!m.VaelgKonto) return;
    QString konto = nr->text(), kontonavn;
    if (!m.VaelgKonto(this, konto, kontonavn)) return;
    nr->setText(konto);
    navn->setText(kontonavn);
    if (nr == lblKontoNrS) saetBasisraekke();
}

void TfrmVare::fratraekMoms(QLineEdit* pris, QLabel* konto) {
    if (konto->text().isEmpty()) {
        m.svarer().Besked(QStringLiteral("Du skal angive en konto, før moms kan fratrækkes, da %1 skal vide hvilken "
                                         "momssats, der skal anvendes.")
                              .arg(QStringLiteral("Kvistborg")),
                          QStringLiteral("Momssats"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!TryParseInteger(konto->text()) || !m.KontoMomskode || !m.Momssats) return;
    qint64 p = 0;
    try {
        p = ParseAmount4(pris->text());
    } catch (const KvistError&) {
        p = 0;
    }
    qint64 sats = 0;
    try {
        sats = m.Momssats(m.KontoMomskode(konto->text()));
    } catch (const KvistError&) {
        sats = 0;
    }
    const qint64 netto = p - RoundHalfEven(static_cast<long double>(p) * sats / (sats + 1000000));
    pris->setText(FormatAmount4(netto));
    if (pris == txtPrisS) saetBasisraekke();
}

void TfrmVare::valutaKnap() {
    // The first few times the offer to keep prices in several currencies for every item.
    TRegIni& reg = RegIni();
    const qint64 klik = reg.readInteger(QStringLiteral("Varer"), QStringLiteral("AntalValutaKlik"), 0);
    if ((klik == 1 || klik == 3 || klik == 9 || klik == 19) &&
        m.svarer().Besked(QStringLiteral("Ønsker du at kunne oprette priser i flere valutaer på alle varer?\r"
                                         "Muligheden kan slås til/fra under Indstillinger i menuen Funktioner."),
                          btnValuta->text(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        reg.writeBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("FlerePriser"), true);
    reg.writeInteger(QStringLiteral("Varer"), QStringLiteral("AntalValutaKlik"), klik + 1);
    if (basisraekke() < 0 && (!txtPrisS->text().isEmpty() || !lblKontoNrS->text().isEmpty()))
        new QTreeWidgetItem(lwSalgspriser, {basis(), QString(), QString(), QString(), QString(), QString()});
    saetBasisraekke();
    grpSalgValuta->show();
    grpSalgPro->hide();
}

void TfrmVare::prisValgAendret() {
    const auto valgte = lwSalgspriser->selectedItems();
    btnSlet->setEnabled(valgte.size() == 1 && valgte.front()->text(0) != basis());
    btnEgenskaber->setEnabled(valgte.size() == 1);
    const QList<QAction*> pop = lwSalgspriser->actions();
    if (pop.size() == 2) {
        pop.at(0)->setEnabled(btnSlet->isEnabled());
        pop.at(1)->setEnabled(btnEgenskaber->isEnabled());
    }
}

void TfrmVare::nyPris() {
    TPrisKilde kilde{basis(), vareSomBeloeb(txtPrisS->text()), txtNavn->text(), cmbEnhed->currentText(), {}, -1};
    for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i)
        kilde.Valutaer << lwSalgspriser->topLevelItem(i)->text(0);
    TfrmPris dlg(m, kilde, false, this);
    const QStringList valutaer = m.Valutaer ? m.Valutaer() : QStringList{basis()};
    dlg.SaetValuta(valutaer.contains(QStringLiteral("EUR")) ? QStringLiteral("EUR") : valutaer.value(0));
    dlg.BeregnPris();
    if (dlg.exec() != QDialog::Accepted) return;
    const QStringList r = dlg.Raekke();
    new QTreeWidgetItem(lwSalgspriser, r);
    if (r.at(0) == basis()) {
        txtPrisS->setText(r.at(1));
        lblKontoNrS->setText(r.at(3));
    }
}

void TfrmVare::redigerPris() {
    const auto valgte = lwSalgspriser->selectedItems();
    if (valgte.size() != 1) return;
    QTreeWidgetItem* raekke = valgte.front();
    TPrisKilde kilde{basis(), vareSomBeloeb(txtPrisS->text()), txtNavn->text(), cmbEnhed->currentText(), {},
                     lwSalgspriser->indexOfTopLevelItem(raekke)};
    for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i)
        kilde.Valutaer << lwSalgspriser->topLevelItem(i)->text(0);
    TfrmPris dlg(m, kilde, true, this);
    QStringList felter;
    for (int c = 0; c < 6; ++c)
        felter << raekke->text(c);
    dlg.Indlaes(felter);
    if (dlg.exec() != QDialog::Accepted) return;
    const QStringList r = dlg.Raekke();
    for (int c = 0; c < 6; ++c)
        raekke->setText(c, r.value(c));
    if (r.at(0) == basis()) {
        txtPrisS->setText(r.at(1));
        lblKontoNrS->setText(r.at(3));
    }
}

void TfrmVare::sletPris() {
    const auto valgte = lwSalgspriser->selectedItems();
    if (valgte.size() != 1 || valgte.front()->text(0) == basis()) return;
    if (m.svarer().Besked(QStringLiteral("Ønsker du at slette prisen i valutaen %1?").arg(valgte.front()->text(0)),
                          QStringLiteral("Slet pris"), MB_YESNO | MB_ICONQUESTION) == IDYES)
        delete valgte.front();
}

void TfrmVare::opslagLeverandoer() {
    const QString nr = txtKreditorNr->text().trimmed();
    txtKreditorNr->setText(nr);
    const QString kort = m.Leverandoer && TryParseInteger(nr) ? m.Leverandoer(nr) : QString();
    if (kort.isEmpty()) {
        txbLeverandoer->clear();
        txbLeverandoer->setToolTip(QString());
        return;
    }
    visLeverandoer(kort);
}

void TfrmVare::visLeverandoer(const QString& kortlinje) {
    txtKreditorNr->setText(HentFelt(kortlinje, 0));
    const QString tekst = LeverandoerTekst(kortlinje);
    txbLeverandoer->setText(tekst);
    txbLeverandoer->setToolTip(tekst);
}

void TfrmVare::vaelgLeverandoer() {
    if (!m.VaelgLeverandoer) return;
    const std::optional<QString> kort = m.VaelgLeverandoer(this, txtKreditorNr->text().trimmed());
    if (kort) visLeverandoer(*kort);
}

void TfrmVare::vaelgStyklistevarer() {
    if (!m.Varer || !m.VaelgVarer) return;
    TVarevalg valg;
    valg.Varetype = 1;
    valg.KunVisning = true;
    const QStringList valgte = m.VaelgVarer(this, valg);
    if (valgte.isEmpty()) return;
    // Room below the current row for the rest, so no row of the bill is written over.
    const int fra = std::max(0, isgStykliste->currentRow());
    for (int i = 1; i < valgte.size(); ++i)
        isgStykliste->insertRow(fra + 1);
    nummerer(isgStykliste);
    for (int i = 0; i < valgte.size(); ++i)
        PlacerStyklistevare(fra + i, valgte.at(i));
    isgStykliste->setCurrentCell(fra, 1);
    opdaterMargin();
}

QString TfrmVare::Varenr() const {
    return BeskytCitattegn(txtNr->text());
}

TVareAendring TfrmVare::Aendring() const {
    const bool bulk = m_art == Art::Bulk;
    TVareAendring a;
    const auto tekst = [&](int felt, const QString& v) {
        if (!bulk || !v.isEmpty()) a.felter[size_t(felt)] = v;
    };
    if (!bulk) {
        a.felter[0] = Varenr();
        a.felter[1] = txtNavn->text();
    }
    tekst(2, cmbEnhed->currentText());
    tekst(3, vareSomBeloeb(txtPrisS->text()));
    tekst(4, lblKontoNrS->text());
    const auto flag = [&](QCheckBox* c, std::optional<bool>& maal) {
        if (c->checkState() != Qt::PartiallyChecked) maal = c->isChecked();
    };
    std::optional<bool> rabat;
    flag(chkNoRabat, rabat);
    if (rabat) a.felter[5] = *rabat ? QStringLiteral("1") : QStringLiteral("0");
    tekst(6, vareSomBeloeb(txtPrisK->text()));
    tekst(7, lblKontonrK->text());
    tekst(8, cmbGruppe->currentText());
    tekst(9, txtPlacering->text());
    tekst(10, txtKreditorNr->text());
    tekst(11, txtLeveringstid->text());
    tekst(12, txtMinimumsbeholdning->text());
    if (cmbKoebsValuta->currentIndex() >= 0) a.felter[13] = cmbKoebsValuta->currentText();
    if (!bulk) {
        QList<QStringList> priser;
        for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = lwSalgspriser->topLevelItem(i);
            if (r->text(0) == basis()) continue;
            QStringList felter;
            for (int c = 0; c < 6; ++c)
                felter << r->text(c);
            priser << felter;
        }
        a.felter[14] = SkrivValutapriser(priser);
    }
    const QString noter = memNoter->toPlainText();
    if (!bulk || !noter.isEmpty()) a.felter[22] = noter.isEmpty() ? QString() : SkrivKommatekst(noter.split(u'\n'));
    if (!bulk) {
        QStringList linjer;
        for (int r = 0; r < isgTekst->rowCount(); ++r) {
            QString l = celle(isgTekst, r, 1);
            l.replace(u'\r', u',').replace(u'\n', u' ');
            if (r == 0 && l.isEmpty()) continue;
            linjer << l;
        }
        a.felter[23] = linjer.isEmpty() ? QString() : SkrivKommatekst(linjer);
        a.felter[24] = QString::number(cmbStyklisteBrug->currentIndex());
        QStringList stykliste;
        for (int r = 0; r < isgStykliste->rowCount(); ++r) {
            QString nr = celle(isgStykliste, r, 1), antal = celle(isgStykliste, r, 2);
            if (nr.isEmpty()) continue;
            nr.replace(u'\r', u',').replace(u'\n', u' ');
            antal.replace(u'\r', u',').replace(u'\n', u' ');
            stykliste << nr + u',' + antal;
        }
        a.felter[25] = stykliste.isEmpty() ? QString() : SkrivKommatekst(stykliste);
        a.felter[26] = txtStregkode->text();
    }
    if (chkWebshopItem->isVisible() || chkWebshopItem->checkState() != Qt::PartiallyChecked)
        flag(chkWebshopItem, a.webshop);
    tekst(29, txtWeight->text());
    tekst(30, txtVolume->text());
    flag(chkKoeb, a.koeb);
    flag(chkSalg, a.salg);
    if (chkLagerstyring->isEnabled() || !bulk) flag(chkLagerstyring, a.lager);
    return a;
}

void TfrmVare::accept() {
    BeskedSvarer& s = m.svarer();
    const TProgramTilstand t = m.Tilstand ? m.Tilstand() : TProgramTilstand{};
    const bool redigerer = m_art == Art::Aendr || m_art == Art::Bulk;
    if (m_art != Art::Bulk) {
        txtNr->setText(Varenr());
        if (redigerer && t.NytAarTilknyttet &&
            s.Besked(QStringLiteral("Bemræk! Ændringer i ”Egenskaber” på allerede oprettede varer overføres ikke "
                                    "automatisk til det nye regnskab. Eventuelle ændringer skal derfor også foretages "
                                    "i det nye regnskab. Ønsker du at fortsætte?"),
                     QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        if (!redigerer && t.NytAarTilknyttet && m.NytAarMappe &&
            VarenrFindesINytAar(m.NytAarMappe(), txtNr->text(), true, s) &&
            s.Besked(QStringLiteral("Varenummer %1 findes allerede i det nye regnskab. Ønsker du at oprette dette "
                                    "varenummer i dette gamle regnskab?")
                         .arg(txtNr->text()),
                     QStringLiteral("Ny vare"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    const bool webshop = chkWebshopItem->checkState() == Qt::Checked;
    if (webshop && redigerer && m_art != Art::Bulk && txtNr->text().compare(m_origVarenr, Qt::CaseInsensitive) != 0 &&
        s.Besked(QStringLiteral("Når et varenr. bliver ændret på en webshopvare, vil den \"gamle\" vare blive slettet i "
                                "Norvane Webshop, og den \"ændrede\" vare bliver indlæset, som en helt ny vare. Dvs at "
                                "du skal tilknytte varen i din webshop på ny.\r\n\r\nØnsker du at fortsætte?"),
                 QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    for (QLineEdit* pris : {txtPrisK, txtPrisS})
        if (!pris->text().isEmpty()) pris->setText(vareSomBeloeb(pris->text()));
    if (m_art != Art::Bulk) {
        TVareTjek tjek{txtNr->text(), m_origVarenr, redigerer, webshop, cmbStyklisteBrug->currentIndex(), {}};
        for (int r = 0; r < isgTekst->rowCount(); ++r)
            tjek.Tekstlinjer << celle(isgTekst, r, 1);
        if (const auto fejl = TjekVare(m.Varer ? m.Varer->VareListe : QStringList(), tjek)) {
            s.Besked(fejl->Tekst, fejl->Titel, MB_OK | fejl->Ikon);
            return;
        }
    }
    QDialog::accept();
}

bool RedigerVare(QWidget* parent, TVareMiljoe& m, int indeks, bool kopi, bool bulk) {
    if (!m.Varer) return false;
    BeskedSvarer& s = m.svarer();
    const TProgramTilstand t = m.Tilstand ? m.Tilstand() : TProgramTilstand{};
    if (t.NytAarTilknyttet && !t.RegnskabAfsluttet &&
        s.Besked(kNytAarInfo, QStringLiteral("Information"), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
    const bool ny = indeks < 0 || kopi;
    if (ny && t.ForrigeAarIkkeAfsluttet &&
        s.Besked(QStringLiteral("Du er ved at skabe en ny vare. Bemærk at denne IKKE oprettes i det gamle regnskab, "
                                "som endnu ikke er afsluttet. Alternativt kan du i stedet skabe varen i det gamle "
                                "regnskab, så overføres den automatisk til det nye. Ønsker du at fortsætte?"),
                 QStringLiteral("Ny vare i nyt år"), MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    const QStringList valgte = bulk && m.ValgteLinjer ? m.ValgteLinjer() : QStringList();
    const TfrmVare::Art art = bulk ? TfrmVare::Art::Bulk
                              : kopi ? TfrmVare::Art::Kopi
                              : indeks < 0 ? TfrmVare::Art::Ny
                                           : TfrmVare::Art::Aendr;
    TfrmVare dlg(m, art, int(valgte.size()), parent);
    if (!bulk && indeks >= 0 && indeks < m.Varer->VareListe.size()) dlg.Indlaes(m.Varer->VareListe.at(indeks));
    if (dlg.exec() != QDialog::Accepted) return false;
    const TVareAendring a = dlg.Aendring();
    if (bulk) {
        GemVarerIBulk(*m.Varer, valgte, a);
    } else {
        const QString linje = GemRedigeretVare(*m.Varer, kopi ? indeks : indeks, kopi, a);
        if (ny && t.NytAarTilknyttet && m.NytAarMappe) {
            const QString nr = HentFelt(linje, 0);
            if (!VarenrFindesINytAar(m.NytAarMappe(), nr, false, s)) KopierVareTilNytAar(m.NytAarMappe(), nr, linje, s);
        }
    }
    // A group typed that the tree does not have is made, stored and carried into the next year.
    const QString gruppe = a.felter[8].value_or(QString());
    if (!gruppe.isEmpty() && m.Varegrupper && !m.Varegrupper().contains(gruppe)) {
        if (m.NyVaregruppe) m.NyVaregruppe(gruppe);
        if (t.NytAarTilknyttet && m.NytAarMappe) KopierVaregruppeTilNytAar(m.NytAarMappe(), gruppe, s);
    }
    if (m.VarerAendret) m.VarerAendret();
    if (m.IndlaesVareliste) m.IndlaesVareliste();
    return true;
}

} // namespace kvist
