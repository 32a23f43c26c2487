#include "foundation/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"

namespace kvist {

namespace {

class Haandtag {
public:
    explicit Haandtag(int fd) : m_fd(fd) {}
    ~Haandtag() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Haandtag(const Haandtag&) = delete;
    Haandtag& operator=(const Haandtag&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

FileError forStor(const QString& fil, qint64 maks) {
    return LaesFejl(fil, txt::Udfyld(txt::AarsagStoerreEnd(), {FormatByteSize(maks, false)}));
}

// The files of the readings alive (TEnLaesning), each with its lines once read and what the file
// was like when they were read.
struct Laesning {
    QString noegle;
    int antal = 0;
    bool laest = false;
    struct stat st {};
    QByteArray bytes;
    QStringList linjer;
};
// Per thread: a reading belongs to the steps of the thread that made it.
thread_local std::vector<Laesning> g_laesninger;

QString laesningsnoegle(const QString& fil) {
    return QDir::cleanPath(QFileInfo(fil).absoluteFilePath());
}

Laesning* findLaesning(const QString& fil) {
    if (g_laesninger.empty()) return nullptr;
    const QString noegle = laesningsnoegle(fil);
    for (Laesning& l : g_laesninger)
        if (l.noegle == noegle) return &l;
    return nullptr;
}

bool sammeFil(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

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

TEnLaesning::~TEnLaesning() {
    for (auto it = g_laesninger.begin(); it != g_laesninger.end(); ++it)
        if (it->noegle == m_noegle) {
            if (--it->antal == 0) g_laesninger.erase(it);
            return;
        }
}

void GlemLaesning(const QString& fil) {
    if (Laesning* l = findLaesning(fil)) {
        l->laest = false;
        l->bytes.clear();
        l->linjer.clear();
    }
}

void LaesningSkrevet(const QString& fil, const QByteArray& bytes) {
    Laesning* l = findLaesning(fil);
    if (!l) return;
    struct stat nu {};
    if (::stat(QFile::encodeName(fil).constData(), &nu) != 0 || !S_ISREG(nu.st_mode)) return;
    l->laest = true;
    l->st = nu;
    l->bytes = bytes;
    l->linjer = DelILinjer(fromAnsi(bytes));
}

QByteArray LaesFilBytes(const QString& fil, qint64 maks) {
    const QFileInfo info(fil);
    if (!info.exists()) throw FindesIkkeFejl(fil);
    if (!info.isFile()) throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    if (info.size() > maks) throw forStor(fil, maks);
    // Opened without blocking and checked again on the open handle: the name may have been given
    // to a pipe since the check above.
    const Haandtag h(::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (h.fd() < 0) {
        const int e = errno;
        if (e == ENOENT) throw FindesIkkeFejl(fil);
        throw LaesFejl(fil, FilfejlAarsag(e));
    }
    struct stat st {};
    if (::fstat(h.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    if (st.st_size > maks) throw forStor(fil, maks);
    // Read straight into the bytes, sized as measured and grown when the file grew since.
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype laest = 0;
    for (;;) {
        if (laest == bytes.size()) {
            // The file may have grown since it was measured.
            if (laest > maks) throw forStor(fil, maks);
            bytes.resize(std::min<qint64>(maks + 1, qint64(laest) * 2 + 64 * 1024));
        }
        const ssize_t n = ::read(h.fd(), bytes.data() + laest, size_t(bytes.size() - laest));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw LaesFejl(fil, FilfejlAarsag(errno));
        }
        if (n == 0) break;
        laest += n;
        if (laest > maks) throw forStor(fil, maks);
    }
    bytes.truncate(laest);
    return bytes;
}

void GennemloebLinjer(const QString& fil, const std::function<void(QByteArrayView linje)>& hverLinje) {
    if (!QFileInfo::exists(fil)) throw FindesIkkeFejl(fil);
    const Haandtag h(::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (h.fd() < 0) {
        const int e = errno;
        if (e == ENOENT) throw FindesIkkeFejl(fil);
        throw LaesFejl(fil, FilfejlAarsag(e));
    }
    struct stat st {};
    if (::fstat(h.fd(), &st) != 0 || !S_ISREG(st.st_mode)) throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    constexpr qsizetype Blok = 1 << 20;
    // The block read, after the start of a line the block before ended inside.
    QByteArray buf(Blok, Qt::Uninitialized);
    qsizetype rest = 0;
    for (;;) {
        if (rest == buf.size()) buf.resize(buf.size() * 2); // a line longer than the block
        const ssize_t n = ::read(h.fd(), buf.data() + rest, size_t(buf.size() - rest));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw LaesFejl(fil, FilfejlAarsag(errno));
        }
        const char* b = buf.constData();
        const qsizetype ende = rest + n;
        qsizetype start = 0;
        // The next line end from i on: the first LF, or a CR before it. The LF found is kept until
        // passed (a file of lone CRs is not searched to the block's end at every line).
        const char* lf = nullptr;
        bool lfSoegt = false;
        for (qsizetype i = rest; i < ende;) {
            if (!lfSoegt || (lf && lf < b + i)) {
                lf = static_cast<const char*>(std::memchr(b + i, '\n', size_t(ende - i)));
                lfSoegt = true;
            }
            const qsizetype til = lf ? lf - b : ende;
            const char* cr = static_cast<const char*>(std::memchr(b + i, '\r', size_t(til - i)));
            if (!cr && !lf) break;
            const qsizetype slut = cr ? cr - b : til;
            if (slut > start) hverLinje(QByteArrayView(b + start, slut - start));
            start = i = slut + 1;
        }
        if (n == 0) {
            if (ende > start) hverLinje(QByteArrayView(b + start, ende - start));
            return;
        }
        rest = ende - start;
        std::memmove(buf.data(), b + start, size_t(rest));
    }
}

QStringList DelILinjer(QStringView tekst) {
    QStringList linjer;
    const qsizetype n = tekst.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst[i];
        if (c != u'\r' && c != u'\n') continue;
        linjer.append(tekst.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && tekst[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) linjer.append(tekst.mid(start).toString());
    return linjer;
}

TTekstfilLaeser::TTekstfilLaeser(const QString& fil) : m_fil(fil) {
    const QFileInfo info(fil);
    if (!info.exists()) throw FindesIkkeFejl(fil);
    if (!info.isFile()) throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    // Opened without blocking and checked on the open handle, as LaesFilBytes does.
    m_fd = ::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        const int e = errno;
        if (e == ENOENT) throw FindesIkkeFejl(fil);
        throw LaesFejl(fil, FilfejlAarsag(e));
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    }
    m_stoerrelse = st.st_size;
    m_blok.resize(qsizetype(1) << 20);
}

TTekstfilLaeser::~TTekstfilLaeser() {
    if (m_fd >= 0) ::close(m_fd);
}

bool TTekstfilLaeser::fyld() {
    if (m_filSlut) return false;
    for (;;) {
        const ssize_t n = ::read(m_fd, m_blok.data(), size_t(m_blok.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw LaesFejl(m_fil, FilfejlAarsag(errno));
        m_pos = 0;
        m_slut = n;
        m_filSlut = n == 0;
        return n > 0;
    }
}

bool TTekstfilLaeser::Naeste(QString& linje) {
    linje.clear();
    // The part of a line that lies at the end of a block, until its end is found.
    QByteArray stykke;
    for (;;) {
        if (m_pos == m_slut && !fyld()) {
            if (stykke.isEmpty()) return false;
            linje = fromAnsi(stykke);
            return true;
        }
        if (m_springLF) {
            m_springLF = false;
            if (m_blok[m_pos] == '\n' && ++m_pos == m_slut) continue;
        }
        const char* start = m_blok.constData() + m_pos;
        const char* slut = m_blok.constData() + m_slut;
        const char* ende = std::find_if(start, slut, [](char c) { return c == '\r' || c == '\n'; });
        if (ende == slut) {
            stykke.append(start, slut - start);
            m_pos = m_slut;
            continue;
        }
        if (stykke.isEmpty())
            linje = fromAnsi(QByteArray::fromRawData(start, ende - start));
        else
            linje = fromAnsi(stykke.append(start, ende - start));
        m_pos = ende - m_blok.constData() + 1;
        if (*ende == '\r') {
            if (m_pos < m_slut) {
                if (m_blok[m_pos] == '\n') ++m_pos;
            } else {
                m_springLF = true;
            }
        }
        return true;
    }
}

namespace {

// The reading of a file that has one: what was read, if the file has not changed since; otherwise
// read now and kept.
const Laesning& laesTilLaesning(Laesning& l, const QString& fil, qint64 maks) {
    // Measured before the reading: a change while it reads shows at the next one.
    struct stat nu {};
    const bool maalt = ::stat(QFile::encodeName(fil).constData(), &nu) == 0 && S_ISREG(nu.st_mode);
    if (maalt && l.laest && sammeFil(nu, l.st) && nu.st_size <= maks) return l;
    QByteArray bytes = LaesFilBytes(fil, maks);
    l.linjer = DelILinjer(fromAnsi(bytes));
    l.bytes = std::move(bytes);
    l.laest = maalt;
    l.st = nu;
    return l;
}

} // namespace

QStringList LaesTekstfil(const QString& fil, qint64 maks) {
    Laesning* l = findLaesning(fil);
    if (!l) return DelILinjer(fromAnsi(LaesFilBytes(fil, maks)));
    return laesTilLaesning(*l, fil, maks).linjer;
}

QByteArray LaesFilBytesEnGang(const QString& fil, qint64 maks) {
    Laesning* l = findLaesning(fil);
    if (!l) return LaesFilBytes(fil, maks);
    return laesTilLaesning(*l, fil, maks).bytes;
}

QStringList LaesTekstfilEllerTom(const QString& fil, qint64 maks) {
    if (!QFileInfo::exists(fil)) return {};
    return LaesTekstfil(fil, maks);
}

namespace {

// The lines with CR LF after each straight into bytes, as long as the code page holds every
// character as Latin-1 does; false at the first one it does not.
bool tekstfilSomLatin1(const QStringList& linjer, qsizetype n, QByteArray& bytes) {
    bytes = QByteArray(n, Qt::Uninitialized);
    char* p = bytes.data();
    for (const QString& l : linjer) {
        for (const QChar c : l) {
            const char16_t u = c.unicode();
            if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) return false;
            *p++ = static_cast<char>(u);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    return true;
}

} // namespace

QByteArray TekstfilBytes(const QStringList& linjer) {
    qsizetype n = 0;
    for (const QString& l : linjer)
        n += l.size() + 2;
    // Most files need no converter and no copy of the whole file as one text first.
    QByteArray bytes;
    if (tekstfilSomLatin1(linjer, n, bytes)) return bytes;
    QString tekst;
    tekst.reserve(n);
    for (const QString& l : linjer) {
        tekst += l;
        tekst += QLatin1String("\r\n");
    }
    return toAnsi(tekst);
}

void SkrivTekstfil(const QString& fil, const QStringList& linjer) {
    writeFileAtomic(fil, TekstfilBytes(linjer));
}

} // namespace kvist
