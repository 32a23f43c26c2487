#include "cases_calendar/calendar_list.h"

#include <QDir>
#include <QFile>
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"
#include "foundation/files_texts.h"
#include "foundation/text_file.h"

namespace kvist {

void IndlaesKalender() {
    Globals& g = globals();
    g.KalenderAftaler.clear();
    g.KalenderAendret = false;
    g.KalenderAftaler = LaesTekstfilEllerTom(KalenderFil());
}

} // namespace kvist
