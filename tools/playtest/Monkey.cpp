/*
 * Rolls small chances in every frame and turns the hits into input on virtual devices or changes
 * to the window. Keys, buttons, sticks and fingers keep their state between frames, so holds and
 * drags arise from separate rolls. All choices draw from one generator, so adding, removing or
 * moving a roll changes everything that a seed does afterwards.
 */
#include "playtest/Monkey.h"

#include "engine/platform/Platform.h"

namespace halvorn {
namespace {

/// One more than there are players.
constexpr size_t MostPads = 5;

constexpr std::array Keys{Control::W,      Control::A,      Control::S,       Control::D,         Control::Q,
                          Control::E,      Control::F,      Control::Space,   Control::Enter,     Control::LeftShift,
                          Control::Escape, Control::Insert, Control::UpArrow, Control::DownArrow, Control::LeftCtrl};

} // namespace

void Monkey::Act() {
    UseDesk();
    UsePads();
    UseScreen();
    UseWindow();
}

Control Monkey::AnyControl(Control first, Control last) {
    // The 1 lets `last` itself come up. Whatever lies between the two in the enumeration can be
    // drawn, so the order of `Control` matters here.
    return static_cast<Control>(_dice.Range(ToIndex(first), ToIndex(last) + 1));
}

Vec2 Monkey::AnyPoint() {
    // Braces evaluate from left to right, so the first draw is x. Parentheses would leave that
    // order open.
    return Vec2{_dice.Value(), _dice.Value()} * Vec2(Platform::Instance()->ScreenSize());
}

void Monkey::UseDesk() {
    if (Rolls(0.1f)) {
        const Control key = Keys[_dice.Index(Keys.size())];
        _keyboard.Set(key, Rolls(0.5f));
    }
    if (Rolls(0.2f))
        _mouse.MoveTo(AnyPoint());
    if (Rolls(0.1f))
        _mouse.Click(AnyPoint());
    if (Rolls(0.05f)) {
        const Control button = AnyControl(Control::MouseLeft, Control::MouseMiddle);
        _mouse.Set(button, Rolls(0.5f));
    }
    if (Rolls(0.02f))
        _mouse.Scroll(_dice.Range(-3.f, 3.f));
}

void Monkey::UsePads() {
    // With all pads plugged in, the chance is not even rolled, so the number of pads also shapes
    // the random sequence.
    if (_pads.size() < MostPads && Rolls(0.01f))
        _pads.emplace_back(*InputSystem::Instance());
    if (_pads.empty())
        return;
    const auto pad = _pads.begin() + _dice.Index(_pads.size());
    if (Rolls(0.15f)) {
        const Control button = AnyControl(Control::ButtonSouth, Control::RightStickPress);
        pad->Set(button, Rolls(0.5f));
    }
    if (Rolls(0.1f)) {
        const Control stick = AnyControl(Control::LeftStick, Control::RightStick);
        pad->Set(stick, Rolls(0.3f) ? Vec2(0) : _dice.InsideUnitCircle());
    }
    // Stays the last step, because erasing makes `pad` invalid.
    if (Rolls(0.004f)) {
        pad->Unplug();
        _pads.erase(pad);
    }
}

void Monkey::UseScreen() {
    const int finger = _dice.Index(_isFingerDown.size());
    if (!Rolls(0.1f))
        return;
    // The exchange marks the finger as down and tells whether it already was. A touch thus begins
    // before it moves or ends, and only the last branch has to clear the mark.
    if (!std::exchange(_isFingerDown[finger], true)) {
        _screen.Begin(finger, AnyPoint());
    } else if (Rolls(0.5f)) {
        _screen.Move(finger, AnyPoint());
    } else {
        _screen.End(finger, AnyPoint());
        _isFingerDown[finger] = false;
    }
}

void Monkey::UseWindow() {
    Platform& platform = *Platform::Instance();
    if (Rolls(0.002f))
        platform.Resize({_dice.Range(640, 2400), _dice.Range(480, 1200)});
    // Focus goes in about one frame of 1000 but returns in about one of 10, so the game spends few
    // frames without it.
    if (Rolls(platform.HasFocus() ? 0.001f : 0.1f))
        platform.SetFocus(!platform.HasFocus());
}

} // namespace halvorn
