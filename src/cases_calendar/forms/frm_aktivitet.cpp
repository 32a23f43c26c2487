/*
 * Runs the dialog that creates, copies or edits one activity, held as a comma text line in the
 * shared activity list. RedigerAktivitet opens the dialog, which fills its fields from the chosen
 * line or with defaults. OK checks the fields, then saves the activity's files together with its
 * calendar entry and reminder. Only after that has succeeded does RedigerAktivitet put the same
 * line into the list in memory and tell the caller. Values remembered at filling let the save
 * compare the calendar entry before and after. The number check must come before Linje, which
 * writes the number kept in m_nr.
 */
#include "cases_calendar/forms/frm_aktivitet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "cards_items/forms/document_list.h"
#include "cases_calendar/activity_calendar.h"
#include "cases_calendar/activity_editing.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/calendar_texts.h"
#include "cases_calendar/cases_texts.h"
#include "cases_calendar/forms/case_pictures.h"
#include "cases_calendar/forms/contact_list.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "platform/gui/date_key.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"

namespace kvist {

namespace {

// The least number of fields a line is worked with: fyld pads a shorter line up to it and Linje
// builds exactly this many. Every ak index used here must stay below it.
constexpr int kAktivitetFelter = 16;
const QString kNuHint = QStringLiteral("Klik for at indsætte aktuel dato og klokkeslet");

// The pattern also matches an empty text, so a field can be cleared. It limits typing only;
// setText still shows a stored value that has other characters.
QRegularExpressionValidator* kunCifreAktivitet(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

// "9:00" for a time of day (the fraction of a day count).
QString klokkeslaetAktivitet(double tid) {
    // Only the fraction counts, rounded to whole minutes: 45000.375 gives 0.375 * 1440 = 540,
    // shown as "9:00". The modulo turns a fraction that rounds up to 1440 into 0:00 rather than
    // 24:00.
    const qint64 minutter = std::llround((tid - std::floor(tid)) * 1440.0) % 1440;
    // The hour has no leading zero, just like the entries of the time lists, so that saetTid can
    // find them by their text.
    return QStringLiteral("%1:%2").arg(minutter / 60).arg(minutter % 60, 2, 10, QLatin1Char('0'));
}

// The time of day a time text gives (completed as typed times are); none when it gives none.
std::optional<double> tidAfTekstAktivitet(QString tekst) {
    // The text is taken by value, so completing it here leaves the field of the caller as typed.
    if (!CompleteTimeText(tekst, false, 0)) return std::nullopt;
    double t = 0;
    if (!TryStrToTime(tekst, t)) return std::nullopt;
    return t;
}

// An empty or unreadable field gives no value instead of 0, so fyld can keep the default date and
// time.
std::optional<double> talAktivitet(const QString& tekst) {
    double v = 0;
    if (!TryStrToFloat(tekst, v)) return std::nullopt;
    return v;
}

} // namespace

// The context is kept by reference and must outlive the dialog, and its activity list must not be
// null. The fields are filled before forbind connects them, so filling sets no change marks and
// runs no handlers.
TfrmAktivitet::TfrmAktivitet(TAktivitetsKontekst& kontekst, int index, bool kopi, QWidget* parent)
    : QDialog(parent), m_k(kontekst) {
    setObjectName(QStringLiteral("frmAktivitet"));
    const AktivitetLister& akt = *m_k.Aktiviteter;
    const bool fraLinje = index >= 0 && index < akt.AktivitetListe.size();
    // An index outside the list means a new activity and is stored as -1. A copy keeps the index
    // of its source, so m_index alone does not tell a copy from an edit; m_redigerer does.
    m_index = fraLinje ? index : -1;
    m_kopi = fraLinje && kopi;
    m_redigerer = fraLinje && !kopi;
    opretFelter();
    lagLayout();
    fyld(fraLinje);
    forbind();
    pagAktivitet->setCurrentWidget(m_kontakter);
    SetFormFonts(this);
    resize(620, 460);
}

// The fields, the pages of contacts, documents and notes, and the buttons.
void TfrmAktivitet::opretFelter() {
    txtNr = navngiv(new QLineEdit(this), "txtNr");
    txtNr->setValidator(kunCifreAktivitet(txtNr));
    txtNr->setMaxLength(10);
    txtNavn = navngiv(new QLineEdit(this), "txtNavn");
    cmbType = navngiv(new QComboBox(this), "cmbType");
    cmbType->setEditable(true);
    cmbType->setInsertPolicy(QComboBox::NoInsert);
    cmbType->addItems(m_k.Typer);
    // An editable combo box shows its first item once items are added. Clearing the text lets a
    // new activity start without a type.
    cmbType->setEditText(QString());
    cmbStatus = navngiv(new QComboBox(this), "cmbStatus");
    // The position in the box is the status number itself: fyld selects by it and Linje stores it.
    // The order of the names must therefore not change.
    for (int i = 0; i < OpgaveStatusNavne().size(); ++i)
        cmbStatus->addItem(AktivitetStatusbillede(i), OpgaveStatusNavne().at(i));

    QStringList tider;
    // Two entries an hour put hour t at index 2 * t, so index 18 below is 9:00 and index 20 is
    // 10:00.
    for (int t = 0; t < 24; ++t)
        tider << QStringLiteral("%1:00").arg(t) << QStringLiteral("%1:30").arg(t);
    const auto tidsliste = [&](const char* navn) {
        auto* c = navngiv(new QComboBox(this), navn);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(tider);
        c->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9:.]*")), c));
        // Both the box and its inner edit field are watched, as the loss of focus may be reported
        // on either; eventFilter tests for all four objects.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    const auto dato = [&](const char* navn) {
        auto* d = navngiv(new QDateEdit(QDate::currentDate(), this), navn);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        InstallerDatoIndtastning(d);
        return d;
    };
    dtpFra = dato("dtpFra");
    cmbFraKl = tidsliste("cmbFraKl");
    cmbFraKl->setCurrentIndex(18); // 9:00
    dtpTil = dato("dtpTil");
    cmbTilKl = tidsliste("cmbTilKl");
    cmbTilKl->setCurrentIndex(20); // 10:00
    btnStart = knap(QStringLiteral("St&art:"), "btnStart", this);
    btnSlut = knap(QStringLiteral("S&lut:"), "btnSlut", this);
    btnStart->setToolTip(kNuHint);
    btnSlut->setToolTip(kNuHint);

