/*
 * Shows a tree of case groups beside a list of cases, both drawn from the shared SagLister. A
 * change of tree node runs trwSagerChange and then VisSager, which refills VisteSager, sorts it
 * and resets the model. A list row is an index into VisteSager, so the model has to be reset
 * whenever that list changes. Edits are made in SagLister first; the m_kroge callbacks then report
 * or store them, and they also supply the open set, its folder and the saved sorting. Signals tell
 * the surroundings when title, info line, key hints or commands need refreshing.
 */
#include "cases_calendar/forms/case_page.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>
#include <set>

#include "cards_items/cards_texts.h"
#include "cases_calendar/case_totals.h"
#include "cases_calendar/cases_texts.h"
#include "cases_calendar/forms/case_list_model.h"
#include "cases_calendar/forms/case_pictures.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/user_names.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/list_export.h"
#include "reports/report_texts.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kSagssideKartotek = QStringLiteral("Kartotek");
const QString kSagerDetaljer = QStringLiteral("SagerDetaljer");

// The kind of a tree node, kept on the item.
enum Knudeart { KnudeRod = 1, KnudeGruppe = 2, KnudeSoeg = 3 };
constexpr int kArtRolle = Qt::UserRole;
constexpr int kNavnRolle = Qt::UserRole + 1; // a group's name as stored (its text before an edit)

// The name is stored beside the visible text so that trwSagerEdited can tell what a group was
// called before an edit. Only group nodes can be edited or take drops; the root and the search
// result stay fixed. Everything is set before the item joins a tree, so no itemChanged signal
// comes from here.
QTreeWidgetItem* nyKnude(const QString& tekst, Knudeart art) {
    auto* item = new QTreeWidgetItem(QStringList{tekst});
    item->setData(0, kArtRolle, int(art));
    item->setData(0, kNavnRolle, tekst);
    item->setIcon(0, Sagsbillede(art == KnudeRod      ? TSagsbillede::Sager
                                 : art == KnudeGruppe ? TSagsbillede::Sagsgruppe
                                                      : TSagsbillede::Soegeresultat));
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (art == KnudeGruppe) f |= Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
    item->setFlags(f);
    return item;
}

// A null item gives 0, which matches no Knudeart value, so callers can compare the result without
// first testing for a current node.
int art(const QTreeWidgetItem* item) {
    return item ? item->data(0, kArtRolle).toInt() : 0;
}

// Calls fn for the events of a widget; fn returns true to take the event.
class Filter : public QObject {
public:
    // The parent owns the filter, so it lives as long as the page that the captured lambdas point
    // to.
    Filter(QObject* parent, std::function<bool(QEvent*)> fn) : QObject(parent), m_fn(std::move(fn)) {}

protected:
    // Returning true keeps the event from the watched widget; false lets its normal handling go
    // on.
    bool eventFilter(QObject*, QEvent* e) override { return m_fn(e); }

private:
    std::function<bool(QEvent*)> m_fn;
};

} // namespace

// The order matters: byg() makes the list and m_bredder, which anvendVisning uses. No node is
// current when the tree is first built, so IndlaesSagsgrupper chooses none here and the list is
// not filled until a node is chosen or VisSager is called.
TSagsside::TSagsside(SagLister& sager, TSagssideKroge kroge, QWidget* parent)
    : TListeside(parent), m_sager(sager), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("panSager"));
    byg();
    opretHandlinger();
    m_detaljer = RegIni().readBool(kSagssideKartotek, kSagerDetaljer, true);
    anvendVisning(m_detaljer);
    IndlaesSagsgrupper();
}

TSagsside::~TSagsside() = default;

