#pragma once

#include <functional>
#include <vector>

#include "platform/page_actions.h"

namespace kvist {

// One page's share of the rules (the rules of shell/coming_page_rules.h, ledger/page_rules.h and
// the like over the page's state). Every page is asked, vist true for the page shown: a page shows
// its own actions only while it is shown, but some of its rules hold on any page.
using TSideRegler = std::function<void(const TProgramTilstand& p, bool vist, TRegler& r)>;

// The rules of every action of the main window (OpdaterHandlinger): the actions several pages share
// start hidden and disabled, the set's own commands follow the set, then each page adds its share in
// page order. With no set open every action the rules name is disabled; its visibility still follows
// the page.
THandlingsResultat BeregnHandlinger(const TProgramTilstand& p, const std::vector<TSideRegler>& sider,
                                    int aktivSide);

} // namespace kvist
