/*
 * Builds and runs one dialog that imports a source file as a journal, a chart of accounts, cards,
 * items, prices or orders; the kind is fixed at construction. IndlaesKilde reads the file into
 * m_kilde and fills the upper list, and OpdaterVisning turns those lines, through the mapping grid
 * and the kind's options, into the preview. artSider ties each kind to its panel, its preview and
 * its import, so the shared steps need no branch for them. While m_indlaeser is raised the program
 * itself is setting the widgets, and the change handlers neither mark the settings as changed nor
 * refresh. m_aendret decides whether OK offers to save the settings as a stored definition before
 * the import runs.
 */
#include "exchange/forms/frm_import.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <set>

#include "cards_items/card_lists.h"
#include "documents/orders.h"
#include "exchange/chart_import.h"
#include "exchange/exchange_texts.h"
#include "exchange/forms/frm_custom_dialog.h"
#include "exchange/import_definitions.h"
#include "exchange/import_hooks.h"
#include "exchange/oioubl_texts.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/log.h"
#include "foundation/user_names.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/forms/account_picture.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/flow_layout.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/whole_scroll_area.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// Accepts the press of either Enter key, the main one and the keypad's. The type is tested first
// because the cast to QKeyEvent holds for key events alone.
bool erEntertast(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int tast = static_cast<const QKeyEvent*>(e)->key();
    return tast == Qt::Key_Return || tast == Qt::Key_Enter;
}

// Every shown column at least as wide as its title, so that no title is cut; a wider column stays.
void titlerHele(QHeaderView* h) {
    for (int c = 0; c < h->count(); ++c) {
        // A hidden section reports a width of 0 and would pass the test below, which would
        // overwrite the width it returns to when it is shown again.
        if (h->isSectionHidden(c)) continue;
        const int w = TitelbreddeTil(h, h->model()->headerData(c, h->orientation()).toString());
        if (h->sectionSize(c) < w) h->resizeSection(c, w);
    }
}

// Enter in the mapping grid moves to the next shown column, from the last back to the first: it
// never reaches the dialog's OK, which would import with the columns mapped so far.
void flytTilNaesteMapkolonne(QTableWidget* g) {
    const int n = g->columnCount();
    // With no current cell the column is -1, which is taken as 0, so the search begins at column
    // 1.
    const int fra = std::max(0, g->currentColumn());
    // With five columns and the cursor in column 3 the order tried is 4, 0, 1, 2 and last 3
    // itself, so a single shown column keeps the cursor. A grid without columns skips the loop and
    // thereby the remainder by zero.
    for (int i = 1; i <= n; ++i) {
        const int c = (fra + i) % n;
        if (!g->isColumnHidden(c)) {
            g->setCurrentCell(0, c);
            return;
        }
    }
}

// The mapping grid takes digits only: a source field number or nothing. Enter stores the number
// typed and moves on.
class ImportFeltnrDelegate : public QStyledItemDelegate {
public:
    // The grid is also the delegate's parent: setItemDelegate takes no ownership, so this is what
    // deletes the delegate, and m_grid stays valid for as long as the delegate is in use.
    explicit ImportFeltnrDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        // At most four digits, and empty text is accepted, which leaves the column unmapped. The
        // validator belongs to the editor and goes with it. It concerns typing; text that
        // anvendDefinition puts in the cells does not pass through it.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
        return e;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* editor = qobject_cast<QWidget*>(o);
        if (!editor || !erEntertast(e)) return QStyledItemDelegate::eventFilter(o, e);
        // The number is handed to the model before the editor is closed, since closing discards
        // the editor and what it holds. NoHint keeps the view from choosing a next cell by itself;
        // that is left to flytTilNaesteMapkolonne. Returning true ends the key press here.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        flytTilNaesteMapkolonne(m_grid);
        return true;
    }

private:
    QTableWidget* m_grid;
};

// A label whose access key reaches the field beside it.
QLabel* etiket(const QString& tekst, QWidget* felt, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setBuddy(felt);
    return l;
}

// Widgets kept side by side on one line of an option row that goes on to more lines in a narrow
// window: a caption with its field and button.
QWidget* samlet(QWidget* parent, std::initializer_list<QWidget*> dele) {
    // Adding a widget to the layout moves it under the new group widget, so the parent the parts
    // were created with is only their first one. Hiding or deleting the group takes its parts
    // along.
    auto* g = new QWidget(parent);
    auto* h = new QHBoxLayout(g);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : dele)
        h->addWidget(w);
    return g;
}

// An option row of a panel that goes on to more lines where the window is narrow.
TFlydendeRaekke* flydende(QWidget* panel, std::initializer_list<QWidget*> dele) {
    auto* r = new TFlydendeRaekke(panel);
    for (QWidget* w : dele)
        r->addWidget(w);
    return r;
}

// Gives an empty title for a kind without a declaration or a title function, whereas artSide
// throws for a kind outside its table.
QString importTitel(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    return d && d->Titel ? d->Titel() : QString();
}

} // namespace

TfrmImport::TfrmImport(int art, TImportKontekst kontekst, QWidget* parent)
    : QDialog(parent), m_art(art), m_ktx(std::move(kontekst)) {
    // The kind and the context are in place before byg runs, since the panels shown, the column
    // titles and the amount choices are decided from them while the widgets are built.
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(importTitel(art));
    byg();
    // At least 697 x 480, or what the layout cannot do without; as the user left it, within the
    // screen it opens on.
    ensurePolished();
    // The minimum size hint is right only when the style has been applied and the layout worked
    // out, so both are forced before it is read. Otherwise the first showing could need more room
    // than the minimum set here.
    layout()->activate();
    setMinimumSize(QSize(697, 480).expandedTo(minimumSizeHint()));
    const qint64 h = RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("ImpHeight"), 480);
    const qint64 w = RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("ImpWidth"), 697);
    const QScreen* skaerm = screen() ? screen() : QGuiApplication::primaryScreen();
    // resize concerns the window without its frame, so the frame is taken off the screen's free
    // area first. Without a screen, 800 x 600 is assumed.
    const QSize plads =
        skaerm ? skaerm->availableGeometry().marginsRemoved(Vinduesramme(*this)).size() : QSize(800, 600);
    // The stored numbers are held to 0 to 10000 before they are narrowed to int, then to the
    // screen, and last to the minimum, which wins. A stored 900 x 5000 with room for 1900 x 1000
    // opens as 900 x 1000; with room for 640 x 460 it still opens at no less than 697 x 480.
    resize(QSize(int(std::clamp<qint64>(w, 0, 10000)), int(std::clamp<qint64>(h, 0, 10000)))
               .boundedTo(plads)
               .expandedTo(minimumSize()));
}

TfrmImport::~TfrmImport() = default;

void TfrmImport::byg() {
    // Everything but the info line and the buttons scrolls where the window is lower than it: the
    // option rows go on to more lines in a narrow window and the lists give up their height.
    auto* ytre = new QVBoxLayout(this);
    auto* rulle = navngiv(new THelRulleflade(this), "srlImport");
    auto* indhold = new QWidget(rulle);
    auto* hoved = new QVBoxLayout(indhold);
    hoved->setContentsMargins(0, 0, 0, 0);
    bygKilde(hoved);
    bygKladdeOgKontoplan(hoved);
    bygKortVarerOrdrer(hoved);
    // Comes after the other panels because it reads their widgets: the orders' column titles
    // depend on cmbBilagstype and optKortnr, and the amount choices go into cmbBeloeb.
    bygVisning(hoved, ytre);
    rulle->setWidget(indhold);
    // bygVisning has already put the button row in the outer layout, so the scrolling part is
    // inserted at position 0 to stand above it, and takes the spare height.
    ytre->insertWidget(0, rulle, 1);
    // The signals are connected when everything is built. Filling an empty combo box selects its
    // first entry and emits a change, which would otherwise reach handlers that use widgets not
    // yet created.
    forbindKindsValg();
    forbindKilde();
}

