/*
 * Keeps a renderer's material, either borrowed or shared, and lists the renderer with Graphics
 * while it is enabled.
 */
#include "engine/graphics/Renderer.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"

namespace halvorn {

void Renderer::SetMaterial(const Material* material) {
    _material = material;
    // The pointer may be the own material itself, as SharedMaterial answers it; letting go of that
    // could destroy it.
    if (material != _ownMaterial.get())
        _ownMaterial.reset();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    _material = nullptr;
    _ownMaterial = std::move(material);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (!_ownMaterial && _material)
        _ownMaterial = _material->Copy();
    return _ownMaterial;
}

void Renderer::OnEnable() {
    Graphics::Instance()->Add(*this);
}

void Renderer::OnDisable() {
    Graphics::Instance()->Remove(*this);
}

} // namespace halvorn
