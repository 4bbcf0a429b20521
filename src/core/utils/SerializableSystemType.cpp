#include "core/utils/SerializableSystemType.h"

#include "engine/assets/Fields.h"

#include <algorithm>

namespace halvorn {

const ComponentFactory* SerializableSystemType::SystemType(std::span<const ComponentFactory> table) const {
    const auto row = std::ranges::find(table, std::string_view(_name), &ComponentFactory::Name);
    return row == table.end() ? nullptr : &*row;
}

void Transfer(JsonValue& json, SerializableSystemType& type) {
    Transfer(json, type._name);
}

} // namespace halvorn
