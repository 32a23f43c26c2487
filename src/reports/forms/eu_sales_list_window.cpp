/*
 * Makes the hook that stores the chosen VAT-number field. The shared flag is read when the hook
 * runs, not when made; null counts as false.
 */
#include "reports/forms/eu_sales_list_window.h"

#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/eu_sales_list.h"

namespace kvist {

std::function<void(QWidget*, const TRapportValg&)> EUListeUdlevering(std::shared_ptr<const bool> landekoderMangler) {
    return [landekoderMangler](QWidget*, const TRapportValg& valg) {
        GemMomsnrFelt(RegIni(), valg.AfdIndeks, landekoderMangler && *landekoderMangler, AktivBeskedSvarer());
    };
}

} // namespace kvist
