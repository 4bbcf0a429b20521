/*
 * Links the places in a row of module buttons to the player's build, input bindings and action
 * slots. FindButtonAction() chooses the action that stands for a module, and BindAimMarkers()
 * relies on the same choice, so that an arm's aim marker belongs to the action on its button. The
 * caption functions go from a place to the input action named after its button type, and from
 * there to a binding's picture.
 */
#include "hud/overlay/ModuleButtons.h"

#include "actions/ActionManager.h"
#include "control/PlayerInputController.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PlayerInput.h"
#include "hud/ShownIcons.h"
#include "players/PlayerController.h"

#include <algorithm>

namespace halvorn {

// Gives the position in ButtonModules, so Torso is 2; a module that is not listed there gives
// nothing.
std::optional<int> EquipmentTypeToIndex(EquipmentType module) {
    const auto found = std::ranges::find(ButtonModules, module);
    return found == ButtonModules.end() ? std::nullopt : std::optional(static_cast<int>(found - ButtonModules.begin()));
}

// Later actions replace earlier ones. If the first and third of three qualify, the third is
// returned; a module without a configuration gives null.
const ActionConfiguration* FindButtonAction(const AbstractPlayerData& build, EquipmentType module) {
    const ActionConfiguration* last = nullptr;
    if (const CharacterModuleConfiguration* configuration = build.Equipment(module).Configuration())
        for (const ActionConfiguration* action : configuration->Actions())
            if (action && action->Icon() && action->IsActiveInputAction())
                last = action;
    return last;
}

// The player must have a robot with an input. Callers that may come too early check this first, as
// FirstPlayerControls::TakeInputCaptions() does.
Texture* GetInputCaptionTexture(const PlayerData& player, int place, const Locale* language) {
    PlayerInput& input = *player.CurrentInstance()->PlayerInput();
    // Inputs are switched off during a load, so none has a current scheme and the first binding serves.
    return GetInputCaptionTexture(input, place, input.LastControlScheme(), std::nullopt, language);
}

Texture* GetInputCaptionTexture(PlayerInput& input, int place, std::string_view scheme,
                                std::optional<GamepadFamily> family, const Locale* language) {
    // The input actions are named as the buttons' types.
    const InputAction* action = input.FindAction(Constants::ActionMap_Gameplay, EnumName(ButtonTypeAt(place)));
    if (!action)
        return nullptr;

    // The first match decides, even if later bindings fit too. A binding's groups must equal the
    // scheme as a whole. When a family is given, the language is not used.
    for (const InputBinding& binding : action->Bindings())
        if (scheme.empty() || binding.Groups() == scheme)
            return family ? ShownIconWithOutline(binding.EffectivePath(), binding.DisplayString(), *family)
                          : ShownIconWithOutline(binding.EffectivePath(), binding.DisplayString(), language);
    return nullptr;
}

void BindAimMarkers(const PlayerData& player) {
    const PlayerController* robot = player.CurrentInstance();
    // The cast gives null for a robot that is steered by another kind of controller, and such a
    // robot is left alone.
    auto* controls = robot ? dynamic_cast<PlayerInputController*>(robot->InputController()) : nullptr;
    if (!controls)
        return;
    const ActionManager& actions = *ActionManager::Instance();
    // An arm without a button action keeps the marker setting and slot its controls had before.
    if (const ActionConfiguration* action = FindButtonAction(player, EquipmentType::LeftArm)) {
        controls->SetCanShowAimMarkerLeft(action->ShowAimMarkerGround());
        controls->SetLeftActionIndex(actions.GetActionIndex(EquipmentType::LeftArm, player.Index()));
    }
    if (const ActionConfiguration* action = FindButtonAction(player, EquipmentType::RightArm)) {
        controls->SetCanShowAimMarkerRight(action->ShowAimMarkerGround());
        controls->SetRightActionIndex(actions.GetActionIndex(EquipmentType::RightArm, player.Index()));
    }
}

} // namespace halvorn
