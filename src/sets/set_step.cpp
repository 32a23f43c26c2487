#include "sets/set_step.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_folder_names.h"

namespace kvist {

namespace {

const QString kSkridtEndelse = QStringLiteral(".skridt");
// The copy of short name: named as a copy of the file "kladde.kla", so what a kill leaves of it is
// taken for a step's copy and its writer's remains are found as theirs.
const QString kKortKopi = QStringLiteral("kladde.kla") + kSkridtEndelse;

QString skridtKopi(const QString& m, const QString& navn) {
    return FilIMappe(m, QFileInfo(FilIMappe(m, navn)).fileName() + kSkridtEndelse);
}

// The folder beside the step's folder m: its parent, ending in the separator.
QString nabomapper(const QString& m) {
    return AddBackslash(QFileInfo(QDir::cleanPath(m)).absolutePath());
}

// A file of the set folder saet beside m: its copy in m and the file itself. Throws KvistError when
// saet is no set folder's name or navn no file's name.
std::pair<QString, QString> andenFil(const QString& m, const QString& saet, const QString& navn) {
    if (!ErRegnskabsmappeNavn(saet) || navn.contains(u'/') || navn.count(u'.') != 1)
        throw KvistError(QStringLiteral("Filen \"%1\" skrives ikke i et skridt.").arg(saet + u'/' + navn));
    return {FilIMappe(m, saet + u'-' + navn + kSkridtEndelse), FilIMappe(nabomapper(m) + saet + u'/', navn)};
}

// A name a step writes: a file of the folder with its extension ("kontoplan.dat", "Kladde 2.1.kla").
bool skridtnavn(const QString& navn) {
    static const QRegularExpression re(QStringLiteral("^[^./][^/]*\\.[A-Za-z0-9]{1,5}$"));
    return re.match(navn).hasMatch();
}

bool erAlmFil(const QString& sti) {
    const QFileInfo fi(sti);
    return fi.isFile() && !fi.isSymLink();
}

void synkMappe(const QString& m) {
    const int fd = ::open(QFile::encodeName(m).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void omdoeb(const QString& fra, const QString& til) {
    if (::rename(QFile::encodeName(fra).constData(), QFile::encodeName(til).constData()) != 0)
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrivesFordi(),
                                    {QDir::toNativeSeparators(til), QString::fromLocal8Bit(strerror(errno))}));
}

void slet(const QString& sti) {
    if (QFileInfo::exists(sti) && !QFile::remove(sti))
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(sti)}));
}

