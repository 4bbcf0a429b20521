/*
 * Fills, refreshes and closes the cards of one player's build. Show goes through the module slots
 * and then the item slots, and gives each card a context whose ListIndex is its slot, by which the
 * card later sells its piece. The lists of cards are gathered anew on each call, and a panel
 * without one of the two roots simply yields no cards.
 */
#include "menus/cards/BuildCards.h"

#include "players/PlayerManager.h"

namespace halvorn {
namespace {

bool IsLocked(EquipmentType slot) {
    const PlayerManager& players = *PlayerManager::Instance();
    return (slot == EquipmentType::Backpack && players.GetPerkLevel(PerkType::UnlockBackpacks) == 0) ||
           (slot == EquipmentType::Drone && players.GetPerkLevel(PerkType::UnlockDrones) == 0);
}

template <class Instance>
void Fill(EquipmentEntryController& card, const Instance& piece, bool isLocked, const CardContext& context) {
    // Initialize needs a configuration, so a piece without one must go the other way.
    if (piece.Configuration())
        card.Initialize(piece, context);
    else
        card.InitializeEmpty(isLocked);
}

std::vector<EquipmentEntryController*> CardsBelow(const LayoutPart<SceneObject>& root) {
    return root.Find() ? root->GetComponentsInChildren<EquipmentEntryController>()
                       : std::vector<EquipmentEntryController*>();
}

} // namespace

void BuildCards::Show(const AbstractPlayerData& build, CardContext context) const {
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        context.ListIndex = ToIndex(slot);
        if (EquipmentEntryController* card = Module(slot))
            Fill(*card, build.Equipment(slot), IsLocked(slot), context);
    }
    const int itemLimit = PlayerManager::Instance()->GetItemLimit();
    const std::vector<EquipmentEntryController*> cards = Items();
    // The shorter list ends the loop: with six cards and four item entries in the build, the last
    // two cards stay as they were.
    for (int slot = 0; slot < std::min(std::ssize(cards), std::ssize(build.Items())); ++slot) {
        context.ListIndex = slot;
        // The limit only matters for an empty slot. With a limit of 3, empty slots 0 to 2 look
        // open and later ones locked.
        Fill(*cards[slot], build.Items()[slot], slot >= itemLimit, context);
    }
}

void BuildCards::UpdateRecycleButtons() const {
    for (EquipmentEntryController* card : CardsBelow(_equipmentEntries))
        card->UpdateCharacterModuleRecycleButtonInteractability();
}

void BuildCards::Close() const {
    for (const LayoutPart<SceneObject>* root : {&_equipmentEntries, &_itemEntries}) {
        for (EquipmentEntryController* card : CardsBelow(*root)) {
            // In touch mode Peak takes off the mark but leaves a tapped tooltip open, so Close has
            // to follow.
            card->Peak(false);
            card->Close();
        }
    }
}

EquipmentEntryController* BuildCards::Module(EquipmentType slot) const {
    const SceneObject* card = _equipmentEntries.Find() ? _equipmentEntries->FindChild(EnumName(slot)) : nullptr;
    return card ? card->GetComponent<EquipmentEntryController>() : nullptr;
}

std::vector<EquipmentEntryController*> BuildCards::Items() const {
    return CardsBelow(_itemEntries);
}

// Remembers the last filled card until it meets one at or after the index. With slots 0, 1 and 4
// filled, index 2 gives slot 4, and so does index 5.
EquipmentEntryController* BuildCards::NearestItem(int index) const {
    EquipmentEntryController* nearest = nullptr;
    for (int slot = 0; EquipmentEntryController * card : Items()) {
        const bool isAtOrAfter = slot++ >= index;
        if (!card->IsFilled())
            continue;
        nearest = card;
        if (isAtOrAfter)
            break;
    }
    return nearest;
}

} // namespace halvorn
