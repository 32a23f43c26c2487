#include "foundation/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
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

} // namespace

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
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    char blok[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(h.fd(), blok, sizeof blok);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw LaesFejl(fil, FilfejlAarsag(errno));
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (bytes.size() + n > maks) throw forStor(fil, maks);
        bytes.append(blok, static_cast<qsizetype>(n));
    }
    return bytes;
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

QStringList LaesTekstfil(const QString& fil, qint64 maks) {
    return DelILinjer(fromAnsi(LaesFilBytes(fil, maks)));
}

QStringList LaesTekstfilEllerTom(const QString& fil, qint64 maks) {
    if (!QFileInfo::exists(fil)) return {};
    return LaesTekstfil(fil, maks);
}

QByteArray TekstfilBytes(const QStringList& linjer) {
    qsizetype n = 0;
    for (const QString& l : linjer)
        n += l.size() + 2;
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
