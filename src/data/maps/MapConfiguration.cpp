/*
 * Declares a fight level's settings, checks those that depend on each other, and prepares the
 * level for one visit at a time. Finish relies on the required references being set when it
 * compares enemies, litter and gore with their animation clips. Initialize draws the chest items
 * and joins the boss area's props to the map's own; Release drops the items and the boss area so
 * that the next visit can draw again. The two must alternate, and a call out of turn returns at
 * once.
 */
#include "data/maps/MapConfiguration.h"

#include "data/FieldForms.h"
#include "data/GameSources.h"
#include "data/collectables/ItemConfiguration.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/BossBehaviorConfiguration.h"
#include "data/maps/MapGraph.h"
#include "data/maps/WeatherConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"

namespace halvorn {
namespace {

/// Each piece of litter shows one clip of its state, and the clip's index picks its shadow size.
size_t CountLooks(const EntityConfiguration& litter) {
    // Starts at 1, so litter without clips still counts as one look. States with 3 and 5 clips
    // give 5, because one list of sizes has to serve every state.
    size_t looks = 1;
    for (const auto& clips : litter.AnimationClips())
        looks = std::max(looks, clips.AnimationClips.size());
    return looks;
}

/// An enemy may come into every state but `Spawning`, so its figure needs a clip for each of those.
void CheckEnemy(const EntityConfiguration& enemy, AssetProblems& problems) {
    // Relies on the order of `EntityState`: a state inserted between `Idle` and `Dead` needs a
    // clip from then on. Enemies without a crowd prefab are passed over.
    for (const EntityState state : EnumValues<EntityState>())
        if (enemy.CrowdPrefab() && state >= EntityState::Idle && state <= EntityState::Dead &&
            enemy.ClipsOf(state).empty())
            problems.Add("spawns", fmt::format("'{}' has no clip for {}", enemy.AssetName(), EnumName(state)));
}

} // namespace

void MapConfiguration::Initialize(BossAreaConfiguration* bossArea) {
    if (std::exchange(_isInitialized, true))
        return;
    DrawRewardItems();
    _bossAreaConfiguration = bossArea;
    // Assigned rather than appended to, so that the props of the previous visit's boss area go.
    _allProps = _propRefs;
    if (bossArea)
        std::ranges::copy(bossArea->Props(), std::back_inserter(_allProps));
    InitializeAssetCatalog();
}

// Appends to the actions, so it counts on Release having emptied them. Without a catalogue the
// items stay empty and there are no choices.
void MapConfiguration::DrawRewardItems() {
    _numberOfRewardChoices = 0;
    CatalogueSource* catalogue = CatalogueSource::Current();
    if (!catalogue)
        return;
    const RunProgress run = RunSource::CurrentProgress();
    _rewardItems = catalogue->GetMapChestRewardItems(run.Level, run.TotalLuck);
    // Guards against dividing by zero. The division rounds down: 7 items at 3 for each choice make
    // 2 choices. Failed draws count as items here, though they add no actions below.
    if (const int itemsPerChoice = catalogue->ItemsPerChoice(); itemsPerChoice > 0)
        _numberOfRewardChoices = static_cast<int>(_rewardItems.size()) / itemsPerChoice;
    for (const ItemConfiguration* item : _rewardItems)
        if (item)
            std::ranges::copy(item->Actions(), std::back_inserter(_rewardActions));
}

void MapConfiguration::Release() {
    if (!std::exchange(_isInitialized, false))
        return;
    // Comes before the clearing, while VisitParts can still reach the reward items and the boss
    // area.
    ConfigurationAsset::Release();
    _rewardItems.clear();
    _rewardActions.clear();
    _bossAreaConfiguration = nullptr;
}

void MapConfiguration::Describe(Fields& fields) {
    FIELD(_graph).Required();
    FIELD(_roomDivisionRange).Min(0);
    FIELD(_horizontalTileCount).Positive();
    FIELD(_verticalTileCount).Positive();
    FIELD(_spawns);
    FIELD(_byLevelSpawnAdjustement).Min(0);
    FIELD(_numberOfBosses).Min(0);
    FIELD(_boss).Required();
    DescribeAppearance(fields);

    // Named by hand because the key, under which Finish also reports, differs from the member's
    // name.
    fields("gore", _goreRef);
    FIELD(_goreSizes).Positive();
    FIELD(_goreRelativeStartHealths);
    FIELD(_goreShadowScale);
    FIELD(_goreNightShadowScale);
}

void MapConfiguration::DescribeAppearance(Fields& fields) {
    fields("props", _propRefs).NoGaps();
    FIELD(_invertHeight);
    FIELD(_spawnPropsInWall);
    FIELD(_blackBlood);
    fields("chest", _chestRef).Required();
    fields("litter", _litterRef).Required();
    FIELD(_litterShadowSizes);
    FIELD(_litterNightShadowSizes);
    FIELD(_floor).Required();
    fields("cursorCombat", _cursorCombatReference);
    FIELD(_materialType);
    FIELD(_floorImpacts).Required();
    FIELD(_wallImpacts).Required();
    FIELD(_floorSpawns).Required();
    FIELD(_weathers).Required();
    FIELD(_lightingGroundColor);
}

void MapConfiguration::Finish(AssetProblems& problems) {
    for (const SpawnList* list : _spawns.AllLists())
        for (const WeightedSpawnConfigurationWrapper& entry : *list)
            CheckEnemy(*entry.EntityConfiguration(), problems);

    const size_t litterLooks = CountLooks(*_litterRef);
    const auto tooFew = fmt::format("needs an entry for each of the litter's {} clips", litterLooks);
    // Sizes are needed only for a shadow particle that the litter has, by day and by night
    // separately. Spare entries do no harm.
    problems.Require(!_litterRef->ShadowParticle() || _litterShadowSizes.size() >= litterLooks, "litterShadowSizes",
                     tooFew);
    problems.Require(!_litterRef->ShadowParticleNight() || _litterNightShadowSizes.size() >= litterLooks,
                     "litterNightShadowSizes", tooFew);

    if (!_goreRef)
        return;
    const auto reason = fmt::format("needs exactly {} entries with gore", GoreTypeCount);
    problems.Require(std::ssize(_goreSizes) == GoreTypeCount, "goreSizes", reason);
    problems.Require(std::ssize(_goreRelativeStartHealths) == GoreTypeCount, "goreRelativeStartHealths", reason);
    // Fewer clips than kinds of gore pass, but one more would outnumber the sizes and start
    // healths.
    problems.Require(std::ssize(_goreRef->ClipsOf(EntityState::Dead)) <= GoreTypeCount, "gore",
                     "has more Dead clips than there are kinds of gore");
}

void MapConfiguration::VisitParts(PartVisitor& visit) {
    // The visitor is handed nulls too: for a failed draw, for absent gore, and for the boss area
    // between visits.
    visit(_rewardItems, _propRefs, _chestRef, _litterRef, _goreRef);
    visit(_floorImpacts, _wallImpacts, _floorSpawns, _weathers, _bossAreaConfiguration);
    _spawns.VisitParts(visit);
}

} // namespace halvorn