void TSagsside::byg() {
    // The group panel: its title bar with the close button at its right edge, over the tree.
    panGrpSager = navngiv(new QWidget(this), "panGrpSager");
    panGrpSagerTop = navngiv(new QWidget(panGrpSager), "panGrpSagerTop");
    txbSagsgrp = navngiv(new QLabel(txt::Sagsgrupper(), panGrpSagerTop), "txbSagsgrp");
    btnLukGrpSager = navngiv(new QToolButton(panGrpSagerTop), "btnLukGrpSager");
    btnLukGrpSager->setText(QStringLiteral("×"));
    btnLukGrpSager->setAutoRaise(true);
    btnLukGrpSager->setFocusPolicy(Qt::NoFocus);
    auto* top = new QHBoxLayout(panGrpSagerTop);
    top->setContentsMargins(4, 1, 1, 1);
    top->addWidget(txbSagsgrp, 1);
    top->addWidget(btnLukGrpSager);
    // Closing the panel takes the check mark off "Vis sagsgrupper", which hides it and its splitter.
    connect(btnLukGrpSager, &QToolButton::clicked, this, [this] {
        // The action belongs to the window and is looked up by name at each click. In a window
        // without it, the panel is simply hidden.
        if (QAction* a = window()->findChild<QAction*>(QStringLiteral("actVisGrpSager")))
            a->trigger();
        else
            panGrpSager->hide();
    });

    trwSager = navngiv(new QTreeWidget(panGrpSager), "trwSager");
    trwSager->setHeaderHidden(true);
    trwSager->setColumnCount(1);
    // Editing starts only through editItem, from the rename command and from NySagsgruppe, so a
    // double click or a key press never opens an editor by itself.
    trwSager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trwSager->setContextMenuPolicy(Qt::CustomContextMenu);
    SaetTrae(trwSager);
    // Drag events go to the viewport, and it has to accept drops before the event filter installed
    // on it below sees any of them.
    trwSager->viewport()->setAcceptDrops(true);
    trwSager->setDropIndicatorShown(true);
    auto* gruppe = new QVBoxLayout(panGrpSager);
    gruppe->setContentsMargins(0, 0, 0, 0);
    gruppe->setSpacing(0);
    gruppe->addWidget(panGrpSagerTop);
    gruppe->addWidget(trwSager, 1);

    // The model reads VisteSager as it stands, without being handed new lines, so each refill or
    // sort of that list is followed by Nulstil().
    m_model = new TSagsModel(m_sager.VisteSager);
    lwSager = LavListe(QStringLiteral("lwSager"), m_model, this);
    lwSager->setItemsExpandable(false);
    lwSager->setDragEnabled(true);
    lwSager->setDragDropMode(QAbstractItemView::DragOnly);
    lwSager->setContextMenuPolicy(Qt::CustomContextMenu);
    // The default widths show the titles and the widest ordinary values whole.
    SaetKolonnebredder(
        TSagsModel::AntalKolonner,
        [this](int k) {
            // One sample for each column, in the model's order. A new column needs its sample at
            // the same place, or the widths after it are measured on the wrong text.
            static const char* const proeve[TSagsModel::AntalKolonner] = {"999999", "Tilbygning, Hovedgaden 12",
                                                                           "-9.999.999,99", "-9.999.999,99",
                                                                           "-9.999.999,99", "-999,9"};
            return KolonnebreddeFraSkrift(lwSager, m_model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString(),
                                          QString::fromLatin1(proeve[k]));
        },
        {QStringLiteral("Sager"), QStringLiteral("SagsKol"), false});
    m_bredder = Kolonnebredder();
    m_bredder->Anvend(true);
    // Case numbers run to ten digits and the totals past the samples: the figures stay whole.
    HoldTalHele(lwSager, [](int k) { return k != 1; });

    // The splitter's bar between the panel carries the name the window shows and hides with it.
    m_deler = navngiv(new QSplitter(Qt::Horizontal, this), "splSagerDeler");
    // Neither side can be dragged down to nothing; the group panel disappears only by being
    // hidden, which keeps its remembered width meaningful.
    m_deler->setChildrenCollapsible(false);
    m_deler->addWidget(panGrpSager);
    m_deler->addWidget(lwSager);
    m_deler->setStretchFactor(1, 1);
    m_deler->setSizes({180, 500});
    // Handle 1 is the bar between the first and the second widget; a splitter's handle 0 is never
    // shown.
    m_deler->handle(1)->setObjectName(QStringLiteral("splSager"));
    // The panel keeps its width while hidden: shown again, the splitter stands where it stood.
    panGrpSager->setMinimumWidth(60);
    // Follows the user's dragging. The width counts only while the panel is visible, so a layout
    // made with the panel hidden can't overwrite the remembered value.
    connect(m_deler, &QSplitter::splitterMoved, this, [this] {
        if (panGrpSager->isVisible() && panGrpSager->width() > 0) m_panelBredde = panGrpSager->width();
    });
    panGrpSager->installEventFilter(new Filter(this, [this](QEvent* e) {
        // Each time the panel appears it gets its remembered width and the list takes the rest:
        // with a splitter of 680 and a panel of 180, the sizes become 180 and 500. A splitter no
        // wider than the panel is left alone, since the list would get zero or less. m_panelVist
        // tells GemSidelayout that the panel has been shown at least once.
        if (e->type() == QEvent::Show) {
            m_panelVist = true;
            const int ialt = m_deler->width();
            if (ialt > m_panelBredde) m_deler->setSizes({m_panelBredde, ialt - m_panelBredde});
        }
        return false;
    }));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_deler);

    connect(trwSager, &QTreeWidget::currentItemChanged, this, [this] { trwSagerChange(); });
    connect(trwSager, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { trwSagerEdited(item); });
    connect(trwSager, &QWidget::customContextMenuRequested, this, &TSagsside::aabnGruppeMenu);
    connect(lwSager, &QWidget::customContextMenuRequested, this, &TSagsside::aabnSagMenu);
    connect(lwSager->header(), &QHeaderView::sectionClicked, this, &TSagsside::SorterEfterKolonne);
    connect(lwSager, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) RedigerSag(i.row());
    });
    // Info line and commands both depend on which cases are selected, so each change of selection
    // refreshes them.
    connect(lwSager->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        emit infolinjeAendret();
        emit handlingerAendret();
    });

    // Entering the list focuses its top row; the tree and the list give their key hints and info.
    lwSager->installEventFilter(new Filter(this, [this](QEvent* e) {
        // The top row is chosen only when no row is current, so coming back to the list keeps the
        // row the user left.
        if (e->type() == QEvent::FocusIn) {
            if (m_model->rowCount() > 0 && !lwSager->currentIndex().isValid())
                lwSager->selectionModel()->setCurrentIndex(
                    m_model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            emit feltHjaelpAendret();
            emit infolinjeAendret();
        } else if (e->type() == QEvent::FocusOut) {
            emit infolinjeAendret();
        }
        return false;
    }));
    trwSager->installEventFilter(new Filter(this, [this](QEvent* e) {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            emit feltHjaelpAendret();
            emit infolinjeAendret();
        }
        return false;
    }));
    // Cases dragged from the list are dropped on a group node.
    trwSager->viewport()->installEventFilter(new Filter(this, [this](QEvent* e) {
        // Events that are not part of a drag, and drags in another format, return false and go on
        // to the tree itself. For dragged cases the filter returns true throughout, so the tree's
        // own drop code never handles them.
        if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop)
            return false;
        // The enter and move events both derive from QDropEvent, so this one cast holds for all
        // three types let through above.
        auto* d = static_cast<QDropEvent*>(e);
        if (!d->mimeData()->hasFormat(TSagsModel::MimeType())) return false;
        QTreeWidgetItem* item = trwSager->itemAt(d->position().toPoint());
        // The enter event is accepted wherever it happens, because Qt sends no move events after a
        // refused one. Whether the node under the pointer can take the cases is decided at each
        // move and again at the drop.
        if (e->type() == QEvent::DragEnter) {
            d->acceptProposedAction();
            return true;
        }
        if (art(item) != KnudeGruppe) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        if (e->type() == QEvent::Drop) {
            // The dragged data is UTF-8 text with one case line to a row, so splitting at the line
            // breaks gives back the lines to move.
            const QStringList linjer =
                QString::fromUtf8(d->mimeData()->data(TSagsModel::MimeType())).split(QLatin1Char('\n'));
            const Timeglas timeglas;
            // The change is reported only if at least one case was moved, while the list is shown
            // again in either case, since moved cases may no longer belong under the chosen node.
            if (FlytSagerTilGruppe(m_sager, linjer, item->text(0)) > 0) aendret();
            lwSager->clearSelection();
            VisSager();
        }
        return true;
    }));
}

