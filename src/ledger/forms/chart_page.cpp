/*
 * Runs the chart page: clicks, keys, menu entries and the window's shared commands become work on
 * the chart file and the account dialog. An insertion or deletion reads the selected row, changes
 * the file, loads the chart again and selects a row. The signals infolinjeAendret and
 * handlingerAendret then tell listeners to bring the info line and the actions up to date. Work
 * outside the page, such as account cards and printing, goes through the callbacks in Kroge. Kan
 * answers whether a shared command is possible, and Udfoer carries it out.
 */
#include "ledger/forms/chart_page.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QFileInfo>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/account_editor.h"
#include "ledger/chart.h"
#include "ledger/chart_commands.h"
#include "ledger/chart_fields.h"
#include "ledger/delete_account.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/forms/frm_konto.h"
#include "ledger/lookups.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "sets/linked_years.h"
#include <QLineEdit>
#include <QPushButton>
#include "ledger/journal.h"
#include "ledger/ledger_texts.h"
#include "ledger/page_help.h"
#include "ledger/page_info_line.h"
#include "ledger/page_rules.h"
#include "sets/set_properties.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/list_view_helpers.h"

namespace kvist {

namespace {

// The keys of the chart list with exactly one row selected: Delete deletes the account, Enter opens
// its account card, Insert puts a blank line above it (the list takes Insert before the window's
// shortcuts, where the journal's "Indsæt linje" has it too).
class ListeTaster : public QObject {
public:
    // The filter is a child of the list and goes with it, so the callbacks may refer to the page
    // that owns the list.
    ListeTaster(KontoplanListe* liste, std::function<void()> slet, std::function<void()> kontokort,
                std::function<void()> linje)
        : QObject(liste), m_liste(liste), m_slet(std::move(slet)), m_kontokort(std::move(kontokort)),
          m_linje(std::move(linje)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        // Qt sends ShortcutOverride before it looks for a shortcut. Accepting it for Insert makes
        // the key come back as a plain KeyPress, which then runs m_linje; the other keys pass on
        // to the ordinary handling at this stage.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier && m_liste->valgteRaekker().size() == 1) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (e->type() == QEvent::ShortcutOverride) {
                if (key != Qt::Key_Insert) return QObject::eventFilter(obj, e);
                e->accept();
                return true;
            }
            if (key == Qt::Key_Delete) {
                m_slet();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_kontokort();
                return true;
            }
            if (key == Qt::Key_Insert) {
                m_linje();
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    KontoplanListe* m_liste;
    std::function<void()> m_slet;
    std::function<void()> m_kontokort;
    std::function<void()> m_linje;
};

// The menu key and Shift+F10 open the list's menu at its current row.
class MenuTast : public QObject {
public:
    MenuTast(QAbstractItemView* liste, std::function<void(QPoint)> aabn)
        : QObject(liste), m_liste(liste), m_aabn(std::move(aabn)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Menu || (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier)) {
                const QModelIndex i = m_liste->currentIndex();
                // In viewport coordinates, as AabnMenu expects; without a current row the menu
                // opens at the list's top left corner.
                m_aabn(i.isValid() ? m_liste->visualRect(i).center() : QPoint(0, 0));
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QAbstractItemView* m_liste;
    std::function<void(QPoint)> m_aabn;
};

} // namespace

TKontoplanside::TKontoplanside(Kontoplan& kontoplan, const TKladde& kladde, RegnskabsEgenskaber& egenskaber,
                               const RegnskabsTilstand& tilstand, QWidget* parent)
    : TSide(parent), m_kontoplan(kontoplan), m_kladde(kladde), m_egenskaber(egenskaber), m_tilstand(tilstand) {
    setObjectName(QStringLiteral("panKontoplan"));
    auto* kontoplanLayout = new QVBoxLayout(this);
    kontoplanLayout->setContentsMargins(0, 0, 0, 0);
    m_kontoplanListe = new KontoplanListe(m_kontoplan, this);
    kontoplanLayout->addWidget(m_kontoplanListe);
    m_actVisAlleKontoNumre = lavVisAlleKontoNumreHandling(m_kontoplan, this);
    // Makes an action that sits on the list as well, and emits handlingerAendret after each run,
    // so the rules follow what the command changed.
    const auto handling = [this](const char* navn, const QString& tekst, std::function<void()> udfoer) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        connect(a, &QAction::triggered, this, [this, udfoer = std::move(udfoer)] {
            udfoer();
            emit handlingerAendret();
        });
        m_kontoplanListe->addAction(a);
        return a;
    };
    m_actNyKonto = handling("actNyKonto", QStringLiteral("Ny konto..."), [this] { OpretKonto(true); });
    m_actLinje = handling("actLinje", txt::IndsaetLinje(), [this] { IndsaetKontoplanlinje(false); });
    m_actPermSideskift = handling("actPermSideskift", QStringLiteral("Indsæt permanent sideskift"),
                                  [this] { IndsaetKontoplanlinje(true); });
    m_popKontoplan = new QMenu(this);
    m_popKontoplan->setObjectName(QStringLiteral("popKontoplan"));
    const auto menupunkt = [this](const char* navn, const QString& tekst, std::function<void()> udfoer) {
        QAction* a = m_popKontoplan->addAction(tekst);
        a->setObjectName(QString::fromLatin1(navn));
        connect(a, &QAction::triggered, this, [this, udfoer = std::move(udfoer)] {
            udfoer();
            emit handlingerAendret();
        });
        return a;
    };
    // With a selected row: the entries for it.
    m_popKontokort = menupunkt("popKontokort", QStringLiteral("Kontokort"), [this] { VisKontokort(); });
    m_popEgenskaber = menupunkt("popEgenskaber", QStringLiteral("Egenskaber..."), [this] { OpretKonto(false); });
    m_popSlet = menupunkt("popSlet", QStringLiteral("Slet"), [this] { sletKonto(); });
    m_popKontoplan->addAction(m_actLinje);
    m_popKontoplan->addAction(m_actPermSideskift);
    m_popKontoplan->addAction(m_actNyKonto);
    // The six entries so far are the ones for a selection. AabnMenu hands this count to
    // VisMenupunkter, so a new entry for a selected row has to be added above this line.
    m_popValgtAntal = static_cast<int>(m_popKontoplan->actions().size());
    // Without one.
    menupunkt("popNyKonto", QStringLiteral("Ny konto..."), [this] { OpretKonto(true); });
    m_popKontoplan->addAction(m_actVisAlleKontoNumre);
    // With a selection or without: the printout of a range of cards.
    m_popKontokortFraTil = menupunkt("popKontokortFraTil", QStringLiteral("Udskriv kontokort fra/til..."), [this] {
        Kroge.UdskrivKontokortSerie();
    });
    m_kontoplanListe->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_kontoplanListe, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click on a row outside the selection selects that row first.
        const QModelIndex under = m_kontoplanListe->indexAt(pos);
        // A click inside the selection keeps it, so opening the menu over several selected rows
        // does not reduce them to one.
        if (under.isValid() && !m_kontoplanListe->selectionModel()->isSelected(under))
            m_kontoplanListe->setCurrentIndex(under);
        AabnMenu(pos);
    });
    // Qt runs event filters in reverse order of installation, so ListeTaster below sees each key
    // before this one.
    m_kontoplanListe->installEventFilter(new MenuTast(m_kontoplanListe, [this](QPoint p) { AabnMenu(p); }));
    m_kontoplanListe->header()->setSectionsClickable(true);
    connect(m_kontoplanListe->header(), &QHeaderView::sectionClicked, this, &TKontoplanside::SorterEfterKolonne);
    // The account picker's "Ny..." makes the account here.
    m_forrigeOpretKonto = SaetOpretKonto([this](QWidget* p) { return OpretKonto(true, p); });
    // These callbacks go round the QActions, so the two that change the chart emit
    // handlingerAendret themselves.
    m_kontoplanListe->installEventFilter(new ListeTaster(
        m_kontoplanListe,
        [this] {
            sletKonto();
            emit handlingerAendret();
        },
        [this] { VisKontokort(); },
        [this] {
            IndsaetKontoplanlinje(false);
            emit handlingerAendret();
        }));
    connect(m_kontoplanListe, &QAbstractItemView::doubleClicked, this, [this] { VisKontokort(); });
    // The selected account's figures, and the rules that follow the selection.
    // A click makes the row current before it selects it: the info line follows both.
    connect(m_kontoplanListe->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TSide::infolinjeAendret);
    connect(m_kontoplanListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSide::infolinjeAendret);
    connect(m_kontoplanListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSide::handlingerAendret);
}

