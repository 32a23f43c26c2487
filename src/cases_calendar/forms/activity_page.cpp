/*
 * Shows a set's activities beside a tree of activity types and billing groups, and lets the user
 * edit, search, sort and delete them. Choosing a node leads through traeSkiftet to VisAktiviteter,
 * which puts the node's activities into m_akt.VisteAktiviteter, resets the list's model and tells
 * the window to refresh. A row number in the list is also an index into VisteAktiviteter, so
 * whoever changes those lines must reset the model. Settings, folder, editor context and rules
 * come from the window through the hooks in m_kroge, of which Kontekst, NyAktivitet and
 * OverfoerTilOrdre may be empty. The tree must stand before anything asks for a node, and while
 * code rebuilds it, its signals are held back.
 */
#include "cases_calendar/forms/activity_page.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "cards_items/cards_texts.h"
#include "cases_calendar/activity_calendar.h"
#include "cases_calendar/activity_texts.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/cases_texts.h"
#include "cases_calendar/forms/case_pictures.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "foundation/tables.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/list_export.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The section and the value name under which the choice between details and plain list is stored.
// Changing either loses the user's choice, and Detaljevisning then falls back to details.
const QString kKartotek = QStringLiteral("Kartotek");
const QString kDetaljer = QStringLiteral("AktivitetDetaljer");
constexpr int kAktivitetKolonneAntal = 6; // the columns of the activity list

// The kind of a node is kept with it, so its place never has to be counted to know what it lists.
constexpr int kKnudeRolle = Qt::UserRole;
constexpr int kTekstRolle = Qt::UserRole + 1; // a type node's text as last accepted

// The list's state image shows the same picture as the editor's state list and the tree: an
// activity done is the same tick wherever it is shown, and one done but still to be carried to an
// order has the tree's picture for those.
QIcon tilstandsikon(int billede) {
    // The number comes from AktivitetTilstandsbillede by way of the model's Roller. A number
    // without a case gives an empty icon, so the row simply shows no picture.
    switch (billede) {
    case 4: return AktivitetStatusbillede(0); // not started
    case 5: return AktivitetStatusbillede(1); // in progress
    case 0: return AktivitetStatusbillede(2); // postponed
    case 2: return AktivitetStatusbillede(3); // waiting for others
    case 1: return AktivitetStatusbillede(4); // done
    case 9: return Sagsbillede(TSagsbillede::UdfoertIkkeOverfoert);
    default: return {};
    }
}

} // namespace

// ---- The list's model -----------------------------------------------------------------------------

TAktivitetModel::TAktivitetModel(const QStringList& linjer, QObject* parent)
    : TKommatekstModel(linjer,
                       {{txt::KolNr(), TJustering::Ingen, akNr, {}},
                        {txt::KolNavn(), TJustering::Ingen, akNavn, {}},
                        {txt::KolType(), TJustering::Ingen, akType, {}},
                        {txt::KolStart(), TJustering::Ingen, -1,
                         [](const QString&, const QStringList& f) {
                             // A column with -1 for its field has its text calculated here: the
                             // line holds the start as a serial number, and the list shows it as
                             // date and time.
                             return SerialToDateTimeText(f.value(akStart), true);
                         }},
                        {txt::KolSlut(), TJustering::Ingen, -1,
                         [](const QString&, const QStringList& f) { return SerialToDateTimeText(f.value(akSlut), true); }},
                        {txt::KolStatus(), TJustering::Ingen, -1,
                         [](const QString& linje, const QStringList&) { return AktivitetStatusTekst(linje); }}},
                       parent) {
    TekstSomTip = true;
    // Qt::UserRole hands out the state as a number on any column; Valg reads it from column 0 to
    // tell the window what state the selected activity is in. The icon stands in column 0 alone,
    // beside the activity's number.
    Roller = [](const QString& linje, int kolonne, int rolle) -> QVariant {
        if (rolle == Qt::UserRole) return AktivitetTilstandsbillede(linje);
        if (rolle == Qt::DecorationRole && kolonne == 0) return tilstandsikon(AktivitetTilstandsbillede(linje));
        return {};
    };
}

// ---- The page -------------------------------------------------------------------------------------

TAktivitetsside::TAktivitetsside(AktivitetLister& aktiviteter, TAktivitetssideKroge kroge, QWidget* parent)
    : TListeside(parent), m_akt(aktiviteter), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("panAktivitet"));
    // byg comes first, as IndlaesAktivitetstyper fills the tree and sizes the splitter that byg
    // creates.
    byg();
    opretHandlinger();
    IndlaesAktivitetstyper();
}

