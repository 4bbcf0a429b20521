#pragma once

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/GpuCopy.h"
#include "engine/graphics/View.h"
#include "engine/scene/Component.h"

#include <optional>

namespace halvorn {

/// Something in the scene that is drawn, with one material, while it is enabled and its layer is seen.
class Renderer : public Component {
public:
    /// The material in use; null draws nothing.
    const Material* SharedMaterial() const { return _ownMaterial ? _ownMaterial.get() : _material; }
    /// Uses an asset.
    void SetMaterial(const Material* material);
    /// Uses a material made at run time, which others may share and change.
    void SetMaterial(std::shared_ptr<Material> material);
    /// The material, to change. An asset is replaced by a copy first. Null when there is no material.
    const std::shared_ptr<Material>& OwnMaterial();

    /// A box around what is drawn.
    virtual Bounds WorldBounds() const = 0;
    /// What to draw for a view, if anything. The item is good until the next call.
    virtual std::optional<DrawItem> Prepare(const View& view) = 0;
    /// Hands the device what it would draw, seen or not, so that coming into view never stalls a frame.
    virtual void UploadAhead() const {}

protected:
    explicit Renderer(UpdateStage update = UpdateStage::Never) : Component(update, LateStage::Never) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;

    const Material* _material = nullptr;
    std::shared_ptr<Material> _ownMaterial;
    /// The place in the list of enabled renderers, or -1.
    int _listIndex = -1;
};

} // namespace halvorn
