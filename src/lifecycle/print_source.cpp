/*
 * Gathers a print source from an open set: the large parts are handed over as pointers, so the
 * source sees the set as it stands when printing, not as it stood when the source was made.
 */
#include "lifecycle/print_source.h"

#include "lifecycle/accounting_set.h"

namespace kvist {

TUdskriftKilde UdskriftKilde(const TRegnskab& regnskab, BeskedSvarer& svarer, const QStringList& brugerfeltTitler) {
    TUdskriftKilde k(svarer);
    k.mappe = regnskab.Mappe();
    k.egenskaber = &regnskab.Egenskaber;
    k.salgsbilag = &regnskab.Salgsbilag;
    k.koebsbilag = &regnskab.Koebsbilag;
    k.bilagstekster = &regnskab.Bilagstekster;
    k.kortListe = &regnskab.Kort.KortListe;
    k.titel.saetNavn = regnskab.Navn();
    k.titel.svarer = &svarer;
    const bool egne = regnskab.Egenskaber.OverrideBrugerfelter;
    // The six captions come from one side as a whole, so an empty caption of the set stays empty.
    // value(i) gives an empty text when the program's list is shorter than six.
    for (int i = 0; i < 6; ++i)
        k.brugerfeltTitler[size_t(i)] = egne ? regnskab.Egenskaber.FakEx[size_t(i)] : brugerfeltTitler.value(i);
    return k;
}

} // namespace kvist