void TAktivitetsside::byg() {
    auto* raekke = new QHBoxLayout(this);
    raekke->setContentsMargins(0, 0, 0, 0);
    splAktivitet = new QSplitter(Qt::Horizontal, this);
    splAktivitet->setObjectName(QStringLiteral("splAktivitet"));
    splAktivitet->setChildrenCollapsible(false);
    raekke->addWidget(splAktivitet);

    auto* panAktGrp = new QWidget(splAktivitet);
    panAktGrp->setObjectName(QStringLiteral("panAktGrp"));
    auto* kolonne = new QVBoxLayout(panAktGrp);
    kolonne->setContentsMargins(0, 0, 0, 0);
    kolonne->setSpacing(0);
    auto* txbAktGrp = new QLabel(txt::Aktivitetstyper(), panAktGrp);
    txbAktGrp->setObjectName(QStringLiteral("txbAktGrp"));
    txbAktGrp->setContentsMargins(6, 3, 6, 3);
    QFont fed = txbAktGrp->font();
    fed.setBold(true);
    txbAktGrp->setFont(fed);
    kolonne->addWidget(txbAktGrp);
    trwAktivitet = new QTreeWidget(panAktGrp);
    trwAktivitet->setObjectName(QStringLiteral("trwAktivitet"));
    SaetTrae(trwAktivitet);
    trwAktivitet->setHeaderHidden(true);
    trwAktivitet->setColumnCount(1);
    // These triggers offer editing on any node, but Qt opens the editor just for items flagged as
    // editable. IndlaesAktivitetstyper and NyAktivitetstype give that flag to type nodes, so the
    // fixed nodes cannot be renamed.
    trwAktivitet->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    trwAktivitet->setContextMenuPolicy(Qt::CustomContextMenu);
    kolonne->addWidget(trwAktivitet);

    // The model is given the list once. Later VisAktiviteter and kolonneKlik change the contents
    // of that same list and call Nulstil, so VisteAktiviteter must stay the object the page works
    // on.
    m_model = new TAktivitetModel(m_akt.VisteAktiviteter);
    lwAktivitet = LavListe(QStringLiteral("lwAktivitet"), m_model, splAktivitet);
    lwAktivitet->header()->setStretchLastSection(true);
    lwAktivitet->setAllColumnsShowFocus(true);
    lwAktivitet->setContextMenuPolicy(Qt::CustomContextMenu);
    lwAktivitet->setDragEnabled(true);
    splAktivitet->addWidget(panAktGrp);
    splAktivitet->addWidget(lwAktivitet);
    // The list, second in the splitter, takes the extra width when the window grows, while the
    // tree keeps its own.
    splAktivitet->setStretchFactor(1, 1);
    splAktivitet->setSizes({m_traeBredde, 600});
    // Dragging the handle makes the width the user's own, and IndlaesAktivitetstyper then no
    // longer fits it to the names. Widths set by code through setSizes do not emit splitterMoved
    // and so do not count as a choice.
    connect(splAktivitet, &QSplitter::splitterMoved, this, [this] {
        if (trwAktivitet->isVisible() && splAktivitet->sizes().value(0) > 0) {
            m_traeBredde = splAktivitet->sizes().value(0);
            m_traeBreddeValgt = true;
        }
    });
    // The default widths show the titles and a whole date and time.
    SaetKolonnebredder(
        kAktivitetKolonneAntal,
        [this](int k) {
            // One sample text for each column, in the model's order. A new column needs a sample
            // here, a higher limit than 6 below and a higher kAktivitetKolonneAntal. Column 0 also
            // gets room for its icon: with small icons of 16 pixels that is 16 + 8 = 24 more.
            static const char* const proeve[] = {"999999", "Møde med kunden om tilbud", "Telefonmøde",
                                                 "28-12-2028 23:59", "28-12-2028 23:59", "Faktureret"};
            return KolonnebreddeFraSkrift(lwAktivitet,
                                          m_model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString(),
                                          QString::fromUtf8(k < 6 ? proeve[k] : "")) +
                   (k == 0 ? lwAktivitet->style()->pixelMetric(QStyle::PM_SmallIconSize) + 8 : 0);
        },
        {QStringLiteral("Aktiviteter"), QStringLiteral("Kol"), false});
    // The widths start as for the details view; Vis applies the stored choice when the page is
    // shown.
    m_bredder = Kolonnebredder();
    m_bredder->Anvend(true);

    connect(trwAktivitet, &QTreeWidget::currentItemChanged, this, [this] { traeSkiftet(); });
    // itemChanged also fires when code sets a text, an icon or a role. That is why code changing
    // nodes blocks the tree's signals, and why knudeOmdoebt compares with the last accepted text
    // before it treats a change as a rename.
    connect(trwAktivitet, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { knudeOmdoebt(item); });
    connect(trwAktivitet, &QWidget::customContextMenuRequested, this, &TAktivitetsside::popupTrae);
    connect(lwAktivitet, &QWidget::customContextMenuRequested, this, &TAktivitetsside::popupListe);
    connect(lwAktivitet->header(), &QHeaderView::sectionClicked, this, &TAktivitetsside::kolonneKlik);
    // Qt does not emit selectionChanged when a model is reset, so VisAktiviteter sends these two
    // signals itself after filling the list.
    connect(lwAktivitet->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        emit handlingerAendret();
        emit infolinjeAendret();
    });
    connect(lwAktivitet, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_kroge.Kontekst) RedigerAktivitet(i.row(), false);
    });
    // The info line tells the selection while the list has the focus, the count otherwise.
    lwAktivitet->installEventFilter(this);
}

bool TAktivitetsside::eventFilter(QObject* o, QEvent* e) {
    if (o == lwAktivitet && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        emit infolinjeAendret();
    // Enter opens the selected activity.
    if (o == lwAktivitet && e->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. The event is
        // swallowed when the editor has been opened, so the list does not act on it too; with no
        // row or several selected it goes on to the list as usual.
        if ((tast == Qt::Key_Return || tast == Qt::Key_Enter) && valgteRaekker().size() == 1 &&
            m_kroge.Kontekst) {
            RedigerAktivitet(valgteRaekker().first(), false);
            return true;
        }
    }
    return TListeside::eventFilter(o, e);
}

void TAktivitetsside::opretHandlinger() {
    const auto handling = [this](const char* navn, const QString& tekst) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        return a;
    };
    actNyAktType = handling("actNyAktType", txt::ActNyAktType());
    connect(actNyAktType, &QAction::triggered, this, [this] { NyAktivitetstype(); });
    actOmdoeb = handling("actOmdoeb", txt::ActOmdoebAktType());
    connect(actOmdoeb, &QAction::triggered, this, [this] {
        // Nothing is stored here. Editing ends in itemChanged, and knudeOmdoebt checks the new
        // name and carries it through.
        QTreeWidgetItem* k = valgtKnude();
        if (k && AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) == AktivitetKnude::Type)
            trwAktivitet->editItem(k);
    });
    actOpdaterAktIKalenderOgAlarm =
        handling("actOpdaterAktIKalenderOgAlarm", txt::ActOpdaterAktIKalenderOgAlarm());
    connect(actOpdaterAktIKalenderOgAlarm, &QAction::triggered, this,
            [this] { OpdaterKalenderMedAktiviteter(); });
    actNyAktivitet = handling("actNyAktivitet", txt::ActNyAktivitet());
    connect(actNyAktivitet, &QAction::triggered, this, [this] {
        // Optional: the window presets the card or case of its page; without it the page's own.
        if (m_kroge.NyAktivitet)
            m_kroge.NyAktivitet();
        else
            RedigerAktivitet(-1, false);
    });
    actOverfoerAktTilOrdre = handling("actOverfoerAktTilOrdre", txt::ActOverfoerAktTilOrdre());
    actOverfoerAktTilOrdre->setEnabled(false);
    connect(actOverfoerAktTilOrdre, &QAction::triggered, this, [this] { OverfoerTilOrdre(); });

    // Both menus stay empty until they are needed: popupTrae and popupListe clear and fill them
    // each time they open.
    popAktTyper = new QMenu(this);
    popAktTyper->setObjectName(QStringLiteral("popAktTyper"));
    popAktivitet = new QMenu(this);
    popAktivitet->setObjectName(QStringLiteral("popAktivitet"));
}

