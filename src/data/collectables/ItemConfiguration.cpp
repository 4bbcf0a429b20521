/*
 * Adds the unique flag to the base class's fields and puts the item label after the labels of the
 * base class.
 */
#include "data/collectables/ItemConfiguration.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void ItemConfiguration::Describe(Fields& fields) {
    AbstractCollectableConfiguration::Describe(fields);
    FIELD(_isUnique);
}

std::vector<std::string> ItemConfiguration::Labels() const {
    auto labels = AbstractCollectableConfiguration::Labels();
    labels.emplace_back(Label);
    return labels;
}

} // namespace halvorn
