/*
 * Binds the layout, bakers, gate sounds and placed props of a boss area, then checks what a single
 * field cannot show by itself. Finish compares each prop with the list of bakers, so it needs both
 * lists filled by Describe first.
 */
#include "data/maps/BossAreaConfiguration.h"

#include "core/audio/AudioData.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaLayout.h"
#include "engine/assets/Fields.h"
#include "engine/scene/ObjectTemplate.h"

namespace halvorn {

void PropTransformData::Describe(Fields& fields) {
    fields("prop", PropReference).Required();
    FIELD(LocalPosition);
    FIELD(LocalRotation);
    FIELD(LocalScale);
    FIELD(WalkableType);
    FIELD(BakingGroup).Min(NoBakingGroup);
    FIELD(BakerIndex).Min(-1);
}

// Holds one entry per placement, in authored order, so a prop placed three times appears three
// times.
std::vector<EntityConfiguration*> BossAreaConfiguration::Props() const {
    std::vector<EntityConfiguration*> props;
    for (const PropTransformData& prop : _propRefs)
        props.push_back(prop.PropReference);
    return props;
}

void BossAreaConfiguration::Describe(Fields& fields) {
    fields("layout", _textureRef).Required();
    fields("bakers", _bakerRefs).NoGaps();
    FIELD(_gateOpeningSound).Required();
    FIELD(_gateClosingSound).Required();
    FIELD(_checkRotationDistance).Min(0);
    FIELD(_bossOffset);
    fields("props", _propRefs);
}

void BossAreaConfiguration::Finish(AssetProblems& problems) {
    for (size_t i = 0; i < _propRefs.size(); ++i) {
        const PropTransformData& prop = _propRefs[i];
        const bool hasBaker = prop.BakerIndex >= 0 && prop.BakerIndex < std::ssize(_bakerRefs);
        // A prop without a baking group needs no baker. With two bakers, a grouped prop may use
        // index 0 or 1; -1 and 2 are reported.
        if (prop.BakingGroup != PropTransformData::NoBakingGroup && !hasBaker)
            problems.Add(fmt::format("props[{}].bakerIndex", i), "names no entry of \"bakers\"");
    }
}

void BossAreaConfiguration::VisitParts(PartVisitor& visit) {
    visit(Props(), _gateOpeningSound, _gateClosingSound);
}

} // namespace halvorn
