/*
 * Carries out an Intent through virtual devices: keyboard and mouse, gamepad or touchscreen, as
 * picked by Hands::Create. Play sets the held controls anew from each Intent, so one without
 * movement, target or firing lets go of them. Operate works one menu widget and returns true once
 * the press itself was made, so a caller repeats it until then. The devices attach to the
 * InputSystem instance, which must exist before hands are created.
 */
#include "playtest/Hands.h"

#include "control/CameraController.h"
#include "engine/graphics/Camera.h"
#include "engine/input/VirtualDevices.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISelectable.h"
#include "hud/ParticleUIElement.h"
#include "hud/ParticleUIManager.h"

#include <deque>

namespace halvorn {
namespace {

/// Where the shots leave a robot, and so the height that a pointer aims at.
constexpr float AimHeight = 1.2f;

/// How each kind of device presses a module's button.
struct ModuleButton {
    EquipmentType Module;
    Control Key;
    Control Pad;
    ParticleUIElementType Touch;
};

constexpr ModuleButton ModuleButtons[] = {
    {EquipmentType::Head, Control::LeftCtrl, Control::ButtonNorth, ParticleUIElementType::ActionHead},
    {EquipmentType::Torso, Control::Space, Control::ButtonWest, ParticleUIElementType::ActionTorso},
    {EquipmentType::LeftArm, Control::Q, Control::LeftShoulder, ParticleUIElementType::ActionLeftArm},
    {EquipmentType::RightArm, Control::E, Control::RightShoulder, ParticleUIElementType::ActionRightArm},
    {EquipmentType::Legs, Control::LeftShift, Control::ButtonSouth, ParticleUIElementType::ActionLegs},
    {EquipmentType::Backpack, Control::F, Control::ButtonEast, ParticleUIElementType::ActionBackpack}};

// The result of the search is used unchecked, so each module that an Intent can carry needs a row
// in the table.
const ModuleButton& ButtonOf(EquipmentType module) {
    return *std::ranges::find(ModuleButtons, module, &ModuleButton::Module);
}

Vec2 AimDirection(const Intent& intent) {
    return intent.Target ? Normalized(XZ(*intent.Target - intent.From)) : Vec2(0);
}

/// A point at which a pointer would really hit the widget.
std::optional<Vec2> PointOn(UISelectable& widget) {
    const Rect area = widget.GetRect().WorldRect();
    // Tries the centre, then points near the middle of each edge, as something may cover part of
    // the widget. The object hit may be a child of the widget, so the selectable found by going up
    // its parents is what must match.
    for (const Vec2 share : {Vec2(0.5f), Vec2(0.5f, 0.15f), Vec2(0.5f, 0.85f), Vec2(0.15f, 0.5f), Vec2(0.85f, 0.5f)}) {
        const Vec2 point = area.Min + area.Size() * share;
        const SceneObject* hit = UIEventSystem::Instance()->HitTest(point);
        if (hit && hit->GetComponentInParent<UISelectable>() == &widget)
            return point;
    }
    return std::nullopt;
}

/// Somewhere that no widget or touch control is likely to be.
Vec2 IdlePoint() {
    return Vec2(Platform::Instance()->ScreenSize()) * Vec2(0.5f, 0.99f);
}

class DeskHands final : public Hands {
public:
    void Play(const Intent& intent) override {
        // The sine of half the angle between two of the eight directions.
        constexpr float KeyThreshold = 0.38f;
        // Two keys together make a diagonal. A move 30 degrees right of straight up has x = 0.5
        // and y = 0.87 and holds W and D; at 10 degrees x is 0.17 and W is held alone.
        _keyboard.Set(Control::W, intent.Move.y > KeyThreshold);
        _keyboard.Set(Control::S, intent.Move.y < -KeyThreshold);
        _keyboard.Set(Control::D, intent.Move.x > KeyThreshold);
        _keyboard.Set(Control::A, intent.Move.x < -KeyThreshold);
        // Without a target the pointer stays where it was.
        if (intent.Target) {
            const Camera& camera = CameraController::Instance()->SteadyCamera();
            _mouse.MoveTo(Vec2(camera.WorldToScreenPoint(WithY(*intent.Target, AimHeight))));
        }
        _mouse.Set(Control::MouseLeft, intent.Fires && intent.FiringHands.Left);
        _mouse.Set(Control::MouseRight, intent.Fires && intent.FiringHands.Right);
        if (intent.Module)
            _keyboard.Tap(ButtonOf(*intent.Module).Key);
        if (intent.TogglesAutoFire)
            _mouse.Tap(Control::MouseMiddle);
        if (intent.Pauses)
            Pause();
    }

    bool Operate(UISelectable& widget) override {
        const auto point = PointOn(widget);
        // What covers it may be the tooltip of whatever the pointer rests on.
        if (point)
            _mouse.Click(*point);
        else
            _mouse.MoveTo(IdlePoint());
        // False means that the pointer only moved aside, so the caller has to try again.
        return point.has_value();
    }

    void Confirm() override { _mouse.Click(IdlePoint()); }
    void Pause() override { _keyboard.Tap(Control::Escape); }

private:
    VirtualKeyboard _keyboard{*InputSystem::Instance()};
    VirtualMouse _mouse{*InputSystem::Instance()};
};

class PadHands final : public Hands {
public:
    void Play(const Intent& intent) override {
        _pad.SetLeftStick(intent.Move);
        _pad.SetRightStick(AimDirection(intent));
        _pad.Set(Control::LeftTrigger, intent.Fires && intent.FiringHands.Left);
        _pad.Set(Control::RightTrigger, intent.Fires && intent.FiringHands.Right);
        if (intent.Module)
            _pad.Tap(ButtonOf(*intent.Module).Pad);
        if (intent.TogglesAutoFire)
            _pad.Tap(Control::RightStickPress);
        if (intent.Pauses)
            Pause();
    }

