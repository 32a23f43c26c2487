#include "lifecycle/next_year_marker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_lock.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/ledger_texts.h"
#include "lifecycle/next_year_texts.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

// zlib defines the macro OF, which is also the name of a text: it comes after the texts.
#include <zlib.h>


namespace kvist {

namespace {

NytAarsKrog& krog() {
    static NytAarsKrog k;
    return k;
}

void trin(const char* navn) {
    if (krog()) krog()(navn);
}

constexpr qint64 kMaksMarkoer = TNytAarsmarkoer::MaksStoerrelse;

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

QString kanonisk(const QString& mappe) {
    const QString k = QDir(mappe).canonicalPath();
    return k.isEmpty() ? QDir::cleanPath(QDir(mappe).absolutePath()) : k;
}

QString foraelder(const QString& mappe) {
    return AddBackslash(QFileInfo(QDir::cleanPath(QDir(mappe).absolutePath())).absolutePath());
}

// A set folder reached through a link is no set folder here: whatever repairs or updates it would
// write wherever the link points, outside the data folder.
bool erMappeLink(const QString& mappe) {
    QString m = mappe;
    while (m.size() > 1 && (m.endsWith(u'/') || m.endsWith(u'\\')))
        m.chop(1);
    return QFileInfo(m).isSymLink();
}

bool bartNavn(const QString& navn) {
    if (navn.isEmpty() || navn == QLatin1String(".") || navn == QLatin1String("..")) return false;
    for (const QChar c : navn)
        if (c == u'/' || c == u'\\' || c == u':' || c == u';' || c.unicode() < 0x20) return false;
    return true;
}

bool bilagsfil(const QString& navn) {
    static const QRegularExpression r(QStringLiteral("^(fakturaer|fakturavarer|fakturastr)_[sk]\\.dat$"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r.match(navn).hasMatch();
}

// The files written into the linked year: its posting files, the debtor/creditor file, the
// document files, the cases, the status, the control file and the chart; in the old year only its
// status and, when a document is moved, its document files.
bool egenFil(const QString& navn) {
    static const QRegularExpression r(
        QStringLiteral("^([0-9]{1,5}\\.dat|debkredposter\\.dat|sager\\.dat|status\\.dat|konti\\.dat|"
                       "kontoplan\\.dat)$"),
        QRegularExpression::CaseInsensitiveOption);
    return r.match(navn).hasMatch() || bilagsfil(navn);
}
bool gammelFil(const QString& navn) {
    return navn.compare(QLatin1String("status.dat"), Qt::CaseInsensitive) == 0 || bilagsfil(navn);
}

void synk(const QString& sti, bool mappe) {
    const int fd = ::open(QFile::encodeName(sti).constData(), (mappe ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) throw SkrivFejl(sti, FilfejlAarsag(errno));
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0) throw SkrivFejl(sti, FilfejlAarsag(e));
}

QByteArray kontrolsum(const QByteArray& linje) {
    const uLong c = crc32(0L, reinterpret_cast<const Bytef*>(linje.constData()), static_cast<uInt>(linje.size()));
    return QByteArray::number(static_cast<qulonglong>(c), 16).rightJustified(8, '0');
}

// One entry of the marker: what puts one file back.
struct Post {
    bool gammel = false;     // the file is the old year's
    bool kunStoerrelse = false; // records were appended: cut back to stoerrelse
    qint64 stoerrelse = -1;  // -1: the file was missing
    QString navn;
    QByteArray bytes;
};

struct Markoer {
    double tidspunkt = 0;
    QString gammelNavn;
    QString gammelStempel;
    std::vector<Post> poster;
};

// Reads a marker; gives what is wrong with it (empty when it can be acted on). A last line that
// was cut off is the entry whose append was stopped: its file was not changed yet.
QString fortolk(const QByteArray& bytes, Markoer& m) {
    const QString afskaaret = txt::IkkeSkrevetFaerdig();
    QList<QByteArray> linjer = bytes.split('\n');
    // The text after the last line end: an entry cut off while it was added.
    linjer.removeLast();
    for (QByteArray& l : linjer) {
        if (!l.endsWith('\r')) return QStringLiteral("den er ikke en tekst af hele linjer");
        l.chop(1);
    }
    // The head: written whole before anything else.
    const QByteArrayList hoved{"Opdatering=", "Tidspunkt=", "Gammel=", "GammelOprettet=", "Ende="};
    if (linjer.size() < hoved.size()) return afskaaret;
    for (qsizetype i = 0; i < hoved.size(); ++i)
        if (!linjer[i].startsWith(hoved[i])) return txt::LinjeKanIkkeLaeses().arg(i + 1);
    if (linjer[0] != "Opdatering=1" || linjer[4] != "Ende=4") return afskaaret;
    bool ok = false;
    m.tidspunkt = linjer[1].mid(10).toDouble(&ok);
    if (!ok) return QStringLiteral("linje 2 kan ikke læses");
    m.gammelNavn = QString::fromUtf8(linjer[2].mid(7));
    if (!bartNavn(m.gammelNavn))
        return QStringLiteral("den nævner mappen \"%1\", som ikke er et regnskab ved siden af").arg(m.gammelNavn);
    m.gammelStempel = QString::fromUtf8(linjer[3].mid(15));
    if (m.gammelStempel.isEmpty()) return QStringLiteral("linje 4 kan ikke læses");

    for (qsizetype i = hoved.size(); i < linjer.size(); ++i) {
        const QString ulaeselig = txt::LinjeKanIkkeLaeses().arg(i + 1);
        const QByteArray& l = linjer[i];
        const qsizetype sidste = l.lastIndexOf(';');
        if (!l.startsWith("Fil=") || sidste < 0 || kontrolsum(l.left(sidste)) != l.mid(sidste + 1)) return ulaeselig;
        const QList<QByteArray> f = l.left(sidste).mid(4).split(';');
        if (f.size() != 5) return ulaeselig;
        Post p;
        p.gammel = f[0] == "G";
        p.kunStoerrelse = f[1] == "S";
        if ((f[0] != "G" && f[0] != "N") || (f[1] != "S" && f[1] != "H")) return ulaeselig;
        p.stoerrelse = f[2].toLongLong(&ok);
        if (!ok || p.stoerrelse < -1) return ulaeselig;
        p.navn = QString::fromUtf8(f[3]);
        if (!bartNavn(p.navn) || !(p.gammel ? gammelFil(p.navn) : egenFil(p.navn)))
            return QStringLiteral("den nævner filen \"%1\", som ikke er en af opdateringens filer").arg(p.navn);
        const auto b = QByteArray::fromBase64Encoding(f[4], QByteArray::AbortOnBase64DecodingErrors);
        if (!b) return ulaeselig;
        p.bytes = *b;
        if (p.kunStoerrelse ? !p.bytes.isEmpty() : (p.stoerrelse != (p.stoerrelse < 0 ? -1 : p.bytes.size())))
            return ulaeselig;
        m.poster.push_back(std::move(p));
    }
    return {};
}

} // namespace

NytAarsKrog SaetNytAarsKrog(NytAarsKrog k) {
    NytAarsKrog forrige = std::move(krog());
    krog() = std::move(k);
    return forrige;
}

void TNytAarsmarkoer::begynd(const QString& mappe, const QString& gammelMappe) {
    trin("markoer");
    const QString navn = LastFolderName(AddBackslash(gammelMappe));
    const QString stempel = LaesRegnskabVaerdiIMappe(gammelMappe, QStringLiteral("Oprettet"));
    // The repair finds the old year beside the linked one, by its name and stamp.
    if (!bartNavn(navn) || stempel.isEmpty() || stempel.contains(u'\r') || stempel.contains(u'\n') ||
        kanonisk(foraelder(gammelMappe)) != kanonisk(foraelder(mappe)))
        throw KvistError(QStringLiteral("Regnskabet i %1 kan ikke opdatere det nye regnskabsår i %2: de to "
                                        "regnskaber ligger ikke i samme datamappe.")
                             .arg(QDir::toNativeSeparators(gammelMappe), QDir::toNativeSeparators(mappe)));
    for (const QString& m : {gammelMappe, mappe})
        if (erMappeLink(m))
            throw KvistError(txt::Udfyld(txt::RegnskabsmappeErGenvej(), {QDir::toNativeSeparators(m), txt::Produktnavn()}));
    QByteArray b;
    b += "Opdatering=1\r\n";
    b += "Tidspunkt=" + QByteArray::number(Now(), 'g', 17) + kCrLf;
    b += "Gammel=" + navn.toUtf8() + kCrLf;
    b += "GammelOprettet=" + stempel.toUtf8() + kCrLf;
    b += "Ende=4\r\n";
    const QString fil = FilIMappe(AddBackslash(mappe), kNytAarsmarkoer);
    writeFileAtomic(fil, b);
    synk(fil, false);
    synk(mappe, true);
    m_mappe = AddBackslash(mappe);
    m_gammel = AddBackslash(gammelMappe);
}

void TNytAarsmarkoer::tilfoej(const QString& fil, char art, qint64 stoerrelse, const QByteArray& bytes) {
    if (!aktiv()) return;
    trin("post");
    const QFileInfo info(fil);
    const QString navn = info.fileName();
    const QString hvor = kanonisk(info.absolutePath());
    QByteArray mappe;
    if (hvor == kanonisk(m_mappe) && egenFil(navn))
        mappe = "N";
    else if (hvor == kanonisk(m_gammel) && gammelFil(navn))
        mappe = "G";
    else
        throw KvistError(QStringLiteral("Filen %1 hører ikke til opdateringen af det nye regnskabsår.")
                             .arg(QDir::toNativeSeparators(fil)));
    QByteArray linje = "Fil=" + mappe + ';' + art + ';' + QByteArray::number(stoerrelse) + ';' + navn.toUtf8() + ';' +
                       bytes.toBase64();
    linje += ';' + kontrolsum(linje) + kCrLf;
    const QString markoer = m_mappe + kNytAarsmarkoer;
    const int fd = ::open(QFile::encodeName(markoer).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) throw SkrivFejl(markoer, FilfejlAarsag(errno));
    // The marker is read whole: an entry that would take it past what is read is never written.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size + linje.size() > kMaksMarkoer) {
        ::close(fd);
        throw SkrivFejl(markoer, txt::Udfyld(txt::NytAarsmarkoerForStor(), {FormatByteSize(kMaksMarkoer, false)}));
    }
    qsizetype skrevet = 0;
    while (skrevet < linje.size()) {
        const ssize_t n = ::write(fd, linje.constData() + skrevet, static_cast<size_t>(linje.size() - skrevet));
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            if (n < 0 && e == EINTR) continue;
            ::close(fd);
            throw SkrivFejl(markoer, FilfejlAarsag(e));
        }
        skrevet += n;
    }
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0) throw SkrivFejl(markoer, FilfejlAarsag(e));
    trin("fil");
}

