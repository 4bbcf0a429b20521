/*
 * Carries out one blow on a body: it rolls the damage, takes it from shield and health, and passes
 * the effects on to target and shooter. BlowResolution reads the target's points and makes the
 * roll when it is built, and Run then applies the steps to the shared entity records in a fixed
 * order. The first steps settle the damage fields, and the later ones read them, down to the hit
 * record that the caller gets back. Shooter and target may be one body, which makes that order
 * matter. Knock-back and dodge rolls are separate calls.
 */
#include "particles/jobs/Damage.h"

#include "particles/jobs/DamageRoll.h"

namespace halvorn {
namespace {

/// A body above this share of its health survives a single kind of damage that it resists at least this well.
constexpr float LastStandHealth = 0.9f;
constexpr float LastStandResistance = 0.9f;
/// An enemy that reaches this far, squared, shoots back this many seconds after its alert.
constexpr float RangedAttackSquared = 9;
constexpr float FirstShotDelay = 0.8f;
/// Seconds of a freeze that do not put off the victim's attack.
constexpr float FreezeGrace = 0.5f;
/// The share of an entity's height at which its own gains and losses are shown.
constexpr float ChestHeight = 0.7f;

using FrameMaxima = std::array<float EntityFrameValues::*, DamageKindCount>;
// The order is physical, energy, frost, chemical, the same as in the Kinds table of
// DamageRoll.cpp, because one index serves both. DealtByKind has to keep it too.
constexpr FrameMaxima TakenByKind{
    &EntityFrameValues::_maximumPhysicalDamageTakenThisFrame, &EntityFrameValues::_maximumEnergyDamageTakenThisFrame,
    &EntityFrameValues::_maximumFrostDamageTakenThisFrame, &EntityFrameValues::_maximumChemicalDamageTakenThisFrame};
constexpr FrameMaxima DealtByKind{
    &EntityFrameValues::_maximumPhysicalDamageDealtThisFrame, &EntityFrameValues::_maximumEnergyDamageDealtThisFrame,
    &EntityFrameValues::_maximumFrostDamageDealtThisFrame, &EntityFrameValues::_maximumChemicalDamageDealtThisFrame};

/// Where the records keep health, or shield, for stealing it.
struct Reserve {
    // The base is a flat amount per blow and the modifier a share of the damage dealt. A negative
    // sum drains the shooter instead.
    ModBaseValue EntityValueData::*Steal;
    ModBaseValue EntityValueData::*Maximum;
    float EntityInstanceData::*Share;
    float EntityInstanceData::*LastTaken;
    float EntityFrameValues::*MostTaken;
    float ParticleHitData::*Shown;
};

constexpr Reserve Health{&EntityValueData::LifeSteal,
                         &EntityValueData::MaxHealth,
                         &EntityInstanceData::_normalizedHealth,
                         &EntityInstanceData::_lastHealthDamageTaken,
                         &EntityFrameValues::_maximumNormalizedHealthDamageTakenThisFrame,
                         &ParticleHitData::HealthDamage};
constexpr Reserve Shield{&EntityValueData::ShieldSteal,
                         &EntityValueData::MaxShield,
                         &EntityInstanceData::_normalizedShield,
                         &EntityInstanceData::_lastShieldDamageTaken,
                         &EntityFrameValues::_maximumNormalizedShieldDamageTakenThisFrame,
                         &ParticleHitData::ShieldDamage};

// Frame maxima keep the largest single amount and not the sum, so 5 and then 3 leave 5.
void RaiseTo(float& maximum, float value) {
    maximum = std::max(maximum, value);
}

float ShareOf(float amount, float maximum) {
    return maximum > 0 ? amount / maximum : 0;
}

/// The steps of one blow, in the order `Run` takes them.
class BlowResolution {
public:
    BlowResolution(const ParticleFrame& frame, HitRecorder& recorder, const Blow& blow)
        : _frame(frame), _recorder(recorder), _blow(blow), _target(frame.Entities[blow.Target]),
          _owner(frame.Entities[blow.Owner]), _targetStats(frame.EntityValues[blow.Target]),
          _ownerStats(frame.EntityValues[blow.Owner]),
          _roll(RollDamage(frame, blow.Weapon, blow.Owner, _targetStats, blow.IsWeakpoint)),
          _health(_target._normalizedHealth * _targetStats.MaxHealth.Value()),
          _shield(_target._normalizedShield * _targetStats.MaxShield.Value()) {}

