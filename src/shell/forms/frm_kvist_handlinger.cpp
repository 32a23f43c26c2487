// The main window's actions by page and selection, and the shared page actions (new, delete,
// properties, copy to new, select all, save to file) that do the current page's own version.

#include "shell/forms/frm_kvist.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "ledger/chart_fields.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_bilagsnr.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/chart_list.h"
#include "ledger/delete_account.h"
#include "platform/gui/list_view_helpers.h"
#include "sets/set_properties.h"
#include "shell/forms/frm_search_constraints.h"
#include "ledger/page_rules.h"
#include "shell/action_rules.h"
#include "shell/coming_page_rules.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// The shared actions whose work depends on the page.
enum SideHandling {
    shNy,
    shSlet,
    shEgenskaber,
    shKopierTilNy,
    shMarkerAlt,
    shGemIFil,
    shOpdater,
    AntalSideHandlinger
};

const char* const kSideHandlingNavne[AntalSideHandlinger] = {
    "actNy", "actSlet", "actEgenskaberGen", "actKopierTilNy", "actMarkerAlt", "actGemIFil", "actOpdater"};

// Actions with a handler of their own whose enabling the rules decide. An action the rules name but
// that is not here (nor a shared page action) is shown or hidden by the rules and stays disabled:
// its work is not in the program yet. Whoever wires such an action adds its name here.
const char* const kVirkendeHandlinger[] = {
    "actTjekKladde", "actBogfoer", "actIndsaetBilagsnr", "actOpdaterBilagsnr", "actVisAlleKontoNumre",
};

// The list of each list page (4 to 8) that "Marker alt" selects.
const char* const kSidelister[] = {"lwKartotek", "lwFaktura", "lwVarer", "lwSager", "lwAktivitet"};

// The Delete key in the chart list with exactly one row selected runs the shared delete.
class SletTast : public QObject {
public:
    SletTast(KontoplanListe* liste, std::function<void()> slet)
        : QObject(liste), m_liste(liste), m_slet(std::move(slet)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
            static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier &&
            m_liste->valgteRaekker().size() == 1) {
            m_slet();
            return true;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    KontoplanListe* m_liste;
    std::function<void()> m_slet;
};

} // namespace

