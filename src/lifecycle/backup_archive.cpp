/*
 * Packs files into one archive, split over numbered volumes when MaxSize is set, and reads such an
 * archive back to restore it, list its entries or fetch its title. BackupSkriver and BackupLaeser
 * work on either side of one byte layout: a header, then for a file its name, its date and its
 * data in chunks, so a change to one must be matched in the other. TBackupFile starts them and
 * holds what they share: settings, callbacks and m_fortsaet, which stops the work once it is
 * false. Faults are thrown as ArkivFejl and caught in Koer or laes, where fejl stores code and
 * text; OnError hears of them when the work has ended.
 */
#include "lifecycle/backup_archive.h"

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "lifecycle/backup_texts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>
#include <utility>

namespace kvist {

namespace {

// Opens each data run. laesKoersel compares the four bytes before it trusts a chunk length, so a
// reader that has lost its place stops here.
constexpr char kMarkering[4] = {'E', 'C', '2', '\0'};
// Room kept free in a volume for one more chunk and its length.
constexpr qint64 kVolumenReserve = BackupStykke + 100;
// Far above any title or path a backup writes; a longer one is a damaged or hostile archive.
constexpr qint32 kMaksTitel = 65536;
constexpr qint32 kMaksNavn = 4096;
// Archive bytes collected before they go to the file.
constexpr qsizetype kSkrivBuffer = 1 << 20;

// Folds A to Z only, so "ÅRSLUT.DAT" becomes "Årslut.dat" with its first letter untouched. Stored
// names and the duplicate check in CollectBackupFiles both rest on this folding.
QString smaaBogstaver(const QString& s) {
    QString ud = s;
    for (QChar& c : ud)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return ud;
}

// The byte order is fixed as little-endian whatever the machine uses. The position in the volume
// is not counted here: a caller has to add 4 to m_pos itself, or the volume limit is measured
// wrongly.
void tilfoejInt32(QByteArray& b, qint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// At level 0 zlib still adds its own framing, so a full chunk does not fit the output buffer and
// pakStykke stores it raw instead.
int zlibNiveau(TCompressionLevel l) {
    switch (l) {
    case TCompressionLevel::clFastest:
        return 1;
    case TCompressionLevel::clNoComp:
        return 0;
    case TCompressionLevel::clDefault:
        return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax:
        return 9;
    }
    return 1;
}

// Rounds down, so 999 of 1000 gives 99 and 100 is shown only when all is done. An unknown or empty
// total gives 0, which also avoids dividing by zero.
int procentAf(qint64 gjort, qint64 total) {
    if (total <= 0) return 0;
    if (gjort >= total) return 100;
    // gjort < total <= 2^31, so the product stays far inside 64 bits.
    return static_cast<int>(gjort * 100 / total);
}

// zlib's memory comes from here: a fresh stream per chunk asks for the same few blocks every time,
// and handing the freed ones back spares a round of mmap, page faults and munmap per chunk.
class ZlibPulje {
public:
    ZlibPulje() = default;
    // A copy would free the same blocks twice, and a running stream holds a pointer to its pool.
    ZlibPulje(const ZlibPulje&) = delete;
    ZlibPulje& operator=(const ZlibPulje&) = delete;
    // Only the free list is released, so a stream must have been ended with deflateEnd or
    // inflateEnd before its pool goes.
    ~ZlibPulje() {
        for (const Blok& b : m_frie)
            std::free(b.p);
    }
    // Must be called before deflateInit or inflateInit, which take their first memory through
    // these pointers.
    void saetPaa(z_stream& zs) {
        zs.zalloc = &ZlibPulje::alloc;
        zs.zfree = &ZlibPulje::fri;
        zs.opaque = this;
    }

private:
    struct Blok {
        size_t n;
        void* p;
    };
    // Reuses a block only when its size matches exactly, so no block is handed out too small. The
    // product is formed in size_t because two uInt factors could overflow 32 bits. Null goes back
    // to zlib when malloc fails, and the init call then reports the error.
    static voidpf alloc(voidpf opaque, uInt antal, uInt stoerrelse) {
        auto* self = static_cast<ZlibPulje*>(opaque);
        const size_t n = size_t(antal) * size_t(stoerrelse);
        for (size_t i = 0; i < self->m_frie.size(); ++i) {
            if (self->m_frie[i].n != n) continue;
            void* p = self->m_frie[i].p;
            self->m_frie.erase(self->m_frie.begin() + qsizetype(i));
            self->m_brugt.push_back(Blok{n, p});
            return p;
        }
        void* p = std::malloc(n);
        if (p) self->m_brugt.push_back(Blok{n, p});
        return p;
    }
    // Moves the block from the used list to the free list instead of freeing it, so the next
    // chunk's stream finds it there.
    static void fri(voidpf opaque, voidpf p) {
        auto* self = static_cast<ZlibPulje*>(opaque);
        for (size_t i = 0; i < self->m_brugt.size(); ++i) {
            if (self->m_brugt[i].p != p) continue;
            self->m_frie.push_back(self->m_brugt[i]);
            self->m_brugt.erase(self->m_brugt.begin() + qsizetype(i));
            return;
        }
        std::free(p);
    }
    std::vector<Blok> m_frie, m_brugt;
};

// A fault inside a run: the code and what exactly is wrong.
struct ArkivFejl {
    ArkivFejl(int k, QString d, QString f = {}) : kode(k), detalje(std::move(d)), fil(std::move(f)) {}
    int kode;
    QString detalje;
    QString fil; // the file the fault is about; empty: the archive itself
};

} // namespace

QString BackupFejltekst(int kode) {
    switch (kode) {
    case bfKanIkkeLaeseFil:
        return txt::KanIkkeLaeseFil();
    case bfOverskrivning:
        return txt::OverskrivningMislykkedes();
    case bfKanIkkeLaeseBackupfil:
        return txt::KanIkkeLaeseBackupfil();
    case bfKanIkkeSkriveBackupfil:
        return txt::KanIkkeSkriveTilBackupfil();
    case bfIkkeGyldigBackupfil:
        return txt::IkkeGyldigBackupfil();
    case bfKomprimeringsfejl:
        return txt::Komprimeringsfejl();
    case bfFilIdFejl:
        return txt::KanIkkeOpretteFilIdFil();
    default:
        return {};
    }
}

// Packs the date in the high 16 bits (7 for years since 1980, 4 month, 5 day) and the time in the
// low 16 (5 hour, 6 minute, 5 for seconds halved). 2024-03-15 14:30:46 gives 22639 and 29655,
// together 1483699159; 14:30:47 gives the same, as odd seconds are lost. Years outside 1980 to
// 2107 do not fit seven bits and are moved to the nearest end. An invalid time gives 0.
qint32 DosDatoTid(const QDateTime& lokal) {
    if (!lokal.isValid()) return 0;
    const QDateTime t = lokal.toLocalTime();
    QDate d = t.date();
    QTime k = t.time();
    if (d.year() < 1980) {
        d = QDate(1980, 1, 1);
        k = QTime(0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        k = QTime(23, 59, 58);
    }
    const quint32 dato = quint32((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const quint32 tid = quint32(k.hour() << 11 | k.minute() << 5 | k.second() / 2);
    // From 2044 the year reaches 64 and sets the top bit, so the result is negative. Two stamps
    // must therefore be compared as quint32, as nyFil does.
    return static_cast<qint32>(dato << 16 | tid);
}

// Works on the unsigned value so that the shifts bring in no sign bits. Fields that form no real
// date, such as the month and day 0 of a zero stamp, give an invalid QDateTime, and afslutFil then
// sets no file time.
QDateTime FraDosDatoTid(qint32 dos) {
    const quint32 v = static_cast<quint32>(dos);
    const quint32 dato = v >> 16, tid = v & 0xFFFF;
    const QDate d(int(dato >> 9) + 1980, int(dato >> 5 & 15), int(dato & 31));
    const QTime k(int(tid >> 11), int(tid >> 5 & 63), int(tid & 31) * 2);
    if (!d.isValid() || !k.isValid()) return {};
    return QDateTime(d, k);
}

// Replaces the last extension with the three-digit volume number: "/b/set.bak" and 2 give
// "/b/set.002". A dot in first place does not count as an extension, so ".bak" becomes ".bak.002".
// Writer and reader both name their volumes here and so agree on them.
QString BackupBindNavn(const QString& arkiv, int nr) {
    const QFileInfo fi(arkiv);
    const QString cifre = QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0'));
    const QString navn = fi.fileName();
    const qsizetype punktum = navn.lastIndexOf(QLatin1Char('.'));
    const QString rod = punktum > 0 ? navn.left(punktum) : navn;
    const QString mappe = arkiv.left(arkiv.size() - navn.size());
    return mappe + rod + QLatin1Char('.') + cifre;
}

// Keeps only what follows the last separator of either kind, so "c:\data\konto.dat" becomes
// "konto.dat" and no stored path can lead out of the target folder. Empty means refused: nothing
// after the separator, a dot name, a colon or a control character. Files from different folders
// with the same last part end at the same target name.
QString BackupMaalnavn(const QString& gemtNavn) {
    const qsizetype skel =
        std::max(gemtNavn.lastIndexOf(QLatin1Char('/')), gemtNavn.lastIndexOf(QLatin1Char('\\')));
    const QString navn = gemtNavn.mid(skel + 1);
    if (navn.isEmpty() || navn == QLatin1String(".") || navn == QLatin1String("..")) return {};
    for (const QChar c : navn)
        if (c.unicode() < 32 || c == u':' || c == u'\x7f') return {};
    return navn;
}

// ---- Writing ------------------------------------------------------------------------------------

class BackupSkriver {
public:
    // The buffer is emptied only after an append has passed kSkrivBuffer, so it needs room beyond
    // that mark; reserving it here avoids growing it during the run.
    BackupSkriver(TBackupFile& c, const QString& arkiv) : m_c(c), m_arkiv(arkiv) {
        m_buf.reserve(kSkrivBuffer + 2 * BackupStykke);
    }

    // Writes the whole archive. Every way out but the last leaves afslut uncalled, so the volumes
    // keep their temporary names and vanish with this object.
    bool Koer(const QStringList& filer, const QByteArray* filliste) {
        // The sum is taken before any file is opened. It feeds the progress and the header, while
        // m_gjort counts what is really read.
        qint64 total = filliste ? filliste->size() : 0;
        for (const QString& f : filer)
            total += QFileInfo(f).size();
        m_total = total;
        try {
            // No restore unpacks more than UdpakLoft: an archive that holds more is never written.
            if (total > m_c.UdpakLoft) throw forStortTilEnBackup();
            aabnBind();
            QByteArray titel = toAnsi(m_c.BackupTitle);
            if (titel.size() > kMaksTitel) titel.truncate(kMaksTitel);
            tilfoejInt32(m_buf, qint32(titel.size()));
            skriv(titel);
            m_totalVed = 4 + titel.size();
            m_totalAngivet = std::min<qint64>(total, std::numeric_limits<qint32>::max());
            tilfoejInt32(m_buf, qint32(m_totalAngivet));
            // The count covers the given files only, not the file list nor files that disappear
            // before their turn; the reader does not use it.
            tilfoejInt32(m_buf, qint32(filer.size()));
            // Accounts for the three numbers put straight into the buffer: title length, total and
            // file count.
            m_pos += 12;
            if (filliste) {
                QBuffer kilde;
                kilde.setData(*filliste);
                kilde.open(QIODevice::ReadOnly);
                // The list goes first, under a fixed name that the reader recognises, and with
                // stamp 0, which stands for no date.
                gemFil(QByteArray(BackupFilListe), QStringLiteral("FILE:LIST"), kilde, 0);
            }
            for (const QString& f : filer) {
                if (!m_c.m_fortsaet) break;
                const QFileInfo fi(f);
                // A file deleted since it was collected is left out without an error.
                if (!fi.exists()) continue;
                QFile kilde(f);
                // Read in whole chunks straight into the chunk buffer, without Qt's own buffer.
                // The error names the file that cannot be read (a pipe, a device, a file without
                // read access), not the archive being written.
                if (!fi.isFile())
                    throw ArkivFejl{bfKanIkkeLaeseFil, txt::Udfyld(txt::ArkivIkkeAlmindeligFil(), {fi.fileName()}), f};
                if (!kilde.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                    throw ArkivFejl{bfKanIkkeLaeseFil, txt::ArkivKanIkkeLaeses(), f};
                // The archive gets the folded path, while the progress callback and the error text
                // get the path as it is on disk.
                QString navn = smaaBogstaver(f.trimmed());
                gemFil(toAnsi(navn), f, kilde, DosDatoTid(fi.lastModified()));
            }
            if (!m_c.m_fortsaet) {
                m_c.m_afbrudt = true;
                return false;
            }
            // A name length of zero ends the archive; LaesIndgange stops on it.
            tilfoejInt32(m_buf, 0);
            m_pos += 4;
            afslut();
            return true;
        } catch (const ArkivFejl& e) {
            m_c.fejl(e.kode, e.fil.isEmpty() ? m_arkiv : e.fil, e.detalje);
            return false;
        }
    }

private:
    ArkivFejl forStortTilEnBackup() const {
        return ArkivFejl{bfKanIkkeSkriveBackupfil,
                         txt::Udfyld(txt::ArkivForStortTilBackup(), {FormatByteSize(m_c.UdpakLoft, false)})};
    }

    // The temporary file lies in the archive's own folder, since rename cannot move a file to
    // another file system.
    void aabnBind() {
        const QFileInfo fi(m_arkiv);
        auto f = std::make_unique<QTemporaryFile>(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
                                                  QStringLiteral(".XXXXXX"));
        if (!f->open()) throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivKanIkkeOprettes()};
        m_bind.push_back(std::move(f));
        m_pos = 0;
    }

    // Copies the bytes, so a caller may pass a view of m_ind or m_ud and reuse that memory at
    // once. m_pos runs ahead of the file by what still waits in m_buf.
    void skriv(const QByteArray& b) {
        m_buf.append(b);
        m_pos += b.size();
        if (m_buf.size() >= kSkrivBuffer) toem();
    }

    // Writes to the last volume opened, so it has to run before aabnBind adds the next one;
    // lukBind sees to that.
    void toem() {
        if (m_buf.isEmpty()) return;
        if (m_bind.back()->write(m_buf) != m_buf.size())
            throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivKanIkkeSkrives()};
        m_buf.resize(0); // keeps its room for the next round
    }

    // The data is forced to disk before the volume can be renamed, so a finished name does not
    // stand for bytes that exist only in memory.
    void lukBind() {
        toem();
        QTemporaryFile& f = *m_bind.back();
        if (!f.flush() || f.error() != QFileDevice::NoError)
            throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivKanIkkeSkrives()};
        if (::fsync(f.handle()) != 0) throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivKanIkkeSkrives()};
        f.close();
    }

    // Every volume is complete: they take their names, the first last, so a half-renamed set
    // never looks like a whole archive.
    void afslut() {
        lukBind();
        // A file that grew while it was packed: the header is made to declare what the archive
        // holds, as a restore unpacks little more than the header declares. A sum past the field's
        // range is declared as its largest value, which a restore takes as unknown.
        if (m_gjort > m_totalAngivet && m_totalAngivet < std::numeric_limits<qint32>::max()) {
            // The total follows the title directly: with a title of 10 bytes it stands at offset
            // 14. The volume is opened again by name, because lukBind has closed its file object.
            char felt[4];
            qToLittleEndian(qint32(std::min<qint64>(m_gjort, std::numeric_limits<qint32>::max())), felt);
            const int fd = ::open(QFile::encodeName(m_bind.front()->fileName()).constData(), O_WRONLY | O_CLOEXEC);
            const bool rettet = fd >= 0 && ::pwrite(fd, felt, 4, m_totalVed) == 4 && ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (!rettet) throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivKanIkkeSkrives()};
        }
        // With three volumes the order is .003, .002 and then the archive's own name. A rename
        // replaces an older file of that name.
        for (size_t i = m_bind.size(); i-- > 0;) {
            const QString maal = i == 0 ? m_arkiv : BackupBindNavn(m_arkiv, int(i) + 1);
            if (std::rename(QFile::encodeName(m_bind[i]->fileName()).constData(),
                            QFile::encodeName(maal).constData()) != 0)
                throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivKanIkkeSkrives()};
            // The file now belongs to the archive. If a later rename fails, the volumes not yet
            // renamed are still removed by their temporary file objects.
            m_bind[i]->setAutoRemove(false);
        }
    }

