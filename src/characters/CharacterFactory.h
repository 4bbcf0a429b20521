#pragma once

#include "core/shell/AbstractPersistentManager.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <span>
#include <vector>

namespace halvorn {

class AbstractPlayerData;
class AnimatorController;
class BossController;
class ModularCharacterController;
class ModuleLibrary;
class ObjectTemplate;
class PlayerController;
struct CharacterFactorySettings;

/// Builds the robots of players and bosses, one at a time, and puts each where it belongs: at its place in the level,
/// or on the menu's stage. A scene load waits for as long as it is running.
class CharacterFactory : public AbstractPersistentManager, public Singleton<CharacterFactory> {
public:
    explicit CharacterFactory(const CharacterFactorySettings& settings);
    ~CharacterFactory() override;

    void SetInstance() override { PublishInstance(); }
    void Initialize() override { PublishInstance(); }

    /// Disables the build's current robot until it is built. In the menu that happens before the call returns; in a
    /// level each robot takes a frame. A robot that is destroyed meanwhile is dropped.
    void AddToCreationQueue(AbstractPlayerData& data);
    /// Whether any robot is waiting or being built.
    bool IsRunning() const { return !_queue.empty(); }

    /// Starts or ends the dance of a robot in the menu. Null is ignored.
    void Dance(ModularCharacterController* character);

    /// Beside the camera rig, where the next player would be put.
    Vec3 GetDroneStartPosition() const;

    /// How many times a player's size a boss has in a level.
    float BossScale() const;
    /// A flat shadow for whatever stands in the menu.
    const ObjectTemplate& MenuShadow() const;
    /// Where each boss stands on the menu's stage.
    std::span<const Vec3> BossOffsets() const;

    /// A player in a level is put at its place later in the same frame.
    Event<PlayerController&> OnPlayerCreated;
    Event<BossController&> OnBossCreated;

private:
    void Update() override;
    void CreateNext();
    /// Takes the first robot off the queue, and starts on the next.
    void Advance();
    void HandleOnCharacterCreated(ModularCharacterController& character);
    void FinishPlayer(PlayerController& player);
    void FinishBoss(BossController& boss);
    Routine PlacePlayer(Handle<PlayerController> player);
    Vec3 FindSpawnPosition(Vec3 around);

    const CharacterFactorySettings& _settings;
    std::unique_ptr<ModuleLibrary> _library;
    /// The first is being built.
    std::vector<Handle<ModularCharacterController>> _queue;
    RoutineHandle _buildRoutine;
    const AnimatorController* _defaultAnimatorController = nullptr;
    int _playerSpawnIndex = 0;
};

} // namespace halvorn
