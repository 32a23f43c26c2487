/*
 * Holds one constant table of the import kinds and finds a row by the kind's number. The number is
 * checked against the range and then used directly as the index, so the rows must stand in
 * TImportArt's order. Captions and section names are function pointers, so their texts are fetched
 * only when a caller calls them.
 */
#include "exchange/import_kinds.h"

#include <limits>

#include "exchange/card_import.h"
#include "exchange/exchange_texts.h"
#include "exchange/import_hooks.h"
#include "exchange/import_source.h"
#include "exchange/item_import.h"

namespace kvist {

namespace {

// Splits at the commas only; unlike ImportKolonnetitler it puts no space before a caption.
QStringList kontoplanKolonner() {
    return txt::KontoplanImportKolonner().split(u',');
}

} // namespace

const std::array<TImportArtDeklaration, ImportAntalArter>& ImportArter() {
    // Built at the first call and kept from then on, so the pointers ImportArtDeklaration gives
    // out stay valid.
    static const std::array<TImportArtDeklaration, ImportAntalArter> arter{{
        {ImportKladde, &txt::SektionKladdeImport, &txt::ImportKladdeTitel, "import.dat", 5, ImportVisningsgraense,
         nullptr, HookKladdeImport},
        {ImportKontoplan, nullptr, &txt::ImportKontoplanTitel, nullptr, 5, std::numeric_limits<int>::max(),
         &kontoplanKolonner, nullptr},
        {ImportKartotek, &txt::SektionKartotekImport, &txt::ImportKartotekTitel, "kar_import.dat", 5,
         ImportVisningsgraense, &KortImportKolonnetitler, HookKartotekImport},
        {ImportVarer, &txt::SektionVareImport, &txt::ImportVarerTitel, "vare_import.dat", 6, ImportVisningsgraense,
         &VareImportKolonnetitler, nullptr},
        {ImportPriser, &txt::SektionPrisImport, nullptr, "pris_import.dat", 5, ImportVisningsgraense,
         &PrisImportKolonnetitler, nullptr},
        {ImportFaktura, &txt::SektionFakturaImport, &txt::ImportFakturaTitel, nullptr, 5, ImportVisningsgraense,
         nullptr, HookFakturaImport},
    }};
    return arter;
}

const TImportArtDeklaration* ImportArtDeklaration(int art) {
    if (art < 0 || art >= ImportAntalArter) return nullptr;
    return &ImportArter()[size_t(art)];
}

int ImportVisningsgraenseFor(int art) {
    const TImportArtDeklaration* d = ImportArtDeklaration(art);
    // Kind 1 gives the largest int, in effect no limit; 6 has no row and gives 200.
    return d ? d->Visningsgraense : ImportVisningsgraense;
}

} // namespace kvist
