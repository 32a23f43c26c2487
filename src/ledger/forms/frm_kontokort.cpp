/*
 * Shows the postings of one account for a chosen period in a list, with four totals below it.
 * VisKonto, the date fields and the shortcuts lead to indlaesOgVis, which reads the card from the
 * year folders, and on to visPeriode, which cuts it to the two dates and fills the list, the
 * totals and the title. m_opdaterer is the shared guard: while it is set, dates changed by code
 * start no read. VisKonto has to come first, since it supplies the m_opslag that the reads and the
 * whole-period shortcut use.
 */
#include "ledger/forms/frm_kontokort.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/account_card_model.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

double maanedsStart(double dag) {
    const QDate d = SerialToQDate(dag);
    return QDateToSerial(QDate(d.year(), d.month(), 1));
}

// The last day comes from the calendar, so a day in February gives the 28th, or the 29th in a leap
// year.
double maanedsSlut(double dag) {
    const QDate d = SerialToQDate(dag);
    return QDateToSerial(QDate(d.year(), d.month(), d.daysInMonth()));
}

} // namespace

// The window is found by the object name its constructor sets; if the two strings differed, a new
// window would be made at each call. The main window is its Qt parent and so owns it.
TfrmKontokort* TfrmKontokort::Vindue(QWidget* hovedvindue) {
    if (auto* k = hovedvindue->findChild<TfrmKontokort*>(QStringLiteral("frmKontokort"), Qt::FindDirectChildrenOnly))
        return k;
    return new TfrmKontokort(hovedvindue);
}

TfrmKontokort::TfrmKontokort(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKontokort"));
    setModal(false);
    resize(630, 440);
    auto* lag = new QVBoxLayout(this);
    auto* periode = new QHBoxLayout;
    dtpFra = navngiv(new QDateEdit(this), "dtpFra");
    dtpTil = navngiv(new QDateEdit(this), "dtpTil");
    for (QDateEdit* d : {dtpFra, dtpTil}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        // A date the user changes reads the card again at once; a date set by code under
        // m_opdaterer does not.
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!m_opdaterer) indlaesOgVis();
        });
    }
    periode->addWidget(new QLabel(QStringLiteral("Periode:"), this));
    periode->addWidget(dtpFra);
    periode->addWidget(new QLabel(QStringLiteral("-"), this));
    periode->addWidget(dtpTil);
    periode->addStretch(1);
    lag->addLayout(periode);

    lwKontokort = navngiv(new QTreeView(this), "lwKontokort");
    m_model = new TKontokortModel(this);
    m_model->SaetGraa(palette().color(QPalette::Disabled, QPalette::Text));
    lwKontokort->setModel(m_model);
    lwKontokort->setRootIsDecorated(false);
    lwKontokort->setUniformRowHeights(true);
    lwKontokort->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwKontokort->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One width per column. The loop runs to AntalKolonner, so a column added to the model needs a
    // width here too, or the loop reads past the array.
    const int bredder[] = {70, 49, 150, 70, 60, 70, 70, 70, 30, 49};
    for (int i = 0; i < TKontokortModel::AntalKolonner; ++i)
        lwKontokort->setColumnWidth(i, bredder[i]);
    lag->addWidget(lwKontokort, 1);

    auto* status = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        stbKontokort[i] = new QLabel(this);
        stbKontokort[i]->setObjectName(QStringLiteral("stbKontokort%1").arg(i));
        stbKontokort[i]->setFrameShape(QFrame::StyledPanel);
        status->addWidget(stbKontokort[i]);
    }
    status->addStretch(1);
    lag->addLayout(status);

    // Adding the action to the dialog itself is what makes its shortcut work while the window is
    // active; it appears on no button or menu here.
    const auto handling = [this](const char* navn, const QString& tekst, const QKeySequence& tast,
                                 std::function<void()> udfoer) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        a->setShortcut(tast);
        connect(a, &QAction::triggered, this, std::move(udfoer));
        addAction(a);
    };
    handling("actHelePerioden", QStringLiteral("Hele perioden"), QKeySequence(Qt::Key_F7),
             [this] { SaetPeriode(m_opslag.Start, m_opslag.Slut); });
    handling("actMaanedTilbage", QStringLiteral("En måned tilbage"), QKeySequence(QStringLiteral("Alt+Left")),
             [this] { flytMaaned(-1); });
    handling("actMaanedFrem", QStringLiteral("En måned frem"), QKeySequence(QStringLiteral("Alt+Right")),
             [this] { flytMaaned(1); });
    handling("actOpdater", QStringLiteral("Opdater"), QKeySequence(Qt::Key_F5), [this] { indlaesOgVis(); });
}

