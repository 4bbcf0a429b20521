#pragma once

#include "data/GameSources.h"
#include "engine/base/Event.h"
#include "engine/base/NamedEnum.h"
#include "engine/math/Vector.h"

namespace halvorn {

/// What an element of the overlay is. Those up to `MenuButton` take touches.
NAMED_ENUM(ParticleUIElementType, MoveStick, AimStick, AimLeftStick, AimRightStick, ActionHead, ActionRightArm,
           ActionTorso, ActionLeftArm, ActionLegs, ActionBackpack, MenuButton, PassiveAction, ActiveActionOtherPlayer,
           FPS, Scrap1, Scrap2, BossMarker, ChestMarker);

/// What a stick or a button of the overlay reports.
struct TouchElementEvents {
    Event<> OnTouchStarted;
    /// With the stick's deflection, at most 1 long.
    Event<Vec2> OnDrag;
    /// With zero, just before `OnTouchEnded`, when the touch had been dragged.
    Event<Vec2> OnDragEnded;
    Event<> OnTouchEnded;
};

/// What the first player's controls need of the overlay.
class TouchSource : public GameSource<TouchSource> {
public:
    /// One of the elements that take touches. It lasts as long as the source, whether or not it is shown.
    virtual TouchElementEvents& TouchEvents(ParticleUIElementType element) = 0;
};

/// What the players' controls need of the pause menu.
class PauseSource : public GameSource<PauseSource> {
public:
    /// Opens the pause menu, or closes it.
    virtual void Toggle() = 0;
};

} // namespace halvorn
