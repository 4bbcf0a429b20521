/*
 * Registers the character code's settings types as assets and its scene behaviours as components,
 * so that the content system can handle them by name. It is one function without state, which
 * hands the entries to the registry it is given.
 */
#include "characters/CharactersContent.h"

#include "characters/CharacterBaker.h"
#include "characters/CharacterFactorySettings.h"
#include "characters/ModularCharacterController.h"
#include "characters/catalogue/CatalogueSettings.h"
#include "characters/catalogue/CharacterModuleShowCaseSwitcher.h"
#include "characters/extensions/ExtensionSettings.h"
#include "engine/assets/ContentTypes.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void RegisterCharactersContent(ContentTypes& types) {
    types.AddAsset<CatalogueSettings>("CatalogueSettings");
    types.AddAsset<CharacterFactorySettings>("CharacterFactorySettings");
    types.AddAsset<ExtensionSettings>("ExtensionSettings");

    // Each name is a literal of its own, so renaming a class leaves its registered name unchanged.
    types.AddComponent<CharacterBaker>("CharacterBaker");
    types.AddComponent<CharacterModuleShowCaseSwitcher>("CharacterModuleShowCaseSwitcher");
    types.AddComponent<DestroyOnAwakeInGame>("DestroyOnAwakeInGame");
    types.AddComponent<ModularCharacterController>("ModularCharacterController");
}

} // namespace halvorn
