#pragma once

#include "characters/MenuStage.h"
#include "engine/base/Singleton.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <span>

namespace halvorn {

class Fields;

/// The 3D stage behind the hub screen: where robots and preview figures stand, and which scenery shows.
///
/// Below it are "PlayerRoot" and "BossRoot", the anchors in "EntityRoots" and "DefenceRoots", the "Representations"
/// named after node types, the "StartRepresentation" and the "Floor". A BossPortrait sits beside it.
class MenuCharacterSpawnPoints : public Component, public Singleton<MenuCharacterSpawnPoints>, public MenuStage {
public:
    struct Settings {
        /// The anchors' distance from the centre on a screen whose height by width is 0, and 1.
        Vec2 AspectOffset{2.8f, 0.3f};
        float MinOffset = 1.2f;
        /// The "StageCamera"'s, by the same ratio: a tall screen must show the stage's whole width too.
        Curve FieldOfView{{0, 60}};
        /// During a run, and before it.
        Vec3 FloorPositionDefault{};
        Vec3 FloorPositionStart{};

        void Describe(Fields& fields);
    };

    explicit MenuCharacterSpawnPoints(const Settings& settings)
        : Component(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

    SceneObject& PlayerSpawnRoot() const override { return *_playerSpawnRoot; }
    SceneObject& BossSpawnRoot() const override { return *_bossSpawnRoot; }
    /// For the smallest figure first.
    std::span<SceneObject* const> EntitySpawnRoots() const;
    std::span<SceneObject* const> DefenceSpawnRoots() const;

    /// Spreads the two anchors and the view for the screen's shape.
    void UpdatePositions();
    /// Shows the start scenery until a node is selected or won.
    void UpdateStartRepresentation();

protected:
    void Wake() override;
    void Start() override;
    void Update() override;

private:
    void HandleOnSelectionChanged();

    const Settings& _settings;
    SceneObject* _playerSpawnRoot = nullptr;
    SceneObject* _bossSpawnRoot = nullptr;
    IVec2 _screenSize{};
    Vec3 _playerSpawnRootPosition{};
};

} // namespace halvorn
