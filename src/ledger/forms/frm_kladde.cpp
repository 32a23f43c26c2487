/*
 * Shows a journal in a grid and turns keys, mouse and pickers into changes of its lines. The
 * journal object holds the cells and the column places, which shift with the layout, so columns
 * are looked up through Kol() at each use. Typing sets the edited flags in markerRedigeret;
 * leaving a cell passes isgKladdeSelectCell, which finishes the cell and, when the line changes,
 * checks it. Rebuilding and deletion set flags that keep this handler from treating the grid's own
 * moves as the user's. Pickers, pages and check data come from the hooks in Kroge, whose absence
 * switches the feature off.
 */
#include "ledger/forms/frm_kladde.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/error_list.h"
#include "ledger/forms/error_panel.h"
#include "platform/gui/eliding_combo.h"
#include "platform/gui/message_boxes.h"
#include "foundation/texts.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

// The settings' section of the column widths; reading and writing must use the same one.
const QString kStart = QStringLiteral("Start");

// The colon counts as an operator beside the slash.
bool erOperator(QChar c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u':';
}

// An operator beyond a leading minus.
bool harOperator(const QString& tekst) {
    // Starting at the second character lets a sign through: "-50" has no operator, while "100+20"
    // and "-50+20" have one.
    for (qsizetype i = 1; i < tekst.size(); ++i)
        if (erOperator(tekst[i])) return true;
    return false;
}

// The widths the columns have until the user drags them.
constexpr int kReserveBredder[KladdeAntalKolonner] = {30, 74, 34, 140, 106, 54, 54, 54, 46, 54, 46};

// The calendar's keys: Enter takes the date (the calendar's own "activated"), Esc closes it, + and -
// move one day.
class KalenderTaster : public QObject {
public:
    // Made a child of the calendar, so it is deleted together with the widget it watches.
    KalenderTaster(QCalendarWidget* kalender, std::function<void()> luk)
        : QObject(kalender), m_kalender(kalender), m_luk(std::move(luk)) {}

protected:
    // True stops the key here; everything else goes on to the calendar, which moves by the arrows
    // and reports Enter itself.
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(obj, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            m_luk();
            return true;
        }
        if (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus) {
            m_kalender->setSelectedDate(m_kalender->selectedDate().addDays(k->key() == Qt::Key_Plus ? 1 : -1));
            return true;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QCalendarWidget* m_kalender;
    std::function<void()> m_luk;
};

} // namespace

// Without a journal from the caller the form makes its own as a child. A journal handed in is not
// taken over and must outlive the form, whose grid shows its cells.
TfrmKladde::TfrmKladde(QWidget* parent, TKladde* kladde)
    : QWidget(parent), m_kladde(kladde ? kladde : new TKladde(this)) {
    setObjectName(QStringLiteral("frmKladde"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Kassekladde:"), this);
    // A long journal name ends in "…" rather than widening the tool bar.
    m_cmbKladde = new TForkortendeValg(this);
    m_cmbKladde->setObjectName(QStringLiteral("cmbKladde"));
    m_cmbKladde->setMinimumWidth(160);
    lbl->setBuddy(m_cmbKladde);
    top->addWidget(lbl);
    top->addWidget(m_cmbKladde);
    top->addStretch(1);
    layout->addLayout(top);

    m_grid = new TImpStringgrid(this);
    m_grid->setObjectName(QStringLiteral("isgKladde"));
    m_grid->setCellsModel(&m_kladde->Celler());
    m_grid->setFixedCols(1);
    m_grid->setFixedRows(1);
    m_grid->setDefaultRowHeight(18);
    TImpStringgrid::Options options;
    options.editing = true;
    options.tabs = true;
    options.rowMoving = true;
    options.colSizing = true;
    m_grid->setGridOptions(options);
    layout->addWidget(m_grid, 1);
    m_panFejl = new TFejlPanel(this);
    m_panFejl->setMaximumHeight(120);
    m_panFejl->BindGrid(m_grid);
    layout->addWidget(m_panFejl);

    m_grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        isgKladdeSelectCell(col, row, canSelect);
    };
    m_grid->OnKeyPress = [this](QChar& key) { isgKladdeKeyPress(key); };
    m_grid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { isgKladdeKeyDown(key, shift); };
    m_grid->OnRowMoved = [this](int from, int to) { isgKladdeRowMoved(from, to); };
    // The calendar belongs to the cell it was opened from, so a press in the grid closes it before
    // the press is handled.
    m_grid->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        SkjulKalender();
        isgKladdeMouseDown(b, x, y);
    };
    m_grid->OnElippsisclicked = [this](TImpStringgrid*, int, int) { VisListe(); };

    m_calKladde = new QCalendarWidget(this);
    m_calKladde->setObjectName(QStringLiteral("calKladde"));
    m_calKladde->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calKladde->setAutoFillBackground(true);
    m_calKladde->hide();
    auto* taster = new KalenderTaster(m_calKladde, [this] {
        SkjulKalender();
        m_grid->setFocus();
    });
    m_calKladde->installEventFilter(taster);
    // The keys go to whichever inner widget of the calendar has the focus, so the filter must sit
    // on those as well as on the calendar.
    for (QWidget* w : m_calKladde->findChildren<QWidget*>()) w->installEventFilter(taster);
    connect(m_calKladde, &QCalendarWidget::activated, this, [this] { saetKalenderdato(); });
    // The reconciliation and VAT lists open on their first (empty) entry, so Down goes to the first
    // account or code.
    m_grid->PicklistFirstSelected = true;
    m_grid->OnPicklistDropdown = [this](TImpGridInplaceEdit*, int col, int, QStringList& liste) {
        // The reconciliation accounts and the VAT codes of the set, each with an empty entry first.
        liste.clear();
        liste.append(QString());
        if (col == m_kladde->Kol().Afstem && m_kladde->Opslag.AfstemningskontoNavne)
            liste.append(m_kladde->Opslag.AfstemningskontoNavne());
        if (col == m_kladde->Kol().Moms && !m_kladde->IngenMoms && m_kladde->Opslag.Momskoder)
            liste.append(m_kladde->Opslag.Momskoder());
    };

    connect(m_kladde, &TKladde::aendretChanged, this, [this](bool aendret) {
        // The action is missing until BindGemAction is called, which then brings it up to date.
        if (m_actGem) m_actGem->setEnabled(aendret);
    });
    connect(m_kladde, &TKladde::kladdeSkiftet, this, [this] {
        OpdaterKladdeValg();
        m_grid->setCurrentCellQuiet(KladdeKolDato, 1);
        // The errors listed named lines of the journal that was open; another journal has lines
        // of its own.
        m_panFejl->Ryd();
    });
    connect(m_kladde, &TKladde::kladdeOmdoebt, this, &TfrmKladde::OpdaterKladdeValg);
    // "activated" comes only when the user chooses; a choice set by OpdaterKladdeValg does not
    // open a journal.
    connect(m_cmbKladde, &QComboBox::activated, this, &TfrmKladde::cmbKladdeChange);
    // Every typed change enables saving.
    connect(&m_kladde->Celler(), &TGridCells::cellChanged, this, [this](int col, int row) {
        // Only a change in the cell under the open editor counts as typing. Cells written while
        // the grid or the journal is being rebuilt, or written elsewhere, must not mark the line;
        // code that fills a cell for the user calls markerRedigeret itself.
        if (row > 0 && col > 0 && !m_opbygges && !m_kladde->Opbygges() && m_grid->EditorMode() &&
            col == m_grid->Col() && row == m_grid->Row())
            markerRedigeret();
    });

    // The columns are set up before their widths, because standardBredder measures by the column
    // places and title texts.
    OpsaetKladdeKolonner();
    standardBredder(m_kolBredder, m_kreditBredde);
    m_grid->setColWidths(KladdeKolNr, 30);
    for (int c = 1; c < KladdeAntalKolonner; ++c)
        m_grid->setColWidths(c, m_kolBredder[c]);
    SaetKreditKolonne();
    VisMomsKolonner();
    m_grid->setCurrentCellQuiet(KladdeKolDato, 1);

    // A number or figure is never cut: its column widens to what it holds, in the cell and in the
    // cell's editor; the row numbers' column to the last row's number.
    connect(&m_kladde->Celler(), &TGridCells::cellChanged, this, [this](int col, int row) {
        if (row > 0 && erTalkolonne(col)) m_grid->UdvidTilTekst(col, m_kladde->Celle(col, row));
    });
    connect(&m_kladde->Celler(), &TGridCells::rowsInserted, this, [this](int, int sidste) {
        m_grid->UdvidTilTekst(KladdeKolNr, QString::number(sidste));
    });
    connect(&m_kladde->Celler(), &TGridCells::reset, this, [this] { TilpasKolonnerTilIndhold(); });
    connect(m_kladde, &TKladde::kladdeSkiftet, this, [this] { TilpasKolonnerTilIndhold(); });
    TilpasKolonnerTilIndhold();
}

