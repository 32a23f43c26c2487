#pragma once

#include <QString>
#include <QStringList>

#include "foundation/file_lock.h"
#include "foundation/paths.h"

namespace kvist {

// The set's Name=Value files ("regnskab.dat", "status.dat"): one key per line, name "=" value,
// Windows-1252, CR LF. The whole file is read into a list, changed and written back whole; nothing
// is cached between operations. Names match without regard to letter case.
inline const QString kRegnskabFil = QStringLiteral("regnskab.dat");
inline const QString kStatusFil = QStringLiteral("status.dat");

// One Name=Value file held in memory.
class NavnVaerdiListe {
public:
    NavnVaerdiListe() = default;
    explicit NavnVaerdiListe(QStringList linjer) : m_linjer(std::move(linjer)) {}

    // Reads a file. Throws FileError (Danish) when it cannot be opened or is a symbolic link.
    static NavnVaerdiListe laes(const QString& fil);
    // Splits raw bytes as the file reader does: CR LF, LF or CR end a line.
    static NavnVaerdiListe fraBytes(const QByteArray& bytes);

    // The value of the first line whose name equals navn (letter case ignored); empty when none.
    // The value is everything after the first "=" and may itself hold "=".
    QString vaerdi(const QString& navn) const;
    // Index of that line, -1 when none.
    int indeks(const QString& navn) const;
    // Sets a value: the first line of the name is replaced (a missing name appended), an empty value
    // removes it; a later line of the name goes too, so no value no reader saw comes up later.
    void saetVaerdi(const QString& navn, const QString& vaerdi);
    // Sorts the lines as text, Danish order, letter case ignored.
    void sorter();

    const QStringList& linjer() const { return m_linjer; }
    QStringList& linjer() { return m_linjer; }

    // Every line followed by CR LF, in Windows-1252.
    QByteArray bytes() const;
    // Writes the whole file through a temporary file. Throws FileError; a symbolic link is refused
    // (its target is never written).
    void gem(const QString& fil) const;

private:
    QStringList m_linjer;
};

// The path of a set file in a folder, found whatever the letter case of its name on disk (the
// shared lookup FilIMappe; kept under this name for the journal's files).
inline QString SaetFilSti(const QString& mappe, const QString& navn) {
    return FilIMappe(mappe, navn);
}

// Writes one key into any Name=Value file. A missing file is created (empty) first. A folder that
// does not exist makes the write fail with FileError.
void SkrivVaerdi(const QString& fil, const QString& navn, const QString& vaerdi);
// Reads one key. When the file exists the result receives the value (empty when the key is
// missing) and true is returned; when it does not exist nothing is created, the result is left
// as the caller had it and false is returned. A file that exists but cannot be read throws.
bool LaesVaerdi(const QString& fil, const QString& navn, QString& resultat);

// Keys of the Name=Value files of a given set folder (with or without a trailing separator). The
// files are found whatever the letter case of their names on disk.
QString LaesRegnskabVaerdiIMappe(const QString& mappe, const QString& navn);
QString LaesStatusVaerdiIMappe(const QString& mappe, const QString& navn);
void SkrivStatusVaerdiIMappe(const QString& mappe, const QString& navn, const QString& vaerdi);
void SkrivRegnskabVaerdiIMappe(const QString& mappe, const QString& navn, const QString& vaerdi);

// A named journal's voucher series, status.dat's key "BS_" + the journal's name. A name may hold
// "=", where the Name=Value lines are split; the value, a series number, never holds one, so these
// lines are split at their last "=" instead (a name without "=" is an ordinary key). Reading gives
// the value (empty when none); writing replaces every line of the key by one (an empty value
// removes them). The file is found whatever the letter case of its name; a missing one reads as
// empty and is made by a write. Throws FileError.
QString LaesKladdeserieIMappe(const QString& mappe, const QString& kladdenavn);
void SkrivKladdeserieIMappe(const QString& mappe, const QString& kladdenavn, const QString& serie);
// The same on status.dat's lines in memory, for a step that writes the file with others.
void SaetKladdeserie(NavnVaerdiListe& status, const QString& kladdenavn, const QString& serie);
// The journal names status.dat's lines (NavnVaerdiListe::linjer) hold a series for, as spelt there.
QStringList KladdenavneMedSerie(const QStringList& statuslinjer);

// Takes the lock that says the set in mappe is open (kRegnskabsLaasfil, created when missing) into
// laas, for as long as laas holds it; the kernel lets go of it when the program dies. False, with
// the Danish message in fejl, when another program has the set open (named navn), when the
// folder cannot be written, or when the lock file is a link or no regular file.
bool LaasRegnskab(const QString& mappe, const QString& navn, FilLaas& laas, QString& fejl);
// The message for a file of a set folder that cannot be had alone (FindFilLaasFejl): held by
// another program, write-protected (the folder, when it cannot be written, else the file), a link,
// or no regular file. Empty when the folder had no such file.
QString FilLaasBesked(const MappeLaasFejl& f, const QString& mappe);

// A whole number as the status readers take it: the default when the text is empty or is not an
// integer ("12a" is not).
int TekstTilHeltal(const QString& tekst, int standard);

} // namespace kvist
