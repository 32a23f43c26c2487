// The main window's share of the items: the items page over the open set's item list, its rules,
// info line and key hints, and the writing of the items and their groups at idle moments and at
// closing.
#include "shell/forms/frm_kvist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTreeView>
#include <QLineEdit>
#include <memory>

#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/item_page.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_recount.h"
#include "cards_items/webshop_queue.h"
#include "documents/document_files.h"
#include "ledger/debkred_postings.h"
#include "ledger/lookups.h"
#include "lifecycle/earlier_years.h"
#include "lifecycle/next_year_services.h"
#include "reports/forms/list_export_dialog.h"
#include "sets/set_files.h"
#include "foundation/paths.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "foundation/userdata.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "shell/coming_page_rules.h"
#include "shell/field_help.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/info_line.h"

namespace kvist {

TSide* TfrmKvist::opretVareside() {
    TVareside::TKroge k;
    k.Regler = [](const TProgramTilstand& p, bool vist, const TVaresideStatus& s, TRegler& r) {
        VaresideRegler(p, vist,
                       TVaresideTilstand{.VaretraeFokus = s.TraeFokus,
                                         .VarelisteFokus = s.ListeFokus,
                                         .VaretraePosition = s.TraePosition,
                                         .VaretraeAntal = s.TraeAntal,
                                         .AntalFasteVarenoder = s.AntalFaste,
                                         .ValgteVarer = s.Valgte,
                                         .VarelisteHarRaekker = s.HarRaekker,
                                         .SletVarer = s.SletVarer},
                       r);
    };
    // The list focused: the one selected item, or the sales of the selected ones; else the count.
    k.Infolinje = [this](const TVareside& side) {
        if (side.ListeFokus()) {
            const QStringList valgte = side.ValgteLinjer();
            if (valgte.size() == 1) return HentFelt(valgte.front(), 0) + u' ' + HentFelt(valgte.front(), 1);
            return VarerValgteInfolinje(valgte);
        }
        return AntalInfolinje(int(m_regnskab.Varer.VisteVarer.size()), VarerInfoAntalOrd(), side.SoegeresultatValgt(),
                              SoegeBeskrivelse);
    };
    k.FeltHjaelp = [this](const TVareside& side) {
        const HjaelpFokus fokus = QApplication::focusWidget() == txtFind ? HjaelpFokus::Findboks
                                  : side.TraeFokus()                     ? HjaelpFokus::Trae
                                                                         : HjaelpFokus::Andet;
        return FeltHjaelpTekst({6, fokus, true, side.SletningTilbudt()});
    };
    k.Tilstand = [this] { return ProgramTilstand(); };
    k.Mappe = [this] { return m_regnskab.Aaben ? m_regnskab.Mappe() : QString(); };
    k.NytAarMappe = [this] { return m_regnskab.Tilstand.NytAarMappe; };
    k.Basisvaluta = [] { return ProgrammetsBasisvaluta(); };
    // The purchase prices in other currencies are shown at the rates of the program's table, through
    // the window's one service (a missing rate is asked for); a rate not given shows the price as
    // written.
    k.Kurs = [this](const QString& valuta) -> std::optional<double> {
        try {
            return Valuta().HentKurs(valuta, AktivBeskedSvarer());
        } catch (const AbortError&) {
            return std::nullopt;
        }
    };
    k.SoegeMaske = [this] { return m_soegeVilkaar ? m_soegeVilkaar->VarerMaske() : qint64(-1); };
    k.SoegeBeskrivelse = [this](const QString& tekst) { SoegeBeskrivelse = tekst; };
    k.VarerAendret = [this] { MarkerVarerAendret(true); };
    k.VaregrupperAendret = [this] {
        m_aendringer.VaregrupperAendret = true;
        PlanlaegTomgang();
    };
    // "Bevar sortering": the item list's sort field and direction live with the settings.
    k.BevaretSortering = []() -> std::optional<std::pair<int, bool>> {
        const TRegIni& reg = RegIni();
        const QString start = QString::fromLatin1(IndstillingSektion);
        if (!reg.readBool(start, QStringLiteral("KeepSorting"), false)) return std::nullopt;
        return std::pair{int(reg.readInteger(start, QStringLiteral("VarekartotekSortIndex"), 0)),
                         reg.readBool(start, QStringLiteral("VarekartotekSortDirection"), false)};
    };
    k.BevarSortering = [](int felt, bool faldende) {
        TRegIni& reg = RegIni();
        const QString start = QString::fromLatin1(IndstillingSektion);
        if (!reg.readBool(start, QStringLiteral("KeepSorting"), false)) return;
        if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) {
            indstil->VarekartotekSortIndex = felt;
            indstil->VarekartotekSortDirection = faldende;
            indstil->GemSortering();
            return;
        }
        reg.writeInteger(start, QStringLiteral("VarekartotekSortIndex"), felt);
        reg.writeBool(start, QStringLiteral("VarekartotekSortDirection"), faldende);
        reg.sync();
    };
    // The open orders whose lines hold stock: every document of this set not yet numbered, then
    // those of last year's set while it is not closed, each read from its own folder.
    k.AabneOrdrer = [this] {
        QList<TAabenOrdre> ordrer;
        const auto tilfoej = [&ordrer](const TFakturaListe& liste, const QString& mappe) {
            for (const TFakturaRec& bilag : liste)
                if (bilag.Fakturanr == 0)
                    ordrer.append({int(bilag.Type), HentFakturalinjer(bilag.Id, bilag.Type, mappe)});
        };
        tilfoej(m_regnskab.Salgsbilag, m_regnskab.Mappe());
        tilfoej(m_regnskab.Koebsbilag, m_regnskab.Mappe());
        QStringList tidligere;
        HentGlRegnskabsmapper(m_regnskab.Mappe(), globals().DataMappe, tidligere);
        if (!tidligere.isEmpty() && QDir(tidligere.first()).exists() &&
            LaesStatusVaerdiIMappe(tidligere.first(), QStringLiteral("Afsluttet")) != QLatin1String("1")) {
            for (const char* fil : {"fakturaer_s.dat", "fakturaer_k.dat"}) {
                const QString sti = JoinPath(tidligere.first(), QString::fromLatin1(fil));
                if (!QFileInfo::exists(sti)) continue;
                TFakturaListe liste;
                LaesFakturafil(sti, liste);
                tilfoej(liste, tidligere.first());
            }
        }
        return ordrer;
    };
    k.GemVarer = [this] { gemVarer(); };
    // A stock regulation carried into the linked next year: the note its step wrote is carried.
    k.OverfoerLagerTilNytAar = [this] {
        FuldfoerLagerTilNytAar(m_regnskab.Tilstand, m_regnskab.Mappe(), AktivBeskedSvarer());
    };
    k.GemVaregrupper = [this] { gemVaregrupper(); };
    k.ImporterPriser = [this](QWidget* parent, TLagerGitter& g, bool koeb, const QString& valuta) {
        return VisPrisImport(parent, g, koeb, valuta);
    };
    m_vareside = new TVareside(m_regnskab.Varer, std::move(k), m_siderPanel);
    m_vareside->GemIFil = [this] { GemVarerIFil(this, m_vareside->Liste(), m_regnskab.Varer.VisteVarer); };
    // The window's share of what the item dialogs work with: rates, accounts and VAT, settings.
    TVareMiljoe& vm = m_vareside->Miljoe();
    vm.Valutaer = [this] { return Valuta().Valutaliste(); };
    vm.Hjaelp = [this](int emne) { VisHjaelp(emne); };
    vm.Omregn = [this](const QString& tekst, const QString& fra, const QString& til) {
        return Valuta().OmregnBeloebTekst(tekst, fra, til, AktivBeskedSvarer());
    };
    vm.KontoNavn = [this](const QString& konto) {
        return KontoNavn(m_regnskab.Kontoplanen.kontoNavne(), TryParseInteger(konto).value_or(0));
    };
    vm.KontoMomskode = [this](const QString& konto) {
        QString kode;
        KontoMomskode(m_regnskab.Kontoplanen, TryParseInteger(konto).value_or(0), kode);
        return kode;
    };
    vm.Momssats = [this](const QString& kode) -> qint64 {
        const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
        try {
            return MomssatsForKode(e.Moms, e.IngenMoms(), kode, Today());
        } catch (const MomssatsFejl&) {
            return 0;
        }
    };
    vm.VaelgKonto = [this](QWidget* parent, QString& konto, QString& navn) {
        return VaelgVarekonto(parent, m_regnskab.Kontoplanen, m_regnskab.Egenskaber.IngenMoms(), konto, navn);
    };
    vm.Leverandoer = [this](const QString& kortnr) {
        const std::optional<qint64> nr = TryParseInteger(kortnr);
        if (!nr || *nr <= 0 || *nr > 0xFFFFFFFFLL) return QString();
        const int i = FindLinjeMedNr(quint32(*nr), m_regnskab.Kort.KortListe);
        return i < 0 ? QString() : m_regnskab.Kort.KortListe.at(i);
    };
    vm.VaelgLeverandoer = [](QWidget* parent, const QString& kortnr) {
        return VaelgKort(parent, KraevetKreditor, kortnr);
    };
    vm.Lagerstyring = [] {
        return RegIni().readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("Lagerstyring"), true);
    };
    vm.FlerePriser = [] {
        return RegIni().readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("FlerePriser"), false);
    };
    return m_vareside;
}

