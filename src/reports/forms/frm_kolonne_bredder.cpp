/*
 * Lets the user edit the left margin and the column widths of one printout kind and, when opened
 * for printing, also the printer, the font, the copies and whether to write to a file. The
 * constructor makes the controls with opbyg and fills them from the kind's settings with udfyld;
 * later edits of the margin or a width recompute the sum. The widths, a changed font and the
 * copies are stored in btnOKClick, so Cancel drops them. A printer picked before btnPrinterClick
 * is different: it becomes the current one at once. VisKolonneBredder checks the kind, runs the
 * dialog modally and hands back the file choice.
 */
#include "reports/forms/frm_kolonne_bredder.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_uddlg.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/printout_output.h"
#include "reports/printout_texts.h"
#include "reports/report_kinds.h"

#include <QPrinter>

namespace kvist {

namespace {

// The two columns of isgKolonner: the caption, which cannot be edited, and the width beside it.
constexpr int kKolonneBredderTekst = 0;
constexpr int kKolonneBredderBredde = 1;

// The kinds whose caption names the rows the printout takes.
bool kolonneBredderMedMarkering(int art) {
    return art == 0 || art == 14 || art == 17 || art == 32 || art == 33 || art == 34 || art == 36;
}

// Counts fully selected rows, since selectedRows leaves out a row with only some of its cells
// selected. Three selected rows give "3 markerede"; none selected in a list of 120 gives "Alle
// 120". Without a list or a model the text is empty.
QString kolonneMarkeringTekst(const QAbstractItemView* liste) {
    if (!liste || !liste->model()) return {};
    const int antal = liste->model()->rowCount(liste->rootIndex());
    const int valgte = liste->selectionModel() ? int(liste->selectionModel()->selectedRows().size()) : 0;
    if (valgte > 0) return QStringLiteral("%1 markerede").arg(valgte);
    return QStringLiteral("Alle %1").arg(antal);
}

// The captions come in the model's order, hidden columns included, whatever order the header shows
// them in. Without a list the result is empty.
QStringList kolonneListeOverskrifter(const QAbstractItemView* liste) {
    QStringList ud;
    if (!liste || !liste->model()) return ud;
    const QAbstractItemModel* m = liste->model();
    for (int c = 0; c < m->columnCount(liste->rootIndex()); ++c)
        ud << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return ud;
}

// tal is written only on success, so a caller must test the result before using it. With each
// figure held to a million either way, the int sum in Ialt would need more than two thousand rows
// to overflow.
bool kolonneHeltal(const QString& tekst, int& tal) {
    const auto n = TryParseInteger(tekst.trimmed(), -1'000'000, 1'000'000);
    if (!n) return false;
    tal = int(*n);
    return true;
}

// Only digits and Backspace are typed into a width; other keys move and close as usual.
class TKolonneBreddeEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cast is needed because createEditor is const while installEventFilter takes a non-const
    // object. Installing the same filter again does not make it run twice: Qt only moves it to the
    // front.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* e = QStyledItemDelegate::createEditor(parent, o, i);
        e->installEventFilter(const_cast<TKolonneBreddeEditor*>(this));
        return e;
    }
    // Returning true swallows the key before the editor sees it: "7" passes, "a" and "-" are
    // dropped. Backspace has a control character as its text and the arrows have none, so neither
    // counts as printable. Ctrl combinations are let through, and the base class then handles
    // Enter, Tab and Escape.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            const bool tegn = !t.isEmpty() && t.at(0).isPrint();
            if (tegn && !(k->modifiers() & Qt::ControlModifier) && !t.at(0).isDigit()) return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

} // namespace