    chkAlarm = navngiv(new QCheckBox(txt::PaamindelseMinutterFoerStart(), this), "chkAlarm");
    cmbAlarm = navngiv(new QComboBox(this), "cmbAlarm");
    cmbAlarm->setEditable(true);
    cmbAlarm->setInsertPolicy(QComboBox::NoInsert);
    cmbAlarm->addItems({"2", "5", "10", "15", "20", "30", "45", "60"});
    cmbAlarm->lineEdit()->setValidator(kunCifreAktivitet(cmbAlarm));
    // No item is selected, so the minutes start empty; an empty text counts as 0 minutes when the
    // reminder is saved.
    cmbAlarm->setCurrentIndex(-1);
    chkKalender = navngiv(new QCheckBox(QStringLiteral("V&is i kalender"), this), "chkKalender");
    chkFaktureres = navngiv(new QCheckBox(QStringLiteral("Fa&kturerbar"), this), "chkFaktureres");
    panOrdre = navngiv(new QWidget(this), "panOrdre");
    chkOverfoert =
        navngiv(new QCheckBox(QStringLiteral("Er over&ført til ordre nr."), panOrdre), "chkOverfoert");
    txtOrdreNr = navngiv(new QLineEdit(panOrdre), "txtOrdreNr");
    txtOrdreNr->setValidator(kunCifreAktivitet(txtOrdreNr));
    auto* ordre = new QHBoxLayout(panOrdre);
    ordre->setContentsMargins(0, 0, 0, 0);
    ordre->addWidget(chkOverfoert);
    ordre->addWidget(txtOrdreNr);
    // This panel takes the place of panOrdre for an invoiced activity; fyld shows one or the
    // other, never both.
    panFaktura = navngiv(new QWidget(this), "panFaktura");
    chkFaktureret =
        navngiv(new QCheckBox(QStringLiteral("Er &faktureret på faktura nr."), panFaktura), "chkFaktureret");
    txtFakturanr = navngiv(new QLineEdit(panFaktura), "txtFakturanr");
    txtFakturanr->setValidator(kunCifreAktivitet(txtFakturanr));
    auto* faktura = new QHBoxLayout(panFaktura);
    faktura->setContentsMargins(0, 0, 0, 0);
    faktura->addWidget(chkFaktureret);
    faktura->addWidget(txtFakturanr);
    // An invoice's mark is set by its posting only.
    panFaktura->setEnabled(false);
    panFaktura->hide();
    cmbPrisType = navngiv(new QComboBox(this), "cmbPrisType");
    cmbPrisType->addItems({QStringLiteral("Fast pris"), QStringLiteral("Timepris")});

