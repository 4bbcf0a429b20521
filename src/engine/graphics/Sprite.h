#pragma once

#include "engine/graphics/Texture.h"

#include <memory>
#include <vector>

namespace halvorn {

class SvgDocument;

/// A drawing that is sharp at any size: an SVG file, or one <symbol> of a file that holds many. It is a texture of
/// its own natural size too, so a field of either type can name it. In JSON, a Sprite shows another's "drawing" with a
/// different natural size, filter or wrap.
class Sprite : public Texture {
public:
    void Describe(Fields& fields) override;
    /// Takes the drawing, its natural size and its "data-border". Throws std::runtime_error for broken markup.
    void ReadSource(std::string text) override;
    void Finish(AssetProblems& problems) override;

    /// The margins that a nine-slice image does not stretch: left, bottom, right, top, in pixels of the natural size.
    Vec4 Border() const { return _border; }
    /// The texture to draw with for an area of so many screen pixels. It is at least that large, in steps, and kept.
    const Texture& AtSize(Vec2 pixels) const;
    Image Paint(IVec2 size) const override;

private:
    std::shared_ptr<const SvgDocument> _drawing;
    const Sprite* _original = nullptr;
    Vec4 _border{0};
    mutable std::vector<std::unique_ptr<Texture>> _sizes;
};

} // namespace halvorn
