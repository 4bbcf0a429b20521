#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

/// Every number in a text, whatever stands between them.
std::vector<float> ReadNumbers(std::string_view text);

/// An XML element with its attributes and child elements. Text and comments are not kept, and entities stay as they
/// were written.
struct MarkupElement {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<MarkupElement> Children;
    int Line = 0;

    /// Reads a document's root. Throws std::runtime_error, naming the line, when it is not well formed.
    static MarkupElement Parse(std::string_view text);

    /// Empty when the attribute is missing.
    std::string_view Attribute(std::string_view name) const;
    /// Throws std::runtime_error with this element's line and a reason.
    [[noreturn]] void Fail(std::string_view reason) const;
};

} // namespace halvorn
