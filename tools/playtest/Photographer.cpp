#include "playtest/Photographer.h"

#include "core/loading/LoadingManager.h"
#include "engine/base/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Engine.h"
#include "horde/EntityManager.h"
#include "hud/TutorialController.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"
#include "playtest/MenuChoices.h"

#include <filesystem>

namespace halvorn {
namespace {

/// Long enough for a screen to fade in, and less than the bot waits before it presses.
constexpr int SettlingFrames = 40;
/// The verdict of a finished level fades in after a second.
constexpr int LevelEndSettlingFrames = 100;
constexpr int FightIntervalFrames = 25 * 60;
constexpr int PicturesOfAScreen = 2;
constexpr int PicturesOfAFight = 4;

/// The screen's name, with what tells its occasions apart.
std::string Subject() {
    std::string name = ScreenName();
    if (name == "Fight" && EntityManager::Instance()->IsGameOver())
        return "LevelEnd";
    // Each hint of a fight is a screen of its own.
    if (const TutorialController* tutorial = TutorialController::Instance();
        name == "Fight" && tutorial && tutorial->ShownEntry())
        return fmt::format("Tip{}Hint{}", PlayerManager::SaveData().Level, tutorial->Index());
    if (name == "Fight")
        return fmt::format("Fight{}{}", PlayerManager::SaveData().Level,
                           EntityManager::Instance()->IsBossAlarmed() ? "Boss" : "");
    if (name == "RunMap" && LevelManager::Instance()->SelectedMapNode())
        name += EnumName(LevelManager::Instance()->SelectedMapNode()->NodeType);
    if (LoadingManager::IsSettled() && TutorialController::IsRunning())
        name += fmt::format("Hint{}", TutorialController::Instance()->Index());
    return name;
}

} // namespace

Photographer::Photographer(Engine& engine, std::string folder) : _engine(engine), _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
}

void Photographer::Look() {
    const std::string subject = Subject();
    _screenFrames = std::exchange(_screen, subject) == subject ? _screenFrames + 1 : 0;
    const bool isFight = subject.starts_with("Fight");
    const int settlingFrames = subject == "LevelEnd" ? LevelEndSettlingFrames : SettlingFrames;
    const bool isDue =
        isFight ? _screenFrames % FightIntervalFrames == FightIntervalFrames / 4 : _screenFrames == settlingFrames;
    if (isDue && _counts[subject]++ < (isFight ? PicturesOfAFight : PicturesOfAScreen))
        Take(subject);
}

void Photographer::Take(std::string_view name) {
    _engine.Draw();
    const std::string path = fmt::format("{}/{:03}-{}.png", _folder, ++_pictureCount, name);
    if (!Graphics::Instance()->Screenshot().SavePng(path))
        Log::Error("Playtest: {} could not be written", path);
}

} // namespace halvorn
