/*
 * Builds and drives the row of module buttons of one later player. The constructor lays the
 * buttons out without actions, the preparation methods put pictures into their particle kinds,
 * Bind attaches action slots, and Show and Hide switch the particles. A button's look points to
 * its kinds, so a change of caption during the level swaps that pointer for a kind prepared
 * earlier instead of setting a new picture.
 */
#include "hud/overlay/PlayerRow.h"

#include "core/settings/SettingsManager.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/graphics/Sprite.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/overlay/OverlayCanvas.h"
#include "hud/overlay/PassiveIconPool.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {

PlayerRow::PlayerRow(OverlayCanvas& canvas, int playerIndex) : _canvas(canvas), _playerIndex(playerIndex) {
    const OverlaySettings& settings = canvas.Settings();
    const OverlayElementSettings& firstPlayers = settings.NotouchElements.front();
    // The buttons are added in the order of their places, because Bind and Button use the place as
    // the index.
    for (int place = 0; place < ModuleButtonCount; ++place) {
        // The kinds are listed player by player from index 1 on, as the first player has no row
        // here. With six places, place 2 of player 2 takes kind (2 - 1) * 6 + 2 = 8. A playerIndex
        // of 0 would give a negative index.
        const int kind = (playerIndex - 1) * ModuleButtonCount + place;
        // The anchor is counted on from ActiveActions_Player1, so the enum has to keep the
        // players' anchors next to each other.
        const OverlayElementSettings look{
            .Anchor = static_cast<AnchorType>(ToIndex(AnchorType::ActiveActions_Player1) + playerIndex),
            .DefaultPositionDistance = settings.PassiveActionDistance,
            .InputCaptionParticleConfiguration = settings.OtherActiveActionInputCaptionParticleConfigurations[kind],
            .ForegroundParticleConfiguration = settings.OtherActiveActionParticleConfigurations[kind],
            .ForegroundScale = firstPlayers.ForegroundScale,
            .ShowDigits = true,
            .DigitScale = settings.PassiveActionDigitScale,
            .DigitsXOffset = firstPlayers.DigitsXOffset};
        _buttons.emplace_back(canvas, look, ButtonTypeAt(place), place, playerIndex).SetHasAction(false);
    }
}

void PlayerRow::PrepareActionsOtherPlayers() {
    const PlayerData& player = PlayerManager::SaveData().PlayerDatas[_playerIndex];
    for (ParticleUIElement& button : _buttons) {
        const ActionConfiguration* action = FindButtonAction(player, ButtonModules[button.Index()]);
        _canvas.SetPicture(*button.Look().ForegroundParticleConfiguration, action ? action->Icon() : nullptr);
    }
}

void PlayerRow::PreloadInputCaptions() {
    const PlayerData& player = PlayerManager::SaveData().PlayerDatas[_playerIndex];
    for (ParticleUIElement& button : _buttons)
        _canvas.SetPicture(*button.Look().InputCaptionParticleConfiguration,
                           GetInputCaptionTexture(player, button.Index()));
}

void PlayerRow::TakeInputCaptions(const PassiveIconPool& pictures) {
    const PlayerData& player = PlayerManager::SaveData().PlayerDatas[_playerIndex];
    // The captions depend on the player's device, so without a robot that has an input the present
    // ones stay.
    if (!player.CurrentInstance() || !player.CurrentInstance()->PlayerInput())
        return;
    for (ParticleUIElement& button : _buttons) {
        ParticleConfiguration* kind = pictures.FindKind(GetInputCaptionTexture(player, button.Index()));
        // Skipping a kind that is already in place keeps an unchanged button from being hidden for
        // nothing.
        if (!kind || kind == button.Look().InputCaptionParticleConfiguration)
            continue;
        // A caption from an earlier stay in this level shows the old device's button. The whole button goes, so that
        // showing it again puts the new caption where the old one was drawn, above the button.
        button.Hide();
        button.Look().InputCaptionParticleConfiguration = kind;
    }
}

void PlayerRow::Bind(const ActionConfiguration& action, int actionId, EquipmentType module) {
    if (const std::optional<int> place = EquipmentTypeToIndex(module))
        _buttons[*place].Bind(action, actionId);
}

void PlayerRow::Show() {
    for (ParticleUIElement& button : _buttons) {
        // The order of the three calls settles what is drawn above what: the caption goes first so
        // that it lies above the button.
        if (SettingsManager::UseInputUI())
            button.ShowInputCaption();
        button.ShowDigits();
        button.ShowForeground();
    }
}

void PlayerRow::Hide() {
    for (ParticleUIElement& button : _buttons) {
        button.Hide();
        // Hiding the particles alone would leave the button claiming an action. It stays without
        // one until Bind is called again.
        button.SetHasAction(false);
        button.SetActionIndex(-1);
    }
}

void PlayerRow::UpdateScalingAndOffsets() {
    std::ranges::for_each(_buttons, &ParticleUIElement::UpdateScalingAndOffsets);
}

} // namespace halvorn
