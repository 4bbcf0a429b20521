#include "engine/ui/UINavigation.h"

#include "engine/ui/UIDispatch.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {
namespace {

/// A widget in line with the focus wins over a nearer one off to the side.
constexpr float SidewaysGapWeight = 3;
/// Decides between several that are in line.
constexpr float OffCenterWeight = 0.1f;
/// The focus runs to the end of a list before it leaves it, though the rest of the list is out of sight.
constexpr float LeavingListPenalty = 1e5f;

bool Blocks(const UINode& node) {
    const UIInputBlocker* blocker = node.Widget->Parts().Blocker.Get();
    return blocker && blocker->IsEnabled();
}

bool IsPointerTarget(const UINode& node) {
    const UIRect::Widgets& parts = node.Widget->Parts();
    const SceneObject& object = node.Widget->Owner();
    return Blocks(node) || parts.Selectable ||
           (parts.Graphic && parts.Graphic->IsEnabled() && parts.Graphic->IsPointerTarget()) ||
           HasHandler<IHoverHandler>(object) || HasHandler<IPressHandler>(object) || HasHandler<IDragHandler>(object);
}

/// Less is nearer; nothing when `to` does not lie in the direction.
std::optional<float> Remoteness(const Rect& from, const Rect& to, MoveDirection direction) {
    const int along = direction == MoveDirection::Left || direction == MoveDirection::Right ? 0 : 1;
    const int across = 1 - along;
    const float sign = direction == MoveDirection::Right || direction == MoveDirection::Up ? 1 : -1;
    const Vec2 offset = to.Center() - from.Center();
    const Vec2 gap = glm::abs(offset) - (from.Size() + to.Size()) * 0.5f;
    const float allowedOverlap = std::min(from.Size()[along], to.Size()[along]) / 2;
    if (offset[along] * sign <= 0 || gap[along] < -allowedOverlap)
        return std::nullopt;
    return std::max(0.0f, gap[along]) + SidewaysGapWeight * std::max(0.0f, gap[across]) +
           OffCenterWeight * std::abs(offset[across]);
}

} // namespace

SceneObject* TopmostAt(std::span<const UINode> nodes, Vec2 point) {
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        if (node->TakesPointer && node->Window.Contains(point) && node->Area.Contains(node->ToWorld.Undo(point)) &&
            IsPointerTarget(*node))
            return &node->Widget->Owner();
    return nullptr;
}

std::span<const UINode> Unblocked(std::span<const UINode> nodes) {
    const auto blocker = std::find_if(nodes.rbegin(), nodes.rend(), Blocks);
    return {blocker == nodes.rend() ? nodes.begin() : std::prev(blocker.base()), nodes.end()};
}

UISelectable* NearestInDirection(std::span<const UINode> nodes, const UISelectable& from, MoveDirection direction) {
    const Rect start = from.GetRect().WorldRect();
    const UIScrollView* list = from.Owner().GetComponentInParent<UIScrollView>();
    UISelectable* nearest = nullptr;
    float least = FloatMax;
    for (const UINode& node : Unblocked(nodes)) {
        UISelectable* candidate = node.Widget->Parts().Selectable.Get();
        if (!candidate || candidate == &from || !candidate->IsActiveAndEnabled() || !candidate->IsNavigable() ||
            !candidate->IsInteractable())
            continue;
        const Rect area = node.ToWorld.Apply(node.Area);
        const UIScrollView* ownList = candidate->Owner().GetComponentInParent<UIScrollView>();
        // Another list is entered at what it shows.
        if (ownList && ownList != list && !node.Window.Contains(area.Center()))
            continue;
        const std::optional<float> remoteness = Remoteness(start, area, direction);
        const float cost = remoteness.value_or(0) + (list && ownList != list ? LeavingListPenalty : 0);
        if (remoteness && cost < least) {
            least = cost;
            nearest = candidate;
        }
    }
    return nearest;
}

} // namespace halvorn
