#include "lifecycle/system_backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/data_folder_moves.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/files_texts.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/restored_names.h"
#include "sets/folder_steps.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kPrefiks = QStringLiteral("KvistSystemKopi");
const QString kIkkeGyldig = QStringLiteral("%1 er ikke en gyldig sikkerhedskopi.");
const QString kNyereFormat =
    QStringLiteral(" Filen er i et nyere format og kan ikke indlæses i denne version af Kvistborg.");
const QString kIkkeSikkerhedskopieret =
    QStringLiteral("Det lykkedes ikke at sikkerhedskopiere følgende regnskaber/mapper:");
const QString kFortsaet = QStringLiteral(
    "Regnskaber, brugerdata, dokumenter og formularer på computeren/enheden overskrives af dem i "
    "systemsikkerhedskopien. Intet slettes: regnskaber og filer, som systemsikkerhedskopien ikke "
    "indeholder, bliver liggende.%1\r\rØnsker du at fortsætte?");
const QString kErstattes = QStringLiteral(
    "\r\rDisse regnskaber erstattes af udgaven i systemsikkerhedskopien. Deres nuværende mapper gemmes i "
    "mappen %1:\r%2");
const QString kErstattetAndetSted = QStringLiteral(
    "Den tidligere mappe for regnskabet %1 kunne ikke flyttes til %2. Den er gemt i mappen %3.");
const QString kBliverLiggende =
    QStringLiteral("\r\rDisse regnskaber er ikke i systemsikkerhedskopien og bliver liggende:\r%1");
const QString kSammeStempel = QStringLiteral(
    "Regnskabet %1 er ikke i systemsikkerhedskopien og har samme oprettelsestidspunkt som det gendannede "
    "regnskab %2. Kvistborg kan ikke skelne de to fra hinanden som regnskabsår. Er det ene en ældre kopi af "
    "det andet, bør du flytte det ud af datamappen.");
const QString kGendanTitel = txt::GendanFraSystemsikkerhedskopi();
const QString kKunneIkkeUdpakke = QStringLiteral("%1 kunne ikke udpakke filen %2 til %3.\r\n\r\nKontroller "
                                                 "at du har rettigheder til at skrive til mappen.");
const QString kDelKunneIkkeUdpakkes = QStringLiteral(
    "%1 kunne ikke udpakke filen %2 til %3.\r\n\r\nForsøg at indlæse systemsikkerhedskopien igen.");
const QString kKunneIkkeOverskrive = QStringLiteral(
    "Det lykkedes ikke at overskrive alle filerne i mappen:\r%1\r\rFilerne kan være skrivebeskyttede. Fjern "
    "skrivebeskyttelsen eller slet filerne i mappen manuelt og forsøg at indlæse systemsikkerhedskopien "
    "igen.");

const QString kGendannet =
    QStringLiteral("Gendannelsen af regnskaber, brugerdata, dokumenter og formularer er afsluttet.");
const QString kIkkeGendannet =
    QStringLiteral("Gendannelsen af regnskaber, brugerdata, dokumenter og formularer blev ikke gennemført.");
const QString kDelvis = QStringLiteral(
    "Gendannelsen af regnskaber, brugerdata, dokumenter og formularer blev kun delvist gennemført.\r\r"
    "Gendannet: %1\rIkke gendannet (som før gendannelsen): %2");

QString backupVist(const QString& sti) {
    return QDir::toNativeSeparators(sti);
}

