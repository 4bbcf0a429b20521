#pragma once

#include "data/ConfigurationAsset.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/EntityValueDataType.h"
#include "data/enums/ParticleEnums.h"
#include "data/stats/TrackedValues.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <array>
#include <vector>

namespace halvorn {

class ActionConfiguration;
class AudioData;
class ParticleConfiguration;
class ParticleEmissionConfiguration;
class WeaponConfiguration;

/// One thing that an action does. Its parameters share a few generic slots; the accessors name them, and a file
/// gives those that its type reads by these names.
class ActionResultConfiguration : public ConfigurationAsset {
public:
    ActionResultType Type() const { return _type; }
    void SetType(ActionResultType type) { _type = type; }

    /// The amount of a health, shield, freeze, poison, knock-back or alpha result.
    float Value() const { return _values[0]; }
    /// Whether a relative health or shield change is a share of the current amount rather than of the maximum.
    bool RelativeToCurrent() const;
    float DamageMin() const { return _values[0]; }
    float DamageMax() const { return _values[1]; }
    /// A new random damage at every call.
    float Damage() const;
    bool HideHitFedback() const { return _ints[1] == 1; }

    /// The stat of a `Modify_Stats` result, and its change in the form that the stat takes.
    halvorn::EntityValueDataType EntityValueDataType() const { return static_cast<halvorn::EntityValueDataType>(_id); }
    halvorn::ModBaseValue ModBaseValue() const { return {_values[0], _values[1]}; }
    halvorn::FloatValue FloatValue() const { return halvorn::FloatValue(_values[0]); }

    /// The number of charges, particles or summons, or the scrap or experience given.
    int Amount() const { return _id; }
    /// The strength of a shake, tint or knock-back.
    float Power() const { return _values[0]; }
    /// Seconds that a shake or a damage-area marker lasts.
    float Duration() const { return _values[1]; }
    float DamageAreaMarkerRadius() const { return _values[0]; }
    /// Seconds that a summon lives.
    float MaximumAge() const { return _values[0]; }
    /// Seconds that an attached particle stays after its result is undone.
    float FadeDelay() const { return _values[0]; }
    /// The type of the results that an undo result takes back.
    ActionResultType UndoTargetType() const { return static_cast<ActionResultType>(_id); }
    halvorn::PlayerActionAnimationType PlayerActionAnimationType() const {
        return static_cast<halvorn::PlayerActionAnimationType>(_id);
    }
    /// Whether giving an action first removes the target's copies of it.
    bool DeleteExisting() const { return _ints[0] == 1; }

    ActionLocalOriginType LocalOriginType() const { return static_cast<ActionLocalOriginType>(_ints[0]); }
    Vec3 Offset() const { return _offset; }
    /// Whether the origin is lifted above the head on players and bosses.
    bool OneUpForPlayersAndBosses() const { return _ints[2] == 1; }
    /// Whether an attached particle runs out by itself rather than being kept and replaced.
    bool SpawnAndForget() const { return _ints[1] == 1; }
    /// Shares its slot with `LocalOriginType`.
    halvorn::BucketFloorBurnParticleSize BucketFloorBurnParticleSize() const {
        return static_cast<halvorn::BucketFloorBurnParticleSize>(_ints[0]);
    }

    /// The colour of a screen tint, its rank among other tints and its three phases in seconds.
    halvorn::Color Color() const { return _color; }
    int Priority() const { return _ints[0]; }
    float LerpInDuration() const { return _offset.x; }
    float StayDuration() const { return _offset.y; }
    float LerpOutDuration() const { return _offset.z; }

    /// Each of these may be null, and so may the entries of the list.
    halvorn::ParticleConfiguration* ParticleConfiguration() const { return _particle; }
    const std::vector<halvorn::ParticleConfiguration*>& ParticleConfigurations() const { return _particles; }
    halvorn::ParticleEmissionConfiguration* ParticleEmissionConfiguration() const { return _emission; }
    WeaponConfiguration* Weapon() const { return _weapon; }
    ActionConfiguration* Action() const { return _action; }
    AudioData* Sound() const { return _sound; }

    /// The place of the weapon among those registered in this level; −1 before it is registered.
    int WeaponConfigurationIndex() const { return _weaponConfigurationIndex; }
    void SetWeaponConfigurationIndex(int index) { _weaponConfigurationIndex = index; }

    void Initialize() { InitializeAssetCatalog(); }
    void Describe(Fields& fields) override;
    void VisitParts(PartVisitor& visit) override;

private:
    void ReleaseSceneState() override { _weaponConfigurationIndex = -1; }
    void DescribeParameters(Fields& fields);
    void DescribeStatChange(Fields& fields);
    void DescribeParticles(Fields& fields);
    void DescribeTint(Fields& fields);
    void DescribeOrigin(Fields& fields);

    ActionResultType _type = ActionResultType::Modify_HealthRelative;
    int _id = 0;
    std::array<float, 2> _values{};
    std::array<int, 3> _ints{};
    halvorn::ParticleConfiguration* _particle = nullptr;
    std::vector<halvorn::ParticleConfiguration*> _particles;
    halvorn::ParticleEmissionConfiguration* _emission = nullptr;
    WeaponConfiguration* _weapon = nullptr;
    ActionConfiguration* _action = nullptr;
    Vec3 _offset{0.0f};
    halvorn::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    AudioData* _sound = nullptr;

    int _weaponConfigurationIndex = -1;
};

/// One use of a result in a phase of an action: when, how likely and on whom.
struct ActionResultConfigurationDelayWrapper {
    /// May be null.
    ActionResultConfiguration* Config = nullptr;
    /// Seconds until the result is applied.
    float Delay = 0.0f;
    /// The factor on the result when the action is upgraded.
    float Upgrade = 1.0f;
    float Chance = 1.0f;
    ActionResultTargetType TargetType = ActionResultTargetType::Self;
    /// How far the target selection reaches, in world units.
    float Range = 0.0f;
    halvorn::AutoAimMode AutoAimMode = halvorn::AutoAimMode::AbsoluteTime;
    /// How far ahead of a moving target the result aims.
    float AutoAim = 0.0f;
    /// The size of a random offset on the result's position.
    float ROffset = 0.0f;

    ActionResultConfiguration* Configuration() const { return Config; }
    /// Lists every field but `Config`, which the action reads.
    void Describe(Fields& fields);
};

} // namespace halvorn
