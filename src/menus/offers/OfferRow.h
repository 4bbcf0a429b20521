#pragma once

#include "menus/LayoutPart.h"

#include <vector>

namespace halvorn {

class ShopLootTreasureEntryController;
class ShopRerollEntryController;

/// A panel's offers in the order they stand below its "Entries": cards, placeholders and what stands beside them.
class OfferRow {
public:
    using Card = ShopLootTreasureEntryController;

    explicit OfferRow(const Component& panel) : _entryRoot(panel, "Entries") {}

    SceneObject& Root() const { return *_entryRoot; }
    const std::vector<Card*>& Cards() const { return _entries; }
    /// How many entries of any kind it holds.
    int Count() const { return static_cast<int>(_places.size()); }

    void Clear();
    SceneObject& Add(const ObjectTemplate& entry);
    /// The card has yet to be filled.
    Card& AddCard(const ObjectTemplate& entry);
    void AddReroll(const ObjectTemplate& entry, bool isUpgrade);

    /// Each gives the focus to a button that can be pressed, or returns false.
    bool SelectFirstCard() const;
    bool SelectReroll() const;
    bool SelectAt(int place) const;
    /// Where the focus goes from a card that was just taken: to the next card that is left, or else the one before,
    /// or else the reroll. -1 when there is none of these.
    int PlaceAfterTaking(const Card& taken) const;

private:
    int PlaceOf(const Component& entry) const;

    LayoutPart<SceneObject> _entryRoot;
    /// Unlike the root's children, these never include what was cleared in this frame.
    std::vector<SceneObject*> _places;
    std::vector<Card*> _entries;
    ShopRerollEntryController* _rerollEntry = nullptr;
};

} // namespace halvorn
