#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// Telling a damaged set file from one the program wrote. Two kinds of sign:
// - the file's own contents: bytes no text holds, a last line without its line end, a line far
//   longer than any the program writes, a line its reader cannot take;
// - a record of the file as the program last wrote it (its size and its file number), kept as a
//   key of "status.dat" ("Filkontrol_<name>"). Every write of the program keeps the record in step
//   (a file about to be written shorter has its record lowered first, so no crash between the two
//   writes leaves a record larger than the file), and status.dat travels with the set's files
//   through a backup and its restore. So a file now shorter than its record was cut or emptied,
//   in place or as a cut copy moved over it; a file that grew is never taken for damaged.

namespace kvist {

// The status key of a file's record.
QString FilkontrolNoegle(const QString& navn);
// The record of a file as it stands now ("<size>;<file number>;<made>"); empty when it does not exist.
QString FilkontrolVaerdi(const QString& sti);
// Before files of the set folder are written anew with the sizes given (name, new size): each
// record larger than its new size is lowered to it, in one write of status.dat. Throws FileError.
void ForberedSkrivning(const QString& mappe, const std::vector<std::pair<QString, qint64>>& nye);
// Keeps the records of the files navne of the set folder in its status.dat (after the program
// wrote them), in one write and only when one changed. A set folder without status.dat gets none.
// Throws FileError.
void NoterSkrevneFiler(const QString& mappe, const QStringList& navne);
// What the record says is wrong with the file navn of the folder (Danish), empty when it has no
// record or the file is at least as long as recorded. status is
// status.dat's Name=Value lines when the caller has them read; otherwise they are read here.
QString FilkontrolFejl(const QString& mappe, const QString& navn, const QStringList* status = nullptr);
// True when the record says the program's last write of the file navn left it empty (as a chart
// import that keeps no VAT account leaves "moms.dat"); status as for FilkontrolFejl.
bool FilkontrolSkrevTom(const QString& mappe, const QString& navn, const QStringList* status = nullptr);

// What a check of a file found: the first few findings named, all of them counted.
struct TFundliste {
    static constexpr int kVistHoejst = 5;
    QStringList hvad; // at most kVistHoejst
    int antal = 0;
    void tilfoej(const QString& fund);
    // The findings as one text: the first few, then "og N flere".
    QString tekst() const;
};

// A text file of the set checked line by line.
struct TTekstfilTjek {
    QString sti;
    bool findes = false;
    QByteArray bytes;        // the file as read
    QStringList sundeLinjer; // the lines that passed, in file order
    TFundliste fund;         // what is wrong, one finding each
    bool skadet() const { return fund.antal > 0; }
    QString tekst() const { return fund.tekst(); }
    void tilfoej(const QString& hvad) { fund.tilfoej(hvad); }
};

// Reads the file navn of the folder (at most the readers' size cap) and checks it: a line holding
// a byte no text holds (ErIkkeTekstbyte; a whole line whose first field holds none and that
// linjeFejl takes with each such byte made a "?" is among the sound lines so), a line longer than maksLinje characters, a last line without
// its line end, and a non-empty line linjeFejl refuses (it gives what is wrong, empty when the line
// is sound) are findings; so is what FilkontrolFejl says. Empty lines are left out. A file
// that does not exist is no finding (findes false) unless its record says it was there; one that
// cannot be read (no regular file, beyond the size cap) is left to the reader that names it.
TTekstfilTjek TjekTekstfil(const QString& mappe, const QString& navn, qsizetype maksLinje,
                           const std::function<QString(const QString& linje)>& linjeFejl,
                           const QStringList* status = nullptr);

} // namespace kvist
