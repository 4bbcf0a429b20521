#pragma once

#include "core/settings/SettingTypes.h"
#include "engine/math/Random.h"

#include <string>

namespace halvorn {

class AbstractPanelController;
class UISelectable;

/// The open panel that lies on top, or null.
AbstractPanelController* TopPanel();

/// What the screen shows, as a word for a file name.
std::string ScreenName();

/// Decides which widget a player who wants to get on with the run would press next: it picks nodes, and takes whatever
/// improves the robot.
class MenuChoices {
public:
    MenuChoices(DifficultyType difficulty, uint64_t seed) : _difficulty(difficulty), _dice(seed) {}

    /// Null when there is nothing to press yet. Asked again, it stays with its choice until that was pressed.
    UISelectable* Next();
    /// Makes it leave every offer, as one does who does not yet know what the pieces are for.
    void SetBuysNothing(bool buysNothing) { _buysNothing = buysNothing; }

private:
    UISelectable* OnRunMap();

    DifficultyType _difficulty;
    RandomGenerator _dice;
    /// The run level that `_nodeDraw` was drawn for.
    int _drawnLevel = -1;
    size_t _nodeDraw = 0;
    bool _buysNothing = false;
};

} // namespace halvorn
