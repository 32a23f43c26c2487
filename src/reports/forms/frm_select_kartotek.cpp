/*
 * Lets the user pick customer cards for a report and keeps the picks as card positions until the
 * report closes. The hook opens the dialog over the report window, OK stores the marked rows and
 * triggers that window's update action, and the source function hands the stored positions to
 * whoever asks. These functions share one dialog per main window, found by its object name, so
 * rows and picks last between openings until Ryd empties both.
 */
#include "reports/forms/frm_select_kartotek.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "foundation/hourglass.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "reports/card_item_reports_texts.h"

namespace kvist {

namespace {

// The order must match the header labels set in the constructor. KortvalgIndeks is hidden and ties
// a row to its card however the rows are sorted.
enum TKortvalgKolonne : int { KortvalgNavn = 0, KortvalgDebitornr = 1, KortvalgGruppe = 2, KortvalgIndeks = 3 };

// Names sort as the user reads them; debtor numbers and groups as text, character by character
// ("100020" before "99").
class TKortvalgPost : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems calls this for each pair of rows it compares; an item outside a tree compares by
    // name.
    bool operator<(const QTreeWidgetItem& anden) const override {
        const int k = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (k == KortvalgNavn) return QString::localeAwareCompare(text(k), anden.text(k)) < 0;
        return QString::compare(text(k), anden.text(k), Qt::CaseSensitive) < 0;
    }
};

const char* const kKortvalgObjektnavn = "frmSelectKartotek";

} // namespace

// Cards without a debtor number are left out, but the index still counts them: if the second of
// three cards has none, the rows carry 0 and 2.
std::vector<TKortvalgRaekke> KortvalgRaekker(const QStringList& kortListe) {
    std::vector<TKortvalgRaekke> ud;
    for (qsizetype i = 0; i < kortListe.size(); ++i) {
        const QStringList f = KortFelter(kortListe.at(i));
        if (f[KfDebitornr].isEmpty()) continue;
        ud.push_back({f[KfNavn], f[KfDebitornr], f[KfDebGruppe], int(i)});
    }
    return ud;
}

TfrmSelectKartotek::TfrmSelectKartotek(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(kKortvalgObjektnavn));
    setWindowTitle(txt::KortvalgTitel());
    ListView1 = navngiv(new QTreeWidget(this), "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setHeaderLabels({txt::Navn(), txt::KortvalgDebitorkontonummer(), txt::KortvalgGruppe(),
                                QStringLiteral("GslKartotekIndex")});
    ListView1->setColumnHidden(KortvalgIndeks, true);
    ListView1->header()->setSectionsClickable(true);
    // Sorting is always ascending, so a second click on the same title does not reverse it.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int kolonne) { ListView1->sortItems(kolonne, Qt::AscendingOrder); });
    // Ctrl+A selects every row.
    auto* alle = navngiv(new QAction(this), "actVaelgAlle");
    alle->setShortcut(QKeySequence::SelectAll);
    // The action belongs to the dialog, so the shortcut also works while a button has the focus.
    alle->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(alle, &QAction::triggered, ListView1, &QTreeWidget::selectAll);
    addAction(alle);

    auto* ok = knap(txt::OK(), "btnOK", this, true);
    ok->setDefault(true);
    auto* annuller = knap(txt::Annuller(), "btnAnnuller", this);
    connect(ok, &QPushButton::clicked, this, &TfrmSelectKartotek::ok);
    connect(annuller, &QPushButton::clicked, this, &QDialog::reject);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(ok);
    knapper->addWidget(annuller);
    auto* lag = new QVBoxLayout(this);
    lag->addWidget(ListView1);
    lag->addLayout(knapper);
    resize(520, 400);
    SetFormFonts(this);
}

