/*
 * Lets the user open, create or delete a set, or restore a backup, in one dialog with three panels
 * of which one is shown at a time. VisAabnDialog builds the dialog, Forbered finds the data folder
 * and fills the list, and exec runs it; a false from Forbered means the dialog must not be shown.
 * Opening and closing a set is left to the callbacks given by the caller, and the dialog is
 * accepted only after the opening callback, or a restore or deletion, has succeeded. m_tilstand
 * holds the way the dialog was entered, not the panel in view, and decides what a Cancel means.
 */
#include "lifecycle/forms/frm_aabn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/integrity.h"
#include "ledger/ledger_texts.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "platform/gui/date_key.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kStart = QStringLiteral("Start");
const QString kIkkeTilgaengelig = QStringLiteral("Indlæsning af sikkerhedskopier er ikke tilgængelig endnu.");

// The copy choices of a new set made from another set, as shown (sorted) in the check list.
const char* const kKopiValg[] = {
    "Budget",          "Importindstillinger", "Kassekladder", "Kontoplan", "Overblik",
    "Standardtekster", "Søgninger",           "Kartotek",     "Varer",     "Sager",
    "Aktiviteter"};

QString standardMappeVaelger(const QString& tekst, const QString& start) {
    return VaelgMappe(nullptr, tekst, start);
}

// Created at the first call and shared by every dialog of the process; it is handed out by
// reference so that SaetMappeVaelger can replace it.
VaelgDatamappeFn& mappeVaelger() {
    static VaelgDatamappeFn vaelger = standardMappeVaelger;
    return vaelger;
}

QString produkt() {
    return txt::Produktnavn();
}

// Empty until SaetGendanBackup is called, and an empty function is what greys the button in byg.
GendanBackupFn& gendanBackup() {
    static GendanBackupFn gendan;
    return gendan;
}

GendanSystemFn& gendanSystem() {
    static GendanSystemFn gendan;
    return gendan;
}

} // namespace

// The file std3.ktp tells where the templates are. The subfolder is chosen only when the program
// folder lacks that file and "resources" has it; when neither has it, the program folder is the
// answer.
QString SkabelonMappe(const QString& programMappe) {
    const QString mappe = AddBackslash(programMappe);
    const QString ressourcer = AddBackslash(mappe + QStringLiteral("resources"));
    if (!QFileInfo::exists(mappe + QStringLiteral("std3.ktp")) &&
        QFileInfo::exists(ressourcer + QStringLiteral("std3.ktp")))
        return ressourcer;
    return mappe;
}

// Returns the chooser that was in force so the caller can put it back. An empty function brings
// back the standard one, which is why Forbered can call the chooser without testing it.
VaelgDatamappeFn TfrmAabn::SaetMappeVaelger(VaelgDatamappeFn vaelger) {
    VaelgDatamappeFn forrige = mappeVaelger();
    mappeVaelger() = vaelger ? std::move(vaelger) : VaelgDatamappeFn(standardMappeVaelger);
    return forrige;
}

// Has to be set before a dialog is constructed: byg decides then, once, whether the button is
// enabled.
GendanBackupFn TfrmAabn::SaetGendanBackup(GendanBackupFn gendan) {
    GendanBackupFn forrige = gendanBackup();
    gendanBackup() = std::move(gendan);
    return forrige;
}

GendanSystemFn TfrmAabn::SaetGendanSystem(GendanSystemFn gendan) {
    GendanSystemFn forrige = gendanSystem();
    gendanSystem() = std::move(gendan);
    return forrige;
}

// Above major version 3 the third number follows the second without a dot: 4, 1, 2 gives "4.12".
// Up to 3 it is dropped: 3, 5, 7 gives "3.5". A blank version gives an empty text instead of
// zeros.
QString TfrmAabn::VersionsTekst(const QString& version) {
    if (version.trimmed().isEmpty()) return QString();
    const std::array<int, 3> v = VersionsNumre(version);
    if (v[0] > 3) return QStringLiteral("%1.%2%3").arg(v[0]).arg(v[1]).arg(v[2]);
    return QStringLiteral("%1.%2").arg(v[0]).arg(v[1]);
}

// The count of load failures is taken at construction so that done can tell whether one has
// happened while this dialog was up.
TfrmAabn::TfrmAabn(QWidget* parent, int tilstand, AabnRegnskabFn aabn, LukRegnskabFn luk,
                   const TRegnskab* aabent)
    : QDialog(parent), m_tilstand(tilstand), m_aabn(std::move(aabn)), m_luk(std::move(luk)),
      m_aabent(aabent), m_indlaesningsfejlFoer(AntalIndlaesningsfejl()) {
    setObjectName(QStringLiteral("frmAabn"));
    byg();
}