bool kunCifre(const QString& navn) {
    return !navn.isEmpty() &&
           std::all_of(navn.begin(), navn.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The entry of the folder whose name equals navn without regard to case, preferring the exact
// spelling; folder + navn when there is none.
QString findIMappe(const QString& mappe, const QString& navn) {
    return FindBrugerfil(AddBackslash(mappe) + navn);
}

// The set folders of the data folder that a system backup packs: names of digits only whose number
// is 1 or more, written as the number itself; in rising order.
QList<qint64> regnskabsmapper(const QString& data) {
    QList<qint64> nr;
    const QStringList mapper = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& m : mapper) {
        if (!kunCifre(m) || m.size() > 9) continue;
        const qint64 n = m.toLongLong();
        if (n >= 1 && QString::number(n) == m) nr << n;
    }
    std::sort(nr.begin(), nr.end());
    return nr;
}

// The target folder's name a part archive's file name gives (the text before its first "_"):
// a set folder (digits only) or a shared folder in the program's spelling; empty for anything else.
QString delensMaal(const QString& filnavn) {
    const QString foran = filnavn.section(u'_', 0, 0);
    if (kunCifre(foran)) return foran;
    for (const QString& f : SystemMapper())
        if (foran.compare(f, Qt::CaseInsensitive) == 0) return f;
    return {};
}

// A set folder of the data folder as the user knows it: "Alfa ApS (mappe 1)", or "mappe 1".
QString saetKendtSom(const QString& data, const QString& nr) {
    QString navn;
    try {
        LaesVaerdi(FilIMappe(AddBackslash(data + nr), kRegnskabFil), QStringLiteral("Navn"), navn);
    } catch (const KvistError&) {
        navn.clear();
    }
    return navn.isEmpty() ? QStringLiteral("mappe %1").arg(nr) : QStringLiteral("%1 (mappe %2)").arg(navn, nr);
}

// A set folder's creation stamp; empty when it cannot be read.
QString saetStempel(const QString& mappe) {
    try {
        return LaesRegnskabVaerdiIMappe(AddBackslash(mappe), QStringLiteral("Oprettet")).trimmed();
    } catch (const KvistError&) {
        return {};
    }
}

// A part as the user knows it: a shared folder by its name, a set by the name in its folder (as it
// is now: restored, or as it was), else the name in the part's file name (between the folder number
// and the day and number at its end), and its folder.
QString delensNavn(const QString& filnavn, const QString& data, const QString& maal) {
    if (!kunCifre(maal)) return maal;
    QString navn;
    try {
        LaesVaerdi(FilIMappe(AddBackslash(data + maal), kRegnskabFil), QStringLiteral("Navn"), navn);
    } catch (const KvistError&) {
        navn.clear();
    }
    const QStringList dele = QFileInfo(filnavn).completeBaseName().split(u'_');
    if (navn.isEmpty() && dele.size() >= 4) navn = dele.mid(1, dele.size() - 3).join(u'_');
    return navn.isEmpty() ? QStringLiteral("mappe %1").arg(maal) : QStringLiteral("%1 (mappe %2)").arg(navn, maal);
}

// Copies into til what of fra it does not hold (names compared without regard to case), folders
// merged; restored files win. False when something could not be copied.
bool kopierManglende(const QString& fra, const QString& til) {
    const QFileInfoList poster =
        QDir(fra).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& p : poster) {
        if (p.isSymLink()) continue;
        const QString maal = findIMappe(til, p.fileName());
        if (p.isDir()) {
            if (QFileInfo(maal).isFile()) continue;
            if (!QDir().mkpath(maal) || !kopierManglende(p.absoluteFilePath(), maal)) return false;
        } else if (!QFileInfo::exists(maal) && !QFile::copy(p.absoluteFilePath(), maal)) {
            return false;
        }
    }
    return true;
}

void kobl(TBackupFile& bf, const TSystemBackupFremdrift& fremdrift) {
    bf.CompressionLevel = TCompressionLevel::clFastest;
    bf.RestoreMode = TRestoreMode::rmAll;
    bf.MaxSize = 0;
    bf.OnProgress = [&fremdrift](const QString& fil, int procent) {
        return !fremdrift.fil || fremdrift.fil(fil, procent);
    };
    bf.OnError = [&fremdrift](int, const QString& tekst) {
        if (fremdrift.fejl) fremdrift.fejl(tekst);
    };
}

} // namespace

