#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Names the user gives that become a file, a section or a key: one rule for them all. A name the
// place cannot hold is refused with a message naming the character, and a name that is there
// already, whatever its letter case, is asked about before it is replaced (or, for a group,
// refused). Every text a field gives for a Windows-1252 file is refused likewise where it holds a
// character the file cannot hold: it is never stored as "?".

namespace kvist {

class BeskedSvarer;

// The characters a file name in the program's folders cannot hold: the separators of both systems
// and what Windows refuses, as a set's files travel between them in backups.
inline const QString kFilnavnForbudte = QStringLiteral("/\\:*?\"<>|");

// What is wrong with navn, as a Danish message beginning with hvad ("Importens navn"): blanks
// only, a control character, a character the program's files (Windows-1252) cannot hold, or one
// of forbudte; the character is named. Empty when the name can be used.
QString NavnFejl(const QString& hvad, const QString& navn, const QString& forbudte = {});

// A character as a message names it: "tegnet \"/\"", "mellemrum", "styretegnet med koden 9".
QString VistTegn(QChar c);

// The first character of tekst the program's files (Windows-1252) cannot hold, a pair of
// surrogates as the one character it is; empty when the file can hold all of it.
QString TegnUdenforTegnsaet(const QString& tekst);
// What keeps the text of a field from a Windows-1252 file ("Feltet \"Varenr.\" må ikke indeholde
// tegnet \"Ł\", som Kvistborgs filer ikke kan gemme."); felt is the field as the message names it.
// Empty when the file can hold the text.
QString FeltTegnFejl(const QString& felt, const QString& tekst);

// ---- The names table ----------------------------------------------------------------------------

// Every kind of group and saved name the user gives.
enum class Navneart {
    Kassekladde,    // a journal: "<name>.kla" and its series key "BS_<name>" in status.dat
    Soegning,       // a saved search: "erstat.dat", Name=Value
    Oversigt,       // a saved overview: "oversigter.dat", Name=Value
    Import,         // an import definition: its kind's section of "importer.dat", Name=Value
    Varegruppe,     // an item group: "Varegrupper" of "regnskab.dat"; field 8 of "varer.dat"
    Kortgruppe,     // a card group: a section "[DebGrp\<name>]" ... of "ini.dat"
    Sagsgruppe,     // a case group: "Sagsgrupper" of "regnskab.dat"; a field of "sager.dat"
    Aktivitetstype, // an activity type: "AktivitetTyper" of "regnskab.dat"; a field of "aktivitet.dat"
};

// The rule of one kind. Every kind takes the blanks off both ends of a name, refuses control
// characters and characters outside Windows-1252, and compares names whatever their letter case.
struct TNavneregel {
    Navneart art;
    QString fil;             // where the name is kept
    QString hvad;            // the name as the messages name it ("Søgningens navn")
    QString forbudte;        // further characters the file cannot keep in a name
    QString forbudtFoerst;   // characters a name may not begin with
    QString forbudtTekst;    // the message for a character of forbudte, when the kind has its own
    QString endelse;         // a file's name: its extension; its length is then the folder's, in bytes
    qsizetype hoejst = 0;    // characters at most (a file's name: none but the folder's)
    bool spoerg = false;     // a name there already is asked about before it is replaced; else refused
    QString findesTekst;     // "%s" the name there: the question, or the refusal
    QString udenTekst;       // the message for no name; empty: nothing happens, as at "Annuller"
    QStringList reserverede; // the names of the program's own nodes or files: never a group's name
};

// The table, one row per kind, and one row.
const std::vector<TNavneregel>& Navneregler();
const TNavneregel& Navneregel(Navneart art);

struct TNavnetjek {
    QString navn;   // the name as it is stored: without blanks at its ends
    QString fejl;   // what keeps it from being stored; empty when nothing does
    QString findes; // the name of eksisterende (or a reserved one) it is whatever its case; empty when none
};

// Checks a name typed for a kind against its rule. eksisterende: the names of the kind there now;
// eget: the name the thing had before (a rename), which it may keep in any letter case; mappe: the
// folder of a file's name (its longest name). An empty name gives no fault unless the kind has a
// message for it: the caller then stops as at "Annuller". A name there already is a fault only
// where the kind refuses it (a reserved name always is).
TNavnetjek TjekNavn(Navneart art, const QString& navn, const QStringList& eksisterende = {},
                    const QString& eget = {}, const QString& mappe = {});

// TjekNavn, with the fault told (titel, warning) and a name there already asked about where the
// kind asks ("Nej" is the default). Gives the name to store, the existing one's own spelling when
// it is replaced; nothing when nothing is to be stored.
std::optional<QString> NavnTilGem(Navneart art, const QString& navn, const QStringList& eksisterende,
                                  const QString& eget, const QString& titel, BeskedSvarer& svarer);

// A group typed or chosen in an editor's field (an item's, a case's): empty for none; a group of
// grupper whatever its letter case is that group, in its own spelling; any other text is a new
// group, checked as TjekNavn checks it. Nothing (the fault told, titel) when it cannot be stored.
std::optional<QString> GruppeIFelt(Navneart art, const QString& tekst, const QStringList& grupper,
                                   const QString& titel, BeskedSvarer& svarer);

// The entry of navne that is navn whatever its letter case; empty when there is none.
QString NavnUansetStoreBogstaver(const QStringList& navne, const QString& navn);

// The file of fil's folder whose name is fil's whatever its letter case: fil itself when it exists,
// else the first other spelling; empty when there is none.
QString FilUansetStoreBogstaver(const QString& fil);

// A file the user named for saving. spurgt: the file dialog has asked about replacing this very
// path. A name its folder cannot hold (NavnFejl with kFilnavnForbudte) is told; a file of the name
// in another letter case, or one the dialog did not ask about, is asked about first ("%s findes
// allerede. Vil du erstatte den?", titel, default Nej). Gives the path to write, the existing
// file's own spelling when it is replaced; empty when nothing is to be written.
QString FilTilGem(const QString& fil, bool spurgt, const QString& titel, BeskedSvarer& svarer);

} // namespace kvist
