/*
 * Reads the tables that runs are made from and checks them against each other. Describe binds the
 * content's keys to the fields, with the tables by node type going through DescribeTable. Finish
 * needs those fields filled: it derives the boss-area counts and the joined list that the run
 * map's indexes point into, then checks what RunMapBuilder takes for granted. Verify hands the
 * result to CheckLevels.
 */
#include "levels/run/LevelSettings.h"

#include <algorithm>

#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/Fields.h"
#include "levels/LevelCheck.h"

namespace halvorn {
namespace {

/// A level with fewer chest points is thrown away, so with fewer chests than this no level would ever load.
constexpr float FewestChests = 2;

/// Reads a table by node type as an object keyed by the types' names. A row beyond them is the menu's.
template <class Row, size_t Count>
struct ByNodeType {
    std::array<Row, Count>& Rows;
    bool IsEveryRowRequired = false;

    void Describe(Fields& fields) {
        for (size_t row = 0; row < Count; ++row) {
            // Maps has one row more than there are node types. That row has no enum value, so it
            // must not reach the cast.
            const std::string_view key = row < MapNodeTypeCount ? EnumName(static_cast<MapNodeType>(row)) : "Menu";
            FieldRule rule = fields(key, Rows[row]).NoGaps();
            if (IsEveryRowRequired)
                rule.Required();
        }
    }
};

template <class Row, size_t Count>
void DescribeTable(Fields& fields, std::string_view key, std::array<Row, Count>& rows, bool isEveryRowRequired) {
    ByNodeType<Row, Count> table{rows, isEveryRowRequired};
    fields(key, table).Required();
}

} // namespace

void MapConfigurationsWrapper::Describe(Fields& fields) {
    // Read first, because each theme starts from it: a theme left out keeps this map, and without
    // a default each theme must be named.
    MapConfiguration* fallback = nullptr;
    fields("default", fallback);
    for (const MapThemeType theme : EnumValues<MapThemeType>()) {
        MapConfiguration*& map = MapConfigurations[ToIndex(theme)];
        map = fallback;
        FieldRule rule = fields(EnumName(theme), map);
        if (!fallback)
            rule.Required();
    }
}

void LevelSettings::Describe(Fields& fields) {
    fields("numberOfLevels", Rules.NumberOfLevels).Min(1);
    fields("firstMapsPerLevel", Rules.FirstMapsPerLevel).Min(1);
    fields("mapsPerLevel", Rules.MapsPerLevel).Min(1);
    DescribeTable(fields, "probabilities", Rules.Probabilities, true);
    DescribeTable(fields, "mapThemeTypes", Rules.MapThemeTypes, false);
    DescribeTable(fields, "maps", Maps, true);
    DescribeTable(fields, "bossAreas", BossAreas, false);
    FIELD(NumberOfChestsPerLevel).Required();
    FIELD(ChestsScrap).Required();
    FIELD(ChestScrapVariation).Range(0, 1);
    FIELD(BossExperiencePerLevel).Min(0);
}

void LevelSettings::Finish(AssetProblems& problems) {
    // Goes from the last type down because ChooseBossAreas numbers its pools in that order; any
    // other order would make BossAreaIndex point at another type's areas. The list is appended to,
    // so this has to run once on a fresh object.
    for (int type = MapNodeTypeCount - 1; type >= 0; --type) {
        Rules.BossAreaCounts[type] = static_cast<int>(BossAreas[type].size());
        AllBossAreas.insert(AllBossAreas.end(), BossAreas[type].begin(), BossAreas[type].end());
    }

    // BossAreaFromPool divides a pool by the number of themes: no theme would divide by zero, and
    // 3 themes with 2 areas would give 0 blocks and no valid index.
    for (const MapNodeType type : {MapNodeType::Normal, MapNodeType::Superior, MapNodeType::Elite}) {
        const size_t themes = Rules.MapThemeTypes[ToIndex(type)].size();
        problems.Require(themes > 0, fmt::format("mapThemeTypes.{}", EnumName(type)), "needs a theme");
        problems.Require(BossAreas[ToIndex(type)].size() >= themes, fmt::format("bossAreas.{}", EnumName(type)),
                         "needs at least as many areas as the type has themes");
    }
    const int boss = ToIndex(MapNodeType::Boss);
    // The final node takes the first entry of the shuffled boss pool.
    problems.Require(!BossAreas[boss].empty(), "bossAreas.Boss", "needs an area");
    problems.Require(std::ranges::all_of(Rules.Probabilities[boss].Keys, [](Vec2 key) { return key.y == 0; }),
                     "probabilities.Boss", "must be 0: only the last level is a boss node");
    problems.Require(std::ranges::all_of(NumberOfChestsPerLevel.Keys, [](Vec2 key) { return key.y >= FewestChests; }),
                     "numberOfChestsPerLevel", "must be at least 2 everywhere, or no level ever loads");
}

void LevelSettings::Verify(AssetProblems& problems) {
    CheckLevels(*this, problems);
}

} // namespace halvorn
