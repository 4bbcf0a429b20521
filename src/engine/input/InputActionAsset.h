#pragma once

#include "engine/assets/Asset.h"
#include "engine/input/Control.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace halvorn {

class ContentTypes;

/// How an action turns its bindings into one value. A `Button` is down while any binding is. A `Value` follows the
/// binding that is pushed furthest. A `PassThrough` reports whichever binding changed last.
NAMED_ENUM(InputActionType, Button, Value, PassThrough);

/// The sort of control that an action may be rebound to.
NAMED_ENUM(ExpectedControl, Any, Button, Vector2);

/// One entry of an action's list of bindings: a control, a composite, or one of the parts that follow a composite.
/// A composite makes a direction of unit length out of its parts "up", "down", "left" and "right".
struct BindingDefinition {
    /// A control such as "<Keyboard>/w", or a usage such as "*/{Submit}". Empty in a slot left for the player to fill.
    std::string Path;
    /// The name of the composite that this entry begins.
    std::string Composite;
    /// Which part of the composite above this entry is.
    std::string Part;
    /// The binding groups, separated by semicolons. They say which binding to show for a control scheme.
    std::string Groups;
    /// Deflections up to x read as 0 and from y on as 1.
    Vec2 DeadZone{0, 1};

    void Describe(Fields& fields);
};

struct ActionDefinition {
    std::string Name;
    InputActionType Kind = InputActionType::Button;
    ExpectedControl Expects = ExpectedControl::Button;
    /// Whether a control that is already held is reported when the action is enabled.
    bool InitialStateCheck = false;
    /// Saved overrides name a binding by its position here, so new ones go at the end.
    std::vector<BindingDefinition> Bindings;

    void Describe(Fields& fields);
};

struct ActionMapDefinition {
    std::string Name;
    std::vector<ActionDefinition> Actions;

    void Describe(Fields& fields);
};

/// A way to play: the kinds of device that are used together.
struct ControlScheme {
    std::string Name;
    std::vector<DeviceKind> Devices;

    void Describe(Fields& fields);
};

/// What a player can do and which controls do it. `InputActions` brings it to life.
class InputActionAsset : public Asset {
public:
    std::vector<ControlScheme> Schemes;
    std::vector<ActionMapDefinition> Maps;

    void Describe(Fields& fields) override;

    /// The scheme that uses this kind of device; null when none does.
    const ControlScheme* SchemeFor(DeviceKind kind) const;
};

void RegisterInputContent(ContentTypes& types);

} // namespace halvorn