QString TAktivitetsside::Navn() const {
    return txt::AktiviteterOrd();
}

QString TAktivitetsside::Titel() const {
    const QTreeWidgetItem* k = valgtKnude();
    // Position 0 is the root with all activities, where the bare word is title enough; other nodes
    // add their own text after a dash.
    if (!k || knudePosition(k) == 0) return txt::AktiviteterOrd();
    return txt::AktiviteterOrd() + QStringLiteral(" - ") + k->text(0);
}

QString TAktivitetsside::Infolinje() {
    TAktivitetInfo i;
    i.ListeFokus = lwAktivitet->hasFocus();
    const QList<int> raekker = valgteRaekker();
    for (const int r : raekker)
        i.ValgteLinjer << m_akt.VisteAktiviteter.at(r);
    // These fields are filled for exactly one selected row, and with the texts as the list shows
    // them, so the times are already dates. The column numbers 0, 1, 3 and 4 follow the order
    // given in TAktivitetModel and must be changed with it.
    if (raekker.size() == 1) {
        const auto tekst = [&](int kol) { return m_model->index(raekker.first(), kol).data().toString(); };
        i.Caption = tekst(0);
        i.Underpunkt1 = tekst(1);
        i.Start = tekst(3);
        i.Slut = tekst(4);
    }
    i.Antal = int(m_akt.VisteAktiviteter.size());
    const QTreeWidgetItem* k = valgtKnude();
    i.Soegeresultat =
        k && AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) == AktivitetKnude::Soegeresultat;
    // Passed on whichever node is chosen; Soegeresultat tells the hook whether the list shown is
    // the search result the description belongs to.
    i.SoegeBeskrivelse = m_soegeBeskrivelse;
    return m_kroge.Infolinje(i);
}

QString TAktivitetsside::FeltHjaelp() const {
    // The find box is known by its object name alone, so renaming that widget would make its help
    // text disappear without an error.
    const QWidget* fokus = QApplication::focusWidget();
    const bool findboks = fokus && fokus->objectName() == QLatin1String("txtFind");
    return m_kroge.FeltHjaelp(findboks, trwAktivitet->hasFocus(), !valgteRaekker().isEmpty());
}

// A snapshot for the rules: TraePosition is -1 when no node is chosen, and ValgtTilstand is set
// when exactly one row is selected, otherwise it keeps the struct's default.
TAktivitetssideValg TAktivitetsside::Valg() const {
    TAktivitetssideValg v;
    v.TraeFokus = SideFokus() == trwAktivitet;
    v.ListeFokus = SideFokus() == lwAktivitet;
    v.TraeAntal = antalKnuder();
    v.TraePosition = valgtKnude() ? knudePosition(valgtKnude()) : -1;
    const QList<int> raekker = valgteRaekker();
    v.Valgte = int(raekker.size());
    if (raekker.size() == 1) v.ValgtTilstand = m_model->index(raekker.first(), 0).data(Qt::UserRole).toInt();
    return v;
}

void TAktivitetsside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    m_kroge.Regler(p, vist, Valg(), r);
}

QList<QAction*> TAktivitetsside::Handlinger() const {
    // Optional: without the documents the transfer to an order is not offered.
    if (!m_kroge.OverfoerTilOrdre) return {actNyAktType, actOmdoeb, actOpdaterAktIKalenderOgAlarm, actNyAktivitet};
    return {actNyAktType, actOmdoeb, actOpdaterAktIKalenderOgAlarm, actNyAktivitet, actOverfoerAktTilOrdre};
}

void TAktivitetsside::OverfoerTilOrdre() {
    if (!m_kroge.OverfoerTilOrdre) return;
    // The lines are copied out first, because the hook may change the activities and the list is
    // filled anew afterwards.
    QStringList linjer;
    for (const int r : valgteRaekker())
        linjer << m_akt.VisteAktiviteter.at(r);
    if (linjer.isEmpty()) return;
    int udenDebitor = 0;
    bool forskellige = false;
    // Every line is compared with the first. For the debtors "1001", "" and "1001" udenDebitor
    // becomes 1 and forskellige true, as an empty debtor also differs from "1001". If all are
    // empty, forskellige stays false and udenDebitor equals the number of lines.
    const QString foerste = HentFelt(linjer.front(), akDebitor);
    for (const QString& l : std::as_const(linjer)) {
        const QString debitor = HentFelt(l, akDebitor);
        if (debitor.isEmpty()) ++udenDebitor;
        if (debitor != foerste) forskellige = true;
    }
    m_kroge.OverfoerTilOrdre(linjer, udenDebitor, forskellige);
    // Runs whatever the hook did, as the transfer can change an activity's state and with it the
    // node it belongs under.
    VisAktiviteter();
}

