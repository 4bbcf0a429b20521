#pragma once

#include "levels/props/AbstractInteractableController.h"

namespace halvorn {

/// One of the two wings of the gate to the boss area. The main wing, the one that is animated, opens like a chest, and
/// shuts again and starts the boss fight once a player is well inside. The other only marks the far end of the gate.
class GateController : public AbstractInteractableController {
public:
    /// The main wing's Center is the middle of the gate, and its forward points out of the area.
    struct Settings : AbstractInteractableController::Settings {
        /// A player farther than this behind the centre raises the alarm. The gate must still be in view from there.
        float CloseRange = 0;
        std::string ClosingAnimation = "Close";
        /// The name of the object at this wing's end of the line that a shut gate blocks. It may lie inside the wall.
        std::string BlockPosition;

        void Describe(Fields& fields);
    };

    explicit GateController(const Settings& settings);

    /// The middle of the level's gate.
    static Vec3 Position();

    bool IsMain() const { return Animation() != nullptr; }
    Vec3 BlockPosition() const;

protected:
    void Wake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnOpened() override;

private:
    void HandleOnGameScenePreparation();
    void FindPartner();
    void SetupGateLine();
    void UpdateWalkability(bool isWalkable);
    bool IsAnyPlayerInside() const;
    void RaiseAlarm();

    const Settings& _settings;
    Handle<GateController> _partnerGate;
    std::vector<int> _bucketIndexes;
};

} // namespace halvorn
