/*
 * Runs a modal dialog that lists a chart of accounts and hands back the chosen account or
 * accounts. The free functions at the end build the dialog, set the type mask, fill the list, mark
 * the caller's starting choice and read the selection once exec() returns Accepted. KontoTilladt
 * decides which rows may be chosen, for the OK button, double-click and the first selection alike.
 * Column widths, filter and last row come from the settings and are written back on closing. In
 * multiple choice, check marks and selection are two copies of one state that the handlers bring
 * together.
 */
#include "ledger/forms/frm_konti.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "platform/gui/window_place.h"

namespace kvist {

namespace {

const QString kSektion = QStringLiteral("Start");
constexpr int kDesignBredde = 560;
constexpr int kDesignHoejde = 420;

// The account picker's place among the start settings, in the middle of the screen at first.
TVinduesplads kontiPlads() {
    TVinduesplads p{kSektion, QSize(kDesignBredde, kDesignHoejde), 0, 0, QSize(200, 150)};
    SaetPladsNoegler(p, QStringLiteral("VK"), false, true);
    p.StandardMidt = true;
    return p;
}
// Default widths by designed column, with Moms at index 4. Without that column the shortcut is
// shown as column 4 but still takes index 5.
const int kDesignKolonner[6] = {1, 70, 220, 60, 50, 50};

OpretKontoFn& opretKonto() {
    static OpretKontoFn fn;
    return fn;
}

// A caption as a number for the list's order ("1005,5" for a text line between 1005 and 1006).
double captionTal(const QString& tekst) {
    double v = 0;
    if (TryStrToFloat(tekst, v)) return v;
    return 0;
}

// Rows keep the chart's number order whatever order they were added in.
class KontoItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares as numbers, because text order would put "1000" before "900". The sort in
    // AccountListFill relies on this.
    bool operator<(const QTreeWidgetItem& other) const override {
        return captionTal(text(0)) < captionTal(other.text(0));
    }
};

// The first column holds the chart's caption, which the list sorts and picks by; it is never read
// on screen (the shown number is the next column), so only its check box is drawn.
class UdenTekst : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call must come first, as it fills in the text that is then removed. The check box
    // has its own feature flag, which stays.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

// The word's position in KontoTypeNavne is its bit: position 2 gives 1 << 2 = 4. A word not in the
// list gives 0, which matches no mask, so such a row is refused.
int typeBit(const QString& typeOrd) {
    const int i = KontoTypeNavne().indexOf(typeOrd);
    return i < 0 ? 0 : (1 << i);
}

} // namespace

// Returns the hook installed before, so a caller can put it back later.
OpretKontoFn SaetOpretKonto(OpretKontoFn fn) {
    OpretKontoFn forrige = std::move(opretKonto());
    opretKonto() = std::move(fn);
    return forrige;
}

