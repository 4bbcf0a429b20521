#pragma once

#include "core/loading/LoadingManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISelectable.h"
#include "hud/TutorialController.h"
#include "levels/run/LevelManager.h"
#include "menus/map/MapController.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {

/// The whole game in its menu, played through its widgets.
class HubFixture : public testing::Test {
protected:
    explicit HubFixture(ApplicationOptions options = {}) : Game(std::move(options)) {}

    void Enter() {
        ASSERT_TRUE(Game.FinishLoading());
        if (TutorialController::Instance())
            TutorialController::Instance()->Owner().SetActive(false);
        Game.Step(2);
    }

    void Restart() {
        // Lets the last save reach the file.
        Game.Step(10);
        Game.Restart();
        Enter();
    }

    /// A part of any screen of the scene.
    static SceneObject& Part(std::string_view path) {
        for (SceneObject* root : World::Instance()->Roots())
            if (SceneObject* found = FindByPath(*root, path))
                return *found;
        throw std::runtime_error("no part " + std::string(path));
    }

    template <class T>
    static T& Part(std::string_view path) {
        return *Part(path).GetComponent<T>();
    }

    static Vec2 CenterOf(std::string_view path) { return Part<UIRect>(path).WorldRect().Center(); }
    static std::string NodePath(int index) { return fmt::format("Map/Row{}/Node{}", Save().Level, index); }
    static SaveData& Save() { return PlayerManager::SaveData(); }
    static std::vector<MapNode>& CurrentRow() { return Save().LevelMapNodes[Save().Level].Nodes; }
    static bool IsOpen(std::string_view panel) { return Part<AbstractPanelController>(panel).IsVisible(); }
    static bool HasFocus(std::string_view path) { return UIEventSystem::Instance()->Selected() == &Part(path); }

    /// Long enough for a panel to come to rest, and for the next click not to count as a second.
    void Settle() { Game.Step(40); }

    void Click(std::string_view path) {
        Game.Mouse().Click(CenterOf(path));
        Settle();
    }

    void Tap(VirtualDevice device, Control button) {
        device.Press(button);
        Game.Step(2);
        device.Release(button);
        Settle();
    }

    /// Wins a node of the current level without playing it.
    void Win(int index) {
        LevelManager::Instance()->Select(index);
        LevelManager::Instance()->Victory();
        Game.Step(2);
    }

    /// Leads the run past its start, to a first node of this type.
    void FaceNode(MapNodeType type) {
        Win(0);
        CurrentRow()[0].NodeType = type;
        MapController::Instance()->CreateMap();
        Game.Step(2);
    }

    TestApplication Game;
};

} // namespace halvorn
