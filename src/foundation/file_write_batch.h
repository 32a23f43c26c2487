#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace kvist {

// Files of one step written without waiting for the disk after each, made durable together by
// synk(). A whole file goes through a temporary file beside it, every write checked, renamed over
// the old one, so a process that dies leaves the old or the new file, never half of one; only a
// machine that stops before synk() has returned may lose what was written since the last synk().
// Use it only where a marker already repairs that (the posting run's files after its records).
class TSamletSkrivning {
public:
    TSamletSkrivning() = default;
    ~TSamletSkrivning();
    TSamletSkrivning(const TSamletSkrivning&) = delete;
    TSamletSkrivning& operator=(const TSamletSkrivning&) = delete;

    // Writes the file whole. Throws FileError ("Filen ... kan ikke skrives: ...") naming it; the old
    // file is then untouched and no temporary file is left. A link is refused.
    void skrivHel(const QString& sti, const QByteArray& bytes);
    // A file changed some other way (appended to, or removed: then its folder) to be made durable
    // with the rest.
    void noter(const QString& sti);
    // The same for a file still open for its writing: a copy of its descriptor is kept, so the sync
    // opens nothing again. A file already noted is synced once.
    void noter(const QString& sti, int fd);
    // Starts the writing of every file of the step at once, then waits for each and for their
    // folders. Throws FileError naming the first file whose sync failed.
    void synk();

private:
    struct Fil {
        QString sti;
        int fd = -1; // kept open from the writing, so the sync opens nothing again
    };
    std::vector<Fil> m_filer;
};

} // namespace kvist
