#include "ledger/forms/frm_kontokort.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

double maanedsStart(double dag) {
    const QDate d = SerialToQDate(dag);
    return QDateToSerial(QDate(d.year(), d.month(), 1));
}

double maanedsSlut(double dag) {
    const QDate d = SerialToQDate(dag);
    return QDateToSerial(QDate(d.year(), d.month(), d.daysInMonth()));
}

} // namespace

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

    lwKontokort = navngiv(new QTreeWidget(this), "lwKontokort");
    lwKontokort->setRootIsDecorated(false);
    lwKontokort->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwKontokort->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwKontokort->setHeaderLabels({QStringLiteral("Dato"), QStringLiteral("Bilag"), QStringLiteral("Tekst"),
                                  QStringLiteral("Bruttobeløb"), QStringLiteral("Moms"), QStringLiteral("Debet"),
                                  QStringLiteral("Kredit"), QStringLiteral("Saldo"), QStringLiteral("Nr."),
                                  QStringLiteral("Sag")});
    const int bredder[] = {70, 49, 150, 70, 60, 70, 70, 70, 30, 49};
    for (int i = 0; i < 10; ++i)
        lwKontokort->setColumnWidth(i, bredder[i]);
    for (int i : {1, 3, 4, 5, 6, 7, 8})
        lwKontokort->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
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
        lwKontokort->clear();
        m_alle.clear();
    } else {
        m_konto = konto;
        indlaesOgVis();
    }
    show();
    raise();
    activateWindow();
    lwKontokort->setFocus();
}

void TfrmKontokort::SaetPeriode(double fra, double til) {
    m_opdaterer = true;
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
    m_opdaterer = false;
    indlaesOgVis();
}

void TfrmKontokort::flytMaaned(int retning) {
    const QDate fra = dtpFra->date().addMonths(retning);
    const QDate start(fra.year(), fra.month(), 1);
    SaetPeriode(QDateToSerial(start), QDateToSerial(QDate(start.year(), start.month(), start.daysInMonth())));
}

void TfrmKontokort::indlaesOgVis() {
    if (m_konto == 0) return;
    const double fra = QDateToSerial(dtpFra->date());
    double til = QDateToSerial(dtpTil->date());
    try {
        Timeglas timeglas;
        m_alle = LaesKontokort(m_opslag.AarMapper ? m_opslag.AarMapper() : QStringList(), m_konto, fra, til);
    } catch (const KvistError& e) {
        m_alle.clear();
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    if (til < QDateToSerial(dtpTil->date()) && til >= fra) {
        m_opdaterer = true;
        dtpTil->setDate(SerialToQDate(til));
        m_opdaterer = false;
    }
    visPeriode();
}

void TfrmKontokort::visPeriode() {
    const double fra = QDateToSerial(dtpFra->date());
    const double til = QDateToSerial(dtpTil->date());
    const TKontokortVisning v = KontokortPeriode(m_alle, fra, til);
    lwKontokort->clear();
    for (size_t i = 0; i < v.Linjer.size(); ++i) {
        const TKontokortLinje& l = v.Linjer[i];
        auto* r = new QTreeWidgetItem(lwKontokort);
        const bool aabning = i == 0 && v.Aabning;
        r->setText(0, DateToStr(l.Dato));
        r->setText(1, l.Bilagsnr ? QString::number(l.Bilagsnr) : QString());
        r->setText(2, l.Tekst);
        if (!aabning) {
            r->setText(3, FormatAmount(l.Beloeb + l.Moms));
            r->setText(4, FormatAmount(l.Moms));
            r->setText(5, l.Beloeb > 0 ? FormatAmount(l.Beloeb) : QString());
            r->setText(6, l.Beloeb <= 0 ? FormatAmount(-l.Beloeb) : QString());
        }
        r->setText(7, FormatAmount(l.Saldo));
        r->setText(8, l.Nr ? QString::number(l.Nr) : QString());
        r->setText(9, l.Sag ? QString::number(l.Sag) : QString());
        for (int i : {1, 3, 4, 5, 6, 7, 8})
            r->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        // Rows before the set's start are drawn in grey.
        if (l.Dato < m_opslag.Start)
            for (int i = 0; i < 10; ++i)
                r->setForeground(i, palette().color(QPalette::Disabled, QPalette::Text));
    }
    stbKontokort[0]->setText(QStringLiteral("%1 %2").arg(v.AntalPoster).arg(QStringLiteral("post(er)")));
    stbKontokort[1]->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Debet"), FormatAmount(v.Debet)));
    stbKontokort[2]->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Kredit"), FormatAmount(-v.Kredit)));
    stbKontokort[3]->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Balance"), FormatAmount(v.Debet + v.Kredit)));
    setWindowTitle(QStringLiteral("%1 - %2 %3")
                       .arg(QStringLiteral("Kontokort"))
                       .arg(m_konto)
                       .arg(m_opslag.KontoNavn ? m_opslag.KontoNavn(m_konto) : QString()));
}

} // namespace kvist
