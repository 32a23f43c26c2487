// The main window's actions by page and selection, and the shared page actions (new, delete,
// properties, copy to new, select all, save to file) that do the current page's own version.

#include "shell/forms/frm_kvist.h"

#include "cases_calendar/forms/frm_kal.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "cards_items/cards_texts.h"
#include "foundation/hourglass.h"
#include "foundation/tables.h"
#include "platform/gui/access_keys.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/printout_texts.h"
#include "reports/report_window_texts.h"
#include "sets/set_properties.h"
#include "shell/action_rules.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// The shared actions whose work depends on the page.
struct FaellesHandling {
    const char* navn;
    TFaellesHandling handling;
};
const FaellesHandling kFaellesHandlinger[] = {
    {"actNy", TFaellesHandling::Ny},
    {"actSlet", TFaellesHandling::Slet},
    {"actEgenskaberGen", TFaellesHandling::Egenskaber},
    {"actKopierTilNy", TFaellesHandling::KopierTilNy},
    {"actMarkerAlt", TFaellesHandling::MarkerAlt},
    {"actGemIFil", TFaellesHandling::GemIFil},
    {"actOpdater", TFaellesHandling::Opdater},
    {"actKontokort", TFaellesHandling::Kontokort},
    {"actUdskriv", TFaellesHandling::Udskriv},
};

// Whether the object belongs to a window of its own below the main window (a dialog open over it):
// its actions share names with the main window's ("actKolBredder" of the report window) but are
// not the main window's to rule.
bool iEgetVindue(const QObject* o, const QObject* hovedvindue) {
    for (const QObject* p = o; p && p != hovedvindue; p = p->parent())
        if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow()) return true;
    return false;
}

} // namespace

