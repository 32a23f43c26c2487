#include "ledger/voucher_register.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/codepage.h"
#include "foundation/file_errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/journal.h"
#include "ledger/posting_record.h"
#include "ledger/posting_files.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Byte order of plain ASCII lines, which is the order of the register's text sort.
int sammenlign(const char* a, qsizetype na, const char* b, qsizetype nb) {
    const int c = std::memcmp(a, b, static_cast<size_t>(std::min(na, nb)));
    if (c != 0) return c;
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

bool rentAscii(const QByteArray& b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') return false;
    return true;
}

// Walks the lines of a register as the program writes it: CR LF after every line, no empty line,
// plain ASCII, strictly ascending. fn gets each line's offset and length. False (at the first
// fault) for anything else, which is then sorted whole instead of merged.
template <typename Fn> bool gennemloebVelformet(const QByteArray& b, Fn&& fn) {
    const char* d = b.constData();
    const qsizetype n = b.size();
    qsizetype start = 0;
    qsizetype forrigeStart = -1, forrigeLaengde = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(d[i]);
        if (c >= 0x80) return false;
        if (c != '\r') {
            if (c == '\n') return false;
            continue;
        }
        if (i + 1 >= n || d[i + 1] != '\n') return false;
        const qsizetype laengde = i - start;
        if (laengde == 0) return false;
        if (forrigeStart >= 0 && sammenlign(d + forrigeStart, forrigeLaengde, d + start, laengde) >= 0) return false;
        fn(start, laengde);
        forrigeStart = start;
        forrigeLaengde = laengde;
        start = i + 2;
        ++i;
    }
    return start == n;
}

// Whether a register sorted as text holds the line, by halving the byte range: only the lines
// probed are touched.
bool iRegister(const char* d, qsizetype n, const QByteArray& soeg) {
    qsizetype lo = 0, hi = n;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        qsizetype s = mid;
        while (s > lo && d[s - 1] != '\n')
            --s;
        qsizetype e = s;
        while (e < hi && d[e] != '\n')
            ++e;
        qsizetype laengde = e - s;
        if (laengde > 0 && d[s + laengde - 1] == '\r') --laengde;
        const int c = sammenlign(d + s, laengde, soeg.constData(), soeg.size());
        if (c == 0) return true;
        if (c < 0)
            lo = e + 1;
        else
            hi = s;
    }
    return false;
}

} // namespace

QStringList LaesBilagsnrRegister(const QString& mappe) {
    QStringList linjer = LaesTekstfilEllerTom(FilIMappe(mappe, kBilagsnrRegister));
    while (!linjer.isEmpty() && linjer.last().isEmpty())
        linjer.removeLast();
    return linjer;
}

void SkrivBilagsnrRegister(const QString& mappe, QStringList numre) {
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    numre.removeAll(QString());
    SkrivTekstfil(FilIMappe(mappe, kBilagsnrRegister), numre);
}

