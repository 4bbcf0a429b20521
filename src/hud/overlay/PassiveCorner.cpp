/*
 * Keeps one player's passive icons in the order in which they were added, each with its action and
 * the ids it stands for. AddStack answers false when no icon can take the id, which leaves it to
 * the caller to create one with CreatePassiveUIElement. Creating an icon or removing the last id
 * of one renumbers the rest, so the corner has no gaps.
 */
#include "hud/overlay/PassiveCorner.h"

#include "data/actions/ActionConfiguration.h"
#include "hud/overlay/OverlayCanvas.h"

#include <algorithm>

namespace halvorn {

bool PassiveCorner::AddStack(const ActionConfiguration& action, int actionId) {
    // An action that does not stack skips the search and so gets an icon for each id.
    const int index = action.IsStackable() ? Find(action, 0) : -1;
    if (index < 0)
        return false;
    _icons[index].Slots.push_back(actionId);
    // The newest id is the one shown. With the ids 3 and 7, removing 7 goes back to 3, and
    // removing 3 leaves 7.
    _icons[index].Element->SetActionIndex(actionId);
    return true;
}

void PassiveCorner::CreatePassiveUIElement(const ActionConfiguration& action, int actionId,
                                           ParticleConfiguration& kind) {
    const OverlaySettings& settings = _canvas.Settings();
    // The anchor is counted on from the first player's, which relies on the four passive anchors
    // being consecutive.
    const OverlayElementSettings look{
        .Anchor = static_cast<AnchorType>(ToIndex(AnchorType::PassiveActions_Player1) + _playerIndex),
        .DefaultPositionDistance = settings.PassiveActionDistance,
        .ForegroundParticleConfiguration = &kind,
        .ForegroundScale = settings.PassiveActionScale,
        .ShowDigits = !action.ShowAlwaysActive(),
        .DigitScale = settings.PassiveActionDigitScale,
        .DigitsXOffset = settings.NotouchElements.front().DigitsXOffset};
    // The element's index is the present number of icons, so it has to be built before the entry
    // is added.
    auto element = std::make_unique<ParticleUIElement>(_canvas, look, ParticleUIElementType::PassiveAction,
                                                       static_cast<int>(_icons.size()), _playerIndex);
    element->Bind(action, actionId);
    _icons.push_back({&action, {actionId}, std::move(element)});
    UpdateScalingAndOffsets();
}

void PassiveCorner::Remove(int actionId) {
    for (auto icon = _icons.begin(); icon != _icons.end(); ++icon) {
        if (std::erase(icon->Slots, actionId) == 0)
            continue;
        if (!icon->Slots.empty())
            return icon->Element->SetActionIndex(icon->Slots.back());
        // Hiding comes first because erasing the entry destroys its element. The erase also
        // invalidates the iterator, so the loop must be left at once.
        icon->Element->Hide();
        _icons.erase(icon);
        return UpdateScalingAndOffsets();
    }
}

void PassiveCorner::Clear() {
    for (const Entry& icon : _icons)
        icon.Element->Hide();
    _icons.clear();
}

void PassiveCorner::Show() {
    for (const Entry& icon : _icons) {
        icon.Element->ShowDigits();
        icon.Element->ShowForeground();
    }
}

void PassiveCorner::UpdateScalingAndOffsets() {
    for (int index = 0; const Entry& icon : _icons) {
        // After the middle one of three icons is removed, the last gets index 1.
        icon.Element->SetIndex(index++);
        icon.Element->SetHasOffsetFirstPlayerWithTouchUI(_startsAtTheTop);
        icon.Element->UpdateScalingAndOffsets();
    }
}

// The pointer is borrowed and ends with the icon, so it must not be kept across Remove or Clear.
const ParticleUIElement* PassiveCorner::Icon(int index) const {
    return index >= 0 && index < std::ssize(_icons) ? _icons[index].Element.get() : nullptr;
}

// `skipped` counts down only on icons of this action, so 0 finds the first of them and 1 the
// second.
int PassiveCorner::Find(const ActionConfiguration& action, int skipped) const {
    for (int index = 0; index < std::ssize(_icons); ++index)
        if (_icons[index].Action == &action && skipped-- == 0)
            return index;
    return -1;
}

} // namespace halvorn