// The columns whose contents must never be cut. Debit, credit and account change places with the
// layout, so they are compared through Kol().
bool TfrmKladde::erTalkolonne(int col) const {
    const KladdeKolonner& k = m_kladde->Kol();
    return col == KladdeKolNr || col == KladdeKolDato || col == KladdeKolBilag || col == k.Debet || col == k.Kredit ||
           col == k.Konto || col == KladdeKolFaktura || col == KladdeKolSag;
}

// Fits the number columns to the whole journal after it has been loaded, replaced or rearranged;
// single changes are handled by the cellChanged connection in the constructor.
void TfrmKladde::TilpasKolonnerTilIndhold() {
    const int raekker = m_kladde->Celler().rowCount();
    // Row 0 is the title, so the last line's number is one less than the row count; an empty grid
    // still gets room for "1".
    m_grid->UdvidTilTekst(KladdeKolNr, QString::number(std::max(raekker - 1, 1)));
    const QFontMetrics fm = m_grid->fontMetrics();
    for (int c = 1; c < KladdeAntalKolonner; ++c) {
        if (!erTalkolonne(c) || c == KladdeKolNr) continue;
        // The widest text of the column, measured once.
        QString bredeste;
        int bredde = 0;
        for (int r = 1; r < raekker; ++r) {
            const QString t = m_kladde->Celle(c, r);
            // Measuring is slow over many lines, so a text that cannot win is passed by: with a
            // widest of 60 pixels and characters of at most 12, a text of four takes at most 48
            // and is not measured.
            if (t.size() * fm.maxWidth() <= bredde) continue;
            if (const int b = fm.horizontalAdvance(t); b > bredde) {
                bredde = b;
                bredeste = t;
            }
        }
        if (!bredeste.isEmpty()) m_grid->UdvidTilTekst(c, bredeste);
    }
}

TfrmKladde::~TfrmKladde() {
    // The grid goes before the journal whose cells it shows.
    delete m_grid;
    m_grid = nullptr;
}

void TfrmKladde::BindGemAction(QAction* actGem) {
    m_actGem = actGem;
    if (m_actGem) m_actGem->setEnabled(m_kladde->Aendret());
}

// The two flags end at different times: the cell's when AfslutKladdecelle has run, the line's when
// the cursor leaves the row. So a line stays due for checking after several of its cells are
// finished.
void TfrmKladde::markerRedigeret() {
    m_celleRedigeret = true;
    m_linjeAendret = true;
    m_kladde->SaetAendret(true);
}

void TfrmKladde::OpsaetKladdeKolonner() {
    m_kladde->OpsaetKladdeKolonner(m_kladde->Bogfoeringsmaade());
    const KladdeKolonner& k = m_kladde->Kol();
    // Cleared for all columns first, since after a change of layout a button or alignment would
    // otherwise stay at a place now held by another column.
    for (int c = 0; c < KladdeAntalKolonner; ++c) {
        TImpColumn& col = m_grid->Column(c);
        col.setButtonStyle(TImpColumnButtonStyle::cbsNone);
        col.setAlignment(TAlignment::taLeftJustify);
    }
    m_grid->Column(KladdeKolNr).setAlignment(TAlignment::taRightJustify);
    m_grid->Column(KladdeKolBilag).setAlignment(TAlignment::taRightJustify);
    m_grid->Column(k.Debet).setAlignment(TAlignment::taRightJustify);
    m_grid->Column(k.Kredit).setAlignment(TAlignment::taRightJustify);
    m_grid->Column(k.Konto).setAlignment(TAlignment::taRightJustify);
    // Dates come from the calendar and accounts from the picker.
    m_grid->Column(KladdeKolDato).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    m_grid->Column(k.Konto).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    // The hooks are read here, so one set later gives its column a button only when this method
    // runs again.
    if (Kroge.VaelgFaktura) m_grid->Column(KladdeKolFaktura).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    if (Kroge.VaelgSag) m_grid->Column(KladdeKolSag).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    // Reconciliation accounts and VAT codes are chosen from lists of the set.
    m_grid->Column(k.Afstem).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    m_grid->Column(k.Moms).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    m_grid->Column(k.Afstem).setDropDownRows(12);
    m_grid->Column(k.Moms).setDropDownRows(12);
    SaetTekstKnap();
}