    // Writes one entry: name length, name, stamp and a first run. When the volume fills, an entry
    // named after the next volume closes it, and the new volume starts straight with a run,
    // without name or stamp. naesteBind reads exactly that sequence.
    void gemFil(const QByteArray& navn, const QString& visNavn, QIODevice& kilde, qint32 dato) {
        tilfoejInt32(m_buf, qint32(navn.size()));
        m_pos += 4;
        skriv(navn);
        tilfoejInt32(m_buf, dato);
        m_pos += 4;
        for (;;) {
            const bool resterer = skrivKoersel(kilde, visNavn);
            // Also returns when the run was cancelled; Koer then sees m_fortsaet and gives the
            // archive up.
            if (!resterer || !m_c.m_fortsaet) return;
            // The volume is full: point to the next one and go on there.
            if (++m_disk > 999) throw ArkivFejl{bfKanIkkeSkriveBackupfil, txt::ArkivForMangeBind()};
            // The first volume is number 1, so the first continuation ends in "002". The number
            // has exactly three digits, hence the limit of 999 above.
            const QByteArray fortsaet =
                QByteArray(BackupNaesteDisk) + QByteArray::number(m_disk).rightJustified(3, '0');
            tilfoejInt32(m_buf, qint32(fortsaet.size()));
            m_pos += 4;
            skriv(fortsaet);
            lukBind();
            // Asked when the full volume is closed and before the next one is created, so a medium
            // can be changed in between. A refusal counts as a cancel.
            if (m_c.OnNeedDisk && !m_c.OnNeedDisk(m_disk)) {
                m_c.m_fortsaet = false;
                return;
            }
            aabnBind();
        }
    }

