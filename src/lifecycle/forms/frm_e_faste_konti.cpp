/*
 * Edits three account lists and two single account fields of the open set's properties. Indlaes
 * copies the values into the controls, the user works on the controls alone, and Gem copies them
 * into the properties object it is handed. Between those two calls the list widgets are the only
 * store of the edits, so ErSamlekonto answers from what is on screen, saved or not. The
 * reconciliation list also carries a changed flag, which Gem passes on with the accounts. Button
 * states are brought up to date after filling, after a change and whenever a selection changes.
 */
#include "lifecycle/forms/frm_e_faste_konti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cards_items/card_groups.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_konti.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

using namespace efane;

// Creates the controls first, then the layouts, then the connections, since the later steps use
// the pointers set by the earlier ones. Each control has the tab or a widget on it as parent, so
// Qt deletes them with the tab. The lists stay empty until Indlaes runs.
TfrmEFasteKonti::TfrmEFasteKonti(QTabWidget* pagE, TfrmEFaelles& faelles)
    : TfrmEFane("tabAfstemKonti", pagE, faelles) {
    QWidget* side = this;
    lwAfstemKonti = kontoListe("lwAfstemKonti", side);
    btnTilfoej = knap(QStringLiteral("&Tilføj..."), "btnTilfoej", side);
    btnSlet = knap(QStringLiteral("S&let"), "btnSlet", side);
    btnOp = knap(QStringLiteral("&Op"), "btnOp", side);
    btnNed = knap(QStringLiteral("&Ned"), "btnNed", side);
    grpValutaDif = ny<QGroupBox>("grpValutaDif", side);
    grpValutaDif->setTitle(QStringLiteral(" Valutakursdifferencekonti "));
    txtKursDifSalg = ny<QLineEdit>("txtKursDifSalg", grpValutaDif);
    txtKursDifKoeb = ny<QLineEdit>("txtKursDifKoeb", grpValutaDif);
    btnKursDifSalg = knap(QStringLiteral("..."), "btnKursDifSalg", grpValutaDif);
    btnKursDifKoeb = knap(QStringLiteral("..."), "btnKursDifKoeb", grpValutaDif);
    auto* panSamlekonti = ny<QWidget>("panSamlekonti", side);
    lwDebSamlekonti = kontoListe("lwDebSamlekonti", panSamlekonti);
    // Alt+T belongs to btnTilfoej, so this button takes Ø instead. The creditor buttons have no
    // access key: a key shared by two active buttons is ambiguous to Qt and clicks neither.
    btnNyDebSamle = knap(QStringLiteral("Tilf&øj..."), "btnNyDebSamle", panSamlekonti);
    btnFjernDebSamle = knap(QStringLiteral("&Fjern"), "btnFjernDebSamle", panSamlekonti);
    lwKredSamlekonti = kontoListe("lwKredSamlekonti", panSamlekonti);
    btnNyKredSamle = knap(QStringLiteral("Tilføj..."), "btnNyKredSamle", panSamlekonti);
    btnFjernKredSamle = knap(QStringLiteral("Fjern"), "btnFjernKredSamle", panSamlekonti);

    // The buddy is what lets the label's access key move the focus to the control beside it.
    const auto etiket = [](const QString& tekst, QWidget* buddy, QWidget* p) {
        auto* l = new QLabel(tekst, p);
        l->setBuddy(buddy);
        return l;
    };
    auto* vd = new QGridLayout(grpValutaDif);
    vd->addWidget(etiket(QStringLiteral("&Salg/eksport:"), txtKursDifSalg, grpValutaDif), 0, 0);
    vd->addWidget(txtKursDifSalg, 0, 1);
    vd->addWidget(btnKursDifSalg, 0, 2);
    vd->addWidget(etiket(QStringLiteral("Køb/i&mport:"), txtKursDifKoeb, grpValutaDif), 1, 0);
    vd->addWidget(txtKursDifKoeb, 1, 1);
    vd->addWidget(btnKursDifKoeb, 1, 2);

    auto* afstemKnapper = new QVBoxLayout;
    for (QPushButton* b : {btnTilfoej, btnSlet, btnOp, btnNed})
        afstemKnapper->addWidget(b);
    afstemKnapper->addStretch();
    auto* afstem = new QGridLayout;
    afstem->addWidget(etiket(QStringLiteral("&Afstemningskonti:"), lwAfstemKonti, side), 0, 0);
    afstem->addWidget(lwAfstemKonti, 1, 0);
    afstem->addLayout(afstemKnapper, 1, 1);

    auto* samle = new QGridLayout(panSamlekonti);
    samle->setContentsMargins(0, 0, 0, 0);
    samle->addWidget(etiket(QStringLiteral("&Debitorsamlekonti:"), lwDebSamlekonti, panSamlekonti), 0, 0);
    samle->addWidget(etiket(QStringLiteral("&Kreditorsamlekonti:"), lwKredSamlekonti, panSamlekonti), 0, 2);
    samle->addWidget(lwDebSamlekonti, 1, 0);
    samle->addWidget(lwKredSamlekonti, 1, 2);
    auto* debKnapper = new QVBoxLayout;
    debKnapper->addWidget(btnNyDebSamle);
    debKnapper->addWidget(btnFjernDebSamle);
    debKnapper->addStretch();
    auto* kredKnapper = new QVBoxLayout;
    kredKnapper->addWidget(btnNyKredSamle);
    kredKnapper->addWidget(btnFjernKredSamle);
    kredKnapper->addStretch();
    samle->addLayout(debKnapper, 1, 1);
    samle->addLayout(kredKnapper, 1, 3);

    auto* v = new QVBoxLayout(side);
    v->addLayout(afstem);
    v->addWidget(grpValutaDif);
    v->addWidget(panSamlekonti);
    pagE->addTab(side, txt::FasteKonti());

    // Only this list has an order and a changed flag. The flag is handed over by reference, so it
    // must live as long as the buttons; as a member of the same tab it does.
    ForbindKontoliste(lwAfstemKonti, m_afstemAendret, btnTilfoej, btnSlet, btnOp, btnNed,
                      [this] { opdaterListeKnapper(); });
    for (QTreeWidget* l : {lwAfstemKonti, lwDebSamlekonti, lwKredSamlekonti})
        KontokortVedDobbeltklik(l);
    // The chart and the VAT setting are read when the button is clicked, not when the tab is
    // built, so the choice follows their state at that moment.
    connect(btnKursDifSalg, &QPushButton::clicked, this,
            [this] { VaelgKontoTilFelt(this, m_faelles.kontoplan, m_faelles.ingenMoms(), txtKursDifSalg, ktDriftStatus); });
    connect(btnKursDifKoeb, &QPushButton::clicked, this,
            [this] { VaelgKontoTilFelt(this, m_faelles.kontoplan, m_faelles.ingenMoms(), txtKursDifKoeb, ktDriftStatus); });
    // The kind passed decides the checks: with kaDebitor or kaKreditor an account that is already
    // collective or has a VAT code is refused, which kaAlm would let through. The result is not
    // needed, because the buttons are refreshed either way and these lists keep no changed flag.
    connect(btnNyDebSamle, &QPushButton::clicked, this, [this] {
        TilfoejKonto(lwDebSamlekonti, kaDebitor);
        opdaterListeKnapper();
    });
    connect(btnNyKredSamle, &QPushButton::clicked, this, [this] {
        TilfoejKonto(lwKredSamlekonti, kaKreditor);
        opdaterListeKnapper();
    });
    connect(btnFjernDebSamle, &QPushButton::clicked, this, [this] { fjernSamlekonto(lwDebSamlekonti); });
    connect(btnFjernKredSamle, &QPushButton::clicked, this, [this] { fjernSamlekonto(lwKredSamlekonti); });

    // The filter gives the lists the base class's behaviour of selecting the first entry on focus.
    // That selection then arrives here as a signal and enables the buttons that need one.
    for (QTreeWidget* l : {lwAfstemKonti, lwDebSamlekonti, lwKredSamlekonti}) {
        l->installEventFilter(this);
        connect(l, &QTreeWidget::itemSelectionChanged, this, &TfrmEFasteKonti::opdaterListeKnapper);
    }
}

