#pragma once

#include "data/ConfigurationAsset.h"
#include "data/enums/MapEnums.h"
#include "data/maps/SpawnData.h"
#include "engine/math/Color.h"

#include <array>
#include <vector>

namespace halvorn {

class ActionConfiguration;
class BossAreaConfiguration;
class BossBehaviorConfiguration;
class ItemConfiguration;
class MapGraph;
class Material;
class ParticleEmissionConfiguration;
class Texture;
class WeatherConfiguration;

/// A fight level: how its floor is laid out and looks, what lives and stands on it, its weathers and its bosses. Only
/// the gore and the cursor may be null. For each visit it is initialised with a boss area, and then draws the items
/// that its chests offer.
class MapConfiguration : public ConfigurationAsset {
public:
    /// Lays out the floor.
    MapGraph* Graph() const { return _graph; }
    IntRange RoomDivisionRange() const { return _roomDivisionRange; }
    /// The floor's size in tiles, without its border.
    int HorizontalTileCount() const { return _horizontalTileCount; }
    int VerticalTileCount() const { return _verticalTileCount; }
    const SpawnData& Spawns() const { return _spawns; }

    /// The map's own props; see `Props`.
    const std::vector<EntityConfiguration*>& PropRefs() const { return _propRefs; }
    /// Whether the walls are pits rather than cliffs.
    bool InvertHeight() const { return _invertHeight; }
    bool SpawnPropsInWall() const { return _spawnPropsInWall; }
    bool UseBlackBlood() const { return _blackBlood; }
    EntityConfiguration* Chest() const { return _chestRef; }
    EntityConfiguration* Litter() const { return _litterRef; }
    const std::vector<float>& LitterShadowSizes() const { return _litterShadowSizes; }
    const std::vector<float>& LitterNightShadowSizes() const { return _litterNightShadowSizes; }
    Material* FloorMaterial() const { return _floor; }
    Texture* CursorCombat() const { return _cursorCombatReference; }
    halvorn::MaterialType MaterialType() const { return _materialType; }
    ParticleEmissionConfiguration* FloorImpactEmission() const { return _floorImpacts; }
    ParticleEmissionConfiguration* WallImpactEmission() const { return _wallImpacts; }
    /// Thrown up where an entity climbs out of the floor.
    ParticleEmissionConfiguration* FloorSpawnEmission() const { return _floorSpawns; }
    /// At least one.
    const std::vector<WeatherConfiguration*>& WeatherConfigurations() const { return _weathers; }
    Color LightingGroundColor() const { return _lightingGroundColor; }

    EntityConfiguration* Gore() const { return _goreRef; }
    /// With gore, one entry for each of `GoreTypes`, as have the start healths.
    const std::vector<float>& GoreSizes() const { return _goreSizes; }
    const std::vector<float>& GoreRelativeStartHealths() const { return _goreRelativeStartHealths; }
    float GoreShadowScale() const { return _goreShadowScale; }
    float GoreNightShadowScale() const { return _goreNightShadowScale; }

    /// The factor on the number of enemies, from the first level of a run to the last.
    FloatRange ByLevelSpawnAdjustement() const { return _byLevelSpawnAdjustement; }
    int NumberOfBosses() const { return _numberOfBosses; }
    BossBehaviorConfiguration* BossBehavior() const { return _boss; }

    /// The boss area of this visit; null between visits.
    BossAreaConfiguration* BossArea() const { return _bossAreaConfiguration; }
    /// The map's props followed by those of the boss area of the latest visit.
    const std::vector<EntityConfiguration*>& Props() const { return _allProps; }
    /// The items that the chests of this visit offer, one group for each choice. A failed draw is null.
    const std::vector<ItemConfiguration*>& RewardItems() const { return _rewardItems; }
    /// The actions of all reward items, in item order.
    const std::vector<ActionConfiguration*>& RewardItemsActions() const { return _rewardActions; }
    int NumberOfRewardChoices() const { return _numberOfRewardChoices; }

    /// Begins a visit. Does nothing while one is under way.
    void Initialize(BossAreaConfiguration* bossArea);
    /// Ends the visit, if there is one.
    void Release() override;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void VisitParts(PartVisitor& visit) override;

private:
    void DrawRewardItems();
    void DescribeAppearance(Fields& fields);

    MapGraph* _graph = nullptr;
    IntRange _roomDivisionRange{3, 4};
    int _horizontalTileCount = 5;
    int _verticalTileCount = 5;
    SpawnData _spawns;

    std::vector<EntityConfiguration*> _propRefs;
    bool _invertHeight = false;
    bool _spawnPropsInWall = true;
    bool _blackBlood = false;
    EntityConfiguration* _chestRef = nullptr;
    EntityConfiguration* _litterRef = nullptr;
    std::vector<float> _litterShadowSizes;
    std::vector<float> _litterNightShadowSizes;
    Material* _floor = nullptr;
    Texture* _cursorCombatReference = nullptr;
    halvorn::MaterialType _materialType = halvorn::MaterialType::Concrete;
    ParticleEmissionConfiguration* _floorImpacts = nullptr;
    ParticleEmissionConfiguration* _wallImpacts = nullptr;
    ParticleEmissionConfiguration* _floorSpawns = nullptr;
    std::vector<WeatherConfiguration*> _weathers;
    Color _lightingGroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    EntityConfiguration* _goreRef = nullptr;
    std::vector<float> _goreSizes;
    std::vector<float> _goreRelativeStartHealths;
    float _goreShadowScale = 0.9f;
    float _goreNightShadowScale = 1.3f;

    FloatRange _byLevelSpawnAdjustement{0.7f, 1.3f};
    int _numberOfBosses = 1;
    BossBehaviorConfiguration* _boss = nullptr;

    bool _isInitialized = false;
    BossAreaConfiguration* _bossAreaConfiguration = nullptr;
    std::vector<EntityConfiguration*> _allProps;
    std::vector<ItemConfiguration*> _rewardItems;
    std::vector<ActionConfiguration*> _rewardActions;
    int _numberOfRewardChoices = 0;
};

} // namespace halvorn
