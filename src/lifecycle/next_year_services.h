#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kvist {

class BeskedSvarer;
class TRegnskab;
struct RegnskabsTilstand;

// What the journal check, documents and items ask of the linked next year while the old year is
// worked on: its files are those of the year whose stamp is the old year's "NyOpretDato"
// (RegnskabsTilstand::NytAarMappe). Services that write take the linked year's set lock first and
// refuse, with the message, when it is open in another program.

// True when the invoice's open amount in the linked year is below beloeb (ErBilagUdlignetINytAar):
// the first header of "fakturaer_s.dat" (salg) or "fakturaer_k.dat" with that invoice number
// decides. False without a linked year, and when the file is missing (after the warning).
bool ErBilagUdlignetINytAar(const RegnskabsTilstand& tilstand, qint64 fakturanr, bool salg, qint64 beloeb,
                            BeskedSvarer& svarer);

// The invoice number to use for a document of kind art (NaesteFakturanrMedNytAar): the proposed one,
// unless the linked year already has used it. With the isolated series (sales kinds, all but 2 and
// 3) a number the linked year has not used stays; one it has used breaks the isolation (told, and
// "IsolateFakNrSerie" set to "0"). Then, when the linked year's "SidsteKoebsFak" (kinds 2 and 3) or
// "SidsteFaktura" is all digits and not below the proposed number, that number + 1.
qint64 NaesteFakturanrMedNytAar(TRegnskab& regnskab, int art, qint64 foreslaaet, BeskedSvarer& svarer);

// Raises a numeric key of the linked year's status.dat to at least vaerdi (OpdaterTaellerINytAar).
// False when the linked year could not be written (told through svarer).
bool OpdaterTaellerINytAar(const RegnskabsTilstand& tilstand, const QString& noegle, qint64 vaerdi,
                           BeskedSvarer& svarer);

// Adds antal to field felt of one item in the linked year's "varer.dat" (OpdaterVareINytAar): the
// first record whose item number equals varenr (letter case ignored), each record checked and
// repaired first; a field that is no number takes antal alone; a webshop item (field 27 "1") is
// marked changed (field 28 "1"). nyVaerdi is the new value. The message names the item when the
// file cannot be written, and unless stille when no record matched or the file cannot be read.
// True when the item was found.
bool OpdaterVareINytAar(const RegnskabsTilstand& tilstand, const QString& varenr, int felt, QString& nyVaerdi,
                        bool stille, double antal, BeskedSvarer& svarer);

// Carries a block of stock adjustments just written for this year into the linked year
// (OverfoerLagerreguleringTilNytAar): its hoved head lines go to the linked year's "lagerreg.dat"
// and "lagerreg_fejl.log"; each row's quantity (field 5) is added to the stock (field 15) of its item
// (field 1) there, and the row, rewritten with the stock before (fields 3 and 4, not negative and
// negative) and after the change (fields 6 and 7), goes to "lagerreg.dat"; a row whose item the
// linked year lacks (its stock counting as 0 after) or whose quantity is no number goes to the log,
// which is then written and named in the message. The items and the two logs are written as one
// step a kill cannot half-do (SkrivSkridt); with modtaget, that step also notes it in the linked
// year's status ("LagerregModtaget") as the regulation it took in last. True when every row was
// carried.
bool OverfoerLagerreguleringTilNytAar(const RegnskabsTilstand& tilstand, const QStringList& blok, int hoved,
                                      BeskedSvarer& svarer, const QString& modtaget = {});

// Carries the stock regulations the note of the set folder mappe holds (kLagerTilNytAarFil,
// cards_items/stock_adjustment.h, written in the regulation's own step) into the linked next year,
// each exactly once: a regulation is named by its moment (its block's second line), and those up
// to the one the linked year noted as taken in last are there already. Then the note goes. Called
// right after a regulation with "Ja" to the next year, and by the opening (ForberedAabning), which
// so finishes a carry a kill cut short: the two years never stay apart, and nothing is carried
// twice. A carry that fails is told as OverfoerLagerreguleringTilNytAar tells it and not tried
// again; a note that is not whole is told and goes. False when anything was told.
bool FuldfoerLagerTilNytAar(const RegnskabsTilstand& tilstand, const QString& mappe, BeskedSvarer& svarer);
// The same for a set being opened (its lock held by the caller): the linked year is the one its
// status names. True when there was no note.
bool FuldfoerLagerTilNytAarVedAabning(const QString& mappe, BeskedSvarer& svarer);

} // namespace kvist
