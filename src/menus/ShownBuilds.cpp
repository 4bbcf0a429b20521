/*
 * Picks which build the menus show for a slot or boss, and lets a menu follow one build's changes.
 * The presence of previous player data decides between the ended run and the current one.
 */
#include "menus/ShownBuilds.h"

#include "data/stats/EntityValueData.h"
#include "players/PlayerManager.h"

namespace halvorn {

bool HasResults() {
    return PlayerManager::SaveData().PreviousPlayerDatas() != nullptr;
}

PlayerData& CurrentBuild(int slot) {
    return PlayerManager::SaveData().PlayerDatas.at(slot);
}

PlayerData& ShownBuild(int slot) {
    return HasResults() ? PlayerManager::SaveData().PreviousPlayerDatas()->at(slot) : CurrentBuild(slot);
}

AbstractPlayerData* FindShownBuild(int index, bool isBoss) {
    // A negative index is refused here for players and bosses alike; the upper limit differs and
    // is tested below.
    if (!PlayerManager::HasSaveData() || index < 0)
        return nullptr;
    if (!isBoss)
        return index < Constants::MaximumPlayerCount ? &ShownBuild(index) : nullptr;
    const auto& bosses = PlayerManager::Instance()->Bosses();
    return index < std::ssize(bosses) ? bosses[index].get() : nullptr;
}

EntityValueData StatsOfBuild(const AbstractPlayerData& build) {
    return EntityValueData::CreateEntityValueData(build.Equipment(), build.Items(), true, StartCharacterType::Pimsel);
}

void BuildWatch::Follow(AbstractPlayerData& build, std::function<void(AbstractPlayerData&)> onChanged) {
    // Dropping the old subscription first keeps it to one, even when the same build is followed
    // again.
    Stop();
    _build = build;
    build.OnPlayerChanged.Subscribe(static_cast<Object*>(this), std::move(onChanged));
}

void BuildWatch::Stop() {
    // The handle is emptied either way, and a build that is already gone needs no unsubscribing.
    if (AbstractPlayerData* build = std::exchange(_build, nullptr).Get())
        build->OnPlayerChanged.Unsubscribe(this);
}

} // namespace halvorn
