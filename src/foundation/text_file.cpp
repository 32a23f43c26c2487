#include "foundation/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/file_errors.h"
#include "foundation/file_readings.h"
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

// Opens fil for reading without blocking and checks on the open handle that it is a regular file
// (the name may have been given to a pipe since it was looked at); its status into st. Throws
// FileError naming the file when it does not exist, is no regular file or cannot be opened.
int aabnAlmindeligFil(const QString& fil, struct stat& st) {
    const int fd = ::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) throw FindesIkkeFejl(fil);
        throw LaesFejl(fil, FilfejlAarsag(e));
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    }
    return fd;
}

FileError forStor(const QString& fil, qint64 maks) {
    return LaesFejl(fil, txt::Udfyld(txt::AarsagStoerreEnd(), {FormatByteSize(maks, false)}));
}

} // namespace

QByteArray LaesFilBytes(const QString& fil, qint64 maks) {
    const QFileInfo info(fil);
    if (!info.exists()) throw FindesIkkeFejl(fil);
    if (!info.isFile()) throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    if (info.size() > maks) throw forStor(fil, maks);
    struct stat st {};
    const Haandtag h(aabnAlmindeligFil(fil, st));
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
    TTekstfilLaeser laeser(fil);
    QByteArrayView linje;
    while (laeser.NaesteBytes(linje))
        if (!linje.isEmpty()) hverLinje(linje);
}

QStringList DelILinjer(QStringView tekst) {
    QStringList linjer;
    TLinjedeler<char16_t> deler(tekst.utf16(), tekst.size());
    const char16_t* start;
    for (qsizetype n; deler.naeste(start, n);)
        linjer.append(QString(reinterpret_cast<const QChar*>(start), n));
    return linjer;
}

TBlokLaeser::TBlokLaeser(const QString& fil, QByteArray& blok, qint64 maks) : m_fil(fil), m_blok(blok), m_maks(maks) {
    const QFileInfo info(fil);
    if (!info.exists()) throw FindesIkkeFejl(fil);
    if (!info.isFile()) throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
    struct stat st {};
    m_fd = aabnAlmindeligFil(fil, st);
    m_stoerrelse = st.st_size;
    if (m_stoerrelse > m_maks) {
        ::close(m_fd);
        throw forStor(fil, m_maks);
    }
}

TBlokLaeser::~TBlokLaeser() {
    ::close(m_fd);
}