    ParticleHitData Run() {
        // Read before Wound, so that a blow on a body already at 0 is not reported as fatal.
        const bool wasAlive = _target._normalizedHealth > 0;
        SplitBetweenShieldAndHealth();
        // An immune body keeps its health and shield because Wound is skipped, yet the hit is
        // still counted, credited and recorded, and can alert or freeze it.
        if (IsImmune())
            _healthDamage = 0;
        else
            Wound();
        CountHitTaken();
        const bool wasFatal = wasAlive && _target._normalizedHealth <= 0;

        CreditOwner();
        // Stealing must follow Wound, which writes the target's shares from the points held before
        // the blow. When a body hits itself, a steal made earlier would be overwritten.
        if (_healthDamage > 0)
            Steal(Health, _healthDamage);
        if (_shieldDamage > 0)
            Steal(Shield, _shieldDamage);

        // Alert comes before Freeze because it sets the attack and alert times that Freeze then
        // moves back. In the other order, the time added by Freeze could make the body look
        // alerted already, and Alert would do nothing.
        Alert();
        Freeze();
        if (!IsImmune())
            Poison();
        return Record(wasFatal);
    }

private:
    bool IsImmune() const {
        // Slots from MaximumEntities on hold robots. The invulnerable setting covers those of the
        // player's team, but not the team's other entities.
        const bool isFriendlyRobot = _target._team == Team::Player && _blow.Target >= _frame.MaximumEntities;
        return _target._team == Team::NeutralFriendly || (_frame.IsInvulnerable && isFriendlyRobot);
    }

    void SplitBetweenShieldAndHealth() {
        float total = _roll.Total();
        const ExtraShieldState extraShield = _target._extraShieldState;
        // An extra shield swallows a blow whole if it would take everything, and lets weaker ones
        // through. With 60 health and 20 shield, a total of 80 becomes 0 and marks the extra
        // shield as hit, while 79 costs 20 shield and 59 health.
        if ((extraShield == ExtraShieldState::Active || extraShield == ExtraShieldState::Hit) &&
            total >= _health + _shield) {
            _target._extraShieldState = ExtraShieldState::Hit;
            total = 0;
        }
        _target._lastShieldDamageTaken = _shieldDamage = std::min(_shield, total);
        // Not capped at the health left, so overkill reaches the record and the shooter's maxima,
        // and the health share can drop below 0.
        _target._lastHealthDamageTaken = _healthDamage = total - _shieldDamage;
        if (MakesLastStand())
            _healthDamage = _health - 1;
    }

    bool MakesLastStand() const {
        if (_healthDamage <= _health || _target._normalizedHealth <= LastStandHealth)
            return false;
        // Each kind is tested alone, after resistance but before the shield takes its part. With
        // 95 of 100 health and no shield, 120 frost damage against a frost resistance of 0.9
        // leaves 1 point, whereas 60 frost and 60 energy kill.
        for (int kind = 0; kind < DamageKindCount; ++kind)
            if (_roll.ByKind[kind] > _health && ResistanceTo(kind, _targetStats).Modifier() >= LastStandResistance)
                return true;
        return false;
    }

    void Wound() {
        const float maxHealth = _targetStats.MaxHealth.Value();
        _target._normalizedHealth = ShareOf(_health - _healthDamage, maxHealth);
        RaiseTo(_target._maximumNormalizedHealthDamageTakenThisFrame, ShareOf(_healthDamage, maxHealth));
        if (const float maxShield = _targetStats.MaxShield.Value(); maxShield > 0) {
            _target._normalizedShield = (_shield - _shieldDamage) / maxShield;
            RaiseTo(_target._maximumNormalizedShieldDamageTakenThisFrame, _shieldDamage / maxShield);
        }
        // These maxima take the rolled amounts, before the shield, the extra shield or a last
        // stand changes what is lost.
        for (int kind = 0; kind < DamageKindCount; ++kind)
            RaiseTo(_target.*TakenByKind[kind], _roll.ByKind[kind]);
    }

    void CountHitTaken() {
        _target._lastHitTime = _frame.Time;
        ++_target._getHitCountPerFrame;
        // Adds the number of criticals in the roll, so one blow with two of them counts 2 here but
        // 1 for the shooter.
        _target._getCriticalHitCountPerFrame += _roll.Criticals;
        if (_roll.IsWeakpoint) {
            ++_target._getWeakpointHitCountPerFrame;
            _target._getCriticalWeakpointHitCountPerFrame += _roll.Criticals;
        }
    }

