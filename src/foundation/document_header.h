#pragma once

// Small rules on document headers (TFakturaRec) that several subsystems share: the day offsets of
// reminders and their dates, the bits of the header's flag and printed bytes, and the name of the
// standard layout of a layout kind. The kind of a document and its reminder dates for sorting are
// DokumentArt and RykkerDato (record_lists.h), the gross margin Daekningsgrad (amounts.h).

#include <QString>
#include <QtGlobal>

namespace kvist {

// ---- Day offsets ----------------------------------------------------------------------------------

// The day offset of a reminder: forfald - dato rounded to whole days (halves to even); 0 when
// negative, 255 when above 254 (the byte's "more than 254"). A reminder, dunning letter or
// collection transfer made on idag for a document due on forfald stores ForfaldsDage(forfald,
// idag): one made on or before the due date stores 0, "not sent", as a letter before the due date
// does not count.
quint8 ForfaldsDage(double dato, double forfald);
// A day offset as a date from its base: empty for 0, "(>date)" of the date 255 days on for 255,
// otherwise the date that many days on, in the short date format.
QString ForfaldsdatoTekst(int dage, double dato);

// ---- The flag byte (TFakturaRec::Flag) ------------------------------------------------------------
// bit 1 prices include VAT; bit 2 cleared when a document is copied; bits 3, 4, 5 the EU sales
// list kind; bit 6 no dunning; bit 7 made from a webshop order.

void SaetInklMoms(quint8& flag, bool til);
bool ErInklMoms(quint8 flag);
void SaetFlagBit2(quint8& flag, bool til);
// EU sales-list kind 1 sets bit 3, kind 2 bit 5, kind 3 bit 4; any other kind leaves the three
// clear. HentEUListe reads them back: bit 5 gives 2, else bit 4 3, else bit 3 1, else 0.
void SaetEUListe(quint8& flag, int art);
int HentEUListe(quint8 flag);
void SaetUdenRykker(quint8& flag, bool til);
bool ErUdenRykker(quint8 flag);
void SaetWebshopOrdre(quint8& flag, bool til);
bool ErWebshopOrdre(quint8 flag);

// ---- The printed byte (TFakturaRec::Udskrevet) ----------------------------------------------------
// bit 0 the pick list has been printed, bit 1 the delivery note.

void SaetFlag2Bit0(quint8& udskrevet, bool til);
bool ErFlag2Bit0(quint8 udskrevet);
void SaetFlag2Bit1(quint8& udskrevet, bool til);
bool ErFlag2Bit1(quint8 udskrevet);

// ---- Layouts --------------------------------------------------------------------------------------

// The name of the standard layout of a layout kind 1 to 14: "Standard" followed by the kind's name
// (FormularTypeNavne, kind 1 = entry 0) in lower case: "Standardfaktura", "Standardrykker 1".
// Empty for another kind.
QString StandardDesignNavn(int formularType);

} // namespace kvist
