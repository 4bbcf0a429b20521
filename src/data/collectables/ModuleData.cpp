/*
 * Ties the authored fields of the three kinds of module to their members and answers lookups on
 * them. Each kind describes its own full set, because the shared base describes none: the two
 * skinned kinds demand a model, the rigid one does not. A body part derives its type from its
 * model, while the extensions use the authored type.
 */
#include "data/collectables/ModuleData.h"

#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Material.h"
#include "engine/models/Model.h"
#include "engine/scene/ObjectTemplate.h"

#include <algorithm>

namespace halvorn {

void CharacterModuleSlotData::Describe(Fields& fields) {
    FIELD(Type).Required();
    FIELD(RootBone);
    FIELD(LocalPosition);
    FIELD(LocalScale);
    FIELD(LocalRotation);
}

// The result points into _slots, so it holds only as long as that list is left unchanged.
const CharacterModuleSlotData* AbstractModuleData::FindSlot(CharacterModuleSlotType type) const {
    const auto slot = std::ranges::find(_slots, type, &CharacterModuleSlotData::Type);
    return slot == _slots.end() ? nullptr : &*slot;
}

CharacterModuleType CharacterModuleData::ModuleType() const {
    // The cast below carries the number over as it is, so both enums must give the body parts the
    // same values.
    static_assert(ToIndex(BodyPart::Legs) == ToIndex(CharacterModuleType::Legs), "both list the body alike");
    const BodyPart part = _model->Part();
    // Describe for this class does not offer _moduleType, so a model without a body part falls
    // back to the default, Torso.
    return part == BodyPart::None ? _moduleType : static_cast<CharacterModuleType>(part);
}

bool CharacterModuleData::UseOtherWeights(CharacterModuleType joint) const {
    return std::ranges::find(_useOtherWeights, joint) != _useOtherWeights.end();
}

void CharacterModuleData::Describe(Fields& fields) {
    FIELD(_model).Required();
    FIELD(_slots);
    FIELD(_useOtherWeights);
}

void SkinnedExtensionModuleData::Describe(Fields& fields) {
    FIELD(_model).Required();
    FIELD(_moduleType);
    FIELD(_slots);
}

void SimpleExtensionModuleData::Describe(Fields& fields) {
    FIELD(_model);
    FIELD(_material);
    FIELD(_moduleType);
    FIELD(_slots);

    FIELD(_positionOffset);
    FIELD(_rotationOffset);
    FIELD(_scale);
    FIELD(_positionOffsetLeftHandWeapon);
    FIELD(_rotationOffsetLeftHandWeapon);
    FIELD(_scaleLeftHandWeapon);

    FIELD(_runtimeScript);
    FIELD(_particles);
    FIELD(_particleSystemMainMenu).NoGaps();

    FIELD(_droneAmount).Min(0);
    FIELD(_droneWeapon);
    FIELD(_droneWeaponOffsets);
}

// The base class visits nothing, so a new reference that visitors should reach has to be added
// here.
void SimpleExtensionModuleData::VisitParts(PartVisitor& visit) {
    visit(_particles, _droneWeapon);
}

} // namespace halvorn
