/*
 * Loads materials in two steps and answers how they are drawn. Describe reads the fields and keeps
 * the uniform values and textures by name; Finish then starts from the shader's defaults and lays
 * them on top, checking each name against the shader.
 */
#include "engine/graphics/Material.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace halvorn {
namespace {

constexpr int OpaqueQueue = 2000;
constexpr int QueueStep = 500;

/// A uniform's value in a file: a number, a colour as text, or a list of up to four numbers.
struct AuthoredValue {
    // A list shorter than four leaves the rest as it is here, so [1, 0, 0] becomes (1, 0, 0, 1).
    Vec4 Value{0, 0, 0, 1};
};

void Transfer(JsonValue& json, AuthoredValue& authored) {
    if (json.IsText()) {
        Color color;
        Transfer(json, color);
        authored.Value = color.Rgba();
    } else if (json.IsList() && json.Size() <= 4) {
        for (size_t i = 0; i < json.Size(); ++i) {
            JsonValue element = json.Element(i);
            halvorn::Transfer(element, authored.Value[static_cast<int>(i)]);
        }
    } else {
        halvorn::Transfer(json, authored.Value);
    }
}

} // namespace

// The shader must not be null, as its defaults are read at once.
Material::Material(const Shader* shader, BlendMode blend)
    : ShaderValues(shader->Defaults()), _shader(shader), _blend(blend) {}

void Material::Describe(Fields& fields) {
    FIELD(_shader).Required();
    FIELD(_blend);
    FIELD(_doubleSided);
    FIELD(_renderQueue).Min(0);
    fields("textures", _authoredTextures);
    std::map<std::string, AuthoredValue> values;
    FIELD(values);
    for (const auto& [name, authored] : values)
        _authoredValues[name] = authored.Value;
}

void Material::Finish(AssetProblems& problems) {
    static_cast<ShaderValues&>(*this) = _shader->Defaults();
    const auto checked = [&](const std::string& name) {
        const ShaderProperty property = Shader::PropertyOf(name);
        problems.Require(HasProperty(property), name, fmt::format("{} has no such uniform", _shader->AssetName()));
        return property;
    };
    // The exchange empties the member while the loop owns the old map, so the names are applied
    // once.
    for (const auto& [name, texture] : std::exchange(_authoredTextures, {}))
        SetTexture(checked(name), texture);
    for (const auto& [name, value] : std::exchange(_authoredValues, {}))
        SetVector(checked(name), value);
}

// Values still waiting for Finish are not copied, nor is anything of the Asset base, so copy a
// finished material.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>();
    static_cast<ShaderValues&>(*copy) = *this;
    copy->_shader = _shader;
    copy->_blend = _blend;
    copy->_doubleSided = _doubleSided;
    copy->_renderQueue = _renderQueue;
    return copy;
}

bool Material::HasProperty(ShaderProperty property) const {
    return _shader && _shader->Declares(property);
}

bool Material::IsFading() const {
    const Entry* alpha = Find("_Alpha");
    return _blend == BlendMode::Opaque && alpha && alpha->Value.x < 1;
}

// A queue of 0 counts as set; only a negative one means unset. An opaque material with an "_Alpha"
// of 0.5 counts as Transparent, at index 3, and gets 2000 + 500 * 3 = 3500.
int Material::RenderQueue() const {
    return _renderQueue >= 0 ? _renderQueue
                             : OpaqueQueue + QueueStep * ToIndex(IsFading() ? BlendMode::Transparent : _blend);
}

} // namespace halvorn
