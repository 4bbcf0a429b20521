#include "data/collectables/AbstractCollectableConfiguration.h"

#include "data/FieldForms.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/graphics/Sprite.h"

namespace halvorn {

void AbstractCollectableConfiguration::Describe(Fields& fields) {
    FIELD(_guid);
    if (_guid.empty())
        _guid = AssetName();
    FIELD(_thumbnail);
    DescribeText(fields, "name", *this, _name, true);
    DescribeText(fields, "description", *this, _description);
    FIELD(_rarityType);
    FIELD(_isEnabled);
    FIELD(_modifiers);
    FIELD(_actions).NoGaps();
}

std::vector<std::string> AbstractCollectableConfiguration::Labels() const {
    if (!_isEnabled)
        return {_guid};
    return {_guid, EnabledLabel, std::string(EnumName(_rarityType))};
}

void AbstractCollectableConfiguration::VisitParts(PartVisitor& visit) {
    visit(_actions);
}

} // namespace halvorn
