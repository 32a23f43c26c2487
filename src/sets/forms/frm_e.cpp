/*
 * Shows and saves the properties of the current accounting set in a dialog of ten tabs. The
 * constructor builds and connects the tabs, IndlaesKontroller copies the shared properties into
 * the widgets and m_moms, and the edits stay there until OK. FormCloseQuery checks them, gathers
 * them into a copy of the properties, saves that and only then replaces the shared ones; password
 * and standard texts are written after it. While m_fylder is set, the handlers that mark changes
 * ignore what the program itself fills in, and the marks decide whether the texts are written and
 * some of the signals sent.
 */
#include "sets/forms/frm_e.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFontMetrics>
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
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/resurser.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/lookups.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/navngiv.h"
#include "platform/reg_ini.h"
#include "sets/control_file.h"
#include "sets/forms/frm_afgift.h"
#include "sets/properties_form_core.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"
#include "shell/indstillinger.h"

namespace kvist {

namespace {

const QString kDatoFormat = QStringLiteral("dd-MM-yyyy");
// The design choices: label, kind (its standard design is StdFormularNavne()[kind - 1]) and the
// index of its key in StdDesignNoegler().
struct DesignValg {
    const char* navn;
    const char* etiket;
    int art;
    int noegle;
};
// The rows are in the order shown on the tab, while noegle gives each box its slot in cmbDesign.
// The twelve noegle values are 0 to 11, each once; gemKontroller reads all the slots without a
// null check, so a repeated or missing number would leave one unfilled.
const DesignValg kDesigns[12] = {
    {"cmbFaktura", "&Faktura/kreditnota:", 1, 0},
    {"cmbGiro", "&Giro-/FI-kort:", 3, 6},
    {"cmbKuvert", "&Kuvert:", 4, 7},
    {"cmbOrdrebekraeftelse", "&Ordrebekræftelse:", 5, 1},
    {"cmbPaaMin", "&Påmindelse:", 6, 3},
    {"cmbRykker1", "&1. rykker:", 7, 4},
    {"cmbRykker2", "&2. rykker:", 8, 5},
    {"cmbOrdre", "O&rdre:", 9, 2},
    {"cmbTilbud", "&Tilbud:", 10, 8},
    {"cmbFoelgeseddel", "F&ølgeseddel:", 11, 9},
    {"cmbKontoudtog", "Ko&ntoudtog:", 12, 10},
    {"cmbPicklist", "P&lukseddel:", 14, 11},
};

// Labels of the webshop table's rows, used again in FormCloseQuery's messages. The row number
// picks the property in IndlaesKontroller and gemKontroller, so the order is fixed.
const char* const kWebshopRaekker[3] = {"Fragtmetoder", "Betalingsmetoder", "Kortbetaling"};

// The parent owns the widget and deletes it with itself, so the raw pointers kept by the form need
// no delete.
template <typename W> W* ny(const char* navn, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(navn));
    return w;
}

QCheckBox* tjek(const QString& tekst, const char* navn, QWidget* parent) {
    auto* c = ny<QCheckBox>(navn, parent);
    c->setText(tekst);
    return c;
}

QDateEdit* dato(const char* navn, QWidget* parent) {
    auto* d = ny<QDateEdit>(navn, parent);
    d->setDisplayFormat(kDatoFormat);
    d->setCalendarPopup(true);
    return d;
}

// Column 0 holds the account name and column 1 the number; fyldKontoListe, kontoListeFra, iListe
// and TilfoejKonto all count on that order. The single selection lets the buttons act on one row.
QTreeWidget* kontoListe(const char* navn, QWidget* parent) {
    auto* l = ny<QTreeWidget>(navn, parent);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHeaderLabels({txt::Kontonavn(), txt::KontoNr()});
    return l;
}

void fyldKontoListe(QTreeWidget* l, const std::vector<KontoPost>& poster) {
    l->clear();
    for (const KontoPost& p : poster)
        l->addTopLevelItem(new QTreeWidgetItem({p.navn, p.nummer}));
}

// Reads the rows back from top to bottom, so the order set with flyt is the order saved. An empty
// list gives an empty vector.
std::vector<KontoPost> kontoListeFra(const QTreeWidget* l) {
    std::vector<KontoPost> poster;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        poster.push_back(KontoPost{l->topLevelItem(i)->text(0), l->topLevelItem(i)->text(1)});
    return poster;
}

bool iListe(const QTreeWidget* l, const QString& nummer) {
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(1) == nummer) return true;
    return false;
}

// The date comes as a serial number in text form. Text that is no number, and a number of 0 or
// less, gives an empty string, so a stored "0" shows a blank label and not a date.
QString datoTekst(const QString& serial) {
    double d = 0;
    return TryStrToFloat(serial, d) && d > 0 ? DateToStr(d) : QString();
}

QString datoTidTekst(const QString& serial) {
    double d = 0;
    return TryStrToFloat(serial, d) && d > 0 ? DateTimeToStr(d) : QString();
}

// floor drops the time of day, which is the fraction of the serial: 45000.75 is set as 45000.
void saetDato(QDateEdit* d, double serial) {
    d->setDate(SerialToQDate(std::floor(serial)));
}

double datoAf(const QDateEdit* d) {
    return QDateToSerial(d->date());
}

// A cell that has not been filled has no item in a QTableWidget; it reads as an empty string.
QString celle(const QTableWidget* t, int r, int k) {
    const QTableWidgetItem* item = t->item(r, k);
    return item ? item->text() : QString();
}

// Reuses the cell's item where there is one, so its flags survive, and makes one otherwise.
// Changing the text sends itemChanged, which is why IndlaesKontroller calls this while m_fylder is
// set.
void saetCelle(QTableWidget* t, int r, int k, const QString& tekst) {
    if (QTableWidgetItem* item = t->item(r, k))
        item->setText(tekst);
    else
        t->setItem(r, k, new QTableWidgetItem(tekst));
}

// The item numbers of the set's item file ("varer.dat", field 0 of each comma-text line).
bool VareFindes(const QString& mappe, const QString& varenr) {
    try {
        // Matches the whole item number exactly, letter case included, and passes over blank
        // lines. The loop stops at the first hit.
        for (const QString& linje : LaesTekstfilEllerTom(FilIMappe(mappe, QStringLiteral("varer.dat")))) {
            const QString tekst = linje.trimmed();
            if (!tekst.isEmpty() && HentFelt(tekst, 0) == varenr) return true;
        }
    } catch (const FileError&) {
        // An item list that cannot be read holds no item the field could name.
    }
    return false;
}

void aktiverGruppe(QWidget* gruppe, bool aktiv) {
    gruppe->setEnabled(aktiv);
}

} // namespace

// The tabs are built before the loop below, which needs the lists they create. No property is
// shown yet: that waits for IndlaesKontroller.
TfrmE::TfrmE(Kontoplan& kontoplan, QWidget* parent) : QDialog(parent), m_kontoplan(kontoplan) {
    setObjectName(QStringLiteral("frmE"));
    pagE = ny<QTabWidget>("pagE", this);
    opretGenerelt();
    opretFasteKonti();
    opretMoms();
    opretTekster();
    opretPostering();
    opretFirma();
    opretLikviditet();
    opretOnline();
    opretUdskriv();
    opretBrugerfelter();
    pagE->setCurrentIndex(0);

    btnOK = knap(txt::OK(), "btnOK", this);
    btnOK->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagE);
    layout->addLayout(knapper);
    // The dialog closes only when FormCloseQuery has both checked and saved; a false keeps it open
    // for the user to correct the entries.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery()) accept();
    });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);

    // Each list gets the focus handling of eventFilter and refreshes the remove and move buttons
    // on a new selection. lwMoms also has a handler of its own, lwMomsChange.
    for (QTreeWidget* l : {lwAfstemKonti, lwDebSamlekonti, lwKredSamlekonti, lwAfgiftkonti,
                           lwLiquidityPrognose, lwMoms, lwMomskonti}) {
        l->installEventFilter(this);
        connect(l, &QTreeWidget::itemSelectionChanged, this, &TfrmE::opdaterListeKnapper);
    }
    SetFormFonts(this);
    resize(640, 520);
}

TfrmE::~TfrmE() = default;

void TfrmE::opretGenerelt() {
    auto* side = ny<QWidget>("tabGenerelt", pagE);
    txtNavn = ny<QLineEdit>("txtNavn", side);
    dtpStart = dato("dtpStart", side);
    dtpSlut = dato("dtpSlut", side);
    lblOprettet = ny<QLabel>("lblOprettet", side);
    lblSidsteBF = ny<QLabel>("lblSidsteBF", side);
    lblSti = ny<QLabel>("lblSti", side);
    lblStiWrap = ny<QLabel>("lblStiWrap", side);
    lblFoerstedato = ny<QLabel>("lblFoerstedato", side);
    lblSidsteDato = ny<QLabel>("lblSidsteDato", side);
    lblPoster = ny<QLabel>("lblPoster", side);
    lblSidsteBU = ny<QLabel>("lblSidsteBU", side);
    txtAdgangskode = ny<QLineEdit>("txtAdgangskode", side);
    // The control file holds the scrambled form of at most nine characters; never shown in clear.
    txtAdgangskode->setEchoMode(QLineEdit::Password);
    txtAdgangskode->setMaxLength(MaksAdgangskodeLaengde);
    txtBackupPath = ny<QLineEdit>("txtBackupPath", side);
    btnSelectBackupPath = knap(QStringLiteral("..."), "btnSelectBackupPath", side);

    auto* periode = new QHBoxLayout;
    periode->addWidget(dtpStart);
    periode->addWidget(new QLabel(QStringLiteral("til"), side));
    periode->addWidget(dtpSlut);
    periode->addStretch();
    // The folder is cut at the label's width and goes on in lblStiWrap; the labels never widen the form.
    lblSti->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblStiWrap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* sti = new QVBoxLayout;
    sti->setSpacing(0);
    sti->addWidget(lblSti);
    sti->addWidget(lblStiWrap);
    auto* backup = new QHBoxLayout;
    backup->addWidget(txtBackupPath);
    backup->addWidget(btnSelectBackupPath);
    auto* f = new QFormLayout(side);
    f->addRow(QStringLiteral("&Navn:"), txtNavn);
    auto* lblPeriode = new QLabel(QStringLiteral("&Periode:"), side);
    lblPeriode->setBuddy(dtpStart);
    f->addRow(lblPeriode, periode);
    f->addRow(QStringLiteral("Oprettet:"), lblOprettet);
    f->addRow(QStringLiteral("Sidst bogført:"), lblSidsteBF);
    f->addRow(QStringLiteral("Placering:"), sti);
    f->addRow(QStringLiteral("Første posteringsdato:"), lblFoerstedato);
    f->addRow(QStringLiteral("Sidste posteringsdato:"), lblSidsteDato);
    f->addRow(QStringLiteral("Antal posteringer:"), lblPoster);
    f->addRow(QStringLiteral("Sidste sikkerhedskopi:"), lblSidsteBU);
    f->addRow(QStringLiteral("&Adgangskode:"), txtAdgangskode);
    auto* lblBackup = new QLabel(QStringLiteral("Mappe til &automatisk sikkerhedskopi:"), side);
    lblBackup->setBuddy(txtBackupPath);
    f->addRow(lblBackup, backup);
    pagE->addTab(side, QStringLiteral("Generelt"));

    // IndlaesKontroller sets the field too, and m_fylder keeps that from counting as a change. The
    // mark decides whether FormCloseQuery looks for another set with the same name.
    connect(txtNavn, &QLineEdit::textChanged, this, [this] {
        if (!m_fylder) m_navnAendret = true;
    });
    connect(btnSelectBackupPath, &QPushButton::clicked, this, [this] {
        const QString valgt = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Vælg mappe til sikkerhedskopi"), txtBackupPath->text());
        // Cancelling gives an empty string, and then the old folder stays in the field.
        if (!valgt.isEmpty()) txtBackupPath->setText(AddBackslash(valgt));
    });
    // Lets eventFilter take the date keys before the date box does; dtpLaas gets the same on its
    // own tab.
    for (QDateEdit* d : {dtpStart, dtpSlut})
        d->installEventFilter(this);
}

