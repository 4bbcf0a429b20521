#include "playtest/Newcomer.h"

#include "control/CombatController.h"
#include "core/Constants.h"
#include "engine/base/Clock.h"
#include "hud/TutorialController.h"
#include "hud/tutorial/RobotSkills.h"
#include "hud/tutorial/TutorialScript.h"
#include "players/PlayerController.h"
#include "playtest/Fighter.h"

#include <vector>

namespace halvorn {
namespace {

/// A press is held this much longer than the hint wants, and each try of one of its inputs lasts this much longer.
constexpr double HoldMargin = 0.25;
constexpr double TryMargin = 0.6;
/// Between two tries of the pause key.
constexpr double PauseTrySeconds = 2;

/// The modules behind the actions of their buttons.
constexpr std::pair<std::string_view, EquipmentType> ModuleActions[] = {
    {Constants::Action_Head, EquipmentType::Head},       {Constants::Action_Torso, EquipmentType::Torso},
    {Constants::Action_LeftArm, EquipmentType::LeftArm}, {Constants::Action_RightArm, EquipmentType::RightArm},
    {Constants::Action_Legs, EquipmentType::Legs},       {Constants::Action_Backpack, EquipmentType::Backpack}};

/// The gameplay actions that a condition names, or the actions behind its touch elements, less those the robot
/// cannot do: those the hint does not name.
std::vector<std::string> NamedActions(const TutorialCondition& condition) {
    std::vector<std::string> names;
    for (const std::string& path : condition.InputActions)
        if (const std::string name = path.substr(path.find('/') + 1); CanFirstRobotPerform(name))
            names.push_back(name);
    if (!names.empty())
        return names;
    for (const ParticleUIElementType element : condition.TouchInputs) {
        if (!CanFirstRobotPerform(element))
            continue;
        switch (element) {
        case ParticleUIElementType::MoveStick: names.emplace_back(Constants::Action_Move); break;
        case ParticleUIElementType::AimLeftStick: names.emplace_back(Constants::Action_FireLeft); break;
        case ParticleUIElementType::AimStick:
        case ParticleUIElementType::AimRightStick: names.emplace_back(Constants::Action_FireRight); break;
        case ParticleUIElementType::MenuButton: names.emplace_back(Constants::Action_Menu); break;
        default: names.emplace_back(EnumName(element));
        }
    }
    return names;
}

} // namespace

Intent Newcomer::Think(const PlayerController& robot) {
    const TutorialController* tutorial = TutorialController::Instance();
    const TutorialEntry* entry = tutorial ? tutorial->ShownEntry() : nullptr;
    if (std::exchange(_entry, entry) != entry)
        _entryTime = Clock::Now();
    if (!entry)
        return StandAndFire(robot);
    const double seconds = Clock::Now() - _entryTime - ReadingSeconds;
    return seconds < 0 ? StandAndFire(robot) : DoAsTold(robot, entry->Untrigger, seconds);
}

Intent Newcomer::DoAsTold(const PlayerController& robot, const TutorialCondition& untrigger, double seconds) const {
    using enum TutorialTriggerType;
    const Vec3 position = robot.Position();
    Intent intent{.From = position, .Target = AimAtNearestEnemy(position)};
    if (untrigger.TriggerType == PanelShow || untrigger.TriggerType == AnyPanelShow) {
        intent.Pauses = std::fmod(seconds, PauseTrySeconds) < Clock::Delta();
        return intent;
    }
    const std::vector<std::string> actions = NamedActions(untrigger);
    const bool wantsInput =
        untrigger.TriggerType == InputAction_Duration || untrigger.TriggerType == InputAction_Performed;
    if (!wantsInput || actions.empty())
        return StandAndFire(robot);

    // One named input after the other, each held for as long as the hint wants and then let go.
    const double tryLength = untrigger.Duration + HoldMargin + TryMargin;
    const std::string& action = actions[static_cast<size_t>(seconds / tryLength) % actions.size()];
    const double intoTry = std::fmod(seconds, tryLength);
    const bool isHeld = intoTry < untrigger.Duration + HoldMargin;
    const bool isTapped = intoTry < Clock::Delta();
    if (action == Constants::Action_Move) {
        // Up the screen: a newcomer tries the first key of the few that the hint names.
        intent.Move = isHeld ? Vec2(0, 1) : Vec2(0);
    } else if (action == Constants::Action_FireLeft || action == Constants::Action_FireRight) {
        intent.Fires = isHeld;
        intent.FiringHands = {action == Constants::Action_FireLeft, action == Constants::Action_FireRight};
    } else if (action == Constants::Action_ToggleAutoShoot) {
        intent.TogglesAutoFire = isTapped;
    } else if (action == Constants::Action_Menu) {
        intent.Pauses = isTapped;
    } else if (isTapped) {
        for (const auto& [name, module] : ModuleActions)
            if (action == name)
                intent.Module = module;
    }
    return intent;
}

Intent Newcomer::StandAndFire(const PlayerController& robot) {
    const Vec3 position = robot.Position();
    const CombatController* combat = robot.CombatController();
    Intent intent{.From = position, .Target = AimAtNearestEnemy(position)};
    intent.Fires = intent.Target.has_value();
    intent.FiringHands = combat ? combat->ActiveHands() : PerSide<bool>{};
    return intent;
}

} // namespace halvorn
