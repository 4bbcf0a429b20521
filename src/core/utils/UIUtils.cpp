#include "core/utils/UIUtils.h"

#include "engine/platform/Platform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIScrollView.h"

namespace halvorn {

bool UIUtils::NoUIHover() {
    return !UIEventSystem::Instance()->IsPointerOverUI();
}

std::array<Vec2, 4> UIUtils::GetUV(const Texture& texture, const Rect& pixels) {
    const Vec2 low = pixels.Min / Vec2(texture.Size());
    const Vec2 high = pixels.Max / Vec2(texture.Size());
    return {low, Vec2(high.x, low.y), Vec2(low.x, high.y), high};
}

Rect UIUtils::GetScreenRect(const UIRect& rect) {
    const auto screenHeight = static_cast<float>(Platform::Instance()->ScreenSize().y);
    const Rect world = rect.WorldRect();
    return {{world.Min.x, screenHeight - world.Min.y}, {world.Max.x, screenHeight - world.Max.y}};
}

void ExtensionMethods::SnapTo(UIScrollView& scroller, const UIRect& child) {
    UIRect& content = scroller.Content();
    content.RebuildLayout();
    scroller.SetOffset(content.LocalRect().Max.y - content.ToLocal(child.WorldPosition()).y);
}

Vec2 ExtensionMethods::GetSnapToPositionToBringChildIntoView(const UIScrollView& instance, const UIRect& child) {
    const UIRect& content = instance.Content();
    const Vec2 viewport = instance.GetRect().ToLocal(content.ParentRect()->WorldPosition());
    return -(viewport + content.ToLocal(child.WorldPosition()));
}

std::unique_ptr<Texture> ExtensionMethods::ToTexture2D(const Image& rendered, bool mipChain, TextureFilter filter,
                                                       TextureWrap wrap) {
    return std::make_unique<Texture>(rendered, mipChain ? TextureFilter::Mipmapped : filter, wrap);
}

} // namespace halvorn