bool TBlokLaeser::Naeste(QByteArrayView& blok) {
    if (m_filSlut) return false;
    if (m_blok.isEmpty()) m_blok.resize(qsizetype(1) << 20);
    for (;;) {
        const ssize_t n = ::read(m_fd, m_blok.data(), size_t(m_blok.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw LaesFejl(m_fil, FilfejlAarsag(errno));
        if (m_afvisNul && n > 0) {
            if (const void* nul = std::memchr(m_blok.constData(), '\0', size_t(n)))
                throw LaesFejl(m_fil, txt::Udfyld(txt::AarsagNulbyte(),
                                                  {QString::number(m_laest + (static_cast<const char*>(nul) -
                                                                              m_blok.constData()) + 1)}));
        }
        // The file may have grown since it was measured.
        m_laest += n;
        if (m_laest > m_maks) throw forStor(m_fil, m_maks);
        m_filSlut = n == 0;
        blok = QByteArrayView(m_blok.constData(), n);
        return n > 0;
    }
}

void TBlokLaeser::SpringHulOver() {
    if (m_filSlut) return;
    const off_t her = ::lseek(m_fd, 0, SEEK_CUR);
    if (her < 0) return;
    off_t data = ::lseek(m_fd, her, SEEK_DATA);
    if (data < 0) {
        // No data after here: the rest of the file is a hole.
        if (errno != ENXIO || (data = ::lseek(m_fd, 0, SEEK_END)) < 0) return;
    }
    if (data <= her) return;
    m_laest += data - her;
    if (m_laest > m_maks) throw forStor(m_fil, m_maks);
}

TTekstfilLaeser::TTekstfilLaeser(const QString& fil) : m_blokke(fil, m_egenBlok) {}

TTekstfilLaeser::TTekstfilLaeser(const QString& fil, QByteArray& blok, qint64 maks) : m_blokke(fil, blok, maks) {}

bool TTekstfilLaeser::NaesteBytes(QByteArrayView& linje) {
    // The part of a line that lies at the end of a block, until its end is found.
    if (!m_stykke.isEmpty()) m_stykke.truncate(0);
    m_udenLinjeslut = false;
    bool medNul = false; // the line read now holds a NUL byte and is left out
    const auto udelad = [this, &medNul] {
        if (m_udeladte.size() < kUdeladteNavngivet) m_udeladte.append(m_linjenr);
        ++m_antalUdeladte;
        medNul = false;
        m_stykke.truncate(0);
    };
    for (;;) {
        const char* start;
        qsizetype n;
        if (!m_linjer.naeste(start, n)) {
            QByteArrayView blok;
            if (!m_blokke.Naeste(blok)) {
                m_linjer = {};
                if (medNul) {
                    ++m_linjenr;
                    udelad();
                    return false;
                }
                linje = m_stykke;
                m_udenLinjeslut = !m_stykke.isEmpty();
                if (m_udenLinjeslut) ++m_linjenr;
                return m_udenLinjeslut;
            }
            // The LF of a CR LF whose CR ended the block before.
            if (std::exchange(m_springLF, false) && blok.front() == '\n') blok = blok.sliced(1);
            m_linjer = TLinjedeler<char>(blok.data(), blok.size());
            continue;
        }
        if (m_udeladNul && !medNul && std::memchr(start, '\0', size_t(n))) {
            medNul = true;
            m_stykke.truncate(0);
        }
        if (m_linjer.udenSlut()) {
            // A line left out keeps none of its bytes; zeros that run on are a hole, maybe.
            if (medNul)
                m_blokke.SpringHulOver();
            else
                m_stykke.append(start, n);
            continue;
        }
        m_springLF = m_linjer.crSidst();
        ++m_linjenr;
        if (medNul) {
            udelad();
            continue;
        }
        if (m_stykke.isEmpty()) {
            linje = QByteArrayView(start, n);
        } else {
            m_stykke.append(start, n);
            linje = m_stykke;
        }
        return true;
    }
}

bool TTekstfilLaeser::Naeste(QString& linje) {
    QByteArrayView bytes;
    if (!NaesteBytes(bytes)) {
        linje.clear();
        return false;
    }
    linje = fromAnsi(QByteArray::fromRawData(bytes.data(), bytes.size()));
    return true;
}

namespace {

// The reading of a file that has one: what was read, if the file has not changed since; otherwise
// read now and kept. Its lines are split when they are first asked for.
Laesning& laesTilLaesning(Laesning& l, const QString& fil, qint64 maks) {
    // Measured before the reading: a change while it reads shows at the next one.
    struct stat nu {};
    const bool maalt = ::stat(QFile::encodeName(fil).constData(), &nu) == 0 && S_ISREG(nu.st_mode);
    if (maalt && l.laest && SammeFil(nu, l.st) && nu.st_size <= maks) return l;
    l.bytes = LaesFilBytes(fil, maks);
    l.linjer.clear();
    l.linjerDelt = false;
    l.laest = maalt;
    l.st = nu;
    return l;
}

} // namespace

QStringList LaesTekstfil(const QString& fil, qint64 maks) {
    Laesning* l = FindLaesning(fil);
    if (!l) return DelILinjer(fromAnsi(LaesFilBytes(fil, maks)));
    Laesning& laest = laesTilLaesning(*l, fil, maks);
    if (!laest.linjerDelt) {
        laest.linjer = DelILinjer(fromAnsi(laest.bytes));
        laest.linjerDelt = true;
    }
    return laest.linjer;
}

QByteArray LaesFilBytesEnGang(const QString& fil, qint64 maks) {
    Laesning* l = FindLaesning(fil);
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
            if (!SomLatin1(c.unicode())) return false;
            *p++ = static_cast<char>(c.unicode());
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