// The account lists share one way of working: TilfoejKonto adds a row after its checks, a remove
// button deletes the selected one, and flyt moves it where the order counts. The reconciliation
// list marks its changes in m_afstemAendret, because FormCloseQuery passes the mark on with the
// saved properties and sends a signal by it; the two collective lists keep no mark.
void TfrmE::opretFasteKonti() {
    auto* side = ny<QWidget>("tabAfstemKonti", pagE);
    lwAfstemKonti = kontoListe("lwAfstemKonti", side);
    btnTilfoej = knap(QStringLiteral("&Tilføj..."), "btnTilfoej", side);
    btnSlet = knap(QStringLiteral("&Slet"), "btnSlet", side);
    btnOp = knap(QStringLiteral("&Op"), "btnOp", side);
    btnNed = knap(QStringLiteral("&Ned"), "btnNed", side);
    grpValutaDif = ny<QGroupBox>("grpValutaDif", side);
    grpValutaDif->setTitle(QStringLiteral(" Valutakursdifferencekonti "));
    txtKursDifSalg = ny<QLineEdit>("txtKursDifSalg", grpValutaDif);
    txtKursDifKoeb = ny<QLineEdit>("txtKursDifKoeb", grpValutaDif);
    btnKursDifSalg = knap(QStringLiteral("..."), "btnKursDifSalg", grpValutaDif);
    btnKursDifKoeb = knap(QStringLiteral("..."), "btnKursDifKoeb", grpValutaDif);
    auto* panSamlekonti = ny<QWidget>("panSamlekonti", side);
    lwDebSamlekonti = kontoListe("lwDebSamlekonti", panSamlekonti);
    btnNyDebSamle = knap(QStringLiteral("Tilf&øj..."), "btnNyDebSamle", panSamlekonti);
    btnFjernDebSamle = knap(QStringLiteral("&Fjern"), "btnFjernDebSamle", panSamlekonti);
    lwKredSamlekonti = kontoListe("lwKredSamlekonti", panSamlekonti);
    btnNyKredSamle = knap(QStringLiteral("Tilføj..."), "btnNyKredSamle", panSamlekonti);
    btnFjernKredSamle = knap(QStringLiteral("Fjern"), "btnFjernKredSamle", panSamlekonti);

    const auto etiket = [](const QString& tekst, QWidget* buddy, QWidget* p) {
        auto* l = new QLabel(tekst, p);
        l->setBuddy(buddy);
        return l;
    };
    auto* vd = new QGridLayout(grpValutaDif);
    vd->addWidget(etiket(QStringLiteral("&Salg/eksport:"), txtKursDifSalg, grpValutaDif), 0, 0);
    vd->addWidget(txtKursDifSalg, 0, 1);
    vd->addWidget(btnKursDifSalg, 0, 2);
    vd->addWidget(etiket(QStringLiteral("Køb/i&mport:"), txtKursDifKoeb, grpValutaDif), 1, 0);
    vd->addWidget(txtKursDifKoeb, 1, 1);
    vd->addWidget(btnKursDifKoeb, 1, 2);

    auto* afstemKnapper = new QVBoxLayout;
    for (QPushButton* b : {btnTilfoej, btnSlet, btnOp, btnNed})
        afstemKnapper->addWidget(b);
    afstemKnapper->addStretch();
    auto* afstem = new QGridLayout;
    afstem->addWidget(etiket(QStringLiteral("&Afstemningskonti:"), lwAfstemKonti, side), 0, 0);
    afstem->addWidget(lwAfstemKonti, 1, 0);
    afstem->addLayout(afstemKnapper, 1, 1);

    auto* samle = new QGridLayout(panSamlekonti);
    samle->setContentsMargins(0, 0, 0, 0);
    samle->addWidget(etiket(QStringLiteral("&Debitorsamlekonti:"), lwDebSamlekonti, panSamlekonti), 0, 0);
    samle->addWidget(etiket(QStringLiteral("&Kreditorsamlekonti:"), lwKredSamlekonti, panSamlekonti), 0, 2);
    samle->addWidget(lwDebSamlekonti, 1, 0);
    samle->addWidget(lwKredSamlekonti, 1, 2);
    auto* debKnapper = new QVBoxLayout;
    debKnapper->addWidget(btnNyDebSamle);
    debKnapper->addWidget(btnFjernDebSamle);
    debKnapper->addStretch();
    auto* kredKnapper = new QVBoxLayout;
    kredKnapper->addWidget(btnNyKredSamle);
    kredKnapper->addWidget(btnFjernKredSamle);
    kredKnapper->addStretch();
    samle->addLayout(debKnapper, 1, 1);
    samle->addLayout(kredKnapper, 1, 3);

    auto* v = new QVBoxLayout(side);
    v->addLayout(afstem);
    v->addWidget(grpValutaDif);
    v->addWidget(panSamlekonti);
    pagE->addTab(side, txt::FasteKonti());

    connect(btnTilfoej, &QPushButton::clicked, this, [this] {
        if (TilfoejKonto(lwAfstemKonti, kaAlm)) m_afstemAendret = true;
    });
    connect(btnSlet, &QPushButton::clicked, this, [this] {
        const auto valgte = lwAfstemKonti->selectedItems();
        if (valgte.size() != 1) return;
        delete valgte.first();
        m_afstemAendret = true;
        opdaterListeKnapper();
    });
    connect(btnOp, &QPushButton::clicked, this, [this] { flyt(lwAfstemKonti, -1); });
    connect(btnNed, &QPushButton::clicked, this, [this] { flyt(lwAfstemKonti, 1); });
    connect(btnKursDifSalg, &QPushButton::clicked, this,
            [this] { VaelgKontoTilFelt(this, m_kontoplan, txtKursDifSalg, ktDriftStatus); });
    connect(btnKursDifKoeb, &QPushButton::clicked, this,
            [this] { VaelgKontoTilFelt(this, m_kontoplan, txtKursDifKoeb, ktDriftStatus); });
    // kaDebitor and kaKreditor turn on the stricter checks in TilfoejKonto: the account must not
    // be in either collective list already and must have no VAT code in the chart.
    connect(btnNyDebSamle, &QPushButton::clicked, this, [this] { TilfoejKonto(lwDebSamlekonti, kaDebitor); });
    connect(btnNyKredSamle, &QPushButton::clicked, this,
            [this] { TilfoejKonto(lwKredSamlekonti, kaKreditor); });
    connect(btnFjernDebSamle, &QPushButton::clicked, this,
            [this] { fjernSamlekonto(lwDebSamlekonti, true); });
    connect(btnFjernKredSamle, &QPushButton::clicked, this,
            [this] { fjernSamlekonto(lwKredSamlekonti, false); });
}

void TfrmE::opretMoms() {
    auto* side = ny<QWidget>("tabMoms", pagE);
    lwMoms = ny<QTreeWidget>("lwMoms", side);
    lwMoms->setRootIsDecorated(false);
    lwMoms->setHeaderLabels({QStringLiteral("Navn"), txt::Salg(), txt::Koeb()});
    btnNyMoms = knap(QStringLiteral("&Tilføj..."), "btnNyMoms", side);
    btnRedMoms = knap(QStringLiteral("&Egenskaber"), "btnRedMoms", side);
    btnFjernMoms = knap(QStringLiteral("&Fjern"), "btnFjernMoms", side);
    lwMomskonti = ny<QTreeWidget>("lwMomskonti", side);
    lwMomskonti->setRootIsDecorated(false);
    lwMomskonti->setHeaderLabels({QStringLiteral("Kode"), txt::SatsProcent(), QStringLiteral("Startdato"),
                                  txt::Konto(), txt::Kontonavn()});
    cmbMomsAfregning = ny<QComboBox>("cmbMomsAfregning", side);
    // The items follow the values of MomsPeriode, as the index is set from that enum and cast back
    // to it at OK.
    cmbMomsAfregning->addItems({QStringLiteral("Måned"), QStringLiteral("Kvartal"), QStringLiteral("Halvår"),
                                QStringLiteral("Ingen")});
    lwAfgiftkonti = kontoListe("lwAfgiftkonti", side);
    btnTilfoejAfgift = knap(QStringLiteral("T&ilføj..."), "btnTilfoejAfgift", side);
    btnFjernAfgift = knap(QStringLiteral("Fje&rn"), "btnFjernAfgift", side);
    txtMomsAfregningskonto = ny<QLineEdit>("txtMomsAfregningskonto", side);
    btnMomsafregning = knap(QStringLiteral("..."), "btnMomsafregning", side);
    chkFakturaInklMoms =
        tjek(QStringLiteral("&Vis beløb inkl. moms på fakturalinier"), "chkFakturaInklMoms", side);
    chkMomsLinjeVis = tjek(QStringLiteral("&Beregn moms linjevis på faktura"), "chkMomsLinjeVis", side);

    auto* g = new QGridLayout(side);
    g->addWidget(new QLabel(QStringLiteral("Momskoder:"), side), 0, 0);
    g->addWidget(lwMoms, 1, 0);
    auto* mk = new QVBoxLayout;
    for (QPushButton* b : {btnNyMoms, btnRedMoms, btnFjernMoms})
        mk->addWidget(b);
    mk->addStretch();
    g->addLayout(mk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Oversigt:"), side), 2, 0);
    g->addWidget(lwMomskonti, 3, 0, 1, 2);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("&Momsperiode:"), cmbMomsAfregning);
    auto* afr = new QHBoxLayout;
    afr->addWidget(txtMomsAfregningskonto);
    afr->addWidget(btnMomsafregning);
    f->addRow(QStringLiteral("Momsafregnings&konto:"), afr);
    g->addLayout(f, 4, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Afgiftskonti:"), side), 5, 0);
    g->addWidget(lwAfgiftkonti, 6, 0);
    auto* ak = new QVBoxLayout;
    ak->addWidget(btnTilfoejAfgift);
    ak->addWidget(btnFjernAfgift);
    ak->addStretch();
    g->addLayout(ak, 6, 1);
    g->addWidget(chkFakturaInklMoms, 7, 0, 1, 2);
    g->addWidget(chkMomsLinjeVis, 8, 0, 1, 2);
    pagE->addTab(side, txt::Moms());

    connect(lwMoms, &QTreeWidget::itemSelectionChanged, this, &TfrmE::lwMomsChange);
    // A double click does what the button does and looks at the button first, so it has no effect
    // while VAT is off.
    connect(lwMoms, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnRedMoms->isEnabled()) visAfgift(false);
    });
    connect(btnNyMoms, &QPushButton::clicked, this, [this] { visAfgift(true); });
    connect(btnRedMoms, &QPushButton::clicked, this, [this] { visAfgift(false); });
    connect(btnFjernMoms, &QPushButton::clicked, this, &TfrmE::fjernMoms);
    // Choosing the last item greys the VAT lists, their buttons and the two invoice boxes; another
    // choice brings them back. The period box itself stays usable, as it is the way to turn VAT on
    // again.
    connect(cmbMomsAfregning, &QComboBox::currentIndexChanged, this,
            [this](int i) { SaetMomsAktiv(i != int(MomsPeriode::Ingen)); });
    connect(btnTilfoejAfgift, &QPushButton::clicked, this, [this] { TilfoejKonto(lwAfgiftkonti, kaAlm); });
    connect(btnFjernAfgift, &QPushButton::clicked, this, [this] {
        const auto valgte = lwAfgiftkonti->selectedItems();
        if (valgte.size() == 1) delete valgte.first();
        opdaterListeKnapper();
    });
    connect(btnMomsafregning, &QPushButton::clicked, this,
            [this] { VaelgKontoTilFelt(this, m_kontoplan, txtMomsAfregningskonto, ktStatus); });
}