std::optional<QString> TAktivitetsside::NyTip() const {
    return QStringLiteral("Ny aktivitet");
}

std::vector<TSideGenvej> TAktivitetsside::Genveje() const {
    return {{"actNyLinje", "Ctrl+L"}};
}

bool TAktivitetsside::KanEgen(TFaellesHandling h) const {
    switch (h) {
    // Delete follows the focus: the selected rows when the list has it, the chosen type when the
    // tree has it. The root, the billing groups and the search result cannot be deleted.
    case TFaellesHandling::Slet: {
        if (SideFokus() == lwAktivitet) return !valgteRaekker().isEmpty();
        const QTreeWidgetItem* k = valgtKnude();
        return SideFokus() == trwAktivitet && k &&
               AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) == AktivitetKnude::Type;
    }
    case TFaellesHandling::Ny:
        return bool(m_kroge.Kontekst);
    case TFaellesHandling::Egenskaber:
    case TFaellesHandling::KopierTilNy:
        return bool(m_kroge.Kontekst) && valgteRaekker().size() == 1;
    default:
        return false;
    }
}

void TAktivitetsside::UdfoerEgen(TFaellesHandling h) {
    switch (h) {
    case TFaellesHandling::Slet:
        // Any focus other than the list's leads to the type, and SletAktivitetstype checks the
        // node again, so a fixed node is left alone.
        if (SideFokus() == lwAktivitet)
            SletMarkeredeAktiviteter();
        else
            SletAktivitetstype();
        break;
    case TFaellesHandling::Ny:
        RedigerAktivitet(-1, false);
        break;
    case TFaellesHandling::Egenskaber:
    case TFaellesHandling::KopierTilNy:
        // Properties and copy share this path; the comparison below turns the same row into a copy
        // when the command was KopierTilNy.
        if (const QList<int> r = valgteRaekker(); r.size() == 1)
            RedigerAktivitet(r.first(), h == TFaellesHandling::KopierTilNy);
        break;
    default:
        break;
    }
}

void TAktivitetsside::Vis() {
    // From here on GemSidelayout takes the tree's width from the splitter; before the page has
    // been shown it writes the width it already had.
    m_traeVist = true;
    if (const std::optional<bool> d = Detaljevisning()) anvendVisning(*d);
    trwAktivitet->setFocus();
}

void TAktivitetsside::StartFokus() {
    trwAktivitet->setFocus();
}

void TAktivitetsside::RegnskabSkiftet() {
    // The folder last shown is kept in the page's "mappe" property. The same folder again keeps
    // the current node, another set brings the node name stored under AktivitetType, and no open
    // set gives an empty name, which ends at the root.
    const bool aaben = m_kroge.Aaben();
    const QString mappe = aaben ? m_kroge.Mappe() : QString();
    // The same set (after a posting or new properties) keeps the node it shows.
    const QString knude = !mappe.isEmpty() && mappe == property("mappe").toString() && valgtKnude()
                              ? valgtKnude()->text(0)
                          : !mappe.isEmpty() ? LaesStatusVaerdiIMappe(mappe, QStringLiteral("AktivitetType"))
                                             : QString();
    // Must come after the comparison above, which needs the folder of the previous call.
    setProperty("mappe", mappe);
    m_soegeBeskrivelse.clear();
    // Deletes all the nodes, so the one to return to is remembered by its text and not by a
    // pointer.
    IndlaesAktivitetstyper();
    {
        // Without the blocker, setCurrentItem would run traeSkiftet and fill the list once more
        // than the call below does. For the same reason m_sidsteKnude is set by hand here.
        const QSignalBlocker blok(trwAktivitet);
        QTreeWidgetItem* valgt = nullptr;
        // The first node in tree order with that text wins; if the type has gone, the root is
        // chosen instead.
        for (QTreeWidgetItemIterator it(trwAktivitet); *it && !valgt; ++it)
            if ((*it)->text(0) == knude) valgt = *it;
        if (!valgt) valgt = trwAktivitet->topLevelItem(0);
        trwAktivitet->setCurrentItem(valgt);
        m_sidsteKnude = valgt ? valgt->text(0) : QString();
    }
    VisAktiviteter();
}

std::optional<bool> TAktivitetsside::Detaljevisning() const {
    return RegIni().readBool(kKartotek, kDetaljer, true);
}

void TAktivitetsside::GemDetaljevisning(bool detaljer) {
    RegIni().writeBool(kKartotek, kDetaljer, detaljer);
    anvendVisning(detaljer);
}

void TAktivitetsside::anvendVisning(bool detaljer) {
    // The details view is a report with its columns; the list view shows the captions alone.
    lwAktivitet->setHeaderHidden(!detaljer);
    m_bredder->Anvend(detaljer);
}

void TAktivitetsside::IndlaesSidelayout() {
    const TRegIni& reg = RegIni();
    LaesKolonnebredder(reg);
    m_bredder->Anvend(!lwAktivitet->isHeaderHidden());
    // A stored width counts as the user's, so IndlaesAktivitetstyper will not fit the tree to its
    // names. Without one the current width is kept as the default.
    m_traeBreddeValgt = reg.valueExists(QStringLiteral("Aktiviteter"), QStringLiteral("GrpAktivitetWidth"));
    m_traeBredde =
        std::max(40, int(reg.readInteger(QStringLiteral("Aktiviteter"), QStringLiteral("GrpAktivitetWidth"), m_traeBredde)));
    // The list gets at least 100 pixels even before the splitter has been laid out: a width of 0
    // and a tree of 180 give 280 in all, split 180 and 100. A splitter 800 wide gives 180 and 620.
    const int ialt = std::max(splAktivitet->width(), m_traeBredde + 100);
    splAktivitet->setSizes({m_traeBredde, ialt - m_traeBredde});
}

