#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The program's own backup archive: a list of files packed into one file (or several volumes
// x.bck, x.002, x.003 ...), each file cut into pieces of at most 16,384 bytes, each piece one
// complete zlib stream or, when it does not shrink, stored raw.
//
// Layout (all integers 32-bit signed little-endian, texts Windows-1252 preceded by their length):
//   header  title length, title, total bytes (progress only), file count
//   entry   name length (> 0), name, packed DOS date and time, data runs
//   run     "EC2\0", chunks (length n then |n| bytes: n > 0 a zlib stream, n < 0 raw), 0
//   end     0
// A volume that fills up ends its file's run early and is closed by the entry "NEXT:DISKnnn"; the
// next volume starts directly with the run that continues the file.
//
// Archives travel by e-mail, so the reader trusts nothing in them: a stored name only ever gives a
// file name inside the target folder, lengths and unpacked sizes are capped, and every fault ends
// the run with a Danish message naming the archive.

namespace kvist {

enum class TCompressionLevel { clFastest, clNoComp, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

// The error codes of the archive component; their texts are BackupFejltekst(code).
enum BackupFejlkode : int {
    bfIngen = 0,
    bfKanIkkeLaeseFil = 1,
    bfOverskrivning = 2,
    bfKanIkkeLaeseBackupfil = 3,
    bfKanIkkeSkriveBackupfil = 4,
    bfIkkeGyldigBackupfil = 5,
    bfKomprimeringsfejl = 6,
    bfFilIdFejl = 7,
};
QString BackupFejltekst(int kode);

// The largest piece of a file in one chunk, before and after packing.
inline constexpr int BackupStykke = 16384;
// The entry name of the file list and the prefix of a continuation entry.
inline constexpr char BackupFilListe[] = "FILE:LIST";
inline constexpr char BackupNaesteDisk[] = "NEXT:DISK";

// The packed DOS date and time of a local date-time (date in the high word), and back. Years
// outside 1980 to 2107 are clamped; a value that is no valid date gives an invalid QDateTime.
qint32 DosDatoTid(const QDateTime& lokal);
QDateTime FraDosDatoTid(qint32 dos);

// The name of volume nr (2 to 999) of an archive: its extension replaced by three digits.
QString BackupBindNavn(const QString& arkiv, int nr);

// The file name a stored entry name restores to: its last path component, or empty when that is
// no safe file name (empty, ".", "..", a drive letter, a control character).
QString BackupMaalnavn(const QString& gemtNavn);

// One file of an archive as a listing sees it.
struct BackupIndgang {
    QString navn;    // as stored (lower case)
    qint32 dato = 0; // packed DOS date and time
    qint64 stoerrelse = 0;
};

class TBackupFile {
public:
    QString BackupTitle;
    TCompressionLevel CompressionLevel = TCompressionLevel::clFastest;
    TRestoreMode RestoreMode = TRestoreMode::rmAll;
    qint64 MaxSize = 0;      // largest volume in bytes; 0: one volume of any size
    bool SaveFileID = false; // store the file list first

    // After every chunk: the file and the percent done; false stops the run.
    std::function<bool(const QString& fil, int procent)> OnProgress;
    // Before volume nr is written or read; false stops the run. Without it a restore looks for the
    // volume beside the archive and a backup goes straight on.
    std::function<bool(int nr)> OnNeedDisk;
    // Before a file is restored: may change the target (a file name inside the target folder) and
    // the decision; dato is the stored packed date.
    std::function<void(QString& maal, qint32 dato, bool& gendan)> OnRestoreFile;
    // After a file's data is written, before its date is set.
    std::function<void(const QString& maal)> OnFileRestored;
    // An error: its code and the whole Danish message (the code's text, the file, what is wrong).
    std::function<void(int kode, const QString& tekst)> OnError;

    // Packs the files that filangivelser names (each a file, or a folder with a pattern such as
    // "/data/3/*.*", with " /s" for its sub-folders too) into the archive. The volumes are written
    // under temporary names and take their own names only when the end mark is written; a failed
    // or stopped backup leaves nothing behind and never touches an archive of the same name.
    // True when the archive is complete.
    bool Backup(const QStringList& filangivelser, const QString& arkiv);

    // Unpacks the archive into the folder (created when missing), each file under its stored
    // name's last component. True when no error was set and the run was not stopped. A failure
    // may leave files restored so far: restore into a folder of its own and move it in place.
    bool Restore(const QString& arkiv, const QString& mappe);

    // Reads the whole archive through, unpacking every chunk without writing anything, and lists
    // its files. Empty with Fejlkode() set when the archive is damaged.
    std::vector<BackupIndgang> Indhold(const QString& arkiv);

    // The title of an archive's header; empty with Fejlkode() set when it cannot be read.
    QString LaesTitel(const QString& arkiv);

    // The files that filangivelser names, in order, each once, the archive itself left out.
    static QStringList CollectBackupFiles(const QStringList& filangivelser, const QString& arkiv);

    void Abort() { m_fortsaet = false; }
    int Fejlkode() const { return m_fejlkode; }
    // The last error's whole message, empty when none.
    const QString& Fejlmeddelelse() const { return m_fejltekst; }
    // True when the last run was stopped by OnProgress, OnNeedDisk or Abort.
    bool Afbrudt() const { return m_afbrudt; }
    bool Optaget() const { return m_optaget; }

    // A restore stops once it has unpacked this many bytes more than the archive's header declares
    // (a file may grow a little while it is being backed up).
    qint64 TilladtOverskud = 64LL * 1024 * 1024;
    // Whatever the header declares (it may say "unknown" or lie), a restore stops once it has
    // unpacked more than MaksForhold times the bytes of the volumes read so far, or more than
    // UdpakLoft in all. Our own writer packs a piece of zeros, the best it ever does, to about 1/165,
    // and refuses to pack more than UdpakLoft; the header it writes declares at least what the
    // archive holds, even of a file that grew while it was packed.
    qint64 MaksForhold = 200;
    qint64 UdpakLoft = 16LL * 1024 * 1024 * 1024;

private:
    friend class BackupLaeser;
    friend class BackupSkriver;
    void nulstil();
    void fejl(int kode, const QString& fil, const QString& detalje);
    bool fremskridt(const QString& fil, qint64 gjort, qint64 total);
    bool laes(const QString& arkiv, const QString& mappe, bool skriv, std::vector<BackupIndgang>* liste,
              QString* titel, bool kunHoved);

    bool m_fortsaet = true;
    bool m_afbrudt = false;
    bool m_optaget = false;
    int m_fejlkode = bfIngen;
    QString m_fejltekst;
};

} // namespace kvist