    // One data run; true when bytes of the file remain for the next volume.
    bool skrivKoersel(QIODevice& kilde, const QString& visNavn) {
        skriv(QByteArray(kMarkering, 4));
        bool slut = false;
        while (m_c.m_fortsaet) {
            // A volume that holds nothing yet always takes a chunk, so a small MaxSize still ends.
            if (m_c.MaxSize != 0 && m_pos > 0 && m_pos >= m_c.MaxSize - kVolumenReserve) break;
            qint64 n = 0;
            // A read may return less than was asked for, so the chunk is filled in rounds. After
            // the loop, fewer than BackupStykke bytes can only mean the end of the file.
            while (n < BackupStykke) {
                const qint64 r = kilde.read(m_ind + n, BackupStykke - n);
                if (r < 0) throw ArkivFejl{bfKanIkkeLaeseFil, txt::ArkivKanIkkeLaeses(), visNavn};
                if (r == 0) break;
                n += r;
            }
            // Reached by an empty file and by one whose size is an exact multiple of BackupStykke.
            // An empty file thus gets a run of marker and end mark, and is still created by a
            // restore.
            if (n == 0) {
                slut = true;
                break;
            }
            m_gjort += n;
            // Checked again here because a file may have grown since its size was added to the
            // total.
            if (m_gjort > m_c.UdpakLoft) throw forStortTilEnBackup();
            pakStykke(n);
            if (!m_c.fremskridt(visNavn, m_gjort, m_total)) m_c.m_fortsaet = false;
            if (n < BackupStykke) {
                slut = true;
                break;
            }
        }
        // The zero length ends the run, also when the volume is full or the user has cancelled.
        tilfoejInt32(m_buf, 0);
        m_pos += 4;
        // Asking for the end of the file spares a new volume with an empty run when the last byte
        // went in just as the volume filled.
        return !slut && !kilde.atEnd();
    }

