#pragma once

#include <QString>

namespace kvist {

// The log of the documents copied into the data folder ("Dokumenter", else "Brugerdata").
inline const QString kKopierDokumenterLog = QStringLiteral("Kopier Dokumenter.log");

class BeskedSvarer;
struct SagLister;
struct AktivitetLister;

struct TDokumentkopiering {
    bool SagerAendret = false;       // the cases must be written
    bool AktiviteterAendret = false; // the activities must be written
};

// Once per opening of a set: the documents that cases and activities still link from outside the
// data folder are copied into its "Dokumenter" (so a system backup holds them) when the user agrees
// to the one question, and their entries point at the copies; entries already in the folder are
// marked as copies. No to the question leaves every list as it was. Each document handled is
// logged in "Kopier Dokumenter.log" (in "Dokumenter", else "Brugerdata"), and the user is told
// where the log is. The lines are changed in the lists (in the shown and found lines too); writing
// the files is the caller's.
TDokumentkopiering KopierLinkedeDokumenter(SagLister& sager, AktivitetLister& aktiviteter, const QString& dataMappe,
                                           BeskedSvarer& svarer);

} // namespace kvist
