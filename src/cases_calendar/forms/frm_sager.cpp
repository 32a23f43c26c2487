/*
 * Lets the user pick one case, from all cases or from one group, and hands back its number. Fyld
 * collects the case lines in m_linjer and applies the clicked sort order, and visLinjer then makes
 * one row per line, so row i and m_linjer[i] are the same case; the properties lookup rests on
 * that pairing. Creating or editing a case goes through RedigerSag, and a fresh Fyld follows when
 * it succeeds. Window size and column widths are read in the constructor and written by the
 * destructor.
 */
#include "cases_calendar/forms/frm_sager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "cases_calendar/cases.h"
#include "cases_calendar/cases_texts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

const QString kSektion = QStringLiteral("Start");
constexpr int kDesignBredde = 420;
constexpr int kDesignHoejde = 400;
const int kDesignKolonner[2] = {70, 260};

} // namespace

TfrmSager::TfrmSager(TSagsKontekst& kontekst, QWidget* parent) : QDialog(parent), m_k(kontekst) {
    setObjectName(QStringLiteral("frmSager"));
    setWindowTitle(txt::SagerOrd());

    cmbGruppe = navngiv(new QComboBox(this), "cmbGruppe");
    // The blank entry at index 0 stands for all groups, so the first group sits at index 1 and
    // Fyld filters only for indexes above 0.
    cmbGruppe->addItem(QString());
    for (const QString& g : m_k.Sager->Sagsgrupper)
        cmbGruppe->addItem(style()->standardIcon(QStyle::SP_DirIcon), g);

    lwSager = navngiv(new QTreeWidget(this), "lwSager");
    lwSager->setRootIsDecorated(false);
    lwSager->setUniformRowHeights(true);
    lwSager->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwSager->setSelectionMode(QAbstractItemView::SingleSelection);
    lwSager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lwSager->setAllColumnsShowFocus(true);
    // The number must stay in column 0: sorter and ok read it back from there with text(0).
    lwSager->setHeaderLabels({txt::Nr(), txt::Navn()});
    lwSager->header()->setSectionsClickable(true);
    // The widths are the user's: the last column does not take up the rest.
    lwSager->header()->setStretchLastSection(false);
    lwSager->header()->setSortIndicatorShown(false);

    stbSager = navngiv(new QStatusBar(this), "stbSager");
    stbSager->setSizeGripEnabled(false);
    stbSager0 = navngiv(new QLabel(stbSager), "stbSager0");
    stbSager1 = navngiv(new QLabel(stbSager), "stbSager1");
    stbSager->addWidget(stbSager0);
    stbSager->addWidget(stbSager1, 1);

    btnNy = knap(txt::NyGenvej(), "btnNy", this);
    btnEgenskaber = knap(txt::EgenskaberGenvej(), "btnEgenskaber", this);
    btnOK = knap(txt::OKGenvej(), "btnOK", this, true);
    btnOK->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);

    auto* knapper = new QHBoxLayout;
    knapper->addWidget(btnNy);
    knapper->addWidget(btnEgenskaber);
    knapper->addStretch();
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(cmbGruppe);
    layout->addWidget(lwSager, 1);
    layout->addLayout(knapper);
    layout->addWidget(stbSager);

    // The group of the last OK; a value that is no index of the list gives all cases.
    int gruppe = LaesSagsgruppeIndeks(m_k.Mappe);
    if (gruppe < 0 || gruppe >= cmbGruppe->count()) gruppe = 0;
    cmbGruppe->setCurrentIndex(gruppe);

    // Connected after the stored group is set, so that restoring it does not run Fyld before the
    // fonts and widths are in place.
    connect(cmbGruppe, &QComboBox::currentIndexChanged, this, &TfrmSager::Fyld);
    connect(lwSager->header(), &QHeaderView::sectionClicked, this, &TfrmSager::sorter);
    connect(lwSager, &QTreeWidget::itemSelectionChanged, this, &TfrmSager::opdaterKnapper);
    // A double click counts as OK, under the same condition as the button.
    connect(lwSager, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled()) ok();
    });
    connect(btnOK, &QPushButton::clicked, this, &TfrmSager::ok);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNy, &QPushButton::clicked, this, &TfrmSager::nySag);
    connect(btnEgenskaber, &QPushButton::clicked, this, &TfrmSager::egenskaber);

    SetFormFonts(this);
    TRegIni& reg = RegIni();
    resize(int(reg.readInteger(kSektion, QStringLiteral("SagerBredde"), kDesignBredde)),
           int(reg.readInteger(kSektion, QStringLiteral("SagerHoejde"), kDesignHoejde)));
    // The designed widths, the numbers' column as wide as the highest case number needs in the
    // font shown, so that no number is cut before the user sizes the columns.
    const int nr = CellebreddeTil(lwSager, QString::number(MaksSagsnr));
    // If the highest number needs 84 pixels, the defaults become 84 and 260; if it needs 55, the
    // designed 70 stands. A stored width goes before either.
    const int standard[2] = {std::max(kDesignKolonner[0], nr), kDesignKolonner[1]};
    for (int k = 0; k < 2; ++k)
        lwSager->setColumnWidth(
            k, int(reg.readInteger(kSektion, QStringLiteral("KolSager%1").arg(k), standard[k])));
    // A case number of ten digits is shown whole, also in a width the user gave.
    HoldTalHele(lwSager, [](int k) { return k == 0; });
    // The first fill is done by hand, as no signal has asked for one yet.
    Fyld();
}

// Runs after Cancel as well as after OK, so the layout is kept either way. The child widgets still
// exist here, since QObject deletes them after this body.
TfrmSager::~TfrmSager() {
    gemIndstillinger();
}

