#pragma once

#include "ledger/posting_record.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kvist {

class TSamletSkrivning;

class BeskedSvarer;

// ---- Record lists and whole posting files -------------------------------------------------------

// Appends a copy of the posting; gives its index.
int KopierPosteringTilListe(const TPostering& postering, TPosteringsListe& liste);
// Empties the list and releases its storage.
void FrigivPosteringer(TPosteringsListe& liste);
// Creates or replaces the file with the list's postings in list order. Throws FileError.
void SkrivPosteringsfil(const TPosteringsListe& liste, const QString& filnavn);
// The number of 96-byte records of a posting file (file size / 96); 0 when it does not exist.
qint64 AntalPosteringer(const QString& filnavn);
// Sort order of posting lists: by date, then by serial number (unsigned), ascending.
int SammenlignPosteringer(const TPostering& a, const TPostering& b);

// ---- Posting files of a set folder ---------------------------------------------------------------

// The file of an account: "<folder><number>.dat" for 1..99999; "debkredposter.dat" above 99999.
// The folder is the set folder; a missing trailing separator is added.
QString PosteringsfilNavn(qint64 konto, const QString& mappe);

// Appends one record to the file of posting.Konto: the file is opened (created when missing), the
// record written after its last whole record, flushed and closed again. On any input/output error
// the Danish message is shown through svarer (and given in *fejl) and the result is false; records
// already in the file stay.
bool TilfoejPostering(const TPostering& postering, const QString& mappe, BeskedSvarer& svarer,
                      QString* fejl = nullptr);
// Appends the records of a run: every file is opened once, its records written after its last
// whole record in one piece, flushed and closed, each step checked. Files are written in the order
// their first record has in the list. The hook (below) is asked for each record in list order; a
// refusal ends the batch before that record. On the first failure the message is shown through
// svarer (and given in *fejl), the file that failed is cut back to its size before, and the
// writing stops. Gives the indices of the records that reached their files, in list order; all of
// them when the result equals the list's size. With samlet, every file written is noted there
// while still open, for the step's sync.
std::vector<size_t> TilfoejPosteringer(const TPosteringsListe& poster, const QString& mappe, BeskedSvarer& svarer,
                                       QString* fejl = nullptr, TSamletSkrivning* samlet = nullptr);
// The message shown when a posting cannot be written, and its title: the posting and its account,
// then the file that could not be written and the system's cause (errno fejlnr) in Danish.
QString TilfoejPosteringFejltekst(const TPostering& postering, const QString& filnavn = QString(), int fejlnr = 0);
inline constexpr const char* TilfoejPosteringFejltitel = "Fejl under skrivning til fil";
// A test seam in the append path: when set, it is asked before every append, and false makes that
// append fail as an input/output error would (nothing written, the message shown). Gives the one
// installed before; an empty function removes it.
using TilfoejPosteringKrog = std::function<bool(const TPostering& postering)>;
TilfoejPosteringKrog SaetTilfoejPosteringKrog(TilfoejPosteringKrog krog);

// Filters of a read. A record is kept only when every filter passes, tested in this order:
// fraDato <= Dato; Dato < tilDato + 1; Nr > efterNr (unsigned); Id; Sag; text (case ignored).
struct TPosteringsFilter {
    double fraDato = 0;
    double tilDato = 0;
    quint32 efterNr = 0;
    quint16 id = AlleId;
    qint32 sag = AlleSager; // -1 any, -2 any non-zero, else exactly this case
    QString tekst;          // empty: any text
};

// Appends every record of the file that passes the filter to the list and adds its Beloeb to the
// debit sum (above 0) or else the credit sum. Returns the number of records added; a missing file
// gives 0 and leaves list and sums untouched. Throws FileError when the file cannot be read or is
// not a whole number of records (the list is then as it was before the call).
int LaesPosteringsfil(const QString& filnavn, TPosteringsListe& liste, const TPosteringsFilter& filter,
                      qint64& debet, qint64& kredit);
// As LaesPosteringsfil, into room for plads records from ud on (records whose bytes the caller
// leaves as they are until then): gives the number of records written there, 0 for a missing
// file, or -1 when the file holds more than plads records (nothing is then read). Throws FileError
// (what was written to ud is then of no use).
qint64 LaesPosteringsfilInd(const QString& filnavn, TPostering* ud, size_t plads, const TPosteringsFilter& filter,
                            qint64& debet, qint64& kredit);