// Builds all three panels and leaves them hidden; VisTilstand brings one forward. The signals are
// connected here too, some after the first values are set, so VisTilstand calls opdaterOKKnap
// itself when it shows the fields of a new set.
void TfrmAabn::byg() {
    auto* hoved = new QVBoxLayout(this);

    // The start-up choice.
    panValg = new QWidget(this);
    panValg->setObjectName(QStringLiteral("panValg"));
    auto* valg = new QVBoxLayout(panValg);
    auto knap = [](QWidget* ejer, const char* navn, const QString& tekst) {
        auto* b = new QPushButton(tekst, ejer);
        b->setObjectName(QString::fromLatin1(navn));
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
        return b;
    };
    btnValgNyt = knap(panValg, "btnValgNyt", QStringLiteral("Opret &nyt regnskab >"));
    btnValgAabn = knap(panValg, "btnValgAabn", QStringLiteral("Åbn &eksisterende regnskab >"));
    btnSidste = knap(panValg, "btnSidste", QStringLiteral("Å&bn det sidst anvendte regnskab >"));
    lblSidsteRegnskab = new QLabel(panValg);
    lblSidsteRegnskab->setObjectName(QStringLiteral("lblSidsteRegnskab"));
    lblSidsteRegnskab->setIndent(24);
    btnBU = knap(panValg, "btnBU", QStringLiteral("Indlæs &sikkerhedskopi >"));
    btnSBU = knap(panValg, "btnSBU", QStringLiteral("Indlæs s&ystemsikkerhedskopi >"));
    btnSBU->setEnabled(static_cast<bool>(gendanSystem()));
    if (!btnSBU->isEnabled()) btnSBU->setToolTip(kIkkeTilgaengelig);
    btnBU->setEnabled(static_cast<bool>(gendanBackup()));
    if (!btnBU->isEnabled()) btnBU->setToolTip(kIkkeTilgaengelig);
    chkVisValg = new QCheckBox(QStringLiteral("&Vis denne dialog ved programstart"), panValg);
    chkVisValg->setObjectName(QStringLiteral("chkVisValg"));
    chkVisValg->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{btnValgNyt, btnValgAabn, btnSidste, lblSidsteRegnskab,
                                                      btnBU, btnSBU})
        valg->addWidget(w);
    valg->addStretch();
    valg->addWidget(chkVisValg);
    auto* valgKnapper = new QHBoxLayout;
    valgKnapper->addStretch();
    auto* btnValgAnnuller = new QPushButton(txt::Annuller(), panValg);
    btnValgAnnuller->setObjectName(QStringLiteral("btnValgAnnuller"));
    valgKnapper->addWidget(btnValgAnnuller);
    valg->addLayout(valgKnapper);
    connect(btnValgAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnValgNyt, &QPushButton::clicked, this, [this] { VisTilstand(AabnNyt); });
    connect(btnValgAabn, &QPushButton::clicked, this, [this] { VisTilstand(AabnAabn); });
    connect(btnSidste, &QPushButton::clicked, this, [this] { btnSidsteClick(); });
    // A restored set that was opened ends the dialog with OK; otherwise it stays.
    connect(btnBU, &QPushButton::clicked, this, [this] {
        if (gendanBackup() && gendanBackup()(this)) done(QDialog::Accepted);
    });
    connect(btnSBU, &QPushButton::clicked, this, [this] { btnSBUClick(); });

    // A new set.
    panNyt = new QWidget(this);
    panNyt->setObjectName(QStringLiteral("panNyt"));
    auto* nyt = new QVBoxLayout(panNyt);
    auto* form = new QFormLayout;
    txtNavn = new QLineEdit(panNyt);
    txtNavn->setObjectName(QStringLiteral("txtNavn"));
    txtNavn->setMaxLength(100);
    dtpStart = new TDatoFelt(panNyt);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    dtpSlut = new TDatoFelt(panNyt);
    dtpSlut->setObjectName(QStringLiteral("dtpSlut"));
    for (QDateEdit* d : {dtpStart, dtpSlut}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
    }
    txtFirma = new QLineEdit(panNyt);
    txtFirma->setObjectName(QStringLiteral("txtFirma"));
    form->addRow(QStringLiteral("&Navn:"), txtNavn);
    form->addRow(QStringLiteral("&Startdato:"), dtpStart);
    form->addRow(QStringLiteral("S&lutdato:"), dtpSlut);
    form->addRow(QStringLiteral("&Firma:"), txtFirma);
    nyt->addLayout(form);
    auto* lblKontoplan = new QLabel(txt::SideKontoplan(), panNyt);
    QFont fed = lblKontoplan->font();
    fed.setBold(true);
    lblKontoplan->setFont(fed);
    nyt->addWidget(lblKontoplan);
    optStandard = new QRadioButton(QStringLiteral("S&tandard:"), panNyt);
    optStandard->setObjectName(QStringLiteral("optStandard"));
    optStandard->setChecked(true);
    cmbKontoplan = new QComboBox(panNyt);
    cmbKontoplan->setObjectName(QStringLiteral("cmbKontoplan"));
    cmbKontoplan->addItems({QStringLiteral("Ingen (oprettes manuelt eller importeres)"),
                            QStringLiteral("Standard"), QStringLiteral("FRR (reduceret)")});
    // The constant is used as a row of the box, and btnNytClick passes currentIndex() on as the
    // kind of chart. The order of the three rows must therefore follow the values of those
    // constants.
    cmbKontoplan->setCurrentIndex(KontoplanStandard);
    auto* linje1 = new QHBoxLayout;
    linje1->addWidget(optStandard);
    linje1->addWidget(cmbKontoplan, 1);
    nyt->addLayout(linje1);
    optKopier = new QRadioButton(QStringLiteral("&Kopier fra regnskab:"), panNyt);
    optKopier->setObjectName(QStringLiteral("optKopier"));
    cmbRegnskaber = new QComboBox(panNyt);
    cmbRegnskaber->setObjectName(QStringLiteral("cmbRegnskaber"));
    auto* linje2 = new QHBoxLayout;
    linje2->addWidget(optKopier);
    linje2->addWidget(cmbRegnskaber, 1);
    nyt->addLayout(linje2);
    clbKopier = new QListWidget(panNyt);
    clbKopier->setObjectName(QStringLiteral("clbKopier"));
    clbKopier->setSortingEnabled(true);
    // These texts are also the keys that btnNytClick looks up. A text changed in one place only is
    // no longer found there, and the part is then not copied.
    for (const char* k : kKopiValg) {
        auto* item = new QListWidgetItem(QString::fromUtf8(k), clbKopier);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    clbKopier->sortItems();
    // Matches optStandard being checked at the start; vaelgKilde enables the list when copying is
    // chosen.
    clbKopier->setEnabled(false);
    nyt->addWidget(clbKopier);
    auto* nytKnapper = new QHBoxLayout;
    // What the greyed OK waits for, beside it.
    lblMangler = new QLabel(panNyt);
    lblMangler->setObjectName(QStringLiteral("lblMangler"));
    lblMangler->setWordWrap(true);
    nytKnapper->addWidget(lblMangler, 1);
    btnNyt = new QPushButton(txt::OKGenvej(), panNyt);
    btnNyt->setObjectName(QStringLiteral("btnNyt"));
    btnNyt->setEnabled(false);
    auto* btnNytAnnuller = new QPushButton(txt::Annuller(), panNyt);
    btnNytAnnuller->setObjectName(QStringLiteral("btnNytAnnuller"));
    nytKnapper->addWidget(btnNyt);
    nytKnapper->addWidget(btnNytAnnuller);
    nyt->addLayout(nytKnapper);
    connect(btnNytAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNyt, &QPushButton::clicked, this, [this] { btnNytClick(); });
    connect(txtNavn, &QLineEdit::textChanged, this, [this] { opdaterOKKnap(); });
    connect(txtFirma, &QLineEdit::textChanged, this, [this] { opdaterOKKnap(); });
    connect(dtpStart, &QDateEdit::dateChanged, this, [this] { opdaterOKKnap(); });
    connect(dtpSlut, &QDateEdit::dateChanged, this, [this] { opdaterOKKnap(); });
    // Choosing one button switches the other off, so both signals fire and vaelgKilde runs twice.
    // It only reads the present state, so the repeat changes nothing.
    connect(optStandard, &QRadioButton::toggled, this, [this] { vaelgKilde(); });
    connect(optKopier, &QRadioButton::toggled, this, [this] { vaelgKilde(); });
    // activated comes only from a choice by the user. Filling the box in VisTilstand also changes
    // its index, but does not switch the source over to copying.
    connect(cmbRegnskaber, &QComboBox::activated, this, [this] { optKopier->setChecked(true); });

    // The list of sets, to open or delete one.
    panRegnskaber = new QWidget(this);
    panRegnskaber->setObjectName(QStringLiteral("panRegnskaber"));
    auto* regnskaber = new QVBoxLayout(panRegnskaber);
    lwRegnskaber = new QTreeWidget(panRegnskaber);
    lwRegnskaber->setObjectName(QStringLiteral("lwRegnskaber"));
    lwRegnskaber->setRootIsDecorated(false);
    lwRegnskaber->setHeaderLabels({QStringLiteral("Regnskab"), QStringLiteral("Version")});
    // Always by name (sortItems when filled): a click on the header changes nothing.
    lwRegnskaber->header()->setSectionsClickable(false);
    regnskaber->addWidget(lwRegnskaber);
    auto* listeKnapper = new QHBoxLayout;
    listeKnapper->addStretch();
    btnOK = new QPushButton(txt::OKGenvej(), panRegnskaber);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnnuller = new QPushButton(txt::Annuller(), panRegnskaber);
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    listeKnapper->addWidget(btnOK);
    listeKnapper->addWidget(btnAnnuller);
    regnskaber->addLayout(listeKnapper);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // In the mode for deleting, a double click does nothing; the deletion has to be started with
    // OK.
    connect(lwRegnskaber, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_tilstand != AabnSlet) aabnValgtRegnskab();
    });

    for (QWidget* p : {panValg, panNyt, panRegnskaber}) {
        hoved->addWidget(p);
        p->hide();
    }
    resize(360, 380);
}

