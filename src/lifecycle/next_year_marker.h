#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace kvist {

class BeskedSvarer;

// Carrying a year into its linked next year is no transaction: it rewrites files of the linked
// year and the old year's status.dat one after the other. So that a program killed in the middle
// never leaves the linked year half-updated, the update keeps a marker file "nytaar.igang" in the
// linked year's folder from before its first write until after its last. The marker is written
// whole and synced before anything else, and before each file is changed, what puts that file back
// (its bytes, its size before an append, or that it was missing) is appended to it and synced. It
// names the files by their bare names, the old year by its folder name and creation stamp.
// TjekAfbrudtNytAar finds it when either year is opened (and before the next update) and puts
// every file it names back, so both years are as they were before the update.

inline const QString kNytAarsmarkoer = QStringLiteral("nytaar.igang");

// The marker of one update, as the update writes it.
class TNytAarsmarkoer {
public:
    // The marker holds whole files and is read whole: an entry that would take it past this size
    // is refused (husk throws FileError), before its file is changed.
    static constexpr qint64 MaksStoerrelse = qint64(1) << 30;
    // Writes the marker into mappe (whole, synced; the folder too): the year carried from is
    // gammelMappe, named by its folder name and its stamp. Throws FileError.
    void begynd(const QString& mappe, const QString& gammelMappe);
    bool aktiv() const { return !m_mappe.isEmpty(); }
    // Adds, synced, what puts fil back before it is rewritten whole: its bytes, or that it was
    // missing. Throws KvistError for a file outside both years' folders or one the update never
    // writes, FileError when the marker cannot be written: the file must then not be changed.
    void husk(const QString& fil, bool fandtes, const QByteArray& bytes);
    // The same before records are appended to fil: its size (-1 when missing).
    void huskStoerrelse(const QString& fil, qint64 stoerrelse);
    // Removes the marker: the update is complete, or every file was put back. False when it
    // could not be removed.
    bool fjern();

private:
    void tilfoej(const QString& fil, char art, qint64 stoerrelse, const QByteArray& bytes);

    QString m_mappe;  // the linked year's folder, with the separator
    QString m_gammel; // the old year's folder, with the separator
};

// True when the folder holds the marker of an update.
bool HarAfbrudtNytAar(const QString& mappe);

// Puts back what the update that left the marker in mappe (the linked year's folder) changed, in
// both years, and removes the marker. holdteMapper are the folders whose set lock the caller holds
// already; the lock of the other year is taken here. A marker that is not whole, names anything
// but the update's own files by their bare names, or whose old year cannot be found is reported
// naming it, and nothing is touched. True when no marker is left; the report and the result of
// the repair go through svarer.
bool TjekAfbrudtNytAar(const QString& mappe, const QStringList& holdteMapper, BeskedSvarer& svarer);

// For a set being opened (its lock held by the caller): a marker in its own folder, and one in the
// folder of its linked following year, are dealt with by TjekAfbrudtNytAar. True when neither is
// left. fandt, when given, tells whether there was either marker to deal with.
bool TjekAfbrudtNytAarVedAabning(const QString& mappe, BeskedSvarer& svarer, bool* fandt = nullptr);

// A test seam: called with "markoer" before the marker is begun, "post" before each entry is
// added, "fil" after it (before the file is changed) and "faerdig" before the marker is removed
// (after the last write, or after every file was put back). Gives the one installed before.
using NytAarsKrog = std::function<void(const char* trin)>;
NytAarsKrog SaetNytAarsKrog(NytAarsKrog krog);

} // namespace kvist
