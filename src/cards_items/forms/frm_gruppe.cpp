/*
 * Edits one card group in a dialog: its name and notes and, for debtor and creditor groups, the
 * payment terms, invoicing choices and collective account. The constructor builds the controls,
 * fills them from the settings or with defaults and shows what the kind uses; after that the
 * controls themselves hold the state. Betingelser turns them back into terms. On OK, okKlik checks
 * these, updates the group in memory, writes the files and may copy a new group to a linked new
 * year. Callbacks in the context may be unset and are tested before they are called.
 */
#include "cards_items/forms/frm_gruppe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cards_items/card_lists.h"
#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/forms/account_picture.h"
#include "ledger/forms/frm_samlekonti.h"
#include "ledger/lookups.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"
#include "sets/currency.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The position in this table is the value kept as the group's Liste, so entries must not be
// reordered: 0 is "Nej" and 3 is "EU-trekantshandel".
const char* const kGruppeListeValg[] = {"Nej", "EU-leverancer varer", "EU-leverancer ydelser", "EU-trekantshandel"};

// The help topic of the collective account.
constexpr int kSamlekontoHjaelpeEmne = 704;

// Decides whether terms are shown, loaded and given defaults. The other kinds have no terms panel,
// though its controls are still created, so code may touch them for any kind.
bool gruppeHarTerminer(int art) {
    return art == GruppeDebitor || art == GruppeKreditor;
}

} // namespace