// m_art is bound by dereferencing the result of FindUdskriftsart, so an unknown art must be
// refused before the constructor runs, as VisKolonneBredder does.
TfrmKolonneBredder::TfrmKolonneBredder(int art, bool udskrivning, bool redigerbar, const QAbstractItemView* liste,
                                       QWidget* parent, const QStringList* kortBrugerfelter)
    : QDialog(parent), m_art(*FindUdskriftsart(art)), m_udskrivning(udskrivning) {
    setObjectName(QStringLiteral("frmKolonneBredder"));
    // The controls must exist before the rest of the constructor touches them. The fonts come
    // next, so that they are in force when the width of cmbPrinter is measured further down.
    opbyg();
    SetFormFonts(this);
    const TUdskriftsskrift s = LaesUdskriftsskrift(RegIni());
    m_skrift = s.Skrift;
    m_farve = s.Farve;
    visSkrift();
    // The panel is only hidden when just the widths are edited. Its controls still exist, so
    // TilFil can be asked in both modes and then reads an unticked box.
    panUdskriv->setVisible(udskrivning);
    if (udskrivning) {
        const TPrintervalg& p = Printervalg();
        QStringList navne = p.Printere ? p.Printere() : QStringList();
        navne.sort(Qt::CaseInsensitive);
        cmbPrinter->addItems(navne);
        // A current printer that is not among the names gives index -1 and an empty box; the empty
        // text later makes the two button handlers leave the printer as it is.
        cmbPrinter->setCurrentIndex(int(navne.indexOf(p.Aktuel ? p.Aktuel() : QString())));
        // Every printer's name is shown whole: the box is never narrower than the longest.
        cmbPrinter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cmbPrinter->setMinimumWidth(cmbPrinter->sizeHint().width());
        btnOK->setText(txt::UdskrivKnap());
    }
    udfyld(liste, kortBrugerfelter);
    // With redigerbar false the margin and the widths are shown but locked. OK still writes the
    // texts they show.
    txtVMargin->setEnabled(redigerbar);
    isgKolonner->setEnabled(redigerbar);
    // With an empty margin and no rows no change signal has fired, and without this call the total
    // would stay blank.
    beregnIalt();

    const QString navn = m_art.Titel.toLower();
    if (udskrivning) {
        QString titel = txt::UdskrivTitel() + QLatin1Char(' ') + navn;
        if (kolonneBredderMedMarkering(art) && liste) {
            m_markering = kolonneMarkeringTekst(liste);
            titel = txt::Udfyld(txt::MarkeretTekst(), {titel, m_markering});
        }
        setWindowTitle(titel);
    } else {
        setWindowTitle(txt::Kolonnebredder() + QStringLiteral(", ") + navn);
    }
}

// Builds the widths on the left and panUdskriv on the right, the latter in both modes, so other
// code needs no null tests for its controls. The signals are connected last, when lblIalt and the
// grid that their handlers use are in place.
void TfrmKolonneBredder::opbyg() {
    auto* hoved = new QHBoxLayout(this);
    auto* venstre = new QVBoxLayout;
    hoved->addLayout(venstre);

    auto* grpKolonner = navngiv(new QGroupBox(txt::KolonnebredderGruppe()), "grpKolonner");
    auto* kl = new QVBoxLayout(grpKolonner);
    auto* lblAngiv = new QLabel(txt::AngivKolonnebredde());
    lblAngiv->setWordWrap(true);
    kl->addWidget(lblAngiv);
    auto* ml = new QFormLayout;
    txtVMargin = navngiv(new QLineEdit, "txtVMargin");
    ml->addRow(txt::VenstremarginEtiket(), txtVMargin);
    kl->addLayout(ml);
    isgKolonner = navngiv(new QTableWidget(0, 2), "isgKolonner");
    isgKolonner->setHorizontalHeaderLabels({txt::KolonneOverskrift(), txt::BreddeOverskrift()});
    isgKolonner->verticalHeader()->hide();
    isgKolonner->setSelectionMode(QAbstractItemView::SingleSelection);
    isgKolonner->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    // The view does not take ownership of a delegate; giving it the grid as parent is what frees
    // it.
    isgKolonner->setItemDelegateForColumn(kKolonneBredderBredde, new TKolonneBreddeEditor(isgKolonner));
    isgKolonner->horizontalHeader()->setSectionResizeMode(kKolonneBredderTekst, QHeaderView::Stretch);
    // The widths are 50 pixels wide, and wider where a figure or the title needs it, so none is cut.
    isgKolonner->horizontalHeader()->setMinimumSectionSize(50);
    isgKolonner->horizontalHeader()->setSectionResizeMode(kKolonneBredderBredde, QHeaderView::ResizeToContents);
    // Rows grow with a screen above 96 pixels per inch.
    if (const int ppi = logicalDpiY(); ppi > 96) {
        // The vertical header governs the row heights even though it is hidden. At 120 pixels per
        // inch a row of 30 becomes 30 * 120 / 96 + 1 = 38, the added pixel making up for the
        // integer division.
        QHeaderView* raekker = isgKolonner->verticalHeader();
        raekker->setDefaultSectionSize(raekker->defaultSectionSize() * ppi / 96 + 1);
    }
    kl->addWidget(isgKolonner);
    auto* il = new QHBoxLayout;
    il->addWidget(new QLabel(txt::AntalTegnIAlt()));
    lblIalt = navngiv(new QLabel, "lblIalt");
    il->addWidget(lblIalt);
    il->addStretch();
    kl->addLayout(il);
    auto* lblNote = new QLabel(txt::KolonnerPaaPapiret());
    lblNote->setWordWrap(true);
    kl->addWidget(lblNote);
    venstre->addWidget(grpKolonner);

    // This call fills in btnOK and btnAnnuller, which the connections below need.
    venstre->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller, txt::OKKnap()));

    panUdskriv = navngiv(new QWidget, "panUdskriv");
    auto* ul = new QVBoxLayout(panUdskriv);
    ul->setContentsMargins(0, 0, 0, 0);
    auto* grpSkrift = navngiv(new QGroupBox(txt::SkrifttypeGruppe()), "grpSkrift");
    auto* sl = new QVBoxLayout(grpSkrift);
    txbSkriftEks = navngiv(new QLabel(txt::SkriftEksempel()), "txbSkriftEks");
    txbSkrift = navngiv(new QLabel, "txbSkrift");
    btnSkrift = knap(txt::VaelgKnap(), "btnSkrift", this);
    sl->addWidget(txbSkriftEks);
    sl->addWidget(txbSkrift);
    sl->addWidget(btnSkrift);
    ul->addWidget(grpSkrift);
    auto* grpPrinter = navngiv(new QGroupBox(txt::VaelgPrinterGruppe()), "grpPrinter");
    auto* pl = new QFormLayout(grpPrinter);
    cmbPrinter = navngiv(new QComboBox, "cmbPrinter");
    pl->addRow(txt::PrinterEtiket(), cmbPrinter);
    btnPrinter = knap(txt::IndstilPrinterKnap(), "btnPrinter", this);
    pl->addRow(btnPrinter);
    chkTilFil = navngiv(new QCheckBox(txt::SkrivTilFilBoks()), "chkTilFil");
    pl->addRow(chkTilFil);
    ul->addWidget(grpPrinter);
    auto* grpAntal = navngiv(new QGroupBox(txt::AntalGruppe()), "grpAntal");
    auto* al = new QFormLayout(grpAntal);
    updKopier = navngiv(new QSpinBox, "updKopier");
    updKopier->setRange(1, 999);
    updKopier->setValue(1);
    al->addRow(txt::AntalKopier(), updKopier);
    ul->addWidget(grpAntal);
    ul->addStretch();
    hoved->addWidget(panUdskriv);

    connect(btnOK, &QPushButton::clicked, this, &TfrmKolonneBredder::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSkrift, &QPushButton::clicked, this, &TfrmKolonneBredder::btnSkriftClick);
    connect(btnPrinter, &QPushButton::clicked, this, &TfrmKolonneBredder::btnPrinterClick);
    connect(txtVMargin, &QLineEdit::textChanged, this, [this] { beregnIalt(); });
    connect(isgKolonner, &QTableWidget::itemChanged, this, [this] { beregnIalt(); });
    // A click on a caption moves to its width.
    connect(isgKolonner, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == kKolonneBredderTekst) isgKolonner->setCurrentCell(r, kKolonneBredderBredde);
    });
}

