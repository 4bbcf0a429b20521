/*
 * Supplies a robot's hit spheres in world space. Initialize waits for the character to be built,
 * since bones and modules are read only then; afterwards each query computes the sphere from the
 * bone's present pose.
 */
#include "control/HitSphereController.h"

#include "characters/CharacterFactory.h"
#include "characters/ModularCharacterController.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "engine/scene/SceneObject.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {

void HitSphereController::Initialize(AbstractPlayerController& playerController) {
    playerController.ModularCharacterController()->OnCharacterCreated.Subscribe(
        this, &HitSphereController::HandleOnCharacterCreated);
}

void HitSphereController::HandleOnCharacterCreated() {
    ModularCharacterController& character = *Robot().ModularCharacterController();
    // The spheres are set up once, for the first character created.
    character.OnCharacterCreated.Unsubscribe(this);
    for (const CharacterModuleHitSphereTypes type : EnumValues<CharacterModuleHitSphereTypes>()) {
        // A type without a module leaves its entry untouched, and an entry without a bone is
        // answered with the empty sphere.
        if (const CharacterModuleConfiguration* module = character.GetConfigurationForCharacterModuleType(type))
            _spheres[ToIndex(type)] = {Owner().Find(module->HitSphereBoneName()), module->HitSphereRadius(),
                                       module->HitSphereOffset()};
    }
}

HitSphereData HitSphereController::GetHitSphereData(int index) const {
    const Sphere& sphere = _spheres[index];
    if (!sphere.Bone)
        return HitSphereData::Empty;
    const float scale = Robot().IsBoss() ? CharacterFactory::Instance()->BossScale() : 1;
    // The offset turns with the bone. Only the radius grows for a boss: 0.5 at a scale of 2
    // becomes 1.
    return {sphere.Bone->Position() + sphere.Bone->Rotation() * sphere.Offset, sphere.Radius * scale,
            /*isWeakpoint=*/false, /*isLocalPosition=*/false};
}

} // namespace halvorn
