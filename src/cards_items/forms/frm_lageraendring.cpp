/*
 * Lets the user correct the stock or the prices of a list of items in a grid and saves them
 * together. m_g holds the rows as text and the grid shows them: laesRaekke takes typed cells into
 * m_g, a calculation changes m_g, and skrivRaekke puts the result back. A calculation must
 * therefore read the grid before it writes, or typed figures are lost. While rows are written
 * m_fylder is set, so that a cell selection does not start another recompute. Tilstand 1 means
 * prices and 0 stock, which decides the columns, the panels and the editable cells. The rows are
 * stored when ok calls GemJustering.
 */
#include "cards_items/forms/frm_lageraendring.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "cards_items/item_lists.h"
#include "cards_items/stock_texts.h"
#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

const QString kLagerAendringSektion = QStringLiteral("Varer");
// Default widths of the first seven columns; the constructor uses 64 for those beyond.
constexpr int kLagerAendringBredder[] = {20, 48, 120, 64, 70, 52, 78};

// Digits, the sign and the separators: what the grid and the two fields take.
bool lagerAendringTegn(QChar c) {
    // Must agree with the validator pattern in the constructor, which allows the same characters
    // in the two text fields.
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u',' || c == u'.';
}

// Returns the widget with its own type, so a new widget can be named and assigned in one
// expression.
template <typename T> T* lagerNavngiv(T* w, const char* navn) {
    w->setObjectName(QString::fromLatin1(navn));
    return w;
}