// Reads the file block by block without keeping its records: each block's bytes go to hverBlok with
// the place in the file of its first record and the places in the block of the records that pass
// the filter, whose Beloeb are added to the sums as LaesPosteringsfil adds them. Gives the number of
// records the file held, 0 for a missing file. Throws FileError as LaesPosteringsfil does.
using TPostBlok = std::function<void(const char* blok, qint64 foerste, const quint16* behold, int antal)>;
qint64 FiltrerPosteringsfil(const QString& filnavn, const TPosteringsFilter& filter, qint64& debet, qint64& kredit,
                            const TPostBlok& hverBlok);

// The FileError of a sum of amounts that leaves 64 bits at record post (from 1) of the file, as
// the readers above raise it.
[[noreturn]] void PosteringsfilOverloeb(const QString& filnavn, qint64 post);

// Account types as bits: chosen for LaesPosteringer (ledger/balances.h), and allowed in an account picker.
enum KontotypeValg : unsigned { ktDrift = 1u << 0, ktStatus = 1u << 1, ktSum = 1u << 2, ktTekst = 1u << 3 };


// Sum of Beloeb of the account's records dated before the day after the date (the whole day counts),
// with case -1 for every record or exactly that Sag; the sum of their Moms goes to *moms.
// A missing file gives 0.
qint64 KontoSaldoTilDato(const QString& mappe, qint64 konto, double dato, qint32 sag, qint64* moms);
qint64 KontoSaldo(const QString& mappe, qint64 konto, double dato);
qint64 KontoSaldoForSag(const QString& mappe, qint64 konto, double dato, qint32 sag);

// Two balances of one account from one pass over its file: to the end of date1 and of date2.
struct TToSaldi {
    qint64 saldo1 = 0;
    qint64 saldo2 = 0;
};
TToSaldi KontoSaldiForSag(const QString& mappe, qint64 konto, double dato1, double dato2, qint32 sag);
// The same over a posting file's whole bytes in memory (its whole records; filnavn names it in
// the message of a sum that leaves 64 bits), for a file a step is about to write.
TToSaldi KontoSaldiForSag(const QByteArray& fil, const QString& filnavn, double dato1, double dato2,
                          qint32 sag);

// The number of records of the account's file.
qint64 AntalPosteringerPaaKonto(const QString& mappe, qint64 konto);
// True when any record of the file has Konto equal to the number (compared as unsigned, since
// debtor and creditor numbers above 2^31 are kept by their bit pattern). False for a missing file.
bool NummerHarPosteringer(const QString& filnavn, qint64 nummer);

// Streams the records of a posting file block by block and calls fn for each (file order).
// fn returns false to stop. A missing file calls nothing. Throws FileError as LaesPosteringsfil.
void GennemloebPosteringsfil(const QString& filnavn, const std::function<bool(const char* post)>& fn);
// The same a block at a time: fn gets the first of antal records that lie one after the other.
void GennemloebPosteringsblokke(const QString& filnavn, const std::function<bool(const char* poster, int antal)>& fn);

// A posting file opened once for reading runs of its records by their place, from several threads
// at once if need be. Opening checks the file as GennemloebPosteringsblokke does (FileError when it
// cannot be opened or is not a whole number of records); a missing file has no records. The number
// of records is fixed when the file is opened: records appended later are not read.
class TPosteringsfilDele {
public:
    explicit TPosteringsfilDele(const QString& filnavn);
    ~TPosteringsfilDele();
    TPosteringsfilDele(const TPosteringsfilDele&) = delete;
    TPosteringsfilDele& operator=(const TPosteringsfilDele&) = delete;

    qint64 Antal() const;
    // Calls fn on the records fra..til-1 block by block, in file order, as GennemloebPosteringsblokke
    // does; fn returns false to stop. Throws FileError (the file's read message) when they cannot all
    // be read, as when the file got shorter since it was opened.
    void Gennemloeb(qint64 fra, qint64 til, const std::function<bool(const char* poster, int antal)>& fn) const;
    // Reads the records fra..fra+antal-1, which must lie within Antal(), into ud (room for antal
    // records). Throws FileError as Gennemloeb.
    void Laes(qint64 fra, int antal, char* ud) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace kvist
