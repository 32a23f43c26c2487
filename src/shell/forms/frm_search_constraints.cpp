/*
 * Builds a tab with a check list for each group of search fields and keeps the choices in
 * m_vilkaar, not in the lists. A tick by the user goes from the list to m_vilkaar through
 * itemChanged, while visValg copies the other way with the list's signals blocked. Both match by
 * position: row i of a list is entry i of that tab's field list, so the lists must not be sorted
 * or filtered.
 */
#include "shell/forms/frm_search_constraints.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/texts.h"
#include "platform/gui/form_fonts.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// Indexed by tab number, so the names must stand in the order of the tabs.
const char* const kListeNavne[AntalSoegeFaner] = {"chkLBFakturaStr", "chkLBFakturaVarer", "chkLBKartotek",
                                                  "chkLBVarer",      "chkLBSager",        "chkLBAktiviteter"};

} // namespace

TfrmSearchConstraints::TfrmSearchConstraints(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchConstraints"));
    setWindowTitle(txt::VilkaarTilSoegning());
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    pcSearchConstraints = new QTabWidget(this);
    pcSearchConstraints->setObjectName(QStringLiteral("pcSearchConstraints"));
    pcSearchConstraints->setUsesScrollButtons(false);
    for (int f = 0; f < AntalSoegeFaner; ++f) {
        auto* liste = new QListWidget(pcSearchConstraints);
        liste->setObjectName(QString::fromLatin1(kListeNavne[f]));
        if (f == sfAktiviteter) {
            // The activity fields stand in two columns.
            liste->setFlow(QListView::TopToBottom);
            liste->setWrapping(true);
            liste->setResizeMode(QListView::Adjust);
        }
        for (const TSoegefelt& felt : SoegeFelter(f)) {
            auto* punkt = new QListWidgetItem(felt.Tekst, liste);
            // The flag alone shows no check box; it appears once visValg has given the entry a
            // check state.
            punkt->setFlags(punkt->flags() | Qt::ItemIsUserCheckable);
        }
        // The list must be stored before visValg is called, since visValg finds it through
        // m_lister.
        m_lister[size_t(f)] = liste;
        visValg(f);
        connect(liste, &QListWidget::itemChanged, this, [this, f, liste](QListWidgetItem* punkt) {
            m_vilkaar.SaetValgt(f, liste->row(punkt), punkt->checkState() == Qt::Checked);
        });
        pcSearchConstraints->addTab(liste, SoegeFaneTitel(f));
    }
    layout->addWidget(pcSearchConstraints, 1);

    auto* knapper = new QHBoxLayout;
    BtnCheckAll = new QPushButton(QStringLiteral("&Vælg alt"), this);
    BtnCheckAll->setObjectName(QStringLiteral("BtnCheckAll"));
    // Without this the button would take over Enter while it has the focus; Enter is kept for OK.
    BtnCheckAll->setAutoDefault(false);
    BtnOK = new QPushButton(txt::OKGenvej(), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    knapper->addWidget(BtnCheckAll);
    knapper->addStretch(1);
    knapper->addWidget(BtnOK);
    layout->addLayout(knapper);
    connect(BtnCheckAll, &QPushButton::clicked, this, &TfrmSearchConstraints::BtnCheckAllClick);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 360);
    SetFormFonts(this);
}

// A negative tab number means the page has no tab of its own, and the current one stays. Ticks are
// stored as they are made, so closing the dialog without OK does not undo them.
int TfrmSearchConstraints::VisForSide(int side) {
    const int fane = SoegeFaneForSide(side);
    if (fane >= 0) pcSearchConstraints->setCurrentIndex(fane);
    return exec();
}

// Entries start as not chosen, so a null list gives a mask with nothing ticked, and fields beyond
// the end of a short list count as unticked. The namespace is written out in the last call because
// this method hides the free function of the same name.
qint64 TfrmSearchConstraints::Feltmaske(const std::vector<TSoegefelt>& felter, const QListWidget* liste) {
    std::vector<bool> valgt(felter.size(), false);
    for (int i = 0; liste && i < liste->count() && size_t(i) < felter.size(); ++i)
        valgt[size_t(i)] = liste->item(i)->checkState() == Qt::Checked;
    return kvist::Feltmaske(felter, valgt);
}

void TfrmSearchConstraints::BtnCheckAllClick() {
    const int fane = pcSearchConstraints->currentIndex();
    if (fane < 0 || fane >= AntalSoegeFaner) return;
    m_vilkaar.VaelgAlt(fane);
    visValg(fane);
}

void TfrmSearchConstraints::visValg(int fane) {
    QListWidget* liste = m_lister[size_t(fane)];
    // Without the blocker each setCheckState that changes an entry would come back through
    // itemChanged and write to m_vilkaar while it is being read.
    const QSignalBlocker blok(liste);
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(m_vilkaar.Valgt(fane, i) ? Qt::Checked : Qt::Unchecked);
}

} // namespace kvist
