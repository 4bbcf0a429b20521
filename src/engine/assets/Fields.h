#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// Lists a member inside `void Describe(Fields& fields)`. Its key is its name without a leading underscore and with a
/// small first letter: `_fireRate` and `FireRate` are both "fireRate". `fields("key", member)` gives any other key.
#define FIELD(member) fields.Member(#member, member)

namespace halvorn {

class ContentTypes;
struct Document;

/// One JSON value while it is being read into a C++ value or written from one.
///
/// A type takes part through a member `void Describe(Fields&)`, which makes it a JSON object, or through a free
/// function `void Transfer(JsonValue&, T&)` for any other form.
class JsonValue {
public:
    JsonValue(Document& document, nlohmann::ordered_json& json, const JsonValue* parent = nullptr,
              std::string_view key = {}, size_t index = 0)
        : _document(document), _json(json), _parent(parent), _key(key), _index(index) {}

    bool IsReading() const;
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;
    bool IsObject() const;

    /// The length of a list or an object, else 0.
    size_t Size() const;

    /// Reading: whether it is a list, failing if not. Writing: makes it a list of this length.
    bool BeginList(size_t sizeToWrite);
    JsonValue Element(size_t index);

    /// Reports a problem here.
    void Fail(std::string_view reason) const;

    /// Such as "results[2].value".
    std::string Path() const;

    void TransferEnum(int& value, const EnumTable& table);
    /// Null and "" are no asset. `isOfType` tells whether an asset is of the field's type.
    void TransferReference(Asset*& asset, bool (*isOfType)(Asset*));
    void WriteNull();

private:
    friend class Fields;
    friend struct JsonAccess;

    Document& _document;
    nlohmann::ordered_json& _json;
    const JsonValue* _parent;
    /// Empty for a list's element.
    std::string_view _key;
    size_t _index;
};

/// Limits on a field that was just listed. They apply to what the file gives, never to the default.
class FieldRule {
public:
    FieldRule(Fields& fields, nlohmann::ordered_json* json, std::string_view key, bool isMember)
        : _fields(fields), _json(json), _key(key), _isMember(isMember) {}

    /// It must be given, and be neither null nor empty; in a list, no entry may be null or "".
    FieldRule& Required();
    /// In a list, no entry may be null or "". The list itself may be empty or absent.
    FieldRule& NoGaps();
    /// These hold for a number, or for each number in a list.
    FieldRule& Min(double minimum);
    FieldRule& Max(double maximum);
    FieldRule& Range(double minimum, double maximum) { return Min(minimum).Max(maximum); }
    FieldRule& Positive();
    /// The length of a list.
    FieldRule& Count(size_t minimum, size_t maximum);
    FieldRule& Count(size_t count) { return Count(count, count); }

    /// Whether the file has this field.
    bool IsGiven() const { return _json != nullptr; }

private:
    void Fail(std::string_view reason);

    Fields& _fields;
    nlohmann::ordered_json* _json;
    std::string_view _key;
    bool _isMember;
};

/// The fields of one JSON object. A type's `Describe` lists them once, and that list reads, writes and checks it.
/// A field that the file lacks keeps its value; in content, a key that nothing lists is an error.
class Fields {
public:
    explicit Fields(JsonValue& object);
    ~Fields();
    Fields(const Fields&) = delete;

    template <class T>
    FieldRule operator()(std::string_view key, T& value) {
        return List(key, false, &value, &TransferAs<T>);
    }

    /// See FIELD.
    template <class T>
    FieldRule Member(std::string_view member, T& value) {
        return List(member, true, &value, &TransferAs<T>);
    }

    bool IsReading() const { return _object.IsReading(); }
    bool Has(std::string_view key) const;

    /// The object's keys in file order, for objects whose keys are data.
    std::vector<std::string> Keys() const;

    /// Reports a problem with one of the fields.
    void Fail(std::string_view key, std::string_view reason);

    /// The registered types. Only content has them.
    const ContentTypes& Types() const;

private:
    using Transferrer = void (*)(JsonValue&, void*);

