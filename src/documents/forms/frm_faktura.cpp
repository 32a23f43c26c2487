#include "documents/forms/frm_faktura.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "cards_items/stock_texts.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/document_view.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/userdata.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "platform/gui/date_key.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

constexpr int kFakturaKolonner = kLinjefelter + 1; // the fixed column, then one per line field
// Line fields that cannot be entered: the computed amounts, rate, marker, owner and the item data.
bool fakturaKanIkkeIndtastes(int felt) {
    return (felt >= 7 && felt <= 12) || felt >= 14;
}

// The item-column titles when the label file has none: the first nine name the line's first nine
// fields (the tenth and eleventh, "Sag" and "Placering", are the printed table's).
const char* const kFakturaStandardtitler[11] = {"Varenr.", "Tekst", "Konto", "Antal",     "Enhed",    "Pris",
                                                "Rabat",   "Moms",  "Beløb", "Sag",       "Placering"};
// The titles of the fields after the amount: the VAT-inclusive amount repeats the amount's.
const char* const kFakturaFasteTitler[kLinjefelter] = {"", "", "", "", "", "", "", "", "", "", "", "", "",
                                                       " Sag", " Aktivitet", " Købspris", " Placering", "", ""};
const QString kFakturaSektion = QStringLiteral("Faktura");
// The units of the unit column's pick list.
const char* const kFakturaEnheder =
    "batch,bdt.,blok,byte,cl,cm,container,cylinder,dag,dl,dm,dåse,fl.,g,\"gensidigt definieret\",hektar,hg,"
    "\"hylde pakke\",karton,Kb,kg,km,kolli,konservesdåse,kort,ks.,kurv,KW,linjer,liter,\"løbende meter\",m²,m³,Mb,"
    "md.,meter,mg,minut,ml,mm,MW,opkald,\"overtids time\",palle,par,parti,pk.,rl.,rør,sats,sekund,side,stk.,sæk,"
    "taske,timer,tommer,ton,tønde,uge,år";
// The columns' widths at 96 dpi; a negative width hides a column.
const int kFakturaBredder[kLinjefelter] = {45, 170, 45, 45, 45, 64, 64, 45, 64, -1, -1, -1, -1, 32, -1, -1, -1, -1, -1};
// The fields with a picker (F9, the cell's button): item, text, account, unit and case.
bool fakturaHarVaelger(int felt) {
    return felt == 0 || felt == 1 || felt == 2 || felt == 4 || felt == 13;
}
// An arithmetic operator in a price, a leading minus not counted.
bool fakturaHarOperator(const QString& t) {
    for (int i = 0; i < t.size(); ++i)
        if (QStringLiteral("*+-/:").contains(t.at(i)) && !(i == 0 && t.at(i) == u'-')) return true;
    return false;
}

// A memo's lines as a comma text: an empty memo has no lines (not one empty line), and a
// closing line break starts no further line.
QString fakturaTekstAf(const QPlainTextEdit* m) {
    QString tekst = m->toPlainText();
    if (tekst.endsWith(u'\n')) tekst.chop(1);
    return tekst.isEmpty() ? QString() : SkrivKommatekst(tekst.split(u'\n'));
}

