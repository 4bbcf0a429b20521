#pragma once

#include "hud/ParticleUIElement.h"

#include <memory>
#include <vector>

namespace halvorn {

/// The icons of one player's passive actions, in columns from their corner of the screen. All stacks of an action
/// share one icon, which stays until the last of them ends.
class PassiveCorner {
public:
    PassiveCorner(OverlayCanvas& canvas, int playerIndex) : _canvas(canvas), _playerIndex(playerIndex) {}

    /// Counts a slot towards the icon of its stackable action. False when there is no such icon yet.
    bool AddStack(const ActionConfiguration& action, int actionId);
    /// Appends an icon, laid out but not shown.
    void CreatePassiveUIElement(const ActionConfiguration& action, int actionId, ParticleConfiguration& kind);
    /// The later icons move up. A slot without an icon is ignored.
    void Remove(int actionId);
    void Clear();

    /// Creates the particles that are missing.
    void Show();
    void UpdateScalingAndOffsets();
    /// Whether the first player's column may start where their row of buttons would be.
    void SetStartsAtTheTop(bool startsAtTheTop) { _startsAtTheTop = startsAtTheTop; }

    /// Null beyond the last.
    const ParticleUIElement* Icon(int index) const;
    /// The place of an action's icon, after skipping so many others of the same action; or -1.
    int Find(const ActionConfiguration& action, int skipped) const;

private:
    struct Entry {
        const ActionConfiguration* Action = nullptr;
        /// The icon shows the state of the last.
        std::vector<int> Slots;
        std::unique_ptr<ParticleUIElement> Element;
    };

    OverlayCanvas& _canvas;
    int _playerIndex;
    bool _startsAtTheTop = false;
    std::vector<Entry> _icons;
};

} // namespace halvorn
