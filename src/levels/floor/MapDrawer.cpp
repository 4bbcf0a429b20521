/*
 * Draws the terrain tiles that a rectangle of the floor touches, frame by frame. Initialize keeps
 * the shared terrain and the map's material and uploads the tiles' meshes; until then Draw does
 * nothing. UpdateComponent takes the rectangle from the camera rig, and Draw turns it into a range
 * of tiles.
 */
#include "levels/floor/MapDrawer.h"

#include "control/CameraController.h"
#include "core/Constants.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"
#include "engine/math/Rotation.h"
#include "levels/floor/FloorTerrain.h"

namespace halvorn {

void MapDrawerSettings::Describe(Fields& fields) {
    FIELD(BottomMargin).Min(0);
    FIELD(MarginSideNegativeHeight).Min(0);
    FIELD(OffsetZ);
}

MapDrawer::MapDrawer(const MapDrawerSettings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

void MapDrawer::Initialize(std::shared_ptr<const FloorTerrain> terrain, const MapConfiguration& map, float scale) {
    _terrain = std::move(terrain);
    _material = map.FloorMaterial();
    _invertHeight = map.InvertHeight();
    // OffsetZ is read only here, so a change to it waits for the next Initialize, while the
    // margins are read in each Draw.
    _origin = Vec2(scale / 2, scale / 2 + _settings.OffsetZ);
    Graphics::Instance()->Ambient().Ground = map.LightingGroundColor();
    for (int row = 0; row < _terrain->TileCount().y; ++row)
        for (int column = 0; column < _terrain->TileCount().x; ++column)
            Graphics::Instance()->Upload(_terrain->Tile({column, row}));
}

void MapDrawer::UpdateComponent(float) {
    if (const CameraController* rig = CameraController::Instance()) {
        Draw({{rig->TopLeftCornerOnFloorX(), rig->BottomCornerOnFloorZ()},
              {rig->TopRightCornerOnFloorX(), rig->TopCornerOnFloorZ()}});
    }
}

void MapDrawer::Draw(const Rect& view) const {
    if (!_terrain)
        return;
    const Vec2 tileSize = _terrain->TileSize();
    const float sides = _invertHeight ? _settings.MarginSideNegativeHeight : 0;
    const float below = _invertHeight ? 0 : _settings.BottomMargin;
    const float rowsAbove = _invertHeight ? _settings.BottomMargin : 0;
    // Tile units from here on. With tiles of 10 and a view from x 11 to 39 past the origin, 1.1
    // and 3.9 give columns 1 to 3; over pits a side margin of 2 makes that 0.9 and 4.1, so 0 to 4.
    const Vec2 low = (view.Min - _origin - Vec2(sides, below)) / tileSize;
    const Vec2 high = (view.Max - _origin + Vec2(sides, 0)) / tileSize + Vec2(0, std::ceil(rowsAbove));

    const IVec2 first = glm::max(IVec2(FloorToInt(low.x), FloorToInt(low.y)), 0);
    // The end is exclusive. A view beside the level leaves first at or past the end, so nothing is
    // drawn.
    const IVec2 end = glm::min(IVec2(CeilToInt(high.x), CeilToInt(high.y)), _terrain->TileCount());
    for (int column = first.x; column < end.x; ++column) {
        for (int row = first.y; row < end.y; ++row) {
            const Mat4 transform = ComposeMatrix(FromXZ(_origin + Vec2(column, row) * tileSize), NoRotation);
            Graphics::Instance()->DrawMesh(_terrain->Tile({column, row}), transform, *_material, Constants::FloorLayer);
        }
    }
}

} // namespace halvorn
