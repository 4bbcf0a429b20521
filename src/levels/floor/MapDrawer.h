#pragma once

#include <memory>

#include "core/shell/UpdateInterfaces.h"
#include "engine/assets/Asset.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace halvorn {

class FloorTerrain;
class MapConfiguration;
class Material;

/// How far around the view the floor is drawn, in world units.
struct MapDrawerSettings : Asset {
    /// Raised walls below the view reach up into it. Over pits the same number counts rows of tiles above the view.
    float BottomMargin = 2;
    /// The sides of pits show beside the view.
    float MarginSideNegativeHeight = 2;
    /// Shifts the whole floor along z.
    float OffsetZ = -0.1f;

    void Describe(Fields& fields) override;
};

/// Draws the floor tiles that the camera can see, so that the floor costs as much as the screen and not as the level.
class MapDrawer : public Component, public IUpdate {
public:
    explicit MapDrawer(const MapDrawerSettings& settings);

    /// Takes a level's ground, in the look of its map. `scale` is the size of a layout pixel.
    void Initialize(std::shared_ptr<const FloorTerrain> terrain, const MapConfiguration& map, float scale);

    /// Shows the visible tiles in this frame.
    void UpdateComponent(float deltaTime) override;

    /// Shows the tiles under a rectangle of the floor plane in this frame.
    void Draw(const Rect& view) const;

private:
    const MapDrawerSettings& _settings;
    std::shared_ptr<const FloorTerrain> _terrain;
    const Material* _material = nullptr;
    bool _invertHeight = false;
    Vec2 _origin{}; ///< Where the first vertex is drawn: in the middle of its bucket.
};

} // namespace halvorn