// Settles the data folder, fills the list and picks the last set used. It must run before the
// dialog is shown; false means the user cancelled the choice of folder, and VisAabnDialog then
// reports that the program is to end.
bool TfrmAabn::Forbered() {
    Globals& g = globals();
    // With no folder known the list is not read at all; the user is asked both then and when the
    // known folder holds no sets.
    if (g.DataMappe.isEmpty() ||
        HentRegnskabsliste(g.DataMappe, QStringLiteral("Navn"), m_liste, false) == 0) {
        const QString tekst = txt::Udfyld(txt::FandtIngenRegnskaber(), {produkt()}) +
                              QStringLiteral("Angiv mappen, hvor data findes eller skal placeres:");
        // The program's own folder under the application-data folder, never that folder itself:
        // the sets and the shared folders would land among other programs' data.
        const QString valgt = mappeVaelger()(tekst, g.DataMappe.isEmpty() ||
                                                            QDir::cleanPath(g.DataMappe) ==
                                                                QDir::cleanPath(GetAppDataFolder())
                                                        ? StandardDatamappe(GetAppDataFolder())
                                                        : g.DataMappe);
        // A Cancel returns before the globals or the stored setting are touched, so the same
        // question comes at the next start.
        if (valgt.isEmpty()) {
            m_afslut = true;
            return false;
        }
        // Kept with forward slashes and a separator at the end, because set folders are formed by
        // appending the folder name directly. The stored setting further down gets the native
        // form.
        g.DataMappe = AddBackslash(QDir::cleanPath(QDir::fromNativeSeparators(valgt)));
        g.FormularMappe = AddBackslash(g.DataMappe + txt::Formularer());
        m_liste.clear();
        // A folder without sets is still accepted and stored: the user is told, and can then
        // create the first set in it.
        if (HentRegnskabsliste(g.DataMappe, QStringLiteral("Navn"), m_liste, false) == 0)
            VisBesked(txt::Udfyld(txt::FandtIngenRegnskaber(), {produkt()}), txt::Fejl(),
                      MB_OK | MB_ICONINFORMATION);
        RegIni().writeString(kStart, QStringLiteral("Datamappe"), QDir::toNativeSeparators(g.DataMappe));
    }
    udfyldListe();

    // The last set used: the open one, else the one open at the last shutdown.
    QString navn = m_aabent ? m_aabent->Navn() : QString();
    m_sidsteMappe = m_aabent ? m_aabent->Mappe() : QString();
    if (m_sidsteMappe.isEmpty()) {
        const QString sidste = RegIni().readString(kStart, QStringLiteral("SidsteMappe"), QString());
        m_sidsteMappe = GemtRegnskabsmappe(g.DataMappe, sidste);
        if (!m_sidsteMappe.isEmpty()) {
            try {
                navn = LaesRegnskabVaerdiIMappe(m_sidsteMappe, QStringLiteral("Navn"));
            } catch (const KvistError&) {
                navn.clear(); // a set that cannot be read is not offered as the last one
            }
        }
    }
    // The name doubles as a flag. VisTilstand enables btnSidste only when the label has a text, so
    // emptying it here withdraws the offer of a set whose main file is gone.
    if (m_sidsteMappe.isEmpty() || !QFileInfo(m_sidsteMappe + kRegnskabFil).isFile()) navn.clear();
    lblSidsteRegnskab->setText(navn);
    // Must come before VisTilstand, which reads whether this button is enabled when it decides on
    // btnSidste.
    btnValgAabn->setEnabled(lwRegnskaber->topLevelItemCount() > 0);
    VisTilstand(m_tilstand);
    return true;
}