TKontoplanside::~TKontoplanside() {
    // Puts back the handler that was there before the constructor set its own; that one refers to
    // this page and must not outlive it.
    SaetOpretKonto(std::move(m_forrigeOpretKonto));
}

BeskedSvarer& TKontoplanside::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

void TKontoplanside::vaelgKonto(const QString& caption) {
    // Compares the caption as text and takes the first match; without one the selection stays as
    // it is.
    for (int i = 0; i < m_kontoplan.antal(); ++i)
        if (m_kontoplan.raekke(i).caption == caption) {
            m_kontoplanListe->vaelgRaekke(i);
            m_kontoplanListe->setFocus();
            return;
        }
}

// With opret a new account is made and the selection does not matter; without it the one selected
// row is edited. The result is true only when the dialog was accepted.
bool TKontoplanside::OpretKonto(bool opret, QWidget* parent) {
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    if (!opret && (valgt.size() != 1 || valgt.first() >= m_kontoplan.antal())) return false;
    if (!OpretKontoAdvarsler(m_tilstand, opret, svarer())) return false;
    // Called from the account picker, the dialog gets the picker's widget as parent, otherwise the
    // page's own window.
    TfrmKonto dlg(m_kontoplan, m_egenskaber, m_tilstand, m_kladde.RegnskabsMappe, m_egenskaber.Slut, opret,
                  parent ? parent : window());
    if (m_svarer) dlg.SaetSvarer(*m_svarer);
    // A missing next year: the account can be looked at, not changed.
    if (m_tilstand.NytAarMangler) dlg.btnOK->setEnabled(false);
    if (!opret) {
        const TKontoplanRaekke r = m_kontoplan.raekke(valgt.first());
        qint64 nr = 0;
        const bool harPoster =
            TryStrToInt64(r.caption.trimmed(), nr) && KontoHarPoster(m_kladde.RegnskabsMappe, nr);
        // An empty balance counts as zero; the flag passed on below also needs NytAarTilknyttet to
        // be false.
        const bool nulSaldo = r.sub[kkSaldo].isEmpty() || StrToInt64Lenient(r.sub[kkSaldo]) == 0;
        // Called for what it stores: it fills the two m_valgtKonto fields passed on below, and its
        // text is not used.
        Infolinje(); // the selected account's count and last posting
        dlg.FyldFraRaekke(r, harPoster, !m_tilstand.NytAarTilknyttet && nulSaldo, m_valgtKontoAntalPoster,
                          m_valgtKontoSidstePostering);
    }
    if (Kroge.FoerVisKonto) Kroge.FoerVisKonto(dlg); // only a test sets it
    // Read before the dialog runs, because the row at this index may be another account once the
    // chart has changed.
    const QString gammeltNr = opret ? QString() : m_kontoplan.raekke(valgt.first()).caption.trimmed();
    if (dlg.exec() != QDialog::Accepted) return false;
    // Taken through a number, so "01000" in the field is compared and looked up as "1000".
    const QString nr = QString::number(StrToInt64Lenient(dlg.txtKontoNr->text()));
    if (!opret && nr != gammeltNr) Kroge.KontonummerAendret(gammeltNr, nr);
    if (dlg.AfstemningskontiAendret()) emit afstemningskontiAendret();
    // Found by number and not by row, as a new or renumbered account may land elsewhere in the
    // list.
    vaelgKonto(nr);
    emit infolinjeAendret();
    emit handlingerAendret();
    return true;
}

