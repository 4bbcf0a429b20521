#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Geometry.h"

#include <array>
#include <memory>

namespace halvorn {

class UIRect;
class UIScrollView;

/// Measurements of widgets and their pictures.
namespace UIUtils {

/// Whether no pointer is on a widget.
bool NoUIHover();

/// The corners of an area of pixels in the texture's space: lower left, lower right, upper left, upper right.
std::array<Vec2, 4> GetUV(const Texture& texture, const Rect& pixels);

/// In screen pixels, with y counted from the top. Min is the lower left corner, so the height is negative.
Rect GetScreenRect(const UIRect& rect);

} // namespace UIUtils

namespace ExtensionMethods {

/// Scrolls until the child's pivot is at the top of the view, as far as the content allows.
void SnapTo(UIScrollView& scroller, const UIRect& child);

/// Where the content would have to stand to bring its child's pivot to the view's.
Vec2 GetSnapToPositionToBringChildIntoView(const UIScrollView& instance, const UIRect& child);

/// A texture of its own from a rendered picture. `mipChain` smooths it in the distance, whatever the filter.
std::unique_ptr<Texture> ToTexture2D(const Image& rendered, bool mipChain, TextureFilter filter, TextureWrap wrap);

} // namespace ExtensionMethods
} // namespace halvorn
