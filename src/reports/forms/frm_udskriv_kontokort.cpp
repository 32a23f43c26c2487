/*
 * Lets the user choose accounts, a period and an output for a run of account cards, then prints
 * them. The constructor fills the widgets from Kilde and the stored settings, tjek keeps the print
 * button in step with the input, and Valg turns the widgets into one value. Udskriv builds a card
 * series from that value and hands it to a text file, a PDF or the printer. It runs after exec has
 * returned, when the dialog is closed but its widgets still hold the choices.
 */
#include "reports/forms/frm_udskriv_kontokort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_files.h"
#include "platform/gui/date_key.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/print_dialog_texts.h"
#include "reports/printout_texts.h"
#include "reports/report_window_texts.h"

namespace kvist {

namespace {

// The constructor reads this section and the destructor writes it, under the same four keys; both
// sides must change together or the remembered choices are lost.
const QString kUdskrivKontokortSektion = QStringLiteral("Udskriv");
constexpr int kKontokortArtSerie = 21;

} // namespace

// The struct is copied, but Kontoplanen in it remains a borrowed pointer, so the chart must
// outlive the dialog.
TfrmUdskrivKontokort::TfrmUdskrivKontokort(const Kilde& kilde, QWidget* parent) : QDialog(parent), m_kilde(kilde) {
    setObjectName(QStringLiteral("frmUdskrivKontokort"));
    setWindowTitle(txt::UdskrivKontokort());
    auto* lag = new QVBoxLayout(this);

    auto* periode = new QGroupBox(QStringLiteral(" Periode "), this);
    auto* pl = new QFormLayout(periode);
    dtpFra = navngiv(new QDateEdit(periode), "dtpFra");
    dtpTil = navngiv(new QDateEdit(periode), "dtpTil");
    for (QDateEdit* d : {dtpFra, dtpTil}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        InstallerDatoGenvej(d);
        // tjek reads the account fields and btnUdskriv, which are still null at this point. No
        // date may change before the end of the constructor, where saetPeriode sets the first
        // period.
        connect(d, &QDateEdit::dateChanged, this, &TfrmUdskrivKontokort::tjek);
    }
    pl->addRow(QStringLiteral("F&ra:"), dtpFra);
    pl->addRow(QStringLiteral("T&il:"), dtpTil);
    auto* trin = new QHBoxLayout;
    const auto knap = [&](const char* navn, const QString& tekst, std::function<void()> fn) {
        auto* b = navngiv(new QPushButton(tekst, periode), navn);
        // Push buttons in a QDialog are auto-default, so without this Enter on a focused month
        // button would press that button instead of btnUdskriv.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(fn));
        trin->addWidget(b);
    };
    // The two helpers read the date fields when called, so a click starts from what the user has
    // typed since. The click handlers hold copies of them, because these locals end with the
    // constructor.
    const auto fra = [this] { return QDateToSerial(dtpFra->date()); };
    const auto til = [this] { return QDateToSerial(dtpTil->date()); };
    knap("btnMaanedTilbage", txt::EnMaanedTilbage(), [=, this] {
        double f = fra(), t = til();
        EnMaanedTilbage(f, t);
        saetPeriode(f, t);
    });
    knap("btnMaanedFrem", txt::EnMaanedFrem(), [=, this] {
        double f = fra(), t = til();
        EnMaanedFrem(f, t);
        saetPeriode(f, t);
    });
    knap("btnHelePerioden", txt::HelePerioden(), [this] { saetPeriode(m_kilde.Start, m_kilde.Slut); });
    pl->addRow(trin);
    lag->addWidget(periode);

    auto* kort = new QGroupBox(QStringLiteral(" Kontokort "), this);
    auto* kl = new QFormLayout(kort);
    const TRegIni& reg = RegIni();
    const auto kontofelt = [&](const char* navn, const char* knapnavn, const QString& noegle, const QString& standard) {
        auto* felt = navngiv(new QLineEdit(kort), navn);
        // The pattern also accepts an empty field, and setText is not held back by a validator.
        // Empty or unreadable stored text is therefore caught by tjek, not here.
        felt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), felt));
        // Set before textChanged is connected: the signal would run tjek while txtFraKonto,
        // txtTilKonto and btnUdskriv are still null.
        felt->setText(reg.readString(kUdskrivKontokortSektion, noegle, standard));
        connect(felt, &QLineEdit::textChanged, this, &TfrmUdskrivKontokort::tjek);
        auto* vaelg = navngiv(new QPushButton(QStringLiteral("..."), kort), knapnavn);
        vaelg->setAutoDefault(false);
        vaelg->setEnabled(m_kilde.Kontoplanen != nullptr);
        connect(vaelg, &QPushButton::clicked, this, [this, felt] {
            if (m_kilde.Kontoplanen)
                VaelgKontoTilFelt(this, *m_kilde.Kontoplanen, m_kilde.IngenMoms, felt, ktDrift | ktStatus);
        });
        auto* r = new QHBoxLayout;
        r->addWidget(felt, 1);
        r->addWidget(vaelg);
        return std::pair{felt, r};
    };
    auto [fraFelt, fraRaekke] = kontofelt("txtFraKonto", "btnFraKonto", QStringLiteral("FraKonto"), QStringLiteral("0"));
    auto [tilFelt, tilRaekke] =
        kontofelt("txtTilKonto", "btnTilKonto", QStringLiteral("TilKonto"), QStringLiteral("10000"));
    txtFraKonto = fraFelt;
    txtTilKonto = tilFelt;
    feltraekke(kl, QStringLiteral("&Fra:"), fraRaekke, fraFelt);
    feltraekke(kl, QStringLiteral("&Til:"), tilRaekke, tilFelt);
    cbAfdeling = navngiv(new QComboBox(kort), "cbAfdeling");
    // The blank entry is added first and so becomes the current one; Valg gives an empty Afdeling
    // until another is picked.
    cbAfdeling->addItem(QString());
    cbAfdeling->addItems(m_kilde.Afdelinger);
    kl->addRow(QStringLiteral("&Afdeling:"), cbAfdeling);
    chkTomme = navngiv(new QCheckBox(QStringLiteral("U&dskriv kontokort uden bevægelser"), kort), "chkTomme");
    chkNySide = navngiv(new QCheckBox(QStringLiteral("Start k&ontokort på ny side"), kort), "chkNySide");
    chkTomme->setChecked(reg.readBool(kUdskrivKontokortSektion, QStringLiteral("Tomme"), false));
    chkNySide->setChecked(reg.readBool(kUdskrivKontokortSektion, QStringLiteral("NySide"), false));
    kl->addRow(chkTomme);
    kl->addRow(chkNySide);
    lag->addWidget(kort);

    chkSkrivTilFil = navngiv(new QCheckBox(QStringLiteral("&Skriv til fil"), this), "chkSkrivTilFil");
    chkSkrivTilPDF = navngiv(new QCheckBox(QStringLiteral("Skriv til PDF"), this), "chkSkrivTilPDF");
    // Checking one box clears the other. The clearing raises toggled(false), which neither handler
    // acts on, so they cannot set each other off. Both boxes may be clear, and Udskriv then uses
    // the printer.
    connect(chkSkrivTilFil, &QCheckBox::toggled, this, [this](bool t) {
        if (t) chkSkrivTilPDF->setChecked(false);
    });
    connect(chkSkrivTilPDF, &QCheckBox::toggled, this, [this](bool t) {
        if (t) chkSkrivTilFil->setChecked(false);
    });
    auto* ud = new QHBoxLayout;
    ud->addWidget(chkSkrivTilFil);
    ud->addWidget(chkSkrivTilPDF);
    lag->addLayout(ud);

    auto* antal = new QGroupBox(QStringLiteral(" Antal "), this);
    auto* al = new QFormLayout(antal);
    spnKopier = navngiv(new QSpinBox(antal), "spnKopier");
    // Only the printer uses the number; the file and PDF branches of Udskriv return before reading
    // it. A new QSpinBox stands at 0, which this range lifts to 1.
    spnKopier->setRange(1, 999);
    al->addRow(txt::AntalKopier(), spnKopier);
    lag->addWidget(antal);

    auto* knapper = new QDialogButtonBox(this);
    auto* bredder = navngiv(knapper->addButton(QStringLiteral("Ko&lonnebredder..."), QDialogButtonBox::ActionRole),
                            "btnKolBredder");
    connect(bredder, &QPushButton::clicked, this, [this] {
        // The call is given a local that nobody reads afterwards; the two check boxes alone decide
        // where the output goes.
        bool tilFil = false;
        VisKolonneBredder(this, kKontokortArtSerie, false, true, nullptr, tilFil);
    });
    auto* printer = navngiv(knapper->addButton(txt::IndstilPrinter(), QDialogButtonBox::ActionRole), "btnPrinter");
    connect(printer, &QPushButton::clicked, this, [this] { IndstilPrinter(this); });
    auto* skrift =
        navngiv(knapper->addButton(txt::SkrifttypeVedUdskrift(), QDialogButtonBox::ActionRole), "btnSkrifttype");
    connect(skrift, &QPushButton::clicked, this, [this] { VaelgUdskriftsskrift(this); });
    btnUdskriv = navngiv(knapper->addButton(QStringLiteral("&Udskriv"), QDialogButtonBox::AcceptRole), "btnUdskriv");
    btnUdskriv->setDefault(true);
    auto* annuller = navngiv(knapper->addButton(QStringLiteral("Annuller"), QDialogButtonBox::RejectRole), "btnAnnuller");
    Q_UNUSED(annuller);
    // Only the accept and reject roles reach these two signals, so the buttons with ActionRole
    // leave the dialog open.
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lag->addWidget(knapper);

    // One month, as the postings window opens its period.
    double dag = m_kilde.SidstePostering > 0 ? m_kilde.SidstePostering : Today();
    // Before the first day of the set the period opens at Start, even when there are postings.
    if (Today() < m_kilde.Start) dag = m_kilde.Start;
    const QDate d = SerialToQDate(dag);
    // Widens the day to its whole calendar month: 17 February in a leap year gives 1 to 29
    // February. The result is not cut to Start and Slut.
    saetPeriode(QDateToSerial(QDate(d.year(), d.month(), 1)), QDateToSerial(QDate(d.year(), d.month(), d.daysInMonth())));
    // Needed although saetPeriode may have run it already: setDate is silent when the date does
    // not change, and the stored account texts were set before their signal was connected.
    tjek();
}

