/*
 * Copies the state of level, camera and players into one shared frame and builds the frame's job
 * chain on it. Damage numbers and screen bodies come first, then the pools' particle jobs one
 * after another, and last the jobs that free ids. The jobs refer to this object's own frame,
 * bodies and impact list, so Initialize must precede StartJobs, and the frame must not change
 * while a chain runs. The robots' spheres are refreshed by a call of their own, which belongs
 * before the chain is started.
 */
#include "particles/jobs/ParticleSimulation.h"

#include "control/CameraController.h"
#include "control/HitSphereController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/weather/WeatherManager.h"
#include "particles/ParticleStore.h"
#include "particles/feedback/DamageNumbers.h"
#include "particles/jobs/ParticleMotion.h"
#include "particles/world/Robots.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void ParticleSimulation::Initialize(float mapScale, int width, int height, int hitCapacity) {
    _frame.MapScale = mapScale;
    _frame.Width = width;
    _frame.Height = height;
    const size_t robots = ParticleFrame::PlayerSlots + EntityManager::Instance()->BossSlotCount();
    _robotSpheres.assign(robots * ParticleFrame::SpheresPerRobot, HitSphereData::Empty);
    // The frame only views this vector. It must not be resized afterwards without setting the view
    // again; UpdateRobotHitSpheres therefore writes in place.
    _frame.PlayerAndBossesHitSpheres = _robotSpheres;
    // Needed before Reserve, which takes its sizes from the entity and bucket views filled in
    // here.
    DescribeLevel();

    _bodies.Reserve();
    _groundImpacts.Reset(_settings.MaxFloorImpactsPerFrame);
    _jobs.clear();
    for (ParticlePool& pool : _store.Pools())
        _jobs.emplace_back(_frame, _bodies, pool, hitCapacity, _groundImpacts);
}

void ParticleSimulation::UpdateRobotHitSpheres() {
    for (int robot = 0; robot < _frame.RobotCount(); ++robot) {
        const AbstractPlayerController* body = FindRobotByNumber(robot);
        // A slot without a robot gets empty spheres, so that nothing remains of one that has left.
        // Sphere 2 of robot 5 lies at 5 · 6 + 2 = 32.
        const HitSphereController* spheres = body ? body->HitSphereController() : nullptr;
        for (int sphere = 0; sphere < ParticleFrame::SpheresPerRobot; ++sphere)
            _robotSpheres[robot * ParticleFrame::SpheresPerRobot + sphere] =
                spheres ? spheres->GetHitSphereData(sphere) : HitSphereData::Empty;
    }
}

JobHandle ParticleSimulation::StartJobs(float deltaTime, JobHandle after) {
    _frame.FrameCount = Clock::Frame();
    _frame.Time = UpdateManager::Time();
    _frame.DeltaTime = deltaTime;
    // The cursor returns to the start together with ten new values; jobs that draw more than ten
    // reuse them in turn.
    _frame.RandomFloatIndex = 0;
    std::ranges::generate(_frame.RandomFloats, Random::Value);
    DescribeLevel();
    DescribeCamera();
    DescribePlayers();
    _groundImpacts.Clear();

    JobSystem& jobs = *JobSystem::Instance();
    const JobHandle numbersPlaced = _numbers.Schedule(after);
    // Neither of these two waits for the other, but the first pool waits for both.
    JobHandle last = jobs.Combine(numbersPlaced, jobs.Schedule(_bodies, after));
    // The pools are chained and not run side by side, because their serial jobs write the same
    // entity records and share the list of ground impacts.
    for (int pool = 0; pool < ParticleRenderTypeCount; ++pool)
        if (_store.Pools()[pool].IsActive)
            last = _jobs[pool].Schedule(last);
    // A second loop, so that ids are freed only after the last pool's particles and contacts are
    // done.
    for (int pool = 0; pool < ParticleRenderTypeCount; ++pool) {
        _freeIdsJobs[pool] = {&_store.Pools()[pool], _frame.FrameCount};
        if (_store.Pools()[pool].IsActive)
            last = jobs.Schedule(_freeIdsJobs[pool], last);
    }
    return last;
}

void ParticleSimulation::StepOverlay() {
    _frame.FrameCount = Clock::Frame();
    _frame.Time = UpdateManager::Time();
    // With no time passing, the emission delays stand still, while positions and fades still
    // follow the current time.
    _frame.DeltaTime = 0;
    DescribeCamera();
    const auto kinds = std::ssize(_frame.ParticleConfigurationDatas);
    _store.ForEachLivingOverlay(_frame.FrameCount, [&](ParticlePool&, int, ParticleData& particle) {
        // No contacts are searched here; the target of the first half goes straight into the
        // second. The index is checked first because both halves look up the configuration
        // unchecked.
        if (particle.ConfigIndex >= 0 && particle.ConfigIndex < kinds)
            ParticleMotion::FinishStep(_frame, particle, ParticleMotion::BeginStep(_frame, particle));
    });
}

void ParticleSimulation::DescribeLevel() {
    EntityManager& horde = *EntityManager::Instance();
    _frame.Entities = horde.Entities();
    _frame.EntityValues = horde.EntityValues();
    _frame.Buckets = horde.Buckets();
    _frame.EntityConfigurationDatas = horde.EntityConfigurationDatas();
    _frame.HitSphereDatas = horde.HitSphereDatas();
    _frame.MaxHeight = horde.MaxHeight();
    _frame.MaximumEntities = horde.MaximumEntities();
    _frame.NumberOfBosses = horde.BossSlotCount();
    _frame.PoisonInterval = horde.PoisonInterval();
    _frame.VisibleWindow = horde.VisibleWindow();
    // The end of the game protects the players' team just as the setting does.
    _frame.IsInvulnerable = SettingsManager::IsInvulnerable().Value() || horde.IsGameOver();

    _frame.ParticleConfigurationDatas = _store.Registry.Snapshots();
    _frame.MapHeights = MapGenerator::Instance()->MapHeights();
    _frame.MapNormals = MapGenerator::Instance()->MapNormals();
    _frame.NightShadowLerp = _settings.NightShadowLerp;
    // Without a weather manager the last value stays, which is 1 from the outset.
    if (const WeatherManager* weather = WeatherManager::Instance())
        _frame.CurrentLightningStep = weather->CurrentLightningStep();
}

void ParticleSimulation::DescribeCamera() {
    const Camera& camera = CameraController::Instance()->MainCamera();
    _frame.CameraForward = camera.Owner().Forward();
    _frame.BillboardRotation = glm::mat3_cast(LookRotation(_frame.CameraForward));
    // The view is applied first and the projection second, as ToCameraSpace expects when it
    // divides by the fourth component.
    _frame.ToViewpointMatrix = camera.Projection() * camera.WorldToView();
}

void ParticleSimulation::DescribePlayers() {
    const PlayerManager& players = *PlayerManager::Instance();
    for (int slot = 0; slot < ParticleFrame::PlayerSlots; ++slot)
        _frame.IsPlayerActive[slot] = players.FindActivePlayer(slot) != nullptr;

    const PlayerController* first = players.FindPlayerRobot(0);
    // Without a first player, the flashlight data keep their last values, so the light on
    // particles stays where it was.
    if (!first)
        return;
    _frame.FirstPlayerPosition = first->Position();
    _frame.FirstPlayerDirection = first->Owner().Forward();
    if (const Light* light = first->FlashLight()) {
        _frame.FlashLightInnerSpotAngle = light->InnerSpotAngle();
        _frame.FlashLightRange = light->Range();
    }
}

} // namespace halvorn