// The first item whose barcode (field 26) equals the text, ignoring case (FindVareVedStregkode).
int fakturaVareVedStregkode(const QStringList& vareListe, const QString& stregkode) {
    if (stregkode.trimmed().isEmpty()) return -1;
    for (int i = 0; i < vareListe.size(); ++i)
        if (LeesKommatekst(vareListe.at(i)).value(26).compare(stregkode.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool fakturaKunCifre(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

void fakturaSaetTekst(QPlainTextEdit* m, const QString& kommatekst) {
    m->setPlainText(LeesKommatekst(kommatekst).join(u'\n'));
}

} // namespace

TfrmFaktura::TfrmFaktura(TFakturaKontekst& k, int art, BeskedSvarer& svarer, QWidget* parent)
    : QDialog(parent), m_k(k), m_svarer(svarer), m_art(art) {
    setObjectName(QStringLiteral("frmFaktura"));
    setSizeGripEnabled(true);
    setMinimumSize(636, 480);
    auto* hoved = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    hoved->addLayout(top);
    auto* lblKort = new QLabel(koeb() ? QStringLiteral("Kred&itor:") : QStringLiteral("Deb&itor:"));
    txtDebKred = new QLineEdit;
    txtDebKred->setObjectName(QStringLiteral("txtDebKred"));
    txtDebKred->setMaxLength(10);
    txtDebKred->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    lblKort->setBuddy(txtDebKred);
    btnVaelg = new QPushButton(QStringLiteral("..."));
    btnVaelg->setToolTip(koeb() ? QStringLiteral("Vælg kreditor") : QStringLiteral("Vælg debitor"));
    btnVaelg->setFocusPolicy(Qt::NoFocus);
    memAdresse = new QPlainTextEdit;
    memAdresse->setTabChangesFocus(true);
    memAdresse->setMaximumHeight(90);
    top->addWidget(lblKort, 0, 0);
    // The number field shows a card number of its ten digits; the picker button keeps its size.
    txtDebKred->setMinimumWidth(txtDebKred->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    btnVaelg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* kortRaekke = new QHBoxLayout;
    kortRaekke->addWidget(txtDebKred, 1);
    kortRaekke->addWidget(btnVaelg);
    top->addLayout(kortRaekke, 0, 1);
    top->addWidget(memAdresse, 1, 0, 3, 2);

    auto datoFelt = [&](const char* navn) {
        auto* d = new QDateEdit;
        d->setObjectName(QString::fromLatin1(navn));
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        // "d" today, "g" yesterday; a date typed after a click or Tab.
        InstallerDatoGenvej(d);
        return d;
    };
    dtpDato = datoFelt("dtpDato");
    dtpForfald = datoFelt("dtpForfald");
    cmbValuta = new QComboBox;
    cmbValuta->setObjectName(QStringLiteral("cmbValuta"));
    cmbSprog = new QComboBox;
    cmbSprog->setObjectName(QStringLiteral("cmbSprog"));
    // The label languages, in the order of their label sets.
    cmbSprog->addItems(LeesKommatekst(HentSprogliste(EtiketFil())));
    txtKredFakNr = new QLineEdit;
    txtKredFakNr->setObjectName(QStringLiteral("txtKredFakNr"));
    txtKredFakNr->setMaxLength(10);
    txtKredFakNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    // Fields show their whole content: a date, a ten-digit voucher number, a 13-digit EAN.
    const QFontMetrics fm = fontMetrics();
    const int cifre10 = fm.horizontalAdvance(QStringLiteral("0000000000")) + 16;
    const int cifre13 = fm.horizontalAdvance(QStringLiteral("0000000000000")) + 16;
    txtKredFakNr->setMinimumWidth(cifre10);
    for (QDateEdit* d : {dtpDato, dtpForfald})
        d->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00-00-00000")) + 40);

    // The header's pages: the basic data, the user fields and the freight.
    pagHoved = new QTabWidget;
    pagHoved->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(pagHoved, 0, 2, 4, 1);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(2, 2);
    auto* basis = new QWidget;
    basis->setObjectName(QStringLiteral("tabBasis"));
    auto* bg = new QGridLayout(basis);
    auto felt = [&](QGridLayout* g, const QString& titel, QWidget* w, int r, int c) {
        auto* l = new QLabel(titel);
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1);
        return l;
    };
    felt(bg, QStringLiteral("&Dato:"), dtpDato, 0, 0);
    felt(bg, QStringLiteral("&Valuta:"), cmbValuta, 1, 0);
    lblForfald = felt(bg, QStringLiteral("Forfa&ldsdato:"), dtpForfald, 2, 0);
    lblKredFakNr = felt(bg, QStringLiteral("Kredi&tors bilagsnr.:"), txtKredFakNr, 3, 0);
    memLevAdr = new QPlainTextEdit;
    memLevAdr->setObjectName(QStringLiteral("memLevAdr"));
    memLevAdr->setTabChangesFocus(true);
    memLevAdr->setMaximumHeight(70);
    auto* lblLevAdr = new QLabel(QStringLiteral("Leverin&gsadresse:"));
    lblLevAdr->setBuddy(memLevAdr);
    bg->addWidget(lblLevAdr, 0, 2);
    bg->addWidget(memLevAdr, 1, 2, 3, 1);
    bg->setColumnStretch(2, 1);
    pagHoved->addTab(basis, QStringLiteral("B&asisoplysninger"));

    auto* bruger = new QWidget;
    bruger->setObjectName(QStringLiteral("tabBrugerfelter"));
    auto* brugerfelter = new QGridLayout(bruger);
    for (int i = 0; i < 6; ++i) {
        txtEx[i] = new QLineEdit;
        txtEx[i]->setObjectName(QStringLiteral("txtEx%1").arg(i + 1));
        txtEx[i]->setMinimumWidth(cifre13);
        auto* l = new QLabel;
        lblEx[i] = l;
        l->setObjectName(QStringLiteral("lblEx%1").arg(i + 1));
        l->setBuddy(txtEx[i]);
        if (i < 2) l->setToolTip(QStringLiteral("Klik for feltnavn"));
        brugerfelter->addWidget(l, i % 3, (i / 3) * 2);
        brugerfelter->addWidget(txtEx[i], i % 3, (i / 3) * 2 + 1);
    }
    brugerfelter->setColumnStretch(1, 1);
    brugerfelter->setColumnStretch(3, 1);
    pagHoved->addTab(bruger, QStringLiteral("Bruger&felter"));

    auto* fragt = new QWidget;
    fragt->setObjectName(QStringLiteral("tabFragt"));
    auto* fg = new QGridLayout(fragt);
    lblVaegt = new QLabel(QStringLiteral("0,000"));
    lblVaegt->setObjectName(QStringLiteral("lblWeightValue"));
    lblRumfang = new QLabel(QStringLiteral("0,000"));
    lblRumfang->setObjectName(QStringLiteral("lblVolumeValue"));
    fg->addWidget(new QLabel(QStringLiteral("Vægt:")), 0, 0);
    fg->addWidget(lblVaegt, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Rumfang:")), 1, 0);
    fg->addWidget(lblRumfang, 1, 1);
    fg->setColumnStretch(2, 1);
    fg->setRowStretch(2, 1);
    pagHoved->addTab(fragt, QStringLiteral("Frag&toplysninger"));
    connect(pagHoved, &QTabWidget::currentChanged, this, [this, fragt](int) {
        if (pagHoved->currentWidget() == fragt) BeregnTotaler();
    });
    txtEmail = new QLineEdit;
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    chkEmail = new QCheckBox(QStringLiteral("&E-mail til:"));
    if (!koeb()) {
        txtKredFakNr->hide();
        lblKredFakNr->hide();
    }

    // The bar above the grid: its caption, the amount column's note and, at its right end, the
    // line information.
    auto* varer = new QLabel(QStringLiteral("Va&rer"));
    auto* vareinfo = new QHBoxLayout;
    hoved->addLayout(vareinfo);
    vareinfo->addWidget(varer);
    isgVarer = new TImpStringgrid;
    isgVarer->setObjectName(QStringLiteral("isgVarer"));
    isgVarer->setColCount(kFakturaKolonner);
    isgVarer->setRowCount(2);
    for (int f = 0; f < kLinjefelter; ++f) {
        isgVarer->setCells(f + 1, 0, QString::fromUtf8(kFakturaFasteTitler[f]));
        isgVarer->setColWidths(f + 1, kFakturaBredder[f]);
        if (f == 5 || f == 6 || f == 7 || f == 8 || f == 9) isgVarer->Column(f + 1).setAlignment(TAlignment::taRightJustify);
        if (fakturaKanIkkeIndtastes(f)) isgVarer->Column(f + 1).setReadOnly(true);
        if (fakturaHarVaelger(f)) isgVarer->Column(f + 1).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    }
    isgVarer->OnElippsisclicked = [this](TImpStringgrid*, int, int) { VaelgICelle(); };
    isgVarer->setColWidths(0, 12);
    // Set once, before the settings' widths: the rows grow with the screen's resolution.
    skalerRaekkehoejde();
    varer->setBuddy(isgVarer);
    hoved->addWidget(isgVarer, 1);
    lblMomsInfo = new QLabel;
    lblMomsInfo->setObjectName(QStringLiteral("lblMomsInfo"));
    lblVareInfo = new QLabel;
    lblVareInfo->setObjectName(QStringLiteral("lblVareInfo"));
    // A click turns the line information bold, or plain again.
    lblVareInfo->installEventFilter(this);
    vareinfo->addSpacing(12);
    vareinfo->addWidget(lblMomsInfo);
    vareinfo->addStretch(1);
    vareinfo->addWidget(lblVareInfo);
    lblVareInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The lines grid's pop-up menu; its keys work in the grid and its cell editor.
    popVarer = new QMenu(this);
    popVarer->setObjectName(QStringLiteral("popVarer"));
    const auto handling = [this](const char* navn, const QString& tekst, const QKeySequence& tast) {
        QAction* a = popVarer->addAction(tekst);
        a->setObjectName(QString::fromLatin1(navn));
        if (!tast.isEmpty()) {
            a->setShortcut(tast);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            isgVarer->addAction(a);
        }
        return a;
    };
    actVaelg = handling("actVaelg", QStringLiteral("Vare..."), QKeySequence(Qt::Key_F9));
    connect(actVaelg, &QAction::triggered, this, &TfrmFaktura::VaelgICelle);
    QAction* vaelgStreg = popVarer->addSeparator();
    connect(actVaelg, &QAction::changed, this, [this, vaelgStreg] { vaelgStreg->setVisible(actVaelg->isVisible()); });
    actNyLinie = handling("actNyLinie", QStringLiteral("Ny linie"), QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actNyLinie, &QAction::triggered, this, &TfrmFaktura::nyLinje);
    actIndsaetLinie = handling("actIndsaetLinie", QStringLiteral("Indsæt linie"), QKeySequence(Qt::Key_Insert));
    // The menu names the key as the keyboard does ("Insert"), not by Qt's short form.
    actIndsaetLinie->setText(actIndsaetLinie->text() + QStringLiteral("\tInsert"));
    connect(actIndsaetLinie, &QAction::triggered, this, &TfrmFaktura::indsaetLinje);
    actSletLinie = handling("actSletLinie", QStringLiteral("Slet linie"), QKeySequence(Qt::Key_F4));
    connect(actSletLinie, &QAction::triggered, this, [this] { sletLinje(isgVarer->Row()); });
    actStregkodeopslag = popVarer->addAction(QStringLiteral("Lav opslag på stregkode"));
    actStregkodeopslag->setObjectName(QStringLiteral("actStregkodeopslag"));
    actStregkodeopslag->setCheckable(true);
    actStregkodeopslag->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));
    addAction(actStregkodeopslag);
    connect(actStregkodeopslag, &QAction::toggled, this, [this](bool til) { SaetStregkodeopslag(til); });
    actInklMoms = handling("actInklMoms", QStringLiteral("Angiv beløb inkl. moms"), QKeySequence());
    actInklMoms->setCheckable(true);
    connect(actInklMoms, &QAction::toggled, this, [this](bool til) { VisInklMoms(til); });
    actFratraekMoms =
        handling("actFratraekMoms", QStringLiteral("Fratræk moms"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_M));
    connect(actFratraekMoms, &QAction::triggered, this, [this] { FratraekMoms(); });
    popRedigerstandardtekster = handling("popRedigerstandardtekster", QStringLiteral("Rediger standardtekster..."),
                                         QKeySequence());
    popRedigerstandardtekster->setVisible(bool(m_k.RedigerStandardtekster));
    connect(popRedigerstandardtekster, &QAction::triggered, this, [this] {
        if (m_k.RedigerStandardtekster) m_k.RedigerStandardtekster(this);
    });
    if (m_k.Lommeregner) popVarer->addAction(m_k.Lommeregner);
    connect(popVarer, &QMenu::aboutToShow, this, [this] {
        opdaterVaelg();
        // The text column's pick list holds the set's standard texts: with none there is nothing
        // to choose, and the entry is off.
        if (isgVarer->Col() - 1 == 1 && (!m_k.Standardtekster || m_k.Standardtekster().isEmpty()))
            actVaelg->setEnabled(false);
    });
    isgVarer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(isgVarer, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A right click picks the cell under the mouse first.
        VaelgCelleVedMus(isgVarer, p.x(), p.y());
        popVarer->popup(isgVarer->viewport()->mapToGlobal(p));
    });

    auto* bund = new QHBoxLayout;
    hoved->addLayout(bund);
    auto* handlinger = new QGridLayout;
    bund->addLayout(handlinger);
    chkUdskriv = new QCheckBox(QStringLiteral("&Udskriv, antal:"));
    cmbAntal = new QComboBox;
    for (int i = 1; i <= 9; ++i)
        cmbAntal->addItem(QString::number(i));
    chkBogfoer = new QCheckBox(QStringLiteral("&Bogfør"));
    chkBogfoer->setObjectName(QStringLiteral("chkBogfoer"));
    chkElektronisk = new QCheckBox(QStringLiteral("Lav elektroni&sk"));
    chkElektronisk->setObjectName(QStringLiteral("chkElektronisk"));
    btnKonverter = new QPushButton(QStringLiteral("Konvertér til ordre/faktura"));
    btnKonverter->hide();
    panKontant = new QWidget;
    panKontant->setObjectName(QStringLiteral("panKontant"));
    auto* kontant = new QHBoxLayout(panKontant);
    kontant->setContentsMargins(0, 0, 0, 0);
    chkKontantSalg = new QCheckBox(QStringLiteral("&Kontant, konto:"));
    chkKontantSalg->setObjectName(QStringLiteral("chkKontantSalg"));
    txtKontantKonto = new QLineEdit;
    txtKontantKonto->setObjectName(QStringLiteral("txtKontantKonto"));
    txtKontantKonto->setReadOnly(true);
    txtKontantKonto->setMaximumWidth(80);
    btnKontantKonto = new QPushButton(QStringLiteral("..."));
    btnKontantKonto->setToolTip(QStringLiteral("Vælg konto"));
    btnKontantKonto->setAutoDefault(false);
    kontant->addWidget(chkKontantSalg);
    kontant->addWidget(txtKontantKonto);
    kontant->addWidget(btnKontantKonto);
    handlinger->addWidget(chkUdskriv, 0, 0);
    handlinger->addWidget(cmbAntal, 0, 1);
    handlinger->addWidget(chkBogfoer, 1, 0);
    handlinger->addWidget(chkElektronisk, 1, 1);
    handlinger->addWidget(panKontant, 2, 0, 1, 2);
    // A credit note's offset invoice, in the cash sale's place (never both).
    panModsvarer = new QWidget;
    panModsvarer->setObjectName(QStringLiteral("panModsvarer"));
    auto* modsvar = new QHBoxLayout(panModsvarer);
    modsvar->setContentsMargins(0, 0, 0, 0);
    auto* lblModsvarer = new QLabel(QStringLiteral(", &modsvar faktura:"));
    cmbModsvarer = new QComboBox;
    cmbModsvarer->setObjectName(QStringLiteral("cmbModsvarer"));
    cmbModsvarer->setMinimumContentsLength(14);
    lblModsvarer->setBuddy(cmbModsvarer);
    btnVareliste = new QPushButton(QStringLiteral("Hent vareliste"));
    btnVareliste->setObjectName(QStringLiteral("btnVareliste"));
    btnVareliste->setAutoDefault(false);
    modsvar->addWidget(lblModsvarer);
    modsvar->addWidget(cmbModsvarer, 1);
    modsvar->addWidget(btnVareliste);
    panModsvarer->hide();
    handlinger->addWidget(panModsvarer, 2, 0, 1, 2);
    handlinger->addWidget(btnKonverter, 3, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("&Note:"));
    memNote = new QPlainTextEdit;
    memNote->setTabChangesFocus(true);
    memNote->setMaximumHeight(70);
    note->setBuddy(memNote);
    handlinger->addWidget(note, 4, 0);
    handlinger->addWidget(memNote, 5, 0, 1, 2);
    handlinger->addWidget(chkEmail, 8, 0);
    handlinger->addWidget(txtEmail, 8, 1);
    auto* lblSprog = new QLabel(QStringLiteral("S&prog:"));
    lblSprog->setBuddy(cmbSprog);
    handlinger->addWidget(lblSprog, 9, 0);
    handlinger->addWidget(cmbSprog, 9, 1);
    // The rate of a document in another currency than the base currency.
    lblKurs = new QLabel;
    lblKurs->setObjectName(QStringLiteral("lblKurs"));
    lblKurs->hide();
    handlinger->addWidget(lblKurs, 10, 0, 1, 2);
    auto* lblListe = new QLabel(QStringLiteral("EU-salg uden &moms:"));
    cmbListe = new QComboBox;
    cmbListe->setObjectName(QStringLiteral("cmbListe"));
    cmbListe->addItems({QStringLiteral("Nej"), QStringLiteral("EU-leverancer varer"),
                        QStringLiteral("EU-leverancer ydelser"), QStringLiteral("EU-trekantshandel")});
    lblListe->setBuddy(cmbListe);
    handlinger->addWidget(lblListe, 6, 0);
    handlinger->addWidget(cmbListe, 6, 1);
    chkRykkerstyring = new QCheckBox(QStringLiteral("Rykkerstyring"));
    chkRykkerstyring->setChecked(true);
    handlinger->addWidget(chkRykkerstyring, 7, 0, 1, 2);
    if (koeb()) {
        lblListe->hide();
        cmbListe->hide();
    }
    if (m_art != 0) chkRykkerstyring->hide();

    auto tal = [](QLabel*& l, const QString& tekst) {
        l = new QLabel(tekst);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // The side grid under its caption bar; the button beside the caption shows or hides it.
    auto* side = new QVBoxLayout;
    bund->addLayout(side);
    auto* sidetop = new QHBoxLayout;
    txbRykkerstatus = new QLabel;
    QFont fedTitel = txbRykkerstatus->font();
    fedTitel.setBold(true);
    txbRykkerstatus->setFont(fedTitel);
    btnVisSkjul = new QToolButton;
    btnVisSkjul->setObjectName(QStringLiteral("btnVisSkjul"));
    btnVisSkjul->setText(QStringLiteral("Skjul"));
    btnVisSkjul->setToolTip(QStringLiteral("Skjul"));
    btnVisSkjul->setFocusPolicy(Qt::NoFocus);
    sidetop->addWidget(txbRykkerstatus, 1);
    sidetop->addWidget(btnVisSkjul);
    side->addLayout(sidetop);
    isgRykker = new QTableWidget(4, 2);
    isgRykker->setObjectName(QStringLiteral("isgRykker"));
    isgRykker->horizontalHeader()->hide();
    isgRykker->verticalHeader()->hide();
    isgRykker->setColumnWidth(0, 110);
    isgRykker->horizontalHeader()->setStretchLastSection(true);
    isgRykker->setMaximumHeight(4 * isgRykker->verticalHeader()->defaultSectionSize() + 4);
    isgRykker->setTabKeyNavigation(false);
    for (int r = 0; r < 4; ++r) {
        auto* titel = new QTableWidgetItem;
        titel->setFlags(Qt::ItemIsEnabled);
        titel->setBackground(palette().button());
        isgRykker->setItem(r, 0, titel);
        isgRykker->setItem(r, 1, new QTableWidgetItem);
    }
    side->addWidget(isgRykker);
    side->addStretch(1);

    auto* totaler = new QGridLayout;
    bund->addLayout(totaler);
    tal(lblNetto, QStringLiteral("0,00"));
    tal(lblMoms, QStringLiteral("0,00"));
    tal(lblBrutto, QStringLiteral("0,00"));
    QFont fed = lblBrutto->font();
    fed.setBold(true);
    lblBrutto->setFont(fed);
    totaler->addWidget(new QLabel(QStringLiteral("Nettobeløb:")), 0, 0);
    totaler->addWidget(lblNetto, 0, 1);
    lblMomsT = new QLabel(QStringLiteral("Moms:"));
    totaler->addWidget(lblMomsT, 1, 0);
    totaler->addWidget(lblMoms, 1, 1);
    lblBruttoT = new QLabel(QStringLiteral("I alt:"));
    lblBruttoT->setObjectName(QStringLiteral("lblBruttoT"));
    lblBruttoT->setFont(fed);
    totaler->addWidget(lblBruttoT, 2, 0);
    totaler->addWidget(lblBrutto, 2, 1);
    btnOK = new QPushButton(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnnuller = new QPushButton(QStringLiteral("Annuller"));
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    // The cancel button: Esc anywhere in the window, a cell of the grid included, unless a pick
    // list of the grid is open (which Esc closes).
    btnAnnuller->setShortcut(QKeySequence(Qt::Key_Escape));
    btnOK->setAutoDefault(false);
    btnAnnuller->setAutoDefault(false);
    // A posted document's open amount.
    lblSaldoT = new QLabel(QStringLiteral("Saldo:"));
    lblSaldoT->setFont(fed);
    tal(lblSaldo, QStringLiteral("0,00"));
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    lblSaldo->setFont(fed);
    lblSaldoT->hide();
    lblSaldo->hide();
    totaler->addWidget(lblSaldoT, 3, 0);
    totaler->addWidget(lblSaldo, 3, 1);
    totaler->setRowStretch(4, 1);
    totaler->addWidget(btnOK, 5, 0);
    totaler->addWidget(btnAnnuller, 5, 1);

    // Currencies in sorted order, the base currency chosen.
    const QString basisvaluta = m_k.Ordre && !m_k.Ordre->Linjer.Basisvaluta.isEmpty() ? m_k.Ordre->Linjer.Basisvaluta
                                                                                      : QStringLiteral("DKK");
    QStringList valutaer = m_k.Ordre ? m_k.Ordre->Valutaer : QStringList();
    if (valutaer.isEmpty()) valutaer.append(basisvaluta);
    valutaer.sort(Qt::CaseInsensitive);
    cmbValuta->addItems(valutaer);
    cmbValuta->setCurrentIndex(std::max(0, cmbValuta->findText(basisvaluta)));
    dtpDato->setDate(SerialToQDate(idag()));
    dtpForfald->setDate(SerialToQDate(idag() + 14));

    connect(btnOK, &QPushButton::clicked, this, &TfrmFaktura::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVaelg, &QPushButton::clicked, this, [this] {
        const QString kort = VaelgKortTilBilag();
        if (!kort.isEmpty()) IndsaetKort(kort, 0);
    });
    connect(btnKonverter, &QPushButton::clicked, this, &TfrmFaktura::Konverter);
    connect(btnVareliste, &QPushButton::clicked, this, &TfrmFaktura::HentVareliste);
    // A typed number is looked up on Enter, or when the field is left after typing: leaving it
    // untouched keeps the document's own address, delivery address and user fields.
    connect(txtDebKred, &QLineEdit::textEdited, this, [this] { m_kortnrAendret = true; });
    connect(txtDebKred, &QLineEdit::returnPressed, this, [this] { HentKort(); });
    connect(txtDebKred, &QLineEdit::editingFinished, this, [this] {
        if (m_kortnrAendret) HentKort();
    });
    connect(cmbValuta, &QComboBox::currentTextChanged, this, [this](const QString& v) {
        if (m_bogfoert || !m_k.Ordre || !m_k.Ordre->Linjer.HentKurs) return;
        const double kurs = m_k.Ordre->Linjer.HentKurs(v);
        if (kurs > 0) m_kurs = kurs;
        visKurs();
    });
    connect(dtpDato, &QDateEdit::dateChanged, this, [this] {
        if (!m_bogfoert && !m_gruppesektion.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
            dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
    });
    txtDebKred->installEventFilter(this);
    // The address memos show all their lines as their hint.
    for (QPlainTextEdit* m : {memAdresse, memLevAdr})
        connect(m, &QPlainTextEdit::textChanged, this, [m] { opdaterMemoHint(m); });
    opsaetSidegitterEditor();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ny) {
        if (ny && isAncestorOf(ny)) opdaterStandardknap(ny);
    });
    // F1: the help of the document kind, or of the side grid.
    auto* actHjaelp = new QAction(this);
    actHjaelp->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(actHjaelp);
    connect(actHjaelp, &QAction::triggered, this, [this] {
        if (m_k.Hjaelp) m_k.Hjaelp(HjaelpeEmne());
    });
    isgVarer->OnSelectCell = [this](int col, int row, bool& kan) {
        if (col >= 1 && fakturaKanIkkeIndtastes(col - 1)) {
            kan = false;
            return;
        }
        forladerCelle(isgVarer->Col(), isgVarer->Row());
        if (col == 1) m_celleVarenr = isgVarer->Cells(1, row);
        if (col == 4) m_celleAntal = isgVarer->Cells(4, row);
        if (col == 2) m_celleTekst = isgVarer->Cells(2, row);
        VisLinjeInfo(row);
        opdaterVaelg(col);
    };
    isgVarer->OnKeyDown = [this](int& key, Qt::KeyboardModifiers mods) { gridTast(key, mods); };
    // A quantity typed as digits is checked against the stock as it is typed; in an open pick
    // list the entry that begins with the typed text is highlighted.
    isgVarer->OnKeyUp = [this](int& key, Qt::KeyboardModifiers) {
        // Up and Down move the highlight themselves.
        if (key != Qt::Key_Up && key != Qt::Key_Down) fremhaevICelleliste();
        if (isgVarer->Col() - 1 != 3 || !isgVarer->InplaceEditor()) return;
        const QString antal = isgVarer->InplaceEditor()->text().trimmed();
        if (fakturaKunCifre(antal)) CheckItemQtyStatus(isgVarer->Row(), antal);
    };
    isgVarer->OnKeyPress = [this](QChar& c) {
        const int felt = isgVarer->Col() - 1;
        // The account column takes digits; a letter is an account's shortcut, a blank nothing.
        if (felt == 2 && !m_bogfoert && c.unicode() >= 32 && !(c >= u'0' && c <= u'9')) {
            if (c != u' ') kontoGenvej(c);
            c = QChar();
            return;
        }
        // What may be typed in the figures: digits, and per column the sign, separators, the
        // percent of a discount and one operator of a price expression.
        if (c.unicode() >= 32 && !(c >= u'0' && c <= u'9')) {
            bool tillad = true;
            if (felt == 3) {
                tillad = c == u'-' || c == DecimalSeparator;
            } else if (felt == 5) {
                QString tekst = isgVarer->InplaceEditor() ? isgVarer->InplaceEditor()->text() : isgVarer->Cells(6, isgVarer->Row());
                if (isgVarer->InplaceEditor() && isgVarer->InplaceEditor()->hasSelectedText())
                    tekst.remove(isgVarer->InplaceEditor()->selectionStart(), isgVarer->InplaceEditor()->selectedText().size());
                tillad = c == DecimalSeparator || c == ThousandSeparator ||
                         (QStringLiteral("*+-/:").contains(c) && !fakturaHarOperator(tekst));
            } else if (felt == 6) {
                tillad = c == u'%' || c == DecimalSeparator;
            } else if (felt == 7 || felt == 8) {
                tillad = c == u'-' || c == DecimalSeparator || c == ThousandSeparator;
            }
            if (!tillad) {
                c = QChar();
                return;
            }
        }
        if (c.unicode() >= 32 || c == QChar(8) || c == QChar(22) || c == QChar(24) || c == QChar(26)) {
            if (felt != 1 && felt != 4) m_linjerAendret = true;
        }
    };
    isgVarer->installEventFilter(this);
    isgVarer->viewport()->installEventFilter(this);
    // The focus leaving the grid for another control of this window (not for its pick list, its
    // pop-up menu or a message, which are windows of their own or belong to the grid's work).
    m_fokusskift = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* gammel, QWidget* ny) {
        const auto iGitter = [this](QWidget* w) { return w && (w == isgVarer || isgVarer->isAncestorOf(w)); };
        if (iGitter(gammel) && ny && !iGitter(ny) && ny != lstCelleliste && isAncestorOf(ny)) forladerGitter();
    });

    // The cell pick list: shown under the cell; Up and Down move in it, Enter or a click takes an
    // entry, Esc closes it.
    lstCelleliste = new QListWidget(this);
    lstCelleliste->setObjectName(QStringLiteral("lstCelleliste"));
    lstCelleliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCelleliste->hide();
    lstCelleliste->installEventFilter(this);
    connect(lstCelleliste, &QListWidget::itemClicked, this, [this] { vaelgFraCelleliste(); });

    connect(btnVisSkjul, &QToolButton::clicked, this, [this] { VisDaekningsbidrag(!isgRykker->isVisible()); });
    connect(isgRykker, &QTableWidget::currentCellChanged, this, [this](int row, int col, int forrigeRaekke, int) {
        if (forrigeRaekke >= 0 && forrigeRaekke != row) tjekRykkerCelle(forrigeRaekke);
        if (col == 0 && row >= 0) isgRykker->setCurrentCell(row, 1);
    });
    connect(btnKontantKonto, &QPushButton::clicked, this, [this] {
        if (m_k.Ordre && m_k.Ordre->Linjer.Kontoplanen)
            VaelgKontoTilFelt(this, *m_k.Ordre->Linjer.Kontoplanen, false, txtKontantKonto, ktDriftStatus);
    });

    // The window's settings as the user left them.
    TRegIni& reg = RegIni();
    const int hoejde = int(reg.readInteger(kFakturaSektion, QStringLiteral("Height"), 0));
    const int bredde = int(reg.readInteger(kFakturaSektion, QStringLiteral("Width"), 0));
    saetVinduesstoerrelse(hoejde, bredde);
    chkUdskriv->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Udskriv"), false));
    const int antal = int(reg.readInteger(kFakturaSektion, QStringLiteral("Antal"), 1));
    cmbAntal->setCurrentIndex(antal >= 0 && antal < cmbAntal->count() ? antal : 1);
    chkEmail->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Email"), false));
    // Printing and mail are offered where the window gives their output.
    chkUdskriv->setEnabled(bool(m_k.VisUdskriftsdialog) && bool(m_k.UdskrivBilag));
    cmbAntal->setEnabled(chkUdskriv->isEnabled());
    chkEmail->setEnabled(bool(m_k.MailBilag));
    // The e-invoice of the stored document, where the window makes them.
    chkElektronisk->setEnabled(bool(m_k.LavElektroniskBilag));
    chkElektronisk->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Elektronisk"), false));
    chkBogfoer->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Bogfoer"), false));
    chkKontantSalg->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Kontant"), false));
    txtKontantKonto->setText(reg.readString(kFakturaSektion, QStringLiteral("KontantKonto"), QStringLiteral("58200")));
    for (int f = 0; f < kLinjefelter; ++f) {
        const int b = int(reg.readInteger(kFakturaSektion, QStringLiteral("VareKol%1").arg(f), standardbredde(f)));
        isgVarer->setColWidths(f + 1, b);
    }
    // Hidden fields stay hidden whatever the settings say; a set without VAT has no VAT column.
    for (int f : {9, 10, 11, 12, 14, 15, 16, 17, 18})
        isgVarer->setColWidths(f + 1, -1);
    if (ingenMoms()) isgVarer->setColWidths(8, -1);
    SaetKolonnetitler();
    // A width the user never set shows its title whole in this window's font.
    for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}) {
        const int k = f + 1;
        if (isgVarer->ColWidths(k) <= 0 || reg.valueExists(kFakturaSektion, QStringLiteral("VareKol%1").arg(f)))
            continue;
        const int titel = isgVarer->fontMetrics().horizontalAdvance(isgVarer->Cells(k, 0)) + 8;
        if (isgVarer->ColWidths(k) < titel) isgVarer->setColWidths(k, titel);
    }
    // A new document shows amounts including VAT when the set says so.
    actInklMoms->setChecked(m_k.Ordre && m_k.Ordre->FakturaInklMoms);
    VisInklMoms(actInklMoms->isChecked());
    VisFeltnavne();
    // A click on a user-field label names the fields (watched once the window is built).
    for (QLabel* l : lblEx)
        l->installEventFilter(this);
    m_skjulDaekningsbidrag = reg.readBool(kFakturaSektion, QStringLiteral("SkjulDaekBD"), false);
    actStregkodeopslag->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Stregkodeopslag"), false));
    opdaterTitel();
}