void TfrmKvist::opretSideHandlinger() {
    QAction* actKopierTilNy = nyHandling("actKopierTilNy", QStringLiteral("Kopier til ny..."),
                                         QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    QAction* actMarkerAlt = nyHandling("actMarkerAlt", QStringLiteral("Marker alt"), QKeySequence::SelectAll);
    QAction* actGemIFil = nyHandling("actGemIFil", QStringLiteral("Gem i fil..."));
    if (QAction* ny = findChild<QAction*>(QStringLiteral("actNy"))) {
        ny->setStatusTip(txt::ActNy());
        ny->setToolTip(txt::ActNy());
        connect(ny, &QAction::triggered, this, &TfrmKvist::actNyExecute);
    }
    connect(findChild<QAction*>(QStringLiteral("actSlet")), &QAction::triggered, this,
            &TfrmKvist::actSletExecute);
    connect(findChild<QAction*>(QStringLiteral("actEgenskaberGen")), &QAction::triggered, this,
            [this] { VisEgenskaber(0); });
    connect(findChild<QAction*>(QStringLiteral("actOpdater")), &QAction::triggered, this, [this] {
        if (auto op = sideOperation(shOpdater, m_aktivSide)) op();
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
        const QList<QAction*> punkter = filer->actions();
        const qsizetype i = punkter.indexOf(findChild<QAction*>(QStringLiteral("actUdskriv")));
        filer->insertAction(i >= 0 && i + 1 < punkter.size() ? punkter.at(i + 1) : nullptr, actGemIFil);
    }

    m_kontoplanListe->installEventFilter(new SletTast(m_kontoplanListe, [this] { actSletExecute(); }));

    // The search-field dialog lives as long as the window, so its choices last for the run.
    m_soegeVilkaar = new TfrmSearchConstraints(this);

    // Focus, selection and the journal move the rules; one recomputation per turn of the event loop.
    QObject* k = &m_handlingsKontekst;
    connect(qApp, &QApplication::focusChanged, k, [this] { planlaegHandlinger(); });
    connect(m_kontoplanListe->selectionModel(), &QItemSelectionModel::selectionChanged, k,
            [this] { planlaegHandlinger(); });
    connect(&m_kladde, &TKladde::aendretChanged, k, [this] { planlaegHandlinger(); });
    // The journal's current cell and its amounts.
    connect(m_frmKladde->Grid()->selectionModel(), &QItemSelectionModel::currentChanged, k,
            [this] { planlaegHandlinger(); });
    connect(&m_kladde.Celler(), &TGridCells::cellChanged, k, [this] { planlaegHandlinger(); });
    connect(&m_kladde, &TKladde::kladdeSkiftet, k, [this] { planlaegHandlinger(); });
}

void TfrmKvist::opretSoegeVilkaarKnap() {
    auto* knap = new QToolButton(panTopFind);
    knap->setObjectName(QStringLiteral("BtnSearchConstraints"));
    knap->setText(QStringLiteral("Vilkår"));
    knap->setToolTip(QStringLiteral("Vilkår til søgning"));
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
    const Globals& g = globals();
    TProgramTilstand t;
    t.RegnskabAabent = m_regnskabAabent;
    t.IngenMoms = g.IngenMoms;
    t.RegnskabAfsluttet = g.RegnskabAfsluttet;
    t.ForrigeAarIkkeAfsluttet = g.ForrigeAarIkkeAfsluttet;
    t.NytAarTilknyttet = g.NytAarTilknyttet;
    t.NytAarMangler = g.NytAarMangler;
    t.Webshop = m_regnskabAabent && egenskaber().Webshop;
    return t;
}

std::vector<TSideRegler> TfrmKvist::sideRegler() const {
    std::vector<TSideRegler> sider(AntalSider);
    sider[0] = [](const TProgramTilstand& p, bool vist, TRegler& r) { GlimtvissideRegler(p, vist, r); };
    sider[1] = [this](const TProgramTilstand& p, bool vist, TRegler& r) {
        TKladdesideTilstand t;
        const KladdeKolonner& kol = m_kladde.Kol();
        t.KolAfstem = kol.Afstem;
        t.KolDebet = kol.Debet;
        t.KolKredit = kol.Kredit;
        t.KolKonto = kol.Konto;
        t.KolMoms = kol.Moms;
        t.Bogfoeringsmaade = m_kladde.Bogfoeringsmaade();
        if (TImpStringgrid* grid = m_frmKladde->Grid()) {
            t.KladdeKolonne = grid->Col();
            const int raekke = grid->Row();
            if (raekke >= 1 && raekke <= m_kladde.AntalLinjer()) {
                t.DebetCelle = m_kladde.Celle(kol.Debet, raekke);
                t.KreditCelle = m_kladde.Celle(kol.Kredit, raekke);
            }
        }
        t.StandardKladde = m_frmKladde->KladdeValg()->currentText() == QLatin1String("Standard");
        t.FejlpanelVist = !m_frmKladde->FejlPanel()->isHidden();
        if (m_regnskabAabent && findChild<QAction*>(QStringLiteral("actSidsteKladde")))
            t.SidsteKladdeFindes = FilFindesIMappe(m_kladde.RegnskabsMappe, QStringLiteral("kladde.BAK"));
        KladdesideRegler(p, vist, t, r);
    };
    sider[2] = [this](const TProgramTilstand& p, bool vist, TRegler& r) {
        TKontoplansideTilstand t;
        const QList<int> konti = m_kontoplanListe->valgteRaekker();
        t.ValgteKonti = int(konti.size());
        if (konti.size() == 1 && konti.first() >= 0 && konti.first() < m_kontoplan.antal())
            t.ValgtKontotype = m_kontoplan.raekke(konti.first()).sub[kkType];
        KontoplansideRegler(p, vist, t, r);
    };
    sider[3] = [](const TProgramTilstand& p, bool vist, TRegler& r) { OverbliksideRegler(p, vist, {}, r); };
    sider[4] = [](const TProgramTilstand& p, bool vist, TRegler& r) { KartoteksideRegler(p, vist, {}, r); };
    sider[5] = [](const TProgramTilstand& p, bool vist, TRegler& r) { BilagssideRegler(p, vist, {}, r); };
    sider[6] = [](const TProgramTilstand& p, bool vist, TRegler& r) { VaresideRegler(p, vist, {}, r); };
    sider[7] = [](const TProgramTilstand& p, bool vist, TRegler& r) { SagssideRegler(p, vist, {}, r); };
    sider[8] = [](const TProgramTilstand& p, bool vist, TRegler& r) { AktivitetssideRegler(p, vist, {}, r); };
    sider[9] = [](const TProgramTilstand& p, bool vist, TRegler& r) { BudgetsideRegler(p, vist, r); };
    return sider;
}

void TfrmKvist::OpdaterHandlinger() {
    if (m_opdatererHandlinger) return;
    m_opdatererHandlinger = true;
    const TProgramTilstand tilstand = ProgramTilstand();
    // The voucher-number actions the rules do not name ("Bilagsnummerserier").
    OpdaterBilagsnrHandlinger(this, m_regnskabAabent, m_aktivSide == 1);
    const THandlingsResultat res = BeregnHandlinger(tilstand, sideRegler(), m_aktivSide);

    QHash<QString, QObject*> objekter;
    for (QObject* o : findChildren<QObject*>()) {
        const QString navn = o->objectName();
        if (!navn.isEmpty() && !objekter.contains(navn)) objekter.insert(navn, o);
    }
    QHash<QString, bool> virker;
    for (const char* navn : kVirkendeHandlinger)
        virker.insert(QString::fromLatin1(navn), true);
    QHash<QString, int> sideHandling;
    for (int h = 0; h < AntalSideHandlinger; ++h)
        sideHandling.insert(QString::fromLatin1(kSideHandlingNavne[h]), h);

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
        if (sideHandling.contains(it.key())) {
            const bool regel = it->Aktiv.value_or(tilstand.RegnskabAabent);
            a->setEnabled(regel && bool(sideOperation(sideHandling.value(it.key()), m_aktivSide)));
        } else if (virker.contains(it.key())) {
            a->setEnabled(it->Aktiv.value_or(tilstand.RegnskabAabent));
        } else {
            a->setEnabled(false);
        }
    }

    // The shared actions the rules do not name, and the set's own commands.
    if (QAction* ny = findChild<QAction*>(QStringLiteral("actNy")))
        ny->setEnabled(tilstand.RegnskabAabent && bool(sideOperation(shNy, m_aktivSide)));
    if (QAction* a = findChild<QAction*>(QStringLiteral("actEgenskaber"))) a->setEnabled(m_regnskabAabent);
    if (QAction* a = findChild<QAction*>(QStringLiteral("actGem")))
        a->setEnabled(m_regnskabAabent && m_kladde.Aendret());

    for (auto it = res.Tekster.cbegin(); it != res.Tekster.cend(); ++it) {
        if (QAction* a = qobject_cast<QAction*>(objekter.value(it.key()))) {
            a->setText(it.value());
            if (it.key() != QLatin1String("actVaelg")) {
                a->setStatusTip(it.value());
                a->setToolTip(it.value());
            }
        }
    }
    if (QAction* omdoeb = qobject_cast<QAction*>(objekter.value(QStringLiteral("actOmdoeb"))))
        omdoeb->setShortcut(res.OmdoebF2 && omdoeb->isEnabled() ? QKeySequence(Qt::Key_F2) : QKeySequence());
    m_opdatererHandlinger = false;
}

std::function<void()> TfrmKvist::sideOperation(int handling, int side) {
    if (!m_regnskabAabent) return {};
    switch (handling) {
    case shNy:
        if (side == 1)
            return [this] {
                m_frmKladde->AfslutKladdecelle();
                try {
                    if (!m_kladde.NyKladde()) return;
                } catch (const AbortError&) {
                    return;
                } catch (const KvistError& e) {
                    VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
                    return;
                }
                m_frmKladde->OpdaterKladdeValg();
                m_frmKladde->Grid()->FocusCell(1, 1);
                m_frmKladde->Grid()->viewport()->update();
                OpdaterSidetitel();
                OpdaterStatuslinje();
            };
        return {};
    case shSlet:
        if (side == 1)
            return [this] {
                if (m_frmKladde->SletKladdelinje()) OpdaterStatuslinje();
            };
        if (side == 2 && m_kontoplanListe->valgteRaekker().size() == 1) return [this] { sletKonto(); };
        return {};
    case shOpdater:
        // The balances into the chart file, then the chart again (the selection stays).
        if (side == 2)
            return [this] {
                Timeglas timeglas;
                try {
                    m_kontoplanListe->genindlaesKontoplan(m_kladde.RegnskabsMappe, egenskaber().Slut);
                } catch (const KvistError& e) {
                    VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
                }
                OpdaterStatuslinje();
            };
        return {};
    case shMarkerAlt:
        if (side >= 4 && side <= 8) {
            auto* liste =
                Sidepanel(side)->findChild<QAbstractItemView*>(QString::fromLatin1(kSidelister[side - 4]));
            if (liste) return [liste] { MarkerAlle(liste); };
        }
        return {};
    default:
        // Properties, copy to new and save to file belong to the account editor, the documents,
        // items, cases and activities, the overview and the report window.
        return {};
    }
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

// The selected account of the chart page (SletKonto): refused while it has postings or a role in
// the set's properties, else after the question; blank lines and page breaks go without one.
void TfrmKvist::sletKonto() {
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    if (valgt.size() != 1 || valgt.first() < 0 || valgt.first() >= m_kontoplan.antal()) return;
    const int raekke = valgt.first();
    const TKontoplanRaekke r = m_kontoplan.raekke(raekke);
    qint64 nr = 0;
    if (TryStrToInt64(r.caption.trimmed(), nr)) {
        const QString navn = r.sub[kkNavn];
        const QString afvisning = SletKontoAfvisning(m_kladde.RegnskabsMappe, nr, navn, egenskaber());
        if (!afvisning.isEmpty()) {
            VisBesked(afvisning, QStringLiteral("Information"), MB_OK | MB_ICONWARNING);
            return;
        }
        if (VisBesked(SletKontoSpoergsmaal(nr, navn), QStringLiteral("Bekræft sletning"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    try {
        Timeglas timeglas;
        // The list follows the file: a line already gone from the file leaves it as it is.
        FjernKontoplanlinje(m_kladde.RegnskabsMappe, r.caption);
        if (!r.sub[kkBudget].isEmpty())
            m_kontoplan.genindlaes(m_kladde.RegnskabsMappe, egenskaber().Slut);
        else
            m_kontoplan.indlaes(KontoplanFil(m_kladde.RegnskabsMappe));
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    if (m_kontoplan.antal() > 0) m_kontoplanListe->vaelgRaekke(std::min(raekke, m_kontoplan.antal() - 1));
    OpdaterStatuslinje();
}

void TfrmKvist::actNyExecute() {
    if (auto op = sideOperation(shNy, m_aktivSide)) op();
    OpdaterHandlinger();
}

void TfrmKvist::actSletExecute() {
    if (auto op = sideOperation(shSlet, m_aktivSide)) op();
    OpdaterHandlinger();
}

void TfrmKvist::VisEgenskaber(int kopi) {
    const SideHandling h = kopi == 1 ? shKopierTilNy : shEgenskaber;
    if (auto op = sideOperation(h, m_aktivSide)) op();
}

void TfrmKvist::actKopierTilNyExecute() {
    if (auto op = sideOperation(shKopierTilNy, m_aktivSide)) op();
}

void TfrmKvist::actMarkerAltClick() {
    if (auto op = sideOperation(shMarkerAlt, m_aktivSide)) op();
}

void TfrmKvist::actGemIFilExecute() {
    if (auto op = sideOperation(shGemIFil, m_aktivSide)) op();
}

} // namespace kvist