// A QDialog button is auto-default unless told otherwise and would take over Enter when focused;
// turning this off leaves btnOK as the only default.
QPushButton* lagerKnap(const QString& tekst, const char* navn, QWidget* parent) {
    auto* b = lagerNavngiv(new QPushButton(tekst, parent), navn);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the grid data first, then the widgets, then the handlers, and only then chooses the entry
// mode, because that choice does its work through a handler. Column widths come before the window
// size, which is calculated from them.
TfrmLagerAendring::TfrmLagerAendring(const TLagerAendringKontekst& k, int tilstand, QWidget* parent)
    : QDialog(parent), m_k(k) {
    setObjectName(QStringLiteral("frmLagerAendring"));
    const QStringList tomme;
    // Without an item list the grid is built from an empty one, which must live as long as this
    // reference.
    const QStringList& viste = m_k.Varer ? m_k.Varer->VisteVarer : tomme;
    m_g = tilstand == 1 ? OpretPrisgitter(viste, m_k.Basisvaluta) : OpretLagergitter(viste);

    const QString titel = tilstand == 1 ? txt::JusterPriserTitel() : txt::ReguleLagerTitel();
    setWindowTitle(m_k.AlleVarer || m_k.Knude.isEmpty() ? titel + QStringLiteral(" (alle varer)")
                                                         : titel + QStringLiteral(" - ") + m_k.Knude);

    isgVarer = lagerNavngiv(new TImpStringgrid(this), "isgVarer");
    // Limits the characters only: the field may be empty or hold something like "1,,2", so the
    // text still has to be parsed.
    const auto filter = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), this);

    auto* indtastning = lagerNavngiv(new QGroupBox(QStringLiteral(" Indtastning "), this), "grpIndtastning");
    optAendring = lagerNavngiv(new QRadioButton(QString::fromUtf8("Ændring"), indtastning), "optAendring");
    optBeholdning = lagerNavngiv(new QRadioButton(QStringLiteral("Beholdning"), indtastning), "optBeholdning");
    auto* il = new QVBoxLayout(indtastning);
    il->addWidget(optAendring);
    il->addWidget(optBeholdning);
    indtastning->setVisible(tilstand == 0);

    grpPriser = lagerNavngiv(new QGroupBox(QStringLiteral(" Prisjustering "), this), "grpPriser");
    txtProcent = lagerNavngiv(new QLineEdit(grpPriser), "txtProcent");
    txtProcent->setValidator(filter);
    optKoeb = lagerNavngiv(new QRadioButton(QString::fromUtf8("&Købspris"), grpPriser), "optKoeb");
    optSalg = lagerNavngiv(new QRadioButton(QStringLiteral("&Salgspris"), grpPriser), "optSalg");
    optKoeb->setChecked(true);
    cmbGrundlag = lagerNavngiv(new QComboBox(grpPriser), "cmbGrundlag");
    cmbGrundlag->addItems({QString::fromUtf8("Købspris"), QStringLiteral("Salgspris")});
    cmbValuta = lagerNavngiv(new QComboBox(grpPriser), "cmbValuta");
    // The position in this combo is what justerPris passes on as the currency, so its order must
    // stay that of m_g.Valutaer.
    cmbValuta->addItems(m_g.Tilstand == 1 ? m_g.Valutaer : QStringList{m_k.Basisvaluta});
    txtAfrund = lagerNavngiv(new QLineEdit(QStringLiteral("0,00"), grpPriser), "txtAfrund");
    txtAfrund->setValidator(filter);
    btnJusterPris = lagerKnap(QStringLiteral("Kø&r"), "btnJusterPris", grpPriser);
    auto* pl = new QGridLayout(grpPriser);
    const auto ledetekst = [this](const QString& t, QWidget* til) {
        auto* l = new QLabel(t, this);
        l->setBuddy(til);
        return l;
    };
    pl->addWidget(ledetekst(QStringLiteral("&Procentsats:"), txtProcent), 0, 0);
    pl->addWidget(txtProcent, 0, 1);
    pl->addWidget(optKoeb, 1, 0);
    pl->addWidget(optSalg, 1, 1);
    pl->addWidget(cmbGrundlag, 2, 0, 1, 2);
    pl->addWidget(ledetekst(QStringLiteral("&Valuta:"), cmbValuta), 3, 0);
    pl->addWidget(cmbValuta, 3, 1);
    pl->addWidget(ledetekst(QStringLiteral("&Afrund til nærmeste:"), txtAfrund), 4, 0);
    pl->addWidget(txtAfrund, 4, 1);
    pl->addWidget(btnJusterPris, 5, 0, 1, 2);
    btnImport = lagerKnap(QStringLiteral("&Import..."), "btnImport", grpPriser);
    auto* fraFil = ledetekst(QStringLiteral("Fra fil:"), btnImport);
    // Import is offered only when the context supplies a function for it.
    fraFil->setVisible(bool(m_k.ImporterPriser));
    btnImport->setVisible(bool(m_k.ImporterPriser));
    pl->addWidget(fraFil, 6, 0);
    pl->addWidget(btnImport, 6, 1);
    grpPriser->setVisible(tilstand == 1);

    btnOK = lagerKnap(QStringLiteral("&OK"), "btnOK", this);
    btnOK->setDefault(true);
    btnAnnuller = lagerKnap(QStringLiteral("Annuller"), "btnAnnuller", this);
    // Esc cancels the dialog also from the grid, whose cell editor would otherwise keep the key.
    btnAnnuller->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* bund = lagerNavngiv(new QWidget(this), "panBund");
    auto* bl = new QVBoxLayout(bund);
    bl->addWidget(btnOK);
    bl->addWidget(btnAnnuller);
    bl->addWidget(indtastning);
    bl->addWidget(grpPriser);
    bl->addStretch();
    auto* hl = new QHBoxLayout(this);
    hl->addWidget(isgVarer, 1);
    hl->addWidget(bund);

    actGentagFelt = lagerNavngiv(new QAction(txt::GentagFelt(), this), "actGentagFelt");
    actGentagFelt->setShortcut(QKeySequence(Qt::Key_F6));
    actGentagFelt->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actGentagFelt);
    connect(actGentagFelt, &QAction::triggered, this, [this] {
        // Row 0 holds the titles and row 1 the first item, so there is an item above only from row
        // 2 on. In row 3 the text of row 2 is copied; read-only columns are left alone.
        const int r = isgVarer->Row(), c = isgVarer->Col();
        if (isgVarer->RowCount() > 2 && r > 1 && !isgVarer->Column(c).ReadOnly())
            isgVarer->setCells(c, r, isgVarer->Cells(c, r - 1));
    });

    // The grid: titles, cells, colours and alignment.
    if (logicalDpiY() > 96) isgVarer->setDefaultRowHeight(18 * logicalDpiY() / 96);
    else isgVarer->setDefaultRowHeight(18);
    // Runs before OnSelectCell is set and before any mode is chosen.
    visGitter();

    // Leaving a cell, and Enter, recompute the row left.
    isgVarer->OnSelectCell = [this](int, int, bool&) {
        if (!m_fylder) genberegnAktuel();
    };
    isgVarer->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        // Enter does not leave the cell by itself, so the row is recomputed here as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) genberegnAktuel();
    };
    isgVarer->OnKeyPress = [](QChar& c) {
        // Characters below 0x20, such as Backspace, pass through; any other sign that is not part
        // of a number is replaced by a null character.
        if (c.unicode() >= 0x20 && !lagerAendringTegn(c)) c = QChar();
    };
    isgVarer->OnClick = [this] { styrMarkoer(); };
    connect(optAendring, &QRadioButton::toggled, this, [this] { skiftIndtastning(); });
    // Changing the price to adjust also moves the basis to the same price; the user can then pick
    // the other basis.
    connect(optKoeb, &QRadioButton::toggled, this, [this] {
        opdaterValutavalg();
        cmbGrundlag->setCurrentIndex(optKoeb->isChecked() ? 0 : 1);
    });
    connect(txtAfrund, &QLineEdit::editingFinished, this,
            [this] { txtAfrund->setText(FormatAmount4(ParseAmount4(txtAfrund->text()))); });
    connect(btnJusterPris, &QPushButton::clicked, this, &TfrmLagerAendring::justerPris);
    connect(btnImport, &QPushButton::clicked, this, &TfrmLagerAendring::importerPriser);
    connect(btnOK, &QPushButton::clicked, this, &TfrmLagerAendring::ok);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);

    // Checking optAendring fires toggled, and skiftIndtastning then locks the right column and
    // places the cursor, so the connection above must already exist. Prices have no entry mode and
    // get their start cell directly.
    if (m_g.Tilstand == 0) optAendring->setChecked(true);
    else isgVarer->setCurrentCellQuiet(PkKoebNy, 1);
    opdaterValutavalg();

    // Column widths and size as the user left them.
    const TRegIni& reg = RegIni();
    for (int c = 0; c < isgVarer->ColCount(); ++c) {
        // A column is never narrower than its title and, for prices, an amount need in the fonts in use.
        const QString proeve = c == 1 ? ProeveNummer() : (c >= 3 && m_g.Tilstand == 1) ? ProeveBeloeb() : QString();
        // The default is the larger of the table width and what title and sample text need: 64 in
        // the table and 90 for the title gives 90. It serves only when no width is stored.
        const int standard = std::max(c < 7 ? kLagerAendringBredder[c] : 64,
                                      c > 0 ? KolonnebreddeFraSkrift(isgVarer, m_g.Titler.value(c).trimmed(), proeve) : 0);
        isgVarer->setColWidths(c, int(reg.readInteger(kLagerAendringSektion, QStringLiteral("LKol%1").arg(c), standard)));
    }
    // Setting the widths has undone the widening made while the grid was filled, so it is done
    // again.
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        visTalHele(r);
    // Before a size was stored the window is wide enough for every column of the grid beside the
    // buttons, so that no figure or column lies beyond its edge (as far as the screen allows).
    IndlaesVinduesplads(*this, reg,
                        EngelskVinduesplads(kLagerAendringSektion, QSize(std::max(636, standardbredde()), 474), 2, 2,
                                            QSize(200, 150)));
    isgVarer->setFocus();
    // The cell the cursor starts in was placed before the window had its size: once shown, the
    // grid shows its columns from the first and scrolls only as far as that cell needs.
    QTimer::singleShot(0, this, [this] {
        isgVarer->horizontalScrollBar()->setValue(0);
        isgVarer->scrollTo(isgVarer->currentIndex());
    });
}

