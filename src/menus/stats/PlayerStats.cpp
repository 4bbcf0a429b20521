/*
 * Turns a build or an enemy kind into rows of stats and fills the three weapon blocks beside them.
 * Initialize and NextPlayer store the index, renew the watch and call UpdateStats, which finds the
 * build and hands its values to the overload with two blocks. That one deletes all rows and builds
 * them anew. A change in a followed build comes back through the watch to the same UpdateStats.
 */
#include "menus/stats/PlayerStats.h"

#include "characters/CharacterModulesManager.h"
#include "core/utils/TransformUtils.h"
#include "data/entities/EntityConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "players/PlayerData.h"

#include <algorithm>

namespace halvorn {
namespace {

bool IsLowerBetter(std::string_view stat) {
    return std::ranges::count(CharacterModulesManager::Instance()->InvertHighlightColorValueNames(), stat) > 0;
}

float ValueOf(const StatMember& member, const EntityValueData& block) {
    // A member points either to a value with base and modifier or to a plain one, so the null
    // pointer tells which kind it is.
    return member.ModBase ? (block.*member.ModBase).Value() : (block.*member.Float).Value();
}

} // namespace

void PlayerStats::Settings::Describe(Fields& fields) {
    FIELD(EntryTemplate).Required();
    FIELD(Stats);
    FIELD(HideEmpty);
    FIELD(IsBoss);
}

void PlayerStats::Initialize(int playerIndex) {
    Follow(playerIndex);
    for (WeaponStats* block : WeaponBlocks())
        block->Initialize(playerIndex, _settings.IsBoss);
    UpdateStats();
}

void PlayerStats::Initialize(const EntityConfiguration& entityConfiguration) {
    const EntityValueData stats = EntityValueData::CreateEntityValueData(entityConfiguration);
    for (WeaponStats* block : WeaponBlocks())
        block->Initialize(0, false);
    // Comparing the block with itself makes every difference 0, so an enemy's rows get no colour
    // of change.
    UpdateStats(stats, stats);
    _rightWeaponStats->UpdateStats(entityConfiguration, stats);
    _leftWeaponStats->UpdateStats(nullptr, false, true);
    _droneStats->UpdateStats(nullptr, false, true);
}

void PlayerStats::NextPlayer(int playerIndex) {
    Follow(playerIndex);
    for (WeaponStats* block : WeaponBlocks())
        block->NextPlayer(playerIndex);
    UpdateStats();
}

void PlayerStats::UpdateStats() {
    const AbstractPlayerData* build = FindShownBuild(_playerIndex, _settings.IsBoss);
    if (!build)
        return;
    UpdateStats(EntityValueData::CreateEntityValueData({}, {}, true, StartCharacterType::Pimsel), StatsOfBuild(*build));
    for (WeaponStats* block : WeaponBlocks())
        block->UpdateStats(false);
}

void PlayerStats::UpdateStats(const EntityValueData& defaultData, const EntityValueData& entityValueData) {
    const std::span<SceneObject* const> columns = _columns->Children();
    // Checked here because the number of columns is a divisor below.
    if (columns.empty())
        ThrowMissingWidget(Owner(), "Columns/*");
    for (const SceneObject* column : columns)
        TransformUtils::DeleteAllChildren(*column);

    // Rounded up, so that the rows never need a column too many: 7 stats in 2 columns give (7 + 1)
    // / 2 = 4, rows 0 to 3 in the first and 4 to 6 in the second. Stats left out take no place,
    // which can leave the last columns short or empty.
    const std::size_t perColumn = (_settings.Stats.size() + columns.size() - 1) / columns.size();
    std::size_t rowCount = 0;
    for (int index = 0; const StatsEntryConfig& stat : _settings.Stats) {
        // Dereferenced without a test, as StatsEntryConfig::Describe reports a name that is not a
        // member.
        const StatMember& member = *std::ranges::find(EntityValueData::Members(), stat.Name, &StatMember::Name);
        // GetStatIndex finds the first entry of a name, so a second one at index 5 gets, say, 2
        // and is skipped. The index must advance for skipped entries too.
        const bool isRepeated = GetStatIndex(stat.Name) != index++;
        const float value = ValueOf(member, entityValueData);
        if (isRepeated || (_settings.HideEmpty && value == 0))
            continue;

        auto& row = AddEntry<PlayerStatsEntry>(*_settings.EntryTemplate, *columns[rowCount++ / perColumn]);
        // Base and modifier can be coloured apart, so the row gets both whole values; for a plain
        // number the difference is enough.
        if (member.ModBase)
            row.Initialize(entityValueData.*member.ModBase, stat.Name, defaultData.*member.ModBase, stat,
                           IsLowerBetter(stat.Name));
        else
            row.Initialize(entityValueData.*member.Float, stat.Name, value - ValueOf(member, defaultData), stat,
                           IsLowerBetter(stat.Name));
    }
}

int PlayerStats::GetStatIndex(std::string_view name) const {
    const auto stat = std::ranges::find(_settings.Stats, name, &StatsEntryConfig::Name);
    return stat == _settings.Stats.end() ? -1 : static_cast<int>(stat - _settings.Stats.begin());
}

std::array<WeaponStats*, 3> PlayerStats::WeaponBlocks() const {
    return {&*_rightWeaponStats, &*_leftWeaponStats, &*_droneStats};
}

void PlayerStats::Follow(int playerIndex) {
    _playerIndex = playerIndex;
    // Ends the watch on the previous build first, also when the new one is not followed.
    _watch.Stop();
    if (!_settings.IsBoss && !HasResults())
        _watch.Follow(CurrentBuild(playerIndex), [this](AbstractPlayerData&) { HandleOnPlayerChanged(); });
}

void PlayerStats::HandleOnPlayerChanged() {
    try {
        UpdateStats();
    } catch (const std::exception& cause) {
        Log::Error("NullReferenceException on HandleOnPlayerChanged in Player Stats! {}", cause.what());
        // After one failure the build is no longer followed, or each further change could log the
        // same error. The next Follow starts anew.
        _watch.Stop();
    }
}

} // namespace halvorn