void TfrmEFasteKonti::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    fyldKontoListe(lwAfstemKonti, e.AfstemKonti);
    fyldKontoListe(lwDebSamlekonti, e.DebitorKonti);
    fyldKontoListe(lwKredSamlekonti, e.KreditorKonti);
    txtKursDifSalg->setText(e.KursDifSalg);
    txtKursDifKoeb->setText(e.KursDifKoeb);
    // Within this class this is the only place that clears the flag; Gem leaves it standing.
    // Adding an account and removing it again therefore still counts as a change.
    m_afstemAendret = false;
    // Called directly because filling a list need not change its selection, and then no signal
    // would come.
    opdaterListeKnapper();
}

// The order of the entries on screen becomes the order in e. The two exchange-difference fields
// are trimmed, so " 4410 " is stored as "4410" and a field of blanks as empty.
void TfrmEFasteKonti::Gem(RegnskabsEgenskaber& e) const {
    e.AfstemKonti = kontoListeFra(lwAfstemKonti);
    e.DebitorKonti = kontoListeFra(lwDebSamlekonti);
    e.KreditorKonti = kontoListeFra(lwKredSamlekonti);
    e.KursDifSalg = txtKursDifSalg->text().trimmed();
    e.KursDifKoeb = txtKursDifKoeb->text().trimmed();
    e.AfstemKontiAendret = m_afstemAendret;
}