// Restores the settings last, since they need the columns and the filter box. The list stays empty
// here: the caller sets Typemaske and fills it, or the first show does.
TfrmKonti::TfrmKonti(const Kontoplan& kontoplan, bool ingenMoms, QWidget* parent)
    : QDialog(parent), m_kontoplan(kontoplan) {
    setObjectName(QStringLiteral("frmKonti"));
    setWindowTitle(QStringLiteral("Finanskonti"));
    // Must be set before the headers are made: headers, rows and width keys all depend on it.
    m_momsKolonne = !ingenMoms;

    lwKonti = new QTreeWidget(this);
    lwKonti->setObjectName(QStringLiteral("lwKonti"));
    lwKonti->setRootIsDecorated(false);
    lwKonti->setUniformRowHeights(true);
    lwKonti->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwKonti->setSelectionMode(QAbstractItemView::SingleSelection);
    lwKonti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lwKonti->setAllColumnsShowFocus(true);
    QStringList overskrifter{QString(), txt::KontoNr(), txt::Kontonavn(), QStringLiteral("Type")};
    if (m_momsKolonne) overskrifter << txt::Moms();
    overskrifter << QStringLiteral("Genvej");
    lwKonti->setHeaderLabels(overskrifter);
    lwKonti->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Focus events reach the tree itself, mouse events its viewport, so eventFilter has to watch
    // both.
    lwKonti->installEventFilter(this);
    lwKonti->viewport()->installEventFilter(this);
    lwKonti->setItemDelegateForColumn(0, new UdenTekst(lwKonti));
    lwKonti->setColumnHidden(0, true); // shown, for its check boxes, in multiple choice only

    chkKunDriftStatus = new QCheckBox(QStringLiteral("&Vis kun"), this);
    chkKunDriftStatus->setObjectName(QStringLiteral("chkKunDriftStatus"));
    lblKunDriftStatus = new QLabel(QStringLiteral("drift- og statuskonti"), this);
    lblKunDriftStatus->setObjectName(QStringLiteral("lblKunDriftStatus"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->installEventFilter(this);
    btnFind = knap(QStringLiteral("Søg"), "btnFind", this);
    const TValgknapper knapper = valgknapper(this, QStringLiteral("&Ny..."));
    btnOK = knapper.ok;
    btnAnnuller = knapper.annuller;
    btnNy = knapper.ny;
    // Creating accounts needs the account editor; without it the button is not offered.
    btnNy->setVisible(static_cast<bool>(opretKonto()));

    auto* soeg = new QHBoxLayout;
    soeg->addWidget(chkKunDriftStatus);
    soeg->addWidget(lblKunDriftStatus);
    soeg->addStretch();
    soeg->addWidget(txtFind);
    soeg->addWidget(btnFind);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lwKonti);
    layout->addLayout(soeg);
    layout->addLayout(knapper.raekke);

    connect(lwKonti, &QTreeWidget::itemSelectionChanged, this, &TfrmKonti::opdaterOK);
    // A row made current in its hidden first column moves on to the first shown one: the view's own
    // arrow-key moves stay in the current column, and in a hidden one they select the top row
    // instead of the row moved to.
    connect(lwKonti->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& ny) {
        if (ny.isValid() && lwKonti->isColumnHidden(ny.column()))
            lwKonti->selectionModel()->setCurrentIndex(ny.siblingAtColumn(1), QItemSelectionModel::NoUpdate);
    });
    // In multiple choice a double-click does not close the picker. Otherwise the choice is tested
    // here too, since a heading can also be double-clicked.
    connect(lwKonti, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_flervalg && ValgGyldigt()) accept();
    });
    connect(lwKonti, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int kolonne) {
        // A click on a row's check box keeps selection and check mark together.
        if (!m_flervalg || kolonne != 0) return;
        const bool markeret = item->checkState(0) == Qt::Checked;
        // Selecting raises no itemChanged, so this handler does not call itself.
        if (item->isSelected() != markeret) item->setSelected(markeret);
    });
    // Restoring the setting with setChecked does not raise clicked, so the list is not filled
    // before the caller has set Typemaske. The list is cleared first because AccountListFill(true)
    // does not look for duplicates.
    connect(chkKunDriftStatus, &QCheckBox::clicked, this, [this] {
        lwKonti->clear();
        AccountListFill(true);
    });
    connect(txtFind, &QLineEdit::textEdited, this, [this] {
        m_soegFraToppen = true;
        btnFind->setText(QStringLiteral("Søg"));
    });
    connect(btnFind, &QPushButton::clicked, this, &TfrmKonti::Soeg);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ValgGyldigt()) accept();
    });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNy, &QPushButton::clicked, this, &TfrmKonti::NyKonto);

    SetFormFonts(this);
    gendanIndstillinger();
}

TfrmKonti::~TfrmKonti() = default;

QString TfrmKonti::caption(const QTreeWidgetItem* item) {
    return item->text(0);
}

// Sub-item i is column i + 1, as the caption takes column 0: the name, sub-item 1, is column 2.
QString TfrmKonti::subItem(const QTreeWidgetItem* item, int i) {
    return item->text(i + 1);
}

int TfrmKonti::antalSubItems(const QTreeWidgetItem* item) {
    return item->columnCount() - 1;
}

void TfrmKonti::gendanIndstillinger() {
    TRegIni& reg = RegIni();
    chkKunDriftStatus->setChecked(reg.readBool(kSektion, QStringLiteral("KunDriftStatus"), false));
    IndlaesVinduesplads(*this, reg, kontiPlads());
    for (int k = 0; k < lwKonti->columnCount(); ++k) {
        // Without Moms, shown column 4 is the shortcut: k = 4 gives kol = 5, so it reads VKKol5
        // with default 50. One key thus serves the shortcut in both layouts.
        const int kol = (!m_momsKolonne && k >= 4) ? k + 1 : k; // keys follow the designed columns
        lwKonti->setColumnWidth(
            k, int(reg.readInteger(kSektion, QStringLiteral("VKKol%1").arg(kol), kDesignKolonner[kol])));
    }
}

