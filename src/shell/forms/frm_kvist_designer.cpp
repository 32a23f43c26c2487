// The main window's launchers of the layout designer: document forms and label sheets, over the
// open set's company data (edited on the set's company page), with the sample print through the
// window's print dialog.
#include "shell/forms/frm_kvist.h"

#include <QAction>

#include "layouts/forms/frm_designer.h"
#include "lifecycle/open_set.h"

namespace kvist {

namespace {
constexpr int kDesignerFirmaside = 5;
} // namespace

void TfrmKvist::opretDesignerHandlinger() {
    for (const auto& [navn, modus] : {std::pair{"actDesigner", TDesignerTilstand::Formular},
                                      std::pair{"actEtiketDesigner", TDesignerTilstand::Etiketark}}) {
        QAction* a = findChild<QAction*>(QString::fromLatin1(navn));
        const TDesignerTilstand tilstand = modus;
        if (!a) continue;
        connect(a, &QAction::triggered, this, [this, tilstand] {
            if (!m_regnskab.Aaben) return;
            TfrmDesigner d(tilstand, this);
            d.SaetSaettetsData(&m_regnskab.Egenskaber, ProgrammetsBasisvaluta());
            d.Kroge.UdskrivProeve = [this, &d](const QString& design, int bilagType) {
                UdskrivDesignProeve(&d, design, bilagType);
            };
            // The set's properties on their company-data page.
            d.Kroge.VisFirmaoplysninger = [this] { return visEgenskaber(kDesignerFirmaside); };
            d.Kroge.VisHjaelp = [this](int emne) { VisHjaelp(emne); };
            d.Opdater();
            d.exec();
        });
    }
}

} // namespace kvist
