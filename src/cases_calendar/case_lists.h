#pragma once

#include <QStringList>

#include "foundation/text_lists.h"

namespace kvist {

// The cases of one open set as the pages share them: filled when the set is opened, emptied when
// it is closed.
struct SagLister {
    QStringList SagListe;         // all case lines
    QStringList VisteSager;       // the lines shown in the case list
    QStringList SagSoegeresultat; // the lines the last search found
    SortedTextList BrugteSagsnr;  // every case number ever given ("sagsnr.dat")
    QStringList Sagsgrupper;      // the group names, in the stored order
};

// The highest activity number given or kept ("aktivitetnr.dat" holds 32-bit numbers).
inline constexpr qint64 MaksAktivitetsnr = 4294967293LL;

// The activities of one open set, as SagLister.
struct AktivitetLister {
    QStringList AktivitetListe;
    QStringList VisteAktiviteter;
    QStringList AktivitetSoegeresultat;
    SortedTextList BrugteAktivitetsnr;
    QStringList Aktivitetstyper; // the type names, in tree order
};

} // namespace kvist
