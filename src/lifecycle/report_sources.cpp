/*
 * Fills the sources that the reports read from an open set. Names, dates and folders are copied,
 * while the chart, settings and message handler are passed as pointers and must stay alive.
 */
#include "lifecycle/report_sources.h"

#include "lifecycle/accounting_set.h"
#include "lifecycle/earlier_years.h"
#include "lifecycle/properties_form_core.h"
#include "sets/linked_years.h"

namespace kvist {

TResultatBalanceKilde ResultatBalanceKilde(const TRegnskab& regnskab, const QString& dataMappe,
                                           const TRegIni* indstillinger, BeskedSvarer& svarer) {
    TResultatBalanceKilde k;
    k.Mappe = regnskab.Mappe();
    k.Kontoplanen = &regnskab.Kontoplanen;
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.RegnskabStart = regnskab.Egenskaber.Start;
    k.RegnskabSlut = regnskab.Egenskaber.Slut;
    k.SidsteAarsMappe = HentGlRegnskabsmappe(k.Mappe, dataMappe, 1);
    const QString mappe = k.Mappe;
    // Last year's balances are fetched when the report calls this, not here. The lambda holds its
    // own copies of both folders, so it does not depend on k or the arguments.
    k.SidsteAarsSaldi = [mappe, dataMappe](QString& saldi) { return HentSidsteAarsSaldi(mappe, dataMappe, saldi); };
    k.Indstillinger = indstillinger;
    k.Svarer = &svarer;
    return k;
}

TAarsregnskabKilde AarsregnskabKilde(const TRegnskab& regnskab, const QString& dataMappe,
                                     const TRegIni* indstillinger) {
    TAarsregnskabKilde k;
    k.Mappe = regnskab.Mappe();
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.RegnskabStart = regnskab.Egenskaber.Start;
    k.RegnskabSlut = regnskab.Egenskaber.Slut;
    k.AarTekst = RegnskabsaarTekst(k.RegnskabStart, k.RegnskabSlut, 0);
    // The same period moved one year back: 2012 to 2013 gives "2012-2013" above and "2011-2012"
    // here.
    k.SidsteAarTekst = RegnskabsaarTekst(k.RegnskabStart, k.RegnskabSlut, -1);
    k.SidsteAarsMappe = HentGlRegnskabsmappe(k.Mappe, dataMappe, 1);
    k.Indstillinger = indstillinger;
    return k;
}

} // namespace kvist
