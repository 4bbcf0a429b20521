#pragma once

#include <string>
#include <string_view>

namespace halvorn {

class JsonValue;

/// A text in the player's language, named by its key in the string tables. In content it is just the key, and the
/// content check reports a key that a language lacks.
struct LocalizedText {
    std::string Key;

    bool IsEmpty() const { return Key.empty(); }
    /// The text in the selected locale; empty without a key.
    std::string Get() const;
    /// The same with "{0}" and "{1}" filled in.
    std::string Format(std::string_view first, std::string_view second = {}) const;

    bool operator==(const LocalizedText&) const = default;
};

void Transfer(JsonValue& json, LocalizedText& text);

} // namespace halvorn