TfrmLagerAendring::~TfrmLagerAendring() = default;

// Gives the width at which the whole grid and the button panel fit side by side. It reads the
// current column widths and must be called after they are set.
int TfrmLagerAendring::standardbredde() const {
    // The grid: its frame, every column shown (the row numbers' too) and room for the vertical
    // scroll bar; then the margins, the spacing and the panel of buttons.
    int gitter = 2 * isgVarer->frameWidth() + isgVarer->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, isgVarer);
    // A column without a positive width adds nothing.
    for (int c = 0; c < isgVarer->ColCount(); ++c)
        gitter += std::max(0, isgVarer->ColWidths(c));
    const QLayout* l = layout();
    const QMargins m = l->contentsMargins();
    const QWidget* bund = findChild<QWidget*>(QStringLiteral("panBund"));
    return m.left() + gitter + std::max(0, l->spacing()) + (bund ? bund->sizeHint().width() : 0) + m.right();
}

// Questions and errors go through the context's own answerer if there is one, otherwise through
// the program's active one.
BeskedSvarer& TfrmLagerAendring::svarer() const {
    return m_k.Svarer ? *m_k.Svarer : AktivBeskedSvarer();
}

// Sizes the grid to m_g, with one extra row for the titles, and marks the columns that cannot be
// typed in.
void TfrmLagerAendring::visGitter() {
    m_fylder = true;
    isgVarer->setColCount(m_g.Kolonner());
    isgVarer->setRowCount(int(m_g.Raekker.size()) + 1);
    const QColor laast = globals().LaastKolonneFarve;
    for (int c = 0; c < m_g.Kolonner(); ++c) {
        isgVarer->Column(c).Title().setCaption(m_g.Titler.at(c));
        // In prices everything up to PkKoeb is locked, and from PkSalg on the odd columns, which
        // hold old prices beside the new ones. In stock both LkAendring and LkNyBeholdning stay
        // open here; skiftIndtastning then locks one of them.
        const bool gammel = m_g.Tilstand == 1 ? (c <= PkKoeb || (c >= PkSalg && c % 2 == 1))
                                              : (c <= LkRestordre || c == LkNyRestordre);
        isgVarer->Column(c).setReadOnly(gammel);
        if (gammel && c > 0) isgVarer->Column(c).setColor(laast);
        if (c == PkNr || c >= 3) isgVarer->Column(c).setAlignment(TAlignment::taRightJustify);
    }
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        skrivRaekke(r);
    isgVarer->Invalidate();
    m_fylder = false;
}

