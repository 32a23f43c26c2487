/*
 * Edits texts that exist once per document language, in two dialogs. The first is a grid:
 * VisTekster builds it, Indlaes fills it from the label file, and accept hands the columns to
 * GemTekstKolonner; a failed load skips exec. Closing either way passes through done, which stores
 * the window's place and the column widths. The second holds one memo per language and writes no
 * file: its texts go in through SaetKommatekst and out through Kommatekst. In both, a language is
 * known by its position in the list from HentSprogliste.
 */
#include "layouts/forms/frm_tekster.h"

#include <algorithm>

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "foundation/user_names.h"
#include "foundation/userdata.h"
#include "layouts/layouts_texts.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "platform/gui/window_place.h"
#include "sets/currency.h"

namespace kvist {

namespace {

// The modes share this section: the window's place is common to them, while the column widths
// carry the mode's letter in their key.
const QString kTeksterSektion = QStringLiteral("Tekster");
constexpr int kTeksterKolonneBredde = 164;

// The cells' editor: Escape in a cell being typed is the dialog's Annuller, as anywhere else in
// it (the cell's typing goes with the rest of the changes), not an end of that one cell's edit.
class TAnnullerVedEscape : public QStyledItemDelegate {
public:
    explicit TAnnullerVedEscape(QDialog* dialog) : QStyledItemDelegate(dialog), m_dialog(dialog) {}

protected:
    // The view installs the delegate as event filter on the cell's editor, so the key arrives here
    // before the editor sees it. Escape with a modifier, and other keys, take the base class's
    // way.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
                QStyledItemDelegate::eventFilter(o, e); // the editor closes, its text dropped
                m_dialog->reject();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    QDialog* m_dialog;
};

} // namespace

TfrmTekster::TfrmTekster(TTeksterTilstand tilstand, bool opgrader, QWidget* parent)
    : QDialog(parent), m_tilstand(tilstand), m_opgrader(opgrader) {
    setObjectName(QStringLiteral("frmTekster"));
    setWindowTitle(TeksterTitel(tilstand));
    auto* hoved = new QVBoxLayout(this);
    hoved->setContentsMargins(0, 0, 0, 0);
    isgTekster = navngiv(new QTableWidget(this), "isgTekster");
    isgTekster->setFrameShape(QFrame::NoFrame);
    isgTekster->verticalHeader()->hide();
    isgTekster->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    isgTekster->horizontalHeader()->setDefaultSectionSize(kTeksterKolonneBredde);
    // With all triggers on, moving the cursor to a cell opens its editor, which is why accept must
    // reckon with a cell still being typed.
    isgTekster->setEditTriggers(QAbstractItemView::AllEditTriggers);
    isgTekster->setSelectionMode(QAbstractItemView::ContiguousSelection);
    isgTekster->setItemDelegate(new TAnnullerVedEscape(this));
    hoved->addWidget(isgTekster, 1);
    // The standard texts are not edited: the cursor goes on to the first language.
    connect(isgTekster, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // setCurrentCell emits the signal again, now with column 1, so the test on c ends the
        // round. With no language there is no column 1, and the cursor is left alone.
        if (c == 0 && r >= 0 && isgTekster->columnCount() > 1) isgTekster->setCurrentCell(r, 1);
    });

    QHBoxLayout* bund = okAnnullerRaekke(this, btnOK, btnAnnuller);
    bund->setContentsMargins(8, 6, 8, 8);
    hoved->addLayout(bund);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    SetFormFonts(this);

    // The window as the user left it.
    const TRegIni& reg = RegIni();
    IndlaesVinduesplads(*this, reg, EngelskVinduesplads(kTeksterSektion, QSize(636, 474), 2, 2, QSize(200, 150)));
}

