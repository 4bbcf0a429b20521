#pragma once

#include "core/utils/SerializableSystemType.h"

namespace halvorn {

/// The components that a rigid extension can name as its `runtimeScript`.
std::span<const ComponentFactory> ExtensionBehaviours();

} // namespace halvorn