// Ctrl+Shift+Tab in the grid shows page 5 (the grid's own key, below), not the window's previous
// page: the grid claims the key before the window's shortcuts see it.
bool TfrmKladde::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        // Qt reports Shift+Tab as Backtab on some paths and as Tab with Shift on others; both are
        // caught.
        const bool ctrlSkiftTab = (k->modifiers() & Qt::ControlModifier) &&
                                  (k->key() == Qt::Key_Backtab ||
                                   (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier)));
        QWidget* fokus = QApplication::focusWidget();
        // The focus may be in the grid itself or in the cell editor inside it. Accepting the
        // override makes Qt deliver the key as an ordinary key press, which isgKladdeKeyDown then
        // handles.
        if (ctrlSkiftTab && fokus && (fokus == m_grid || m_grid->isAncestorOf(fokus))) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

// The button depends on the hook, the text handling and the settings together, so this must run
// again when one of them changes; AnvendIndstillinger does so after new settings.
void TfrmKladde::SaetTekstKnap() {
    const bool knap = Kroge.VisTekstliste && m_kladde->TekstHaandtering <= 1 && !m_kladde->Indstillinger.AutoStdTekster;
    m_grid->Column(KladdeKolTekst)
        .setButtonStyle(knap ? TImpColumnButtonStyle::cbsEllipsis : TImpColumnButtonStyle::cbsNone);
    m_grid->Invalidate();
}

// The credit column is shown only in the debit and credit layout. Its width is kept apart in
// m_kreditBredde, so hiding it in the other layouts does not lose it.
void TfrmKladde::SaetKreditKolonne() {
    const int kredit = m_kladde->Kol().Kredit;
    if (m_kladde->Bogfoeringsmaade() == optDebetKredit) {
        m_grid->setColWidths(kredit, m_kreditBredde > 0 ? m_kreditBredde : 74);
    } else {
        m_grid->setColWidths(kredit, -1);
    }
}

void TfrmKladde::VisMomsKolonner() {
    const int moms = m_kladde->Kol().Moms;
    if (m_kladde->IngenMoms) {
        m_grid->setColWidths(moms, -1);
    } else {
        // A stored width of zero or less would keep the VAT column out of sight although the
        // journal uses VAT.
        if (m_kolBredder[moms] <= 0) m_kolBredder[moms] = 46;
        m_grid->setColWidths(moms, m_kolBredder[moms]);
    }
}

// The layout comes before the widths: it decides which column number is credit, and the widths are
// stored by column number.
void TfrmKladde::IndlaesIndstillinger(const TRegIni& regIni) {
    m_kladde->Indstillinger = TKladdeIndstillinger::Laes(regIni);
    SkiftBogfoeringsmaade(m_kladde->Indstillinger.Kladdelayout);
    IndlaesKolonnebredder(regIni);
}

// Takes over changed settings in an open form. Unlike IndlaesIndstillinger it leaves the stored
// widths unread, so columns the user has dragged keep their present size.
void TfrmKladde::AnvendIndstillinger(const TRegIni& regIni) {
    m_kladde->Indstillinger = TKladdeIndstillinger::Laes(regIni);
    SkiftBogfoeringsmaade(m_kladde->Indstillinger.Kladdelayout);
    SaetTekstKnap();
    // The cursor leaves a column that is skipped from now on.
    if (springesOver(m_grid->Col())) flytVandret(m_grid->Col(), m_grid->Row(), -1);
}

// Gives the widths used where the settings hold none. The measuring depends on the grid's font and
// the column setup; the fixed widths are the lower limit.
void TfrmKladde::standardBredder(int bredder[KladdeAntalKolonner], int& kredit) const {
    std::copy(std::begin(kReserveBredder), std::end(kReserveBredder), bredder);
    // A column shows its widest value whole in the cell and in the cell's editor (with the
    // editor's button): a date, a voucher number of ten digits (the largest a posting holds), an
    // amount of nine digits; a wider amount widens its column when it comes.
    const KladdeKolonner& k = m_kladde->Kol();
    bredder[KladdeKolDato] =
        std::max(bredder[KladdeKolDato], m_grid->BreddeTilTekst(KladdeKolDato, DateToStr(EncodeDate(2028, 12, 28))));
    bredder[KladdeKolBilag] =
        std::max(bredder[KladdeKolBilag], m_grid->BreddeTilTekst(KladdeKolBilag, QString::number(4294967294LL)));
    const int beloeb = m_grid->BreddeTilTekst(k.Debet, QStringLiteral("-999.999.999,99"));
    bredder[k.Debet] = std::max(bredder[k.Debet], beloeb);
    bredder[k.Kredit] = std::max(bredder[k.Kredit], beloeb);
    kredit = std::max(74, beloeb);
    // The title row shows "Afstemningskonto" whole.
    const QHeaderView* titler = m_grid->horizontalHeader();
    // The title's text, the header margin on both sides and four pixels to spare.
    const int titel =
        titler->fontMetrics().horizontalAdvance(m_kladde->Celle(k.Afstem, 0)) +
        2 * titler->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titler) + 4;
    bredder[k.Afstem] = std::max(bredder[k.Afstem], titel);
}

