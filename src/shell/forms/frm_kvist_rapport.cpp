// The main window's share of the report window: the open set's period, name and journal given to
// the report, the journal printouts by kind, the report dispatcher and the report menu, all read
// from the report kinds' declarations (reports/report_kinds.h).
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "cards_items/forms/card_page.h"
#include "cards_items/forms/item_page.h"
#include "documents/forms/documents_page.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "ledger/page_info_line.h"
#include "lifecycle/open_set.h"
#include "lifecycle/report_sources.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/aged_lists.h"
#include "reports/forms/eu_sales_list_window.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/frm_select_kartotek.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/report_dispatch.h"
#include "reports/report_dispatch_texts.h"
#include "reports/report_kinds.h"
#include "reports/report_texts.h"
#include "reports/report_window_texts.h"
#include "reports/vat_return.h"
#include "shell/forms/annual_accounts_hooks.h"
#include "shell/forms/frm_kvist.h"

namespace kvist {

namespace {
// Shared by the two places that fill the report window's help hook, so both ways of opening it
// lead to the same topic.
constexpr int kRapportHjaelpeEmne = 70;

} // namespace

// The journal and the settings are given by address and the names by lookups into the open set, so
// the source must not be used after the set is closed or this window is gone. The journal page
// must exist, as it is read without a test.
TKladdeKilde TfrmKvist::KladdeKilde() {
    TKladdeKilde k;
    k.Mappe = m_regnskab.Mappe();
    k.Kladde = &m_regnskab.Kladde;
    k.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    k.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    k.KontoNavn = [this](qint64 nr) { return KontoNavn(m_regnskab.Kontoplanen.kontoNavne(), nr); };
    k.KortNavn = [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); };
    // The reconciliation accounts are taken as they are now; the callback below lets the page
    // refresh its totals later.
    k.Afstemningskonti = m_kladdeside->Afstemningskonti();
    k.AfstemningstotalerOpdateret = [this] { m_kladdeside->OpdaterAfstemningstotaler(); };
    k.Indstillinger = &RegIni();
    return k;
}

// Shows a report that is already made whole. The period is overwritten with the open set's, but a
// name the report brings is kept. The three journal kinds get a fresh journal source even if
// Kladderapport has already given them one.
void TfrmKvist::VisRapport(TRapport rapport) {
    rapport.RegnskabStart = m_regnskab.Egenskaber.Start;
    rapport.RegnskabSlut = m_regnskab.Egenskaber.Slut;
    if (rapport.Regnskabsnavn.isEmpty()) rapport.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    if (rapport.Rapportart == ArtAlleKladder || rapport.Rapportart == ArtSidsteKladde ||
        rapport.Rapportart == ArtAabenKladde)
        rapport.Kladdekilde = KladdeKilde();
    // The namespace is written out because the plain name would find this class's own methods
    // instead of the free function.
    kvist::VisRapport(this, std::move(rapport), rapportKroge());
}

TRapportKroge TfrmKvist::rapportKroge() {
    // A report made whole (the journal printouts, a list) has help and the departments only: its
    // card selection, result account, cover page and hand-over belong to the kinds whose builder
    // sets them, and the window hides those commands without them.
    TRapportKroge kroge;
    kroge.Hjaelp = [this] { VisHjaelp(kRapportHjaelpeEmne); };
    kroge.Afdelinger = m_regnskab.Egenskaber.AfdelingsListe.lines();
    return kroge;
}

// Gives no report for a kind outside the three journal ones, or when the open journal fails its
// check. The name, period and source are filled in here too, because rapportKontekst hands this
// method to the report builders, which do not pass through VisRapport.
std::optional<TRapport> TfrmKvist::Kladderapport(int art) {
    TRapport r;
    r.Rapportart = art;
    switch (art) {
    case ArtAlleKladder:
        r.Rapporttitel = txt::AlleBogfoerteKladdeposteringer();
        break;
    case ArtSidsteKladde:
        r.Rapporttitel = txt::SidstBogfoerteKassekladde();
        break;
    case ArtAabenKladde:
        // A journal that fails its check shows its errors under the grid and no report.
        if (!m_frmKladde || !m_frmKladde->TjekKladde()) return std::nullopt;
        r.Rapporttitel = txt::Kassekladde();
        break;
    default:
        return std::nullopt;
    }
    r.Vinduestitel = r.Rapporttitel;
    r.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    r.RegnskabStart = m_regnskab.Egenskaber.Start;
    r.RegnskabSlut = m_regnskab.Egenskaber.Slut;
    r.Kladdekilde = KladdeKilde();
    return r;
}

void TfrmKvist::VisKladderapport(int art) {
    if (std::optional<TRapport> r = Kladderapport(art)) VisRapport(std::move(*r));
}

