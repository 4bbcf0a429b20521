/*
 * Parses the text of an enum's declaration into names and numbers, then answers lookups both ways
 * by linear search. The names are views into that text, so it must outlive the table, as a string
 * literal does.
 */
#include "engine/base/NamedEnum.h"

#include <charconv>
#include <stdexcept>

namespace halvorn {
namespace {

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int ParseValue(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "0x10" stops at the x and throws, as do an empty text and a
    // number too large for int.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::logic_error(fmt::format("An enumerator's value must be a decimal number, not '{}'", text));
    return value;
}

} // namespace

EnumTable::EnumTable(std::string_view declaration) {
    // Counts as the language does: "A, B = 5, C" gives 0, 5 and 6, since an explicit value resets
    // `next` before the increment.
    for (int next = 0; !Trimmed(declaration).empty(); ++next) {
        const std::string_view item = declaration.substr(0, declaration.find(','));
        // The last item has no comma after it, so the length is capped.
        declaration.remove_prefix(std::min(item.size() + 1, declaration.size()));
        const size_t equals = item.find('=');
        if (equals != item.npos)
            next = ParseValue(Trimmed(item.substr(equals + 1)));
        _entries.push_back({Trimmed(item.substr(0, equals)), next});
    }
}

std::string_view EnumTable::NameOf(int value) const {
    // Where two names share a number, the first declared wins.
    const auto entry = std::ranges::find(_entries, value, &Entry::Value);
    return entry == _entries.end() ? std::string_view() : entry->Name;
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto entry = std::ranges::find(_entries, name, &Entry::Name);
    return entry == _entries.end() ? std::nullopt : std::optional(entry->Value);
}

} // namespace halvorn