void TfrmKladde::IndlaesKolonnebredder(const TRegIni& regIni) {
    int standard[KladdeAntalKolonner];
    int kredit = 74;
    standardBredder(standard, kredit);
    // The row numbers' column is left out, as it follows the number of lines rather than the user.
    for (int c = 1; c < KladdeAntalKolonner; ++c) {
        m_kolBredder[c] =
            static_cast<int>(regIni.readInteger(kStart, QStringLiteral("KKol%1").arg(c), standard[c]));
        m_grid->setColWidths(c, m_kolBredder[c]);
    }
    // The credit width is read once more under the same key, because SaetKreditKolonne uses
    // m_kreditBredde and not m_kolBredder. It then shows or hides the column whatever width the
    // loop gave it.
    m_kreditBredde = static_cast<int>(
        regIni.readInteger(kStart, QStringLiteral("KKol%1").arg(m_kladde->Kol().Kredit), kredit));
    SaetKreditKolonne();
    VisMomsKolonner();
    // Widths the user stored still show every figure the journal holds.
    TilpasKolonnerTilIndhold();
}

void TfrmKladde::GemKolonnebredder(TRegIni& regIni) const {
    // The width the user gave a shown column, not its widening for a large figure of this journal.
    for (int c = 1; c < KladdeAntalKolonner; ++c) {
        // A hidden column gives 0 and is not written, so the width stored for it earlier survives
        // until it is shown again.
        const int w = m_grid->ColWidths(c) > 0 ? m_grid->BrugerBredde(c) : 0;
        if (w > 0) regIni.writeInteger(kStart, QStringLiteral("KKol%1").arg(c), w);
    }
}

// Changes the layout while the form is in use. The order matters: the widths are collected while
// the old column places still hold, then the journal moves its cells, the columns are set up, and
// the widths are put back at the new places.
void TfrmKladde::SkiftBogfoeringsmaade(int mode) {
    const int gammel = m_kladde->Bogfoeringsmaade();
    if (mode == gammel) return;
    const int row = m_grid->Row();
    for (int c = 1; c < KladdeAntalKolonner; ++c)
        if (m_grid->ColWidths(c) > 0 && m_grid->BrugerBredde(c) > 0) m_kolBredder[c] = m_grid->BrugerBredde(c);
    if (m_grid->ColWidths(m_kladde->Kol().Kredit) > 0 && m_grid->BrugerBredde(m_kladde->Kol().Kredit) > 0)
        m_kreditBredde = m_grid->BrugerBredde(m_kladde->Kol().Kredit);
    // A copy is needed, as the old places are used after the journal has changed its own.
    const KladdeKolonner fra = m_kladde->Kol();
    // While this is set, the grid's cell selections, row moves and cell changes are not taken for
    // the user's.
    m_opbygges = true;
    m_kladde->SkiftBogfoeringsmaade(mode, AktivBeskedSvarer());
    OpsaetKladdeKolonner();
    // True only when exactly one of the two layouts is optAfstem; between the others the widths
    // are left where they are.
    if ((gammel == optAfstem) != (mode == optAfstem)) {
        // The reconciliation, amount, account and VAT columns keep their own widths.
        const KladdeKolonner til = m_kladde->Kol();
        int bredder[KladdeAntalKolonner];
        // Read from a copy, since an old place can be another column's new one. If account moved
        // from 4 to 5 and VAT from 5 to 6, writing straight into the array would give VAT the
        // account's width.
        std::copy(std::begin(m_kolBredder), std::end(m_kolBredder), std::begin(bredder));
        m_kolBredder[til.Afstem] = bredder[fra.Afstem];
        m_kolBredder[til.Debet] = bredder[fra.Debet];
        m_kolBredder[til.Konto] = bredder[fra.Konto];
        m_kolBredder[til.Moms] = bredder[fra.Moms];
    }
    for (int c = 1; c < KladdeAntalKolonner; ++c)
        m_grid->setColWidths(c, m_kolBredder[c]);
    SaetKreditKolonne();
    VisMomsKolonner();
    TilpasKolonnerTilIndhold();
    // The cursor stays on its line as far as possible; a row beyond the last line becomes the
    // last.
    m_grid->setCurrentCellQuiet(KladdeKolDato, std::min(row, m_kladde->AntalLinjer()));
    m_opbygges = false;
}

// Signals are blocked while the list is refilled. An open journal that is not in the list gives
// index -1, so nothing appears chosen.
void TfrmKladde::OpdaterKladdeValg() {
    const QSignalBlocker block(m_cmbKladde);
    m_cmbKladde->clear();
    m_cmbKladde->addItems(m_kladde->Kladdeliste);
    m_cmbKladde->setCurrentIndex(static_cast<int>(m_kladde->Kladdeliste.indexOf(m_kladde->ValgtKladde)));
}

void TfrmKladde::cmbKladdeChange(int index) {
    const QString navn = m_cmbKladde->itemText(index);
    if (navn.trimmed().isEmpty() || navn == m_kladde->ValgtKladde) return;
    // The cell in progress belongs to the journal being left, so it is finished while that journal
    // is still open.
    AfslutKladdecelle();
    // The list shows names and the journal opens files: "Standard" becomes "kladde.dat", and a
    // journal called "Bank" becomes "Bank.kla".
    const QString fil =
        navn == QStringLiteral("Standard") ? QStringLiteral("kladde.dat") : navn + QStringLiteral(".kla");
    if (!m_kladde->AabnKladde(fil, AktivBeskedSvarer())) OpdaterKladdeValg(); // Cancel: the choice goes back
}

// Finishes the cell under the cursor and is called before anything that leaves or replaces it.
// False means the text was refused and the cursor should stay.
bool TfrmKladde::AfslutKladdecelle() {
    // Kept aside because the flag is cleared before the hook is told whether the cell had been
    // edited.
    const bool redigeret = m_celleRedigeret;
    if (!m_kladde->AfslutKladdecelle(m_grid->Col(), m_grid->Row(), redigeret, AktivBeskedSvarer())) {
        // The entry has been told of: the cursor stays this once, and leaving the cell again
        // without typing keeps its text without a second message.
        m_celleRedigeret = false;
        return false;
    }
    m_celleRedigeret = false;
    // An event: a form on its own has no listener.
    if (Kroge.OnCelleAfsluttet) Kroge.OnCelleAfsluttet(m_grid->Col(), m_grid->Row(), redigeret);
    return true;
}

