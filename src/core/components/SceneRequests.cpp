/*
 * Requests scenes for two components: one goes through LoadingManager, at start or on call, the
 * other straight to LoadRoutine::OpenScene.
 */
#include "core/components/SceneRequests.h"

#include "core/loading/LoadRoutine.h"
#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"

namespace halvorn {

void LoadScene::Settings::Describe(Fields& fields) {
    FIELD(Type);
    FIELD(LoadOnStart);
    FIELD(ShowLoadingScreen);
    FIELD(LoadDelay).Min(0);
    if (Type == SceneType::Init)
        fields.Fail("type", "the Init scene opens only with the application");
}

void LoadScene::Load() const {
    // Passes neither isReload nor force, so the request is refused while another load runs or when
    // Type is the active scene.
    LoadingManager::Instance()->LoadScene(_settings.Type, _settings.ShowLoadingScreen);
}

void LoadScene::Start() {
    if (_settings.LoadOnStart)
        StartRoutine(this, LoadAfterDelay());
}

Routine LoadScene::LoadAfterDelay() {
    // LoadDelay holds back only this path; a direct call of Load asks at once.
    co_await Delay(_settings.LoadDelay);
    Load();
}

void LoadCatalogScene::Settings::Describe(Fields& fields) {
    FIELD(SceneAdress);
}

void LoadCatalogScene::Start() {
    LoadRoutine::OpenScene(_settings.SceneAdress, SceneLoadMode::Replace);
}

} // namespace halvorn