// With nothing selected, the row index stored earlier is kept.
void TfrmKonti::gemIndstillinger() {
    TRegIni& reg = RegIni();
    reg.writeBool(kSektion, QStringLiteral("KunDriftStatus"), chkKunDriftStatus->isChecked());
    GemVinduesplads(*this, reg, kontiPlads());
    const auto valgte = lwKonti->selectedItems();
    if (!valgte.isEmpty())
        reg.writeInteger(kSektion, QStringLiteral("VKSidsteIndex"),
                         lwKonti->indexOfTopLevelItem(valgte.first()));
    for (int k = 0; k < lwKonti->columnCount(); ++k) {
        // Same mapping as in gendanIndstillinger; the two must change together, or a width comes
        // back on another column.
        const int kol = (!m_momsKolonne && k >= 4) ? k + 1 : k;
        // A hidden column reports width 0, so in single choice the stored width of column 0 is
        // left alone.
        if (lwKonti->columnWidth(k) > 0)
            reg.writeInteger(kSektion, QStringLiteral("VKKol%1").arg(kol), GivetKolonnebredde(lwKonti, k));
    }
}

// The type must share a bit with Typemaske: with mask 3, position 1 (bit 2) passes and position 2
// (bit 4) does not. A row with fewer than four sub-items is refused before its type is read.
bool TfrmKonti::KontoTilladt(const QTreeWidgetItem* item) const {
    if (antalSubItems(item) < 4) return false;
    return (typeBit(subItem(item, 2)) & Typemaske) != 0;
}

void TfrmKonti::tilfoejRaekke(const TKontoplanRaekke& r) {
    QStringList tekster{r.caption, r.sub[kkVistNr], r.sub[kkNavn], r.sub[kkType]};
    if (m_momsKolonne) tekster << r.sub[kkMoms];
    tekster << r.sub[kkGenvej];
    auto* item = new KontoItem(tekster);
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Rows added before SaetFlervalg get their check box there, later ones here.
    if (m_flervalg) item->setCheckState(0, Qt::Unchecked);
    lwKonti->addTopLevelItem(item);
}

// With alle, rows are appended without a search for duplicates, so the list must be empty
// beforehand. Otherwise list and chart are compared by caption, and the loop ends at the first row
// added. Both ways reach the end, where repainting is turned on again and OK is brought up to
// date.
void TfrmKonti::AccountListFill(bool alle) {
    lwKonti->setUpdatesEnabled(false);
    const bool kun = chkKunDriftStatus->isChecked();
    // The chart in its own order (by number), whatever column the chart page is sorted by.
    for (const TKontoplanRaekke* kr : m_kontoplan.iKontoorden()) {
        const TKontoplanRaekke& r = *kr;
        if (kun && (typeBit(r.sub[kkType]) & Typemaske) == 0) continue;
        if (!alle) {
            bool findes = false;
            for (int j = 0; j < lwKonti->topLevelItemCount() && !findes; ++j)
                findes = lwKonti->topLevelItem(j)->text(0) == r.caption;
            if (findes) continue;
        }
        tilfoejRaekke(r);
        if (!alle) {
            // The row was appended last; sorting moves it to its number, say 1005 between 1000 and
            // 1010, and it is then looked up by caption.
            lwKonti->sortItems(0, Qt::AscendingOrder);
            QTreeWidgetItem* ny = nullptr;
            for (int j = 0; j < lwKonti->topLevelItemCount() && !ny; ++j)
                if (lwKonti->topLevelItem(j)->text(0) == r.caption) ny = lwKonti->topLevelItem(j);
            lwKonti->clearSelection();
            lwKonti->setCurrentItem(ny);
            ny->setSelected(true);
            lwKonti->scrollToItem(ny);
            lwKonti->setFocus();
            break;
        }
    }
    lwKonti->setUpdatesEnabled(true);
    opdaterOK();
}

