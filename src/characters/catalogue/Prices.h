#pragma once

namespace halvorn {

class AbstractCollectableConfiguration;
struct PriceList;

/// What a module or item costs in an ordinary shop: its rarity, actions, modifiers and weapons, times its kind's
/// factor.
float PriceOf(const AbstractCollectableConfiguration& collectable, const PriceList& prices);

} // namespace halvorn
