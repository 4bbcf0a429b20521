/*
 * Looks a text up in the selected language, then in the first of the sorted list, and otherwise
 * answers with the key itself. Adopt fills and sorts the list, and the selected and system indices
 * are places in it, so they have to be set anew whenever it changes. The static lookups also work
 * while there is no instance.
 */
#include "engine/text/Localization.h"

#include "engine/assets/AssetCatalog.h"

#include <algorithm>

namespace halvorn {

std::string Localization::Get(std::string_view key) {
    const std::string* text = Instance() ? Instance()->Find(key) : nullptr;
    return text ? *text : std::string(key);
}

std::string Localization::Format(std::string_view key, std::string_view first, std::string_view second) {
    return FillPlaceholders(Get(key), first, second);
}

bool Localization::Has(std::string_view key) {
    return Instance() && Instance()->Find(key);
}

void Localization::Adopt(const AssetCatalog& catalog, std::string_view systemLanguage) {
    const std::vector<Locale*> locales = catalog.All<Locale>();
    _locales.assign(locales.begin(), locales.end());
    // Languages of equal order stay in the catalog's sequence. The one that ends up in front is
    // the fallback.
    std::ranges::stable_sort(_locales, {}, &Locale::Order);
    const auto spoken = std::ranges::find(_locales, systemLanguage, &Locale::Code);
    _systemLocale = spoken == _locales.end() ? 0 : static_cast<int>(spoken - _locales.begin());
    // Unlike SelectLocale, this raises no event.
    _selected = _systemLocale;
}

const Locale* Localization::SelectedLocale() const {
    return _locales.empty() ? nullptr : _locales[static_cast<std::size_t>(_selected)];
}

void Localization::SelectLocale(int index) {
    // With no languages this gives 0, which is already selected, so the event below never
    // dereferences a null locale. The index changes before the event, so listeners get texts in
    // the new language.
    const int valid = index >= 0 && index < std::ssize(_locales) ? index : 0;
    if (std::exchange(_selected, valid) != valid)
        OnLocaleChanged.Raise(*SelectedLocale());
}

const std::string* Localization::Find(std::string_view key) const {
    if (_locales.empty())
        return nullptr;
    const std::string* text = SelectedLocale()->Find(key);
    return text ? text : _locales.front()->Find(key);
}

std::string FillPlaceholders(std::string_view pattern, std::string_view first, std::string_view second) {
    constexpr std::string_view First = "{0}";
    constexpr std::string_view Second = "{1}";
    std::string text;
    // One pass over the pattern: "{0}-{1}" filled with "{1}" and "x" gives "{1}-x".
    while (!pattern.empty()) {
        const bool isPlaceholder = pattern.starts_with(First) || pattern.starts_with(Second);
        text += !isPlaceholder ? pattern.substr(0, 1) : pattern.starts_with(First) ? first : second;
        pattern.remove_prefix(isPlaceholder ? First.size() : 1);
    }
    return text;
}

} // namespace halvorn
