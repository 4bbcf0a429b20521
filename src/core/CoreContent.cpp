/*
 * Enters asset and component types in the ContentTypes table it is handed, each under a literal
 * name. Sound and rendering types are delegated to functions of their own, so a new type of either
 * kind belongs there and not in this list. Nothing is kept here; the whole result lies in the
 * table.
 */
#include "core/CoreContent.h"

#include "core/audio/AudioContent.h"
#include "core/components/ButtonHelper.h"
#include "core/components/Decorations.h"
#include "core/components/DevelopmentAids.h"
#include "core/components/DirectedParticleEmitter.h"
#include "core/components/LifeCycleSwitch.h"
#include "core/components/SceneRequests.h"
#include "core/components/UIDecorations.h"
#include "core/loading/LoadingScreen.h"
#include "core/render/RenderContent.h"
#include "core/settings/SettingRanges.h"
#include "engine/assets/ContentTypes.h"

namespace halvorn {

// The names are written out and not derived from the classes, so renaming a class leaves its
// registered name as it was until the literal is changed too.
void RegisterCoreContent(ContentTypes& types) {
    RegisterAudioContent(types);
    RegisterRenderContent(types);
    // The only asset type registered directly here; the entries after it are components and go
    // through AddComponent.
    types.AddAsset<SettingRanges>("SettingRanges");

    types.AddComponent<LoadingScreen>("LoadingScreen");
    types.AddComponent<LoadScene>("LoadScene");
    types.AddComponent<LoadCatalogScene>("LoadCatalogScene");
    types.AddComponent<ActivateOn>("ActivateOn");
    types.AddComponent<DeactivateOn>("DeactivateOn");

    types.AddComponent<FlickeringLight>("FlickeringLight");
    types.AddComponent<SimpleRotation>("SimpleRotation");
    types.AddComponent<RandomRotation>("RandomRotation");
    types.AddComponent<RandomActivator>("RandomActivator");
    types.AddComponent<RandomDestroyer>("RandomDestroyer");

    types.AddComponent<ButtonHelper>("ButtonHelper");
    types.AddComponent<RainbowColor>("RainbowColor");
    types.AddComponent<UISheeter>("UISheeter");
    types.AddComponent<ParticleEffect>("ParticleEffect");
    types.AddComponent<DirectedParticleEmitter>("DirectedParticleEmitter");

    types.AddComponent<Quit>("Quit");
    types.AddComponent<InputTest>("InputTest");
    types.AddComponent<WhoKilledMe>("WhoKilledMe");
    types.AddComponent<NormalsFixer>("NormalsFixer");
    types.AddComponent<SetActiveOn>("SetActiveOn");
    types.AddComponent<VersionPrinter>("VersionPrinter");
}

} // namespace halvorn
