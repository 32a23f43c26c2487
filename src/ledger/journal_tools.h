#pragma once

// The journal's line actions and typing aids that work on the journal alone: inserting a line,
// repeating a field, switching signs, adding or taking out VAT and the error list fed from a
// text. The page calls them on its current cell and refreshes what they feed.

#include <QString>
#include <QStringList>
#include <vector>

#include "ledger/journal.h"

namespace kvist {

class BeskedSvarer;

// Inserts an empty line at row (the rows from there move down one); it gets the date and voucher
// number of the line that stood there and its own digest. Returns the new line's row, 0 when row
// is not a line.
int IndsaetKladdelinje(TKladde& kladde, int row);

// Adds a text to an error list line by line: split at every CR, LF and NUL dropped, a rest without
// CR the last entry.
void TilfoejFejllinjer(QStringList& fejl, const QString& tekst);

// "Gentag felt": the cell gets the one above (the account also its VAT code; a voucher number
// updates the voucher state). False on the first line or outside the journal.
bool GentagFelt(TKladde& kladde, int col, int row);
// "Gentag beløb med modsat fortegn": the amount of the line above with its sign switched (in the
// debit/credit mode: in the other column). False on the first line.
bool GentagBeloebMedModsatFortegn(TKladde& kladde, int row);
// "Skift fortegn": debit becomes credit and back, or the amount's sign switches.
bool SkiftFortegnILinje(TKladde& kladde, int row);

// An amount in ten-thousandths with VAT at the rate r (1/10,000 percent) added or taken out,
// rounded to the nearest whole, halves to even.
qint64 TillaegEllerFratraekMoms(bool tillaeg, qint64 sats, qint64 beloeb);
// "Tillæg moms"/"Fratræk moms" on a line: the account cell must hold a Drift or Status account
// (else the message "Der skal angives en posteringskonto ..." and false); then the amount cell
// (debit/amount when not empty, else credit) goes through the line's VAT code on the line's date
// (today when it is no date). True when the amount was rewritten.
bool TillaegFratraekMomsILinje(TKladde& kladde, int row, bool tillaeg, BeskedSvarer& svarer);

// "Beregn": the amount cell an expression is evaluated in (credit in the debit/credit mode when it
// holds something, else debit/amount when not empty); true when the cell changed.
bool BeregnBeloebscelle(TKladde& kladde, int row);

// The digest of a line while an amount is being typed: the amount cells read as typed ("125" is
// 125,00; an expression counts by its value), the rest as the line's digest reads it.
TKladdeLinjeSum LinjeSumUnderIndtastning(const TKladde& kladde, int row);
// An amount typed into an amount cell, in øre: an expression by its value, "125" as 125,00; 0 when
// it is no number.
qint64 TastetBeloeb(const QString& tekst);

// The journal as it stood before an action: its rows, digests, voucher state and unsaved-changes
// flag. An action that fails half-way puts the journal back with Gendan.
class KladdeSikring {
public:
    explicit KladdeSikring(const TKladde& kladde);
    void Gendan(TKladde& kladde) const;

private:
    std::vector<QStringList> m_raekker;
    std::vector<TKladdeLinjeSum> m_summer;
    qint64 m_sidsteBilagsnr = 0;
    qint64 m_redigeretBilagsnr = 0;
    bool m_aendret = false;
};

} // namespace kvist