// Gives the rows already listed their check boxes. The width set here replaces the stored one, so
// the indicator fits with 12 pixels to spare.
void TfrmKonti::SaetFlervalg() {
    m_flervalg = true;
    lwKonti->setSelectionMode(QAbstractItemView::MultiSelection);
    lwKonti->setColumnHidden(0, false);
    lwKonti->setColumnWidth(0, style()->pixelMetric(QStyle::PM_IndicatorWidth) + 12);
    for (int i = 0; i < lwKonti->topLevelItemCount(); ++i)
        lwKonti->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// One unsuitable row among several makes the whole selection invalid.
bool TfrmKonti::ValgGyldigt() const {
    const auto valgte = lwKonti->selectedItems();
    if (valgte.isEmpty()) return false;
    for (const QTreeWidgetItem* item : valgte)
        if (subItem(item, 0).isEmpty() || !KontoTilladt(item)) return false;
    return true;
}

void TfrmKonti::opdaterOK() {
    btnOK->setEnabled(ValgGyldigt());
}

// Compares the text exactly. Without a match the selection stays as it was, and if that is empty,
// showEvent chooses the remembered row instead.
void TfrmKonti::VaelgKonto(const QString& nummer) {
    for (int i = 0; i < lwKonti->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lwKonti->topLevelItem(i);
        if (item->text(0) != nummer) continue;
        lwKonti->clearSelection();
        lwKonti->setCurrentItem(item);
        item->setSelected(true);
        lwKonti->scrollToItem(item);
        return;
    }
}

// Starts below the first selected row, or at the top after the text was edited: with row 4
// selected, the search starts at row 5. A search without a hit leaves nothing selected, so the
// next one begins at row 0 again.
void TfrmKonti::Soeg() {
    btnFind->setEnabled(false);
    const QString tekst = txtFind->text().toLower();
    int start = 0;
    const auto valgte = lwKonti->selectedItems();
    if (m_soegFraToppen)
        m_soegFraToppen = false;
    else if (!valgte.isEmpty())
        start = lwKonti->indexOfTopLevelItem(valgte.first()) + 1;
    // Comes after start is worked out, because start depends on the old selection.
    lwKonti->clearSelection();
    for (int i = start; i < lwKonti->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lwKonti->topLevelItem(i);
        const QString type = subItem(item, 2);
        if (type != QLatin1String("Drift") && type != QLatin1String("Status")) continue;
        // Both sides are lower-cased, so case does not matter. An empty find text is found in any
        // name, so the search then steps through the Drift and Status rows.
        if (!subItem(item, 1).toLower().contains(tekst)) continue;
        lwKonti->setCurrentItem(item);
        item->setSelected(true);
        lwKonti->scrollToItem(item);
        break;
    }
    btnFind->setEnabled(true);
    btnFind->setText(QStringLiteral("Næste"));
}

// Walks the rows because selectedItems() promises no order. Rows 1000 and 1010 give ",1000,1010,";
// with commas on both sides, showEvent can look for ",100," without hitting 1000.
QString TfrmKonti::ValgteKontiTekst() const {
    QString tekst;
    for (int i = 0; i < lwKonti->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lwKonti->topLevelItem(i);
        if (item->isSelected()) tekst += QLatin1Char(',') + item->text(0);
    }
    if (!tekst.isEmpty()) tekst += QLatin1Char(',');
    return tekst;
}

// When the hook returns false the list is left alone. On true the chart already holds the account,
// so the list can be compared with it.
void TfrmKonti::NyKonto() {
    if (!opretKonto() || !opretKonto()(this)) return;
    AccountListFill(false);
}

void TfrmKonti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown again; making the starting choice just once keeps what the user has
    // chosen since.
    if (m_vist) return;
    m_vist = true;
    btnFind->setText(QStringLiteral("Søg"));
    if (lwKonti->topLevelItemCount() == 0) AccountListFill(true);
    if (lwKonti->selectedItems().isEmpty()) {
        // The remembered row, or the first row after it that can be chosen (a heading is no choice).
        const int husket = int(RegIni().readInteger(kSektion, QStringLiteral("VKSidsteIndex"), 0));
        int i = husket;
        // With 7 remembered and rows 7 and 8 headings, row 9 is taken. If no row from there on can
        // be chosen, row 7 itself is used; an index past the end gives a null item and selects
        // nothing.
        while (i < lwKonti->topLevelItemCount() &&
               (subItem(lwKonti->topLevelItem(i), 0).isEmpty() || !KontoTilladt(lwKonti->topLevelItem(i))))
            ++i;
        if (i >= lwKonti->topLevelItemCount()) i = husket;
        if (QTreeWidgetItem* item = lwKonti->topLevelItem(i)) {
            lwKonti->setCurrentItem(item);
            item->setSelected(true);
            lwKonti->scrollToItem(item);
        }
    }
    const int tilstand = int(RegIni().readInteger(kSektion, QStringLiteral("VKWindowState"), 0));
    if (tilstand == 2) setWindowState(windowState() | Qt::WindowMaximized);
    // Runs after the fallback above and sets each row, so a remembered row that is not in
    // Flervalgsliste loses its selection again.
    if (m_flervalg) {
        for (int i = 0; i < lwKonti->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lwKonti->topLevelItem(i);
            const bool valgt = Flervalgsliste.contains(QLatin1Char(',') + item->text(0) + QLatin1Char(','));
            item->setSelected(valgt);
            item->setCheckState(0, valgt ? Qt::Checked : Qt::Unchecked);
        }
    }
    opdaterOK();
}