    // Takes one step per call: lets go of a held direction, else presses one towards the widget,
    // else confirms. If each press moves the focus by one, a widget two moves away takes press,
    // release, press, release, confirm, and only the fifth call returns true.
    bool Operate(UISelectable& widget) override {
        // The focus follows a direction that is held, so each is kept down until the next move.
        if (_heldDirection) {
            _pad.Release(*std::exchange(_heldDirection, std::nullopt));
        } else if (!widget.IsSelected()) {
            // emplace returns the stored button, so the one pressed here is the one that the next
            // call releases.
            _pad.Press(_heldDirection.emplace(FirstMoveTowards(widget)));
        } else {
            Confirm();
            return true;
        }
        return false;
    }

    void Confirm() override { _pad.Tap(Control::ButtonSouth); }
    void Pause() override { _pad.Tap(Control::Start); }
    void Join() override { _pad.Tap(Control::Select); }

private:
    /// The first move of the shortest way from the focus to the widget. Without a way it just stirs the focus.
    static Control FirstMoveTowards(const UISelectable& widget) {
        constexpr std::pair<MoveDirection, Control> Moves[] = {{MoveDirection::Up, Control::DpadUp},
                                                               {MoveDirection::Down, Control::DpadDown},
                                                               {MoveDirection::Left, Control::DpadLeft},
                                                               {MoveDirection::Right, Control::DpadRight}};
        const UIEventSystem& events = *UIEventSystem::Instance();
        const UISelectable* focus = events.Selected() ? events.Selected()->GetComponent<UISelectable>() : nullptr;
        // Maps each widget found to the button that starts the way to it, and doubles as the
        // record of those already seen. The focus is entered at once so that the search does not
        // come back to it.
        std::map<const UISelectable*, Control> firstMoves{{focus, Control::DpadDown}};
        // Searches breadth first, so the first way found to a widget has the fewest moves.
        // Neighbours of the focus get their own button and those further on inherit it: a widget
        // reached by Right, then Down is stored with DpadRight. Without a focus the loop does not
        // run.
        for (std::deque open{focus}; focus && !open.empty(); open.pop_front())
            for (const auto& [direction, button] : Moves)
                if (const UISelectable* next = events.FindNeighbour(*open.front(), direction))
                    if (firstMoves.emplace(next, open.front() == focus ? button : firstMoves[open.front()]).second)
                        open.push_back(next);
        return firstMoves.contains(&widget) ? firstMoves[&widget] : Control::DpadDown;
    }

    VirtualGamepad _pad{*InputSystem::Instance()};
    std::optional<Control> _heldDirection;
};

class TouchHands final : public Hands {
public:
    void Play(const Intent& intent) override {
        Hold(_moveFinger, ParticleUIElementType::MoveStick, intent.Move);
        // Firing has no button of its own here: the aim stick is held only while the intent fires,
        // and the finger is lifted otherwise.
        Hold(_aimFinger, ParticleUIElementType::AimStick, intent.Fires ? AimDirection(intent) : Vec2(0));
        if (intent.Module)
            _screen.TapAt(Element(ButtonOf(*intent.Module).Touch).TriggerCenter(), TappingFinger);
        if (intent.Pauses)
            Pause();
    }

    bool Operate(UISelectable& widget) override {
        const auto point = PointOn(widget);
        if (point)
            _screen.TapAt(*point, TappingFinger);
        return point.has_value();
    }

    void Confirm() override { _screen.TapAt(IdlePoint(), TappingFinger); }
    void Pause() override { _screen.TapAt(Element(ParticleUIElementType::MenuButton).TriggerCenter(), TappingFinger); }

private:
    // Differs from the stick fingers' 1 and 2, so a tap does not take over a finger that holds a
    // stick.
    static constexpr int TappingFinger = 0;

    struct Finger {
        int Number;
        /// Where it went down, while it is down.
        std::optional<Vec2> Origin;
    };

    static const ParticleUIElement& Element(ParticleUIElementType type) {
        return ParticleUIManager::Instance()->TouchElements()[ToIndex(type)];
    }

    /// Keeps a stick at a deflection, and lets go at zero.
    void Hold(Finger& finger, ParticleUIElementType stick, Vec2 deflection) {
        // The first call with a deflection only puts the finger down at the stick's centre; the
        // drag starts with the next call. It is measured from that first point, not from the last
        // position, so a deflection of length 1 is the full drag range.
        if (deflection == Vec2(0)) {
            if (const auto origin = std::exchange(finger.Origin, std::nullopt))
                _screen.End(finger.Number, *origin);
        } else if (finger.Origin) {
            _screen.Move(finger.Number, *finger.Origin + deflection * Element(stick).DragRangeInScreenSize());
        } else {
            finger.Origin = Element(stick).TriggerCenter();
            _screen.Begin(finger.Number, *finger.Origin);
        }
    }

    VirtualTouchscreen _screen{*InputSystem::Instance()};
    Finger _moveFinger{1};
    Finger _aimFinger{2};
};

} // namespace

std::unique_ptr<Hands> Hands::Create(InputKind kind) {
    switch (kind) {
    case InputKind::Keyboard: return std::make_unique<DeskHands>();
    case InputKind::Pad: return std::make_unique<PadHands>();
    case InputKind::Touch: break;
    }
    // Touch leaves the switch and ends here, so a value outside the cases gets hands too.
    return std::make_unique<TouchHands>();
}

} // namespace halvorn
