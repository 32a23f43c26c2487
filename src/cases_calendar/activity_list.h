#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "cases_calendar/case_lists.h"
#include "foundation/krog.h"
#include "sets/set_step.h"

namespace kvist {

struct TAktivitetsskift;
struct TSaetfilSkrivning;

// The activities of a set: "aktivitet.dat" holds one comma-text line per activity in ascending
// number, "aktivitetnr.dat" every number ever given (sorted as text; a number is never given
// twice), and regnskab.dat "AktivitetTyper" the type names in tree order.

// Fields of an "aktivitet.dat" line.
enum AktivitetFelt : int {
    akNr = 0,
    akNavn = 1,
    akType = 2,
    akStatus = 3,
    akStart = 4,
    akSlut = 5,
    akAlarmMinutter = 6,
    akVare = 7,
    akDebitor = 8,
    akSag = 9,
    akKontakter = 10,
    akNoter = 11,
    akFlag = 12,
    akOrdre = 13,
    akFaktura = 14,
    akDokumenter = 15,
};
// The flag characters of field 12, numbered from 1.
enum AktivitetFlag : int {
    akfAlarm = 1,       // has a reminder
    akfKalender = 2,    // shown in the calendar
    akfFakturerbar = 3, // to be invoiced
    akfOverfoert = 4,   // carried to an order
    akfFaktureret = 5,  // invoiced
    akfFastPris = 6,    // fixed price (else hourly)
};
// The state of field 3 that counts as done.
inline constexpr int AktivitetUdfoert = 4;

// The 16 types the tree shows while the set has none stored.
const QStringList& StandardAktivitetstyper();
// Field 12 padded with "0" to six characters.
QString AktivitetFlag(const QString& linje);
// Flag character nr (1 to 6) is "1".
bool HarAktivitetFlag(const QString& linje, int nr);
// Field 3 is exactly "4".
bool AktivitetErUdfoert(const QString& linje);
// The state name of field 3; empty when it is no index 0 to 4.
QString AktivitetStatusTekst(const QString& linje);
// The list's state image for the line: 0 to 4 by field 3 (0 -> 4, 1 -> 5, 2 -> 0, 3 -> 2; done:
// 9 when invoiceable and not carried to an order, else 1); -1 when field 3 is no number.
int AktivitetTilstandsbillede(const QString& linje);

// Fills the lists of the set in mappe (IndlaesAktiviteter without the tree): "aktivitetnr.dat" into
// BrugteAktivitetsnr, "aktivitet.dat" into AktivitetListe (all shown), the types from regnskab.dat
// "AktivitetTyper" or the default types. A missing file gives an empty list. Throws FileError naming
// a file that cannot be read; the lists are then left empty.
void IndlaesAktiviteter(const QString& mappe, AktivitetLister& aktiviteter);
// Writes AktivitetListe whole to "aktivitet.dat" of mappe (GemAktiviteter). Throws FileError; the
// old file stays.
void GemAktiviteter(const QString& mappe, const AktivitetLister& aktiviteter);
// AktivitetListe as the set's "aktivitet.dat" of mappe in a step of the calendar (GemKalenderMed),
// which writes it with the calendar and the reminders (AktivitetsfilISkridt). Throws FileError, as
// GemAktiviteter, when the file is damaged and may not be replaced.
TSkridtfil AktivitetsfilISkridt(const QString& mappe, const AktivitetLister& aktiviteter);
// The activity file as the sales documents' changes would leave it (OpdaterAktiviteterFraBilag of
// each on a copy of AktivitetListe), for a making or deletion of documents to write with them
// (TOrdreKontekst::Aktivitetsfil); nothing when no activity changes. Throws FileError, as
// GemAktiviteter, when the file is damaged and may not be replaced.
std::optional<TSaetfilSkrivning> AktivitetsfilEfterBilag(const QString& mappe, const AktivitetLister& aktiviteter,
                                                         const std::vector<TAktivitetsskift>& skift);
// Stores the type names as one comma text under regnskab.dat "AktivitetTyper" (GemAktivitetstyper).
void GemAktivitetstyper(const QString& mappe, const AktivitetLister& aktiviteter);

// The index in AktivitetListe of the activity with that number (text); -1 when none.
int FindAktivitet(const AktivitetLister& aktiviteter, const QString& nr);

// ---- The tree ---------------------------------------------------------------------------------
// Node positions, with n types: 0 the root (all), 1..n the types, n+1 "Fakturerbare", n+2 to n+4
// its three state children, n+5 "Ikke fakturerbare", n+6 "Søgeresultat". The fixed nodes after the
// types never change order.
enum class AktivitetKnude {
    Alle,
    Type,
    Fakturerbare,
    UdfoertOgOverfoert,
    IkkeUdfoertIkkeOverfoert,
    UdfoertIkkeOverfoert,
    IkkeFakturerbare,
    Soegeresultat,
};
inline constexpr int AntalFasteAktivitetsknuder = 6; // the nodes after the types
// The kind of node at an absolute position of a tree of antal nodes.
AktivitetKnude AktivitetKnudeVedPosition(int position, int antal);
// The lines the node lists, in AktivitetListe order (VisAktiviteter); a type node's text is type.
QStringList AktiviteterForKnude(const AktivitetLister& aktiviteter, AktivitetKnude knude,
                                const QString& type = QString());

// "Ny aktivitetstype", or "Ny aktivitetstype (n)" for the first n from 1 that no node text holds,
// whatever its letter case.
QString NytAktivitetstypenavn(const QStringList& knudetekster);
// Field 2 Gammel becomes Ny in every line of AktivitetListe (exact, case-sensitive); the shown and
// found lists follow. Gives the number of lines changed (OmdoebAktivitetstype).
int OmdoebAktivitetstype(AktivitetLister& aktiviteter, const QString& gammel, const QString& ny);
// Checks a type node's new text by the names table (Navneart::Aktivitetstype): empty when it may be
// taken (blanks at its ends are then taken off), else the message ("Aktivitetstypen skal have et
// navn.", "Aktivitetstypen "x" findes allerede."). knudetekster are the other nodes' texts, each
// taken whatever its letter case (the fixed nodes are the table's too); eget, the type's name
// before, may be kept in other letter case.
QString TjekAktivitetstypenavn(const QString& ny, const QStringList& knudetekster, const QString& eget = {});

// Searches the shown lines (SoegAktiviteter): the lines of VisteAktiviteter with a field of the
// mask containing tekst, ignoring case, become AktivitetSoegeresultat. Gives the number found.
int SoegAktiviteter(AktivitetLister& aktiviteter, const QString& tekst, qint64 feltmaske);

// Sorts activity lines by a list column (SammenlignAktiviteter: 0 number, 1 name, 2 type, 3 and
// 4 start and end, 5 state) without touching the lists' stored sort state.
void SorterAktiviteter(QStringList& linjer, int kolonne, bool faldende);

// ---- Deleting ------------------------------------------------------------------------------------
// What deleting an activity takes along: its reminder and its calendar entry.
struct TAktivitetKalenderKroge {
    Krog<void(qint64 nr, double alarmTid)> SletAlarm;
    // The activity's own entry (by its number, in the set the hooks were made for) on the days from
    // start to slut.
    Krog<bool(qint64 nr, double start, double slut)> SletKalenderpost;
};
// Deletes the activity at index (SletAktivitetVedIndeks): with flag 1 its reminder at start − lead
// minutes (field 6 as an integer, 0 when it is none) goes, with flag 2 its calendar entry from
// start to end; the line leaves the found list (equal text) and AktivitetListe. False when index is
// outside the list. The caller flags the list changed.
bool SletAktivitetVedIndeks(AktivitetLister& aktiviteter, int index, const TAktivitetKalenderKroge& kroge);
// The same for the activity with that number (SletAktivitet).
bool SletAktivitet(AktivitetLister& aktiviteter, const QString& nr, const TAktivitetKalenderKroge& kroge);

// ---- Marks from sales documents ----------------------------------------------------------------
// Marks one activity (MarkerAktivitet): an invoiced activity is left alone (false); fjern clears
// the transfer mark and field 13, else the mark is set with field 13 := ordreId and, when
// faktureret, the invoiced mark with field 14 := fakturanr. False when nr is no activity.
bool MarkerAktivitet(AktivitetLister& aktiviteter, const QString& nr, qint64 ordreId, qint64 fakturanr,
                     bool faktureret, bool fjern);
// Brings the transfer marks in line with a sales document's lines (OpdaterAktiviteterFraBilag): the
// lines are comma-text lists of comma-text document lines whose field 14 names activities. Gives
// whether any activity changed (the caller flags the list and refills it).
bool OpdaterAktiviteterFraBilag(AktivitetLister& aktiviteter, qint64 ordreId, qint64 fakturanr,
                                const QString& gamleLinjer, const QString& nyeLinjer, bool kreditnota,
                                bool faktureret);

} // namespace kvist