    void CreditOwner() {
        const bool isCritical = _roll.Criticals > 0;
        ++_owner._hitOtherCountPerFrame;
        _owner._criticalHitOtherCountPerFrame += isCritical ? 1 : 0;
        _owner._weakpointHitOtherCountPerFrame += _roll.IsWeakpoint ? 1 : 0;
        _owner._criticalWeakpointHitOtherCountPerFrame += isCritical && _roll.IsWeakpoint ? 1 : 0;
        if (_target._normalizedHealth <= 0) {
            _target._killerId = _blow.Owner;
            ++_owner._killsPerFrame;
        }
        RaiseTo(_owner._maximumHealthDamageDealtThisFrame, _healthDamage);
        RaiseTo(_owner._maximumShieldDamageDealtThisFrame, _shieldDamage);
        for (int kind = 0; kind < DamageKindCount; ++kind)
            RaiseTo(_owner.*DealtByKind[kind], _roll.ByKind[kind]);
    }

    /// A fraction of a point counts as a whole one by chance, so that weak steals still work now and then.
    void Steal(const Reserve& reserve, float dealt) {
        const ModBaseValue& steal = _ownerStats.*reserve.Steal;
        // A base of 1 and a modifier of 0.05 turn 50 points dealt into 3.5.
        const float amount = steal.Base() + dealt * steal.Modifier();
        const float luck = _frame.GetRandomFloat();
        if (amount > 0)
            Gain(reserve, amount, luck);
        else
            Drain(reserve, amount, luck);
    }

    void Gain(const Reserve& reserve, float amount, float luck) {
        const float maximum = (_ownerStats.*reserve.Maximum).Value();
        float& share = _owner.*reserve.Share;
        // The healing shown is limited to what is missing. With 3.5 points of room, a luck of 0.4
        // shows 4 and a luck of 0.7 shows 3. At a full reserve the result is 0 and the method ends
        // without a record.
        const float room = std::min(amount, (1 - share) * maximum);
        const float shown = luck <= std::fmod(room, 1.f) ? std::ceil(room) : std::floor(room);
        if (shown < 1)
            return;
        ShowOnOwner(reserve, DamageNumberType::Healing, shown);
        share = Clamp01(ShareOf(share * maximum + amount, maximum));
    }

    void Drain(const Reserve& reserve, float amount, float luck) {
        const float maximum = (_ownerStats.*reserve.Maximum).Value();
        float& share = _owner.*reserve.Share;
        // The amount is 0 or less here, and the shooter's last point limits the loss before
        // rounding: -5 against 3 points left becomes -2.
        const float bearable = std::max(amount, 1 - share * maximum);
        const float lost = -(std::fmod(bearable, 1.f) >= -luck ? std::floor(bearable) : std::ceil(bearable));
        if (lost < 1)
            return;
        ShowOnOwner(reserve, DamageNumberType::Default, lost);
        ++_owner._getHitCountPerFrame;
        _owner._lastHitTime = _frame.Time;
        _owner.*reserve.LastTaken = lost;
        RaiseTo(_owner.*reserve.MostTaken, ShareOf(lost, maximum));
        share = Clamp01(ShareOf(share * maximum - lost, maximum));
    }

    void ShowOnOwner(const Reserve& reserve, DamageNumberType type, float points) {
        ParticleHitData hit = HitRecorder::HitBy(_blow.Particle);
        // The strike's points belong to the struck body, so the place is moved to the shooter, who
        // is entered below as both target and creator.
        hit.HitPoint = OwnersChest();
        hit.HitNormal = Normalized(_blow.Strike.From - _blow.Strike.To);
        hit.*reserve.Shown = points;
        hit.DamageNumberType = type;
        hit.TargetId = hit.CreatorId = _blow.Owner;
        hit.Team = Team::NeutralFriendly;
        hit.NoSound = true;
        hit.FromExplosion = _blow.FromExplosion;
        _recorder.CreateParticleImpact(hit);
    }

    Vec3 OwnersChest() const {
        // With 100 entity slots, owner 102 is robot 2, and its torso sphere gives the point. Other
        // owners use their height: 2 units tall puts it 1.4 above their position.
        if (const int robot = _blow.Owner - _frame.MaximumEntities; robot >= 0)
            return _frame.SpheresOfRobot(robot)[ParticleFrame::TorsoSphere].Position;
        const float height = _frame.EntityConfigurationDatas[_owner._prototyp].EntityHeight;
        return _owner._position + Axis::Up * (ChestHeight * height);
    }

    void Alert() {
        // A time above 0 marks a body that is alerted already, and a negative _prototyp has no
        // configuration to look up.
        if (_target._alertedTime > 0 || _target._prototyp < 0)
            return;
        _target._alertedTime = _frame.Time;
        _target._previousState = _target._state;
        if (_target._state == EntityState::Wandering)
            _target._velocity = Vec3(0);
        _target.SetState(EntityState::Alerted);
        const EntityConfigurationData& kind = _frame.EntityConfigurationDatas[_target._prototyp];
        if (kind.AttackRangeSquared >= RangedAttackSquared)
            _target._attackTime = _frame.Time + kind.AlertedDuration - kind.AttackDuration + FirstShotDelay;
    }