int TfrmSelectKartotek::Vis(QWidget* rapportvindue, const QStringList& kortListe) {
    m_rapportvindue = rapportvindue;
    // Filled only when empty, which keeps the marked rows and the sorting from the last opening. A
    // changed card list shows only after Ryd.
    if (ListView1->topLevelItemCount() == 0) fyld(kortListe);
    const int svar = exec();
    // The report window is known only while the dialog runs, so no pointer to a closed window is
    // left behind.
    m_rapportvindue = nullptr;
    return svar;
}

void TfrmSelectKartotek::fyld(const QStringList& kortListe) {
    const Timeglas timeglas;
    ListView1->setUpdatesEnabled(false);
    for (const TKortvalgRaekke& r : KortvalgRaekker(kortListe)) {
        auto* post = new TKortvalgPost(ListView1);
        post->setText(KortvalgNavn, r.Navn);
        post->setText(KortvalgDebitornr, r.Debitornr);
        post->setText(KortvalgGruppe, r.Gruppe);
        post->setText(KortvalgIndeks, QString::number(r.Kortindeks));
    }
    ListView1->sortItems(KortvalgNavn, Qt::AscendingOrder);
    // Each column as wide as its widest name, number or group and its title.
    for (int kolonne : {int(KortvalgNavn), int(KortvalgDebitornr), int(KortvalgGruppe)}) {
        UdvidKolonneTilIndhold(ListView1, kolonne);
        const int titel = TitelbreddeTil(ListView1->header(), ListView1->headerItem()->text(kolonne));
        if (ListView1->columnWidth(kolonne) < titel) ListView1->setColumnWidth(kolonne, titel);
    }
    ListView1->setUpdatesEnabled(true);
}

// Positions are stored in the order shown, not card order. With nothing marked the list is set but
// empty, unlike the unset state after Ryd.
void TfrmSelectKartotek::ok() {
    QStringList valgte;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* post = ListView1->topLevelItem(i);
        if (post->isSelected()) valgte << post->text(KortvalgIndeks);
    }
    m_valgte = valgte;
    // The picks are stored before the trigger, so a rebuild started by it can already read them.
    // Without a window or such an action the dialog just closes.
    if (m_rapportvindue)
        if (auto* opdater = m_rapportvindue->findChild<QAction*>(QStringLiteral("actOpdater"))) opdater->trigger();
    accept();
}

void TfrmSelectKartotek::Ryd() {
    const Timeglas timeglas;
    m_valgte.reset();
    ListView1->clear();
}

// A new dialog is owned by the main window, which must not be null.
TfrmSelectKartotek* KortvalgDialog(QWidget* hovedvindue) {
    if (auto* d = hovedvindue->findChild<TfrmSelectKartotek*>(QString::fromLatin1(kKortvalgObjektnavn),
                                                              Qt::FindDirectChildrenOnly))
        return d;
    return new TfrmSelectKartotek(hovedvindue);
}

// The hook keeps both pointers and reads the list when called, so the window and the list must
// outlive it. A null list counts as empty.
void SaetKortvalgKrog(TRapportKroge& kroge, QWidget* hovedvindue, const QStringList* kortListe) {
    kroge.Kartotek = [hovedvindue, kortListe](QWidget* rapportvindue) {
        static const QStringList ingen;
        KortvalgDialog(hovedvindue)->Vis(rapportvindue, kortListe ? *kortListe : ingen);
    };
}

// Looks the dialog up at each call and never creates it; no dialog and no stored picks both give
// an empty list.
std::function<QStringList()> KortvalgKilde(QWidget* hovedvindue) {
    return [hovedvindue] {
        const auto* d = hovedvindue->findChild<TfrmSelectKartotek*>(QString::fromLatin1(kKortvalgObjektnavn),
                                                                    Qt::FindDirectChildrenOnly);
        return d && d->ValgteKort() ? *d->ValgteKort() : QStringList();
    };
}

void KortvalgRapportLukket(QWidget* hovedvindue) {
    if (auto* d = hovedvindue->findChild<TfrmSelectKartotek*>(QString::fromLatin1(kKortvalgObjektnavn),
                                                              Qt::FindDirectChildrenOnly))
        d->Ryd();
}

} // namespace kvist