// Runs however the dialog was closed, so the choices are kept after Annuller too. The widgets are
// still alive here, as child widgets are deleted later, by the base class destructor.
TfrmUdskrivKontokort::~TfrmUdskrivKontokort() {
    TRegIni& reg = RegIni();
    reg.writeString(kUdskrivKontokortSektion, QStringLiteral("FraKonto"), txtFraKonto->text());
    reg.writeString(kUdskrivKontokortSektion, QStringLiteral("TilKonto"), txtTilKonto->text());
    reg.writeBool(kUdskrivKontokortSektion, QStringLiteral("Tomme"), chkTomme->isChecked());
    reg.writeBool(kUdskrivKontokortSektion, QStringLiteral("NySide"), chkNySide->isChecked());
}

void TfrmUdskrivKontokort::saetPeriode(double fra, double til) {
    // Going from January to February puts Fra at 1 February while Til is still 31 January, so tjek
    // disables the button for a moment; the change of Til runs tjek again and enables it.
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
}

void TfrmUdskrivKontokort::tjek() {
    // Numbers of up to nine digits fit the range of an account number.
    bool okFra = false, okTil = false;
    const qint64 fra = txtFraKonto->text().toLongLong(&okFra);
    const qint64 til = txtTilKonto->text().toLongLong(&okTil);
    // Equal ends pass, so 1000 to 1000 prints a single account and one day is a valid period. An
    // empty account field fails, as toLongLong then reports no number.
    btnUdskriv->setEnabled(okFra && okTil && til >= fra && dtpFra->date() <= dtpTil->date());
}

