/*
 * Sets up a local player's robot and keeps its bars, laser pointer and flashlight in step with its
 * life. Initialize builds the body and then either calls Setup at once, for a player who joins a
 * running level, or leaves it to the end of scene loading. Kill takes the weapon particles away
 * and Revive runs Setup again.
 */
#include "players/PlayerController.h"

#include "actions/ActionManager.h"
#include "characters/CharacterModulesManager.h"
#include "characters/DroneController.h"
#include "control/AnimationController.h"
#include "core/loading/LoadingManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/graphics/Light.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "hud/ParticleUIManager.h"
#include "levels/weather/WeatherManager.h"
#include "particles/ParticleManager.h"

namespace halvorn {
namespace {

// Works on the player's own slot by reference, so repaired legs stay in the build. It tries to
// find the configuration of the present legs, then takes the start character's, and throws if
// those have none either.
const CharacterModuleConfiguration& LegsOf(PlayerData& player) {
    CharacterModuleInstance& legs = player.Equipment()[ToIndex(EquipmentType::Legs)];
    if (!legs.Configuration())
        Log::Error("Legs are not initialized! fixed: {}", legs.Initialize() ? "True" : "False");
    if (legs.IsZombieConfig())
        Log::Error("Legs are rotten!");
    if (!legs.Configuration()) {
        // A robot cannot be made without legs: it stands on its start character's own, as a repaired build would.
        legs = CharacterModulesManager::Instance()->GetDefaultEquipment(
            player.StartCharacterType)[ToIndex(EquipmentType::Legs)];
        // The default legs may come with an id alone, so their configuration is looked up before
        // the last check.
        legs.Initialize();
    }
    if (!legs.Configuration())
        throw std::runtime_error("No legs for player " + std::to_string(player.Index()));
    return *legs.Configuration();
}

} // namespace

void PlayerController::Settings::Describe(Fields& fields) {
    FIELD(AlphaLerp).Positive();
}

void PlayerController::Wake() {
    AbstractPlayerController::Wake();
    _playerInput = Owner().GetComponentInChildren<halvorn::PlayerInput>();
    _flashLight = Owner().GetComponentInChildren<Light>();
    _flashLight->SetEnabled(false);
}

void PlayerController::Initialize(halvorn::PlayerData& playerData) {
    _playerData = &playerData;
    // The legs are settled first, because the body is built from them; a throw here leaves the
    // robot out of the entity manager.
    InitializeBody(LegsOf(playerData));
    _isVisible = _isActive = true;
    if (playerData.IsFirst())
        Owner().SetLayerRecursively(FlashLightCarrierLayer);
    if (!_isInLevel)
        return;

    EntityManager::Instance()->AddPlayerValueData(playerData);
    // Once loading is over, there is no finalization left to wait for. The flag also tells
    // OnActionsAdded to bind the overlay for a joining player; for the others the finalization
    // handler does so.
    _joinedInLevel = !LoadingManager::IsLoading();
    if (_joinedInLevel)
        Setup();
    else
        LoadingManager::Instance()->OnGameSceneFinalization.Subscribe(
            this, &PlayerController::HandleOnGameSceneFinalizationEvent);
}

void PlayerController::HandleOnGameSceneFinalizationEvent() {
    LoadingManager::Instance()->OnGameSceneFinalization.Unsubscribe(this);
    ParticleUIManager::Instance()->ActivatePlayerActions(_playerData->Index());
    Setup();
}

void PlayerController::OnActionsAdded() {
    // The overlay binds to action slots, which a joining player only has from now on.
    if (_joinedInLevel)
        ParticleUIManager::Instance()->ActivatePlayerActions(_playerData->Index());
}

// Shared by the start in a level and by Revive, so it must cope with what is left from before.
void PlayerController::Setup() {
    const auto& kinds = ParticleManager::Instance()->Settings();
    AddShadow();
    AddHealthBarParticles(*kinds.HealthBarAllyParticleConfiguration, *kinds.HealthBarAllyLooseParticleConfiguration);
    AddBar(_ammunitionBars[0], *kinds.AmmunitionBarParticleConfiguration);
    AddBar(_ammunitionBars[1], *kinds.AmmunitionBarReloadParticleConfiguration);
    AddBar(_ammunitionBars[2], *kinds.AmmunitionBarBackgroundParticleConfiguration);
    // The check keeps a pointer that is still held, since holding a new one would lose the old
    // slot and leave its particle undeleted.
    if (const ParticleConfiguration& laser = *kinds.LaserPointerParticleConfiguration; !_laserPointer.Exists())
        _laserPointer.Hold(laser, CreateAttached(laser, laser.RandomStartSpeedInRange()));
    // Spare drone entries can be null. The others are put back to their local origin.
    for (const auto& drone : SpareDrones())
        if (drone)
            drone->Owner().SetLocalPosition(Vec3(0));
}

void PlayerController::DeleteWeaponParticles() {
    std::ranges::for_each(_ammunitionBars, &HeldParticle::Delete);
    _laserPointer.Delete();
}

void PlayerController::Kill() {
    AbstractPlayerController::Kill();
    // The shown pieces are forgotten as they are deleted, so a later OnDestroy finds nothing to
    // delete twice.
    DeleteWeaponParticles();
    _flashLight->SetEnabled(false);
}

// Reverses Kill. The death flag is cleared first; the flashlight needs no step here, because
// UpdateComponent works out its state in each update.
void PlayerController::Revive() {
    _isDead = false;
    AnimationController()->SetIsDeadParameter(false);
    Setup();
    ActionManager::Instance()->ReenableEntityActions(EntityIndex());
}

void PlayerController::OnDestroy() {
    DeleteWeaponParticles();
    AbstractPlayerController::OnDestroy();
}

void PlayerController::UpdateComponent() {
    AbstractPlayerController::UpdateComponent();
    // Lit only at night, for the first player, and while alive. It is set anew in each update, so
    // nightfall, death and revival need no events of their own.
    if (_isInLevel)
        _flashLight->SetEnabled(WeatherManager::Instance()->IsNight() && _playerData->IsFirst() && !_isDead);
}

void PlayerController::LateUpdateComponent() {
    AbstractPlayerController::LateUpdateComponent();
    EntityManager::Instance()->PickupLoot(Position(), EntityValueData().PickupRange.Value(), EntityIndex(), *this);
}

} // namespace halvorn