    // Packs one chunk as a complete zlib stream, so the reader needs nothing from earlier chunks.
    // The sign of the length tells the form: 300 bytes packed to 180 are written as 180 and the
    // packed bytes, 300 stored raw as -300. The output buffer holds BackupStykke bytes, so packed
    // data never exceeds the reader's buffer. A short chunk that grows a little but still fits
    // stays packed.
    void pakStykke(qint64 n) {
        z_stream zs{};
        m_pulje.saetPaa(zs);
        if (deflateInit(&zs, zlibNiveau(m_c.CompressionLevel)) != Z_OK)
            throw ArkivFejl{bfKomprimeringsfejl,
                            txt::Udfyld(txt::ArkivZlibFejl(), {QString::number(Z_STREAM_ERROR)})};
        zs.next_in = reinterpret_cast<Bytef*>(m_ind);
        zs.avail_in = uInt(n);
        zs.next_out = reinterpret_cast<Bytef*>(m_ud);
        zs.avail_out = BackupStykke;
        const int r = deflate(&zs, Z_FINISH);
        const qint64 pakket = BackupStykke - zs.avail_out;
        deflateEnd(&zs);
        if (r == Z_STREAM_END) {
            tilfoejInt32(m_buf, qint32(pakket));
            m_pos += 4;
            skriv(QByteArray::fromRawData(m_ud, pakket));
        } else if (r == Z_OK || r == Z_BUF_ERROR) {
            // It did not shrink into the buffer: stored as it is.
            tilfoejInt32(m_buf, -qint32(n));
            m_pos += 4;
            skriv(QByteArray::fromRawData(m_ind, n));
        } else {
            throw ArkivFejl{bfKomprimeringsfejl, txt::Udfyld(txt::ArkivZlibFejl(), {QString::number(r)})};
        }
    }

    TBackupFile& m_c;
    QString m_arkiv;
    // Entry i is volume i + 1. Finished volumes stay here too, as they are renamed together at the
    // end.
    std::vector<std::unique_ptr<QTemporaryFile>> m_bind;
    QByteArray m_buf;
    // Bytes of the current volume, counting those not yet flushed; compared with MaxSize.
    qint64 m_pos = 0;
    qint64 m_total = 0;
    qint64 m_totalAngivet = 0; // the sum the header declares
    qint64 m_totalVed = 0;     // where in the first volume it stands
    // Bytes read from the sources, before packing.
    qint64 m_gjort = 0;
    int m_disk = 1;
    ZlibPulje m_pulje;
    // Both chunk buffers are part of the object, which Backup creates as a local variable, so a
    // larger BackupStykke takes more stack.
    char m_ind[BackupStykke];
    char m_ud[BackupStykke];
};

// ---- Reading ------------------------------------------------------------------------------------

