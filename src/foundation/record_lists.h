#pragma once

#include <QString>
#include <iterator>
#include <type_traits>
#include <vector>

#include "foundation/design_element.h"
#include "foundation/faktura_rec.h"
#include "foundation/text_lists.h"

namespace kvist {

// The text fields of one set's documents, by document id: "id=comma text of its text fields".
// Each open set keeps its own.
struct BilagTekster {
    HashedTextList SalgsbilagTekster;
    HashedTextList KoebsbilagTekster;
};

// Lists of binary records. A list owns its records; std::vector keeps one copy of each.
using FakturaRecListe = std::vector<TFakturaRec>;
using DesignElementListe = std::vector<TDesignElement>;

// Appends a copy of the header; gives its index.
int KopierFakturaRecTilListe(const TFakturaRec& rec, FakturaRecListe& liste);
// Appends a copy of the element; the copy shares its two texts with the source.
int KopierDesignElementTilListe(const TDesignElement& element, DesignElementListe& liste);
// Frees every record of the list, empties it and releases its storage.
void FrigivFakturaRecs(FakturaRecListe& liste);
void FrigivDesignElementer(DesignElementListe& liste);

// Copies the header whose document id equals id into rec; when there is none only rec.Id is set
// to 0. Gives whether it was found.
bool FindFakturaRec(qint32 id, const FakturaRecListe& liste, TFakturaRec& rec);
// The header's kind, except that an unnumbered header of kind 0 gives 7 (order) and of kind 2
// gives 11 (purchase order).
int DokumentArt(const TFakturaRec& rec);

// Index of the first slot holding exactly value; -1 when none. Pladser are any array or span.
template <typename Pladser, typename T> int FindPegerIndeks(const T& value, const Pladser& pladser) {
    int i = 0;
    for (const auto& s : pladser) {
        if (s == value) return i;
        ++i;
    }
    return -1;
}
// Stores value in the first empty slot (one holding a null pointer or 0); when no slot is empty,
// the last slot is overwritten. Gives the slot used (-1 for an empty array).
template <typename Pladser, typename T> int IndsaetPeger(const T& value, Pladser&& pladser) {
    int i = 0, last = -1;
    for (auto& s : pladser) {
        using Slot = std::remove_cvref_t<decltype(s)>;
        if (s == Slot{}) {
            s = value;
            return i;
        }
        last = i++;
    }
    if (last < 0) return -1;
    *(std::begin(pladser) + last) = value;
    return last;
}

// Texts compared as the user's locale does (Danish: æ, ø, å after z), without regard to case.
int AnsiCompareText(const QString& a, const QString& b);
// The same with regard to case.
int AnsiCompareStr(const QString& a, const QString& b);

// ---- Compare routines for sorting: negative, 0 or positive as a sorts before, with or after b.
// Each list's columns are a table (column -> key of the line); the routines read no program-wide
// state: the column and direction come with the call.

// How a list is sorted: the column and direction; for plain comma-text lines also the kind of key
// (SammenlignTekster's) and for the card list's column 14 the user-defined field it shows.
struct TSortering {
    int Kolonne = 0;
    bool Faldende = false;
    int Type = 0;
    QString Feltnavn;
};
using Linjesammenligner = int (*)(const QString& a, const QString& b, const TSortering& s);

// kind 1: CompareIntegerText; kinds 2 and 3: CompareNumberText; other kinds: AnsiCompareText.
// Negated when descending.
int SammenlignTekster(const QString& a, const QString& b, int kind, bool descending);
// Comma-text lines by field s.Kolonne as keys of kind s.Type (a missing field is an empty key).
int SammenlignLinjer(const QString& a, const QString& b, const TSortering& s);
// Card lines: as SammenlignLinjer, except that column 14 takes its key from the user-defined field
// (in field 14) whose entry begins with s.Feltnavn.
int SammenlignKortLinjer(const QString& a, const QString& b, const TSortering& s);
// Name=Value lines by their names as integers, ascending.
int SammenlignNavne(const QString& a, const QString& b);
// Case lines: column 0 number, 1 name, 2 to 5 the amounts Debet, Kredit, Saldo and % (fields 5 to
// 8; an empty field counts as -0,01); other columns compare equal.
int SammenlignSager(const QString& a, const QString& b, const TSortering& s);
// Activity lines: 0 number, 1 and 2 text fields 1 and 2, 3 and 4 the amounts of fields 4 and 5,
// 5 field 3 as text; other columns compare equal.
int SammenlignAktiviteter(const QString& a, const QString& b, const TSortering& s);
// Sorts lines stably by a compare routine (SammenlignSager, SammenlignAktiviteter) on the column
// and direction given.
void SorterEfterKolonne(QStringList& linjer, int kolonne, bool faldende, Linjesammenligner sammenlign);
// Document headers by the sort column, then by document id; negated when descending. The names
// and webshop texts come from the set's document texts.
int SammenlignFakturaer(const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& tekster, int kolonne,
                        bool faldende);

// The name on a document: from its texts in SalgsbilagTekster (KoebsbilagTekster for kinds 2
// and 3).
QString FakturaKortNavn(const BilagTekster& tekster, qint32 id, int kind);
// The date of the payment reminder, first and second dunning letter and debt collection for the
// document sort columns 7 to 10: due date + that day offset; 0 when the offset is 0 or the
// column is another.
double RykkerDato(const TFakturaRec& rec, int kolonne);

class TGridCells;

// Marks the journal rows that an error text names: for each row n from 1 up the grid, when "Linje n"
// or "linje n" (not followed by a further digit) occurs in the text, the row's first cell becomes
// "*n".
void MarkerFejlLinjer(const QString& fejltekst, TGridCells& gitter);

} // namespace kvist
