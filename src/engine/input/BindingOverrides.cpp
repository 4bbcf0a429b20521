/*
 * Maps binding ids to replacement paths and carries them to and from JSON. Changes are announced
 * through OnChanged after the map is updated, so a listener that calls Find sees the new state.
 * Loading goes through Set, so each accepted record is announced by itself.
 */
#include "engine/input/BindingOverrides.h"

#include "engine/base/Log.h"
#include "engine/input/InputBinding.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace halvorn {
namespace {

using Json = nlohmann::ordered_json;

// A record that is no object, a missing key and a value that is no string all give an empty
// string.
std::string TextField(const Json& record, const char* key) {
    const auto field = record.find(key);
    return field != record.end() && field->is_string() ? field->get<std::string>() : std::string();
}

} // namespace

const std::string* BindingOverrides::Find(std::string_view bindingId) const {
    const auto entry = _paths.find(bindingId);
    // The pointer leads into the map and must not be kept past the removal of its entry.
    return entry == _paths.end() ? nullptr : &entry->second;
}

void BindingOverrides::Set(const std::string& bindingId, std::string path) {
    _paths[bindingId] = std::move(path);
    OnChanged.Raise(bindingId);
}

void BindingOverrides::Remove(const std::string& bindingId) {
    if (_paths.erase(bindingId) > 0)
        OnChanged.Raise(bindingId);
}

std::string BindingOverrides::SaveAsJson(std::span<const InputBinding> bindings) const {
    // Stays null until the first push_back turns it into an object, which is how the end tells
    // that nothing was written.
    Json document;
    for (const InputBinding& binding : bindings) {
        if (const std::string* path = Find(binding.Id()))
            document["bindings"].push_back({{"id", binding.Id()}, {"path", *path}});
    }
    return document.is_null() ? std::string() : document.dump();
}

void BindingOverrides::LoadFromJson(std::string_view text, std::span<const InputBinding> bindings) {
    if (text.empty())
        return;
    // With exceptions off, broken text gives a discarded value, in which the search below finds
    // nothing.
    const Json document = Json::parse(text, nullptr, false);
    const auto records = document.find("bindings");
    if (records == document.end() || !records->is_array())
        return Log::Warning("Ignoring unreadable binding overrides");
    for (const Json& record : *records) {
        const std::string id = TextField(record, "id");
        std::string path = TextField(record, "path");
        const auto binding = std::ranges::find(bindings, id, &InputBinding::Id);
        // A composite gets its value from its parts, so only the parts can be overridden.
        if (binding != bindings.end() && !binding->IsComposite() && FindControl(path))
            Set(id, std::move(path));
        else
            Log::Warning("Ignoring the override of binding '{}' with '{}'", id, path);
    }
}

} // namespace halvorn