// Only the two text fields can be pointed out; for other faults nullptr tells the caller that the
// field is not on this tab.
QWidget* TfrmEFasteKonti::FejlFelt(const EgenskabsFejl& f) {
    if (f.felt == EgenskabsFelt::KursDifSalg) return txtKursDifSalg;
    if (f.felt == EgenskabsFelt::KursDifKoeb) return txtKursDifKoeb;
    return nullptr;
}

bool TfrmEFasteKonti::ErSamlekonto(const QString& nummer) const {
    return iListe(lwDebSamlekonti, nummer) || iListe(lwKredSamlekonti, nummer);
}

// The collective lists have a remove button but no order to change, hence the null pointers for up
// and down.
void TfrmEFasteKonti::opdaterListeKnapper() {
    opdaterKnapper(lwAfstemKonti, btnSlet, btnOp, btnNed);
    opdaterKnapper(lwDebSamlekonti, btnFjernDebSamle, nullptr, nullptr);
    opdaterKnapper(lwKredSamlekonti, btnFjernKredSamle, nullptr, nullptr);
}

void TfrmEFasteKonti::fjernSamlekonto(QTreeWidget* liste) {
    const auto valgte = liste->selectedItems();
    // Anything but exactly one selected entry ends here, which also keeps first() below from being
    // called on an empty list.
    if (valgte.size() != 1) return;
    // A group that sums on the account would be left without one.
    const int art = liste == lwDebSamlekonti ? SamlegruppeDebitor : SamlegruppeKreditor;
    // Column 1 holds the account number and column 0 its name. A declined confirmation leaves the
    // list as it was.
    if (!BekraeftSletSamlekonto(m_faelles.regnskab.IniListe, valgte.first()->text(1), valgte.first()->text(0), art,
                                AktivBeskedSvarer()))
        return;
    // Deleting a tree item also takes it out of its list. The pointer in valgte dangles from here
    // on, so the texts had to be read before this.
    delete valgte.first();
    opdaterListeKnapper();
}

} // namespace kvist