// The order matters: the upgrade works on the list just read, and the columns are taken from it
// afterwards, so the added entries show in the grid.
bool TfrmTekster::Indlaes(QString& fejl) {
    NavnVaerdiListe fil;
    try {
        fil = LaesEtiketfil();
    } catch (const KvistError& e) {
        fejl = e.message();
        return false;
    }
    if (m_opgrader) OpgraderTekstlister(fil, m_tilstand, globals().ProgramMappe);
    const QStringList sprog = LeesKommatekst(HentSprogliste(EtiketFil()));
    const QStringList& raekker = TeksterRaekker(m_tilstand);
    const std::vector<QStringList> kolonner = TekstKolonner(fil, m_tilstand, int(sprog.size()));

    // Taller rows on a screen of more than 96 pixels per inch.
    const qreal dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // At 96 dots per inch a row is 18 high, at 144 it is 18 * 144 / 96 = 27; a lower figure counts
    // as 96.
    isgTekster->verticalHeader()->setDefaultSectionSize(std::max(18, int(18 * std::max<qreal>(dpi, 96) / 96)));
    isgTekster->setColumnCount(int(sprog.size()) + 1);
    isgTekster->setRowCount(int(raekker.size()));
    isgTekster->setHorizontalHeaderLabels(QStringList{txt::TeksterKolonne0()} + sprog);
    const TRegIni& reg = RegIni();
    for (int c = 0; c < isgTekster->columnCount(); ++c)
        isgTekster->setColumnWidth(
            c, int(reg.readInteger(kTeksterSektion, TeksterBogstav(m_tilstand) + QStringLiteral("Kol%1").arg(c),
                                   kTeksterKolonneBredde)));
    for (int r = 0; r < raekker.size(); ++r) {
        // The standard text is no cell of the grid's own: Tab, Shift+Tab and the arrows pass it by
        // (so Shift+Tab from the first language goes on), and it reads as the texts beside it.
        auto* standard = new QTableWidgetItem(raekker.at(r));
        standard->setFlags(standard->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsEnabled));
        standard->setForeground(isgTekster->palette().brush(QPalette::Active, QPalette::Text));
        if (globals().LaastKolonneFarve.isValid()) standard->setBackground(globals().LaastKolonneFarve);
        isgTekster->setItem(r, 0, standard);
        // Language c stands in grid column c + 1, beside the standard text. at(r) demands that
        // each language's list has an entry for each standard row.
        for (size_t c = 0; c < kolonner.size(); ++c)
            isgTekster->setItem(r, int(c) + 1, new QTableWidgetItem(kolonner[c].at(r)));
    }
    if (isgTekster->rowCount() > 0 && isgTekster->columnCount() > 1) isgTekster->setCurrentCell(0, 1);
    isgTekster->setFocus();
    return true;
}

// A cell without an item gives an empty text, so the list has one entry per grid row and an
// entry's position still tells which standard text it belongs to.
QStringList TfrmTekster::Kolonne(int sprog) const {
    QStringList ud;
    for (int r = 0; r < isgTekster->rowCount(); ++r) {
        const QTableWidgetItem* i = isgTekster->item(r, sprog + 1);
        ud << (i ? i->text() : QString());
    }
    return ud;
}

// Commits the open cell, checks the fields, stores the columns and then closes. A failed check or
// write returns before QDialog::accept, so the dialog stays open with the texts still in the grid.
void TfrmTekster::accept() {
    // A cell being typed counts.
    if (QWidget* editor = isgTekster->findChild<QLineEdit*>()) {
        // Moving the focus to the grid makes the editor lose it, on which the delegate commits the
        // text to the item. Kolonne reads the items, so this must come first.
        if (editor->isVisible()) isgTekster->setFocus();
    }
    if (!FelterKanGemmes(this, AktivBeskedSvarer(), windowTitle())) return;
    std::vector<QStringList> kolonner;
    for (int c = 1; c < isgTekster->columnCount(); ++c)
        kolonner.push_back(Kolonne(c - 1));
    try {
        // The hourglass ends with the try block, before the handler shows its message.
        Timeglas timeglas;
        GemTekstKolonner(m_tilstand, kolonner);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    QDialog::accept();
}

// QDialog's accept and reject both end here, so place and widths are kept after Annuller too. An
// accept that stopped at a check does not come this far.
void TfrmTekster::done(int r) {
    gemVindue();
    QDialog::done(r);
}

void TfrmTekster::gemVindue() {
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, EngelskVinduesplads(kTeksterSektion, QSize(636, 474), 2, 2));
    for (int c = 0; c < isgTekster->columnCount(); ++c)
        reg.writeInteger(kTeksterSektion, TeksterBogstav(m_tilstand) + QStringLiteral("Kol%1").arg(c),
                         isgTekster->columnWidth(c));
}

