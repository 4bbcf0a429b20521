/*
 * Asks SDL for the user's preferred locales and copies out the first one's language.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

namespace halvorn {

std::string SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = locales && locales->language ? locales->language : "";
    SDL_free(locales);
    return language;
}

} // namespace halvorn
