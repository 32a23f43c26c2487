#pragma once

#include "lifecycle/forms/frm_e_fane.h"

class QPushButton;

namespace kvist {

// "Likviditetskonti": the accounts of the liquidity forecast, in their order.
class TfrmELikviditet : public TfrmEFane {
    Q_OBJECT
public:
    TfrmELikviditet(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;

    // The accounts were added to, removed from or moved since the tab was filled.
    bool LikviditetAendret() const { return m_likviditetAendret; }

private:
    void opdaterListeKnapper();

    QTreeWidget* lwLiquidityPrognose = nullptr;
    QPushButton *btnAddLiquidityPrognose = nullptr, *btnRemoveLiquidityPrognose = nullptr;
    QPushButton *BtnUp = nullptr, *BtnDown = nullptr;

    bool m_likviditetAendret = false;
};

} // namespace kvist
