/*
 * Changes to a linked year are made undoable by saving a file's state before it is written. The
 * state goes both into a list in memory and, when a marker is in use, onto disk, so callers must
 * remember a file first and write it second. A run then ends in one of two ways: the list is
 * replayed backwards, or it is dropped once everything is written. The free functions check and
 * lock a year's folder, and read or set values in its files; the status writer follows the same
 * remember-then-write order.
 */
#include "lifecycle/next_year_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "sets/set_files.h"

namespace kvist {

void TAarsFortryd::husk(const QString& fil) {
    if (m_husket.contains(fil)) {
        // Records were appended to it since: what came before them is what it held.
        for (Post& p : m_poster) {
            if (p.fil != fil || !p.kunStoerrelse) continue;
            QByteArray bytes;
            // Only the part from before the appends is kept: a file remembered at 300 bytes and
            // since grown to 400 gives its first 300.
            if (p.fandtes) bytes = LaesFilBytes(fil).left(p.stoerrelse);
            m_markoer.husk(fil, p.fandtes, bytes);
            // Switched only after the marker has taken the entry; if that throws, the size-only
            // entry still stands and still fits the appended file.
            p.kunStoerrelse = false;
            p.bytes = std::move(bytes);
        }
        return;
    }
    Post p;
    p.fil = fil;
    p.fandtes = QFileInfo::exists(fil);
    // A file that cannot be read back could not be put back either: nothing is changed then.
    if (p.fandtes) p.bytes = LaesFilBytes(fil);
    // The marker comes before the list, so a file whose entry failed does not count as remembered
    // and a later call tries again.
    m_markoer.husk(fil, p.fandtes, p.bytes);
    m_husket.insert(fil);
    m_poster.push_back(std::move(p));
}

void TAarsFortryd::huskStoerrelse(const QString& fil) {
    if (m_husket.contains(fil)) return;
    Post p;
    p.fil = fil;
    p.kunStoerrelse = true;
    const QFileInfo info(fil);
    p.fandtes = info.exists();
    p.stoerrelse = p.fandtes ? info.size() : 0;
    // -1 marks a missing file, which keeps it apart from an existing empty one with size 0.
    m_markoer.huskStoerrelse(fil, p.fandtes ? p.stoerrelse : -1);
    m_husket.insert(fil);
    m_poster.push_back(std::move(p));
}

QStringList TAarsFortryd::fortryd() {
    QStringList ikkeGendannet;
    for (auto it = m_poster.rbegin(); it != m_poster.rend(); ++it) {
        const Post& p = *it;
        bool ok = true;
        if (!p.fandtes) {
            ok = !QFileInfo::exists(p.fil) || QFile::remove(p.fil);
        } else if (p.kunStoerrelse) {
            QFile f(p.fil);
            ok = f.resize(p.stoerrelse);
        } else {
            try {
                // A write that never reached the file left it as it was.
                if (QFileInfo::exists(p.fil) && LaesFilBytes(p.fil) == p.bytes) continue;
                writeFileAtomic(p.fil, p.bytes);
            } catch (const KvistError&) {
                ok = false;
            }
        }
        if (!ok) ikkeGendannet << QDir::toNativeSeparators(p.fil);
    }
    ryd();
    // What could not be put back now is tried again from the marker at the next opening.
    if (ikkeGendannet.isEmpty()) m_markoer.fjern();
    return ikkeGendannet;
}

void TAarsFortryd::glem() {
    ryd();
    m_markoer.fjern();
}

// Leaves the marker alone, because fortryd keeps it when a file could not be put back.
void TAarsFortryd::ryd() {
    m_poster.clear();
    m_husket.clear();
}

namespace {

// True means an error was told, so callers turn it round; the outcome Laast is the one that counts
// as success.
bool meldLaasFejl(const QString& mappe, BeskedSvarer& svarer) {
    const MappeLaasFejl f = FindFilLaasFejl(mappe);
    if (f.udfald == LaasUdfald::Laast) return false;
    svarer.Besked(FilLaasBesked(f, mappe), f.udfald == LaasUdfald::Optaget ? QString() : txt::Fejl(),
                  MB_OK | MB_ICONERROR);
    return true;
}

} // namespace

bool MappensFilerFrie(const QString& mappe, BeskedSvarer& svarer) {
    return !meldLaasFejl(mappe, svarer);
}

bool TagAndetAar(const QString& mappe, FilLaas& laas, BeskedSvarer& svarer) {
    // Tried before the set lock, so a refusal here leaves laas untouched.
    if (meldLaasFejl(mappe, svarer)) return false;
    QString navn = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn"));
    if (navn.isEmpty()) navn = QDir::toNativeSeparators(mappe);
    QString fejl;
    if (!LaasRegnskab(mappe, navn, laas, fejl)) {
        svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

std::optional<double> LaesStartdato(const QString& mappe) {
    try {
        if (!QFileInfo::exists(FilIMappe(AddBackslash(mappe), kRegnskabFil))) return std::nullopt;
        const QString tekst = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Start"));
        if (tekst.trimmed().isEmpty()) return std::nullopt;
        // The range test below is negated so that NaN fails too; its upper end is open, so
        // 2958465.75 passes and 2958466 does not.
        const double dag = StrToFloatLenient(tekst);
        // Years 1 to 9999: anything else is no day.
        if (!(dag >= -693593 && dag < 2958466)) return std::nullopt;
        return dag;
    } catch (const KvistError&) {
        return std::nullopt;
    }
}

void SkrivStatusNoegler(const QString& mappe, const std::vector<std::pair<QString, QString>>& noegler,
                        TAarsFortryd& fortryd) {
    const QString fil = FilIMappe(AddBackslash(mappe), kStatusFil);
    NavnVaerdiListe s;
    if (QFileInfo::exists(fil)) s = NavnVaerdiListe::laes(fil);
    for (const auto& [navn, vaerdi] : noegler)
        s.saetVaerdi(navn, vaerdi);
    // Must precede gem: if the old state cannot be kept, the exception leaves status.dat
    // unchanged.
    fortryd.husk(fil);
    s.gem(fil);
}

qint64 HeltalEllerNul(const QString& tekst) {
    return TryParseInteger(tekst).value_or(0);
}

} // namespace kvist
