/*
 * Builds the print dialog, fills it from layout files, stored settings and the caller's
 * environment, and stores the choices at OK. The constructor makes the fields for all print kinds,
 * Forbered loads them once the caller has set Art, Maal and Design, and btnOKClick checks and
 * saves. A change of layout goes through cmbDesignChange, which reads the layout and picks its
 * printer, then through anvendVisning, which works out m_visning and shows or hides the groups.
 * The current printer is shared state behind Printervalg: choosing one in the list or through a
 * layout changes it at once, before OK.
 */
#include "reports/forms/frm_uddlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "platform/gui/date_key.h"
#include "platform/gui/drawn_picture.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/line_end.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/print_dialog_texts.h"
#include "reports/printout_texts.h"
#include "foundation/paths.h"

namespace kvist {

namespace {

// The settings section shared by Forbered and btnOKClick; both must use the same section and keys,
// or a stored choice is not found at the next showing.
const QString kUdDlgStart = QStringLiteral("Start");

// Gives Forbered and btnOKClick the same path, so the list that is written is the one read back.
// Without a set folder the bare file name remains, which the system resolves against the current
// directory.
QString udDlgEtiketfil(const QString& saetMappe) {
    return saetMappe.isEmpty() ? QStringLiteral("etiketliste.dat") : FilIMappe(saetMappe, QStringLiteral("etiketliste.dat"));
}

// An address label: a white sheet with a folded-down corner and the address's three lines.
QIcon udDlgEtiketBillede() {
    // Drawn at the first label and kept, so a long list shares one picture.
    static const QIcon billede = TegnetBillede(false, [](QPainter& m) {
        const QColor blaa(0x30, 0x50, 0x90);
        m.setPen(Billedkant(blaa));
        m.setBrush(Qt::white);
        m.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(11.5, 3.5), QPointF(14.5, 6.5), QPointF(14.5, 12.5),
                                 QPointF(1.5, 12.5)}));
        m.drawLine(QPointF(11.5, 3.5), QPointF(11.5, 6.5));
        m.drawLine(QPointF(11.5, 6.5), QPointF(14.5, 6.5));
        m.setPen(QPen(blaa, 0.9));
        // The lines lie at y = 6, 8.2 and 10.4. The first is level with the folded corner, which
        // starts at x = 11.5, so it ends at 9.5; the two below the fold run to 12.5.
        for (int i = 0; i < 3; ++i)
            m.drawLine(QPointF(3.5, 6 + 2.2 * i), QPointF(i == 0 ? 9.5 : 12.5, 6 + 2.2 * i));
    });
    return billede;
}

// A label entry of the list: the label picture and the card's name, the card number attached.
void udDlgTilfoejEtiket(QListWidget* liste, const QString& navn, qint64 nr) {
    // Giving the list as parent both appends the entry and hands it over: the list deletes it.
    auto* i = new QListWidgetItem(udDlgEtiketBillede(), navn, liste);
    // The number, not the name, identifies the entry: btnOKClick writes this value to the label
    // file.
    i->setData(Qt::UserRole, nr);
}

} // namespace

// Hands out a reference to one static set, filled at the first call. A function replaced through
// it is replaced for every later caller, and the dialog tests each function before calling it, so
// one may be left unset.
TPrintervalg& Printervalg() {
    // The program's printer (globals(): name and paper source) through the printer set-up.
    static TPrintervalg valg = [] {
        TPrintervalg v;
        v.Printere = [] { return PrinterNavne(); };
        v.Aktuel = [] { return AktuelPrinterNavn(); };
        // The name is looked up first, so a false answer means that the current printer was not
        // touched. cmbDesignChange relies on this answer to tell that a layout's printer is
        // missing.
        v.Vaelg = [](const QString& navn) {
            if (!PrinterNavne().contains(navn)) return false;
            VaelgPrinter(navn);
            return true;
        };
        v.SaetTray = [](int tray) { SetTray(quint16(tray)); };
        v.Gendan = [] { GendanPrinterValg(); };
        v.Opsaet = [](int retning, int papirkode, int kopier, const QString& titel, const QFont& skrift) {
            // The order differs from Opsaet's own: the font comes before the title here.
            OpsaetPrinter(retning, papirkode, kopier, skrift, titel);
        };
        v.Indstil = [](const QString& printer, QWidget* parent) {
            // The settings window is opened by position, so the name is looked up at each call; a
            // printer that has gone from the list gives -1 and nothing opens.
            const int indeks = int(PrinterNavne().indexOf(printer));
            if (indeks >= 0) ShowPrinterProperties(indeks, parent);
        };
        return v;
    }();
    return valg;
}