    // The button, field and name bar are handed back through references to the members, so the
    // item, customer and case rows are built alike. The bar shows the name that visNavne looks up.
    const auto feltMedBar = [&](const char* knapNavn, const QString& tekst, const char* feltNavn,
                                const char* barNavn, QPushButton*& b, QLineEdit*& felt, QLabel*& bar) {
        b = knap(tekst, knapNavn, this);
        felt = navngiv(new QLineEdit(this), feltNavn);
        felt->setMaxLength(10);
        bar = navngiv(new QLabel(this), barNavn);
        bar->setFrameShape(QFrame::StyledPanel);
    };
    feltMedBar("btnVare", QStringLiteral("&Vare:"), "txtVare", "txbVare", btnVare, txtVare, txbVare);
    feltMedBar("btnDebitor", QStringLiteral("&Debitor:"), "txtDebitor", "txbDebitor", btnDebitor, txtDebitor,
               txbDebitor);
    txtDebitor->setValidator(kunCifreAktivitet(txtDebitor));
    feltMedBar("btnSag", QStringLiteral("Sa&g:"), "txtSag", "txbSag", btnSag, txtSag, txbSag);
    txtSag->setValidator(kunCifreAktivitet(txtSag));
    btnVare->setIcon(Sagsbillede(TSagsbillede::Vare));
    btnDebitor->setIcon(Sagsbillede(TSagsbillede::Debitor));
    btnSag->setIcon(Sagsbillede(TSagsbillede::Sager));
    // A picker the window does not give is greyed; the number can still be typed.
    btnVare->setEnabled(bool(m_k.VaelgVare));
    btnDebitor->setEnabled(bool(m_k.VaelgDebitor));
    btnSag->setEnabled(bool(m_k.VaelgSag));

    pagAktivitet = navngiv(new QTabWidget(this), "pagAktivitet");
    // The lists get a function instead of a fixed reference, so the message responder is the one
    // active when they ask, not the one active when the dialog was built.
    const auto svarer = []() -> BeskedSvarer& { return AktivBeskedSvarer(); };
    m_kontakter = new TKontaktliste(svarer, pagAktivitet);
    pagAktivitet->addTab(m_kontakter, QStringLiteral("Kontakter"));
    m_dok = new TDokumentliste(svarer, pagAktivitet);
    m_dok->layout()->setContentsMargins(9, 9, 9, 9);
    pagAktivitet->addTab(m_dok, QStringLiteral("Dokumenter"));
    memNoter = navngiv(new QPlainTextEdit(pagAktivitet), "memNoter");
    // Tab moves on to the next field instead of putting a tab character into the notes.
    memNoter->setTabChangesFocus(true);
    pagAktivitet->addTab(memNoter, txt::NoterFane());

    btnOK = knap(txt::OKGenvej(), "btnOK", this, true);
    btnOK->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);
}