void TfrmKvist::opretSideHandlinger() {
    QAction* actKopierTilNy = nyHandling("actKopierTilNy", txt::KopierTilNy(),
                                         QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    QAction* actMarkerAlt = nyHandling("actMarkerAlt", QStringLiteral("Marker alt"), QKeySequence::SelectAll);
    QAction* actGemIFil = nyHandling("actGemIFil", txt::GemIFilHandling());
    // The printer's set-up and the print font, always at hand.
    QAction* actIndstilPrinter = nyHandling("actIndstilPrinter", txt::IndstilPrinter(), {}, true);
    QAction* actFont = nyHandling("actFont", txt::SkrifttypeVedUdskrift(), {}, true);
    connect(actIndstilPrinter, &QAction::triggered, this, [this] { IndstilPrinter(this); });
    connect(actFont, &QAction::triggered, this, [this] {
        if (VaelgUdskriftsskrift(this)) LaesUdskriftsskriftIgen();
    });
    if (QAction* ny = findChild<QAction*>(QStringLiteral("actNy"))) {
        ny->setStatusTip(txt::ActNy());
        ny->setToolTip(txt::ActNy());
        connect(ny, &QAction::triggered, this, &TfrmKvist::actNyExecute);
    }
    connect(findChild<QAction*>(QStringLiteral("actSlet")), &QAction::triggered, this,
            &TfrmKvist::actSletExecute);
    connect(findChild<QAction*>(QStringLiteral("actEgenskaberGen")), &QAction::triggered, this,
            [this] { VisEgenskaber(0); });
    connect(findChild<QAction*>(QStringLiteral("actOpdater")), &QAction::triggered, this,
            [this] { udfoer(TFaellesHandling::Opdater); });
    connect(findChild<QAction*>(QStringLiteral("actKontokort")), &QAction::triggered, this,
            [this] { udfoer(TFaellesHandling::Kontokort); });
    connect(findChild<QAction*>(QStringLiteral("actUdskriv")), &QAction::triggered, this, [this] {
        udfoer(TFaellesHandling::Udskriv);
        OpdaterHandlinger();
    });
    connect(actKopierTilNy, &QAction::triggered, this, &TfrmKvist::actKopierTilNyExecute);
    connect(actMarkerAlt, &QAction::triggered, this, &TfrmKvist::actMarkerAltClick);
    connect(actGemIFil, &QAction::triggered, this, &TfrmKvist::actGemIFilExecute);

    // The edit menu gets the page actions after "Egenskaber"; "Gem i fil..." goes under "Udskriv".
    if (auto* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"))) {
        const QList<QAction*> punkter = rediger->actions();
        QAction* foer = punkter.size() > 2 ? punkter.at(2) : nullptr;
        rediger->insertAction(foer, actKopierTilNy);
        rediger->insertSeparator(foer);
        rediger->insertAction(foer, actMarkerAlt);
    }
    if (auto* filer = findChild<QMenu*>(QStringLiteral("mnuFiler"))) {
        // "Ny" first: the shown page's new item (Ctrl+N), then the new documents.
        auto* ny = new QMenu(QStringLiteral("&Ny"), filer);
        ny->setObjectName(QStringLiteral("mnuNy"));
        ny->addAction(findChild<QAction*>(QStringLiteral("actNy")));
        ny->addSeparator();
        for (const char* nyt : {"actTilbud", "actSalgsFaktura", "actSalgsKreditnota", "actKoebsfaktura", "actKoebsKreditnota"})
            if (QAction* a = findChild<QAction*>(QString::fromLatin1(nyt))) ny->addAction(a);
        filer->insertMenu(filer->actions().value(0), ny);
        filer->insertSeparator(filer->actions().value(1));
    }
    if (auto* filer = findChild<QMenu*>(QStringLiteral("mnuFiler"))) {
        const QList<QAction*> punkter = filer->actions();
        const qsizetype i = punkter.indexOf(findChild<QAction*>(QStringLiteral("actUdskriv")));
        QAction* efter = i >= 0 && i + 1 < punkter.size() ? punkter.at(i + 1) : nullptr;
        filer->insertAction(efter, actGemIFil);
        filer->insertAction(efter, actIndstilPrinter);
        filer->insertAction(efter, actFont);
    }

    // The search-field dialog lives as long as the window, so its choices last for the run.
    m_soegeVilkaar = new TfrmSearchConstraints(this);

    // The focus and the pages' selections and journal move the rules; one recomputation per turn of
    // the event loop.
    QObject* k = &m_handlingsKontekst;
    connect(qApp, &QApplication::focusChanged, k, [this] { planlaegHandlinger(); });
    for (TSide* side : m_sider)
        connect(side, &TSide::handlingerAendret, k, [this] { planlaegHandlinger(); });
}

void TfrmKvist::opretSoegeVilkaarKnap() {
    auto* knap = new QToolButton(panTopFind);
    knap->setObjectName(QStringLiteral("BtnSearchConstraints"));
    knap->setText(QStringLiteral("Vilkår"));
    knap->setToolTip(txt::VilkaarTilSoegning());
    knap->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (auto* raekke = qobject_cast<QHBoxLayout*>(panTopFind->layout())) raekke->addWidget(knap);
    connect(knap, &QToolButton::clicked, this, [this] { m_soegeVilkaar->VisForSide(m_aktivSide); });
}

void TfrmKvist::planlaegHandlinger() {
    if (m_handlingerPlanlagt) return;
    m_handlingerPlanlagt = true;
    QTimer::singleShot(0, this, [this] {
        m_handlingerPlanlagt = false;
        OpdaterHandlinger();
    });
}

TProgramTilstand TfrmKvist::ProgramTilstand() const {
    TProgramTilstand t;
    t.RegnskabAabent = m_regnskab.Aaben;
    t.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    t.RegnskabAfsluttet = m_regnskab.Tilstand.RegnskabAfsluttet;
    t.ForrigeAarIkkeAfsluttet = m_regnskab.Tilstand.ForrigeAarIkkeAfsluttet;
    t.NytAarTilknyttet = m_regnskab.Tilstand.NytAarTilknyttet;
    t.NytAarMangler = m_regnskab.Tilstand.NytAarMangler;
    t.Webshop = m_regnskab.Aaben && m_regnskab.Egenskaber.Webshop;
    t.KalenderVist = m_frmKal && m_frmKal->isVisible();
    return t;
}

void TfrmKvist::OpdaterHandlinger() {
    if (m_opdatererHandlinger) return;
    m_opdatererHandlinger = true;
    const TProgramTilstand tilstand = ProgramTilstand();
    // The pages' own actions the rules do not name ("Bilagsnummerserier").
    for (TSide* denne : m_sider)
        denne->OpdaterEgneHandlinger(tilstand, denne == AktuelSide());
    const THandlingsResultat res = BeregnHandlinger(tilstand, m_sideRegler, m_aktivSide);

    // A name that more than one page gives its own action ("actLinje" on the journal and the chart)
    // means the action of the page shown.
    QHash<QString, QObject*> objekter;
    if (TSide* vist = AktuelSide())
        for (QAction* a : vist->Handlinger())
            if (!a->objectName().isEmpty()) objekter.insert(a->objectName(), a);
    for (QObject* o : findChildren<QObject*>()) {
        const QString navn = o->objectName();
        if (!navn.isEmpty() && !objekter.contains(navn) && !iEgetVindue(o, this)) objekter.insert(navn, o);
    }
    // The pages' own actions have their work; the shared ones have it where the page shown does.
    QHash<QString, bool> virker;
    for (const TSide* side : m_sider)
        for (const QAction* a : side->Handlinger())
            virker.insert(a->objectName(), true);
    virker.insert(QStringLiteral("actAfstem"), true); // the journal's reconciliation panel
    virker.insert(QStringLiteral("actSkjulFejl"), true);
    // The details and list views are kept per list page and work where the page has its list.
    if (AktuelSide()->HarListevisning()) {
        virker.insert(QStringLiteral("actDetaljer"), true);
        virker.insert(QStringLiteral("actOversigt"), true);
    }
    // A view choice works where its panel is.
    for (const QString& navn : VisningerMedPanel()) virker.insert(navn, true);
    for (const char* aarsafslutning : {"actCreateAccountNextYear", "actAfslutRegnskab"})
        virker.insert(QString::fromLatin1(aarsafslutning), true);
    // The linked years' commands of the File menu.
    virker.insert(QStringLiteral("actUpdateAccountNextYear"), true);
    virker.insert(QStringLiteral("actEfterposter"), true);
    // The imports whose dialog is there (frm_kvist_import.cpp).
    virker.insert(QStringLiteral("actImportKladde"), true);
    virker.insert(QStringLiteral("actImportKontoplan"), true);
    virker.insert(QStringLiteral("actImportKartotek"), true);
    // The layout designers (frm_kvist_designer.cpp).
    virker.insert(QStringLiteral("actDesigner"), true);
    virker.insert(QStringLiteral("actEtiketDesigner"), true);
    virker.insert(QStringLiteral("actImportVarer"), true);
    virker.insert(QStringLiteral("actImportFaktura"), true);
    // "Send data..." and the webshop's commands (frm_kvist_webshop.cpp).
    for (const char* navn : {"actSendData", "actGetOrderWebshop", "actSendDataToWebshop"})
        virker.insert(QString::fromLatin1(navn), true);
    // The postings window's launchers (frm_kvist_poster.cpp).
    for (const char* poster : {"actPosteringsjournal", "actDebKredJournal", "actSoeg"})
        virker.insert(QString::fromLatin1(poster), true);
    // Document output on the documents and card pages.
    for (const QString& navn : UdskriftHandlinger()) virker.insert(navn, true);
    for (const QString& navn : ListeudskriftHandlinger()) virker.insert(navn, true);
    for (const QString& navn : RapportHandlinger()) virker.insert(navn, true);
    // The card's statement and the marked cards' account cards (frm_kvist_debkred.cpp).
    for (const char* konto : {"actKontoudtog", "actPrintKontokortKartotekSelection"})
        virker.insert(QString::fromLatin1(konto), true);
    // The payment file and debt collection (frm_kvist_betaling.cpp).
    // The activity list of the card or case shown, also picking activities for an order
    // (frm_kvist_aktiviteter.cpp).
    virker.insert(QStringLiteral("actAktiviteter"), true);
    virker.insert(QStringLiteral("actOverfoerAktTilOrdre2"), true);
    virker.insert(QStringLiteral("actEBetaling"), true);
    virker.insert(QStringLiteral("actInkasso"), true);
    // E-invoices of the marked documents (frm_kvist_ebilag.cpp).
    virker.insert(QStringLiteral("actEBilag"), true);
    for (const QString& navn : EtiketOgEksportHandlinger()) virker.insert(navn, true);
    for (const QString& navn : EmailHandlinger()) virker.insert(navn, true);
    // The new-document actions open the document editor (frm_kvist_faktura.cpp).
    for (const char* nyt : {"actTilbud", "actSalgsFaktura", "actSalgsKreditnota", "actKoebsfaktura", "actKoebsKreditnota"})
        virker.insert(QString::fromLatin1(nyt), true);
    QHash<QString, TFaellesHandling> faelles;
    for (const FaellesHandling& f : kFaellesHandlinger)
        faelles.insert(QString::fromLatin1(f.navn), f.handling);

    for (auto it = res.Regler.cbegin(); it != res.Regler.cend(); ++it) {
        QObject* o = objekter.value(it.key());
        if (!o) continue;
        QAction* a = qobject_cast<QAction*>(o);
        if (auto* menu = qobject_cast<QMenu*>(o)) a = menu->menuAction();
        if (it->Synlig) {
            if (a)
                a->setVisible(*it->Synlig);
            else if (auto* w = qobject_cast<QWidget*>(o))
                w->setVisible(*it->Synlig);
        }
        if (!a) continue;
        if (faelles.contains(it.key())) {
            const bool regel = it->Aktiv.value_or(tilstand.RegnskabAabent);
            a->setEnabled(regel && kanUdfoere(faelles.value(it.key())));
        } else if (virker.contains(it.key())) {
            a->setEnabled(it->Aktiv.value_or(tilstand.RegnskabAabent));
        } else {
            a->setEnabled(false);
        }
    }

    // An action more than one page has of its own ("actOmdoeb" renames a group of items, of cases
    // or an activity type) belongs to the page shown: the other pages' copies are hidden and
    // disabled, so its key has one action and it never works on a page the user does not see.
    QHash<QString, int> sider;
    for (const TSide* side : m_sider)
        for (const QAction* a : side->Handlinger())
            if (!a->objectName().isEmpty()) ++sider[a->objectName()];
    for (TSide* side : m_sider) {
        if (side == AktuelSide()) continue;
        for (QAction* a : side->Handlinger())
            if (sider.value(a->objectName()) > 1) {
                a->setEnabled(false);
                a->setVisible(false);
            }
    }

    // Without a set the rules leave nothing enabled; a page's refresh that needs none still works.
    if (!tilstand.RegnskabAabent)
        if (QAction* opdater = findChild<QAction*>(QStringLiteral("actOpdater")))
            opdater->setEnabled(kanUdfoere(TFaellesHandling::Opdater));

    // The shared actions the rules do not name, and the set's own commands.
    if (QAction* ny = findChild<QAction*>(QStringLiteral("actNy")))
        ny->setEnabled(kanUdfoere(TFaellesHandling::Ny));
    if (QAction* a = findChild<QAction*>(QStringLiteral("actEgenskaber"))) a->setEnabled(m_regnskab.Aaben);
    // The file menu's "Ny" opens while one of its entries works.
    if (auto* nyMenu = findChild<QMenu*>(QStringLiteral("mnuNy"))) {
        bool aktiv = false;
        for (const QAction* a : nyMenu->actions())
            aktiv = aktiv || (!a->isSeparator() && a->isEnabled());
        nyMenu->menuAction()->setEnabled(aktiv);
    }
    for (const char* backup : {"actOpretBU", "actOpretBUEmail"})
        if (QAction* a = findChild<QAction*>(QLatin1String(backup))) a->setEnabled(m_regnskab.Aaben);
    if (QAction* a = findChild<QAction*>(QStringLiteral("actGem")))
        a->setEnabled(m_regnskab.Aaben && m_regnskab.Kladde.Aendret());

    for (auto it = res.Tekster.cbegin(); it != res.Tekster.cend(); ++it) {
        if (QAction* a = qobject_cast<QAction*>(objekter.value(it.key()))) {
            // A shown menu has given the entry an access key; the same caption keeps it.
            if (UdenAdgangstast(a->text()) != it.value()) a->setText(it.value());
            if (it.key() != QLatin1String("actVaelg")) {
                a->setStatusTip(it.value());
                a->setToolTip(it.value());
            }
        }
    }
    // A sub-menu of commands none of which works yet is greyed itself.
    if (auto* importer = findChild<QMenu*>(QStringLiteral("mnuImport"))) {
        bool noget = false;
        for (const QAction* a : importer->actions())
            noget = noget || (a->isEnabled() && a->isVisible());
        importer->menuAction()->setEnabled(noget);
    }
    if (QAction* omdoeb = qobject_cast<QAction*>(objekter.value(QStringLiteral("actOmdoeb"))))
        omdoeb->setShortcut(res.OmdoebF2 && omdoeb->isEnabled() ? QKeySequence(Qt::Key_F2) : QKeySequence());
    m_opdatererHandlinger = false;
}

bool TfrmKvist::kanUdfoere(TFaellesHandling h) const {
    const TSide* side = AktuelSide();
    return (m_regnskab.Aaben || !side->KraeverRegnskab(h)) && side->Kan(h);
}

void TfrmKvist::udfoer(TFaellesHandling h) {
    if (!kanUdfoere(h)) return;
    // A refresh may read a whole set's files.
    std::optional<Timeglas> timeglas;
    if (h == TFaellesHandling::Opdater || h == TFaellesHandling::Kontokort) timeglas.emplace();
    AktuelSide()->Udfoer(h);
}

void TfrmKvist::FokuserListeTop(QAbstractItemView* liste, bool vaelg) {
    if (!liste || !liste->model() || liste->model()->rowCount(liste->rootIndex()) == 0) return;
    if (liste->currentIndex().isValid()) return;
    QModelIndex top = liste->indexAt(QPoint(1, 1));
    if (!top.isValid()) top = liste->model()->index(0, 0, liste->rootIndex());
    top = top.siblingAtColumn(0);
    const auto flag = vaelg ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                            : QItemSelectionModel::NoUpdate;
    liste->selectionModel()->setCurrentIndex(top, flag);
}

namespace {

// The first index below parent, in tree order, whose text is tekst.
QModelIndex findKnude(const QAbstractItemModel* m, const QModelIndex& parent, const QString& tekst) {
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (i.data().toString() == tekst) return i;
        if (const QModelIndex under = findKnude(m, i, tekst); under.isValid()) return under;
    }
    return {};
}

} // namespace

