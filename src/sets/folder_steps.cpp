#include "sets/folder_steps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <utility>
#include <vector>
#include <unistd.h>

#include "foundation/data_folder_moves.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/text_helpers.h"
#include "sets/set_files.h"
#include "sets/set_folder_names.h"

namespace kvist {

namespace {

const QString kMaalNoegle = QStringLiteral("Maal=");
const QString kFilNoegle = QStringLiteral("Fil=");

bool mappetrinFindes(const QString& sti) {
    return QFileInfo::exists(sti) || QFileInfo(sti).isSymLink();
}

QString mappetrinUdenSkilletegn(const QString& mappe) {
    QString m = mappe;
    while (m.size() > 1 && m.endsWith(QLatin1Char('/')))
        m.chop(1);
    return m;
}

// Renames fra to til, never over anything already there.
bool mappetrinOmdoeb(const QString& fra, const QString& til) {
    const QByteArray a = QFile::encodeName(fra), b = QFile::encodeName(til);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the check just before has to do.
    return !mappetrinFindes(til) && std::rename(a.constData(), b.constData()) == 0;
}

// The folder a swap's marker names: a name in the data folder, no path; empty when there is no
// marker or it was cut short before its line was whole.
QString mappetrinMaal(const QString& markoer, const QString& noegle = kMaalNoegle) {
    QFile f(markoer);
    if (!QFileInfo(markoer).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.read(4096);
    if (!bytes.endsWith('\n')) return {};
    const QString linje = QString::fromUtf8(bytes).trimmed();
    if (!linje.startsWith(noegle)) return {};
    const QString maal = linje.mid(noegle.size());
    if (maal.isEmpty() || maal.startsWith(QLatin1Char('.'))) return {};
    // A swap names a folder of the data folder; a file changed with a step is one file of one.
    const QStringList dele = maal.split(QLatin1Char('/'));
    if (dele.size() != (noegle == kMaalNoegle ? 1 : 2) || dele.contains(QString()) || dele.contains(QStringLiteral("..")) ||
        dele.back().startsWith(QLatin1Char('.')))
        return {};
    return maal;
}

// Writes the marker whole and to the disk before any folder is renamed.
bool mappetrinSkrivMarkoer(const QString& markoer, const QString& maal, const QString& noegle = kMaalNoegle) {
    const QByteArray bytes = (noegle + maal + QLatin1Char('\n')).toUtf8();
    const int fd = ::open(QFile::encodeName(markoer).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The replaced folder gl of maal goes: a set folder whole into "Backup", a shared folder removed.
// Gives where a set is kept (empty for a shared folder); nullopt when a set could not go there.
std::optional<QString> mappetrinGemGammel(const QString& data, const QString& gl, const QString& maal) {
    if (!ErRegnskabsmappeNavn(maal)) {
        if (!QDir(gl).removeRecursively()) return std::nullopt;
        return QString();
    }
    QString navn;
    try {
        navn = LaesRegnskabVaerdiIMappe(AddBackslash(gl), QStringLiteral("Navn"));
    } catch (const KvistError&) {
        navn.clear();
    }
    // The lock taken while it was replaced says nothing of the kept copy.
    QFile::remove(AddBackslash(gl) + kRegnskabsLaasfil);
    const QString gemt = GemErstattetSaet(data, gl, maal, navn);
    if (gemt.isEmpty()) return std::nullopt;
    return gemt;
}

// The step id's names in the data folder.
QString mappetrinSti(const QString& data, const QString& id, const char* del) {
    return data + kMappetrinPrefiks + id + QLatin1Char('.') + QLatin1String(del);
}

// Drops the file a step was to change with its new folder: the marker first, so a kill on the way
// leaves nothing that could still be put in place, then the new bytes and whatever a write of them
// left beside them.
void mappetrinDropFil(const QString& data, const QString& id) {
    QFile::remove(mappetrinSti(data, id, "med"));
    const QString grund = kMappetrinPrefiks + id + QStringLiteral(".medfil");
    for (const QString& n : QDir(data).entryList({grund + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(data + n);
}

// Once the new folder has its name: the file the step changes with it takes its new bytes by one
// rename, then the marker goes. False when the rename failed (all stays for a later try).
bool mappetrinSaetFilInd(const QString& data, const QString& id) {
    const QString markoer = mappetrinSti(data, id, "med"), medfil = mappetrinSti(data, id, "medfil");
    if (!QFileInfo(markoer).isFile()) {
        mappetrinDropFil(data, id);
        return true;
    }
    const QString fil = mappetrinMaal(markoer, kFilNoegle);
    if (!fil.isEmpty() && QFileInfo(medfil).isFile()) {
        if (!QFileInfo(data + fil.section(QLatin1Char('/'), 0, 0)).isDir()) return false;
        if (std::rename(QFile::encodeName(medfil).constData(), QFile::encodeName(data + fil).constData()) != 0)
            return false;
    }
    mappetrinDropFil(data, id);
    return true;
}

// Takes back the step id when its new folder is still on the way (the replaced folder gets its name
// back first, the marker goes next, the new folder last). False when it is committed, or when the
// folder it replaced cannot get its name back (something else has it now): all is then left.
bool mappetrinTagTilbage(const QString& data, const QString& id) {
    const QString ny = mappetrinSti(data, id, "ny"), gl = mappetrinSti(data, id, "gl");
    const QString markoer = mappetrinSti(data, id, "trin");
    if (!mappetrinFindes(ny)) return false;
    if (mappetrinFindes(gl)) {
        const QString maal = mappetrinMaal(markoer);
        if (maal.isEmpty() || !mappetrinOmdoeb(gl, data + maal)) return false;
    }
    QFile::remove(markoer);
    mappetrinDropFil(data, id);
    QDir(ny).removeRecursively();
    return true;
}

// Finishes or takes back the step id, whose lock the caller holds; with the replaced folder's place
// in kept. False when something stays for a later try.
bool mappetrinFuldfoer(const QString& data, const QString& id, QString* kept = nullptr) {
    const QString ny = mappetrinSti(data, id, "ny"), gl = mappetrinSti(data, id, "gl");
    const QString markoer = mappetrinSti(data, id, "trin"), slet = mappetrinSti(data, id, "slet");
    if (mappetrinFindes(ny) && !mappetrinTagTilbage(data, id)) return false;
    if (mappetrinFindes(gl)) {
        const QString maal = mappetrinMaal(markoer);
        if (maal.isEmpty()) return false; // never without the marker: nothing to go by
        const std::optional<QString> gemt = mappetrinGemGammel(data, gl, maal);
        if (!gemt) return false;
        if (kept) *kept = *gemt;
    }
    QFile::remove(markoer);
    if (!mappetrinSaetFilInd(data, id)) return false;
    if (mappetrinFindes(slet) && !QDir(slet).removeRecursively()) return false;
    return true;
}

// Folders an earlier version left beside the sets when a restore was cut short: the set it
// replaced (".erstattet-...") or what was on its way in (".gendan-...", a set, or the parts of a
// system restore with the shared folders they replaced). Nothing reads them there: each goes whole
// into "Backup", where the user can reach it, and nothing of them is lost.
void mappetrinGemGamleRester(const QString& data) {
    const QStringList rester =
        QDir(data).entryList({QStringLiteral(".erstattet-*"), QStringLiteral(".gendan-*")},
                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& rest : rester) {
        QString navn;
        try {
            navn = LaesRegnskabVaerdiIMappe(data + rest + QLatin1Char('/'), QStringLiteral("Navn"));
        } catch (const KvistError&) {
            navn.clear();
        }
        GemErstattetSaet(data, data + rest, rest.mid(1).section(QLatin1Char('-'), 0, 0), navn);
    }
}

} // namespace

QString GemErstattetSaet(const QString& data, const QString& gl, const QString& saetmappe, const QString& navn) {
    // The shared folder in whatever letter case the data folder spells it.
    const QString backup = FindBrugerfil(AddBackslash(data) + QStringLiteral("Backup"));
    const QFileInfo bi(backup);
    if (bi.isSymLink() || (bi.exists() && !bi.isDir()) || !QDir().mkpath(backup)) return {};
    const QString grund = AddBackslash(backup) + saetmappe + QLatin1Char('_') + RemoveFileNameChars(navn).left(80) +
                          QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString kandidat = n == 1 ? grund : grund + QLatin1Char('-') + QString::number(n);
        if (mappetrinFindes(kandidat)) continue;
        return mappetrinOmdoeb(mappetrinUdenSkilletegn(gl), kandidat) ? AddBackslash(kandidat) : QString();
    }
    return {};
}

int FuldfoerMappetrin(const QString& dataMappe) {
    if (dataMappe.isEmpty()) return 0;
    const QString data = AddBackslash(dataMappe);
    // A move of the data folder cut short is finished or taken back first.
    FuldfoerDatamappeflytning(data);
    mappetrinGemGamleRester(data);
    const QStringList poster = QDir(data).entryList({kMappetrinPrefiks + u'*'},
                                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (poster.isEmpty()) return 0;
    QStringList ider;
    for (const QString& p : poster) {
        const QString id = p.mid(kMappetrinPrefiks.size()).section(QLatin1Char('.'), 0, 0);
        if (!id.isEmpty() && !ider.contains(id)) ider << id;
    }
    // Each step that no one runs any more, under its own lock; swaps cut short are taken back before
    // any is finished, so a replaced set never goes into a "Backup" a swap of that folder left out.
    std::vector<std::pair<QString, FilLaas>> frie;
    for (const QString& id : std::as_const(ider)) {
        FilLaas laas;
        if (laas.laasOgOpret(mappetrinSti(data, id, "laas")) != LaasUdfald::Laast) continue;
        frie.emplace_back(id, std::move(laas));
    }
    for (const auto& [id, laas] : frie)
        mappetrinTagTilbage(data, id);
    int antal = 0;
    for (auto& [id, laas] : frie) {
        if (!mappetrinFuldfoer(data, id)) continue;
        QFile::remove(mappetrinSti(data, id, "laas"));
        laas.frigiv();
        ++antal;
    }
    return antal;
}

bool SletRegnskabsmappe(const QString& dataMappe, const QString& mappe) {
    TMappetrin trin(dataMappe);
    return trin.slet(mappe);
}

TMappetrin::TMappetrin(const QString& dataMappe) : m_data(AddBackslash(dataMappe)) {
    // A first set or a restore on a new machine makes the data folder itself.
    if (dataMappe.isEmpty() || !QDir().mkpath(m_data)) return;
    for (int forsoeg = 0; forsoeg < 100; ++forsoeg) {
        m_id = QString::number(QRandomGenerator::global()->generate64(), 36);
        if (!QDir(m_data).entryList({kMappetrinPrefiks + m_id + u'*'}, QDir::AllEntries | QDir::Hidden |
                                                                           QDir::System | QDir::NoDotAndDotDot)
                 .isEmpty())
            continue;
        m_laas.laasOgOpret(sti("laas"));
        return;
    }
}

TMappetrin::~TMappetrin() {
    if (!begyndt()) return;
    if (mappetrinFuldfoer(m_data, m_id)) QFile::remove(sti("laas"));
    m_laas.frigiv();
}

QString TMappetrin::sti(const char* del) const {
    return mappetrinSti(m_data, m_id, del);
}

QString TMappetrin::nyMappe() {
    if (!begyndt()) return {};
    const QString ny = sti("ny");
    if (!QFileInfo(ny).isDir() && !QDir().mkdir(ny)) return {};
    return ny + QLatin1Char('/');
}

QString TMappetrin::saetIndSomNytSaet() {
    if (!begyndt() || !QFileInfo(sti("ny")).isDir()) return {};
    for (int nr = 1; nr < 1000000; ++nr) {
        const QString kandidat = RegnskabsMappe(m_data, nr);
        const QString uden = mappetrinUdenSkilletegn(kandidat);
        if (mappetrinFindes(uden)) continue;
        if (mappetrinOmdoeb(sti("ny"), uden)) return kandidat;
        if (errno != EEXIST && errno != ENOTEMPTY) return {};
    }
    return {};
}

bool TMappetrin::medFil(const QString& fil, const std::function<void(const QString&)>& skriv) {
    const QFileInfo fi(fil);
    const QFileInfo mappe(fi.absolutePath());
    if (!begyndt() || !QFileInfo(sti("ny")).isDir() || fi.isDir() || fi.isSymLink() || !mappe.isDir() ||
        mappe.isSymLink() || QDir::cleanPath(mappe.absolutePath()) != QDir::cleanPath(QFileInfo(m_data).absoluteFilePath()))
        return false;
    const QString navn = mappe.fileName() + QLatin1Char('/') + fi.fileName();
    if (navn.startsWith(QLatin1Char('.')) || fi.fileName().startsWith(QLatin1Char('.'))) return false;
    skriv(sti("medfil"));
    return mappetrinSkrivMarkoer(sti("med"), navn, kFilNoegle);
}

bool TMappetrin::erstat(const QString& maal) {
    if (!begyndt() || !QFileInfo(sti("ny")).isDir() || maal.isEmpty() || maal.contains(QLatin1Char('/')) ||
        maal.startsWith(QLatin1Char('.')))
        return false;
    if (!mappetrinSkrivMarkoer(sti("trin"), maal)) return false;
    const QString mappe = m_data + maal;
    if (mappetrinFindes(mappe) && !mappetrinOmdoeb(mappe, sti("gl"))) {
        QFile::remove(sti("trin"));
        return false;
    }
    if (!mappetrinOmdoeb(sti("ny"), mappe)) {
        mappetrinTagTilbage(m_data, m_id);
        return false;
    }
    return true;
}

QString TMappetrin::afslut() {
    QString kept;
    if (begyndt() && mappetrinFuldfoer(m_data, m_id, &kept)) {
        QFile::remove(sti("laas"));
        m_laas.frigiv();
    }
    return kept;
}

QString TMappetrin::erstattetMappe() const {
    const QString gl = mappetrinSti(m_data, m_id, "gl");
    return QFileInfo(gl).isDir() ? gl + QLatin1Char('/') : QString();
}

bool TMappetrin::slet(const QString& mappe) {
    if (!begyndt() || !mappetrinOmdoeb(mappetrinUdenSkilletegn(mappe), sti("slet"))) return false;
    QDir(sti("slet")).removeRecursively();
    return true;
}

} // namespace kvist