void TfrmAabn::udfyldListe() {
    lwRegnskaber->clear();
    for (const QString& linje : m_liste) {
        // "name=folder": the folder is a number, the name may hold "=" itself.
        const qsizetype lig = linje.lastIndexOf(QLatin1Char('='));
        // A line without "=" names no folder and is skipped. "A=B=12" is split at its last "="
        // into the name "A=B" and the folder "12".
        if (lig < 0) continue;
        const QString mappe = AddBackslash(globals().DataMappe + linje.mid(lig + 1));
        auto* item = new QTreeWidgetItem(lwRegnskaber);
        item->setText(0, linje.left(lig));
        QString version;
        try {
            version = LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer"));
        } catch (const KvistError&) {
            version.clear(); // a status that cannot be read shows no version
        }
        item->setText(1, VersionsTekst(version));
    }
    // Sorted after the filling; the first row is the one VisTilstand selects, and the box of sets
    // to copy from takes over this order.
    lwRegnskaber->sortItems(0, Qt::AscendingOrder);
}

// After a system restore the data folder holds other sets: the list is built anew and the dialog
// stays, so the user chooses what to open.
void TfrmAabn::btnSBUClick() {
    // Without a restore function, or when it reports false, list and panels stay as they are.
    if (!gendanSystem() || !gendanSystem()(this)) return;
    m_liste.clear();
    HentRegnskabsliste(globals().DataMappe, QStringLiteral("Navn"), m_liste, false);
    udfyldListe();
    // The restore may have removed the set offered as the last one. The label is cleared with the
    // folder, as its text is what enables btnSidste.
    if (!m_sidsteMappe.isEmpty() && !QFileInfo(m_sidsteMappe + kRegnskabFil).isFile()) {
        m_sidsteMappe.clear();
        lblSidsteRegnskab->clear();
    }
    btnValgAabn->setEnabled(lwRegnskaber->topLevelItemCount() > 0);
    VisTilstand(m_tilstand);
    if (btnValgAabn->isEnabled()) btnValgAabn->setFocus();
}

