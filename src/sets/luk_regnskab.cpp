#include "sets/luk_regnskab.h"

#include "foundation/hourglass.h"
#include "foundation/paths.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "platform/reg_ini.h"
#include "sets/aabning.h"

namespace kvist {

bool LukRegnskab(Kontoplan& kontoplan, TKladde& kladde, BeskedSvarer& svarer, const TLukRegnskab& sider) {
    Timeglas timeglas;
    // Nothing is saved or cleared before both questions are answered, so Cancel leaves the set as it was.
    if (!kladde.SpoergGemKladde(svarer)) return false;
    if (sider.gemBudget && !sider.gemBudget()) return false;
    // Pending saves first; the backup then takes the set as it is left.
    if (sider.gemSider) sider.gemSider();
    if (sider.sikkerhedskopi) sider.sikkerhedskopi();
    const QString mappe = kladde.RegnskabsMappe;
    if (!mappe.isEmpty())
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), LastFolderName(mappe));
    RydRegnskabsvisning(kontoplan, kladde);
    if (sider.rydSider) sider.rydSider();
    return true;
}

} // namespace kvist
