/*
 * Edits the currency table, the base currency and the names of the document languages. The grid is
 * itself the working copy: visTabel fills it from a file, Tabel reads it back, and GemValutaer and
 * TjekKurser work on what Tabel returns. A rate still open in its cell editor is not in the grid
 * yet, so both first call afslutRedigering. Buttons, shortcuts and the grid's menu all lead to
 * NyValuta and SletValuta. Language names live in a list with a changed flag, and GemSprog writes
 * only when that flag is set.
 */
#include "shell/forms/frm_indstil_valuta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "foundation/files_texts.h"
#include "foundation/user_names.h"
#include "foundation/userdata.h"
#include "layouts/design_texts.h"
#include "layouts/forms/frm_tekster.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "sets/currency_texts.h"

namespace kvist {

namespace {

// The rate column takes digits and the decimal comma only.
class KursDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        // The base class chooses the editor, so its type is tested before use. The validator
        // belongs to the editor and goes with it.
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The pattern limits the characters, not the form: an empty text and "1,,5" both pass
            // while typing.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return w;
    }
};

QTableWidgetItem* laastCelle(const QString& tekst) {
    auto* item = new QTableWidgetItem(tekst);
    // Only the edit flag is removed; the cell can still be selected and become current, which the
    // click and menu handling depend on.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // Without a valid colour the cell keeps the grid's ordinary background.
    if (globals().LaastKolonneFarve.isValid()) item->setBackground(globals().LaastKolonneFarve);
    return item;
}

