#pragma once

// The one posting context of documents on the open set, shared by the document editor's OK and the
// documents page's "Bogfør": the ledger's run context, the document posting with its hooks, the
// line routines and the currency table they read.

#include <memory>

#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "ledger/posting_engine.h"
#include "sets/currency.h"

namespace kvist {

struct TBilagsbogfoeringsKoersel {
    std::shared_ptr<TValutatabel> Tabel = std::make_shared<TValutatabel>();
    TBilagslinjeKontekst Linjer; // the line routines on the open set (rates read, never asked)
    std::unique_ptr<TBogfoeringsKontekst> Bogf;
    std::unique_ptr<TBilagsbogfoering> Bilag;
};

} // namespace kvist
