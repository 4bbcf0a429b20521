/*
 * Looks up the icon of a control and, where its cap needs a word, swaps it for a picture with that
 * word drawn on it. The public functions differ only in the icon lookup and the language they hand
 * to one shared template.
 */
#include "hud/ShownIcons.h"

#include "data/InputIconsConfiguration.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UISystem.h"

namespace halvorn {
namespace {

template <class Lookup>
Texture* Shown(std::string_view path, std::string_view displayString, const Locale* language, Lookup lookup) {
    const InputIconsConfiguration* icons = InputIconsConfiguration::Instance();
    Sprite* icon = icons ? lookup(*icons) : nullptr;
    // A non-null icon implies that the configuration exists, so it is not checked again here.
    const std::optional<std::string> word = icon ? icons->CapLettering(path, displayString, language) : std::nullopt;
    UISystem* interface = UISystem::Instance();
    // Without a word or an interface to draw it, the plain icon is returned, which may be null.
    return word && interface ? &interface->Lettered().Get(*icon, *word, icons->CapStyle()) : icon;
}

} // namespace

Texture* ShownIcon(std::string_view path, std::string_view displayString) {
    return Shown(path, displayString, nullptr,
                 [&](const InputIconsConfiguration& icons) { return icons.GetIcon(path, displayString); });
}

Texture* ShownIconWithOutline(std::string_view path, std::string_view displayString, const Locale* language) {
    return Shown(path, displayString, language,
                 [&](const InputIconsConfiguration& icons) { return icons.GetIconWithOutline(path, displayString); });
}

Texture* ShownIconWithOutline(std::string_view path, std::string_view displayString, GamepadFamily family) {
    return Shown(path, displayString, nullptr, [&](const InputIconsConfiguration& icons) {
        return icons.GetIconWithOutline(path, displayString, family);
    });
}

} // namespace halvorn
