/*
 * Decides whether the first player's robot can carry out an action, and cuts from a hint's text
 * the parts about actions that a given check refuses. Overlay elements are judged through the same
 * check by name as the actions they stand for. Nothing is cached, so each answer holds for the
 * robot as it is at the time of the call, and without a robot the answer is yes.
 */
#include "hud/tutorial/RobotSkills.h"

#include "control/CombatController.h"
#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/tutorial/HintMarkup.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

/// The modules behind the gameplay actions of their buttons.
constexpr std::pair<std::string_view, EquipmentType> ModuleActions[] = {
    {Constants::Action_Head, EquipmentType::Head},       {Constants::Action_Torso, EquipmentType::Torso},
    {Constants::Action_LeftArm, EquipmentType::LeftArm}, {Constants::Action_RightArm, EquipmentType::RightArm},
    {Constants::Action_Legs, EquipmentType::Legs},       {Constants::Action_Backpack, EquipmentType::Backpack}};

const PlayerController* FirstRobot() {
    // The menu's figure of the robot is no robot to fight with.
    const PlayerManager* players = PlayerManager::Instance();
    return players && LoadingManager::InGameScene() ? players->FindPlayerRobot(0) : nullptr;
}

PerSide<bool> ArmedHands(const PlayerController& robot) {
    const CombatController* combat = robot.CombatController();
    // Without a combat controller neither hand counts as armed.
    return combat ? combat->ActiveHands() : PerSide<bool>{};
}

} // namespace

bool CanFirstRobotPerform(std::string_view action) {
    const PlayerController* robot = FirstRobot();
    if (!robot)
        return true;
    if (action == Constants::Action_FireLeft)
        return ArmedHands(*robot).Left;
    if (action == Constants::Action_FireRight)
        return ArmedHands(*robot).Right;
    for (const auto& [name, module] : ModuleActions)
        if (action == name)
            return FindButtonAction(robot->AbstractPlayerData(), module) != nullptr;
    return true;
}

bool CanFirstRobotPerform(ParticleUIElementType element) {
    using enum ParticleUIElementType;
    switch (element) {
    case AimStick:
        // This one stick serves both hands, so a single armed hand is enough.
        return CanFirstRobotPerform(Constants::Action_FireLeft) || CanFirstRobotPerform(Constants::Action_FireRight);
    case AimLeftStick: return CanFirstRobotPerform(Constants::Action_FireLeft);
    case AimRightStick: return CanFirstRobotPerform(Constants::Action_FireRight);
    case MoveStick:
    case MenuButton: return true;
    default: break;
    }
    // The buttons are named as the actions that they stand for.
    return CanFirstRobotPerform(EnumName(element));
}

std::string KeepWhatCanBePerformed(std::string_view text, const std::function<bool(std::string_view)>& canPerform) {
    const std::vector<HintToken> tokens = SplitHintText(text);
    std::string kept;
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        // Key marks stay as written for FillInBoundKeys to replace later, and a {/if} with no
        // opening before it is kept like plain words.
        if (token->Type != HintToken::Kind::If) {
            kept += token->Text;
            continue;
        }
        const auto end =
            std::find_if(token, tokens.end(), [](const HintToken& t) { return t.Type == HintToken::Kind::EndIf; });
        // A part that is never closed stays as it is written; the content check refuses it.
        if (end == tokens.end()) {
            for (; token != tokens.end(); ++token)
                kept += token->Text;
            // The inner loop has already reached the end, and the outer loop's increment would
            // step beyond it.
            break;
        }
        // "Run{if:Jump} or jump{/if}!" becomes "Run or jump!" where Jump is allowed and "Run!"
        // where it is not.
        if (canPerform(token->Action))
            for (auto inner = token + 1; inner != end; ++inner)
                kept += inner->Text;
        // The loop's increment then steps past the {/if}, so neither mark reaches the result.
        token = end;
    }
    return kept;
}

} // namespace halvorn
