#include "lifecycle/close_set.h"

#include "foundation/hourglass.h"
#include "foundation/paths.h"
#include "ledger/journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/open_set.h"
#include "platform/reg_ini.h"

namespace kvist {

bool LukRegnskab(TRegnskab& regnskab, BeskedSvarer& svarer, const TLukRegnskab& sider) {
    Timeglas timeglas;
    TKladde& kladde = regnskab.Kladde;
    // Nothing is saved or cleared before both questions are answered, so Cancel leaves the set as it was.
    if (!kladde.SpoergGemKladde(svarer)) return false;
    if (sider.gemBudget && !sider.gemBudget()) return false;
    // Pending saves first; the backup then takes the set as it is left.
    if (sider.gemSider) sider.gemSider();
    if (sider.sikkerhedskopi) sider.sikkerhedskopi();
    const QString mappe = kladde.RegnskabsMappe;
    if (!mappe.isEmpty())
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), LastFolderName(mappe));
    RydRegnskabsvisning(regnskab);
    if (sider.rydSider) sider.rydSider();
    return true;
}

} // namespace kvist
