#pragma once

#include "players/AbstractPlayerController.h"
#include "players/PlayerData.h"

namespace halvorn {

class Light;
class PlayerInput;

/// A local player's robot. It shows ammunition and a laser pointer, collects loot, and can be revived. The first
/// player's carries the flashlight.
class PlayerController final : public AbstractPlayerController {
public:
    struct Settings {
        /// How fast the opacity follows SetAlpha, per second.
        float AlphaLerp = 5;

        void Describe(Fields& fields);
    };

    /// The layer of the first player's robot, which its own flashlight does not light.
    static constexpr int FlashLightCarrierLayer = 7;

    explicit PlayerController(const Settings& settings) : AbstractPlayerController(settings.AlphaLerp) {}

    void Initialize(halvorn::PlayerData& playerData);

    halvorn::PlayerData& PlayerData() const { return *_playerData; }
    halvorn::AbstractPlayerData& AbstractPlayerData() const override { return *_playerData; }
    bool IsPlayer() const override { return true; }
    halvorn::PlayerInput* PlayerInput() const { return _playerInput; }
    Light* FlashLight() const { return _flashLight; }

    void Kill() override;
    void Revive();

private:
    void Wake() override;
    void OnDestroy() override;
    void UpdateComponent() override;
    void LateUpdateComponent() override;
    void HandleOnGameSceneFinalizationEvent() override;
    bool HasNightShadow() const override { return !_playerData->IsFirst(); }
    void OnActionsAdded() override;

    void Setup();
    void DeleteWeaponParticles();

    halvorn::PlayerData* _playerData = nullptr;
    halvorn::PlayerInput* _playerInput = nullptr;
    Light* _flashLight = nullptr;
    /// Ammunition, reload, background.
    std::array<HeldParticle, 3> _ammunitionBars;
    HeldParticle _laserPointer;
    bool _joinedInLevel = false;
};

} // namespace halvorn