void TSagsside::opretHandlinger() {
    // The object name is what Handlingsregler uses to switch the action on and off, so the two
    // must agree. The status tip is a copy of the text without dots and shortcut mark: "&Ny
    // sag..." would give "Ny sag".
    const auto handling = [this](const char* navn, const QString& tekst) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        a->setStatusTip(QString(tekst).remove(QStringLiteral("...")).remove(QLatin1Char('&')));
        return a;
    };
    actNySag = handling("actNySag", txt::NySagMenu());
    connect(actNySag, &QAction::triggered, this, [this] {
        // Row -1 asks for a new case. The commands are refreshed afterwards because a cancelled
        // dialog returns before VisSager, which would otherwise have done it.
        RedigerSag(-1);
        emit handlingerAendret();
    });
    actNySagsgruppe = handling("actNySagsgruppe", txt::NySagsgruppe());
    connect(actNySagsgruppe, &QAction::triggered, this, [this] { NySagsgruppe(); });
    actOmdoeb = handling("actOmdoeb", txt::OmdoebGruppe());
    connect(actOmdoeb, &QAction::triggered, this, [this] {
        // This only opens the editor on a group node; the new name is checked and carried out in
        // trwSagerEdited when the text changes.
        QTreeWidgetItem* item = trwSager->currentItem();
        if (art(item) == KnudeGruppe) trwSager->editItem(item, 0);
    });
    actOverfoerGlSagsSaldi = handling("actOverfoerGlSagsSaldi", txt::OpdaterSagssaldiFraSidsteAar());
    connect(actOverfoerGlSagsSaldi, &QAction::triggered, this, &TSagsside::overfoerGlSagssaldi);
    // The one selected case's results and balance, and its postings.
    const auto valgtSag = [this]() -> std::optional<std::pair<qint64, QString>> {
        // Gives nothing unless exactly one row is selected and its first field reads as a whole
        // number, so "1024" gives 1024 while an empty or lettered field stops the command. The two
        // commands below each keep their own copy of this lambda, since it goes out of scope when
        // the function returns.
        const QList<int> r = valgteRaekker();
        if (r.size() != 1) return std::nullopt;
        const QString linje = m_sager.VisteSager.value(r.first());
        bool ok = false;
        const qint64 nr = HentFelt(linje, 0).toLongLong(&ok);
        if (!ok) return std::nullopt;
        return std::pair{nr, HentFelt(linje, 1)};
    };
    actResultatSag = handling("actResultatSag", QStringLiteral("Resultat og balance, sag"));
    connect(actResultatSag, &QAction::triggered, this, [this, valgtSag] {
        if (const auto s = valgtSag(); s && m_kroge.ResultatSag) m_kroge.ResultatSag(s->first);
    });
    actPosterSag = handling("actPosterSag", QStringLiteral("Posteringsjournal, sag"));
    connect(actPosterSag, &QAction::triggered, this, [this, valgtSag] {
        if (const auto s = valgtSag(); s && m_kroge.PosterSag) m_kroge.PosterSag(s->first, s->second);
    });

    actFlytSagTilGrp = handling("actFlytSagTilGrp", txt::FlytSagTilGruppe());
    connect(actFlytSagTilGrp, &QAction::triggered, this, &TSagsside::FlytValgteTilValgtGruppe);

    // The list's menu, filled when it opens (aabnSagMenu).
    popSag = navngiv(new QMenu(this), "popSag");
    // These three actions belong to the page and not to the menu, so clearing popSag before it is
    // filled again does not delete them.
    popSletSag = new QAction(txt::SletOrd(), this);
    connect(popSletSag, &QAction::triggered, this, [this] { SletMarkeredeSager(); });
    popGemIFil = new QAction(QStringLiteral("Gem i fil..."), this);
    connect(popGemIFil, &QAction::triggered, this, [this] { gemIFil(); });
    popEgenskaber = new QAction(txt::EgenskaberGenvej(), this);
    connect(popEgenskaber, &QAction::triggered, this, [this] {
        const QList<int> r = valgteRaekker();
        if (r.size() == 1) RedigerSag(r.first());
    });
    popSagsGrp = navngiv(new QMenu(this), "popSagsGrp");
    popSagsGrp->addAction(actNySagsgruppe);
    popSagsGrp->addAction(actOmdoeb);
    popSletGruppe = popSagsGrp->addAction(txt::SletOrd(), this, [this] { SletSagsgruppe(); });
}

// ---- The tree ----------------------------------------------------------------------------------

void TSagsside::IndlaesSagsgrupper() {
    // The chosen node is remembered by its text, because clear() deletes the items and leaves
    // pointers to them invalid.
    const QString valgt = trwSager->currentItem() ? trwSager->currentItem()->text(0) : QString();
    m_bygger = true;
    {
        // The blocker silences the tree's signals while it is rebuilt, and m_bygger makes both
        // tree handlers return at once should they be called meanwhile. Without this, clearing and
        // filling would refill the list for nodes on their way out.
        const QSignalBlocker blok(trwSager);
        trwSager->clear();
        QTreeWidgetItem* rod = nyKnude(txt::SagerOrd(), KnudeRod);
        trwSager->addTopLevelItem(rod);
        for (const QString& navn : m_sager.Sagsgrupper)
            rod->addChild(nyKnude(navn, KnudeGruppe));
        // The search result must stay the last top-level node: VisSoegefund finds it by that
        // place, and position() numbers it after the groups.
        trwSager->addTopLevelItem(nyKnude(txt::Soegeresultat(), KnudeSoeg));
        trwSager->expandAll();
    }
    m_bygger = false;
    // Runs after the blocker is gone, so choosing the node again also fills the list. If no node
    // was chosen before, none is chosen now and the list is left as it was.
    if (!valgt.isEmpty()) VaelgGruppe(valgt);
}

