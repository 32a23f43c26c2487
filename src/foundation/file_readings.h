#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

// What the readers of the program's files share with its writers: the largest file read whole,
// which a writer never passes, and the files kept as read while a TEnLaesning lives, which every
// write keeps true. Below both the text files (foundation/text_file.h) and the whole-file writers
// (foundation/file_write.h).

namespace kvist {

// The largest file the readers take in whole: a file that grows while it is read stops there.
// Far above any file the program writes and reads whole (a journal of a million lines is some
// 70 MB), and the writers of such files refuse to pass it (SikrLaesbarStoerrelse); the files that
// grow with the years (the journal archive) and the journals themselves are read line by line
// (TTekstfilLaeser), without a cap.
inline constexpr qint64 MaksFilStoerrelse = qint64(4) << 30;

// Before a file that is read whole is written (or grown) to stoerrelse bytes: throws FileError
// naming it when that is past MaksFilStoerrelse, so the program never writes a file its own
// readers refuse.
void SikrLaesbarStoerrelse(const QString& fil, qint64 stoerrelse);

// While one lives, the named files are read once by LaesTekstfil: a later read of the same file is
// given the lines read first, as long as the file has not changed since (the same file, size and
// change times) and the program has not written it through writeFileAtomic. For a sequence of steps
// that each read a key of the same file (opening and closing a set read its status many times).
// Readings nest; what was read is dropped when the last one naming the file ends. A reading serves
// the thread that made it.
class TEnLaesning {
public:
    explicit TEnLaesning(const QString& fil);
    ~TEnLaesning();
    TEnLaesning(const TEnLaesning&) = delete;
    TEnLaesning& operator=(const TEnLaesning&) = delete;

private:
    QString m_noegle;
};
// For writeFileAtomic: the file is about to change (a reading that keeps it reads it again), and
// it now holds bytes (a reading that keeps it takes them as read, as they stand on the disk now).
void GlemLaesning(const QString& fil);
void LaesningSkrevet(const QString& fil, const QByteArray& bytes);

// What a reading alive keeps of its file, for the readers of text_file.cpp: the bytes read or
// written last, what the file was like then, and their lines once split.
struct Laesning {
    QString noegle;
    int antal = 0;
    bool laest = false;
    struct stat st {};
    QByteArray bytes;
    QStringList linjer;
    bool linjerDelt = false; // linjer holds the lines of bytes
};
// The reading alive of the file; nullptr when no TEnLaesning names it.
Laesning* FindLaesning(const QString& fil);
// The file measured in b is the one measured in a, unchanged: the same file, size and change times.
bool SammeFil(const struct stat& a, const struct stat& b);

} // namespace kvist
