#include "ledger/voucher_register.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

#include "foundation/codepage.h"
#include "foundation/file_errors.h"
#include "foundation/files_texts.h"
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

// The line of a register that holds byte mid of the range [lo, hi) being halved: where it starts,
// where it ends (at its line feed, or hi), and its length without a carriage return.
struct Registerlinje {
    qsizetype start, slut, laengde;
};

Registerlinje linjeVed(const char* d, qsizetype lo, qsizetype hi) {
    const qsizetype mid = lo + (hi - lo) / 2;
    qsizetype s = mid;
    while (s > lo && d[s - 1] != '\n')
        --s;
    qsizetype e = s;
    while (e < hi && d[e] != '\n')
        ++e;
    qsizetype laengde = e - s;
    if (laengde > 0 && d[s + laengde - 1] == '\r') --laengde;
    return {s, e, laengde};
}

// Whether a register sorted as text holds the line, by halving the byte range: only the lines
// probed are touched.
bool iRegister(const char* d, qsizetype n, const QByteArray& soeg) {
    qsizetype lo = 0, hi = n;
    while (lo < hi) {
        const Registerlinje l = linjeVed(d, lo, hi);
        const int c = sammenlign(d + l.start, l.laengde, soeg.constData(), soeg.size());
        if (c == 0) return true;
        if (c < 0)
            lo = l.slut + 1;
        else
            hi = l.start;
    }
    return false;
}

// The offset of the first line of a register sorted as text that is not below the line sought
// (the end when none), by halving the byte range; fundet tells whether that line is the one sought.
qsizetype nedreGraense(const char* d, qsizetype n, const QByteArray& soeg, bool& fundet) {
    qsizetype lo = 0, hi = n;
    while (lo < hi) {
        const Registerlinje l = linjeVed(d, lo, hi);
        if (sammenlign(d + l.start, l.laengde, soeg.constData(), soeg.size()) < 0)
            lo = l.slut + 1;
        else
            hi = l.start;
    }
    lo = std::min(lo, n);
    qsizetype e = lo;
    while (e < n && d[e] != '\r' && d[e] != '\n')
        ++e;
    fundet = lo < n && sammenlign(d + lo, e - lo, soeg.constData(), soeg.size()) == 0;
    return lo;
}

// The register this process wrote last, as the file system saw it then: while the file is still
// that one (same file, size and time), it is known to be in the program's own form.
struct KendtRegister {
    QString fil;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t stoerrelse = -1;
    timespec tid{};
};
std::mutex g_kendtLaas;
KendtRegister g_kendt;

bool kendt(const QString& fil, const struct stat& st) {
    std::lock_guard<std::mutex> l(g_kendtLaas);
    return g_kendt.fil == fil && g_kendt.dev == st.st_dev && g_kendt.ino == st.st_ino &&
           g_kendt.stoerrelse == st.st_size && g_kendt.tid.tv_sec == st.st_mtim.tv_sec &&
           g_kendt.tid.tv_nsec == st.st_mtim.tv_nsec;
}

void husk(const QString& fil) {
    struct stat st {};
    std::lock_guard<std::mutex> l(g_kendtLaas);
    if (::stat(QFile::encodeName(fil).constData(), &st) != 0) {
        g_kendt = {};
        return;
    }
    g_kendt = {fil, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// The waiting numbers, line by line as stored (empty lines left out).
std::vector<QByteArray> ventendeLinjer(const QString& mappe) {
    const QString fil = FilIMappe(mappe, kVentendeBilagsnr);
    std::vector<QByteArray> ud;
    if (!QFileInfo::exists(fil)) return ud;
    for (QByteArray l : LaesFilBytes(fil).split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        if (!l.isEmpty()) ud.push_back(l);
    }
    return ud;
}

void fjernVentende(const QString& mappe) {
    const QString fil = FilIMappe(mappe, kVentendeBilagsnr);
    if (QFileInfo::exists(fil) && !QFile::remove(fil))
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(fil)}));
}

// A file mapped for reading (read whole when it cannot be mapped); empty when it is missing.
struct KortlagtFil {
    const char* d = "";
    qsizetype n = 0;
    int fd = -1;
    void* p = MAP_FAILED;
    QByteArray laest;
    struct stat st {};

    explicit KortlagtFil(const QString& fil) {
        const QByteArray stiB = QFile::encodeName(fil);
        fd = ::open(stiB.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return;
            throw LaesFejl(fil);
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw LaesFejl(fil);
        n = static_cast<qsizetype>(st.st_size);
        if (n == 0) return;
        p = ::mmap(nullptr, static_cast<size_t>(n), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            d = static_cast<const char*>(p);
            return;
        }
        laest = LaesFilBytes(fil);
        if (laest.size() != n) throw LaesFejl(fil);
        d = laest.constData();
    }
    ~KortlagtFil() {
        if (p != MAP_FAILED) ::munmap(p, static_cast<size_t>(n));
        if (fd >= 0) ::close(fd);
    }
    KortlagtFil(const KortlagtFil&) = delete;
    KortlagtFil& operator=(const KortlagtFil&) = delete;
};

} // namespace

