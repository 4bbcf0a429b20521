/*
 * Keeps one icon of the pause menu over its twin in the overlay and opens a box that explains its
 * action. Refresh picks the action of a module or an item, and Describe fills the widgets or
 * switches them off. From then on Update places the icon each frame for as long as it is
 * interactable. Pointer and selection events end in ShowTooltip and HideTooltip, which also change
 * the object's place among its siblings. Wake has to run first, since it finds the box and the key
 * that the rest work with.
 */
#include "hud/pause/SkillTooltipController.h"

#include "core/settings/SettingsManager.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "hud/ParticleUIManager.h"
#include "hud/overlay/ModuleButtons.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

// A piece without a configuration gives null just like one without actions, so callers need a
// single check.
const ActionConfiguration* FirstAction(const AbstractInstance& piece) {
    const AbstractCollectableConfiguration* configuration = piece.Collectable();
    return configuration && !configuration->Actions().empty() ? configuration->Actions().front() : nullptr;
}

} // namespace

void SkillTooltipController::Settings::Describe(Fields& fields) {
    UISelectable::Settings::Describe(fields);
    FIELD(IsActive);
    // Used unchecked as an index into the save data's PlayerDatas, so this range is what keeps it
    // valid.
    FIELD(PlayerIndex).Range(0, Constants::MaximumPlayerCount - 1);
    FIELD(EquipmentType);
    FIELD(Index).Range(0, Constants::MaximumItemsPerPlayer - 1);
    FIELD(DefaultSize).Positive();
    FIELD(ReferenceHeight).Positive();
}

void SkillTooltipController::Wake() {
    _tooltipRoot = WidgetObject(Owner(), "Tooltip");
    _tooltipRoot->SetActive(false);
    _key = FindWidget<UIImage>(Owner(), "Key");
    ShowKey(nullptr);
    // Has to be read here, because FollowOverlay later overwrites the position that the layout
    // gave.
    _touchPosition = GetRect().AnchoredPosition();
}

void SkillTooltipController::OnEnable() {
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->OnPlayerActivated.Subscribe(this, &SkillTooltipController::Refresh);
        players->OnPlayerDeactivated.Subscribe(this, [this](int slot) {
            if (slot == _skill.PlayerIndex)
                Describe(nullptr);
        });
    }
    // Refresh goes first: it decides whether the icon is interactable, without which Update does
    // nothing, and finds the place in the overlay's corner. The direct call to Update puts the
    // icon in place at once.
    Refresh();
    Update();
}

void SkillTooltipController::OnDisable() {
    UISelectable::OnDisable();
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->OnPlayerActivated.Unsubscribe(this);
        players->OnPlayerDeactivated.Unsubscribe(this);
    }
    // Also puts the object back in its order among the siblings if the box was still open.
    HideTooltip();
}

void SkillTooltipController::Refresh() {
    // Without an overlay the icon must not become interactable, because FollowOverlay uses the
    // overlay without a check.
    const bool takesPart =
        ParticleUIManager::Instance() && PlayerManager::Instance()->FindActivePlayer(_skill.PlayerIndex);
    Describe(!takesPart ? nullptr : _skill.IsActive ? FindModuleAction() : FindItemAction());
}

const ActionConfiguration* SkillTooltipController::FindModuleAction() const {
    const PlayerData& player = PlayerManager::SaveData().PlayerDatas[_skill.PlayerIndex];
    const ActionConfiguration* onButton = FindButtonAction(player, _skill.EquipmentType);
    // What the button triggers goes before the module's own first action, which is described only
    // when the button has none.
    return onButton ? onButton : FirstAction(player.Equipment(_skill.EquipmentType));
}

const ActionConfiguration* SkillTooltipController::FindItemAction() {
    std::vector<const ActionConfiguration*> actions;
    for (const ItemInstance& item : PlayerManager::SaveData().PlayerDatas[_skill.PlayerIndex].Items())
        if (const ActionConfiguration* action = FirstAction(item))
            actions.push_back(action);
    // Items without an action are not counted: if only the first and third of three items have
    // one, index 1 means the third.
    if (_skill.Index >= std::ssize(actions))
        return nullptr;

    const auto own = actions.begin() + _skill.Index;
    // Tells apart icons of the same action. For the actions X, Y, X and index 2 there is one
    // earlier X, so the search skips one icon. Where the copies share a single stacked icon, the
    // search finds no second one and this icon is hidden.
    const auto earlierCopies = static_cast<int>(std::count(actions.begin(), own, *own));
    _overlayIndex = ParticleUIManager::Instance()->FindPassiveUIElement(_skill.PlayerIndex, **own, earlierCopies);
    return _overlayIndex < 0 ? nullptr : *own;
}

void SkillTooltipController::Describe(const ActionConfiguration* action) {
    const bool isShown = action && action->Icon();
    UIImage& icon = Widget<UIImage>(Owner(), "SkillIcon");
    icon.Owner().SetActive(isShown);
    // Being interactable doubles as the sign that there is an action to show. Update and
    // ShowTooltip rely on it.
    SetInteractable(isShown);
    // Hidden for now in either case. FollowOverlay brings the key back if the overlay shows one.
    ShowKey(nullptr);
    if (!isShown) {
        // It would still take the pointer from an icon beneath it.
        GetRect().SetSizeDelta({0, 0});
        HideTooltip();
        return;
    }
    icon.SetSprite(action->Icon());
    Widget<UIImage>(*_tooltipRoot, "TooltipIcon").SetSprite(action->Icon());
    Widget<UIText>(*_tooltipRoot, "Name").SetText(action->Name());
    Widget<UIText>(*_tooltipRoot, "Description").SetText(action->Description());
}

