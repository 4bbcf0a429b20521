/*
 * Builds the smallest world in which the particle jobs can run and steps it by hand. The
 * constructor fills the arrays and hands them to `Frame`. A test then adjusts `Shot` and `Weapon`,
 * places bodies, fires and calls `Step`, which runs the jobs to their end and gathers their hits.
 * Enemies and robots share one array of bodies, but their hit spheres are kept apart.
 */
#pragma once

#include "particles/jobs/ParticleJob.h"

#include <glm/gtc/matrix_transform.hpp>

namespace halvorn {

/// The particle jobs on a flat floor of 40 × 40 buckets under a tilted camera, with nothing else of the game.
/// Every random draw gives `Luck`. The one weapon deals 10 physical damage, and every body has 100 health.
class FiringRange {
public:
    static constexpr int Side = 40;
    static constexpr int Slots = 64;
    /// The entity slots of the first player and of the one boss.
    static constexpr int Player = Slots;
    // Players take slots 64 to 67, which leaves 68 for the boss and 0 to 63 for what `AddEnemy`
    // places.
    static constexpr int Boss = Slots + 4;
    static constexpr float FrameSeconds = 1.f / 60;

    explicit FiringRange(int workers = 0) : _jobs(workers) {
        for (int i = 0; i < Side * Side; ++i)
            Buckets.emplace_back(i % Side, i / Side, 1.f, false, false);
        for (EntityValueData& stats : Stats)
            stats.MaxHealth = ModBaseValue(100);
        // Both bounds are equal, so no draw changes the damage: a plain hit takes 10 of 100 health
        // and leaves 0.9.
        Weapon.DamagePhysicalBase = {10, 10};
        Weapon.RoundsPerMinuteBase = 300;
        EnemyKind.EntityHeight = 1.5f;
        Spheres[1] = {Axis::Up, 0.5f, false, true};
        Shot.MovementType = ParticleMovementType::Simple;
        Shot.IsDoingDamage = Shot.CheckEntityCollision = Shot.CheckGroundCollision = true;
        Shot.ChangeLerp = 0.2f;
        // Has to follow the loop that fills `Buckets`, as `Frame` takes them as they are at this
        // moment.
        DescribeFrame();
        PlaceRobot(Player, {2, 0, 2});
        Pool.Build(1024);
        _job.emplace(Frame, _bodies, Pool, 2048, GroundImpacts);
    }

    // The bucket entry and the body get the same number, counted from 0 in order of the calls, so
    // a test can name the first enemy 0. The bucket is chosen once, so a body moved afterwards
    // would stay listed in its old one.
    EntityInstanceData& AddEnemy(Vec3 position) {
        Buckets[Frame.CellAt(position)].AddEntity(_enemies, false);
        return Fill(_enemies++, Team::Enemy, position, 0);
    }

    /// Its one sphere is the torso, at height 1.
    EntityInstanceData& PlaceRobot(int slot, Vec3 position) {
        // These spheres lie in the world, not relative to the body, so changing `_position` alone
        // would leave them behind. The head comes first in a robot's run of entries and the torso
        // second.
        _robotSpheres[(slot - Slots) * ParticleFrame::SpheresPerRobot + 1] = {position + Axis::Up, 0.5f, false, false};
        if (slot < Boss)
            Frame.IsPlayerActive[slot - Slots] = true;
        return Fill(slot, slot < Boss ? Team::Player : Team::Enemy, position, -1);
    }

    /// Gives a placed robot a head, which reaches up to this height.
    void AddHead(int slot, float top) {
        _robotSpheres[(slot - Slots) * ParticleFrame::SpheresPerRobot] = {WithY(Entities[slot]._position, top - 0.5f),
                                                                          0.5f, false, false};
    }

