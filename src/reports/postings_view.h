#pragma once

// The engine of the postings window: which records a view reads, their totals, the order of the
// rows, the cells as shown, the caption and the period steps. Nothing here shows anything.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ledger/posting_files.h"

namespace kvist {

// The six views of the window.
enum class TPosterVisning : quint8 {
    Simulering = 0,      // the open journal posted in memory
    Periode = 1,         // every posting of a period, in every year folder
    Soegning = 2,        // the postings whose text holds a search text
    Sammenhaengende = 3, // the postings of one transaction
    Sag = 4,             // the postings of one case, in the open set
    DebKred = 5,         // the debtor and creditor postings of the open set
};

// The columns of the list.
enum TPosterKolonne : int {
    pkDato = 0, pkBilag, pkTekst, pkKonto, pkKontonavn, pkMoms, pkDebet, pkKredit, pkNr, pkId, pkSag,
    pkAntal
};

// What one load reads.
struct TPosterUdvalg {
    TPosterVisning Visning = TPosterVisning::Periode;
    QString Mappe;         // the open set's folder
    QStringList AarMapper; // every year folder, the open set's first
    double Fra = 0, Til = 0;
    QString SoegeTekst;
    quint16 Id = AlleId;
    qint32 Sag = AlleSager;
    bool KunDrift = true; // case view: the Drift accounts only
};

// The rows a load gives, with the sum of the amounts above 0 and of the others (zero or below), and
// the rows' order by date as SorterOrden gives it ascending (indices into Poster).
struct TPosterIndhold {
    TPosteringsListe Poster;
    qint64 SumDebet = 0;
    qint64 SumKredit = 0;
    std::vector<quint32> Orden;
};

// Reads the records of a view (not the simulation, whose rows are given): the views of a period,
// a search and a transaction read every year folder in its order, the case view the open set's
// Drift accounts (and Status ones unless KunDrift), the debtor/creditor view "debkredposter.dat".
// Each posting file is read once, block by block, and the date order is gathered on the way. A
// missing file gives no rows. Throws FileError.
TPosterIndhold IndlaesPosterForVisning(const TPosterUdvalg& udvalg);
// The same, reusing the memory of an earlier content (a view loaded again), which is emptied.
TPosterIndhold IndlaesPosterForVisning(const TPosterUdvalg& udvalg, TPosterIndhold&& genbrug);

// The rows of a view as the window holds them: each row refers to its record in its posting file
// (the file and the record's place in it, as the load found them), and is decoded from the file
// only when it is asked for; rows given in memory (the simulation's) are held as given. A record
// whose file has since lost it reads as an empty row where a row is drawn, and as a FileError
// where rows are fetched for work.
class TPosterRaekker {
public:
    TPosterRaekker();
    explicit TPosterRaekker(TPosteringsListe egne);
    TPosterRaekker(TPosterRaekker&&) noexcept;
    TPosterRaekker& operator=(TPosterRaekker&&) noexcept;
    TPosterRaekker(const TPosterRaekker&) = delete;
    TPosterRaekker& operator=(const TPosterRaekker&) = delete;
    ~TPosterRaekker();

    size_t size() const { return m_iHukommelse ? m_egne.size() : m_ref.size(); }
    bool empty() const { return size() == 0; }
    // Row i (the row read last is kept, as a view asks for one cell after the other).
    TPostering operator[](size_t i) const;
    // The rows valgte (indices), in that order: each file read once, in runs of records. Throws
    // FileError when a record can no longer be read.
    TPosteringsListe Hent(const std::vector<quint32>& valgte) const;
    // Every row in row order, given one by one to fn with its index. Throws FileError as Hent.
    void ForHver(const std::function<void(size_t raekke, const TPostering& post)>& fn) const;
    // Row i has been put on case sag (its record changed in its file).
    void SaetSag(size_t i, qint32 sag);

private:
    friend struct TPosterRaekkeLaeser;
    struct Fil {
        QString navn;
        quint64 start = 0; // the first record's number among all the files' records
        quint64 antal = 0; // the records the file held when it was read
    };
    struct Aabne;
    struct Blok;
    size_t filAf(quint32 ref) const;
    int aaben(size_t fil) const;
    // The bytes of record ref through the block b holds, read anew when it does not hold it.
    const char* post(Blok& b, quint32 ref) const;
    TPostering afkod(size_t raekke, const char* post) const;

