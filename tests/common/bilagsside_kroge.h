#pragma once

// The hooks the documents page calls while it lists and sorts, answered as by a window that keeps
// no sorting: for the tests that fill the page without its window.

#include "documents/forms/documents_page.h"

namespace kvist::test {

inline TBilagsKroge ListeKroge() {
    TBilagsKroge k;
    k.BevarSortering = [] { return false; };
    k.HentGemtSortering = [] {};
    k.GemSortering = [] {};
    k.Infolinje = [](const TBilagsInfo&) { return QString(); };
    return k;
}

} // namespace kvist::test
