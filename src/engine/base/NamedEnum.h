#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares an `enum class` whose enumerators know their names. Values, where given, are plain decimal numbers.
///
///     NAMED_ENUM(Team, Player = 0, Enemy, NeutralFriendly);
#define NAMED_ENUM(Name, ...) HALVORN_NAMED_ENUM(inline, Name, __VA_ARGS__)

/// The same, inside a class.
#define NESTED_NAMED_ENUM(Name, ...) HALVORN_NAMED_ENUM(friend, Name, __VA_ARGS__)

#define HALVORN_NAMED_ENUM(Linkage, Name, ...)                                                                         \
    enum class Name : int;                                                                                             \
    [[maybe_unused]] Linkage const ::halvorn::EnumTable& TableOfEnum(Name) {                                           \
        static const ::halvorn::EnumTable table(#__VA_ARGS__);                                                         \
        return table;                                                                                                  \
    }                                                                                                                  \
    enum class Name : int { __VA_ARGS__ }

namespace halvorn {

/// The names and numbers of one enumeration, in declaration order.
class EnumTable {
public:
    struct Entry {
        std::string_view Name;
        int Value;
    };

    /// Reads a literal such as "A = 3, B".
    explicit EnumTable(std::string_view declaration);

    std::span<const Entry> Entries() const { return _entries; }

    /// Empty for a number that has no name.
    std::string_view NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    TableOfEnum(value);
};

/// The enumerator's name; empty for a number that is none.
template <NamedEnum E>
std::string_view EnumName(E value) {
    return TableOfEnum(value).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = TableOfEnum(E{}).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every enumerator, in declaration order.
template <NamedEnum E>
std::span<const E> EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const auto& entry : TableOfEnum(E{}).Entries())
            all.push_back(static_cast<E>(entry.Value));
        return all;
    }();
    return values;
}

/// The enumerator's number, for indexing.
template <class E>
requires std::is_enum_v<E>
constexpr int ToIndex(E value) {
    return static_cast<int>(value);
}

} // namespace halvorn