// The fields must exist already, since they are only placed here. The buddy of a label is the
// field that gets the focus when the label's Alt key is pressed. The pages have the only stretch
// factor in the outer layout and so take the extra height.
void TfrmAktivitet::lagLayout() {
    // Layout: number, name, type and state; start and end; the marks; item, customer and case.
    const auto etiket = [this](const QString& tekst, QWidget* buddy) {
        auto* l = new QLabel(tekst, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* gitter = new QGridLayout;
    gitter->addWidget(etiket(QStringLiteral("N&r.:"), txtNr), 0, 0);
    gitter->addWidget(txtNr, 0, 1);
    gitter->addWidget(etiket(QStringLiteral("&Navn:"), txtNavn), 0, 2);
    gitter->addWidget(txtNavn, 0, 3, 1, 2);
    gitter->addWidget(etiket(QStringLiteral("T&ype:"), cmbType), 1, 0);
    gitter->addWidget(cmbType, 1, 1);
    gitter->addWidget(etiket(QStringLiteral("Stat&us:"), cmbStatus), 1, 2);
    gitter->addWidget(cmbStatus, 1, 3, 1, 2);
    gitter->addWidget(btnStart, 2, 0);
    gitter->addWidget(dtpFra, 2, 1);
    gitter->addWidget(cmbFraKl, 2, 2);
    gitter->addWidget(chkAlarm, 2, 3);
    gitter->addWidget(cmbAlarm, 2, 4);
    gitter->addWidget(btnSlut, 3, 0);
    gitter->addWidget(dtpTil, 3, 1);
    gitter->addWidget(cmbTilKl, 3, 2);
    gitter->addWidget(chkKalender, 3, 3, 1, 2);
    gitter->addWidget(chkFaktureres, 4, 0, 1, 2);
    gitter->addWidget(cmbPrisType, 4, 2);
    gitter->addWidget(panOrdre, 4, 3, 1, 2);
    gitter->addWidget(panFaktura, 5, 3, 1, 2);
    gitter->addWidget(btnVare, 6, 0);
    gitter->addWidget(txtVare, 6, 1);
    gitter->addWidget(txbVare, 6, 2, 1, 3);
    gitter->addWidget(btnDebitor, 7, 0);
    gitter->addWidget(txtDebitor, 7, 1);
    gitter->addWidget(txbDebitor, 7, 2, 1, 3);
    gitter->addWidget(btnSag, 8, 0);
    gitter->addWidget(txtSag, 8, 1);
    gitter->addWidget(txbSag, 8, 2, 1, 3);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gitter);
    layout->addWidget(pagAktivitet, 1);
    layout->addLayout(knapper);
}

// Fills the fields from the line copied or edited; a new activity gets the type chosen in the tree.
void TfrmAktivitet::fyld(bool fraLinje) {
    const AktivitetLister& akt = *m_k.Aktiviteter;
    // Fill from the line copied or edited.
    m_felter = fraLinje ? LeesKommatekst(akt.AktivitetListe.at(m_index)) : QStringList();
    // The padding makes each field index valid even for a short line or for none at all.
    while (m_felter.size() < kAktivitetFelter)
        m_felter.append(QString());
    if (m_redigerer) {
        setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {m_felter[akNavn]}));
        txtNr->setText(m_felter[akNr]);
    } else {
        setWindowTitle(txt::NyOrd() + QStringLiteral(" aktivitet"));
    }
    if (fraLinje) {
        const QString linje = akt.AktivitetListe.at(m_index);
        txtNavn->setText(m_felter[akNavn]);
        cmbType->setEditText(m_felter[akType]);
        // The whole part is the date and the fraction the time: 45000.5 gives day 45000 and 12:00.
        // If the field cannot be read, the date and time set at creation stay.
        if (const std::optional<double> s = talAktivitet(m_felter[akStart])) {
            dtpFra->setDate(SerialToQDate(std::floor(*s)));
            saetTid(cmbFraKl, *s);
            m_foerStart = *s;
        }
        if (const std::optional<double> s = talAktivitet(m_felter[akSlut])) {
            dtpTil->setDate(SerialToQDate(std::floor(*s)));
            saetTid(cmbTilKl, *s);
            m_foerSlut = *s;
        }
        cmbAlarm->setEditText(m_felter[akAlarmMinutter]);
        txtVare->setText(m_felter[akVare]);
        txtDebitor->setText(m_felter[akDebitor]);
        txtSag->setText(m_felter[akSag]);
        // The notes are a comma text inside the comma text, one item for each line of the note.
        // Linje packs them the same way.
        memNoter->setPlainText(LeesKommatekst(m_felter[akNoter]).join(QLatin1Char('\n')));
        m_kontakter->Indlaes(m_felter[akKontakter]);
        // The documents, pointed at this data folder's copies; a file that is gone is told and left out.
        if (LeesKommatekst(linje).size() > akDokumenter) m_dok->Indlaes(m_felter[akDokumenter]);
        chkAlarm->setChecked(HarAktivitetFlag(linje, akfAlarm));
        chkKalender->setChecked(HarAktivitetFlag(linje, akfKalender));
        chkFaktureres->setChecked(HarAktivitetFlag(linje, akfFakturerbar));
        cmbPrisType->setCurrentIndex(HarAktivitetFlag(linje, akfFastPris) ? 0 : 1);
        // Number, status, order and invoice belong to the activity itself, so a copy does not take
        // them over. The same goes for the remembered calendar mark and reminder: the copy has no
        // entry of its own yet.
        if (m_redigerer) {
            m_varIKalender = chkKalender->isChecked();
            m_havdeAlarm = chkAlarm->isChecked();
            m_foerNr = TryParseInteger(m_felter[akNr]).value_or(0);
            m_foerMinutter = TryParseInteger(m_felter[akAlarmMinutter]).value_or(0);
            // A status that is not a number from 0 to 4 is shown as state 0, so the box always has
            // a selection that Linje can store.
            cmbStatus->setCurrentIndex(int(TryParseInteger(m_felter[akStatus], 0, 4).value_or(0)));
            const bool faktureret = HarAktivitetFlag(linje, akfFaktureret);
            panFaktura->setVisible(faktureret);
            panOrdre->setVisible(!faktureret);
            chkOverfoert->setChecked(HarAktivitetFlag(linje, akfOverfoert));
            txtOrdreNr->setText(m_felter[akOrdre]);
            chkFaktureret->setChecked(faktureret);
            txtFakturanr->setText(m_felter[akFaktura]);
            // An invoiced activity can no longer have its billable mark changed by the user.
            chkFaktureres->setEnabled(!faktureret);
        }
    } else {
        cmbPrisType->setCurrentIndex(1);
        // A new activity starts with the type chosen in the tree.
        if (m_k.Typer.contains(m_k.ValgtType)) cmbType->setEditText(m_k.ValgtType);
    }
    // A new activity and a copy start untouched: not carried, not invoiced.
    if (!m_redigerer) cmbStatus->setCurrentIndex(0);
    // The text signals are not connected yet, so the name bars have to be filled by hand once.
    visNavne();
}

