#pragma once

// The parts the posting run, its repair at opening and the journal's posting share. Only
// posting_run.cpp, posting_run_files.cpp, posting_repair.cpp and posting_journal.cpp include this;
// everyone else uses ledger/posting_engine.h and ledger/posting_journal.h.

#include "foundation/file_write_batch.h"
#include "foundation/text_file.h"
#include "ledger/archive_vat_codes.h"
#include "ledger/posting_engine.h"
#include "ledger/voucher_register.h"
#include "sets/set_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kvist::bogfoering {

inline const QString kBogfoer = QStringLiteral("Bogfør");
inline const QString kBogfoeringStandardFil = QStringLiteral("kladde.dat");

QString sti(const QString& mappe, const QString& navn);
void status(const TBogfoeringsKontekst& k, const QString& tekst);
void trin(const TBogfoeringsKontekst& k, const char* navn);
// Throws KvistError when the context lacks the set's properties or state.
void kraevRegnskab(const TBogfoeringsKontekst& k);

// ---- The run marker (posting_repair.cpp) ---------------------------------------------------------

using NoegleVaerdier = std::vector<std::pair<QString, QString>>;

struct Markoer {
    // 0 before any record is written, 1 while the records are appended, 2 once every record is in
    // its file; 3: case numbers rewritten in place (the entries of sager); 4: documents made or
    // deleted (the entries of dokumenter).
    int trin = 0;
    QString kladdefil;
    double tidspunkt = 0;
    qint64 antalFoer = 0;
    qint64 antalPoster = 0;
    double slutDato = 0;
    int serie = 1;
    std::vector<std::pair<QString, qint64>> filer; // appended to, with the size before (-1: missing)
    bool statusFandtes = false;
    QStringList statusFoer;     // status.dat before the run, line by line
    NoegleVaerdier statusEfter; // the status keys of the completed run (step 2)
    qint64 arkivNye = 0;        // bytes of the posted lines at the archive's end (step 2)
    // Not in the file: the lines the journal's voucher numbers add to the register, and the file
    // of the register they go at the end of.
    BilagsnrTilfoejelse registerNye;
    // Documents: the headers a completed run writes into their side's file, by Id (in the file),
    // and their debtor/creditor records (not in the file: appended under step 1).
    std::vector<std::pair<QString, QByteArray>> bilag;
    TPosteringsListe bilagDebKred;
    // Case numbers being put on records in place: file, record index, serial, old and new case.
    struct SagRet {
        QString fil;
        qint64 indeks = 0;
        quint32 nr = 0;
        qint32 gammel = 0;
        qint32 ny = 0;
    };
    std::vector<SagRet> sager;
    // 4: documents being made or deleted: their header file and Id; the files of their side that
    // did not exist before.
    std::vector<std::pair<QString, qint32>> dokumenter;
    QStringList nyeFiler;
    // 4: the files written whole with the documents (the items, the activities): the file, the
    // digest of its bytes before and after the step ("-": no file), whether its copy beside it
    // ("<name>.igang") holds the bytes the repair puts in place (else the file did not exist before
    // and is removed), and whether status.dat keeps its record.
    struct Erstatning {
        QString fil;
        QString foer, efter;
        bool kopi = false;
        bool kontrol = false;
    };
    std::vector<Erstatning> erstatninger;
};

// The two header files a run may write a document into.
bool bilagsfil(const QString& navn);
// The files a run appends to: posting files, the debtor/creditor file, the archive and the voucher
// register.
bool tilfoejetFil(const QString& navn);
void skrivMarkoer(const QString& mappe, const Markoer& m);
void fjernMarkoer(const QString& mappe);
// The journal's name as the user knows it ("Standard" for the default file).
QString kladdenavn(const QString& kladdefil);

// ---- The files of a run (posting_run_files.cpp) --------------------------------------------------