void TfrmKvist::gemVarer() {
    gemAendring(
        [this] {
            // The deleted webshop items are queued for the webshop before the items go without them:
            // a queued item that is still there is dropped from the queue by the next send.
            if (!m_regnskab.Varer.WebshopSletninger.isEmpty()) {
                TilfoejFjernedeWebshopVarer(m_regnskab.Mappe(), m_regnskab.Varer.WebshopSletninger);
                m_regnskab.Varer.WebshopSletninger.clear();
            }
            GemVarer(m_regnskab.Mappe(), m_regnskab.Varer.VareListe);
        },
        m_aendringer.VarerAendret, m_varerGemFejlet);
}

void TfrmKvist::gemVaregrupper() {
    gemAendring([this] { GemVaregrupper(m_regnskab.Mappe(), m_vareside->Varegrupper()); },
                m_aendringer.VaregrupperAendret, m_varegrupperGemFejlet);
}

void TfrmKvist::varerTilTomgang(TTomgangsRutiner& r) {
    r.GemVaregrupper = [this] { gemVaregrupper(); };
    r.IndlaesVareliste = [this] { m_vareside->IndlaesVareliste(); };
    r.GemVarer = [this] { gemVarer(); };
}

void TfrmKvist::varerTilLukning(TLukRegnskab& sider) {
    // The items tree's node is kept for the next opening (not the search result).
    sider.sidevalg = [this, forrige = sider.sidevalg] {
        TSidevalg valg;
        if (forrige)
            valg = forrige();
        else
            valg.oversigt = m_regnskab.Egenskaber.Oversigt;
        if (!m_vareside->SoegeresultatValgt()) valg.varegruppe = m_vareside->ValgtKnude();
        // The items list's currency columns are there again at the next opening.
        valg.valutakolonner = m_vareside->Valutakolonner();
        return valg;
    };
    // What is flagged and not yet written goes before the set does.
    sider.gemSider = [this, forrige = sider.gemSider] {
        if (forrige) forrige();
        m_varerGemFejlet = m_varegrupperGemFejlet = false;
        if (m_aendringer.VaregrupperAendret) gemVaregrupper();
        if (m_aendringer.VarerAendret) gemVarer();
    };
}

} // namespace kvist

namespace kvist {

TVareMiljoe& TfrmKvist::VareMiljoe() {
    return m_vareside->Miljoe();
}

} // namespace kvist
