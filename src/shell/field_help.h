#pragma once

// The key hints in the first panel of the status bar on the pages whose parts of the program are
// still to come: which keys apply to the focused control. The ledger's pages have theirs in
// ledger/page_help.h.

#include <QString>

namespace kvist {

// What has the focus on the current page, as far as the hints care.
enum class HjaelpFokus {
    Andet,          // any other control
    Findboks,       // pages 4 to 8: the find box txtFind
    Trae,           // pages 4 to 8: the page's group tree
    StartSlutKonto, // page 3: txtStartKonto or txtSlutKonto
    TalEllerMoms,   // page 3: lwDagensTal, dtpMomsAfregning, btnToemMomskonti, btnMomsOpsaet
    OverblikListe,  // page 3: lwMdOversigt or a top-5 list
};

struct FeltHjaelpData {
    int Side = 0;
    HjaelpFokus Fokus = HjaelpFokus::Andet;
    // What the page can do besides: its editor of new records and their properties, and deleting
    // its records (off on the cards page until deleting is offered). A hint names only keys that
    // work.
    bool Editor = false;
    bool Sletning = true;
    // A row of the list is selected, so its properties open (the activities list).
    bool Valgt = true;
    // The documents page: the document chosen is an invoice that can go into the journal.
    bool IndsaetIKladde = true;
};

// The hint text for the page and focus (VisFeltHjaelp). Pages 0 and 9 have none.
QString FeltHjaelpTekst(const FeltHjaelpData& d);

} // namespace kvist
