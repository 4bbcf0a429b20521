/*
 * Chooses the picture for a control from several key tables, and the word to write on it when the
 * picture is a blank cap. The public getters add the outline choice and pad family, then share one
 * search that goes from the most specific table to the readable name. Describe reads the tables
 * and checks that their lists fit together, Finish turns the lettering data into the style that
 * the interface uses, and Verify compares the lettered keys with the texts of the languages.
 */
#include "data/InputIconsConfiguration.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputSystem.h"
#include "engine/text/Locale.h"
#include "engine/text/Localization.h"
#include "engine/text/RichText.h"

#include <algorithm>

namespace halvorn {

InputIconsConfiguration::InputIconsConfiguration() = default;

InputIconsConfiguration::~InputIconsConfiguration() = default;

InputIconsConfiguration* InputIconsConfiguration::Instance() {
    const AssetCatalog* catalog = AssetCatalog::Instance();
    return catalog ? catalog->FindByKey<InputIconsConfiguration>({"asset", FileName}) : nullptr;
}

namespace {

/// "keycap.Keyboard.ctrl" for "<Keyboard>/ctrl": the text of what the key's cap says.
std::string KeycapKey(std::string_view path) {
    // In "<Keyboard>/ctrl" the split is at 9, so the device is the 8 characters from 1 and the
    // control starts at 11. A path without this form gives an empty key.
    const std::size_t split = path.find(">/");
    if (!path.starts_with('<') || split == std::string_view::npos)
        return {};
    return fmt::format("keycap.{}.{}", path.substr(1, split - 1), path.substr(split + 2));
}

// A code of 0 means that the text has no characters, which Lettering::Describe reports for a
// symbol.
char32_t FirstCharacter(std::string_view text) {
    std::vector<StyledCharacter> characters;
    ParseRichText(text, {}, characters);
    return characters.empty() ? 0 : characters.front().Code;
}

// Without an input system or a connected pad the family is Generic, for which FamilyTable has no
// table, so the search starts at the generic pad.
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
    // A lettered key is settled before the path table is asked, so its blank cap wins over a
    // picture listed there. Gamepad paths skip this table.
    if (const std::optional<Sprite*> blank = isPad ? std::nullopt : _lettered.Find(path, withOutline))
        return *blank;
    // The first table that holds the key answers, even when it gives that key no icon.
    for (const Table* table : {isPad ? FamilyTable(family) : nullptr, isPad ? &_genericGamepad : nullptr, &_path})
        if (const std::optional<Sprite*> icon = table ? table->Find(path, withOutline) : std::nullopt)
            return *icon;
    // Reached only when no table holds the path. A name that is unknown too becomes null, the same
    // answer as a key listed without an icon.
    return _displayString.Find(displayString, withOutline).value_or(nullptr);
}

std::optional<std::string> InputIconsConfiguration::CapLettering(std::string_view path, std::string_view displayString,
                                                                 const Locale* language) const {
    // Uses the same test as Find, so a word is given only for controls that get a blank cap. Only
    // the key's presence counts, hence the plain list serves for both outline choices.
    if (path.starts_with("<Gamepad>") || !_lettered.Find(path, false))
        return std::nullopt;
    const std::string key = KeycapKey(path);
    // A given language that lacks the word does not end the search: the current language is asked
    // next, and the readable name comes last.
    if (const std::string* word = language ? language->Find(key) : nullptr)
        return *word;
    return Localization::Has(key) ? Localization::Get(key) : std::string(displayString);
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
    FIELD(_lettered);
    FIELD(_lettering);
}

// Runs on the data that Describe has read. The style is assigned afresh first, so its symbols do
// not pile up if this runs again. Symbols and shapes are paired by position, which is why
// Lettering::Describe requires equal lengths.
void InputIconsConfiguration::Finish(AssetProblems&) {
    _capStyle = {_lettering.Box, _lettering.Ink, {}};
    for (std::size_t index = 0; index < _lettering.Symbols.size(); ++index)
        _capStyle.Symbols.push_back({FirstCharacter(_lettering.Symbols[index]), _lettering.Shapes[index]});
}

void InputIconsConfiguration::Verify(AssetProblems& problems) {
    // Every language names what each lettered cap says, as the readable names are often too long for a cap.
    const Localization* texts = Localization::Instance();
    // Checks each lettered key against each language. Without a Localization instance the list of
    // languages is empty and nothing is reported.
    for (const std::string& path : _lettered.Keys)
        for (const Locale* locale : texts ? texts->Locales() : std::span<const Locale* const>())
            problems.Require(locale->Find(KeycapKey(path)) != nullptr, "lettered",
                             fmt::format("the {} texts have no {}", locale->Code(), KeycapKey(path)));
}

void InputIconsConfiguration::Lettering::Describe(Fields& fields) {
    FIELD(Box);
    FIELD(Ink);
    FIELD(Symbols);
    FIELD(Shapes).NoGaps();
    if (Shapes.size() != Symbols.size())
        fields.Fail("shapes", "needs one for each symbol");
    for (const std::string& symbol : Symbols)
        if (FirstCharacter(symbol) == 0)
            fields.Fail("symbols", "holds an empty one");
}

std::optional<Sprite*> InputIconsConfiguration::Table::Find(std::string_view key, bool withOutline) const {
    // A key that is not found gives an index equal to the number of keys. That returns nothing,
    // which sends the caller on to the next table, whereas a null icon for a known key ends the
    // search.
    const auto index = static_cast<size_t>(std::ranges::find(Keys, key) - Keys.begin());
    if (index >= Keys.size())
        return std::nullopt;
    return (withOutline ? ValuesOutline : Values)[index];
}

void InputIconsConfiguration::Table::Describe(Fields& fields) {
    FIELD(Keys);
    FIELD(Values);
    FIELD(ValuesOutline);
    // Find uses a key's position as index into either value list, so neither may be shorter than
    // the keys. Surplus values are tolerated and never looked up.
    if (Values.size() < Keys.size())
        fields.Fail("values", "is shorter than the keys");
    if (ValuesOutline.size() < Keys.size())
        fields.Fail("valuesOutline", "is shorter than the keys");
    // Searches only the entries before the current one. For a, b, a the third finds the first and
    // is reported; Find would never reach its icons.
    for (auto key = Keys.begin(); key != Keys.end(); ++key)
        if (std::find(Keys.begin(), key, *key) != key)
            fields.Fail("keys", fmt::format("holds '{}' twice", *key));
}

} // namespace halvorn
