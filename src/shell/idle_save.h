#pragma once

#include <functional>

namespace kvist {

// What of the open set has changed and waits to be written when the program is next idle: cards,
// their group members, items and item groups, cases and case groups, activities and activity types
// are not written as they change, only flagged here by the code that changes them.
struct TAendringsflag {
    bool KartotekAendret = false;
    bool GrpMedlAendret = false;
    bool VaregrupperAendret = false;
    bool VarerAendret = false;
    bool SagsgrupperAendret = false;
    bool SagerAendret = false;
    bool AktiviteterAendret = false;
    bool AktivitetstyperAendret = false;
    bool Noget() const;
};

// The routines that write and refill what a flag names. Each save routine clears its own flag when
// it has written; a flag whose routine is missing stays set, so nothing flagged is ever dropped.
struct TTomgangsRutiner {
    std::function<void()> GemKartotek, OpdaterKortlisteAntal;
    std::function<void()> GemGruppemedlemmer;
    std::function<void()> GemVaregrupper, IndlaesVareliste;
    std::function<void()> GemVarer;
    std::function<void()> GemSagsgrupper, VisSager;
    std::function<void()> GemSager;
    std::function<void()> GemAktiviteter;
    std::function<void()> GemAktivitetstyper, VisAktiviteter;
    // The set's "ini.dat", written only when it was changed.
    std::function<void()> GemIniListe;
};

// One idle moment: the flagged data in a fixed order (cards, group members, item groups, items,
// case groups, cases, activities, activity types), then the set's "ini.dat". The cards, group
// members, items, cases and activities are written under the hourglass.
void GemVedTomgang(const TAendringsflag& flag, const TTomgangsRutiner& r);

} // namespace kvist