// Adds a line after the last one and returns its row. Date and voucher number are suggested from
// the lines above, the reconciliation account only by the setting. The cursor is not moved;
// callers do that with FocusCell.
int TfrmKladde::NyLinje() {
    // A voucher number just typed counts before the new line gets the next one.
    if (m_grid->Col() == KladdeKolBilag && m_grid->Row() >= 1 && m_grid->Row() <= m_kladde->AntalLinjer())
        m_kladde->BilagsnrRettet(m_kladde->Celle(KladdeKolBilag, m_grid->Row()));
    const int over = m_kladde->AntalLinjer();
    const int row = m_kladde->TilfoejTomLinje();
    const KladdeKolonner& k = m_kladde->Kol();
    QString dato = m_kladde->Celle(KladdeKolDato, over);
    if (dato.isEmpty()) dato = m_kladde->StandardLinjedato();
    m_kladde->SaetCelle(KladdeKolDato, row, dato);
    QString bilagOver;
    for (int r = over; r >= 1 && bilagOver.isEmpty(); --r)
        bilagOver = m_kladde->Celle(KladdeKolBilag, r);
    m_kladde->SaetCelle(KladdeKolBilag, row, foreslaaBilagsnr(bilagOver, false));
    if (m_kladde->Indstillinger.GentagAfstem)
        m_kladde->SaetCelle(k.Afstem, row, m_kladde->Celle(k.Afstem, over));
    m_kladde->OpdaterLinjeOpsummering(row);
    m_kladde->SaetAendret(true);
    return row;
}

// The columns the cursor may not stop in: those the layout or the lack of VAT takes away, and
// those the user has chosen to skip. The keys and the mouse both end here through
// isgKladdeSelectCell.
bool TfrmKladde::springesOver(int col) const {
    const KladdeKolonner& k = m_kladde->Kol();
    const TKladdeIndstillinger& s = m_kladde->Indstillinger;
    if (col == k.Kredit && m_kladde->Bogfoeringsmaade() != optDebetKredit) return true;
    if (col == k.Moms && (m_kladde->IngenMoms || s.MomsKol)) return true;
    if (col == KladdeKolFaktura && s.FakturaKol) return true;
    if (col == KladdeKolSag && s.SagKol) return true;
    return false;
}

void TfrmKladde::gaaTilNaesteLinje() {
    int row = m_grid->Row() + 1;
    if (row > m_kladde->AntalLinjer()) {
        // On the last line the cell is finished before the new line exists, so a refused text adds
        // no line. On other lines the selection caused by FocusCell finishes it.
        if (!AfslutKladdecelle()) return;
        row = NyLinje();
    }
    m_grid->FocusCell(KladdeKolDato, row);
}

// Goes to col or, if that is skipped, to the next open column in the direction of retning (1 or
// -1). Past the right edge it continues on the next line, adding one if needed; past the left edge
// nothing happens.
void TfrmKladde::flytVandret(int col, int row, int retning) {
    while (col >= 1 && col < KladdeAntalKolonner && springesOver(col))
        col += retning;
    if (col >= KladdeAntalKolonner) {
        gaaTilNaesteLinje();
        return;
    }
    if (col < 1) return;
    m_grid->FocusCell(col, row);
}

// Called before the cursor moves, so the grid's Col and Row are still the cell being left while
// col and row are the one asked for. Setting canSelect to false keeps the cursor where it is.
void TfrmKladde::isgKladdeSelectCell(int col, int row, bool& canSelect) {
    if (m_opbygges || m_kladde->Opbygges() || m_flytterSelv) return;
    const int curCol = m_grid->Col();
    const int curRow = m_grid->Row();
    if (springesOver(col)) {
        canSelect = false;
        // The search goes left only for a move to the left within the line; a move from another
        // line searches to the right. flytVandret then selects the open column, which calls this
        // handler again.
        const int retning = (row == curRow && col < curCol) ? -1 : 1;
        m_flytterSelv = false;
        flytVandret(col + retning, row, retning);
        return;
    }
    // The number is reported when its column is left, so that later suggestions build on what the
    // user typed.
    if (curCol == KladdeKolBilag && (col != curCol || row != curRow))
        m_kladde->BilagsnrRettet(m_kladde->Celle(KladdeKolBilag, curRow));
    if (row != curRow) m_kladde->RedigeretBilagsnr = m_kladde->Celle(KladdeKolBilag, row).toLongLong();
    // After a deletion the row that was left is gone or holds another line, so there is no cell to
    // finish.
    if (m_linjeSlettet) {
        m_linjeSlettet = false;
    } else if ((col != curCol || row != curRow) && !AfslutKladdecelle()) {
        // The cell's text was refused: the cursor stays in it.
        canSelect = false;
        return;
    }
    if (col == KladdeKolTekst) m_tekstVedIndgang = m_kladde->Celle(KladdeKolTekst, row);
    // A changed line is checked silently as the cursor leaves it: a wrong line shows "*n" at once.
    if (row != curRow && m_linjeAendret) {
        // Cleared before the check, whose result is not used: a wrong line is marked but does not
        // hold the cursor back.
        m_linjeAendret = false;
        TjekLinje(curRow);
    }
}

// True also stands for a line that could not be checked, so a missing context never makes it look
// wrong. TjekKladde answers the opposite way, since there a true result lets the caller go on.
bool TfrmKladde::TjekLinje(int row) {
    // Unset while no set is open: nothing to check against.
    if (!Kroge.TjekKontekst || row < 1 || row > m_kladde->AntalLinjer()) return true;
    TKladdeTjekKontekst k = Kroge.TjekKontekst();
    k.Kladde = m_kladde;
    if (!k.Egenskaber) return true;
    TKladdeTjek tjek(std::move(k), AktivBeskedSvarer());
    return tjek.TjekKladdeLinje(row, false);
}