void SkillTooltipController::Update() {
    if (!IsInteractable())
        return;
    // Closes a box that a tap left open once the next press lands elsewhere.
    if (InputSystem::Instance()->WasPressedThisFrame(Control::TouchPress) && !IsHovered())
        HideTooltip();
    FollowOverlay();
}

void SkillTooltipController::FollowOverlay() {
    UIRect& rect = GetRect();
    // On a canvas 1080 high with a reference of 720 this is 1.5, so a size of 64 becomes 96 at an
    // interface scale of 1.
    const float growth = rect.Canvas()->Size().y / _skill.ReferenceHeight;
    rect.SetSizeDelta(_skill.DefaultSize * growth * SettingsManager::UIScaling().Value());

    // The touch buttons lie where the menu's own are, and under the player's thumb.
    if (_skill.IsActive && _skill.PlayerIndex == 0 && SettingsManager::UseTouchUI()) {
        rect.SetAnchors({0, 1}, {0, 1});
        // The offset grows by the same factor as the size, so the gaps between the buttons keep
        // their proportions.
        rect.SetAnchoredPosition(_touchPosition * growth * SettingsManager::UIScaling().Value());
        ShowKey(nullptr);
        return;
    }
    const ParticleUIManager& overlay = *ParticleUIManager::Instance();
    const Vec2 place = _skill.IsActive ? overlay.GetActiveUIElementPosition(_skill.PlayerIndex, _skill.EquipmentType)
                                       : overlay.GetPassiveUIElementPosition(_skill.PlayerIndex, _overlayIndex);
    // The overlay's position is used directly as the anchor, so it has to be a fraction of the
    // parent's area. The offset is zeroed because the touch layout may have set one before.
    rect.SetAnchors(place, place);
    rect.SetAnchoredPosition({0, 0});
    ShowKey(_skill.IsActive ? &overlay : nullptr);
}

void SkillTooltipController::ShowKey(const ParticleUIManager* overlay) {
    if (!_key)
        return;
    const std::optional<Rect> area =
        overlay ? overlay->GetInputCaptionArea(_skill.PlayerIndex, _skill.EquipmentType) : std::nullopt;
    // An area exists only if there is an overlay, so this test also guards the pointer.
    const Texture* picture = area ? overlay->GetInputCaptionPicture(_skill.PlayerIndex, _skill.EquipmentType) : nullptr;
    _key->Owner().SetActive(picture != nullptr);
    if (!picture)
        return;
    // The key's picture in the overlay lies under the menu's darkening, and partly under this button.
    _key->SetSprite(picture);
    UIRect& key = _key->GetRect();
    const UIRect& button = GetRect();
    // The overlay's area is in world pixels, while SetSizeDelta takes the canvas's units. A button
    // 96 pixels and 64 units high gives 1.5, so a key of 30 pixels becomes 20 units. A button
    // without height falls back to 1 to avoid a division by zero.
    const float pixelsPerUnit = button.Size().y > 0 ? button.WorldRect().Size().y / button.Size().y : 1;
    key.SetSizeDelta(area->Size() / pixelsPerUnit);
    key.SetWorldPosition(area->Center());
}

void SkillTooltipController::ShowTooltip() {
    // Several events may ask for the same box. Without the second test a repeated call would store
    // the raised place as the one to return to.
    if (!IsInteractable() || _tooltipRoot->IsActive())
        return;
    // Over its siblings, which would otherwise be drawn on top of the box, until it closes.
    _siblingIndex = Owner().SiblingIndex();
    Owner().SetSiblingIndex(IntMax);
    _tooltipRoot->SetActive(true);
}

void SkillTooltipController::HideTooltip() {
    // With the box closed the stored place may be out of date, so it must not be applied again.
    if (!_tooltipRoot || !_tooltipRoot->IsActive())
        return;
    _tooltipRoot->SetActive(false);
    // Back in the order of the set, which draws each key's picture after the button that it reaches into.
    Owner().SetSiblingIndex(_siblingIndex);
}

void SkillTooltipController::OnPointerEnter(const PointerEvent& event) {
    UISelectable::OnPointerEnter(event);
    ShowTooltip();
}

void SkillTooltipController::OnPointerExit(const PointerEvent& event) {
    UISelectable::OnPointerExit(event);
    // A finger hides what it rests on, so the box stays when it lifts.
    if (!event.IsTouch || InputSystem::Instance()->IsPressed(Control::TouchPress))
        HideTooltip();
}

void SkillTooltipController::OnDeselect() {
    // A panel takes the focus away at once from whatever a pointer has pressed.
    if (!IsHovered())
        HideTooltip();
}

void SkillTooltipController::OnPointerDown(const PointerEvent& event) {
    UISelectable::OnPointerDown(event);
    // Reopens a box that was closed while the pointer stayed on the icon. If entering has just
    // opened it, this does nothing.
    ShowTooltip();
}

} // namespace halvorn