void TfrmAabn::saetStandardDatoer() {
    const QDate idag = QDate::currentDate();
    // In December the coming year is proposed: 5 December 2024 gives 1 January to 31 December
    // 2025, while 30 November 2024 still gives 2024.
    const int aar = idag.month() == 12 ? idag.year() + 1 : idag.year();
    dtpStart->setDate(QDate(aar, 1, 1));
    dtpSlut->setDate(QDate(aar, 12, 31));
}

void TfrmAabn::showEvent(QShowEvent* e) {
    // The version column is shown only when the setting asks for it. The widths add up to the same
    // total either way, 242 + 51 = 293, so the name column takes the whole space when the version
    // is hidden.
    if (RegIni().readBool(kStart, QStringLiteral("VisVersion"), false)) {
        lwRegnskaber->setColumnHidden(1, false);
        lwRegnskaber->setColumnWidth(0, 242);
        lwRegnskaber->setColumnWidth(1, 51);
    } else {
        lwRegnskaber->setColumnWidth(0, 293);
        lwRegnskaber->setColumnHidden(1, true);
    }
    VisTilstand(m_tilstand);
    saetStandardDatoer();
    QDialog::showEvent(e);
}

// Shows the panel for tilstand and sets title, default button and focus to match. It does not
// store tilstand in m_tilstand: going from the start choice to another panel leaves m_tilstand at
// AabnValg, and done, btnNytClick and VisAabnDialog depend on that to know how the dialog was
// entered.
void TfrmAabn::VisTilstand(int tilstand) {
    panValg->setVisible(tilstand == AabnValg);
    panNyt->setVisible(tilstand == AabnNyt);
    panRegnskaber->setVisible(tilstand == AabnAabn || tilstand == AabnSlet);
    // Return presses the OK of the panel shown (in the new set's fields once OK is enabled).
    btnNyt->setDefault(tilstand == AabnNyt);
    btnOK->setDefault(tilstand == AabnAabn || tilstand == AabnSlet);
    switch (tilstand) {
    case AabnValg:
        setWindowTitle(QStringLiteral("%1 - %2").arg(produkt(), QStringLiteral("Vælg regnskab")));
        // Needs both a name in the label and at least one set in the list.
        btnSidste->setEnabled(!lblSidsteRegnskab->text().isEmpty() && btnValgAabn->isEnabled());
        break;
    case AabnNyt: {
        setWindowTitle(QStringLiteral("Nyt regnskab"));
        // Emptied first, since the panel can be shown more than once. The names come from the
        // sorted tree, and mappeFor turns the chosen one into a folder later.
        cmbRegnskaber->clear();
        for (int i = 0; i < lwRegnskaber->topLevelItemCount(); ++i)
            cmbRegnskaber->addItem(lwRegnskaber->topLevelItem(i)->text(0));
        optKopier->setEnabled(cmbRegnskaber->count() > 0);
        if (cmbRegnskaber->count() > 0) cmbRegnskaber->setCurrentIndex(0);
        txtNavn->setFocus();
        // Nothing may have been typed yet, so no signal has set the button and the text of what is
        // missing; this call does.
        opdaterOKKnap();
        break;
    }
    // Opening and deleting share the same panel and differ here only in the title; btnOKClick
    // tells them apart by m_tilstand.
    default:
        setWindowTitle(tilstand == AabnSlet ? txt::SletRegnskab() : QStringLiteral("Åbn regnskab"));
        btnOK->setEnabled(lwRegnskaber->topLevelItemCount() > 0);
        if (lwRegnskaber->topLevelItemCount() > 0) {
            lwRegnskaber->setCurrentItem(lwRegnskaber->topLevelItem(0));
            lwRegnskaber->setFocus();
        }
        break;
    }
}