// Takes the first node whose text matches, in tree order. An empty text, or the name of a group
// that no longer exists, falls back to the root and so to all cases.
void TSagsside::VaelgGruppe(const QString& tekst) {
    QTreeWidgetItem* fundet = nullptr;
    for (QTreeWidgetItemIterator it(trwSager); *it && !fundet; ++it)
        if ((*it)->text(0) == tekst) fundet = *it;
    if (!fundet) fundet = trwSager->topLevelItem(0);
    if (!fundet) return;
    // Setting the node that is already current sends no signal, so the handler is called directly;
    // otherwise the list would keep its old contents.
    if (trwSager->currentItem() == fundet) {
        trwSagerChange();
        return;
    }
    trwSager->setCurrentItem(fundet);
}

bool TSagsside::SoegeresultatValgt() const {
    return art(trwSager->currentItem()) == KnudeSoeg;
}

// Goes back to the node used before the search. m_sidsteGruppe can be trusted for this because
// trwSagerChange never stores the search node in it; while it is empty, the root is chosen.
void TSagsside::ForladSoegeresultat() {
    if (!SoegeresultatValgt()) return;
    VaelgGruppe(m_sidsteGruppe.isEmpty() ? txt::SagerOrd() : m_sidsteGruppe);
}

// On the search result, or with no node chosen, this gives the last group or root used. On the
// root it gives the root's own text, not an empty string.
QString TSagsside::ValgtGruppenavn() const {
    const QTreeWidgetItem* item = trwSager->currentItem();
    if (!item || art(item) == KnudeSoeg) return m_sidsteGruppe;
    return item->text(0);
}

// Numbers the nodes from the top as they stand when expanded. With three groups the root is 0, the
// groups are 1 to 3 and the search result is 4; no node gives -1. The const_cast is there only
// because indexOfChild takes a non-const pointer.
int TSagsside::position(const QTreeWidgetItem* item) const {
    if (!item) return -1;
    switch (art(item)) {
    case KnudeRod:
        return 0;
    case KnudeGruppe:
        return item->parent() ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item)) + 1 : -1;
    case KnudeSoeg:
        return int(m_sager.Sagsgrupper.size()) + 1;
    default:
        return -1;
    }
}

// The group name is written only for a group node; otherwise the caller's string is left
// untouched. The root and a missing current node both count as all cases.
TSagsknude TSagsside::knude(QString* gruppe) const {
    const QTreeWidgetItem* item = trwSager->currentItem();
    switch (art(item)) {
    case KnudeGruppe:
        if (gruppe) *gruppe = item->text(0);
        return TSagsknude::Gruppe;
    case KnudeSoeg:
        return TSagsknude::Soegeresultat;
    default:
        return TSagsknude::Alle;
    }
}

void TSagsside::trwSagerChange() {
    if (m_bygger) return;
    lwSager->clearSelection();
    const QTreeWidgetItem* item = trwSager->currentItem();
    // The search node is left out, so that ForladSoegeresultat and ValgtGruppenavn still know
    // where the user was before the search.
    if (item && art(item) != KnudeSoeg) m_sidsteGruppe = item->text(0);
    {
        const Timeglas timeglas;
        VisSager();
    }
    emit infolinjeAendret();
    emit handlingerAendret();
}

void TSagsside::trwSagerEdited(QTreeWidgetItem* item) {
    if (m_bygger || art(item) != KnudeGruppe) return;
    const QString gammel = item->data(0, kNavnRolle).toString();
    // itemChanged comes for every change of an item's data, not only its text. Storing the new
    // name under kNavnRolle further down therefore calls this method again, and with text and
    // stored name now alike it ends here instead of renaming twice.
    if (item->text(0) == gammel) return;
    // The names table: no other group nor node whatever the letter case, no blanks at the ends.
    const TNavnetjek tjek = TjekNavn(Navneart::Sagsgruppe, item->text(0), m_sager.Sagsgrupper, gammel);
    const QString ny = tjek.navn;
    // A refused name is explained to the user, while one that comes out of the check equal to the
    // old name is dropped without a message. Both put the old text back, with signals blocked so
    // that the correction does not count as a new edit.
    if (!tjek.fejl.isEmpty() || ny == gammel) {
        if (!tjek.fejl.isEmpty()) AktivBeskedSvarer().Besked(tjek.fejl, txt::Fejl(), MB_OK | MB_ICONINFORMATION);
        const QSignalBlocker blok(trwSager);
        item->setText(0, gammel);
        return;
    }
    {
        const Timeglas timeglas;
        OmdoebSagsgruppeIListe(m_sager, gammel, ny);
    }
    m_kroge.SagsgrupperAendret();
    aendret();
    // The groups are sorted by name: the tree is built again on the renamed node, once the editor
    // that gave the name has closed.
    item->setData(0, kNavnRolle, ny);
    // Rebuilding the tree deletes the item being edited, so the name is captured by value and the
    // item is not used here. With the page as context, the call is dropped if the page is gone by
    // then.
    QTimer::singleShot(0, this, [this, ny] {
        IndlaesSagsgrupper();
        VaelgGruppe(ny);
    });
}