QTableWidgetItem* kursCelle(const QString& tekst) {
    auto* item = new QTableWidgetItem(tekst);
    // The same alignment as the editor's, so the number does not jump when editing starts.
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfrmIndstilValuta::TfrmIndstilValuta() : TfrmIndstilFane("tabValuta") {
    auto* hoved = new QVBoxLayout(this);
    auto* l = new QFormLayout;
    hoved->addLayout(l);
    cmbBasisValuta = navngiv(new QComboBox, "cmbBasisValuta");
    // The base currency may be a code the table lacks, so free text is allowed; NoInsert keeps
    // what is typed from becoming a new item.
    cmbBasisValuta->setEditable(true);
    cmbBasisValuta->setInsertPolicy(QComboBox::NoInsert);
    l->addRow(QStringLiteral("&Basisvaluta:"), cmbBasisValuta);

    // The currency table: name and code locked, the rate typed.
    auto* valutaLabel = new QLabel(QStringLiteral("&Valutakurser:"));
    hoved->addWidget(valutaLabel);
    auto* valutaRaekke = new QHBoxLayout;
    hoved->addLayout(valutaRaekke, 1);
    isgValuta = navngiv(new QTableWidget(0, 3), "isgValuta");
    valutaLabel->setBuddy(isgValuta);
    isgValuta->setHorizontalHeaderLabels({QStringLiteral(" Valuta"), QStringLiteral(" ISO"), QStringLiteral(" Kurs")});
    // The titles stand at the left of their columns; their leading blank is the margin.
    isgValuta->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    isgValuta->verticalHeader()->hide();
    isgValuta->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers include the change of current cell, so a rate opens for typing as soon as it
    // becomes current. The locked cells lack the edit flag and open no editor.
    isgValuta->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // A view does not take ownership of its delegate, so the grid is given as its parent.
    isgValuta->setItemDelegateForColumn(2, new KursDelegat(isgValuta));
    isgValuta->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    isgValuta->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    isgValuta->setColumnWidth(1, 40);
    isgValuta->setColumnWidth(2, 60);
    // Mouse presses go to the viewport and not to the table widget, so the filter has to sit
    // there; eventFilter compares with the same object.
    isgValuta->viewport()->installEventFilter(this);
    valutaRaekke->addWidget(isgValuta, 1);
    // A click on the name or the code puts the cursor in the rate.
    connect(isgValuta, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col < 2) isgValuta->setCurrentCell(row, 2);
    });

    auto* knapper = new QVBoxLayout;
    valutaRaekke->addLayout(knapper);
    btnTilfoej = navngiv(new QPushButton(QStringLiteral("&Tilføj...")), "btnTilfoej");
    btnIndsaet = navngiv(new QPushButton(QStringLiteral("&Indsæt...")), "btnIndsaet");
    btnSlet = navngiv(new QPushButton(QStringLiteral("&Slet")), "btnSlet");
    for (QPushButton* b : {btnTilfoej, btnIndsaet, btnSlet})
        knapper->addWidget(b);
    knapper->addStretch(1);
    connect(btnTilfoej, &QPushButton::clicked, this, [this] { NyValuta(false); });
    connect(btnIndsaet, &QPushButton::clicked, this, [this] { NyValuta(true); });
    connect(btnSlet, &QPushButton::clicked, this, [this] { SletValuta(); });

    // The same from the keyboard and the grid's menu.
    const auto handling = [this](const char* navn, const QString& tekst, const QKeySequence& tast) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        a->setShortcut(tast);
        // The shortcuts work while the focus is in the tab or in a widget inside it. For that the
        // action must also be added to the tab, as the next line does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    actTilfoej = handling("actTilfoej", QStringLiteral("&Tilføj..."), QKeySequence(QStringLiteral("Ctrl+L")));
    actIndsaet = handling("actIndsaet", QStringLiteral("Indsæt..."), QKeySequence(Qt::Key_Insert));
    actSlet = handling("actSlet", QStringLiteral("Slet"), QKeySequence(Qt::Key_F4));
    connect(actTilfoej, &QAction::triggered, this, [this] { NyValuta(false); });
    connect(actIndsaet, &QAction::triggered, this, [this] { NyValuta(true); });
    connect(actSlet, &QAction::triggered, this, [this] { SletValuta(); });
    popValuta = new QMenu(isgValuta);
    popValuta->setObjectName(QStringLiteral("popValuta"));
    popValuta->addActions({actTilfoej, actIndsaet, actSlet});
    isgValuta->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a grid the requested point is in viewport coordinates, so the viewport maps it. Mapping
    // from the table itself would shift the menu by the header.
    connect(isgValuta, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popValuta->popup(isgValuta->viewport()->mapToGlobal(p)); });

    // The document languages.
    auto* sprogLabel = new QLabel(QStringLiteral("Sp&rog:"));
    hoved->addWidget(sprogLabel);
    auto* sprogRaekke = new QHBoxLayout;
    hoved->addLayout(sprogRaekke);
    lbSprog = navngiv(new QListWidget, "lbSprog");
    sprogLabel->setBuddy(lbSprog);
    sprogRaekke->addWidget(lbSprog, 1);
    btnUdskift = navngiv(new QPushButton(QStringLiteral("&Udskift...")), "btnUdskift");
    // The label and column texts of every language, in the texts editor.
    btnOversaet = navngiv(new QPushButton(QStringLiteral("Ov&ersæt...")), "btnOversaet");
    popOversaet = new QMenu(btnOversaet);
    popOversaet->setObjectName(QStringLiteral("popOversaet"));
    // The mode is copied into the handler, which runs long after this function has returned.
    const auto oversaet = [this](const char* navn, const QString& tekst, TTeksterTilstand tilstand) {
        QAction* a = popOversaet->addAction(tekst);
        a->setObjectName(QString::fromLatin1(navn));
        connect(a, &QAction::triggered, this, [this, tilstand] { VisTekster(tilstand, false, this); });
    };
    oversaet("popFormularetiketter", QStringLiteral("Formularetiketter..."), TTeksterTilstand::Etiketter);
    oversaet("popVarekolonner", txt::KolonnetitlerFaktura(), TTeksterTilstand::Varekolonner);
    oversaet("popKontoudtogkolonner", txt::KolonnetitlerKontoudtog(),
             TTeksterTilstand::Kontoudtogkolonner);
    // The point (0, height) is the button's lower left corner, so the menu opens right under it.
    connect(btnOversaet, &QPushButton::clicked, this,
            [this] { popOversaet->popup(btnOversaet->mapToGlobal(QPoint(0, btnOversaet->height()))); });
    auto* sprogKnapper = new QVBoxLayout;
    sprogKnapper->addWidget(btnUdskift);
    sprogKnapper->addWidget(btnOversaet);
    sprogKnapper->addStretch(1);
    sprogRaekke->addLayout(sprogKnapper);
    // What replacing a language does to the documents already made.
    auto* sprogNote = navngiv(new QLabel(QStringLiteral("Bemærk! Hvis du udskifter et sprog, vil sproget også blive "
                                                        "ændret i allerede oprettede bilag.")),
                              "lblSprogNote");
    sprogNote->setWordWrap(true);
    hoved->addWidget(sprogNote);
    connect(btnUdskift, &QPushButton::clicked, this, [this] { UdskiftSprog(); });
    connect(lbSprog, &QListWidget::itemDoubleClicked, this, [this] { UdskiftSprog(); });
    // F2 in the list renames, as in the program's other lists.
    auto* actUdskift = new QAction(btnUdskift->text(), lbSprog);
    actUdskift->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 renames only while the list itself has the focus, so the key stays free elsewhere in the
    // tab.
    actUdskift->setShortcutContext(Qt::WidgetShortcut);
    lbSprog->addAction(actUdskift);
    connect(actUdskift, &QAction::triggered, this, [this] { UdskiftSprog(); });

    // The tab is not visible yet, so a read error is only noted in m_indlaesFejl here, and
    // showEvent reports it.
    IndlaesValutaer();
    IndlaesSprog();
}

