// The main window's launchers of the postings window: the journal of a period, the debtor and
// creditor journal, the search, the related postings of one transaction and the simulated posting
// of the journal.

#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QMenu>

#include "cases_calendar/cases.h"
#include "cases_calendar/forms/frm_sager.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/log.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "ledger/page_info_line.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/frm_poster.h"
#include "sets/linked_years.h"

namespace kvist {

// Plain values such as the folder, name and period are read once, at the call, while the lambdas
// go back to this window and read the open set each time they run. The result must therefore not
// be used after this window is gone, and it is made anew for each opening.
TPosterKilde TfrmKvist::PosterKilde() {
    TPosterKilde k;
    const QString mappe = m_regnskab.Mappe();
    k.Mappe = mappe;
    k.AarMapper = RegnskabsaarMapper(mappe, globals().DataMappe);
    // With no year folders found, the set's own folder stands as the single entry, so the list is
    // never empty.
    if (k.AarMapper.isEmpty()) k.AarMapper << mappe;
    k.RegnskabsNavn = m_regnskab.Navn();
    k.Start = m_regnskab.Egenskaber.Start;
    k.Slut = m_regnskab.Egenskaber.Slut;
    k.SidstePostDato = DagstalTilDato(m_regnskab.Egenskaber.SidsteDato);
    k.KontoNavn = [this](qint64 konto) { return KontoNavn(m_regnskab.Kontoplanen.kontoNavne(), konto); };
    k.DebKredNavn = [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); };
    k.VisKontokort = [this](qint64 konto, double fra, double til) { VisKontokort(konto, std::pair{fra, til}); };
    k.VisDebKredKonto = [this](qint64 nummer) { VisDebKredKontoForNummer(nummer); };
    // The case context is made afresh at each choice and lives until the dialog returns.
    k.VaelgSag = [this](QWidget* parent) {
        TSagsKontekst sk = sagsKontekst();
        return kvist::VaelgSag(parent, sk);
    };
    // A KvistError ends here in the log, so the caller goes on as after a success; other
    // exceptions pass through.
    k.TilfoejSagsbevaegelse = [this](qint32 sag, bool tilbagefoer, qint64 beloeb) {
        try {
            TilfoejSagsbevaegelse(m_regnskab.Mappe(), m_regnskab.Sager, quint32(sag), tilbagefoer, beloeb, Now());
        } catch (const KvistError& e) {
            // The totals moved; only the stamp of the update in status.dat is missing.
            LogFejl(e.message());
        }
    };
    // The cases are flagged first, so that idle saving can write them, and then the view is
    // redrawn.
    k.SagerAendret = [this] {
        MarkerSagerAendret();
        visSager();
    };
    k.Hjaelp = [this](int emne) { VisHjaelp(emne); };
    return k;
}

// Without an open set nothing happens, since PosterKilde reads its fields.
void TfrmKvist::VisSammenhaengendePoster(quint16 linjeId, double dato) {
    if (!m_regnskab.Aaben) return;
    kvist::VisSammenhaengendePoster(this, PosterKilde(), linjeId, dato);
}

// The menus are found by object name, so they must exist before this runs; a command whose menu is
// missing is still made but not placed. The lambda vis is captured by copy, because the local one
// is gone when a command fires.
void TfrmKvist::opretPosterHandlinger() {
    const auto vis = [this](TPosterAabning a) {
        if (!m_regnskab.Aaben) return;
        // The journal cell being edited is closed before the source is gathered and the window
        // opens.
        m_frmKladde->AfslutKladdecelle();
        VisPoster(this, PosterKilde(), a);
    };
    QAction* journal = nyHandling("actPosteringsjournal", QStringLiteral("Posteringsjournal"));
    connect(journal, &QAction::triggered, this, [vis] { vis({}); });
    QAction* debKred = nyHandling("actDebKredJournal", QStringLiteral("Debitor-/kreditorposteringsjournal"));
    connect(debKred, &QAction::triggered, this, [vis] {
        TPosterAabning a;
        a.Visning = TPosterVisning::DebKred;
        vis(a);
    });
    QAction* soeg = nyHandling("actSoeg", QStringLiteral("Søg (i posteringsjournal)..."));
    connect(soeg, &QAction::triggered, this, [this, vis] {
        // Tested here as well as in vis, so that the question is not asked when no set is open.
        if (!m_regnskab.Aaben) return;
        // The text of the last search of this program run is offered again.
        QString tekst = m_posterSoegetekst;
        if (!ShowIndBoks(QStringLiteral("Søg i posteringsjournal"), QStringLiteral("Angiv den tekst, du vil søge efter:"),
                         QStringLiteral("&OK"), QStringLiteral("Annuller"), tekst))
            return;
        // Reached only after OK: a cancelled search leaves the earlier text as it was.
        m_posterSoegetekst = tekst;
        TPosterAabning a;
        a.Visning = TPosterVisning::Soegning;
        a.SoegeTekst = tekst;
        vis(a);
    });
    if (auto* visMenu = findChild<QMenu*>(QStringLiteral("mnuVis"))) {
        visMenu->addSeparator();
        visMenu->addAction(journal);
        visMenu->addAction(debKred);
    }
    if (auto* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"))) rediger->addAction(soeg);

    // The journal's simulated posting is shown in the postings window.
    m_kladdeside->Kroge.VisSimulering = [this](const TSimulering& simulering) {
        TPosterAabning a;
        a.Visning = TPosterVisning::Simulering;
        // The address of the caller's simulation is passed, not a copy, so it holds only while
        // that object lives.
        a.Simulering = &simulering;
        VisPoster(this, PosterKilde(), a);
    };
}

} // namespace kvist
