#pragma once

#include "engine/graphics/GpuCopy.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace halvorn {

class Texture;

/// The name of a shader's uniform, reduced to a number. A string literal converts to one.
struct ShaderProperty {
    constexpr ShaderProperty() = default;
    constexpr ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}
    constexpr explicit ShaderProperty(std::string_view name) : Id(14695981039346656037ull) {
        for (const char letter : name) {
            Id = (Id ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
        }
    }
    bool operator==(const ShaderProperty&) const = default;

    std::uint64_t Id = 0;
};

/// Numbers, colours and textures by uniform name: a material's own, or the globals that every shader sees.
class ShaderValues {
public:
    /// A number is kept in x. A texture keeps its scale in xy.
    struct Entry {
        ShaderProperty Property;
        Vec4 Value{0};
        std::shared_ptr<const Texture> Map;
    };

    void SetFloat(ShaderProperty property, float value);
    void SetInt(ShaderProperty property, int value);
    void SetVector(ShaderProperty property, Vec4 value);
    void SetColor(ShaderProperty property, const Color& color);
    void SetTexture(ShaderProperty property, std::shared_ptr<const Texture> texture);
    /// For a texture that outlives these values, such as an asset.
    void SetTexture(ShaderProperty property, const Texture* texture) { SetTexture(property, Borrowed(texture)); }
    /// How often a texture repeats. A shader reads it as the vec2 with the texture's name and "Scale".
    void SetTextureScale(ShaderProperty property, Vec2 scale);

    /// Each getter answers zero, or null, for a name that has no value.
    float GetFloat(ShaderProperty property) const { return GetVector(property).x; }
    int GetInt(ShaderProperty property) const;
    Vec4 GetVector(ShaderProperty property) const;
    Color GetColor(ShaderProperty property) const;
    std::shared_ptr<const Texture> GetTexture(ShaderProperty property) const;
    Vec2 GetTextureScale(ShaderProperty property) const;

    const Entry* Find(ShaderProperty property) const;
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    Entry& FindOrAdd(ShaderProperty property, Vec4 initial);

    std::vector<Entry> _entries;
};

} // namespace halvorn
