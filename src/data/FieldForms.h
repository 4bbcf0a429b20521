#pragma once

#include "engine/assets/Fields.h"

namespace halvorn {

struct LocalizedText;

/// A field that a function of its own reads. Configuration assets are never written.
template <typename Read>
struct CustomField {
    Read Reader;

    friend void Transfer(JsonValue& json, CustomField& field) { field.Reader(json); }
};

/// Lists a field that `read(JsonValue&)` reads.
template <typename Read>
FieldRule DescribeWith(Fields& fields, std::string_view key, Read read) {
    CustomField<Read> field{read};
    return fields(key, field);
}

/// Lists a field that is a list of at most `maximum` entries, which `read(JsonValue&, index)` reads.
template <typename Read>
FieldRule DescribeEach(Fields& fields, std::string_view key, Read read, size_t maximum = SIZE_MAX) {
    const auto readList = [&](JsonValue& list) {
        if (!list.BeginList(0))
            return;
        if (list.Size() > maximum)
            list.Fail(fmt::format("may have at most {} entries", maximum));
        for (size_t i = 0; i < std::min(list.Size(), maximum); ++i) {
            JsonValue element = list.Element(i);
            read(element, i);
        }
    };
    return DescribeWith(fields, key, readList);
}

/// Reads a table that is indexed by an enumeration and written as an object keyed by its names. The entry "default"
/// fills the places that are not named.
template <NamedEnum Key, typename T, size_t Count>
void ReadTable(JsonValue& json, std::array<T, Count>& table) {
    Fields entries(json);
    if (T fallback{}; entries("default", fallback).IsGiven())
        table.fill(fallback);
    for (size_t i = 0; i < Count; ++i)
        entries(EnumName(static_cast<Key>(i)), table[i]);
}

/// Lists a field that `ReadTable` reads.
template <NamedEnum Key, typename T, size_t Count>
FieldRule DescribeTable(Fields& fields, std::string_view key, std::array<T, Count>& table) {
    return DescribeWith(fields, key, [&](JsonValue& json) { ReadTable<Key>(json, table); });
}

/// Lists the key of a text. `true` stands for the usual one: the asset's name, a dot and the field's.
void DescribeText(Fields& fields, std::string_view key, const Asset& asset, LocalizedText& text, bool isUsual = false);

/// Lists a number that content gives as the name of an enumerator.
template <NamedEnum E, typename Number>
FieldRule DescribeAs(Fields& fields, std::string_view key, Number& number) {
    return DescribeWith(fields, key, [&](JsonValue& json) {
        E value{};
        Transfer(json, value);
        number = static_cast<Number>(ToIndex(value));
    });
}

} // namespace halvorn