// Creates every group whatever the print kind, because Art, Maal and Design are set only after
// construction; nothing here may read them. The environment is copied into m_miljoe, but its
// svarer is a bare pointer that must outlive the dialog.
TfrmUdDlg::TfrmUdDlg(const TUdDlgMiljoe& miljoe, QWidget* parent) : QDialog(parent), m_miljoe(miljoe) {
    setObjectName(QStringLiteral("frmUdDlg"));
    auto* l = new QVBoxLayout(this);

    auto* grpDesign = navngiv(new QGroupBox(QStringLiteral(" Vælg design ")), "grpDesign");
    auto* dl = new QGridLayout(grpDesign);
    cmbDesign = navngiv(new QComboBox, "cmbDesign");
    dl->addWidget(cmbDesign, 0, 0, 1, 2);
    lblPapirL = navngiv(new QLabel(QStringLiteral("Papirstørrelse:")), "lblPapirL");
    lblPapir = navngiv(new QLabel, "lblPapir");
    lblRetningL = navngiv(new QLabel(QStringLiteral("Papirretning:")), "lblRetningL");
    lblRetning = navngiv(new QLabel, "lblRetning");
    dl->addWidget(lblPapirL, 1, 0);
    dl->addWidget(lblPapir, 1, 1);
    dl->addWidget(lblRetningL, 2, 0);
    dl->addWidget(lblRetning, 2, 1);
    panEmailFormat = navngiv(new QWidget, "panEmailFormat");
    auto* el = new QHBoxLayout(panEmailFormat);
    el->setContentsMargins(0, 0, 0, 0);
    optPDF = navngiv(new QRadioButton(QStringLiteral("&PDF")), "optPDF");
    optRenTekst = navngiv(new QRadioButton(QStringLiteral("Ren &tekst")), "optRenTekst");
    el->addWidget(optPDF);
    el->addWidget(optRenTekst);
    dl->addWidget(panEmailFormat, 3, 0, 1, 2);
    l->addWidget(grpDesign);

    grpAntal = navngiv(new QGroupBox(QStringLiteral(" Antal ")), "grpAntal");
    auto* al = new QFormLayout(grpAntal);
    updKopier = navngiv(new QSpinBox, "updKopier");
    updKopier->setRange(1, 999);
    al->addRow(txt::AntalKopier(), updKopier);
    l->addWidget(grpAntal);

    // The group's padding blank does not stand before the comma.
    grpPrinter = navngiv(new QGroupBox(QStringLiteral(" Vælg printer") + QStringLiteral(", ") +
                                       txt::HoejreklikForPrinterindstillinger()),
                         "grpPrinter");
    auto* pl = new QVBoxLayout(grpPrinter);
    lwPrinter = navngiv(new QListWidget, "lwPrinter");
    lwPrinter->setContextMenuPolicy(Qt::ActionsContextMenu);
    popIndstilPrinter = new QAction(txt::IndstilPrinter(), lwPrinter);
    popIndstilPrinter->setObjectName(QStringLiteral("popIndstilPrinter"));
    // Whether the pop-up item is offered is settled here, so a replaced Printervalg set must be in
    // place before the dialog is constructed.
    if (Printervalg().Indstil) lwPrinter->addAction(popIndstilPrinter);
    pl->addWidget(lwPrinter);
    chkEmail = navngiv(new QCheckBox(QStringLiteral("&Udskriv til e-mail")), "chkEmail");
    pl->addWidget(chkEmail);
    l->addWidget(grpPrinter);

    grpEtiketter = navngiv(new QGroupBox(QStringLiteral(" Etiketter ")), "grpEtiketter");
    auto* etl = new QGridLayout(grpEtiketter);
    lbEtiketter = navngiv(new QListWidget, "lbEtiketter");
    lbEtiketter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnTilfoej = knap(QStringLiteral("Tilføj..."), "btnTilfoej", this);
    btnSlet = knap(QStringLiteral("Slet"), "btnSlet", this);
    lblAntal = navngiv(new QLabel, "lblAntal");
    chkTomme = navngiv(new QCheckBox(QStringLiteral("Tomme:")), "chkTomme");
    updAntalTomme = navngiv(new QSpinBox, "updAntalTomme");
    updAntalTomme->setRange(0, 999);
    etl->addWidget(lbEtiketter, 0, 0, 4, 1);
    etl->addWidget(btnTilfoej, 0, 1);
    etl->addWidget(btnSlet, 1, 1);
    etl->addWidget(lblAntal, 4, 0);
    etl->addWidget(chkTomme, 2, 1);
    etl->addWidget(updAntalTomme, 3, 1);
    // Without a card picker there is nothing to add from; the stored labels can still be listed
    // and deleted.
    btnTilfoej->setVisible(bool(m_miljoe.VaelgKort));
    l->addWidget(grpEtiketter);

    grpSprog = navngiv(new QGroupBox(QStringLiteral(" Sprog ")), "grpSprog");
    auto* sl = new QFormLayout(grpSprog);
    cmbSprog = navngiv(new QComboBox, "cmbSprog");
    cmbCustomerCurrencies = navngiv(new QComboBox, "cmbCustomerCurrencies");
    sl->addRow(QStringLiteral("&Sprog:"), cmbSprog);
    sl->addRow(QStringLiteral("&Valuta:"), cmbCustomerCurrencies);
    l->addWidget(grpSprog);

    grpBetaling = navngiv(new QGroupBox(QStringLiteral(" Betaling ")), "grpBetaling");
    auto* bl = new QGridLayout(grpBetaling);
    // One validator, owned by the dialog, serves the amount, fee and interest fields. It limits
    // typing to digits, dots and commas but not their order or number, so "1,,2" passes; the
    // amount and the fee get their form from FormaterBeloebsfelt.
    const auto* beloebstegn = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this);
    txtBeloeb = navngiv(new QLineEdit, "txtBeloeb");
    txtBeloeb->setValidator(beloebstegn);
    chkBilagsSaldo = navngiv(new QCheckBox(QStringLiteral("Ind&sæt bilagssaldo")), "chkBilagsSaldo");
    // Ticked before the signals are connected, so indsaetBoksene does not run yet; the last step
    // of Forbered puts the tick into effect.
    chkBilagsSaldo->setChecked(true);
    dtpBetDato = navngiv(new QDateEdit(QDate::currentDate()), "dtpBetDato");
    dtpBetDato->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    dtpBetDato->setCalendarPopup(true);
    InstallerDatoGenvej(dtpBetDato);
    chkBilagsForfDato = navngiv(new QCheckBox(QStringLiteral("I&ndsæt bilagsforfaldsdato")), "chkBilagsForfDato");
    chkBilagsForfDato->setChecked(true);
    auto* lblBeloeb = new QLabel(QStringLiteral("&Beløb:"));
    lblBeloeb->setBuddy(txtBeloeb);
    auto* lblDato = new QLabel(QStringLiteral("Betalings&dato:"));
    lblDato->setBuddy(dtpBetDato);
    bl->addWidget(lblBeloeb, 0, 0);
    bl->addWidget(txtBeloeb, 0, 1);
    bl->addWidget(chkBilagsSaldo, 0, 2);
    bl->addWidget(lblDato, 1, 0);
    bl->addWidget(dtpBetDato, 1, 1);
    bl->addWidget(chkBilagsForfDato, 1, 2);
    // The labels follow their fields.
    lblBeloeb->setObjectName(QStringLiteral("lblBeloeb"));
    // anvendVisning finds the two labels by these object names, as no member points to them. A
    // name changed here must be changed there too.
    lblDato->setObjectName(QStringLiteral("lblBetDato"));
    panGebyr = navngiv(new QWidget, "panGebyr");
    auto* gl = new QGridLayout(panGebyr);
    gl->setContentsMargins(0, 0, 0, 0);
    txtGebyr = navngiv(new QLineEdit, "txtGebyr");
    txtGebyr->setValidator(beloebstegn);
    txtGebyr->setMaxLength(15);
    txtMorarente = navngiv(new QLineEdit, "txtMorarente");
    txtMorarente->setValidator(beloebstegn);
    txtMorarente->setMaxLength(15);
    auto* lblGebyr = new QLabel(QStringLiteral("&Rykkergebyrer:"));
    lblGebyr->setBuddy(txtGebyr);
    auto* lblRente = new QLabel(QStringLiteral("&Morarente:"));
    lblRente->setBuddy(txtMorarente);
    gl->addWidget(lblGebyr, 0, 0);
    gl->addWidget(txtGebyr, 0, 1);
    gl->addWidget(lblRente, 1, 0);
    gl->addWidget(txtMorarente, 1, 1);
    gl->addWidget(new QLabel(txt::PctPaFraForfaldsdato()), 1, 2);
    bl->addWidget(panGebyr, 2, 0, 1, 3);
    l->addWidget(grpBetaling);

    grpPDF = navngiv(new QGroupBox(QStringLiteral(" PDF ")), "grpPDF");
    auto* fl = new QGridLayout(grpPDF);
    txtPDFMappe = navngiv(new QLineEdit, "txtPDFMappe");
    txtPDFMappe->setReadOnly(true);
    // A long path shows the folder itself, its end.
    VisEndenUdenFokus(txtPDFMappe);
    btnPDFMappe = knap(QStringLiteral("V&ælg..."), "btnPDFMappe", this);
    chkAabnPDF = navngiv(new QCheckBox(QStringLiteral("&Åbn PDF-fil i associeret program")), "chkAabnPDF");
    fl->addWidget(new QLabel(QStringLiteral("Placering:")), 0, 0);
    fl->addWidget(txtPDFMappe, 0, 1);
    fl->addWidget(btnPDFMappe, 0, 2);
    fl->addWidget(chkAabnPDF, 1, 0, 1, 3);
    l->addWidget(grpPDF);

    l->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller));

    SetFormFonts(this);

    // The printers, the current one selected.
    const QString aktuel = Printervalg().Aktuel ? Printervalg().Aktuel() : QString();
    for (const QString& p : Printervalg().Printere ? Printervalg().Printere() : QStringList()) {
        auto* i = new QListWidgetItem(style()->standardIcon(QStyle::SP_ComputerIcon), p, lwPrinter);
        // No signal is connected to the list yet, so this selection has no effect on the printer
        // by itself; the call that ends the constructor makes up for it.
        if (p == aktuel) lwPrinter->setCurrentItem(i);
    }

    VaelgMappe = [](QWidget* ejer, const QString& start) {
        // The qualified name is needed: inside the class plain VaelgMappe means the member being
        // assigned, not the folder function.
        return kvist::VaelgMappe(ejer, QStringLiteral("Vælg mappe til PDF-filer"), start);
    };

    connect(cmbDesign, &QComboBox::currentIndexChanged, this, [this] {
        // Until Forbered has set m_forberedt, changes in the list are ignored; otherwise a layout
        // would be read, and perhaps a message shown, while the list is still being filled.
        if (m_forberedt) cmbDesignChange();
    });
    connect(chkBilagsSaldo, &QCheckBox::toggled, this, [this] { indsaetBoksene(); });
    connect(chkBilagsForfDato, &QCheckBox::toggled, this, [this] { indsaetBoksene(); });
    connect(chkEmail, &QCheckBox::toggled, this, [this] { anvendVisning(); });
    // The two radio buttons exclude each other, so listening to one of them catches both choices.
    connect(optPDF, &QRadioButton::toggled, this, [this] { anvendVisning(); });
    connect(lwPrinter, &QListWidget::itemSelectionChanged, this, &TfrmUdDlg::lwPrinterChange);
    connect(popIndstilPrinter, &QAction::triggered, this, [this] {
        if (Printervalg().Indstil && lwPrinter->selectedItems().size() == 1)
            Printervalg().Indstil(lwPrinter->selectedItems().constFirst()->text(), this);
    });
    connect(lbEtiketter, &QListWidget::itemSelectionChanged, this, &TfrmUdDlg::opdaterEtiketter);
    connect(btnTilfoej, &QPushButton::clicked, this, &TfrmUdDlg::btnTilfoejClick);
    connect(btnSlet, &QPushButton::clicked, this, &TfrmUdDlg::btnSletClick);
    connect(btnPDFMappe, &QPushButton::clicked, this, &TfrmUdDlg::btnPDFMappeClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmUdDlg::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {txtBeloeb, txtGebyr})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            // A disabled amount field holds the bracketed balance text from indsaetBoksene, which
            // is not an amount and must not be formatted as one. The interest field is not in this
            // loop and keeps its text as typed.
            if (e->isEnabled()) e->setText(FormaterBeloebsfelt(e->text()));
        });
    // Brings the pop-up item and the current printer in line with the selection made before the
    // signals were connected.
    lwPrinterChange();
}

