#include "lifecycle/restored_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "cards_items/card_documents.h"
#include "cases_calendar/activity_calendar.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/linked_documents.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/posting_engine.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

bool erSaetmappenavn(const QString& navn) {
    return !navn.isEmpty() &&
           std::all_of(navn.begin(), navn.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The named journals of a set folder as status.dat spells them: "BS_<name>" gives "<name>.kla".
QStringList navngivneKladder(const QString& mappe) {
    QStringList filer;
    try {
        const QString status = FilIMappe(mappe, kStatusFil);
        if (!QFileInfo(status).isFile()) return filer;
        for (const QString& navn : KladdenavneMedSerie(NavnVaerdiListe::laes(status).linjer()))
            filer << navn + QStringLiteral(".kla");
    } catch (const KvistError&) {
        // A status file that cannot be read names no journals; the rest keep their spelling.
    }
    return filer;
}

// The card field that lists a card's documents.
constexpr int kKortfeltDokumenter = 30;

// Letters A to Z in lower case, as a backup archive keeps a name.
QString somIArkivet(const QString& navn) {
    QString ud = navn;
    for (QChar& c : ud)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return ud;
}

// The file names of the documents that field nr of each line of the set's file names.
void dokumentnavneIFil(const QString& mappe, const QString& fil, int nr, QStringList& navne) {
    try {
        const QString sti = FilIMappe(mappe, fil);
        if (!QFileInfo(sti).isFile()) return;
        for (const QString& linje : LaesTekstfil(sti))
            for (const TKortDokument& d : LaesKortDokumenter(HentFelt(linje, nr))) {
                const QString navn = DokumentFilnavn(d.Sti);
                if (!navn.isEmpty() && !navne.contains(navn)) navne << navn;
            }
    } catch (const KvistError&) {
        // A file that cannot be read names nothing; its files keep the archive's spelling.
    }
}

// Renames the files of the folder named in lower case to the spelling given; the first spelling of
// a name wins.
void givStavning(const QString& mappe, const QStringList& navne) {
    if (!QFileInfo(mappe).isDir() || QFileInfo(mappe).isSymLink()) return;
    const QString m = AddBackslash(mappe);
    QStringList filer = QDir(m).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList gjort;
    for (const QString& egen : navne) {
        const QString smaa = somIArkivet(egen);
        if (filer.contains(egen) || gjort.contains(smaa)) continue;
        gjort << smaa;
        const qsizetype i = filer.indexOf(smaa);
        if (i < 0 || QFileInfo(m + smaa).isSymLink()) continue;
        // rename() would replace a file of the set's spelling; there is none (checked above).
        if (std::rename(QFile::encodeName(m + smaa).constData(), QFile::encodeName(m + egen).constData()) == 0)
            filer[i] = egen;
    }
}

} // namespace

QStringList EgneFilnavne(const QString& mappe, const QString& mappenavn) {
    if (erSaetmappenavn(mappenavn))
        return QStringList{kKladdeBAK, kKladdeTMP} + navngivneKladder(AddBackslash(mappe));
    if (mappenavn == QLatin1String("Formularer")) return StandardFormularFiler();
    if (mappenavn == QLatin1String("Brugerdata"))
        return {kLogfilnavn, kKalenderBAK, kKopierDokumenterLog};
    if (mappenavn == QLatin1String("Dokumenter")) return {kKopierDokumenterLog};
    if (mappenavn == QLatin1String("Backup")) {
        // Each archive's descriptor: its name with ".ID".
        QStringList filer;
        for (const QString& f : QDir(mappe).entryList(QDir::Files | QDir::Hidden))
            if (f.endsWith(QLatin1String(".id"), Qt::CaseInsensitive) && f.size() > 3) filer << f.chopped(3) + QStringLiteral(".ID");
        return filer;
    }
    return {};
}

void GivEgenStavning(const QString& mappe, const QString& mappenavn) {
    const QString m = AddBackslash(mappe);
    const QStringList filer = QDir(m).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& egen : EgneFilnavne(m, mappenavn)) {
        if (filer.contains(egen)) continue;
        for (const QString& f : filer) {
            if (f.compare(egen, Qt::CaseInsensitive) != 0 || QFileInfo(m + f).isSymLink()) continue;
            // rename() would replace a file of the own spelling; there is none (checked above).
            std::rename(QFile::encodeName(m + f).constData(), QFile::encodeName(m + egen).constData());
            break;
        }
    }
}

void GivSaetfilerEgenStavning(const QString& saetmappe) {
    GivEgenStavning(saetmappe, QStringLiteral("1"));
}

TBrugerfilnavne SaettetsBrugerfilnavne(const QString& saetmappe) {
    TBrugerfilnavne n;
    const QString m = AddBackslash(saetmappe);
    for (const QString& noegle : StdDesignNoegler()) {
        QString navn;
        try {
            navn = LaesRegnskabVaerdiIMappe(m, noegle).trimmed();
        } catch (const KvistError&) {
            break; // no readable properties: no layouts named
        }
        if (GyldigtFilnavn(navn) && !n.formularer.contains(navn + QStringLiteral(".fds")))
            n.formularer << navn + QStringLiteral(".fds");
    }
    dokumentnavneIFil(m, QStringLiteral("kartotek.dat"), kKortfeltDokumenter, n.dokumenter);
    dokumentnavneIFil(m, QStringLiteral("sager.dat"), sfDokumenter, n.dokumenter);
    dokumentnavneIFil(m, QStringLiteral("aktivitet.dat"), akDokumenter, n.dokumenter);
    return n;
}

void GivBrugerfilerSaettenesStavning(const QString& dataMappe, const QStringList& saetmapper) {
    TBrugerfilnavne alle;
    for (const QString& saet : saetmapper) {
        const TBrugerfilnavne n = SaettetsBrugerfilnavne(saet);
        alle.formularer << n.formularer;
        alle.dokumenter << n.dokumenter;
    }
    const QString data = AddBackslash(dataMappe);
    givStavning(FindBrugerfil(data + QStringLiteral("Formularer")), alle.formularer);
    givStavning(FindBrugerfil(data + QStringLiteral("Dokumenter")), alle.dokumenter);
}

} // namespace kvist
