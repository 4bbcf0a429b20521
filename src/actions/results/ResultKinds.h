#pragma once

#include "data/actions/ActionResultConfiguration.h"

/// What sets result types apart, for the code that ends actions early and for the content check.
namespace halvorn::ResultKinds {

/// Its name, or its number when it has none.
template <NamedEnum Type>
std::string NameOf(Type type) {
    const std::string_view name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

bool IsUndo(ActionResultType type);
/// Whether it heals or hurts by a value of its own, as opposed to dealing damage.
bool ChangesVitals(ActionResultType type);
bool DealsDamage(ActionResultType type);
bool CanBeUndone(ActionResultType type);
/// Whether its effect stays until it is undone.
bool IsLasting(const ActionResultConfiguration& result);

} // namespace halvorn::ResultKinds