// Row r of m_g is row r + 1 of the grid, below the titles. Column 0 is skipped, so the row number
// is never taken back from the grid. A row out of range is ignored.
void TfrmLagerAendring::laesRaekke(int r) {
    if (r < 0 || r >= m_g.Raekker.size()) return;
    QStringList& c = m_g.Raekker[r];
    for (int k = 1; k < c.size(); ++k)
        c[k] = isgVarer->Cells(k, r + 1);
}

void TfrmLagerAendring::skrivRaekke(int r) {
    const QStringList& c = m_g.Raekker.at(r);
    // Only cells whose text differs are written, which spares the grid needless updates when many
    // rows are refreshed.
    for (int k = 0; k < c.size(); ++k)
        if (isgVarer->Cells(k, r + 1) != c.at(k)) isgVarer->setCells(k, r + 1, c.at(k));
    visTalHele(r);
}

void TfrmLagerAendring::visTalHele(int r) {
    // The row number, the item number and every old and new figure whole, also in the cell's
    // editor; the name gives way.
    const QStringList& c = m_g.Raekker.at(r);
    for (int k = 0; k < c.size(); ++k)
        if (k != 2) isgVarer->UdvidTilTekst(k, c.at(k));
}

// Recomputes the row the cursor is in from what was typed there. The current column is passed
// along so the calculation knows which figure was entered. On the title row r becomes -1 and
// nothing happens.
void TfrmLagerAendring::genberegnAktuel() {
    const int r = isgVarer->Row() - 1;
    if (r < 0 || r >= m_g.Raekker.size()) return;
    laesRaekke(r);
    GenberegnRaekke(m_g, r, isgVarer->Col(), optBeholdning->isChecked());
    m_fylder = true;
    skrivRaekke(r);
    m_fylder = false;
}

// Switches between typing a change and typing the resulting stock. All rows are read first, so
// figures already typed are carried into the other form; then the two columns swap lock and
// colour.
void TfrmLagerAendring::skiftIndtastning() {
    if (m_g.Tilstand != 0) return;
    const bool beholdning = optBeholdning->isChecked();
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        laesRaekke(r);
    SkiftIndtastning(m_g, beholdning);
    const QColor laast = globals().LaastKolonneFarve;
    isgVarer->Column(LkAendring).setReadOnly(beholdning);
    isgVarer->Column(LkNyBeholdning).setReadOnly(!beholdning);
    isgVarer->Column(LkAendring).setColor(beholdning ? laast : palette().color(QPalette::Base));
    isgVarer->Column(LkNyBeholdning).setColor(beholdning ? palette().color(QPalette::Base) : laast);
    m_fylder = true;
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        skrivRaekke(r);
    // The cursor moves to the column now open and stays in its row, but never on the title row. It
    // is moved while m_fylder is set, so no recompute follows.
    isgVarer->setCurrentCellQuiet(beholdning ? LkNyBeholdning : LkAendring, std::max(1, isgVarer->Row()));
    m_fylder = false;
    isgVarer->Invalidate();
}