// With an empty name a free one is made up and its editor opened at once; a given name is added as
// it is. The group is stored before the editing starts, so cancelling the editor leaves it under
// the made-up name, and a typed name goes through trwSagerEdited like any other renaming.
void TSagsside::NySagsgruppe(const QString& navn) {
    const QString nyt = navn.isEmpty() ? NytSagsgruppenavn(m_sager) : navn;
    // If the group could not be added, nothing is stored and the tree stays as it is.
    if (!TilfoejSagsgruppe(m_sager, nyt)) return;
    m_kroge.GemSagsgrupper();
    IndlaesSagsgrupper();
    VaelgGruppe(nyt);
    if (navn.isEmpty() && trwSager->currentItem()) {
        trwSager->setFocus();
        trwSager->editItem(trwSager->currentItem(), 0);
    }
}

void TSagsside::SletSagsgruppe() {
    QTreeWidgetItem* item = trwSager->currentItem();
    if (art(item) != KnudeGruppe) return;
    // The name is copied because the item is deleted when the tree is built again below.
    const QString navn = item->text(0);
    if (AktivBeskedSvarer().Besked(txt::Udfyld(txt::OenskerDuAtSlette(), {navn}), txt::SletOrd(),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The qualifier picks the free function that changes the lists; without it the call would mean
    // this method.
    kvist::SletSagsgruppe(m_sager, navn);
    m_kroge.GemSagsgrupper();
    IndlaesSagsgrupper();
    VaelgGruppe(txt::SagerOrd());
}

// ---- The list ----------------------------------------------------------------------------------

void TSagsside::VisSager() {
    // Guards against being entered again while the list is being filled, since choosing a row
    // below sends signals whose receivers may lead back here.
    if (m_fylder) return;
    m_fylder = true;
    const Timeglas timeglas;
    QString gruppe;
    // The tree's current node decides which cases are shown; the group name stays empty except on
    // a group node.
    FyldVisteSager(m_sager, knude(&gruppe), gruppe);
    // The sorting is fetched at each fill, so a change made elsewhere takes effect. Without a
    // stored one, the lines stay in the order they were filled in.
    if (const std::optional<std::pair<int, bool>> s = m_kroge.Sortering()) {
        m_sortKolonne = s->first;
        m_sortFaldende = s->second;
        SorterSager(m_sager.VisteSager, m_sortKolonne, m_sortFaldende);
    }
    lwSager->setUpdatesEnabled(false);
    m_model->Nulstil();
    lwSager->setUpdatesEnabled(true);
    // With nothing selected after the reset, the top row is chosen so that the info line and the
    // commands have a case to work on. Callers that want another row choose it after this method
    // returns.
    if (m_model->rowCount() > 0 && !lwSager->selectionModel()->hasSelection())
        lwSager->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
    m_fylder = false;
    emit titelAendret();
    emit infolinjeAendret();
    emit feltHjaelpAendret();
    emit handlingerAendret();
}

// The set gives the rows once each and in ascending order, whatever order they were selected in;
// SletMarkeredeSager relies on the first being the topmost. Rows beyond the end of VisteSager are
// left out, so callers can use at() on the result.
QList<int> TSagsside::valgteRaekker() const {
    std::set<int> raekker;
    for (const QModelIndex& i : lwSager->selectionModel()->selectedRows())
        if (i.row() < m_sager.VisteSager.size()) raekker.insert(i.row());
    return {raekker.begin(), raekker.end()};
}

// Empty both when nothing and when several cases are selected; Handlingsregler uses that to offer
// a new activity for a single case only.
QString TSagsside::ValgtSagsnr() const {
    const QList<int> r = valgteRaekker();
    return r.size() == 1 ? HentFoersteFelt(m_sager.VisteSager.at(r.first())) : QString();
}

QString TSagsside::ValgtSagsdebitor() const {
    const QList<int> r = valgteRaekker();
    return r.size() == 1 ? HentFelt(m_sager.VisteSager.at(r.first()), sfDebitor) : QString();
}

// A negative row means a new case, any other is an index into VisteSager. Returns true only when
// the dialog was completed; with no set open, a row out of range or a cancelled dialog, the list
// is left untouched.
bool TSagsside::RedigerSag(int raekke) {
    if (!m_kroge.Aaben()) return false;
    TSagsKontekst k = m_kroge.Kontekst();
    int index = -1;
    QString nr;
    if (raekke >= 0) {
        if (raekke >= m_sager.VisteSager.size()) return false;
        const QString& linje = m_sager.VisteSager.at(raekke);
        // The dialog wants the place in the full list, not in the shown one, and it is found by
        // comparing the whole line. A shown line that no longer stands word for word in SagListe
        // ends in the message below.
        index = int(m_sager.SagListe.indexOf(linje));
        if (index < 0) {
            AktivBeskedSvarer().Besked(
                txt::Udfyld(txt::KanIkkeFinde(), {txt::Produktnavn(), HentFoersteFelt(linje)}), txt::Fejl(),
                MB_OK | MB_ICONERROR);
            return false;
        }
    } else {
        // A new case starts in the group chosen in the tree.
        QString gruppe;
        if (knude(&gruppe) == TSagsknude::Gruppe) k.ForvalgtGruppe = gruppe;
    }
    // The dialog can change the groups as well. Comparing with the list from before it opened
    // avoids rebuilding the tree, and thereby filling the list an extra time, when they are
    // unchanged.
    const QStringList grupperFoer = m_sager.Sagsgrupper;
    if (!kvist::RedigerSag(this, k, index, &nr)) return false;
    if (m_sager.Sagsgrupper != grupperFoer) IndlaesSagsgrupper();
    lwSager->clearSelection();
    VisSager();
    // VisSager has just chosen the top row; this moves the choice to the case that was edited or
    // created, by the number the dialog gave back.
    VaelgListePunkt(nr, lwSager);
    return true;
}

void TSagsside::SletMarkeredeSager() {
    const QList<int> raekker = valgteRaekker();
    if (raekker.isEmpty()) return;
    const int antal = int(raekker.size());
    const QString beskrivelse =
        antal == 1 ? txt::Udfyld(txt::EnMarkeret(), {txt::MarkeretOrd(), txt::SagLille()})
                   : txt::Udfyld(txt::FlereMarkerede(),
                                 {QString::number(antal), txt::MarkeredeOrd(), txt::SagerOrd().toLower()});
    // One case takes one question, several take two. No is the default button in each, so pressing
    // Enter by habit deletes nothing.
    BeskedSvarer& svarer = AktivBeskedSvarer();
    if (svarer.Besked(txt::Udfyld(txt::OenskerDuAtSlette(), {beskrivelse}), txt::SletOrd(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (antal > 1 &&
        svarer.Besked(txt::Udfyld(txt::DuErVedAtSlette(),
                                  {QString::number(antal), txt::SagerOrd(), txt::OenskerDuAtFortsaette()}),
                      txt::BekraeftSletning(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The numbers are gathered before anything is deleted: rows only mean something against
    // VisteSager as it stands now, while a case number holds throughout.
    QStringList numre;
    for (int r : raekker)
        numre << HentFoersteFelt(m_sager.VisteSager.at(r));
    for (const QString& nr : numre)
        SletSag(m_sager, nr);
    aendret();
    lwSager->clearSelection();
    VisSager();
    // The row where the first deleted case stood stays chosen.
    if (m_model->rowCount() > 0) {
        // With rows 3 and 5 of eight deleted, six remain and row 3 is chosen. If only the last
        // row, 7, was deleted, the result is held back to 6, the new last row.
        const int r = std::min(raekker.first(), m_model->rowCount() - 1);
        lwSager->selectionModel()->setCurrentIndex(m_model->index(r, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
    }
}

// Works like a drop on a group node: the selected lines are collected first, the change is
// reported only if a case was moved, and the list is filled again either way.
void TSagsside::FlytValgteTilGruppe(const QString& navn) {
    QStringList linjer;
    for (int r : valgteRaekker())
        linjer << m_sager.VisteSager.at(r);
    if (FlytSagerTilGruppe(m_sager, linjer, navn) > 0) aendret();
    lwSager->clearSelection();
    VisSager();
}

void TSagsside::FlytValgteTilValgtGruppe() {
    if (valgteRaekker().isEmpty() || m_sager.Sagsgrupper.isEmpty()) return;
    // The case-group chooser: the groups of the tree, Enter or a double click chooses.
    QDialog d(window());
    d.setObjectName(QStringLiteral("frmSagsgrupper"));
    d.setWindowTitle(txt::Sagsgrupper());
    auto* liste = navngiv(new QListWidget(&d), "lstGrupper");
    liste->addItems(m_sager.Sagsgrupper);
    // The first group is chosen from the start, so Enter works at once and OK has a group to give.
    liste->setCurrentRow(0);
    auto* knapper = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knapper->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuller"));
    connect(knapper, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    connect(liste, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    auto* lag = new QVBoxLayout(&d);
    lag->addWidget(liste);
    lag->addWidget(knapper);
    liste->setFocus();
    if (d.exec() != QDialog::Accepted || !liste->currentItem()) return;
    // The hourglass starts only after the dialog has closed, so the user doesn't see it while
    // choosing.
    const Timeglas timeglas;
    FlytValgteTilGruppe(liste->currentItem()->text());
}

void TSagsside::SorterEfterKolonne(int kolonne) {
    const Timeglas timeglas;
    // Updates the column and direction kept on the page, which the sorting below then uses.
    VaelgSortering(kolonne, m_sortKolonne, m_sortFaldende);
    const QModelIndex aktuel = lwSager->currentIndex();
    // The reset loses the current row, so its case number from column 0 is kept and looked up
    // again afterwards; the same case stays chosen although its row has moved.
    const QString caption = aktuel.isValid() ? aktuel.siblingAtColumn(0).data().toString() : QString();
    SorterSager(m_sager.VisteSager, m_sortKolonne, m_sortFaldende);
    // The choice is stored only where a saved sorting is in use. Elsewhere it lasts until VisSager
    // fills the list again.
    if (m_kroge.Sortering())
        m_kroge.GemSortering(m_sortKolonne, m_sortFaldende);
    m_model->Nulstil();
    if (!caption.isEmpty()) VaelgListePunkt(caption, lwSager);
}

void TSagsside::OpdaterSagssaldi() {
    BeskedSvarer& svarer = AktivBeskedSvarer();
    if (svarer.Besked(txt::Udfyld(txt::OpdaterSagssaldi(), {txt::Produktnavn()}), txt::SagerOrd(),
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        try {
            const std::pair<double, double> periode =
                m_kroge.Periode();
            int ukendte = 0;
            {
                // The inner block ends the hourglass before a message can appear; the same is done
                // when last year's balances are fetched below.
                const Timeglas timeglas;
                ukendte = BeregnSagssaldi(m_kroge.Mappe(), periode.first, periode.second, m_sager);
            }
            aendret();
            if (ukendte > 0)
                svarer.Besked(
                    txt::Udfyld(txt::UkendteSagsnumre(), {txt::Produktnavn(), QString::number(ukendte)}),
                    txt::Information(), MB_OK | MB_ICONINFORMATION);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // Reached whatever the answer was and also after an error, so the list is filled again in each
    // case.
    VisSager();
}

void TSagsside::overfoerGlSagssaldi() {
    BeskedSvarer& svarer = AktivBeskedSvarer();
    if (svarer.Besked(txt::OverfoerGlSagssaldi(), txt::Bekraeft(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        bool ok = false;
        {
            const Timeglas timeglas;
            ok = m_kroge.OverfoerGlSagssaldi();
        }
        if (!ok) {
            svarer.Besked(txt::Udfyld(txt::KanIkkeFinde(), {txt::Produktnavn(), txt::DetGamleRegnskab()}),
                          txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // The case list was read again from the file, its groups with it.
    IndlaesSagsgrupper();
    // Needed even though the tree was just rebuilt: IndlaesSagsgrupper fills the list only if a
    // node was chosen beforehand.
    VisSager();
}

void TSagsside::gemIFil() {
    if (m_sager.VisteSager.isEmpty()) return;
    // Writes the lines as shown, so the chosen group or search result and the current sorting
    // decide what the file holds.
    GemListeRaekkerIFil(this, lwSager, m_sager.VisteSager, txt::SagerTaelleord());
}

void TSagsside::aendret() {
    m_kroge.SagerAendret();
}

// ---- Menus ---------------------------------------------------------------------------------------

void TSagsside::aabnSagMenu(const QPoint& pos) {
    // With no case selected only "Ny sag...", with a selection everything for the selected cases.
    // The menu is filled anew, so the window's own commands in it keep their place in its menus.
    popSag->clear();
    const QList<int> valgte = valgteRaekker();
    if (valgte.isEmpty()) {
        popSag->addAction(actNySag);
    } else {
        popSag->addActions({actResultatSag, actPosterSag, actFlytSagTilGrp, popSletSag, popGemIFil});
        popSag->addSeparator();
        // The window's extra commands are optional, and those it has hidden are left out of this
        // menu too.
        if (m_kroge.Menuhandlinger)
            for (QAction* a : m_kroge.Menuhandlinger())
                if (a && a->isVisible()) popSag->addAction(a);
        popSag->addSeparator();
        popSag->addAction(popEgenskaber);
    }
    actFlytSagTilGrp->setEnabled(!valgte.isEmpty() && !m_sager.Sagsgrupper.isEmpty());
    popEgenskaber->setEnabled(valgte.size() == 1);
    // The position comes in the viewport's coordinates, not the list's, so the column headers
    // don't shift the menu.
    popSag->popup(lwSager->viewport()->mapToGlobal(pos));
}

void TSagsside::aabnGruppeMenu(const QPoint& pos) {
    // Renaming and deleting go by the tree's current node and make sense only for a group; a new
    // group can be made from any node.
    const bool gruppe = art(trwSager->currentItem()) == KnudeGruppe;
    actOmdoeb->setEnabled(gruppe);
    popSletGruppe->setEnabled(gruppe);
    popSagsGrp->popup(trwSager->viewport()->mapToGlobal(pos));
}

// ---- The page ----------------------------------------------------------------------------------

QString TSagsside::Navn() const {
    return txt::SagerOrd();
}

QString TSagsside::Titel() const {
    const QTreeWidgetItem* item = trwSager->currentItem();
    if (!item || art(item) == KnudeRod) return txt::SagerOrd();
    return txt::SagerOrd() + QStringLiteral(" - ") + item->text(0);
}

TSagssideValg TSagsside::valg() const {
    TSagssideValg v;
    v.SagstraeFokus = SideFokus() == trwSager;
    v.SagslisteFokus = SideFokus() == lwSager;
    // Position and count share one numbering: the count is the groups plus the root and the search
    // result, so three groups give 5 and the last position is 4.
    v.SagstraePosition = position(trwSager->currentItem());
    v.SagstraeAntal = int(m_sager.Sagsgrupper.size()) + 2;
    v.ValgteSager = int(valgteRaekker().size());
    return v;
}

QString TSagsside::Infolinje() {
    TSagsInfo i;
    i.ListeFokus = lwSager->hasFocus();
    for (int r : valgteRaekker())
        i.ValgteLinjer << m_sager.VisteSager.at(r);
    // Caption and name are filled in only for a single selected case; with several, the receiver
    // has just the lines to go by.
    if (i.ValgteLinjer.size() == 1) {
        const QStringList f = LeesKommatekst(i.ValgteLinjer.first());
        i.Caption = f.value(sfNr);
        i.Underpunkt = f.value(sfNavn);
    }
    i.Antal = int(m_sager.VisteSager.size());
    i.Soegeresultat = art(trwSager->currentItem()) == KnudeSoeg;
    return m_kroge.Infolinje(i);
}

QString TSagsside::FeltHjaelp() const {
    return m_kroge.FeltHjaelp(trwSager->hasFocus());
}

void TSagsside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    m_kroge.Regler(p, vist, valg(), r);
    // The case's reports and postings come with their own parts of the program: a window without
    // them offers neither command.
    if (vist && !m_kroge.ResultatSag) r.E({"actResultatSag"}, false);
    if (vist && !m_kroge.PosterSag) r.E({"actPosterSag"}, false);
    // A new activity for the one case selected.
    if (vist) r.E({"actNyAktivitet"}, p.RegnskabAabent && !ValgtSagsnr().isEmpty());
    // Unlike the rules above, these are set even when the page isn't shown, which turns its own
    // commands off while another page is in front.
    r.E({"actNySag", "actNySagsgruppe"}, vist && p.RegnskabAabent);
    r.E({"actOverfoerGlSagsSaldi"}, vist && p.RegnskabAabent);
    r.E({"actFlytSagTilGrp"},
        vist && p.RegnskabAabent && !valgteRaekker().isEmpty() && !m_sager.Sagsgrupper.isEmpty());
}

// Only the commands the window may place in its own menus are given here; the ones used just in
// the page's context menus are left out.
QList<QAction*> TSagsside::Handlinger() const {
    return {actNySag,       actNySagsgruppe, actOmdoeb,       actOverfoerGlSagsSaldi,
            actResultatSag, actPosterSag,    actFlytSagTilGrp};
}

std::optional<QString> TSagsside::NyTip() const {
    return QStringLiteral("Ny sag");
}

bool TSagsside::KanEgen(TFaellesHandling h) const {
    switch (h) {
    case TFaellesHandling::Ny:
        return true;
    case TFaellesHandling::Slet: {
        // Deleting depends on focus: selected cases when the list has it, the group when the tree
        // has it. UdfoerEgen makes the same division, so the two must be changed together.
        const TSagssideValg v = valg();
        return (v.SagslisteFokus && v.ValgteSager > 0) ||
               (v.SagstraeFokus && art(trwSager->currentItem()) == KnudeGruppe);
    }
    case TFaellesHandling::Egenskaber:
        return valgteRaekker().size() == 1;
    default:
        return false;
    }
}

void TSagsside::Udfoer(TFaellesHandling h) {
    TListeside::Udfoer(h);
    emit handlingerAendret();
}

void TSagsside::UdfoerEgen(TFaellesHandling h) {
    switch (h) {
    case TFaellesHandling::Ny:
        RedigerSag(-1);
        break;
    case TFaellesHandling::Slet:
        // The tree branch needs no test of the node, because SletSagsgruppe returns by itself
        // unless a group is chosen.
        if (SideFokus() == lwSager && !valgteRaekker().isEmpty())
            SletMarkeredeSager();
        else if (SideFokus() == trwSager)
            SletSagsgruppe();
        break;
    case TFaellesHandling::Egenskaber:
        if (const QList<int> r = valgteRaekker(); r.size() == 1) RedigerSag(r.first());
        break;
    default:
        break;
    }
}

void TSagsside::Vis() {
    anvendVisning(RegIni().readBool(kSagssideKartotek, kSagerDetaljer, true));
    // isVisibleTo asks whether the panel would be seen once the page is, so the answer holds even
    // if the page itself is not on the screen yet; isVisible would then be false.
    if (panGrpSager->isVisibleTo(this))
        trwSager->setFocus();
    else
        lwSager->setFocus();
}

void TSagsside::RegnskabSkiftet() {
    // A closed set counts as an empty folder, so closing is handled below as a change to another
    // set.
    const QString mappe = m_kroge.Aaben() ? m_kroge.Mappe() : QString();
    lwSager->clearSelection();
    if (mappe == m_aabenMappe) {
        // The same set (after a posting or its properties): the groups and the totals may have moved.
        IndlaesSagsgrupper();
        VisSager();
        return;
    }
    // Another set: its tree, on the node chosen when it was closed.
    m_aabenMappe = mappe;
    // Without this, leaving a search in the new set could lead back to a group name from the old
    // one.
    m_sidsteGruppe.clear();
    {
        // With no current node, IndlaesSagsgrupper can't carry the choice over to a group of the
        // same name in the new set. Signals are blocked so that the list isn't filled in between.
        const QSignalBlocker blok(trwSager);
        trwSager->setCurrentItem(nullptr);
    }
    IndlaesSagsgrupper();
    QString gemt;
    if (!mappe.isEmpty()) {
        try {
            gemt = LaesStatusVaerdiIMappe(mappe, QStringLiteral("Sagsgruppe"));
        } catch (const KvistError&) {
            // An unreadable status file starts the page on all cases.
        }
    }
    // This is also what fills the list for the new set. If nothing was read, the text is empty and
    // the root is chosen.
    VaelgGruppe(gemt);
}

std::optional<bool> TSagsside::Detaljevisning() const {
    return RegIni().readBool(kSagssideKartotek, kSagerDetaljer, true);
}

void TSagsside::GemDetaljevisning(bool detaljer) {
    RegIni().writeBool(kSagssideKartotek, kSagerDetaljer, detaljer);
    anvendVisning(detaljer);
}

void TSagsside::anvendVisning(bool detaljer) {
    // The report view has the column headers and every column; the plain list only the numbers.
    m_detaljer = detaljer;
    // m_detaljer has to follow the view, since IndlaesSidelayout applies the column widths by it
    // later.
    lwSager->setHeaderHidden(!detaljer);
    m_bredder->Anvend(detaljer);
}

void TSagsside::IndlaesSidelayout() {
    const TRegIni& reg = RegIni();
    LaesKolonnebredder(reg);
    m_bredder->Anvend(m_detaljer);
    // The stored width is raised to at least 60, the panel's minimum; if none is stored, the
    // present width is kept.
    m_panelBredde = std::max(60, int(reg.readInteger(QStringLiteral("Sager"), QStringLiteral("GrpSagerWidth"), m_panelBredde)));
    // A splitter not yet laid out may be narrower than the panel. The total is therefore at least
    // 100 more than the panel: with width 0 and a panel of 180 it becomes 280, which gives the
    // list 100 and never a negative size.
    const int ialt = std::max(m_deler->width(), m_panelBredde + 100);
    m_deler->setSizes({m_panelBredde, ialt - m_panelBredde});
}

void TSagsside::GemSidelayout() {
    TRegIni& reg = RegIni();
    // The panel's width as it stands, also while another page is shown; hidden, the width it had.
    // A panel never shown since the start has never been laid out: its width is not its own.
    if (m_panelVist && !panGrpSager->isHidden() && panGrpSager->width() > 0) m_panelBredde = panGrpSager->width();
    // The same entry is read by IndlaesSidelayout, so section and name must match there.
    reg.writeInteger(QStringLiteral("Sager"), QStringLiteral("GrpSagerWidth"), m_panelBredde);
    SkrivKolonnebredder(reg);
}

bool TSagsside::KanSoege() const {
    return m_kroge.Aaben();
}

// Searches only the lines now shown, so a chosen group narrows the search. Nothing on the page
// changes until VisSoegefund is given the result.
QStringList TSagsside::Soegefund(const QString& tekst) const {
    QStringList fundet;
    SoegILinjer(tekst, true, m_sager.VisteSager, m_kroge.SoegeMaske(), fundet);
    return fundet;
}

void TSagsside::VisSoegefund(const QStringList& fundet, const QString& titel) {
    m_kroge.SoegeBeskrivelse(titel);
    // The description and the found lines are put in place before the node is chosen, because
    // choosing it fills the list immediately.
    m_sager.SagSoegeresultat = fundet;
    QTreeWidgetItem* soeg = trwSager->topLevelItem(trwSager->topLevelItemCount() - 1);
    // A second search while the result is already shown changes no node and so sends no signal;
    // the handler is called directly to show the new lines.
    if (trwSager->currentItem() == soeg)
        trwSagerChange();
    else
        trwSager->setCurrentItem(soeg);
}

} // namespace kvist