class BackupLaeser {
public:
    // The arguments choose the mode: a list collects entries, skriv restores files, and with
    // neither only the header is wanted. The list is borrowed and must outlive the reader.
    BackupLaeser(TBackupFile& c, const QString& arkiv, const QString& mappe, bool skriv,
                 std::vector<BackupIndgang>* liste)
        : m_c(c), m_arkiv(arkiv), m_mappe(mappe), m_skriv(skriv), m_liste(liste) {}

    // Closes the target when an exception left it open. What was written so far stays on disk,
    // without the stored date.
    ~BackupLaeser() {
        if (m_ud >= 0) ::close(m_ud);
    }

    // Reads the header; the title is returned.
    QString LaesHoved() {
        aabn(m_arkiv);
        const qint32 titelLaengde = int32();
        if (titelLaengde < 0 || titelLaengde > kMaksTitel)
            throw ArkivFejl{bfKanIkkeLaeseBackupfil, laengdeFejl(titelLaengde)};
        const QByteArray titel = bytes(titelLaengde, bfKanIkkeLaeseBackupfil);
        const qint32 total = int32();
        int32(); // the file count: the entries themselves tell
        m_total = std::max<qint32>(total, 0);
        // The limit is the declared total plus TilladtOverskud, which leaves room for files that
        // grew during the backup. A negative total, or the largest value, says nothing about the
        // size, so only the other limits in laesKoersel apply.
        m_graense = total >= 0 && total < std::numeric_limits<qint32>::max()
                        ? qint64(total) + m_c.TilladtOverskud
                        : std::numeric_limits<qint64>::max();
        return fromAnsi(titel);
    }

    void LaesIndgange() {
        for (;;) {
            if (!m_c.m_fortsaet) {
                m_c.m_afbrudt = true;
                afslutFil();
                return;
            }
            const qint32 laengde = int32();
            if (laengde == 0) break;
            if (laengde < 0) continue;
            if (laengde > kMaksNavn) throw ArkivFejl{bfIkkeGyldigBackupfil, laengdeFejl(laengde)};
            const QByteArray navn = bytes(laengde, bfIkkeGyldigBackupfil);
            // A continuation entry carries on the current file, so afslutFil is not called and the
            // target stays open across the change of volume.
            if (navn.startsWith(BackupNaesteDisk)) {
                naesteBind(navn);
                continue;
            }
            const qint32 dato = int32();
            // Only an ordinary name shows that no continuation follows, so the previous file is
            // finished here and not at the end of its run.
            afslutFil();
            nyFil(fromAnsi(navn), dato, navn == BackupFilListe);
            laesKoersel();
        }
        afslutFil();
    }

private:
    void aabn(const QString& fil) {
        m_fil.close();
        m_fil.setFileName(fil);
        const QFileInfo fi(fil);
        if (!fi.exists()) throw ArkivFejl{bfKanIkkeLaeseBackupfil, txt::ArkivFindesIkke()};
        if (!fi.isFile())
            throw ArkivFejl{bfKanIkkeLaeseBackupfil, txt::Udfyld(txt::ArkivIkkeAlmindeligFil(), {fil})};
        if (!m_fil.open(QIODevice::ReadOnly))
            throw ArkivFejl{bfKanIkkeLaeseBackupfil, txt::ArkivKanIkkeLaeses()};
        m_bindNavn = fil;
        // Adds the real size of each volume as it is opened; laesKoersel measures the unpacked
        // amount against this sum.
        m_arkivBytes += m_fil.size();
    }

    QString laengdeFejl(qint64 n) const {
        return txt::Udfyld(txt::ArkivUgyldigLaengde(), {QString::number(n)});
    }

    void laesPraecis(char* p, qint64 n, int kode) {
        if (n == 0) return;
        const qint64 r = m_fil.read(p, n);
        // A short read is always a fault, since each length in the archive promises its bytes. The
        // volume is named only when it is not the first.
        if (r != n)
            throw ArkivFejl{kode, m_bindNavn == m_arkiv
                                      ? txt::ArkivSlutterForTidligt()
                                      : m_bindNavn + QLatin1Char(' ') + txt::ArkivSlutterForTidligt()};
    }

    qint32 int32(int kode = bfKanIkkeLaeseBackupfil) {
        char c[4];
        laesPraecis(c, 4, kode);
        return qFromLittleEndian<qint32>(c);
    }

    // Allocates what the archive asks for, so the caller must have checked the length against
    // kMaksTitel or kMaksNavn first.
    QByteArray bytes(qint32 n, int kode) {
        QByteArray b(n, Qt::Uninitialized);
        laesPraecis(b.data(), n, kode);
        return b;
    }

    void naesteBind(const QByteArray& navn) {
        const QByteArray cifre = navn.mid(int(sizeof(BackupNaesteDisk)) - 1);
        bool ok = cifre.size() == 3;
        // Each character is tested because toInt alone would accept a sign, as in "+12".
        for (char ch : cifre)
            ok = ok && ch >= '0' && ch <= '9';
        const int nr = ok ? cifre.toInt() : 0;
        // A volume continues only the file just read, and only in the very next volume.
        if (!ok || nr != m_disk + 1 || !m_harFil)
            throw ArkivFejl{bfIkkeGyldigBackupfil, txt::Udfyld(txt::ArkivUgyldigtBind(), {fromAnsi(cifre)})};
        const QString bind = BackupBindNavn(m_arkiv, nr);
        // The callback is asked at least once, even when the volume is already there, and again
        // until it is found. Without a callback a missing volume is an error.
        if (m_c.OnNeedDisk) {
            do {
                if (!m_c.OnNeedDisk(nr)) {
                    m_c.m_fortsaet = false;
                    return;
                }
            } while (!QFileInfo::exists(bind));
        } else if (!QFileInfo::exists(bind)) {
            throw ArkivFejl{bfKanIkkeLaeseBackupfil, txt::Udfyld(txt::ArkivBindMangler(), {bind})};
        }
        aabn(bind);
        // Set only when the volume is open, so the next continuation must name nr + 1.
        m_disk = nr;
        laesKoersel();
    }

