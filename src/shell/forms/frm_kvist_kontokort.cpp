// The main window's account card: the one card window of the run (VisKontokort), opened from the
// journal, chart, overview and items pages, the reconciliation list and the postings window, and
// "Kontokort fra/til...", the printout of a series of cards.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QMenu>

#include "cards_items/forms/item_page.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/printer_setup.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_udskriv_kontokort.h"
#include "reports/report_window_texts.h"
#include "sets/linked_years.h"

namespace kvist {

// Gathers what the card window needs for one account. Dates, name and VAT flags are copied as they
// are now, whereas the chart is passed as a pointer into the open set.
TfrmKontokort::Opslag TfrmKvist::KontokortOpslag(qint64 konto) {
    TfrmKontokort::Opslag o;
    const QString mappe = m_regnskab.Mappe();
    // The folder is captured by value, so the look-up keeps to the set the card was opened from.
    o.AarMapper = [mappe] { return RegnskabsaarMapper(mappe, globals().DataMappe); };
    o.Start = m_regnskab.Egenskaber.Start;
    o.Slut = m_regnskab.Egenskaber.Slut;
    o.SidstePostering = DagstalTilDato(m_regnskab.Egenskaber.SidsteDato);
    o.Kontoplanen = &m_regnskab.Kontoplanen;
    o.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    // VAT is shown only when the set uses it and the account is not itself one of the VAT
    // accounts: in a set with VAT, a sales account gives true and a VAT account false.
    o.VisMoms = !m_regnskab.Tilstand.IngenMoms && !ErMomskonto(m_regnskab.Egenskaber.Moms, konto);
    o.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    o.UdskrivSerie = [this] { VisKontokortSerie(); };
    o.Hjaelp = [this] { VisHjaelp(55); };
    o.Poster = PosterKilde();
    return o;
}

void TfrmKvist::VisKontokort(qint64 konto, std::optional<std::pair<double, double>> periode) {
    if (!m_regnskab.Aaben) return;
    // The look-up is built anew at each call, since VisMoms depends on the account and the same
    // window is used again.
    TfrmKontokort::Vindue(this)->VisKonto(konto, KontokortOpslag(konto), periode);
}

void TfrmKvist::VisKontokortSerie() {
    if (!m_regnskab.Aaben) return;
    TfrmUdskrivKontokort::Kilde k;
    k.Kontoplanen = &m_regnskab.Kontoplanen;
    k.Mappe = m_regnskab.Mappe();
    k.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    k.Start = m_regnskab.Egenskaber.Start;
    k.Slut = m_regnskab.Egenskaber.Slut;
    k.SidstePostering = DagstalTilDato(m_regnskab.Egenskaber.SidsteDato);
    k.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    k.Afdelinger = m_regnskab.Egenskaber.AfdelingsListe.lines();
    // A named local lives until the method returns, thus through the whole dialog; an unnamed
    // temporary would be gone before it opened.
    const TPrinterValgBevaring printer;
    VisUdskrivKontokort(this, k);
}

// Must run after the pages are made and m_sider is filled: the journal page is used without a
// test, and a chart page added later would get no hooks.
void TfrmKvist::opretKontokort() {
    // Passes on the account alone, so cards opened from the pages use the default period.
    const auto vis = [this](qint64 konto) { VisKontokort(konto); };
    m_kladdeside->Kroge.AabnKontokort = vis;
    for (TSide* s : m_sider)
        if (auto* kontoplan = qobject_cast<TKontoplanside*>(s)) {
            kontoplan->Kroge.AabnKontokort = vis;
            kontoplan->Kroge.UdskrivKontokortSerie = [this] { VisKontokortSerie(); };
        }
    if (m_vareside) m_vareside->Kroge().AabnKontokort = vis;
    QAction* serie = nyHandling("actKontokortFraTil", txt::KontokortFraTil());
    connect(serie, &QAction::triggered, this, [this] { VisKontokortSerie(); });
    // In the File menu after "Udskriv".
    if (auto* filer = findChild<QMenu*>(QStringLiteral("mnuFiler"))) {
        const QList<QAction*> punkter = filer->actions();
        const qsizetype i = punkter.indexOf(findChild<QAction*>(QStringLiteral("actUdskriv")));
        // With "Udskriv" at index 4 of 7, the action goes in before entry 5. If "Udskriv" is last
        // or not in the menu, the null position appends it at the end.
        filer->insertAction(i >= 0 && i + 1 < punkter.size() ? punkter.at(i + 1) : nullptr, serie);
    }
}

} // namespace kvist
