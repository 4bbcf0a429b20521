/*
 * Resolves a binding's path and tells which control it means on a given device. SetEffectivePath
 * turns the text into a cached control and usage, first for the authored path and again when
 * InputAction, a friend, gives it another; ControlOn answers from that cache. Authored values are
 * read through a pointer, so the definition must outlive the binding.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputActionAsset.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {
namespace {

/// Bindings may name these, though no source supplies such a device.
constexpr std::string_view AbsentDevices[]{"<Joystick>/", "<Pen>/", "<XRController>/"};

} // namespace

InputBinding::InputBinding(const BindingDefinition& definition, std::string id)
    : _definition(&definition), _id(std::move(id)), _partDirection(DirectionOfPart(definition.Part)) {
    SetEffectivePath(definition.Path);
}

const std::string& InputBinding::Name() const {
    return IsComposite() ? _definition->Composite : _definition->Part;
}

const std::string& InputBinding::Groups() const {
    return _definition->Groups;
}

const std::string& InputBinding::Path() const {
    return _definition->Path;
}

bool InputBinding::IsComposite() const {
    return !_definition->Composite.empty();
}

bool InputBinding::IsPartOfComposite() const {
    return !_definition->Part.empty();
}

std::string InputBinding::DisplayString(bool includeDevice) const {
    if (!_control)
        return {};
    const std::string name = DisplayNameOf(*_control);
    return includeDevice ? fmt::format("{} [{}]", name, EnumName(InfoOf(*_control).Device)) : name;
}

bool InputBinding::IsValidPath(std::string_view path) {
    return path.empty() || FindControl(path) || FindUsage(path) != Usage::None ||
           std::ranges::any_of(AbsentDevices, [&](std::string_view device) { return path.starts_with(device); });
}

Vec2 InputBinding::DirectionOfPart(std::string_view name) {
    // Each comparison counts as 0 or 1, so "left" gives (-1, 0) and "up" gives (0, 1).
    return {(name == "right") - (name == "left"), (name == "up") - (name == "down")};
}

InputBinding::Usage InputBinding::FindUsage(std::string_view path) {
    if (path == "*/{Submit}")
        return Usage::Submit;
    if (path == "*/{Cancel}")
        return Usage::Cancel;
    return path == "*/{Back}" ? Usage::Back : Usage::None;
}

// The three fields must change together, because ControlOn never looks at the text again.
void InputBinding::SetEffectivePath(const std::string& path) {
    _effectivePath = path;
    _control = FindControl(path);
    _usage = FindUsage(path);
}

std::optional<Control> InputBinding::ControlOn(const InputDevice& device) const {
    if (_usage == Usage::None)
        return _control && InfoOf(*_control).Device == device.Kind() ? _control : std::nullopt;
    // Cancel and Back both mean Escape on a keyboard, while Back has no control on a gamepad.
    if (device.Kind() == DeviceKind::Keyboard)
        return _usage == Usage::Submit ? Control::Enter : Control::Escape;
    if (device.Kind() != DeviceKind::Gamepad || _usage == Usage::Back)
        return std::nullopt;
    const bool isMirrored = device.Family() == GamepadFamily::Switch;
    // Submit is South on most pads, but on a Switch pad the test is true != true, which gives
    // East. Cancel takes the other button in both cases.
    return (_usage == Usage::Submit) != isMirrored ? Control::ButtonSouth : Control::ButtonEast;
}

Vec2 InputBinding::ApplyDeadZone(Vec2 value) const {
    const Vec2 zone = _definition->DeadZone;
    // Only the length is rescaled and the direction stays. With a zone of 0.2 to 0.8, a deflection
    // of 0.5 becomes (0.5 - 0.2) / 0.6 = 0.5.
    return Normalized(value) * InverseLerp(zone.x, zone.y, Length(value));
}

} // namespace halvorn
