/*
 * Fills a card with an item or a module, or blanks it. Both public Initialize overloads store the
 * context and instance, then call the shared overload for price, name, colours, description,
 * thumbnail, action and modifiers, and finally adjust what differs between the two kinds. That
 * order matters: the shared part reads the stored context and writes defaults that the later steps
 * override. Cards can be refilled, so each step also hides or clears what the previous content may
 * have left.
 */
#include "menus/cards/AbstractCollectableEntryController.h"

#include "characters/CharacterModulesManager.h"
#include "core/utils/StringUtils.h"
#include "core/utils/TransformUtils.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/NumberFormat.h"
#include "menus/UIColors.h"
#include "menus/cards/ModifierEntry.h"

namespace halvorn {
namespace {

/// What a string table holds in place of a description that was never written.
constexpr std::string_view MissingDescription = "- description";

Color ColorOf(RarityType rarity) {
    return CharacterModulesManager::Instance()->RarityColors()[ToIndex(rarity)];
}

std::string TrimmedAtEnd(std::string text) {
    // For a text of only whitespace the search gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    return text.erase(text.find_last_not_of(" \t\r\n") + 1);
}

std::string ActionLine(const ActionConfiguration& action, bool isUpgraded) {
    const std::string name = TrimmedAtEnd(action.Name().Get());
    // An action "Dash" with a cooldown of 2.5 becomes "<b>Dash</b>: ... <i>(2.5s)</i>". Only the
    // name takes the upgrade colour, and a cooldown of 0 adds nothing.
    std::string line = fmt::format("<b>{}</b>: {}", isUpgraded ? Colored(name, UIColors::UpgradedColor()) : name,
                                   TrimmedAtEnd(action.Description().Get()));
    if (const float cooldown = isUpgraded ? action.CooldownUpgraded() : action.Cooldown(); cooldown > 0)
        line += fmt::format(" <i>({}s)</i>", FormatNumber(cooldown, "#.#"));
    return line;
}

void SetSide(UIImage& image, int length) {
    image.GetRect().SetWidth(static_cast<float>(length));
    image.GetRect().SetHeight(static_cast<float>(length));
}

} // namespace

void AbstractCollectableEntryController::Settings::Describe(Fields& fields) {
    FIELD(ModifierTemplate).Required();
    FIELD(TypeImages);
    FIELD(ItemImage);
    FIELD(ItemImageSize).Positive();
    FIELD(ActiveActionImageSize).Positive();
    FIELD(PassiveActionImageSize).Positive();
    FIELD(DescriptionForUpgradedFreeRerollItem);
}

void AbstractCollectableEntryController::InitializeEmpty(bool) {
    // At most one of the two instances is filled at a time; each way of filling the card clears
    // the other.
    _moduleInstance = {};
    _itemInstance = {};
    _root.SetShown(false);
    _caption->SetText("");
    _image.SetShown(false);
    // An empty card has no rarity, so its icon takes the colour of the lowest use, Junk.
    if (UIImage* icon = _typeImage.Find())
        icon->SetColor(ColorOf(RarityType::Junk));
}

void AbstractCollectableEntryController::Initialize(const halvorn::ItemInstance& instance, const CardContext& context) {
    // Has to be stored before the shared overload runs, which reads IsEvent from it to work out
    // the price.
    _context = context;
    _moduleInstance = {};
    _itemInstance = instance;
    // The card also shows upgraded figures when it merely offers the upgrade, although the
    // instance itself is not upgraded yet.
    const bool isUpgraded = instance.IsUpgraded() || context.IsUpgrade;
    Initialize(*instance.Collectable(), isUpgraded);

    SetSide(*_image, _look.ItemImageSize);
    ShowKind(_look.ItemImage);
    _weaponStats.SetShown(false);
    // Replaces the description that the shared overload has just shown, so it must come after that
    // call.
    if (isUpgraded && instance.GUID() == Constants::FreeRerollItemGUID)
        ShowDescription(_look.DescriptionForUpgradedFreeRerollItem.Get());
}

void AbstractCollectableEntryController::Initialize(const CharacterModuleInstance& instance,
                                                    const CardContext& context) {
    _context = context;
    _moduleInstance = instance;
    _itemInstance = {};
    const bool isUpgraded = instance.IsUpgraded() || context.IsUpgrade;
    Initialize(*instance.Collectable(), isUpgraded);

    const CharacterModuleType type = Module()->CharacterModuleType();
    ShowKind(_look.TypeImages[ToIndex(type)]);
    // Drones get the stats block even without a weapon configuration of their own.
    _weaponStats.SetShown(Module()->WeaponConfiguration() || type == CharacterModuleType::Drone);
    // IsShown is also false when the layout has no such part, which keeps the arrow operator below
    // from throwing.
    if (_weaponStats.IsShown()) {
        _weaponStats->Initialize(context.PlayerIndex, false);
        _weaponStats->UpdateStats(Module(), isUpgraded, true);
    }
}

void AbstractCollectableEntryController::Initialize(const AbstractCollectableConfiguration& configuration,
                                                    bool isUpgraded) {
    const CharacterModulesManager& catalogue = *CharacterModulesManager::Instance();
    _price = catalogue.GetCosts(configuration, _context.IsEvent);
    _recycleValue = catalogue.GetRecycleValue(configuration);
    _rightRecycle->SetText(StringUtils::ToCurrencyString(_recycleValue));

    const Color rarity = ColorOf(configuration.RarityType());
    _caption->SetText(configuration.Name().Get());
    _caption->SetColor(rarity);
    // These two images are optional, hence Find and the null test. The caption is not: a layout
    // without it throws.
    for (UIImage* image : {_typeImage.Find(), _rarityImage.Find()})
        if (image)
            image->SetColor(rarity);

    // Undoes the hiding done by InitializeEmpty when an empty card is filled again.
    _root.SetShown(true);
    _updatedFrame.SetShown(isUpgraded);
    ShowDescription(configuration.Description().Get());
    ShowThumbnail(configuration.Thumbnail(), rarity);
    ShowAction(configuration, isUpgraded);
    SetModifierText(configuration, isUpgraded);
}

bool AbstractCollectableEntryController::IsWeapon() const {
    return Module() && Module()->CharacterModuleType() == CharacterModuleType::Weapon;
}

void AbstractCollectableEntryController::ShowDescription(std::string description) {
    // The placeholder counts wherever it appears in the text. The emptied description then hides
    // its part, so it leaves no gap in the card.
    if (description.find(MissingDescription) != std::string::npos)
        description.clear();
    _description->SetText(description);
    _description.SetShown(!StringUtils::IsNullOrWhiteSpace(description));
}

void AbstractCollectableEntryController::ShowThumbnail(const Texture* thumbnail, Color rarity) {
    _image.SetShown(thumbnail != nullptr);
    _image->SetSprite(thumbnail);
    // The layout decides how strongly each of the two shows.
    _image->SetBackdropColor({rarity.r, rarity.g, rarity.b, _image->Effects().Backdrop.a});
    _image->SetOutlineColor({rarity.r, rarity.g, rarity.b, _image->Effects().Outline.a});
}

void AbstractCollectableEntryController::ShowKind(const Texture* icon) {
    if (UIImage* image = _typeImage.Find())
        image->SetSprite(icon);
}

void AbstractCollectableEntryController::ShowAction(const AbstractCollectableConfiguration& configuration,
                                                    bool isUpgraded) {
    // The whole block is hidden without actions, and the return that follows protects the call to
    // front. When there are several actions, only the first is shown.
    _skillsRoot.SetShown(!configuration.Actions().empty());
    if (configuration.Actions().empty())
        return;
    const ActionConfiguration& action = *configuration.Actions().front();
    _actionText->SetText(ActionLine(action, isUpgraded));
    _actionImage.SetShown(action.Icon() != nullptr);
    _actionImage->SetSprite(action.Icon());
    SetSide(*_actionImage, action.IsActiveInputAction() ? _look.ActiveActionImageSize : _look.PassiveActionImageSize);
}

void AbstractCollectableEntryController::SetModifierText(const AbstractCollectableConfiguration& configuration,
                                                         bool isUpgraded) {
    // Rows from the previous content must go first, or a refilled card would list both sets.
    TransformUtils::DeleteAllChildren(*_modifierRoot);
    _modifierRoot.SetShown(!configuration.Modifiers().empty());
    // AddEntry appends each row as the last child, so the rows keep the configuration's order. It
    // throws if the template's root has no ModifierEntry.
    for (const ValueModifier& modifier : configuration.Modifiers())
        AddEntry<ModifierEntry>(*_look.ModifierTemplate, *_modifierRoot).Initialize(modifier, isUpgraded);
}

} // namespace halvorn