// The progress line, the stored definitions, the source and how it is read.
void TfrmImport::bygKilde(QVBoxLayout* hoved) {
    // The card import's progress, shown while it runs.
    lblProgress = navngiv(new QLabel(this), "lblProgress");
    lblProgress->hide();
    hoved->addWidget(lblProgress);

    // The stored definitions.
    panImport = navngiv(new QWidget(this), "panImport");
    auto* impLag = new QHBoxLayout(panImport);
    impLag->setContentsMargins(0, 0, 0, 0);
    impLag->addWidget(new QLabel(txt::Import(), panImport));
    cmbImport = navngiv(new QComboBox(panImport), "cmbImport");
    cmbImport->setMinimumWidth(260);
    impLag->addWidget(cmbImport, 1);
    btnGem = knap(txt::GemImport(), "btnGem", panImport);
    btnSlet = knap(txt::SletImport(), "btnSlet", panImport);
    btnGem->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnSlet->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    impLag->addWidget(btnGem);
    impLag->addWidget(btnSlet);
    hoved->addWidget(panImport);

    // The source and how it is read: the file on a line of its own, the way it is read on a row
    // that goes on to more lines in a narrow window.
    auto* filLag = new QHBoxLayout();
    filLag->addWidget(new QLabel(txt::Kildefil(), this));
    txtFil = navngiv(new QLineEdit(this), "txtFil");
    filLag->addWidget(txtFil, 1);
    btnAabn = knap(txt::VaelgFil(), "btnAabn", this);
    btnAabn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    btnAabnFil = knap(txt::SeFil(), "btnAabnFil", this);
    btnAabnFil->setToolTip(txt::SeFilHint());
    filLag->addWidget(btnAabn);
    filLag->addWidget(btnAabnFil);
    hoved->addLayout(filLag);
    auto* panLaesning = navngiv(new QWidget(this), "panLaesning");
    cmbAfgraenser = navngiv(new QComboBox(panLaesning), "cmbAfgraenser");
    // The position in this list is the value that kildeValg and definitionTekst pass on as the
    // separator, so the order must stay as it is.
    cmbAfgraenser->addItems({txt::Komma(), txt::Semikolon(), txt::Tabulator()});
    chkCitationstegn = navngiv(new QCheckBox(txt::Citationstegn(), panLaesning), "chkCitationstegn");
    chkCitationstegn->setChecked(true);
    updUdelad = navngiv(new QSpinBox(panLaesning), "updUdelad");
    // The spin box holds what it is given to this range, also a number from a stored definition:
    // 150 would become 99.
    updUdelad->setRange(0, 99);
    flydende(panLaesning, {samlet(panLaesning, {new QLabel(txt::Afgraensning(), panLaesning), cmbAfgraenser}),
                           chkCitationstegn,
                           samlet(panLaesning, {new QLabel(txt::Udelad(), panLaesning), updUdelad,
                                                etiket(txt::Linjer(), updUdelad, panLaesning)})});
    hoved->addWidget(panLaesning);
}

// The journal's and the chart's own options.
void TfrmImport::bygKladdeOgKontoplan(QVBoxLayout* hoved) {
    // The journal's options.
    panKladde = navngiv(new QWidget(this), "panKladde");
    // Filled in bygVisning, and for the journal alone, since the choices depend on how the journal
    // is posted. An empty combo box has index -1, which is why kladdeValg and definitionTekst
    // raise the index to at least 0.
    cmbBeloeb = navngiv(new QComboBox(panKladde), "cmbBeloeb");
    chkTrimTekst = navngiv(new QCheckBox(txt::TrimTekst(), panKladde), "chkTrimTekst");
    chkBilagsnr = navngiv(new QCheckBox(txt::TilfoejBilagsnummer(), panKladde), "chkBilagsnr");
    txtKonto = navngiv(new QLineEdit(panKladde), "txtKonto");
    btnKonto = knap(QString(), "btnKonto", panKladde);
    btnKonto->setIcon(KontovalgBillede());
    btnKonto->setToolTip(txt::VaelgKonto());
    flydende(panKladde,
             {samlet(panKladde, {etiket(txt::Beloebshaandtering(), cmbBeloeb, panKladde), cmbBeloeb}), chkTrimTekst,
              chkBilagsnr,
              samlet(panKladde, {etiket(txt::AfstemningskontoValg(), txtKonto, panKladde), txtKonto, btnKonto})});
    hoved->addWidget(panKladde);

    // The chart's type markers.
    panDriftStatus = navngiv(new QWidget(this), "panDriftStatus");
    auto* dsLag = new QVBoxLayout(panDriftStatus);
    dsLag->setContentsMargins(0, 0, 0, 0);
    auto* panMarkering = navngiv(new QWidget(panDriftStatus), "panMarkering");
    txtDrift = navngiv(new QLineEdit(panMarkering), "txtDrift");
    txtStatus = navngiv(new QLineEdit(panMarkering), "txtStatus");
    flydende(panMarkering,
             {samlet(panMarkering, {etiket(txt::Driftskontomarkering(), txtDrift, panMarkering), txtDrift}),
              samlet(panMarkering, {etiket(txt::Statuskontomarkering(), txtStatus, panMarkering), txtStatus})});
    dsLag->addWidget(panMarkering);
    auto* lblKontoImport = navngiv(new QLabel(txt::KontoImportNote(), panDriftStatus), "lblKontoImport");
    lblKontoImport->setWordWrap(true);
    dsLag->addWidget(lblKontoImport);
    hoved->addWidget(panDriftStatus);
}