void TfrmE::opretTekster() {
    auto* side = ny<QWidget>("tabTekster", pagE);
    txtAntalTekster = ny<QLineEdit>("txtAntalTekster", side);
    // Up to four digits may be typed, which fits the upper limit of 9999 in txtAntalTeksterChange.
    // An empty field is also let through and leaves the rows as they are.
    txtAntalTekster->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), txtAntalTekster));
    cmbTekstHaandtering = ny<QComboBox>("cmbTekstHaandtering", side);
    cmbTekstHaandtering->addItems({QStringLiteral("Automatisk"), QStringLiteral("Manuelt af bruger"),
                                   QStringLiteral("Anvend ikke standardtekster")});
    // Column 0 is the row number, 1 the text and 2 the account. F9 in column 2 opens the account
    // picker through eventFilter.
    isgTekster = ny<QTableWidget>("isgTekster", side);
    isgTekster->setColumnCount(3);
    isgTekster->setHorizontalHeaderLabels({QString(), kTeksterTitel, kTeksterKontoTitel});
    isgTekster->verticalHeader()->hide();
    isgTekster->setColumnWidth(0, 30);
    isgTekster->setColumnWidth(2, 80);
    isgTekster->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    isgTekster->installEventFilter(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("&Antal standardtekster:"), txtAntalTekster);
    f->addRow(QStringLiteral("Oprettelse og &vedligeholdelse:"), cmbTekstHaandtering);
    auto* v = new QVBoxLayout(side);
    v->addLayout(f);
    v->addWidget(isgTekster);
    pagE->addTab(side, QStringLiteral("Standardtekster"));

    connect(txtAntalTekster, &QLineEdit::textChanged, this, &TfrmE::txtAntalTeksterChange);
    // Cells filled by IndlaesKontroller or made for a new row count can send this signal too;
    // m_fylder keeps them from marking the texts as changed.
    connect(isgTekster, &QTableWidget::itemChanged, this, [this] {
        if (!m_fylder) m_teksterAendret = true;
    });
}

void TfrmE::opretPostering() {
    auto* side = ny<QWidget>("tabDiverse", pagE);
    const auto talFelt = [](const char* navn, QWidget* p) {
        auto* e = ny<QLineEdit>(navn, p);
        // Only digits are taken, as typed.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        return e;
    };
    txtBilagsNr = talFelt("txtBilagsNr", side);
    dtpLaas = dato("dtpLaas", side);
    dtpLaas->installEventFilter(this);
    txtSidsteFaktura = talFelt("txtSidsteFaktura", side);
    btnBilagsnr = ny<QPushButton>("btnBilagsnr", side);
    btnBilagsnr->setText(QStringLiteral("Bil&agsnummerserier"));
    // VisBilagsnummerserier may be empty, and an empty std::function throws when it is called.
    connect(btnBilagsnr, &QPushButton::clicked, this, [this] {
        if (VisBilagsnummerserier) VisBilagsnummerserier();
    });
    chkAdvarsel = tjek(QStringLiteral("&Giv advarsel ved postering af udgift på indtægtskonto og omvendt"),
                       "chkAdvarsel", side);
    chkFakKronologi = tjek(QStringLiteral("Tillad brud på fakturakronologi"), "chkFakKronologi", side);
    chkTilladPostPaaSamleK =
        tjek(QStringLiteral("Tillad postering direkte på samlekonti"), "chkTilladPostPaaSamleK", side);
    chkIsolateFakNrSerie =
        tjek(QStringLiteral("Isolere fakturanummerserien mod nyt regnskabsår"), "chkIsolateFakNrSerie", side);
    chkBilagLineAsBookingText = tjek(QStringLiteral("Brug tekst fra varelinje som posteringstekst"),
                                     "chkBilagLineAsBookingText", side);
    auto* f = new QFormLayout(side);
    f->addRow(QStringLiteral("Sidste &bilagsnr.:"), txtBilagsNr);
    f->addRow(QStringLiteral("&Spær for posteringer før:"), dtpLaas);
    f->addRow(QStringLiteral("Sidste fa&kturanr.:"), txtSidsteFaktura);
    f->addRow(QString(), btnBilagsnr);
    for (QCheckBox* c : {chkAdvarsel, chkFakKronologi, chkTilladPostPaaSamleK, chkIsolateFakNrSerie,
                         chkBilagLineAsBookingText})
        f->addRow(c);
    pagE->addTab(side, QStringLiteral("Postering"));

    // clicked is sent for the user's clicks and not for setChecked, so neither loading the set nor
    // the untick after a No asks the question.
    const auto kronologi = [this] {
        if (!isVisible() || !chkFakKronologi->isChecked()) return;
        const QString spoergsmaal =
            QStringLiteral(
                "Hvis du sætter kryds i \"%1\", vil %2 ikke forhindre dig i at bryde fakturakronologien, og "
                "det kan resultere i fakturering i strid med gældende regler.\r\r%3")
                .arg(chkFakKronologi->text(), txt::Produktnavn(), txt::OenskerDuAtFortsaette());
        if (VisBesked(spoergsmaal, txt::Advarsel(), MB_YESNO | MB_ICONWARNING) == IDNO)
            chkFakKronologi->setChecked(false);
    };
    connect(chkFakKronologi, &QCheckBox::clicked, this, kronologi);
    connect(chkIsolateFakNrSerie, &QCheckBox::clicked, this, kronologi);
}

void TfrmE::opretFirma() {
    auto* side = ny<QWidget>("tabFirmaOpl", pagE);
    txtFirmanavn = ny<QLineEdit>("txtFirmanavn", side);
    memAdresse = ny<QPlainTextEdit>("memAdresse", side);
    memAdresse->setMaximumHeight(70);
    txtCVR = ny<QLineEdit>("txtCVR", side);
    txtCPR = ny<QLineEdit>("txtCPR", side);
    txtEAN = ny<QLineEdit>("txtEAN", side);
    txtTlf = ny<QLineEdit>("txtTlf", side);
    txtMobil = ny<QLineEdit>("txtMobil", side);
    txtFax = ny<QLineEdit>("txtFax", side);
    txtEmail = ny<QLineEdit>("txtEmail", side);
    txtWWW = ny<QLineEdit>("txtWWW", side);
    txtBank = ny<QLineEdit>("txtBank", side);
    txtGiro = ny<QLineEdit>("txtGiro", side);
    txtKrednr = ny<QLineEdit>("txtKrednr", side);
    cmbGiroart = ny<QComboBox>("cmbGiroart", side);
    cmbGiroart->addItems(Giroarter());
    cmbIDcifre = ny<QComboBox>("cmbIDcifre", side);
    // The first item is empty and means that no number of digits is chosen; the payment ID box is
    // disabled while it is selected.
    cmbIDcifre->addItems({QString(), QStringLiteral("15"), QStringLiteral("16")});
    cmbBetID = ny<QComboBox>("cmbBetID", side);
    cmbBetID->addItems({txt::FakturaNr(), txt::DebitorNr(), QStringLiteral("Debitor- og fakturanr.")});
    cmbBetKonto = ny<QComboBox>("cmbBetKonto", side);
    cmbBetKonto->addItems({QStringLiteral("Giro"), txt::KreditorNr()});

    auto* g = new QGridLayout(side);
    // Puts a label in column k and its field in column k + 1, so the tab has pairs in columns 0-1
    // and 2-3. The buddy makes the label's & key move the focus to the field.
    const auto raekke = [&](int r, int k, const QString& tekst, QWidget* w) {
        auto* l = new QLabel(tekst, side);
        l->setBuddy(w);
        g->addWidget(l, r, k);
        g->addWidget(w, r, k + 1);
    };
    raekke(0, 0, QStringLiteral("&Firmanavn:"), txtFirmanavn);
    raekke(1, 0, QStringLiteral("A&dresse:"), memAdresse);
    raekke(2, 0, QStringLiteral("&CVR-nr.:"), txtCVR);
    raekke(3, 0, QStringLiteral("CP&R-nr.:"), txtCPR);
    raekke(4, 0, QStringLiteral("&EAN-nr.:"), txtEAN);
    raekke(5, 0, QStringLiteral("&Telefon:"), txtTlf);
    raekke(6, 0, QStringLiteral("&Mobil:"), txtMobil);
    raekke(7, 0, QStringLiteral("Fa&x:"), txtFax);
    raekke(0, 2, QStringLiteral("E-&mail:"), txtEmail);
    raekke(1, 2, QStringLiteral("&Web:"), txtWWW);
    raekke(2, 2, QStringLiteral("&Bank:"), txtBank);
    raekke(3, 2, QStringLiteral("&Giro:"), txtGiro);
    raekke(4, 2, QStringLiteral("Kreditor&nr.:"), txtKrednr);
    raekke(5, 2, QStringLiteral("Betalings&kort, art:"), cmbGiroart);
    raekke(6, 2, QStringLiteral("Antal &cifre:"), cmbIDcifre);
    raekke(7, 2, QStringLiteral("Betalings-&ID:"), cmbBetID);
    raekke(8, 2, QStringLiteral("Bet&alingskonto:"), cmbBetKonto);
    pagE->addTab(side, QStringLiteral("Firmaoplysninger"));

    connect(cmbGiroart, &QComboBox::currentIndexChanged, this, &TfrmE::cmbGiroartChange);
    connect(cmbIDcifre, &QComboBox::currentIndexChanged, this,
            [this] { cmbBetID->setEnabled(!cmbIDcifre->currentText().isEmpty()); });
}

