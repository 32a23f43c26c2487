#include "sets/set_file_check.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// Size and identity (the file number and, where the file system keeps it, the moment the file was
// made: a number freed by one file may be given to the next) of a record; false when it is none.
bool laesFilkontrol(const QString& vaerdi, qint64& stoerrelse, QString& identitet) {
    const qsizetype semi = vaerdi.indexOf(u';');
    if (semi <= 0) return false;
    bool ok = false;
    stoerrelse = vaerdi.left(semi).toLongLong(&ok);
    identitet = vaerdi.mid(semi + 1);
    return ok && stoerrelse >= 0 && !identitet.isEmpty();
}

} // namespace

QString FilkontrolNoegle(const QString& navn) {
    return QStringLiteral("Filkontrol_") + navn.toLower();
}

QString FilkontrolVaerdi(const QString& sti) {
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(sti).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_SIZE | STATX_INO | STATX_BTIME, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return {};
    const bool foedsel = (st.stx_mask & STATX_BTIME) != 0;
    return QStringLiteral("%1;%2;%3.%4")
        .arg(qint64(st.stx_size))
        .arg(quint64(st.stx_ino))
        .arg(foedsel ? qint64(st.stx_btime.tv_sec) : 0)
        .arg(foedsel ? qint64(st.stx_btime.tv_nsec) : 0);
}

void ForberedSkrivning(const QString& mappe, const std::vector<std::pair<QString, qint64>>& nye) {
    const QString status = FilIMappe(AddBackslash(mappe), kStatusFil);
    if (!QFileInfo(status).isFile()) return;
    NavnVaerdiListe s = NavnVaerdiListe::laes(status);
    bool aendret = false;
    for (const auto& [navn, ny] : nye) {
        qint64 stoerrelse = 0;
        QString identitet;
        if (!laesFilkontrol(s.vaerdi(FilkontrolNoegle(navn)), stoerrelse, identitet) || stoerrelse <= ny) continue;
        s.saetVaerdi(FilkontrolNoegle(navn), QStringLiteral("%1;%2").arg(ny).arg(identitet));
        aendret = true;
    }
    if (aendret) s.gem(status);
}

void NoterSkrevneFiler(const QString& mappe, const QStringList& navne) {
    const QString status = FilIMappe(AddBackslash(mappe), kStatusFil);
    if (!QFileInfo(status).isFile()) return;
    NavnVaerdiListe s = NavnVaerdiListe::laes(status);
    // A sorted file (as the properties keep it) gets a new key at its sorted place.
    NavnVaerdiListe sorteret = s;
    sorteret.sorter();
    const bool varSorteret = sorteret.linjer() == s.linjer();
    bool aendret = false;
    for (const QString& navn : navne) {
        const QString vaerdi = FilkontrolVaerdi(FilIMappe(AddBackslash(mappe), navn));
        if (s.vaerdi(FilkontrolNoegle(navn)) == vaerdi) continue;
        s.saetVaerdi(FilkontrolNoegle(navn), vaerdi);
        aendret = true;
    }
    if (!aendret) return;
    if (varSorteret) s.sorter();
    s.gem(status);
}

namespace {

// The size the record of the file navn holds; none when there is no readable record (or status.dat
// cannot be read). status as for FilkontrolFejl.
std::optional<qint64> skrevneStoerrelse(const QString& mappe, const QString& navn, const QStringList* status) {
    QString vaerdi;
    if (status) {
        vaerdi = NavnVaerdiListe(*status).vaerdi(FilkontrolNoegle(navn));
    } else {
        try {
            vaerdi = LaesStatusVaerdiIMappe(mappe, FilkontrolNoegle(navn));
        } catch (const KvistError&) {
            return std::nullopt;
        }
    }
    qint64 stoerrelse = 0;
    QString identitet;
    if (!laesFilkontrol(vaerdi, stoerrelse, identitet)) return std::nullopt;
    return stoerrelse;
}

} // namespace

QString FilkontrolFejl(const QString& mappe, const QString& navn, const QStringList* status) {
    const std::optional<qint64> skrevet = skrevneStoerrelse(mappe, navn, status);
    if (!skrevet) return {};
    const qint64 stoerrelse = *skrevet;
    const QString sti = FilIMappe(AddBackslash(mappe), navn);
    if (!QFileInfo::exists(sti) && !QFileInfo(sti).isSymLink())
        return stoerrelse > 0 ? QStringLiteral("filen mangler, men programmet skrev den sidst med %1 bytes")
                                    .arg(stoerrelse)
                              : QString();
    // The size is compared whatever the file's identity: every write of the program keeps the
    // record in step (a shorter file is recorded before it is written), and a copy or a restore
    // brings the record with it in status.dat. So a file shorter than recorded was cut or emptied,
    // also when it is a cut copy moved over the file.
    qint64 nu = 0;
    QString nuIdentitet;
    if (!laesFilkontrol(FilkontrolVaerdi(sti), nu, nuIdentitet) || nu >= stoerrelse) return {};
    if (nu == 0) return QStringLiteral("filen er tom, men programmet skrev den sidst med %1 bytes").arg(stoerrelse);
    return QStringLiteral("filen er afkortet til %1 bytes, men programmet skrev den sidst med %2 bytes")
        .arg(nu)
        .arg(stoerrelse);
}

