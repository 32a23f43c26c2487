#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/file_lock.h"

namespace kvist {

class BeskedSvarer;
class TDagssummer;

// The integrity check of a set: its posting files against the control file "konti.dat" and the chart
// of accounts, its posting count, and its balance. The first finding ends the check.
enum TRegnskabsfejl : int {
    rfAntalPoster = 0,         // the posting count differs from the records in the registered files
    rfNyereVersion = 1,        // the control file is of a newer file version than this program's
    rfIkkeRegistreretFil = 2,  // a Drift or Status account has a posting file but no record
    rfForkertAdgangskode = 3,  // the password was wrong or its question cancelled
    rfKontoIkkeIKontoplan = 4, // a recorded account is not a Drift or Status account of the chart
    rfKontofilMangler = 5,     // a recorded account's posting file is missing
    rfKontrolfilMangler = 6,   // no control file in a set that still has the old "poster.dat"
    rfOK = 7,                  // all right
    rfFilAendret = 8,          // a recorded account's posting file has another size
    rfUbalance = 9,            // the set does not balance
    rfBeskadiget = 10,         // records or files that cannot be right; never let pass
};

// Damage in the set's files that no posting run can have left: posting files that are not a whole
// number of records, records with a date that is no day, a serial number of all ones, an account
// that is not the file's own, a text longer than 40 characters, amounts whose sum leaves 64 bits;
// and a missing "status.dat" in a set that has postings (its voucher counters, lock date and
// posting count would silently start again from nothing).
struct TBeskadigelser {
    // The first findings, each "<file>, post <n>: <what is wrong>" or "<file>: <what is wrong>".
    QStringList fejl;
    // All findings, also those not kept in fejl.
    qint64 antal = 0;
    bool tom() const { return antal == 0; }
    // The kept findings, one per line (CR between them), then "og N flere" for the rest.
    QString tekst() const;
};
inline constexpr int MaksBeskadigelserVist = 10;

// Reads every posting file of the folder's Drift and Status accounts and "debkredposter.dat" once.
// Reads nothing but the set's own regular files and writes nothing.
// With Skadesoegning::Stoerrelser only what is seen without reading the records is looked for
// (file kinds, sizes that are no whole number of records, a missing status.dat): the posting run's
// check, whose cost must not grow with the set's history. The records were read when the set was
// opened, and the open set is locked against other programs since.
enum class Skadesoegning { Hel, Stoerrelser };
TBeskadigelser FindBeskadigelser(const QString& mappe, Skadesoegning omfang = Skadesoegning::Hel);

// The posting files of the folder's Drift and Status accounts and "debkredposter.dat" read ahead
// (ForudlaesPosteringsfiler), where the pre-open check tries every file of the folder for its lock:
// each file is opened once, for its lock and for its records. laase holds each one's lock outcome
// by its name in the folder, and mappensFiler the folder's files, for FindFilLaasFejl. When every one could be locked, what the damage
// search found in each file (and its sums by day) goes to TjekRegnskabsfiler, which takes it for
// every file still as it was read and reads the others itself. A set still in the old records gets
// nothing read ahead. Writes nothing.
// uroert: the caller knows that nothing has written to the posting files since they were read (the
// steps between that may write them had nothing to do), so the check takes what was read without
// looking at each file again, and the chart and the folder's names as the reading found them.
struct TForudlaesteFiler;
struct TForudlaesning {
    KendteLaasUdfald laase;
    // The folder's files (MappensFiler) from the listing the reading made; none when it made none.
    std::optional<QStringList> mappensFiler;
    std::shared_ptr<TForudlaesteFiler> filer;
    bool uroert = false;
};
TForudlaesning ForudlaesPosteringsfiler(const QString& mappe);

// What the check found besides its code.
struct TRegnskabsTjek {
    int kode = rfOK;
    // The detail of the finding (see the texts of each code); empty for rfOK.
    QString detalje;
    // The control file's version; 0 when it has no version record (or no control file).
    int version = 0;
    // The set's password from its control file, for the caller alone: the opener keeps it as the open
    // set's password, and the writers of this set's control file pass it on. Never shown or logged.
    QString adgangskode;
};

// Checks the set in the folder (TjekRegnskabsfiler). Damage (FindBeskadigelser) is looked for first,
// before anything of the set is written, and gives rfBeskadiget with the findings as detail. With an answerer
// in spoergAdgangskode a set that has a password asks for it through that answerer (input box "Adgangskode",
// "*" for each character); Cancel or another text gives rfForkertAdgangskode. Without one nothing is asked.
// The password found is given to the caller only: checking a set never touches the properties of the open
// set. Throws FileError when "konti.dat" or "kontoplan.dat" cannot be read or is damaged. With summer,
// the damage search's one reading of the accounts' files gathers their sums by day there too. With
// forud, the files read ahead are taken from there (and their sums moved out of it). givetAdgangskode
// is a password the user has already given for this set in the same errand (a restore over it): when
// it is the set's, it is not asked again.
TRegnskabsTjek TjekRegnskabsfiler(const QString& mappe, BeskedSvarer* spoergAdgangskode,
                                  Skadesoegning omfang = Skadesoegning::Hel, TDagssummer* summer = nullptr,
                                  TForudlaesning* forud = nullptr, const QString& givetAdgangskode = QString());
// The same with the detail and version given by reference, as the openers call it; *adgangskode
// comes in as the password already given (empty: none) and goes out as the set's.
int TjekRegnskabsfiler(const QString& mappe, BeskedSvarer* spoergAdgangskode, QString& detalje, int& version,
                       QString* adgangskode = nullptr, TDagssummer* summer = nullptr,
                       TForudlaesning* forud = nullptr);

// Reports a finding to the user through svarer (VisRegnskabsfejl); true when the user chose to
// stop, or when the finding cannot be let pass. rfUbalance goes to the imbalance dialog. With
// tilbydIgnorer, the findings rfAntalPoster and rfFilAendret may be let pass once (noted in
// status.dat "IF") or for good ("OF"; the control file is then written anew with adgangskode, the
// password of the set being checked, or its posting count is stored). rfOK returns false without a
// message. Damage (rfBeskadiget, or a size or count finding over a damaged posting file) is shown
// without the offer: a damaged file is never registered as right; nor are the sizes and count of a
// set whose posting run was cut short and waits to be taken back or completed.
bool VisRegnskabsfejl(int kode, const QString& mappe, bool tilbydIgnorer, const QString& detalje,
                      BeskedSvarer& svarer, const QString& adgangskode = QString());

// The check without the password question, reported through VisRegnskabsfejl (TjekRegnskab): true
// when the set may be used. Run before documents are posted.
bool TjekRegnskab(const QString& mappe, bool tilbydIgnorer, BeskedSvarer& svarer,
                  Skadesoegning omfang = Skadesoegning::Hel);

// "Forkert adgangskode.Regnskabet kan ikke åbnes." (MeldForkertAdgangskode).
void MeldForkertAdgangskode(BeskedSvarer& svarer);

// The imbalance dialog (VisUbalanceDialog): true when the user chose "Afbryd". The window lives in
// the forms library, which installs it at program start (sets/forms/frm_ubalance.h); without one
// installed the answer is "Afbryd", so nothing goes on unnoticed.
using UbalanceDialogFn =
    std::function<bool(const QString& mappe, const QString& detalje, const QString& adgangskode)>;
bool VisUbalanceDialog(const QString& mappe, const QString& detalje, const QString& adgangskode = QString());
// Installs the dialog; gives the one installed before.
UbalanceDialogFn SaetUbalanceDialog(UbalanceDialogFn dialog);

} // namespace kvist