void TKontoplanside::VisKontokort() {
    // A Drift or Status account only; blank lines, page breaks, Sum and Tekst rows have no card.
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    if (valgt.size() != 1 || valgt.first() < 0 || valgt.first() >= m_kontoplan.antal()) return;
    const TKontoplanRaekke& r = m_kontoplan.raekke(valgt.first());
    const int type = KontotypeIndeks(r.sub[kkType]);
    qint64 konto = 0;
    if ((type != 0 && type != 1) || !TryStrToInt64(r.caption.trimmed(), konto)) return;
    Kroge.AabnKontokort(konto);
}

// "Kontokort" from the window: the selected Drift or Status account's card, else the card with no
// account.
void TKontoplanside::visKontokortEllerTomt() {
    // Stays 0 when no such account is selected, and 0 asks for the empty card.
    qint64 konto = 0;
    if (m_kontoplanListe->erValgtKontoDriftStatus())
        TryStrToInt64(m_kontoplan.raekke(m_kontoplanListe->valgteRaekker().first()).caption.trimmed(), konto);
    Kroge.AabnKontokort(konto);
}

// Brings the entries up to date at each opening. This has to come before popup, which returns at
// once and does not wait for a choice.
void TKontoplanside::AabnMenu(const QPoint& pos) {
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    VisMenupunkter(m_popKontoplan, m_popValgtAntal, !valgt.isEmpty());
    // Set after VisMenupunkter, as this entry depends on its callback and not on the selection.
    m_popKontokortFraTil->setVisible(static_cast<bool>(Kroge.UdskrivKontokortSerie));
    m_popKontokort->setEnabled(m_kontoplanListe->erValgtKontoDriftStatus());
    m_popEgenskaber->setEnabled(Kan(TFaellesHandling::Egenskaber));
    m_popSlet->setEnabled(Kan(TFaellesHandling::Slet));
    m_actPermSideskift->setEnabled(!valgt.isEmpty());
    m_popKontoplan->popup(m_kontoplanListe->viewport()->mapToGlobal(pos));
}