bool TfrmKladde::TjekKladde() {
    if (!Kroge.TjekKontekst) return false; // no set open: no check runs
    AfslutKladdecelle();
    TKladdeTjekKontekst k = Kroge.TjekKontekst();
    k.Kladde = m_kladde;
    if (!k.Egenskaber) return false;
    TKladdeTjek tjek(std::move(k), AktivBeskedSvarer());
    const bool ok = tjek.TjekKladde();
    // The findings are copied out because the checker lives only in this method. A passed check
    // empties the error panel.
    KladdeAdvarsler = tjek.KladdeAdvarsler;
    FremtidigeDatoer = tjek.FremtidigeDatoer;
    m_panFejl->VisFejl(ok ? QStringList() : tjek.Fejl);
    m_grid->viewport()->update();
    return ok;
}

bool TfrmKladde::actTjekKladdeExecute(const std::function<QString()>& fortegnsadvarsler) {
    if (!TjekKladde()) return false;
    // The context can be used without a test here, as TjekKladde returns true only after finding
    // the hook and its Egenskaber.
    VisTjekUdenFejl(Kroge.TjekKontekst().Egenskaber, fortegnsadvarsler, AktivBeskedSvarer());
    return true;
}

// Decides, by column, whether a typed character reaches the editor; an empty QChar drops it. Some
// characters instead fill the whole cell, and those paths must call markerRedigeret, because the
// editor sees no typing.
void TfrmKladde::isgKladdeKeyPress(QChar& key) {
    if (m_slugNaeste) {
        m_slugNaeste = false;
        key = QChar();
        return;
    }
    const ushort code = key.unicode();
    // The control characters for paste, cut and undo (22, 24, 26) change the text without typing
    // and are marked here. With copy, Tab, Enter and Esc they then pass every column's filter.
    if (code == 22 || code == 24 || code == 26) markerRedigeret();
    if (code == 3 || code == 9 || code == 13 || code == 22 || code == 24 || code == 26 || code == 27) return;
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    const KladdeKolonner& k = m_kladde->Kol();
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    const bool ciffer = key.isDigit() && code < 128;
    const bool tilbage = code == 8;
    if (col == KladdeKolBilag || col == KladdeKolFaktura || col == KladdeKolSag) {
        if (!ciffer && !tilbage) key = QChar();
    } else if (col == k.Konto) {
        // Digits are typed as usual. Any other character but a space is looked up as a shortcut: a
        // hit writes the account, no hit empties the cell, and the VAT code follows the account
        // either way.
        if (ciffer || tilbage) return;
        if (code != 32) {
            const int nr =
                m_kladde->Opslag.KontoForGenvej ? m_kladde->Opslag.KontoForGenvej(key.toUpper()) : 0;
            m_kladde->SaetCelle(k.Konto, row, nr > 0 ? QString::number(nr) : QString());
            m_kladde->SaetKontoMomskode(row);
            m_kladde->OpdaterLinjeOpsummering(row);
            markerRedigeret();
        }
        key = QChar();
    } else if (col == k.Moms) {
        key = QChar();
    } else if (col == KladdeKolDato) {
        // "d" writes today's date and "g" yesterday's: on the 15th, "g" gives the 14th.
        if (key == u'd' || key == u'g') {
            m_kladde->SaetCelle(col, row, DateToStr(Today() - (key == u'g' ? 1 : 0)));
            markerRedigeret();
            key = QChar();
        } else if (!ciffer && !tilbage && key != u'.' && key != u'/' && key != DateSeparator) {
            key = QChar();
        }
    } else if (col == k.Debet || col == k.Kredit) {
        // In the debit and credit layout a line has its amount on one side only, so typing in one
        // column empties the other. In the other layouts the other column is left alone.
        const int anden = col == k.Debet ? k.Kredit : k.Debet;
        const bool tom = m_kladde->Bogfoeringsmaade() == optDebetKredit;
        if (ciffer || tilbage || key == u',' || key == u'.') {
            if (tom) m_kladde->SaetCelle(anden, row, QString());
        } else if (erOperator(key)) {
            QString tekst = m_kladde->Celle(col, row);
            if (auto* e = m_grid->InplaceEditor(); e && e->hasSelectedText()) tekst.remove(e->selectedText());
            // A cell takes one operator: after "100+20" a further "*" is dropped, while "-50"
            // still accepts "+". If all of "100+20" is selected, the text left to test is empty
            // and the operator is let through.
            if (harOperator(tekst)) {
                key = QChar();
            } else if (tom) {
                m_kladde->SaetCelle(anden, row, QString());
            }
        } else {
            key = QChar();
        }
    } else if (col == KladdeKolTekst) {
        QString tekst = m_kladde->Celle(col, row);
        if (auto* e = m_grid->InplaceEditor(); e && e->hasSelectedText()) tekst.remove(e->selectedText());
        if (tekst.size() >= KladdeMaksTekst && !tilbage) key = QChar();
    } else if (col == k.Afstem) {
        // The key finds an account by its shortcut, and that account's name is written. Unlike the
        // account column, a key that finds nothing leaves the cell as it was.
        const int nr = m_kladde->Opslag.KontoForGenvej ? m_kladde->Opslag.KontoForGenvej(key.toUpper()) : 0;
        const QString navn = nr > 0 && m_kladde->Opslag.AfstemningskontoNavn
                                 ? m_kladde->Opslag.AfstemningskontoNavn(nr)
                                 : QString();
        if (!navn.isEmpty()) {
            m_kladde->SaetCelle(k.Afstem, row, navn);
            m_kladde->OpdaterLinjeOpsummering(row);
            markerRedigeret();
        }
        key = QChar();
    }
}

// Steps the date, voucher number or invoice number under the cursor by one; retning is 1 or -1.
// Other columns and unreadable texts are left unmarked and unchanged.
void TfrmKladde::trinVaerdi(int retning) {
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    const QString tekst = m_kladde->Celle(col, row);
    if (col == KladdeKolDato) {
        double dag = 0;
        if (!TryStrToDate(tekst, dag)) return;
        m_kladde->SaetCelle(col, row, DateToStr(dag + retning));
    } else if (col == KladdeKolBilag || col == KladdeKolFaktura) {
        const std::optional<qint64> n = TryParseInteger(tekst);
        if (!n) return;
        // Stepping down stops at 1: 2 becomes 1, and 1 stays.
        if (retning < 0 && *n < 2) return;
        m_kladde->SaetCelle(col, row, QString::number(*n + retning));
    } else {
        return;
    }
    markerRedigeret();
    m_kladde->OpdaterLinjeOpsummering(row);
}