// Collects what a report builder may read. The set's lists are passed as addresses into
// m_regnskab, the page selections as they stand at this moment, and the costlier sources as
// callbacks run only when a builder asks. The context is therefore for immediate use and is made
// again for each call, not kept across a change of set.
TRapportKontekst TfrmKvist::rapportKontekst() {
    TRegnskab& r = m_regnskab;
    TRapportKontekst k;
    k.Mappe = r.Mappe();
    k.Regnskabsnavn = r.Navn();
    k.Basisvaluta = ProgrammetsBasisvaluta();
    k.Landekodefil = JoinPath(globals().ProgramMappe, QStringLiteral("landekoder.dat"));
    k.Egenskaber = &r.Egenskaber;
    k.Kontoplanen = &r.Kontoplanen;
    k.Salgsbilag = &r.Salgsbilag;
    k.Koebsbilag = &r.Koebsbilag;
    k.Bilagstekster = &r.Bilagstekster;
    k.KortListe = &r.Kort.KortListe;
    k.VisteKort = &r.Kort.VisteKort;
    k.Varer = &r.Varer;
    k.Indstillinger = &RegIni();
    k.Svarer = &AktivBeskedSvarer();
    // True only when the card page exists and is the page in front; the title and marked cards
    // below are taken even when another page is showing.
    k.Kartotekssiden = m_kartoteksside && AktuelSide() == m_kartoteksside;
    if (m_kartoteksside) {
        k.Kartotekstitel = m_kartoteksside->Titel();
        k.MarkeredeKort = m_kartoteksside->MarkeredeKortlinjer();
    }
    // Without an item page these four fields keep their defaults.
    if (m_vareside) {
        k.ValgteVarer = m_vareside->ValgteLinjer();
        k.AntalValgteVarer = m_vareside->Status().Valgte;
        // A tree position of 0 or below counts as all items: -1 and 0 give true, 1 gives false.
        k.AlleVarer = m_vareside->Status().TraePosition <= 0;
        k.Varegruppe = m_vareside->ValgtKnude();
    }
    k.ValgteKort = KortvalgKilde(this);
    // A temporary set of hooks, needed only because SaetKortvalgKrog fills a whole set; the card
    // function is taken out of it and the rest is dropped.
    TRapportKroge kortvalg;
    SaetKortvalgKrog(kortvalg, this, &r.Kort.KortListe);
    k.Kortvalg = kortvalg.Kartotek.funktion();
    k.KortvalgLukket = [this] { KortvalgRapportLukket(this); };
    // The one who answers messages is looked up at each call, whereas Svarer above is fixed when
    // the context is made.
    k.HentKurs = [this](const QString& valuta) { return m_valutaTjeneste.HentKurs(valuta, AktivBeskedSvarer()); };
    k.ResultatBalance = [this] {
        return ResultatBalanceKilde(m_regnskab, globals().DataMappe, &RegIni(), AktivBeskedSvarer());
    };
    k.Aarsregnskab = [this] { return AarsregnskabKilde(m_regnskab, globals().DataMappe, &RegIni()); };
    k.VaelgResultatkonto = ResultatkontoVaelger(r.Kontoplanen, r.Tilstand.IngenMoms, r.Mappe());
    k.Forside = RegnskabsforsideTegner(r, this);
    // The shared pointer is moved on, so the flag stays alive as long as the delivery holds it.
    k.EUUdlevering = [](std::shared_ptr<const bool> mangler) { return EUListeUdlevering(std::move(mangler)); };
    k.Kladderapport = [this](int art) { return Kladderapport(art); };
    k.Kontoplanrapport = [this] {
        return KontoplanRapport(m_regnskab.Kontoplanen, m_regnskab.Navn(), m_regnskab.Tilstand.IngenMoms);
    };
    return k;
}

// Gathers the values a report's first choices are worked out from: the set's dates, today, and the
// user's settings. The last argument of each settings read is the value used when nothing is
// stored, so debtors start without accumulation and creditors with it.
TRapportStartKilde TfrmKvist::RapportStartKilde() const {
    const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
    TRapportStartKilde k;
    k.Start = e.Start;
    k.Slut = e.Slut;
    k.SidsteDato = e.SidsteDato;
    k.Momsperiode = int(e.Periode);
    k.Idag = Today();
    const TRegIni& reg = RegIni();
    const QString start = QStringLiteral("Start");
    k.VisTomme = reg.readBool(start, QStringLiteral("VisTomme"), true);
    k.SagVisTomme = reg.readBool(start, QStringLiteral("SagVisTomme"), true);
    k.AkkumuleretDeb = reg.readBool(start, QStringLiteral("AkkumuleretDeb"), false);
    k.AkkumuleretKred = reg.readBool(start, QStringLiteral("AkkumuleretKred"), true);
    k.MomsnrFelt = int(reg.readInteger(start, txt::MomsnrFelt(), 0));
    // The status values belong to the set's folder, so they are read only when a set is open and
    // has a path; otherwise the fields keep their defaults. VisRapport writes the same two keys
    // when an aged list is closed.
    if (m_regnskab.Aaben && !e.Sti.isEmpty()) {
        k.AldersIntervalDeb = e.LaesStatusTal(QStringLiteral("AldersIntervalDeb"), 10);
        k.AldersIntervalKred = e.LaesStatusTal(QStringLiteral("AldersIntervalKred"), 10);
    }
    k.Sager = m_regnskab.Sager.SagListe;
    return k;
}