// OK, Cancel and Escape all end here, so the settings are saved whichever way the picker is
// closed.
void TfrmKonti::done(int r) {
    gemIndstillinger();
    QDialog::done(r);
}

bool TfrmKonti::eventFilter(QObject* obj, QEvent* event) {
    // Enter in the find box finds; it must not close the picker.
    if (obj == txtFind && event->type() == QEvent::FocusIn) btnOK->setDefault(false);
    if (obj == txtFind && event->type() == QEvent::FocusOut) btnOK->setDefault(true);
    if (obj == txtFind && event->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent*>(event)->key();
        if (tast == Qt::Key_Return || tast == Qt::Key_Enter) {
            Soeg();
            return true;
        }
    }
    // Gives the arrow keys a row to start from when the list gains focus without a current one.
    if (obj == lwKonti && event->type() == QEvent::FocusIn && !lwKonti->currentItem() &&
        lwKonti->topLevelItemCount() > 0) {
        lwKonti->setCurrentItem(lwKonti->topLevelItem(0));
        lwKonti->topLevelItem(0)->setSelected(true);
    }
    // Returning true keeps the tree's own mouse handling out, so a click on a check box toggles
    // once, here, and not again in the tree.
    if (m_flervalg && obj == lwKonti->viewport()) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* mus = static_cast<QMouseEvent*>(event);
            // A press toggles its row: checked rows are the chosen ones.
            if (QTreeWidgetItem* item = lwKonti->itemAt(mus->position().toPoint())) {
                const bool markeret = item->checkState(0) != Qt::Checked;
                item->setCheckState(0, markeret ? Qt::Checked : Qt::Unchecked);
                item->setSelected(markeret);
                // NoUpdate moves the current row without changing the selection just set.
                lwKonti->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // This step only adds: a row that is checked or selected ends up both, and none loses
            // its mark.
            for (int i = 0; i < lwKonti->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = lwKonti->topLevelItem(i);
                if (item->checkState(0) == Qt::Checked) item->setSelected(true);
                if (item->isSelected()) item->setCheckState(0, Qt::Checked);
            }
            return true;
        }
        // The second press of a double-click arrives as this event; swallowing it means the row is
        // toggled once.
        if (event->type() == QEvent::MouseButtonDblClick) return true;
    }
    return QDialog::eventFilter(obj, event);
}

// The order matters: the fill reads Typemaske, and only listed rows can be preselected. The
// outputs are written after the last early return. nummer gets the caption from column 0, not the
// shown number in column 1.
bool VaelgKonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& nummer, QString& navn,
                QString& momskode, quint8 maske) {
    TfrmKonti dlg(kontoplan, ingenMoms, parent);
    dlg.Typemaske = maske;
    dlg.AccountListFill(true);
    dlg.VaelgKonto(nummer);
    if (dlg.exec() != QDialog::Accepted) return false;
    const auto valgte = dlg.lwKonti->selectedItems();
    if (valgte.isEmpty()) return false;
    const QTreeWidgetItem* item = valgte.first();
    nummer = TfrmKonti::caption(item);
    navn = TfrmKonti::subItem(item, 1);
    // Without the "Moms" column the fourth text is the shortcut, never a VAT code.
    momskode = dlg.lwKonti->columnCount() == 6 ? TfrmKonti::subItem(item, 3) : QString();
    return true;
}

bool VaelgKontoTilFelt(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QLineEdit* felt,
                       quint8 maske) {
    QString nummer = felt->text(), navn, moms;
    if (!VaelgKonto(parent, kontoplan, ingenMoms, nummer, navn, moms, maske)) return false;
    felt->setText(nummer);
    return true;
}

// Flervalgsliste must be set before exec(), because the first show turns it into check marks. OK
// needs at least one valid row, so an accepted choice does not give an empty text.
bool VaelgKonti(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& valgteKonti,
                quint8 maske) {
    TfrmKonti dlg(kontoplan, ingenMoms, parent);
    dlg.Typemaske = maske;
    dlg.AccountListFill(true);
    dlg.SaetFlervalg();
    dlg.Flervalgsliste = valgteKonti;
    if (dlg.exec() != QDialog::Accepted) return false;
    valgteKonti = dlg.ValgteKontiTekst();
    return true;
}

} // namespace kvist