// The order matters: controls first, then the choices of the combo boxes, then the group's values,
// which are picked by index or text among those choices, and last what depends on the kind.
// origNavn is the key the group is loaded and saved under when editing; a new group is checked and
// saved with an empty old name instead.
TfrmGruppe::TfrmGruppe(const TGruppeKontekst& k, int art, const QString& origNavn, bool redigerer, QWidget* parent)
    : QDialog(parent), m_k(k), m_art(art), m_origNavn(origNavn), m_redigerer(redigerer) {
    setObjectName(QStringLiteral("frmGruppe"));
    auto* hoved = new QVBoxLayout(this);

    // The general part: kind, name, notes.
    auto* panGenerel = new QWidget(this);
    panGenerel->setObjectName(QStringLiteral("panGenerel"));
    auto* generel = new QFormLayout(panGenerel);
    lblType = new QLabel(panGenerel);
    lblType->setObjectName(QStringLiteral("lblType"));
    generel->addRow(QStringLiteral("Type:"), lblType);
    txtNavn = new QLineEdit(panGenerel);
    txtNavn->setObjectName(QStringLiteral("txtNavn"));
    auto* lblNavn = new QLabel(QStringLiteral("Na&vn:"), panGenerel);
    lblNavn->setBuddy(txtNavn);
    generel->addRow(lblNavn, txtNavn);
    memNoter = new QPlainTextEdit(panGenerel);
    memNoter->setObjectName(QStringLiteral("memNoter"));
    // Tab moves on to the next field instead of putting a tab character in the notes.
    memNoter->setTabChangesFocus(true);
    memNoter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Four lines of text plus 12 pixels; with a line spacing of 15 that makes 72.
    memNoter->setFixedHeight(memNoter->fontMetrics().lineSpacing() * 4 + 12);
    auto* lblNoter = new QLabel(QStringLiteral("&Noter:"), panGenerel);
    lblNoter->setBuddy(memNoter);
    generel->addRow(lblNoter, memNoter);
    lblReserveret = new QLabel(txt::GruppeKanIkkeRedigeres(), panGenerel);
    lblReserveret->setObjectName(QStringLiteral("lblReserveret"));
    generel->addRow(lblReserveret);
    hoved->addWidget(panGenerel);

    // The terms of a debtor or creditor group.
    panDebKred = new QWidget(this);
    panDebKred->setObjectName(QStringLiteral("panDebKred"));
    auto* debKred = new QVBoxLayout(panDebKred);
    debKred->setContentsMargins(0, 0, 0, 0);
    auto* grpBetaling = new QGroupBox(QStringLiteral(" Betalingsbetingelser "), panDebKred);
    auto* betaling = new QFormLayout(grpBetaling);
    // The 14 days are what a new group starts with; editing a group with terms overwrites them.
    txtAntalDage = new QLineEdit(QStringLiteral("14"), grpBetaling);
    txtAntalDage->setObjectName(QStringLiteral("txtAntalDage"));
    auto* lblDage = new QLabel(QStringLiteral("&Antal dage:"), grpBetaling);
    lblDage->setBuddy(txtAntalDage);
    betaling->addRow(lblDage, txtAntalDage);
    cmbMaaneder = new QComboBox(grpBetaling);
    cmbMaaneder->setObjectName(QStringLiteral("cmbMaaneder"));
    // Item i stands for i months, so the index can be used as the month count when loading and in
    // Betingelser.
    for (int i = 0; i <= 6; ++i)
        cmbMaaneder->addItem(QString::number(i));
    cmbMaaneder->setCurrentIndex(0);
    auto* lblMd = new QLabel(QString::fromUtf8("&Løbende måneder:"), grpBetaling);
    lblMd->setBuddy(cmbMaaneder);
    betaling->addRow(lblMd, cmbMaaneder);
    chkHverdag = new QCheckBox(QString::fromUtf8("&Forlæng til førstkommende hverdag"), grpBetaling);
    chkHverdag->setObjectName(QStringLiteral("chkHverdag"));
    betaling->addRow(chkHverdag);
    txtRabat = new QLineEdit(grpBetaling);
    txtRabat->setObjectName(QStringLiteral("txtRabat"));
    auto* lblRabat = new QLabel(QStringLiteral("&Rabat:"), grpBetaling);
    lblRabat->setBuddy(txtRabat);
    betaling->addRow(lblRabat, txtRabat);
    debKred->addWidget(grpBetaling);

    auto* grpFakturering = new QGroupBox(QStringLiteral(" Fakturering "), panDebKred);
    grpFakturering->setObjectName(QStringLiteral("grpFakturering"));
    auto* fakturering = new QFormLayout(grpFakturering);
    cmbValuta = new QComboBox(grpFakturering);
    cmbValuta->setObjectName(QStringLiteral("cmbValuta"));
    auto* lblValuta = new QLabel(QStringLiteral("Val&uta:"), grpFakturering);
    lblValuta->setBuddy(cmbValuta);
    fakturering->addRow(lblValuta, cmbValuta);
    cmbSprog = new QComboBox(grpFakturering);
    cmbSprog->setObjectName(QStringLiteral("cmbSprog"));
    auto* lblSprog = new QLabel(QStringLiteral("&Sprog:"), grpFakturering);
    lblSprog->setBuddy(cmbSprog);
    fakturering->addRow(lblSprog, cmbSprog);
    cmbListe = new QComboBox(grpFakturering);
    cmbListe->setObjectName(QStringLiteral("cmbListe"));
    for (const char* v : kGruppeListeValg)
        cmbListe->addItem(QString::fromUtf8(v));
    m_lblListe = new QLabel(txt::EuSalgUdenMoms(), grpFakturering);
    m_lblListe->setBuddy(cmbListe);
    fakturering->addRow(m_lblListe, cmbListe);
    debKred->addWidget(grpFakturering);

    auto* grpSamlekonto = new QGroupBox(QStringLiteral(" Samlekonto "), panDebKred);
    auto* samle = new QHBoxLayout(grpSamlekonto);
    lblSamlekonto = new QLabel(grpSamlekonto);
    lblSamlekonto->setObjectName(QStringLiteral("lblSamlekonto"));
    lblSamlekontonr = new QLabel(grpSamlekonto);
    lblSamlekontonr->setObjectName(QStringLiteral("lblSamlekontonr"));
    lblSamlekontonr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps room for ten digits, so the account name beside it does not move with shorter numbers.
    lblSamlekontonr->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999999")));
    lblSamlekontonavn = new QLabel(grpSamlekonto);
    lblSamlekontonavn->setObjectName(QStringLiteral("lblSamlekontonavn"));
    btnVaelgKonto = new QPushButton(grpSamlekonto);
    btnVaelgKonto->setObjectName(QStringLiteral("btnVaelgKonto"));
    btnVaelgKonto->setIcon(KontovalgBillede());
    btnVaelgKonto->setToolTip(QString::fromUtf8("Vælg konto"));
    btnVaelgKonto->setAutoDefault(false);
    lblSamlekonto->setBuddy(btnVaelgKonto);
    samle->addWidget(lblSamlekonto);
    samle->addWidget(lblSamlekontonr);
    samle->addWidget(lblSamlekontonavn, 1);
    samle->addWidget(btnVaelgKonto);
    debKred->addWidget(grpSamlekonto);
    // A click on the collective account's box or its labels opens its help.
    grpSamlekonto->setObjectName(QStringLiteral("grpSamlekonto"));
    // The box is only a local here, so eventFilter knows it by its object name; the labels are
    // known by their members.
    for (QWidget* w : {static_cast<QWidget*>(grpSamlekonto), static_cast<QWidget*>(lblSamlekonto),
                       static_cast<QWidget*>(lblSamlekontonr), static_cast<QWidget*>(lblSamlekontonavn)})
        w->installEventFilter(this);
    hoved->addWidget(panDebKred);

    hoved->addLayout(okAnnullerRaekke(this, btnOK, btnAnnuller));

    // The lists, then the group's own values.
    if (m_k.Sprog) cmbSprog->addItems(m_k.Sprog());
    if (cmbSprog->count() > 0) cmbSprog->setCurrentIndex(0);
    QStringList valutaer = m_k.Valutaer ? m_k.Valutaer() : QStringList();
    const QString basis = m_k.Basisvaluta ? m_k.Basisvaluta() : QString();
    // The base currency must be in the list even if the set does not name it, or the default of a
    // new group could not be found.
    if (!basis.isEmpty() && !valutaer.contains(basis)) valutaer << basis;
    // Sorting moves the entries, which is why a currency is chosen by its text below and not by
    // position.
    valutaer.sort();
    cmbValuta->addItems(valutaer);
    cmbListe->setCurrentIndex(0);
    const TIniStrList* ini = m_k.Ini;
    if (m_redigerer && ini) {
        txtNavn->setText(m_origNavn);
        const QString sektion = Gruppesektion(m_art, m_origNavn);
        const TGruppebetingelser b =
            LaesGruppebetingelser(*ini, m_art, m_origNavn, basis, HentSprogkode(*ini, sektion));
        memNoter->setPlainText(b.Noter.join(u'\n'));
        if (gruppeHarTerminer(m_art)) {
            txtAntalDage->setText(b.AntalDage);
            // A count outside 0 to 6 leaves the box blank. Betingelser turns that blank index of
            // -1 into 0.
            cmbMaaneder->setCurrentIndex(b.Maaneder >= 0 && b.Maaneder <= 6 ? b.Maaneder : -1);
            chkHverdag->setChecked(b.Hverdag);
            txtRabat->setText(b.Rabat);
            // A currency that is not in the list gives -1, which clears the box, and Betingelser
            // then returns an empty currency.
            cmbValuta->setCurrentIndex(cmbValuta->findText(b.Valuta));
            // The code is the position in the language list. One beyond the list leaves the box
            // blank and comes back from Betingelser as -1, unlike the months and the EU list,
            // which fall back to 0.
            cmbSprog->setCurrentIndex(b.Sprogkode >= 0 && b.Sprogkode < cmbSprog->count() ? b.Sprogkode : -1);
            cmbListe->setCurrentIndex(b.Liste >= 0 && b.Liste < cmbListe->count() ? b.Liste : 0);
            // Only the number is set here; the name is looked up further down, in one place for
            // loaded and new groups.
            lblSamlekontonr->setText(b.Samlekonto);
        }
    } else if (gruppeHarTerminer(m_art)) {
        // A new group: the base currency and the set's first collective account of the kind.
        chkHverdag->setChecked(false);
        cmbValuta->setCurrentIndex(cmbValuta->findText(basis));
        const QString mappe = m_k.Mappe ? m_k.Mappe() : QString();
        if (!mappe.isEmpty()) {
            const QString konti = LaesRegnskabVaerdiIMappe(
                mappe, m_art == GruppeDebitor ? QStringLiteral("DebitorKonti") : QStringLiteral("KreditorKonti"));
            // The value is a comma list: "5600,5610" gives 5600. An empty list gives an empty
            // string, and the number label then stays empty.
            const QString foerste = LeesKommatekst(konti).value(0);
            if (!foerste.isEmpty()) lblSamlekontonr->setText(foerste);
        }
    }

    // What the kind shows.
    const bool fast = m_art == GruppeFast;
    // A reserved group shows its name but cannot be renamed; the notes give way to the notice that
    // it cannot be edited.
    txtNavn->setEnabled(!fast);
    memNoter->setVisible(!fast);
    lblNoter->setVisible(!fast);
    lblReserveret->setVisible(fast);
    panDebKred->setVisible(gruppeHarTerminer(m_art));
    m_lblListe->setVisible(m_art == GruppeDebitor);
    // Hiding the box does not reset it, so Betingelser still returns the loaded value for a
    // creditor group.
    cmbListe->setVisible(m_art == GruppeDebitor);
    setWindowTitle(m_redigerer ? txt::Udfyld(txt::EgenskaberFor(), {m_origNavn}) : QStringLiteral("Egenskaber"));
    GivTitlenPlads(*this);
    lblType->setText(m_art == GruppeDebitor    ? QStringLiteral("Debitorgruppe")
                     : m_art == GruppeKreditor ? QStringLiteral("Kreditorgruppe")
                     : m_art == GruppeGenerel  ? QStringLiteral("Generel gruppe")
                                               : QStringLiteral("Reserveret gruppe"));
    // samlekontoFelt cuts off the last character of this caption, so it must go on ending in a
    // single colon.
    if (gruppeHarTerminer(m_art))
        // "&Sprog:" has the S, so the collective account takes the K of its "konto".
        lblSamlekonto->setText((m_art == GruppeDebitor ? QStringLiteral("Debitorsamle&konto")
                                                       : QStringLiteral("Kreditorsamle&konto")) +
                               QLatin1Char(':'));
    // Without a number that parses, or without a list of names, the name label simply stays empty.
    if (const std::optional<qint64> nr = TryParseInteger(lblSamlekontonr->text()); nr && m_k.KontoNavne)
        lblSamlekontonavn->setText(KontoNavn(m_k.KontoNavne(), *nr));

    txtAntalDage->installEventFilter(this);
    txtRabat->installEventFilter(this);
    connect(btnVaelgKonto, &QPushButton::clicked, this, [this] { vaelgKonto(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { okKlik(); });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    SetFormFonts(this);
    // Comes after the fonts, since they change the sizes the controls ask for.
    adjustSize();
}

// Looked up at each call, so an answerer set after construction is used from then on; otherwise
// the active one answers.
BeskedSvarer& TfrmGruppe::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

// The text as it stands in the field; the name that is stored may lack its outer blanks, see
// okKlik.
QString TfrmGruppe::Navn() const {
    return txtNavn->text();
}

// Collects the terms without judging them: days and discount stay text, and TjekGruppe gets them
// as typed. Hidden controls are read as well, so the result is filled for each kind.
TGruppebetingelser TfrmGruppe::Betingelser() const {
    TGruppebetingelser b;
    QStringList noter = memNoter->toPlainText().split(QLatin1Char('\n'));
    // Drops empty lines at the end only: "a", "", "b", "", "" becomes "a", "", "b". Splitting an
    // empty text gives one empty line, so empty notes end as an empty list.
    while (!noter.isEmpty() && noter.last().isEmpty())
        noter.removeLast();
    b.Noter = noter;
    b.AntalDage = txtAntalDage->text();
    b.Maaneder = std::max(0, cmbMaaneder->currentIndex());
    b.Hverdag = chkHverdag->isChecked();
    b.Rabat = txtRabat->text();
    b.Samlekonto = lblSamlekontonr->text();
    b.Valuta = cmbValuta->currentText();
    b.Liste = std::max(0, cmbListe->currentIndex());
    b.Sprogkode = cmbSprog->currentIndex();
    return b;
}

// Names the account field in the messages of TjekGruppe: "Debitorsamle&konto:" becomes
// "Debitorsamlekonto". Kinds without a collective account have an empty caption, which gives an
// empty name.
QString TfrmGruppe::samlekontoFelt() const {
    // The caption without its colon, and without the accelerator mark a message cannot show.
    QString t = lblSamlekonto->text();
    t.chop(1);
    return t.remove(QLatin1Char('&'));
}

void TfrmGruppe::vaelgKonto() {
    if (!gruppeHarTerminer(m_art)) return;
    QString nummer, navn;
    // The second argument picks the kind of account, 0 for debtors and 1 for creditors. The labels
    // change together and only when the choice succeeds, so number and name keep matching.
    if (VaelgSamlekonto(this, m_art == GruppeDebitor ? 0 : 1, m_k.Mappe ? m_k.Mappe() : QString(),
                        m_k.KontoNavne ? m_k.KontoNavne() : QStringList(), nummer, navn)) {
        lblSamlekontonr->setText(nummer);
        lblSamlekontonavn->setText(navn);
    }
}

// Everything that can send the user back comes before GemKortgruppe: the field texts, the warnings
// and the check of the terms. Each of those returns leaves the dialog open with nothing changed.
// After the group is stored there is no way back, and the method runs on to accept.
void TfrmGruppe::okKlik() {
    const RegnskabsTilstand t = m_k.Tilstand ? m_k.Tilstand() : RegnskabsTilstand();
    // Every text goes into "ini.dat". A name typed is kept without blanks at its ends (the names
    // table); a group's own name as it stands keeps what the file holds.
    if (!FelterKanGemmes(this, svarer())) return;
    const QString skrevet = txtNavn->text();
    // Without the exception for an unchanged name, pressing OK on a group whose stored name has
    // outer blanks would rename it.
    const QString navn = m_redigerer && skrevet == m_origNavn ? skrevet : skrevet.trimmed();
    // Concerns editing only: changes to an existing group are not carried to the linked new year,
    // as only a new group is copied below.
    if (ErKortgruppe(navn) && t.NytAarTilknyttet && m_redigerer &&
        svarer().Besked(txt::GruppeAendringerINytAar() + txt::OenskerDuAtFortsaette(), txt::Advarsel(),
                        MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (m_art == GruppeFast) {
        // A reserved group has nothing to store, so OK closes the dialog as a cancel and the
        // caller sees no change.
        reject();
        return;
    }
    if (!m_k.Kort || !m_k.Ini) return;
    const TGruppebetingelser b = Betingelser();
    // For a new group the old name is empty, so there is no earlier name to compare with. Only one
    // error is returned and shown at a time.
    if (const std::optional<QString> fejl = TjekGruppe(m_k.Kort->Grupper, m_art, m_redigerer ? m_origNavn : QString(),
                                                       skrevet, b, samlekontoFelt())) {
        svarer().Besked(*fejl, txt::Fejl(), MB_OK | MB_ICONWARNING);
        return;
    }
    const QString sektion = Gruppesektion(m_art, navn);
    bool kopier = false;
    // A new group is also to exist in the linked new year. If it is not there, it is copied after
    // saving. If it is, Yes goes on without copying and leaves the new year's group alone, while
    // No goes back to the dialog.
    if (!m_redigerer && t.NytAarTilknyttet) {
        Timeglas timeglas;
        if (!GruppeFindesINytAar(t.NytAarMappe, sektion, svarer()))
            kopier = true;
        else if (svarer().Besked(txt::Udfyld(txt::GruppeFindesINytAar(), {navn}), txt::NyGruppeTitel(),
                                 MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
    }
    Timeglas timeglas;
    std::function<bool(qint32)> brugt;
    // Lets the saving ask whether an id is already used in the new year. That matters because the
    // copy below takes the same id there. Without a linked year the function stays empty.
    if (t.NytAarTilknyttet && !t.NytAarMappe.isEmpty())
        brugt = [this, mappe = t.NytAarMappe](qint32 id) { return GruppeIdBrugtINytAar(mappe, id, svarer()); };
    // From here on the group and its cards are changed in memory, and m_gemt holds what the file
    // writing and the copy need.
    m_gemt = GemKortgruppe(*m_k.Ini, *m_k.Kort, m_art, m_redigerer ? m_origNavn : QString(), navn, b, brugt);
    // What the group changed is written now and whole: the cards of a renamed group never wait for
    // its terms. (Should it fail, the window's saving tries again.)
    if (!t.Skrivebeskyttet && m_k.Mappe && !m_k.Mappe().isEmpty()) {
        try {
            GemKortgruppensFiler(m_k.Mappe(), *m_k.Ini, *m_k.Kort, m_gemt);
        } catch (const KvistError& fejl) {
            // The error is told but does not stop the rest: the change already stands in memory,
            // so the copy and accept still follow.
            svarer().Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // Must come after the saving, which settles the id in m_gemt.
    if (kopier) KopierGruppeTilNytAar(t.NytAarMappe, sektion, m_art, b, m_gemt.Id, svarer());
    accept();
}

// Serves two sets of controls: releasing the mouse on the collective account opens its help, and
// key presses in the days and discount fields are filtered. Returning true swallows the event;
// whatever concerns neither goes to the base class.
bool TfrmGruppe::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && m_k.Hjaelp &&
        (o == lblSamlekonto || o == lblSamlekontonr || o == lblSamlekontonavn ||
         o->objectName() == QLatin1String("grpSamlekonto"))) {
        m_k.Hjaelp(kSamlekontoHjaelpeEmne);
        return true;
    }
    if (e->type() != QEvent::KeyPress || (o != txtAntalDage && o != txtRabat)) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    // Only typed characters are filtered; moving, Backspace, Enter and the clipboard keys pass.
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier)) return false;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    bool tilladt = t.at(0).isDigit() && t.at(0).unicode() < 128;
    // The discount also takes a percent sign and the Danish decimal comma, so "2,5%" can be typed
    // in full, while a full stop is swallowed. Pasted text does not pass this test.
    if (o == txtRabat) tilladt = tilladt || t == QStringLiteral("%") || t == QLocale(QLocale::Danish).decimalPoint();
    return !tilladt;
}

} // namespace kvist