    // Prepares the entry just read. It leaves m_ud open when the file is to be restored and at -1
    // when its data is to be passed over.
    void nyFil(const QString& navn, qint32 dato, bool filliste) {
        m_harFil = true;
        m_dato = dato;
        m_gendan = false;
        m_maal.clear();
        // A listing refuses what a restore would refuse.
        QString maalnavn = filliste ? navn : BackupMaalnavn(navn);
        if (maalnavn.isEmpty())
            throw ArkivFejl{bfIkkeGyldigBackupfil, txt::Udfyld(txt::ArkivUgyldigtNavn(), {navn})};
        if (m_liste) {
            // The size starts at 0 and laesKoersel adds each chunk to it. The list shows the
            // stored name in full, not the name cut for a restore.
            m_liste->push_back(BackupIndgang{navn, dato, 0});
            return;
        }
        if (!m_skriv || filliste) return;
        const QString maal = m_mappe + maalnavn;
        const QFileInfo fi(maal);
        // exists() follows links and is false for one that points nowhere, so the link itself is
        // asked for as well.
        const bool findes = fi.exists() || fi.isSymLink();
        // Both dates are compared in the packed form. A file restored earlier and left alone then
        // has the same stamp as its entry, and equal stamps count as not newer in both of the date
        // modes.
        const quint32 deres = findes ? quint32(DosDatoTid(fi.lastModified())) : 0;
        switch (m_c.RestoreMode) {
        case TRestoreMode::rmAll:
            m_gendan = true;
            break;
        case TRestoreMode::rmNoOverwrite:
            m_gendan = !findes;
            break;
        case TRestoreMode::rmNewer:
            m_gendan = !(findes && deres >= quint32(dato));
            break;
        case TRestoreMode::rmExisting:
            m_gendan = findes;
            break;
        case TRestoreMode::rmExistingNewer:
            m_gendan = findes && deres < quint32(dato);
            break;
        }
        if (m_c.OnRestoreFile) {
            QString aendret = maalnavn;
            m_c.OnRestoreFile(aendret, dato, m_gendan);
            // A name changed by the callback goes through BackupMaalnavn again, so any folder in
            // it is dropped. The choice made from RestoreMode concerned the original name and is
            // not worked out anew.
            if (aendret != maalnavn) {
                maalnavn = BackupMaalnavn(aendret);
                if (maalnavn.isEmpty())
                    throw ArkivFejl{bfKanIkkeLaeseFil, txt::Udfyld(txt::ArkivUgyldigtNavn(), {aendret})};
            }
        }
        if (!m_gendan) return;
        m_maal = m_mappe + maalnavn;
        const QFileInfo mfi(m_maal);
        // A link, folder or device at the target is refused before the open below, which empties
        // an existing file at once.
        if (mfi.isSymLink() || (mfi.exists() && !mfi.isFile()))
            throw ArkivFejl{bfKanIkkeLaeseFil, txt::Udfyld(txt::ArkivIkkeAlmindeligFil(), {m_maal})};
        // No link is followed and no pipe waited on, whatever appears at the name meanwhile.
        m_ud = ::open(QFile::encodeName(m_maal).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (m_ud < 0)
            throw ArkivFejl{bfKanIkkeLaeseFil, m_maal + QLatin1Char(' ') + txt::ArkivKanIkkeOprettes()};
    }

    // Finishes the current file, if there is one; a second call does nothing, so LaesIndgange can
    // call it on every way out.
    void afslutFil() {
        if (!m_harFil) return;
        m_harFil = false;
        if (m_ud < 0) return;
        const int fd = m_ud;
        // Cleared before QFile takes over the descriptor, so the destructor cannot close the same
        // one a second time.
        m_ud = -1;
        if (m_c.OnFileRestored) m_c.OnFileRestored(m_maal);
        QFile f;
        if (!f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw ArkivFejl{bfKanIkkeLaeseFil, m_maal + QLatin1Char(' ') + txt::ArkivKanIkkeSkrives()};
        }
        const QDateTime dato = FraDosDatoTid(m_dato);
        // Set after the last write and after the callback, as a later write would move the time
        // again.
        if (dato.isValid()) f.setFileTime(dato, QFileDevice::FileModificationTime);
        f.close();
    }

    // Reads chunks until the zero length. Data of an entry that is neither listed nor restored is
    // skipped without unpacking and does not count in m_gjort.
    void laesKoersel() {
        char markering[4];
        laesPraecis(markering, 4, bfIkkeGyldigBackupfil);
        if (memcmp(markering, kMarkering, 4) != 0)
            throw ArkivFejl{bfIkkeGyldigBackupfil, txt::ArkivManglerMarkering()};
        const bool udpak = m_ud >= 0 || m_liste;
        for (;;) {
            const qint32 n = int32(bfIkkeGyldigBackupfil);
            if (n == 0) return;
            // The range keeps the data within m_ind and also means that the smallest qint32, which
            // has no positive counterpart, never reaches the negation below.
            if (n < -BackupStykke || n > BackupStykke) throw ArkivFejl{bfIkkeGyldigBackupfil, laengdeFejl(n)};
            const qint32 laengde = n < 0 ? -n : n;
            if (!udpak) {
                // Read past it; the end is checked when the next length is read.
                if (!m_fil.seek(m_fil.pos() + laengde) || m_fil.pos() > m_fil.size())
                    throw ArkivFejl{bfIkkeGyldigBackupfil, txt::ArkivSlutterForTidligt()};
                continue;
            }
            laesPraecis(m_ind, laengde, bfIkkeGyldigBackupfil);
            const char* data = m_ind;
            qint64 ud = laengde;
            if (n > 0) {
                ud = udpakStykke(laengde);
                data = m_udpakket;
            }
            // The limits are tested before the chunk is written to disk. The ratio is a division,
            // since a product of size and MaksForhold could overflow: with 1000 archive bytes and
            // a ratio of 100, 100099 bytes pass and 100100 are refused.
            m_gjort += ud;
            if (m_gjort > m_graense) throw ArkivFejl{bfIkkeGyldigBackupfil, txt::ArkivForStortIndhold()};
            // The archive's real size and a fixed ceiling hold whatever the header says.
            if (m_gjort / std::max<qint64>(m_c.MaksForhold, 1) > m_arkivBytes)
                throw ArkivFejl{bfIkkeGyldigBackupfil, txt::ArkivForStortForhold()};
            if (m_gjort > m_c.UdpakLoft)
                throw ArkivFejl{bfIkkeGyldigBackupfil,
                                txt::Udfyld(txt::ArkivOverLoftet(), {FormatByteSize(m_c.UdpakLoft, false)})};
            // A listing unpacks each chunk just to learn its size, so a damaged chunk makes it
            // fail as a restore would.
            if (m_liste) {
                m_liste->back().stoerrelse += ud;
                continue;
            }
            // write may take only part of the data: if 600 of 1000 bytes are taken, the next round
            // sends the remaining 400. A signal that interrupts it is no error.
            for (qint64 skrevet = 0; skrevet < ud;) {
                const ssize_t r = ::write(m_ud, data + skrevet, size_t(ud - skrevet));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0)
                    throw ArkivFejl{bfKanIkkeLaeseFil,
                                    m_maal + QLatin1Char(' ') + txt::ArkivKanIkkeSkrives()};
                skrevet += r;
            }
            if (!m_c.fremskridt(m_maal, m_gjort, m_total)) {
                // The rest of the run stays unread. That does no harm, as LaesIndgange tests
                // m_fortsaet before it reads another length.
                m_c.m_fortsaet = false;
                return;
            }
        }
    }

