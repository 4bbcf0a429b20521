/*
 * Keeps a panel's row of entries in two lists: one of every object in order, and one of the cards
 * alone. The adding methods create an entry below the root and append it, so a place also counts
 * placeholders and the reroll. The selecting methods report whether a usable button got the focus,
 * which lets callers fall back to another.
 */
#include "menus/offers/OfferRow.h"

#include "core/utils/TransformUtils.h"
#include "menus/cards/ScrapEntries.h"
#include "menus/cards/ShopLootTreasureEntryController.h"

#include <algorithm>

namespace halvorn {

void OfferRow::Clear() {
    // Hidden at once, so that no button of theirs still marks a slot when the new ones come.
    TransformUtils::SetActiveForAllChildren(Root(), false);
    TransformUtils::DeleteAllChildren(Root());
    // The lists hold plain pointers, so they are emptied together with the objects.
    _places.clear();
    _entries.clear();
    _rerollEntry = nullptr;
}

SceneObject& OfferRow::Add(const ObjectTemplate& entry) {
    return *_places.emplace_back(&entry.Instantiate(&Root()));
}

OfferRow::Card& OfferRow::AddCard(const ObjectTemplate& entry) {
    Card& card = AddEntry<Card>(entry, Root());
    _places.push_back(&card.Owner());
    return *_entries.emplace_back(&card);
}

void OfferRow::AddReroll(const ObjectTemplate& entry, bool isUpgrade) {
    _rerollEntry = &AddEntry<ShopRerollEntryController>(entry, Root());
    _places.push_back(&_rerollEntry->Owner());
    _rerollEntry->Initialize(isUpgrade);
}

bool OfferRow::SelectFirstCard() const {
    const auto card = std::ranges::find_if(_entries, &Card::CanSelect);
    if (card != _entries.end())
        (*card)->Select();
    return card != _entries.end();
}

bool OfferRow::SelectReroll() const {
    return _rerollEntry && SelectAt(PlaceOf(*_rerollEntry));
}

bool OfferRow::SelectAt(int place) const {
    // Callers may pass the -1 of PlaceAfterTaking and simply get false.
    if (place < 0 || place >= Count())
        return false;
    if (const Card* card = _places[place]->GetComponent<Card>()) {
        card->Select();
        return card->CanSelect();
    }
    UIButton* button = _places[place]->GetComponentInChildren<UIButton>();
    if (!button || !button->IsInteractable())
        return false;
    button->Select();
    return true;
}

// Expects the taken card to be no longer filled. With cards at 0, 1 and 3, taking 1 gives 3, and
// taking 3 gives 1.
int OfferRow::PlaceAfterTaking(const Card& taken) const {
    int place = -1;
    for (const Card* card : _entries) {
        if (!card->IsFilled())
            continue;
        place = PlaceOf(*card);
        if (place > PlaceOf(taken))
            break;
    }
    return place < 0 && _rerollEntry ? PlaceOf(*_rerollEntry) : place;
}

int OfferRow::PlaceOf(const Component& entry) const {
    // An entry that is not in the row yields Count(), which SelectAt turns down.
    return static_cast<int>(std::ranges::find(_places, &entry.Owner()) - _places.begin());
}

} // namespace halvorn