void TfrmSager::gemIndstillinger() {
    TRegIni& reg = RegIni();
    reg.writeInteger(kSektion, QStringLiteral("SagerHoejde"), height());
    reg.writeInteger(kSektion, QStringLiteral("SagerBredde"), width());
    // The keys KolSager0 and KolSager1 must match those the constructor reads. A column with no
    // width is skipped, which leaves its earlier stored value in place.
    for (int k = 0; k < lwSager->columnCount(); ++k)
        if (lwSager->columnWidth(k) > 0)
            reg.writeInteger(kSektion, QStringLiteral("KolSager%1").arg(k), GivetKolonnebredde(lwSager, k));
}

// The blank entry is always in the combo, so a count of 1 means that there are no groups.
void TfrmSager::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without groups the combo has nothing to choose: the list takes the keys.
    if (cmbGruppe->count() < 2)
        lwSager->setFocus();
    else
        cmbGruppe->setFocus();
}

// Has to run after each change to the cases, because m_linjer holds copies. While m_sortKolonne is
// -1 the lines keep the order SagerIGruppe gives them.
void TfrmSager::Fyld() {
    const int i = cmbGruppe->currentIndex();
    m_linjer = SagerIGruppe(*m_k.Sager, i > 0 ? cmbGruppe->itemText(i) : QString());
    if (m_sortKolonne >= 0) SorterSager(m_linjer, m_sortKolonne, m_faldende);
    visLinjer();
    stbSager0->setText(QStringLiteral("%1 %2").arg(m_linjer.size()).arg(txt::SagerTaelleord()));
    stbSager1->setText(i > 0 ? cmbGruppe->itemText(i) : txt::AlleGrupper());
}

void TfrmSager::visLinjer() {
    // This deletes the old rows, so no item pointer may be kept across the call; sorter and nySag
    // carry the case number as text instead.
    lwSager->clear();
    QList<QTreeWidgetItem*> raekker;
    raekker.reserve(m_linjer.size());
    for (const QString& linje : m_linjer) {
        const QStringList felter = LeesKommatekst(linje);
        // A line with too few fields gives empty cells and still gets its row, which keeps rows
        // and m_linjer in step.
        raekker.append(new QTreeWidgetItem(QStringList{felter.value(sfNr), felter.value(sfNavn)}));
    }
    lwSager->addTopLevelItems(raekker);
    // The new rows start unselected, so OK and the properties button go off until a row is
    // selected.
    opdaterKnapper();
}

// Clicking column 1 sorts it ascending, a second click descending, and a click on column 0 then
// starts ascending again. The current number is read first, because visLinjer deletes the row that
// holds it.
void TfrmSager::sorter(int kolonne) {
    const QString valgt = lwSager->currentItem() ? lwSager->currentItem()->text(0) : QString();
    // The same column again turns the order round; the order is not kept for the next time.
    m_faldende = kolonne == m_sortKolonne ? !m_faldende : false;
    m_sortKolonne = kolonne;
    SorterSager(m_linjer, m_sortKolonne, m_faldende);
    visLinjer();
    if (!valgt.isEmpty()) vaelgNr(valgt);
}

void TfrmSager::opdaterKnapper() {
    const int valgte = int(lwSager->selectedItems().size());
    btnOK->setEnabled(valgte > 0);
    btnEgenskaber->setEnabled(valgte == 1);
}

void TfrmSager::vaelgNr(const QString& nr) {
    VaelgListePunkt(nr, lwSager);
}

void TfrmSager::ok() {
    const QList<QTreeWidgetItem*> valgte = lwSager->selectedItems();
    if (valgte.isEmpty()) return;
    // Set before the group is stored, so a failed write cannot cost the user the choice.
    m_valgt = valgte.first()->text(0);
    try {
        GemSagsgruppeIndeks(m_k.Mappe, cmbGruppe->currentIndex());
    } catch (const KvistError& e) {
        // The group of the next opening is a convenience: the choice stands.
        LogFejl(e.message());
    }
    accept();
}

void TfrmSager::nySag() {
    QString nr;
    // The -1 stands where egenskaber passes an index into SagListe, as the case is not in the list
    // yet; nr receives its number.
    if (!RedigerSag(this, m_k, -1, &nr)) return;
    Fyld();
    lwSager->setFocus();
    // The new case is selected where its number sorts it (the lowest free number need not be last).
    vaelgNr(nr);
}

void TfrmSager::egenskaber() {
    const QList<QTreeWidgetItem*> valgte = lwSager->selectedItems();
    if (valgte.size() != 1) return;
    const int i = lwSager->indexOfTopLevelItem(valgte.first());
    if (i < 0 || i >= m_linjer.size()) return;
    // Sorting and filtering make the row number useless as an index into SagListe, so the case is
    // found by the full text of its line. Of identical lines the first is taken, and -1 means the
    // line is no longer there.
    const int index = int(m_k.Sager->SagListe.indexOf(m_linjer.at(i)));
    if (index < 0) return;
    if (!RedigerSag(this, m_k, index)) return;
    Fyld();
}

QString VaelgSag(QWidget* parent, TSagsKontekst& kontekst) {
    if (!kontekst.Sager) return QString();
    TfrmSager dlg(kontekst, parent);
    PlacerOverEjer(dlg);
    // Cancel gives an empty string, just as missing case lists do above. The number is copied out
    // before dlg is destroyed and saves its layout.
    return dlg.exec() == QDialog::Accepted ? dlg.Valgt() : QString();
}

} // namespace kvist
