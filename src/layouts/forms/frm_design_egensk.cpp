/*
 * Binds a set of controls to one design at a time. Forbered keeps a copy of the design, holds a
 * pointer to it and lets fraDesign fill the controls; after that each bound control runs
 * tilDesign, which writes all bound values back and calls the change hook. Afslut either adds the
 * document kind and the picture size or restores the copy, and then lets go of the design. The
 * flag m_fylder is shared by these steps: while it is set, control signals come from filling and
 * must not reach the design.
 */
#include "layouts/forms/frm_design_egensk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "cards_items/cards_texts.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "layouts/design_texts.h"
#include "layouts/layouts_texts.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/gui/printer_setup.h"

namespace kvist {

namespace {

// Parts a bin line into name and code: "Bakke 2 : Code= 7" gives the item "Bakke 2" and the code
// "7".
const QString kEgenskBakkeSkel = QStringLiteral(" : Code= ");

// The kinds that never repeat their design on following pages.
QCheckBox* egenskCheck(const QString& tekst, const char* navn, QWidget* parent) {
    return navngiv(new QCheckBox(tekst, parent), navn);
}

QComboBox* egenskListe(const char* navn, QWidget* parent) {
    return navngiv(new QComboBox(parent), navn);
}

QSpinBox* egenskSpin(const char* navn, int maks, QWidget* parent) {
    auto* s = navngiv(new QSpinBox(parent), navn);
    s->setRange(0, maks);
    return s;
}

// Field index of picture slot 0 to 2, or -1 for any other slot. A result of 0 or more therefore
// also tells the callers that the slot number may index d.grafik.
int egenskGrafikFelt(TDesignerTilstand tilstand, int grafik) {
    static const char* const noegler[] = {"Grafik", "Grafik2", "Grafik3"};
    return grafik >= 0 && grafik < 3 ? FeltIndeks(tilstand, QLatin1String(noegler[grafik])) : -1;
}

} // namespace

// The functions ask the print system when they are called, not when the source is made.
TPrinterKilde SystemetsPrintere() {
    TPrinterKilde k;
    k.printere = [] { return PrinterNavne(); };
    k.aktuel = [] { return ProgramPrinter().printerName(); };
    k.bakker = [](const QString& navn) { return ListTrays(navn); };
    return k;
}

// The order matters: layout() is null until byg has made the main layout. SetFixedSize ties the
// window to the layout's size hint, so it follows when Forbered hides pages or fields, and the
// user cannot resize it.
TfrmDesignEgensk::TfrmDesignEgensk(QWidget* parent, TPrinterKilde printere)
    : QDialog(parent), m_printere(std::move(printere)) {
    setObjectName(QStringLiteral("frmDesignEgensk"));
    byg();
    SetFormFonts(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmDesignEgensk::byg() {
    auto* hoved = new QVBoxLayout(this);
    pgcEgenskaber = navngiv(new QTabWidget(this), "pgcEgenskaber");
    hoved->addWidget(pgcEgenskaber);

    // "Generelt".
    tabGenerelt = navngiv(new QWidget, "tabGenerelt");
    auto* gen = new QVBoxLayout(tabGenerelt);
    auto* typeLinje = new QFormLayout;
    cmbFormType = egenskListe("cmbFormType", tabGenerelt);
    typeLinje->addRow(new QLabel(txt::VisOgUdskrivSom(), tabGenerelt), cmbFormType);
    gen->addLayout(typeLinje);

    auto* grpPapir = navngiv(new QGroupBox(txt::DesignPapirGruppe(), tabGenerelt), "grpPapir");
    auto* papir = new QFormLayout(grpPapir);
    const auto medBuddy = [](const QString& tekst, QWidget* w, QWidget* ejer) {
        auto* l = new QLabel(tekst, ejer);
        l->setBuddy(w);
        return l;
    };
    cmbPapir = egenskListe("cmbPapir", grpPapir);
    // The item position is what a design stores as papir, so the items must stay in the order of
    // PapirStoerrelser.
    for (int i = 0; i < AntalPapirStoerrelser; ++i)
        cmbPapir->addItem(txt::Udfyld(txt::PapirMedMaal(), {PapirNavne().at(i),
                                                            QString::number(PapirStoerrelser[size_t(i)].bredde),
                                                            QString::number(PapirStoerrelser[size_t(i)].hoejde)}));
    papir->addRow(medBuddy(txt::Papirstoerrelse(), cmbPapir, grpPapir), cmbPapir);
    cmbRetning = egenskListe("cmbRetning", grpPapir);
    cmbRetning->addItems({txt::Staaende(), txt::Liggende()});
    papir->addRow(medBuddy(txt::Papirretning(), cmbRetning, grpPapir), cmbRetning);
    cmbPrinter = egenskListe("cmbPrinter", grpPapir);
    papir->addRow(medBuddy(txt::PrinterPrompt(), cmbPrinter, grpPapir), cmbPrinter);
    cmbTray = egenskListe("cmbTray", grpPapir);
    papir->addRow(medBuddy(txt::BakkePrompt(), cmbTray, grpPapir), cmbTray);
    chkGentagDesign = egenskCheck(txt::GentagDesign(), "chkGentagDesign", grpPapir);
    papir->addRow(chkGentagDesign);
    gen->addWidget(grpPapir);

    auto* grpOps = navngiv(new QGroupBox(txt::DesignOpsaetning(), tabGenerelt), "grpOpsaetning");
    auto* ops = new QGridLayout(grpOps);
    txtHM = egenskSpin("txtHM", 500, grpOps);
    lblHM = medBuddy(txt::HoejremarginMm(), txtHM, grpOps);
    ops->addWidget(lblHM, 0, 0);
    ops->addWidget(txtHM, 0, 1);
    txtIP = egenskSpin("txtIP", 10000, grpOps);
    lblIP = medBuddy(txt::GrafikstoerrelseProcent(), txtIP, grpOps);
    ops->addWidget(lblIP, 1, 0);
    ops->addWidget(txtIP, 1, 1);
    gen->addWidget(grpOps);
    gen->addStretch(1);
    pgcEgenskaber->addTab(tabGenerelt, txt::DesignGenerelt());

    // "Vareliste".
    tabVareliste = navngiv(new QWidget, "tabVareliste");
    auto* vare = new QVBoxLayout(tabVareliste);
    auto* grpKol = navngiv(new QGroupBox(txt::DesignKolonner(), tabVareliste), "grpKolonner");
    auto* kol = new QGridLayout(grpKol);
    chkVarenr = egenskCheck(txt::Varenummer(), "chkVarenr", grpKol);
    chkLocation = egenskCheck(txt::Placering(), "chkLocation", grpKol);
    chkQuantity = egenskCheck(txt::Antal(), "chkQuantity", grpKol);
    chkUnit = egenskCheck(txt::Enhed(), "chkUnit", grpKol);
    chkPris = egenskCheck(txt::Pris(), "chkPris", grpKol);
    chkRabat = egenskCheck(txt::Rabat(), "chkRabat", grpKol);
    chkMoms = egenskCheck(txt::Moms(), "chkMoms", grpKol);
    chkBeloeb = egenskCheck(txt::Beloeb(), "chkBeloeb", grpKol);
    const QCheckBox* kolonner[] = {chkVarenr, chkLocation, chkQuantity, chkUnit,
                                   chkPris,   chkRabat,    chkMoms,     chkBeloeb};
    // Fills two columns of four, downwards: index 5, chkRabat, lands in row 1, column 1.
    for (int i = 0; i < 8; ++i) kol->addWidget(const_cast<QCheckBox*>(kolonner[i]), i % 4, i / 4);
    cmbSortList = egenskListe("cmbSortList", grpKol);
    // The box is editable, but NoInsert keeps typed text from becoming an item, so the positions
    // still match the stored sort order.
    cmbSortList->setEditable(true);
    cmbSortList->setInsertPolicy(QComboBox::NoInsert);
    cmbSortList->addItems(SorteringsValg());
    auto* lblSort = new QLabel(txt::VaelgSortering(), grpKol);
    lblSort->setBuddy(cmbSortList);
    kol->addWidget(lblSort, 4, 0);
    kol->addWidget(cmbSortList, 4, 1);
    chkHideTextRows = egenskCheck(txt::SkjulTekstlinjer(), "chkHideTextRows", grpKol);
    kol->addWidget(chkHideTextRows, 5, 0, 1, 2);
    vare->addWidget(grpKol);
    auto* grpLayout = navngiv(new QGroupBox(txt::DesignLayout(), tabVareliste), "grpLayout");
    auto* lay = new QVBoxLayout(grpLayout);
    chkSammentaelling = egenskCheck(txt::SammentaellingNettoMomsBrutto(), "chkSammentaelling", grpLayout);
    chkKolonnetitler = egenskCheck(txt::KolonnetitlerTekst(), "chkKolonnetitler", grpLayout);
    chkLinjer = egenskCheck(txt::LinjerMellemTitelListeSum(), "chkLinjer", grpLayout);
    lay->addWidget(chkSammentaelling);
    lay->addWidget(chkKolonnetitler);
    lay->addWidget(chkLinjer);
    vare->addWidget(grpLayout);
    vare->addStretch(1);
    pgcEgenskaber->addTab(tabVareliste, txt::DesignVareliste());

    // "Betaling".
    tabBetaling = navngiv(new QWidget, "tabBetaling");
    auto* bet = new QVBoxLayout(tabBetaling);
    auto* grpOCR = navngiv(new QGroupBox(txt::OCRLinjeGruppe(), tabBetaling), "grpOCR");
    auto* ocr = new QFormLayout(grpOCR);
    cmbBetID = egenskListe("cmbBetID", grpOCR);
    cmbBetID->addItems(BetalingsIdValg());
    ocr->addRow(medBuddy(txt::BetalingsIdPrompt(), cmbBetID, grpOCR), cmbBetID);
    cmbBetKonto = egenskListe("cmbBetKonto", grpOCR);
    cmbBetKonto->addItems(BetalingsKontoValg());
    ocr->addRow(medBuddy(txt::BetalingskontoPrompt(), cmbBetKonto, grpOCR), cmbBetKonto);
    chkDecSep = egenskCheck(txt::ErstatDecimalseparator(), "chkDecSep", grpOCR);
    ocr->addRow(chkDecSep);
    bet->addWidget(grpOCR);
    bet->addStretch(1);
    pgcEgenskaber->addTab(tabBetaling, txt::DesignBetaling());

    hoved->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);

    // The printers are read once per dialog, before the signals are connected, so that filling the
    // list starts no handler.
    if (m_printere.printere) cmbPrinter->addItems(m_printere.printere());

    // Every control but the kind and the picture size is the design's state: a change goes into
    // the design at once.
    const auto aendring = [this] { tilDesign(); };
    // Takes in every check box made above. A new one is connected without further code, but it
    // must also be read in tilDesign and set in fraDesign.
    for (QCheckBox* c : findChildren<QCheckBox*>()) connect(c, &QCheckBox::toggled, this, aendring);
    for (QComboBox* c : {cmbPapir, cmbRetning, cmbTray, cmbBetID, cmbBetKonto})
        connect(c, &QComboBox::currentIndexChanged, this, aendring);
    connect(cmbSortList, &QComboBox::currentTextChanged, this, aendring);
    connect(txtHM, &QSpinBox::valueChanged, this, aendring);
    // The bins must be listed anew before tilDesign runs, or a bin code of the former printer
    // would be stored with the new one. After a change by the user no bin is chosen, so the
    // design's tray becomes empty.
    connect(cmbPrinter, &QComboBox::currentIndexChanged, this, [this] {
        if (m_fylder) return;
        listBakker();
        tilDesign();
    });
}

// From item 2 on, the kind is the item plus 4: item 2 gives 6 and item 12 gives 16. Afslut keeps
// the old kind when this returns -1.
int TfrmDesignEgensk::KindFraPunkt(int punkt) {
    if (punkt < 0) return -1;
    if (punkt == 0) return 0;
    if (punkt == 1) return 4;
    return punkt + 4;
}

// Kinds 4 and 5 share item 1, which KindFraPunkt turns back into 4. Kinds without an item give -1,
// which leaves the kind list with nothing selected.
int TfrmDesignEgensk::PunktFraKind(int kind) {
    if (kind == 0) return 0;
    if (kind == 4 || kind == 5) return 1;
    if (kind >= 6 && kind <= 16) return kind - 4;
    return -1;
}

void TfrmDesignEgensk::listBakker() {
    m_bakkekoder.clear();
    // The former flag value is restored at the end, since this also runs inside fraDesign and
    // TagPrinterOver, which need the flag to stay set afterwards.
    const bool var = m_fylder;
    m_fylder = true;
    cmbTray->clear();
    const QStringList bakker = m_printere.bakker && cmbPrinter->currentIndex() >= 0
                                   ? m_printere.bakker(cmbPrinter->currentText())
                                   : QStringList();
    for (const QString& b : bakker) {
        const qsizetype skel = b.indexOf(kEgenskBakkeSkel);
        // A line without the separator is left out of both the items and the codes, which keeps
        // the two lists parallel.
        if (skel < 0) continue;
        cmbTray->addItem(b.left(skel));
        m_bakkekoder << b.mid(skel + kEgenskBakkeSkel.size());
    }
    // No bin is chosen until the user or the layout chooses one.
    cmbTray->setCurrentIndex(-1);
    // The codes are counted, not the printers, so a printer without usable bins shows a disabled
    // list.
    cmbTray->setEnabled(!m_bakkekoder.isEmpty());
    m_fylder = var;
}

// An unknown name gives index -1, thus no printer and no bins. The bins are listed here explicitly
// because the callers have m_fylder set, and the printer's own handler then returns at once.
void TfrmDesignEgensk::fyldPrinter(const QString& navn) {
    cmbPrinter->setCurrentIndex(cmbPrinter->findText(navn, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    listBakker();
}

void TfrmDesignEgensk::vaelgDesignetsPrinter(const TDesign& d) {
    // The layout's printer when it is installed, else the one its old index names, else the
    // program's current printer; the bin by its code (none when the printer has no such bin).
    const bool navnFindes = !d.printerNavn.isEmpty() && cmbPrinter->findText(d.printerNavn) >= 0;
    // The old index is a position in the present printer list: with three printers, 2 is accepted
    // and 3 falls through to the current printer.
    const bool gammelIndeks = !navnFindes && d.gammelPrinterIndeks >= 0 && d.gammelPrinterIndeks < cmbPrinter->count();
    if (navnFindes)
        fyldPrinter(d.printerNavn);
    else if (gammelIndeks)
        fyldPrinter(cmbPrinter->itemText(d.gammelPrinterIndeks));
    else
        fyldPrinter(m_printere.aktuel ? m_printere.aktuel() : QString());
    // A bin code has meaning only for the printer it was stored with, so the fallback to the
    // current printer leaves no bin chosen. An unknown code gives -1, which also means none.
    if (navnFindes || gammelIndeks) cmbTray->setCurrentIndex(m_bakkekoder.indexOf(d.tray));
}

void TfrmDesignEgensk::printerTilDesign(TDesign& d) const {
    if (cmbPrinter->currentIndex() < 0) return; // no printer at all: the layout's names stay
    d.printerNavn = cmbPrinter->currentText();
    const int bakke = cmbTray->currentIndex();
    // No chosen bin is stored as an empty code.
    d.tray = bakke >= 0 && bakke < m_bakkekoder.size() ? m_bakkekoder.at(bakke) : QString();
}

void TfrmDesignEgensk::TagPrinterOver(TDesign& d) {
    // A layout with neither a name nor an old index is left untouched, which is how it keeps
    // following the current printer.
    if (d.printerNavn.isEmpty() && d.gammelPrinterIndeks < 0) return;
    if (m_d) return; // the dialog is showing a design: it owns the choice
    const bool var = m_fylder;
    m_fylder = true;
    // The choice is made in the dialog's own controls and read back from them, so an old index
    // becomes a printer name and an unknown bin code becomes empty. The flag keeps the printer's
    // handler from listing the bins a second time.
    vaelgDesignetsPrinter(d);
    printerTilDesign(d);
    m_fylder = var;
}

void TfrmDesignEgensk::fraDesign() {
    const TDesign& d = *m_d;
    // Each setter below may emit a change signal. Without the flag the first one would run
    // tilDesign and overwrite the design with controls that are not yet filled.
    m_fylder = true;
    // The clamp affects just what is shown; the design keeps its own number until the next
    // tilDesign writes the control's value back.
    cmbPapir->setCurrentIndex(std::clamp(d.papir, 0, AntalPapirStoerrelser - 1));
    cmbRetning->setCurrentIndex(d.retning == 1 ? 1 : 0);

    vaelgDesignetsPrinter(d);

    chkGentagDesign->setChecked(d.gentagDesign);
    // Hiding the box does not clear it: its value is still read by tilDesign.
    chkGentagDesign->setVisible(KanGentageDesign(d.bilagType));
    txtHM->setValue(d.hoejreMargin);
    chkVarenr->setChecked(d.vareNrKol);
    chkPris->setChecked(d.prisKol);
    chkRabat->setChecked(d.rabatKol);
    chkMoms->setChecked(d.momsKol);
    chkBeloeb->setChecked(d.beloebKol);
    chkUnit->setChecked(d.enhedKol);
    chkQuantity->setChecked(d.antalKol);
    chkLocation->setChecked(d.locationKol);
    cmbSortList->setCurrentIndex(std::clamp(d.sortering, 0, int(SorteringsValg().size()) - 1));
    chkHideTextRows->setChecked(d.hideTextRows);
    chkSammentaelling->setChecked(d.sum);
    chkKolonnetitler->setChecked(d.kolTitler);
    chkLinjer->setChecked(d.linier);
    cmbBetID->setCurrentIndex(std::clamp(d.betalingsId, 0, int(BetalingsIdValg().size()) - 1));
    cmbBetKonto->setCurrentIndex(std::clamp(d.betalingsKonto, 0, int(BetalingsKontoValg().size()) - 1));
    chkDecSep->setChecked(d.decSep);

    const int grafikFelt = egenskGrafikFelt(d.tilstand, m_visning.grafik);
    // The size can be edited only when the selected picture is placed on the design and its file
    // exists. With no picture slot the box shows 100, disabled.
    const bool grafik = grafikFelt >= 0 && size_t(grafikFelt) < d.felter.size() &&
                        d.felter[size_t(grafikFelt)].placeret &&
                        QFileInfo(d.grafik[size_t(m_visning.grafik)].sti).isFile();
    txtIP->setValue(grafikFelt >= 0 ? d.grafik[size_t(m_visning.grafik)].procent : 100);
    txtIP->setEnabled(grafik);
    lblIP->setEnabled(grafik);
    m_fylder = false;
}

void TfrmDesignEgensk::tilDesign() {
    // Stops signals that come from filling the controls and signals that arrive while no design is
    // attached.
    if (m_fylder || !m_d) return;
    TDesign& d = *m_d;
    d.papir = cmbPapir->currentIndex();
    d.retning = cmbRetning->currentIndex();
    // With no printer selected this leaves the design's printer and bin as they are.
    printerTilDesign(d);
    d.gentagDesign = chkGentagDesign->isChecked();
    d.hoejreMargin = txtHM->value();
    d.vareNrKol = chkVarenr->isChecked();
    d.prisKol = chkPris->isChecked();
    d.rabatKol = chkRabat->isChecked();
    d.momsKol = chkMoms->isChecked();
    d.beloebKol = chkBeloeb->isChecked();
    d.enhedKol = chkUnit->isChecked();
    d.antalKol = chkQuantity->isChecked();
    d.locationKol = chkLocation->isChecked();
    // A typed text that is none of the four orders keeps the order chosen before.
    const int sortering = int(SorteringsValg().indexOf(cmbSortList->currentText()));
    if (sortering >= 0) d.sortering = sortering;
    d.hideTextRows = chkHideTextRows->isChecked();
    d.sum = chkSammentaelling->isChecked();
    d.kolTitler = chkKolonnetitler->isChecked();
    d.linier = chkLinjer->isChecked();
    d.betalingsId = cmbBetID->currentIndex();
    d.betalingsKonto = cmbBetKonto->currentIndex();
    d.decSep = chkDecSep->isChecked();
    // Called last, so that the designer redraws from a design with every bound value in place.
    if (m_visning.aendret) m_visning.aendret();
}

void TfrmDesignEgensk::Forbered(TDesign& d, const TEgenskabsVisning& v) {
    // Detaches any former design first, so nothing done to the controls during the preparation can
    // be written into it.
    m_d = nullptr;
    m_visning = v;
    const bool formular = d.tilstand == TDesignerTilstand::Formular;
    // Item columns, payment line and right margin apply only in the form designer; for other
    // designs the first page is the only one left.
    pgcEgenskaber->setTabVisible(pgcEgenskaber->indexOf(tabVareliste), formular);
    pgcEgenskaber->setTabVisible(pgcEgenskaber->indexOf(tabBetaling), formular);
    lblHM->setVisible(formular);
    txtHM->setVisible(formular);

    m_fylder = true;
    cmbFormType->clear();
    if (formular) {
        cmbFormType->addItem(txt::Faktura());
        const QStringList& navne = FormularTypeNavne();
        // Item 0 stands in for the first two names, so the rest move down by one: navne.at(2)
        // becomes item 1, the one KindFraPunkt reads as kind 4.
        for (int i = 2; i < navne.size(); ++i) cmbFormType->addItem(navne.at(i));
        cmbFormType->setCurrentIndex(PunktFraKind(d.bilagType));
    } else {
        cmbFormType->addItem(txt::Etiketter());
        cmbFormType->setCurrentIndex(0);
    }
    m_fylder = false;

    // The copy must be taken before the design is attached, since it is what Cancel restores.
    m_gemt = d;
    // Only the address is kept, so the caller's design must live, and stay where it is, until
    // Afslut.
    m_d = &d;
    fraDesign();

    // A name that starts with "[" is shown whole; from other names the folder and the last suffix
    // are cut, so "design/a.b.c" is shown as "a.b".
    const bool pladsholder = d.filnavn.startsWith(u'[');
    setWindowTitle(txt::Udfyld(txt::EgenskaberFor(),
                               {pladsholder ? d.filnavn : QFileInfo(d.filnavn).completeBaseName()}));
    QWidget* sider[] = {nullptr, tabGenerelt, tabVareliste, tabBetaling};
    // Side 0 matches no page here and so keeps the current one. Pages 2 and 3 are ignored outside
    // the form designer, where their tabs are hidden.
    if (v.side >= 1 && v.side <= 3 && (formular || v.side == 1)) pgcEgenskaber->setCurrentWidget(sider[v.side]);
    // The page last shown may belong to a form and be hidden now; the first page is visible for
    // every design.
    if (!pgcEgenskaber->isTabVisible(pgcEgenskaber->currentIndex())) pgcEgenskaber->setCurrentWidget(tabGenerelt);
}

void TfrmDesignEgensk::Afslut(bool ok) {
    // A call without a prepared design, such as a second one, does nothing.
    if (!m_d) return;
    TDesign& d = *m_d;
    if (ok) {
        // Also runs the change hook, before the kind and the picture size below are set; after OK
        // the hook is not called again.
        tilDesign();
        if (d.tilstand == TDesignerTilstand::Formular) {
            const int kind = KindFraPunkt(cmbFormType->currentIndex());
            if (kind >= 0) d.bilagType = quint8(kind);
        }
        if (egenskGrafikFelt(d.tilstand, m_visning.grafik) >= 0)
            d.grafik[size_t(m_visning.grafik)].procent = txtIP->value();
    } else {
        // Puts the whole design back, including fields that have no control here.
        d = m_gemt;
    }
    m_d = nullptr;
    // The hook runs after the pointer is cleared, so a control signal it might cause no longer
    // reaches the restored design.
    if (!ok && m_visning.aendret) m_visning.aendret();
}

bool TfrmDesignEgensk::VisEgenskaber(TDesign& d, const TEgenskabsVisning& v) {
    Forbered(d, v);
    // Escape and the window's close button count as Cancel, since QDialog rejects on both.
    const bool ok = exec() == QDialog::Accepted;
    Afslut(ok);
    return ok;
}

// Each call makes a new dialog, so the printer list is read afresh and side 0 means the first
// page.
bool RedigerDesignEgenskaber(QWidget* parent, TDesign& d, const TEgenskabsVisning& v) {
    TfrmDesignEgensk dlg(parent);
    return dlg.VisEgenskaber(d, v);
}

} // namespace kvist