// The cards', the items' and the orders' own options.
void TfrmImport::bygKortVarerOrdrer(QVBoxLayout* hoved) {
    // The card kind and the group the cards join.
    panKartotek = navngiv(new QWidget(this), "panKartotek");
    auto* lblKort = new QLabel(txt::Korttype(), panKartotek);
    cmbKort = navngiv(new QComboBox(panKartotek), "cmbKort");
    // The positions are the card kinds themselves: they are compared with KortImportDebitor and
    // KortImportIntet and kept as a digit in a stored definition, so the order is fixed.
    cmbKort->addItems({txt::KorttypeDebitor(), txt::KorttypeKreditor(), txt::KorttypeIntet()});
    lblKort->setBuddy(cmbKort);
    panGruppe = navngiv(new QWidget(panKartotek), "panGruppe");
    auto* grpLag = new QHBoxLayout(panGruppe);
    grpLag->setContentsMargins(0, 0, 0, 0);
    btnGruppe = knap(txt::ImportDebitorgruppe(), "btnGruppe", panGruppe);
    btnGruppe->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    // The group is chosen with the button only.
    txtGruppe = navngiv(new QLineEdit(panGruppe), "txtGruppe");
    txtGruppe->setReadOnly(true);
    grpLag->addWidget(btnGruppe);
    grpLag->addWidget(txtGruppe, 1);
    lblDebKredEfterImport = navngiv(new QLabel(txt::DebKredEfterImport(), panKartotek), "lblDebKredEfterImport");
    flydende(panKartotek, {samlet(panKartotek, {lblKort, cmbKort}), panGruppe, lblDebKredEfterImport});
    hoved->addWidget(panKartotek);

    // The items' options and the supplier every item may be given.
    panVarer = navngiv(new QWidget(this), "panVarer");
    chkOverskrivVarer = navngiv(new QCheckBox(txt::OverskrivVarer(), panVarer), "chkOverskrivVarer");
    chkKoeb = navngiv(new QCheckBox(txt::Koebsvarer(), panVarer), "chkKoeb");
    chkSalg = navngiv(new QCheckBox(txt::Salgsvarer(), panVarer), "chkSalg");
    chkWebshopArticles = navngiv(new QCheckBox(txt::Webshopvarer(), panVarer), "chkWebshopArticles");
    btnKreditorNr = knap(txt::ImportLeverandoer(), "btnKreditorNr", panVarer);
    txtKreditorNr = navngiv(new QLineEdit(panVarer), "txtKreditorNr");
    txtKreditorNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), txtKreditorNr));
    flydende(panVarer, {chkOverskrivVarer, chkKoeb, chkSalg, chkWebshopArticles,
                        samlet(panVarer, {btnKreditorNr, txtKreditorNr})});
    hoved->addWidget(panVarer);

    // The orders' document kind, how the card is named in the source, one document per line.
    panFaktura = navngiv(new QWidget(this), "panFaktura");
    auto* lblBilagstype = new QLabel(txt::OrdreImportBilagstype(), panFaktura);
    cmbBilagstype = navngiv(new QComboBox(panFaktura), "cmbBilagstype");
    cmbBilagstype->addItems(OrdreImportBilagstyper());
    // Adding the entries has selected the first one; this takes the selection away again, so that
    // no document kind stands as chosen before the user or a definition has chosen it.
    cmbBilagstype->setCurrentIndex(-1);
    lblBilagstype->setBuddy(cmbBilagstype);
    // The two radio buttons get a parent of their own, which is what makes them exclude each other
    // and nothing else in the panel.
    auto* panDebKredId = navngiv(new QWidget(panFaktura), "panDebKredId");
    auto* idLag = new QHBoxLayout(panDebKredId);
    idLag->setContentsMargins(0, 0, 0, 0);
    idLag->addWidget(new QLabel(txt::DebKredIdentifikation(), panDebKredId));
    optKortnr = navngiv(new QRadioButton(txt::OrdreImportKortnr(), panDebKredId), "optKortnr");
    optKontonr = navngiv(new QRadioButton(txt::OrdreImportKontonr(), panDebKredId), "optKontonr");
    optKortnr->setChecked(true);
    idLag->addWidget(optKortnr);
    idLag->addWidget(optKontonr);
    chkNonIntegration = navngiv(new QCheckBox(txt::EtDokumentPrLinje(), panFaktura), "chkNonIntegration");
    flydende(panFaktura, {samlet(panFaktura, {lblBilagstype, cmbBilagstype}), panDebKredId, chkNonIntegration});
    hoved->addWidget(panFaktura);
}

// The source's lines, the mapping, the preview and the buttons; then which panels the kind shows.
void TfrmImport::bygVisning(QVBoxLayout* hoved, QVBoxLayout* ytre) {
    // The chart's headings name no maximum, because visKontoplan passes no limit on and shows
    // every row it gets.
    const QString maks = m_art == ImportKontoplan ? QString() : txt::Udfyld(txt::MaksLinjerVises(), {QString::number(ImportVisningsgraense)});
    lblKilde = new QLabel(txt::Udfyld(txt::DataIKildefil(), {maks}), this);
    hoved->addWidget(lblKilde);
    lwFil = navngiv(new QTreeWidget(this), "lwFil");
    lwFil->setRootIsDecorated(false);
    lwFil->setColumnCount(0);
    hoved->addWidget(lwFil, 2);

    // The mapping: one row of source field numbers under the target's columns.
    isgMap = navngiv(new QTableWidget(1, 0, this), "isgMap");
    isgMap->setVerticalHeaderLabels({txt::Feltnr()});
    isgMap->setItemDelegate(new ImportFeltnrDelegate(isgMap));
    // These triggers include a change of the current cell, so moving on with Enter opens the next
    // cell for typing at once.
    isgMap->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const QStringList titler = kolonneTitler();
    isgMap->setColumnCount(int(titler.size()));
    isgMap->setHorizontalHeaderLabels(titler);
    // Each cell gets an item from the start, since anvendDefinition writes to the items without
    // testing for null.
    for (int c = 0; c < titler.size(); ++c)
        isgMap->setItem(0, c, new QTableWidgetItem());
    // Journal columns are counted from 1 and grid columns from 0, hence c + 1 here and
    // KladdeKolTekst - 1 below. Columns the journal hides are hidden here too but keep their
    // place, so a position means the same column in each journal.
    if (m_art == ImportKladde && m_ktx.Kladde) {
        for (int c = 0; c < titler.size(); ++c)
            isgMap->setColumnHidden(c, KladdeImportKolonneSkjult(*m_ktx.Kladde, c + 1));
        isgMap->setColumnWidth(KladdeKolTekst - 1, 120);
    }
    // Enter in the grid moves on (and is not the dialog's OK); in a cell being edited the
    // delegate does the same.
    isgMap->installEventFilter(this);
    hoved->addWidget(isgMap);

    auto* visLag = new QHBoxLayout();
    lblVisning = new QLabel(txt::Udfyld(txt::VisningAfImport(), {maks}), this);
    visLag->addWidget(lblVisning, 1);
    btnOpdater = knap(txt::OpdaterVisning(), "btnOpdater", this);
    visLag->addWidget(btnOpdater);
    hoved->addLayout(visLag);
    lwImport = navngiv(new QTreeWidget(this), "lwImport");
    lwImport->setRootIsDecorated(false);
    // The same titles as the mapping grid, in the same order: the field number typed in a grid
    // column decides what the preview column of that title shows.
    lwImport->setColumnCount(int(titler.size()));
    lwImport->setHeaderLabels(titler);
    hoved->addWidget(lwImport, 3);

    auto* bund = new QHBoxLayout();
    txbInfo = navngiv(new QLabel(this), "txbInfo");
    txbInfo->setWordWrap(true);
    bund->addWidget(txbInfo, 1);
    btnOK = knap(txt::OK(), "btnOK", this, true);
    // The default button answers Enter wherever the key is not taken first. That is why the file
    // field, the mapping grid and its cell editor each consume the key.
    btnOK->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);
    bund->addWidget(btnOK);
    bund->addWidget(btnAnnuller);
    ytre->addLayout(bund);

    // A kind without a section in the definitions has nothing to store or choose, so the whole row
    // with Save and Delete is hidden.
    panImport->setVisible(!ImportSektion(m_art).isEmpty());
    // Each kind shows its own panel only.
    for (const ArtSide& side : artSider())
        if (side.Panel) (this->*side.Panel)->setVisible(side.Panel == artSide().Panel);
    chkWebshopArticles->setVisible(m_art == ImportVarer && m_ktx.VareIndstillinger.Webshop);
    kortTypeAendret();
    if (m_art == ImportKladde && m_ktx.Kladde) {
        // The position chosen is the number handed on as the amount handling. A definition saved
        // with choice 2 in a debit/credit journal finds two entries, 0 and 1, in another journal,
        // and anvendDefinition then falls back to 0.
        if (m_ktx.Kladde->Bogfoeringsmaade() == optDebetKredit)
            cmbBeloeb->addItems({txt::BeloebIngen(), txt::MinusTilDebet(), txt::MinusTilKredit()});
        else
            cmbBeloeb->addItems({txt::BeloebIngen(), txt::SkiftFortegnValg()});
    }
}

