#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <memory>

namespace halvorn {

class BossController;
class BossData;
class Camera;
class Fields;
class Material;

/// Takes the picture of the run's final boss that stands on the stage before the run begins. The boss is built out of
/// sight, posed, photographed by the "BakeCamera" and destroyed; the renderer "BossPicture" shows the result.
class BossPortrait : public Component {
public:
    struct Settings {
        const Material* BakingMaterial = nullptr;
        /// The camera's height above the boss's head.
        float CameraOffsetY = 0;

        void Describe(Fields& fields);
    };

    explicit BossPortrait(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    /// Does nothing once the picture has been taken, or while it is being taken.
    void Take();
    bool IsTaken() const;

protected:
    void OnDestroy() override;

private:
    Camera& BakeCamera() const;
    void HandleOnBossCreated();
    Routine CreateBossImage(Handle<BossController> boss);
    void ShowPicture() const;
    void Repaint(BossController& boss) const;

    const Settings& _settings;
    std::shared_ptr<BossData> _finalBossData;
    Handle<BossController> _sitter;
};

} // namespace halvorn
