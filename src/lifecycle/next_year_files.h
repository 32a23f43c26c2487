#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "foundation/file_lock.h"
#include "lifecycle/next_year_marker.h"

namespace kvist {

class BeskedSvarer;

// What carrying into another year changes there, kept so that a carrying stopped half-way puts
// every file back: the other year is then as it was, its posting count, control file and status
// keys agree with its posting files, and it still passes its integrity check. With a marker (see
// next_year_marker.h) the same is kept on disk before each change, so a program killed in the
// middle is put back at the next opening.
class TAarsFortryd {
public:
    // Keeps the marker in the other year's folder mappe from here on (gammelMappe is the year
    // carried from). Throws FileError when it cannot be written: nothing is changed then.
    void brugMarkoer(const QString& mappe, const QString& gammelMappe) { m_markoer.begynd(mappe, gammelMappe); }
    // Before a file is rewritten whole: its bytes, or that it was missing. Only the first state of
    // a file is kept. With a marker, it is on disk when this returns; throws KvistError when it
    // could not be kept, and the file must then not be changed.
    void husk(const QString& fil);
    // Before records are appended to a file: its size (or that it was missing).
    void huskStoerrelse(const QString& fil);
    // Puts every remembered file back, the last changed first: appended files are cut back to
    // their size, rewritten ones written again, files that were missing removed. Gives the files
    // that could not be put back (empty when all were; the marker is then removed, otherwise it
    // stays for the next opening).
    QStringList fortryd();
    // The carrying is complete: nothing is to be put back, and the marker is removed.
    void glem();
    bool tom() const { return m_poster.empty(); }

private:
    struct Post {
        QString fil;
        bool fandtes = false;
        bool kunStoerrelse = false;
        qint64 stoerrelse = 0;
        QByteArray bytes;
    };
    void ryd();

    std::vector<Post> m_poster;
    QSet<QString> m_husket;
    TNytAarsmarkoer m_markoer;
};

// Takes the other year's folder for writing, for as long as laas holds it: every file of the
// folder can be had alone, and the set is not open in another program (its set lock). Otherwise
// the reason is told through svarer (for a file held by another program the exclusive-access
// message with the folder, no title) and the result is false.
bool TagAndetAar(const QString& mappe, FilLaas& laas, BeskedSvarer& svarer);
// The same check of the set's own folder (its lock is held by the open set itself).
bool MappensFilerFrie(const QString& mappe, BeskedSvarer& svarer);

// "Start" of the folder's regnskab.dat as a day, read leniently (a whole or a fractional number);
// nothing when the file or the key is missing or is no day.
std::optional<double> LaesStartdato(const QString& mappe);

// Sets keys of the folder's status.dat (read when it exists, changed, written whole), remembering
// the file in fortryd first. Throws FileError.
void SkrivStatusNoegler(const QString& mappe, const std::vector<std::pair<QString, QString>>& noegler,
                        TAarsFortryd& fortryd);

// A whole number of a status or properties value, 0 when it is empty or not a whole number.
qint64 HeltalEllerNul(const QString& tekst);

} // namespace kvist
