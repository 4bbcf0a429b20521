/*
 * Holds heals and scrap back until Publish copies them into the records, while a used ability goes
 * into its record at once.
 */
#include "actions/jobs/ActionSignals.h"

#include "actions/Combatants.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "players/PlayerManager.h"

#include <utility>

namespace halvorn {

using namespace Combatants;

void ActionSignals::Reset(int recordCount, int scrap) {
    _healing.assign(static_cast<size_t>(recordCount), 0);
    _scrap = _publishedScrap = scrap;
}

void ActionSignals::NoteHealing(int entityIndex, float share) {
    float& largest = _healing.at(static_cast<size_t>(entityIndex));
    largest = std::max(largest, share);
    _hasHealing = true;
}

void ActionSignals::NoteScrapTotal(int scrap) {
    _scrap = scrap;
}

void ActionSignals::NoteActiveActionUsed(int entityIndex, EquipmentType equipment) {
    IntValue& used = Record(entityIndex)._equipmentTypeOfActiveActionUsed;
    // Change takes a difference: going from 2 to 5 passes 3, which leaves the new type as the
    // value.
    used.Change(static_cast<int>(equipment) - used.Value(), Clock::Frame(), UpdateManager::Time(), 1);
}

void ActionSignals::Publish() {
    if (std::exchange(_hasHealing, false))
        for (size_t i = 0; i < _healing.size(); ++i)
            if (_healing[i] > 0)
                Horde().Entities()[i]._maximumNormalizedHealingReceivedThisFrame = std::exchange(_healing[i], 0.0f);

    // Only the net change counts: from 100 to 120 gives 20, while 100 to 120 and back gives
    // nothing. The exchange runs even when no record can be written, so an old difference is not
    // reported later.
    if (const int change = _scrap - std::exchange(_publishedScrap, _scrap); change != 0 && !_healing.empty())
        for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
            Record(EntityIndexOf(player->Index()))._scrapChanged = change;
}

} // namespace halvorn
