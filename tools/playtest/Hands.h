#pragma once

#include "control/Side.h"
#include "data/enums/CharacterEnums.h"
#include "engine/base/NamedEnum.h"
#include "engine/math/Vector.h"

#include <memory>
#include <optional>

namespace halvorn {

class UISelectable;

NAMED_ENUM(InputKind, Keyboard, Pad, Touch);

/// What a bot wants of its robot in one frame.
struct Intent {
    /// On the floor, at most 1 long.
    Vec2 Move{};
    /// From the robot to what it aims at, in the world.
    Vec3 From{};
    std::optional<Vec3> Target;
    bool Fires = false;
    /// The hands whose buttons `Fires` holds. A touch screen has one stick for both.
    PerSide<bool> FiringHands{true, true};
    /// A module's button to tap.
    std::optional<EquipmentType> Module;
    /// Taps the button that switches auto-fire, where the device has one.
    bool TogglesAutoFire = false;
    /// Taps the pause key.
    bool Pauses = false;
};

/// One player's hands on one kind of device. They are the bot's only way of acting on the game.
class Hands {
public:
    /// Plugs the devices in.
    static std::unique_ptr<Hands> Create(InputKind kind);

    virtual ~Hands() = default;

    /// Called in every frame of a fight. The default intent lets go of everything.
    virtual void Play(const Intent& intent) = 0;

    /// Makes one move towards activating a widget. True when that move was the press itself.
    virtual bool Operate(UISelectable& widget) = 0;

    /// The press that answers "go on".
    virtual void Confirm() = 0;
    virtual void Pause() = 0;
    /// The button that joins and leaves, where the device has one.
    virtual void Join() {}
};

} // namespace halvorn
