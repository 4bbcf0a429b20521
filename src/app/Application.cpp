/*
 * Joins the game's content, stored files and scenes to the engine. The engine is built first from
 * the extended options; then the scenes are registered, and Init is requested once all four are
 * known.
 */
#include "app/Application.h"

#include "app/Scenes.h"
#include "core/loading/SceneType.h"
#include "core/settings/SettingsManager.h"
#include "engine/scene/World.h"
#include "players/SaveFile.h"

namespace halvorn {
namespace {

EngineOptions WithGameContent(EngineOptions options) {
    options.StoredFiles.insert(options.StoredFiles.end(), {SaveFile::FILE_NAME, SettingsManager::FileName});
    // The caller's callback is moved into the new one, which runs it after the game's own
    // registration, if there is one.
    options.RegisterContent = [registerMore = std::move(options.RegisterContent)](ContentTypes& types) {
        RegisterGameContent(types);
        if (registerMore)
            registerMore(types);
    };
    return options;
}

void RegisterScene(SceneType scene, World::SceneBuilder builder) {
    World::Instance()->RegisterScene(std::string(EnumName(scene)), std::move(builder));
}

} // namespace

// `_options` must be declared before `_engine`, which is built from it. The menu and game builders
// read it through `this`.
Application::Application(ApplicationOptions options)
    : _options(std::move(options)), _engine(WithGameContent(_options.Engine)) {
    RegisterScene(SceneType::Init, BuildInitScene);
    RegisterScene(SceneType::Intro, BuildIntroScene);
    RegisterScene(SceneType::Menu, [this] { BuildMenuScene(_options); });
    RegisterScene(SceneType::Game, [this] { BuildGameScene(_options); });
    World::Instance()->LoadScene(EnumName(SceneType::Init));
}

} // namespace halvorn