QString TfrmIndstilValuta::Basisvaluta() const {
    return cmbBasisValuta->currentText();
}

void TfrmIndstilValuta::SaetBasisvaluta(const QString& kode) {
    cmbBasisValuta->setCurrentText(kode);
}

// A code missing from the list is added first, then the list is sorted, and the code is chosen
// last because sorting moves the items. With EUR and USD listed, "DKK" is added and ends up first.
void TfrmIndstilValuta::IndlaesBasisvaluta(const QString& kode) {
    if (cmbBasisValuta->findText(kode) < 0) cmbBasisValuta->addItem(kode);
    cmbBasisValuta->model()->sort(0);
    cmbBasisValuta->setCurrentText(kode);
}

QWidget* TfrmIndstilValuta::Felt() const {
    return cmbBasisValuta;
}

// ---- The currency table ------------------------------------------------------------------------

void TfrmIndstilValuta::visTabel(const TValutatabel& t) {
    // Going through zero rows discards the old cells, so nothing of an earlier table remains.
    isgValuta->setRowCount(0);
    isgValuta->setRowCount(int(t.raekker.size()));
    for (int r = 0; r < int(t.raekker.size()); ++r) {
        const TValuta& v = t.raekker[size_t(r)];
        isgValuta->setItem(r, 0, laastCelle(v.navn));
        isgValuta->setItem(r, 1, laastCelle(v.iso));
        isgValuta->setItem(r, 2, kursCelle(v.kurs));
    }
    // The current cell starts in the first rate, as the other two columns are locked.
    if (isgValuta->rowCount() > 0) isgValuta->setCurrentCell(0, 2);
}

void TfrmIndstilValuta::IndlaesValutaer() {
    TValutatabel t;
    // A failed read does not stop the loading: the grid and the list are filled with whatever t
    // holds.
    m_indlaesFejl = !t.Laes(ValutaFil());
    visTabel(t);
    // The chosen code is saved before clear() wipes it, and is put back below even when the newly
    // read table lacks it.
    const QString basis = cmbBasisValuta->currentText();
    cmbBasisValuta->clear();
    // Rows without a code are left out, and a code on several rows is listed once.
    for (const TValuta& v : t.raekker)
        if (!v.iso.isEmpty() && cmbBasisValuta->findText(v.iso) < 0) cmbBasisValuta->addItem(v.iso);
    if (!basis.isEmpty()) IndlaesBasisvaluta(basis);
    // A visible tab gets no new show event, so the error has to be reported here.
    if (m_indlaesFejl && isVisible()) VisIndlaesFejl();
}

void TfrmIndstilValuta::VisIndlaesFejl() {
    if (!m_indlaesFejl) return;
    // Cleared before the message opens, so that a show event arriving meanwhile does not report
    // the same failure again.
    m_indlaesFejl = false;
    VisBesked(TValutatabel::IndlaesFejltekst(), txt::Fejl(), MB_OK | MB_ICONWARNING);
}

void TfrmIndstilValuta::showEvent(QShowEvent* e) {
    TfrmIndstilFane::showEvent(e);
    VisIndlaesFejl();
}

