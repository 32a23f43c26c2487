#pragma once

// The commands over the linked next year that windows call: no more than they need to include.

#include <QString>
#include <functional>

namespace kvist {

class BeskedSvarer;
class TRegnskab;

// The command "Opdater nyt regnskabsår" (actUpdateAccountNextYearExecute): with postings above
// "SidsteNr" asks, offers the backup of this year (through sikkerhedskopi, when given), runs the
// update without VAT transfer and not closing, and tells a failure; without new postings tells
// there is nothing to carry. True when the linked year was updated.
bool OpdaterNytRegnskabsaar(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer,
                            const std::function<bool(const QString& mappe)>& sikkerhedskopi = {});

// Closes a year that has a linked next year (AfslutMedNytAar): offers the backup of this year
// (through sikkerhedskopi, when given; Cancel ends), asks "Ønsker du at afslutte regnskabet?", then
// runs the update (the VAT transfer as chosen, closing), which also marks this year closed in the
// same writing of its status.dat; tells the outcome. True when the year was closed.
bool AfslutMedNytAar(TRegnskab& regnskab, const QString& dataMappe, bool overfoerMoms,
                     const QString& momsafregningskonto, BeskedSvarer& svarer,
                     const std::function<bool(const QString& mappe)>& sikkerhedskopi = {});

// The question of closing a set about postings not yet carried (posting count above "SidsteNr"):
// a closed year offers its late entries (Efterposter), a year with a linked next year offers the
// update (without VAT transfer, not closing). Before the update, while tilbydKopi is set (no backup
// was made earlier in this closing), the backup of this year is offered through sikkerhedskopi; the
// update offers the linked year's through it too. False when a transfer that was chosen, or the
// backup before it, failed: the closing then stops, and the set stays open.
bool OverfoerVedLukning(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer,
                        const std::function<bool(const QString& mappe)>& sikkerhedskopi = {},
                        bool tilbydKopi = true);

} // namespace kvist