void TKontoplanside::IndsaetKontoplanlinje(bool sideskift) {
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    if (valgt.isEmpty() || valgt.first() >= m_kontoplan.antal()) return;
    // The current row counts when it is part of the selection, else the topmost selected one: with
    // rows 3, 5 and 7 selected and 5 current, the line goes above row 5.
    const int raekke = m_kontoplanListe->currentIndex().isValid() &&
                               valgt.contains(m_kontoplanListe->currentIndex().row())
                           ? m_kontoplanListe->currentIndex().row()
                           : valgt.first();
    // Above the first row, 0 is the lower neighbour: before account 1000 the midpoint 500 is
    // whole, so the line gets 500,5.
    const QString forrige = raekke > 0 ? m_kontoplan.raekke(raekke - 1).caption : QStringLiteral("0");
    const QString nummer = MellemliggendeNummer(forrige, m_kontoplan.raekke(raekke).caption);
    try {
        // The namespace has to be written, as the member of the same name hides the free function.
        kvist::IndsaetKontoplanlinje(m_kladde.RegnskabsMappe, nummer, sideskift);
        // The line was added to the file alone, so the chart is loaded again to show it.
        m_kontoplan.indlaes(KontoplanFil(m_kladde.RegnskabsMappe));
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    vaelgKonto(nummer);
    emit infolinjeAendret();
}

void TKontoplanside::SorterEfterKolonne(int kolonne) {
    if (kolonne <= 0) return;
    // One direction serves the whole list and turns at each click, also when the click is on
    // another column.
    m_sorteringsRetning = m_sorteringsRetning == -1 ? 1 : -1;
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    // Kept as a caption, because the sort moves the rows.
    const QString husket = valgt.size() == 1 ? m_kontoplan.raekke(valgt.first()).caption : QString();
    const int retning = m_sorteringsRetning;
    m_kontoplan.sorter([kolonne, retning](const TKontoplanRaekke& a, const TKontoplanRaekke& b) {
        // With retning -1 the order turns round: 1000 against 2000 in column 1 gives -1, times -1
        // is 1, which is not below 0, so 2000 goes first. Equal rows give 0 in both directions, so
        // neither goes before the other, as a sort requires.
        return SammenlignKontoplanlinjer(a, b, kolonne) * retning < 0;
    });
    if (!husket.isEmpty()) vaelgKonto(husket);
}

QString TKontoplanside::Navn() const {
    return txt::SideKontoplan();
}

QString TKontoplanside::Titel() const {
    return txt::SideKontoplan();
}

// Besides giving the text it stores the account's posting count and last posting, which OpretKonto
// reads after calling it. A current row that is not selected counts as no account.
QString TKontoplanside::Infolinje() {
    const QModelIndex aktuel = m_kontoplanListe->currentIndex();
    const bool valgt =
        aktuel.isValid() && m_kontoplanListe->selectionModel()->isRowSelected(aktuel.row(), {});
    const KontoplanInfoResultat res = KontoplanInfolinje(
        valgt && aktuel.row() < m_kontoplan.antal() ? &m_kontoplan.raekke(aktuel.row()) : nullptr,
        m_kladde.RegnskabsMappe);
    m_valgtKontoAntalPoster = res.AntalPoster;
    m_valgtKontoSidstePostering = res.SidstePostering;
    return res.Tekst;
}

QString TKontoplanside::FeltHjaelp() const {
    return KontoplanFeltHjaelp();
}

void TKontoplanside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    TKontoplansideTilstand t;
    const QList<int> konti = m_kontoplanListe->valgteRaekker();
    t.ValgteKonti = int(konti.size());
    if (konti.size() == 1 && konti.first() >= 0 && konti.first() < m_kontoplan.antal())
        t.ValgtKontotype = m_kontoplan.raekke(konti.first()).sub[kkType];
    KontoplansideRegler(p, vist, t, r);
}

