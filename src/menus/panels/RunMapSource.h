#pragma once

#include "data/GameSources.h"

namespace halvorn {

class UISelectable;

/// What the panels need of the run-map screen behind them.
class RunMapSource : public GameSource<RunMapSource> {
public:
    /// The toggle of a node's control; null when the node has none.
    virtual UISelectable* NodeToggle(int level, int index) const = 0;
    /// Where a gamepad's focus rests on the map. May be null.
    virtual UISelectable* DefaultSelection() const = 0;
    /// Plays the sound of the selected node's type, if a node is selected.
    virtual void PlaySound() const = 0;
};

} // namespace halvorn