// What the buttons and fields do.
void TfrmAktivitet::forbind() {
    connect(btnOK, &QPushButton::clicked, this, &TfrmAktivitet::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtDebitor, &QLineEdit::textChanged, this, &TfrmAktivitet::visNavne);
    connect(txtSag, &QLineEdit::textChanged, this, &TfrmAktivitet::visNavne);
    connect(txtVare, &QLineEdit::textChanged, this, &TfrmAktivitet::visNavne);
    connect(chkFaktureres, &QCheckBox::toggled, this, &TfrmAktivitet::fakturerbarSkiftet);
    // textEdited comes from typing only, and clicked below from the user only, so values set by
    // code do not count as changes. The time and date signals also fire for changes made by code,
    // which is why showEvent clears the marks.
    connect(txtNavn, &QLineEdit::textEdited, this, [this] { m_navnAendret = true; });
    connect(chkAlarm, &QCheckBox::clicked, this, [this] { m_alarmKlikket = true; });
    for (QComboBox* kl : {cmbFraKl, cmbTilKl})
        connect(kl, &QComboBox::currentTextChanged, this, [this] { m_tiderAendret = true; });
    connect(dtpTil, &QDateEdit::dateChanged, this, [this] { m_tiderAendret = true; });
    connect(dtpFra, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_tiderAendret = true;
        // The end date follows a start date moved past it. The time of day is left alone here.
        if (d > dtpTil->date()) dtpTil->setDate(d);
    });
    connect(btnStart, &QPushButton::clicked, this, [this] {
        const double nu = Now();
        dtpFra->setDate(SerialToQDate(std::floor(nu)));
        cmbFraKl->setEditText(klokkeslaetAktivitet(nu));
        if (dtpFra->date() > dtpTil->date()) dtpTil->setDate(dtpFra->date());
        // Start and Slut read the fields, so the new start must be in place first. Clicked at
        // 14:20 with an end of 10:00 the same day, the end becomes 14:20 as well.
        if (dtpFra->date() == dtpTil->date() && Slut() < Start())
            cmbTilKl->setEditText(klokkeslaetAktivitet(nu));
    });
    // The start is not moved along. An end that comes before it is caught at OK if the activity is
    // billable or shown in the calendar.
    connect(btnSlut, &QPushButton::clicked, this, [this] {
        const double nu = Now();
        dtpTil->setDate(SerialToQDate(std::floor(nu)));
        cmbTilKl->setEditText(klokkeslaetAktivitet(nu));
    });
    connect(btnDebitor, &QPushButton::clicked, this, [this] {
        const QString nr = m_k.VaelgDebitor ? m_k.VaelgDebitor(txtDebitor->text(), this) : QString();
        // An empty answer means nothing was chosen, and the number already in the field stays.
        if (!nr.isEmpty()) txtDebitor->setText(nr);
    });
    connect(btnSag, &QPushButton::clicked, this, [this] {
        const QString nr = m_k.VaelgSag ? m_k.VaelgSag(this) : QString();
        if (!nr.isEmpty()) txtSag->setText(nr);
    });
    connect(btnVare, &QPushButton::clicked, this, [this] {
        const std::optional<TAktivitetsvare> v = m_k.VaelgVare ? m_k.VaelgVare(this) : std::nullopt;
        if (!v) return;
        txtVare->setText(v->Nr);
        // The description must be set after the number: changing the number runs visNavne, which
        // writes its own lookup into the same bar. The unit "timer" selects the hourly price, and
        // any other unit the fixed price.
        txbVare->setText(v->Beskrivelse);
        txbVare->setToolTip(v->Beskrivelse);
        cmbPrisType->setCurrentIndex(v->Enhed == QLatin1String("timer") ? 1 : 0);
    });
}