// Rows come in grid order, and a cell without an item counts as empty text. Text still in an open
// editor is not seen here.
TValutatabel TfrmIndstilValuta::Tabel() const {
    TValutatabel t;
    const auto celle = [this](int r, int c) {
        const QTableWidgetItem* i = isgValuta->item(r, c);
        return i ? i->text() : QString();
    };
    for (int r = 0; r < isgValuta->rowCount(); ++r)
        t.raekker.push_back({celle(r, 0), celle(r, 1), celle(r, 2)});
    return t;
}

bool TfrmIndstilValuta::GemValutaer() {
    // A rate being typed counts: the editor hands its text to the grid when it loses the focus.
    afslutRedigering();
    // Reading goes through ValutaFil(), writing through BrugerValutaFil(). On failure the focus
    // returns to the grid, and false tells the caller that nothing should be taken as stored.
    if (!Tabel().Gem(BrugerValutaFil(), AktivBeskedSvarer())) {
        isgValuta->setFocus();
        return false;
    }
    return true;
}

void TfrmIndstilValuta::afslutRedigering() {
    // An open editor hands its text to the grid when it loses the focus.
    QWidget* f = QApplication::focusWidget();
    // The focus moves only when a widget inside the grid has it; focus elsewhere, for instance on
    // a button, is left alone.
    if (f && f != isgValuta && isgValuta->isAncestorOf(f)) isgValuta->setFocus();
}

bool TfrmIndstilValuta::TjekKurser() {
    afslutRedigering();
    // The check answers with a message text, and an empty one means that the rates passed.
    const QString fejl = Tabel().TjekKurser();
    if (fejl.isEmpty()) return true;
    VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
    isgValuta->setFocus();
    return false;
}

