// The main window's share of the report window: the open set's period, name and journal given to
// the report, the journal printouts by kind, the report dispatcher and the report menu.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "cards_items/forms/card_page.h"
#include "cards_items/forms/item_page.h"
#include "documents/forms/documents_page.h"
#include "foundation/errors.h"
#include "foundation/dates.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "ledger/page_info_line.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "platform/gui/message_boxes.h"
#include "lifecycle/open_set.h"
#include "lifecycle/report_sources.h"
#include "reports/aged_lists.h"
#include "reports/annual_accounts.h"
#include "reports/chart_printout.h"
#include "reports/eu_sales_list.h"
#include "reports/forms/frm_select_kartotek.h"
#include "reports/item_sales.h"
#include "reports/results_balance.h"
#include "reports/stock_reports.h"
#include "reports/vat_return.h"
#include "foundation/paths.h"
#include "reports/forms/eu_sales_list_window.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/report_dispatch.h"
#include "reports/report_dispatch_texts.h"
#include "reports/report_texts.h"
#include "shell/forms/annual_accounts_hooks.h"
#include "shell/forms/frm_kvist.h"

namespace kvist {

namespace {
constexpr int kRapportHjaelpeEmne = 70;

// The report menu's entries in menu order; art 0 is a separator.
struct RapportHandlingDef {
    const char* navn;
    QString (*tekst)();
    int art;
};
const RapportHandlingDef kRapportHandlinger[] = {
    {"actKladde", txt::ActKassekladdeRapport, 18},
    {"actSidsteKladde", txt::ActSidsteKladde, 15},
    {"actAlleKladder", txt::ActAlleKladder, 1},
    {nullptr, nullptr, 0},
    {"actKontoplan", txt::ActKontoplanRapport, 22},
    {nullptr, nullptr, 0},
    {"actBalance", txt::ActBalance, 4},
    {"actBalanceDrift", txt::ActBalanceDrift, 5},
    {"actBalanceStatus", txt::ActBalanceStatus, 6},
    {"actBalanceMedBudget", txt::ActBalanceMedBudget, 7},
    {"actBalanceDriftMedBudget", txt::ActBalanceDriftMedBudget, 8},
    {"actBalanceStatusMedBudget", txt::ActBalanceStatusMedBudget, 9},
    {"actAarsregnskab", txt::ActAarsregnskab, 40},
    {nullptr, nullptr, 0},
    {"actMoms", txt::ActMoms, 28},
    {"actMomsSpec", txt::ActMomsSpec, 30},
    {"actEUliste", txt::ActEUliste, 13},
    {nullptr, nullptr, 0},
    {"actAlderDeb", txt::ActAlderDeb, 2},
    {"actAlderKred", txt::ActAlderKred, 3},
    {"actSaldoliste", txt::ActSaldoliste, 34},
    {nullptr, nullptr, 0},
    {"actLagervaerdi", txt::ActLagervaerdi, 27},
    {"actLagerreguleringer", txt::ActLagerreguleringer, 26},
    {"actPrisjusteringer", txt::ActPrisjusteringer, 31},
    {"actVaresalg", txt::ActVaresalg, 37},
};

bool rapportErKladdeart(int art) {
    return art == ArtAlleKladder || art == ArtSidsteKladde || art == ArtAabenKladde;
}
} // namespace

TKladdeKilde TfrmKvist::KladdeKilde() {
    TKladdeKilde k;
    k.Mappe = m_regnskab.Mappe();
    k.Kladde = &m_regnskab.Kladde;
    k.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    k.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    k.KontoNavn = [this](qint64 nr) { return KontoNavn(m_regnskab.Kontoplanen.kontoNavne(), nr); };
    k.KortNavn = [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); };
    k.Afstemningskonti = m_kladdeside->Afstemningskonti();
    k.AfstemningstotalerOpdateret = [this] { m_kladdeside->OpdaterAfstemningstotaler(); };
    k.Indstillinger = &RegIni();
    return k;
}

