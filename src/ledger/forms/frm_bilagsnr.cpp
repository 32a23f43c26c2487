/*
 * Lets the user pick one of the voucher number series and, for a new journal, a start number, and
 * supplies the window's three voucher number commands. FormShow reads the last number of each
 * series into m_sidste; from then on a change of selection runs lwSerieChange, which turns that
 * stored number into the proposed start. VaelgBilagsnummerserie runs the dialog and hands back
 * series and start number, and OpretBilagsnrHandlinger hooks it into the journal's lookups. The
 * commands are created disabled, so OpdaterBilagsnrHandlinger has to run afterwards, and again
 * whenever the open set or the shown page changes.
 */
#include "ledger/forms/frm_bilagsnr.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "ledger/vat_texts.h"
#include "ledger/voucher_register.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_state.h"

namespace kvist {

namespace {

const QString kBilagsnummerserier = QStringLiteral("Bilagsnummerserier");

// The series list: a click is reported after the list has done its own selecting, so the dialog
// sees the selection the click left.
class SerieListe : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // May stay unset; a click then does no more than the tree's ordinary selecting.
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTreeWidget::mouseReleaseEvent(event);
        if (OnClick) OnClick();
    }
};

} // namespace

// One dialog serves two uses: with nyKladde the user chooses series and start number for a new
// journal, without it the series are only listed. FormShow comes last because it writes to the
// start field and the used-up note and relies on the connections made before it.
TfrmBilagsnr::TfrmBilagsnr(TKladde& kladde, bool nyKladde, QWidget* parent)
    : QDialog(parent), m_kladde(kladde), m_nyKladde(nyKladde) {
    setObjectName(QStringLiteral("frmBilagsnr"));
    SetFormFonts(this);
    setWindowTitle(nyKladde ? QStringLiteral("%1 - %2").arg(txt::NyKassekladde(),
                                                            QStringLiteral("Bilagsnummerserie"))
                            : kBilagsnummerserier);

    auto* layout = new QVBoxLayout(this);
    lblBesked =
        new QLabel(QStringLiteral("Markér den bilagsnummerserie, den nye kladde skal anvende:"), this);
    lblBesked->setObjectName(QStringLiteral("lblBesked"));
    layout->addWidget(lblBesked);

    auto* liste = new SerieListe(this);
    lwSerie = liste;
    lwSerie->setObjectName(QStringLiteral("lwSerie"));
    lwSerie->setColumnCount(3);
    lwSerie->setHeaderLabels({txt::Nr(), QStringLiteral("Sidste nr."), QStringLiteral("Kladder")});
    lwSerie->setRootIsDecorated(false);
    lwSerie->setSelectionMode(QAbstractItemView::SingleSelection);
    lwSerie->setAllColumnsShowFocus(true);
    lwSerie->setColumnWidth(0, 40);
    lwSerie->setColumnWidth(1, 80);
    lwSerie->header()->setStretchLastSection(true);
    // The series number and its last voucher number are never cut (up to 4294967294).
    HoldTalHele(lwSerie, [](int kolonne) { return kolonne <= 1; });
    lwSerie->setMinimumSize(380, 220);
    layout->addWidget(lwSerie, 1);

    auto* bund = new QHBoxLayout;
    lblBilagsnr = new QLabel(QStringLiteral("&Start med bilagsnr.:"), this);
    lblBilagsnr->setObjectName(QStringLiteral("lblBilagsnr"));
    txtBilagsnr = new QLineEdit(this);
    txtBilagsnr->setObjectName(QStringLiteral("txtBilagsnr"));
    // Voucher numbers are whole numbers below 4.294.967.295: at most ten digits.
    txtBilagsnr->setMaxLength(10);
    // An empty field passes too, since a used-up series leaves it blank; StartNr then reads 0. The
    // validator also covers pasted text, which the key filter does not see.
    txtBilagsnr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), txtBilagsnr));
    txtBilagsnr->installEventFilter(this);
    lblBilagsnr->setBuddy(txtBilagsnr);
    btnOK = new QPushButton(txt::OKGenvej(), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    bund->addWidget(lblBilagsnr);
    bund->addWidget(txtBilagsnr);
    bund->addStretch(1);
    bund->addWidget(btnOK);
    lblBrugtOp = new QLabel(QStringLiteral("Serien er brugt op: det største bilagsnummer er 4.294.967.294. Vælg en "
                                           "anden serie, eller skriv selv bilagsnumrene i kladden."),
                            this);
    lblBrugtOp->setObjectName(QStringLiteral("lblBrugtOp"));
    lblBrugtOp->setWordWrap(true);
    lblBrugtOp->setVisible(false);
    layout->addWidget(lblBrugtOp);
    layout->addLayout(bund);

    // Without a new journal the start field is hidden, yet lwSerieChange still fills it in;
    // readers of StartNr therefore check nyKladde first.
    lblBesked->setVisible(nyKladde);
    lblBilagsnr->setVisible(nyKladde);
    txtBilagsnr->setVisible(nyKladde);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(lwSerie->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& valgt, const QItemSelection& fravalgt) {
                // Every series whose selection changed, the one left first.
                for (const QModelIndex& i : fravalgt.indexes())
                    if (i.column() == 0) lwSerieChange(i.row());
                // The newly selected row is handled last, so its proposal is the one left in the
                // field. A selected row reports an index for each of its three columns; testing
                // for column 0 gives one call per row.
                for (const QModelIndex& i : valgt.indexes())
                    if (i.column() == 0) lwSerieChange(i.row());
            });
    liste->OnClick = [this] { lwSerieClick(); };

    FormShow();
}