// The stored text holds the margin first and then one width per row, so row r reads entry r + 1:
// "6,10,5" gives margin 6, row 0 width 10 and row 1 width 5. A row past the end of the list gets
// 0, apart from the item list's own columns.
void TfrmKolonneBredder::udfyld(const QAbstractItemView* liste, const QStringList* kortBrugerfelter) {
    // Without names from the caller the four user fields are named by the settings "Ex1" to "Ex4";
    // a name that is not set stays empty but keeps its place.
    QStringList brugerfelter;
    if (kortBrugerfelter)
        brugerfelter = *kortBrugerfelter;
    else
        for (int i = 1; i <= 4; ++i)
            brugerfelter << RegIni().readString(QStringLiteral("Start"), QStringLiteral("Ex%1").arg(i), {});
    const QStringList raekker = KolonneRaekker(m_art, kolonneListeOverskrifter(liste), brugerfelter);
    const QStringList v =
        LeesKommatekst(RegIni().readString(QStringLiteral("Udskriv"), m_art.Noegle, m_art.Standardliste));
    txtVMargin->setText(v.value(0));
    isgKolonner->setRowCount(int(raekker.size()));
    const QColor knapfarve = palette().color(QPalette::Button);
    // The item list's own columns take the width of "Salgspris" where the list has none.
    const int salgspris = int(m_art.Kolonner.indexOf(QStringLiteral("Salgspris")));
    for (int r = 0; r < raekker.size(); ++r) {
        auto* tekst = new QTableWidgetItem(raekker.at(r));
        // Enabled without being selectable or editable: the caption still reports clicks, which
        // opbyg turns into a move to the width.
        tekst->setFlags(Qt::ItemIsEnabled);
        tekst->setBackground(knapfarve);
        isgKolonner->setItem(r, kKolonneBredderTekst, tekst);
        QString bredde = QStringLiteral("0");
        // The stored width wins. If "Salgspris" has index 3 among the kind's columns, an extra
        // item column with no entry of its own takes entry 4, provided the stored list reaches
        // that far.
        if (r + 1 < v.size())
            bredde = v.at(r + 1);
        else if (m_art.Kilde == TKolonnekilde::Varer && r >= m_art.Kolonner.size() && salgspris >= 0 &&
                 salgspris + 1 < v.size())
            bredde = v.at(salgspris + 1);
        isgKolonner->setItem(r, kKolonneBredderBredde, new QTableWidgetItem(bredde));
    }
    if (!raekker.isEmpty()) isgKolonner->setCurrentCell(0, kKolonneBredderBredde);
}