    template <class T>
    static void TransferAs(JsonValue& json, void* value) {
        Transfer(json, *static_cast<T*>(value));
    }

    FieldRule List(std::string_view name, bool isMember, void* value, Transferrer transfer);

    JsonValue& _object;
    std::vector<bool> _isListed;
};

void Transfer(JsonValue& json, bool& value);
void Transfer(JsonValue& json, uint8_t& value);
void Transfer(JsonValue& json, int& value);
void Transfer(JsonValue& json, uint32_t& value);
void Transfer(JsonValue& json, int64_t& value);
void Transfer(JsonValue& json, float& value);
void Transfer(JsonValue& json, double& value);
void Transfer(JsonValue& json, std::string& value);
/// Vectors are lists; one number stands for all components.
void Transfer(JsonValue& json, Vec2& value);
void Transfer(JsonValue& json, Vec3& value);
void Transfer(JsonValue& json, Vec4& value);
void Transfer(JsonValue& json, IVec2& value);
/// Three Euler angles in degrees, or x, y, z, w.
void Transfer(JsonValue& json, Quat& value);
/// "#RRGGBB", "#RRGGBBAA", or three or four numbers, which may exceed 1.
void Transfer(JsonValue& json, Color& value);
void Transfer(JsonValue& json, Curve& value);

template <NamedEnum E>
void Transfer(JsonValue& json, E& value) {
    int number = static_cast<int>(value);
    json.TransferEnum(number, TableOfEnum(value));
    value = static_cast<E>(number);
}

/// A reference: the name of an asset of this type.
template <class T>
void Transfer(JsonValue& json, T*& reference) {
    static_assert(std::is_base_of_v<Asset, T>, "a pointer field must point at an asset; include its header");
    Asset* asset = const_cast<std::remove_const_t<T>*>(reference);
    json.TransferReference(asset, [](Asset* found) { return dynamic_cast<T*>(found) != nullptr; });
    reference = static_cast<T*>(asset);
}

template <class T>
requires requires(T& record, Fields& fields) {
    record.Describe(fields);
}
void Transfer(JsonValue& json, T& record) {
    Fields fields(json);
    record.Describe(fields);
}

template <class T>
void Transfer(JsonValue& json, std::vector<T>& list) {
    if (!json.BeginList(list.size()))
        return;
    if (json.IsReading())
        list = std::vector<T>(json.Size());
    for (size_t i = 0; i < list.size(); ++i) {
        JsonValue element = json.Element(i);
        if constexpr (std::is_same_v<T, bool>) {
            bool flag = list[i];
            Transfer(element, flag);
            list[i] = flag;
        } else {
            Transfer(element, list[i]);
        }
    }
}

/// Content must give exactly N entries. A player's file may give fewer or more: the rest stay, or are dropped.
template <class T, size_t N>
void Transfer(JsonValue& json, std::array<T, N>& list) {
    if (!json.BeginList(N))
        return;
    if (json.Size() != N)
        json.Fail(fmt::format("needs exactly {} entries", N));
    for (size_t i = 0; i < N && i < json.Size(); ++i) {
        JsonValue element = json.Element(i);
        Transfer(element, list[i]);
    }
}

template <class T>
void Transfer(JsonValue& json, std::optional<T>& value) {
    if (json.IsReading() && json.IsNull())
        value.reset();
    else if (json.IsReading())
        Transfer(json, value ? *value : value.emplace());
    else if (value)
        Transfer(json, *value);
    else
        json.WriteNull();
}

/// An object whose keys are texts or the names of enumerators.
template <class Key, class T, class Less>
void Transfer(JsonValue& json, std::map<Key, T, Less>& map) {
    Fields fields(json);
    if constexpr (NamedEnum<Key>) {
        for (const Key key : EnumValues<Key>())
            if (json.IsReading() ? fields.Has(EnumName(key)) : map.contains(key))
                fields(EnumName(key), map[key]);
    } else if (json.IsReading()) {
        for (const std::string& key : fields.Keys())
            fields(key, map[key]);
    } else {
        for (auto& [key, value] : map)
            fields(key, value);
    }
}

} // namespace halvorn