void TfrmKontokort::VisKonto(qint64 konto, const Opslag& opslag) {
    // An end date of 0 means no set has been given yet. It must be tested before m_opslag is
    // overwritten; later calls keep the period already in the date fields.
    const bool foersteGang = m_opslag.Slut == 0;
    m_opslag = opslag;
    // The VAT columns go for a set without VAT and for a VAT account.
    lwKontokort->setColumnHidden(3, !opslag.VisMoms);
    lwKontokort->setColumnHidden(4, !opslag.VisMoms);
    if (foersteGang) {
        // One month: that of the last posting, else today's; before the set starts, its first.
        double dag = opslag.SidstePostering > 0 ? opslag.SidstePostering : Today();
        if (Today() < opslag.Start) dag = opslag.Start;
        m_opdaterer = true;
        dtpFra->setDate(SerialToQDate(maanedsStart(dag)));
        dtpTil->setDate(SerialToQDate(maanedsSlut(dag)));
        m_opdaterer = false;
    }
    if (konto == 0) {
        setWindowTitle(QStringLiteral("Kontokort - [Ingen konto valgt]"));
        m_model->Toem();
        m_kort.reset();
    } else {
        m_konto = konto;
        indlaesOgVis();
    }
    show();
    raise();
    activateWindow();
    lwKontokort->setFocus();
}

// Both dates are set under the guard so that one read follows with the full new period. Without it
// the first setDate would read with the new start and the old end.
void TfrmKontokort::SaetPeriode(double fra, double til) {
    m_opdaterer = true;
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
    m_opdaterer = false;
    indlaesOgVis();
}

// Steps from the start date alone and always ends on one whole month: 15 January to 31 March,
// moved forward, becomes 1 February to the last day of February.
void TfrmKontokort::flytMaaned(int retning) {
    const QDate fra = dtpFra->date().addMonths(retning);
    const QDate start(fra.year(), fra.month(), 1);
    SaetPeriode(QDateToSerial(start), QDateToSerial(QDate(start.year(), start.month(), start.daysInMonth())));
}

void TfrmKontokort::indlaesOgVis() {
    // Until an account has been chosen there is nothing to read, so shortcuts and date changes end
    // here.
    if (m_konto == 0) return;
    const double fra = QDateToSerial(dtpFra->date());
    // Not const, because the read can move the end date back; the test after it compares it with
    // the date field.
    double til = QDateToSerial(dtpTil->date());
    try {
        // Lives only inside the try block, so it is already destroyed when the catch block opens
        // the message box.
        Timeglas timeglas;
        m_kort = std::make_shared<const TKontokort>(
            LaesKontokort(m_opslag.AarMapper ? m_opslag.AarMapper() : QStringList(), m_konto, fra, til));
    } catch (const KvistError& e) {
        // An empty card replaces the former one, so a failed read does not leave the previous
        // postings under the new account's title.
        m_kort = std::make_shared<const TKontokort>();
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // The field follows when the read came back with an earlier end, but not when that end lies
    // before the start. The guard keeps this correction from starting a second read.
    if (til < QDateToSerial(dtpTil->date()) && til >= fra) {
        m_opdaterer = true;
        dtpTil->setDate(SerialToQDate(til));
        m_opdaterer = false;
    }
    visPeriode();
}

// Reads no files: it cuts the card already held to the dates in the fields. With no card, the
// totals come from an empty TKontokortVisning.
void TfrmKontokort::visPeriode() {
    const double fra = QDateToSerial(dtpFra->date());
    const double til = QDateToSerial(dtpTil->date());
    const TKontokortVisning v = m_kort ? KontokortPeriode(*m_kort, fra, til) : TKontokortVisning{};
    m_model->Vis(m_kort, v, m_opslag.Start);
    stbKontokort[0]->setText(QStringLiteral("%1 %2").arg(v.AntalPoster).arg(QStringLiteral("post(er)")));
    stbKontokort[1]->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Debet"), FormatAmount(v.Debet)));
    // The credit sum is shown with its sign turned, so -500 appears as 500.
    stbKontokort[2]->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Kredit"), FormatAmount(-v.Kredit)));
    stbKontokort[3]->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Balance"), FormatAmount(v.Balance)));
    // The name is put in last, so a percent sign and digit inside it cannot be taken for a
    // placeholder.
    setWindowTitle(QStringLiteral("%1 - %2 %3")
                       .arg(QStringLiteral("Kontokort"))
                       .arg(m_konto)
                       .arg(m_opslag.KontoNavn ? m_opslag.KontoNavn(m_konto) : QString()));
}

} // namespace kvist
