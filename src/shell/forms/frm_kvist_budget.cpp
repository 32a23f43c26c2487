// The main window's share of the budget page: its rules, the chart read again after the budget
// changed it, the liquidity accounts chosen in the set's properties, and the question at closing.
#include "shell/forms/frm_kvist.h"

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/budget_page.h"
#include "reports/report_texts.h"
#include "shell/coming_page_rules.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {
// The tab of the set's properties that holds the liquidity accounts.
constexpr int kLikviditetsfane = 6;
} // namespace

TSide* TfrmKvist::opretBudgetside() {
    TBudgetKroge kroge;
    kroge.Regler = [](const TProgramTilstand& p, bool vist, bool aendret, TRegler& r) {
        BudgetsideRegler(p, vist, {.BudgetAendret = aendret}, r);
    };
    kroge.GenindlaesKontoplan = [this] {
        if (!m_regnskab.Aaben) return;
        try {
            // The sum accounts' budgets follow their accounts when the balances are written.
            m_regnskab.Kontoplanen.genindlaes(m_regnskab.Mappe(), m_regnskab.Egenskaber.Slut);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    };
    kroge.RedigerLikviditetskonti = [this] { return visEgenskaber(kLikviditetsfane); };
    kroge.Basisvaluta = [] {
        return RegIni().readString(QStringLiteral("Start"), QStringLiteral("Basisvaluta"), QStringLiteral("DKK"));
    };
    kroge.Infolinje = [] { return txt::BudgetMedLikviditetsprognose(); };
    m_budgetside = new TBudgetside(m_regnskab.Kontoplanen, m_regnskab.Egenskaber, m_regnskab.Salgsbilag,
                                   m_regnskab.Koebsbilag, [this] { return m_regnskab.Aaben; }, std::move(kroge),
                                   m_siderPanel);
    return m_budgetside;
}

bool TfrmKvist::gemBudgetVedLukning() {
    return !m_budgetside || m_budgetside->SpoergOmGem(txt::GemBudgetTitel(), MB_YESNOCANCEL);
}

void TfrmKvist::gemBudgetFoerGenstart() {
    if (m_budgetside) m_budgetside->SpoergOmGem(txt::LukRegnskabHandling(), MB_YESNO);
}

} // namespace kvist
