#pragma once

// The document editor's whole context, around the one posting context of documents on the open set
// (lifecycle/document_posting_run.h) that the documents page's "Bogfør" uses too.

#include <memory>

#include "documents/forms/frm_faktura.h"
#include "documents/orders.h"
#include "lifecycle/document_posting_run.h"

namespace kvist {

// Everything one run of the document editor reads, as the main window builds it
// (TfrmKvist::FakturaKoersel): it lives as long as the editor does.
struct TFakturaKoersel {
    TOrdreKontekst ordre;
    std::unique_ptr<TBilagsbogfoeringsKoersel> bogf;
    TFakturaKontekst k;
};

} // namespace kvist
