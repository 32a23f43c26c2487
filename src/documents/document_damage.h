#pragma once

// Damage in the documents' header, lines and texts files, looked for when a set is opened. Read as they
// stand, a cut header file opens the set with documents silently gone, and the next whole write of
// the list (any posting or saved document) makes the loss permanent; a header with a rate or an
// amount no document has ends every page that shows it. So the opening names each damaged file and
// what is wrong with it, and the user chooses before anything of the set is written.

#include <QByteArray>
#include <QString>
#include <vector>

#include "foundation/document_lists.h"
#include "sets/set_step.h"

namespace kvist {

struct TBilagsfilSkade {
    QString fil;  // the file's path
    QString hvad; // what is wrong, in Danish
};

// The largest amount a header may hold, in øre of its currency (10^15 kroner).
inline constexpr qint64 MaksBilagsbeloeb = 100'000'000'000'000'000LL;

// What is wrong with one header of the side's file (the purchase side when koebsside); empty when
// it can be a document: a kind of its side, an id not below 0, a number not below 0, dates that are
// days of the years 1 to 9999 (a due date may be 0), a rate of 0 or one the currency table takes (ErGyldigKurs), a
// currency of at most 3 characters, a language from 0 to 4, amounts within ±MaksBilagsbeloeb whose
// value in the base currency can be had.
QString FakturaPostFejl(const TFakturaRec& rec, bool koebsside);

// What is wrong with the bytes of a header file as a whole and record by record; empty when
// nothing. sunde gets the records that can be documents, in file order: a record whose identity
// can be read (a kind of its side, an id and a number not below 0) is kept with each field that
// cannot be a document's set to a safe value (a date to the other date, a rate to 100, an amount to
// 0, a balance to the amount, a language to Danish), which the finding names.
QString FakturafilFejl(const QByteArray& bytes, bool koebsside, TFakturaListe* sunde = nullptr);

// What is wrong with the bytes of a texts file ("fakturastr_s.dat", "fakturastr_k.dat") line by
// line, as FindBilagsfilSkader names it; empty when nothing.
QString BilagstekstfilFejl(const QByteArray& bytes);

// The damage of the six files of a set folder; empty when all are sound. A missing file is no
// damage. A header file is damaged by a size that is no whole number of 76-byte records, by
// records that cannot be documents and by an id a record before has (the lines and texts are found
// by the id: one document would show the other's; a record that is an earlier one's copy in every
// field, as "Ja" keeps them, or the same posted invoice, is named as its copy and counts once); a
// header also by a copy of a posted invoice under another id (its kind, number, day, card and amount,
// without lines and texts of its own, while the invoice has them: named as its copy, and it counts
// once); a lines or texts file by bytes no text holds
// (ErIkkeTekstbyte), a line that is no entry of a document id, an entry split by a line break (the
// rest of it stands on the next lines of the file, which are no entries; or the start of its name
// stands alone on a line) and a last line without
// its line end; a texts entry also by an odd number of quotes or more than its 18 fields, a lines
// entry by an odd number of quotes, a quote or a comma where the program puts none, a line of more
// fields than a document line has or lines of different numbers of fields (a quote or a comma
// lost, added or changed: every later text of the document would stand in another field), or an
// amount field (unit price, VAT, net, with VAT) that is no amount ("3.116.25"); a lines or texts
// entry also by an id an entry before has; a header also by an invoice number a posted header
// before has (both headers named with their ids). An entry may be of any length. A file that cannot be read is named with the
// reason. Across the files: entries of the lines or text files under ids no header has (headers cut
// off, emptied or damaged), headers with an amount but no entry in a lines file that is there and
// headers without an entry in a texts file that is there (lines or texts cut off or emptied);
// these cannot be mended, nor can two different documents under one invoice number (each one's
// postings carry it), and once the user has opened the set with them (RettedeBilagsfiler)
// the same findings are not named again. Each file is read once, a block at a time through one
// buffer for all six, and a sound line is looked at where it lies in the block.
// What of the findings "Ja" deals with in its own way, for the words of the question.
struct TBilagsfilFund {
    bool kopi = false;        // a header is an earlier one's copy byte for byte
    bool fakturaKopi = false; // a header is a posted invoice's copy, under its id or another
    bool andetId = false; // another header has an id an earlier one has
    bool postId = false;  // a lines or texts entry has an id an earlier one has
    bool sammeNr = false; // two different documents have one invoice number (named, so not known)
};
std::vector<TBilagsfilSkade> FindBilagsfilSkader(const QString& mappe, TBilagsfilFund* fund = nullptr);
// What "Ja" does with the document files, said for what was found.
QString BilagsfilerJaTekst(const TBilagsfilFund& fund);

// Writes back what can be read of each damaged file of the folder: every header whose identity can
// be read (mended as FakturafilFejl says), and every entry of the lines and texts files whose id can
// be read: a byte no text holds made a "?", an entry a line break split put together again, a
// texts entry with an odd number of quotes or too many fields and a lines entry not in the
// program's form written again as read (the fields past the last joined to it, a document line
// filled up to its fields, an amount field that is no amount read with its last dot as the comma
// or else emptied), an entry the file's end cut keeping its whole lines before the cut (its texts,
// in a texts file). A document, lines or texts entry whose id another has gets an id of its own
// (fordelDobbelteIds in document_damage.cpp), so each can be read and each document shows its own
// lines and texts; the status's last id is raised past them. A header that is an earlier one's
// copy byte for byte (id, number and every field) is one document written twice: it is kept once; so
// is a posted invoice written again, under its id or another: the one with lines and texts (else the
// first) stays, what a later payment, reminder or printout changed as that one has it. Records the findings across the files
// as known. The damaged
// files' bytes are kept by the caller in the same step (SkrivReparation, sets/set_step.h). Gives the
// files to write, status.dat among them when it changes. Throws FileError when a file cannot be read.
std::vector<TSkridtfil> RettedeBilagsfiler(const QString& mappe);
// Writes RettedeBilagsfiler's files as one step (SkrivSkridt). Throws FileError.
void RepararerBilagsfiler(const QString& mappe);

} // namespace kvist
