#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halvorn {

class Component;
class JsonValue;
class SceneObject;

/// One row of a factory table: a component type by name.
struct ComponentFactory {
    std::string_view Name;
    Component& (*AddTo)(SceneObject&);
};

/// A reference to a component type, stored as its name. Whoever adds the component brings the table of the types that
/// may be meant.
class SerializableSystemType {
public:
    SerializableSystemType() = default;
    explicit SerializableSystemType(std::string name) : _name(std::move(name)) {}

    /// Empty when no type is set.
    const std::string& Name() const { return _name; }
    bool IsSet() const { return !_name.empty(); }

    /// Null when no type is set or the table lacks it.
    const ComponentFactory* SystemType(std::span<const ComponentFactory> table) const;

    size_t GetHashCode() const { return std::hash<std::string>()(_name); }
    bool operator==(const SerializableSystemType&) const = default;

    friend void Transfer(JsonValue& json, SerializableSystemType& type);

private:
    std::string _name;
};

} // namespace halvorn
