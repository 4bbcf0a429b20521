/*
 * Replaces a robot's separate part renderers with one skinned renderer on a child object. The
 * combiner reads the parts first, then they are switched off, and the event comes last. A second
 * component here removes its owner when it wakes in a level.
 */
#include "characters/CharacterBaker.h"

#include "characters/ModularCharacterController.h"
#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshCombiner.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void CharacterBaker::Settings::Describe(Fields& fields) {
    FIELD(RuntimeCharacterMaterial).Required();
}

void CharacterBaker::Bake(ModularCharacterController& character) {
    const ProfileScope scope("CharacterBaker.Bake");
    std::vector<MeshRenderer*> parts;
    // Each modular object needs a MeshRenderer, since the pointer found here is used below without
    // a check.
    for (const SceneObject* object : character.GetModularObjects())
        parts.push_back(object->GetComponent<MeshRenderer>());
    CombinedMesh combined = CombineSkinned(parts, *_settings.RuntimeCharacterMaterial);
    for (MeshRenderer* part : parts)
        part->SetEnabled(false);

    SceneObject& object = character.Owner().CreateChild("Baked Mesh");
    object.SetLayer(character.Owner().Layer());
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer.SetMesh(std::move(combined.Geometry));
    renderer.SetBones(std::move(combined.Bones));
    renderer.SetMaterial(combined.Look);
    // The move has to follow SetMaterial, which would otherwise be given an emptied pointer.
    _resultMaterial = std::move(combined.Look);
    // Raised once the result material is set, so listeners already find IsBaked true.
    OnCharacterBaked.Raise();
}

void DestroyOnAwakeInGame::Wake() {
    if (!LoadingManager::InGameScene())
        return;
    Log::Error("DEsTRoy");
    Owner().Destroy();
}

} // namespace halvorn
