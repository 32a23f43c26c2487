/*
 * Writes changed data in one pass: GemVedTomgang walks the flags in a fixed order and calls the
 * routine behind each one that is set, passing over empty routines. No flag is cleared here, so
 * one left set by its routine is tried again at the next call.
 */
#include "shell/idle_save.h"

#include "foundation/hourglass.h"

namespace kvist {

bool TAendringsflag::Noget() const {
    return KartotekAendret || GrpMedlAendret || VaregrupperAendret || VarerAendret || SagsgrupperAendret ||
           SagerAendret || AktiviteterAendret || AktivitetstyperAendret;
}

namespace {
void kald(const std::function<void()>& fn) {
    if (fn) fn();
}
void kaldMedTimeglas(const std::function<void()>& fn) {
    if (!fn) return;
    // Created after the empty check, so a missing routine shows no hourglass.
    Timeglas timeglas;
    fn();
}
} // namespace

void GemVedTomgang(const TAendringsflag& f, const TTomgangsRutiner& r) {
    // The flags are read as each step comes: a step may flag what a later one writes.
    if (f.KartotekAendret) {
        kaldMedTimeglas(r.GemKartotek);
        kald(r.OpdaterKortlisteAntal);
    }
    if (f.GrpMedlAendret) kaldMedTimeglas(r.GemGruppemedlemmer);
    if (f.VaregrupperAendret) {
        kald(r.GemVaregrupper);
        kald(r.IndlaesVareliste);
    }
    if (f.VarerAendret) kaldMedTimeglas(r.GemVarer);
    if (f.SagsgrupperAendret) {
        kald(r.GemSagsgrupper);
        kald(r.VisSager);
    }
    if (f.SagerAendret) kaldMedTimeglas(r.GemSager);
    if (f.AktiviteterAendret) kaldMedTimeglas(r.GemAktiviteter);
    if (f.AktivitetstyperAendret) {
        kald(r.GemAktivitetstyper);
        kald(r.VisAktiviteter);
    }
    // No flag guards this call: it is made even when Noget() is false.
    kald(r.GemIniListe);
}

} // namespace kvist
