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
#include "foundation/errors.h"
#include "foundation/dates.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "ledger/page_info_line.h"
#include "platform/reg_ini.h"
#include "platform/gui/message_boxes.h"
#include "reports/chart_printout.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/report_dispatch.h"
#include "reports/report_dispatch_texts.h"
#include "reports/report_texts.h"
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
        return true;
    default:
        return false;
    }
}

RapportByggerFn TfrmKvist::rapportBygger(int art) {
    switch (art) {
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
    if (!m_regnskab.Aaben || !RapportartFindes(art == 29 ? 28 : art)) return;
    std::optional<TRapport> rapport;
    TRapportStart start;
    {
        const Timeglas timeglas;
        if (rapportErKladdeart(art)) {
            // The open journal shows no report when it fails its check (its errors are listed).
            rapport = Kladderapport(art);
            if (!rapport) return;
        } else if (art == ArtKontoplan) {
            rapport = KontoplanRapport(m_regnskab.Kontoplanen, m_regnskab.Egenskaber.Navn,
                                       m_regnskab.Tilstand.IngenMoms);
        } else {
            rapport.emplace();
            rapport->Rapportart = art;
            rapport->Bygger = rapportBygger(art);
        }
        start = RapportStart(art, sagsnr, RapportStartKilde());
        if (start.Titel.isEmpty()) {
            start.Titel = rapport->Rapporttitel;
            start.Vinduestitel = rapport->Vinduestitel;
        }
    }
    rapport->Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    rapport->RegnskabStart = m_regnskab.Egenskaber.Start;
    rapport->RegnskabSlut = m_regnskab.Egenskaber.Slut;

    TRapportKroge kroge;
    kroge.Hjaelp = [this] { VisHjaelp(kRapportHjaelpeEmne); };
    TfrmRapport vindue(this, std::move(kroge));
    vindue.SaetAfdelinger(m_regnskab.Egenskaber.AfdelingsListe.lines());
    vindue.Rapport() = std::move(*rapport);
    vindue.UdskrivVedAktivering = udskrivStraks;
    vindue.SaetStart(start);
    try {
        const Timeglas timeglas;
        vindue.OpbygRapport();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    m_rapportvindue = &vindue;
    vindue.exec();
    m_rapportvindue = nullptr;
}

void TfrmKvist::opretRapporthandlinger() {
    for (const RapportHandlingDef& d : kRapportHandlinger) {
        if (!d.navn || !RapportartFindes(d.art)) continue;
        QAction* a = nyHandling(d.navn, d.tekst());
        const int art = d.art;
        connect(a, &QAction::triggered, this, [this, art] { VisRapport(art, false, -1); });
    }
}

void TfrmKvist::opretRapportmenu(QMenu* foer) {
    auto* menu = new QMenu(txt::MenuUdskrifter(), this);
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
    menuBar()->insertMenu(foer->menuAction(), menu);
}

} // namespace kvist