void TfrmKvist::VisRapport(TRapport rapport) {
    rapport.RegnskabStart = m_regnskab.Egenskaber.Start;
    rapport.RegnskabSlut = m_regnskab.Egenskaber.Slut;
    if (rapport.Regnskabsnavn.isEmpty()) rapport.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    if (rapport.Rapportart == ArtAlleKladder || rapport.Rapportart == ArtSidsteKladde ||
        rapport.Rapportart == ArtAabenKladde)
        rapport.Kladdekilde = KladdeKilde();
    TRapportKroge kroge;
    kroge.Hjaelp = [this] { VisHjaelp(kRapportHjaelpeEmne); };
    kroge.Afdelinger = m_regnskab.Egenskaber.AfdelingsListe.lines();
    kvist::VisRapport(this, std::move(rapport), std::move(kroge));
}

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

bool TfrmKvist::RapportartFindes(int art) {
    switch (art) {
    case ArtAlleKladder:
    case ArtSidsteKladde:
    case ArtAabenKladde:
    case ArtKontoplan:
    case ArtDebitorAlder:
    case ArtKreditorAlder:
    case ArtResultatOgBalance:
    case ArtResultat:
    case ArtBalance:
    case ArtResultatOgBalanceBudget:
    case ArtResultatBudget:
    case ArtBalanceBudget:
    case ArtEUListe:
    case ArtLagerregulering:
    case ArtLagervaerdi:
    case ArtMomsangivelse:
    case ArtMomsangivelseAfregnet:
    case ArtMomsspecifikation:
    case ArtPrisjustering:
    case ArtSaldoliste:
    case ArtVaresalg:
    case ArtAarsregnskab:
        return true;
    default:
        return false;
    }
}