// The copies of a step in the folder: plain files named "<set file>.skridt".
QStringList kopierIMappe(const QString& m) {
    static const QRegularExpression kopi(QStringLiteral("^[^./][^/]*\\.[A-Za-z0-9]{1,5}\\.skridt$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList navne;
    if (DIR* d = ::opendir(QFile::encodeName(m).constData())) {
        while (const dirent* e = ::readdir(d)) {
            if (!::strcasestr(e->d_name, ".skridt")) continue;
            const QString navn = QFile::decodeName(e->d_name);
            if (kopi.match(navn).hasMatch() && erAlmFil(m + navn)) navne << navn;
        }
        ::closedir(d);
    }
    return navne;
}

void fjernKopier(const QString& m) {
    for (const QString& navn : kopierIMappe(m))
        slet(m + navn);
}

struct Skridtmarkoer {
    QStringList filer;   // in the order written
    QString kortKopi;    // the one of them whose copy is the copy of short name
    QStringList kontrol; // those whose record status.dat keeps
    QStringList slettes; // those the step removes
    QList<std::pair<QString, QString>> andre; // files of set folders beside it (folder, name)
};

// The name of the set folder beside m that f.Mappe is; throws KvistError when it is none (or f removes
// its file, which a step does only in its own folder).
QString saetmappeVed(const QString& m, const TSkridtfil& f) {
    const QFileInfo saet(QDir::cleanPath(f.Mappe));
    if (f.Slet || AddBackslash(saet.absolutePath()) != nabomapper(m) || !saet.isDir() || saet.isSymLink())
        throw KvistError(QStringLiteral("Filen \"%1\" skrives ikke i et skridt.").arg(QDir::toNativeSeparators(f.Mappe + u'/' + f.Navn)));
    andenFil(m, saet.fileName(), f.Navn);
    return saet.fileName();
}

QByteArray markoerBytes(const QString& m, const std::vector<TSkridtfil>& filer) {
    QStringList linjer;
    for (const TSkridtfil& f : filer) {
        if (!f.Mappe.isEmpty())
            linjer << QStringLiteral("M\t") + saetmappeVed(m, f) + u'/' + f.Navn;
        else
            linjer << (f.Slet       ? QStringLiteral("S\t")
                       : f.KortKopi ? QStringLiteral("J\t")
                       : f.Kontrol  ? QStringLiteral("K\t")
                                    : QStringLiteral("-\t")) +
                          f.Navn;
    }
    linjer << QStringLiteral("slut");
    return TekstfilBytes(linjer);
}

Skridtmarkoer laesMarkoer(const QString& m, const QString& gendan) {
    const QString sti = FilIMappe(m, kSkridtMarkoer);
    const auto ugyldig = [&] {
        return KvistError(QStringLiteral("Filen %1 om et afbrudt skridt er ugyldig. Intet er ændret. Gendan %2 fra "
                                         "din sidste sikkerhedskopi, før du fortsætter.")
                              .arg(QDir::toNativeSeparators(sti), gendan.isEmpty() ? QStringLiteral("regnskabet") : gendan));
    };
    Skridtmarkoer mk;
    QStringList linjer;
    try {
        linjer = LaesTekstfil(sti);
    } catch (const KvistError&) {
        throw ugyldig();
    }
    while (!linjer.isEmpty() && linjer.last().isEmpty())
        linjer.removeLast();
    if (linjer.isEmpty() || linjer.last() != QLatin1String("slut")) throw ugyldig();
    linjer.removeLast();
    for (const QString& linje : linjer) {
        if (linje.size() < 3 || linje.at(1) != u'\t' ||
            (linje.at(0) != u'K' && linje.at(0) != u'-' && linje.at(0) != u'S' && linje.at(0) != u'M' &&
             linje.at(0) != u'J'))
            throw ugyldig();
        const QString navn = linje.mid(2);
        if (linje.at(0) == u'M') {
            const QString saet = navn.section(u'/', 0, 0), fil = navn.section(u'/', 1);
            try {
                andenFil(m, saet, fil);
            } catch (const KvistError&) {
                throw ugyldig();
            }
            mk.andre.append({saet, fil});
            continue;
        }
        try {
            // Only a file of this folder (FilIMappe refuses anything else).
            FilIMappe(m, navn);
        } catch (const KvistError&) {
            throw ugyldig();
        }
        if (!skridtnavn(navn)) throw ugyldig();
        if (linje.at(0) == u'S') {
            mk.slettes << navn;
            continue;
        }
        if (linje.at(0) == u'J') {
            if (!mk.kortKopi.isEmpty()) throw ugyldig();
            mk.kortKopi = navn;
        }
        mk.filer << navn;
        if (linje.at(0) == u'K') mk.kontrol << navn;
    }
    return mk;
}

// Puts the copies of a marked step in place and keeps the records; the marker goes last. Every
// part may be done again: a copy already renamed is gone.
void fuldfoer(const QString& m, const Skridtmarkoer& mk) {
    const auto kopi = [&](const QString& navn) {
        return navn == mk.kortKopi ? FilIMappe(m, kKortKopi) : skridtKopi(m, navn);
    };
    // status.dat first: the records are lowered in the status the step leaves.
    for (const QString& navn : mk.filer)
        if (navn.compare(kStatusFil, Qt::CaseInsensitive) == 0 && erAlmFil(kopi(navn)))
            omdoeb(kopi(navn), FilIMappe(m, navn));
    std::vector<std::pair<QString, qint64>> nye;
    for (const QString& navn : mk.kontrol)
        if (erAlmFil(kopi(navn))) nye.emplace_back(navn, QFileInfo(kopi(navn)).size());
    ForberedSkrivning(m, nye);
    for (const QString& navn : mk.filer)
        if (erAlmFil(kopi(navn))) omdoeb(kopi(navn), FilIMappe(m, navn));
    for (const QString& navn : mk.slettes)
        slet(FilIMappe(m, navn));
    // A set folder's file goes into its folder; a folder no longer there has nothing to take it.
    for (const auto& [saet, navn] : mk.andre) {
        const auto [kopi, fil] = andenFil(m, saet, navn);
        if (!erAlmFil(kopi)) continue;
        if (!QFileInfo(QFileInfo(fil).absolutePath()).isDir()) {
            slet(kopi);
            continue;
        }
        omdoeb(kopi, fil);
        synkMappe(QFileInfo(fil).absolutePath());
    }
    synkMappe(m);
    NoterSkrevneFiler(m, mk.kontrol);
    slet(FilIMappe(m, kSkridtMarkoer));
    synkMappe(m);
}

} // namespace

void SkrivSkridt(const QString& mappe, const std::vector<TSkridtfil>& filer, const QString& gendan) {
    const QString m = AddBackslash(mappe);
    // (Copies a kill left without a marker are the opening's: none are made in a session.)
    if (erAlmFil(FilIMappe(m, kSkridtMarkoer))) fuldfoer(m, laesMarkoer(m, gendan));
    if (filer.empty()) return;
    if (filer.size() == 1 && !filer.front().Slet && !filer.front().Skrevet && filer.front().Mappe.isEmpty()) {
        // One file is written whole by itself; its record is lowered first and kept after.
        const TSkridtfil& f = filer.front();
        if (f.Kontrol) ForberedSkrivning(m, {{f.Navn, f.Bytes.size()}});
        writeFileAtomic(FilIMappe(m, f.Navn), f.Bytes);
        if (f.Kontrol) NoterSkrevneFiler(m, {f.Navn});
        return;
    }
    try {
        int kortKopier = 0;
        for (const TSkridtfil& f : filer) {
            if (f.KortKopi && (++kortKopier > 1 || f.Kontrol || f.Slet || !f.Mappe.isEmpty()))
                throw KvistError(QStringLiteral("Filen \"%1\" skrives ikke i et skridt.").arg(f.Navn));
            if (!skridtnavn(f.Navn)) throw KvistError(QStringLiteral("Filen \"%1\" skrives ikke i et skridt.").arg(f.Navn));
            if (!f.Mappe.isEmpty())
                writeFileAtomic(andenFil(m, saetmappeVed(m, f), f.Navn).first, f.Bytes);
            else if (!f.Slet && !f.Skrevet)
                writeFileAtomic(skridtKopi(m, f.Navn), f.Bytes);
        }
        writeFileAtomic(FilIMappe(m, kSkridtMarkoer), markoerBytes(m, filer));
    } catch (const KvistError&) {
        try {
            fjernKopier(m);
        } catch (const KvistError&) {
            // The opening removes them.
        }
        throw;
    }
    Skridtmarkoer mk;
    for (const TSkridtfil& f : filer) {
        if (!f.Mappe.isEmpty()) {
            mk.andre.append({saetmappeVed(m, f), f.Navn});
            continue;
        }
        if (f.Slet) {
            mk.slettes << f.Navn;
            continue;
        }
        if (f.KortKopi) mk.kortKopi = f.Navn;
        mk.filer << f.Navn;
        if (f.Kontrol) mk.kontrol << f.Navn;
    }
    fuldfoer(m, mk);
}

QString SkridtKopi(const QString& mappe, const QString& navn) {
    return skridtKopi(AddBackslash(mappe), navn);
}

QString SkridtKopiKort(const QString& mappe) {
    return FilIMappe(AddBackslash(mappe), kKortKopi);
}

void FuldfoerStaaendeSkridt(const QString& mappe, const QString& gendan) {
    const QString m = AddBackslash(mappe);
    if (erAlmFil(FilIMappe(m, kSkridtMarkoer))) fuldfoer(m, laesMarkoer(m, gendan));
}

bool AfslutAfbrudtSkridt(const QString& mappe, const QString& gendan) {
    const QString m = AddBackslash(mappe);
    if (!erAlmFil(FilIMappe(m, kSkridtMarkoer))) {
        fjernKopier(m);
        return false;
    }
    fuldfoer(m, laesMarkoer(m, gendan));
    return true;
}

void SkrivSaetfiler(const QString& mappe, const std::vector<std::pair<QString, QByteArray>>& filer) {
    std::vector<TSkridtfil> skridt;
    for (const auto& [navn, bytes] : filer)
        skridt.push_back({navn, bytes, true});
    SkrivSkridt(mappe, skridt);
}

QStringList BeskadigedeKopier(const QString& mappe, const QString& grund) {
    const QString m = AddBackslash(mappe);
    const QRegularExpression kopi(
        QStringLiteral("^beskadiget_%1_[0-9]{12}(_[0-9]+)?\\.dat$")
            .arg(grund.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(grund)),
        QRegularExpression::CaseInsensitiveOption);
    QStringList ud;
    for (const QString& navn : QDir(m).entryList(QDir::Files | QDir::Hidden))
        if (kopi.match(navn).hasMatch() && !QFileInfo(m + navn).isSymLink()) ud << navn;
    return ud;
}

QString EnsBeskadigetKopi(const QString& fil, const QByteArray& bytes) {
    const QFileInfo fi(fil);
    const QString m = AddBackslash(fi.absolutePath());
    for (const QString& navn : BeskadigedeKopier(m, fi.completeBaseName())) {
        if (QFileInfo(m + navn).size() != bytes.size()) continue;
        try {
            if (LaesFilBytes(m + navn) == bytes) return m + navn;
        } catch (const KvistError&) {
            // Not the copy looked for.
        }
    }
    return {};
}

void SkrivReparation(const QString& mappe, const std::vector<TSkadetKopi>& kopier, std::vector<TSkridtfil> filer,
                     const QString& tidspunkt, const QString& gendan) {
    const QString m = AddBackslash(mappe);
    std::vector<QString> kopieret;
    for (const TSkadetKopi& k : kopier) {
        const QString fil = QFileInfo(k.fil).absoluteFilePath();
        if (std::find(kopieret.begin(), kopieret.end(), fil) != kopieret.end()) continue;
        kopieret.push_back(fil);
        if (!EnsBeskadigetKopi(k.fil, k.bytes).isEmpty()) continue;
        filer.push_back({QFileInfo(BeskadigetKopinavn(k.fil, tidspunkt)).fileName(), k.bytes, false});
    }
    SkrivSkridt(m, filer, gendan);
}

} // namespace kvist