void TAktivitetsside::GemSidelayout() {
    TRegIni& reg = RegIni();
    // The tree's width as it stands, also while another page is shown; a tree never shown since the
    // start has never been laid out, so its width is not its own.
    if (m_traeVist && !trwAktivitet->isHidden() && splAktivitet->sizes().value(0) > 0)
        m_traeBredde = splAktivitet->sizes().value(0);
    // Written for a fitted width too, so the next IndlaesSidelayout finds a value and treats it as
    // chosen.
    reg.writeInteger(QStringLiteral("Aktiviteter"), QStringLiteral("GrpAktivitetWidth"), m_traeBredde);
    SkrivKolonnebredder(reg);
}

bool TAktivitetsside::KanSoege() const {
    return m_kroge.Aaben();
}

QStringList TAktivitetsside::Soegefund(const QString& tekst) const {
    QStringList fundet;
    // The search covers the lines shown, not all activities of the set, so the chosen node limits
    // what can be found.
    SoegILinjer(tekst, true, m_akt.VisteAktiviteter, m_kroge.Soegemaske(), fundet);
    return fundet;
}

void TAktivitetsside::VisSoegefund(const QStringList& fundet, const QString& titel) {
    // Description and result are stored before the node is chosen, because choosing it runs
    // traeSkiftet, which shows them at once. The search node is found as the last at the top
    // level, so IndlaesAktivitetstyper must keep adding it last.
    m_soegeBeskrivelse = titel;
    m_akt.AktivitetSoegeresultat = fundet;
    trwAktivitet->setCurrentItem(trwAktivitet->topLevelItem(trwAktivitet->topLevelItemCount() - 1));
    // Needed when the search node was already the current one: then setCurrentItem changes
    // nothing, no signal comes and the old result would stay in the list.
    VisAktiviteter();
}

// ---- The tree -------------------------------------------------------------------------------------

int TAktivitetsside::knudePosition(const QTreeWidgetItem* item) const {
    // Counts parents before their children. With two types the root is 0, the types 1 and 2, the
    // billable node 3 with its three children 4 to 6, the non-billable node 7 and the search
    // result 8. A null pointer or an item outside the tree gives -1.
    int i = 0;
    for (QTreeWidgetItemIterator it(trwAktivitet); *it; ++it, ++i)
        if (*it == item) return i;
    return -1;
}

int TAktivitetsside::antalKnuder() const {
    // Counts children as well, so the example with two types gives 9. The number of types varies,
    // so a position says what a node is only together with this count; take both from the same
    // state of the tree.
    int i = 0;
    for (QTreeWidgetItemIterator it(trwAktivitet); *it; ++it)
        ++i;
    return i;
}

QTreeWidgetItem* TAktivitetsside::valgtKnude() const {
    return trwAktivitet->currentItem();
}

QStringList TAktivitetsside::knudetekster() const {
    // Same order as knudePosition, which lets knudeOmdoebt remove a node's own text by its
    // position.
    QStringList t;
    for (QTreeWidgetItemIterator it(trwAktivitet); *it; ++it)
        t << (*it)->text(0);
    return t;
}

void TAktivitetsside::IndlaesAktivitetstyper() {
    // The flag stops traeSkiftet and knudeOmdoebt, and the blocker holds back the tree's signals
    // as well. Pointers to earlier nodes are invalid after the clear below, so callers choose a
    // current node again, as RegnskabSkiftet does.
    m_bygger = true;
    const QSignalBlocker blok(trwAktivitet);
    trwAktivitet->clear();
    const auto knude = [](QTreeWidgetItem* item, const QString& tekst, AktivitetKnude art) {
        item->setText(0, tekst);
        item->setData(0, kKnudeRolle, int(art));
        item->setIcon(0, AktivitetKnudebillede(art));
        return item;
    };
    // The order of the nodes is relied on elsewhere: the first at the top level must be the root
    // with nothing but types below it, as GemAktivitetstyper stores all its children, and the
    // search result must be last.
    QTreeWidgetItem* rod =
        knude(new QTreeWidgetItem(trwAktivitet), txt::AktiviteterOrd(), AktivitetKnude::Alle);
    for (const QString& type : std::as_const(m_akt.Aktivitetstyper)) {
        QTreeWidgetItem* t = knude(new QTreeWidgetItem(rod), type, AktivitetKnude::Type);
        // Keeps the accepted name beside the visible text. When the user edits the node, the text
        // has already changed by the time knudeOmdoebt is told, and this is where it finds the old
        // name.
        t->setData(0, kTekstRolle, type);
        t->setFlags(t->flags() | Qt::ItemIsEditable);
    }
    QTreeWidgetItem* fakt =
        knude(new QTreeWidgetItem(trwAktivitet), txt::KnudeFakturerbare(), AktivitetKnude::Fakturerbare);
    knude(new QTreeWidgetItem(fakt), txt::KnudeUdfoertOgOverfoert(), AktivitetKnude::UdfoertOgOverfoert);
    knude(new QTreeWidgetItem(fakt), txt::KnudeIkkeUdfoertIkkeOverfoert(),
          AktivitetKnude::IkkeUdfoertIkkeOverfoert);
    knude(new QTreeWidgetItem(fakt), txt::KnudeUdfoertIkkeOverfoert(), AktivitetKnude::UdfoertIkkeOverfoert);
    knude(new QTreeWidgetItem(trwAktivitet), txt::KnudeIkkeFakturerbare(), AktivitetKnude::IkkeFakturerbare);
    knude(new QTreeWidgetItem(trwAktivitet), txt::Soegeresultat(), AktivitetKnude::Soegeresultat);
    trwAktivitet->expandAll();
    m_bygger = false;
    // Without a width of the user's the tree starts as wide as its longest name needs.
    if (!m_traeBreddeValgt) {
        // Set for a fitted width too, so later rebuilds of the tree leave the width as it is.
        m_traeBreddeValgt = true;
        m_traeBredde = TraepanelBredde(trwAktivitet, m_traeBredde);
        const int ialt = std::max(splAktivitet->width(), m_traeBredde + 100);
        splAktivitet->setSizes({m_traeBredde, ialt - m_traeBredde});
    }
}

