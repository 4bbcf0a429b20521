#pragma once

#include <array>

#include "core/Constants.h"
#include "data/enums/ActionEnums.h"
#include "engine/audio/VoiceHandle.h"
#include "levels/props/PropParticleController.h"

namespace halvorn {

class ClipPlayer;
class PlayerData;

/// A prop that opens when living players stand next to it for a while. They strike a pose and hold their fire while a
/// bar fills, and the bar starts over when the last of them leaves. Only one interactable makes progress at a time.
class AbstractInteractableController : public PropParticleController {
public:
    struct Settings : PropParticleController::Settings {
        /// The pose of a player who stands in range.
        halvorn::PlayerActionAnimationType PlayerActionAnimationType{};
        float Range = 1;
        float Speed = 1; ///< Progress a second.
        /// A clip of the prop's ClipPlayer, if it has one.
        std::string OpeningAnimation = "Open";
        float AnimationSpeed = 2;

        void Describe(Fields& fields);
    };

    bool WasOpen() const { return _wasOpened; }
    void SetWasOpen(bool wasOpened) { _wasOpened = wasOpened; }

    /// Null for a prop that does not move.
    ClipPlayer* Animation() const;

protected:
    explicit AbstractInteractableController(const Settings& settings);

    void Wake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override { RemoveProgressBar(); }

    virtual void OnOpened() {}
    virtual void OnAborted() {}

    /// The entity that the progress bar stands over.
    virtual int ParentEntityIndex() const { return PropId(); }

    /// One of the active players marked in range at the last update, drawn at random among as many as were counted
    /// then; the first active player when nobody was.
    PlayerData& DrawPlayerInRange() const;

private:
    bool UpdatePlayersInRange();
    void UpdateOpening(float progress);
    void Open();
    void ShowProgressBar();
    void RemoveProgressBar();

    const Settings& _settings;
    Handle<ClipPlayer> _animation;
    bool _wasOpened = false;
    std::array<bool, Constants::MaximumPlayerCount> _arePlayersInRanges{}; ///< By player slot.
    /// The living players in range at the last update.
    int _numberOfPlayersInRange = 0;
    int _progressParticleId = -1;
    int _progressBackgroundParticleId = -1;
    VoiceHandle _progressSoundResult;
};

} // namespace halvorn
