// The offer to print the journal just posted.
#include "shell/forms/frm_kvist.h"

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/journal_printout.h"
#include "reports/printout_columns.h"
#include "reports/printout_output.h"
#include "reports/report_kinds.h"

namespace kvist {

std::function<void()> TfrmKvist::BogfoertKladdeudskrift() {
    if (!RegIni().readBool(QStringLiteral("Start"), QStringLiteral("TjekUdskriv"), true)) return {};
    TUdskrift u;
    try {
        TKladdeKilde kilde = KladdeKilde();
        // The reconciliation panel is brought up to date by the posting run itself.
        kilde.AfstemningstotalerOpdateret = {};
        OpbygKladdeudskrift(u.Linjer, u.Hoved, ArtAabenKladde, kilde);
    } catch (const KvistError& e) {
        // The posting goes on; the printout that could not be made is told at its end.
        const QString fejl = e.message();
        return [fejl] { VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR); };
    }
    if (const TKolonneart* a = FindUdskriftsart(ArtAabenKladde))
        u.Venstremargin = LaesKolonnebredder(&RegIni(), a->Noegle, a->Standardliste, 0).Venstremargin;
    return [this, u] {
        const TPrinterValgBevaring printer;
        bool tilFil = false;
        // The widths are those the printout was made with: the dialog shows them locked.
        if (!VisKolonneBredder(this, ArtAabenKladde, true, false, nullptr, tilFil)) return;
        const QString titel = u.Hoved.value(2).trimmed();
        try {
            if (tilFil)
                SkrivTilFil(this, u, titel);
            else
                UdskrivLinjer(this, u, titel);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    };
}

} // namespace kvist
