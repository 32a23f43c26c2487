/*
 * Keeps, per thread, what was read of the files named by living TEnLaesning objects, counted so
 * that nested readings share one entry. A writer calls GlemLaesning before changing a file and
 * LaesningSkrevet afterwards; both do nothing when no reading names the file.
 */
#include "foundation/file_readings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "foundation/amounts.h"
#include "foundation/file_errors.h"
#include "foundation/files_texts.h"

namespace kvist {

namespace {

// The files of the readings alive (TEnLaesning), each with what was read of it.
// Per thread: a reading belongs to the steps of the thread that made it.
thread_local std::vector<Laesning> g_laesninger;

// Makes relative and absolute spellings of a path meet in one key. Links are not resolved, so two
// names for one file get separate entries.
QString laesningsnoegle(const QString& fil) {
    return QDir::cleanPath(QFileInfo(fil).absoluteFilePath());
}

} // namespace

void SikrLaesbarStoerrelse(const QString& fil, qint64 stoerrelse) {
    if (stoerrelse > MaksFilStoerrelse)
        throw SkrivFejl(fil, txt::Udfyld(txt::AarsagStoerreEndLaesbar(), {FormatByteSize(MaksFilStoerrelse, false)}));
}

// The pointer goes into the vector, so it must not be kept past the making or ending of a
// TEnLaesning, which can move the entries.
Laesning* FindLaesning(const QString& fil) {
    if (g_laesninger.empty()) return nullptr;
    const QString noegle = laesningsnoegle(fil);
    for (Laesning& l : g_laesninger)
        if (l.noegle == noegle) return &l;
    return nullptr;
}

// Change time is compared as well as modification time, since the latter can be set back by a
// program.
bool SammeFil(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

TEnLaesning::TEnLaesning(const QString& fil) : m_noegle(laesningsnoegle(fil)) {
    for (Laesning& l : g_laesninger)
        if (l.noegle == m_noegle) {
            ++l.antal;
            return;
        }
    Laesning l;
    l.noegle = m_noegle;
    l.antal = 1;
    g_laesninger.push_back(std::move(l));
}

// With two nested readings the count goes 2, 1, 0, and the kept bytes go at 0.
TEnLaesning::~TEnLaesning() {
    for (auto it = g_laesninger.begin(); it != g_laesninger.end(); ++it)
        if (it->noegle == m_noegle) {
            if (--it->antal == 0) g_laesninger.erase(it);
            return;
        }
}

void GlemLaesning(const QString& fil) {
    if (Laesning* l = FindLaesning(fil)) {
        l->laest = false;
        l->bytes.clear();
        l->linjer.clear();
        l->linjerDelt = false;
    }
}

// If the file cannot be measured the entry is left alone; after GlemLaesning it is then still
// unread, so the next reader goes to the disk.
void LaesningSkrevet(const QString& fil, const QByteArray& bytes) {
    Laesning* l = FindLaesning(fil);
    if (!l) return;
    struct stat nu {};
    if (::stat(QFile::encodeName(fil).constData(), &nu) != 0 || !S_ISREG(nu.st_mode)) return;
    l->laest = true;
    l->st = nu;
    l->bytes = bytes;
    // Split when a reader asks for the lines (LaesTekstfil).
    l->linjer.clear();
    l->linjerDelt = false;
}

} // namespace kvist