    /// The first player's, unless `change` says otherwise.
    ParticleData& Fire(Vec3 from, Vec3 direction, float speed, void (*change)(ParticleStart&) = nullptr) {
        ParticleStart start{.ConfigId = 1,
                            .Team = Team::Player,
                            .OwnerId = Player,
                            .Position = from,
                            .Direction = direction,
                            .Speed = speed,
                            .LifeTime = 5,
                            .WeaponIndex = 0,
                            .StartTime = Frame.Time};
        if (change)
            change(start);
        const int index = Pool.Take();
        Pool[index] = ParticleData(index, ParticleRenderType::Additive, 0, start);
        // The angle depends on the movement type at this moment, so a test sets
        // `Shot.MovementType` before it fires.
        Pool[index].SetShootingAngle(Shot.MovementType);
        return Pool[index];
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++Frame.FrameCount;
            Frame.Time += FrameSeconds;
            Frame.RandomFloats.fill(Luck);
            // The particle job waits for the job of the bodies. Completing it here lets a test
            // read everything as soon as `Step` returns.
            _job->Schedule(_jobs.Schedule(_bodies)).Complete();
            Hits.insert(Hits.end(), _job->Hits().begin(), _job->Hits().end());
        }
    }

    bool IsAlive(const ParticleData& particle) const { return particle.IsCurrentlyActive(Frame.FrameCount); }

    ParticleFrame Frame;
    float Luck = 0.5f;
    ParticleConfigurationData Shot;
    WeaponConfigurationData Weapon;
    EntityConfigurationData EnemyKind;
    std::array<HitSphereData, 3> Spheres;
    std::vector<EntityInstanceData> Entities{Boss + 1};
    std::vector<EntityValueData> Stats{Boss + 1};
    std::vector<EntityBucket> Buckets;
    ParticlePool Pool;
    /// Those of all frames so far.
    std::vector<ParticleHitData> Hits;
    AppendList<ParticleGoundImpactData> GroundImpacts{256};

private:
    EntityInstanceData& Fill(int slot, Team team, Vec3 position, int kind) {
        EntityInstanceData& body = Entities[slot];
        body._id = slot;
        body._prototyp = kind;
        body._team = team;
        body._state = EntityState::Idle;
        body._position = position;
        body._scale = Vec3(1);
        body._isVisible = true;
        return body;
    }

    void DescribeFrame() {
        Frame.Entities = Entities;
        Frame.EntityValues = Stats;
        Frame.Buckets = Buckets;
        Frame.EntityConfigurationDatas = {&EnemyKind, 1};
        Frame.HitSphereDatas = Spheres;
        Frame.PlayerAndBossesHitSpheres = _robotSpheres;
        Frame.Weapons = {&Weapon, 1};
        Frame.ParticleConfigurationDatas = {&Shot, 1};
        Frame.MapHeights = _heights;
        Frame.MapNormals = _normals;
        Frame.Width = Frame.Height = Side;
        Frame.MaxHeight = 2;
        Frame.MaximumEntities = Slots;
        Frame.NumberOfBosses = 1;
        Frame.PoisonInterval = 1;
        // The clock starts at 10, so a `KillTime` of 10.1 ends a particle after a tenth of a
        // second.
        Frame.Time = 10;
        Frame.DeltaTime = FrameSeconds;
        Frame.VisibleWindow = {-5, Side + 5, -5, Side + 5, -5, Side + 5};

        const Vec3 eye(20, 25, 0);
        const Vec3 centre(20, 0, 20);
        Frame.CameraForward = Normalized(centre - eye);
        Frame.ToViewpointMatrix = glm::perspectiveLH(0.7f, 1.f, 0.3f, 200.f) * glm::lookAtLH(eye, centre, Axis::Up);
    }

    JobSystem _jobs;
    std::array<HitSphereData, 30> _robotSpheres;
    // The parentheses matter: braces would make a list of the single value 1600 instead of 1600
    // heights of zero.
    std::vector<float> _heights = std::vector<float>(size_t{Side} * Side);
    std::vector<Vec3> _normals{size_t{Side} * Side, Axis::Up};
    ScreenBodies _bodies{Frame};
    // Optional because it can be built only in the constructor's body, once `Pool` has its slots.
    std::optional<ParticleJob> _job;
    int _enemies = 0;
};

} // namespace halvorn