bool FilkontrolSkrevTom(const QString& mappe, const QString& navn, const QStringList* status) {
    return skrevneStoerrelse(mappe, navn, status) == 0;
}

QString TFundliste::tekst() const {
    QString t = hvad.join(QStringLiteral("; "));
    if (antal > hvad.size()) t += txt::OgFlereSemikolon().arg(antal - hvad.size());
    return t;
}

void TFundliste::tilfoej(const QString& fund) {
    if (hvad.size() < kVistHoejst) hvad << fund;
    ++antal;
}

TTekstfilTjek TjekTekstfil(const QString& mappe, const QString& navn, qsizetype maksLinje,
                           const std::function<QString(const QString& linje)>& linjeFejl,
                           const QStringList* status) {
    TTekstfilTjek t;
    t.sti = FilIMappe(AddBackslash(mappe), navn);
    const QString kontrol = FilkontrolFejl(mappe, navn, status);
    const QFileInfo fi(t.sti);
    t.findes = fi.exists() || fi.isSymLink();
    if (!t.findes) {
        if (!kontrol.isEmpty()) t.tilfoej(kontrol);
        return t;
    }
    try {
        t.bytes = LaesFilBytes(t.sti);
    } catch (const KvistError&) {
        // No file that can be read (a folder, a device, beyond the size cap): the opening's own
        // reader names it and stops.
        return t;
    }
    if (!kontrol.isEmpty()) t.tilfoej(kontrol);
    const QByteArray& b = t.bytes;
    qsizetype start = 0;
    int nr = 0;
    while (start < b.size()) {
        ++nr;
        qsizetype slut = start;
        bool kontroltegn = false;
        while (slut < b.size() && b[slut] != '\r' && b[slut] != '\n') {
            if (ErIkkeTekstbyte(b[slut])) kontroltegn = true;
            ++slut;
        }
        const bool sidste = slut >= b.size();
        const qsizetype laengde = slut - start;
        if (kontroltegn && !sidste && laengde <= maksLinje) {
            // A whole line whose bytes hold a NUL (a block of zeros in a long note) is kept with each
            // made a "?" when its first field, the record's identity, holds none and it reads as a
            // line of the file all the same: only those bytes are lost.
            // (Its first field is found with each NUL made a DEL, which the field reader takes for no blank.)
            QByteArray bytes = b.mid(start, laengde);
            const bool identitet = !HentFelt(fromAnsi(QByteArray(bytes).replace('\0', '\x7F')), 0).contains(QChar(0x7F));
            const QString linje = fromAnsi(bytes.replace('\0', '?'));
            const QString fejl = identitet && linjeFejl ? linjeFejl(linje) : QString();
            if (identitet && fejl.isEmpty()) {
                t.sundeLinjer << linje;
                t.tilfoej(txt::LinjeHarTegnUdenforTekstErstattet().arg(nr));
            } else {
                t.tilfoej(txt::LinjeHarTegnUdenforTekst().arg(nr));
                if (!fejl.isEmpty()) t.tilfoej(QStringLiteral("linje %1 %2").arg(nr).arg(fejl));
            }
        } else if (kontroltegn) {
            t.tilfoej(txt::LinjeHarTegnUdenforTekst().arg(nr));
        } else if (laengde > maksLinje) {
            t.tilfoej(QStringLiteral("linje %1 er %2 tegn lang").arg(nr).arg(laengde));
        } else if (sidste) {
            t.tilfoej(QStringLiteral("den sidste linje (linje %1) er afskåret").arg(nr));
        } else if (laengde > 0) {
            const QString linje = fromAnsi(b.mid(start, laengde));
            const QString fejl = linjeFejl ? linjeFejl(linje) : QString();
            if (fejl.isEmpty())
                t.sundeLinjer << linje;
            else
                t.tilfoej(QStringLiteral("linje %1 %2").arg(nr).arg(fejl));
        }
        if (sidste) break;
        if (b[slut] == '\r' && slut + 1 < b.size() && b[slut + 1] == '\n') ++slut;
        start = slut + 1;
    }
    return t;
}

} // namespace kvist
