// The main window's import launchers: the import dialog for journal lines and for the chart of
// accounts over the open set, and what the window does after it.
#include "shell/forms/frm_kvist.h"

#include <QAction>

#include "exchange/exchange_texts.h"
#include "foundation/errors.h"
#include "exchange/forms/frm_import.h"
#include "ledger/forms/journal_page.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

void TfrmKvist::opretImportHandlinger() {
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportKladde")))
        connect(a, &QAction::triggered, this, [this] { VisImport(ImportKladde); });
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportKontoplan")))
        connect(a, &QAction::triggered, this, [this] {
            if (m_regnskab.Tilstand.PosteringsAntal != 0) {
                VisBesked(txt::KontoplanImportEfterPosteringer(), txt::ImportTitel(), MB_OK | MB_ICONINFORMATION);
                return;
            }
            VisImport(ImportKontoplan);
        });
}

bool TfrmKvist::VisImport(int art) {
    if (!m_regnskab.Aaben) return false;
    if (art != ImportKladde && m_regnskab.Tilstand.NytAarTilknyttet && !m_regnskab.Tilstand.RegnskabAfsluttet) {
        VisBesked(txt::ImportIkkeIGamleAar(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TImportKontekst ktx;
    ktx.Mappe = m_regnskab.Mappe();
    ktx.Kladde = &m_regnskab.Kladde;
    ktx.Kontoplanen = &m_regnskab.Kontoplanen;
    ktx.Egenskaber = &m_regnskab.Egenskaber;
    ktx.KladdeImporteret = [this] {
        m_kladdeside->OpdaterAfstemningstotaler();
        OpdaterStatuslinje();
        OpdaterHandlinger();
    };
    ktx.KontoplanImporteret = [this] {
        try {
            m_regnskab.Kontoplanen.indlaes(m_regnskab.Mappe() + QStringLiteral("kontoplan.dat"));
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        regnskabSkiftet();
        OpdaterStatuslinje();
        OpdaterHandlinger();
    };
    TfrmImport dlg(art, std::move(ktx), this);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kvist