    // Unpacks one chunk from m_ind into m_udpakket and returns its size. The stream must end
    // within BackupStykke bytes and use up all its input; a chunk that would unpack to more, is
    // cut short or has bytes left over is refused.
    qint64 udpakStykke(qint32 laengde) {
        z_stream zs{};
        m_pulje.saetPaa(zs);
        if (inflateInit(&zs) != Z_OK)
            throw ArkivFejl{bfKomprimeringsfejl,
                            txt::Udfyld(txt::ArkivZlibFejl(), {QString::number(Z_STREAM_ERROR)})};
        zs.next_in = reinterpret_cast<Bytef*>(m_ind);
        zs.avail_in = uInt(laengde);
        zs.next_out = reinterpret_cast<Bytef*>(m_udpakket);
        zs.avail_out = BackupStykke;
        const int r = inflate(&zs, Z_FINISH);
        const qint64 ud = BackupStykke - zs.avail_out;
        const bool helt = r == Z_STREAM_END && zs.avail_in == 0;
        inflateEnd(&zs);
        if (!helt) throw ArkivFejl{bfKomprimeringsfejl, txt::ArkivKanIkkeUdpakkes()};
        return ud;
    }

    TBackupFile& m_c;
    QString m_arkiv;
    QString m_mappe;
    bool m_skriv;
    std::vector<BackupIndgang>* m_liste;
    QFile m_fil;
    QString m_bindNavn;
    int m_disk = 1;
    qint64 m_total = 0;
    // The most bytes that may be unpacked, set by LaesHoved from the header.
    qint64 m_graense = 0;
    qint64 m_gjort = 0;
    qint64 m_arkivBytes = 0; // the sizes of the volumes opened so far
    // True from nyFil until afslutFil; a continuation volume is accepted only meanwhile.
    bool m_harFil = false;
    bool m_gendan = false;
    qint32 m_dato = 0;
    QString m_maal;
    // The descriptor of the file being restored, or -1; in BackupSkriver the same name is a
    // buffer.
    int m_ud = -1;
    ZlibPulje m_pulje;
    char m_ind[BackupStykke];
    char m_udpakket[BackupStykke];
};

// ---- The component ------------------------------------------------------------------------------

void TBackupFile::nulstil() {
    m_fortsaet = true;
    m_afbrudt = false;
    m_fejlkode = bfIngen;
    m_fejltekst.clear();
}

// Only stores the fault and stops the work. Backup and laes call OnError themselves, once the
// writer or reader is gone.
void TBackupFile::fejl(int kode, const QString& fil, const QString& detalje) {
    m_fejlkode = kode;
    m_fortsaet = false;
    m_fejltekst = txt::Udfyld(txt::BackupFejlMedFil(), {BackupFejltekst(kode), fil, detalje});
}

// Returns whether to go on. A stop asked for earlier stays in force, whatever the callback answers
// now.
bool TBackupFile::fremskridt(const QString& fil, qint64 gjort, qint64 total) {
    if (!OnProgress) return m_fortsaet;
    if (!OnProgress(fil, procentAf(gjort, total))) m_fortsaet = false;
    return m_fortsaet;
}