TfrmUdDlg::~TfrmUdDlg() = default;

// The environment's responder goes first, else the one active in the program. All messages of the
// dialog pass through here, so a test can answer them.
BeskedSvarer& TfrmUdDlg::svarer() const {
    return m_miljoe.svarer ? *m_miljoe.svarer : AktivBeskedSvarer();
}

// Preparation waits for the first showing so that the caller can set Art, Maal and Design after
// construction. It runs before the base handler, so the window appears already filled.
void TfrmUdDlg::showEvent(QShowEvent* e) {
    if (!m_forberedt) Forbered();
    QDialog::showEvent(e);
}

// Fills the dialog once; a further call returns at once, so the caller may run it before showing.
// Setting Art, Maal or Design afterwards does not reload the lists. The order matters: the layout
// is read before the visibility is settled for good, and indsaetBoksene comes last because it
// depends on m_visning.
void TfrmUdDlg::Forbered() {
    if (m_forberedt) return;
    const TRegIni& reg = RegIni();
    // 1. The layouts of the kind's file type.
    const QString endelse = Art == 17 ? QStringLiteral("*.etk") : QStringLiteral("*.fds");
    QStringList navne;
    // Both file types have a four-character ending, so cutting four characters leaves the layout
    // name: "faktura.fds" becomes "faktura". DesignFil builds the path again from name and kind.
    for (const QString& f : QDir(m_miljoe.formularMappe).entryList({endelse}, QDir::Files))
        navne << f.left(f.size() - 4);
    // Sorted without regard to case, so "brev" comes before "Faktura"; a plain comparison would
    // put all capitals first.
    std::sort(navne.begin(), navne.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    {
        const QSignalBlocker blok(cmbDesign);
        cmbDesign->addItems(navne);
    }
    if (Art == 17) {
        for (const QString& linje : LaesTekstfilEllerTom(udDlgEtiketfil(m_miljoe.saetMappe))) {
            bool ok = false;
            const qint64 nr = linje.trimmed().toLongLong(&ok);
            // A blank line or one that is not a whole number is skipped, and the rest of the list
            // is still loaded.
            if (!ok) continue;
            udDlgTilfoejEtiket(lbEtiketter, m_miljoe.Kortnavn ? m_miljoe.Kortnavn(nr) : QString::number(nr), nr);
        }
        chkTomme->setChecked(reg.readBool(kUdDlgStart, QStringLiteral("Tomme"), false));
        updAntalTomme->setValue(int(reg.readInteger(kUdDlgStart, QStringLiteral("AntalTomme"), 0)));
        optPDF->setEnabled(false);
        opdaterEtiketter();
    }
    // 2. The preset layout, else the first.
    m_forberedt = true;
    // Looked up after sorting, as the position counts in the sorted list. A preset that is not
    // there falls back to the first layout, and an empty folder gives -1, which cmbDesignChange
    // answers with its message.
    const int i = cmbDesign->findText(Design, Qt::MatchExactly);
    {
        // m_forberedt is already true, so without the blocker a changed index would run
        // cmbDesignChange here and again just below. The direct call is the one kept because an
        // unchanged index sends no signal.
        const QSignalBlocker blok(cmbDesign);
        cmbDesign->setCurrentIndex(i >= 0 ? i : (cmbDesign->count() > 0 ? 0 : -1));
    }
    cmbDesignChange();
    // 4. The output form and the PDF folder.
    txtPDFMappe->setText(reg.readString(kUdDlgStart, QStringLiteral("PDFMappe"), m_miljoe.pdfStandard));
    if (Maal == 3) {
        chkAabnPDF->setChecked(reg.readBool(kUdDlgStart, QStringLiteral("AabnPDF"), false));
    } else {
        lblPapirL->setText(txt::FormatPrompt());
        if (Art == 17) {
            optRenTekst->setChecked(true);
        } else {
            // The order decides, since ticking one button clears the other. Stored PDF true and
            // text false leaves PDF chosen for e-mail; with Maal 0 the text button is ticked last
            // and wins whatever is stored. If both are stored as false, the next line chooses
            // text.
            optPDF->setChecked(reg.readBool(kUdDlgStart, QStringLiteral("LavPDF_Email"), false));
            optRenTekst->setChecked(Maal == 0 || reg.readBool(kUdDlgStart, QStringLiteral("LavRenTekst_Email"), true));
            if (!optPDF->isChecked() && !optRenTekst->isChecked()) optRenTekst->setChecked(true);
        }
        chkAabnPDF->setChecked(reg.readBool(kUdDlgStart, QStringLiteral("AabnPDF_Email"), false));
    }
    // 5. Statements: language and currency.
    if (Art == 14) {
        cmbSprog->addItems(m_miljoe.sprogliste);
        // The stored value is a position in the language list, which may have become shorter: 7
        // with three languages gives 2. The inner max keeps the upper bound at 0 for an empty
        // list, as clamp requires a bound not below the lower one.
        cmbSprog->setCurrentIndex(
            std::clamp(int(reg.readInteger(QStringLiteral("Udskriv"), QStringLiteral("Sprog"), 0)), 0,
                       std::max(0, cmbSprog->count() - 1)));
        QStringList valutaer = m_miljoe.valutaer;
        // The base currency is added when the documents do not use it, so that it can be
        // preselected. With no base currency the lookup finds nothing and the max picks the first
        // entry.
        if (!m_miljoe.basisvaluta.isEmpty() && !valutaer.contains(m_miljoe.basisvaluta))
            valutaer << m_miljoe.basisvaluta;
        cmbCustomerCurrencies->addItems(valutaer);
        cmbCustomerCurrencies->setCurrentIndex(std::max(0, int(valutaer.indexOf(m_miljoe.basisvaluta))));
    }
    // 6. Fee and interest.
    txtGebyr->setText(reg.readString(kUdDlgStart, GebyrNoegle(Art), QStringLiteral("0,00")));
    txtMorarente->setText(reg.readString(QStringLiteral("Faktura"), QStringLiteral("Morarente"), QStringLiteral("0,0")));
    // 7. Caption.
    setWindowTitle(UdDlgTitel(Art, Maal));
    anvendVisning();
    // 8. The insert boxes.
    indsaetBoksene();
}

// Reads the chosen layout and takes over its paper, orientation and printer. The old layout is
// dropped first, so after a failure m_design is empty and the visibility is worked out without
// one. Each way out ends in anvendVisning.
void TfrmUdDlg::cmbDesignChange() {
    m_ubrugelig = false;
    m_design.reset();
    const QString navn = cmbDesign->currentText();
    const QString fil = DesignFil(m_miljoe.formularMappe, navn, Art);
    if (navn.isEmpty() || !QFileInfo(fil).isFile()) {
        svarer().Besked(txt::Udfyld(txt::DesignMangler(), {txt::Produktnavn(), navn}), txt::FejlVedUdskrivning(),
                        MB_OK | MB_ICONERROR);
        anvendVisning();
        return;
    }
    try {
        m_design = LaesDesignInfo(fil, navn);
    } catch (const KvistError& e) {
        // A layout that exists but cannot be read is remembered with its message, and btnOKClick
        // repeats it instead of printing. A missing file needs no such mark, because btnOKClick
        // looks for the file itself.
        m_ubrugelig = true;
        m_ubrugeligTekst = e.message();
        svarer().Besked(e.message(), txt::FejlVedUdskrivning(), MB_OK | MB_ICONERROR);
        anvendVisning();
        return;
    }
    const TDesignInfo& d = *m_design;
    lblPapir->setText(d.Papir);
    Retning = d.Retning;
    lblRetning->setText(d.Retning == 1 ? txt::Liggende() : txt::Staaende());
    // Papir is the position in PapirNavne(); a name not found there gives 1.
    const int papir = PapirNavne().indexOf(d.Papir);
    Papir = papir >= 0 ? papir : 1;
    // The layout's own printer and tray.
    QString printer = d.PrinterNavn;
    const QStringList printere = Printervalg().Printere ? Printervalg().Printere() : QStringList();
    // A printer name in the layout goes before an index. Of three printers, index 1 gives the
    // second; index 5 or -1 gives a name that is not empty, so the branch below still runs and is
    // expected to end in the message about the missing printer. An empty name would pass in
    // silence.
    if (printer.isEmpty() && d.PrinterIndeks)
        printer = *d.PrinterIndeks >= 0 && *d.PrinterIndeks < printere.size() ? printere.at(*d.PrinterIndeks)
                                                                               : QStringLiteral("\x01");
    // A layout that names no printer leaves the current one as it is.
    if (!printer.isEmpty()) {
        if (Printervalg().Vaelg && Printervalg().Vaelg(printer)) {
            // The tray is set only after the printer has been accepted, since it belongs to that
            // printer and not to the one in use before.
            if (d.Tray && Printervalg().SaetTray) Printervalg().SaetTray(*d.Tray);
        } else {
            svarer().Besked(txt::DesignPrinterFindesIkke(), txt::Fejl(), MB_OK | MB_ICONERROR);
            if (Printervalg().Gendan) Printervalg().Gendan();
        }
        const QString aktuel = Printervalg().Aktuel ? Printervalg().Aktuel() : QString();
        // The list only follows the printer already made current; without the blocker the new row
        // would call lwPrinterChange and choose the same printer once more.
        const QSignalBlocker blok(lwPrinter);
        for (int r = 0; r < lwPrinter->count(); ++r)
            if (lwPrinter->item(r)->text() == aktuel) lwPrinter->setCurrentRow(r);
    }
    anvendVisning();
}

// The one place that decides what is seen. It works from the kind, the target, the layout and the
// two e-mail choices, and is run again whenever one of the last three changes. Code that needs to
// know whether a field is in use asks m_visning, so this must run before indsaetBoksene and the
// checks at OK.
void TfrmUdDlg::anvendVisning() {
    m_visning = BeregnUdDlgVisning(Art, Maal, m_design ? &*m_design : nullptr, chkEmail->isChecked(),
                                   optPDF->isChecked());
    const TUdDlgVisning& v = m_visning;
    grpEtiketter->setVisible(v.Etiketter);
    grpAntal->setVisible(v.Kopier);
    grpPrinter->setVisible(v.Printer);
    // The casts give the list one common element type, which the loop needs for widgets of
    // different classes.
    for (QWidget* w : {static_cast<QWidget*>(lblPapirL), static_cast<QWidget*>(lblPapir),
                       static_cast<QWidget*>(lblRetningL), static_cast<QWidget*>(lblRetning)})
        w->setVisible(v.PapirRetning);
    chkEmail->setVisible(v.Email);
    panEmailFormat->setVisible(v.EmailFormat);
    // While PDF or plain text can be chosen the PDF box keeps its room, so choosing PDF moves
    // nothing (OK stays under the mouse).
    QSizePolicy pdfPlads = grpPDF->sizePolicy();
    pdfPlads.setRetainSizeWhenHidden(v.EmailFormat);
    grpPDF->setSizePolicy(pdfPlads);
    grpPDF->setVisible(v.Pdf);
    grpSprog->setVisible(v.Sprog);
    grpBetaling->setVisible(v.Betaling);
    for (QWidget* w : {static_cast<QWidget*>(txtBeloeb), grpBetaling->findChild<QWidget*>(QStringLiteral("lblBeloeb"))})
        w->setVisible(v.Beloeb);
    chkBilagsSaldo->setVisible(v.Indsaet);
    chkBilagsForfDato->setVisible(v.Indsaet);
    for (QWidget* w : {static_cast<QWidget*>(dtpBetDato), grpBetaling->findChild<QWidget*>(QStringLiteral("lblBetDato"))})
        w->setVisible(v.Betalingsdato);
    panGebyr->setVisible(v.Gebyr);
    lwPrinter->setEnabled(v.PrinterOgKopierAktive);
    updKopier->setEnabled(v.PrinterOgKopierAktive);
    // Comes last, when the visible groups are known, so the window takes the size they need.
    adjustSize();
}

// Lets the two tick boxes lock the amount and the date. The disabled state of txtBeloeb also tells
// that its text was put there by the box: unticking replaces that text with "0,00", while an
// amount such as "125,50" in an enabled field is left alone.
void TfrmUdDlg::indsaetBoksene() {
    if (!m_visning.Indsaet) {
        // When the kind or layout has no insert boxes, a leftover bracketed text is cleared before
        // the field is opened, so it is not taken for an amount.
        if (!txtBeloeb->isEnabled() && txtBeloeb->text().startsWith(u'[')) txtBeloeb->setText(QStringLiteral("0,00"));
        txtBeloeb->setEnabled(true);
        dtpBetDato->setEnabled(true);
        return;
    }
    if (chkBilagsSaldo->isChecked()) {
        txtBeloeb->setEnabled(false);
        // Text set by the program is not held back by the validator, so the brackets can stand in
        // a field where they cannot be typed.
        txtBeloeb->setText(txt::Udfyld(txt::SaldoIKlammer(), {txt::Saldo()}));
    } else if (!txtBeloeb->isEnabled()) {
        txtBeloeb->setEnabled(true);
        txtBeloeb->setText(QStringLiteral("0,00"));
    }
    dtpBetDato->setEnabled(!chkBilagsForfDato->isChecked());
}

// Makes the selected printer current at once, because the later set-up in btnOKClick names no
// printer and works on the current one. With no selection the printer stays as it was.
void TfrmUdDlg::lwPrinterChange() {
    const QList<QListWidgetItem*> valgt = lwPrinter->selectedItems();
    popIndstilPrinter->setEnabled(valgt.size() == 1 && bool(Printervalg().Indstil));
    if (valgt.size() == 1 && Printervalg().Vaelg) Printervalg().Vaelg(valgt.constFirst()->text());
}

// Run after loading, adding, deleting and each change of selection, since the count, the Slet
// button and OK all hang on the list. An empty list disables OK only for kind 17; other kinds
// print without labels.
void TfrmUdDlg::opdaterEtiketter() {
    lblAntal->setText(txt::Udfyld(txt::EtiketterAntal(), {QString::number(lbEtiketter->count()), txt::EtiketterOrd()}));
    btnSlet->setEnabled(!lbEtiketter->selectedItems().isEmpty());
    if (Art == 17) btnOK->setEnabled(lbEtiketter->count() > 0);
}

// The picked cards are appended without comparing them with the list, so a card can stand there
// several times and then gets as many lines in the label file. Nothing is written until OK.
void TfrmUdDlg::btnTilfoejClick() {
    if (!m_miljoe.VaelgKort) return;
    for (const qint64 nr : m_miljoe.VaelgKort(this)) {
        udDlgTilfoejEtiket(lbEtiketter, m_miljoe.Kortnavn ? m_miljoe.Kortnavn(nr) : QString::number(nr), nr);
    }
    opdaterEtiketter();
}

void TfrmUdDlg::btnSletClick() {
    const QList<QListWidgetItem*> valgte = lbEtiketter->selectedItems();
    if (valgte.isEmpty()) return;
    if (svarer().Besked(txt::Udfyld(txt::SletEtiketterSpoergsmaal(), {QString::number(valgte.size())}),
                        QStringLiteral("Slet"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deleting an entry also takes it out of the list widget. The loop runs over a separate list
    // of pointers, so it is not disturbed, and the count is refreshed only when all are gone.
    qDeleteAll(valgte);
    opdaterEtiketter();
}

void TfrmUdDlg::btnPDFMappeClick() {
    if (!VaelgMappe) return;
    const QString mappe = VaelgMappe(this, txtPDFMappe->text());
    // The folder is kept with a closing slash: "C:/Breve" becomes "C:/Breve/", while "C:/" is left
    // as it is.
    if (!mappe.isEmpty()) txtPDFMappe->setText(mappe.endsWith(u'/') ? mappe : mappe + u'/');
}

// Checks, stores and sets up the printer in that order; a return on the way leaves the dialog
// open. What was stored before a late failure stays stored, so a second OK simply writes it again.
void TfrmUdDlg::btnOKClick() {
    if (m_ubrugelig) {
        svarer().Besked(m_ubrugeligTekst, txt::FejlVedUdskrivning(), MB_OK | MB_ICONERROR);
        return;
    }
    // Formatted here too, so that what is stored and read by the caller does not depend on the
    // field having lost focus first. The test for enabled keeps the bracketed balance text as it
    // is.
    if (m_visning.Beloeb && txtBeloeb->isEnabled()) txtBeloeb->setText(FormaterBeloebsfelt(txtBeloeb->text()));
    if (m_visning.Gebyr) txtGebyr->setText(FormaterBeloebsfelt(txtGebyr->text()));
    const QString navn = cmbDesign->currentText();
    // The file is looked for again, as it may have been removed since the layout was chosen.
    if (navn.isEmpty() || !QFileInfo(DesignFil(m_miljoe.formularMappe, navn, Art)).isFile()) {
        svarer().Besked(txt::Udfyld(txt::DesignMangler(), {txt::Produktnavn(), navn}), txt::FejlVedUdskrivning(),
                        MB_OK | MB_ICONERROR);
        return;
    }
    // The label list is written first: a list that cannot be written keeps the dialog open with
    // nothing else stored.
    if (Art == 17 && lbEtiketter->count() > 0) {
        QStringList numre;
        for (int r = 0; r < lbEtiketter->count(); ++r)
            numre << QString::number(lbEtiketter->item(r)->data(Qt::UserRole).toLongLong());
        try {
            SkrivTekstfil(udDlgEtiketfil(m_miljoe.saetMappe), numre);
        } catch (const KvistError& e) {
            svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    TRegIni& reg = RegIni();
    // The folder is common to PDF and e-mail, but opening the file afterwards has a key for each,
    // so the two choices do not overwrite one another. With Maal 0 none of these keys is written.
    if (Maal == 3) {
        reg.writeString(kUdDlgStart, QStringLiteral("PDFMappe"), txtPDFMappe->text());
        reg.writeBool(kUdDlgStart, QStringLiteral("AabnPDF"), chkAabnPDF->isChecked());
    } else if (Maal == 2 || Maal == 4) {
        reg.writeBool(kUdDlgStart, QStringLiteral("LavPDF_Email"), optPDF->isChecked());
        reg.writeBool(kUdDlgStart, QStringLiteral("LavRenTekst_Email"), optRenTekst->isChecked());
        reg.writeString(kUdDlgStart, QStringLiteral("PDFMappe"), txtPDFMappe->text());
        reg.writeBool(kUdDlgStart, QStringLiteral("AabnPDF_Email"), chkAabnPDF->isChecked());
    }
    if (Art == 17) {
        reg.writeString(kUdDlgStart, QStringLiteral("Std_Etiketter"), navn);
        reg.writeBool(kUdDlgStart, QStringLiteral("Tomme"), chkTomme->isChecked());
        reg.writeInteger(kUdDlgStart, QStringLiteral("AntalTomme"), updAntalTomme->value());
    }
    // Only fields that are shown are stored; a kind without a fee leaves the earlier fee and
    // interest untouched.
    if (m_visning.Gebyr) {
        reg.writeString(kUdDlgStart, GebyrNoegle(Art), txtGebyr->text());
        reg.writeString(QStringLiteral("Faktura"), QStringLiteral("Morarente"), txtMorarente->text());
    }
    // Stored as a position, not a name, so a changed order of the language list changes what the
    // stored value means.
    if (m_visning.Sprog) reg.writeInteger(QStringLiteral("Udskriv"), QStringLiteral("Sprog"), cmbSprog->currentIndex());
    reg.sync();
    // The printer gets the layout's paper (A4 for a paper it does not know), orientation and copies.
    if (Printervalg().Opsaet) {
        try {
            Printervalg().Opsaet(Retning, PapirkodeForNavn(m_design ? m_design->Papir : QString()), updKopier->value(),
                                 UdDlgArtsnavn(Art), m_miljoe.font);
        } catch (const KvistError& e) {
            // The printer cannot be used: told, and the dialog stays for another choice.
            svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    // Set only when everything has succeeded: after Annuller the caller still finds its own preset
    // in Design, whereas Retning and Papir already follow the layout last read.
    Design = navn;
    accept();
}

} // namespace kvist
