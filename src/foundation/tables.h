#pragma once

// The program's common stock of data: its constant tables, the shared record types without another
// home, and the program-wide state (globals()). The texts themselves are in foundation/texts.h.
//
// Tables are 0-based and indexed by the position the callers know (account type, paper index,
// label number, column). Entries that are ordinary program words are taken from the text table
// (txt::Faktura() and so on) when a table is first used, so a caption and a message that use the
// same word always agree; the paper, key and file names, the month names, the activity states and
// the four layout kind names of their own are fixed in the tables.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"

namespace kvist {

// ---- Constant tables --------------------------------------------------------------------------

// Account type words, index = account type 0 to 3 of the chart: "Drift", "Status", "Sum", "Tekst".
const QStringList& KontoTypeNavne();
// File names without extension of the 15 standard layouts in the layout folder.
const QStringList& StdFormularNavne();
// Display names of the layout kinds, parallel to the first 14 entries of StdFormularNavne().
const QStringList& FormularTypeNavne();
// The standard layouts' file names in the layout folder, as the program writes them: "Standard"
// and each kind's name in lower case with ".fds" ("Standardfaktura.fds"), then
// "Standardetiketter.etk" (from the 15th of StdFormularNavne()).
const QStringList& StandardFormularFiler();

// Paper sizes; the paper index 0 to 9 is the one stored in print jobs and layouts.
inline constexpr int AntalPapirStoerrelser = 10;
struct PapirStoerrelse {
    int bredde; // mm
    int hoejde; // mm
};
const QStringList& PapirNavne();
// Millimetres to pixels at ppi pixels per inch: mm x ppi x 10 div 254, truncating.
constexpr int MmTilPixel(int mm, int ppi) {
    return int(qint64(mm) * ppi * 10 / 254);
}
// The printer paper-size codes (the Windows DMPAPER values) of the papers, by paper index.
inline constexpr std::array<int, AntalPapirStoerrelser> PapirKoder{8, 9, 11, 12, 13, 29, 30, 28, 31, 32};
inline constexpr std::array<PapirStoerrelse, AntalPapirStoerrelser> PapirStoerrelser{{
    {297, 420}, // A3
    {210, 297}, // A4
    {148, 210}, // A5
    {250, 354}, // B4
    {182, 257}, // B5
    {324, 458}, // C3
    {229, 324}, // C4
    {162, 229}, // C5
    {114, 162}, // C6
    {114, 229}, // C65
}};

// Picture slots of a layout: shown names, layout-file keys of the picture and of its scale.
const QStringList& GrafikNavne();
const QStringList& GrafikNoegler();
const QStringList& GrafikProcentNoegler();

// The states of an activity, index = stored state.
const QStringList& OpgaveStatusNavne();
// "Januar" to "December".
const QStringList& MaanedsNavne();
// The 54 default label texts of document layouts; the index is the label number.
const QStringList& BilagsTekster();

// Column captions, index = column. Empty entries of KortKolonneNavne are the card columns whose
// captions come from the card index itself.
const QStringList& KortKolonneNavne();
const QStringList& VareKolonneNavne();
const QStringList& PosteringKolonneNavne();
const QStringList& KladdeKolonneNavne();
const QStringList& BudgetKolonneNavne();
const QStringList& FakturaLinjeKolonneNavne();
const QStringList& KontoudtogKolonneNavne();
const QStringList& EUListeKolonneNavne();
const QStringList& ResultatKolonneNavne();
const QStringList& ResultatBudgetKolonneNavne();
const QStringList& KontoSaldoKolonneNavne();
const QStringList& LagerKolonneNavne();

// ---- Shared record types ----------------------------------------------------------------------

// One account of the balance table: [0] account number, [1] first account summed (sum accounts;
// -1 otherwise), [2] balance before the period, [3] balance at its end, [4] type (0 Drift,
// 1 Status, 2 Sum), [5] budget in whole kroner. Amounts in øre, + = debit.
using TKontoRaekke = std::array<qint64, 6>;
using TKontoArray = std::vector<TKontoRaekke>;

// Per account of the overview: its movements by period and its opening balance (n + 2 values,
// n = the number of period columns).
using TKontoMdr = std::vector<std::vector<qint64>>;

// A general group of the card index and its members. Card numbers reach 3,112,999,999, so they are
// held as the unsigned pattern of their 32 bits.
struct TGrpMedl {
    qint32 Id = 0;
    std::vector<quint32> Medlemmer;
};

// File version of a backup archive, stored in one byte.
enum TBUFileVersion : quint8 { buFileVer1, buFileVer2, buFileVer3, buFileVer4, buFileVer5 };

// ---- The program's internal-fault exceptions --------------------------------------------------

// "Debitor/kreditor-posten indeholder moms, <amount>. Rapporter venligst omstændighederne til
// programmøren", the VAT amount given already formatted as an amount.
EMomsPaaDebKred momsPaaDebKredFejl(const QString& momsBeloeb);
// "Noden <name> kunne ikke findes. Rapporter venligst omstændighederne til programmøren".
ENodeNil nodeNilFejl(const QString& nodeNavn);

// ---- Program-wide state -----------------------------------------------------------------------

// The program-wide variables. There is one instance, reached through globals(). Used from the
// user-interface thread only. Folder texts end in the path separator. Texts start empty, flags
// false and integers 0 (the left print margin 10) until the main window sets them. Nothing of a set
// lives here: each open set keeps its own state, lists and properties (the set object of the life
// cycle layer).
struct Globals {
    // Folders and program.
    QString ProgramMappe;  // the program folder
    QString DataMappe;     // the data folder (setting Start/Datamappe)
    QString FormularMappe; // DataMappe + "Formularer" + separator: the user's layouts
    QString ProgramVersion;

    QColor LaastKolonneFarve; // read-only grid columns (button face)
    QColor FarveTekstbar;     // colour scheme: section header bars
    QColor FarveTekstbarFont; // colour scheme: the text of the section header bars
    bool TekstbarFed = false; // colour scheme: that text bold
    QColor FarvePanel;        // colour scheme: a panel of the main window

    bool BackupAfbrudt = false;   // the user stopped the running backup, restore or folder move
    bool GendannelseIGang = false;

    // Main window and views.
    int UdskriftVenstreMargen = 10; // left margin in characters of fixed-pitch printouts

    // Sort state of the card, item, case and activity lists, and of the document lists.
    int ListeSortKolonne = 0;
    bool ListeSortFaldende = false;
    int PosteringSortKolonne = 0; // postings and account-card windows
    int BilagSortKolonne = 0;
    bool BilagSortFaldende = false;
};

// The one instance of the program-wide state.
Globals& globals();

// A click on a list's column kolonne: the column sorted by turns its direction, another column
// becomes the sort column and keeps the direction.
void VaelgSortering(int kolonne, int& sortKolonne, bool& faldende);

} // namespace kvist
