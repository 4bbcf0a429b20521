#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

#include <memory>

namespace halvorn {

class Fields;
class Material;
class ModularCharacterController;

/// Merges all the parts of a robot in a level into one skinned mesh with one atlas and one material, so that the robot
/// is drawn in one call and fades as a whole. Rigid parts stay bound to their own objects, and go on moving.
class CharacterBaker : public Component {
public:
    struct Settings {
        /// What the result material is copied from.
        const Material* RuntimeCharacterMaterial = nullptr;

        void Describe(Fields& fields);
    };

    explicit CharacterBaker(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    /// Adds the merged renderer below the robot, switches off those of the parts and raises the event.
    void Bake(ModularCharacterController& character);

    bool IsBaked() const { return _resultMaterial != nullptr; }
    /// The robot's own material, which keeps the atlas alive. Null until it is baked.
    const std::shared_ptr<Material>& ResultMaterial() const { return _resultMaterial; }

    Event<> OnCharacterBaked;

private:
    const Settings& _settings;
    std::shared_ptr<Material> _resultMaterial;
};

/// Marks an object that has no place in a level: there it complains and removes it.
class DestroyOnAwakeInGame : public Component {
public:
    DestroyOnAwakeInGame() : Component(UpdateStage::Never, LateStage::Never) {}

private:
    void Wake() override;
};

} // namespace halvorn