// Asks for name and code, and touches the grid only after every check has passed, so a cancel or a
// refused entry leaves the table unchanged. foran says whether a new row goes before the current
// one or to the end.
void TfrmIndstilValuta::NyValuta(bool foran) {
    BeskedSvarer& svarer = AktivBeskedSvarer();
    QString navn;
    if (!svarer.IndBoks(txt::NyValuta(), txt::NavnPrompt(), txt::OK(), txt::Annuller(), navn)) return;
    // The name goes into "valuta.dat" (Windows-1252).
    if (const QString fejl = FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {txt::Navn()}), navn); !fejl.isEmpty()) {
        svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONWARNING);
        return;
    }
    QString kode;
    if (!svarer.IndBoks(txt::NyValuta(), txt::IsoKodePrompt(), txt::OK(), txt::Annuller(), kode)) return;
    // The length is tested before the letters, so "EU" gets the message on length, while "E1R"
    // gets the one that names the character.
    if (kode.size() != 3) {
        svarer.Besked(txt::IsoKodeTreTegn(), txt::Fejl(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Three letters: the rates are looked up by them, and the items' currencies are read as such.
    for (const QChar c : kode)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) {
            svarer.Besked(txt::Udfyld(txt::IsoKodeBogstaver(), {VistTegn(c)}), txt::Fejl(), MB_OK | MB_ICONWARNING);
            return;
        }
    // A code the table has, whatever its letter case, is one row: replacing it is asked.
    int r = -1;
    // The search stops at the first match: "eur" finds a row with "EUR".
    for (int i = 0; i < isgValuta->rowCount() && r < 0; ++i)
        if (isgValuta->item(i, 1) && isgValuta->item(i, 1)->text().compare(kode, Qt::CaseInsensitive) == 0) r = i;
    if (r >= 0) {
        const QString findes = isgValuta->item(r, 1)->text();
        const QString navnFindes = isgValuta->item(r, 0) ? isgValuta->item(r, 0)->text() : QString();
        // No is the default button, so a hasty Enter keeps the existing row. After a yes, the
        // name, the code and the rate of that row are all replaced.
        if (svarer.Besked(txt::Udfyld(txt::ValutaFindesAllerede(), {findes, navnFindes}), txt::NyValuta(),
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
    } else {
        // With five rows and row 2 current, inserting before puts the new currency at row 2 and
        // moves the old one to 3; otherwise it becomes row 5. Without a current row both ways end
        // at the bottom.
        r = isgValuta->rowCount();
        if (foran && isgValuta->currentRow() >= 0) r = isgValuta->currentRow();
        isgValuta->insertRow(r);
    }
    isgValuta->setItem(r, 0, laastCelle(navn));
    // Codes are put in the grid in capitals, however they were typed.
    isgValuta->setItem(r, 1, laastCelle(kode.toUpper()));
    // A new or replaced currency starts at the rate 100, and the cursor is then placed there so it
    // can be typed over.
    isgValuta->setItem(r, 2, kursCelle(QStringLiteral("100")));
    fokuserKurs(r);
}

void TfrmIndstilValuta::fokuserKurs(int r) {
    // The grid takes the focus before its cell changes: the cell's editor opens on the change and
    // must keep the focus, or the keys typed next land in the grid, which looks them up instead.
    isgValuta->setFocus();
    isgValuta->setCurrentCell(r, 2);
}

void TfrmIndstilValuta::SletValuta() {
    const int r = isgValuta->currentRow();
    // Without a current row there is nothing to delete, and no question is asked.
    if (r < 0) return;
    const QString navn = isgValuta->item(r, 0) ? isgValuta->item(r, 0)->text() : QString();
    if (VisBesked(txt::Udfyld(txt::SletNavn(), {txt::Slet(), navn}), txt::SletLinje(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    // Focused first, so the editor of the cell that becomes current keeps the focus.
    isgValuta->setFocus();
    // The last row is emptied and not removed, so the grid keeps a line to stand on. Tabel then
    // returns one row of three empty texts.
    if (isgValuta->rowCount() == 1) {
        isgValuta->setItem(0, 0, laastCelle(QString()));
        isgValuta->setItem(0, 1, laastCelle(QString()));
        isgValuta->setItem(0, 2, kursCelle(QString()));
    } else {
        isgValuta->removeRow(r);
    }
}

bool TfrmIndstilValuta::eventFilter(QObject* o, QEvent* e) {
    // A right click first selects the cell under the mouse.
    if (o == isgValuta->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            // The event was sent to the viewport, so its position fits indexAt as it is. Below the
            // last row the index is invalid, and the current cell stays.
            const QModelIndex i = isgValuta->indexAt(m->position().toPoint());
            if (i.isValid()) isgValuta->setCurrentCell(i.row(), i.column());
        }
    }
    // The press is passed on and not swallowed, so the grid still handles the click itself. The
    // selection made above means that the menu's commands act on the row clicked.
    return TfrmIndstilFane::eventFilter(o, e);
}

// ---- Languages ---------------------------------------------------------------------------------

void TfrmIndstilValuta::IndlaesSprog() {
    lbSprog->clear();
    // The languages are stored as one comma text, whose order becomes the order of the list.
    lbSprog->addItems(LeesKommatekst(HentSprogliste(EtiketFil())));
    if (lbSprog->count() > 0) lbSprog->setCurrentRow(0);
    // The list now equals the file, so GemSprog has nothing to write until a name is replaced.
    m_sprogAendret = false;
}

// Gives the names as they stand in the list, replacements not yet saved included, in list order.
QStringList TfrmIndstilValuta::Sprognavne() const {
    QStringList navne;
    for (int i = 0; i < lbSprog->count(); ++i)
        navne << lbSprog->item(i)->text();
    return navne;
}

// Replaces the name in place, so the language keeps its position. The prompt starts with the old
// name; cancelling leaves both the name and the flag alone, while accepting sets the flag even if
// the text is the same.
void TfrmIndstilValuta::UdskiftSprog() {
    QListWidgetItem* item = lbSprog->currentItem();
    if (!item) return;
    QString navn = item->text();
    if (!AktivBeskedSvarer().IndBoks(txt::UdskiftSprog(), txt::SprogPrompt(), txt::OK(), txt::Annuller(), navn))
        return;
    item->setText(navn);
    m_sprogAendret = true;
}

bool TfrmIndstilValuta::GemSprog() {
    if (!m_sprogAendret) return true;
    QStringList navne;
    for (int i = 0; i < lbSprog->count(); ++i)
        navne << lbSprog->item(i)->text();
    try {
        // The names are joined again in the form IndlaesSprog splits. The list is passed with both
        // the label file that was read and the user's own.
        GemSprogliste(SkrivKommatekst(navne), EtiketFil(), BrugerEtiketFil());
    } catch (const KvistError& e) {
        // A KvistError becomes a message and the result false. The flag stays set, so the next
        // call tries to write again.
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_sprogAendret = false;
    return true;
}

} // namespace kvist