// OK, Cancel and what the kinds' own options do when changed.
void TfrmImport::forbindKindsValg() {
    connect(btnOK, &QPushButton::clicked, this, &TfrmImport::okKlik);
    connect(btnAnnuller, &QPushButton::clicked, this, [this] {
        m_stop = true;
        reject();
    });
    connect(cmbKort, &QComboBox::currentIndexChanged, this, [this] {
        // Runs also while a definition is being loaded, so that the panel follows the card kind;
        // the mark and the preview below wait for a change by the user.
        kortTypeAendret();
        if (m_indlaeser) return;
        m_aendret = true;
        // The lines in m_kilde are still good, since the card kind changes how they are shown and
        // not how they are read. A preview that is empty stays empty until it is asked for.
        if (lwImport->topLevelItemCount() > 0) OpdaterVisning();
    });
    connect(btnGruppe, &QPushButton::clicked, this, [this] {
        QString navn = txtGruppe->text();
        // The group kind is 0 for debtors and 1 otherwise, the same numbers that anvendDefinition
        // gives GruppeFindes. When false comes back, the name in the field stays.
        if (!m_ktx.VaelgGruppe(this, cmbKort->currentIndex() == KortImportDebitor ? 0 : 1, navn)) return;
        txtGruppe->setText(navn);
        if (lwImport->topLevelItemCount() > 0) OpdaterVisning();
    });
    connect(btnKonto, &QPushButton::clicked, this, [this] {
        if (!m_ktx.Kontoplanen) return;
        if (VaelgKontoTilFelt(this, *m_ktx.Kontoplanen, m_ktx.Kladde && m_ktx.Kladde->IngenMoms, txtKonto,
                              ktDriftStatus))
            txtKonto->setFocus();
    });
    connect(btnKreditorNr, &QPushButton::clicked, this, [this] {
        QString nr = txtKreditorNr->text();
        if (m_ktx.VaelgKreditor(this, nr)) txtKreditorNr->setText(nr);
    });
    // The item options read the file again and show its items anew, also when the preview was
    // empty: with "overwrite" off every item that exists already is left out.
    for (QCheckBox* c : {chkOverskrivVarer, chkKoeb, chkSalg})
        connect(c, &QCheckBox::toggled, this, &TfrmImport::valgAendret);
    connect(chkWebshopArticles, &QCheckBox::toggled, this, [this] {
        if (m_indlaeser) return;
        m_aendret = true;
        if (lwImport->topLevelItemCount() > 0) OpdaterVisning();
    });
    connect(txtKreditorNr, &QLineEdit::textChanged, this, [this] {
        if (m_indlaeser) return;
        m_aendret = true;
        if (lwImport->topLevelItemCount() > 0) OpdaterVisning();
    });
    // The captions of the card and voucher columns follow the order options.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{optKortnr, optKontonr, chkNonIntegration})
        connect(b, &QAbstractButton::toggled, this, [this] {
            ordreTitlerOpdater();
            if (!m_indlaeser) m_aendret = true;
        });
    connect(cmbBilagstype, &QComboBox::currentIndexChanged, this, [this] {
        ordreTitlerOpdater();
        if (!m_indlaeser) m_aendret = true;
    });
}

// The preview, the stored definitions, the source file and how it is read.
void TfrmImport::forbindKilde() {
    connect(btnOpdater, &QPushButton::clicked, this, &TfrmImport::OpdaterVisning);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &TfrmImport::OpdaterVisning);
    // The selection is also moved by showEvent and GemDefinition, with m_indlaeser raised, so that
    // saving or deleting a definition does not load one over the settings in the window.
    connect(cmbImport, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_indlaeser) anvendValgt();
    });
    connect(btnGem, &QPushButton::clicked, this, &TfrmImport::gemImport);
    connect(btnSlet, &QPushButton::clicked, this, &TfrmImport::sletImport);
    connect(btnAabn, &QPushButton::clicked, this, [this] {
        const QFileInfo nu(txtFil->text());
        const QString start = !txtFil->text().isEmpty() ? nu.absolutePath()
                                                        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The orders' e-invoices are offered among the text files.
        QFileDialog d(this, txt::VaelgFil(), start,
                      m_art == ImportFaktura ? txt::TekstfilMedXmlFilter() : txt::TekstfilFilter());
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) VaelgKildefil(d.selectedFiles().constFirst());
    });
    connect(btnAabnFil, &QPushButton::clicked, this, [this] {
        if (txtFil->text().isEmpty()) {
            VisBesked(txt::IngenFilAngivet(), txt::Fejl(), MB_OK | MB_ICONINFORMATION);
            return;
        }
        const QString fil = FindBrugerfil(txtFil->text());
        if (!QFileInfo(fil).isFile()) {
            VisBesked(txt::Udfyld(txt::KanIkkeFindeFilen(), {txt::Produktnavn(), txtFil->text()}), txt::Fejl(),
                      MB_OK | MB_ICONINFORMATION);
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(fil));
    });
    // textChanged comes for text set by the program as well as typed, so the tool tip follows
    // both, while the mark is guarded by m_indlaeser.
    connect(txtFil, &QLineEdit::textChanged, this, [this](const QString& t) {
        txtFil->setToolTip(t);
        if (!m_indlaeser) m_aendret = true;
    });
    // textEdited comes from the user's typing alone. The flag therefore means a path typed and not
    // yet read, and IndlaesKilde takes it down.
    connect(txtFil, &QLineEdit::textEdited, this, [this] { m_filTastet = true; });
    // Enter in the file field reads the file as choosing it does (and is not the dialog's OK); so
    // does leaving the field with a path typed, unless for a button that reads or closes by itself.
    txtFil->installEventFilter(this);
    // These three decide how the file is split into lines and fields, so a change reads the file
    // again instead of only rebuilding the preview from m_kilde.
    connect(cmbAfgraenser, &QComboBox::currentIndexChanged, this, &TfrmImport::valgAendret);
    connect(chkCitationstegn, &QCheckBox::toggled, this, &TfrmImport::valgAendret);
    connect(updUdelad, &QSpinBox::valueChanged, this, &TfrmImport::valgAendret);
    for (QCheckBox* c : {chkTrimTekst, chkBilagsnr})
        connect(c, &QCheckBox::toggled, this, &TfrmImport::valgAendret);
    connect(cmbBeloeb, &QComboBox::currentIndexChanged, this, [this] {
        if (m_indlaeser) return;
        m_aendret = true;
        if (lwImport->topLevelItemCount() > 0) OpdaterVisning();
    });
    // A change here marks the settings but leaves the preview alone, so it is not rebuilt for each
    // letter typed; F5 or the update button shows the effect. The group button refreshes the
    // preview itself.
    for (QLineEdit* e : {txtKonto, txtDrift, txtStatus, txtGruppe})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_indlaeser) m_aendret = true;
        });
    // A new field number needs no reading, only a new preview of the lines held. Loading a
    // definition writes to each cell with m_indlaeser raised, which gives one refresh at the end
    // instead of one a column.
    connect(isgMap, &QTableWidget::itemChanged, this, [this] {
        if (m_indlaeser) return;
        m_aendret = true;
        OpdaterVisning();
    });
}