// Takes the widgets as they stand and checks nothing: text that is no number becomes account 0.
// The checking lies with tjek and the button it controls.
TKontokortSerieValg TfrmUdskrivKontokort::Valg() const {
    TKontokortSerieValg v;
    v.Mappe = m_kilde.Mappe;
    v.Start = m_kilde.Start;
    v.Fra = QDateToSerial(dtpFra->date());
    v.Til = QDateToSerial(dtpTil->date());
    v.FraKonto = txtFraKonto->text().toLongLong();
    v.TilKonto = txtTilKonto->text().toLongLong();
    v.Afdeling = cbAfdeling->currentText();
    v.Tomme = chkTomme->isChecked();
    v.NySide = chkNySide->isChecked();
    v.IngenMoms = m_kilde.IngenMoms;
    v.Regnskabsnavn = m_kilde.Regnskabsnavn;
    v.Indstillinger = &RegIni();
    v.Nu = Now();
    return v;
}

QString TfrmUdskrivKontokort::Udskriv() {
    if (!m_kilde.Kontoplanen) return {};
    // One snapshot serves the series, the job title and the file name, so all three are built from
    // the same range and the same Nu.
    const TKontokortSerieValg v = Valg();
    const bool tilFil = chkSkrivTilFil->isChecked();
    const bool pdf = chkSkrivTilPDF->isChecked();
    // The cards are made one at a time as the output asks for them; the first is found before
    // anything is asked, so a series without cards asks nothing.
    auto serie = std::make_shared<TKontokortSerie>(*m_kilde.Kontoplanen, v);
    try {
        // Lives only inside the try, so the hourglass is gone before the message in the catch or a
        // file dialog opens.
        Timeglas timeglas;
        if (!serie->NaesteKort()) return {};
    } catch (const KvistError& e) {
        AktivBeskedSvarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
    const QString titel = KontokortJobtitel(v);
    const QString filnavn = KontokortSerieFilnavn(v);
    if (tilFil) {
        // The second argument stays false whatever chkNySide says; the PDF branch passes the
        // choice on.
        TLinjekilde kilde = KontokortSerieKilde(serie, false);
        return SkrivTilFil(this, kilde, filnavn);
    }
    if (pdf) {
        TLinjekilde kilde = KontokortSerieKilde(serie, v.NySide);
        return LavPDF(this, kilde, filnavn, v.NySide ? QString() : filnavn);
    }
    // Set once, ahead of the first job, so it holds for each job of the loop below: two copies of
    // three cards on new pages are three jobs of two copies.
    ProgramPrinter().setCopyCount(spnKopier->value());
    if (!v.NySide) {
        TLinjekilde kilde = KontokortSerieKilde(serie, false);
        UdskrivLinjer(this, kilde, titel, titel);
        return {};
    }
    // One job per card, its header lines at the top of every page.
    try {
        // The test comes last because NaesteKort has already found the first card above; testing
        // first would skip it. A fault while fetching the third card is told after the first two
        // jobs have been handed over.
        do {
            TLinjekilde kilde = KontokortKilde(serie);
            UdskrivLinjer(this, kilde, titel);
        } while (serie->NaesteKort());
    } catch (const KvistError& e) {
        AktivBeskedSvarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return {};
}

void VisUdskrivKontokort(QWidget* parent, const TfrmUdskrivKontokort::Kilde& kilde) {
    // The choices are stored when dlg goes out of scope, thus after the printing has ended.
    TfrmUdskrivKontokort dlg(kilde, parent);
    if (dlg.exec() == QDialog::Accepted) dlg.Udskriv();
}

} // namespace kvist
