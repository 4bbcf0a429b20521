/*
 * Keeps shader values in an unsorted list with one entry for each property, searched from the
 * front. Setters go through FindOrAdd, so a second value replaces the first. Numbers and colours
 * all end up as a Vec4, and a texture shares its entry with its scale.
 */
#include "engine/graphics/ShaderValues.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr Vec4 Unscaled{1, 1, 0, 0};

} // namespace

void ShaderValues::SetFloat(ShaderProperty property, float value) {
    SetVector(property, {value, 0, 0, 0});
}

void ShaderValues::SetInt(ShaderProperty property, int value) {
    SetFloat(property, static_cast<float>(value));
}

void ShaderValues::SetVector(ShaderProperty property, Vec4 value) {
    FindOrAdd(property, value).Value = value;
}

void ShaderValues::SetColor(ShaderProperty property, const Color& color) {
    SetVector(property, color.Rgba());
}

void ShaderValues::SetTexture(ShaderProperty property, std::shared_ptr<const Texture> texture) {
    // The scale given here counts for a new entry only. One that was set earlier stays, so texture
    // and scale can be set in either order.
    FindOrAdd(property, Unscaled).Map = std::move(texture);
}

void ShaderValues::SetTextureScale(ShaderProperty property, Vec2 scale) {
    SetVector(property, Vec4(scale, 0, 0));
}

int ShaderValues::GetInt(ShaderProperty property) const {
    // Integers are stored as floats, exact up to 16777216 either way.
    return RoundToInt(GetFloat(property));
}

Vec4 ShaderValues::GetVector(ShaderProperty property) const {
    const Entry* entry = Find(property);
    return entry ? entry->Value : Vec4(0);
}

Color ShaderValues::GetColor(ShaderProperty property) const {
    return Color(GetVector(property));
}

std::shared_ptr<const Texture> ShaderValues::GetTexture(ShaderProperty property) const {
    const Entry* entry = Find(property);
    return entry ? entry->Map : nullptr;
}

Vec2 ShaderValues::GetTextureScale(ShaderProperty property) const {
    const Entry* entry = Find(property);
    // A name without an entry answers 1, 1 here, not zero, so its texture repeats once.
    return Vec2(entry ? entry->Value : Unscaled);
}

const ShaderValues::Entry* ShaderValues::Find(ShaderProperty property) const {
    const auto found = std::ranges::find(_entries, property, &Entry::Property);
    return found == _entries.end() ? nullptr : &*found;
}

ShaderValues::Entry& ShaderValues::FindOrAdd(ShaderProperty property, Vec4 initial) {
    const auto found = std::ranges::find(_entries, property, &Entry::Property);
    // The reference is good only until the next entry is added, which may move the list.
    return found == _entries.end() ? _entries.emplace_back(Entry{property, initial, nullptr}) : *found;
}

} // namespace halvorn
