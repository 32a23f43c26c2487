#pragma once

// Texts of document output: the series, reminders and dunning letters (see foundation/texts.h for
// the rules).

#include "foundation/texts.h"

namespace kvist::txt {

KVIST_TEKST(BilagIkkeUdskrevet, "%d %s(%s) blev ikke udskrevet, enten fordi der ikke var tale om bogførte "
                                "bilag, eller fordi der tidligere var udstedt en %s.")
KVIST_TEKST(BilagsfilIkkeGemt, "Udskriften er lavet, men bilagsfilen kunne ikke gemmes:\r\n%s")

} // namespace kvist::txt