// What the dialog does for each kind, in TImportArt's order; the kind itself is declared in
// import_kinds.h.
const std::array<TfrmImport::ArtSide, ImportAntalArter>& TfrmImport::artSider() {
    // The position in the table is the kind's number, so the rows must keep the order of the
    // kinds. A null panel is allowed, but Visning and Importer are called without a test, so each
    // row needs both.
    static const std::array<ArtSide, ImportAntalArter> sider{{
        {&TfrmImport::panKladde, &TfrmImport::visKladde, &TfrmImport::importerKladde},
        {&TfrmImport::panDriftStatus, &TfrmImport::visKontoplan, &TfrmImport::importerKontoplan},
        {&TfrmImport::panKartotek, &TfrmImport::visKort, &TfrmImport::importerKort},
        {&TfrmImport::panVarer, &TfrmImport::visVarer, &TfrmImport::importerVarer},
        {nullptr, &TfrmImport::visPriser, &TfrmImport::importerPriser},
        {&TfrmImport::panFaktura, &TfrmImport::visFaktura, &TfrmImport::importerFaktura},
    }};
    return sider;
}

const TfrmImport::ArtSide& TfrmImport::artSide() const {
    // at() throws for a number outside the table; a negative kind becomes a very large index and
    // ends the same way.
    return artSider().at(size_t(m_art));
}

QStringList TfrmImport::kolonneTitler() const {
    // Kinds with fixed columns declare their titles. The journal's come from row 0 of the journal
    // itself, and the orders' follow the document kind and how the card is named. A journal import
    // without a journal gives an empty list and so a grid without columns.
    const TImportArtDeklaration& d = ImportArter().at(size_t(m_art));
    if (d.Kolonnetitler) return d.Kolonnetitler();
    QStringList titler;
    if (m_art == ImportKladde && m_ktx.Kladde) {
        for (int c = 1; c < KladdeAntalKolonner; ++c)
            titler << m_ktx.Kladde->Celle(c, 0).trimmed();
    } else if (m_art == ImportFaktura) {
        titler = OrdreImportKolonnetitler(cmbBilagstype->currentIndex(), optKortnr->isChecked(), m_ktx.Brugerfeltnavne);
    }
    return titler;
}