// Derives the number of digits and the payment account from the card type's text by looking for
// two-digit codes in it. With "71" the digits become 15 and the account index 1; with "04" they
// become 16 and 0; "73" gives no digits and account 1; "05" gives 16 digits and leaves the account
// as it was. The user can still change both afterwards.
void TfrmE::cmbGiroartChange() {
    const QString art = cmbGiroart->currentText();
    const auto har = [&](std::initializer_list<const char*> koder) {
        for (const char* k : koder)
            if (art.contains(QLatin1String(k))) return true;
        return false;
    };
    if (har({"04", "05", "15", "75"}))
        cmbIDcifre->setCurrentIndex(cmbIDcifre->findText(QStringLiteral("16")));
    else if (har({"71"}))
        cmbIDcifre->setCurrentIndex(cmbIDcifre->findText(QStringLiteral("15")));
    else
        cmbIDcifre->setCurrentIndex(0);
    // The handler of cmbIDcifre runs only when its index moves, so the payment ID box is set here
    // as well.
    cmbBetID->setEnabled(!cmbIDcifre->currentText().isEmpty());
    if (har({"01", "04", "15"}))
        cmbBetKonto->setCurrentIndex(0);
    else if (har({"71", "73", "75"}))
        cmbBetKonto->setCurrentIndex(1);
}

void TfrmE::opretLikviditet() {
    auto* side = ny<QWidget>("tabLiquidityPrognoseAccounts", pagE);
    lwLiquidityPrognose = kontoListe("lwLiquidityPrognose", side);
    btnAddLiquidityPrognose = knap(QStringLiteral("&Tilføj..."), "btnAddLiquidityPrognose", side);
    btnRemoveLiquidityPrognose = knap(QStringLiteral("&Fjern"), "btnRemoveLiquidityPrognose", side);
    BtnUp = knap(QStringLiteral("&Op"), "BtnUp", side);
    BtnDown = knap(QStringLiteral("&Ned"), "BtnDown", side);
    auto* k = new QVBoxLayout;
    for (QPushButton* b : {btnAddLiquidityPrognose, btnRemoveLiquidityPrognose, BtnUp, BtnDown})
        k->addWidget(b);
    k->addStretch();
    auto* h = new QHBoxLayout(side);
    h->addWidget(lwLiquidityPrognose);
    h->addLayout(k);
    pagE->addTab(side, QStringLiteral("Likviditetskonti"));

    // The order of the rows is saved here as in the reconciliation list, so a move counts as a
    // change too. The mark leads to likviditetskontiAendret at OK.
    connect(btnAddLiquidityPrognose, &QPushButton::clicked, this, [this] {
        if (TilfoejKonto(lwLiquidityPrognose, kaAlm)) m_likviditetAendret = true;
    });
    connect(btnRemoveLiquidityPrognose, &QPushButton::clicked, this, [this] {
        const auto valgte = lwLiquidityPrognose->selectedItems();
        if (valgte.size() != 1) return;
        delete valgte.first();
        m_likviditetAendret = true;
        opdaterListeKnapper();
    });
    connect(BtnUp, &QPushButton::clicked, this, [this] { flyt(lwLiquidityPrognose, -1); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { flyt(lwLiquidityPrognose, 1); });
}

void TfrmE::opretOnline() {
    auto* side = ny<QWidget>("tabNorvaneOnline", pagE);
    auto* grpCredentials = ny<QGroupBox>("grpCredentials", side);
    grpCredentials->setTitle(QStringLiteral("Login til Norvane Online"));
    lblEmailSet = ny<QLabel>("lblEmailSet", grpCredentials);
    auto* gc = new QHBoxLayout(grpCredentials);
    gc->addWidget(lblEmailSet);
    auto* grpInternetServices = ny<QGroupBox>("grpInternetServices", side);
    chkNorvaneTresselWebshop =
        tjek(QStringLiteral("Norvane Webshop."), "chkNorvaneTresselWebshop", grpInternetServices);
    auto* gi = new QVBoxLayout(grpInternetServices);
    gi->addWidget(chkNorvaneTresselWebshop);

    auto* webshop = new QGroupBox(QStringLiteral("Norvane Webshop"), side);
    chkUpdateCustomerData = tjek(QStringLiteral("Opdater kartoteket med ændrede oplysninger fra webshop. "),
                                 "chkUpdateCustomerData", webshop);
    cmbWeight = ny<QComboBox>("cmbWeight", webshop);
    cmbWeight->addItems({QStringLiteral("Kg"), QStringLiteral("Hg"), QStringLiteral("g")});
    cmbWeight->setCurrentIndex(0);
    txtDebGrp = ny<QLineEdit>("txtDebGrp", webshop);
    isgWebshopBookingAlt = ny<QTableWidget>("isgWebshopBookingAlt", webshop);
    isgWebshopBookingAlt->setColumnCount(3);
    isgWebshopBookingAlt->setRowCount(3);
    isgWebshopBookingAlt->setHorizontalHeaderLabels(
        {QString(), QStringLiteral(" Varenr."), QStringLiteral(" Kontonr.")});
    isgWebshopBookingAlt->verticalHeader()->hide();
    // Column 0 is made enabled but neither editable nor selectable, so the labels cannot be typed
    // over. The other cells get empty items with the usual flags.
    for (int r = 0; r < 3; ++r) {
        auto* c = new QTableWidgetItem(QString::fromLatin1(kWebshopRaekker[r]));
        c->setFlags(Qt::ItemIsEnabled);
        isgWebshopBookingAlt->setItem(r, 0, c);
        isgWebshopBookingAlt->setItem(r, 1, new QTableWidgetItem);
        isgWebshopBookingAlt->setItem(r, 2, new QTableWidgetItem);
    }
    isgWebshopBookingAlt->installEventFilter(this);
    auto* fw = new QFormLayout(webshop);
    fw->addRow(chkUpdateCustomerData);
    fw->addRow(QStringLiteral("&Vægtenhed:"), cmbWeight);
    fw->addRow(QStringLiteral("&Debitorgruppe:"), txtDebGrp);
    fw->addRow(isgWebshopBookingAlt);

    auto* v = new QVBoxLayout(side);
    v->addWidget(grpCredentials);
    v->addWidget(grpInternetServices);
    v->addWidget(webshop);
    pagE->addTab(side, QStringLiteral("Norvane Online"));

    // The card payment row takes an account only. The text is cleared before the message is shown;
    // the clearing sends itemChanged once more, and that second call returns at the empty text
    // instead of looping.
    connect(isgWebshopBookingAlt, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_fylder || item->row() != 2 || item->column() != 1 || item->text().isEmpty()) return;
        item->setText(QString());
        VisBesked(
            QStringLiteral("Det er kun muligt at tilknytte et kontonr. til kortbetalinger, ikke et varenr!"),
            txt::Fejl(), MB_OK | MB_ICONERROR);
    });
}

void TfrmE::opretUdskriv() {
    auto* side = ny<QWidget>("tabUdskriv", pagE);
    grpDesign = ny<QGroupBox>("grpDesign", side);
    grpDesign->setTitle(txt::RammeStandarddesign());
    auto* g = new QGridLayout(grpDesign);
    // Six rows and two pairs of columns: i = 7 lands in row 1, its label in column 2 and its box
    // in column 3. The box is stored by noegle and not by i, so cmbOrdre, which is i = 7, goes
    // into slot 2.
    for (int i = 0; i < 12; ++i) {
        const DesignValg& d = kDesigns[i];
        QComboBox* c = ny<QComboBox>(d.navn, grpDesign);
        cmbDesign[static_cast<size_t>(d.noegle)] = c;
        auto* l = new QLabel(QString::fromUtf8(d.etiket), grpDesign);
        l->setBuddy(c);
        g->addWidget(l, i % 6, (i / 6) * 2);
        g->addWidget(c, i % 6, (i / 6) * 2 + 1);
    }
    chkOverrideDesign = tjek(txt::OverstyrGenerelleFelter(), "chkOverrideDesign", side);
    auto* v = new QVBoxLayout(side);
    v->addWidget(chkOverrideDesign);
    v->addWidget(grpDesign);
    v->addStretch();
    pagE->addTab(side, txt::ActUdskriv());
    connect(chkOverrideDesign, &QCheckBox::toggled, this, [this](bool on) { aktiverGruppe(grpDesign, on); });
}

