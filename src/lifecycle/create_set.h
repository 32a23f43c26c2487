#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kvist {

class BeskedSvarer;
class TMappetrin;

// Making a new set: a new numbered folder under the data folder, filled from the program folder's
// templates (no chart, the standard chart or the chart for associations) or from another set whose
// chosen parts are copied. Used by the start dialog (new sets) and by year-end closing (the
// following year).
//
// The templates lie in the program folder, which for this program is the folder "resources" beside
// the Kvist binary (<dir of Kvist>/resources/): the build copies the source tree's resources/ there.
// The templates are "regnskab.dat" and "regnskab_frr.dat" (properties), "ini.dat" and "inifrr.dat"
// (INI text: card groups), "std3.ktp"/"std3.mms" (standard chart and VAT codes), "frr.ktp"/"frr.mms"
// (chart and VAT codes for associations) and "importer.dat" (import definitions).

// Chart kinds.
enum TKontoplanArt : int {
    KontoplanIngen = 0,         // no chart: it is made empty when first read
    KontoplanStandard = 1,      // "std3.ktp" and "std3.mms"
    KontoplanForening = 2,      // "frr.ktp" and "frr.mms", properties "regnskab_frr.dat", INI "inifrr.dat"
    KontoplanKopi = 2147483647, // the source set's "kontoplan.dat" and "moms.dat"
};

// What a new set is made from.
struct TOpretRegnskab {
    QString navn;         // the new set's "Navn"
    QString dataMappe;    // the data folder the new set folder is made in
    QString programMappe; // the templates (see above)
    QString kildeMappe;   // programMappe for a set from templates, else the set to copy from
    // Set: the new set does not continue the source, so its online and webshop keys are dropped.
    // Clear (year end): they stay and the webshop customer numbers are copied.
    bool uafhaengig = true;
    // Parts copied from the source.
    bool kladder = false;         // named journals "*.kla"
    bool aktiviteter = false;     // "aktivitet.dat", "aktivitetnr.dat"
    bool sager = false;           // "sager.dat" (totals cleared), "sagsnr.dat"
    bool beholdLager = false;     // copied items keep their stock
    bool varer = false;           // "varer.dat" (repaired, sorted, prepared for a new period)
    bool soegninger = false;      // "erstat.dat"
    bool standardtekster = false; // "tekster.txt"
    bool oversigter = false;      // "oversigter.dat"
    int kontoplanArt = KontoplanStandard;
    // "kartotek.dat", "grpmedl.dat", "kortnr.dat", "dkkonti.dat"; the cards' balances are made
    // again from the new set's own files when it is first opened ("UpdateKartotekSaldo").
    bool kartotek = false;
    bool importDefinitioner = false; // the source's "importer.dat" (else the program folder's)
    bool budget = false;             // "budget2.dat" (else the chart's budget field is cleared)
    double slutDato = 0;             // last day of the new period (day count)
    double startDato = 0;            // first day
    QString basisValuta;             // the base currency of the settings
    // The password of the new set's control file. A set from the templates starts without one; a
    // copy takes its source's (KopiensAdgangskode) and year-end closing passes the password of the
    // year it closes, so neither is less protected than the set it came from.
    QString adgangskode;
};

// A new set from the templates in programMappe as the start dialog makes one: named navn in the
// data folder dataMappe, for the period start to slut (day counts), with the settings' base
// currency basisValuta and the chart kontoplanArt (the dialog starts at the standard chart), not
// continuing another set. The dialog changes what the user chose beside these.
TOpretRegnskab NytRegnskabFraSkabeloner(const QString& navn, const QString& dataMappe, const QString& programMappe,
                                        double start, double slut, const QString& basisValuta,
                                        int kontoplanArt = KontoplanStandard);

// The properties keys that tie a set to the online service and the webshop; a set that does not
// continue its source loses them.
QStringList UafhaengigeNoegler();
// The properties keys that name accounts of the chart; a set made without a chart loses them, as
// they would name accounts it does not have.
QStringList KontoNoegler();

// Makes the set (OpretRegnskab). On success gives true, the new folder (ending in the separator)
// and the creation stamp ("Oprettet", a date-time day count as text). On failure the Danish
// message "Der skete en fejl under forsøg på at oprette et nyt regnskab. (Fejlid: n)", followed
// after a blank line by the cause (the file or folder and the fault), is shown through svarer (n: 1
// before the properties template was read, 2 until the INI text was copied, 3 afterwards), the
// half-made folder is removed, and the result is false with both outputs empty. The set is filled
// in a folder of its own that no set list shows and takes the lowest free number by one rename once
// whole (a folder step, sets/folder_steps.h), so a kill leaves the whole set or none.
// A properties template that cannot be read is reported ("Der skete en fejl under forsøg på at
// indlæse filen ...") and the properties start empty; the creation goes on.
// What a new set still lacks before the start dialog can make it, as a sentence for the user; empty
// when nothing does. A name, a last day after the first day (serial day numbers), and a company name
// when the set is made from the templates (firmaKraeves).
QString NytRegnskabMangler(const QString& navn, double start, double slut, bool firmaKraeves,
                           const QString& firma);

bool OpretRegnskab(const TOpretRegnskab& valg, QString& nyMappe, QString& oprettet, BeskedSvarer& svarer);
// As OpretRegnskab, in the caller's folder step trin. Without saetInd the whole set stays in the
// step's hidden folder, which nyMappe then names, for a caller that writes more into it before it
// puts it in (trin.saetIndSomNytSaet); a failure leaves it to the step to remove.
bool OpretRegnskabITrin(const TOpretRegnskab& valg, TMappetrin& trin, bool saetInd, QString& nyMappe,
                        QString& oprettet, BeskedSvarer& svarer);

// The password a copy of the set in kildeMappe (named kildeNavn) starts with: the source's own. The
// open set (aabenMappe, with the password it holds as aabenAdgangskode; empty folder when none is
// open) gives its password without a question. Another set's comes from its control file and, when
// it has one, is asked for through svarer (input box "Adgangskode", "*" for each character).
// nullopt when no copy may be made: the question was cancelled (nothing told), another password was
// typed (told: "Forkert adgangskode. ..."), or the control file could not be read (its message told),
// as a copy that could not carry the password would open without it.
std::optional<QString> KopiensAdgangskode(const QString& kildeMappe, const QString& kildeNavn,
                                          const QString& aabenMappe, const QString& aabenAdgangskode,
                                          BeskedSvarer& svarer);

} // namespace kvist
