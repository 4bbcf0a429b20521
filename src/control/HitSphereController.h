#pragma once

#include "control/RobotComponent.h"
#include "data/entities/HitSphere.h"

#include <array>

namespace halvorn {

/// The spheres at which a robot can be hit. Each follows a bone of its module.
class HitSphereController : public RobotComponent {
public:
    /// Head, torso, left arm, right arm, legs and backpack, in this order.
    static constexpr int SphereCount = 6;

    HitSphereController() : RobotComponent(UpdateStage::Never, LateStage::Never) {}

    /// Finds the spheres once the robot has been built.
    void Initialize(AbstractPlayerController& playerController);

    /// In world space; `HitSphereData::Empty` for a module that the robot lacks.
    HitSphereData GetHitSphereData(int index) const;

private:
    struct Sphere {
        Handle<SceneObject> Bone;
        float Radius = 0;
        Vec3 Offset{};
    };

    void HandleOnCharacterCreated();

    std::array<Sphere, SphereCount> _spheres;
};

} // namespace halvorn
