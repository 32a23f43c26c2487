#pragma once

#include <QString>

// The programs an import runs when it is done: a file of the hook's name in the set's own folder,
// started directly (no shell reads its name or arguments) with the set folder as its working
// folder, without waiting for it. A hook that is not there is skipped without a word.

namespace kvist {

// The hooks, by the name they are known by.
inline constexpr const char* HookKladdeImport = "kvistbatch.sh";
inline constexpr const char* HookKartotekImport = "kvistbatch_kar_imp.sh";
inline constexpr const char* HookDebitorImport = "kvistbatch_deb_imp.sh";
inline constexpr const char* HookKreditorImport = "kvistbatch_kred_imp.sh";
inline constexpr const char* HookOevrigeImport = "kvistbatch_oev_imp.sh";
inline constexpr const char* HookFakturaImport = "kvistbatch_fak_imp.sh";
inline constexpr const char* HookSalgImport = "kvistbatch_salg_imp.sh";
inline constexpr const char* HookKoebImport = "kvistbatch_koeb_imp.sh";

// Starts the hook navn of the set folder mappe (ending in a separator) when it is a regular file
// (no link) that its owner may run; true when it was started. Anything else, a missing file
// first, gives false and says nothing.
bool KoerImportHook(const QString& mappe, const QString& navn);

} // namespace kvist