// The file's size, -1 when it is missing (posting_run.cpp).
qint64 filStoerrelse(const QString& fil);
// A record as a message names it (posting_run.cpp).
QString postBeskrivelse(const TPostering& p);
// Sets keys of status.dat in one read and one write (an empty value removes its key); with samlet
// the write waits for the step's sync.
void skrivStatusnoegler(const QString& mappe, const NoegleVaerdier& noegler, TSamletSkrivning* samlet = nullptr);
// Takes a file back to its size before a run: cut back, or removed when it did not exist.
void saetTilbage(const QString& fil, qint64 foer);
// Appends bytes at the end of a file (created when missing). Every write and the flush are checked;
// on a failure the file is cut back to its size before and FileError is thrown.
void tilfoejBytes(const QString& fil, const QByteArray& bytes, TSamletSkrivning* samlet = nullptr);
// The lines a run appended at the archive's end.
QStringList arkiveredeLinjer(const QString& mappe, qint64 bytes);
// The journal's file: copied to "kladde.BAK"; "kladde.dat" is deleted, a named journal emptied, so
// its posted lines cannot be posted a second time.
void toemKladdefil(const QString& mappe, const QString& kladdefil, TSamletSkrivning* samlet = nullptr);
// Writes each header into its side's file in place of the header with its Id (at the end when none
// has it); each file is read and written whole once.
void skrivBilagIFiler(const QString& mappe, const std::vector<std::pair<QString, QByteArray>>& bilag);
// An archive that does not end with a line end is first written whole as its own lines.
void gleatArkiv(const QString& fil);
// The VAT codes of the archive once the run's lines are appended to it; none when the archive
// cannot be read.
std::optional<TArkivMomskoder> momskoderEfterKoersel(const QString& mappe, const QStringList& statusFoer,
                                                     const QStringList& linjer);
// The chart's balances after a run of poster (the rules are at its definition).
std::optional<QByteArray> opdaterSaldiEfterKoersel(const QString& mappe, double slut, const TPosteringsListe& poster,
                                                   TSamletSkrivning& samlet);
// Writes each header of the run into its side's file in place of the record with its Id, then syncs.
void skrivBilagIPlads(const QString& mappe, const TBilagsTillaeg& tillaeg);
// Puts status.dat back as the marker holds it from before the run (posting_run.cpp).
void gendanStatus(const QString& mappe, const Markoer& m);

// ---- Converting and checking (posting_run.cpp) -----------------------------------------------------

// Whether status.dat's posting count is one (HentAntalPoster then takes it as it is).
bool harAntalPoster(const NavnVaerdiListe& s);
// Converts lines for a writing of records: with the debtor/creditor part on, numbered on from the
// posting count. False (its message shown) when the conversion failed.
bool konverter(const QStringList& linjer, TKonvertering& konv, quint32 startNr, TBogfoeringsKontekst& k);
// The first line whose records would take a sum of the set out of the amount range; empty when
// every sum fits.
QString overloebsbesked(const QString& mappe, const TKonvertering& konv);
// The records of a run sum to nothing; the difference when they do not.
std::optional<qint64> difference(const TKonvertering& konv);

// ---- The journal's run (posting_run.cpp) ---------------------------------------------------------

// A journal converted for its run: its lines numbered with the line Ids they are posted with, the
// records numbered on from the posting count, and status.dat as it was read for both. The same
// records are checked and then written.
struct TKladdekoersel {
    QStringList linjer;
    TKonvertering konv;
    std::optional<NavnVaerdiListe> statusNu; // none: read from the journal's own state
    int idFoer = 0;                          // the line-Id counter before the run
    int idTaeller = 0;                       // the line-Id counter after numbering the lines
    qint64 foer = 0;                         // the posting count the records are numbered from
};

// Converts the open journal and checks the records (they balance, every sum stays in range) and
// the set's files as they show without reading records. False when it refused (the message told
// through the answerer, the lines named); nothing is written.
bool ForberedKladdekoersel(TBogfoeringsKontekst& k, TKladdekoersel& koersel);
// Writes a prepared journal under the run marker and finishes the run: archive, journal emptied,
// status, register, balances, documents, control file. False when nothing was posted or the run
// could not be finished (told; the marker then finishes it at the next opening).
bool SkrivKladdekoersel(TBogfoeringsKontekst& k, TKladdekoersel& koersel);

} // namespace kvist::bogfoering