TfrmAktivitet::~TfrmAktivitet() = default;

// Applies to a new activity only; edits and copies keep the values of their line. Empty numbers
// are skipped, and a tid of 0 keeps today's date with 9:00 to 10:00.
void TfrmAktivitet::Forudfyld(const QString& debitor, const QString& sag, double tid, bool kalender) {
    if (m_index >= 0) return;
    if (!debitor.isEmpty()) txtDebitor->setText(debitor);
    if (!sag.isEmpty()) txtSag->setText(sag);
    if (tid != 0) {
        dtpFra->setDate(SerialToQDate(std::floor(tid)));
        saetTid(cmbFraKl, tid);
        dtpTil->setDate(SerialToQDate(std::floor(tid)));
        saetTid(cmbTilKl, tid + 1.0 / 24.0);
    }
    chkKalender->setChecked(kalender);
}

// A time in the list, such as 9:30, is selected there; one that is not, such as 9:37, is put in as
// free text.
void TfrmAktivitet::saetTid(QComboBox* kl, double tid) {
    const QString tekst = klokkeslaetAktivitet(tid);
    const int i = kl->findText(tekst);
    if (i >= 0)
        kl->setCurrentIndex(i);
    else
        kl->setEditText(tekst);
}

// Gives the date's day number plus the fraction of the time. A time that cannot be read counts as
// midnight, so the result is always a usable number.
double TfrmAktivitet::Start() const {
    return QDateToSerial(dtpFra->date()) + tidAfTekstAktivitet(cmbFraKl->currentText()).value_or(0);
}

double TfrmAktivitet::Slut() const {
    return QDateToSerial(dtpTil->date()) + tidAfTekstAktivitet(cmbTilKl->currentText()).value_or(0);
}

void TfrmAktivitet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The set-up runs at the first showing only; a later one must not overwrite a number the user
    // has typed.
    if (m_vist) return;
    m_vist = true;
    if (!m_redigerer) txtNr->setText(QString::number(LavesteLedigeAktivitetsnr(*m_k.Aktiviteter)));
    fakturerbarSkiftet();
    // Forudfyld runs after the signals are connected and may have set the mark for changed times.
    // Cleared here, the marks tell only what happened after the dialog appeared.
    m_tiderAendret = m_navnAendret = m_alarmKlikket = false;
    chkAlarm->setEnabled(m_k.PaamindelserIBrug);
    cmbAlarm->setEnabled(m_k.PaamindelserIBrug);
    txtNavn->setFocus();
}

bool TfrmAktivitet::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut &&
        (o == cmbFraKl || o == cmbTilKl || o == cmbFraKl->lineEdit() || o == cmbTilKl->lineEdit()))
        holdSlutEfterStart();
    // The event is passed on, so the box still handles its own loss of focus.
    return QDialog::eventFilter(o, e);
}

// Run when a time field loses the focus. It first writes the typed times out in full and then
// moves the end if SlutEfterStart gives another one.
void TfrmAktivitet::holdSlutEfterStart() {
    // A time that cannot be completed stays as typed.
    for (QComboBox* kl : {cmbFraKl, cmbTilKl}) {
        QString tekst = kl->currentText();
        if (CompleteTimeText(tekst, false, 0) && tekst != kl->currentText()) {
            if (const std::optional<double> t = tidAfTekstAktivitet(tekst)) saetTid(kl, *t);
        }
    }
    const std::optional<double> fra = tidAfTekstAktivitet(cmbFraKl->currentText());
    const std::optional<double> til = tidAfTekstAktivitet(cmbTilKl->currentText());
    // Without two readable times only the dates can be compared, so the end date is brought up to
    // the start date and the times stay.
    if (!fra || !til) {
        if (dtpFra->date() > dtpTil->date()) dtpTil->setDate(dtpFra->date());
        return;
    }
    const double slut = QDateToSerial(dtpTil->date()) + *til;
    const double ny = SlutEfterStart(QDateToSerial(dtpFra->date()) + *fra, slut);
    if (ny == slut) return;
    // The new end is split again, as it may fall on another day: 45001.25 becomes day 45001 and
    // 6:00.
    dtpTil->setDate(SerialToQDate(std::floor(ny)));
    saetTid(cmbTilKl, ny);
}