std::optional<QString> TKontoplanside::NyTip() const {
    return txt::NyKonto();
}

std::vector<TSideGenvej> TKontoplanside::Genveje() const {
    return {{"actImportKontoplan", "Ctrl+I"}, {"actNyLinje", "Ctrl+L"}};
}

// Slet and Egenskaber need exactly one selected row, Udskriv a callback and at least one row,
// Kontokort its callback. Opdater and Ny are always open, and other commands get false.
bool TKontoplanside::Kan(TFaellesHandling h) const {
    if (h == TFaellesHandling::Slet || h == TFaellesHandling::Egenskaber)
        return m_kontoplanListe->valgteRaekker().size() == 1;
    if (h == TFaellesHandling::Udskriv) return Kroge.Udskriv && m_kontoplanListe->kontoplanModel()->rowCount() > 0;
    if (h == TFaellesHandling::Kontokort) return static_cast<bool>(Kroge.AabnKontokort);
    return h == TFaellesHandling::Opdater || h == TFaellesHandling::Ny;
}

// Expects Kan to have said yes: the Udskriv callback is called here without a test, while
// sletKonto and OpretKonto check the selection again themselves.
void TKontoplanside::Udfoer(TFaellesHandling h) {
    if (h == TFaellesHandling::Kontokort)
        visKontokortEllerTomt();
    else if (h == TFaellesHandling::Slet)
        sletKonto();
    else if (h == TFaellesHandling::Opdater)
        opdaterSaldi();
    else if (h == TFaellesHandling::Ny)
        OpretKonto(true);
    else if (h == TFaellesHandling::Egenskaber)
        OpretKonto(false);
    else if (h == TFaellesHandling::Udskriv)
        Kroge.Udskriv();
}

void TKontoplanside::Vis() {
    m_kontoplanListe->setFocus();
}

// The balances into the chart file, then the chart again (the selection stays).
void TKontoplanside::opdaterSaldi() {
    Timeglas timeglas;
    try {
        m_kontoplanListe->genindlaesKontoplan(m_kladde.RegnskabsMappe, m_egenskaber.Slut);
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    emit infolinjeAendret();
}

// The selected account (SletKonto): refused while it has postings or a role in the set's
// properties, else after the question; blank lines and page breaks go without one.
void TKontoplanside::sletKonto() {
    const QList<int> valgt = m_kontoplanListe->valgteRaekker();
    if (valgt.size() != 1 || valgt.first() < 0 || valgt.first() >= m_kontoplan.antal()) return;
    const int raekke = valgt.first();
    // A copy, so the caption and the budget stay at hand whatever happens to the chart's rows
    // meanwhile.
    const TKontoplanRaekke r = m_kontoplan.raekke(raekke);
    qint64 nr = 0;
    // Only a whole number is treated as an account. Lines put in by IndsaetKontoplanlinje have a
    // fraction, such as 1005,5, so they skip both the refusal and the question.
    if (TryStrToInt64(r.caption.trimmed(), nr)) {
        const QString navn = r.sub[kkNavn];
        const QString afvisning = SletKontoAfvisning(m_kladde.RegnskabsMappe, nr, navn, m_egenskaber);
        if (!afvisning.isEmpty()) {
            svarer().Besked(afvisning, QStringLiteral("Information"), MB_OK | MB_ICONWARNING);
            return;
        }
        // No is the default button, and an answer other than IDYES leaves the account alone.
        if (svarer().Besked(SletKontoSpoergsmaal(nr, navn), txt::BekraeftSletning(),
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    }
    try {
        // Declared inside the try, so the hourglass is gone before the catch shows its message.
        Timeglas timeglas;
        // The list follows the file: a line already gone from the file leaves it as it is.
        FjernKontoplanlinje(m_kladde.RegnskabsMappe, r.caption);
        // An account with a budget figure takes the reload that also brings in balances as of
        // Slut; otherwise the chart file is just read again.
        if (!r.sub[kkBudget].isEmpty())
            m_kontoplan.genindlaes(m_kladde.RegnskabsMappe, m_egenskaber.Slut);
        else
            m_kontoplan.indlaes(KontoplanFil(m_kladde.RegnskabsMappe));
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // The row after the removed one has taken its index; when the last of 5 rows went, index 4
    // becomes 3. This runs after an error too, and an empty chart selects nothing.
    if (m_kontoplan.antal() > 0) m_kontoplanListe->vaelgRaekke(std::min(raekke, m_kontoplan.antal() - 1));
    emit infolinjeAendret();
}

} // namespace kvist
