#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace kvist {

// Writes a whole file through a temporary file beside it that is renamed over the old one, so a
// crash or a full disk leaves either the old or the new file, never half of one. Every write and
// the sync of the temporary file are checked before the rename, and the folder is synced after it.
// Throws FileError ("Filen ... kan ikke skrives: ...") when the file cannot be written; the old
// file is then untouched and no temporary file is left. Only a failed sync of the folder comes
// after the rename: the new contents are then in place, and the fault is still reported. A file
// past what the readers take in whole (SikrLaesbarStoerrelse) is refused before anything is written.
void writeFileAtomic(const QString& path, const QByteArray& bytes);
// The longest name, in bytes of the file system's encoding, that writeFileAtomic can give a file in
// the folder: the folder's limit for a name less what the temporary name beside it adds.
qsizetype LaengsteSkrivbareFilnavn(const QString& mappe);
// Writes a test line to "Test.txt" in the folder through writeFileAtomic and deletes it again;
// true when that worked.
bool MappeErSkrivbar(const QString& folder);

// The same written a piece at a time, for a file too big to be made in memory first (a printout of
// every account card): the pieces go to the file without a name beside the target as they come, and
// Fuldfoer() checks, syncs and renames as writeFileAtomic does. A writer given up (Opgiv, an error,
// or destroyed before Fuldfoer) leaves the old file untouched and nothing beside it. Every method
// throws FileError naming the target, after which the writer is given up.
class THelFilSkriver {
public:
    explicit THelFilSkriver(const QString& path);
    ~THelFilSkriver();
    THelFilSkriver(const THelFilSkriver&) = delete;
    THelFilSkriver& operator=(const THelFilSkriver&) = delete;

    void Skriv(const char* data, qint64 n);
    void Skriv(const QByteArray& bytes) { Skriv(bytes.constData(), bytes.size()); }
    // The bytes written so far.
    qint64 Skrevet() const;
    void Fuldfoer();
    void Opgiv();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// Test hook: when set, the write stops just before the rename (as a crash would) and throws.
void setAtomicWriteFailBeforeCommitForTests(bool fail);

} // namespace kvist

namespace kvist {

// Removes what the whole-file writers leave in a folder when the program is killed between naming
// a finished temporary file and renaming it over its target: "<name>.kvist-XXXXXX" (six letters or
// digits, writeFileAtomic) and "<name>.tmp<pid>.<n>" (TSamletSkrivning), each only where <name> is
// a set file's name (one point, extension .dat, .igang, .BAK, .txt or .ini, any case, or a
// journal's "<name>.kla", whose name may hold points), or such a
// name with ".konv" or ".skridt" (a conversion's new file, a step's copy), and the
// leftover a plain file, not a link. Nothing else of the folder is touched. For the opening of a
// set, which holds the set's lock, so no writer of ours is busy there. Gives the names removed.
QStringList FjernSkriverrester(const QString& mappe);

} // namespace kvist
