#pragma once

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <functional>
#include <map>

namespace halvorn {

enum class SceneLoadMode { Replace, Add };

/// How far a requested scene load has come. The scene is built at the end of the frame of the request.
struct SceneLoad {
    /// False when no scene has the key.
    bool IsValid = false;
    bool IsDone = false;

    float Progress() const { return IsDone ? 1.f : 0.f; }
};

/// Owns every scene object, runs their components through a frame, and swaps scenes.
class World : public Singleton<World> {
public:
    /// Creates a scene's objects. None of their components wakes until it has returned.
    using SceneBuilder = std::function<void()>;

    /// The length of the steps that OnFixedStep counts, in seconds.
    static constexpr float FixedStep = 0.02f;

    World();
    ~World();

    void RegisterScene(std::string key, SceneBuilder builder);
    bool HasScene(std::string_view key) const { return _scenes.contains(key); }

    /// Asks for a scene. Replacing destroys every root that is not kept across scenes before the new scene is built.
    std::shared_ptr<const SceneLoad> LoadScene(std::string_view key, SceneLoadMode mode = SceneLoadMode::Replace);

    /// The key of the last scene that replaced another.
    const std::string& ActiveScene() const { return _activeScene; }

    std::span<SceneObject* const> Roots() const { return _roots; }

    /// Searches every object, inactive ones included; too slow for every frame.
    template <class T>
    T* FindComponent() const {
        for (const SceneObject* root : _roots)
            if (T* match = root->GetComponentInChildren<T>())
                return match;
        return nullptr;
    }

    /// Everything of one frame between input and drawing: routines, updates, late updates, destruction, scene loads.
    void RunFrame();

    /// Destroys everything now, the youngest roots first.
    void Clear();

    /// Raised once for each FixedStep that has passed, before the frame's updates.
    Event<float> OnFixedStep;

private:
    friend class Component;
    friend class SceneObject;
    friend class WakeBatch;

    using ComponentList = std::vector<Handle<Component>>;

    struct LoadRequest {
        std::string Key;
        SceneLoadMode Mode;
        std::shared_ptr<SceneLoad> State;
    };

    void Admit(Component& component);
    void ReleaseHeldComponents();
    void StartComponents();
    void RunFixedSteps();
    void RunStage(UpdateStage stage);
    void RunStage(LateStage stage);
    void RunList(ComponentList& components, void (Component::*callback)());
    void DestroyDying();
    void Delete(SceneObject& object);
    void LoadRequestedScenes();

    std::vector<SceneObject*> _roots;
    std::array<ComponentList, static_cast<size_t>(UpdateStage::Never)> _updateLists;
    std::array<ComponentList, static_cast<size_t>(LateStage::Never)> _lateLists;
    ComponentList _held;
    ComponentList _unstarted;
    ComponentList _dyingComponents;
    std::vector<Handle<SceneObject>> _dyingObjects;
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::vector<LoadRequest> _loadRequests;
    std::string _activeScene;
    float _unsteppedTime = 0;
    int _openBatches = 0;
};

/// Holds back the waking of new components while it lives, so that a whole tree can be built and posed first.
/// They then wake in the order they were added.
class WakeBatch {
public:
    WakeBatch() { ++World::Instance()->_openBatches; }
    ~WakeBatch() { World::Instance()->ReleaseHeldComponents(); }
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;
};

} // namespace halvorn
