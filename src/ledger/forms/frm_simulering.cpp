/*
 * Shows a finished simulation of a posting as two lists, the records above and the accounts below,
 * with a row of totals under them. All the work is done in the constructor, which copies texts out
 * of the simulation and calls kontoNavn while it fills the rows; neither is kept, so both need to
 * live only during that call. The helpers give the two lists the same look and align their number
 * columns.
 */
#include "ledger/forms/frm_simulering.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "ledger/journal_simulation.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

// bredder holds one width per column from column 0 on, while hoejre holds column indexes. Only the
// headings are aligned here; each row needs its own call to hoejrestil.
QTreeWidget* simuleringNyListe(const char* navn, const QStringList& titler, const QList<int>& bredder,
                     const QList<int>& hoejre, QWidget* parent) {
    auto* l = navngiv(new QTreeWidget(parent), navn);
    l->setRootIsDecorated(false);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setHeaderLabels(titler);
    l->header()->setSectionsClickable(false);
    for (int i = 0; i < bredder.size(); ++i)
        l->setColumnWidth(i, bredder[i]);
    for (int i : hoejre)
        l->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Alignment belongs to the single item in a QTreeWidget, so a row does not take it over from the
// heading.
void hoejrestil(QTreeWidgetItem* r, const QList<int>& kolonner) {
    for (int i : kolonner)
        r->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
}

QLabel* overskrift(const QString& tekst, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TfrmSimulering::TfrmSimulering(const TSimulering& s, const std::function<QString(qint64)>& kontoNavn,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmPoster"));
    setWindowTitle(QStringLiteral("Simuleret bogføring"));
    resize(760, 520);
    auto* lag = new QVBoxLayout(this);
    // The two panels are created with the splitter as parent, which is enough to place them in it.
    // The order of creation decides which is on top.
    auto* deler = new QSplitter(Qt::Vertical, this);
    lag->addWidget(deler, 1);

    // The records, in the order the posting would write them.
    auto* poster = new QWidget(deler);
    auto* posterLag = new QVBoxLayout(poster);
    posterLag->setContentsMargins(0, 0, 0, 0);
    posterLag->addWidget(overskrift(QStringLiteral("Posteringer"), poster));
    // Used for the headings and for each row, so the two stay aligned alike. The indexes are
    // Bilag, Kontonr., Moms, Debet and Kredit, and must be changed if columns are moved.
    const QList<int> beloebKol = {1, 3, 5, 6, 7};
    lwPoster = simuleringNyListe("lwPoster",
                       {QStringLiteral("Dato"), QStringLiteral("Bilag"), QStringLiteral("Tekst"),
                        QStringLiteral("Kontonr."), QStringLiteral("Kontonavn"), QStringLiteral("Moms"),
                        QStringLiteral("Debet"), QStringLiteral("Kredit"), QStringLiteral("Nr."),
                        QStringLiteral("Sag")},
                       {86, 49, 172, 68, 160, 74, 86, 86, 37, 62}, beloebKol, poster);
    posterLag->addWidget(lwPoster);
    for (const TPostering& p : s.Poster) {
        auto* r = new QTreeWidgetItem(lwPoster);
        r->setText(0, DateToStr(p.Dato));
        // A voucher number of 0 is shown as a blank cell, as is a case number of 0 in the last
        // column.
        r->setText(1, p.Bilagsnr ? QString::number(p.Bilagsnr) : QString());
        r->setText(2, p.tekst());
        r->setText(3, QString::number(p.Konto));
        // The name function may be empty; the name cell is then left blank.
        r->setText(4, kontoNavn ? kontoNavn(p.Konto) : QString());
        r->setText(5, FormatAmount(p.Moms));
        // Each record fills just one of the two amount columns: 250 goes under Debet, -250 goes
        // under Kredit as 250, and 0 goes under Kredit.
        r->setText(6, p.Beloeb > 0 ? FormatAmount(p.Beloeb) : QString());
        r->setText(7, p.Beloeb <= 0 ? FormatAmount(-p.Beloeb) : QString());
        r->setText(8, QString::number(p.Nr));
        r->setText(9, p.Sag ? QString::number(p.Sag) : QString());
        hoejrestil(r, beloebKol);
    }

    // Per account: what the journal moves.
    auto* bev = new QWidget(deler);
    auto* bevLag = new QVBoxLayout(bev);
    bevLag->setContentsMargins(0, 0, 0, 0);
    bevLag->addWidget(overskrift(QStringLiteral("Kontobevægelser"), bev));
    lwSimulering = simuleringNyListe("lwSimulering",
                           {QStringLiteral("Kontonr."), QStringLiteral("Kontonavn"), QStringLiteral("Saldo"),
                            QStringLiteral("Debet"), QStringLiteral("Kredit"), QStringLiteral("Bevægelse"),
                            QStringLiteral("Ny saldo")},
                           {86, 222, 86, 98, 98, 86, 98}, {2, 3, 4, 5, 6}, bev);
    bevLag->addWidget(lwSimulering);
    for (const TSimuleretKonto& k : s.Konti) {
        auto* r = new QTreeWidgetItem(lwSimulering);
        r->setText(0, QString::number(k.Konto));
        r->setText(1, k.Navn);
        r->setText(2, FormatAmount(k.Saldo));
        r->setText(3, FormatAmount(k.Debet));
        r->setText(4, FormatAmount(k.Kredit));
        // The movement and the new balance are worked out by TSimuleretKonto itself, so the row
        // only formats them.
        r->setText(5, FormatAmount(k.Bevaegelse()));
        r->setText(6, FormatAmount(k.NySaldo()));
        hoejrestil(r, {2, 3, 4, 5, 6});
    }

    // The count and the totals.
    auto* status = new QHBoxLayout;
    // SumKredit carries its sign, which is why it is turned for display but added for the balance:
    // 1000 and -1000 show as Debet 1000, Kredit 1000 and a balance of 0.
    const QString tekster[4] = {
        QStringLiteral("%1 %2").arg(s.Poster.size()).arg(QStringLiteral("post(er)")),
        QStringLiteral("%1: %2").arg(QStringLiteral("Debet"), FormatAmount(s.SumDebet)),
        QStringLiteral("%1: %2").arg(QStringLiteral("Kredit"), FormatAmount(-s.SumKredit)),
        QStringLiteral("%1: %2").arg(QStringLiteral("Balance"), FormatAmount(s.SumDebet + s.SumKredit))};
    // The loop, the texts and the stbPoster array in the header share the size 4; a further total
    // needs all three changed.
    for (int i = 0; i < 4; ++i) {
        stbPoster[i] = new QLabel(tekster[i], this);
        stbPoster[i]->setObjectName(QStringLiteral("stbPoster%1").arg(i));
        stbPoster[i]->setFrameShape(QFrame::StyledPanel);
        status->addWidget(stbPoster[i]);
    }
    status->addStretch(1);
    lag->addLayout(status);
    lwPoster->setFocus();
}

} // namespace kvist
