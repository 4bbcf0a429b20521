/*
 * Describes a character module and derives its kind from the parts it has, since no field stores
 * the type. The default hit sphere, the checks and the labels all ask for that kind, so they are
 * right only once `Describe` has filled in the parts. `Finish` then completes the hit sphere, and
 * `Verify` asks for the references that heads and legs need. `VisitParts` hands out the parts
 * according to what the visitor wants and whether a load is running.
 */
#include "data/collectables/CharacterModuleConfiguration.h"

#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "data/FieldForms.h"
#include "data/GameSources.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"

#include <algorithm>

namespace halvorn {
namespace {

using Type = CharacterModuleType;

struct DefaultHitSphere {
    Type Module;
    std::string_view Bone;
    float Radius;
    float Height;
};

// A type without a row here, such as a weapon, keeps the initial values of the hit sphere's
// fields.
constexpr std::array<DefaultHitSphere, 6> DefaultHitSpheres{{
    {Type::Head, "Head", 0.15f, 0.0f},
    {Type::Torso, "Chest", 0.35f, 0.0f},
    {Type::LeftArm, "LeftLowerArm", 0.15f, 0.1f},
    {Type::RightArm, "RightLowerArm", 0.15f, 0.1f},
    {Type::Legs, "Hips", 0.25f, -0.4f},
    {Type::Backpack, "Torso_Backpack", 0.3f, 0.0f},
}};

} // namespace

CharacterModuleType CharacterModuleConfiguration::CharacterModuleType() const {
    // Has to come before the loop, which would return the right-hand type of `_component`. An arm
    // with a hand fails this test and goes by its component.
    if (_hand && _component && _hand->ModuleType() == Type::LeftHand && _component->ModuleType() == Type::RightHand)
        return Type::Weapon;
    // The first part present decides, in this order. A hand alone is not asked, so it ends up as a
    // weapon.
    for (const auto* part : std::array<const AbstractModuleData*, 3>{_component, _skinnedComponent, _simpleData})
        if (part)
            return part->ModuleType();
    return Type::Weapon;
}

// Compares character by character, so numbers in names do not sort by value: "Arm10" comes before
// "Arm2".
int CharacterModuleConfiguration::CompareTo(const CharacterModuleConfiguration& other) const {
    return AssetName().compare(other.AssetName());
}

void CharacterModuleConfiguration::Describe(Fields& fields) {
    AbstractCollectableConfiguration::Describe(fields);
    DescribeParts(fields);
    DescribeHitSphere(fields);
    FIELD(_voice);

    FIELD(_weapon);
    FIELD(_bulletSpawnpointOffset);
    FIELD(_bulletSpawnpointOffsetHandLeft);
    FIELD(_recoilAnimationPower).Range(0, 1);
    FIELD(_isSupressReloadAnimation);

    FIELD(_shadow);
    FIELD(_shadowNight);
    DescribeTable<MaterialType>(fields, "footStepSounds", _footStepSounds);
    FIELD(_engineSound);
    FIELD(_noStrafing);
}

void CharacterModuleConfiguration::DescribeParts(Fields& fields) {
    // The owner is a parameter because the slots of the simple extensions lie in a nested object
    // with its own `Fields`.
    const auto describePart = [&](Fields& owner, std::string_view key, auto*& part) {
        return DescribeWith(owner, key, [&](JsonValue& json) { _inlineAssets.Read(json, part); });
    };
    describePart(fields, "component", _component);
    describePart(fields, "hand", _hand);
    describePart(fields, "skinnedComponent", _skinnedComponent);
    describePart(fields, "simpleData", _simpleData);

    DescribeEach(fields, "extensionsSkinned", [&](JsonValue& json, size_t) {
        _inlineAssets.Read(json, _extensionsSkinned.emplace_back());
    }).NoGaps();
    DescribeWith(fields, "extensionsSimple", [&](JsonValue& json) {
        Fields slots(json);
        // Indexing the map inserts a null entry, so only slots that the file names may be touched.
        for (const auto slot : EnumValues<CharacterModuleSlotType>())
            if (slots.Has(EnumName(slot)))
                describePart(slots, EnumName(slot), _extensionsSimple[slot]).Required();
    });
}

void CharacterModuleConfiguration::DescribeHitSphere(Fields& fields) {
    // The values alone cannot tell whether they were given: an authored radius of 1 equals the
    // initial one.
    _isAuthored.BoneName = FIELD(_hitSphereBoneName).IsGiven();
    _isAuthored.Radius = FIELD(_hitSphereRadius).Min(0).IsGiven();
    _isAuthored.Offset = FIELD(_hitSphereOffset).IsGiven();
}

void CharacterModuleConfiguration::Finish(AssetProblems&) {
    SetupDefaultHitSphere();
}

void CharacterModuleConfiguration::SetupDefaultHitSphere() {
    const auto sphere = std::ranges::find(DefaultHitSpheres, CharacterModuleType(), &DefaultHitSphere::Module);
    if (sphere == DefaultHitSpheres.end())
        return;
    if (!_isAuthored.BoneName)
        _hitSphereBoneName = sphere->Bone;
    if (!_isAuthored.Radius)
        _hitSphereRadius = sphere->Radius;
    // Each field is filled separately: legs that give only a radius of 0.5 keep it, and get the
    // bone "Hips" and the offset (0, -0.4, 0).
    if (!_isAuthored.Offset)
        _hitSphereOffset = {0.0f, sphere->Height, 0.0f};
}

void CharacterModuleConfiguration::Verify(AssetProblems& problems) {
    const Type type = CharacterModuleType();
    if (type == Type::Head)
        problems.Require(_voice, "voice", "a head needs one");
    if (type == Type::Legs) {
        problems.Require(_shadow, "shadow", "legs need one");
        problems.Require(_shadowNight, "shadowNight", "legs need one");
    }
}

std::vector<std::string> CharacterModuleConfiguration::Labels() const {
    auto labels = AbstractCollectableConfiguration::Labels();
    labels.emplace_back(Label);
    labels.emplace_back(EnumName(CharacterModuleType()));
    return labels;
}

void CharacterModuleConfiguration::VisitParts(PartVisitor& visit) {
    AbstractCollectableConfiguration::VisitParts(visit);
    visit(_weapon, std::views::values(_extensionsSimple), _simpleData);
    if (visit.WantsGameSceneParts())
        VisitGameSceneParts(visit);
    // Tested apart from the game scene parts: during a load, even a visitor that does not want
    // those gets the engine sound.
    if (visit.WantsAll() || LoadingManager::IsLoading())
        visit(_engineSound);
}

void CharacterModuleConfiguration::VisitGameSceneParts(PartVisitor& visit) {
    visit(_shadow, _shadowNight, _voice);
    if (visit.WantsAll())
        return visit(_footStepSounds);
    // Only the footstep for the played map's floor is visited; without a map source or a played
    // map, none is.
    if (const MapConfiguration* map = MapSource::Current() ? MapSource::Current()->PlayedMap() : nullptr)
        visit(FootStepSound(map->MaterialType()));
}

} // namespace halvorn
