#pragma once

// What the output engine reads of the open set, gathered in one place.

#include <QStringList>

#include "layouts/document_elements.h"

namespace kvist {

class BeskedSvarer;
class TRegnskab;

// The print source over an open set: its folder, properties, document headers and texts, cards and
// name. brugerfeltTitler are the program's captions of the six document user fields (the settings
// "FakEx1" to "FakEx6"); the set's own captions win when the set overrides them. The source points
// into regnskab, which must outlive it; messages go through svarer.
TUdskriftKilde UdskriftKilde(const TRegnskab& regnskab, BeskedSvarer& svarer,
                             const QStringList& brugerfeltTitler);

} // namespace kvist