void TfrmBilagsnr::FormShow() {
    // The journals of the journal choice under the series they are bound to.
    QString kladder[AntalSerier];
    // Blank names are skipped, and so is a journal whose series number lies outside 1 to
    // AntalSerier. Series count from 1 and the array from 0: a journal bound to series 3 is listed
    // in kladder[2].
    for (const QString& navn : std::as_const(m_kladde.Kladdeliste)) {
        if (navn.trimmed().isEmpty()) continue;
        const int serie = m_kladde.SerieForKladde(navn);
        if (serie >= 1 && serie <= AntalSerier) kladder[serie - 1] += navn + QStringLiteral(", ");
    }
    // Selection signals are held back until the function ends, so refilling the list does not run
    // lwSerieChange on the way. That is why it is called by hand for row 0 below.
    const QSignalBlocker blok(lwSerie->selectionModel());
    lwSerie->clear();
    for (int n = 1; n <= AntalSerier; ++n) {
        m_sidste[n - 1] = m_kladde.SidsteBilagsnrISerie(n, true);
        auto* item = new QTreeWidgetItem(lwSerie);
        item->setText(0, QString::number(n));
        item->setText(1, QString::number(m_sidste[n - 1]));
        item->setText(2, kladder[n - 1]);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    QTreeWidgetItem* foerste = lwSerie->topLevelItem(0);
    lwSerie->setCurrentItem(foerste);
    foerste->setSelected(true);
    lwSerieChange(0);
    lwSerie->setFocus();
}

// The row position plus one is the series number, which holds because FormShow adds the rows in
// series order. 0 means that nothing is selected.
int TfrmBilagsnr::Serie() const {
    const QList<QTreeWidgetItem*> valgte = lwSerie->selectedItems();
    return valgte.isEmpty() ? 0 : lwSerie->indexOfTopLevelItem(valgte.first()) + 1;
}

qint64 TfrmBilagsnr::StartNr() const {
    return TryParseInteger(txtBilagsnr->text()).value_or(0);
}

// A series number out of range gives 0, the same answer as a series that holds no number yet.
qint64 TfrmBilagsnr::SidsteNr(int serie) const {
    return serie >= 1 && serie <= AntalSerier ? m_sidste[serie - 1] : 0;
}

void TfrmBilagsnr::lwSerieChange(int indeks) {
    if (indeks < 0 || indeks >= AntalSerier) return;
    // A series that holds no number yet starts at its number times 1000; a used-up series has no
    // next number.
    const qint64 sidste = m_sidste[indeks];
    const bool brugtOp = sidste >= TKladde::StoersteBilagsnr;
    // Row 2 (series 3) with no number yet gives 2 * 1000 + 1000 = 3000; with 3041 as its last
    // number it gives 3042.
    const qint64 forslag = sidste != 0 ? sidste + 1 : static_cast<qint64>(indeks) * 1000 + 1000;
    txtBilagsnr->setText(brugtOp ? QString() : QString::number(forslag));
    lblBrugtOp->setVisible(m_nyKladde && brugtOp);
}

// A click can leave the list without a selection. Row 4, series 5, is then selected, which also
// proposes its start number through the selection signal (5000 if the series is unused). The list
// must have at least five rows.
void TfrmBilagsnr::lwSerieClick() {
    if (!lwSerie->selectedItems().isEmpty()) return;
    QTreeWidgetItem* item = lwSerie->topLevelItem(4);
    lwSerie->setCurrentItem(item);
    item->setSelected(true);
    lwSerie->setFocus();
}

// Both accept and reject end here, so the limit and the fallback series apply however the dialog
// is closed. Returning without calling QDialog::done keeps it open.
void TfrmBilagsnr::done(int resultat) {
    // Ten digits can still exceed the limit, for example 9999999999, so the length of the field is
    // not check enough.
    if (m_nyKladde && StartNr() > TKladde::StoersteBilagsnr) {
        VisBesked(QStringLiteral("Bilagsnummeret %1 er for stort: det største bilagsnummer er 4.294.967.294.")
                      .arg(txtBilagsnr->text()),
                  txt::Fejl(), MB_OK | MB_ICONERROR);
        txtBilagsnr->setFocus();
        txtBilagsnr->selectAll();
        return;
    }
    // Selecting series 1 here also runs lwSerieChange, which replaces the text of the start field
    // with that series' proposal.
    if (Serie() == 0) lwSerie->topLevelItem(0)->setSelected(true);
    QDialog::done(resultat);
}

bool TfrmBilagsnr::eventFilter(QObject* obj, QEvent* event) {
    if (obj == txtBilagsnr && event->type() == QEvent::KeyPress) {
        // Only digits, Backspace and Enter are typed; other characters are swallowed.
        const auto* ke = static_cast<QKeyEvent*>(event);
        const QString tekst = ke->text();
        // Backspace and Enter carry control characters, which are not printable, and arrow keys
        // carry no text, so they all pass on to the field.
        if (tekst.size() == 1) {
            const QChar c = tekst.at(0);
            if (c.isPrint() && !ErCiffer(c)) return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

// The result of exec is not used: series and start number are read from the dialog even when it
// was cancelled. startNr is left untouched unless nyKladde is set, and the returned series is
// never below 1.
int VaelgBilagsnummerserie(QWidget* parent, TKladde& kladde, bool nyKladde, qint64& startNr) {
    TfrmBilagsnr dlg(kladde, nyKladde, parent);
    dlg.exec();
    if (nyKladde) startNr = dlg.StartNr();
    return dlg.Serie() > 0 ? dlg.Serie() : 1;
}

// ---- The voucher commands ----------------------------------------------------------------------

namespace {

// actIndsaetBilagsnr: the next number of the series into the voucher cell of the current line.
void IndsaetBilagsnr(TfrmKladde& side) {
    TKladde& kladde = side.Kladde();
    const int row = side.Grid()->Row();
    if (row < 1 || row > kladde.AntalLinjer()) return;
    // The cell then holds the last number: a later edit of it recomputes the series' last number.
    const std::optional<qint64> nr = kladde.NytBilagsnr();
    // With no number left in the series the user is told why, and the line and the journal's
    // changed mark stay as they were.
    if (!nr) {
        VisBesked(kladde.BilagsserieBrugtOpBesked(), TKladde::BilagsserieBrugtOpTitel(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    kladde.SaetCelle(KladdeKolBilag, row, QString::number(*nr));
    kladde.SaetAendret(true);
}

// actOpdaterBilagsnr: the register of posted voucher numbers rebuilt from the posting files.
void OpdaterBilagsnr(TKladde& kladde, const RegnskabsTilstand& tilstand) {
    if (kladde.RegnskabsMappe.isEmpty()) return;
    try {
        // Declared inside the try block, so it is destroyed before the handler shows its message.
        Timeglas timeglas;
        // The account lookup is optional; when it is unset the register is built with an empty
        // account list.
        const std::vector<int> konti =
            kladde.Opslag.DriftStatusKonti ? kladde.Opslag.DriftStatusKonti() : std::vector<int>{};
        // A negative count is raised to 0 before the cast, because -1 as a quint32 would become
        // 4294967295.
        OpbygBilagsnrRegister(kladde.RegnskabsMappe, konti,
                              static_cast<quint32>(std::max<qint64>(0, tilstand.AntalVedAfslutning)));
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

// The object name is more than a label: OpdaterBilagsnrHandlinger finds the action by it, so the
// two must be changed together. The window owns the action.
QAction* nyHandling(QWidget* vindue, const char* navn, const QString& caption) {
    auto* a = new QAction(caption, vindue);
    a->setObjectName(QString::fromLatin1(navn));
    a->setEnabled(false);
    vindue->addAction(a);
    return a;
}

} // namespace

// The lambdas keep references to side, its journal and tilstand, which must live as long as the
// actions can be triggered. The journal in turn keeps a hook that uses vindue as the dialog's
// parent. Both predicates are called without a test, so neither may be empty; they are asked at
// each trigger, not once here.
QList<QAction*> OpretBilagsnrHandlinger(QWidget* vindue, TfrmKladde& side,
                                        std::function<bool()> regnskabAabent,
                                        std::function<bool()> kladdesideVist,
                                        const RegnskabsTilstand& tilstand) {
    TKladde& kladde = side.Kladde();
    kladde.Opslag.VaelgBilagsnummerserie = [vindue, &kladde](bool ny, qint64& startNr) {
        return VaelgBilagsnummerserie(vindue, kladde, ny, startNr);
    };

    QAction* indsaet = nyHandling(vindue, "actIndsaetBilagsnr", QStringLiteral("Indsæt bilagsnummer"));
    QAction* serier = nyHandling(vindue, "actBilagsnrserie", kBilagsnummerserier);
    QAction* opdater = nyHandling(vindue, "actOpdaterBilagsnr",
                                  QStringLiteral("Opdater registrering af bogførte bilagsnumre"));
    QObject::connect(indsaet, &QAction::triggered, vindue, [&side, regnskabAabent, kladdesideVist] {
        if (regnskabAabent() && kladdesideVist()) IndsaetBilagsnr(side);
    });
    QObject::connect(serier, &QAction::triggered, vindue, [vindue, &kladde, regnskabAabent] {
        if (!regnskabAabent()) return;
        // Only fills the parameter: with nyKladde false no start number is written, and the
        // returned series is dropped, so this command binds no journal to a series.
        qint64 ingen = 0;
        VaelgBilagsnummerserie(vindue, kladde, false, ingen);
    });
    QObject::connect(opdater, &QAction::triggered, vindue, [&kladde, &tilstand, regnskabAabent] {
        if (regnskabAabent()) OpdaterBilagsnr(kladde, tilstand);
    });
    return {indsaet, serier, opdater};
}

// An action that has not been created is skipped. Off the journal page the insert and update
// commands are hidden, while the series list stays visible and depends only on an open set.
void OpdaterBilagsnrHandlinger(QWidget* vindue, bool regnskabAabent, bool kladdeside) {
    if (auto* a = vindue->findChild<QAction*>(QStringLiteral("actIndsaetBilagsnr"))) {
        a->setVisible(kladdeside);
        a->setEnabled(regnskabAabent && kladdeside);
    }
    if (auto* a = vindue->findChild<QAction*>(QStringLiteral("actOpdaterBilagsnr"))) {
        a->setVisible(kladdeside);
        a->setEnabled(regnskabAabent);
    }
    if (auto* a = vindue->findChild<QAction*>(QStringLiteral("actBilagsnrserie")))
        a->setEnabled(regnskabAabent);
}

} // namespace kvist
