#pragma once

#include "engine/input/InputDevice.h"

#include <optional>
#include <string>
#include <string_view>

namespace halvorn {

struct BindingDefinition;

/// One entry of an action's bindings, with the player's override applied.
class InputBinding {
public:
    InputBinding(const BindingDefinition& definition, std::string id);

    /// Map, action and position: "Gameplay/Move/2".
    const std::string& Id() const { return _id; }
    /// The name of a composite ("WASD") or of a part ("up"); empty for others.
    const std::string& Name() const;
    /// The binding groups, separated by semicolons.
    const std::string& Groups() const;
    /// The authored path.
    const std::string& Path() const;
    /// The override when there is one, else the authored path. Empty for a composite and for a free slot.
    const std::string& EffectivePath() const { return _effectivePath; }
    bool IsComposite() const;
    bool IsPartOfComposite() const;

    /// The control's name in the player's language, "Left Shift", or with its device "Left Shift [Keyboard]". Empty
    /// without one.
    std::string DisplayString(bool includeDevice = false) const;

    /// Whether a binding may have this path.
    static bool IsValidPath(std::string_view path);
    /// The direction that a part of this name adds to its composite; zero for any other name.
    static Vec2 DirectionOfPart(std::string_view name);

private:
    friend class InputAction;

    /// What a control means on whichever device it is.
    enum class Usage : std::uint8_t { None, Submit, Cancel, Back };

    static Usage FindUsage(std::string_view path);
    void SetEffectivePath(const std::string& path);
    /// The control that this binding names on the device, if it has one.
    std::optional<Control> ControlOn(const InputDevice& device) const;
    Vec2 ApplyDeadZone(Vec2 value) const;

    const BindingDefinition* _definition;
    std::string _id;
    std::string _effectivePath;
    std::optional<Control> _control;
    Usage _usage = Usage::None;
    Vec2 _partDirection{};
    /// For a pass-through action, to tell which binding changed.
    Vec2 _lastValue{};
};

} // namespace halvorn
