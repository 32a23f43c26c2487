#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "cards_items/card_groups.h"
#include "foundation/record_keys.h"
#include "foundation/text_lists.h"

namespace kvist {

// The range of debtor and creditor numbers (one number space for both) is the key's
// (MindsteDebKredNr, StoersteDebKredNr in foundation/record_keys.h).

// The kind a card must have when it is stored: a debtor, a creditor or any.
enum TKraevetArt : int { KraevetDebitor = 0, KraevetKreditor = 1, KraevetAlle = 3 };

// What the card editor holds when it is checked.
struct TKortIndtastning {
    QString Nr;                  // the card number as typed
    QString OrigKortnr;          // the number of the card opened (editing)
    QString OrigDebitornr, OrigKreditornr; // the numbers shown when the editor was set up
    bool Redigerer = false;      // an existing card
    int KraevetArt = KraevetAlle;
    bool Debitor = false, Kreditor = false;
    QString Debitornr, Kreditornr, DebGruppe, KredGruppe;
};

// The first card number from 1 upward that has never been used.
quint32 ForeslaaKortnr(const SortedTextList& brugteKortnr);

// A debtor or creditor number for the card number text: the card number itself when it lies
// inside the range (bounds excluded) and is free, else ten times it when that is free and inside,
// else the first free number from 100000 that is neither of the two shown numbers.
quint32 ForeslaaKontonr(const QString& kortnr, const QString& debitornr, const QString& kreditornr,
                        const SortedTextList& brugteDebKred);

// Checks a card before it is stored; the Danish message of the first rule that fails, nothing when
// the card may be stored. harPosteringer answers whether the posting file holds postings on a
// debtor or creditor number.
std::optional<QString> TjekKort(const TKortIndtastning& k, const SortedTextList& brugteKortnr,
                                const SortedTextList& brugteDebKred, const TKortgrupper& grupper,
                                const std::function<bool(qint64)>& harPosteringer);

// The country names of "landekoder.dat" (lines "Name=code"), in file order; empty when the file
// cannot be read.
QStringList LaesLandekoder(const QString& fil);

// The names of the debtor (art GruppeDebitor), creditor or general groups in tree order; empty for
// any other kind.
QStringList GruppenavneForType(const TKortgrupper& grupper, int art);

// The web address to open for a card's "Webside" text: http or https only. A text without a
// scheme gets "http://" in front; a text with another scheme, or one that is no address, gives
// nothing.
std::optional<QString> WebadresseForKort(const QString& tekst);
// The "mailto:" address of a card's e-mail text, percent-encoded; nothing when the text is no
// plain address (blank, several "@", or characters that would add headers).
std::optional<QString> MailadresseForKort(const QString& tekst);

} // namespace kvist