// Watches the file field and the mapping grid. Returning true for Enter keeps the key from the
// dialog, where it would press OK; a loss of focus is only noted, and passed on as usual.
bool TfrmImport::eventFilter(QObject* o, QEvent* e) {
    if (o == txtFil && erEntertast(e)) {
        laesIndtastetKilde();
        return true;
    }
    if (o == txtFil && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // When the focus-out event arrives, the application already names the widget that receives
        // the focus, so this tells where the user went.
        const QWidget* til = QApplication::focusWidget();
        // Tab onto a button merely passes it, so the typed path is read. A click or an access key
        // also presses the button, and the four below either open a file, read it or close the
        // window. Other reasons, such as switching to another window, read nothing.
        const bool tab = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
        const bool klik = r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason;
        const bool selvLaesende = til == btnAabn || til == btnAabnFil || til == btnOK || til == btnAnnuller;
        // After the focus has moved: a message about the file is not shown in the middle of it.
        if (tab || (klik && !selvLaesende))
            QMetaObject::invokeMethod(this, [this] {
                // Tested when the queued call runs, since by then the dialog may have been closed,
                // or the file read by something else.
                if (!m_indlaeser && isVisible() && m_filTastet) laesIndtastetKilde();
            }, Qt::QueuedConnection);
    }
    if (o == isgMap && erEntertast(e)) {
        flytTilNaesteMapkolonne(isgMap);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmImport::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The set-up below belongs to the first showing; a later one keeps what the user has chosen
    // since.
    if (m_vist) return;
    m_vist = true;
    // The mapping grid shows its one row whole, with the scroll bar under it.
    isgMap->setFixedHeight(isgMap->horizontalHeader()->height() + isgMap->rowHeight(0) +
                           isgMap->horizontalScrollBar()->sizeHint().height() + 2 * isgMap->frameWidth() + 2);
    // Stays raised to the end of the set-up, so that filling the list and applying the last
    // definition do not count as the user's changes. The selection handler is silent meanwhile,
    // and anvendValgt is called directly instead.
    m_indlaeser = true;
    const QString sektion = ImportSektion(m_art);
    if (!sektion.isEmpty() && !m_ktx.Mappe.isEmpty()) {
        cmbImport->clear();
        QStringList navne;
        // A definitions file that cannot be read costs a message and an empty list of names; the
        // dialog can still be used without stored definitions.
        try {
            // A name written twice is named before the names are listed; "Nej" leaves the file.
            const TImporterTjek tjek = UndersoegImportDefinitioner(m_ktx.Mappe);
            if (!tjek.flyttet.isEmpty()) {
                LogFejl(QDir::toNativeSeparators(tjek.fil) + QStringLiteral(": ") + tjek.flyttet.join(QStringLiteral(" | ")));
                VisBesked(ImporterFlyttetBesked(tjek), txt::ImporterFlyttetTitel(), MB_OK | MB_ICONINFORMATION);
            }
            if (!tjek.fund.isEmpty()) {
                LogFejl(QDir::toNativeSeparators(tjek.fil) + QStringLiteral(": ") + tjek.fund.join(QStringLiteral(" | ")));
                if (VisBesked(ImporterDubletterBesked(tjek), txt::ImporterDubletterTitel(),
                              MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
                    RetImportDefinitioner(tjek);
            }
            // Read after the user's answer, so that the list shows the names as they stand when
            // duplicates have been put right.
            navne = ImportDefinitionNavne(m_ktx.Mappe, m_art);
        } catch (const KvistError& fejl) {
            VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        navne.sort(Qt::CaseInsensitive);
        // The empty entry at position 0 means that no definition is chosen. The rest of the dialog
        // relies on it: an index above 0 is a stored definition. It is added after the sorting, so
        // it stays first.
        cmbImport->addItem(QString());
        cmbImport->addItems(navne);
        cmbImport->setCurrentIndex(0);
        const QString sidst = LaesStatusVaerdiIMappe(m_ktx.Mappe, sektion);
        // The definition last used is looked up with its exact spelling. Nothing stored, or a name
        // that is gone, gives -1, and the empty entry stays chosen.
        const int i = sidst.isEmpty() ? -1 : cmbImport->findText(sidst, Qt::MatchExactly);
        if (i > 0) {
            cmbImport->setCurrentIndex(i);
            anvendValgt();
        }
        btnSlet->setEnabled(cmbImport->currentIndex() > 0);
    }
    // The order titles are set before the widths, since the widths are measured from the titles.
    ordreTitlerOpdater();
    visTitlerHele();
    m_aendret = false;
    m_indlaeser = false;
}

void TfrmImport::visTitlerHele() {
    titlerHele(isgMap->horizontalHeader());
    titlerHele(lwImport->header());
    titlerHele(lwFil->header());
}

void TfrmImport::done(int r) {
    // Accepting and rejecting both end in done, so the size is kept whichever way the dialog
    // closes. Width and height are without the frame, as the constructor's resize expects them.
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("ImpHeight"), height());
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("ImpWidth"), width());
    QDialog::done(r);
}

// The file read again for an import, so what is imported is what it holds now. When that is not
// what the lists show (the file changed on disk, or a path was typed and not read), the lists take
// the file as it is and the user sees it before anything is imported.
bool TfrmImport::laesKildeIgen(TImportKilde& kilde) {
    try {
        // The hourglass ends with the try block, so it is gone before a message box opens.
        Timeglas timeglas;
        kilde = IndlaesImportKilde(kildeValg());
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // File name and lines are both compared; a path typed but not read therefore counts as a
    // difference. After a difference the import stops with the new lines shown, and since m_kilde
    // now holds them, the next OK finds both equal and goes on.
    if (kilde.Fil == m_kilde.Fil && kilde.Linjer == m_kilde.Linjer) return true;
    m_kilde = kilde;
    m_filTastet = false;
    fyldKildeliste();
    OpdaterVisning();
    VisBesked(txt::Udfyld(txt::KildefilenAendret(), {kilde.Fil}), windowTitle(), MB_OK | MB_ICONWARNING);
    return false;
}

TKildeValg TfrmImport::kildeValg() const {
    TKildeValg v;
    v.Fil = txtFil->text();
    v.Afgraenser = cmbAfgraenser->currentIndex();
    v.Citationstegn = chkCitationstegn->isChecked();
    v.Udelad = updUdelad->value();
    return v;
}

// Returns true when a file has been read and the source list filled. With an empty path, or when
// reading fails, m_kilde and both lists keep what they had, and the callers leave the preview as
// it is.
bool TfrmImport::IndlaesKilde() {
    // Taken down before the reading, also when that fails, so that leaving the field again with
    // the same path does not repeat the message.
    m_filTastet = false;
    if (txtFil->text().isEmpty()) return false;
    Timeglas timeglas;
    try {
        m_kilde = IndlaesImportKilde(kildeValg());
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    txbInfo->setText(txt::Udfyld(txt::KildefilenIndeholder(), {QString::number(m_kilde.Antal())}));
    fyldKildeliste();
    return true;
}

void TfrmImport::fyldKildeliste() {
    lwFil->setUpdatesEnabled(false);
    lwFil->clear();
    QStringList titler;
    // Fields are numbered from 1, and the number in a heading is the one to type in the mapping
    // grid.
    for (int f = 1; f <= m_kilde.MaksFelter; ++f)
        titler << txt::Udfyld(txt::FeltOverskrift(), {QString::number(f)});
    lwFil->setColumnCount(int(titler.size()));
    lwFil->setHeaderLabels(titler);
    const int graense = std::min(m_kilde.Antal(), ImportVisningsgraenseFor(m_art));
    QList<QTreeWidgetItem*> raekker;
    // The limit counts lines of the source and not rows shown: with a limit of 10 and two empty
    // lines among the first ten, eight rows appear.
    for (int i = 0; i < graense; ++i)
        if (!m_kilde.Linjer[size_t(i)].isEmpty()) raekker << new QTreeWidgetItem(m_kilde.Linjer[size_t(i)]);
    lwFil->addTopLevelItems(raekker);
    for (int c = 0; c < titler.size(); ++c)
        lwFil->setColumnWidth(c, 80);
    titlerHele(lwFil->header());
    lwFil->setUpdatesEnabled(true);
}

TKladdeImportValg TfrmImport::kladdeValg() const {
    TKladdeImportValg v;
    // Grid column 0 is journal column 1, so its text goes to Kolonner[1] and position 0 is left as
    // it was made. The second condition stops the loop in a grid with fewer columns than a
    // journal, or with none.
    for (int c = 1; c < KladdeAntalKolonner && c - 1 < isgMap->columnCount(); ++c)
        if (QTableWidgetItem* it = isgMap->item(0, c - 1)) v.Kolonner[size_t(c)] = it->text();
    // An index of -1, from an empty list, becomes 0, the choice that leaves the amounts alone.
    v.Beloeb = std::max(0, cmbBeloeb->currentIndex());
    v.TrimTekst = chkTrimTekst->isChecked();
    v.TilfoejBilagsnr = chkBilagsnr->isChecked();
    v.Afstemningskonto = txtKonto->text();
    return v;
}

// Works on the lines held in m_kilde and does not read the file. The kind's function makes the
// rows, and a message it gives back takes the place of the line count in the info line. Painting
// is held back until the new rows are in.
void TfrmImport::OpdaterVisning() {
    lwImport->setUpdatesEnabled(false);
    lwImport->clear();
    QList<QTreeWidgetItem*> raekker;
    QString fejl;
    (this->*artSide().Visning)(raekker, fejl);
    lwImport->addTopLevelItems(raekker);
    lwImport->setUpdatesEnabled(true);
    txbInfo->setText(fejl.isEmpty() ? txt::Udfyld(txt::KildefilenIndeholder(), {QString::number(m_kilde.Antal())}) : fejl);
}

void TfrmImport::visKladde(QList<QTreeWidgetItem*>& raekker, QString& fejl) {
    if (!m_ktx.Kladde) return;
    std::vector<QStringList> r;
    fejl = ByggKladderaekker(*m_ktx.Kladde, m_kilde, kladdeValg(), m_bilagsnr, ImportVisningsgraense, r);
    // The rows are indexed by journal column, counted from 1, so position 0 is dropped to bring
    // column 1 under the first title.
    for (const QStringList& raekke : r)
        raekker << new QTreeWidgetItem(raekke.mid(1));
}

TKontoImportValg TfrmImport::kontoValg() const {
    TKontoImportValg v;
    // Unlike the journal's, the chart's columns are counted from 0, so grid and choice use the
    // same position.
    for (int c = 0; c < KontoImportKolonner; ++c)
        if (QTableWidgetItem* it = isgMap->item(0, c)) v.Kolonner[size_t(c)] = it->text();
    v.Drift = txtDrift->text();
    v.Status = txtStatus->text();
    return v;
}

void TfrmImport::visKontoplan(QList<QTreeWidgetItem*>& raekker, QString&) {
    // No list for left-out lines is passed here; importerKontoplan passes one and tells the user
    // about them.
    for (const TKontoImportRaekke& r : KontoImportRaekker(m_kilde, kontoValg()))
        raekker << new QTreeWidgetItem(QStringList(r.begin(), r.end()));
}

void TfrmImport::visKort(QList<QTreeWidgetItem*>& raekker, QString&) {
    if (!m_ktx.Kort) return;
    for (const QStringList& r : KortImportVisning(m_kilde, kortValg(), *m_ktx.Kort, ImportVisningsgraense))
        raekker << new QTreeWidgetItem(r);
}

void TfrmImport::visVarer(QList<QTreeWidgetItem*>& raekker, QString&) {
    if (!m_ktx.VareListe) return;
    for (const QStringList& r : VareImportVisning(m_kilde, vareValg(), *m_ktx.VareListe, ImportVisningsgraense))
        raekker << new QTreeWidgetItem(r);
}

void TfrmImport::visPriser(QList<QTreeWidgetItem*>& raekker, QString&) {
    // The grid's first column gives the source field of the item number, the second that of the
    // price. They are worked out once, before the lines are gone through.
    const int nr = FeltnrAfTekst(mapCelle(0)), pris = FeltnrAfTekst(mapCelle(1));
    const int n = std::min(m_kilde.Antal(), ImportVisningsgraense);
    for (int i = 0; i < n; ++i) {
        const QStringList& linje = m_kilde.Linjer[size_t(i)];
        const QString p = KildeVaerdi(linje, pris);
        // A price that is there is parsed and written out again, so the user sees how it was
        // understood and not how the source spells it. An empty one stays empty instead of being
        // parsed into an amount.
        raekker << new QTreeWidgetItem(QStringList{KildeVaerdi(linje, nr), p.isEmpty() ? p : FormatAmount4(ParseAmount4(p))});
    }
}

void TfrmImport::visFaktura(QList<QTreeWidgetItem*>& raekker, QString&) {
    for (const QStringList& r : OrdreImportVisning(m_kilde, ordreKolonner(), ImportVisningsgraense))
        raekker << new QTreeWidgetItem(r);
}

int TfrmImport::VisteRaekker() const {
    return lwImport->topLevelItemCount();
}

void TfrmImport::valgAendret() {
    if (m_indlaeser) return;
    m_aendret = true;
    // The preview is rebuilt only on lines freshly read. If the reading fails, the message has
    // been shown and the old preview stays.
    if (IndlaesKilde()) OpdaterVisning();
}

// ---- Definitions --------------------------------------------------------------------------------

QString TfrmImport::definitionTekst() const {
    TImportDefinition d;
    d.Fil = txtFil->text();
    d.Afgraenser = cmbAfgraenser->currentIndex();
    d.Citationstegn = chkCitationstegn->isChecked();
    if (m_art == ImportKladde) {
        d.Felt3 = txtKonto->text();
        // One character each for trimming, voucher number and amount handling, in that order:
        // trimming on, no voucher number and choice 2 give "102". anvendDefinition reads them back
        // by position, so the order must not change.
        QString tegn;
        tegn += chkTrimTekst->isChecked() ? u'1' : u'0';
        tegn += chkBilagsnr->isChecked() ? u'1' : u'0';
        tegn += QString::number(std::max(0, cmbBeloeb->currentIndex())).front();
        d.Option = ImportOptionstreng(updUdelad->value(), tegn);
    } else if (m_art == ImportKartotek) {
        d.Felt3 = txtGruppe->text();
        d.Option = ImportOptionstreng(updUdelad->value(), QString::number(std::max(0, cmbKort->currentIndex())));
    } else if (m_art == ImportVarer) {
        QString tegn;
        // The order of the boxes is the order of the characters: overwrite and sales on with
        // purchase off gives "101". The webshop box is passed on by itself, and anvendDefinition
        // reads it as the fourth character.
        for (QCheckBox* c : {chkOverskrivVarer, chkKoeb, chkSalg})
            tegn += c->isChecked() ? u'1' : u'0';
        d.Option = ImportOptionstreng(updUdelad->value(), tegn, chkWebshopArticles->isChecked());
        d.KreditorNr = txtKreditorNr->text();
    } else if (m_art == ImportFaktura) {
        // No kind chosen writes "-", which reads back as kind 0.
        QString tegn = QString::number(cmbBilagstype->currentIndex()).front();
        tegn += optKontonr->isChecked() ? u'1' : u'0';
        tegn += chkNonIntegration->isChecked() ? u'1' : u'0';
        d.Option = ImportOptionstreng(updUdelad->value(), tegn);
    } else if (m_art != ImportPriser) {
        // Reached for the chart, whose option text carries just the number of lines left out. For
        // the prices the option stays empty.
        d.Option = ImportOptionstreng(updUdelad->value(), QString());
    }
    // Hidden columns are written too, so that a text's position in the definition is its column in
    // the grid.
    for (int c = 0; c < isgMap->columnCount(); ++c)
        d.Kolonner << (isgMap->item(0, c) ? isgMap->item(0, c)->text() : QString());
    return ImportDefinitionTekst(m_art, d);
}

void TfrmImport::anvendDefinition(const QString& tekst) {
    // The earlier value is put back at the end instead of false, because showEvent comes here with
    // the flag already raised and needs it raised until its own work is done.
    const bool foer = m_indlaeser;
    m_indlaeser = true;
    const TImportDefinition d = ImportDefinitionFraTekst(m_art, tekst, isgMap->columnCount());
    txtFil->setText(d.Fil);
    cmbAfgraenser->setCurrentIndex(d.Afgraenser);
    chkCitationstegn->setChecked(d.Citationstegn);
    updUdelad->setValue(ImportUdeladFraOption(d.Option));
    if (m_art == ImportKladde) {
        int beloeb = 0;
        // A third field of "0" or "1" is read as the amount handling itself, and the account is
        // cleared. Any other text, an empty one too, is the account, and the amount handling is
        // then the option's third character: "102" gives choice 2, and a shorter option gives 0.
        if (d.Felt3 != QLatin1String("0") && d.Felt3 != QLatin1String("1")) {
            txtKonto->setText(d.Felt3);
            beloeb = d.Option.size() >= 3 ? int(TryParseInteger(QString(d.Option[2])).value_or(0)) : 0;
        } else {
            txtKonto->clear();
            beloeb = d.Felt3.toInt();
        }
        cmbBeloeb->setCurrentIndex(beloeb >= 0 && beloeb < cmbBeloeb->count() ? beloeb : 0);
        chkTrimTekst->setChecked(!d.Option.isEmpty() && d.Option[0] == u'1');
        chkBilagsnr->setChecked(d.Option.size() >= 2 && d.Option[1] == u'1');
    } else if (m_art == ImportKartotek) {
        // The card kind, then the group: a group of the kind by field 3, else by field 4 (an older
        // layout), else the group stays; "Intet" takes field 3 as it is.
        const int type = d.Option.isEmpty() ? 0 : int(TryParseInteger(QString(d.Option[0]), 0, 2).value_or(0));
        cmbKort->setCurrentIndex(type);
        // Called directly as well, since setting the index the box already has emits no signal and
        // would leave the handler uncalled.
        kortTypeAendret();
        if (type == KortImportIntet) {
            txtGruppe->setText(d.Felt3);
        } else {
            const int gruppeArt = type == KortImportDebitor ? 0 : 1;
            const auto findes = [&](const QString& navn) { return m_ktx.GruppeFindes(gruppeArt, navn); };
            if (findes(d.Felt3))
                txtGruppe->setText(d.Felt3);
            else if (findes(d.Option))
                txtGruppe->setText(d.Option);
        }
    } else if (m_art == ImportVarer) {
        // The order of this list is the order of the characters in the option text. A box whose
        // character is missing is unchecked, so nothing is left over from the definition before.
        const QList<QCheckBox*> valg = {chkOverskrivVarer, chkKoeb, chkSalg, chkWebshopArticles};
        for (int i = 0; i < valg.size(); ++i)
            valg[i]->setChecked(d.Option.size() > i && d.Option[i] == u'1');
        // A definition with five fields or fewer holds no supplier, and the number in the field is
        // then kept.
        if (d.AntalFelter > 5) txtKreditorNr->setText(d.KreditorNr);
    } else if (m_art == ImportFaktura) {
        const int art = d.Option.isEmpty() ? 0 : int(TryParseInteger(QString(d.Option[0]), 0, 3).value_or(0));
        cmbBilagstype->setCurrentIndex(art);
        const bool kontonr = d.Option.size() >= 2 && d.Option[1] == u'1';
        // Both buttons are set, since a checked button in an exclusive pair cannot be unchecked by
        // itself; the choice moves when the other one is checked.
        optKontonr->setChecked(kontonr);
        optKortnr->setChecked(!kontonr);
        chkNonIntegration->setChecked(d.Option.size() >= 3 && d.Option[2] == u'1');
        ordreTitlerOpdater();
    }
    // value(c) gives an empty text past the end of the list, so a definition with fewer columns
    // clears the remaining cells instead of leaving old field numbers in them.
    for (int c = 0; c < isgMap->columnCount(); ++c)
        isgMap->item(0, c)->setText(d.Kolonner.value(c));
    m_indlaeser = foer;
}

void TfrmImport::anvendValgt() {
    btnSlet->setEnabled(cmbImport->currentIndex() > 0);
    // With a definition chosen its settings are loaded, and its file is read if one is named. The
    // empty entry loads nothing, and the fields keep what they hold.
    if (cmbImport->currentIndex() > 0) {
        GemDefinition(cmbImport->currentText(), 1);
        if (IndlaesKilde()) OpdaterVisning();
    }
    m_aendret = false;
}

// Mode 0 saves the settings under the name, 1 loads them into the window, and any other value
// deletes the definition. The file is dealt with before the list box, so when that throws, the
// message is shown and the list still agrees with the file.
void TfrmImport::GemDefinition(const QString& navn, int mode) {
    try {
        if (mode == 0) {
            GemImportDefinition(m_ktx.Mappe, m_art, navn, definitionTekst());
            const bool foer = m_indlaeser;
            m_indlaeser = true;
            int i = cmbImport->findText(navn, Qt::MatchExactly);
            if (i < 0) {
                cmbImport->addItem(navn);
                // Sorting puts the new name in its place. The empty entry sorts before any name
                // and so stays at position 0. The index is looked up again afterwards, because the
                // sorting may have moved the name.
                cmbImport->model()->sort(0);
                i = cmbImport->findText(navn, Qt::MatchExactly);
            }
            cmbImport->setCurrentIndex(i);
            btnSlet->setEnabled(i > 0);
            m_indlaeser = foer;
        } else if (mode == 1) {
            anvendDefinition(LaesImportDefinition(m_ktx.Mappe, m_art, navn));
        } else {
            SletImportDefinition(m_ktx.Mappe, m_art, navn);
            const bool foer = m_indlaeser;
            m_indlaeser = true;
            const int i = cmbImport->findText(navn, Qt::MatchExactly);
            // The test also protects the empty entry at position 0. The settings in the window
            // stay as they are after a deletion, since the selection moves with the handler
            // silent.
            if (i > 0) cmbImport->removeItem(i);
            cmbImport->setCurrentIndex(0);
            btnSlet->setEnabled(false);
            m_indlaeser = foer;
        }
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TfrmImport::gemImport() {
    QString navn = cmbImport->currentText();
    if (!ShowIndBoks(txt::GemImport(), txt::AngivImportensNavn() + u':', txt::OK(), txt::Annuller(), navn))
        return;
    // The names table: what the definitions file cannot keep of a name as a key ("=" ends the key,
    // a "[" first makes the line a section, Windows-1252 lines) is refused, and another definition
    // of the name, whatever its letter case, is replaced only when the user says so and keeps its
    // own spelling; the one chosen is saved over itself under its own name.
    const QString valgt = cmbImport->currentIndex() > 0 ? cmbImport->currentText() : QString();
    QStringList navne;
    // Starts at 1 to leave out the empty entry, which is not a name.
    for (int i = 1; i < cmbImport->count(); ++i)
        navne << cmbImport->itemText(i);
    // With "Bank" chosen, typing " Bank " matches after trimming, and the definition is passed as
    // its own. Typing "bank" does not match, so an empty text is passed and the name is judged
    // against the list like any other.
    const std::optional<QString> gem = NavnTilGem(Navneart::Import, navn, navne,
                                                  navn.trimmed() == valgt ? valgt : QString(), txt::GemImport(),
                                                  AktivBeskedSvarer());
    // No value means that the name was refused or the user declined; nothing is written then, and
    // the settings still count as changed.
    if (!gem) return;
    navn = *gem;
    GemDefinition(navn, 0);
    m_aendret = false;
}

void TfrmImport::sletImport() {
    if (cmbImport->currentIndex() <= 0) return;
    const QString navn = cmbImport->currentText();
    if (VisBesked(txt::Udfyld(txt::OenskerDuAtSletteImporten(), {navn}), txt::SletImport(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    GemDefinition(navn, 2);
}

// ---- OK ------------------------------------------------------------------------------------------

void TfrmImport::okKlik() {
    const QString sektion = ImportSektion(m_art);
    // What cannot be imported is said before the settings are offered for saving.
    if (m_art == ImportKartotek && !tjekKortGruppe()) return;
    // Asked only after a change and for a kind that has stored definitions. The answer decides
    // about the saving alone; the import goes on either way.
    if (m_aendret && !sektion.isEmpty() &&
        VisBesked(txt::OenskerDuAtGemmeImportindstillingerne(), txt::GemImport(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        gemImport();
    // The chosen name is stored in the folder, and showEvent applies it when the dialog is next
    // opened. If it cannot be written, the user is told and the import still runs.
    if (!sektion.isEmpty() && cmbImport->currentIndex() > 0) {
        try {
            SkrivStatusVaerdiIMappe(m_ktx.Mappe, sektion, cmbImport->currentText());
        } catch (const KvistError& fejl) {
            VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // The dialog closes only when the import reports success; otherwise it stays open with the
    // settings in place for another try.
    if ((this->*artSide().Importer)()) accept();
}

bool TfrmImport::importerKladde() {
    if (!m_ktx.Kladde) return false;
    const TKladdeImportValg valg = kladdeValg();
    // The choices are checked before the file is read; an empty text means they can be used.
    const QString tjek = TjekKladdeImportValg(valg);
    if (!tjek.isEmpty()) {
        VisBesked(tjek, txt::Fejl(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The file is read again: what is imported is what it holds now, checked whole first.
    TImportKilde kilde;
    // With no file named, the reading and the lines are passed over, and the hook and the notice
    // to the caller still follow.
    if (!txtFil->text().isEmpty()) {
        Timeglas timeglas;
        if (!laesKildeIgen(kilde)) return false;
        // An empty text means that the lines are in the journal. Any other text says why none were
        // taken, and the user is told both things in one message.
        const QString fejl = ImporterKladdelinjer(*m_ktx.Kladde, kilde, valg, m_bilagsnr);
        if (!fejl.isEmpty()) {
            VisBesked(fejl + QStringLiteral("\r\n\r\n") + txt::IntetImporteret(), windowTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    // The hook runs before the caller is told, so the caller hears of the import when both steps
    // are done.
    koerArtensHook();
    m_ktx.KladdeImporteret();
    return true;
}

bool TfrmImport::importerKontoplan() {
    const TKontoImportValg v = kontoValg();
    const QString tjek = TjekKontoImportValg(v);
    if (!tjek.isEmpty()) {
        VisBesked(tjek, windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    TImportKilde kilde;
    if (!laesKildeIgen(kilde)) return false;
    std::vector<TUdeladtLinje> udeladte;
    const std::vector<TKontoImportRaekke> raekker = KontoImportRaekker(kilde, v, &udeladte);
    // Worked out before the writing because both outcomes use it: a refusal adds it to its own
    // message, and a success shows it alone.
    const QString udeladt = UdeladteLinjerBesked(kilde.Fil, udeladte);
    // Writing can fail in two ways, with a text returned as a refusal or with an exception. Both
    // are shown, both return false, and KontoplanImporteret is then not called.
    try {
        // The chart and the properties it takes accounts out of, as one step.
        const QString fejl = SkrivImporteretKontoplan(m_ktx.Mappe, raekker, m_ktx.Egenskaber);
        if (!fejl.isEmpty()) {
            VisBesked(udeladt.isEmpty() ? fejl : fejl + QStringLiteral("\r\r") + udeladt, windowTitle(),
                      MB_OK | MB_ICONWARNING);
            return false;
        }
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The chart is written: what it left out of the source is told.
    if (!udeladt.isEmpty()) VisBesked(udeladt, txt::ImportTitel(), MB_OK | MB_ICONWARNING);
    m_ktx.KontoplanImporteret();
    return true;
}

void TfrmImport::koerArtensHook() {
    // A kind without a hook name in its declaration has nothing to run.
    if (const char* hook = ImportArter().at(size_t(m_art)).Hook) KoerImportHook(m_ktx.Mappe, QString::fromLatin1(hook));
}

} // namespace kvist