// An empty text from NytRegnskabMangler means nothing is missing and is the one condition for
// enabling OK. The start of a copy instead of a standard chart also changes what is required, so
// vaelgKilde calls this as well.
void TfrmAabn::opdaterOKKnap() {
    const QString mangler =
        NytRegnskabMangler(txtNavn->text(), QDateToSerial(dtpStart->date()), QDateToSerial(dtpSlut->date()),
                           optStandard->isChecked(), txtFirma->text());
    btnNyt->setEnabled(mangler.isEmpty());
    btnNyt->setToolTip(mangler);
    lblMangler->setText(mangler);
}

void TfrmAabn::vaelgKilde() {
    clbKopier->setEnabled(optKopier->isChecked());
    cmbKontoplan->setEnabled(optStandard->isChecked());
    opdaterOKKnap();
}

// Compares the name exactly, case included, with the part before the last "=". Gives an empty text
// when no line matches; sletRegnskab tests for that before it goes on.
QString TfrmAabn::mappeFor(const QString& navn) const {
    for (const QString& linje : m_liste) {
        const qsizetype lig = linje.lastIndexOf(QLatin1Char('='));
        if (lig >= 0 && linje.left(lig) == navn)
            return AddBackslash(globals().DataMappe + linje.mid(lig + 1));
    }
    return QString();
}

