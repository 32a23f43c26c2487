/*
 * Builds the card form, moves a card's field list into the controls and back, and limits what can
 * be typed and confirmed. Data goes in through SaetKort and out through KortFraFormular, with
 * m_felter carrying the fields that have no control. initialize has to run after SaetKort, because
 * it records the shown numbers as the originals and proposes numbers for a new card; showEvent
 * calls it on the first showing. The originals then steer markeringKlik and go into the check that
 * okKlik makes before accepting. Used numbers and groups are read through m_kort, a reference that
 * must outlive the form.
 */
#include "cards_items/forms/frm_kort.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTreeWidget>
#include <QUrl>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cards_items/cards_texts.h"
#include "cards_items/forms/document_list.h"
#include "cards_items/forms/frm_grupper.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/whole_scroll_area.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

namespace kvist {

namespace {

// Ends in a blank because okKlik appends the question whether to continue directly to it.
const QString kAdvarselNytAar = QStringLiteral(
    "Bemræk! Ændringer i ”Egenskaber” på allerede oprettede kartotekskort overføres ikke automatisk til det nye "
    "regnskab. Eventuelle ændringer skal derfor også foretages i det nye regnskab. ");

QLineEdit* felt(QWidget* ejer, const char* navn) {
    auto* e = new QLineEdit(ejer);
    e->setObjectName(QString::fromLatin1(navn));
    return e;
}

// Tab leaves the memo instead of being typed into it, and long lines are not wrapped, so a line on
// screen is a line in the stored list. The height fits about four lines.
QPlainTextEdit* memo(QWidget* ejer, const char* navn) {
    auto* m = new QPlainTextEdit(ejer);
    m->setObjectName(QString::fromLatin1(navn));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setTabChangesFocus(true);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 4 + 12);
    return m;
}

// Drops blank lines at the end but keeps those in between: "A", blank, "B", blank gives A, blank,
// B. An empty memo gives an empty list, since splitting an empty text yields one empty line that
// is removed here.
QStringList memoLinjer(const QPlainTextEdit* m) {
    QStringList l = m->toPlainText().split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

TfrmKort::TfrmKort(const KortLister& kort, QWidget* parent) : QDialog(parent), m_kort(kort) {
    setObjectName(QStringLiteral("frmKort"));
    setWindowTitle(txt::NytKartotekskort());
    auto* hoved = new QVBoxLayout(this);
    // The fields scroll where the screen is too small for them; OK and Annuller stay below them.
    auto* rulle = new THelRulleflade(this);
    rulle->setObjectName(QStringLiteral("srlKort"));
    auto* felter = new QWidget(rulle);
    felter->setObjectName(QStringLiteral("panFelter"));
    auto* kolonner = new QHBoxLayout(felter);
    kolonner->setContentsMargins(0, 0, 0, 0);
    rulle->setWidget(felter);
    hoved->addWidget(rulle, 1);

    auto* venstre = new QFormLayout;
    kolonner->addLayout(venstre);
    // The label is made the field's buddy so that the letter after "&" moves the focus to the
    // field. Those letters share one form, so a new one must not clash with the others.
    auto raekke = [&](QFormLayout* f, const QString& tekst, QWidget* w) {
        auto* l = new QLabel(tekst, this);
        l->setBuddy(w);
        f->addRow(l, w);
        return l;
    };
    // A QLabel has no clicked signal, so the form filters the label's events and catches the mouse
    // release in eventFilter.
    auto brugerfelt = [&](QFormLayout* f, QLineEdit* w, int nr) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblEx%1").arg(nr));
        l->setBuddy(w);
        if (nr <= 2) l->setToolTip(txt::KlikForFeltnavn());
        l->installEventFilter(this);
        f->addRow(l, w);
        return l;
    };
    txtNr = felt(this, "txtNr");
    raekke(venstre, QStringLiteral("Nr&.:"), txtNr);
    txtNavn = felt(this, "txtNavn");
    raekke(venstre, QStringLiteral("&Navn:"), txtNavn);
    memAdresse = memo(this, "memAdresse");
    raekke(venstre, QStringLiteral("&Adresse:"), memAdresse);
    txtPostnr = felt(this, "txtPostnr");
    raekke(venstre, QStringLiteral("&Postnr.:"), txtPostnr);
    txtBy = felt(this, "txtBy");
    raekke(venstre, QStringLiteral("B&y:"), txtBy); // "Bank" has the B
    cbLand = new QComboBox(this);
    cbLand->setObjectName(QStringLiteral("cbLand"));
    cbLand->setEditable(true);
    // A country that is not in the list can still be typed. It stays as the field's text and is
    // saved from there, without being added to the choices.
    cbLand->setInsertPolicy(QComboBox::NoInsert);
    cbLand->addItems(LaesLandekoder(FilIMappe(globals().ProgramMappe, QStringLiteral("landekoder.dat"))));
    // It asks for room for the longest country but makes do with a usual one, so that the card
    // fits a small screen; a longer name scrolls in the field.
    cbLand->setMinimumContentsLength(16);
    raekke(venstre, QStringLiteral("&Land:"), cbLand);
    txtAtt = felt(this, "txtAtt");
    raekke(venstre, QStringLiteral("&Kontaktperson:"), txtAtt);
    txtEx1 = felt(this, "txtEx1");
    lblEx1 = brugerfelt(venstre, txtEx1, 1);
    txtEmail = felt(this, "txtEmail");
    raekke(venstre, QStringLiteral("&E-mail:"), txtEmail);
    txtWWW = felt(this, "txtWWW");
    raekke(venstre, QStringLiteral("&Webside:"), txtWWW);
    txtTlf = felt(this, "txtTlf");
    raekke(venstre, QStringLiteral("&Telefon:"), txtTlf);
    txtMobiltlf = felt(this, "txtMobiltlf");
    raekke(venstre, QStringLiteral("&Mobiltelefon:"), txtMobiltlf);
    txtEx2 = felt(this, "txtEx2");
    lblEx2 = brugerfelt(venstre, txtEx2, 2);
    txtGiro = felt(this, "txtGiro");
    raekke(venstre, QStringLiteral("&Bank:"), txtGiro);

    auto* hoejre = new QVBoxLayout;
    kolonner->addLayout(hoejre);
    chkDebitor = new QCheckBox(QStringLiteral("&Debitor"), this);
    chkDebitor->setObjectName(QStringLiteral("chkDebitor"));
    hoejre->addWidget(chkDebitor);
    grpDebitor = new QGroupBox(this);
    grpDebitor->setObjectName(QStringLiteral("grpDebitor"));
    auto* gd = new QFormLayout(grpDebitor);
    txtDKontonr = felt(grpDebitor, "txtDKontonr");
    gd->addRow(QStringLiteral("Kontonr.:"), txtDKontonr);
    txtDebGrp = felt(grpDebitor, "txtDebGrp");
    // The group name is not typed; it changes through the chooser behind the button, so it comes
    // from the existing groups.
    txtDebGrp->setReadOnly(true);
    btnDebGrp = new QPushButton(QStringLiteral("Gr&uppe:"), grpDebitor);
    btnDebGrp->setObjectName(QStringLiteral("btnDebGrp"));
    gd->addRow(btnDebGrp, txtDebGrp);
    chkFakturaLaas = new QCheckBox(QStringLiteral("L&ås for fakturering"), grpDebitor); // "Slet" has the S
    chkFakturaLaas->setObjectName(QStringLiteral("chkFakturaLaas"));
    gd->addRow(chkFakturaLaas);
    chkWebshopCustomer = new QCheckBox(QStringLiteral("Webshop debitor"), grpDebitor);
    chkWebshopCustomer->setObjectName(QStringLiteral("chkWebshopCustomer"));
    // Hidden until VisWebshop turns it on. The mark is still loaded and saved while hidden, so a
    // card keeps it.
    chkWebshopCustomer->hide();
    gd->addRow(chkWebshopCustomer);
    hoejre->addWidget(grpDebitor);

    chkKreditor = new QCheckBox(QStringLiteral("Kred&itor"), this);
    chkKreditor->setObjectName(QStringLiteral("chkKreditor"));
    hoejre->addWidget(chkKreditor);
    grpKreditor = new QGroupBox(this);
    grpKreditor->setObjectName(QStringLiteral("grpKreditor"));
    auto* gk = new QFormLayout(grpKreditor);
    txtKKontonr = felt(grpKreditor, "txtKKontonr");
    gk->addRow(QStringLiteral("Kontonr.:"), txtKKontonr);
    txtKredgrp = felt(grpKreditor, "txtKredgrp");
    txtKredgrp->setReadOnly(true);
    btnKredGrp = new QPushButton(QStringLiteral("&Gruppe:"), grpKreditor);
    btnKredGrp->setObjectName(QStringLiteral("btnKredGrp"));
    gk->addRow(btnKredGrp, txtKredgrp);
    hoejre->addWidget(grpKreditor);

    auto* oevrige = new QFormLayout;
    hoejre->addLayout(oevrige);
    txtEx3 = felt(this, "txtEx3");
    lblEx3 = brugerfelt(oevrige, txtEx3, 3);
    txtEx4 = felt(this, "txtEx4");
    lblEx4 = brugerfelt(oevrige, txtEx4, 4);
    txtRabat = felt(this, "txtRabat");
    raekke(oevrige, QStringLiteral("Rabat:"), txtRabat);
    memLevAdresse = memo(this, "memLevAdresse");
    raekke(oevrige, QStringLiteral("Le&veringsadresse:"), memLevAdresse);
    memNoter = memo(this, "memNoter");
    raekke(oevrige, QStringLiteral("Note&r:"), memNoter);

    // The attached documents: copies in the data folder's "Dokumenter".
    auto* grpDok = new QGroupBox(QStringLiteral("Dokumenter"), this);
    grpDok->setObjectName(QStringLiteral("grpDokumenter"));
    auto* dok = new QHBoxLayout(grpDok);
    // The list is given a function rather than the answerer itself, so an answerer set with
    // SaetSvarer after construction is used here too.
    m_dok = new TDokumentliste([this]() -> BeskedSvarer& { return svarer(); }, grpDok);
    m_dok->Liste()->setFixedHeight(m_dok->Liste()->fontMetrics().lineSpacing() * 5 + 16);
    // "Telefon" has the T.
    m_dok->btnAdd->setText(QString::fromUtf8("Til&føj..."));
    dok->addWidget(m_dok);
    hoejre->addWidget(grpDok);
    hoejre->addStretch();

    hoved->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller));
    // Enter on a focused "Annuller" closes the card unsaved.
    btnAnnuller->setAutoDefault(true);

    // These fields get their key presses checked in eventFilter: digits only in the number fields,
    // a little more in txtRabat, and the F6 shortcut in txtTlf.
    for (QLineEdit* e : {txtNr, txtDKontonr, txtKKontonr, txtRabat, txtTlf})
        e->installEventFilter(this);
    // The opener's functions are not set yet at this point, so the labels get the program
    // settings' names. An opener that sets Feltnavn or RedigerFeltnavne has to call SaetFeltnavne
    // again.
    SaetFeltnavne();
    grpDebitor->setEnabled(false);
    grpKreditor->setEnabled(false);
    // clicked comes from the user and not from setChecked, so filling the form in SaetKort does
    // not clear or propose numbers.
    connect(chkDebitor, &QCheckBox::clicked, this, [this] { markeringKlik(true); });
    connect(chkKreditor, &QCheckBox::clicked, this, [this] { markeringKlik(false); });
    connect(chkWebshopCustomer, &QCheckBox::clicked, this, [this] { webshopKlik(); });
    connect(btnDebGrp, &QPushButton::clicked, this, [this] { vaelgGruppe(true); });
    connect(btnKredGrp, &QPushButton::clicked, this, [this] { vaelgGruppe(false); });
    connect(txtPostnr, &QLineEdit::editingFinished, this, [this] { postnrForladt(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { okKlik(); });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    SetFormFonts(this);
    GivSkaermstoerrelse(*this);
}

void TfrmKort::SaetFeltnavne() {
    const QLabel* etiketter[] = {lblEx1, lblEx2, lblEx3, lblEx4};
    for (int i = 0; i < 4; ++i) {
        auto* l = const_cast<QLabel*>(etiketter[i]);
        // Feltnavn replaces the settings altogether when it is set: an empty name from it is not
        // looked up under "Ex1" to "Ex4".
        const QString navn =
            Feltnavn ? Feltnavn(i + 1)
                     : LaesIndstillingTekst(RegIni(), QStringLiteral("Ex%1").arg(i + 1));
        // A field without a name invites a click, where a click names it.
        const bool inviter = navn.isEmpty() && RedigerFeltnavne;
        l->setText(navn.isEmpty() ? txt::KlikForFeltnavn() : navn + QLatin1Char(':'));
        l->setStyleSheet(inviter ? QStringLiteral("color: blue; text-decoration: underline;") : QString());
        l->setCursor(RedigerFeltnavne ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

BeskedSvarer& TfrmKort::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

// Keeps the padded list in m_felter, so a short card can be indexed up to the last field and
// KortFraFormular can start from the same values. Call it before initialize, which reads the
// originals from the controls filled here.
void TfrmKort::SaetKort(const QStringList& felter) {
    m_felter = felter;
    while (m_felter.size() < AntalKortfelter)
        m_felter.append(QString());
    const QStringList& f = m_felter;
    txtNr->setText(f[KfNr]);
    txtNavn->setText(f[KfNavn]);
    // Fields of several lines are stored as one comma text and shown with one item per line;
    // KortFraFormular turns them back with SkrivKommatekst. The two sides must stay in step for
    // the address, the notes and the delivery address.
    memAdresse->setPlainText(LeesKommatekst(f[KfAdresse]).join(u'\n'));
    txtPostnr->setText(f[KfPostnr]);
    txtBy->setText(f[KfBy]);
    cbLand->setCurrentText(f[KfLand]);
    txtAtt->setText(f[KfAtt]);
    txtEx1->setText(f[7]);
    txtEmail->setText(f[8]);
    txtWWW->setText(f[9]);
    txtDebGrp->setText(f[KfDebGruppe]);
    txtKredgrp->setText(f[KfKredGruppe]);
    txtTlf->setText(f[12]);
    txtMobiltlf->setText(f[13]);
    txtEx2->setText(f[14]);
    txtGiro->setText(f[15]);
    memNoter->setPlainText(LeesKommatekst(f[16]).join(u'\n'));
    memLevAdresse->setPlainText(LeesKommatekst(f[17]).join(u'\n'));
    txtEx3->setText(f[18]);
    txtDKontonr->setText(f[KfDebitornr]);
    txtKKontonr->setText(f[KfKreditornr]);
    chkDebitor->setChecked(f[KfDebitor] == QStringLiteral("1"));
    chkKreditor->setChecked(f[KfKreditor] == QStringLiteral("1"));
    // setChecked does not run markeringKlik, so the two boxes are enabled or disabled here to
    // match the marks.
    grpDebitor->setEnabled(chkDebitor->isChecked());
    grpKreditor->setEnabled(chkKreditor->isChecked());
    txtEx4->setText(f[27]);
    chkFakturaLaas->setChecked(f[KfSpaerret] == QStringLiteral("1"));
    txtRabat->setText(f[29]);
    m_ignorerWebshopKlik = true;
    chkWebshopCustomer->setChecked(f[KfWebshop] == QStringLiteral("1"));
    m_ignorerWebshopKlik = false;
    // The documents, pointed at this data folder's copies; a file that is gone is told and left out.
    m_dok->SaetLaast(NytAarMangler);
    m_dok->Indlaes(f[30]);
}

std::vector<TKortDokument> TfrmKort::Dokumenter() const {
    return m_dok->Dokumenter();
}

void TfrmKort::VisWebshop(bool vis) {
    chkWebshopCustomer->setVisible(vis);
}

// Locks the fields against typing and focus only. Code can still set them, so markeringKlik goes
// on clearing and restoring the numbers when a mark is changed.
void TfrmKort::LaasKontonumre() {
    for (QLineEdit* e : {txtDKontonr, txtKKontonr}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFrame(false);
    }
}

// Runs its steps once, as a dialog can be shown again and a second run would overwrite a card
// number typed in the meantime. An edited card has its number remembered as the original; a new
// card gets a proposed number, even when SaetKort had filled in the number of the card it was
// copied from.
void TfrmKort::initialize() {
    if (m_initialiseret) return;
    m_initialiseret = true;
    if (Redigerer)
        m_origKortnr = txtNr->text();
    else
        txtNr->setText(QString::number(ForeslaaKortnr(m_kort.BrugteKortnr)));
    m_sidstePostnr = txtPostnr->text();
    // Taken before the proposals below, so a proposed number does not count as the card's original
    // one.
    m_origDebitornr = txtDKontonr->text();
    m_origKreditornr = txtKKontonr->text();
    // A new card made from another one is proposed its own numbers.
    if (!Redigerer) {
        // Only a ticked kind without a readable number gets a proposal. The debtor number goes
        // first, and the creditor proposal is then made with that number already in its field.
        if (chkDebitor->isChecked() && !TryParseInteger(txtDKontonr->text()))
            txtDKontonr->setText(QString::number(ForeslaaKontonr(txtNr->text())));
        if (chkKreditor->isChecked() && !TryParseInteger(txtKKontonr->text()))
            txtKKontonr->setText(QString::number(ForeslaaKontonr(txtNr->text())));
    }
    if (NytAarMangler) btnOK->setEnabled(false);
    // Repeated from SaetKort, so that the lock also holds when the flag was set after the card was
    // filled in, or when no card was filled in at all.
    m_dok->SaetLaast(NytAarMangler);
}

void TfrmKort::showEvent(QShowEvent* e) {
    initialize();
    QDialog::showEvent(e);
}

// Passes the present text of both number fields along with the used accounts, so numbers that are
// on the form but not yet stored are known to the proposal. The kvist:: prefix is needed, as the
// plain name would find this method.
quint32 TfrmKort::ForeslaaKontonr(const QString& kortnr) const {
    return kvist::ForeslaaKontonr(kortnr, txtDKontonr->text(), txtKKontonr->text(), m_kort.BrugteDebKredKonti);
}

// Unticking clears the number. Ticking brings the original back if there was one, otherwise keeps
// a readable number or proposes one. With an original 1200 changed to 1300, unticking and ticking
// again gives 1200, not 1300. The group name stays in its field meanwhile, and KortFraFormular
// leaves it out while the mark is off.
void TfrmKort::markeringKlik(bool debitor) {
    QCheckBox* chk = debitor ? chkDebitor : chkKreditor;
    QGroupBox* grp = debitor ? grpDebitor : grpKreditor;
    QLineEdit* nr = debitor ? txtDKontonr : txtKKontonr;
    const QString& orig = debitor ? m_origDebitornr : m_origKreditornr;
    grp->setEnabled(chk->isChecked());
    if (!chk->isChecked())
        nr->clear();
    else if (!orig.isEmpty())
        nr->setText(orig);
    else if (!TryParseInteger(nr->text()))
        nr->setText(QString::number(ForeslaaKontonr(txtNr->text())));
}

// The present group is passed in as the preselected row, and the field changes only when the
// chooser was confirmed. An unset RedigerGruppe hides the chooser's editing buttons.
void TfrmKort::vaelgGruppe(bool debitor) {
    QLineEdit* e = debitor ? txtDebGrp : txtKredgrp;
    QString navn = e->text();
    if (VaelgGruppe(this, m_kort.Grupper, debitor ? GruppeDebitor : GruppeKreditor, navn, RedigerGruppe))
        e->setText(navn);
}

// Looks the city up only when the postal code differs from the last one seen, so passing through
// the field does not overwrite a city typed by hand. With 8000 loaded, leaving the field does
// nothing; changing it to 8200 asks once. An unknown code leaves the city as it is.
void TfrmKort::postnrForladt() {
    const QString postnr = txtPostnr->text();
    if (!postnr.isEmpty() && postnr != m_sidstePostnr && HentPostdistrikt) {
        const QString by = HentPostdistrikt(postnr);
        if (!by.isEmpty()) txtBy->setText(by);
    }
    m_sidstePostnr = postnr;
}

// The box has already changed when this runs, so an unticked box means the user has just removed
// the mark. Removing asks first, and the answer no puts the mark back. Setting the mark by hand is
// refused: the user is told why and the box is unticked again.
void TfrmKort::webshopKlik() {
    if (!isVisible() || m_ignorerWebshopKlik) return;
    const QString titel = QStringLiteral("kartotekskort");
    if (!chkWebshopCustomer->isChecked()) {
        if (svarer().Besked(
                QStringLiteral("Kunden er oprettet i Norvane Webshop. Hvis du afmarkerer kunden som værende en "
                               "webshopkunde, bliver den ikke markeret som dette igen, førend kunden selv vender "
                               "tilbage til webbshoppen.\r\n\r\nVil du stadig afmarkere kunden som værende en "
                               "webshopkunde?"),
                titel, MB_YESNO | MB_ICONQUESTION) == IDNO) {
            m_ignorerWebshopKlik = true;
            chkWebshopCustomer->setChecked(true);
            m_ignorerWebshopKlik = false;
        }
        return;
    }
    svarer().Besked(QStringLiteral("Kunden kan ikke markeres som værende en webshopkunde. Den skal oprettes i "
                                   "Norvane Webshop."),
                    titel, MB_OK | MB_ICONINFORMATION);
    m_ignorerWebshopKlik = true;
    chkWebshopCustomer->setChecked(false);
    m_ignorerWebshopKlik = false;
}

// Collects the controls into a plain record and leaves the rules to the free function of the same
// name. The card number is trimmed just as KortFraFormular does, so the number checked is the
// number saved. besked is written only on failure.
bool TfrmKort::TjekKort(QString& besked) const {
    TKortIndtastning k;
    k.Nr = txtNr->text().trimmed();
    k.OrigKortnr = m_origKortnr;
    k.OrigDebitornr = m_origDebitornr;
    k.OrigKreditornr = m_origKreditornr;
    k.Redigerer = Redigerer;
    k.KraevetArt = KraevetArt;
    k.Debitor = chkDebitor->isChecked();
    k.Kreditor = chkKreditor->isChecked();
    k.Debitornr = txtDKontonr->text();
    k.Kreditornr = txtKKontonr->text();
    k.DebGruppe = txtDebGrp->text();
    k.KredGruppe = txtKredgrp->text();
    const std::optional<QString> fejl =
        kvist::TjekKort(k, m_kort.BrugteKortnr, m_kort.BrugteDebKredKonti, m_kort.Grupper, HarPosteringer);
    if (fejl) besked = *fejl;
    return !fejl;
}

// Each step that fails returns with the form still open and the input kept. The following-year
// warning comes up for edited cards only, and any answer but yes stops there. The card's own rules
// are checked last, and accept only closes the form, leaving the storing to the opener.
void TfrmKort::okKlik() {
    // Every text goes into "kartotek.dat".
    if (!FelterKanGemmes(this, svarer())) return;
    if (NytAarTilknyttet && Redigerer &&
        svarer().Besked(kAdvarselNytAar + txt::OenskerDuAtFortsaette(), txt::Advarsel(),
                        MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    QString besked;
    if (!TjekKort(besked)) {
        svarer().Besked(besked, txt::Fejl(), MB_OK | MB_ICONWARNING);
        return;
    }
    accept();
}

QStringList TfrmKort::KortFraFormular() const {
    // Starting from the card as it was given keeps the fields that have no control; for a card
    // never filled in, the list is padded with empty fields.
    QStringList f = m_felter;
    while (f.size() < AntalKortfelter)
        f.append(QString());
    const bool deb = chkDebitor->isChecked(), kred = chkKreditor->isChecked();
    f[KfNr] = txtNr->text().trimmed();
    f[KfNavn] = txtNavn->text();
    f[KfAdresse] = SkrivKommatekst(memoLinjer(memAdresse));
    f[KfPostnr] = txtPostnr->text();
    f[KfBy] = txtBy->text();
    f[KfLand] = cbLand->currentText();
    f[KfAtt] = txtAtt->text();
    f[7] = txtEx1->text();
    f[8] = txtEmail->text();
    f[9] = txtWWW->text();
    // Groups and account numbers are saved only for a ticked kind. A group name still standing in
    // a disabled box therefore does not reach the card.
    f[KfDebGruppe] = deb ? txtDebGrp->text() : QString();
    f[KfKredGruppe] = kred ? txtKredgrp->text() : QString();
    f[12] = txtTlf->text();
    f[13] = txtMobiltlf->text();
    f[14] = txtEx2->text();
    f[15] = txtGiro->text();
    f[16] = SkrivKommatekst(memoLinjer(memNoter));
    f[17] = SkrivKommatekst(memoLinjer(memLevAdresse));
    f[18] = txtEx3->text();
    f[KfDebitornr] = deb ? txtDKontonr->text() : QString();
    f[KfKreditornr] = kred ? txtKKontonr->text() : QString();
    f[KfDebitor] = deb ? QStringLiteral("1") : QStringLiteral("0");
    f[KfKreditor] = kred ? QStringLiteral("1") : QStringLiteral("0");
    f[27] = txtEx4->text();
    f[KfSpaerret] = chkFakturaLaas->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    f[29] = txtRabat->text();
    // Comes from the opener's WebshopKundenr and not from the card given to SaetKort, so the
    // opener must set it even to keep an existing value.
    f[31] = WebshopKundenr;
    f[KfWebshop] = chkWebshopCustomer->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    f[30] = m_dok->Felt();
    // A control character typed or pasted into a field is a blank on the card.
    UdenKontroltegn(f);
    return f;
}

// Returning true swallows the event and false lets the field handle it. Label clicks are dealt
// with first, and only key presses go further; other events go to QDialog.
bool TfrmKort::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && RedigerFeltnavne &&
        (o == lblEx1 || o == lblEx2 || o == lblEx3 || o == lblEx4)) {
        if (RedigerFeltnavne(this)) SaetFeltnavne();
        return true;
    }
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == txtTlf) {
        // F6 copies the card number into the phone field. Other keys pass unfiltered there, so a
        // phone number may hold blanks or a plus sign.
        if (k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier) {
            txtTlf->setText(txtNr->text());
            return true;
        }
        return false;
    }
    // Only typed characters are filtered; moving and the clipboard keys pass.
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier)) return false;
    // isDigit is also true for digits of other scripts, so the limit of 128 leaves just 0 to 9.
    // The discount field takes "%" and the Danish decimal comma as well: "12,5%" can be typed,
    // while the point in "12.5" is swallowed.
    bool tilladt = t.at(0).isDigit() && t.at(0).unicode() < 128;
    if (o == txtRabat)
        tilladt = tilladt || t == QStringLiteral("%") || t == QLocale(QLocale::Danish).decimalPoint();
    return !tilladt;
}

} // namespace kvist
