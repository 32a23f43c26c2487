#pragma once

#include "foundation/krog.h"

#include <QString>
#include <functional>

#include "foundation/document_lists.h"
#include "platform/gui/page.h"
#include "reports/budget.h"

class QAction;
class QMenu;
class QToolBar;

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;
class TImpStringgrid;

// What the main window gives the budget page. Every hook is set by the window; a call of an unset
// one fails loudly (Krog).
struct TBudgetKroge {
    // The page's share of the action rules, with whether the budget has unsaved changes.
    Krog<void(const TProgramTilstand&, bool vist, bool aendret, TRegler&)> Regler;
    // The chart file changed (the budget totals were copied in or emptied): read it again.
    Krog<void()> GenindlaesKontoplan;
    // Opens the set's properties on the liquidity accounts; true when they were closed with OK.
    Krog<bool()> RedigerLikviditetskonti;
    // The base currency of the settings.
    Krog<QString()> Basisvaluta;
    // The info line.
    Krog<QString()> Infolinje;
};

// Page 9, "Budget": the budget grid "isgBudget" (a whole-krone figure per month for every Drift and
// Status account, with its total) over the liquidity forecast "isgLiqPrognose" (eight weeks of open
// documents and the liquidity accounts' balances). The budget is saved with "Gem ændringer" into
// "budget2.dat" of the set, its totals into the chart; the forecast is computed, never stored.
class TBudgetside : public TSide {
    Q_OBJECT
public:
    // The hooks the main window filled.
    const TBudgetKroge& Kroge() const { return m_kroge; }
    TBudgetside(const Kontoplan& kontoplan, const RegnskabsEgenskaber& egenskaber, const TFakturaListe& salg,
                const TFakturaListe& koeb, std::function<bool()> aaben, TBudgetKroge kroge,
                QWidget* parent = nullptr);
    ~TBudgetside() override;

    // The budget grid from the chart and the budget file; unsaved changes are dropped.
    void IndlaesBudget();
    // Saves the budget and copies its totals into the chart; false when it failed (told).
    bool GemBudget();
    // Asks, then deletes the budget (the chart's figures emptied, "budget2.dat" removed).
    void SletBudget();
    // Saves the budget grid, then the forecast, each to a file asked for (text or workbook).
    void EksporterBudget();
    void GemLikviditetsprognose();
    // The forecast from the documents in memory and the liquidity accounts' balances.
    void OpdaterLikviditetsprognose();
    // Closing the set with unsaved changes: asks whether to save them (under the caption, with the
    // buttons given: Yes, No and maybe Cancel) and saves on Yes; false on Cancel, or when saving
    // failed.
    bool SpoergOmGem(const QString& titel, unsigned knapper);

    bool BudgetAendret() const { return m_aendret; }
    TBudget& Budget() { return m_budget; }
    TImpStringgrid* BudgetGitter() const { return isgBudget; }
    TImpStringgrid* LikviditetsGitter() const { return isgLiqPrognose; }
    QMenu* BudgetMenu() const { return popBudget; }
    QMenu* LikviditetsMenu() const { return popLiqPrognose; }
    // Who answers the page's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override {
        return {actUndoBudget, actGemBudget, actSletBudget, actUpdateLiquidityPrognoseAccounts};
    }
    void OpdaterEgneHandlinger(const TProgramTilstand& p, bool vist) override;
    std::optional<QString> NyTip() const override { return QString(); }
    bool Kan(TFaellesHandling h) const override;
    void Udfoer(TFaellesHandling h) override;
    void Vis() override;
    void Forlad() override;
    void StartFokus() override;
    void RegnskabSkiftet() override;

private:
    void saetAendret(bool aendret);
    void saetRedigering(bool til);
    void indlaesBudget(bool automatisk);
    void tilpasNavnekolonne();
    // False after telling the user when the cell being edited holds a figure the budget cannot
    // hold; it is then not committed.
    bool rettetCelleGodkendt();
    void gemGitterIFil(const QStringList& linjer, const QString& forslag);
    BeskedSvarer& svarer() const;
    QString mappe() const;
    bool aaben() const { return m_aaben && m_aaben(); }

    const Kontoplan& m_kontoplan;
    const RegnskabsEgenskaber& m_egenskaber;
    const TFakturaListe& m_salg;
    const TFakturaListe& m_koeb;
    std::function<bool()> m_aaben;
    TBudgetKroge m_kroge;
    TBudget m_budget;
    TGridCells m_prognose;
    bool m_aendret = false;
    bool m_fylder = false;   // the program itself writes the grid
    bool m_genindlaesPlanlagt = false;
    QString m_indlaestMappe; // the set whose budget the grid shows
    QString m_sidsteFejl;    // the fault of the last fill, empty when none
    BeskedSvarer* m_svarer = nullptr;

    TImpStringgrid* isgBudget = nullptr;
    TImpStringgrid* isgLiqPrognose = nullptr;
    QToolBar* tbBudget = nullptr;
    QToolBar* tbLikviditet = nullptr;
    QMenu* popBudget = nullptr;
    QMenu* popLiqPrognose = nullptr;
    QAction* actUndoBudget = nullptr;
    QAction* actGemBudget = nullptr;
    QAction* actSletBudget = nullptr;
    QAction* actUpdateLiquidityPrognoseAccounts = nullptr;
    QAction* actOpdaterPrognose = nullptr;
    QAction* actGemPrognose = nullptr;
};

} // namespace kvist