void TNytAarsmarkoer::husk(const QString& fil, bool fandtes, const QByteArray& bytes) {
    tilfoej(fil, 'H', fandtes ? bytes.size() : -1, fandtes ? bytes : QByteArray());
}

void TNytAarsmarkoer::huskStoerrelse(const QString& fil, qint64 stoerrelse) {
    tilfoej(fil, 'S', stoerrelse, {});
}

bool TNytAarsmarkoer::fjern() {
    if (!aktiv()) return true;
    trin("faerdig");
    const QString fil = m_mappe + kNytAarsmarkoer;
    const bool ok = !QFileInfo::exists(fil) || QFile::remove(fil);
    if (ok) {
        try {
            synk(m_mappe, true);
        } catch (const KvistError&) {
            // The marker is gone for this program; a crash before the folder reached the disk
            // only puts back an update that was complete, which is as sound.
        }
    }
    m_mappe.clear();
    m_gammel.clear();
    return ok;
}

bool HarAfbrudtNytAar(const QString& mappe) {
    return !mappe.isEmpty() && QFileInfo::exists(AddBackslash(mappe) + kNytAarsmarkoer);
}

bool TjekAfbrudtNytAar(const QString& mappe, const QStringList& holdteMapper, BeskedSvarer& svarer) {
    const QString ny = AddBackslash(mappe);
    const QString fil = ny + kNytAarsmarkoer;
    if (!QFileInfo::exists(fil)) return true;
    const QString vist = QDir::toNativeSeparators(fil);
    Markoer m;
    try {
        const QString fejl = fortolk(LaesFilBytes(fil, kMaksMarkoer), m);
        if (!fejl.isEmpty()) {
            // Nothing is done from a marker that cannot be trusted.
            svarer.Besked(txt::Udfyld(txt::AfbrudtOpdateringUgyldig(), {vist, fejl}), txt::Fejl(),
                          MB_OK | MB_ICONERROR);
            return false;
        }
    } catch (const KvistError& f) {
        svarer.Besked(f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Neither year is reached through a link, by the marker's name or by the caller's.
    const QString data = foraelder(ny);
    const QString linkFejl =
        erMappeLink(ny)                    ? txt::AfbrudtOpdateringMappeErGenvej()
        : erMappeLink(data + m.gammelNavn) ? txt::Udfyld(txt::AfbrudtOpdateringNaevnerGenvej(), {m.gammelNavn})
                                           : QString();
    if (!linkFejl.isEmpty()) {
        svarer.Besked(txt::Udfyld(txt::AfbrudtOpdateringUgyldig(), {vist, linkFejl}), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    QString nyNavn = LaesRegnskabVaerdiIMappe(ny, QStringLiteral("Navn"));
    if (nyNavn.isEmpty()) nyNavn = QDir::toNativeSeparators(ny);

    // The old year, beside the linked one: by its folder name, or found again by its stamp.
    QString gammel = AddBackslash(data + m.gammelNavn);
    bool brugerGammel = false;
    for (const Post& p : m.poster)
        brugerGammel = brugerGammel || p.gammel;
    if (brugerGammel) {
        if (!QFileInfo(gammel).isDir() ||
            LaesRegnskabVaerdiIMappe(gammel, QStringLiteral("Oprettet")) != m.gammelStempel ||
            kanonisk(gammel) == kanonisk(ny))
            gammel = FindRegnskabsmappe(data, m.gammelStempel, ny);
        if (gammel.isEmpty()) {
            svarer.Besked(txt::Udfyld(txt::AfbrudtOpdateringGammeltMangler(), {nyNavn}), txt::Fejl(),
                          MB_OK | MB_ICONERROR);
            return false;
        }
    }

    // Both years held alone while they are put back.
    QStringList holdte;
    for (const QString& h : holdteMapper)
        holdte << kanonisk(h);
    FilLaas laasNy, laasGammel;
    QString laasFejl;
    if (!holdte.contains(kanonisk(ny)) && !LaasRegnskab(ny, nyNavn, laasNy, laasFejl)) {
        svarer.Besked(laasFejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (brugerGammel && !holdte.contains(kanonisk(gammel))) {
        const QString navn = LaesRegnskabVaerdiIMappe(gammel, QStringLiteral("Navn"));
        if (!LaasRegnskab(gammel, navn.isEmpty() ? QDir::toNativeSeparators(gammel) : navn, laasGammel, laasFejl)) {
            svarer.Besked(laasFejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }

    // The last change first, so a file remembered twice ends as it was first.
    QStringList ikkeGendannet;
    for (auto it = m.poster.rbegin(); it != m.poster.rend(); ++it) {
        const Post& p = *it;
        bool ok = true;
        QString sti;
        try {
            sti = FilIMappe(p.gammel ? gammel : ny, p.navn);
            const QFileInfo info(sti);
            if (p.stoerrelse < 0) {
                ok = !info.exists() || QFile::remove(sti);
            } else if (p.kunStoerrelse) {
                if (!info.exists() || info.size() < p.stoerrelse)
                    ok = false;
                else if (info.size() > p.stoerrelse)
                    ok = QFile(sti).resize(p.stoerrelse);
            } else if (!info.exists() || info.size() != p.bytes.size() || LaesFilBytes(sti) != p.bytes) {
                writeFileAtomic(sti, p.bytes);
            }
        } catch (const KvistError&) {
            ok = false;
        }
        if (!ok) ikkeGendannet << QDir::toNativeSeparators(sti.isEmpty() ? p.navn : sti);
    }
    if (!ikkeGendannet.isEmpty()) {
        // The marker stays, so the next opening tries again.
        svarer.Besked(txt::Udfyld(txt::AfbrudtOpdateringIkkeGendannet(), {nyNavn, ikkeGendannet.join(QStringLiteral("\r\n"))}),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (!QFile::remove(fil)) {
        svarer.Besked(txt::Udfyld(txt::FilenKanIkkeSlettes(), {vist}), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        synk(ny, true);
    } catch (const KvistError&) {
    }
    svarer.Besked(txt::Udfyld(txt::AfbrudtOpdateringRettet(), {nyNavn, m.tidspunkt > 0 ? DateTimeToStr(m.tidspunkt) : QString()}),
                  txt::TitelOpdaterNytRegnskabsaar(), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TjekAfbrudtNytAarVedAabning(const QString& mappe, BeskedSvarer& svarer, bool* fandt) {
    const QString egen = AddBackslash(mappe);
    if (fandt) *fandt = HarAfbrudtNytAar(egen);
    bool ok = TjekAfbrudtNytAar(egen, {egen}, svarer);
    QString stempel;
    try {
        stempel = LaesStatusVaerdiIMappe(egen, QStringLiteral("NyOpretDato"));
    } catch (const KvistError&) {
        return ok; // the opening's own check reports a status file that cannot be read
    }
    if (stempel.isEmpty()) return ok;
    const QString ny = FindRegnskabsmappe(foraelder(egen), stempel, egen);
    if (HarAfbrudtNytAar(ny)) {
        if (fandt) *fandt = true;
        ok = TjekAfbrudtNytAar(ny, {egen}, svarer) && ok;
    }
    return ok;
}

} // namespace kvist
