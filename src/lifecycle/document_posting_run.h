#pragma once

// The one posting context of documents on an open set, shared by the document editor's OK, the
// documents page's "Bogfør" and anything else that posts documents as the program does: the
// ledger's run context, the document posting with its hooks, the line routines and the currency
// table they read. The caller gives the program's settings and adds what only it has (the main
// window: its status line, its views of what changed).

#include <QString>
#include <memory>

#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "ledger/posting_engine.h"
#include "sets/currency.h"

namespace kvist {

class BeskedSvarer;
class TRegnskab;

struct TBilagsbogfoeringsKoersel {
    std::shared_ptr<TValutatabel> Tabel = std::make_shared<TValutatabel>();
    TBilagslinjeKontekst Linjer; // the line routines on the open set (rates read, never asked)
    std::unique_ptr<TBogfoeringsKontekst> Bogf;
    std::unique_ptr<TBilagsbogfoering> Bilag;
};

// What the posting of documents reads of the program's settings.
struct TBilagsbogfoeringsValg {
    QString Basisvaluta = QStringLiteral("DKK");
    bool Lagerstyring = true;      // "&Anvend lagerstyring"
    bool AdvarVarer = true;        // warn about lines without item or quantity
    bool AdvarDebitorsaldo = true; // warn about a debtor's overdue balance
    double IDag = 0;               // today
    QString Valutafil;             // the currency table read
    QString BrugerValutafil;       // where a rate the user gives is kept
};

// The context on the open set r: the chart, properties, cards, items, cases and linked next year
// of r, the settings of valg; questions through svarer, which must outlive the context. The cards
// are written through GemKort (to r's folder and its linked next year); a posted line moves its
// card's balance and its case's totals in r.
std::unique_ptr<TBilagsbogfoeringsKoersel> LavBilagsbogfoering(TRegnskab& r, BeskedSvarer& svarer,
                                                               const TBilagsbogfoeringsValg& valg);

} // namespace kvist
