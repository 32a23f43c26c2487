#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "foundation/file_readings.h"

// The program's own text files: Windows-1252, CR LF. Every subsystem reads and writes them through
// these routines, so each file is split into lines the same way and each fault reads the same.
// The cap on a file read whole and the files read once while a TEnLaesning lives are in
// foundation/file_readings.h, which the writers share.

namespace kvist {

// The one byte no text of the program's files holds: NUL. Every other control character can
// stand in a text an older version wrote (a vertical tab pasted into a line text), so the checks of
// the files take it; the program itself makes each a blank where it enters (UdenKontroltegn).
inline bool ErIkkeTekstbyte(char c) {
    return c == '\0';
}

// The bytes of a whole file. Only a regular file is opened (a pipe would block and a device may
// never end). Throws FileError naming the file when it does not exist, is no regular file, is
// larger than maks, or cannot be read.
QByteArray LaesFilBytes(const QString& fil, qint64 maks = MaksFilStoerrelse);

// Every non-empty line of a file, as its bytes, read by a TTekstfilLaeser (the file is never held
// whole, so it has no size cap), split as DelILinjer splits a text. Only a regular file is opened. Throws
// FileError naming the file when it does not exist, is no regular file or cannot be read.
void GennemloebLinjer(const QString& fil, const std::function<void(QByteArrayView linje)>& hverLinje);

// The lines of a text: CR LF, LF or a lone CR ends a line; a last line without an end counts, and
// a line end at the very end adds no empty line. Linear in the length of the text.
QStringList DelILinjer(QStringView tekst);

// The one splitter of a text into lines by those rules, over its bytes (C = char) or its UTF-16
// units (C = char16_t), for every reader of lines: a line at a time, where it lies in the text.
// The next CR and the next LF are each looked for once however the text ends its lines, so a
// text is gone through once.
template <class C>
class TLinjedeler {
public:
    TLinjedeler() = default;
    TLinjedeler(const C* tekst, qsizetype n) : m_t(tekst), m_n(n) {}

    // The next line (without its end) from start, n units long; false after the last.
    bool naeste(const C*& start, qsizetype& n) {
        if (m_pos >= m_n) return false;
        if (m_cr < m_pos) m_cr = find(C('\r'));
        if (m_lf < m_pos) m_lf = find(C('\n'));
        const qsizetype ende = std::min(m_cr, m_lf);
        start = m_t + m_pos;
        n = ende - m_pos;
        m_udenSlut = ende == m_n;
        // CR LF is one line end.
        m_pos = ende + (ende + 1 < m_n && m_t[ende] == C('\r') && m_t[ende + 1] == C('\n') ? 2 : 1);
        m_crSidst = !m_udenSlut && ende + 1 == m_n && m_t[ende] == C('\r');
        return true;
    }
    // The line given last ran to the end of the text without a line end.
    bool udenSlut() const { return m_udenSlut; }
    // The line given last ended at a CR that is the last unit of the text: for a text read in
    // blocks, an LF that begins the next block ends the same line.
    bool crSidst() const { return m_crSidst; }

private:
    // The first c from m_pos on; m_n when there is none.
    qsizetype find(C c) const {
        const C* p = m_t + m_pos;
        if constexpr (sizeof(C) == 1) {
            const void* f = std::memchr(p, c, size_t(m_n - m_pos));
            return f ? static_cast<const C*>(f) - m_t : m_n;
        } else {
            return std::find(p, m_t + m_n, c) - m_t;
        }
    }

    const C* m_t = nullptr;
    qsizetype m_n = 0;
    qsizetype m_pos = 0;
    qsizetype m_cr = -1, m_lf = -1; // the next CR and LF at or after the place they were looked for from
    bool m_udenSlut = false;
    bool m_crSidst = false;
};

// No cap on a file's size, for the readers that take one.
inline constexpr qint64 UdenStoerrelsesgraense = std::numeric_limits<qint64>::max();

// A regular file read a block at a time into one buffer. Only a regular file is opened. Throws
// FileError naming the file when it does not exist, is no regular file, is larger than maks (when
// opened, or as it grows while read) or cannot be read.
class TBlokLaeser {
public:
    // The blocks are read into blok, as many bytes at a time as its size (1 MB when it is empty): a
    // caller reading one file after another keeps one buffer for all of them.
    TBlokLaeser(const QString& fil, QByteArray& blok, qint64 maks = UdenStoerrelsesgraense);
    ~TBlokLaeser();
    TBlokLaeser(const TBlokLaeser&) = delete;
    TBlokLaeser& operator=(const TBlokLaeser&) = delete;