TfrmFaktura::~TfrmFaktura() {
    // Closing moves the focus out of the card number; nothing is looked up then.
    disconnect(txtDebKred, nullptr, this, nullptr);
    disconnect(m_fokusskift);
}

double TfrmFaktura::idag() const {
    return m_k.Ordre && m_k.Ordre->Idag != 0 ? m_k.Ordre->Idag : QDateToSerial(QDate::currentDate());
}

double TfrmFaktura::dato(QDateEdit* d) const {
    return QDateToSerial(d->date());
}

int TfrmFaktura::kortIndeks(const QString& kortnr) const {
    if (!m_k.Ordre || !m_k.Ordre->KortListe || kortnr.trimmed().isEmpty()) return -1;
    const QStringList& liste = *m_k.Ordre->KortListe;
    for (int i = 0; i < liste.size(); ++i)
        if (HentFoersteFelt(liste.at(i)) == kortnr.trimmed()) return i;
    return -1;
}

QString TfrmFaktura::VaelgKortTilBilag() {
    return m_k.VaelgKort ? m_k.VaelgKort(koeb(), txtDebKred->text(), this) : QString();
}

int TfrmFaktura::VaelgVareTilLinje(const QString& tekst) {
    if (m_k.VaelgVare) return m_k.VaelgVare(tekst, koeb(), this);
    if (!m_k.Ordre || !m_k.Ordre->Linjer.VareListe || tekst.trimmed().isEmpty()) return -1;
    return FindVare(*m_k.Ordre->Linjer.VareListe, tekst.trimmed());
}

int TfrmFaktura::kortfelt(int nr) const {
    if (m_k.Kortfelt) return m_k.Kortfelt(nr);
    return DatabladFelt(int(StrToInt64Lenient(LaesIndstillingTekst(RegIni(), QStringLiteral("KarFelt%1").arg(nr)))));
}

bool TfrmFaktura::HentKort() {
    const QString nr = txtDebKred->text().trimmed();
    const int i = kortIndeks(nr);
    if (i < 0) return false;
    IndsaetKort(m_k.Ordre->KortListe->at(i), 0);
    m_kortnrAendret = false;
    return true;
}

void TfrmFaktura::IndsaetKort(const QString& kortlinje, int mode) {
    const QStringList f = KortFelter(kortlinje);
    if (mode == 1) {
        memLevAdr->setPlainText(KortAdresseblok(f).join(u'\n'));
        return;
    }
    // A card that is both debtor and creditor keeps its delivery address off purchase documents.
    if (!(koeb() && f.at(21) == QStringLiteral("1") && f.at(22) == QStringLiteral("1")))
        fakturaSaetTekst(memLevAdr, f.at(17));
    txtDebKred->setText(f.at(0));
    m_kortnrAendret = false;
    memAdresse->setPlainText(KortAdresseblok(f).join(u'\n'));
    // The user fields the settings map to a card field take that field of the card.
    for (int n = 1; n <= 6; ++n) {
        const int felt = kortfelt(n);
        if (felt >= 0 && felt < f.size()) txtEx[n - 1]->setText(f.at(felt));
    }
    // A purchase invoice is paid to the supplier's bank account.
    if (m_art == 2 && !f.at(15).isEmpty()) isgRykker->item(2, 1)->setText(f.at(15));
    if (!f.at(8).isEmpty() || m_iModtagerloekke) txtEmail->setText(f.at(8));
    m_gruppesektion = koeb() ? QStringLiteral("KredGrp\\") + f.at(11) : QStringLiteral("DebGrp\\") + f.at(10);
    saetDebKredNr(f);
    if (m_eksisterende || !m_k.Ordre || !m_k.Ordre->Ini) return;
    const TIniStrList& ini = *m_k.Ordre->Ini;
    const QString valuta = ini.ReadString(m_gruppesektion, QStringLiteral("Valuta"), cmbValuta->currentText());
    const int v = cmbValuta->findText(valuta);
    cmbValuta->setCurrentIndex(v);
    const int sprog = HentSprogkode(ini, m_gruppesektion);
    if (sprog < cmbSprog->count()) cmbSprog->setCurrentIndex(sprog);
    if (!koeb()) {
        const int liste = int(ini.ReadInteger(m_gruppesektion, QStringLiteral("Liste"), 0));
        cmbListe->setCurrentIndex(liste >= 0 && liste < cmbListe->count() ? liste : 0);
    }
    dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(ini, m_gruppesektion, dato(dtpDato))));
    if ((m_art == 0 || m_art == 12) && !m_iModtagerloekke) {
        const bool laast = f.at(28) == QStringLiteral("1");
        if (laast)
            m_svarer.Besked(QStringLiteral("Debitoren er låst for fakturering."), QStringLiteral("Advarsel"),
                            MB_OK | MB_ICONWARNING);
        btnOK->setEnabled(!laast && !m_k.NytAarMangler);
    }
}

void TfrmFaktura::opdaterTitel() {
    TFakturaListe tom;
    TFakturaListe& salg = m_k.Ordre && m_k.Ordre->Salgsbilag ? *m_k.Ordre->Salgsbilag : tom;
    TFakturaListe& koebListe = m_k.Ordre && m_k.Ordre->Koebsbilag ? *m_k.Ordre->Koebsbilag : tom;
    const qint64 n = m_k.NaesteFakturanr ? m_k.NaesteFakturanr(m_art)
                                         : qint64(HoejesteFakturanr(koeb() ? koebListe : salg)) + 1;
    qint32 i = m_bilagsId;
    if (!m_eksisterende && m_k.Ordre) {
        try {
            i = NaesteBilagId(m_art, m_k.Ordre->Mappe, m_k.Ordre->NytAarMappe, koeb() ? koebListe : salg);
        } catch (const KvistError&) {
        }
    }
    const QString fakturadel = QStringLiteral("%1 nr. %2*").arg(koeb() ? QStringLiteral("købsfaktura")
                                                                      : QStringLiteral("salgsfaktura"))
                                   .arg(n);
    QString t;
    switch (m_art) {
    case 0:
    case 2:
        if (m_bogfoert)
            t = QStringLiteral("%1 nr. %2 - Ordrenr. %3")
                    .arg(m_art == 0 ? QStringLiteral("Salgsfaktura") : QStringLiteral("Købsfaktura"))
                    .arg(m_fakturanr)
                    .arg(m_bilagsId);
        else if (m_eksisterende)
            t = m_art == 0 ? QStringLiteral("Ordrenr. %1/%2").arg(m_bilagsId).arg(fakturadel)
                           : QStringLiteral("Ordre til kreditor nr. %1/%2").arg(m_bilagsId).arg(fakturadel);
        else
            t = QStringLiteral("Ny ordre nr. %1*/%2").arg(i).arg(fakturadel);
        break;
    case 1:
    case 3: {
        const QString fra = m_art == 1 ? QString() : QStringLiteral(" fra kreditor");
        if (m_bogfoert)
            t = QStringLiteral("Kreditnota%1 nr. %2").arg(fra).arg(m_fakturanr);
        else if (m_eksisterende)
            t = QStringLiteral("Kreditnota%1 (ikke bogført) nr. %2*").arg(fra).arg(n);
        else
            t = m_art == 1 ? QStringLiteral("Ny kreditnota til debitor nr. %1*").arg(n)
                           : QStringLiteral("Ny kreditnota fra kreditor nr. %1*").arg(n);
        break;
    }
    default:
        t = m_eksisterende ? QStringLiteral("Tilbud nr. %1").arg(m_bilagsId) : QStringLiteral("Nyt tilbud nr. %1*").arg(i);
    }
    if (m_art == 0 && !m_webshopOrdrenr.isEmpty()) t += QStringLiteral("/Webshopordrenr. ") + m_webshopOrdrenr;
    setWindowTitle(t);
    setWindowIcon(BilagIkonBillede(VinduesIkon(m_art, m_bogfoert)));
}