bool VisTekster(TTeksterTilstand tilstand, bool opgrader, QWidget* parent) {
    TfrmTekster frm(tilstand, opgrader, parent);
    QString fejl;
    if (!frm.Indlaes(fejl)) {
        VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return frm.exec() == QDialog::Accepted;
}

bool VisFormularetiketter(bool opgrader, QWidget* parent) {
    return VisTekster(TTeksterTilstand::Etiketter, opgrader, parent);
}

bool VisVarekolonnetitler(bool opgrader, QWidget* parent) {
    return VisTekster(TTeksterTilstand::Varekolonner, opgrader, parent);
}

bool VisKontoudtogKolonnetitler(QWidget* parent) {
    return VisTekster(TTeksterTilstand::Kontoudtogkolonner, false, parent);
}

// The lambda keeps the bare parent pointer and k the address of the active answerer, so k must not
// be used after either is gone.
void SaetVinduesTitelKroge(TTitelKontekst& k, QWidget* parent) {
    k.svarer = &AktivBeskedSvarer();
    k.opdaterEtiketter = [parent] { return VisFormularetiketter(true, parent); };
}

// ---- The fixed-text dialog ---------------------------------------------------------------------------

TfrmTekst::TfrmTekst(int nr, const QStringList& feltNavne, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTekst"));
    setWindowTitle(txt::Udfyld(txt::FastTekstTitel(), {QString::number(nr)}));
    auto* hoved = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    hoved->addLayout(top);

    auto* feltLabel = new QLabel(txt::FeltPrompt(), this);
    cmbFelt = navngiv(new QComboBox(this), "cmbFelt");
    feltLabel->setBuddy(cmbFelt);
    QStringList felter;
    for (const QString& f : feltNavne) {
        if (f.contains(QStringLiteral("(kopi)")) || f.contains(QStringLiteral("Fast tekst")) ||
            f.contains(QStringLiteral("Vareliste")) || f.contains(QStringLiteral("Grafik")))
            continue;
        felter << f;
    }
    felter.sort(Qt::CaseInsensitive);
    cmbFelt->addItems(felter);
    if (cmbFelt->count() > 0) cmbFelt->setCurrentIndex(0);
    btnIndsaet = knap(txt::IndsaetFelt(), "btnIndsaet", this);
    btnIndsaet->setEnabled(cmbFelt->count() > 0);
    top->addWidget(feltLabel);
    top->addWidget(cmbFelt, 1);
    top->addWidget(btnIndsaet);

    auto* sprogLabel = new QLabel(txt::SprogPromptFelt(), this);
    cmbSprog = navngiv(new QComboBox(this), "cmbSprog");
    sprogLabel->setBuddy(cmbSprog);
    top->addSpacing(12);
    top->addWidget(sprogLabel);
    top->addWidget(cmbSprog);

    lblPrompt = navngiv(new QLabel(txt::TekstPrompt(), this), "lblPrompt");
    hoved->addWidget(lblPrompt);
    panMemo = navngiv(new QWidget(this), "panMemo");
    auto* stak = new QStackedLayout(panMemo);
    const QStringList sprog = LeesKommatekst(HentSprogliste(EtiketFil()));
    // Memo i, page i of the stack and entry i of the language box belong to the same language.
    // panMemo owns the memos; the vector merely points to them.
    for (int i = 0; i < sprog.size(); ++i) {
        auto* memo = new QPlainTextEdit(panMemo);
        memo->setObjectName(QStringLiteral("mem%1").arg(i));
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        stak->addWidget(memo);
        m_memoer.push_back(memo);
    }
    // Filled before the signal is connected, so the first entry becoming current does not call
    // VaelgSprog; the constructor's last line does it.
    cmbSprog->addItems(sprog);
    hoved->addWidget(panMemo, 1);

    auto* bund = new QHBoxLayout;
    bund->addStretch(1);
    auto* ok = knap(txt::OKGenvej(), "btnOK", this, true);
    ok->setDefault(true);
    auto* annuller = knap(txt::Annuller(), "btnAnnuller", this);
    bund->addWidget(ok);
    bund->addWidget(annuller);
    hoved->addLayout(bund);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnIndsaet, &QPushButton::clicked, this, &TfrmTekst::IndsaetFelt);
    connect(cmbSprog, &QComboBox::currentIndexChanged, this, &TfrmTekst::VaelgSprog);
    SetFormFonts(this);
    resize(520, 320);
    VaelgSprog(0);
}

// Two lines "A" and "B" become a comma text of two entries, and an empty line between them would
// be a third. An empty memo gives an empty text, and so does a language out of range.
QString TfrmTekst::Kommatekst(int sprog) const {
    if (sprog < 0 || sprog >= AntalSprog()) return {};
    const QString tekst = m_memoer[size_t(sprog)]->toPlainText();
    if (tekst.isEmpty()) return {};
    return SkrivKommatekst(tekst.split(u'\n'));
}

void TfrmTekst::SaetKommatekst(int sprog, const QString& kommatekst) {
    if (sprog < 0 || sprog >= AntalSprog()) return;
    m_memoer[size_t(sprog)]->setPlainText(kommatekst.isEmpty() ? QString() : LeesKommatekst(kommatekst).join(u'\n'));
}

void TfrmTekst::VaelgSprog(int sprog) {
    if (sprog < 0 || sprog >= AntalSprog()) return;
    // Changing the box emits its signal and calls this method again with the same index; that call
    // finds the box in place, so the nesting stops there.
    if (cmbSprog->currentIndex() != sprog) cmbSprog->setCurrentIndex(sprog);
    static_cast<QStackedLayout*>(panMemo->layout())->setCurrentIndex(sprog);
    lblPrompt->setBuddy(m_memoer[size_t(sprog)]);
}

void TfrmTekst::accept() {
    // Only the shown language's memo carries the prompt's label: that language is shown first.
    for (int n = 0; n < AntalSprog(); ++n)
        if (!TegnUdenforTegnsaet(m_memoer[size_t(n)]->toPlainText()).isEmpty()) {
            VaelgSprog(n);
            break;
        }
    if (!FelterKanGemmes(this, AktivBeskedSvarer(), windowTitle())) return;
    QDialog::accept();
}

void TfrmTekst::IndsaetFelt() {
    const int sprog = cmbSprog->currentIndex();
    if (sprog < 0 || sprog >= AntalSprog() || cmbFelt->currentText().isEmpty()) return;
    QPlainTextEdit* memo = m_memoer[size_t(sprog)];
    // A field "Navn" goes in as "[#Navn]"; the focus then returns to the memo, so typing can go on
    // behind it.
    memo->insertPlainText(QStringLiteral("[#%1]").arg(cmbFelt->currentText()));
    memo->setFocus();
}

} // namespace kvist
