/*
 * Takes the canvases through layout and drawing. FinishFrame lays them out, scrolls the selection
 * into sight and updates the selectables; Draw then paints the graphics and the focus mark. Both
 * work on the list from Nodes, which sorts the canvases and walks their trees anew at each call.
 */
#include "engine/ui/UISystem.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/base/Profiler.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputActionAsset.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {
namespace {

constexpr int FirstAtlasSide = 1024;
constexpr int LargestAtlasSide = 2048;

bool IsInSight(const UINode& node) {
    // Masks that do not overlap leave a window whose Min lies beyond its Max, such as 300 to 200,
    // and this counts as out of sight, as does one without width or height.
    return node.Alpha > 0 && node.Window.Min.x < node.Window.Max.x && node.Window.Min.y < node.Window.Max.y;
}

void PaintGraphic(UIPainter& painter, const UINode& node) {
    UIGraphic* graphic = node.Widget->Parts().Graphic.Get();
    if (!graphic || !graphic->IsEnabled() || graphic->GetColor().a <= 0)
        return;
    painter.Begin(node.ToWorld, graphic->GetColor(), graphic->Tint(), node.Alpha);
    graphic->Paint(painter, node.Area);
}

void PaintFocusMark(UIPainter& painter, const UINode& node) {
    const UISelectable* selectable = node.Widget->Parts().Selectable.Get();
    const UICanvas& canvas = *node.Widget->Canvas();
    if (!selectable || !selectable->IsEnabled() || !selectable->ShowsFocusMark() || !canvas.FocusMark())
        return;
    painter.Begin(node.ToWorld, canvas.FocusColor(), Colors::White, node.Alpha);
    painter.DrawPicture({.Map = canvas.FocusMark()},
                        {node.Area.Min - canvas.FocusMargin(), node.Area.Max + canvas.FocusMargin()});
}

} // namespace

UISystem::UISystem(std::string fontFolder) : _fonts(std::move(fontFolder)), _glyphs(FirstAtlasSide) {}

void UISystem::Connect(Platform& platform, Graphics& graphics, const AssetCatalog& catalog) {
    SetScreenSize(platform.ScreenSize());
    platform.OnScreenResized.Subscribe(this, &UISystem::SetScreenSize);
    graphics.OnDrawInterface.Subscribe(this, &UISystem::Draw);
    if (const auto inputs = catalog.All<InputActionAsset>(); !inputs.empty())
        _input.SetActionAsset(inputs.front());
}

void UISystem::FinishFrame() {
    const ProfileScope scope("UI layout");
    for (const UICanvas* canvas : _canvases)
        _layout.Run(canvas->GetRect());
    _events.RevealSelection();
    // The list belongs to _walk and is refilled by each call of Nodes, so nothing called in this
    // loop may call Nodes again.
    for (const UINode& node : Nodes())
        if (UISelectable* selectable = node.Widget->Parts().Selectable.Get())
            selectable->ShowState();
}

void UISystem::Draw(Batch2D& batch) {
    const ProfileScope scope("UI drawing");
    // Starting again drops the glyphs that have gone out of use; those that found no room missed one frame.
    if (_glyphs.IsFull())
        _glyphs.Clear(LargestAtlasSide);

    UIPainter painter(batch, _glyphs);
    const auto paint = [&](const UINode& node, auto& painting) {
        if (!IsInSight(node))
            return;
        batch.PushClip(node.Window);
        painting(painter, node);
        batch.PopClip();
    };
    // Null while the focus is not to be shown; it then equals no owner's address, and no mark is
    // painted.
    const SceneObject* focus = _events.ShowsFocus() ? _events.Selected() : nullptr;
    const std::span<const UINode> nodes = Nodes();
    const UINode* focused = nullptr;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        paint(nodes[i], PaintGraphic);
        if (&nodes[i].Widget->Owner() == focus)
            focused = &nodes[i];
        // The mark waits for the last descendant, so it lies over the widget's children but under
        // whatever is drawn later. A focused node at index 4 with an End of 7 gets it after node
        // 6; one without children gets it right after itself, which is why the match above is made
        // first.
        if (focused && focused->End == i + 1)
            paint(*focused, PaintFocusMark);
    }
}

std::span<const UINode> UISystem::Nodes() {
    SortCanvases();
    return _walk.Run(_canvases, _screenSize);
}

void UISystem::SortCanvases() {
    // The check spares the sort in frames where no order changed. The sort is stable so that
    // canvases of equal order keep their places and do not swap from frame to frame.
    if (!std::ranges::is_sorted(_canvases, {}, &UICanvas::Order))
        std::ranges::stable_sort(_canvases, {}, &UICanvas::Order);
}

} // namespace halvorn