bool TfrmKladde::KalenderVist() const {
    // isHidden asks about the calendar itself, whereas isVisible would also be false whenever the
    // form is not on the screen.
    return m_calKladde && !m_calKladde->isHidden();
}

// Opens what belongs to the cell under the cursor, from the cell's button or Ctrl+Enter. The
// calendar and the lists close again on a second call. A cancelled picker leaves the line
// untouched.
void TfrmKladde::VisListe() {
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    if (row < 1 || row > m_kladde->AntalLinjer()) return;
    const KladdeKolonner& k = m_kladde->Kol();
    if (col == KladdeKolDato) {
        if (KalenderVist()) {
            SkjulKalender();
            m_grid->setFocus();
        } else {
            visKalender();
        }
    } else if (col == k.Afstem || col == k.Moms) {
        TImpGridInplaceEdit* e = m_grid->InplaceEditor();
        if (!e) return;
        if (e->ListVisible())
            e->CloseUp(false);
        else
            e->DropDown();
    } else if (col == k.Konto && Kroge.VaelgKonto) { // unset: the cell has no picker
        QString nummer = m_kladde->Celle(k.Konto, row).trimmed();
        QString momskode;
        if (!Kroge.VaelgKonto(nummer, momskode)) return;
        m_kladde->SaetCelle(k.Konto, row, nummer);
        // The picker's VAT code replaces the line's, and a journal without VAT gets an empty one.
        m_kladde->SaetCelle(k.Moms, row, m_kladde->IngenMoms ? QString() : momskode);
        m_kladde->OpdaterLinjeOpsummering(row);
        markerRedigeret();
        m_grid->setFocus();
    } else if (col == KladdeKolTekst && Kroge.VisTekstliste) { // unset: the cell has no button
        Kroge.VisTekstliste();
    } else if (col == KladdeKolFaktura && Kroge.VaelgFaktura) { // unset: the cell has no button
        // This hook is given the row, and nothing is written to the line here.
        Kroge.VaelgFaktura(row);
    } else if (col == KladdeKolSag && Kroge.VaelgSag) { // unset: the cell has no button
        QString sag;
        if (Kroge.VaelgSag(sag) && !sag.isEmpty()) {
            m_kladde->SaetCelle(KladdeKolSag, row, sag);
            m_kladde->OpdaterLinjeOpsummering(row);
            markerRedigeret();
        }
        m_grid->setFocus();
    }
}

void TfrmKladde::visKalender() {
    const int row = m_grid->Row();
    double dag = 0;
    // A cell that is empty or holds no date opens the calendar on today.
    if (!TryStrToDate(m_kladde->Celle(KladdeKolDato, row), dag)) dag = Today();
    m_calKladde->setSelectedDate(SerialToQDate(dag));
    m_calKladde->adjustSize();
    // Just below the cell, above it when there is no room below.
    const QRect celle = m_grid->CellRect(KladdeKolDato, row);
    const QPoint under = m_grid->viewport()->mapTo(this, celle.bottomLeft() + QPoint(0, 1));
    const QPoint over = m_grid->viewport()->mapTo(this, celle.topLeft()) - QPoint(0, m_calKladde->height());
    // With a form 400 high, a calendar of 180 and a cell from 240 to 260, below would end at 440,
    // so it goes above at 60. If above would start outside the form, it stays below even when cut.
    m_calKladde->move(under.y() + m_calKladde->height() <= height() || over.y() < 0 ? under : over);
    m_calKladde->show();
    m_calKladde->raise();
    m_calKladde->setFocus();
    if (Kroge.OnKalenderSkiftet) Kroge.OnKalenderSkiftet(); // an event: a form alone has no listener
}

void TfrmKladde::SkjulKalender() {
    // The guard lets callers close it freely; the listener hears only of a real change.
    if (!KalenderVist()) return;
    m_calKladde->hide();
    if (Kroge.OnKalenderSkiftet) Kroge.OnKalenderSkiftet(); // an event: a form alone has no listener
}

void TfrmKladde::saetKalenderdato() {
    const int row = m_grid->Row();
    // The cursor's row may be outside the lines; the calendar then closes without writing.
    if (row >= 1 && row <= m_kladde->AntalLinjer()) {
        m_kladde->SaetCelle(KladdeKolDato, row, DateToStr(QDateToSerial(m_calKladde->selectedDate())));
        m_kladde->OpdaterLinjeOpsummering(row);
        markerRedigeret();
    }
    SkjulKalender();
    m_grid->setFocus();
}