const QStringList& SystemMapper() {
    static const QStringList mapper{QStringLiteral("Backup"), QStringLiteral("Brugerdata"),
                                    QStringLiteral("Dokumenter"), QStringLiteral("Formularer")};
    return mapper;
}

QString SystemBackupDescriptor(const QString& arkiv) {
    const QFileInfo fi(arkiv);
    return JoinPath(fi.path(), fi.completeBaseName() + QStringLiteral(".ID"));
}

TSystemBackupInfo LaesSystemBackupInfo(const QString& descriptor) {
    TSystemBackupInfo info;
    const QString ugyldig = kIkkeGyldig.arg(backupVist(descriptor));
    const QFileInfo fi(descriptor);
    if (!fi.isFile()) {
        info.fejl = ugyldig;
        return info;
    }
    NavnVaerdiListe d;
    try {
        d = NavnVaerdiListe::laes(descriptor);
    } catch (const KvistError&) {
        info.fejl = ugyldig;
        return info;
    }
    // A number, not a text: "10" is newer than "4".
    bool tal = false;
    const qint64 version = d.vaerdi(QStringLiteral("Version")).trimmed().toLongLong(&tal);
    if (!tal || version > SystemBackupVersion) {
        info.fejl = ugyldig + kNyereFormat;
        return info;
    }
    for (const QString& del : LeesKommatekst(d.vaerdi(QStringLiteral("Parts"))))
        if (!del.isEmpty()) info.dele << del;
    if (info.dele.isEmpty()) {
        info.fejl = ugyldig;
        return info;
    }
    info.oprettet = d.vaerdi(QStringLiteral("Creation date"));
    info.gyldig = true;
    return info;
}

