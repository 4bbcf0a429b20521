#pragma once

#include "data/InlineAssets.h"
#include "data/collectables/AbstractCollectableConfiguration.h"
#include "data/collectables/ModuleData.h"
#include "data/enums/MapEnums.h"

#include <array>
#include <map>

namespace halvorn {

class AudioData;

/// The rigid extensions of a module by the slot they hang from, in slot order. No value is null.
using SimpleExtensionDictionary = std::map<CharacterModuleSlotType, SimpleExtensionModuleData*>;

/// A collectable that is part of a robot: a head, torso, arm, pair of legs, weapon, backpack or drone. Every single
/// reference may be null.
class CharacterModuleConfiguration : public AbstractCollectableConfiguration {
public:
    /// The catalogue label of every module.
    static constexpr char Label[] = "CharacterModule";

    /// The kind of module, as its parts make it. A pair of hands, or no part at all, is a weapon.
    halvorn::CharacterModuleType CharacterModuleType() const;

    /// The skinned body part; for a weapon that replaces the hand, its right-hand mesh.
    CharacterModuleData* ModuleComponent() const { return _component; }
    /// An arm's hand; for a weapon that replaces the hand, its left-hand mesh.
    CharacterModuleData* HandModuleComponent() const { return _hand; }
    SkinnedExtensionModuleData* SkinnedExtensionComponent() const { return _skinnedComponent; }
    /// The rigid body of a weapon, backpack or drone.
    SimpleExtensionModuleData* SimpleData() const { return _simpleData; }
    const SimpleExtensionDictionary& ExtensionsSimple() const { return _extensionsSimple; }
    /// Those of a weapon come in pairs: for the right hand, then for the left.
    const std::vector<SkinnedExtensionModuleData*>& ExtensionsSkinned() const { return _extensionsSkinned; }

    /// Of a head.
    AudioData* Voice() const { return _voice; }

    /// A weapon module without one is a shield.
    halvorn::WeaponConfiguration* WeaponConfiguration() const { return _weapon; }
    /// The muzzle, relative to the hand.
    Vec3 BulletSpawnpointOffset() const { return _bulletSpawnpointOffset; }
    Vec3 BulletSpawnpointOffsetHandLeft() const { return _bulletSpawnpointOffsetHandLeft; }
    float RecoilAnimationPower() const { return _recoilAnimationPower; }
    bool IsSupressReloadAnimation() const { return _isSupressReloadAnimation; }

    /// Of legs, as are the next four.
    ParticleConfiguration* ShadowConfiguration() const { return _shadow; }
    ParticleConfiguration* ShadowConfigurationNight() const { return _shadowNight; }
    const std::array<AudioData*, MaterialTypeCount>& FootStepSounds() const { return _footStepSounds; }
    AudioData* EngineSound() const { return _engineSound; }
    bool NoStrafing() const { return _noStrafing; }

    /// The sphere at which the module can be hit, and the bone it follows.
    const std::string& HitSphereBoneName() const { return _hitSphereBoneName; }
    float HitSphereRadius() const { return _hitSphereRadius; }
    Vec3 HitSphereOffset() const { return _hitSphereOffset; }
    bool IsWeakpoint() const { return false; }

    /// The footstep on that floor; null for none.
    AudioData* FootStepSound(MaterialType floor) const { return _footStepSounds[ToIndex(floor)]; }
    /// Orders modules by asset name.
    int CompareTo(const CharacterModuleConfiguration& other) const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
    std::vector<std::string> Labels() const override;
    void VisitParts(PartVisitor& visit) override;

private:
    void DescribeParts(Fields& fields);
    void DescribeHitSphere(Fields& fields);
    /// Gives the hit sphere's fields that the file leaves out the values that suit the module's type.
    void SetupDefaultHitSphere();
    void VisitGameSceneParts(PartVisitor& visit);

    CharacterModuleData* _component = nullptr;
    CharacterModuleData* _hand = nullptr;
    SkinnedExtensionModuleData* _skinnedComponent = nullptr;
    SimpleExtensionModuleData* _simpleData = nullptr;
    SimpleExtensionDictionary _extensionsSimple;
    std::vector<SkinnedExtensionModuleData*> _extensionsSkinned;

    AudioData* _voice = nullptr;

    halvorn::WeaponConfiguration* _weapon = nullptr;
    Vec3 _bulletSpawnpointOffset{0.0f, 0.1f, 0.2f};
    Vec3 _bulletSpawnpointOffsetHandLeft{0.0f, 0.1f, 0.2f};
    float _recoilAnimationPower = 0.25f;
    bool _isSupressReloadAnimation = false;

    ParticleConfiguration* _shadow = nullptr;
    ParticleConfiguration* _shadowNight = nullptr;
    std::array<AudioData*, MaterialTypeCount> _footStepSounds{};
    AudioData* _engineSound = nullptr;
    bool _noStrafing = false;

    std::string _hitSphereBoneName = "Head";
    float _hitSphereRadius = 1.0f;
    Vec3 _hitSphereOffset{0.0f};
    struct {
        bool BoneName = false;
        bool Radius = false;
        bool Offset = false;
    } _isAuthored;

    InlineAssets _inlineAssets{*this};
};

} // namespace halvorn
