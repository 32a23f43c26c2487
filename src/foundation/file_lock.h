#pragma once

#include <QString>

namespace kvist {

// Exclusive access to set files. Two kinds of advisory lock are taken together: a whole-file
// flock() and an open-file-description fcntl() write lock. Other instances of the program (and
// tools such as flock(1) or programs using POSIX record locks) see either one, and neither is
// dropped when some other descriptor of the same file is closed.

// True when the file exists, can be opened for writing and no other holder has it locked. The
// file is closed again at once.
bool KanLaaseFil(const QString& fileName);

// Tests every file of the folder with KanLaaseFil. For each that fails, the line
// "Failed to get exclusive file lock: " + folder + file name is written to the log file.
// True when none failed (also for an empty or missing folder).
bool TjekFilLaase(const QString& folder);

// Holds an exclusive lock on a file for its lifetime (for example on every file of the open set,
// so a second instance cannot post to it meanwhile).
class FilLaas {
public:
    FilLaas() = default;
    ~FilLaas();
    FilLaas(const FilLaas&) = delete;
    FilLaas& operator=(const FilLaas&) = delete;
    FilLaas(FilLaas&& other) noexcept;
    FilLaas& operator=(FilLaas&& other) noexcept;

    // Opens the existing file for writing and locks it; false (and nothing held) when the file is
    // missing, read-only or locked by someone else.
    bool laas(const QString& fileName);
    void frigiv();
    bool erLaast() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace kvist
