/*
 * Fills one source structure per report from the open set. The document, card and item lists are
 * handed over as pointers, so a report sees them as they stand when it reads them, while counts
 * and the log are fixed when the source is built. Two functions do more than assign: the stock
 * value gathers its currency rates first, and the log source may give nothing.
 */
#include "lifecycle/card_item_report_sources.h"

#include "lifecycle/accounting_set.h"
#include "sets/currency.h"

namespace kvist {

TAldersKilde AldersKilde(const TRegnskab& regnskab, int art, const QString& basisvaluta,
                         const TRegIni* indstillinger) {
    TAldersKilde k;
    // Every kind other than ArtKreditorAlder gets the sales documents; the caller must pass one of
    // the two aged list kinds.
    k.Bilag = art == ArtKreditorAlder ? &regnskab.Koebsbilag : &regnskab.Salgsbilag;
    k.KortListe = &regnskab.Kort.KortListe;
    k.Basisvaluta = basisvaluta;
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.Indstillinger = indstillinger;
    return k;
}

TSaldolisteKilde SaldolisteKilde(const TRegnskab& regnskab, const QStringList& kort, const QString& listetitel,
                                 int antalMarkerede, const TRegIni* indstillinger) {
    TSaldolisteKilde k;
    k.Mappe = regnskab.Mappe();
    k.Kort = kort;
    // Counted from the whole set, not from kort, so it can be larger than the list handed in.
    k.AntalKortIAlt = int(regnskab.Kort.KortListe.size());
    k.Listetitel = listetitel;
    k.AntalMarkerede = antalMarkerede;
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.Indstillinger = indstillinger;
    return k;
}

TLagervaerdiKilde LagervaerdiKilde(const TRegnskab& regnskab, const TValutaTjeneste& valuta, BeskedSvarer& svarer,
                                   const TRegIni* indstillinger) {
    TLagervaerdiKilde k;
    k.Varer = &regnskab.Varer;
    // Without a base currency callback the base currency is empty. It must be set before the next
    // step, which passes it on with the items.
    k.Basisvaluta = valuta.Basisvaluta ? valuta.Basisvaluta() : QString();
    k.Kurser = LagervaerdiKurser(regnskab.Varer.VareListe, k.Basisvaluta,
                                 [&valuta, &svarer](const QString& kode) { return valuta.HentKurs(kode, svarer); });
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.Indstillinger = indstillinger;
    return k;
}

std::optional<TLograpportKilde> LograpportKilde(const TRegnskab& regnskab, int art, const TRegIni* indstillinger) {
    // Any kind but ArtPrisjustering reads the stock adjustments.
    std::optional<TRapportlog> log =
        art == ArtPrisjustering ? FindPrisjusteringer(regnskab.Mappe()) : FindLagerreguleringer(regnskab.Mappe());
    if (!log) return std::nullopt;
    TLograpportKilde k;
    // The source owns its log, unlike the lists the other sources point to.
    k.Log = std::move(*log);
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.Indstillinger = indstillinger;
    return k;
}

TVaresalgKilde VaresalgKilde(const TRegnskab& regnskab, const TRegIni* indstillinger) {
    TVaresalgKilde k;
    k.Mappe = regnskab.Mappe();
    k.Salgsbilag = &regnskab.Salgsbilag;
    k.KortListe = &regnskab.Kort.KortListe;
    k.RegnskabStart = regnskab.Egenskaber.Start;
    k.Regnskabsnavn = regnskab.Egenskaber.Navn;
    k.Indstillinger = indstillinger;
    return k;
}

} // namespace kvist
