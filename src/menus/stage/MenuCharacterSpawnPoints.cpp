/*
 * Spreads the stage's anchors to suit the screen's shape and swaps the scenery with the selected
 * node. Wake finds the anchors before anything moves them through the stored pointers. Start
 * subscribes to the selection and runs the handler once by hand, so that the scenery is right
 * before the first change. Update watches the screen size and decides where the player's anchor
 * stands.
 */
#include "menus/stage/MenuCharacterSpawnPoints.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIWidget.h"
#include "levels/run/LevelManager.h"
#include "menus/stage/BossPortrait.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// Where the next run's robots wait while the last run's results show.
constexpr Vec3 OutOfView{0, 0, -1000};

} // namespace

void MenuCharacterSpawnPoints::Settings::Describe(Fields& fields) {
    FIELD(AspectOffset);
    FIELD(MinOffset).Min(0);
    FIELD(FieldOfView);
    FIELD(FloorPositionDefault);
    FIELD(FloorPositionStart);
}

std::span<SceneObject* const> MenuCharacterSpawnPoints::EntitySpawnRoots() const {
    return WidgetObject(Owner(), "EntityRoots").Children();
}

std::span<SceneObject* const> MenuCharacterSpawnPoints::DefenceSpawnRoots() const {
    return WidgetObject(Owner(), "DefenceRoots").Children();
}

void MenuCharacterSpawnPoints::UpdatePositions() {
    _screenSize = Platform::Instance()->ScreenSize();
    const float tallness = static_cast<float>(_screenSize.y) / static_cast<float>(_screenSize.x);
    // With the default settings a 1920 by 1080 screen has a tallness of 0.5625, which gives 2.8 -
    // 2.5 * 0.5625, or about 1.39. A square screen would give 0.3, which MinOffset raises to 1.2.
    const float offset =
        std::max(_settings.MinOffset, Lerp(_settings.AspectOffset.x, _settings.AspectOffset.y, tallness));
    // Only x follows the screen; y and z stay as Wake read them from the scene. The boss's anchor
    // mirrors the player's at the same height and depth.
    _playerSpawnRootPosition.x = offset;
    _playerSpawnRoot->SetPosition(_playerSpawnRootPosition);
    _bossSpawnRoot->SetPosition({-offset, _playerSpawnRootPosition.y, _playerSpawnRootPosition.z});
    Widget<Camera>(Owner(), "StageCamera").SetFieldOfView(_settings.FieldOfView.Evaluate(tallness));
}

void MenuCharacterSpawnPoints::UpdateStartRepresentation() {
    const bool isBeforeRun =
        LevelManager::SelectedNodeIndex() == LevelManager::NoSelection && PlayerManager::SaveData().Level <= 0;
    WidgetObject(Owner(), "StartRepresentation").SetActive(isBeforeRun);
    WidgetObject(Owner(), "Floor")
        .SetPosition(isBeforeRun ? _settings.FloorPositionStart : _settings.FloorPositionDefault);
    if (isBeforeRun)
        Owner().GetComponent<BossPortrait>()->Take();
}

void MenuCharacterSpawnPoints::Wake() {
    _playerSpawnRoot = &WidgetObject(Owner(), "PlayerRoot");
    _bossSpawnRoot = &WidgetObject(Owner(), "BossRoot");
    _playerSpawnRootPosition = _playerSpawnRoot->Position();
    UpdatePositions();
}

void MenuCharacterSpawnPoints::Start() {
    LevelManager::Instance()->OnSelectionChanged.Subscribe(this, &MenuCharacterSpawnPoints::HandleOnSelectionChanged);
    HandleOnSelectionChanged();
}

void MenuCharacterSpawnPoints::Update() {
    if (_screenSize != Platform::Instance()->ScreenSize())
        UpdatePositions();
    // The home position is kept in its own field, so it survives the stay out of view.
    // UpdatePositions may just have put the anchor back on the stage, and this moves it out again
    // in the same frame.
    const Vec3 position = PlayerManager::SaveData().PreviousPlayerDatas() ? OutOfView : _playerSpawnRootPosition;
    if (position != _playerSpawnRoot->Position())
        _playerSpawnRoot->SetPosition(position);
}

void MenuCharacterSpawnPoints::HandleOnSelectionChanged() {
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    // An object shows only if its name equals the node type's enum name, so renaming either hides
    // it. Without a selected node they are all hidden.
    for (SceneObject* scenery : WidgetObject(Owner(), "Representations").Children())
        scenery->SetActive(node && scenery->Name() == EnumName(node->NodeType));
    UpdateStartRepresentation();
}

} // namespace halvorn
