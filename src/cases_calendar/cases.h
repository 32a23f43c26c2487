#pragma once

#include <QString>
#include <QStringList>

#include "cases_calendar/case_lists.h"
#include "ledger/posting_record.h"

namespace kvist {

// The cases of a set: "sager.dat" holds one comma-text line per case in ascending number,
// "sagsnr.dat" every number ever given (sorted as text, a number is never given twice), and
// regnskab.dat "Sagsgrupper" the group names. Amounts are amount text ("1.234,50").

// Fields of a "sager.dat" line.
enum SagFelt : int {
    sfNr = 0,
    sfNavn = 1,
    sfGruppe = 2,
    sfKontakter = 3,
    sfNoter = 4,
    sfDebet = 5,
    sfKredit = 6,
    sfSaldo = 7,
    sfProcent = 8,
    sfDebitor = 9,
    sfDokumenter = 10,
    sfDebetTidligere = 11,
    sfKreditTidligere = 12,
};
inline constexpr int SagAntalFelter = 13;

// Fills the lists of the set in mappe (IndlaesSager): "sagsnr.dat" into BrugteSagsnr, "sager.dat"
// into SagListe (all cases shown), the group names from regnskab.dat "Sagsgrupper"; a missing file
// gives an empty list. Throws FileError naming a file that cannot be read; the lists are then
// left empty.
void IndlaesSager(const QString& mappe, SagLister& sager);
// Writes SagListe whole to "sager.dat" of mappe (GemSager). Throws FileError; the old file stays.
void GemSager(const QString& mappe, const SagLister& sager);
// Writes BrugteSagsnr whole to "sagsnr.dat" of mappe. Throws FileError.
void GemBrugteSagsnr(const QString& mappe, const SagLister& sager);
// Stores the group names as one comma text under regnskab.dat "Sagsgrupper" (GemSagsgrupper).
void GemSagsgrupper(const QString& mappe, const SagLister& sager);

// The index in SagListe of the case with that number; -1 when none.
int FindSag(const SagLister& sager, qint64 nr);
// The set has a case with that number (SagFindes).
bool SagFindes(const SagLister& sager, qint64 nr);
// The name of the case with that number; empty when none (SagsnavnForNr).
QString SagsnavnForNr(const SagLister& sager, qint64 nr);

// Adds one posted amount to a case's totals (TilfoejSagsbevaegelse): an amount above 0 (or a
// removal of one below 0) raises the debit total, any other amount the credit total by its size;
// balance and coverage follow, and the line is replaced in the shown and found lists too. Then,
// also for an unknown case, status.dat of mappe gets "SRDato" := nu and "SRAntal" one more. True
// when the case exists. The caller flags the case list changed.
bool TilfoejSagsbevaegelse(const QString& mappe, SagLister& sager, quint32 sag, bool tilbagefoer,
                           qint64 beloeb, double nu);

// The lowest number from 1 upwards that was never given.
qint64 LavesteLedigeSagsnr(const SagLister& sager);
// Checks the number typed in the case editor (opened with foer, 0 for a new case): empty when it
// may be taken, else the message to show ("Der skal angives et sagsnummer ...", "... anvendes
// allerede ..."). nr gets the number read.
QString TjekSagsnr(const QString& tekst, qint64 foer, const SagLister& sager, qint64& nr);
// Takes a newly given number into BrugteSagsnr and writes "sagsnr.dat" at once.
void TagSagsnr(const QString& mappe, SagLister& sager, qint64 nr);

// Stores an edited or new case line (index in SagListe, -1 for a new case): the old line is taken
// out, a found line of the same number replaced, and the line inserted before the first case of
// a higher number. The shown list then holds every case.
void GemSagslinje(SagLister& sager, int index, const QString& linje);
// The lines of SagListe in a group, in file order; an empty group gives every case.
QStringList SagerIGruppe(const SagLister& sager, const QString& gruppe);
// Adds a group name to the groups (NySagsgruppe with a name): the groups are then sorted by
// name. False when the name is empty or a group of that name exists.
bool TilfoejSagsgruppe(SagLister& sager, const QString& navn);

// Sorts case lines by a list column (SammenlignSager: 0 number, 1 name, 2 to 5 the totals) without
// touching the lists' stored sort state.
void SorterSager(QStringList& linjer, int kolonne, bool faldende);
// The chooser's group as status.dat "Sagsgruppe" holds it: an index, 0 when the value is no number
// (the closing stores a group name there).
int LaesSagsgruppeIndeks(const QString& mappe);
void GemSagsgruppeIndeks(const QString& mappe, int indeks);

// The texts of a new case's totals, and the earlier-years totals shown by the editor: debit,
// credit, balance and coverage including fields 11 and 12.
struct SagsTotaler {
    QString Debet, Kredit, Saldo, Procent;
};
SagsTotaler TotalerInklTidligere(const QStringList& felter);

// ---- The cases page's lists ----------------------------------------------------------------------

// What the cases tree's selected node stands for: every case (the root "Sager"), one group, or the
// last search's hits ("Søgeresultat").
enum class TSagsknude { Alle, Gruppe, Soegeresultat };

// Fills VisteSager for the node (VisSager): a copy of SagListe, the lines of one group (field 2
// equal to gruppe, case-sensitive) in list order, or a copy of the found lines.
void FyldVisteSager(SagLister& sager, TSagsknude knude, const QString& gruppe);
// Deletes the case with that number from SagListe and the found list (SletSag); the number stays
// given and postings that carry it are not changed. False when there is no such case.
bool SletSag(SagLister& sager, const QString& nr);
// Gives every case line whose group (field 2) is exactly gammel the group ny (OmdoebSagsgruppe);
// the number of lines changed.
int OmdoebSagsgruppe(SagLister& sager, const QString& gammel, const QString& ny);
// Checks a new name for a group node by the names table (Navneart::Sagsgruppe): empty when it may be
// taken (blanks at its ends are then taken off), else the message ("Gruppen skal have et navn",
// "Gruppen \"%s\" findes allerede."). A group or a fixed node ("Sager", "Søgeresultat") of the
// name whatever its letter case counts as taken; eget, the group's name before a rename, does not.
QString TjekSagsgruppenavn(const SagLister& sager, const QString& navn, const QString& eget = {});
// Renames a group in the group list and in every case of it; the groups are then sorted by name.
// False (nothing changed) when gammel is no group, ny has blanks at its ends or is refused by
// TjekSagsgruppenavn.
bool OmdoebSagsgruppeIListe(SagLister& sager, const QString& gammel, const QString& ny);
// "Ny sagsgruppe", or the first "Ny sagsgruppe (n)" from n = 1 that is no node of the tree
// (NytSagsgruppenavn).
QString NytSagsgruppenavn(const SagLister& sager);
// Takes a group out of the group list (SletSagsgruppe); its cases keep the name in field 2. False
// when there is no such group.
bool SletSagsgruppe(SagLister& sager, const QString& navn);
// Puts the cases of the given shown lines in the group navn (FlytSagerTilGruppe): each line is
// found in SagListe by its exact text (skipped when absent) and its field 2 set. The number moved.
int FlytSagerTilGruppe(SagLister& sager, const QStringList& linjer, const QString& navn);

} // namespace kvist
