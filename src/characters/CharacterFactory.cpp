/*
 * Takes robots through a queue whose front is the one under construction. A finished build reports
 * through an event, which completes the robot as a boss or a player, in a level or on the menu's
 * stage, and then starts the next. Update moves the queue on when a build ends without reporting.
 * Players after the first share a running index into the spawn offsets, which the first player
 * resets.
 */
#include "characters/CharacterFactory.h"

#include "characters/CharacterFactorySettings.h"
#include "characters/MenuStage.h"
#include "characters/ModularCharacterController.h"
#include "characters/assembly/ModuleLibrary.h"
#include "control/AnimationController.h"
#include "control/CameraController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Random.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "players/BossController.h"
#include "players/PlayerController.h"

namespace halvorn {
namespace {

/// The places that are tried around the camera rig for each player after the first, in rings of growing size.
// clang-format off
constexpr std::array<Vec2, 20> PlayerSpawnOffsets{{
    {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
    {0, -1},  {0, 1},  {-1, 0}, {1, 0},
    {0, -2},  {0, 2},  {-2, 0}, {2, 0},
    {-2, -2}, {-2, 2}, {2, -2}, {2, 2},
    {0, -3},  {0, 3},  {-3, 0}, {3, 0}}};
// clang-format on
constexpr int PlayerSpawnOffsetCount = std::ssize(PlayerSpawnOffsets);

// Added to each teleport into a level, so that a robot starts slightly above the position it is
// given.
constexpr Vec3 SpawnLift{0, 0.1f, 0};
constexpr Vec3 BossEffectOffset{0, 1, 0};
/// Robots in the menu begin their idle up to this many seconds in, and each boss the second number later than the last.
constexpr float IdleScatter = 2.5f;
constexpr float BossIdleStagger = 5;
/// The layers of the menu's animator that carry a weapon.
constexpr int LeftCarryLayer = 1;
constexpr int RightCarryLayer = 2;

Vec3 CameraRigPosition() {
    return CameraController::Instance() ? CameraController::Instance()->Position() : Vec3(0);
}

// The remainder keeps a large index inside the list: with 3 offsets, boss 4 shares the place of
// boss 1.
Vec3 MenuOffsetOf(const AbstractPlayerController& robot, const CharacterFactorySettings& settings) {
    const auto offsets = robot.IsPlayer() ? std::span<const Vec3>(settings.PlayerOffsets) : settings.BossOffsets;
    // A saved node may have more bosses than any map does.
    return offsets[static_cast<size_t>(robot.AbstractPlayerData().Index()) % offsets.size()];
}

// Both callers set the animator's controller first, as these layers belong to the menu's
// controller.
void CarryWeapons(const AbstractPlayerController& robot) {
    robot.Animator()->SetLayerWeight(LeftCarryLayer, robot.ModularCharacterController()->HasWeaponLeft() ? 1 : 0);
    robot.Animator()->SetLayerWeight(RightCarryLayer, robot.ModularCharacterController()->HasWeaponRight() ? 1 : 0);
}

SceneObject& AddEffect(const ObjectTemplate& effect, SceneObject& robot, Vec3 offset, Quat rotation) {
    SceneObject& object = effect.Instantiate(robot.Position() + offset, rotation, &robot);
    object.SetLayerRecursively(robot.Layer());
    return object;
}

// The shadow becomes a child of the robot, so it comes along when the robot moves under the stage
// root. Legs must be fitted, but their shadow is optional.
void PutOnStage(AbstractPlayerController& robot, const CharacterFactorySettings& settings, float idleSeconds) {
    SceneObject& object = robot.Owner();
    if (const auto* shadow =
            robot.ModularCharacterController()->Configuration(EquipmentType::Legs)->ShadowConfiguration())
        AddEffect(*settings.MenuShadow, object, {}, Euler(90, 90, 0)).SetLocalScale({shadow->RandomScaleInRange(), 1});

    robot.AnimationController()->SetEnabled(false);
    robot.Animator()->SetController(settings.MenuAnimatorController);
    CarryWeapons(robot);
    // Stepping ahead by a random time keeps robots from idling in unison. Players add 0 seconds,
    // so they start between 0 and 2.5 seconds in.
    robot.Animator()->Step(Random::Range(0.0f, IdleScatter) + idleSeconds);
    object.SetParent(MenuStage::SpawnRoot(robot.IsPlayer()), KeepPose::Local);
    object.SetLocalPose(MenuOffsetOf(robot, settings), NoRotation);
}

void PaintAccents(const ModularCharacterController& character, Color colour) {
    // Renderers that are switched off are passed over, such as the parts of a robot that has been
    // baked. The colour goes to the renderer's own material, as robots differ in it.
    for (MeshRenderer* renderer : character.Owner().GetComponentsInChildren<MeshRenderer>())
        if (renderer->IsEnabled() && renderer->SharedMaterial())
            renderer->OwnMaterial()->SetColor("_AccentColor", colour);
}

} // namespace

CharacterFactory::CharacterFactory(const CharacterFactorySettings& settings)
    : Singleton(Unpublished{}), _settings(settings), _library(std::make_unique<ModuleLibrary>()) {}

// Defined here because ModuleLibrary is only declared in the header, and the unique pointer needs
// the full type to delete it.
CharacterFactory::~CharacterFactory() = default;

void CharacterFactory::AddToCreationQueue(AbstractPlayerData& data) {
    AbstractPlayerController* robot = data.Robot();
    if (!robot)
        return Log::Error("next is null! ");
    robot->SetEnabled(false);
    ModularCharacterController& character = *robot->ModularCharacterController();
    // Has to come before CreateNext, since a build in the menu can finish and report inside that
    // call.
    character.OnCharacterCreated.Subscribe(this, &CharacterFactory::HandleOnCharacterCreated);
    character.Initialize(data);
    _queue.emplace_back(character);
    // A size of one means that nothing else was in the queue. Otherwise the robot waits until
    // Advance reaches it.
    if (_queue.size() == 1)
        CreateNext();
}

void CharacterFactory::CreateNext() {
    // Robots that were destroyed, are dying or have lost their data while waiting are dropped
    // here. The front may go too, so this must run only between builds.
    std::erase_if(_queue, [](const auto& waiting) { return !waiting || waiting->IsDying() || !waiting->PlayerData(); });
    if (_queue.empty())
        return;
    // A build that ends at once has already started the next one, whose routine is the one to keep.
    const RoutineHandle routine = StartRoutine(_queue.front().Get(), _queue.front()->CreateCharacter());
    // Suppose robots A and B wait and A finishes at once: its report starts B in a nested call,
    // which stores B's routine. Back in the outer call A's routine has ended, so B's handle is
    // kept.
    if (routine.IsRunning())
        _buildRoutine = routine;
}

// The queue must not be empty; both callers check IsRunning first.
void CharacterFactory::Advance() {
    _queue.erase(_queue.begin());
    CreateNext();
}

void CharacterFactory::Update() {
    // A robot that was destroyed during its build, or whose build failed, will never report.
    if (IsRunning() && !_buildRoutine.IsRunning())
        Advance();
}

void CharacterFactory::HandleOnCharacterCreated(ModularCharacterController& character) {
    character.OnCharacterCreated.Unsubscribe(this);
    // A dying robot is not finished, but it still has to leave the queue below.
    if (!character.IsDying()) {
        if (auto* boss = character.Owner().GetComponent<BossController>())
            FinishBoss(*boss);
        else if (auto* player = character.Owner().GetComponent<PlayerController>())
            FinishPlayer(*player);
    }
    // A report can come from a robot that is no longer at the front, and advancing then would drop
    // a different robot in the middle of its build.
    if (IsRunning() && _queue.front().Get() == &character)
        Advance();
}

void CharacterFactory::FinishBoss(BossController& boss) {
    const int index = boss.BossData().Index();
    if (LoadingManager::InGameScene()) {
        boss.MovementController()->Teleport(MapGenerator::Instance()->GetBossPosition(index) + SpawnLift);
        if (const NavigationSurface* surface = NavigationSurface::Instance())
            boss.PathAgent()->Reserve(surface->Grid);
        boss.Owner().SetLocalScale(Vec3(_settings.BossScale));
    } else {
        // Boss 0 starts 5 seconds into its idle and boss 1 starts 10, each plus up to 2.5 random
        // seconds, so the ranges 5 to 7.5 and 10 to 12.5 cannot meet.
        PutOnStage(boss, _settings, static_cast<float>(index + 1) * BossIdleStagger);
        boss.Owner().SetLocalScale(_settings.BossScaleMenu);
        AddEffect(*_settings.BossParticleSystem, boss.Owner(), BossEffectOffset, NoRotation);
    }
    boss.SetEnabled(true);
    boss.SetupMeshRenderer();
    OnBossCreated.Raise(boss);
}

void CharacterFactory::FinishPlayer(PlayerController& player) {
    // An index beyond the last player colour throws here.
    PaintAccents(*player.ModularCharacterController(), _settings.PlayerColors.at(player.PlayerData().Index()));
    if (LoadingManager::InGameScene()) {
        // Each new group of players starts again at the innermost ring, so the first player has to
        // be finished before the others.
        if (player.PlayerData().IsFirst())
            _playerSpawnIndex = 0;
        // Must start before AddPlayer below, because the routine reads the rig's position before
        // its first wait.
        StartRoutine(this, PlacePlayer(player));
    } else {
        PutOnStage(player, _settings, 0);
    }
    player.SetEnabled(true);
    if (CameraController* rig = CameraController::Instance())
        rig->AddPlayer(player);
    OnPlayerCreated.Raise(player);
}

// Takes a handle and not a reference, because the player can be destroyed during the wait.
Routine CharacterFactory::PlacePlayer(Handle<PlayerController> player) {
    // Measured now, before the rig starts to follow a robot that still stands at the origin.
    const Vec3 rigPosition = CameraRigPosition();
    co_await Until(FramePoint::PostLateUpdate);
    if (!player || player->IsDying())
        co_return;
    const Vec3 position =
        player->PlayerData().IsFirst() ? MapGenerator::Instance()->StartPosition() : FindSpawnPosition(rigPosition);
    // The rig jumps to each player that is placed, not just to the first, and without the lift.
    if (const CameraController* rig = CameraController::Instance())
        rig->Owner().SetPosition(position);
    player->MovementController()->Teleport(position + SpawnLift);
}

// The index moves on for rejected places too, so a later player does not try them again. With the
// rig at x 10, z 10 and the index at 0, the first candidate is x 9, z 9; if that is blocked, x 11,
// z 9 follows. When no candidate is left, the map's start position is used.
Vec3 CharacterFactory::FindSpawnPosition(Vec3 around) {
    while (_playerSpawnIndex < PlayerSpawnOffsetCount) {
        const Vec3 candidate = around + FromXZ(PlayerSpawnOffsets[_playerSpawnIndex++]);
        if (_playerSpawnIndex < PlayerSpawnOffsetCount && !EntityManager::Instance()->IsBlocked(candidate))
            return candidate;
    }
    return MapGenerator::Instance()->StartPosition();
}

// Only looks at the next offset: the index stays where it is, and the place is not tested for
// being blocked.
Vec3 CharacterFactory::GetDroneStartPosition() const {
    const bool hasOffset = _playerSpawnIndex < PlayerSpawnOffsetCount;
    return CameraRigPosition() + (hasOffset ? FromXZ(PlayerSpawnOffsets[_playerSpawnIndex]) : Vec3(0));
}

void CharacterFactory::Dance(ModularCharacterController* character) {
    const auto* robot = character ? character->Owner().GetComponent<AbstractPlayerController>() : nullptr;
    if (!robot)
        return;
    Animator& animator = *robot->Animator();
    // Root motion doubles as the mark of a dancing robot, so no separate flag is kept.
    const bool starts = !animator.AppliesRootMotion();
    animator.SetAppliesRootMotion(starts);
    // In the menu this stays off even after the dance, as PutOnStage left it.
    robot->AnimationController()->SetEnabled(!starts && LoadingManager::InGameScene());
    if (starts) {
        // One field serves all robots on the stage, since PutOnStage gives each of them the same
        // controller.
        _defaultAnimatorController = animator.Controller();
        animator.SetController(_settings.DanceControllers[Random::Index(_settings.DanceControllers.size())]);
    } else {
        animator.SetController(_defaultAnimatorController);
        CarryWeapons(*robot);
        // Root motion may have carried the robot away during the dance, so it is put back at its
        // place.
        robot->Owner().SetLocalPose(MenuOffsetOf(*robot, _settings), NoRotation);
    }
}

float CharacterFactory::BossScale() const {
    return _settings.BossScale;
}

const ObjectTemplate& CharacterFactory::MenuShadow() const {
    return *_settings.MenuShadow;
}

std::span<const Vec3> CharacterFactory::BossOffsets() const {
    return _settings.BossOffsets;
}

} // namespace halvorn