void TfrmFaktura::AabnBilag(const TFakturaRec& rec, bool kopi, const QString& andetRegnskab) {
    m_aabnet = rec;
    m_art = rec.Type;
    // A copy becomes a document of the open set; the document itself stays its own set's.
    m_k.AndetRegnskab = kopi ? QString() : andetRegnskab;
    const QString mappe = !andetRegnskab.isEmpty() ? andetRegnskab : m_k.Ordre ? m_k.Ordre->Mappe : QString();
    QString linjer;
    try {
        linjer = HentFakturalinjer(rec.Id, rec.Type, mappe);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
    TLinjeRaekker r = RaekkerFraLinjer(linjer);
    // An unposted sales document's margin is that of today's cost of its items; a line whose
    // amounts were stored without their VAT-inclusive amount or rate is computed again.
    const bool bogfoertBilag = rec.Fakturanr != 0 && !kopi;
    for (QStringList& l : r) {
        if (!bogfoertBilag && rec.erSalgsart() && m_k.Ordre &&
            m_k.Ordre->Linjer.VareListe) {
            const int i = l.value(0).trimmed().isEmpty() ? -1 : FindVare(*m_k.Ordre->Linjer.VareListe, l.value(0));
            l[15] = i >= 0 ? KostprisForVare(LeesKommatekst(m_k.Ordre->Linjer.VareListe->at(i)), m_k.Ordre->Linjer)
                           : QString();
        }
        if (!l.value(8).trimmed().isEmpty() && (l.value(9).trimmed().isEmpty() || l.value(10).trimmed().isEmpty()) &&
            m_k.Ordre) {
            try {
                BeregnBilagslinje(l, rec.Dato, m_k.Ordre->Linjer);
            } catch (const KvistError&) {
                // Shown as stored; the posting's check names what is wrong.
            }
        }
    }
    saetRaekker(r);
    TFakturaTekster t;
    BilagTekster tomme;
    try {
        HentFakturaTekster(rec.Id, rec.Type, andetRegnskab, m_k.Ordre && m_k.Ordre->Tekster ? *m_k.Ordre->Tekster : tomme,
                           t);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
    fakturaSaetTekst(memAdresse, t[0]);
    fakturaSaetTekst(memLevAdr, t[1]);
    fakturaSaetTekst(memNote, t[2]);
    txtEx[0]->setText(t[4]);
    txtEx[1]->setText(t[5]);
    for (int i = 0; i < 4; ++i)
        txtEx[2 + i]->setText(t[9 + i]);
    if (!t[17].isEmpty()) txtEmail->setText(t[17]);
    // A webshop order's number, payment and reference stay with the document; a copy is a new
    // document of the program's own.
    if (!kopi) {
        m_tekst13 = t[13];
        m_webshopOrdrenr = t[14];
        m_betaltMedKort = t[15] == QStringLiteral("1");
        m_betalingsreference = t[16];
    }

    const double flyt = kopi ? idag() - rec.Dato : 0;
    dtpDato->setDate(SerialToQDate(rec.Dato + flyt));
    dtpForfald->setDate(SerialToQDate(rec.Forfald + flyt));
    const int v = cmbValuta->findText(rec.Valuta);
    if (v >= 0) cmbValuta->setCurrentIndex(v);
    cmbSprog->setCurrentIndex(rec.Sprog < cmbSprog->count() ? rec.Sprog : 0);
    if (rec.KredFakNr != 0) txtKredFakNr->setText(QString::number(rec.KredFakNr));
    // The EU sales-list kind and the dunning switch from the flag byte.
    cmbListe->setCurrentIndex((rec.Flag & 0x08) ? 1 : (rec.Flag & 0x20) ? 2 : (rec.Flag & 0x10) ? 3 : 0);
    chkRykkerstyring->setChecked(!(rec.Flag & 0x40));
    actInklMoms->setChecked(rec.Flag & 0x02);
    VisInklMoms(actInklMoms->isChecked());
    // The side grid: a purchase invoice's payment texts and run, a posted sales invoice's
    // reminders (a copy has none).
    for (int r = 0; r < 4; ++r)
        isgRykker->item(r, 1)->setText(QString());
    if (rec.erArt(Bilagsart::Koebsfaktura)) {
        for (int r = 0; r < 3; ++r)
            isgRykker->item(r, 1)->setText(t[6 + r]);
        if (!kopi) isgRykker->item(3, 1)->setText(ForfaldsdatoTekst(rec.Inkasso, rec.Dato - 1));
    } else if (rec.erArt(Bilagsart::Salgsfaktura) && rec.Fakturanr != 0 && !kopi) {
        const quint8 dage[4] = {rec.Paamindelse, rec.Rykker1, rec.Rykker2, rec.Inkasso};
        for (int r = 0; r < 4; ++r)
            isgRykker->item(r, 1)->setText(ForfaldsdatoTekst(dage[r], rec.Forfald));
    }
    if (!kopi) {
        m_oprindeligeLinjer = linjer;
        m_eksisterende = true;
        m_bogfoert = rec.Fakturanr != 0;
        m_fakturanr = rec.Fakturanr;
        m_bilagsId = rec.Id;
        m_kurs = rec.Kurs;
        m_saldo = rec.Saldo;
    } else if (m_art != 12 && !ErKoebsside(m_art)) {
        m_art = m_art == 1 ? 1 : 0;
    }
    // The card of the document's debtor or creditor number.
    if (m_k.Ordre && m_k.Ordre->KortListe) {
        const int felt = koeb() ? 20 : 19;
        for (const QString& kort : *m_k.Ordre->KortListe) {
            const QStringList f = KortFelter(kort);
            if (rec.Konto != 0 && f.at(felt) == QString::number(rec.Konto)) {
                txtDebKred->setText(f.at(0));
                m_gruppesektion = koeb() ? QStringLiteral("KredGrp\\") + f.at(11) : QStringLiteral("DebGrp\\") + f.at(10);
                saetDebKredNr(f);
                if (kopi && m_k.Ordre->Ini)
                    dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
                break;
            }
        }
    }
    // A credit note names the invoice it offsets.
    if (m_art == 1 || m_art == 3) VaelgModsvarer(t[3]);
    // A copy has no activities and its lines are computed for its own date.
    if (kopi) {
        for (int i = 1; i < isgVarer->RowCount(); ++i)
            isgVarer->setCells(15, i, QString());
        for (int i = 1; i < isgVarer->RowCount(); ++i)
            beregnLinje(i);
    }
    BeregnTotaler();
    opdaterTitel();
}

bool TfrmFaktura::KrediterFaktura(const TFakturaRec& faktura) {
    m_art = ErKoebsside(faktura.Type) ? 3 : 1;
    if (!m_k.Ordre || !m_k.Ordre->KortListe || faktura.Konto == 0) return false;
    const int felt = koeb() ? 20 : 19;
    for (const QString& kort : *m_k.Ordre->KortListe) {
        const QStringList f = KortFelter(kort);
        if (f.at(felt) != QString::number(faktura.Konto)) continue;
        txtDebKred->setText(f.at(0));
        HentKort();
        VaelgModsvarer(QString::number(faktura.Fakturanr));
        if (cmbModsvarer->count() <= 1 || ValgtModsvarer().isEmpty()) return false;
        HentVareliste();
        opdaterTitel();
        return true;
    }
    return false;
}

void TfrmFaktura::saetDebKredNr(const QStringList& kort) {
    // The card's own discount, else its group's.
    m_standardRabat = kort.value(29).trimmed();
    if (m_standardRabat.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
        m_standardRabat = m_k.Ordre->Ini->ReadString(m_gruppesektion, QStringLiteral("Rabat"), QString()).trimmed();
    bool ok = false;
    const qint64 nr = kort.value(koeb() ? 20 : 19).trimmed().toLongLong(&ok);
    if (ok) m_debKredNr = nr;
    if (!m_k.Ordre) return;
    if (m_art == 1 && m_k.Ordre->Salgsbilag) UdfyldModsvarer(*m_k.Ordre->Salgsbilag);
    if (m_art == 3 && m_k.Ordre->Koebsbilag) UdfyldModsvarer(*m_k.Ordre->Koebsbilag);
}

void TfrmFaktura::UdfyldModsvarer(const TFakturaListe& liste) {
    cmbModsvarer->clear();
    cmbModsvarer->addItem(QString(), 0);
    for (const TFakturaRec& r : liste)
        if (r.erFaktura() && r.Konto == m_debKredNr && r.Fakturanr != 0 && r.Saldo != 0)
            // Each invoice with the picture of its kind (a sales or a purchase invoice).
            cmbModsvarer->addItem(BilagIkonBillede(VinduesIkon(r.Type, true)),
                                  QStringLiteral("%1 (%2)").arg(r.Fakturanr).arg(FormatAmount(r.Saldo)), r.Id);
}

void TfrmFaktura::VaelgModsvarer(const QString& fakturanr) {
    const QString nr = fakturanr.trimmed();
    if (nr.isEmpty()) return;
    for (int i = 1; i < cmbModsvarer->count(); ++i)
        if (cmbModsvarer->itemText(i).section(u' ', 0, 0) == nr) {
            cmbModsvarer->setCurrentIndex(i);
            return;
        }
}

QString TfrmFaktura::ValgtModsvarer() const {
    return cmbModsvarer->currentText().section(u' ', 0, 0);
}

void TfrmFaktura::HentVareliste() {
    const qint32 id = cmbModsvarer->currentData().toInt();
    if (ValgtModsvarer().isEmpty() || id == 0) {
        m_svarer.Besked(QStringLiteral("Angiv først, hvilken faktura kreditnotaen skal modsvare."),
                        QStringLiteral("Hent vareliste"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_k.Ordre) return;
    const int fakturaArt = koeb() ? 2 : 0;
    QString linjer;
    try {
        linjer = HentFakturalinjer(id, fakturaArt, m_k.Ordre->Mappe);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    TLinjeRaekker r = RaekkerFraLinjer(linjer);
    // A sales credit note's margin is that of today's cost of its items.
    if (!koeb() && m_k.Ordre->Linjer.VareListe)
        for (QStringList& l : r) {
            const int i = l.value(0).isEmpty() ? -1 : FindVare(*m_k.Ordre->Linjer.VareListe, l.value(0));
            if (i >= 0) l[15] = KostprisForVare(LeesKommatekst(m_k.Ordre->Linjer.VareListe->at(i)), m_k.Ordre->Linjer);
        }
    isgVarer->HideEditor();
    saetRaekker(r);
    BeregnTotaler();
    isgVarer->setCurrentCellQuiet(1, 1);
    m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    if (isVisible() &&
        m_svarer.Besked(QStringLiteral("Skal Kvistborg kopiere brugerfelter, adresser og noter fra original faktura?"),
                        QStringLiteral("Hent vareliste"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    HentBilagsTekster(id);
}

void TfrmFaktura::HentBilagsTekster(qint32 id) {
    if (!m_k.Ordre || !m_k.Ordre->Tekster) return;
    TFakturaTekster t;
    if (!HentFakturaTekster(id, koeb() ? 2 : 0, QString(), *m_k.Ordre->Tekster, t)) return;
    fakturaSaetTekst(memAdresse, t[0]);
    fakturaSaetTekst(memLevAdr, t[1]);
    fakturaSaetTekst(memNote, t[2]);
    if (!t[17].isEmpty()) txtEmail->setText(t[17]);
    txtEx[0]->setText(t[4]);
    txtEx[1]->setText(t[5]);
    for (int i = 0; i < 4; ++i)
        txtEx[2 + i]->setText(t[9 + i]);
}

void TfrmFaktura::initialize() {
    m_konverteret = false;
    for (QWidget* w : std::initializer_list<QWidget*>{chkBogfoer, txtDebKred, btnVaelg, dtpDato, dtpForfald, cmbValuta,
                                                      memAdresse})
        w->setEnabled(!m_bogfoert);
    // One document per card: the card, its addresses and the due date come from each card.
    if (!m_modtagere.isEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{txtDebKred, btnVaelg, memAdresse, memLevAdr, txtEmail,
                                                          dtpForfald})
            w->setEnabled(false);
    isgVarer->GridOptions().editing = !m_bogfoert;
    // A posted document's lines are only looked at: no tab stop, no pop-up menu.
    isgVarer->setContextMenuPolicy(m_bogfoert ? Qt::NoContextMenu : Qt::CustomContextMenu);
    if (m_bogfoert) isgVarer->setFocusPolicy(Qt::ClickFocus);
    for (QAction* a : {actNyLinie, actIndsaetLinie, actSletLinie, actFratraekMoms})
        a->setEnabled(!m_bogfoert);
    // A posted document of another year's set is looked at: its dunning, EU kind, side grid and
    // note are that set's.
    // A webshop order paid by card keeps them as the shop made them.
    const bool andetBogfoert = !m_k.AndetRegnskab.isEmpty() && m_bogfoert;
    for (QWidget* w : std::initializer_list<QWidget*>{chkRykkerstyring, isgRykker, cmbListe})
        w->setEnabled(!andetBogfoert && !m_betaltMedKort);
    memNote->setReadOnly(andetBogfoert);
    saetSkrivebeskyttetUdseende();
    // The gross total names the document; an offer's is its total.
    lblBruttoT->setText(m_art == 12 ? QStringLiteral("I alt:")
                                    : (m_art == 1 || m_art == 3) ? QStringLiteral("Kreditnotabeløb:")
                                                                 : QStringLiteral("Fakturabeløb:"));
    // A linked next year that could not be found: nothing is stored that it should follow.
    btnOK->setEnabled(btnOK->isEnabled() && !m_k.NytAarMangler);
    // A set without VAT shows no VAT total.
    lblMomsT->setVisible(!ingenMoms());
    lblMoms->setVisible(!ingenMoms());
    chkBogfoer->setVisible(m_art != 12);
    btnKonverter->setVisible(m_art == 12);
    // The cash sale for unposted invoices and purchase invoices; the dunning switch for sales
    // invoices; the EU sales list for sales documents.
    panKontant->setVisible(!m_bogfoert && (m_art == 0 || m_art == 2));
    panModsvarer->setVisible(!m_bogfoert && (m_art == 1 || m_art == 3));
    panModsvarer->setEnabled(m_modtagere.isEmpty());
    kortbetalingSomKontant();
    chkRykkerstyring->setVisible(m_art == 0);
    chkElektronisk->setVisible(m_art == 0 || m_art == 1);
    // The due date belongs to invoices; a posted document shows its open amount.
    lblForfald->setVisible(m_art == 0 || m_art == 2);
    dtpForfald->setVisible(m_art == 0 || m_art == 2);
    lblSaldoT->setVisible(m_bogfoert);
    lblSaldo->setVisible(m_bogfoert);
    if (m_bogfoert) {
        lblSaldo->setText(FormatAmount(m_saldo));
        QPalette p = lblSaldo->palette();
        p.setColor(QPalette::WindowText, m_saldo != 0 ? QColor(128, 0, 0) : QColor(0, 0, 128));
        lblSaldo->setPalette(p);
    }
    visKurs();
    VisFeltnavne();
    opsaetSidegitter();
    opdaterTitel();
    isgVarer->setCurrentCellQuiet(1, 1);
    m_celleVarenr = isgVarer->Cells(1, 1);
    m_linjerAendret = false;
    BeregnTotaler();
    m_initialiseret = true;
}

void TfrmFaktura::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A label file with fewer item-column titles than the grid has columns for: the user is told
    // and may name the new ones; what is still missing takes its default.
    if (!m_titlerTjekket && !Stille) {
        m_titlerTjekket = true;
        bool fa = false;
        laesKolonnetitler(fa);
        if (fa) {
            m_svarer.Besked(QStringLiteral("Der er tilføjet nye kolonner i varelisten. Du skal opdatere dine "
                                           "brugerkolonnetitler."),
                            QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
            if (m_k.RedigerVarekolonnetitler) m_k.RedigerVarekolonnetitler(this);
            SaetKolonnetitler();
        }
    }
    if (!m_initialiseret) {
        initialize();
        fokusVedVisning();
    }
}

void TfrmFaktura::Konverter() {
    if (m_art != 12) return;
    m_konverteret = true;
    m_art = 0;
    btnKonverter->hide();
    chkBogfoer->show();
    panKontant->show();
    chkRykkerstyring->show();
    chkElektronisk->show();
    lblForfald->show();
    dtpForfald->show();
    VisFeltnavne();
    opsaetSidegitter();
    dtpDato->setDate(SerialToQDate(idag()));
    if (!m_gruppesektion.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
        dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
    const bool eks = m_eksisterende;
    opdaterTitel();
    m_eksisterende = eks;
}

QStringList TfrmFaktura::raekke(int r) const {
    QStringList l;
    for (int f = 0; f < kLinjefelter; ++f)
        l.append(isgVarer->Cells(f + 1, r));
    return l;
}

void TfrmFaktura::saetRaekke(int r, const QStringList& l) {
    for (int f = 0; f < kLinjefelter; ++f)
        isgVarer->setCells(f + 1, r, l.value(f));
}

TLinjeRaekker TfrmFaktura::raekker() const {
    TLinjeRaekker ud;
    for (int r = 1; r < isgVarer->RowCount(); ++r)
        ud.append(raekke(r));
    return ud;
}

void TfrmFaktura::saetRaekker(const TLinjeRaekker& r) {
    isgVarer->setRowCount(std::max<int>(2, int(r.size()) + 1));
    for (int i = 1; i < isgVarer->RowCount(); ++i)
        saetRaekke(i, i - 1 < r.size() ? r.at(i - 1) : QStringList());
}

QString TfrmFaktura::HentLinjer() const {
    return LinjerFraRaekker(raekker());
}

void TfrmFaktura::beregnLinje(int r) {
    if (!m_k.Ordre || r < 1 || r >= isgVarer->RowCount()) return;
    QStringList l = raekke(r);
    bool tom = true;
    for (const QString& f : l)
        tom = tom && f.trimmed().isEmpty();
    if (tom) return;
    try {
        BeregnBilagslinje(l, dato(dtpDato), m_k.Ordre->Linjer);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    saetRaekke(r, l);
}

int TfrmFaktura::slaaVareOp(int r) {
    const QString tekst = isgVarer->Cells(1, r);
    int i = -1;
    bool fundet = false;
    if (m_stregkode && m_k.Ordre && m_k.Ordre->Linjer.VareListe) {
        i = fakturaVareVedStregkode(*m_k.Ordre->Linjer.VareListe, tekst);
        fundet = i >= 0;
        if (!fundet && !tekst.trimmed().isEmpty()) {
            const QString prog = m_k.Ordre->Titel;
            if (m_svarer.Besked(QStringLiteral("%1 er sat til at lave vareopslag på varens stregkode, men kunne ikke finde "
                                               "en vare med stregkoden \"%2\".\r\rSkal %3 lave opslag på varenummer i "
                                               "stedet for?")
                                    .arg(prog, tekst.trimmed(), prog),
                                QStringLiteral("Vareopslag"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                SaetStregkodeopslag(false);
                i = VaelgVareTilLinje(tekst);
                fundet = true;
            }
        }
    }
    if (!fundet) i = m_stregkode ? -1 : VaelgVareTilLinje(tekst);
    if (i < 0) {
        isgVarer->setCells(12, r, QString());
        isgVarer->setCells(13, r, QString());
        return 0;
    }
    QStringList vare = LeesKommatekst(m_k.Ordre->Linjer.VareListe->at(i));
    QString ignoreret;
    TjekVarepost(vare, ignoreret);
    TLinjeRaekker alle = raekker();
    // An item with component lines that another item replaces goes with all its lines, when the
    // user says so; otherwise the line keeps its item.
    const QString markoer = isgVarer->Cells(12, r).leftJustified(3, u' ');
    int rr = r - 1;
    if (markoer.at(1) >= u'2' && markoer.at(1) <= u'4') {
        if (m_svarer.Besked(QStringLiteral("Du er ved at erstatte en vare med stykliste, som vil blive slettet. Ønsker du "
                                           "at fortsætte?"),
                            QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES) {
            isgVarer->setCells(1, r, m_celleVarenr);
            if (isgVarer->InplaceEditor() && isgVarer->Col() == 1 && isgVarer->Row() == r)
                isgVarer->InplaceEditor()->setText(m_celleVarenr);
            return 0;
        }
        alle[rr][0] = m_celleVarenr;
        SletLinjeMedStykliste(alle, rr);
        const bool kunTom = alle.size() == 1 && alle.at(0).value(1).trimmed().isEmpty();
        if (!kunTom) {
            QStringList tom;
            for (int f = 0; f < kLinjefelter; ++f)
                tom.append(QString());
            if (rr >= alle.size()) rr = int(alle.size());
            alle.insert(rr, tom);
        } else {
            rr = 0;
        }
        alle[rr][0] = tekst;
    }
    QStringList mangler, cirkulaere, omregnet;
    // A purchase price in another currency: converted, or the document takes the item's currency.
    TSpoergKoebsvaluta spoerg;
    if (!Stille)
        spoerg = [this](const QString& navn, const QString& vareValuta, const QString& bilagsValuta) {
            const QString prog = m_k.Ordre->Titel;
            return m_svarer.Besked(QStringLiteral("Prisen på varen \"%1\" er angivet i %2, mens fakturaens valuta er "
                                                  "%3.\rKlik \"Ja\", hvis %4 skal omregne prisen til %5.\rKlik \"Nej\", "
                                                  "hvis %6 skal ændre fakturaens valuta til %7.")
                                       .arg(navn, vareValuta, bilagsValuta, prog, bilagsValuta, prog, vareValuta),
                                   QStringLiteral("Forskellig valuta"), MB_YESNO | MB_ICONQUESTION) == IDYES;
        };
    QString nyValuta;
    const QString valuta = cmbValuta->currentText();
    const int tilfoejet =
        IndsaetVareILinjer(alle, rr, vare, QStringLiteral(","), false, QString(), koeb(), valuta, dato(dtpDato),
                           m_k.Ordre->Linjer, &mangler, m_standardRabat, spoerg, &nyValuta, &cirkulaere, &omregnet);
    if (!nyValuta.isEmpty()) {
        const int v = cmbValuta->findText(nyValuta, Qt::MatchFixedString);
        if (v >= 0) cmbValuta->setCurrentIndex(v);
    }
    // The replaced item's place is kept, so the item stays in row r.
    const int raekke = rr + 1;
    saetRaekker(alle);
    if (!Stille) {
        // A sales price the item has not in the document's currency was converted from its own.
        const QString prog = m_k.Ordre->Titel;
        for (const QString& navn : omregnet)
            m_svarer.Besked(QStringLiteral("%1 har omregnet prisen på \"%2\" til fakturaens valuta, %3, da der ikke er en "
                                           "pris i %4 i varekartoteket.")
                                .arg(prog, navn, valuta, valuta),
                            QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
        for (const QString& v : cirkulaere)
            m_svarer.Besked(txt::CirkulaerStykliste().arg(v), txt::Fejl(), MB_OK | MB_ICONERROR);
        for (const QString& nr : mangler)
            m_svarer.Besked(QStringLiteral("Kvistborg kan ikke finde varenr. %1, som indgår i styklisten på den valgte vare "
                                           "\"%2 %3\".")
                                .arg(nr, vare.value(0), vare.value(1)),
                            QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    }
    m_celleVarenr = isgVarer->Cells(1, raekke);
    m_linjerAendret = false;
    BeregnTotaler();
    // The quantity put in (an empty one counts as one) against the stock.
    const QString antal =
        isgVarer->Cells(4, raekke).trimmed().isEmpty() ? QStringLiteral("1") : isgVarer->Cells(4, raekke).trimmed();
    if (fakturaKunCifre(antal)) CheckItemQtyStatus(raekke, antal);
    VisLinjeInfo(raekke);
    return tilfoejet;
}

void TfrmFaktura::CheckItemQtyStatus(int r, const QString& antalTekst) {
    if ((m_art != 0 && m_art != 12) || !m_k.AdvarLager || !m_k.Ordre || !m_k.Ordre->Linjer.Lagerstyring ||
        !m_k.Ordre->Linjer.VareListe || r < 1 || r >= isgVarer->RowCount())
        return;
    const QStringList& liste = *m_k.Ordre->Linjer.VareListe;
    bool ok = false;
    qint64 antal = antalTekst.trimmed().toLongLong(&ok);
    if (!ok) antal = 0;
    const QString nr = isgVarer->Cells(1, r).trimmed();
    const int i = nr.isEmpty() ? -1 : FindVare(liste, nr);
    if (i < 0 || (nr.compare(m_advaretVare, Qt::CaseInsensitive) == 0 && antal == m_advaretAntal)) return;
    if (!VareHarLagerstyring(liste, i)) return;
    QString tekst;
    StockShortfallText(liste, i, nr, isgVarer->Cells(2, r), double(antal), isgVarer->Cells(5, r), tekst);
    if (!LeesKommatekst(liste.at(i)).value(24).startsWith(u'0'))
        TjekStyklisteBeholdning(liste, i, tekst, QStringLiteral(","), double(antal), m_svarer);
    if (tekst.isEmpty() || Stille) return;
    m_svarer.Besked(tekst.trimmed(), QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    m_advaretVare = nr;
    m_advaretAntal = antal;
}

bool TfrmFaktura::ingenMoms() const {
    return m_k.Ordre && m_k.Ordre->Linjer.Egenskaber && m_k.Ordre->Linjer.Egenskaber->IngenMoms();
}

int TfrmFaktura::standardbredde(int felt) const {
    const int b = kFakturaBredder[felt];
    const int dpi = logicalDpiX();
    return b < 0 || dpi <= 96 ? b : b * dpi / 96;
}

QStringList TfrmFaktura::laesKolonnetitler(bool& fa) const {
    QStringList titler;
    fa = false;
    // A label file that is missing or cannot be read gives the default titles; the texts editor
    // and the printouts name the file.
    const QString fil = EtiketFil();
    if (QFileInfo(fil).isFile()) {
        try {
            titler = LeesKommatekst(NavnVaerdiListe::laes(fil).vaerdi(QStringLiteral("Varekol_0")));
            fa = titler.size() < 11;
        } catch (const KvistError&) {
            titler.clear();
        }
    }
    for (int i = int(titler.size()); i < 11; ++i)
        titler.append(QString::fromUtf8(kFakturaStandardtitler[i]));
    return titler;
}

void TfrmFaktura::SaetKolonnetitler() {
    bool fa = false;
    const QStringList titler = laesKolonnetitler(fa);
    for (int f = 0; f < 9; ++f)
        isgVarer->setCells(f + 1, 0, u' ' + titler.at(f));
    isgVarer->setCells(10, 0, u' ' + titler.at(8));
    if (m_stregkode) isgVarer->setCells(1, 0, isgVarer->Cells(1, 0) + QStringLiteral("|||"));
    isgVarer->viewport()->update();
}

void TfrmFaktura::opdaterVaelg(int kolonne) {
    const int felt = (kolonne < 0 ? isgVarer->Col() : kolonne) - 1;
    const bool synlig = fakturaHarVaelger(felt);
    actVaelg->setText((felt == 0 || felt == 4)  ? QStringLiteral("Vare...")
                      : felt == 1              ? QStringLiteral("Tekst...")
                      : felt == 2              ? QStringLiteral("Konto...")
                                               : QStringLiteral("Sag..."));
    actVaelg->setVisible(synlig);
    actVaelg->setEnabled(synlig && !m_bogfoert);
}

void TfrmFaktura::VaelgICelle() {
    if (m_bogfoert) return;
    const int felt = isgVarer->Col() - 1;
    const int r = isgVarer->Row();
    if (felt == 1 || felt == 4) {
        VisCelleliste();
    } else if (felt == 2) {
        vaelgKontoICelle();
    } else if (felt == 13) {
        vaelgSagICelle();
    } else if (felt == 0) {
        if (m_k.VaelgVarer) {
            // The supplier of a purchase: the card's number and its address's first line.
            const QString navn = memAdresse->toPlainText().section(u'\n', 0, 0);
            const QStringList valgt = m_k.VaelgVarer(isgVarer->Cells(1, r), koeb(), txtDebKred->text().trimmed(), navn, this);
            isgVarer->setFocus();
            if (!valgt.isEmpty()) indsaetValgteVarer(valgt);
            return;
        }
        const int i = VaelgVareTilLinje(isgVarer->Cells(1, r).trimmed().isEmpty() ? QStringLiteral("*")
                                                                                   : isgVarer->Cells(1, r));
        if (i >= 0 && m_k.Ordre && m_k.Ordre->Linjer.VareListe)
            indsaetValgteVarer({HentFoersteFelt(m_k.Ordre->Linjer.VareListe->at(i))});
    }
}

void TfrmFaktura::indsaetValgteVarer(const QStringList& varenumre) {
    int r = isgVarer->Row();
    isgVarer->HideEditor();
    bool foerste = true;
    for (const QString& nr : varenumre) {
        if (!foerste) {
            // Each further item gets a row of its own below the rows the one before it filled; the
            // lines that follow move down, none is written over.
            TLinjeRaekker alle = raekker();
            QStringList tom;
            for (int f = 0; f < kLinjefelter; ++f)
                tom.append(QString());
            alle.insert(std::min<int>(r, int(alle.size())), tom);
            saetRaekker(alle);
            ++r;
        }
        foerste = false;
        isgVarer->setCurrentCellQuiet(1, r);
        isgVarer->setCells(1, r, nr);
        r += slaaVareOp(r);
        m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    }
    isgVarer->setCurrentCellQuiet(1, r);
    VisLinjeInfo(r);
    isgVarer->ShowEditor();
}

void TfrmFaktura::vaelgKontoICelle() {
    if (!m_k.Ordre || !m_k.Ordre->Linjer.Kontoplanen) return;
    const int r = isgVarer->Row();
    QString nummer = isgVarer->Cells(3, r).trimmed(), navn, kode;
    const bool valgt = VaelgKonto(this, *m_k.Ordre->Linjer.Kontoplanen, ingenMoms(), nummer, navn, kode, ktDriftStatus);
    isgVarer->setFocus();
    if (!valgt) return;
    isgVarer->setCells(3, r, nummer);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 3) isgVarer->InplaceEditor()->setText(nummer);
    beregnLinje(r);
    BeregnTotaler();
    VisLinjeInfo(r);
}

void TfrmFaktura::vaelgSagICelle() {
    if (!m_k.VaelgSag) return;
    const int r = isgVarer->Row();
    const QString sag = m_k.VaelgSag(this);
    isgVarer->setFocus();
    if (sag.isEmpty()) return;
    isgVarer->setCells(14, r, sag);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 14) isgVarer->InplaceEditor()->setText(sag);
}

void TfrmFaktura::nyLinje() {
    if (m_bogfoert) return;
    forladerCelle(isgVarer->Col(), isgVarer->Row());
    isgVarer->setRowCount(isgVarer->RowCount() + 1);
    isgVarer->FocusCell(1, isgVarer->RowCount() - 1);
}

void TfrmFaktura::indsaetLinje() {
    if (m_bogfoert) return;
    const int r = isgVarer->Row();
    const int c = isgVarer->Col();
    forladerCelle(c, r);
    isgVarer->HideEditor();
    TLinjeRaekker alle = raekker();
    QStringList tom;
    for (int f = 0; f < kLinjefelter; ++f)
        tom.append(QString());
    alle.insert(std::clamp(r - 1, 0, int(alle.size())), tom);
    saetRaekker(alle);
    isgVarer->setCurrentCellQuiet(1, r);
    m_celleVarenr.clear();
    m_celleAntal.clear();
    VisLinjeInfo(r);
    isgVarer->ShowEditor();
}

bool TfrmFaktura::FratraekMoms() {
    if (m_bogfoert || !m_k.Ordre || ingenMoms()) return false;
    const int r = isgVarer->Row();
    qint64 konto = 0;
    if (!TryStrToInt64(isgVarer->Cells(3, r).trimmed(), konto)) {
        m_svarer.Besked(QStringLiteral("Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan beregnes moms."),
                        QStringLiteral("Angiv konto"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The rate of the account's VAT code at the document's date, as the line computation finds it.
    QStringList proeve = raekke(r);
    proeve[3] = QStringLiteral("1");
    proeve[5] = QStringLiteral("100,00");
    proeve[6].clear();
    qint64 sats = 0;
    try {
        sats = BeregnBilagslinje(proeve, dato(dtpDato), m_k.Ordre->Linjer).Momssats;
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    const qint64 pris = ParseAmount4(isgVarer->Cells(6, r));
    const long double uden = static_cast<long double>(pris) * 1000000.0L / (1000000.0L + static_cast<long double>(sats));
    const QString tekst = FormatAmount(RoundHalfAway(uden / 100.0L));
    isgVarer->setCells(6, r, tekst);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 6) isgVarer->InplaceEditor()->setText(tekst);
    beregnLinje(r);
    BeregnTotaler();
    VisLinjeInfo(r);
    return true;
}

void TfrmFaktura::SaetStregkodeopslag(bool til) {
    m_stregkode = til;
    if (actStregkodeopslag->isChecked() != til) actStregkodeopslag->setChecked(til);
    QString titel = isgVarer->Cells(1, 0);
    titel.remove(u'|');
    isgVarer->setCells(1, 0, til ? titel + QStringLiteral("|||") : titel);
    isgVarer->viewport()->update();
}

void TfrmFaktura::kontoGenvej(QChar bogstav) {
    if (!m_k.Ordre || !m_k.Ordre->Linjer.Kontoplanen) return;
    QString nr;
    KontoForGenvej(*m_k.Ordre->Linjer.Kontoplanen, QString(bogstav.toUpper()), nr);
    if (nr.isEmpty()) return;
    const int r = isgVarer->Row();
    isgVarer->setCells(3, r, nr);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 3) isgVarer->InplaceEditor()->setText(nr);
    beregnLinje(r);
    BeregnTotaler();
}

void TfrmFaktura::forladerCelle(int col, int row) {
    if (row < 1 || row >= isgVarer->RowCount()) return;
    celleTilEnLinje(col, row);
    // A price is worked out when typed as an expression; a price, and a discount that is no
    // percentage, shows two decimals. What is no number stays as typed for the line computation.
    if ((col == 6 || col == 7) && !isgVarer->Cells(col, row).trimmed().isEmpty() &&
        !(col == 7 && isgVarer->Cells(col, row).contains(u'%'))) {
        QString t = isgVarer->Cells(col, row).trimmed();
        if (col == 6 && fakturaHarOperator(t)) t = BeregnUdtryk(t);
        if (const std::optional<Pris> p = TryParsePris(t)) t = FormatAmount4(*p);
        if (t != isgVarer->Cells(col, row)) {
            isgVarer->setCells(col, row, t);
            if (isgVarer->InplaceEditor() && isgVarer->Col() == col && isgVarer->Row() == row)
                isgVarer->InplaceEditor()->setText(t);
        }
    }
    // A text typed as the number of a standard text becomes that text.
    if (col == 2 && m_k.TekstHaandtering <= 1 && m_k.Standardtekster) {
        bool tal = false;
        const qint64 n = isgVarer->Cells(2, row).trimmed().toLongLong(&tal);
        if (tal && n >= 1) {
            const QList<std::pair<QString, QString>> tekster = m_k.Standardtekster();
            if (n <= tekster.size() && !tekster.at(int(n - 1)).first.trimmed().isEmpty()) {
                const QString t = tekster.at(int(n - 1)).first;
                isgVarer->setCells(2, row, t);
                if (isgVarer->InplaceEditor() && isgVarer->Col() == 2) isgVarer->InplaceEditor()->setText(t);
                if (m_k.TekstHaandtering == 0 && m_k.BrugtStandardtekst) m_k.BrugtStandardtekst(t);
            }
        }
        return;
    }
    if (col == 1 && isgVarer->Cells(1, row) != m_celleVarenr) {
        slaaVareOp(row);
        return;
    }
    // A new quantity of an item with component lines may change theirs in proportion.
    const QString markoer = isgVarer->Cells(12, row).leftJustified(3, u' ');
    if (col == 4 && isgVarer->Cells(4, row) != m_celleAntal && markoer.at(1) >= u'2' && markoer.at(1) <= u'4') {
        const QString nyt = isgVarer->Cells(4, row);
        const QString gammelt = m_celleAntal;
        m_celleAntal = nyt;
        const QString prog = m_k.Ordre ? m_k.Ordre->Titel : QStringLiteral("Kvistborg");
        if (Stille || m_svarer.Besked(QStringLiteral("Varen indeholder en stykliste. Skal %1 opdatere antallet på "
                                                     "styklistens varer forholdsmæssigt?")
                                          .arg(prog),
                                      QStringLiteral("Antal"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            const auto tal = [](const QString& t) {
                double v = 0;
                return TryStrToFloat(NormalizeDecimalText(t.trimmed()), v) ? v : 0.0;
            };
            justerStyklisteAntal(isgVarer->Cells(1, row), row, tal(nyt), tal(gammelt));
        }
    }
    if (m_linjerAendret) {
        beregnLinje(row);
        BeregnTotaler();
    }
}

void TfrmFaktura::justerStyklisteAntal(const QString& ejer, int p, double nyt, double gammelt) {
    for (int r = p + 1; r < isgVarer->RowCount() && isgVarer->Cells(1, r) != ejer; ++r) {
        if (isgVarer->Cells(13, r) != ejer || isgVarer->Cells(12, r).startsWith(u'B')) continue;
        double antal = 1;
        const QString tekst = isgVarer->Cells(4, r).trimmed();
        if (!TryStrToFloat(NormalizeDecimalText(tekst), antal)) antal = 1;
        const QString foer = isgVarer->Cells(4, r);
        if (gammelt != 0) isgVarer->setCells(4, r, FloatToStr(antal * nyt / gammelt));
        beregnLinje(r);
        // A component with components of its own takes them along.
        const QString m = isgVarer->Cells(12, r).leftJustified(3, u' ');
        if (m.at(1) >= u'2' && m.at(1) <= u'4') {
            double f = 0;
            justerStyklisteAntal(isgVarer->Cells(1, r), r,
                                 TryStrToFloat(NormalizeDecimalText(isgVarer->Cells(4, r).trimmed()), f) ? f : 0.0,
                                 TryStrToFloat(NormalizeDecimalText(foer.trimmed()), f) ? f : 0.0);
        }
    }
    m_linjerAendret = true;
}

void TfrmFaktura::sletLinje(int r) {
    if (r < 1 || r >= isgVarer->RowCount()) return;
    if (m_svarer.Besked(QStringLiteral("Slet linje %1?").arg(r), QStringLiteral("Slet linje"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString markoer = isgVarer->Cells(12, r).leftJustified(3, u' ');
    if (markoer.at(1) != u' ' && markoer.at(1) != u'1' &&
        m_svarer.Besked(QStringLiteral("Varen har en stykliste, som også vil blive slettet. Ønsker du at fortsætte?"),
                        QStringLiteral("Slet linje"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A component or text line of an item: the item's bill would lose it.
    if (!isgVarer->Cells(13, r).trimmed().isEmpty() &&
        m_svarer.Besked(QStringLiteral("Linjen er en del af en stykliste. Ønsker du at fortsætte?"),
                        QStringLiteral("Slet linje"), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    TLinjeRaekker alle = raekker();
    SletLinjeMedStykliste(alle, r - 1);
    isgVarer->HideEditor();
    saetRaekker(alle);
    isgVarer->setCurrentCellQuiet(1, std::min(r, isgVarer->RowCount() - 1));
    m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    BeregnTotaler();
    isgVarer->ShowEditor();
}

void TfrmFaktura::naesteCelle() {
    int col = isgVarer->Col() + 1;
    int row = isgVarer->Row();
    while (col < kFakturaKolonner && (fakturaKanIkkeIndtastes(col - 1) || isgVarer->ColWidths(col) < 0))
        ++col;
    if (col >= kFakturaKolonner) {
        col = 1;
        ++row;
        if (row >= isgVarer->RowCount()) {
            forladerCelle(isgVarer->Col(), isgVarer->Row());
            isgVarer->setRowCount(isgVarer->RowCount() + 1);
        }
    }
    isgVarer->FocusCell(col, row);
}

void TfrmFaktura::forrigeCelle() {
    int col = isgVarer->Col() - 1;
    int row = isgVarer->Row();
    while (col >= 1 && (fakturaKanIkkeIndtastes(col - 1) || isgVarer->ColWidths(col) < 0))
        --col;
    if (col < 1) {
        if (row <= 1) return;
        --row;
        col = 14; // the case column of the row above
    }
    isgVarer->FocusCell(col, row);
}

void TfrmFaktura::gridTast(int& key, Qt::KeyboardModifiers mods) {
    if (m_bogfoert) return;
    const int felt = isgVarer->Col() - 1;
    // The pick list takes the keys that move in it while it is open; a key with another modifier
    // than Shift closes it.
    const bool andreTaster = (mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && key != Qt::Key_Control &&
                             key != Qt::Key_Alt && key != Qt::Key_Meta && key != Qt::Key_AltGr;
    if (lstCelleliste->isVisible() && andreTaster) {
        lukCelleliste();
    } else if (lstCelleliste->isVisible()) {
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int n = lstCelleliste->count();
            int i = lstCelleliste->currentRow() + (key == Qt::Key_Down ? 1 : -1);
            if (i < 0) i = n - 1;
            if (i >= n) i = 0;
            lstCelleliste->setCurrentRow(i);
            // A standard text moved to is written into the cell.
            if (m_celleliste == 1 && lstCelleliste->currentItem()) {
                const QString t = lstCelleliste->currentItem()->text();
                isgVarer->setCells(2, isgVarer->Row(), t);
                if (isgVarer->InplaceEditor() && isgVarer->Col() == 2) isgVarer->InplaceEditor()->setText(t);
            }
            key = 0;
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            vaelgFraCelleliste();
            key = 0;
            return;
        }
        if (key == Qt::Key_Escape) {
            // A standard text written into the cell by the list gives way to the text it had.
            const int r = isgVarer->Row();
            if (m_celleliste == 1 && !lstCelleliste->findItems(isgVarer->Cells(2, r), Qt::MatchExactly).isEmpty()) {
                isgVarer->setCells(2, r, m_celleTekst);
                if (isgVarer->InplaceEditor() && isgVarer->Col() == 2) isgVarer->InplaceEditor()->setText(m_celleTekst);
            }
            lukCelleliste();
            key = 0;
            return;
        }
        if (felt != 1 && felt != 4) lukCelleliste();
    } else if (felt == 1 && m_k.AutoStdTekster && m_k.TekstHaandtering <= 1 &&
               !(mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && key > Qt::Key_Space && key < Qt::Key_Escape) {
        // A character typed in the text opens the standard texts (the character is typed too).
        VisCelleliste();
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods & Qt::ControlModifier)) {
        // Ctrl+Enter is the column's picker, as F9 is.
        key = 0;
        opdaterVaelg();
        if (actVaelg->isVisible()) VaelgICelle();
        return;
    }
    if (key == Qt::Key_F6) {
        key = 0;
        gentagFelt();
        return;
    }
    if (key == Qt::Key_F3) {
        key = 0;
        beregnUdtryk();
        return;
    }
    // Tab and the arrow keys step over the columns that cannot be entered: from the discount
    // straight to the case and back.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool tilbage = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        key = 0;
        if (tilbage) forrigeCelle();
        else naesteCelle();
        return;
    }
    if ((key == Qt::Key_Right || key == Qt::Key_Left) && !(mods & Qt::AltModifier)) {
        const QLineEdit* e = isgVarer->InplaceEditor();
        const bool alt = e && e->hasSelectedText() && e->selectedText() == e->text();
        const bool hoejre = key == Qt::Key_Right;
        const bool kant = !e || alt || (mods & Qt::ControlModifier) ||
                          (!e->hasSelectedText() && e->cursorPosition() == (hoejre ? e->text().size() : 0));
        if (kant && hoejre && felt == 6) {
            key = 0;
            isgVarer->FocusCell(14, isgVarer->Row());
            return;
        }
        if (kant && !hoejre && felt == 13) {
            key = 0;
            isgVarer->FocusCell(7, isgVarer->Row());
            return;
        }
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(mods & Qt::ControlModifier)) {
        naesteCelle();
        key = 0;
    } else if (key == Qt::Key_Down && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
               isgVarer->Row() == isgVarer->RowCount() - 1) {
        // Down on the last line appends a line, an empty one too (empty lines are not stored).
        forladerCelle(isgVarer->Col(), isgVarer->Row());
        isgVarer->setRowCount(isgVarer->RowCount() + 1);
        isgVarer->FocusCell(1, isgVarer->RowCount() - 1);
        key = 0;
    } else if (key == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        const int r = isgVarer->Row();
        key = 0;
        sletLinje(r);
    } else if (key == Qt::Key_Delete) {
        const int felt = isgVarer->Col() - 1;
        if (felt != 1 && felt != 4) m_linjerAendret = true;
    }
}

void TfrmFaktura::BeregnTotaler() {
    // The grid's rows are read once; totals, margin, weight and volume all work on them.
    const TLinjeRaekker alle = raekker();
    const TBilagstotaler t = BeregnBilagstotaler(alle, m_k.MomsLinjevis);
    m_netto = t.Netto.value();
    m_moms = t.Moms.value();
    m_brutto = t.Brutto.value();
    lblNetto->setText(FormatAmount(m_netto));
    lblMoms->setText(FormatAmount(m_moms));
    lblBrutto->setText(FormatAmount(m_brutto));
    beregnDaekningsbidrag(alle);
    const TVaegtOgRumfang vr = BeregnVaegtOgRumfang(alle);
    lblVaegt->setText(FormatFloat(vr.Vaegt, 3, true));
    lblRumfang->setText(FormatFloat(vr.Rumfang, 3, true));
    if (!m_bogfoert) lblSaldo->setText(lblBrutto->text());
    m_linjerAendret = false;
    visTalHele();
}

void TfrmFaktura::VisLinjeInfo(int r) {
    if (r < 1 || r >= isgVarer->RowCount()) return;
    const QStringList l = raekke(r);
    QString navn = QStringLiteral("[Ingen konto valgt]");
    qint64 konto = 0;
    if (TryStrToInt64(l.value(2).trimmed(), konto) && m_k.Ordre && m_k.Ordre->Linjer.Kontoplanen)
        navn = KontoNavn(m_k.Ordre->Linjer.Kontoplanen->kontoNavne(), konto);
    QString margin;
    if ((m_art == 0 || m_art == 1 || m_art == 12) && ViserDaekningsbidrag() && isgRykker->isVisible()) {
        const bool advaret = m_kursAdvaret;
        m_kursAdvaret = true; // the missing rate is told by the totals
        const auto [netto, kost] = linjeSalgOgKost(l);
        m_kursAdvaret = advaret;
        if (netto > 0) {
            const double grad = double(netto - kost) * 100.0 / double(netto);
            margin = QStringLiteral("   Købspris: %1   Dækningsbidrag: %2   Dækningsgrad: %3%")
                         .arg(FormatAmount(kost), FormatAmount(netto - kost), QLocale().toString(grad, 'f', 1));
        }
    }
    lblVareInfo->setText(QStringLiteral("Linje %1  -  Kontonavn: %2%3").arg(r).arg(navn, margin));
}

void TfrmFaktura::visKurs() {
    const QString basis = m_k.Ordre ? m_k.Ordre->Linjer.Basisvaluta : QStringLiteral("DKK");
    const bool fremmed = cmbValuta->currentText().compare(basis, Qt::CaseInsensitive) != 0 && m_kurs > 0;
    lblKurs->setText(fremmed ? QStringLiteral("Kurs: %1").arg(FormatFloat(m_kurs, 4, true)) : QString());
    lblKurs->setVisible(fremmed);
}

void TfrmFaktura::btnOKClick() {
    if (!m_k.Ordre) return;
    if (lstCelleliste->isVisible()) lukCelleliste();
    // A cell being edited is taken in first.
    forladerCelle(isgVarer->Col(), isgVarer->Row());
    beregnLinje(isgVarer->Row());
    BeregnTotaler();
    if (koeb() && txtKredFakNr->text().toLongLong() > 4294967295LL) {
        m_svarer.Besked(QStringLiteral("Kvistborg kan ikke håndtere kreditorbilagsnumre, der er større end 4.294.967.295."),
                        QStringLiteral("Fejl"), MB_OK | MB_ICONWARNING);
        return;
    }
    const TLinjeRaekker alle = raekker();
    const bool bogfoer = chkBogfoer->isVisible() && chkBogfoer->isChecked() && m_art != 12 && !m_bogfoert;
    if (!m_bogfoert && !bogfoer) {
        int nr = 0;
        for (const QStringList& l : alle) {
            ++nr;
            if (!l.value(8).isEmpty() && l.value(2).trimmed().isEmpty() &&
                m_svarer.Besked(QStringLiteral("Linje %1: Der er ikke angivet en gyldig konto til kontering af varen %2. "
                                               "Varen medregnes derfor ikke i bilagets saldo.\r\nØnsker du at fortsætte?")
                                    .arg(nr)
                                    .arg(l.value(1)),
                                QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES)
                return;
        }
    }
    // Sales below cost are asked about once, every such line named.
    if (!m_bogfoert && (m_art == 0 || m_art == 12) && !Stille) {
        m_kursAdvaret = false;
        QString tab;
        int nr = 0;
        for (const QStringList& l : alle) {
            ++nr;
            const auto [netto, kost] = linjeSalgOgKost(l);
            if (netto > 0 && netto < kost)
                tab += QStringLiteral("\r\nLinje %1, salg med tab: Købspris %2, salgspris %3.")
                           .arg(nr)
                           .arg(FormatAmount(kost), FormatAmount(netto));
        }
        if (!tab.isEmpty() &&
            m_svarer.Besked(tab + QStringLiteral("\r\nØnsker du at fortsætte?"), QStringLiteral("Advarsel"),
                            MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
    }
    if (!m_bogfoert && !bogfoer && !Stille && txtDebKred->text().trimmed().isEmpty() && m_brutto == 0 &&
        m_svarer.Besked(QStringLiteral("Du har ikke valgt et %1nr., og fakturaens bruttobeløb er 0,00. Ønsker du at "
                                       "gemme fakturaen?")
                            .arg(koeb() ? QStringLiteral("kreditor") : QStringLiteral("debitor")),
                        QStringLiteral("Gem faktura"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Posting asks first when the settings say so, for all the documents at once; No stores,
    // prints and mails nothing.
    if (bogfoer && !BekraeftBogfoering(AntalModtagere(), m_art, m_k.SpoergFoerBogfoering && !Stille, m_svarer))
        return;

    // The print kind and its dialog, before anything is stored: a cancelled dialog prints nothing.
    const std::function<void()> gendanPrinter = m_k.BevarPrinter ? m_k.BevarPrinter() : std::function<void()>();
    const struct PrinterTilbage {
        const std::function<void()>& f;
        ~PrinterTilbage() {
            if (f) f();
        }
    } printerTilbage{gendanPrinter};
    const int udskriftsart = m_art == 12                                      ? 12
                             : (m_art == 1 || m_art == 3)                    ? m_art
                             : (m_bogfoert || bogfoer)                       ? m_art
                             : m_art == 2                                    ? 11
                                                                              : 7;
    const int kopier = cmbAntal->currentIndex() + 1;
    const bool udskriv = chkUdskriv->isChecked() && m_k.VisUdskriftsdialog && m_k.UdskrivBilag &&
                         m_k.VisUdskriftsdialog(udskriftsart, m_brutto, dato(dtpForfald), kopier);
    const bool mail = chkEmail->isChecked() && m_k.MailBilag;

    m_gemte.clear();
    btnOK->setEnabled(false);
    if (m_modtagere.isEmpty()) {
        QString fejl;
        const bool ok = gemEtBilag(bogfoer, alle, fejl);
        btnOK->setEnabled(!m_k.NytAarMangler);
        if (!ok) {
            if (!fejl.isEmpty())
                m_svarer.Besked((bogfoer ? QStringLiteral("Kvistborg bogfører ikke fakturaen.\r\n")
                                         : QStringLiteral("Kvistborg kunne ikke gemme bilaget.\r\n")) +
                                    fejl,
                                QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
            BeregnTotaler();
            return;
        }
    } else {
        // One document per card: each card in turn into the form, each stored on its own; a card
        // whose document could not be posted or stored does not stop the others.
        QString fejlliste;
        for (const QString& kort : m_modtagere) {
            m_iModtagerloekke = true;
            IndsaetKort(kort, 0);
            m_iModtagerloekke = false;
            QString fejl;
            if (!gemEtBilag(bogfoer, alle, fejl))
                fejlliste += QStringLiteral("\r\n- %1. %2")
                                 .arg(bogfoer ? BilagBeskrivelse(m_forsoegt, m_k.Ordre->Linjer) : KortFelter(kort).value(1),
                                      fejl);
        }
        btnOK->setEnabled(!m_k.NytAarMangler);
        // Documents whose posting was refused are listed as the posting of marked documents lists them.
        if (!fejlliste.isEmpty())
            m_svarer.Besked(bogfoer ? IkkeBogfoerteBilagTekst(fejlliste)
                                    : QStringLiteral("Følgende bilag blev ikke gemt:") + fejlliste,
                            QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
        if (m_gemte.empty()) {
            BeregnTotaler();
            return;
        }
    }
    // The stored documents made e-invoices, printed and mailed, in the order they were stored.
    const bool elektronisk = chkElektronisk->isVisibleTo(this) && chkElektronisk->isEnabled() &&
                             chkElektronisk->isChecked() && m_k.LavElektroniskBilag;
    for (const TFakturaRec& gemt : m_gemte) {
        if (elektronisk) m_k.LavElektroniskBilag(gemt);
        if (udskriv) m_k.UdskrivBilag(gemt, udskriftsart);
        if (mail) m_k.MailBilag(gemt, udskriftsart, txtEmail->text(), kopier);
    }
    accept();
}

bool TfrmFaktura::gemEtBilag(bool bogfoer, const TLinjeRaekker& alle, QString& fejl) {
    // The header from the form.
    TBilagTilGemning g;
    TFakturaRec& rec = g.Rec;
    rec = m_bogfoert ? m_aabnet : TFakturaRec();
    rec.Fakturanr = m_bogfoert ? m_fakturanr : 0;
    rec.Id = m_eksisterende ? m_bilagsId : 0;
    rec.Type = quint8(m_art);
    const bool margin = ViserDaekningsbidrag();
    if (!m_bogfoert) {
        rec.Dato = dato(dtpDato);
        rec.Forfald = dato(dtpForfald);
        rec.Moms = m_moms;
        rec.Brutto = m_brutto;
        rec.Saldo = m_brutto;
        rec.Valuta = cmbValuta->currentText().left(3);
        rec.Kurs = m_kurs;
        if (m_k.Ordre->Linjer.HentKurs) {
            const double kurs = m_k.Ordre->Linjer.HentKurs(rec.Valuta);
            if (kurs > 0) rec.Kurs = kurs;
        }
        const int kort = kortIndeks(txtDebKred->text());
        rec.Konto = kort >= 0 ? KortFelter(m_k.Ordre->KortListe->at(kort)).at(koeb() ? 20 : 19).toUInt() : 0;
        if (koeb()) rec.KredFakNr = quint32(txtKredFakNr->text().toLongLong() & 0xFFFFFFFF);
    }
    rec.Flag = quint8((rec.Flag & ~0x02) | (actInklMoms->isChecked() ? 0x02 : 0));
    // The EU sales-list kind and the dunning switch in the flag byte.
    rec.Flag &= quint8(~(0x08 | 0x10 | 0x20 | 0x40));
    static constexpr quint8 kEuBit[4] = {0, 0x08, 0x20, 0x10};
    if (!koeb() && cmbListe->currentIndex() > 0 && cmbListe->currentIndex() < 4)
        rec.Flag |= kEuBit[cmbListe->currentIndex()];
    if (m_art == 0 && !chkRykkerstyring->isChecked()) rec.Flag |= 0x40;
    rec.Flag = quint8((rec.Flag & ~0x80) | (m_webshopOrdrenr.isEmpty() ? 0 : 0x80));
    // The side grid: the reminder dates of a posted sales invoice (from its due date), the payment
    // run of a purchase invoice (from the day before its date).
    const auto celle = [this](int r) { return isgRykker->item(r, 1)->text().trimmed(); };
    const auto dage = [&](int r, double basis) -> quint8 {
        const QString t = celle(r);
        if (t.isEmpty()) return 0;
        if (t.startsWith(u'(')) return 255;
        double d = 0;
        return TryStrToDate(t, d) ? DageFraBasis(d, basis) : quint8(255);
    };
    if (m_art == 0 && m_bogfoert) {
        rec.Paamindelse = dage(0, rec.Forfald);
        rec.Rykker1 = dage(1, rec.Forfald);
        rec.Rykker2 = dage(2, rec.Forfald);
        rec.Inkasso = dage(3, rec.Forfald);
    } else if (m_art == 2) {
        rec.Inkasso = dage(3, rec.Dato - 1);
    }
    rec.Sprog = quint8(std::max(0, cmbSprog->currentIndex()));
    m_forsoegt = rec;
    g.Linjer = LinjerFraRaekker(alle);
    g.OprindeligeLinjer = m_oprindeligeLinjer;
    g.Eksisterende = m_eksisterende;
    g.Bogfoert = m_bogfoert;
    g.Bogfoer = bogfoer;
    g.Konverteret = m_konverteret;
    if (m_art == 1 || m_art == 3) g.Modregning = ValgtModsvarer();
    g.Stille = Stille;
    if (panKontant->isVisibleTo(this) && chkKontantSalg->isChecked()) g.Kassekonto = txtKontantKonto->text().trimmed();
    g.Tekster[0] = fakturaTekstAf(memAdresse);
    g.Tekster[1] = fakturaTekstAf(memLevAdr);
    g.Tekster[2] = fakturaTekstAf(memNote);
    g.Tekster[3] = g.Modregning;
    g.Tekster[4] = txtEx[0]->text();
    g.Tekster[5] = txtEx[1]->text();
    // The margin is no text of the document.
    for (int r = 0; r < 3; ++r)
        g.Tekster[6 + r] = margin ? QString() : celle(r);
    for (int i = 0; i < 4; ++i)
        g.Tekster[9 + i] = txtEx[2 + i]->text();
    g.Tekster[13] = m_tekst13;
    g.Tekster[14] = m_webshopOrdrenr;
    g.Tekster[15] = m_betaltMedKort ? QStringLiteral("1") : QStringLiteral("0");
    g.Tekster[16] = m_betalingsreference;
    g.Tekster[17] = txtEmail->text();

    // A document of another year's set: a posted one is only output again from its own set; an
    // unposted one is stored into the open set under its own id, unless a document of the open
    // set has that id.
    if (!m_k.AndetRegnskab.isEmpty()) {
        if (m_bogfoert && !bogfoer) {
            m_gemt = m_aabnet;
            m_gemte.push_back(m_aabnet);
            return true;
        }
        TFakturaListe tomSalg, tomKoeb;
        const TFakturaListe& liste =
            BilagsListe(m_art, m_k.Ordre->Salgsbilag ? *m_k.Ordre->Salgsbilag : tomSalg,
                        m_k.Ordre->Koebsbilag ? *m_k.Ordre->Koebsbilag : tomKoeb);
        if (FindBilagId(rec.Id, liste) >= 0) {
            fejl = QStringLiteral("Bilaget hører til et andet regnskabsår, og bilag nr. %1 findes allerede i dette "
                                  "regnskab. Brug \"Kopier til ny...\" for at lave en kopi.")
                       .arg(rec.Id);
            return false;
        }
        m_k.AndetRegnskab.clear();
    }
    // The lines are checked by the posting; a draft is stored as it stands.
    // A document to become an e-invoice is checked before it is posted.
    if (bogfoer && m_k.TjekEFakturaData && m_k.LavElektroniskBilag && chkElektronisk->isVisibleTo(this) &&
        chkElektronisk->isEnabled() && chkElektronisk->isChecked()) {
        std::array<QString, 6> felter;
        for (size_t i = 0; i < felter.size(); ++i)
            felter[i] = txtEx[i]->text();
        if (!m_k.TjekEFakturaData(memAdresse->toPlainText().split(u'\n'), felter, alle)) return false;
    }
    if (!GemBilag(g, *m_k.Ordre, m_k.Bogfoer, m_svarer, fejl)) return false;
    m_gemt = g.Rec;
    m_gemte.push_back(g.Rec);
    return true;
}

std::pair<qint64, qint64> TfrmFaktura::linjeSalgOgKost(const QStringList& l) {
    double q = 1;
    if (!l.value(3).trimmed().isEmpty() && !TryStrToFloat(NormalizeDecimalText(l.value(3).trimmed()), q)) q = 1;
    const qint64 netto = StrToInt64Lenient(l.value(8));
    // The cost per unit is kept in the base currency; the margin is shown in the document's.
    const long double kostBasis = static_cast<long double>(StrToInt64Lenient(l.value(15))) * q;
    qint64 kost = qint64(std::nearbyint(kostBasis)); // to nearest, ties to even
    const QString valuta = cmbValuta->currentText();
    const QString basis = m_k.Ordre ? m_k.Ordre->Linjer.Basisvaluta : QString();
    if (kost != 0 && !basis.isEmpty() && valuta.compare(basis, Qt::CaseInsensitive) != 0) {
        const double kurs = m_k.Ordre->Linjer.HentKurs ? m_k.Ordre->Linjer.HentKurs(valuta) : 0;
        if (kurs > 0) {
            m_kurs = kurs;
            kost = RoundHalfAway(static_cast<long double>(kost) * 100.0L / kurs);
        } else if (!Stille && !m_kursAdvaret) {
            // Told once per computation of the lines, not once per line.
            m_kursAdvaret = true;
            m_svarer.Besked(QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen %1.").arg(valuta),
                            QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    return {netto, kost};
}

void TfrmFaktura::VisInklMoms(bool til) {
    // The amount column's width as the user left it, given to the column shown.
    const int bredde = int(RegIni().readInteger(kFakturaSektion, QStringLiteral("VareKol8"), standardbredde(8)));
    const int b = bredde > 0 ? bredde : standardbredde(8);
    isgVarer->setColWidths(9, til ? -1 : b);
    isgVarer->setColWidths(10, til ? b : -1);
    lblMomsInfo->setText(til ? QStringLiteral("Beløbskolonne inkl. moms") : QString());
    if (actInklMoms->isChecked() != til) actInklMoms->setChecked(til);
    visTalHele();
}

bool TfrmFaktura::ViserDaekningsbidrag() const {
    return !m_bogfoert && (m_art == 0 || m_art == 1 || m_art == 12);
}

void TfrmFaktura::beregnDaekningsbidrag(const TLinjeRaekker& alle) {
    if (!ViserDaekningsbidrag()) return;
    m_kursAdvaret = false;
    qint64 netto = 0, kost = 0;
    for (const QStringList& l : alle) {
        const auto [n, k] = linjeSalgOgKost(l);
        if (n == 0 && k == 0) continue;
        netto += n;
        kost += k;
    }
    isgRykker->item(0, 1)->setText(FormatAmount(kost));
    isgRykker->item(1, 1)->setText(FormatAmount(netto - kost));
    const double grad = netto == 0 ? 0.0 : double(netto - kost) * 100.0 / double(netto);
    isgRykker->item(2, 1)->setText(QLocale().toString(grad, 'f', 1) + QStringLiteral("%"));
    isgRykker->item(3, 1)->setText(QString());
}

void TfrmFaktura::VisDaekningsbidrag(bool vis) {
    isgRykker->setVisible(vis);
    btnVisSkjul->setText(vis ? QStringLiteral("Skjul") : QStringLiteral("Vis"));
    btnVisSkjul->setToolTip(btnVisSkjul->text());
    m_skjulDaekningsbidrag = !vis;
    VisLinjeInfo(isgVarer->Row());
}

void TfrmFaktura::opsaetSidegitter() {
    // Kind 3 and a posted credit note have no side grid; a purchase invoice shows its electronic
    // payment, a posted sales invoice its reminders, the other sales documents their margin.
    const bool synlig = !(m_art == 3 || (m_art == 1 && m_bogfoert));
    QStringList titler;
    QString titel;
    if (m_art == 2) {
        titel = QStringLiteral("Elektronisk betaling");
        titler = {QStringLiteral("Kortart"), QStringLiteral("Betalings-ID"), QStringLiteral("Konto-/kred.nr."),
                  QStringLiteral("Kørt")};
    } else if (m_art == 0 && m_bogfoert) {
        titel = QStringLiteral("Rykkerstatus");
        titler = {QStringLiteral("Påmindelse"), QStringLiteral("1. rykker"), QStringLiteral("2. rykker"),
                  QStringLiteral("Inkasso")};
    } else {
        titel = QStringLiteral("Dækningsbidrag");
        titler = {QStringLiteral("Købspris"), QStringLiteral("Dækningsbidrag"), QStringLiteral("Dækningsgrad"),
                  QString()};
    }
    txbRykkerstatus->setText(titel);
    for (int r = 0; r < 4; ++r)
        isgRykker->item(r, 0)->setText(titler.value(r));
    const bool redigerbar = m_art == 2 || m_bogfoert;
    for (int r = 0; r < 4; ++r) {
        QTableWidgetItem* c = isgRykker->item(r, 1);
        c->setFlags(redigerbar ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    txbRykkerstatus->setVisible(synlig);
    // Only the margin can be hidden; the choice is kept in the settings.
    btnVisSkjul->setVisible(synlig && ViserDaekningsbidrag());
    isgRykker->setVisible(synlig && !(ViserDaekningsbidrag() && m_skjulDaekningsbidrag));
    btnVisSkjul->setText(isgRykker->isVisible() ? QStringLiteral("Skjul") : QStringLiteral("Vis"));
}

void TfrmFaktura::tjekRykkerCelle(int row) {
    QTableWidgetItem* c = isgRykker->item(row, 1);
    if (!c || !(c->flags() & Qt::ItemIsEditable)) return;
    const QString tekst = c->text().trimmed();
    if (m_art == 2) {
        // The payment id carries its check digit; the card type and account are taken as typed.
        if (row == 1 && !tekst.isEmpty() && !TjekBetalingsId(tekst))
            m_svarer.Besked(QStringLiteral("Det indtastede betalings-ID er ikke gyldigt."),
                            QStringLiteral("Betalings-ID"), MB_OK | MB_ICONERROR);
        if (row != 3) return;
    }
    if (!m_bogfoert && m_art != 2) return;
    if (tekst.isEmpty() || tekst.startsWith(u'(')) return;
    // A date typed short is completed against the document's date; anything else is no date.
    QString dato = tekst;
    if (!CompleteDateText(dato, QDateToSerial(dtpDato->date()))) dato.clear();
    c->setText(dato);
}

void TfrmFaktura::VisCelleliste() {
    if (lstCelleliste->isVisible()) {
        lukCelleliste();
        return;
    }
    const int felt = isgVarer->Col() - 1;
    lstCelleliste->clear();
    if (felt == 1) {
        // The set's standard texts, sorted, each with its account when it has one.
        QList<std::pair<QString, QString>> tekster = m_k.Standardtekster ? m_k.Standardtekster()
                                                                          : QList<std::pair<QString, QString>>();
        std::sort(tekster.begin(), tekster.end(),
                  [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
        for (const auto& [tekst, konto] : tekster) {
            if (tekst.trimmed().isEmpty()) continue;
            auto* i = new QListWidgetItem(tekst, lstCelleliste);
            qint64 nr = 0;
            if (TryStrToInt64(konto.trimmed(), nr)) i->setData(Qt::UserRole, nr);
        }
    } else if (felt == 4) {
        for (const QString& enhed : LeesKommatekst(QString::fromUtf8(kFakturaEnheder)))
            new QListWidgetItem(enhed, lstCelleliste);
    } else {
        return;
    }
    if (lstCelleliste->count() == 0) return;
    m_celleliste = felt;
    const QRect celle = isgVarer->CellRect(isgVarer->Col(), isgVarer->Row());
    const QPoint under = isgVarer->viewport()->mapTo(this, celle.bottomLeft());
    const int hoejde = lstCelleliste->sizeHintForRow(0) * std::min(12, lstCelleliste->count()) + 4;
    // As wide as the cell, and wide enough for its longest entry beside the scroll bar.
    const int laengste = lstCelleliste->sizeHintForColumn(0) + 2 * lstCelleliste->frameWidth() + 4 +
                         (lstCelleliste->count() > 12 ? lstCelleliste->verticalScrollBar()->sizeHint().width() : 0);
    lstCelleliste->setGeometry(under.x(), under.y() + 1, std::max({celle.width() + 1, 120, laengste}), hoejde);
    // The highlight starts at the first entry that begins with the cell's text.
    const QString start = isgVarer->Cells(isgVarer->Col(), isgVarer->Row()).trimmed();
    int valgt = 0;
    for (int i = 0; i < lstCelleliste->count() && !start.isEmpty(); ++i)
        if (lstCelleliste->item(i)->text().startsWith(start, Qt::CaseInsensitive)) {
            valgt = i;
            break;
        }
    lstCelleliste->setCurrentRow(valgt);
    lstCelleliste->show();
    lstCelleliste->raise();
    // While the list is open, Esc closes it rather than the window.
    btnAnnuller->setShortcut(QKeySequence());
}

void TfrmFaktura::lukCelleliste() {
    lstCelleliste->hide();
    m_celleliste = -1;
    isgVarer->setFocus();
}

void TfrmFaktura::vaelgFraCelleliste() {
    QListWidgetItem* i = lstCelleliste->currentItem();
    const int felt = m_celleliste;
    const int r = isgVarer->Row();
    if (i && felt >= 0) {
        // A standard text with an existing account brings the account along.
        const qint64 konto = i->data(Qt::UserRole).toLongLong();
        if (felt == 1 && konto > 0 && m_k.Ordre && m_k.Ordre->Linjer.Kontoplanen &&
            KontoFindes(m_k.Ordre->Linjer.Kontoplanen->kontoNavne(), konto)) {
            isgVarer->setCells(3, r, QString::number(konto));
            m_linjerAendret = true;
        }
        isgVarer->setCells(felt + 1, r, i->text());
        if (isgVarer->InplaceEditor() && isgVarer->Col() == felt + 1) isgVarer->InplaceEditor()->setText(i->text());
    }
    lukCelleliste();
    if (m_linjerAendret) {
        beregnLinje(r);
        BeregnTotaler();
    }
}

void TfrmFaktura::gentagFelt() {
    // F6: the cell of the row above into the current cell.
    const int r = isgVarer->Row();
    const int c = isgVarer->Col();
    if (r <= 1 || isgVarer->RowCount() <= 2) return;
    isgVarer->setCells(c, r, isgVarer->Cells(c, r - 1));
    if (isgVarer->InplaceEditor()) isgVarer->InplaceEditor()->setText(isgVarer->Cells(c, r));
    m_linjerAendret = true;
}

void TfrmFaktura::beregnUdtryk() {
    // F3: a price typed as an expression ("100+25") is worked out, the line and totals follow.
    const int r = isgVarer->Row();
    if (isgVarer->Col() != 6) return;
    const QString tekst = isgVarer->Cells(6, r).trimmed();
    if (tekst.isEmpty()) return;
    const QString vaerdi = BeregnUdtryk(tekst);
    isgVarer->setCells(6, r, vaerdi);
    if (isgVarer->InplaceEditor()) isgVarer->InplaceEditor()->setText(vaerdi);
    beregnLinje(r);
    BeregnTotaler();
}

void TfrmFaktura::SaetModtagere(const QStringList& kortlinjer) {
    if (kortlinjer.size() < 2) return;
    m_modtagere = kortlinjer;
    const QString tekst = QStringLiteral("[%1 %2]").arg(kortlinjer.size()).arg(QStringLiteral("modtagere"));
    txtDebKred->setMaxLength(32767);
    txtDebKred->setText(tekst);
    memAdresse->setPlainText(tekst);
    memLevAdr->setPlainText(tekst);
    txtEmail->setText(tekst);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDebKred, btnVaelg, memAdresse, memLevAdr, txtEmail})
        w->setEnabled(false);
    // The user fields taken from each card.
    for (int n = 1; n <= 6; ++n)
        if (kortfelt(n) >= 0) {
            txtEx[n - 1]->setText(tekst);
            txtEx[n - 1]->setEnabled(false);
        }
    // Each card's own terms give its due date.
    dtpForfald->setEnabled(false);
    dtpForfald->setSpecialValueText(QStringLiteral("[beregnet]"));
    dtpForfald->setDate(dtpForfald->minimumDate());
}

void TfrmFaktura::gemIndstillinger() {
    TRegIni& reg = RegIni();
    if (!isMaximized() && !isMinimized()) {
        reg.writeInteger(kFakturaSektion, QStringLiteral("Height"), height());
        reg.writeInteger(kFakturaSektion, QStringLiteral("Width"), width());
    }
    reg.writeBool(kFakturaSektion, QStringLiteral("Udskriv"), chkUdskriv->isChecked());
    reg.writeInteger(kFakturaSektion, QStringLiteral("Antal"), cmbAntal->currentIndex());
    reg.writeBool(kFakturaSektion, QStringLiteral("Email"), chkEmail->isChecked());
    reg.writeBool(kFakturaSektion, QStringLiteral("Elektronisk"), chkElektronisk->isChecked());
    reg.writeBool(kFakturaSektion, QStringLiteral("Bogfoer"), chkBogfoer->isChecked());
    // A card-paid webshop order's cash account is the set's, not the user's choice.
    if (!m_betaltMedKort) {
        reg.writeBool(kFakturaSektion, QStringLiteral("Kontant"), chkKontantSalg->isChecked());
        reg.writeString(kFakturaSektion, QStringLiteral("KontantKonto"), txtKontantKonto->text());
    }
    if (ViserDaekningsbidrag()) reg.writeBool(kFakturaSektion, QStringLiteral("SkjulDaekBD"), m_skjulDaekningsbidrag);
    reg.writeBool(kFakturaSektion, QStringLiteral("Stregkodeopslag"), m_stregkode);
    for (int f = 0; f < kLinjefelter; ++f)
        if (isgVarer->ColWidths(f + 1) >= 0)
            // The VAT-inclusive amount column shares the amount column's width.
            reg.writeInteger(kFakturaSektion, QStringLiteral("VareKol%1").arg(f == 9 ? 8 : f), isgVarer->ColWidths(f + 1));
}

void TfrmFaktura::done(int r) {
    if (!Stille) gemIndstillinger();
    QDialog::done(r);
}

void TfrmFaktura::VisFeltnavne() {
    for (int i = 0; i < 6; ++i) {
        const QString navn = m_k.Feltnavn ? m_k.Feltnavn(i + 1)
                                          : LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(i + 1));
        SaetFeltnavnEtiket(navn, lblEx[i]);
        // The fields an electronic invoice takes its buyer's data from.
        if (m_art == 0 || m_art == 1)
            for (const char* efelt : {"CVR-nr.", "Rekvisitionsnr.", "Deres ref."})
                if (lblEx[i]->text().contains(QLatin1String(efelt))) {
                    lblEx[i]->setText(lblEx[i]->text() + u'*');
                    break;
                }
        lblEx[i]->setCursor(m_k.RedigerFeltnavne ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

bool TfrmFaktura::eventFilter(QObject* o, QEvent* e) {
    if (o == lblVareInfo && e->type() == QEvent::MouseButtonRelease) {
        QFont f = lblVareInfo->font();
        f.setBold(!f.bold());
        lblVareInfo->setFont(f);
        return true;
    }
    // A click on a user-field label opens where the fields are named.
    if (e->type() == QEvent::MouseButtonRelease && m_k.RedigerFeltnavne)
        for (QLabel* l : lblEx)
            if (o == l) {
                if (m_k.RedigerFeltnavne(this)) VisFeltnavne();
                return true;
            }
    // Keys in the open pick list go to the grid's handling of them.
    if (o == lstCelleliste && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        int key = k->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            gridTast(key, k->modifiers());
            return true;
        }
    }
    if (o == lstCelleliste && e->type() == QEvent::Hide) btnAnnuller->setShortcut(QKeySequence(Qt::Key_Escape));
    if ((o == isgVarer->viewport() || o == isgVarer) && e->type() == QEvent::MouseButtonPress &&
        lstCelleliste->isVisible())
        lukCelleliste();
    // F9 in the card number opens the card picker.
    if (o == txtDebKred && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9 &&
        txtDebKred->isEnabled()) {
        btnVaelg->click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kvist