    std::vector<Fil> m_filer;
    std::vector<quint32> m_ref; // per row: its file's start plus the record's place in the file
    TPosteringsListe m_egne;
    bool m_iHukommelse = false;
    std::unordered_map<size_t, qint32> m_sag;
    mutable std::unique_ptr<Aabne> m_aabne;
};

// The rows of a view as the window loads them, with their sums and their date order (as
// TPosterIndhold holds them).
struct TPosterRaekkeIndhold {
    TPosterRaekker Poster;
    qint64 SumDebet = 0;
    qint64 SumKredit = 0;
    std::vector<quint32> Orden;
};

// The window's load of a view (not the simulation): the same records, sums and order as
// IndlaesPosterForVisning, with rows that refer to the files' records instead of copies of them.
// Each file is read once, block by block. Throws FileError.
TPosterRaekkeIndhold IndlaesPosterRaekker(const TPosterUdvalg& udvalg);

// The sums of a list of records (the simulation's rows).
void SummerPoster(const TPosteringsListe& poster, qint64& debet, qint64& kredit);

// The order of the rows by a column (indices into poster): equal rows (and every row by the serial
// column) by serial; the descending flag reverses the whole result. navn gives the name column's
// text of a row.
std::vector<quint32> SorterOrden(const TPosteringsListe& poster, int kolonne, bool faldende,
                                 const std::function<QString(const TPostering&)>& navn);
// The same over the window's rows.
std::vector<quint32> SorterOrden(const TPosterRaekker& poster, int kolonne, bool faldende,
                                 const std::function<QString(const TPostering&)>& navn);
// Orders the rows by a column: equal rows (and every row by the serial column) by serial; the
// descending flag reverses the whole result. navn gives the name column's text of a row.
void SorterPoster(TPosteringsListe& poster, int kolonne, bool faldende,
                  const std::function<QString(const TPostering&)>& navn);

// A cell as the list shows it; navn gives the name column.
QString PosterCelle(const TPostering& p, int kolonne, const QString& navn);
// The column captions and which of them are right-aligned.
QStringList PosterKolonnetitler();
bool PosterKolonneHoejre(int kolonne);

// The caption of the window.
QString PosterTitel(TPosterVisning visning, double fra, double til, const QString& soegeTekst, double dato,
                    quint16 id, const QString& sagNavn);

// The status panels 0 to 3: count, debit, credit (without its sign), balance.
QStringList PosterStatustekster(int antal, qint64 debet, qint64 kredit);
// The selection panel: the count selected, their debit and credit.
QString PosterMarkeringstekst(int antal, qint64 debet, qint64 kredit);

// What putting rows on a case did: the movements of the case totals, in the order they are to be
// added, the rows changed, and the rows that have no record in the open set (read from another
// year's folder), which are left as they are.
struct TSagsflytning {
    qint32 Sag = 0;
    bool Tilbagefoer = false;
    qint64 Beloeb = 0;
};
struct TSagsaendring {
    std::vector<TSagsflytning> Bevaegelser;
    int Aendrede = 0;
    int IkkeFundet = 0;
};

// Puts the rows valgte (indices into poster, in list order) on case sag, 0 taking them off their
// case: rows already on that case are skipped; each other row's record in the open set's posting
// file gets the case in place (SaetSagPaaPosteringer) and the row follows. Only Drift accounts move
// case totals: a row taken off a case takes its amount off the old case, and the rows put on a case
// add the sum of their amounts above 0 and of the others, each when not 0. Throws KvistError.
TSagsaendring SaetSagPaaRaekker(const QString& mappe, TPosteringsListe& poster, const QList<int>& valgte, qint32 sag);

// The period steps. A period is (from, to), both days counted.
using TPeriode = std::pair<double, double>;
// One month back: from the month of (to minus the days of to's month).
TPeriode EnMaanedTilbage(double til);
// One month on: the month of (from plus the days of from's month).
TPeriode EnMaanedFrem(double fra);
// Month 1..12 of the latest year whose first day of that month is on or before slut.
TPeriode MaanedIAar(int maaned, double slut);
// The first period of the views of a month (period, debtor/creditor): the month of the last posting
// date when today is on or after the set's start (today's month when that date is 0 or invalid),
// before the start the start's month.
TPeriode StartMaaned(double idag, double start, double sidstePostDato);

} // namespace kvist
