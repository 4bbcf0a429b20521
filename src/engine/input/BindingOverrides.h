#pragma once

#include "engine/base/Event.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace halvorn {

class InputBinding;

/// The paths that the player has put in place of the authored ones, by binding id.
class BindingOverrides {
public:
    /// Raised with the binding's id after its override was set or removed.
    Event<const std::string&> OnChanged;

    /// The path that replaces the binding's own; null when there is none.
    const std::string* Find(std::string_view bindingId) const;
    void Set(const std::string& bindingId, std::string path);
    void Remove(const std::string& bindingId);

    /// The overrides of these bindings as {"bindings":[{"id":...,"path":...}]}; empty when they have none.
    std::string SaveAsJson(std::span<const InputBinding> bindings) const;
    /// Sets those overrides in the text that belong to these bindings. It comes from a file that the player can
    /// edit, so anything else in it is logged and skipped.
    void LoadFromJson(std::string_view text, std::span<const InputBinding> bindings);

private:
    std::map<std::string, std::string, std::less<>> _paths;
};

} // namespace halvorn
