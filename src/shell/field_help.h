#pragma once

// The key hints in the first panel of the status bar: which keys apply to the focused control or
// journal column of the current page.

#include <QString>

namespace kvist {

// What has the focus on the current page, as far as the hints care.
enum class HjaelpFokus {
    Andet,          // any other control
    Afstemliste,    // page 1: the reconciliation list lwAfstem
    Findboks,       // pages 4 to 8: the find box txtFind
    Trae,           // pages 4 to 8: the page's group tree
    StartSlutKonto, // page 3: txtStartKonto or txtSlutKonto
    TalEllerMoms,   // page 3: lwDagensTal, dtpMomsAfregning, btnToemMomskonti, btnMomsOpsaet
    OverblikListe,  // page 3: lwMdOversigt or a top-5 list
};

struct FeltHjaelpData {
    int Side = 0;
    int Kolonne = -1; // the journal grid's current column on page 1; -1 for none
    HjaelpFokus Fokus = HjaelpFokus::Andet;
    bool KalenderVist = false; // page 1: the journal calendar is open
    int TekstHaandtering = 0;  // the set's standard-text handling: 0 automatic, 1 by the user, 2 none
    bool TekstListe = false;   // page 1: the text column offers its list on F9
    // The journal columns of reconciliation account, amount or debit, credit, account and VAT code.
    int KolAfstem = -1, KolDebet = -1, KolKredit = -1, KolKonto = -1, KolMoms = -1;
};

// The hint text for the page and focus (VisFeltHjaelp). Pages 0 and 9 have none.
QString FeltHjaelpTekst(const FeltHjaelpData& d);

} // namespace kvist
