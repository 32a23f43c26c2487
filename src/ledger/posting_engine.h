#pragma once

#include <QIcon>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/faktura_rec.h"
#include "ledger/journal_to_postings.h"
#include "sets/set_state.h"

// The posting run. The journal's posting workflow over it (its checks and questions) is
// ledger/posting_journal.h.

namespace kvist {

class BeskedSvarer;
class FilLaas;
class Kontoplan;
class RegnskabsEgenskaber;
class TKladde;

// Posting ("bogføring") makes the open journal permanent: its lines become records in the posting
// files, the journal is archived in "kladder.dat", copied to "kladde.BAK" and emptied, and the set's
// status, voucher register, chart balances, documents and control file follow.
//
// A run has no transaction of its own: the records are appended to the posting files (one open
// file per posting file), the journal's lines to the end of "kladder.dat", and the journal's voucher
// numbers to the end of the voucher register ("bilagsnr.dat" when they all sort after its last
// line, otherwise the file of waiting numbers). So that a run cut short
// (a full disk, a crash, a kill) is never lost silently nor posted twice, the run keeps a marker
// file "bogfoering.igang" in the set folder from before its first write until its last step. It
// holds status.dat as it was, and, before the first append, the size of every file the run appends
// to; once every record and the archived lines are written, also every status key the run then
// sets. It names files of the set folder by their bare names only. TjekAfbrudtBogfoering finds it
// when the set is opened (and before the next posting): a run stopped before or while appending is
// taken back to the files' sizes and the status before it, so the journal can be posted again; a
// run stopped after is completed to exactly what it would have written.

// The result of one writing of records.
struct TBogfoeringsinfo {
    double FoersteDato = 0;     // earliest Dato written; 0 = nothing written
    double SidsteDato = 0;      // latest Dato written
    quint32 SidsteBilagsnr = 0; // highest Bilagsnr written; 0 = none
};

inline const QString kBogfoeringsmarkoer = QStringLiteral("bogfoering.igang");
inline const QString kKladdeArkiv = QStringLiteral("kladder.dat");
inline const QString kKladdeBAK = QStringLiteral("kladde.BAK");
// The open journal as a printout of it writes it first.
inline const QString kKladdeTMP = QStringLiteral("kladde.TMP");

// What a posting needs of the set it posts into and of its windows. The set object builds it (the
// life cycle layer), the window adds its views; the engine reads and changes the given objects and
// asks and tells the user through Svarer, which the caller gives. Without properties and state
// nothing is posted.
struct TBogfoeringsKontekst {
    explicit TBogfoeringsKontekst(BeskedSvarer& svarer) : Svarer(svarer) {}

    BeskedSvarer& Svarer;                      // every question and message of the posting
    QString Mappe;                             // the set folder, ending in the separator
    TKladde* Kladde = nullptr;                 // the open journal
    class Kontoplan* Kontoplanen = nullptr;    // the chart, reloaded after a run
    RegnskabsEgenskaber* Egenskaber = nullptr; // properties, VAT codes and status fields
    RegnskabsTilstand* Tilstand = nullptr;     // posting count, read-only, linked next year
    TFakturaListe* Salgsbilag = nullptr;       // the in-memory document lists (none: no documents)
    TFakturaListe* Koebsbilag = nullptr;
    QString Adgangskode; // the set's password, for its control file
    // The open set's lock (TRegnskab::Laas), held from its opening to its closing; while it is held
    // the may-post check does not try every file of the folder alone. nullptr: not held.
    const FilLaas* Laas = nullptr;

