/*
 * Checks the content of levels and hands each finding to AssetProblems, so that one failure does
 * not hide the next. Boss areas and maps are first examined one by one. Then floors are planned
 * for the pairs of map and area that belong together, with the planner's steps in a fixed order,
 * and last comes the player's template.
 */
#include "levels/LevelCheck.h"

#include <algorithm>

#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/BossAreaLayout.h"
#include "data/maps/MapConfiguration.h"
#include "data/maps/WeatherConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "levels/floor/LevelPlanner.h"
#include "levels/floor/MapGeneratorSettings.h"
#include "levels/run/LevelSettings.h"

namespace halvorn {
namespace {

constexpr int AllowedAttempts = 6;

// A prop without a prefab counts as having no component. The tests built on this can therefore run
// on such a prop, and the missing prefab is reported by a requirement of its own.
bool HasComponent(const EntityConfiguration& prop, std::string_view type) {
    return prop.PropPrefab() && prop.PropPrefab()->HasComponent(type);
}

void CheckBossArea(const BossAreaConfiguration& area, AssetProblems& problems) {
    const auto require = [&](bool holds, std::string_view reason) {
        problems.Require(holds, area.AssetName(), reason);
    };
    int wings = 0;
    int mainWings = 0;
    // The loop goes over placements and not over distinct props, so a gate prop that is placed
    // twice counts as two wings.
    for (const PropTransformData& placement : area.PropRefs()) {
        const EntityConfiguration& prop = *placement.PropReference;
        const bool isWing = HasComponent(prop, "GateController");
        const bool acts = isWing || HasComponent(prop, "DefenseTurret") || HasComponent(prop, "PropParticleController");
        wings += isWing ? 1 : 0;
        mainWings += isWing && HasComponent(prop, "ClipPlayer") ? 1 : 0;
        require(prop.PropPrefab(), "every prop needs a propPrefab");
        // For props that do not act the first half is already true, so their baking group is free.
        require(!acts || placement.BakingGroup < 0, "gates, turrets and emitters need the baking group -1");
        require(!isWing || prop.HitSpheres().back().IsActive, "a wing's third hit sphere must be its door");
    }
    // A wing with a ClipPlayer is counted in both numbers. One plain wing and one with the player
    // give 2 and 1 and pass; two plain ones give 2 and 0 and fail.
    require(wings == 2 && mainWings == 1, "needs exactly two gate wings, one of them with a ClipPlayer");
    require(!area.Bakers().empty(), "needs a baker");
    require(area.Texture()->IsAreaFloor({0, area.BossOffset()}), "bossOffset must lie on the area's floor");
}

void CheckMap(const MapConfiguration& map, AssetProblems& problems) {
    const auto require = [&](bool holds, std::string_view reason) { problems.Require(holds, map.AssetName(), reason); };
    const auto isChest = [](const ObjectTemplate* chest) {
        return chest->HasComponent("ChestController") && chest->HasComponent("ClipPlayer");
    };
    const std::vector<ObjectTemplate*>& chests = map.Chest()->ChestPrefabs();
    // all_of is true for an empty list, so a map without chests has to be caught separately.
    require(!chests.empty() && std::ranges::all_of(chests, isChest),
            "a chest needs a ChestController and a ClipPlayer");
    require(std::ranges::all_of(map.PropRefs(), &EntityConfiguration::PropPrefab), "every prop needs a propPrefab");
    for (const WeatherConfiguration* weather : map.WeatherConfigurations()) {
        // A weather without lightning passes at once. With lightning, the particle and a duration
        // above zero are both needed.
        require(!weather->UseLightning() || (weather->ParticleConfiguration() && weather->LighntingDuration() > 0),
                "lightning needs a weather particle and a duration");
    }
}

// Plans a floor up to AllowedAttempts times and stops at the first that passes every test. Each
// step works on what the steps before it left in the planner, so their order must stay.
bool GivesAFloor(const MapGeneratorSettings& generator, const MapConfiguration& map, const BossAreaConfiguration& area,
                 int chestCount, bool isFinalLevel) {
    // A failed attempt is nothing unusual here and only the final result is reported, so this sink
    // drops the messages it receives.
    const LogSink silence([](LogLevel, std::string_view) {});
    for (int attempt = 1; attempt <= AllowedAttempts; ++attempt) {
        // Each attempt gets a new planner, so nothing of a rejected layout carries over. The
        // attempts differ in the number passed last, 1 to 6.
        LevelPlanner planner(generator, map, area, attempt);
        if (!planner.DrawLayout())
            continue;
        planner.FindStartAndEndPoints(chestCount);
        if (!planner.CheckStartAndEndApart())
            continue;
        // Stamped before the next tests, so that connection and chest points are judged on the
        // layout with the area in it.
        planner.StampBossArea();
        if (planner.CheckConnection() && planner.CheckChestPoints(isFinalLevel))
            return true;
    }
    return false;
}

/// Tries every map of a type with every one of its areas.
void CheckFloors(const LevelSettings& settings, MapNodeType mapType, MapNodeType areaType, AssetProblems& problems) {
    const auto& generator = GetAsset<MapGeneratorSettings>("scenes/levels/generator");
    const auto& maps = settings.Maps[ToIndex(mapType)].MapConfigurations;
    const auto& areas = settings.BossAreas[ToIndex(areaType)];
    // The projection compares the keys by y alone, and y is the number of chests: of the keys (0,
    // 4) and (10, 2) the second is taken and gives 2.
    const int fewestChests = ToInt(std::ranges::min(settings.NumberOfChestsPerLevel.Keys, {}, &Vec2::y).y);
    const bool isFinalLevel = mapType == MapNodeType::Boss;
    // The work grows with the product of both lists: 3 maps and 4 areas make 12 pairs and, at 6
    // attempts each, up to 72 layouts.
    for (const MapConfiguration* map : maps) {
        for (const BossAreaConfiguration* area : areas) {
            problems.Require(GivesAFloor(generator, *map, *area, fewestChests, isFinalLevel), map->AssetName(),
                             fmt::format("gives no usable floor with {}", area->AssetName()));
        }
    }
}

} // namespace

void CheckLevels(const LevelSettings& settings, AssetProblems& problems) {
    for (const BossAreaConfiguration* area : AssetCatalog::Instance()->All<BossAreaConfiguration>())
        CheckBossArea(*area, problems);
    for (const MapConfiguration* map : AssetCatalog::Instance()->All<MapConfiguration>())
        CheckMap(*map, problems);
    for (const MapNodeType type : {MapNodeType::Normal, MapNodeType::Superior, MapNodeType::Elite, MapNodeType::Boss})
        CheckFloors(settings, type, type, problems);
    // The loop above pairs each type's maps with that type's own areas. This call pairs the maps
    // of the fallback type with the normal areas.
    CheckFloors(settings, LevelSettings::FallbackNodeType, MapNodeType::Normal, problems);

    const auto* player = AssetCatalog::Instance()->Find<ObjectTemplate>("templates/player");
    // A catalog without the player's template is no problem here; only a template that is found
    // must have the component.
    problems.Require(!player || player->HasComponent("ReviveController"), "templates/player", "needs a revive point");
}

} // namespace halvorn
