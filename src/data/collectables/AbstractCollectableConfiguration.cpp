/*
 * Describes, labels and visits what collectables have in common; the module configuration calls
 * these methods and adds its own fields, labels and parts.
 */
#include "data/collectables/AbstractCollectableConfiguration.h"

#include "data/FieldForms.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/graphics/Sprite.h"

namespace halvorn {

void AbstractCollectableConfiguration::Describe(Fields& fields) {
    FIELD(_guid);
    // `Key` and `Labels` both hand out this id. Renaming an asset without an authored one
    // therefore changes the id that saves look for.
    if (_guid.empty())
        _guid = AssetName();
    FIELD(_thumbnail);
    DescribeText(fields, "name", *this, _name, true);
    DescribeText(fields, "description", *this, _description);
    FIELD(_rarityType);
    FIELD(_isEnabled);
    FIELD(_isInPools);
    FIELD(_modifiers);
    FIELD(_actions).NoGaps();
}

std::vector<std::string> AbstractCollectableConfiguration::Labels() const {
    std::vector<std::string> labels{_guid};
    if (_isInPools)
        labels.emplace_back(EnumName(_rarityType));
    if (_isEnabled)
        labels.emplace_back(EnabledLabel);
    return labels;
}

void AbstractCollectableConfiguration::VisitParts(PartVisitor& visit) {
    visit(_actions);
}

} // namespace halvorn