int TfrmKolonneBredder::Ialt() const {
    // The margin and every width as they read; a cell that is no whole number counts nothing.
    int ialt = 0;
    // For example a margin of 6 with widths 10, blank and 5 gives 21.
    int n = 0;
    if (kolonneHeltal(txtVMargin->text(), n)) ialt += n;
    for (int r = 0; r < isgKolonner->rowCount(); ++r) {
        const QTableWidgetItem* i = isgKolonner->item(r, kKolonneBredderBredde);
        if (i && kolonneHeltal(i->text(), n)) ialt += n;
    }
    return ialt;
}

void TfrmKolonneBredder::beregnIalt() {
    if (lblIalt) lblIalt->setText(QString::number(Ialt()));
}

bool TfrmKolonneBredder::TilFil() const {
    return chkTilFil->isChecked();
}

void TfrmKolonneBredder::visSkrift() {
    QFont eks = m_skrift;
    txbSkriftEks->setFont(eks);
    txbSkrift->setText(m_skrift.family() + QStringLiteral(", ") + QString::number(m_skrift.pointSize()));
}

// The present font is both the starting point and the place for the answer. m_skriftAendret makes
// btnOKClick store the font only after a choice was made here.
void TfrmKolonneBredder::btnSkriftClick() {
    if (!VaelgFastBredSkrift(this, m_skrift, m_skrift)) return;
    m_skriftAendret = true;
    visSkrift();
}

// IndstilPrinter is given no printer name, so the one picked in the box has to be made current
// first. An empty box, unset functions or an unchanged choice skip that step.
void TfrmKolonneBredder::btnPrinterClick() {
    const TPrintervalg& p = Printervalg();
    const QString valgt = cmbPrinter->currentText();
    if (!valgt.isEmpty() && p.Aktuel && p.Vaelg && valgt != p.Aktuel()) p.Vaelg(valgt);
    IndstilPrinter(this);
}

// The steps follow an order: end the cell edit, make the printer current before
// HentPrinterOploesning, store the widths, and accept last, so that a caller finds the new
// settings in place when exec returns.
void TfrmKolonneBredder::btnOKClick() {
    // An open cell editor hands its text to the grid first.
    if (QWidget* f = focusWidget(); f && isgKolonner->isAncestorOf(f)) isgKolonner->setFocus();
    if (m_udskrivning) {
        const TPrintervalg& p = Printervalg();
        const QString valgt = cmbPrinter->currentText();
        if (!valgt.isEmpty() && p.Aktuel && p.Vaelg && valgt != p.Aktuel()) p.Vaelg(valgt);
        HentPrinterOploesning();
    }
    QStringList bredder;
    for (int r = 0; r < isgKolonner->rowCount(); ++r) {
        const QTableWidgetItem* i = isgKolonner->item(r, kKolonneBredderBredde);
        // A missing cell still adds an empty entry, so the widths after it keep their positions.
        bredder << (i ? i->text() : QString());
    }
    // The margin goes first and the widths follow in row order, the layout udfyld reads back.
    RegIni().writeString(QStringLiteral("Udskriv"), m_art.Noegle, KolonnebredderTekst(txtVMargin->text(), bredder));
    // The dialog offers no choice of colour; m_farve goes back as it was read, since font and
    // colour are stored together.
    if (m_skriftAendret) GemSkrifttype(RegIni(), m_skrift, m_farve);
    // The copies are set on the program's printer rather than returned to the caller. When only
    // the widths are edited the printer's count is left alone.
    if (m_udskrivning) ProgramPrinter().setCopyCount(updKopier->value());
    accept();
}

// tilFil is also written after Cancel, so the result must be looked at first. For an unknown kind
// it is left untouched and the answer is false.
bool VisKolonneBredder(QWidget* parent, int art, bool udskrivning, bool redigerbar, const QAbstractItemView* liste,
                       bool& tilFil, const QStringList* kortBrugerfelter) {
    if (!FindUdskriftsart(art)) return false;
    TfrmKolonneBredder dlg(art, udskrivning, redigerbar, liste, parent, kortBrugerfelter);
    const bool ok = dlg.exec() == QDialog::Accepted;
    tilFil = dlg.TilFil();
    return ok;
}

} // namespace kvist