// Handles the keys the grid should not treat in its own way; key set to 0 means the key is used
// up. The order counts: the text list comes first, then combinations with Ctrl, and only after
// those are the remaining Ctrl and Alt keys left to the grid.
void TfrmKladde::isgKladdeKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const bool ctrl = shift & Qt::ControlModifier;
    const bool skift = shift & Qt::ShiftModifier;
    const bool alt = shift & Qt::AltModifier;
    const bool keypad = shift & Qt::KeypadModifier;
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    const KladdeKolonner& k = m_kladde->Kol();
    // An open list of standard texts over the text cell takes the key first.
    // Without a list of standard texts (a form on its own) the key goes on.
    if (col == KladdeKolTekst && !ctrl && !alt && Kroge.OnTekstlisteTast && Kroge.OnTekstlisteTast(key)) {
        key = 0;
        return;
    }
    if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        if (skift || key == Qt::Key_Backtab) {
            // Events: a form on its own has no pages to go to.
            if (Kroge.OnVisSide) Kroge.OnVisSide(5);
        } else if (Kroge.OnNaesteSide) {
            Kroge.OnNaesteSide();
        }
        key = 0;
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        markerRedigeret();
        // These two columns take no typed text, so the whole cell is emptied here. In the others
        // the key goes on and deletes in the editor.
        if (col == k.Afstem || col == k.Moms) {
            m_kladde->SaetCelle(col, row, QString());
            m_kladde->OpdaterLinjeOpsummering(row);
            key = 0;
        }
        return;
    }
    if ((ctrl && skift && key == Qt::Key_Up) || (keypad && key == Qt::Key_Plus)) {
        trinVaerdi(1);
        key = 0;
        return;
    }
    if ((ctrl && skift && key == Qt::Key_Down) || (keypad && key == Qt::Key_Minus)) {
        trinVaerdi(-1);
        key = 0;
        return;
    }
    if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        VisListe();
        key = 0;
        return;
    }
    if (ctrl || alt) return;
    auto* editor = m_grid->InplaceEditor();
    if (key == Qt::Key_F2) {
        // Editing the text as it stands: the caret at its end instead of the whole text selected.
        if (editor) {
            editor->deselect();
            editor->setCursorPosition(static_cast<int>(editor->text().size()));
        }
        key = 0;
        return;
    }
    if (key == Qt::Key_Escape) SkjulKalender();
    // True with no editor, with the caret at the end or with the whole text selected. Otherwise
    // Right should move the caret within the text and not leave the line.
    const bool vedSlut = !editor || editor->cursorPosition() == editor->text().size() ||
                         (editor->hasSelectedText() && editor->selectedText() == editor->text());
    switch (key) {
    case Qt::Key_Tab:
        // On the last line, Tab from this column goes straight to a new line, without visiting any
        // columns after it.
        if (!skift && col == KladdeKolSag && row == m_kladde->AntalLinjer()) {
            gaaTilNaesteLinje();
            key = 0;
        } else if (!skift && col < KladdeAntalKolonner - 1) {
            flytVandret(col + 1, row, 1);
            key = 0;
        } else if (!skift) {
            gaaTilNaesteLinje();
            key = 0;
        } else if (col > KladdeKolDato) {
            flytVandret(col - 1, row, -1);
            key = 0;
        }
        return;
    case Qt::Key_Backtab:
        if (col > KladdeKolDato) flytVandret(col - 1, row, -1);
        key = 0;
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col >= KladdeAntalKolonner - 1)
            gaaTilNaesteLinje();
        else
            flytVandret(col + 1, row, 1);
        key = 0;
        return;
    case Qt::Key_Right:
        // Only the last column is handled here; elsewhere Right is left to the grid.
        if (col == KladdeAntalKolonner - 1 && vedSlut) {
            gaaTilNaesteLinje();
            key = 0;
        }
        return;
    case Qt::Key_Down:
        // Down adds a line only below a last line with contents, so repeated presses do not pile
        // up empty lines. The cursor keeps its column, unlike Tab and Enter, which start at the
        // date.
        if (row == m_kladde->AntalLinjer() && !m_kladde->KladdelinjeErTom(row)) {
            AfslutKladdecelle();
            const int ny = NyLinje();
            m_grid->FocusCell(col, ny);
            key = 0;
        }
        return;
    default:
        return;
    }
}

void TfrmKladde::isgKladdeRowMoved(int from, int to) {
    // Moves made while the layout is rebuilt are not the user's and must not reach the journal.
    if (m_opbygges) return;
    m_kladde->LinjeFlyttet(from, to);
}

void TfrmKladde::isgKladdeMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton) VaelgCelleVedMus(m_grid, x, y);
}

// Asks before deleting, with "No" as the default. The cell is finished first, so the question
// comes after any message about its text.
bool TfrmKladde::SletKladdelinje() {
    const int row = m_grid->Row();
    if (row < 1 || row > m_kladde->AntalLinjer()) return false;
    AfslutKladdecelle();
    if (VisBesked(QStringLiteral("Slet linje %1 i kassekladden?").arg(row), txt::BekraeftSletning(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    SletKladderaekke(row);
    return true;
}

void TfrmKladde::SletKladderaekke(int row) {
    if (m_kladde->AntalLinjer() < 1 || row < 1 || row > m_kladde->AntalLinjer()) return;
    // Must be read before the deletion, which changes the count.
    const bool eneste = m_kladde->AntalLinjer() == 1;
    QStringList fejl = m_panFejl->Fejl();
    if (!fejl.isEmpty()) {
        // The listed errors name line numbers, so they are adjusted for the row that disappears
        // before the panel shows them again.
        RetFejllisteEfterSletning(fejl, row);
        m_panFejl->VisFejl(fejl);
    }
    m_kladde->SletLinje(row);
    if (eneste) udfyldFriskLinje();
    efterSletning(std::min(row, m_kladde->AntalLinjer()));
}

// An empty result is passed on as it is; the user is told only when the reason is a used-up number
// series, not when there is simply no suggestion.
QString TfrmKladde::foreslaaBilagsnr(const QString& bilagOver, bool tving) {
    const QString nr = m_kladde->NaesteBilagsnr(bilagOver, tving);
    if (nr.isEmpty() && m_kladde->BilagsserieOpbrugt())
        AktivBeskedSvarer().Besked(m_kladde->BilagsserieBrugtOpBesked(), TKladde::BilagsserieBrugtOpTitel(),
                                   MB_OK | MB_ICONINFORMATION);
    return nr;
}

void TfrmKladde::SletAlleKladderaekker() {
    if (!m_panFejl->Fejl().isEmpty()) m_panFejl->VisFejl({});
    m_kladde->SletAlleLinjer();
    udfyldFriskLinje();
    efterSletning(1);
}

void TfrmKladde::udfyldFriskLinje() {
    m_kladde->SaetCelle(KladdeKolDato, 1, m_kladde->StandardLinjedato());
    if (!m_kladde->AktuelKladdefil.isEmpty())
        m_kladde->SaetCelle(KladdeKolBilag, 1, foreslaaBilagsnr(QString(), true));
    m_kladde->OpdaterLinjeOpsummering(1);
}

void TfrmKladde::efterSletning(int row) {
    // Cleared before the cursor moves, or the selection handler would check the wrong line as a
    // changed one.
    m_linjeAendret = false;
    m_celleRedigeret = false;
    // The cell selection that follows is the grid's own, not the user leaving an edited cell.
    m_linjeSlettet = true;
    // Never the row numbers' column, which holds no entry.
    m_grid->FocusCell(std::max(m_grid->Col(), 1), row);
    // Taken back here too, since the handler clears it only if it gets that far; left set, it
    // would let the user's next move skip finishing a cell.
    m_linjeSlettet = false;
    m_grid->viewport()->update();
}

} // namespace kvist