void TfrmE::opretBrugerfelter() {
    auto* side = ny<QWidget>("tabFelter", pagE);
    grpExKar = ny<QGroupBox>("grpExKar", side);
    grpExKar->setTitle(txt::RammeKartotek());
    auto* gk = new QFormLayout(grpExKar);
    for (int i = 0; i < 4; ++i) {
        // The temporary byte array lives to the end of the statement, and ny has copied the name
        // into the widget before that.
        txtEx[i] = ny<QLineEdit>(QStringLiteral("txtEx%1").arg(i + 1).toLatin1().constData(), grpExKar);
        gk->addRow(txt::Udfyld(txt::BrugerfeltNrKolon(), {QString::number(i + 1)}), txtEx[i]);
    }
    grpExBilag = ny<QGroupBox>("grpExBilag", side);
    grpExBilag->setTitle(txt::RammeBilag());
    // The card fields a document field can be filled from: "Intet", then the card columns 1 to 16
    // without the third, the 8th and 15th standing for user fields 1 and 2, and user fields 3 and 4.
    QStringList kortfelter{QStringLiteral("Intet")};
    // With the third column left out, "Intet" is at 0, k = 0 and 1 are at 1 and 2, and from k = 3
    // on the index equals k. That makes 16 entries, 0 to 15; the two user fields added last get 16
    // and 17. KarFelter stores this index, so another order would change the meaning of saved
    // choices.
    for (int k = 0; k < 16; ++k)
        if (k != 2) kortfelter << KortKolonneNavne().value(k);
    if (kortfelter.size() > 15) {
        kortfelter[8] = txt::Brugerfelt1();
        kortfelter[15] = txt::Brugerfelt2();
    }
    kortfelter << txt::Brugerfelt3() << txt::Brugerfelt4();
    auto* gb = new QGridLayout(grpExBilag);
    gb->addWidget(new QLabel(QStringLiteral("Indsæt fra kartoteksfelt:"), grpExBilag), 0, 2);
    for (int i = 0; i < 6; ++i) {
        txtFakEx[i] =
            ny<QLineEdit>(QStringLiteral("txtFakEx%1").arg(i + 1).toLatin1().constData(), grpExBilag);
        cmbKarFelter[i] =
            ny<QComboBox>(QStringLiteral("cmbKarFelter%1").arg(i + 1).toLatin1().constData(), grpExBilag);
        cmbKarFelter[i]->addItems(kortfelter);
        gb->addWidget(new QLabel(QStringLiteral("Felt %1:").arg(i + 1), grpExBilag), i + 1, 0);
        gb->addWidget(txtFakEx[i], i + 1, 1);
        gb->addWidget(cmbKarFelter[i], i + 1, 2);
    }
    chkOverrideBrugerfelter = tjek(txt::OverstyrGenerelleFelter(), "chkOverrideBrugerfelter", side);
    auto* v = new QVBoxLayout(side);
    v->addWidget(chkOverrideBrugerfelter);
    v->addWidget(grpExKar);
    v->addWidget(grpExBilag);
    v->addStretch();
    pagE->addTab(side, QStringLiteral("Brugerfelter"));
    connect(chkOverrideBrugerfelter, &QCheckBox::toggled, this, [this](bool on) {
        aktiverGruppe(grpExKar, on);
        aktiverGruppe(grpExBilag, on);
    });
}

// ---- showing ----

void TfrmE::IndlaesKontroller() {
    // Fills the widgets from the shared properties and clears the change marks. m_fylder is on
    // from here almost to the end, so the handlers for name and texts take nothing as a change.
    // The values at show are taken late, when the fields hold their final text.
    const RegnskabsEgenskaber& e = egenskaber();
    const Globals& g = globals();
    m_fylder = true;
    // m_moms is a working copy: the VAT tab edits it, and Cancel drops it with the dialog.
    m_moms = e.Moms;

    txtNavn->setText(e.Navn);
    saetDato(dtpStart, e.Start);
    saetDato(dtpSlut, e.Slut);
    double oprettet = 0;
    // Text that is no number is shown as it is stored instead of being left blank.
    lblOprettet->setText(TryStrToFloat(e.Oprettet, oprettet) ? DateTimeToStr(oprettet) : e.Oprettet);
    lblSidsteBF->setText(datoTidTekst(e.SidsteBF));
    lblSti->setText(e.Sti);
    lblSti->setToolTip(e.Sti);
    lblStiWrap->clear();
    lblFoerstedato->setText(datoTekst(e.FoersteDato));
    lblSidsteDato->setText(datoTekst(e.SidsteDato));
    lblPoster->setText(QString::number(g.PosteringsAntal));
    lblSidsteBU->setText(datoTidTekst(e.SidsteBU));
    // The set's password comes from its control file; an unreadable file leaves it alone here.
    QString kode;
    // Turned on only after the whole control file has been read. While it is off, the password
    // field is disabled and FormCloseQuery does not write the control file, so a failed read
    // cannot replace a password with an empty one.
    m_adgangskodeLaest = false;
    try {
        for (const TKontrolRec& r : LaesKontrolfil(e.Sti))
            if (r.Konto == KontoAdgangskode) kode = AdgangskodeFraKontrolRec(r);
        m_adgangskodeLaest = true;
    } catch (const KvistError&) {
    }
    txtAdgangskode->setText(kode);
    txtAdgangskode->setEnabled(m_adgangskodeLaest);
    txtBackupPath->setText(e.BUSti);

    fyldKontoListe(lwAfstemKonti, e.AfstemKonti);
    fyldKontoListe(lwDebSamlekonti, e.DebitorKonti);
    fyldKontoListe(lwKredSamlekonti, e.KreditorKonti);
    fyldKontoListe(lwAfgiftkonti, e.AfgiftKonti);
    fyldKontoListe(lwLiquidityPrognose, e.LiquidityPrognoseAccounts);
    txtKursDifSalg->setText(e.KursDifSalg);
    txtKursDifKoeb->setText(e.KursDifKoeb);

    visMoms();
    cmbMomsAfregning->setCurrentIndex(int(e.Periode));
    txtMomsAfregningskonto->setText(e.Momsafregningskonto);
    chkFakturaInklMoms->setChecked(e.FakturaInklMoms);
    chkMomsLinjeVis->setChecked(e.MomsLinievis);

    // A stored value outside the three items is brought to the nearest one: 7 becomes 2 and -1
    // becomes 0.
    cmbTekstHaandtering->setCurrentIndex(std::clamp(e.TekstHaandtering, 0, 2));
    // Setting the count runs txtAntalTeksterChange, which makes the rows, so it must come before
    // the texts are put in below. Texts beyond the count are not shown, and rows beyond the stored
    // texts stay empty.
    txtAntalTekster->setText(QString::number(e.AntalTekster));
    Standardtekster t;
    try {
        t = IndlaesStandardtekster(e.Sti);
    } catch (const KvistError& fejl) {
        // After the message the loading goes on with an empty t, so the rest of the tabs is still
        // filled.
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    for (int r = 0; r < isgTekster->rowCount(); ++r) {
        saetCelle(isgTekster, r, 1, t.tekster.value(r));
        saetCelle(isgTekster, r, 2, t.konti.value(r));
    }

    txtBilagsNr->setText(e.Bilagsnr);
    txtSidsteFaktura->setText(e.SidsteFaktura);
    // The lock date is not shown earlier than the period's start: a stored 0 gives the day in
    // e.Start.
    saetDato(dtpLaas, std::max(e.DatoLaas, e.Start));
    chkAdvarsel->setChecked(e.Advarsel);
    chkFakKronologi->setChecked(e.TilladKronologibrud);
    chkTilladPostPaaSamleK->setChecked(e.TilladPostPaaSamleK);
    chkIsolateFakNrSerie->setChecked(e.IsolateFakNrSerie);
    chkBilagLineAsBookingText->setChecked(e.BilagLineAsBookingText);

    txtFirmanavn->setText(e.Firmanavn);
    memAdresse->setPlainText(e.Adresse.join(QLatin1Char('\n')));
    txtCVR->setText(e.SE);
    txtCPR->setText(e.CPR);
    txtEAN->setText(e.EAN);
    txtTlf->setText(e.Tlf);
    txtMobil->setText(e.Mobil);
    txtFax->setText(e.Fax);
    txtEmail->setText(e.Email);
    txtWWW->setText(e.WWW);
    txtBank->setText(e.Bank);
    txtGiro->setText(e.Giro);
    txtKrednr->setText(e.Krednr);
    // The stored digits and payment account win over what the card type would choose.
    cmbGiroart->setCurrentIndex(std::max(0, int(Giroarter().indexOf(e.Giroart))));
    // A stored value that is not among the items gives -1 from findText; max turns that into 0,
    // the empty first item.
    cmbIDcifre->setCurrentIndex(std::max(0, cmbIDcifre->findText(e.IDCifre)));
    cmbBetID->setCurrentIndex(std::clamp(e.BetId, 0, 2));
    cmbBetKonto->setCurrentIndex(std::clamp(e.BetKonto, 0, 1));
    cmbBetID->setEnabled(!cmbIDcifre->currentText().isEmpty());

    lblEmailSet->setText(e.Username);
    chkNorvaneTresselWebshop->setChecked(e.Webshop);
    chkUpdateCustomerData->setChecked(e.WebshopUpdateCustomer);
    cmbWeight->setCurrentIndex(std::clamp(e.WeightUnit, 0, 2));
    txtDebGrp->setText(e.WebshopStdGruppe);
    saetCelle(isgWebshopBookingAlt, 0, 1, e.FreightItemNo);
    saetCelle(isgWebshopBookingAlt, 0, 2, e.FreightAccount);
    saetCelle(isgWebshopBookingAlt, 1, 1, e.PaymentItemNo);
    saetCelle(isgWebshopBookingAlt, 1, 2, e.PaymentAccount);
    saetCelle(isgWebshopBookingAlt, 2, 1, QString());
    saetCelle(isgWebshopBookingAlt, 2, 2, e.CardAccount);

    // The program's designs and user fields first; a set that overrides them shows its own.
    KopierDesignvalgFraIndstil();
    // The set's own choices can be selected only once KopierDesignvalgFraIndstil has filled the
    // boxes, which is why that runs whether or not the set overrides them.
    if (e.OverrideDesign) IndlaesDesignvalg();
    chkOverrideDesign->setChecked(e.OverrideDesign);
    // Called besides the toggled handler: a box that was unticked and stays so sends no signal,
    // and the group would then stay enabled.
    aktiverGruppe(grpDesign, e.OverrideDesign);
    KopierBrugerfelterFraIndstil();
    if (e.OverrideBrugerfelter) IndlaesBrugerfelter();
    chkOverrideBrugerfelter->setChecked(e.OverrideBrugerfelter);
    aktiverGruppe(grpExKar, e.OverrideBrugerfelter);
    aktiverGruppe(grpExBilag, e.OverrideBrugerfelter);

    // Values at show and change marks.
    m_bilagsNrVedVisning = txtBilagsNr->text();
    m_sidsteFakturaVedVisning = txtSidsteFaktura->text();
    m_adgangskodeVedVisning = txtAdgangskode->text();
    m_navnAendret = m_teksterAendret = m_afstemAendret = m_likviditetAendret = false;

    setWindowTitle(QStringLiteral("Egenskaber for %1").arg(e.Navn));
    // Comes after the period box has its value, as lwMomsChange, called from SaetMomsAktiv, reads
    // that box.
    SaetMomsAktiv(!g.IngenMoms);
    // The start date can be moved only while the set has no postings. The end date is locked once
    // a new year is linked to the set, and the isolation of the invoice series can be chosen only
    // then.
    chkIsolateFakNrSerie->setEnabled(g.NytAarTilknyttet);
    dtpStart->setEnabled(g.PosteringsAntal == 0);
    dtpSlut->setEnabled(!g.NytAarTilknyttet);
    m_fylder = false;
    opdaterListeKnapper();
    lwMomsChange();
    lblStiWrapText();
    // No button without the series dialog behind it.
    btnBilagsnr->setVisible(static_cast<bool>(VisBilagsnummerserier));
}

// Fills the design boxes anew, so it has to run before IndlaesDesignvalg. For each box it looks up
// the key in the settings catalogue and selects the stored value by exact name, or else the
// catalogue's standard. When neither is a layout, j stays -1 and the box ends with nothing
// selected.
void TfrmE::KopierDesignvalgFraIndstil() {
    // The layouts of the layout folder, with the program's choice of each kind selected (its
    // standard design when the stored one is gone).
    const QStringList navne = DesignNavne(globals().FormularMappe);
    const std::vector<Indstilling> katalog = IndstillingsKatalog(globals().DataMappe, QString());
    const IndstillingsVaerdier v = LaesIndstillinger(RegIni(), katalog);
    for (const DesignValg& d : kDesigns) {
        QComboBox* c = cmbDesign[static_cast<size_t>(d.noegle)];
        c->clear();
        c->addItems(navne);
        // The settings spell one key in another letter case ("Std_KoebsOrdre").
        const QString& noegle = StdDesignNoegler().at(d.noegle);
        int j = -1;
        for (const Indstilling& ind : katalog) {
            if (ind.noegle.compare(noegle, Qt::CaseInsensitive) != 0) continue;
            j = c->findText(v.value(ind.noegle), Qt::MatchExactly);
            if (j < 0) j = c->findText(ind.standard, Qt::MatchExactly);
        }
        c->setCurrentIndex(j);
    }
}

// Finds the names among the items already in the boxes. When neither the set's design nor the
// standard one is there, the box keeps what KopierDesignvalgFraIndstil selected.
void TfrmE::IndlaesDesignvalg() {
    // The set's own design of each kind; its kind's standard design when that is not a layout.
    const RegnskabsEgenskaber& e = egenskaber();
    for (const DesignValg& d : kDesigns) {
        QComboBox* c = cmbDesign[static_cast<size_t>(d.noegle)];
        int j = c->findText(e.StdDesign[static_cast<size_t>(d.noegle)], Qt::MatchExactly);
        if (j < 0) j = c->findText(StandardDesignNavn(d.art), Qt::MatchExactly);
        if (j >= 0) c->setCurrentIndex(j);
    }
}

// Reads the keys Ex1 to Ex4, FakEx1 to FakEx6 and KarFelt1 to KarFelt6. A KarFelt value that is no
// number becomes 0 through toInt, and an index outside the list is also taken as 0, the item
// "Intet".
void TfrmE::KopierBrugerfelterFraIndstil() {
    const IndstillingsVaerdier v =
        LaesIndstillinger(RegIni(), IndstillingsKatalog(globals().DataMappe, QString()));
    for (int i = 0; i < 4; ++i)
        txtEx[static_cast<size_t>(i)]->setText(v.value(QStringLiteral("Ex%1").arg(i + 1)));
    for (int i = 0; i < 6; ++i) {
        txtFakEx[static_cast<size_t>(i)]->setText(v.value(QStringLiteral("FakEx%1").arg(i + 1)));
        QComboBox* c = cmbKarFelter[static_cast<size_t>(i)];
        const int k = v.value(QStringLiteral("KarFelt%1").arg(i + 1)).toInt();
        c->setCurrentIndex(k >= 0 && k < c->count() ? k : 0);
    }
}

// Overwrites the ten texts and six choices that KopierBrugerfelterFraIndstil has just put in, so a
// field left empty in the set shows empty and not the program's text.
void TfrmE::IndlaesBrugerfelter() {
    // A choice that is no item selects the first.
    const RegnskabsEgenskaber& e = egenskaber();
    for (int i = 0; i < 4; ++i)
        txtEx[static_cast<size_t>(i)]->setText(e.Ex[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i) {
        txtFakEx[static_cast<size_t>(i)]->setText(e.FakEx[static_cast<size_t>(i)]);
        QComboBox* c = cmbKarFelter[static_cast<size_t>(i)];
        const int k = e.KarFelter[static_cast<size_t>(i)];
        c->setCurrentIndex(k >= 0 && k < c->count() ? k : 0);
    }
}

void TfrmE::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    lblStiWrapText();
}

// Before the first show the label may not have its laid-out width, so the cut is made again here.
void TfrmE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lblStiWrapText();
}

