/*
 * Picks who answers the item dialogs' questions: Svarer when set, else the active one.
 */
#include "cards_items/forms/item_dialogs_env.h"

#include "platform/gui/message_boxes.h"

namespace kvist {

BeskedSvarer& TVareMiljoe::svarer() const {
    return Svarer ? *Svarer : AktivBeskedSvarer();
}

} // namespace kvist
