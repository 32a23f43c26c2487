#pragma once

// The one posting context of documents on the open set, shared by the document editor's OK and the
// documents page's "Bogfør": the ledger's run context, the document posting with its hooks, the
// line routines and the currency table they read. And the editor's whole context around it.

#include <memory>

#include "documents/document_lines.h"
#include "documents/forms/frm_faktura.h"
#include "documents/orders.h"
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

// Everything one run of the document editor reads, as the main window builds it
// (TfrmKvist::FakturaKoersel): it lives as long as the editor does.
struct TFakturaKoersel {
    TOrdreKontekst ordre;
    std::unique_ptr<TBilagsbogfoeringsKoersel> bogf;
    TFakturaKontekst k;
};

} // namespace kvist
