#include "cases_calendar/calendar_list.h"

#include "foundation/resurser.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"

namespace kvist {

void IndlaesKalender() {
    Globals& g = globals();
    g.KalenderAftaler.clear();
    g.KalenderAendret = false;
    g.KalenderAftaler = LaesTekstfilEllerTom(KalenderFil());
}

} // namespace kvist