void FletBilagsnrIRegister(const QString& mappe, QStringList numre) {
    numre.removeAll(QString());
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    const QString fil = FilIMappe(mappe, kBilagsnrRegister);
    if (!QFileInfo::exists(fil)) {
        SkrivBilagsnrRegister(mappe, numre);
        return;
    }
    std::vector<QByteArray> nye;
    nye.reserve(static_cast<size_t>(numre.size()));
    bool ascii = true;
    for (const QString& n : numre) {
        nye.push_back(toAnsi(n));
        ascii = ascii && rentAscii(nye.back());
    }
    // The old register is mapped, not copied; the new one is written piece by piece from it.
    QFile gammelFil(fil);
    if (!gammelFil.open(QIODevice::ReadOnly)) throw LaesFejl(fil);
    const qsizetype n = static_cast<qsizetype>(gammelFil.size());
    QByteArray laest;
    const char* d = n > 0 ? reinterpret_cast<const char*>(gammelFil.map(0, n)) : "";
    if (!d) {
        laest = LaesFilBytes(fil);
        d = laest.constData();
    }
    const QByteArray gammel = QByteArray::fromRawData(d, n);
    // Both sides are sorted: one pass finds where each new number goes (before the old line at an
    // offset); none is written when every number is there already.
    std::vector<std::pair<qsizetype, size_t>> indsaet;
    size_t j = 0;
    const bool velformet = ascii && gennemloebVelformet(gammel, [&](qsizetype start, qsizetype laengde) {
        while (j < nye.size()) {
            const int c = sammenlign(nye[j].constData(), nye[j].size(), d + start, laengde);
            if (c > 0) break;
            if (c < 0) indsaet.emplace_back(start, j);
            ++j;
        }
    });
    if (!velformet) {
        SkrivBilagsnrRegister(mappe, LaesBilagsnrRegister(mappe) + numre);
        return;
    }
    for (; j < nye.size(); ++j)
        indsaet.emplace_back(n, j);
    if (indsaet.empty()) return;

    // Written beside the register and renamed over it, but not synced: the register is an index of
    // the posting files (rebuilt from them when it is missing, merged again from the archive when a
    // run is finished from its marker), and syncing its whole text on every run would make a run's
    // cost grow with the set's history.
    const QString ny = fil + QStringLiteral(".ny");
    QFile ud(ny);
    errno = 0;
    if (!ud.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw SkrivFejl(fil, FilfejlAarsag(errno));
    auto opgiv = [&](int e) {
        ud.close();
        QFile::remove(ny);
        throw SkrivFejl(fil, FilfejlAarsag(e));
    };
    auto skriv = [&](const char* data, qsizetype laengde) {
        for (qsizetype ude = 0; ude < laengde;) {
            errno = 0;
            const qint64 w = ud.write(data + ude, laengde - ude);
            if (w <= 0) opgiv(errno);
            ude += w;
        }
    };
    // Small pieces are gathered, long runs of old lines written straight from the mapping.
    constexpr qsizetype Stor = 64 * 1024;
    QByteArray buf;
    buf.reserve(2 * Stor);
    auto stykke = [&](const char* data, qsizetype laengde) {
        if (laengde >= Stor) {
            skriv(buf.constData(), buf.size());
            buf.clear();
            skriv(data, laengde);
            return;
        }
        buf.append(data, laengde);
        if (buf.size() >= Stor) {
            skriv(buf.constData(), buf.size());
            buf.clear();
        }
    };
    qsizetype pos = 0;
    for (const auto& [offset, k] : indsaet) {
        stykke(d + pos, offset - pos);
        pos = offset;
        stykke(nye[k].constData(), nye[k].size());
        stykke("\r\n", 2);
    }
    stykke(d + pos, n - pos);
    skriv(buf.constData(), buf.size());
    errno = 0;
    if (!ud.flush() || ud.error() != QFileDevice::NoError) opgiv(errno);
    ud.close();
    gammelFil.close();
    errno = 0;
    if (std::rename(QFile::encodeName(ny).constData(), QFile::encodeName(fil).constData()) != 0) {
        const int e = errno;
        QFile::remove(ny);
        throw SkrivFejl(fil, FilfejlAarsag(e));
    }
}

std::optional<QByteArray> BilagsnrTilfoejelse(const QString& mappe, QStringList numre) {
    numre.removeAll(QString());
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    QByteArray ud;
    QByteArray foersteNy;
    for (const QString& n : numre) {
        const QByteArray b = toAnsi(n);
        if (!rentAscii(b)) return std::nullopt;
        if (foersteNy.isNull()) foersteNy = b;
        ud += b;
        ud += "\r\n";
    }
    const QString fil = FilIMappe(mappe, kBilagsnrRegister);
    const QFileInfo info(fil);
    if (!info.exists() || numre.isEmpty()) return ud;
    if (!info.isFile()) return std::nullopt;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) throw LaesFejl(fil);
    const qint64 n = f.size();
    if (n == 0) return ud;
    // The last line, read from the end; a line longer than a voucher number can be is not the
    // program's own.
    constexpr qint64 Hale = 4096;
    const qint64 fra = std::max<qint64>(0, n - Hale);
    if (!f.seek(fra)) throw LaesFejl(fil);
    const QByteArray hale = f.read(n - fra);
    if (hale.size() != n - fra) throw LaesFejl(fil);
    if (!hale.endsWith("\r\n")) return std::nullopt;
    const qsizetype slut = hale.size() - 2;
    qsizetype start = slut;
    while (start > 0 && hale[start - 1] != '\n')
        --start;
    if (start == 0 && fra > 0) return std::nullopt;
    const QByteArray sidste = hale.mid(start, slut - start);
    if (sidste.isEmpty() || !rentAscii(sidste)) return std::nullopt;
    if (sammenlign(sidste.constData(), sidste.size(), foersteNy.constData(), foersteNy.size()) >= 0)
        return std::nullopt;
    return ud;
}

void OpbygBilagsnrRegister(const QString& mappe, const std::vector<int>& konti, quint32 antalVedAfslutning) {
    QSet<quint32> set;
    for (int konto : konti) {
        GennemloebPosteringsfil(PosteringsfilNavn(konto, mappe), [&](const char* post) {
            const TPostering p = TPostering::laes(post);
            if (p.Nr > antalVedAfslutning) set.insert(p.Bilagsnr);
            return true;
        });
    }
    QStringList numre;
    numre.reserve(set.size());
    for (quint32 n : set)
        numre.append(QString::number(n));
    SkrivBilagsnrRegister(mappe, numre);
}

QStringList KladdensBilagsnr(const TKladde& kladde) {
    QStringList numre;
    const int sidste = kladde.AntalLinjer();
    for (int row = 1; row <= sidste; ++row) {
        if (row == sidste && kladde.Celle(kladde.Kol().Debet, row).isEmpty() &&
            kladde.Celle(kladde.Kol().Kredit, row).isEmpty())
            break;
        numre.append(kladde.Celle(KladdeKolBilag, row));
    }
    return numre;
}

void OpdaterBilagsnrRegister(const QString& mappe, const TKladde& kladde) {
    FletBilagsnrIRegister(mappe, KladdensBilagsnr(kladde));
}

void TjekGenbrugteBilagsnr(const QString& mappe, const TKladde& kladde, QString& advarsel,
                           const std::vector<int>& konti, quint32 antalVedAfslutning) {
    const QString fil = FilIMappe(mappe, kBilagsnrRegister);
    if (!QFile::exists(fil)) OpbygBilagsnrRegister(mappe, konti, antalVedAfslutning);
    // The register is mapped, not read: a lookup touches only the lines it probes.
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) throw LaesFejl(fil);
    const qint64 n = f.size();
    const uchar* kort = n > 0 ? f.map(0, n) : nullptr;
    QByteArray laest;
    const char* d = reinterpret_cast<const char*>(kort);
    if (n > 0 && !kort) {
        laest = LaesFilBytes(fil);
        d = laest.constData();
    }
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        const QString bilag = kladde.Celle(KladdeKolBilag, row);
        if (bilag.trimmed().isEmpty() || !d || !iRegister(d, n, toAnsi(bilag))) continue;
        advarsel +=
            QStringLiteral("Linje %1: Bilagsnr. %2 er anvendt på en tidligere bogført post i regnskabet.")
                .arg(row)
                .arg(bilag) +
            QStringLiteral("\r\n");
    }
}

} // namespace kvist
