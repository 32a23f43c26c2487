/*
 * Builds the settings tab that edits the ordered list of accounts in the liquidity forecast.
 * Indlaes fills the list from the settings record and Gem reads the whole list back into a record,
 * so the list widget itself holds the edits in between. Adding, removing and moving go through the
 * base tab's ForbindKontoliste, which receives the buttons, the change flag and a callback that
 * refreshes the buttons.
 */
#include "lifecycle/forms/frm_e_likviditet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/gui/naming.h"

namespace kvist {

using namespace efane;

TfrmELikviditet::TfrmELikviditet(QTabWidget* pagE, TfrmEFaelles& faelles)
    : TfrmEFane("tabLiquidityPrognoseAccounts", pagE, faelles) {
    QWidget* side = this;
    lwLiquidityPrognose = kontoListe("lwLiquidityPrognose", side);
    btnAddLiquidityPrognose = knap(QStringLiteral("&Tilføj..."), "btnAddLiquidityPrognose", side);
    btnRemoveLiquidityPrognose = knap(QStringLiteral("&Fjern"), "btnRemoveLiquidityPrognose", side);
    BtnUp = knap(QStringLiteral("&Op"), "BtnUp", side);
    BtnDown = knap(QStringLiteral("&Ned"), "BtnDown", side);
    auto* k = new QVBoxLayout;
    for (QPushButton* b : {btnAddLiquidityPrognose, btnRemoveLiquidityPrognose, BtnUp, BtnDown})
        k->addWidget(b);
    k->addStretch();
    auto* h = new QHBoxLayout(side);
    h->addWidget(lwLiquidityPrognose);
    h->addLayout(k);
    pagE->addTab(side, QStringLiteral("Likviditetskonti"));

    ForbindKontoliste(lwLiquidityPrognose, m_likviditetAendret, btnAddLiquidityPrognose, btnRemoveLiquidityPrognose,
                      BtnUp, BtnDown, [this] { opdaterListeKnapper(); });
    KontokortVedDobbeltklik(lwLiquidityPrognose);
    lwLiquidityPrognose->installEventFilter(this);
    connect(lwLiquidityPrognose, &QTreeWidget::itemSelectionChanged, this,
            &TfrmELikviditet::opdaterListeKnapper);
}

void TfrmELikviditet::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    fyldKontoListe(lwLiquidityPrognose, e.LiquidityPrognoseAccounts);
    // Cleared only after the list is filled, so whatever filling does to the flag does not count
    // as an edit by the user.
    m_likviditetAendret = false;
    opdaterListeKnapper();
}

void TfrmELikviditet::Gem(RegnskabsEgenskaber& e) const {
    e.LiquidityPrognoseAccounts = kontoListeFra(lwLiquidityPrognose);
}

// Runs on each selection change as well as after filling.
void TfrmELikviditet::opdaterListeKnapper() {
    opdaterKnapper(lwLiquidityPrognose, btnRemoveLiquidityPrognose, BtnUp, BtnDown);
}

} // namespace kvist
