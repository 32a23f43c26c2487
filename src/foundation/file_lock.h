#pragma once

#include <QHash>
#include <QString>

#include <sys/stat.h>
#include <utility>

namespace kvist {

// Exclusive access to set files. Two kinds of advisory lock are taken together: a whole-file
// flock() and an open-file-description fcntl() write lock. Other instances of the program (and
// tools such as flock(1) or programs using POSIX record locks) see either one, and neither is
// dropped when some other descriptor of the same file is closed.

// The file in a set folder whose lock says the set is open. Only the lock counts: a file left
// behind by a crash holds nothing, and the file is never deleted while a set is open.
inline const QString kRegnskabsLaasfil = QStringLiteral("kvist.laas");

// Why a lock could not be had.
enum class LaasUdfald {
    Laast,           // taken (or could be taken)
    Optaget,         // another holder has it
    Skrivebeskyttet, // the file or its folder cannot be written
    Link,            // the name is a symbolic link
    IkkeAlmindelig,  // no regular file (a folder, a pipe, a device)
    Mangler,         // the file does not exist
    Fejl,            // any other system error
};

// What the lock of one file would give, without keeping it. Links are not followed. With fejlnr,
// the system's error number of a failure is given there (0 when it has none).
LaasUdfald ProevFilLaas(const QString& fileName, int* fejlnr = nullptr);

// True when the file exists, can be opened for writing and no other holder has it locked. The
// file is closed again at once.
bool KanLaaseFil(const QString& fileName);

// The first file of a folder that cannot be locked and why; Laast when every one can.
struct MappeLaasFejl {
    LaasUdfald udfald = LaasUdfald::Laast;
    QString fil; // full path of that file
    int fejlnr = 0; // the system's error number, when it gave one
};
// Tests every file of the folder but the set lock file with ProevFilLaas. For each that fails, the
// line "Failed to get exclusive file lock: " + folder + file name is written to the log file.
MappeLaasFejl FindFilLaasFejl(const QString& folder);
// The same, where the caller has already tried some of the folder's files (by their names in the
// folder, with ProevetFil): their outcomes are taken as given, in the same name order and with the
// same log lines. filer: the folder's files as MappensFiler just listed them (none: listed here).
using KendteLaasUdfald = QHash<QString, std::pair<LaasUdfald, int>>;
MappeLaasFejl FindFilLaasFejl(const QString& folder, const KendteLaasUdfald& kendte,
                              const QStringList* filer = nullptr);
// True when FindFilLaasFejl finds none (also for an empty or missing folder).
bool TjekFilLaase(const QString& folder);

// A file tried as ProevFilLaas tries it, kept open (with both locks) for the holder to read from
// until the object goes: a reading that must try the lock anyway opens the file once.
class ProevetFil {
public:
    explicit ProevetFil(const QString& fileName);
    ~ProevetFil();
    ProevetFil(const ProevetFil&) = delete;
    ProevetFil& operator=(const ProevetFil&) = delete;
    LaasUdfald udfald() const { return m_udfald; }
    int fejlnr() const { return m_fejlnr; }
    // The descriptor, open for reading and writing, when the locks were taken; else -1.
    int fd() const { return m_fd; }
    // What fstat gave for it when it was taken.
    const struct ::stat& status() const { return m_st; }

private:
    int m_fd = -1;
    LaasUdfald m_udfald = LaasUdfald::Fejl;
    int m_fejlnr = 0;
    struct ::stat m_st {};
};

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
    // Creates the file when it is missing (never through a link) and locks it.
    LaasUdfald laasOgOpret(const QString& fileName);
    // The system's error number of the last failed laas or laasOgOpret (0 when it gave none).
    int fejlnr() const { return m_fejlnr; }
    void frigiv();
    bool erLaast() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    int m_fejlnr = 0;
};

} // namespace kvist