// Sends a click in a locked column on to one that can be typed in. For prices, columns before
// PkKoebNy lead to it, and a later odd column leads to the new price on its right, as from 7 to 8.
void TfrmLagerAendring::styrMarkoer() {
    const int c = isgVarer->Col();
    if (m_g.Tilstand == 1) {
        if (c < PkKoebNy) isgVarer->setCol(PkKoebNy);
        else if (c % 2 == 1) isgVarer->setCol(c + 1);
    } else {
        isgVarer->setCol(optBeholdning->isChecked() ? LkNyBeholdning : LkAendring);
    }
}

void TfrmLagerAendring::opdaterValutavalg() {
    // A currency can be chosen only for sales prices, and only if there are at least two.
    cmbValuta->setEnabled(cmbValuta->count() >= 2 && optSalg->isChecked());
}

void TfrmLagerAendring::justerPris() {
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        laesRaekke(r);
    // If JusterPriser returns false the grid is left as it stands. An empty currency combo has
    // index -1, which is passed as 0.
    if (!JusterPriser(m_g, txtProcent->text(), optSalg->isChecked(), cmbGrundlag->currentIndex() == 0,
                      std::max(0, cmbValuta->currentIndex()), txtAfrund->text(), svarer()))
        return;
    m_fylder = true;
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        skrivRaekke(r);
    m_fylder = false;
}

void TfrmLagerAendring::importerPriser() {
    if (!m_k.ImporterPriser) return;
    // What was typed into the grid counts; the imported prices then show in it.
    genberegnAktuel();
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        laesRaekke(r);
    // The function changes m_g directly; when it returns false the grid is not rewritten.
    if (!m_k.ImporterPriser(this, m_g, optKoeb->isChecked(), cmbValuta->currentText())) return;
    m_fylder = true;
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        skrivRaekke(r);
    m_fylder = false;
    isgVarer->Invalidate();
}

// Takes in the last typed cell, asks about the next year, saves, and closes only when the saving
// succeeded.
void TfrmLagerAendring::ok() {
    genberegnAktuel();
    for (int r = 0; r < m_g.Raekker.size(); ++r)
        laesRaekke(r);
    bool nytAar = false;
    if (m_g.Tilstand == 0 && m_k.NytAarTilknyttet) {
        // Asked before anything is saved, so Cancel returns to the grid with nothing stored. No
        // still saves the adjustment, just without the carry.
        const int svar = svarer().Besked(txt::LagerNytAarSpoergsmaal(), QString::fromUtf8("Bekræft"),
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar == IDCANCEL) return;
        nytAar = svar == IDYES;
    }
    if (!m_k.Varer) return;
    QStringList blok;
    try {
        // Override cursors are stacked, so each set needs one restore; on an error it is restored
        // before the message is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The carry into the next year is noted in the same step, so it is finished even after a kill.
        blok = GemJustering(m_g, m_k.Mappe, *m_k.Varer, m_k.Nu ? m_k.Nu() : Now(),
                            nytAar && m_k.OverfoerTilNytAar);
        QApplication::restoreOverrideCursor();
    } catch (const KvistError& e) {
        QApplication::restoreOverrideCursor();
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // Runs only after the adjustment is saved; a failed save has already returned above.
    if (nytAar && m_k.OverfoerTilNytAar) m_k.OverfoerTilNytAar();
    accept();
}

// Both accept and reject end here, so size and column widths are kept after a cancel too.
void TfrmLagerAendring::done(int resultat) {
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, EngelskVinduesplads(kLagerAendringSektion, QSize(636, 474), 2, 2));
    // The width the user gave a column, not its widening for a large figure in this dialog.
    for (int c = 0; c < isgVarer->ColCount(); ++c)
        reg.writeInteger(kLagerAendringSektion, QStringLiteral("LKol%1").arg(c),
                         isgVarer->ColWidths(c) > 0 ? isgVarer->BrugerBredde(c) : isgVarer->ColWidths(c));
    QDialog::done(resultat);
}

} // namespace kvist