// Expands the patterns into absolute paths, each once and in the order first met, so overlapping
// patterns do no harm. The archive itself is left out, or it would be packed into itself. Paths
// that differ only in the case of A to Z count as the same file.
QStringList TBackupFile::CollectBackupFiles(const QStringList& filangivelser, const QString& arkiv) {
    QStringList ud;
    QSet<QString> set;
    const QString arkivNoegle = smaaBogstaver(QFileInfo(arkiv).absoluteFilePath());
    // A std::function, because the lambda calls itself for sub-folders.
    const std::function<void(const QString&)> saml = [&](const QString& angivelse) {
        QString moenster = angivelse.trimmed();
        bool underMapper = false;
        // " /s" at the end takes the sub-folders too (a path itself may hold "/s").
        if (moenster.endsWith(QLatin1String(" /s"), Qt::CaseInsensitive)) {
            underMapper = true;
            moenster = moenster.chopped(3).trimmed();
        }
        const QFileInfo fi(moenster);
        const QString mappe = fi.absolutePath();
        QString maske = fi.fileName();
        // "*.*" is taken to mean every file, but as a Qt wildcard it would miss names without a
        // dot.
        if (maske == QLatin1String("*.*")) maske = QStringLiteral("*");
        if (underMapper) {
            // Sub-folders come before the folder's own files. Links are left out, so a link back
            // to a parent cannot make the search run for ever.
            const QFileInfoList undermapper = QDir(mappe).entryInfoList(
                QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
            for (const QFileInfo& u : undermapper)
                saml(u.absoluteFilePath() + QLatin1Char('/') + fi.fileName() + QStringLiteral(" /s"));
        }
        const QFileInfoList filer = QDir(mappe).entryInfoList(
            {maske}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& f : filer) {
            const QString sti = f.absoluteFilePath();
            const QString noegle = smaaBogstaver(sti);
            if (noegle == arkivNoegle || set.contains(noegle)) continue;
            set.insert(noegle);
            ud << sti;
        }
    };
    for (const QString& s : filangivelser)
        saml(s);
    return ud;
}

bool TBackupFile::Backup(const QStringList& filangivelser, const QString& arkiv) {
    nulstil();
    m_optaget = true;
    const QStringList filer = CollectBackupFiles(filangivelser, arkiv);
    // A callback that already says no here clears m_fortsaet; Koer then packs no data and returns
    // false.
    fremskridt(QString(), 0, 1);
    QByteArray filliste;
    if (SaveFileID) {
        QStringList linjer;
        for (const QString& f : filer) {
            const QFileInfo fi(f);
            if (!fi.exists()) continue;
            // One line per file: path, tab, packed date, "=" and size, ended by CR LF.
            linjer << f + QLatin1Char('\t') + QString::number(DosDatoTid(fi.lastModified())) +
                          QLatin1Char('=') + QString::number(fi.size());
        }
        filliste = toAnsi(linjer.join(QStringLiteral("\r\n")) +
                          (linjer.isEmpty() ? QString() : QStringLiteral("\r\n")));
    }
    bool ok = false;
    {
        // The inner block destroys the writer, and with it any temporary volumes left over, before
        // the callbacks below are called.
        BackupSkriver skriver(*this, arkiv);
        ok = skriver.Koer(filer, SaveFileID ? &filliste : nullptr);
    }
    if (!ok && m_fejlkode == bfIngen) m_afbrudt = true;
    // Reset so that the closing report starts from a clear state; ok is already settled, so its
    // answer changes nothing.
    m_fortsaet = true;
    fremskridt(QString(), 1, 1);
    if (m_fejlkode != bfIngen && OnError) OnError(m_fejlkode, m_fejltekst);
    m_optaget = false;
    return ok;
}

// The common path of Restore, Indhold and LaesTitel. With skriv the target folder is made first,
// and a fault there is stored by fejl so that the archive is not opened at all.
bool TBackupFile::laes(const QString& arkiv, const QString& mappe, bool skriv,
                       std::vector<BackupIndgang>* liste, QString* titel, bool kunHoved) {
    nulstil();
    m_optaget = true;
    QString maalmappe = mappe;
    if (skriv) {
        if (maalmappe.isEmpty()) {
            fejl(bfKanIkkeLaeseFil, arkiv, txt::ArkivIngenMappe());
        } else {
            if (!maalmappe.endsWith(QLatin1Char('/'))) maalmappe += QLatin1Char('/');
            if (!QDir().mkpath(maalmappe) || !QFileInfo(maalmappe).isDir())
                fejl(bfKanIkkeLaeseFil, maalmappe, txt::ArkivKanIkkeOprettes());
        }
    }
    if (m_fejlkode == bfIngen) {
        try {
            BackupLaeser laeser(*this, arkiv, maalmappe, skriv, liste);
            const QString t = laeser.LaesHoved();
            // Handed over before the entries are read, so the caller has the title even when they
            // fail.
            if (titel) *titel = t;
            if (!kunHoved) laeser.LaesIndgange();
        } catch (const ArkivFejl& e) {
            fejl(e.kode, arkiv, e.detalje);
        }
    }
    // A cancel returns false but leaves m_fejlkode at bfIngen, so OnError is not called for it.
    const bool ok = m_fejlkode == bfIngen && !m_afbrudt;
    m_fortsaet = true;
    if (skriv) fremskridt(QString(), 1, 1);
    if (m_fejlkode != bfIngen && OnError) OnError(m_fejlkode, m_fejltekst);
    m_optaget = false;
    return ok;
}

bool TBackupFile::Restore(const QString& arkiv, const QString& mappe) {
    return laes(arkiv, mappe, true, nullptr, nullptr, false);
}

std::vector<BackupIndgang> TBackupFile::Indhold(const QString& arkiv) {
    std::vector<BackupIndgang> liste;
    // A list cut short by a fault or a cancel is dropped, so the caller never gets half of one. An
    // empty result can therefore mean a failure as well as an archive without entries.
    if (!laes(arkiv, QString(), false, &liste, nullptr, false)) liste.clear();
    return liste;
}

QString TBackupFile::LaesTitel(const QString& arkiv) {
    QString titel;
    // Stops after the header, so no entry is checked. A failure gives an empty title, just as an
    // archive without a title does.
    laes(arkiv, QString(), false, nullptr, &titel, true);
    return titel;
}

} // namespace kvist
