#pragma once

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/text/Locale.h"

#include <set>
#include <span>

namespace halvorn {

class AssetCatalog;

/// The game's languages, which of them is selected, and the texts by their keys.
class Localization : public Singleton<Localization> {
public:
    /// The text in the selected language, or else in the first one, or else the key itself.
    static std::string Get(std::string_view key);
    /// The same with "{0}" and "{1}" filled in.
    static std::string Format(std::string_view key, std::string_view first, std::string_view second = {});
    /// Whether there is a text for the key.
    static bool Has(std::string_view key);

    /// Takes the loaded content's languages, and selects the user's own when it is among them.
    void Adopt(const AssetCatalog& catalog, std::string_view systemLanguage);

    std::span<const Locale* const> Locales() const { return _locales; }
    /// Null when the content has no language.
    const Locale* SelectedLocale() const;
    int SelectedIndex() const { return _selected; }
    /// An index outside the list selects the first.
    void SelectLocale(int index);
    /// The place in the list of the language that the user's system speaks; 0 when the game does not.
    int SystemLocaleIndex() const { return _systemLocale; }

    Event<const Locale&> OnLocaleChanged;

    /// The keys that content refers to, for the content check.
    void NoteUse(const std::string& key) { _usedKeys.insert(key); }
    const std::set<std::string>& UsedKeys() const { return _usedKeys; }

private:
    const std::string* Find(std::string_view key) const;

    std::vector<const Locale*> _locales;
    int _selected = 0;
    int _systemLocale = 0;
    std::set<std::string> _usedKeys;
};

/// Replaces every "{0}" and "{1}". What is put in is not searched again.
std::string FillPlaceholders(std::string_view pattern, std::string_view first, std::string_view second = {});

} // namespace halvorn