void TAktivitetsside::GemAktivitetstyper() {
    // The tree is the source here: the names are read from the root's children, so a node must be
    // added or deleted before this is called. Callers catch the KvistError that storing can raise.
    QStringList typer;
    if (QTreeWidgetItem* rod = trwAktivitet->topLevelItem(0))
        for (int i = 0; i < rod->childCount(); ++i)
            typer << rod->child(i)->text(0);
    m_akt.Aktivitetstyper = typer;
    // The kvist:: is needed, as the member of the same name would otherwise hide the free
    // function.
    kvist::GemAktivitetstyper(m_kroge.Mappe(), m_akt);
}

void TAktivitetsside::NyAktivitetstype(const QString& navn) {
    if (!m_kroge.Aaben()) return;
    QTreeWidgetItem* rod = trwAktivitet->topLevelItem(0);
    if (!rod) return;
    QTreeWidgetItem* ny = nullptr;
    {
        // Holds back itemChanged while the node gets its text and roles. The block ends before
        // setCurrentItem below, so traeSkiftet does run and the list shows the new type.
        const QSignalBlocker blok(trwAktivitet);
        ny = new QTreeWidgetItem(rod);
        // Without a name one is made up from the texts already in the tree, and the node opens for
        // editing at the end. With a name, as from RedigerAktivitet, the node is final at once.
        const QString tekst = navn.isEmpty() ? NytAktivitetstypenavn(knudetekster()) : navn;
        ny->setText(0, tekst);
        ny->setData(0, kKnudeRolle, int(AktivitetKnude::Type));
        ny->setIcon(0, AktivitetKnudebillede(AktivitetKnude::Type));
        ny->setData(0, kTekstRolle, tekst);
        ny->setFlags(ny->flags() | Qt::ItemIsEditable);
        trwAktivitet->expandAll();
    }
    try {
        GemAktivitetstyper();
    } catch (const KvistError& e) {
        // The node stays in the tree and the name in m_akt although storing failed; the user is
        // just told.
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    trwAktivitet->setCurrentItem(ny);
    if (navn.isEmpty()) {
        trwAktivitet->setFocus();
        // The type is already stored under its made-up name, so what the user types now passes
        // through knudeOmdoebt as an ordinary rename.
        trwAktivitet->editItem(ny);
    }
}

void TAktivitetsside::knudeOmdoebt(QTreeWidgetItem* item) {
    if (m_bygger || !item || item->data(0, kKnudeRolle).toInt() != int(AktivitetKnude::Type)) return;
    const QString gammel = item->data(0, kTekstRolle).toString();
    if (item->text(0) == gammel) return;
    QStringList andre = knudetekster();
    // The node's own text is taken out so that it does not clash with itself. The rest includes
    // the fixed nodes, so the check gets their names too.
    andre.removeAt(knudePosition(item));
    const QString fejl = TjekAktivitetstypenavn(item->text(0), andre, gammel);
    // Kept without blanks at its ends (the names table).
    const QString ny = item->text(0).trimmed();
    // Covers a refused name and one that differs in blanks alone: "Tilbud " typed over "Tilbud" is
    // trimmed to the old name, and the node gets its old text back. A message comes just when the
    // check gave an error.
    if (!fejl.isEmpty() || ny == gammel) {
        {
            const QSignalBlocker blok(trwAktivitet);
            item->setText(0, gammel);
        }
        if (!fejl.isEmpty()) VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    {
        const QSignalBlocker blok(trwAktivitet);
        item->setText(0, ny);
        item->setData(0, kTekstRolle, ny);
        // The types stay in order of their names.
        QTreeWidgetItem* rod = item->parent();
        // Taking the children out disturbs the current node, so the signals stay blocked and the
        // renamed node is chosen again at the end. Otherwise traeSkiftet would fill the list
        // halfway through the rename.
        QList<QTreeWidgetItem*> boern = rod->takeChildren();
        std::stable_sort(boern.begin(), boern.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return AnsiCompareText(a->text(0), b->text(0)) < 0;
        });
        rod->addChildren(boern);
        trwAktivitet->setCurrentItem(item);
    }
    QStringList typer;
    for (int i = 0; i < item->parent()->childCount(); ++i)
        typer << item->parent()->child(i)->text(0);
    m_akt.Aktivitetstyper = typer;
    // The new list of names goes out first, then the activities are moved from the old name to the
    // new and announced in their turn. The old name must still be at hand for the second part,
    // which is why it was read at the start.
    m_kroge.AktivitetstyperAendret();
    {
        Timeglas timeglas;
        OmdoebAktivitetstype(m_akt, gammel, ny);
    }
    m_kroge.AktiviteterAendret();
    // The signals were blocked, so traeSkiftet has not noted the new name; without this
    // ForladSoegeresultat would look for a name that is gone.
    m_sidsteKnude = ny;
    emit titelAendret();
}

void TAktivitetsside::SletAktivitetstype() {
    QTreeWidgetItem* k = valgtKnude();
    if (!k || AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) != AktivitetKnude::Type) return;
    if (VisBesked(txt::Udfyld(txt::OenskerDuAtSlette(), {k->text(0)}), txt::SletTitel(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deleting the item also takes it out of the tree. It has to happen before the saving, because
    // GemAktivitetstyper writes the names it finds there.
    delete k;
    try {
        GemAktivitetstyper();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

bool TAktivitetsside::SoegeresultatValgt() const {
    const QTreeWidgetItem* k = valgtKnude();
    return k && AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) == AktivitetKnude::Soegeresultat;
}

void TAktivitetsside::ForladSoegeresultat() {
    if (!SoegeresultatValgt()) return;
    // Goes back to the node chosen before the search, found by name because a rebuild may have
    // replaced the item. The search node itself is skipped, and the root is used when the name is
    // gone. Choosing the node refills the list through traeSkiftet.
    QTreeWidgetItem* valgt = nullptr;
    for (QTreeWidgetItemIterator it(trwAktivitet); *it && !valgt; ++it)
        if ((*it)->text(0) == m_sidsteKnude && *it != valgtKnude()) valgt = *it;
    trwAktivitet->setCurrentItem(valgt ? valgt : trwAktivitet->topLevelItem(0));
}

void TAktivitetsside::traeSkiftet() {
    if (m_bygger) return;
    // Comes before VisAktiviteter, which selects the first row just when nothing is selected; a
    // selection belonging to the previous node must not carry over.
    lwAktivitet->clearSelection();
    QTreeWidgetItem* k = valgtKnude();
    // The search result is never noted as the last node, so ForladSoegeresultat has somewhere else
    // to return to.
    if (k && AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) != AktivitetKnude::Soegeresultat)
        m_sidsteKnude = k->text(0);
    VisAktiviteter();
}

// ---- The list -------------------------------------------------------------------------------------

QList<int> TAktivitetsside::valgteRaekker() const {
    QList<int> r;
    for (const QModelIndex& i : lwAktivitet->selectionModel()->selectedRows())
        r << i.row();
    // Qt promises no order for the selected rows. Sorted, they give the activities in the order
    // the list shows them, whatever order the user clicked in.
    std::sort(r.begin(), r.end());
    return r;
}

void TAktivitetsside::VisAktiviteter() {
    // Choosing nodes or rows sends signals that can lead back here. Such a nested call does
    // nothing and is not repeated later.
    if (m_fylder) return;
    m_fylder = true;
    Timeglas timeglas;
    const QTreeWidgetItem* k = valgtKnude();
    const AktivitetKnude art =
        k ? AktivitetKnudeVedPosition(knudePosition(k), antalKnuder()) : AktivitetKnude::Alle;
    m_akt.VisteAktiviteter = AktiviteterForKnude(m_akt, art, k ? k->text(0) : QString());
    // A stored sorting is also copied to the globals, so the next click on a heading starts from
    // the order actually shown. Without one the lines keep the order AktiviteterForKnude gave
    // them.
    if (const auto gemt = m_kroge.GemtSortering()) {
        globals().ListeSortKolonne = gemt->first;
        globals().ListeSortFaldende = gemt->second;
        SorterAktiviteter(m_akt.VisteAktiviteter, gemt->first, gemt->second);
    }
    // Must follow both the new lines and the sorting, as the list reads its rows from
    // VisteAktiviteter.
    m_model->Nulstil();
    if (!m_akt.VisteAktiviteter.isEmpty() && !lwAktivitet->selectionModel()->hasSelection())
        lwAktivitet->selectionModel()->setCurrentIndex(
            m_model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_fylder = false;
    // Sent after m_fylder is cleared, so a receiver that asks for the list again is not turned
    // away.
    emit titelAendret();
    emit infolinjeAendret();
    emit feltHjaelpAendret();
    emit handlingerAendret();
}

void TAktivitetsside::kolonneKlik(int kolonne) {
    Timeglas timeglas;
    Globals& g = globals();
    VaelgSortering(kolonne, g.ListeSortKolonne, g.ListeSortFaldende);
    // Sorting moves the rows, so the current activity is remembered by the text of column 0, its
    // number, and found again afterwards. Number 17 may stand in row 3 before and row 0 after.
    // Other selected rows are not selected again.
    const QModelIndex nu = lwAktivitet->currentIndex();
    const QString caption = nu.isValid() ? nu.siblingAtColumn(0).data().toString() : QString();
    SorterAktiviteter(m_akt.VisteAktiviteter, g.ListeSortKolonne, g.ListeSortFaldende);
    // The new sorting is stored just when one is stored already; otherwise it lives in the globals
    // alone.
    if (m_kroge.GemtSortering())
        m_kroge.GemSortering(g.ListeSortKolonne, g.ListeSortFaldende);
    m_model->Nulstil();
    lwAktivitet->clearSelection();
    if (!caption.isEmpty()) VaelgListePunkt(caption, lwAktivitet);
}

void TAktivitetsside::SletMarkeredeAktiviteter() {
    const QList<int> raekker = valgteRaekker();
    if (raekker.isEmpty()) return;
    const int antal = int(raekker.size());
    const QString beskrivelse =
        antal == 1
            ? txt::Udfyld(txt::EnMarkeretAktivitet(), {txt::AktivitetLille()})
            : txt::Udfyld(txt::FlereMarkeredeAktiviteter(), {QString::number(antal), txt::AktiviteterOrd().toLower()});
    if (VisBesked(txt::Udfyld(txt::OenskerDuAtSlette(), {beskrivelse}), txt::SletTitel(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deleting several activities takes a second confirmation. In both questions No is the default
    // button, so pressing Enter deletes nothing.
    if (antal > 1 &&
        VisBesked(txt::Udfyld(txt::DuErVedAtSlette(),
                              {QString::number(antal), txt::AktiviteterOrd(), txt::OenskerDuAtFortsaette()}),
                  txt::BekraeftSletning(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Numbers are collected and not rows, because rows count within the lines shown, while the
    // deletion works on all activities in m_akt.
    QStringList numre;
    for (const int r : raekker)
        numre << m_model->index(r, 0).data().toString();
    // The set's own entries carry its stamp; a page without the editor's context has neither stamp
    // nor folder, and its list is written by the window.
    const TAktivitetsKontekst k = m_kroge.Kontekst ? m_kroge.Kontekst() : TAktivitetsKontekst();
    try {
        // The activities go with their entries and reminders as one step.
        SletAktiviteter(m_akt, numre, k.Mappe, k.Stempel);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    BeholdEnMarkering(lwAktivitet);
    // Runs after an error as well, so the window and the list show what m_akt holds now and not
    // what was asked for.
    m_kroge.AktiviteterAendret();
    VisAktiviteter();
}

bool TAktivitetsside::RedigerAktivitet(int raekke, bool kopi) {
    // Optional: a page without the editor's context (run on its own) opens no editor.
    if (!m_kroge.Kontekst || !m_kroge.Aaben()) return false;
    TAktivitetsKontekst k = m_kroge.Kontekst();
    k.Aktiviteter = &m_akt;
    // Taken before the editor opens, to tell afterwards whether the activity was given a type that
    // has no node yet.
    const QStringList noder = knudetekster();
    const QTreeWidgetItem* valgt = valgtKnude();
    k.Typer.clear();
    if (QTreeWidgetItem* rod = trwAktivitet->topLevelItem(0))
        for (int i = 0; i < rod->childCount(); ++i)
            if (rod->child(i)->data(0, kKnudeRolle).toInt() == int(AktivitetKnude::Type))
                k.Typer << rod->child(i)->text(0);
    if (valgt && AktivitetKnudeVedPosition(knudePosition(valgt), antalKnuder()) == AktivitetKnude::Type)
        k.ValgtType = valgt->text(0);
    // -1 stands for a new activity. Otherwise the row is turned into an index in the full list, as
    // the shown lines are a selection in an order of their own.
    int index = -1;
    if (raekke >= 0) {
        if (raekke >= m_akt.VisteAktiviteter.size()) return false;
        const QString& linje = m_akt.VisteAktiviteter.at(raekke);
        // The whole line is compared, not just its number, so a shown line that has since changed
        // in the full list is not found. The user is then told, and nothing is opened.
        index = int(m_akt.AktivitetListe.indexOf(linje));
        if (index < 0) {
            VisBesked(txt::Udfyld(QStringLiteral("%s kan ikke finde \"%s\"."),
                                  {txt::Produktnavn(), HentFoersteFelt(linje)}),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    QString linje;
    // The editor hands back the finished line in linje, which the steps below need for type and
    // number. When it returns false, the tree and the list are left untouched.
    if (!kvist::RedigerAktivitet(this, k, index, QString(), QString(), kopi, false, 0, &linje)) return false;
    // A type typed in the editor becomes a node of its own.
    const QString type = HentFelt(linje, akType);
    // The new type also becomes the chosen node, so the list then shows that type with the
    // activity in it.
    if (!type.isEmpty() && !noder.contains(type)) NyAktivitetstype(type);
    VisAktiviteter();
    // The activity is found by its number, as its row may have moved through sorting or a change
    // of node.
    VaelgListePunkt(HentFoersteFelt(linje), lwAktivitet);
    return true;
}

void TAktivitetsside::OpdaterKalenderMedAktiviteter() {
    if (!m_kroge.Aaben()) return;
    try {
        // The stamp marks which calendar entries belong to this set. All the set's activities are
        // handed over together with its period, not just those under the chosen node.
        const QString stempel = LaesRegnskabVaerdiIMappe(m_kroge.Mappe(), QStringLiteral("Oprettet"));
        const double start = m_kroge.PeriodeStart();
        const double slut = m_kroge.PeriodeSlut();
        if (!kvist::OpdaterKalenderMedAktiviteter(m_akt.AktivitetListe, start, slut, stempel))
            VisBesked(txt::KalenderOpdateringFejlede(), txt::Advarsel(), MB_OK | MB_ICONWARNING);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TAktivitetsside::gemIFil() {
    // Takes the lines shown, so the export follows the chosen node and the current sorting.
    GemListeRaekkerIFil(this, lwAktivitet, m_akt.VisteAktiviteter, txt::AktivitetTaelleord());
}

// ---- Pop-up menus ---------------------------------------------------------------------------------

void TAktivitetsside::popupListe(const QPoint& pos) {
    popAktivitet->clear();
    // Finds one of the window's actions by object name. The result is null when the page stands in
    // a window without that action, and the loops below then leave the entry out.
    const auto vinduets = [this](const char* navn) {
        return window()->findChild<QAction*>(QString::fromLatin1(navn));
    };
    // Without a selection only "Ny aktivitet..." is offered; with one everything else. The menu is
    // filled anew rather than hiding entries: its commands are the window's own, shown in its menus.
    if (valgteRaekker().isEmpty()) {
        popAktivitet->addAction(actNyAktivitet);
    } else {
        for (const char* navn : {"actKopierTilNy"})
            if (QAction* a = vinduets(navn)) popAktivitet->addAction(a);
        popAktivitet->addAction(actOverfoerAktTilOrdre);
        for (const char* navn : {"actSlet", "actGemIFil", "actUdskriv", "actEgenskaberGen"})
            if (QAction* a = vinduets(navn)) popAktivitet->addAction(a);
        popAktivitet->addAction(actOpdaterAktIKalenderOgAlarm);
    }
    // The position is relative to the viewport, which starts below the headings; mapping it from
    // the list itself would put the menu too high. popup returns at once, so the menu has to
    // outlive this call and is kept as a member.
    popAktivitet->popup(lwAktivitet->viewport()->mapToGlobal(pos));
}

void TAktivitetsside::popupTrae(const QPoint& pos) {
    popAktTyper->clear();
    popAktTyper->addAction(actNyAktType);
    // Added whichever node is chosen; the action's handler checks for a type node before it opens
    // the editor.
    popAktTyper->addAction(actOmdoeb);
    if (QAction* slet = window()->findChild<QAction*>(QStringLiteral("actSlet")))
        popAktTyper->addAction(slet);
    popAktTyper->addSeparator();
    popAktTyper->addAction(actOpdaterAktIKalenderOgAlarm);
    popAktTyper->popup(trwAktivitet->viewport()->mapToGlobal(pos));
}

} // namespace kvist