// Runs for each change of the three number fields. An empty number or a lookup the window does not
// give clears the bar, so no name is left from an earlier number.
void TfrmAktivitet::visNavne() {
    const auto vis = [](QLabel* bar, const std::function<QString(const QString&)>& fn, const QString& nr) {
        const QString tekst = fn && !nr.isEmpty() ? fn(nr) : QString();
        bar->setText(tekst);
        bar->setToolTip(tekst);
    };
    vis(txbDebitor, m_k.Debitornavn, txtDebitor->text().trimmed());
    vis(txbSag, m_k.Sagsnavn, txtSag->text().trimmed());
    vis(txbVare, m_k.Varebeskrivelse, txtVare->text().trimmed());
}

// Only switches the fields on and off; their contents are kept, so ticking billable again brings
// back the same order number.
void TfrmAktivitet::fakturerbarSkiftet() {
    chkOverfoert->setEnabled(chkFaktureres->isChecked());
    txtOrdreNr->setEnabled(chkFaktureres->isChecked());
}

// The checks run in order and the first failure ends the click, with the dialog open and the focus
// on the field at fault. Nothing is saved until all have passed.
void TfrmAktivitet::btnOKClick() {
    // Every text goes into "aktivitet.dat" (and the calendar's files).
    if (!FelterKanGemmes(this, AktivBeskedSvarer())) return;
    const auto fejl = [](const QString& besked, QWidget* fokus) {
        VisBesked(besked, txt::Fejl(), MB_OK | MB_ICONWARNING);
        fokus->setFocus();
    };
    // An edited activity hands over its old number, and a new one or a copy hands over 0. This
    // must run before Linje and the save, since both use m_nr.
    const QString nrFejl =
        TjekAktivitetsnr(txtNr->text(), m_redigerer ? m_foerNr : 0, *m_k.Aktiviteter, m_nr);
    if (!nrFejl.isEmpty()) return fejl(nrFejl, txtNr);
    if (chkFaktureres->isChecked() && txtVare->text().trimmed().isEmpty())
        return fejl(QStringLiteral("Hvis aktiviteten skal faktureres, skal der angives et varenummer."),
                    txtVare);
    // The order of start and end matters only for the calendar and for billing; without either
    // mark an activity may be saved with its end before its start.
    if ((chkKalender->isChecked() || chkFaktureres->isChecked()) && Start() > Slut())
        return fejl(QStringLiteral("Starttidspunktet på denne aktivitet ligger efter sluttidspunktet."),
                    dtpTil);
    try {
        // The activity as this OK leaves it goes with its calendar entry and its reminder as one
        // step, and so does a number it is the first to take (never given again).
        AktivitetLister efter;
        // Number 12 kept in an edit passes 0 below, while 12 changed to 15 passes 15. A new
        // activity or a copy always passes its number.
        const bool nytNr = !m_redigerer || m_nr != m_foerNr;
        std::vector<TSkridtfil> filer = AktivitetsfilerEfterOK(m_k.Mappe, *m_k.Aktiviteter, m_redigerer ? m_index : -1,
                                                               Linje(), nytNr ? m_nr : 0, efter);
        // When this gives false the dialog stays open with its input, and the list in memory is
        // unchanged. The used numbers are taken over only after the save; the line itself is put
        // in by RedigerAktivitet.
        if (!opdaterKalenderOgAlarm(std::move(filer))) return;
        m_k.Aktiviteter->BrugteAktivitetsnr = efter.BrugteAktivitetsnr;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    accept();
}

// Gathers the activity as it is now and as it was when opened, so that the old calendar entry and
// reminder can be found and replaced. The files of the activity are moved along, so the caller
// must not use them again.
bool TfrmAktivitet::opdaterKalenderOgAlarm(std::vector<TSkridtfil> saetfiler) {
    TAktivitetIKalender a;
    a.Navn = txtNavn->text();
    a.Stempel = m_k.Stempel;
    a.Nr = m_nr;
    a.Start = Start();
    a.Slut = Slut();
    a.Kalender = chkKalender->isChecked();
    a.Alarm = chkAlarm->isChecked();
    // Empty or unreadable minutes count as 0.
    a.AlarmMinutter = std::max<qint64>(0, TryParseInteger(cmbAlarm->currentText()).value_or(0));
    // Only name, times and a click on the reminder count as a change here; a new customer, price
    // type or note does not.
    a.Aendret = m_navnAendret || m_tiderAendret || m_alarmKlikket;
    a.FoerNr = m_foerNr;
    a.FoerStart = m_foerStart;
    a.FoerSlut = m_foerSlut;
    a.FoerMinutter = m_foerMinutter;
    a.VarIKalender = m_varIKalender;
    a.HavdeAlarm = m_havdeAlarm;
    return GemAktivitetIKalender(a, AktivBeskedSvarer(), std::move(saetfiler));
}

// Builds the line from the fields as they stand. It is called once for the files and again after
// OK for the list, and gives the same text both times because nothing is edited in between.
QString TfrmAktivitet::Linje() const {
    QStringList f(kAktivitetFelter, QString());
    f[akNr] = QString::number(m_nr);
    f[akNavn] = txtNavn->text();
    f[akType] = cmbType->currentText();
    f[akStatus] = QString::number(cmbStatus->currentIndex());
    f[akStart] = FloatToStr(Start());
    f[akSlut] = FloatToStr(Slut());
    f[akAlarmMinutter] = cmbAlarm->currentText();
    f[akVare] = txtVare->text();
    f[akDebitor] = txtDebitor->text();
    f[akSag] = txtSag->text();
    // A copy takes the contacts and documents along.
    f[akKontakter] = m_kontakter->Felt();
    const QString noter = memNoter->toPlainText();
    // Empty notes are stored as an empty field.
    f[akNoter] = noter.isEmpty() ? QString() : SkrivKommatekst(DelILinjer(noter));
    QString flag = QStringLiteral("000000");
    // The flag numbers count from 1, so flag 1 is the first character. They must stay within 1 to
    // 6, the length of the text.
    const auto saet = [&](int nr, bool til) { flag[nr - 1] = til ? u'1' : u'0'; };
    saet(akfAlarm, chkAlarm->isChecked());
    saet(akfKalender, chkKalender->isChecked());
    saet(akfFakturerbar, chkFaktureres->isChecked());
    // A new activity or a copy is stored as neither carried nor invoiced, whatever the boxes show.
    saet(akfOverfoert, m_redigerer && chkOverfoert->isChecked());
    saet(akfFaktureret, m_redigerer && chkFaktureret->isChecked());
    saet(akfFastPris, cmbPrisType->currentIndex() == 0);
    f[akFlag] = flag;
    if (m_redigerer) {
        f[akOrdre] = txtOrdreNr->text();
        f[akFaktura] = txtFakturanr->text();
    }
    f[akDokumenter] = m_dok->Felt();
    return SkrivKommatekst(f);
}

// Returns true only when the activity was saved; linje, if given, then receives the new line and
// is otherwise left untouched.
bool RedigerAktivitet(QWidget* parent, TAktivitetsKontekst& k, int index, const QString& debitor,
                      const QString& sag, bool kopi, bool kalender, double tid, QString* linje) {
    if (!k.Aktiviteter) return false;
    if (k.NytAarTilknyttet)
        VisBesked(txt::NytRegnskabOverfoeresIkke(), txt::Information(), MB_OK | MB_ICONINFORMATION);
    TfrmAktivitet dlg(k, index, kopi, parent);
    // The prefill has to come before exec, because the first showing clears the change marks.
    if (index < 0) dlg.Forudfyld(debitor, sag, tid, kalender);
    PlacerOverEjer(dlg);
    if (dlg.exec() != QDialog::Accepted) {
        // The copies attached meanwhile go again, unless the line opened names them.
        dlg.Dokumentliste()->FjernUgemte(dlg.GemteDokumenter());
        return false;
    }
    const QString ny = dlg.Linje();
    // The files are saved by now, so this brings the list into step with them. A copy passes -1 so
    // that the line it was made from is not replaced. The callback comes afterwards and so sees
    // the new list.
    GemAktivitetslinje(*k.Aktiviteter, kopi ? -1 : index, ny);
    if (k.AktiviteterAendret) k.AktiviteterAendret();
    if (linje) *linje = ny;
    return true;
}

} // namespace kvist
