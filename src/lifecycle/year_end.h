#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/document_lists.h"
#include "ledger/posting_record.h"

namespace kvist {

class BeskedSvarer;
class TRegnskab;

// The year end: the following year made from the open set, with its opening postings, the opening
// items of debtors and creditors, the documents still open, the case totals and the status keys
// that link the two years; in the closing mode the old year is also marked closed.

enum TAfslutTilstand : int {
    AfslutNytAar = 0,      // create the following year, keep this one open
    AfslutRegnskab = 1,    // close this year and create the following one
    AfslutMedNytAarTilstand = 2, // close this year, whose following year exists already
};

// ---- Proposals of the dialog ----------------------------------------------------------------------

// The last day of a year that starts on start: 366 days when the year holds a 29 February, else 365.
double ForeslaaetSlutdato(double start);
// The name of the following year: the old name's last two characters read as a whole number n (a
// blank before a single digit is allowed) become n + 1 with at least two digits ("Regnskab 12" gives
// "Regnskab 13", "Regnskab 2" gives "Regnskab03"); otherwise the old name, a blank and the year of the
// new start.
QString ForeslaaetNavn(const QString& gammeltNavn, double nyStart);
// What the dialog says will happen, by mode.
QString AfslutInfotekst(int tilstand);

// ---- Documents carried into the following year ----------------------------------------------------

// The document files of one kind in one folder: the headers, and the lines and texts files whose
// lines are "<document id>=<comma text>".
struct TBilagsfiler {
    TFakturaListe hoveder;
    QStringList linjer;
    QStringList tekster;
};
// The three file names of a kind: sales "fakturaer_s.dat", "fakturavarer_s.dat", "fakturastr_s.dat",
// purchase the same with "_k".
QStringList BilagsfilNavne(bool salg);
// Reads the three files of a kind; missing files read as empty. Throws FileError.
TBilagsfiler LaesBilagsfiler(const QString& mappe, bool salg);
// Writes the three files of a kind whole. Throws FileError.
void SkrivBilagsfiler(const QString& mappe, bool salg, const TBilagsfiler& filer);

// Carries the headers of liste (the open set's list of one kind) into maal, in list order: a header
// whose id the target lacks is carried when it is posted and still open, or unposted and afslutning
// is set; carrying copies its line and text entries from kilde. A header whose id the target has
// must agree in gross amount, card account and invoice number, else the id goes to *konflikt and the
// result is false with maal in an unspecified state; when they agree and this header's open amount
// is lower, it replaces the target's and its entries are copied again. The target ends sorted by id.
bool FletBilagTilNytAar(const TFakturaListe& liste, const TBilagsfiler& kilde, TBilagsfiler& maal, bool afslutning,
                        QString* konflikt = nullptr);

// Carries one kind of the open set's documents (liste) from gammelMappe into maalMappe and writes
// the target's three files whole (OverfoerBilagTilNytAar). With tilknyttet (the target is the linked
// following year) the target's files are read first and "UpdateKartotekSaldo" is set to "true" in
// its status.dat afterwards; otherwise the target starts empty. A file that cannot be read throws
// KvistError: the reading error, an empty line and "Kvistborg lykkedes ikke overføre bilag fra ...
// til ...". A conflicting document is reported through svarer and gives false with nothing of this
// kind written.
bool OverfoerBilagTilNytAar(const TFakturaListe& liste, const QString& gammelMappe, const QString& maalMappe,
                            bool afslutning, bool salg, bool tilknyttet, BeskedSvarer& svarer);

// ---- Opening items, cases and activities ----------------------------------------------------------

// The opening items of debtors and creditors: the folder's "debkredposter.dat" summed per number,
// each keeping the other fields of its first record, with date startDato, line id 0, case 0 and the
// text "ÅP: Overført fra sidste år"; numbers summing to 0 are dropped; in the order first met. The
// serial numbers are given when they are appended. Throws FileError.
TPosteringsListe DebKredAabningsposter(const QString& mappe, double startDato);

// The case totals of the new set (OverfoerSagssaldi): each case line of the new "sager.dat" (padded
// to 13 fields) whose case the old set has gets field 11 := old 11 + old 5 and field 12 := old 12 +
// old 6; written back whole. False when either file is missing. Throws FileError.
bool OverfoerSagssaldi(const QString& gammelMappe, const QString& nyMappe);

// The activity lines ("aktivitet.dat") a following year that starts on startDato gets, in their
// order: those not done (status field other than "4") that end on or after the start, and those
// marked invoiceable (third flag "1") and not yet transferred to an order (fourth flag not "1").
QStringList AktiviteterTilNytAar(const QStringList& linjer, double startDato);

// ---- The run ------------------------------------------------------------------------------------

struct TAarsafslutning {
    int tilstand = AfslutRegnskab; // AfslutNytAar or AfslutRegnskab
    QString navn;                  // the new set's name
    double startDato = 0;
    double slutDato = 0;
    QString resultatkonto;       // account number as chosen
    QString momsafregningskonto; // may be empty
    bool overfoerMoms = false;
    QString dataMappe;    // where the new set folder is made
    QString programMappe; // the program's templates
    QString basisValuta;
    QString titel; // the dialog's caption, for the name question
    // The set backup; gives false when no archive was made. Empty: no backup is offered.
    std::function<bool()> sikkerhedskopi;
    // A backup was made while the dialog was shown: it is not offered again.
    bool sikkerhedskopiLavet = false;
};

struct TAarsafslutningResultat {
    bool gennemfoert = false; // both sets were written; false: nothing of either set was changed
    QString nyMappe;          // the new set's folder
    QString stempel;          // its creation stamp
};

// Runs the year end over the open set: first every check and every read (the answers, the
// integrity check, the name, the balances, the opening items, the documents: the headers in the
// set's lists, or in its files when the lists were not loaded), then the new set is made and
// written whole in a folder no set list shows, with the old set's new "status.dat" beside it, and
// put in by one rename; the old status then takes its place (a folder step, sets/folder_steps.h),
// so a kill leaves neither year changed or both whole and linked. Questions and messages go
// through svarer. When anything fails before the new set is put in, nothing of either set is
// changed; the user is told why. On success the set's state says it has a linked following year
// (and, closing, that it is closed).
TAarsafslutningResultat KoerAarsafslutning(TRegnskab& regnskab, TAarsafslutning& valg, BeskedSvarer& svarer);

// A test seam: asked before each writing step of the run with the step's name ("aabningsposter",
// "debkredposter", "bilag", "sager", "aktiviteter", "status", "kontrolfil", "saldi", "gammel
// status"); false makes the step fail as a write error would. Gives the one installed before.
using AarsafslutningKrog = std::function<bool(const QString& trin)>;
AarsafslutningKrog SaetAarsafslutningKrog(AarsafslutningKrog krog);

} // namespace kvist
