#include "lifecycle/accounting_set.h"

#include "foundation/paths.h"
#include "ledger/journal_check.h"
#include "ledger/posting_engine.h"

namespace kvist {

TBogfoeringsKontekst BogfoeringsKontekst(TRegnskab& regnskab, BeskedSvarer& svarer) {
    TBogfoeringsKontekst k(svarer);
    k.Mappe = AddBackslash(regnskab.Mappe().isEmpty() ? regnskab.Kladde.RegnskabsMappe : regnskab.Mappe());
    k.Kladde = &regnskab.Kladde;
    k.Kontoplanen = &regnskab.Kontoplanen;
    k.Egenskaber = &regnskab.Egenskaber;
    k.Tilstand = &regnskab.Tilstand;
    k.Salgsbilag = &regnskab.Salgsbilag;
    k.Koebsbilag = &regnskab.Koebsbilag;
    k.Adgangskode = regnskab.Adgangskode;
    k.Laas = &regnskab.Laas;
    return k;
}

TKladdeTjekKontekst KladdeTjekKontekst(TRegnskab& regnskab) {
    TKladdeTjekKontekst k;
    k.Kladde = &regnskab.Kladde;
    k.Kontoplanen = &regnskab.Kontoplanen;
    k.Egenskaber = &regnskab.Egenskaber;
    k.Salgsbilag = &regnskab.Salgsbilag;
    k.Koebsbilag = &regnskab.Koebsbilag;
    return k;
}

} // namespace kvist
