#include "data/InputIconsConfiguration.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace halvorn {

InputIconsConfiguration* InputIconsConfiguration::Instance() {
    const AssetCatalog* catalog = AssetCatalog::Instance();
    return catalog ? catalog->FindByKey<InputIconsConfiguration>({"asset", FileName}) : nullptr;
}

namespace {

GamepadFamily CurrentFamily() {
    const InputDevice* pad = InputSystem::Instance() ? InputSystem::Instance()->Gamepad() : nullptr;
    return pad ? pad->Family() : GamepadFamily::Generic;
}

} // namespace

Sprite* InputIconsConfiguration::GetIcon(std::string_view path, std::string_view displayString) const {
    return Find(path, displayString, false, CurrentFamily());
}

Sprite* InputIconsConfiguration::GetIconWithOutline(std::string_view path, std::string_view displayString) const {
    return Find(path, displayString, true, CurrentFamily());
}

Sprite* InputIconsConfiguration::GetIconWithOutline(std::string_view path, std::string_view displayString,
                                                    GamepadFamily family) const {
    return Find(path, displayString, true, family);
}

Sprite* InputIconsConfiguration::Find(std::string_view path, std::string_view displayString, bool withOutline,
                                      GamepadFamily family) const {
    const bool isPad = path.starts_with("<Gamepad>");
    // The first table that holds the key answers, even when it gives that key no icon.
    for (const Table* table : {isPad ? FamilyTable(family) : nullptr, isPad ? &_genericGamepad : nullptr, &_path})
        if (const std::optional<Sprite*> icon = table ? table->Find(path, withOutline) : std::nullopt)
            return *icon;
    return _displayString.Find(displayString, withOutline).value_or(nullptr);
}

const InputIconsConfiguration::Table* InputIconsConfiguration::FamilyTable(GamepadFamily family) const {
    switch (family) {
    case GamepadFamily::PlayStation: return &_playstation;
    case GamepadFamily::Xbox: return &_xbox;
    default: return nullptr;
    }
}

void InputIconsConfiguration::Describe(Fields& fields) {
    FIELD(_displayString);
    FIELD(_path);
    FIELD(_genericGamepad);
    FIELD(_xbox);
    FIELD(_playstation);
}

std::optional<Sprite*> InputIconsConfiguration::Table::Find(std::string_view key, bool withOutline) const {
    const auto index = static_cast<size_t>(std::ranges::find(Keys, key) - Keys.begin());
    if (index >= Keys.size())
        return std::nullopt;
    return (withOutline ? ValuesOutline : Values)[index];
}

void InputIconsConfiguration::Table::Describe(Fields& fields) {
    FIELD(Keys);
    FIELD(Values);
    FIELD(ValuesOutline);
    if (Values.size() < Keys.size())
        fields.Fail("values", "is shorter than the keys");
    if (ValuesOutline.size() < Keys.size())
        fields.Fail("valuesOutline", "is shorter than the keys");
    for (auto key = Keys.begin(); key != Keys.end(); ++key)
        if (std::find(Keys.begin(), key, *key) != key)
            fields.Fail("keys", fmt::format("holds '{}' twice", *key));
}

} // namespace halvorn
