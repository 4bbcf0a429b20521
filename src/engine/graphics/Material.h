#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"
#include "engine/graphics/ShaderValues.h"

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
    void OnLoaded() override;
    std::shared_ptr<Material> Copy() const;

    const Shader* GetShader() const { return _shader; }
    /// Whether the shader reads a uniform of this name.
    bool HasProperty(ShaderProperty property) const;
    BlendMode Blend() const { return _blend; }
    bool IsDoubleSided() const { return _doubleSided; }
    /// Lower queues are drawn first. Opaque is 2000 and each later blend mode 500 more, unless one is set.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }

private:
    struct Authored;

    const Shader* _shader = nullptr;
    BlendMode _blend = BlendMode::Opaque;
    bool _doubleSided = false;
    int _renderQueue = -1;
};

} // namespace halvorn