    // The journal check: fills the lines dated after today (" 3, 5,") and the warnings it collected
    // (each ending with CR LF); false when the journal has errors (they are listed under the grid).
    // Unset: the journal check (ledger/journal_check.h) over this context's set.
    std::function<bool(QString& fremtidigeDatoer, QString& advarsler)> TjekKladde;
    // What the last journal check collected (FremtidigeDatoer, KladdeAdvarsler).
    QString FremtidigeDatoer;
    QString KladdeAdvarsler;
    // Cards: the collective account of a debtor's or creditor's group; the card balance update.
    std::function<qint64(quint32 debKredNr)> SamlekontoForDebKredNr;
    std::function<void(quint32 debKredNr, qint64 beloeb)> OpdaterKortSaldo;
    // Cases: adds one posted amount to a case's totals.
    std::function<void(qint32 sag, qint64 beloeb)> TilfoejSagsbevaegelse;
    // The window: the first status-bar panel, the hourglass, the lines a refusal names (marks in the
    // grid, the error list under it), and the views that follow a run.
    std::function<void(const QString& tekst)> Statustekst;
    std::function<void(bool)> Timeglas;
    std::function<void(const QString& tekst)> VisFejllinjer;
    std::function<void()> KontoplanGenindlaest;
    std::function<void()> FakturaerOpdateret;
    std::function<void()> OpdaterOversigt;
    // The journal is posted and emptied: the reconciliation accounts' changes in it become their
    // balances in the panel above the grid, before the printout below is offered.
    std::function<void()> AfstemningskontiBogfoert;
    // The printout of the journal being posted, made once its records are written and before it
    // is emptied; the function it gives (when any) is called when the run has ended well, to offer
    // that printout. Unset or an empty answer: no printout.
    std::function<std::function<void()>()> Kladdeudskrift;
    // A test seam: called with the name of each step of the run after its records are written.
    std::function<void(const char* trin)> Trin;
};

// What a writing of records did.
struct TSkrivResultat {
    bool ok = false;             // every record of both lists is in its file
    bool konverteret = false;    // the conversion succeeded (nothing written otherwise)
    int antal = 0;               // records of the run for the account files
    TPosteringsListe skrevne;    // the account records written, in order
    bool debKredSkrevet = false; // the debtor/creditor records were written
    bool bilagUdlignet = false;  // documents were settled (their files are to be rewritten)
    QString fejl;                // the message of the failure
    TBogfoeringsinfo info;       // the dates and vouchers written (documents: for the finish)
};

// Converts the lines (debtor/creditor part on, starting at the posting count), checks that the
// records balance and that every sum of the set they go into stays in the amount range, and writes
// them (TfrmKvist.SkrivPosteringer), with the run marker around the writing. A failed append stops at
// once: the records written stay, the marker stays for the repair, and the user is told which
// records were written. Card balances, settlements and case totals are applied only after every
// record is written. kladdefil names the journal for the marker (empty for documents).
TSkrivResultat SkrivPosteringer(const QStringList& linjer, TBogfoeringsinfo& info, TBogfoeringsKontekst& k,
                                const QString& kladdefil);

// What a posting of documents adds to a writing of records. The run marker holds it with the rest,
// so a run cut short is taken back with it or completed with it:
// - DebKred: the documents' debtor/creditor records, appended to "debkredposter.dat" inside the run
//   after the records of the rows (each record's Nr is set to its place in the file);
// - Bilag: the changed headers (numbered, settled), by the file of their side ("fakturaer_s.dat" or
//   "fakturaer_k.dat"); once every record is written each replaces the header of its Id in its file,
//   written there in place (a header no record of the file has goes at its end);
// - Plads: for each header of Bilag its place in its side's in-memory list, where the file is
//   expected to hold it (checked by the Id read there before it is written; -1 or missing: looked
//   up in the file);
// - Status: status keys set when the run is completed (the invoice counters, the line-Id counter).
// A run completed from the marker at an opening also asks for the cards' amounts to be recounted
// ("UpdateKartotekSaldo"), since the cards written with the run may not have reached their file.
struct TBilagsTillaeg {
    TPosteringsListe DebKred;
    std::vector<std::pair<QString, TFakturaRec>> Bilag;
    std::vector<qint64> Plads;
    std::vector<std::pair<QString, QString>> Status;
    // Called once the records are converted and checked, right before the marker is written: what
    // the run's documents need in their files before it (the editor's lines and texts), written
    // after every question and refusal. Throwing KvistError stops the run with nothing posted.
    std::function<void()> FoerSkrivning;
    bool tom() const { return DebKred.empty() && Bilag.empty() && Status.empty(); }
};

// SkrivPosteringer for documents: no journal file; the records of the rows and the additions are
// written under one marker. After a true ok the marker waits at its last step for
// FuldfoerBilagsskrivning.
TSkrivResultat SkrivBilagsposteringer(const QStringList& linjer, TBogfoeringsinfo& info, TBogfoeringsKontekst& k,
                                      const TBilagsTillaeg& tillaeg);
// Finishes a writing of SkrivBilagsposteringer whose result was ok, as a repair at the next opening
// would: the status keys (the additions' and the posting count), the changed headers written in
// place in their files (only their records; the marker holds their bytes, so a write cut short is
// redone from it), gemKort (the window writes the
// cards here, before the marker goes), the chart's balances, the control file; then the marker is
// removed. Throws KvistError when a step fails: the marker stays, and the next opening or posting
// completes the run.
void FuldfoerBilagsskrivning(TBogfoeringsKontekst& k, const TSkrivResultat& res, const TBilagsTillaeg& tillaeg,
                             const std::function<void()>& gemKort);

// The posting labels from a writing (TfrmKvist.OpdaterBogfoeringsinfo): the last posting now, the
// first and last posting date widened, the series' posted voucher number.
void OpdaterBogfoeringsinfo(const TBogfoeringsinfo& info, RegnskabsEgenskaber& e, const QString& mappe,
                            int serie);
// Writes the posting keys of status.dat (TfrmKvist.SkrivStatusEfterBogfoering).
void SkrivStatusEfterBogfoering(const QString& mappe, const RegnskabsEgenskaber& e, bool medBilagsnr,
                                int serie, qint64 sidsteBilagsnr, qint64 posteringsAntal);

// Looks for a run cut short in the set folder and deals with it (to be called when a set is opened,
// before its integrity check). A run stopped while appending is reported with the records it wrote,
// and the user is offered to take them back (the files return to their sizes before the run and the
// journal can be posted again). A run stopped after its last append is completed and reported.
// tilstand is the state of the open set whose folder it is (its posting count follows the repair);
// nullptr when the set is not open yet. A marker that is not whole, or that names anything but a
// file of the set folder by its bare name, is reported naming it and nothing is touched. True when
// no cut-short run is left; false when the user declined the repair, the marker is invalid or the
// repair failed. The question and the reports go through svarer.
bool TjekAfbrudtBogfoering(const QString& mappe, RegnskabsTilstand* tilstand, BeskedSvarer& svarer);
// True when the folder holds the marker of a run.
bool HarAfbrudtBogfoering(const QString& mappe);

// A file of the set folder that a step on documents writes whole: its name (the items'
// reservations "varer.dat", the activities' marks "aktivitet.dat", or, for a change of stored
// documents, a header, lines or texts file of either side: the only files BilagsaendringensFil
// takes), its bytes after the step, and whether status.dat keeps its record (Filkontrol, as its
// own writer keeps it).
struct TSaetfilSkrivning {
    QString Navn;
    QByteArray Bytes;
    bool Kontrol = false;
};
bool BilagsaendringensFil(const QString& navn);

// Documents being made or deleted keep the same marker from before their files are written until
// the last of them is: it names the documents (their side and Ids), for a making the status keys
// it moves as they were, and the files written whole with them, each with a whole copy beside it
// ("<name>.igang") of the bytes the repair puts in place: for a deletion those after it, for a
// making those before it. TjekAfbrudtBogfoering deals with a making or deletion cut short without
// a question: the documents named are taken out of their side's header, lines and texts files and
// the files written whole get the copy's bytes, so a making is undone (status.dat's keys put back)
// and a deletion finished, and no lines or texts are left that no header names, nor a reservation
// or an activity's mark that no document holds. A file of the side that did not exist before is
// removed again when it is left empty; a file written whole that holds neither the bytes before
// nor those after the step was written since from the lists in memory and is kept.
// A change of stored documents (no ids, not oprettes) is finished as a deletion is: its files,
// the documents' own among them, are written whole beside their files first, and statusEfter holds
// the status keys it sets (the side's last id), which the opening sets when it finishes the change.
// A making's statusEfter names the keys it sets with its documents (a webshop's last order
// imported): the marker keeps their values before, which a making taken back puts back.
// Start writes the copies and the marker; SkrivBilagsaendringensFiler writes the files whole (a
// making) or renames the copies over them (a deletion or change), keeping their records; Slut
// removes the marker and what is left of the copies. Start throws FileError when the marker or a
// copy cannot be written (nothing is left of them then), KvistError when a cut-short run waits for
// its repair; the others throw FileError.
void StartBilagsaendring(const QString& mappe, bool koebsside, const QList<qint32>& ider, bool oprettes,
                         const std::vector<TSaetfilSkrivning>& filer = {},
                         const std::vector<std::pair<QString, QString>>& statusEfter = {});
void SkrivBilagsaendringensFiler(const QString& mappe, const std::vector<TSaetfilSkrivning>& filer, bool oprettes);
void SlutBilagsaendring(const QString& mappe);
// Deals with the marker of a making or deletion now, as the next opening would (a step that failed
// part of the way). Throws KvistError; the marker then stays for the opening.
void AfgoerBilagsaendring(const QString& mappe);
// Removes the copies a making or deletion killed before its marker was written left beside their
// files; nothing when a marker stands (the opening, before it looks at the marker).
void FjernBilagsaendringsrester(const QString& mappe);

// One posting to put on a case: its account and serial, and the case (0 takes it off its case).
// With TjekPost the record must also have the date, amount and Id given (a row read from another
// year's folder has no record of its own in this set, even when a record has its serial).
struct TSagPaaPost {
    qint64 Konto = 0;
    quint32 Nr = 0;
    qint32 Sag = 0;
    bool TjekPost = false;
    double Dato = 0;
    qint64 Beloeb = 0;
    quint16 Id = 0;
};

// Puts postings of the set in mappe on cases in place (SaetSagPaaPostering): each record is found
// in its account's file by its serial, and only its four case bytes are written. The writes run
// under the run marker, which names every record with its case before and after, so a program
// stopped in the middle leaves nothing torn: the next opening (TjekAfbrudtBogfoering) gives every
// record named its case back. A write that fails takes back those written. Gives per entry the case
// the record had, or nothing when its file holds no record of that serial (nothing is written for
// it). Throws KvistError when a file cannot be read or written, or a cut-short run waits for its
// repair. trinKrog (a test seam) is called once the marker is written (0) and after each record.
std::vector<std::optional<qint32>> SaetSagPaaPosteringer(const QString& mappe, const std::vector<TSagPaaPost>& rettelser,
                                                         const std::function<void(int skrevne)>& trinKrog = {});

} // namespace kvist