RapportByggerFn TfrmKvist::rapportBygger(int art, TRapportKroge& kroge) {
    TRegnskab& r = m_regnskab;
    switch (art) {
    case ArtDebitorAlder:
    case ArtKreditorAlder: {
        TAldersKilde k;
        k.Bilag = art == ArtDebitorAlder ? &r.Salgsbilag : &r.Koebsbilag;
        k.KortListe = &r.Kort.KortListe;
        k.Basisvaluta = ProgrammetsBasisvaluta();
        k.Regnskabsnavn = r.Navn();
        k.Indstillinger = &RegIni();
        return art == ArtDebitorAlder ? DebitorAlderBygger(k) : KreditorAlderBygger(k);
    }
    case ArtResultatOgBalance:
    case ArtResultat:
    case ArtBalance:
    case ArtResultatOgBalanceBudget:
    case ArtResultatBudget:
    case ArtBalanceBudget:
        return ResultatBalanceBygger(art, ResultatBalanceKilde(r, globals().DataMappe, &RegIni(), AktivBeskedSvarer()));
    case ArtEUListe: {
        TEUListeKilde k;
        k.Salgsbilag = &r.Salgsbilag;
        k.Bilagstekster = &r.Bilagstekster;
        k.KortListe = &r.Kort.KortListe;
        k.Egenskaber = &r.Egenskaber;
        k.Indstillinger = &RegIni();
        k.Landekodefil = JoinPath(globals().ProgramMappe, QStringLiteral("landekoder.dat"));
        k.Svarer = &AktivBeskedSvarer();
        // The VAT-number field chosen is kept when the list leaves the window; missing country
        // codes are told then.
        kroge.Udlevering = EUListeUdlevering(k.LandekoderMangler);
        return EUListeBygger(k);
    }
    case ArtLagervaerdi: {
        TLagervaerdiKilde k;
        k.Varer = &r.Varer;
        k.Basisvaluta = ProgrammetsBasisvaluta();
        // Missing rates are asked for now, before any build (Cancel raises AbortError).
        k.Kurser = LagervaerdiKurser(r.Varer.VareListe, k.Basisvaluta, [this](const QString& valuta) {
            return m_valutaTjeneste.HentKurs(valuta, AktivBeskedSvarer());
        });
        k.Regnskabsnavn = r.Navn();
        k.Indstillinger = &RegIni();
        return LagervaerdiBygger(k);
    }
    case ArtMomsangivelse:
    case ArtMomsangivelseAfregnet:
    case ArtMomsspecifikation: {
        TMomsrapportKilde k;
        k.Mappe = r.Mappe();
        k.Regnskabsnavn = r.Navn();
        k.Egenskaber = &r.Egenskaber;
        k.Kontoplanen = &r.Kontoplanen;
        k.Indstillinger = &RegIni();
        return MomsrapportBygger(art, k);
    }
    case ArtSaldoliste: {
        const bool kartotek = m_kartoteksside && AktuelSide() == m_kartoteksside;
        const QStringList markerede = kartotek ? m_kartoteksside->MarkeredeKortlinjer() : QStringList();
        TSaldolisteKilde k;
        k.Mappe = r.Mappe();
        k.Kort = SaldolisteKort(kartotek, markerede, r.Kort.VisteKort, r.Kort.KortListe);
        k.AntalKortIAlt = int(r.Kort.KortListe.size());
        k.Listetitel = kartotek ? m_kartoteksside->Titel() : QString();
        k.AntalMarkerede = markerede.size() > 1 ? int(markerede.size()) : 0;
        k.Regnskabsnavn = r.Navn();
        k.Indstillinger = &RegIni();
        return SaldolisteBygger(k);
    }
    case ArtVaresalg: {
        TVaresalgKilde k;
        k.Mappe = r.Mappe();
        k.Salgsbilag = &r.Salgsbilag;
        k.KortListe = &r.Kort.KortListe;
        k.RegnskabStart = r.Egenskaber.Start;
        const QStringList valgte = m_vareside ? m_vareside->ValgteLinjer() : QStringList();
        k.Varelinjer = valgte.size() > 1 ? valgte : r.Varer.VisteVarer;
        k.AntalMarkeredeVarer = valgte.size() > 1 ? int(valgte.size()) : 0;
        k.AlleVarer = !m_vareside || m_vareside->Status().TraePosition <= 0;
        k.Varegruppe = m_vareside ? m_vareside->ValgtKnude() : QString();
        k.ValgteKort = KortvalgKilde(this);
        if (m_kartoteksside)
            for (const QString& linje : m_kartoteksside->MarkeredeKortlinjer())
                if (const qsizetype i = r.Kort.KortListe.indexOf(linje); i >= 0) k.MarkeredeKort << int(i);
        k.Regnskabsnavn = r.Navn();
        k.Indstillinger = &RegIni();
        return VaresalgBygger(k);
    }
    case ArtAarsregnskab:
        kroge.VaelgResultatkonto = ResultatkontoVaelger(r.Kontoplanen, r.Tilstand.IngenMoms, r.Mappe());
        kroge.Forside = RegnskabsforsideTegner(r, logicalDpiX());
        return AarsregnskabBygger(AarsregnskabKilde(r, globals().DataMappe, &RegIni()));
    default:
        return {};
    }
}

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
    k.MomsnrFelt = int(reg.readInteger(start, QStringLiteral("Momsnr.-felt"), 0));
    if (m_regnskab.Aaben && !e.Sti.isEmpty()) {
        k.AldersIntervalDeb = e.LaesStatusTal(QStringLiteral("AldersIntervalDeb"), 10);
        k.AldersIntervalKred = e.LaesStatusTal(QStringLiteral("AldersIntervalKred"), 10);
    }
    k.Sager = m_regnskab.Sager.SagListe;
    return k;
}