void TfrmKvist::VaelgKnude(const QString& tekst, QAbstractItemView* trae) {
    if (!trae || !trae->model()) return;
    const QAbstractItemModel* m = trae->model();
    QModelIndex knude = findKnude(m, trae->rootIndex(), tekst);
    if (!knude.isValid()) knude = m->index(0, 0, trae->rootIndex());
    if (!knude.isValid()) return;
    trae->selectionModel()->setCurrentIndex(knude,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    trae->scrollTo(knude);
}

void TfrmKvist::actNyExecute() {
    udfoer(TFaellesHandling::Ny);
    OpdaterHandlinger();
}

void TfrmKvist::actSletExecute() {
    udfoer(TFaellesHandling::Slet);
    OpdaterHandlinger();
}

void TfrmKvist::VisEgenskaber(int kopi) {
    udfoer(kopi == 1 ? TFaellesHandling::KopierTilNy : TFaellesHandling::Egenskaber);
}

void TfrmKvist::actKopierTilNyExecute() {
    udfoer(TFaellesHandling::KopierTilNy);
}

void TfrmKvist::actMarkerAltClick() {
    udfoer(TFaellesHandling::MarkerAlt);
}

void TfrmKvist::actGemIFilExecute() {
    udfoer(TFaellesHandling::GemIFil);
}

} // namespace kvist