    bool Inflicts(float weaponAmount, const ModBaseValue& stat) const {
        // The stat's modifier is not asked, so a percentage bonus alone starts no effect.
        return weaponAmount * _blow.Weapon.UpgradeMultiplier + stat.Base() > 0;
    }

    /// The time that the freeze adds also puts off what the target was about to do.
    void Freeze() {
        if (!Inflicts(_blow.Weapon.FreezeBase, _ownerStats.Freeze))
            return;
        const float now = _frame.Time;
        const float strength = WithStat(_blow.Weapon.FreezeBase, _blow.Weapon, _ownerStats.Freeze);
        const float duration = std::max(0.f, strength * (1 + _targetStats.FreezeDuration.Value()));
        const float timeLeft = std::max(0.f, _target._freezeEndTime - now);
        // Freezes overlap instead of adding up, and the grace is given once for a run of them. A
        // first freeze of 2 seconds puts the attack off by 1.5. Another of 2 seconds with 1.2 left
        // adds 0.8, which makes 2.3: the whole frozen time of 2.8 less the grace of 0.5.
        const float postponement = std::max(0.f, duration - timeLeft) - std::max(0.f, FreezeGrace - timeLeft);
        _target._attackTime += postponement;
        _target._alertedTime += postponement;
        RaiseTo(_target._freezeEndTime, now + duration);
    }

    void Poison() {
        if (!Inflicts(_blow.Weapon.PoisonBase, _ownerStats.Poison))
            return;
        _target._poisoned += WithStat(_blow.Weapon.PoisonBase, _blow.Weapon, _ownerStats.Poison);
        // FloatMax means that no poison tick is set. One already set keeps its time, so repeated
        // hits add poison without putting it off.
        if (_target._nextPoisonTime == FloatMax)
            _target._nextPoisonTime = _frame.Time + _frame.PoisonInterval;
    }

    ParticleHitData Record(bool wasFatal) {
        ParticleHitData hit = HitRecorder::HitBy(_blow.Particle);
        hit.EntityPrototyp = _target._prototyp;
        hit.HealthDamage = _healthDamage;
        hit.HealthDamageRelative = ShareOf(_healthDamage, _targetStats.MaxHealth.Value());
        hit.ShieldDamage = _shieldDamage;
        hit.ShieldDamageRelative = ShareOf(_shieldDamage, _targetStats.MaxShield.Value());
        hit.DamageNumberType = _roll.NumberType();
        hit.TargetId = _blow.Target;
        hit.CreatorId = _blow.Owner;
        hit.WeaponIndex = _blow.Particle.WeaponIndex;
        hit.FromExplosion = _blow.FromExplosion;
        hit.WasFatal = wasFatal;
        return _recorder.CreateParticleImpact(hit, _blow.Particle, _blow.Strike);
    }

    const ParticleFrame& _frame;
    HitRecorder& _recorder;
    const Blow& _blow;
    EntityInstanceData& _target;
    EntityInstanceData& _owner;
    const EntityValueData& _targetStats;
    const EntityValueData& _ownerStats;
    // Members are initialised in the order declared here, so the roll and the points must stay
    // below the references that they are worked out from.
    const DamageRoll _roll;
    /// The target's points before the blow, and what it takes of them.
    const float _health;
    const float _shield;
    float _healthDamage = 0;
    float _shieldDamage = 0;
};

} // namespace

ParticleHitData ApplyResistanceAndDamage(const ParticleFrame& frame, HitRecorder& recorder, const Blow& blow) {
    return BlowResolution(frame, recorder, blow).Run();
}

void ApplyKnockback(const ParticleFrame& frame, const Blow& blow, Vec3 direction) {
    const float force = WithStat(blow.Weapon.KnockbackBase, blow.Weapon, frame.EntityValues[blow.Owner].Knockback);
    EntityInstanceData& target = frame.Entities[blow.Target];
    // The flattened direction is brought to length 1, so a steep shot pushes as hard as a level
    // one. The force adds to what the target already has, so repeated calls build up.
    target.SetExternalForce(target._externalForce + Normalized(WithY(direction, 0)) * force);
}

bool RollDodge(const ParticleFrame& frame, int target) {
    return frame.EntityValues[target].DodgeChance.Value() >= frame.GetRandomFloat();
}

} // namespace halvorn