void TfrmKvist::VisRapport(int art, bool udskrivStraks, int sagsnr) {
    if (!m_regnskab.Aaben || !RapportartFindes(art)) return;
    TRegnskab& r = m_regnskab;
    TRapportKroge kroge;
    kroge.Hjaelp = [this] { VisHjaelp(kRapportHjaelpeEmne); };
    if (art == ArtVaresalg) SaetKortvalgKrog(kroge, this, &r.Kort.KortListe);
    const bool egenRapport = rapportErKladdeart(art) || art == ArtKontoplan || art == ArtLagerregulering ||
                             art == ArtPrisjustering;
    RapportByggerFn bygger;
    try {
        const Timeglas timeglas;
        if (!egenRapport) bygger = rapportBygger(art, kroge);
    } catch (const AbortError&) {
        return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    TfrmRapport vindue(this, std::move(kroge));
    TRapport& rapport = vindue.Rapport();
    // The adjustment logs list their runs in the choice box.
    std::optional<TRapportlog> log;
    try {
        const Timeglas timeglas;
        if (rapportErKladdeart(art)) {
            // The open journal shows no report when it fails its check (its errors are listed).
            std::optional<TRapport> kladde = Kladderapport(art);
            if (!kladde) return;
            rapport = std::move(*kladde);
        } else if (art == ArtKontoplan) {
            rapport = KontoplanRapport(r.Kontoplanen, r.Navn(), r.Tilstand.IngenMoms);
        } else if (art == ArtLagerregulering || art == ArtPrisjustering) {
            log = art == ArtLagerregulering ? FindLagerreguleringer(r.Mappe()) : FindPrisjusteringer(r.Mappe());
            rapport.Rapportart = art;
            if (log && !log->Blokke.empty()) {
                TLograpportKilde k;
                k.Log = *log;
                k.Regnskabsnavn = r.Navn();
                k.Indstillinger = &RegIni();
                RapportByggerFn bygger = art == ArtLagerregulering ? LagerreguleringBygger(k) : PrisjusteringBygger(k);
                // The title names the run chosen, at every build.
                TfrmRapport* v = &vindue;
                rapport.Bygger = [bygger, art, v](QStringList& linjer, QStringList& hoved, bool komma,
                                                  const TRapportValg& valg) {
                    v->Rapport().Rapporttitel = Lograpporttitel(art, valg.Afdeling);
                    bygger(linjer, hoved, komma, valg);
                };
            }
        } else {
            rapport.Rapportart = art;
            rapport.Bygger = std::move(bygger);
        }
        rapport.Regnskabsnavn = r.Navn();
        rapport.RegnskabStart = r.Egenskaber.Start;
        rapport.RegnskabSlut = r.Egenskaber.Slut;

        TRapportStart start = RapportStart(art, sagsnr, RapportStartKilde());
        if (start.Titel.isEmpty()) {
            start.Titel = rapport.Rapporttitel;
            start.Vinduestitel = rapport.Vinduestitel;
        }
        vindue.SaetAfdelinger(r.Egenskaber.AfdelingsListe.lines());
        vindue.UdskrivVedAktivering = udskrivStraks;
        vindue.SaetStart(start);
        switch (art) {
        case ArtEUListe:
            vindue.SaetValgliste(MomsnrFeltValg(&RegIni(), r.Egenskaber), start.ValgIndeks);
            break;
        case ArtLagerregulering:
        case ArtPrisjustering:
            if (log) vindue.SaetValgliste(Rapportblokvalg(*log), int(log->Blokke.size()) - 1);
            break;
        case ArtAarsregnskab:
            vindue.SaetResultatkonto(AarsregnskabStartResultatkonto(r.Mappe()));
            break;
        default:
            break;
        }
        if (art == ArtSaldoliste) {
            // The status line says what is going on while the cards' balances are brought up to date.
            const QString foer = m_statusPaneler[0]->text();
            m_statusPaneler[0]->setText(QStringLiteral("  %1... ").arg(txt::RapportIndlaeser()));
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
    if ((art == ArtLagerregulering || art == ArtPrisjustering) && vindue.Vis()->count() == 0) {
        const bool lager = art == ArtLagerregulering;
        VisBesked(lager ? txt::IngenLagerreguleringsrapporter() : txt::IngenPrisjusteringsrapporter(),
                  lager ? txt::TitelLagerregulering() : txt::TitelPrisjustering(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_rapportvindue = &vindue;
    vindue.exec();
    m_rapportvindue = nullptr;
    if (art == ArtVaresalg) KortvalgRapportLukket(this);
}

void TfrmKvist::actLagervaerdiExecute() {
    if (!RegIni().readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("Lagerstyring"), true)) {
        VisBesked(txt::LagerstyringSlaaetFra(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    VisRapport(ArtLagervaerdi, false, -1);
}

void TfrmKvist::actVaresalgExecute() {
    const int valgte = m_vareside ? m_vareside->Status().Valgte : 0;
    const int antal = VaresalgAntal(valgte, int(m_regnskab.Varer.VisteVarer.size()));
    if (antal >= kVaresalgAdvarselGraense &&
        AktivBeskedSvarer().Besked(txt::Udfyld(txt::VaresalgMangeVarer(),
                                               {QString::number(antal), txt::OenskerDuAtFortsaetteRapport()}),
                                   txt::Advarsel(), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    VisRapport(ArtVaresalg, false, -1);
}

QStringList TfrmKvist::RapportHandlinger() {
    QStringList ud;
    for (const RapportHandlingDef& d : kRapportHandlinger)
        if (d.navn && RapportartFindes(d.art)) ud << QString::fromLatin1(d.navn);
    return ud;
}

void TfrmKvist::opretRapporthandlinger() {
    for (const RapportHandlingDef& d : kRapportHandlinger) {
        if (!d.navn || !RapportartFindes(d.art)) continue;
        QAction* a = nyHandling(d.navn, d.tekst());
        const int art = d.art;
        if (art == ArtLagervaerdi) connect(a, &QAction::triggered, this, &TfrmKvist::actLagervaerdiExecute);
        else if (art == ArtVaresalg) connect(a, &QAction::triggered, this, &TfrmKvist::actVaresalgExecute);
        else connect(a, &QAction::triggered, this, [this, art] { VisRapport(art, false, -1); });
    }
}

void TfrmKvist::opretRapportmenu(QMenu* foer) {
    // The VAT settlement offers the return of the period it settles, printed at once.
    m_kladdeside->VisMomsangivelse = [this] { VisRapport(ArtMomsangivelseAfregnet, true, -1); };
    auto* menu = new QMenu(txt::MenuUdskrifter(), menuBar());
    menu->setObjectName(QStringLiteral("mnuUdskrifter"));
    bool separator = false;
    for (const RapportHandlingDef& d : kRapportHandlinger) {
        if (!d.navn) {
            separator = !menu->isEmpty();
            continue;
        }
        QAction* a = findChild<QAction*>(QString::fromLatin1(d.navn));
        if (!a) continue;
        if (separator) menu->addSeparator();
        separator = false;
        menu->addAction(a);
    }
    // "Bilag": the documents' printouts, shown on the documents page only. Its commands are made
    // after the menus, so it is filled when first opened.
    auto* bilag = new QMenu(QStringLiteral("&Bilag"), menu);
    bilag->setObjectName(QStringLiteral("menuBilag"));
    menu->insertMenu(menu->actions().value(0), bilag);
    menu->insertSeparator(menu->actions().value(1));
    const auto bilagVist = [this, bilag] {
        const bool vist = qobject_cast<TBilagsside*>(AktuelSide()) != nullptr;
        bilag->menuAction()->setVisible(vist);
        if (!vist || !bilag->isEmpty()) return;
        for (const QString& navn : UdskriftHandlinger() + QStringList{QStringLiteral("actUdskrivBilagsliste")})
            if (QAction* a = findChild<QAction*>(navn)) bilag->addAction(a);
    };
    bilagVist();
    connect(menu, &QMenu::aboutToShow, this, bilagVist);
    menuBar()->insertMenu(foer->menuAction(), menu);
}

} // namespace kvist
