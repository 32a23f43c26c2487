/*
 * Forwards to the chart's account picker with the ktDriftStatus filter and drops the account name
 * it hands back.
 */
#include "ledger/forms/journal_account_picker.h"

#include "ledger/forms/frm_konti.h"

namespace kvist {

bool VaelgKladdekonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& nummer,
                      QString& momskode) {
    QString navn;
    return VaelgKonto(parent, kontoplan, ingenMoms, nummer, navn, momskode, ktDriftStatus);
}

} // namespace kvist