    // From now on a NUL byte (ErIkkeTekstbyte) in a block read stops the reading with a FileError
    // naming the file and the byte, found in the first block that holds one: a file of zeros (what
    // a crash can leave, or a hole of gigabytes) is told from a text without reading it all.
    void AfvisNulbytes() { m_afvisNul = true; }
    // Steps over a hole of the file where the reading stands (a sparse file's zeros, which take no
    // room on the disk): for a caller that leaves out the NUL bytes that come next, so that a hole
    // of gigabytes is not read through. Nothing where the file system tells no holes.
    void SpringHulOver();
    // The next block, valid until the next call; false after the last.
    bool Naeste(QByteArrayView& blok);
    // The file's size when it was opened.
    qint64 Stoerrelse() const { return m_stoerrelse; }

private:
    QString m_fil;
    QByteArray& m_blok;
    qint64 m_maks;
    int m_fd = -1;
    qint64 m_stoerrelse = 0;
    qint64 m_laest = 0;
    bool m_filSlut = false;
    bool m_afvisNul = false;
};

// A Windows-1252 text file read a line at a time, split as DelILinjer splits a text: memory for
// one block of the file and one line, whatever the file's size. Only a regular file is opened.
// Throws FileError naming the file when it does not exist, is no regular file or cannot be read.
class TTekstfilLaeser {
public:
    explicit TTekstfilLaeser(const QString& fil);
    // Read through the caller's block buffer (as TBlokLaeser reads it), the file refused when it is
    // larger than maks.
    TTekstfilLaeser(const QString& fil, QByteArray& blok, qint64 maks);
    TTekstfilLaeser(const TTekstfilLaeser&) = delete;
    TTekstfilLaeser& operator=(const TTekstfilLaeser&) = delete;

    // A NUL byte stops the reading (TBlokLaeser::AfvisNulbytes).
    void AfvisNulbytes() { m_blokke.AfvisNulbytes(); }
    // From now on a line that holds a NUL byte (ErIkkeTekstbyte: a block of zeros a crash left, a
    // file of them, a hole of gigabytes) is left out and counted instead of given, whatever its
    // length: its bytes are never kept, and a hole in it is stepped over unread.
    void UdeladLinjerMedNul() { m_udeladNul = true; }
    // The lines left out so far, and the numbers of the first kUdeladteNavngivet of them (the
    // file's lines counted from 1, those left out among them).
    static constexpr int kUdeladteNavngivet = 10;
    qint64 AntalUdeladte() const { return m_antalUdeladte; }
    const QList<qint64>& UdeladteLinjer() const { return m_udeladte; }
    // The next line into linje; false (linje empty) after the last.
    bool Naeste(QString& linje);
    // The same as the file's bytes, valid until the next call. A line lying whole in a block is
    // given where it lies; only one that runs over a block's end is copied.
    bool NaesteBytes(QByteArrayView& linje);
    // The line given last ended with the file and no line end (a file cut off, or written without
    // a last line end).
    bool UdenLinjeslut() const { return m_udenLinjeslut; }
    // The file's size when it was opened.
    qint64 Stoerrelse() const { return m_blokke.Stoerrelse(); }

private:
    QByteArray m_egenBlok; // the block buffer when the caller gives none
    TBlokLaeser m_blokke;
    TLinjedeler<char> m_linjer; // the lines of the block read last
    bool m_springLF = false; // the last line ended at a CR at the end of a block
    bool m_udenLinjeslut = false;
    QByteArray m_stykke;
    bool m_udeladNul = false;
    qint64 m_linjenr = 0; // the lines given or left out so far
    qint64 m_antalUdeladte = 0;
    QList<qint64> m_udeladte;
};

// A Windows-1252 text file as lines (LaesFilBytes, then DelILinjer). Throws FileError.
QStringList LaesTekstfil(const QString& fil, qint64 maks = MaksFilStoerrelse);
// The same, but a file that does not exist reads as no lines.
QStringList LaesTekstfilEllerTom(const QString& fil, qint64 maks = MaksFilStoerrelse);
// The bytes of a file, read once while a TEnLaesning of it lives (as LaesTekstfil reads its lines).
QByteArray LaesFilBytesEnGang(const QString& fil, qint64 maks = MaksFilStoerrelse);

// The Windows-1252 bytes of lines, each followed by CR LF.
QByteArray TekstfilBytes(const QStringList& linjer);
// Writes lines as a whole text file through writeFileAtomic. Throws FileError; the old file is
// then untouched.
void SkrivTekstfil(const QString& fil, const QStringList& linjer);

} // namespace kvist