// Splits the folder over two labels. A text that fits leaves the second one empty. Otherwise n
// steps down from the full length until the first n characters fit in the width, and the rest goes
// into lblStiWrap: with 40 characters of which 30 fit, mid(30) gives the last 10. lblSti keeps the
// whole text, so the next call can measure it again.
void TfrmE::lblStiWrapText() {
    // Measured at the label's laid-out width, so again whenever the form changes its size.
    lblStiWrap->clear();
    const QString tekst = lblSti->text();
    const int bredde = lblSti->width();
    const QFontMetrics fm(lblSti->font());
    if (bredde <= 0 || fm.horizontalAdvance(tekst) <= bredde) return;
    int n = int(tekst.size());
    while (n > 0 && fm.horizontalAdvance(tekst.left(n)) > bredde)
        --n;
    lblStiWrap->setText(tekst.mid(n));
    lblStiWrap->setToolTip(lblSti->toolTip());
}

// Rebuilds both lists from m_moms. Row i of lwMoms is koder[i]; visAfgift and fjernMoms use the
// row number as an index into m_moms, so the list must not be sorted on its own. clear drops the
// selection, hence the button update at the end.
void TfrmE::visMoms() {
    lwMoms->clear();
    for (const MomsKode& k : m_moms.koder)
        lwMoms->addTopLevelItem(new QTreeWidgetItem({k.navn, k.salgskode, k.koebskode}));
    lwMomskonti->clear();
    for (const MomsLinje& l : m_moms.linjer)
        lwMomskonti->addTopLevelItem(new QTreeWidgetItem(
            {l.kode, l.sats, l.harStartdato ? DateToStr(l.startdato) : QString(), l.konto, l.kontonavn}));
    lwMomsChange();
}

// Edit and remove need one selected code and a VAT period; with "Ingen" both stay grey even if a
// row is selected.
void TfrmE::lwMomsChange() {
    btnRedMoms->setEnabled(cmbMomsAfregning->currentIndex() != int(MomsPeriode::Ingen) &&
                           lwMoms->selectedItems().size() == 1);
    btnFjernMoms->setEnabled(btnRedMoms->isEnabled());
}

// Opens the VAT code dialog on m_moms, so OK there changes only the working copy. Afterwards the
// lists are rebuilt and the code is selected again: a new one is looked for in the last row, index
// 4 when there are now five codes.
void TfrmE::visAfgift(bool nyKode) {
    int indeks = -1;
    if (!nyKode) {
        const auto valgte = lwMoms->selectedItems();
        if (valgte.size() != 1) return;
        indeks = lwMoms->indexOfTopLevelItem(valgte.first());
    }
    const KontoVaelger vaelger = [this](QWidget* p, const QString& start, QString& nummer, QString& navn) {
        // The picker gets its start number and gives the chosen one through the same variable, so
        // it works on the copy nr, and nummer is set only when an account was chosen. The VAT code
        // given in moms is not used.
        QString nr = start, moms;
        if (!VaelgKonto(p, m_kontoplan, nr, navn, moms, ktDriftStatus)) return false;
        nummer = nr;
        return true;
    };
    if (!VisAfgift(this, m_moms, indeks, datoAf(dtpStart), vaelger)) return;
    visMoms();
    const int valgt = nyKode ? int(m_moms.koder.size()) - 1 : indeks;
    if (QTreeWidgetItem* item = lwMoms->topLevelItem(valgt)) {
        lwMoms->setCurrentItem(item);
        item->setSelected(true);
    }
}

// Only m_moms loses the code here; FormCloseQuery passes m_moms to BekraeftSlettedeMomskoder,
// which can still hold back the OK.
void TfrmE::fjernMoms() {
    const auto valgte = lwMoms->selectedItems();
    if (valgte.size() != 1) return;
    m_moms.fjern(lwMoms->indexOfTopLevelItem(valgte.first()));
    visMoms();
}

// Enables or greys the VAT tab's lists, buttons and boxes; the period and the settlement account
// stay usable. The loop turns btnFjernAfgift on whatever is selected, so opdaterListeKnapper must
// follow it to set the button by the selection. Edit and remove for the codes are left to
// lwMomsChange.
void TfrmE::SaetMomsAktiv(bool aktiv) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnNyMoms, lwMoms, lwMomskonti, btnTilfoejAfgift, btnFjernAfgift,
                                         lwAfgiftkonti, chkFakturaInklMoms, chkMomsLinjeVis})
        w->setEnabled(aktiv);
    lwMomsChange();
    if (aktiv) opdaterListeKnapper();
}

// Sets the buttons of five lists from their selection. With three rows, row 0 selected allows only
// down, row 2 only up and row 1 both; without a selection i is -1 and the buttons are off. Lists
// without move buttons pass null pointers.
void TfrmE::opdaterListeKnapper() {
    const auto enkelt = [](QTreeWidget* l, QPushButton* fjern, QPushButton* op, QPushButton* ned) {
        const auto valgte = l->selectedItems();
        const bool en = valgte.size() == 1;
        const int i = en ? l->indexOfTopLevelItem(valgte.first()) : -1;
        // A greyed list can still have a selected row, so the selection alone must not bring its
        // remove button back.
        if (fjern) fjern->setEnabled(en && l->isEnabled());
        if (op) op->setEnabled(en && i > 0);
        if (ned) ned->setEnabled(en && i < l->topLevelItemCount() - 1);
    };
    enkelt(lwAfstemKonti, btnSlet, btnOp, btnNed);
    enkelt(lwLiquidityPrognose, btnRemoveLiquidityPrognose, BtnUp, BtnDown);
    enkelt(lwDebSamlekonti, btnFjernDebSamle, nullptr, nullptr);
    enkelt(lwKredSamlekonti, btnFjernKredSamle, nullptr, nullptr);
    enkelt(lwAfgiftkonti, btnFjernAfgift, nullptr, nullptr);
}

// Moves the selected row one place, retning being -1 for up and 1 for down. Row 2 moved up goes to
// j = 1; row 0 moved up gives j = -1 and nothing happens. takeTopLevelItem hands the item over
// without deleting it, so it must be inserted again. The selection is then set anew on the moved
// row, so that repeated clicks go on moving it.
void TfrmE::flyt(QTreeWidget* liste, int retning) {
    const auto valgte = liste->selectedItems();
    if (valgte.size() != 1) return;
    const int i = liste->indexOfTopLevelItem(valgte.first());
    const int j = i + retning;
    if (j < 0 || j >= liste->topLevelItemCount()) return;
    QTreeWidgetItem* item = liste->takeTopLevelItem(i);
    liste->insertTopLevelItem(j, item);
    liste->clearSelection();
    liste->setCurrentItem(item);
    item->setSelected(true);
    if (liste == lwAfstemKonti) m_afstemAendret = true;
    if (liste == lwLiquidityPrognose) m_likviditetAendret = true;
    opdaterListeKnapper();
}