QStringList LaesBilagsnrRegister(const QString& mappe) {
    QStringList linjer = LaesTekstfilEllerTom(FilIMappe(mappe, kBilagsnrRegister));
    for (const QByteArray& l : ventendeLinjer(mappe))
        linjer.append(fromAnsi(l));
    linjer.removeAll(QString());
    std::sort(linjer.begin(), linjer.end());
    linjer.erase(std::unique(linjer.begin(), linjer.end()), linjer.end());
    return linjer;
}

void SkrivBilagsnrRegister(const QString& mappe, QStringList numre) {
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    numre.removeAll(QString());
    SkrivTekstfil(FilIMappe(mappe, kBilagsnrRegister), numre);
    // Only now: until the register is whole, the waiting numbers are still kept.
    fjernVentende(mappe);
}

void FletBilagsnrIRegister(const QString& mappe, QStringList numre) {
    for (const QByteArray& l : ventendeLinjer(mappe))
        numre.append(fromAnsi(l));
    numre.removeAll(QString());
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    const QString fil = FilIMappe(mappe, kBilagsnrRegister);
    if (!QFileInfo::exists(fil)) {
        SkrivBilagsnrRegister(mappe, numre);
        husk(fil);
        return;
    }
    std::vector<QByteArray> nye;
    nye.reserve(static_cast<size_t>(numre.size()));
    bool ascii = true;
    for (const QString& n : numre) {
        nye.push_back(toAnsi(n));
        ascii = ascii && rentAscii(nye.back());
    }
    const QByteArray stiB = QFile::encodeName(fil);
    // The old register is mapped, not copied: only the lines the search probes are touched.
    const KortlagtFil reg(fil);
    if (reg.fd < 0) throw LaesFejl(fil);
    const int ind = reg.fd;
    const struct stat& st = reg.st;
    const qsizetype n = reg.n;
    const char* d = reg.d;
    // A register this program wrote and nobody has touched since is in its own form; any other is
    // walked once to see that it is (CR LF after every line, plain ASCII, strictly ascending), and
    // one that is not is sorted whole instead.
    const bool velformet =
        ascii && (kendt(fil, st) || gennemloebVelformet(QByteArray::fromRawData(d, n), [](qsizetype, qsizetype) {}));
    if (!velformet) {
        SkrivBilagsnrRegister(mappe, LaesBilagsnrRegister(mappe) + numre);
        husk(fil);
        return;
    }
    // Where each new number goes (before the old line at an offset), found by halving; none is
    // written when every number is there already.
    std::vector<std::pair<qsizetype, size_t>> indsaet;
    for (size_t j = 0; j < nye.size(); ++j) {
        bool fundet = false;
        const qsizetype pos = nedreGraense(d, n, nye[j], fundet);
        if (!fundet) indsaet.emplace_back(pos, j);
    }
    if (indsaet.empty()) {
        fjernVentende(mappe);
        return;
    }

    // Written beside the register and renamed over it, but not synced: the register is an index of
    // the posting files (rebuilt from them when it is missing, merged again from the archive when a
    // run is finished from its marker), and syncing its whole text on every run would make a run's
    // cost grow with the set's history. The old lines are copied by the kernel.
    const QString ny = fil + QStringLiteral(".ny");
    const QByteArray nyB = QFile::encodeName(ny);
    errno = 0;
    const int ud = ::open(nyB.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (ud < 0) throw SkrivFejl(fil, FilfejlAarsag(errno));
    auto opgiv = [&](int e) {
        ::close(ud);
        ::unlink(nyB.constData());
        throw SkrivFejl(fil, FilfejlAarsag(e));
    };
    auto skriv = [&](const char* data, qsizetype laengde) {
        for (qsizetype ude = 0; ude < laengde;) {
            errno = 0;
            const ssize_t w = ::write(ud, data + ude, static_cast<size_t>(laengde - ude));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) opgiv(w < 0 ? errno : ENOSPC);
            ude += w;
        }
    };
    bool kopierIKernen = true;
    auto kopier = [&](qsizetype fra, qsizetype til) {
        loff_t off = fra;
        while (kopierIKernen && off < til) {
            errno = 0;
            const ssize_t c = ::copy_file_range(ind, &off, ud, nullptr, static_cast<size_t>(til - off), 0);
            if (c > 0) continue;
            if (c < 0 && errno == EINTR) continue;
            if (c < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
                kopierIKernen = false;
                break;
            }
            opgiv(c < 0 ? errno : EIO);
        }
        if (off < til) skriv(d + off, til - off);
    };
    QByteArray stykke;
    qsizetype pos = 0;
    for (size_t i = 0; i < indsaet.size(); ++i) {
        const auto& [offset, k] = indsaet[i];
        kopier(pos, offset);
        pos = offset;
        // Numbers going to the same place are written together.
        stykke.clear();
        size_t m = i;
        for (; m < indsaet.size() && indsaet[m].first == offset; ++m) {
            stykke += nye[indsaet[m].second];
            stykke += "\r\n";
        }
        i = m - 1;
        skriv(stykke.constData(), stykke.size());
    }
    kopier(pos, n);
    errno = 0;
    if (::close(ud) != 0) {
        const int e = errno;
        ::unlink(nyB.constData());
        throw SkrivFejl(fil, FilfejlAarsag(e));
    }
    errno = 0;
    if (std::rename(nyB.constData(), stiB.constData()) != 0) {
        const int e = errno;
        ::unlink(nyB.constData());
        throw SkrivFejl(fil, FilfejlAarsag(e));
    }
    husk(fil);
    fjernVentende(mappe);
}

