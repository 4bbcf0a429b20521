#pragma once

#include "core/utils/SerializableSystemType.h"
#include "data/ConfigurationAsset.h"
#include "data/enums/CharacterEnums.h"
#include "engine/math/Rotation.h"

#include <string>
#include <vector>

namespace halvorn {

class Material;
class Model;
class ObjectTemplate;
class ParticleConfiguration;
class WeaponConfiguration;

/// A place on a module where a rigid extension can be attached.
struct CharacterModuleSlotData {
    CharacterModuleSlotType Type = CharacterModuleSlotType::None;
    /// The rig bone that the slot hangs from; empty for the root given to the attaching code.
    std::string RootBone;
    Vec3 LocalPosition{0.0f};
    Vec3 LocalScale{1.0f};
    Quat LocalRotation = NoRotation;

    void Describe(Fields& fields);
};

/// The authored side of one part of a robot: its model, its kind and the slots it offers. What the assembly works out
/// from the model, such as seams and rest pose, is kept with the assembly.
class AbstractModuleData : public ConfigurationAsset {
public:
    /// Null only for a rigid extension that draws nothing.
    Model* GetModel() const { return _model; }
    virtual CharacterModuleType ModuleType() const { return _moduleType; }
    const std::vector<CharacterModuleSlotData>& Slots() const { return _slots; }
    /// The first slot of that type, or null.
    const CharacterModuleSlotData* FindSlot(CharacterModuleSlotType type) const;

    void VisitParts(PartVisitor&) override {}

protected:
    Model* _model = nullptr;
    CharacterModuleType _moduleType = CharacterModuleType::Torso;
    std::vector<CharacterModuleSlotData> _slots;
};

/// A skinned body part that is welded to its neighbours: a head, torso, arm, hand or pair of legs.
class CharacterModuleData : public AbstractModuleData {
public:
    /// The fewest vertices that an open border needs to be a seam, and the most steps that a walk along one may take.
    static constexpr IVec2 EdgeLoopSizeConstraints{12, 100};

    /// The body part that the model was built as.
    CharacterModuleType ModuleType() const override;
    /// Whether this side of the seam at that joint takes the bone weights of the other side.
    bool UseOtherWeights(CharacterModuleType joint) const;

    void Describe(Fields& fields) override;

private:
    std::vector<CharacterModuleType> _useOtherWeights;
};

/// A skinned part that is laid over the body without seams, such as armour.
class SkinnedExtensionModuleData : public AbstractModuleData {
public:
    void Describe(Fields& fields) override;
};

/// A rigid part that hangs from a slot or flies free: a gun, backpack, drone, wheel or turbine.
class SimpleExtensionModuleData : public AbstractModuleData {
public:
    /// Null for the model's own.
    halvorn::Material* Material() const { return _material; }
    /// The pose of the visual object under its holder. Rotations are Euler angles in degrees.
    Vec3 PositionOffset() const { return _positionOffset; }
    Vec3 RotationOffset() const { return _rotationOffset; }
    Vec3 Scale() const { return _scale; }
    /// The pose used instead at the slot `LeftHand_Weapon`.
    Vec3 PositionOffsetLeftHandWeapon() const { return _positionOffsetLeftHandWeapon; }
    Vec3 RotationOffsetLeftHandWeapon() const { return _rotationOffsetLeftHandWeapon; }
    Vec3 ScaleLeftHandWeapon() const { return _scaleLeftHandWeapon; }

    /// The behaviour to add, such as "DroneController"; may be unset.
    const SerializableSystemType& RuntimeScript() const { return _runtimeScript; }
    /// The kinds that the behaviour emits. Entries may be null.
    const std::vector<ParticleConfiguration*>& Particles() const { return _particles; }
    /// The effects that the behaviour shows in the menu.
    const std::vector<ObjectTemplate*>& ParticleSystemMainMenu() const { return _particleSystemMainMenu; }

    int DroneAmount() const { return _droneAmount; }
    /// May be null.
    WeaponConfiguration* DroneWeapon() const { return _droneWeapon; }
    /// One muzzle for each barrel, relative to the drone.
    const std::vector<Vec3>& DroneWeaponOffsets() const { return _droneWeaponOffsets; }

    void Describe(Fields& fields) override;
    void VisitParts(PartVisitor& visit) override;

private:
    halvorn::Material* _material = nullptr;
    Vec3 _positionOffset{0.0f};
    Vec3 _rotationOffset{0.0f};
    Vec3 _scale{1.0f};
    Vec3 _positionOffsetLeftHandWeapon{0.0f};
    Vec3 _rotationOffsetLeftHandWeapon{0.0f};
    Vec3 _scaleLeftHandWeapon{1.0f};

    SerializableSystemType _runtimeScript;
    std::vector<ParticleConfiguration*> _particles;
    std::vector<ObjectTemplate*> _particleSystemMainMenu;

    int _droneAmount = 1;
    WeaponConfiguration* _droneWeapon = nullptr;
    std::vector<Vec3> _droneWeaponOffsets;
};

} // namespace halvorn
