#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "cards_items/card_lists.h"
#include "sets/set_file_check.h"
#include "sets/set_step.h"

namespace kvist {

class TIniStrList;
class BeskedSvarer;

// A card is one comma-text line of this many fields (older sets wrote fewer).
inline constexpr int AntalKortfelter = 33;

// Card fields the card index itself reads.
enum TKortfelt : int {
    KfNr = 0,
    KfNavn = 1,
    KfAdresse = 2,
    KfPostnr = 3,
    KfBy = 4,
    KfLand = 5,
    KfAtt = 6,
    KfDebGruppe = 10,
    KfKredGruppe = 11,
    KfDebitornr = 19,
    KfKreditornr = 20,
    KfDebitor = 21,
    KfKreditor = 22,
    KfDebSaldo = 23,
    KfKredSaldo = 24,
    KfSalg = 25,
    KfKoeb = 26,
    KfSpaerret = 28,
    KfWebshop = 32,
};

// The fields of a card line padded with empty fields to AntalKortfelter.
QStringList KortFelter(const QString& linje);

// The name of the card whose card number the text is (a customer field of a case or an activity
// holds the card number, as the card picker gives it); empty when it names no card of the list.
QString KortnavnForKortnrTekst(const QStringList& kortListe, const QString& kortnr);

// Reads the card files of a set folder into k (cards, numbers in use): without "kartotek.dat"
// nothing is read or created. With a linked following year (nytAarMappe not empty) the two number
// files are merged with that year's before they are read. A number file that is missing is built
// from the cards and written. False after a failed read or merge (the rest still runs; the caller
// reports the step); throws ConversionError naming the file when a card number to be rebuilt is
// not a whole number, FileError when a rebuilt number file cannot be written.
bool IndlaesKortfiler(const QString& mappe, const QString& nytAarMappe, KortLister& k);

// The whole card side of an opening: the groups of ini, the general groups' members, the card
// files. A general group whose section has no id gets one written into ini and "ini.dat" at once.
// Faults of the members file are told through svarer; the result is IndlaesKortfiler's.
bool IndlaesKartotek(const QString& mappe, const QString& nytAarMappe, TIniStrList& ini, KortLister& k,
                     BeskedSvarer& svarer);

// Writes "kartotek.dat", "kortnr.dat" and "dkkonti.dat" as one step (SkrivSaetfiler; throws
// FileError), each with its record in status.dat, then with a linked following year merges the two
// number files with that year's. False when the merge failed (the set's own files are then complete).
bool GemKortfiler(const QString& mappe, const QString& nytAarMappe, const KortLister& k);
// The three card files of GemKortfiler as files of one step (with their records), for a step
// that writes them with other files (SkrivSkridt, sets/set_step.h).
std::vector<TSkridtfil> KortfilerSomSkridt(const KortLister& k);

// Merges a number file of the set with the file of the same name in the following year's folder:
// when both exist, both become the sorted union. Otherwise nothing happens. Throws FileError.
void FletNummerfilMedNytAar(const QString& mappe, const QString& nytAarMappe, const QString& filnavn);

// The card files' checks at opening, "kartotek.dat", "kortnr.dat" and "dkkonti.dat" in this order
// (TjekTekstfil): a card line is damaged when its number (field 0) is no whole number from 1 to
// 4294967295 (a card is as long as its notes: no length is damage); a line of a number file when
// it is no whole number. A card whose number an earlier card of the file has is damage too.
// A card line whose only fault is its number and whose name can be read, and every later card of a
// number, is named as that card and put in udenNummer (when given), to be kept under a number of
// its own (RettedeKortfiler). status: status.dat's lines when read already.
std::vector<TTekstfilTjek> TjekKortfiler(const QString& mappe, const QStringList* status = nullptr,
                                         QStringList* udenNummer = nullptr);
// Each damaged file of tjek (TjekKortfiler) with its sound lines, as files of a step (with their
// records) for the repair to write; the cards of udenNummer are kept with new card numbers (after
// the highest in use or given before), in their place by name. The number files also get the
// numbers of the cards kept (a number once given stays given).
std::vector<TSkridtfil> RettedeKortfiler(const std::vector<TTekstfilTjek>& tjek, const QStringList& udenNummer = {});

// Inserts a card line before the first line whose name (second field) is not less than navn
// without regard to case; at the end when there is none.
void IndsaetKortSorteret(const QString& navn, const QString& linje, QStringList& liste);
// Pads every line to AntalKortfelter fields; true when any line changed.
bool UdfyldKortposter(QStringList& liste);

// The address block of a card: name, "Att.: " and the contact when there is one, the address
// lines, postal code and city, the country when there is one.
QStringList KortAdresseblok(const QStringList& felter);

// The card-list order of a column (0 name, 1 number, 2-5 the amount fields 23-26 with an empty
// field as -0,01, 6 the first address line, 7 the postal code, 8 the webshop mark); negated when
// faldende. Any other column: equal.
int SammenlignKortFelter(const QString& a, const QString& b, int kolonne, bool faldende);
// Sorts the lines stably by that order.
void SorterKort(QStringList& liste, int kolonne, bool faldende);

// The state mark of a card in the list: a balance (debtor or creditor balance neither empty nor
// "0,00") gives KortMedSaldo, or KortSpaerretMedSaldo when the card is locked for invoicing; a
// locked card without a balance KortSpaerret; any other card none.
enum TKortTilstand : int { KortIngenTilstand = -1, KortMedSaldo = 0, KortSpaerret = 6, KortSpaerretMedSaldo = 7 };
TKortTilstand KortTilstandsbillede(const QString& linje);

// The nodes of the card tree by what their selection shows.
enum class TKortknudeArt { Kartotek, Debitorer, Kreditorer, Debitorgruppe, Kreditorgruppe, Generel, Oevrige,
                           Soegeresultat };
struct TKortknude {
    TKortknudeArt Art = TKortknudeArt::Kartotek;
    QString Navn; // the group's name
};
// The cards a node shows, in the order of KortListe (the search result as it was found). Cards too
// short for a compared field are left out and their lines put in forKorte.
QStringList UdvaelgKort(const KortLister& k, const TKortknude& knude, QStringList* forKorte = nullptr);

// The lines of vist one of whose fields marked in maske contains tekst without regard to case.
QStringList SoegIKort(const QStringList& vist, const QString& tekst, qint64 maske);

// Why a card may not be deleted: its debtor (or creditor) balance is not zero, or the posting file
// holds postings on its debtor (creditor) number; checked in this order. harPosteringer answers for
// a debtor or creditor number.
enum class TSletKortNej { Ingen, DebitorSaldo, DebitorPoster, KreditorSaldo, KreditorPoster };
TSletKortNej KanKortSlettes(const QString& linje, const std::function<bool(qint64)>& harPosteringer);
// The warning of a refusal, with the card number.
QString SletKortNejTekst(TSletKortNej grund, quint32 kortnr);
// Deletes the card of that number from KortListe and KortSoegeresultat and from every general
// group; its numbers stay in use. False when no card has the number.
bool SletKortLinje(quint32 kortnr, KortLister& k);
// Deletes the card at place i of KortListe (its own record, whatever other card has its number),
// the same line from KortSoegeresultat and, unless a card left has its number, its memberships of
// the general groups; its numbers stay in use. False when i is no place of the list.
bool SletKortPaaPlads(int i, KortLister& k);
// The place in liste of the card a shown line is (the same line), passing over the places in
// taget (two cards written alike are both found); -1 when it is not there.
int FindKortlinje(const QStringList& liste, const QString& linje, const QList<int>& taget = {});

// What storing a group changed besides "ini.dat".
struct TGemtKortgruppe {
    bool KortAendret = false;     // a rename gave member cards the new name
    bool GrupperAendret = false;  // the general groups changed (the members file is to be written)
    qint32 Id = 0;                // a general group's id
};
// Stores a new group (origNavn empty) or an edited one in ini and in the groups: its keys into its
// section; a renamed group's old section goes (its "Id" moves along, so a general group keeps its
// members) and a renamed debtor or creditor group's cards get the new name in field 10 or 11; a
// new general group gets a new id. The caller checked the group first (TjekGruppe).
TGemtKortgruppe GemKortgruppe(TIniStrList& ini, KortLister& kort, int art, const QString& origNavn, const QString& navn,
                              const TGruppebetingelser& b, const std::function<bool(qint32)>& brugtINytAar = {});
// Writes what storing a group changed at once, as one step a kill cannot half-do: "ini.dat" from
// ini, the members file "grpmedl.dat" when the general groups changed (gemt.GrupperAendret: a new
// general group) and, when a rename gave cards the new name (gemt.KortAendret), the card files. The marks of
// what is left to write then go (ini's Modified). Throws FileError.
void GemKortgruppensFiler(const QString& mappe, TIniStrList& ini, const KortLister& kort, const TGemtKortgruppe& gemt);

} // namespace kvist