void FletVentendeBilagsnrVedBehov(const QString& mappe, qint64 graense) {
    const QFileInfo ventende(FilIMappe(mappe, kVentendeBilagsnr));
    if (!ventende.exists() || ventende.size() <= graense) return;
    // Without the register itself the waiting numbers are not the whole of it: the register is
    // built from the postings when it is next needed, and they are among those.
    if (!QFileInfo::exists(FilIMappe(mappe, kBilagsnrRegister)))
        fjernVentende(mappe);
    else
        FletBilagsnrIRegister(mappe, {});
}

BilagsnrTilfoejelse BilagsnrTilRegister(const QString& mappe, QStringList numre) {
    numre.removeAll(QString());
    std::sort(numre.begin(), numre.end());
    numre.erase(std::unique(numre.begin(), numre.end()), numre.end());
    BilagsnrTilfoejelse ud{kBilagsnrRegister, {}};
    const QString fil = FilIMappe(mappe, kBilagsnrRegister);
    const KortlagtFil reg(fil);
    const std::vector<QByteArray> ventende = ventendeLinjer(mappe);
    const QSet<QByteArray> venter(ventende.begin(), ventende.end());

    // The numbers the register does not hold. The halving search finds only lines that are there,
    // so a register out of order at worst lets a number be kept twice, which the next merge drops.
    std::vector<QByteArray> nye;
    bool ascii = true;
    for (const QString& n : numre) {
        QByteArray b = toAnsi(n);
        bool fundet = false;
        if (reg.n > 0) nedreGraense(reg.d, reg.n, b, fundet);
        if (fundet || venter.contains(b)) continue;
        ascii = ascii && rentAscii(b);
        nye.push_back(std::move(b));
    }
    for (const QByteArray& b : nye) {
        ud.bytes += b;
        ud.bytes += "\r\n";
    }
    if (nye.empty() || reg.fd < 0 || reg.n == 0) return ud;

    // The register's end is appended to when it is the program's own (a whole plain line ended by
    // CR LF) and every new number sorts after that line.
    bool vedEnden = ascii && reg.n >= 3 && reg.d[reg.n - 2] == '\r' && reg.d[reg.n - 1] == '\n';
    if (vedEnden) {
        const qsizetype slut = reg.n - 2;
        qsizetype start = slut;
        while (start > 0 && reg.d[start - 1] != '\n')
            --start;
        const QByteArray sidste = QByteArray::fromRawData(reg.d + start, slut - start);
        vedEnden = !sidste.isEmpty() && rentAscii(sidste) &&
                   sammenlign(sidste.constData(), sidste.size(), nye.front().constData(), nye.front().size()) < 0;
    }
    if (!vedEnden) ud.fil = kVentendeBilagsnr;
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
    const std::vector<QByteArray> ventende = ventendeLinjer(mappe);
    const QSet<QByteArray> venter(ventende.begin(), ventende.end());
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        const QString bilag = kladde.Celle(KladdeKolBilag, row);
        if (bilag.trimmed().isEmpty()) continue;
        const QByteArray b = toAnsi(bilag);
        if (!venter.contains(b) && !(d && iRegister(d, n, b))) continue;
        advarsel +=
            QStringLiteral("Linje %1: Bilagsnr. %2 er anvendt på en tidligere bogført post i regnskabet.")
                .arg(row)
                .arg(bilag) +
            QStringLiteral("\r\n");
    }
}

} // namespace kvist