// Lets the user pick an account and adds it at the end of the list. True comes only when a row was
// added, and callers with a change mark set it by that. A VAT account is refused for each of the
// lists; the two collective lists have further rules below.
bool TfrmE::TilfoejKonto(QTreeWidget* liste, int art) {
    QString nummer, navn, moms;
    if (!VaelgKonto(this, m_kontoplan, nummer, navn, moms, ktDriftStatus)) return false;
    qint64 konto = 0;
    if (!TryStrToInt64(nummer, konto)) return false;
    if (m_moms.erMomskonto(konto)) {
        VisBesked(txt::DenValgteKontoAnvendesSomMomskonto(), QStringLiteral("Momskonto"),
                  MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (art == kaDebitor || art == kaKreditor) {
        // Both lists are searched whichever is being added to, so that one account cannot be a
        // collective account for debtors and creditors at once.
        if (iListe(lwDebSamlekonti, nummer) || iListe(lwKredSamlekonti, nummer)) {
            VisBesked(QStringLiteral("Den valgte konto anvendes allerede som samlekonto."),
                      QStringLiteral("Samlekonto"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        QString kode;
        KontoMomskode(m_kontoplan, konto, kode);
        if (!kode.isEmpty()) {
            VisBesked(
                QStringLiteral("Den valgte konto har momskoden %1 i kontoplanen og kan ikke anvendes som "
                               "samlekonto.")
                    .arg(kode),
                QStringLiteral("Samlekonto"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    liste->addTopLevelItem(new QTreeWidgetItem({navn, nummer}));
    opdaterListeKnapper();
    return true;
}

void TfrmE::fjernSamlekonto(QTreeWidget* liste, bool) {
    const auto valgte = liste->selectedItems();
    if (valgte.size() != 1) return;
    delete valgte.first();
    opdaterListeKnapper();
}

// Gives the table as many rows as the number says and readies the new ones. An empty field is no
// number and is passed over, so the table keeps its rows. Without m_fylder the cells made here
// would count as edits. Its former value is put back at the end, since IndlaesKontroller reaches
// this through the signal with m_fylder already on and still needs it.
void TfrmE::txtAntalTeksterChange() {
    qint64 n = 0;
    if (!TryStrToInt64(txtAntalTekster->text(), n) || n < 0 || n > 9999) return;
    const bool fylder = m_fylder;
    m_fylder = true;
    isgTekster->setRowCount(int(n));
    // Every empty number cell gets its row number.
    for (int r = 0; r < isgTekster->rowCount(); ++r) {
        if (celle(isgTekster, r, 0).isEmpty()) {
            auto* item = new QTableWidgetItem(QString::number(r + 1));
            item->setFlags(Qt::ItemIsEnabled);
            isgTekster->setItem(r, 0, item);
        }
        if (!isgTekster->item(r, 1)) isgTekster->setItem(r, 1, new QTableWidgetItem);
        if (!isgTekster->item(r, 2)) isgTekster->setItem(r, 2, new QTableWidgetItem);
    }
    m_fylder = fylder;
}

void TfrmE::vaelgTekstKonto(int raekke) {
    QString nummer = celle(isgTekster, raekke, 2), navn, moms;
    if (!VaelgKonto(this, m_kontoplan, nummer, navn, moms, ktDriftStatus)) return;
    saetCelle(isgTekster, raekke, 2, nummer);
    m_teksterAendret = true;
}

// Works like vaelgTekstKonto but sets no change mark, as gemKontroller reads this table at each
// OK.
void TfrmE::vaelgWebshopKonto(int raekke) {
    QString nummer = celle(isgWebshopBookingAlt, raekke, 2), navn, moms;
    if (!VaelgKonto(this, m_kontoplan, nummer, navn, moms, ktDriftStatus)) return;
    saetCelle(isgWebshopBookingAlt, raekke, 2, nummer);
}

// Serves several widgets and tells them apart by obj or its type. The keys it acts on end here
// with true; the rest go on to QDialog. In the text table a key press other than F9 in the account
// column also marks the texts as changed, so they are written at OK.
bool TfrmE::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* tast = static_cast<QKeyEvent*>(event);
        if (obj == isgTekster) {
            if (tast->key() == Qt::Key_F9 && isgTekster->currentColumn() == 2) {
                vaelgTekstKonto(isgTekster->currentRow());
                return true;
            }
            m_teksterAendret = true;
        }
        if (obj == isgWebshopBookingAlt && tast->key() == Qt::Key_F9 &&
            isgWebshopBookingAlt->currentColumn() == 2) {
            vaelgWebshopKonto(isgWebshopBookingAlt->currentRow());
            return true;
        }
        // The date keys: "d" today, "g" yesterday.
        if (auto* d = qobject_cast<QDateEdit*>(obj)) {
            // toLower lets the keys work with Shift or Caps Lock too. The date box does not see
            // the key; with Today() at 45000.4, "d" sets 45000 and "g" 44999.
            const QString t = tast->text().toLower();
            if (t == QLatin1String("d") || t == QLatin1String("g")) {
                saetDato(d, std::floor(Today()) - (t == QLatin1String("g") ? 1 : 0));
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // A list that gets the focus without a current row has its first one selected, so that the
        // buttons can be used at once; a list with a current row keeps it.
        if (auto* l = qobject_cast<QTreeWidget*>(obj); l && !l->currentItem() && l->topLevelItemCount() > 0) {
            l->setCurrentItem(l->topLevelItem(0));
            l->topLevelItem(0)->setSelected(true);
        }
    }
    return QDialog::eventFilter(obj, event);
}

// ---- OK ----

bool TfrmE::tjekKontoFelt(QLineEdit* felt, const QString& navn, quint8 maske, QStringList& fejl) const {
    // An empty field passes, as these accounts may be left out. Otherwise the account's type picks
    // one bit of maske: type 0 tests the value 1, type 1 the value 2, and a mask of 3 would take
    // both. Text that is no number gets type 3, which fails type <= 1 as other account types do.
    // The fault is added to fejl, and the caller shows it later.
    const QString tekst = felt->text().trimmed();
    if (tekst.isEmpty()) return true;
    qint64 konto = 0;
    const int type = TryStrToInt64(tekst, konto) ? KontotypeForKonto(m_kontoplan, konto) : 3;
    if (type <= 1 && ((1 << type) & maske)) return true;
    fejl << txt::Udfyld(txt::IkkeAngivetGyldigtKontonr(), {navn});
    return false;
}

// Copies the widgets into e; the rules on names, dates and accounts have been checked by
// FormCloseQuery before. It is the counterpart of IndlaesKontroller, so a field added to one must
// be added to the other. Password and standard texts are not among them, as FormCloseQuery writes
// those on its own.
void TfrmE::gemKontroller(RegnskabsEgenskaber& e) const {
    e.Navn = txtNavn->text();
    e.Start = datoAf(dtpStart);
    e.Slut = datoAf(dtpSlut);
    e.BUSti = txtBackupPath->text();
    e.AfstemKonti = kontoListeFra(lwAfstemKonti);
    e.DebitorKonti = kontoListeFra(lwDebSamlekonti);
    e.KreditorKonti = kontoListeFra(lwKredSamlekonti);
    e.AfgiftKonti = kontoListeFra(lwAfgiftkonti);
    e.LiquidityPrognoseAccounts = kontoListeFra(lwLiquidityPrognose);
    e.KursDifSalg = txtKursDifSalg->text().trimmed();
    e.KursDifKoeb = txtKursDifKoeb->text().trimmed();
    e.Moms = m_moms;
    // The clamp keeps the cast within the four items, also for an empty selection: -1 becomes 0.
    e.Periode = static_cast<MomsPeriode>(std::clamp(cmbMomsAfregning->currentIndex(), 0, 3));
    e.Momsafregningskonto = txtMomsAfregningskonto->text().trimmed();
    e.FakturaInklMoms = chkFakturaInklMoms->isChecked();
    e.MomsLinievis = chkMomsLinjeVis->isChecked();
    e.TekstHaandtering = cmbTekstHaandtering->currentIndex();
    qint64 antal = 0;
    // An empty count leaves the value that e already had.
    if (TryStrToInt64(txtAntalTekster->text(), antal) && antal >= 0) e.AntalTekster = int(antal);
    e.Bilagsnr = txtBilagsNr->text().isEmpty() ? QStringLiteral("0") : txtBilagsNr->text();
    e.SidsteFaktura = txtSidsteFaktura->text();
    e.DatoLaas = datoAf(dtpLaas);
    e.Advarsel = chkAdvarsel->isChecked();
    e.TilladKronologibrud = chkFakKronologi->isChecked();
    e.TilladPostPaaSamleK = chkTilladPostPaaSamleK->isChecked();
    e.IsolateFakNrSerie = chkIsolateFakNrSerie->isChecked();
    e.BilagLineAsBookingText = chkBilagLineAsBookingText->isChecked();
    e.Firmanavn = txtFirmanavn->text();
    // Splitting an empty text would give a list with one empty line, so that case is made an empty
    // list.
    e.Adresse = memAdresse->toPlainText().isEmpty() ? QStringList()
                                                    : memAdresse->toPlainText().split(QLatin1Char('\n'));
    e.SE = txtCVR->text();
    e.CPR = txtCPR->text();
    e.EAN = txtEAN->text();
    e.Tlf = txtTlf->text();
    e.Mobil = txtMobil->text();
    e.Fax = txtFax->text();
    e.Email = txtEmail->text();
    e.WWW = txtWWW->text();
    e.Bank = txtBank->text();
    e.Giro = txtGiro->text();
    e.Krednr = txtKrednr->text();
    e.Giroart = cmbGiroart->currentText();
    e.IDCifre = cmbIDcifre->currentText();
    e.BetId = cmbBetID->currentIndex();
    e.BetKonto = cmbBetKonto->currentIndex();
    e.Webshop = chkNorvaneTresselWebshop->isChecked();
    e.WebshopUpdateCustomer = chkUpdateCustomerData->isChecked();
    e.WeightUnit = cmbWeight->currentIndex();
    e.WebshopStdGruppe = txtDebGrp->text();
    e.FreightItemNo = celle(isgWebshopBookingAlt, 0, 1).trimmed();
    e.FreightAccount = celle(isgWebshopBookingAlt, 0, 2).trimmed();
    e.PaymentItemNo = celle(isgWebshopBookingAlt, 1, 1).trimmed();
    e.PaymentAccount = celle(isgWebshopBookingAlt, 1, 2).trimmed();
    e.CardAccount = celle(isgWebshopBookingAlt, 2, 2).trimmed();
    // Designs and user fields are copied even when their override is off; IndlaesKontroller then
    // shows the program's choices again and not these.
    e.OverrideDesign = chkOverrideDesign->isChecked();
    for (size_t i = 0; i < 12; ++i)
        e.StdDesign[i] = cmbDesign[i]->currentText();
    e.OverrideBrugerfelter = chkOverrideBrugerfelter->isChecked();
    for (size_t i = 0; i < 4; ++i)
        e.Ex[i] = txtEx[i]->text();
    for (size_t i = 0; i < 6; ++i) {
        e.FakEx[i] = txtFakEx[i]->text();
        e.KarFelter[i] = cmbKarFelter[i]->currentIndex();
    }
}

bool TfrmE::FormCloseQuery() {
    // Checks first, then saves, then does what may fail without stopping the OK. The name and the
    // period return at the first fault; the checks after them collect theirs in ok. The shared
    // properties e are replaced only after both saves have gone through. A later failure, with the
    // password or the standard texts, shows a message and still returns true.
    RegnskabsEgenskaber& e = egenskaber();
    const Globals& g = globals();
    const QString titelFejl = txt::Fejl();
    const unsigned fejlFlag = MB_OK | MB_ICONERROR;

    // 1. The name must not be another set's.
    const QString navn = txtNavn->text().trimmed();
    if (navn.isEmpty()) {
        VisBesked(QStringLiteral("Regnskabet skal have et navn."), txt::IkkeGyldigtNavn(), fejlFlag);
        return false;
    }
    // The name is looked up among the other sets only if it was edited and the dialog is on
    // screen.
    if (m_navnAendret && isVisible()) {
        QString dataMappe = g.DataMappe;
        if (dataMappe.isEmpty()) {
            // Without a data folder in the globals, the parent of the set folder is used: for
            // "C:/data/3/" that is "C:/data/".
            QDir op(e.Sti);
            op.cdUp();
            dataMappe = AddBackslash(op.path());
        }
        if (RegnskabsnavnIBrug(dataMappe, e.Sti, navn)) {
            VisBesked(txt::Udfyld(txt::RegnskabMedNavnetFindes(), {navn}), txt::IkkeGyldigtNavn(), fejlFlag);
            return false;
        }
    }

    // 2. The period must hold itself and every posting.
    const double start = datoAf(dtpStart), slut = datoAf(dtpSlut);
    if (slut < start) {
        VisBesked(QStringLiteral("Regnskabsperiodens slutning ligger før dens start."), titelFejl, fejlFlag);
        return false;
    }
    double foerste = 0, sidste = 0;
    // The dates are looked at when there are postings or when a first date is stored. Each is then
    // parsed on its own and skipped if it is no number or 0.
    const bool harPoster = g.PosteringsAntal > 0 || TryStrToFloat(e.FoersteDato, foerste);
    if (harPoster) {
        const QString skabelon = QStringLiteral("Regnskabsperiodens %1 ligger %2 den %3 posteringsdato");
        if (TryStrToFloat(e.FoersteDato, foerste) && foerste > 0 && std::floor(start) > std::floor(foerste)) {
            VisBesked(
                skabelon.arg(QStringLiteral("start"), QStringLiteral("efter"), QStringLiteral("første")),
                titelFejl, fejlFlag);
            return false;
        }
        // Whole days are compared: a last posting at 45000.6 falls within a period ending on day
        // 45000, while the plain numbers would place it after the end.
        if (TryStrToFloat(e.SidsteDato, sidste) && sidste > 0 && std::floor(slut) < std::floor(sidste)) {
            VisBesked(
                skabelon.arg(QStringLiteral("slutning"), QStringLiteral("før"), QStringLiteral("sidste")),
                titelFejl, fejlFlag);
            return false;
        }
    }

    // 3 to 6: every check runs, so every fault is told at once.
    bool ok = true;
    qint64 tal = 0;
    if (!txtBilagsNr->text().isEmpty() && !TryStrToInt64(txtBilagsNr->text(), tal)) {
        VisBesked(QStringLiteral("\"Sidste bilagsnummer\" skal være et tal."), titelFejl, fejlFlag);
        ok = false;
    }
    const QString faktura = txtSidsteFaktura->text();
    if (!faktura.isEmpty()) {
        // When both tests pass, the typed number is in tal, and the next branch compares it. With
        // 120 typed and 150 the highest invoice number, the field is set to 150 and OK is held
        // back, so the user sees the new number before it is saved.
        if (!KunCifre(faktura) || !TryStrToInt64(faktura, tal)) {
            VisBesked(QStringLiteral("\"Sidste fakturanummer\" skal være et tal."), titelFejl, fejlFlag);
            ok = false;
        } else if (const qint64 hoejeste = HoejesteFakturanr(e.Sti); tal < hoejeste) {
            VisBesked(QStringLiteral(
                          "\"Sidste fakturanummer\" skal ikke være et tal mindre end højeste eksisterende "
                          "fakturanummer!"),
                      titelFejl, fejlFlag);
            txtSidsteFaktura->setText(QString::number(hoejeste));
            ok = false;
        }
    }
    // Account boxes typed by hand must name accounts of the chart.
    QStringList kontoFejl;
    // Each call adds its own fault to kontoFejl, so the return values are not needed. The
    // settlement account has a mask of its own, ktStatus.
    tjekKontoFelt(txtKursDifSalg, QStringLiteral("Salg/eksport"), ktDriftStatus, kontoFejl);
    tjekKontoFelt(txtKursDifKoeb, QStringLiteral("Køb/import"), ktDriftStatus, kontoFejl);
    tjekKontoFelt(txtMomsAfregningskonto, QStringLiteral("Momsafregningskonto"), ktStatus, kontoFejl);
    for (const QString& f : kontoFejl) {
        VisBesked(f, titelFejl, fejlFlag);
        ok = false;
    }
    if (!BekraeftSlettedeMomskoder(m_moms, m_kontoplan, e.Sti, ErstatIKladde)) ok = false;
    for (int r = 0; r < 3; ++r) {
        const QString konto = celle(isgWebshopBookingAlt, r, 2).trimmed();
        const QString raekke = QString::fromLatin1(kWebshopRaekker[r]);
        if (!konto.isEmpty() && !KontoFindesTekst(globals().KontoNavne, konto)) {
            VisBesked(txt::Udfyld(txt::IkkeAngivetGyldigtKontonr(), {raekke}), titelFejl, fejlFlag);
            ok = false;
        }
        const QString vare = celle(isgWebshopBookingAlt, r, 1).trimmed();
        // r < 2 leaves out the card payment row, which takes no item number. Empty cells pass both
        // checks, as a row need not be used.
        if (r < 2 && !vare.isEmpty() && !VareFindes(e.Sti, vare)) {
            VisBesked(QStringLiteral("%1: Der er ikke angivet et gyldigt varenr.").arg(raekke), titelFejl,
                      fejlFlag);
            ok = false;
        }
    }
    if (!ok) return false;

    // 7 and 8: VAT on or off, changed codes, then the status and the properties.
    RegnskabsEgenskaber ny = e;
    // The work goes on in the copy ny, so an exception in the steps below leaves the shared
    // properties as they were and the dialog open. Starting from e keeps the fields that the
    // dialog does not edit.
    gemKontroller(ny);
    // Replaces the text gemKontroller took straight from the field by the trimmed name that was
    // checked above.
    ny.Navn = navn;
    ny.BilagsnrVedVisning = m_bilagsNrVedVisning;
    ny.SidsteFakturaVedVisning = m_sidsteFakturaVedVisning;
    ny.AfstemKontiAendret = m_afstemAendret;
    try {
        // A KvistError in one step skips the ones after it, so bekraeftet is reached only when the
        // changed codes have gone through, and the properties are saved only after the status.
        BekraeftAendredeMomskoder(ny.Moms, m_kontoplan, ny.Sti, ErstatIKladde);
        ny.Moms.bekraeftet();
        ny.GemStatus();
        ny.GemEgenskaber();
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), titelFejl, fejlFlag);
        return false;
    }
    e = std::move(ny);
    // The working copy and the invoice field follow what was saved, as ny has been through
    // bekraeftet and both saves since the widgets were read.
    m_moms = e.Moms;
    txtSidsteFaktura->setText(e.SidsteFaktura);
    if (e.IndlaesMomsperiode()) emit momsSlaaetTilFra(e.IngenMoms());

    // 9. A new password is typed twice before the control file takes it.
    if (m_adgangskodeLaest && txtAdgangskode->text() != m_adgangskodeVedVisning) {
        QString igen;
        const bool bekraeftet =
            ShowIndBoks(QStringLiteral("Bekræft adgangskode"), QStringLiteral("Skriv ny adgangskode igen:"),
                        txt::OK(), txt::Annuller(), igen, true);
        if (bekraeftet && igen == txtAdgangskode->text()) {
            try {
                SkrivKontrolfil(e.Sti, txtAdgangskode->text());
                m_adgangskodeVedVisning = txtAdgangskode->text();
            } catch (const KvistError& fejl) {
                VisBesked(fejl.message(), titelFejl, fejlFlag);
                txtAdgangskode->setText(m_adgangskodeVedVisning);
            }
        } else {
            VisBesked(QStringLiteral("Koden svarer ikke til den første adgangskode, du skrev."),
                      txt::Adgangskode(), MB_OK | MB_ICONINFORMATION);
            txtAdgangskode->setText(m_adgangskodeVedVisning);
        }
    }

    // 10 to 12.
    if (m_teksterAendret) {
        Standardtekster t;
        for (int r = 0; r < isgTekster->rowCount(); ++r) {
            t.tekster << celle(isgTekster, r, 1);
            t.konti << celle(isgTekster, r, 2);
        }
        try {
            GemStandardtekster(e.Sti, t);
        } catch (const KvistError& fejl) {
            VisBesked(fejl.message(), titelFejl, fejlFlag);
        }
    }
    // Sent at each successful OK, changed or not; 2 is the item "Anvend ikke standardtekster".
    emit standardteksterIBrug(e.TekstHaandtering != 2);
    if (m_afstemAendret) emit afstemningskontiAendret();
    if (m_likviditetAendret) emit likviditetskontiAendret();
    return true;
}

// Builds, fills and runs the dialog, which lives only for this call. The callbacks must be in
// place before IndlaesKontroller, which hides the series button when there is no callback behind
// it. The side wanted is chosen before exec shows the dialog; its number counts the tabs from 0 in
// the order the constructor makes them.
bool VisEgenskaber(QWidget* parent, Kontoplan& kontoplan, int side, ErstatIKladdeFn erstatIKladde,
                   std::function<void()> bilagsnummerserier) {
    TfrmE dlg(kontoplan, parent);
    dlg.ErstatIKladde = std::move(erstatIKladde);
    dlg.VisBilagsnummerserier = std::move(bilagsnummerserier);
    dlg.IndlaesKontroller();
    dlg.pagE->setCurrentIndex(side);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kvist