// Ignores case, unlike mappeFor: "Firma" and "firma" count as the same name, and the second is
// refused for a new set.
bool TfrmAabn::navnFindes(const QString& navn) const {
    for (int i = 0; i < lwRegnskaber->topLevelItemCount(); ++i)
        if (lwRegnskaber->topLevelItem(i)->text(0).compare(navn, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Creates a set from the fields and opens it. The steps that can be refused come first: the name
// is checked, the password of a source is obtained and the open set is closed before OpretRegnskab
// makes anything. The returns on the way leave the dialog open with its fields as typed.
void TfrmAabn::btnNytClick() {
    const QString navn = txtNavn->text().trimmed();
    if (navnFindes(navn)) {
        VisBesked(txt::Udfyld(txt::RegnskabMedNavnetFindes(), {navn}), QStringLiteral("Ikke gyldigt"),
                  MB_OK | MB_ICONWARNING);
        return;
    }
    // A copy is as protected as its source. Its password is had before the open set is closed (the
    // open set's own is taken from it): a wrong one or a Cancel leaves everything as it was.
    QString adgangskode;
    if (optKopier->isChecked()) {
        const QString kilde = cmbRegnskaber->currentText();
        const std::optional<QString> kode =
            KopiensAdgangskode(mappeFor(kilde), kilde, m_aabent ? m_aabent->Mappe() : QString(),
                               m_aabent ? m_aabent->Adgangskode : QString(), AktivBeskedSvarer());
        if (!kode) return;
        adgangskode = *kode;
    }
    // From the menu the open set is closed before anything of the new one is made: a Cancel in the
    // closing leaves no folder behind.
    if (m_tilstand == AabnNyt && m_luk && !m_luk()) return;
    try {
        TOpretRegnskab v = NytRegnskabFraSkabeloner(
            navn, globals().DataMappe, SkabelonMappe(globals().ProgramMappe), QDateToSerial(dtpStart->date()),
            QDateToSerial(dtpSlut->date()), RegIni().readString(kStart, QStringLiteral("Basisvaluta"), QStringLiteral("DKK")),
            cmbKontoplan->currentIndex());
        v.adgangskode = adgangskode;
        // Filled in by OpretRegnskab: mappe is used as the folder of the new set, and an oprettet
        // still empty afterwards means that no set was made.
        QString mappe, oprettet;
        if (optKopier->isChecked()) {
            v.kildeMappe = mappeFor(cmbRegnskaber->currentText());
            auto valgt = [this](const char* tekst) {
                // A text that is not in the list counts as not checked.
                const auto fundne = clbKopier->findItems(QString::fromUtf8(tekst), Qt::MatchExactly);
                return !fundne.isEmpty() && fundne.front()->checkState() == Qt::Checked;
            };
            // Replaces the kind of chart given above from the box: when copying, the chart comes
            // from the source or there is none.
            v.kontoplanArt = valgt("Kontoplan") ? KontoplanKopi : KontoplanIngen;
            v.kladder = valgt("Kassekladder");
            v.aktiviteter = valgt("Aktiviteter");
            v.sager = valgt("Sager");
            v.varer = valgt("Varer");
            v.soegninger = valgt("Søgninger");
            v.standardtekster = valgt("Standardtekster");
            v.oversigter = valgt("Overblik");
            v.kartotek = valgt("Kartotek");
            v.importDefinitioner = valgt("Importindstillinger");
            v.budget = valgt("Budget");
            if (!OpretRegnskab(v, mappe, oprettet, AktivBeskedSvarer())) {
                // Made again from the same source without the copied parts.
                TOpretRegnskab enkel;
                // Only what identifies the set and its source is carried over; the choices of
                // parts keep the defaults of TOpretRegnskab.
                enkel.navn = v.navn;
                enkel.dataMappe = v.dataMappe;
                enkel.programMappe = v.programMappe;
                enkel.kildeMappe = v.kildeMappe;
                enkel.kontoplanArt = v.kontoplanArt;
                enkel.startDato = v.startDato;
                enkel.slutDato = v.slutDato;
                enkel.basisValuta = v.basisValuta;
                // Without this line the second attempt would make the set without the password
                // obtained for it above.
                enkel.adgangskode = v.adgangskode;
                OpretRegnskab(enkel, mappe, oprettet, AktivBeskedSvarer());
            }
        } else {
            OpretRegnskab(v, mappe, oprettet, AktivBeskedSvarer());
        }
        // Covers the first attempt, the second one and the creation from templates alike; the
        // dialog stays open.
        if (oprettet.isEmpty()) return;
        const QString firma = txtFirma->text().trimmed();
        // For a standard chart the field is written as it stands. For a copy an empty field writes
        // nothing, so whatever OpretRegnskab put there remains.
        if (optStandard->isChecked() || !firma.isEmpty())
            SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Firmanavn"), firma);
        // Written in the "name=folder" form of the other lines, so that mappeFor can find the new
        // set.
        m_liste.append(navn + QLatin1Char('=') + LastFolderName(mappe));
        // A new set may have an opening callback of its own; without one the ordinary callback is
        // used.
        const AabnRegnskabFn& aabnNyt = m_aabnNyt ? m_aabnNyt : m_aabn;
        // When the callback gives false the dialog stays, although the set now exists on disk.
        if (aabnNyt && aabnNyt(navn, mappe)) accept();
    } catch (const KvistError& e) {
        // A failure while creating leaves the dialog open; the user may try again.
        if (!dynamic_cast<const AbortError*>(&e)) VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TfrmAabn::btnOKClick() {
    // Deleting requires that the dialog was entered for it; reached from the start choice, the
    // same button opens the set.
    if (m_tilstand == AabnSlet && panRegnskaber->isVisible())
        sletRegnskab();
    else
        aabnValgtRegnskab();
}

void TfrmAabn::aabnValgtRegnskab() {
    QTreeWidgetItem* item = lwRegnskaber->currentItem();
    if (!item || !m_aabn) return;
    const QString navn = item->text(0);
    // The dialog closes only when the set was opened. After a refusal the list is still there for
    // another choice.
    if (m_aabn(navn, mappeFor(navn))) accept();
}

void TfrmAabn::btnSidsteClick() {
    // The label supplies the name and m_sidsteMappe the folder. Forbered and btnSBUClick keep the
    // two together, and the button is disabled while the label is empty.
    if (m_aabn && m_aabn(lblSidsteRegnskab->text(), m_sidsteMappe)) accept();
}

// Deletes the selected set after two questions that both default to No. Then come the lock on the
// set, a test of its files, the password and, for the open set, the closing; each can stop the
// deletion while every file is still in place. What happens afterwards depends on whether the set
// was the open one.
void TfrmAabn::sletRegnskab() {
    QTreeWidgetItem* item = lwRegnskaber->currentItem();
    if (!item) return;
    const QString navn = item->text(0);
    const QString mappe = mappeFor(navn);
    if (mappe.isEmpty() || !FolderExists(mappe)) return;
    const QString titel = txt::SletRegnskab();
    if (VisBesked(txt::OenskerDuAtSletteNavn().arg(navn), titel, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    if (VisBesked(QStringLiteral("Du er ved at slette regnskabet %1! Handlingen kan ikke fortrydes. %2")
                      .arg(navn, txt::OenskerDuAtFortsaette()),
                  titel, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // The open set is known by its folder: another set may carry its name.
    const bool aaben = m_aabent && !m_aabent->Mappe().isEmpty() &&
                       QFileInfo(m_aabent->Mappe()).canonicalFilePath() == QFileInfo(mappe).canonicalFilePath();
    // A set open in another program is not deleted. The lock is held to the end, so nobody opens
    // the set while its files go; the set open here holds it already and takes it after closing.
    FilLaas laas;
    QString laasFejl;
    // aaben is tested first, so for the set open here no attempt is made on a lock this program
    // already holds.
    if (!aaben && !LaasRegnskab(mappe, navn, laas, laasFejl)) {
        VisBesked(laasFejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    const MappeLaasFejl filFejl = FindFilLaasFejl(mappe);
    // Only the outcome Laast lets the deletion go on. Optaget gives a message without the error
    // title, the other outcomes one with it.
    if (filFejl.udfald != LaasUdfald::Laast) {
        VisBesked(FilLaasBesked(filFejl, mappe),
                  filFejl.udfald == LaasUdfald::Optaget ? QString() : txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // The password is asked for when the set has one; a wrong one or a cancel deletes nothing. The
    // open set's own password stays untouched. A control file that cannot be read cannot prove the
    // password, so the set is kept.
    try {
        // Only the code for a wrong password stops here. A set with other findings can still be
        // deleted, as the remaining codes are ignored.
        if (TjekRegnskabsfiler(mappe, &AktivBeskedSvarer()).kode == rfForkertAdgangskode) return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // Comes after the password, so a wrong one leaves the set open. A refused closing ends the
    // deletion here.
    if (aaben && m_luk && !m_luk()) return;

    bool slettet = false;
    try {
        // Closing gave up the lock, so it has to be taken anew. A failure is thrown as FileError
        // to join the handling of a deletion that failed.
        if (aaben && !LaasRegnskab(mappe, navn, laas, laasFejl)) throw FileError(laasFejl);
        // One rename takes the set out of the list before its files go.
        slettet = SletRegnskabsmappe(globals().DataMappe, mappe);
    } catch (const KvistError&) {
        slettet = false;
    }
    if (!slettet)
        VisBesked(
            QStringLiteral("Der skete en fejl under sletningen af regnskabet %1. Regnskabet er muligvis ikke "
                           "slettet helt. Luk alle programmer og genstart %2 og forsøg igen.")
                .arg(navn, produkt()),
            txt::Fejl(), MB_OK | MB_ICONERROR);
    // When another set than the open one was chosen, a failure leaves the dialog up after the
    // message, and success ends it.
    if (!aaben) {
        if (slettet) accept();
        return;
    }
    // The open set has been closed but could not be deleted, so there is nothing to return to.
    // m_afslut must be set before reject: done reads it to leave out its message, and
    // VisAabnDialog passes it on to the caller.
    if (!slettet) {
        m_afslut = true;
        reject();
        return;
    }
    // The list and the tree are brought in line: mappeFor reads the one, navnFindes and the
    // enabling of the buttons the other.
    m_liste.removeIf([&](const QString& l) { return l.left(l.lastIndexOf(QLatin1Char('='))) == navn; });
    // Destroying a QTreeWidgetItem also takes it out of its tree, so the count read below is
    // already the new one.
    delete item;
    lblSidsteRegnskab->clear();
    m_sidsteMappe.clear();
    btnValgAabn->setEnabled(lwRegnskaber->topLevelItemCount() > 0);
    // Here the way of entry itself is changed. No set is open any more, so a Cancel from now on
    // has to end the program as it does at start-up.
    m_tilstand = AabnValg;
    VisTilstand(AabnValg);
}

// Both accept and reject end up here, as does closing the window. The message is given only when
// the dialog is rejected from the start-up choice, whichever panel is in view, and no other
// message about ending has gone before.
void TfrmAabn::done(int r) {
    // A set chosen here that failed to load has told the user the program ends; the dialog then
    // taken down does not say that no set was chosen.
    if (r == QDialog::Rejected && m_tilstand == AabnValg && !m_afslut &&
        AntalIndlaesningsfejl() == m_indlaesningsfejlFoer)
        VisBesked(QStringLiteral("Du har ikke valgt et regnskab. %1 afsluttes.").arg(produkt()), produkt(),
                  MB_OK | MB_ICONINFORMATION);
    QDialog::done(r);
}

bool VisAabnDialog(QWidget* parent, int tilstand, AabnRegnskabFn aabn, LukRegnskabFn luk, bool* afslutProgram,
                   const TRegnskab* aabent, AabnRegnskabFn aabnNyt) {
    // The caller may pass null when it does not need the answer, so each write is guarded. It is
    // set to false first so that it has a value on every way out.
    if (afslutProgram) *afslutProgram = false;
    TfrmAabn dlg(parent, tilstand, std::move(aabn), std::move(luk), aabent);
    dlg.SaetAabnNyt(std::move(aabnNyt));
    if (!dlg.Forbered()) {
        if (afslutProgram) *afslutProgram = true;
        return false;
    }
    const bool ok = dlg.exec() == QDialog::Accepted;
    // The program ends when the dialog asked for it, or when it was cancelled with the start
    // choice as its way of entry. A Cancel in a dialog entered from the menu for a new set gives
    // false.
    if (afslutProgram) *afslutProgram = dlg.AfslutProgram() || (!ok && dlg.Tilstand() == AabnValg);
    // Uses the tilstand passed in, because sletRegnskab can change the one in the dialog. The
    // setting is written only to switch the start choice off, and only after an OK; a Cancel
    // leaves it as it was.
    if (ok && tilstand == AabnValg && !dlg.findChild<QCheckBox*>(QStringLiteral("chkVisValg"))->isChecked())
        RegIni().writeBool(kStart, QStringLiteral("VisValg"), false);
    return ok;
}

} // namespace kvist
