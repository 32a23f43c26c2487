// The card-index page in the main window: creating it, what it asks of the window, and writing the
// cards and the general groups' members at idle moments and when the set is closed.
#include "shell/forms/frm_kvist.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/cards_texts.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/userdata.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_files.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/forms/list_export_dialog.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"
#include "shell/coming_page_rules.h"
#include "shell/field_help.h"
#include "shell/forms/fremdrift.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_indstil_brugerfelter.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/info_line.h"

namespace kvist {

namespace {
// The tab of the set's properties where its own user fields are named.
constexpr int kEgenskaberBrugerfelter = 9;
} // namespace

// Fills the page's hooks, creates the page and then registers the card picker. The hooks are moved
// into the constructor, so they must be complete by then. m_kartoteksside is assigned only when
// the constructor has returned, hence the tests for it in hooks that use the page.
TSide* TfrmKvist::opretKartoteksside() {
    TKortsideKroge k;
    // Works on its arguments alone and captures nothing: the page's status is copied field by
    // field into the form KartoteksideRegler takes.
    k.Regler = [](const TProgramTilstand& p, bool vist, const TKortsideStatus& s, TRegler& r) {
        TKartoteksideTilstand t;
        t.ValgteKort = s.ValgteKort;
        t.KortlisteFokus = s.KortlisteFokus;
        t.KorttraeFokus = s.KorttraeFokus;
        t.KorttraeValgt = s.KorttraeValgt;
        t.VistKortDebitor = s.VistKortDebitor;
        t.DatabladDebitornr = s.DatabladDebitornr;
        t.DatabladKreditornr = s.DatabladKreditornr;
        KartoteksideRegler(p, vist, t, r);
    };
    k.Infolinje = [this](const TKortsideStatus& s, const QString& soegetitel) {
        // The order of the tests decides the line. With focus in the list, three selected cards
        // give the sums, and one or none gives the single card's line; without that focus the line
        // tells how many cards are shown.
        if (s.KortlisteFokus && s.ValgteKort >= 2)
            return KortValgteInfolinje(s.ValgteKort, s.DebitorSaldo, s.KreditorSaldo, s.Salg, s.Koeb);
        if (s.KortlisteFokus) {
            // The numbers come as text. One that does not parse, as when the card has no such
            // number, gives an empty text in place of its balance.
            const std::optional<qint64> deb = TryParseInteger(s.Debitornr);
            const std::optional<qint64> kred = TryParseInteger(s.Kreditornr);
            return KortInfolinje(s.Navn, deb ? DebKredTekst(*deb, false) : QString(),
                                 kred ? DebKredTekst(*kred, true) : QString());
        }
        // Only this branch updates the search description; the two card lines above leave the last
        // one standing.
        SoegeBeskrivelse = soegetitel;
        return AntalInfolinje(s.AntalViste, KortInfoAntalOrd(), s.Soegeresultat, soegetitel);
    };
    k.FeltHjaelp = [this](const TKortsideStatus& s) {
        // The find box is tested first and so wins over the tree's status.
        const HjaelpFokus f = QApplication::focusWidget() == txtFind ? HjaelpFokus::Findboks
                              : s.KorttraeFokus                       ? HjaelpFokus::Trae
                                                                      : HjaelpFokus::Andet;
        return FeltHjaelpTekst({.Side = 4,
                                .Fokus = f,
                                .Editor = true,
                                .Sletning = m_kartoteksside && m_kartoteksside->SletningTilbudt()});
    };
    k.KortAendret = [this] { MarkerKartotekAendret(true); };
    k.GrupperAendret = [this] {
        // The flag is set before the idle work is planned, and gemGruppemedlemmer clears it once
        // the members are written.
        m_aendringer.GrpMedlAendret = true;
        PlanlaegTomgang();
    };
    k.GemNu = [this] { return gemKartotek(); };
    k.HarPosteringer = [this](qint64 nr) {
        try {
            return NummerHarPosteringer(m_regnskab.Mappe() + kDebKredPosteringer, nr);
        } catch (const KvistError& e) {
            // A posting file that cannot be read holds the card: nothing is deleted on a guess.
            LogFejl(e.message());
            return true;
        }
    };
    // Without search constraints the mask has the single bit for the name field. The shift is done
    // in qint64, so field numbers above 31 also have room.
    k.SoegeMaske = [this] { return SoegeVilkaar() ? SoegeVilkaar()->KartotekMaske() : qint64(1) << KfNavn; };
    k.Webshop = [this] { return m_regnskab.Aaben && m_regnskab.Egenskaber.Webshop; };
    // The recount runs under a modal progress dialog; stopped, it changes and writes nothing.
    k.OpdaterSaldi = [this] {
        if (!m_regnskab.Aaben) return;
        const QString mappe = m_regnskab.Mappe();
        try {
            // The progress dialog lives only inside the try block, so it is gone before the error
            // message is shown or the list is loaded again.
            TFremdrift f(this, txt::OpdaterSaldiIKartotek(), QStringLiteral("  %1...  ").arg(txt::Indlaeser()),
                         KortoptaellingTrin(mappe, m_regnskab.Kort));
            // The answer from f.Trin goes back into the count, which is how a stop reaches it. A
            // false result leaves before the list is reloaded or anything is marked.
            if (!BeregnAlleKortbeloeb(mappe, m_regnskab.Egenskaber.Start, m_regnskab.Kort,
                                      [&f](qint64 trin) { return f.Trin(trin); }))
                return;
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
        if (m_kartoteksside) m_kartoteksside->IndlaesKortliste();
        // Marked before the write, because gemKartotek clears the change flag when it succeeds; in
        // the other order, cards just written would still count as changed.
        MarkerKartotekAendret(true);
        gemKartotek();
    };
    // Gives a copy of the state as it is at the call, so the page must ask again to see later
    // changes.
    k.Tilstand = [this] { return m_regnskab.Tilstand; };
    k.IniAendret = [this] { PlanlaegTomgang(); };
    // The card user fields are named in the settings' "Brugerfelter", or in the set's properties
    // when the set names its own.
    k.Feltnavn = [this](int nr) {
        // Field numbers start at 1 while the set's list starts at 0: field 1 is Ex[0] here, but
        // "Ex1" in the settings below.
        if (m_regnskab.Aaben && m_regnskab.Egenskaber.OverrideBrugerfelter)
            return m_regnskab.Egenskaber.Ex.at(size_t(nr - 1));
        return LaesIndstillingTekst(RegIni(), QStringLiteral("Ex%1").arg(nr));
    };
    k.RedigerFeltnavne = [this](QWidget*) { return redigerBrugerfeltnavne("grpBilag"); };
    // The group context gets functions rather than values, so folder, accounts and currencies are
    // those of the moment they are asked for.
    k.Gruppemiljoe = [this](TGruppeKontekst& g) {
        g.Mappe = [this] { return m_regnskab.Mappe(); };
        g.KontoNavne = [this] { return m_regnskab.Kontoplanen.kontoNavne(); };
        g.Basisvaluta = [] { return ProgrammetsBasisvaluta(); };
        g.Valutaer = [this] { return Valuta().Valutaliste(); };
        g.Sprog = [] { return LeesKommatekst(HentSprogliste(EtiketFil())); };
        g.Hjaelp = [this](int emne) { VisHjaelp(emne); };
    };
    m_kartoteksside = new TKartoteksside(m_regnskab.Kort, m_regnskab.IniListe, m_regnskab.Aaben, std::move(k), m_siderPanel);
    // Set on the finished page and not among the hooks, since it needs the page's own list.
    m_kartoteksside->GemIFil = [this] {
        GemKortIFil(this, m_kartoteksside->Liste(), m_regnskab.Kort.VisteKort);
    };
    // The card picker of every page and dialog works on this window's set.
    TKortvalgKontekst valg;
    // The picker is given a pointer to this window's cards, so the context must not be used after
    // the window is gone.
    valg.Kort = &m_regnskab.Kort;
    valg.Mappe = [this] { return m_regnskab.Mappe(); };
    valg.Rediger = [this](qint64 nr, int art, QString& ud) {
        return m_regnskab.Aaben && m_kartoteksside && m_kartoteksside->RedigerKartotekskort(nr, art, ud);
    };
    SaetKortvalgKontekst(valg);
    return m_kartoteksside;
}

// Returns whether the cards were written. With no open set, or a write-protected one, it answers
// false without a message and leaves the change flag alone.
bool TfrmKvist::gemKartotek() {
    if (!m_regnskab.Aaben || m_regnskab.Tilstand.Skrivebeskyttet) return false;
    // Empty when no new year is linked, which leaves GemKortfiler only the set's own folder.
    const QString nytAar = m_regnskab.Tilstand.NytAarTilknyttet ? m_regnskab.Tilstand.NytAarMappe : QString();
    try {
        const bool flettet = GemKortfiler(m_regnskab.Mappe(), nytAar, m_regnskab.Kort);
        m_aendringer.KartotekAendret = false;
        m_kartotekGemFejlet = false;
        // A failed synchronisation is told but does not count as a failed save: the flag is
        // already cleared and the answer is still true.
        if (!flettet) VisBesked(txt::KortSynkroniseringFejl(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return true;
    } catch (const KvistError& e) {
        // The flag stays: the next idle moment tries again, but the user is told once.
        if (!m_kartotekGemFejlet) VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        // Shared with gemGruppemedlemmer, so that repeated idle attempts do not repeat the
        // message. A successful card write resets it, as does the start of the closing save.
        m_kartotekGemFejlet = true;
        return false;
    }
}

void TfrmKvist::gemGruppemedlemmer() {
    if (!m_regnskab.Aaben || m_regnskab.Tilstand.Skrivebeskyttet) return;
    try {
        GemGruppemedlemmer(m_regnskab.Mappe(), m_regnskab.Kort.Grupper);
        // Reached only when the write did not throw; after an error the flag stays set and the
        // members remain to be written.
        m_aendringer.GrpMedlAendret = false;
    } catch (const KvistError& e) {
        if (!m_kartotekGemFejlet) VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        m_kartotekGemFejlet = true;
    }
}

// Returns whether the names were accepted. A set that names its own fields is sent to its
// properties; otherwise the settings open at the user-field tab, with the box named by skjult
// hidden meanwhile.
bool TfrmKvist::redigerBrugerfeltnavne(const char* skjult) {
    if (!m_regnskab.Aaben) return false;
    if (m_regnskab.Egenskaber.OverrideBrugerfelter) return visEgenskaber(kEgenskaberBrugerfelter);
    TfrmIndstil& d = frmIndstil(this);
    auto* faner = d.findChild<QTabWidget*>(QStringLiteral("pagIndstil"));
    if (auto* fane = d.findChild<TfrmIndstilBrugerfelter*>(); fane && faner) faner->setCurrentWidget(fane);
    auto* andenListe = d.findChild<QWidget*>(QString::fromLatin1(skjult));
    if (andenListe) andenListe->hide();
    TIndstilAendringer aendringer;
    d.SaetAabentRegnskab(&m_regnskab.Egenskaber);
    // The qualification is needed: inside the class, the plain name finds the member
    // VisIndstillinger, which hides the namespace's function.
    kvist::VisIndstillinger(this, false, &aendringer);
    // The form is reached by reference and can be opened again from elsewhere, so the hidden box
    // is brought back whether or not the dialog was accepted.
    if (andenListe) andenListe->show();
    if (aendringer.ok) AnvendIndstillinger(aendringer);
    return aendringer.ok;
}

void TfrmKvist::kartotekTomgang(TTomgangsRutiner& r) {
    // The result is dropped here; a failure is already handled inside gemKartotek, by its flags
    // and its one message.
    r.GemKartotek = [this] { gemKartotek(); };
    r.OpdaterKortlisteAntal = [this] {
        if (m_kartoteksside) m_kartoteksside->OpdaterKortlisteAntal();
    };
    r.GemGruppemedlemmer = [this] { gemGruppemedlemmer(); };
}

void TfrmKvist::gemKartotekVedLukning() {
    if (!m_regnskab.Aaben) return;
    // Reset first, so that a write failing now is told even if an idle attempt has already
    // reported one.
    m_kartotekGemFejlet = false;
    if (m_aendringer.KartotekAendret) gemKartotek();
    if (m_aendringer.GrpMedlAendret) gemGruppemedlemmer();
    // The tree's node is where the card page starts next time (not the search result).
    if (m_kartoteksside && !m_regnskab.Tilstand.Skrivebeskyttet) {
        const QString gruppe = m_kartoteksside->ValgtGruppe();
        // With no group chosen nothing is written, and the group stored earlier stays.
        if (!gruppe.isEmpty()) {
            try {
                SkrivStatusVaerdiIMappe(m_regnskab.Mappe(), QStringLiteral("Gruppe"), gruppe);
            } catch (const KvistError& e) {
                // Losing the start position is only logged, so it does not hold up the closing.
                LogFejl(e.message());
            }
        }
    }
}

} // namespace kvist