// Builds the report of a kind, prepares the window, makes the first build and only then shows it.
// Each failure or empty result returns before exec, so no half-made window is seen. The menu and
// the VAT settlement pass -1 as the case number, having no case to give.
void TfrmKvist::VisRapport(int art, bool udskrivStraks, qint64 sagsnr) {
    const TRapportart* a = FindRapportart(art);
    if (!m_regnskab.Aaben || !a || !a->Byg) return;
    TRegnskab& r = m_regnskab;
    TRapportKroge kroge;
    kroge.Hjaelp = [this] { VisHjaelp(kRapportHjaelpeEmne); };
    TRapportOpbygning o;
    try {
        // Lives only inside the try block, so it is gone before a handler below shows its message.
        const Timeglas timeglas;
        // The builder gets the hooks to add its own to them, so it must run before they are moved
        // into the window.
        o = a->Byg(rapportKontekst(), kroge);
    } catch (const AbortError&) {
        // An abort ends quietly, while a KvistError is shown to the user.
        return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // The open journal shows no report when it fails its check (its errors are listed).
    if (!o.Vises) return;
    TfrmRapport vindue(this, std::move(kroge));
    TRapport& rapport = vindue.Rapport();
    try {
        const Timeglas timeglas;
        // A builder hands over either a finished report, which keeps its own kind and titles, or a
        // function that makes the lines, which is then given the kind here.
        if (o.Rapport) {
            rapport = std::move(*o.Rapport);
        } else {
            rapport.Rapportart = art;
            rapport.Bygger = std::move(o.Bygger);
            if (o.Titel && rapport.Bygger) {
                // The title follows the choice, at every build.
                TfrmRapport* v = &vindue;
                // The old function is moved into the new one before the assignment replaces it, so
                // the wrapper does not call itself. It sets the title first and then builds the
                // lines. The plain window pointer is enough because the report is used only while
                // the window lives.
                rapport.Bygger = [bygger = std::move(rapport.Bygger), titel = o.Titel, v](
                                     QStringList& linjer, QStringList& hoved, bool komma, const TRapportValg& valg) {
                    v->Rapport().Rapporttitel = titel(valg);
                    bygger(linjer, hoved, komma, valg);
                };
            }
        }
        // Set after the branches, since moving in a finished report would otherwise overwrite
        // them.
        rapport.Regnskabsnavn = r.Navn();
        rapport.RegnskabStart = r.Egenskaber.Start;
        rapport.RegnskabSlut = r.Egenskaber.Slut;

        TRapportStart start = RapportStart(art, sagsnr, RapportStartKilde());
        // A start without a title takes both titles from the report, so the window title is
        // replaced as well.
        if (start.Titel.isEmpty()) {
            start.Titel = rapport.Rapporttitel;
            start.Vinduestitel = rapport.Vinduestitel;
        }
        vindue.SaetAfdelinger(r.Egenskaber.AfdelingsListe.lines());
        vindue.UdskrivVedAktivering = udskrivStraks;
        vindue.SaetStart(start);
        // The builder's own index wins; the one from the start values is used only when it gave
        // none.
        if (o.Valgliste) vindue.SaetValgliste(*o.Valgliste, o.ValgIndeks.value_or(start.ValgIndeks));
        if (o.Resultatkonto) vindue.SaetResultatkonto(*o.Resultatkonto);
        if (a->Indlaeser) {
            // The status line says what is going on while the report is built.
            const QString foer = m_statusPaneler[0]->text();
            m_statusPaneler[0]->setText(QStringLiteral("  %1... ").arg(txt::RapportIndlaeser()));
            // Its destructor puts the old status text back on every way out of the block, also
            // when the build throws, and so before any error message is shown.
            struct Tilbage {
                QLabel* panel;
                QString tekst;
                ~Tilbage() { panel->setText(tekst); }
            } tilbage{m_statusPaneler[0], foer};
            vindue.OpbygRapport();
        } else {
            vindue.OpbygRapport();
        }
    } catch (const AbortError&) {
        return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // Only kinds that declare such a message stop here; the others open their window even with no
    // lines.
    if (a->TomBesked && vindue.Vis()->count() == 0) {
        VisBesked(a->TomBesked(), a->Titel ? a->Titel() : QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Points at a local window, so it is set only while exec runs and cleared straight after; kept
    // longer it would point at a destroyed object.
    m_rapportvindue = &vindue;
    vindue.exec();
    m_rapportvindue = nullptr;
    // The aged lists start next time with the interval the window was closed with.
    if (art == ArtDebitorAlder || art == ArtKreditorAlder)
        r.Egenskaber.SkrivStatusVaerdi(art == ArtDebitorAlder ? QStringLiteral("AldersIntervalDeb")
                                                              : QStringLiteral("AldersIntervalKred"),
                                       QString::number(vindue.Interval()));
    // Runs only after the window has been shown and closed, not on the early returns above.
    if (o.Lukket) o.Lukket();
}

// The kind's own question comes first, and a no ends the command before anything is built. The set
// is tested before that, because rapportKontekst reads from it. Callers of VisRapport itself skip
// this question.
void TfrmKvist::VisRapportFraMenu(int art) {
    const TRapportart* a = FindRapportart(art);
    if (!a || !m_regnskab.Aaben) return;
    if (a->FoerAabning && !a->FoerAabning(rapportKontekst())) return;
    VisRapport(art, false, -1);
}

// Uses the same test as opretRapporthandlinger, so the names listed are those of the commands made
// there.
QStringList TfrmKvist::RapportHandlinger() {
    QStringList ud;
    for (const TRapportart& a : Rapportarter())
        if (a.Handling && a.Byg) ud << QString::fromLatin1(a.Handling);
    return ud;
}

void TfrmKvist::opretRapporthandlinger() {
    for (const TRapportart& a : Rapportarter()) {
        if (!a.Handling || !a.Byg) continue;
        QAction* handling = nyHandling(a.Handling, a.Menutekst());
        // The number is copied into the lambda, which runs long after the loop has ended.
        const int art = a.Art;
        connect(handling, &QAction::triggered, this, [this, art] { VisRapportFraMenu(art); });
    }
}

// Places the report menu in front of the given one. The commands are looked up by name, so
// opretRapporthandlinger and the other makers of commands must have run first; a kind whose
// command is not found is left out.
void TfrmKvist::opretRapportmenu(QMenu* foer) {
    // The VAT settlement offers the return of the period it settles, printed at once.
    m_kladdeside->Kroge.VisMomsangivelse = [this] { VisRapport(ArtMomsangivelseAfregnet, true, -1); };
    auto* menu = new QMenu(txt::MenuUdskrifter(), menuBar());
    menu->setObjectName(QStringLiteral("mnuUdskrifter"));
    bool separator = false;
    for (const TRapportart& d : Rapportarter()) {
        if (!d.Handling) continue;
        // The line is only noted here and drawn when a command follows, and not at the top of the
        // menu. Should A be shown, B ask for a line but lack its command, and C come next, the
        // menu reads A, line, C.
        if (d.Skillelinje) separator = !menu->isEmpty();
        QAction* a = findChild<QAction*>(QString::fromLatin1(d.Handling));
        if (!a) continue;
        if (separator) menu->addSeparator();
        separator = false;
        menu->addAction(a);
    }
    // "Bilag": the documents' printouts, shown on the documents page only. Its commands are made
    // after the menus, so it is filled when first opened.
    auto* bilag = new QMenu(QStringLiteral("&Bilag"), menu);
    bilag->setObjectName(QStringLiteral("menuBilag"));
    // Put before the first entry. The submenu is then at index 0, so the separator goes in before
    // index 1, the former first entry. In an empty menu value() gives null, and both are simply
    // appended.
    menu->insertMenu(menu->actions().value(0), bilag);
    menu->insertSeparator(menu->actions().value(1));
    const auto bilagVist = [this, bilag] {
        const bool vist = qobject_cast<TBilagsside*>(AktuelSide()) != nullptr;
        bilag->menuAction()->setVisible(vist);
        // Filled once, at the first opening with the documents page in front; later openings only
        // show or hide it.
        if (!vist || !bilag->isEmpty()) return;
        for (const QString& navn : UdskriftHandlinger() + QStringList{QStringLiteral("actUdskrivBilagsliste")})
            if (QAction* a = findChild<QAction*>(navn)) bilag->addAction(a);
    };
    // Run once now to set the first visibility, then before each opening, since the page in front
    // may have changed.
    bilagVist();
    connect(menu, &QMenu::aboutToShow, this, bilagVist);
    menuBar()->insertMenu(foer->menuAction(), menu);
}

} // namespace kvist
