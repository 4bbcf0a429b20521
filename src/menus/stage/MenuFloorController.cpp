/*
 * Puts the current level's floor material on the object's own renderer, once at the start and
 * again at each change of selection. Without such a material the renderer keeps the one it has.
 */
#include "menus/stage/MenuFloorController.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "levels/run/LevelManager.h"

namespace halvorn {

void MenuFloorController::Start() {
    LevelManager::Instance()->OnSelectionChanged.Subscribe(this, &MenuFloorController::HandleOnSelectionChanged);
    HandleOnSelectionChanged();
}

void MenuFloorController::HandleOnSelectionChanged() {
    constexpr ShaderProperty Patches = "_FloorFirstAlbedoMap";
    // The stage is seen from much nearer than a level.
    constexpr float Repeats = 2;

    const Material* floor = LevelManager::Instance()->GetCurrentFloorMaterialReference();
    if (!floor)
        return;
    // Scale and queue are set on a copy, as scaling the referenced material itself would double
    // its repeats again at each selection.
    std::shared_ptr<Material> copy = floor->Copy();
    copy->SetTextureScale(Patches, copy->GetTextureScale(Patches) * Repeats);
    copy->SetRenderQueue(0);
    Owner().GetComponent<Renderer>()->SetMaterial(std::move(copy));
}

} // namespace halvorn