QString SystemBackupCreate(const QString& dataMappe, const QString& folder, BeskedSvarer& svarer,
                           const TSystemBackupFremdrift& fremdrift) {
    Timeglas timeglas;
    const QString data = AddBackslash(dataMappe);
    const QString ydre = BackupFilnavn(folder, kPrefiks, QString());
    // Twenty backups today: number 20 is replaced only when the user gives it up.
    if ((QFileInfo::exists(ydre) || QFileInfo(ydre).isSymLink()) &&
        svarer.Besked(txt::Udfyld(txt::ErstatBackup(), {backupVist(ydre)}), txt::Bekraeft(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return {};
    const QString grundnavn = QFileInfo(ydre).completeBaseName();
    const QString endelse = grundnavn.mid(kPrefiks.size()); // "_yymmdd_n"
    // The parts are made in a folder of this run's own, and go with it.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        svarer.Besked(txt::Udfyld(txt::FilenKanIkkeSkrives(), {backupVist(tmp.path())}), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
        return {};
    }
    const QString t = AddBackslash(tmp.path());
    TBackupFile bf;
    kobl(bf, fremdrift);
    QStringList dele, navne, fejlede;
    // Packs one folder's files into a part; false when the user stopped the run.
    const auto pak = [&](const QString& mappe, const QString& del, const QString& navn) {
        fejlede << navn;
        if (fremdrift.mappe) fremdrift.mappe(mappe);
        bf.BackupTitle.clear();
        const bool ok = bf.Backup({AddBackslash(mappe) + QStringLiteral("*.*")}, del);
        if (bf.Afbrudt()) return false;
        if (ok && QFileInfo::exists(del)) {
            dele << del;
            navne << navn;
            fejlede.removeLast();
        }
        return true;
    };
    for (const qint64 k : regnskabsmapper(data)) {
        const QString mappe = data + QString::number(k) + u'/';
        QString navn;
        try {
            LaesVaerdi(FilIMappe(mappe, kRegnskabFil), QStringLiteral("Navn"), navn);
        } catch (const KvistError&) {
            // A set without a readable name is still packed, under its number.
        }
        const QString del =
            t + QString::number(k) + u'_' + RemoveFileNameChars(navn) + endelse + QStringLiteral(".bck");
        if (!pak(mappe, del, navn.isEmpty() ? QString::number(k) : navn)) return {};
    }
    for (const QString& f : SystemMapper())
        if (!pak(findIMappe(data, f), t + f + endelse + QStringLiteral(".sbck"), f)) return {};

    if (!fejlede.isEmpty()) {
        QString tekst = kIkkeSikkerhedskopieret + QStringLiteral("\r\r");
        for (const QString& n : fejlede)
            tekst += n + u'\r';
        svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
    }

    const QString descriptor = SystemBackupDescriptor(ydre);
    const QString liste = t + grundnavn + QStringLiteral(".flst");
    try {
        SkrivTekstfil(liste, dele);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
    // The archive is written aside and takes its name only when whole, so a failure leaves an
    // archive of the same name (number 20) and its descriptor as they were.
    bf.BackupTitle.clear();
    const bool ok = bf.Backup(QStringList(dele) << liste, ydre);
    if (!ok || bf.Afbrudt() || !QFileInfo::exists(ydre)) return {};
    try {
        SkrivTekstfil(descriptor,
                      {QStringLiteral("Version=%1").arg(SystemBackupVersion),
                       QStringLiteral("Parts=") + SkrivKommatekst(navne),
                       QStringLiteral("Creation date=") +
                           QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy-hh:mm:ss"))});
    } catch (const KvistError& e) {
        // An archive without its descriptor cannot be restored: it is no backup.
        QFile::remove(ydre);
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
    return ydre;
}

QString SystemGendannelsesTekst(const TSystemGendannelse& g) {
    if (g.helt()) return kGendannet;
    if (!g.koert || g.gendannet.isEmpty()) return kIkkeGendannet;
    return kDelvis.arg(g.gendannet.join(QStringLiteral(", ")), g.ikkeGendannet.join(QStringLiteral(", ")));
}

namespace {

// A part of a system backup: its part archive and the folder of the data folder it goes into.
struct TSystemDel {
    QString fil, maal;
};

// The parts listed in the unpacked outer archive (in the folder t) and their targets. A part that
// names anything but a set folder or a shared folder makes the whole archive suspect: told, and
// false.
bool laesSystemDele(const QString& arkiv, const QString& t, QList<TSystemDel>& dele, BeskedSvarer& svarer) {
    QStringList linjer;
    try {
        linjer = LaesTekstfil(findIMappe(t, QFileInfo(arkiv).completeBaseName() + QStringLiteral(".flst")));
    } catch (const KvistError&) {
        svarer.Besked(kIkkeGyldig.arg(backupVist(arkiv)), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    for (const QString& linje : linjer) {
        QString navn = linje.trimmed();
        navn = navn.mid(std::max(navn.lastIndexOf(u'/'), navn.lastIndexOf(u'\\')) + 1);
        if (navn.isEmpty()) continue;
        const QString maal = delensMaal(navn);
        if (maal.isEmpty() || BackupMaalnavn(navn) != navn) {
            svarer.Besked(kIkkeGyldig.arg(backupVist(arkiv)), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        dele.append({findIMappe(t, navn), maal});
    }
    return true;
}

// Asks the user, telling what stays: the sets of the data folder the backup does not hold are
// neither replaced nor deleted, and the sets it replaces are kept under "Backup". A replaced year
// whose linked next year or open earlier year stays (the backup does not hold it) may no longer fit
// that year: asked as a set restore asks, set by set. True when the user said yes to all.
bool spoergOmSystemGendannelse(const QString& data, const QList<TSystemDel>& dele, BeskedSvarer& svarer) {
    QStringList iKopien, bliver, erstattes, erstattesNavne;
    for (const TSystemDel& d : dele) {
        iKopien << d.maal;
        if (kunCifre(d.maal) && QFileInfo(data + d.maal).isDir() && !erstattes.contains(d.maal)) {
            erstattes << d.maal;
            erstattesNavne << saetKendtSom(data, d.maal);
        }
    }
    for (const qint64 k : regnskabsmapper(data))
        if (!iKopien.contains(QString::number(k))) bliver << saetKendtSom(data, QString::number(k));
    const QString spoergsmaal = kFortsaet.arg(
        (erstattes.isEmpty() ? QString()
                             : kErstattes.arg(backupVist(data + QStringLiteral("Backup")), erstattesNavne.join(u'\r'))) +
        (bliver.isEmpty() ? QString() : kBliverLiggende.arg(bliver.join(u'\r'))));
    if (svarer.Besked(spoergsmaal, kGendanTitel, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return false;
    for (qsizetype i = 0; i < erstattes.size(); ++i) {
        const QString mappe = data + erstattes[i] + u'/';
        QString nytAar, gammelt;
        try {
            const QString stempel = LaesStatusVaerdiIMappe(mappe, txt::NyOpretDato());
            if (!stempel.isEmpty()) nytAar = FindRegnskabsmappe(data, stempel, mappe);
        } catch (const KvistError&) {
            nytAar.clear();
        }
        try {
            gammelt = AabentForrigeAarsMappe(mappe, data);
        } catch (const KvistError&) {
            gammelt.clear();
        }
        const auto staar = [&](const QString& aar) { return !aar.isEmpty() && !iKopien.contains(LastFolderName(aar)); };
        for (const QString& tekst : {staar(nytAar) ? txt::NytAarHaengerSammen() : QString(),
                                     staar(gammelt) ? txt::GammeltAarHaengerSammen() : QString()})
            if (!tekst.isEmpty() && svarer.Besked(erstattesNavne[i] + QStringLiteral(":\r\r") + tekst, txt::Advarsel(),
                                                  MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
    }
    return true;
}

// A set folder replaced by a part, its swap not yet finished: its old folder waits beside the sets
// until the replaced sets go into "Backup", after every part (so into the restored "Backup").
struct TErstattetSaet {
    QString nr;
    std::unique_ptr<TMappetrin> trin;
};

// One part unpacked into a folder step of its own beside the data folder's folders (same disk, so
// putting it in place is a rename), not yet put in.
struct TSystemDelPaaVej {
    const TSystemDel* del = nullptr;
    std::unique_ptr<TMappetrin> trin;
    FilLaas laas;          // a set open in another program is not replaced under it: held through the swap
    QString ny;            // the filled folder
    bool saet = false;     // a set folder, else a shared folder
    QString stempel;       // a set's creation stamp
    QString forrigeStempel; // and its nearest earlier year's
};

// Unpacks one part. A part that fails (or whose set is open in another program) is told, and its
// folder stays as it was: nullopt.
std::optional<TSystemDelPaaVej> pakSystemDelUd(const TSystemDel& d, const QString& data, TBackupFile& bf,
                                               BeskedSvarer& svarer) {
    TSystemDelPaaVej p;
    p.del = &d;
    const QString maal = data + d.maal;
    const QString produkt = txt::Produktnavn();
    p.trin = std::make_unique<TMappetrin>(data);
    p.ny = p.trin->nyMappe();
    QString ny = p.ny;
    ny.chop(1);
    if (ny.isEmpty() || !QFileInfo(d.fil).isFile() || !bf.Restore(d.fil, ny)) {
        svarer.Besked(kDelKunneIkkeUdpakkes.arg(produkt, backupVist(d.fil), backupVist(maal)), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    // The part's names come in lower case: the program's own files get their spelling back.
    GivEgenStavning(ny, d.maal);
    p.saet = kunCifre(d.maal);
    if (p.saet && FolderExists(maal)) {
        QString navn, fejl;
        try {
            LaesVaerdi(FilIMappe(AddBackslash(maal), kRegnskabFil), QStringLiteral("Navn"), navn);
        } catch (const KvistError&) {
        }
        if (!LaasRegnskab(AddBackslash(maal), navn, p.laas, fejl)) {
            svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return std::nullopt;
        }
    }
    if (p.saet) {
        // The stamps that put the restored years in year order (an unreadable file: no order).
        try {
            p.stempel = LaesRegnskabVaerdiIMappe(p.ny, QStringLiteral("Oprettet"));
            const QStringList gl = LeesKommatekst(LaesStatusVaerdiIMappe(p.ny, QStringLiteral("GlRegnskaber")));
            if (!gl.isEmpty()) p.forrigeStempel = gl.last();
        } catch (const KvistError&) {
            p.stempel.clear();
            p.forrigeStempel.clear();
        }
    }
    return p;
}

// The set parts in year order: a restored year after the restored year before it (by the stamps the
// unpacked sets carry), else as listed (a ring of years as listed).
std::vector<size_t> iAarsorden(const std::vector<std::optional<TSystemDelPaaVej>>& dele) {
    std::vector<size_t> rest, orden;
    for (size_t i = 0; i < dele.size(); ++i)
        if (dele[i] && dele[i]->saet) rest.push_back(i);
    while (!rest.empty()) {
        size_t k = 0;
        for (; k < rest.size(); ++k) {
            const QString& foer = dele[rest[k]]->forrigeStempel;
            const bool venter = !foer.isEmpty() && std::any_of(rest.begin(), rest.end(), [&](size_t j) {
                return j != rest[k] && dele[j]->stempel == foer;
            });
            if (!venter) break;
        }
        if (k == rest.size()) k = 0;
        orden.push_back(rest[k]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return orden;
}

// How far the restore has come with the set parts, for the counters that pass on along the years.
struct TSystemAarsgang {
    QStringList ventende;    // set folders still to be put in
    QStringList indsat;      // set folders put in
    QStringList talteVidere; // of those, the ones that counted on from their earlier year
};

// The counters pass on along the linked years in year order, as a set restore passes them on, and in
// the part's step: the restored year, still hidden, counts on from its open earlier year as that now
// stands, when that year stays or has itself just counted on (years restored together are as the
// backup left them); a linked next year that stays gets its status, counting on from its own
// documents and from the restored year, written beside the step and put in with it (medFil). So no
// year gives again the numbers an earlier one has used, and a kill never leaves the one without the
// other. A fault is told, and the part goes in without it.
void taelDelensAarVidere(TSystemDelPaaVej& p, const QString& data, TSystemAarsgang& g, BeskedSvarer& svarer) {
    try {
        const QString gammel = AabentForrigeAarsMappe(p.ny, data);
        const QString foer = gammel.isEmpty() ? QString() : LastFolderName(gammel);
        if (!gammel.isEmpty() && !g.ventende.contains(foer) && (!g.indsat.contains(foer) || g.talteVidere.contains(foer))) {
            TaelVidereFraForrigeAar(p.ny, gammel);
            g.talteVidere << p.del->maal;
        }
        const QString nytAar = NytAarsMappe(p.ny, data);
        const QString efter = nytAar.isEmpty() ? QString() : LastFolderName(nytAar);
        if (nytAar.isEmpty() || efter == p.del->maal || g.ventende.contains(efter) || g.indsat.contains(efter)) return;
        const QString statusfil = FilIMappe(AddBackslash(nytAar), kStatusFil);
        const NavnVaerdiListe status = NytAarsStatusEfterGendannelse(p.ny, nytAar);
        if (!p.trin->medFil(statusfil, [&](const QString& sti) { status.gem(sti); }))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrives(), {QDir::toNativeSeparators(statusfil)}));
    } catch (const KvistError& e) {
        g.talteVidere.removeAll(p.del->maal);
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

// Puts one unpacked part in place, as one folder step: a shared folder keeps what the backup does
// not hold (documents, earlier backups) and its old folder goes at once; a set folder is one whole
// and is replaced as one, its counters carried in its step. A part that fails is told and its folder
// stays as it was. True when put in place.
bool saetSystemDelInd(TSystemDelPaaVej& p, const QString& data, TSystemAarsgang& g, BeskedSvarer& svarer,
                      std::vector<TErstattetSaet>& erstattede) {
    const TSystemDel& d = *p.del;
    const QString maal = data + d.maal;
    if (p.saet) {
        taelDelensAarVidere(p, data, g, svarer);
        g.ventende.removeAll(d.maal);
    }
    if (!p.saet && FolderExists(maal) && !kopierManglende(maal, p.ny)) {
        svarer.Besked(kKunneIkkeOverskrive.arg(backupVist(maal)), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    const bool fandtes = QFileInfo::exists(maal);
    if (!p.trin->erstat(d.maal)) {
        g.talteVidere.removeAll(d.maal);
        svarer.Besked(kKunneIkkeOverskrive.arg(backupVist(maal)), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (p.saet) g.indsat << d.maal;
    if (p.saet && fandtes)
        erstattede.push_back({d.maal, std::move(p.trin)});
    else
        p.trin->afslut();
    return true;
}

// Each replaced set is kept whole under "Backup" (restored by now when the backup holds it); when it
// cannot go there it stays where it waited, and the user is told where.
void gemErstattedeSaet(const QString& data, std::vector<TErstattetSaet>& erstattede, TSystemGendannelse& g,
                       BeskedSvarer& svarer) {
    for (TErstattetSaet& e : erstattede) {
        QString navn;
        try {
            LaesVaerdi(FilIMappe(e.trin->erstattetMappe(), kRegnskabFil), QStringLiteral("Navn"), navn);
        } catch (const KvistError&) {
            navn.clear();
        }
        const QString gemt = e.trin->afslut();
        g.erstattet << (gemt.isEmpty() ? e.trin->erstattetMappe() : gemt);
        if (gemt.isEmpty())
            svarer.Besked(kErstattetAndetSted.arg(navn.isEmpty() ? QStringLiteral("mappe %1").arg(e.nr)
                                                                  : QStringLiteral("%1 (mappe %2)").arg(navn, e.nr),
                                                  backupVist(data + QStringLiteral("Backup")),
                                                  backupVist(g.erstattet.last())),
                          txt::Advarsel(), MB_OK | MB_ICONWARNING);
    }
}

// A set left in place that bears the creation stamp of a restored one (an older copy of the same
// year, say) would be taken for it where the years are linked: the user is told.
void meldSammeStempel(const QString& data, TSystemGendannelse& g, BeskedSvarer& svarer) {
    for (const qint64 k : regnskabsmapper(data)) {
        const QString nr = QString::number(k);
        if (g.gendannedeSaet.contains(nr)) continue;
        const QString stempel = saetStempel(data + nr);
        if (stempel.isEmpty()) continue;
        for (const QString& gendannet : std::as_const(g.gendannedeSaet)) {
            if (saetStempel(data + gendannet) != stempel) continue;
            g.sammeStempel << kSammeStempel.arg(saetKendtSom(data, nr), saetKendtSom(data, gendannet));
            break;
        }
    }
    if (!g.sammeStempel.isEmpty())
        svarer.Besked(g.sammeStempel.join(QStringLiteral("\r\r")), txt::Advarsel(), MB_OK | MB_ICONWARNING);
}

} // namespace

TSystemGendannelse SystemBackupRestore(const QString& arkiv, const QString& dataMappe, BeskedSvarer& svarer,
                                       const TSystemBackupFremdrift& fremdrift) {
    TSystemGendannelse g;
    const QString data = AddBackslash(dataMappe);
    std::optional<Timeglas> timeglas(std::in_place);

    const TSystemBackupInfo info = LaesSystemBackupInfo(SystemBackupDescriptor(arkiv));
    if (!info.gyldig) {
        svarer.Besked(info.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return g;
    }
    // The outer archive goes into a private temporary folder; a failure leaves the data folder as it was.
    QTemporaryDir tmp;
    TBackupFile bf;
    kobl(bf, fremdrift);
    if (!tmp.isValid() || !bf.Restore(arkiv, tmp.path())) {
        svarer.Besked(kKunneIkkeUdpakke.arg(txt::Produktnavn(), backupVist(arkiv), backupVist(tmp.path())),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return g;
    }
    QList<TSystemDel> dele;
    if (!laesSystemDele(arkiv, AddBackslash(tmp.path()), dele, svarer)) return g;
    timeglas.reset();
    if (!spoergOmSystemGendannelse(data, dele, svarer)) return g;
    if (fremdrift.foerGendan && !fremdrift.foerGendan()) return g;
    timeglas.emplace();

    // Each part is one step a kill cannot half-do: the next start finds its folder as before or as
    // restored. Every part is unpacked first, so the restored years go in in year order, each
    // carrying its linked years' counters in its own step; replaced set folders wait beside the sets
    // until every part is in place.
    std::vector<std::optional<TSystemDelPaaVej>> paaVej;
    std::vector<const TSystemDel*> delene;
    QStringList gjort;
    g.koert = true;
    for (const TSystemDel& d : dele) {
        if (gjort.contains(d.maal)) continue; // a target listed twice is restored once
        gjort << d.maal;
        delene.push_back(&d);
        paaVej.push_back(pakSystemDelUd(d, data, bf, svarer));
    }
    std::vector<size_t> orden = iAarsorden(paaVej);
    TSystemAarsgang aarsgang;
    for (const size_t i : orden)
        aarsgang.ventende << paaVej[i]->del->maal;
    for (size_t i = 0; i < paaVej.size(); ++i)
        if (paaVej[i] && !paaVej[i]->saet) orden.push_back(i);
    std::vector<TErstattetSaet> erstattede;
    std::vector<bool> indsat(paaVej.size(), false);
    for (const size_t i : orden)
        indsat[i] = saetSystemDelInd(*paaVej[i], data, aarsgang, svarer, erstattede);
    for (size_t i = 0; i < paaVej.size(); ++i) {
        const TSystemDel& d = *delene[i];
        if (!indsat[i]) {
            g.ikkeGendannet << delensNavn(d.fil, data, d.maal);
            continue;
        }
        g.gendannet << delensNavn(d.fil, data, d.maal);
        if (kunCifre(d.maal)) g.gendannedeSaet << d.maal;
    }
    paaVej.clear();
    // The layouts and documents the sets name come back in lower case: they get the spelling of the
    // sets that name them, the restored sets' first.
    QStringList saet;
    for (const QString& nr : std::as_const(g.gendannedeSaet))
        saet << data + nr + u'/';
    for (const qint64 k : regnskabsmapper(data))
        if (!g.gendannedeSaet.contains(QString::number(k))) saet << data + QString::number(k) + u'/';
    GivBrugerfilerSaettenesStavning(data, saet);
    gemErstattedeSaet(data, erstattede, g, svarer);
    meldSammeStempel(data, g, svarer);
    return g;
}

QString TSystemGendannelse::aabnes(const QString& dataMappe) const {
    qint64 hoejeste = -1;
    for (const QString& nr : gendannedeSaet)
        hoejeste = std::max(hoejeste, nr.toLongLong());
    if (hoejeste < 0) return HoejesteRegnskabsmappe(dataMappe);
    return AddBackslash(AddBackslash(dataMappe) + QString::number(hoejeste));
}

QString HoejesteRegnskabsmappe(const QString& dataMappe) {
    const QList<qint64> nr = regnskabsmapper(AddBackslash(dataMappe));
    if (nr.isEmpty()) return {};
    return AddBackslash(AddBackslash(dataMappe) + QString::number(nr.last()));
}

} // namespace kvist
