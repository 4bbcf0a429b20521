#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"
#include "engine/graphics/ShaderValues.h"

#include <map>

namespace halvorn {

class Shader;

/// How a surface meets what is behind it, in the order in which they are drawn. An opaque surface whose "_Alpha" is
/// below 1 is drawn among the transparent ones, without showing its own inside. An overlay is never hidden.
NAMED_ENUM(BlendMode, Opaque, Multiply, Cutout, Transparent, Additive, Overlay);

/// A shader with values for its uniforms. The asset is shared: change a Copy of it.
class Material : public Asset, public ShaderValues {
public:
    Material() = default;
    /// Starts with the shader's default values.
    explicit Material(const Shader* shader, BlendMode blend = BlendMode::Opaque);

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    std::shared_ptr<Material> Copy() const;

    const Shader* GetShader() const { return _shader; }
    /// Whether the shader reads a uniform of this name.
    bool HasProperty(ShaderProperty property) const;
    BlendMode Blend() const { return _blend; }
    /// Opaque, but with an "_Alpha" below 1.
    bool IsFading() const;
    bool IsDoubleSided() const { return _doubleSided; }
    /// Lower queues are drawn first. Opaque is 2000 and each later blend mode 500 more, unless one is set.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }

private:
    /// As the file gives them, until the shader can be asked about their names.
    std::map<std::string, Vec4> _authoredValues;
    std::map<std::string, const Texture*> _authoredTextures;
    const Shader* _shader = nullptr;
    BlendMode _blend = BlendMode::Opaque;
    bool _doubleSided = false;
    int _renderQueue = -1;
};

} // namespace halvorn
