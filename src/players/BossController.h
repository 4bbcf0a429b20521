#pragma once

#include "core/utils/FloatRange.h"
#include "players/AbstractPlayerController.h"
#include "players/BossData.h"

namespace halvorn {

class BehaviourTree;
class BossInputController;
class PathAgent;

/// A boss's robot. It is drawn only once its gate has woken it and while it is in view; then it introduces itself,
/// smoulders, and calls in waves of enemies.
class BossController final : public AbstractPlayerController {
public:
    struct Settings {
        float AlphaLerp = 5;
        /// What each renderer's own material is copied from.
        const Material* BossMaterialRuntime = nullptr;
        /// The two kinds that rise from the boss.
        ParticleConfiguration* BossParticle = nullptr;
        ParticleConfiguration* BossParticle2 = nullptr;
        FloatRange BossParticleSpawnDelay;
        /// Before the boss's scale.
        Vec3 BossParticleOffset{0, 1, 0};
        float BossParticleEmitRadius = 0.5f;
        int BossIntruductionDelayInMilliseconds = 1000;

        void Describe(Fields& fields);
    };

    explicit BossController(const Settings& settings)
        : AbstractPlayerController(settings.AlphaLerp), _settings(settings) {}

    /// Throws when the build has no legs.
    void Initialize(halvorn::BossData& bossData);
    /// Once the robot is built: gives each of its renderers a boss material of its own.
    void SetupMeshRenderer();
    /// The gate's alarm: the boss joins the fight, and its music starts.
    void SetActive();
    void Kill() override;

    halvorn::BossData& BossData() const { return *_bossData; }
    halvorn::AbstractPlayerData& AbstractPlayerData() const override { return *_bossData; }
    bool IsPlayer() const override { return false; }
    /// Whether it has joined the fight.
    bool WasVisible() const { return _isActive; }
    halvorn::BossInputController* BossInputController() const { return _bossInputController; }
    BehaviourTree* BehaviorTree() const { return _behaviorTree; }
    halvorn::PathAgent* PathAgent() const { return _pathAgent; }

private:
    void Wake() override;
    void UpdateComponent() override;
    void LateUpdateComponent() override;
    void HandleOnGameSceneFinalizationEvent() override;
    void OnModuleActionAdded(ActionConfiguration& action, int actionSlot) override;

    void OnBecomeVisible();
    void OnBecomeInvisible();
    Routine IntroduceBoss();
    /// Switches the behaviour tree and the path agent.
    void SetDriven(bool isDriven);
    void SetRenderersEnabled(bool isEnabled);
    void EmitAmbientParticles();

    const Settings& _settings;
    std::shared_ptr<halvorn::BossData> _bossData;
    halvorn::BossInputController* _bossInputController = nullptr;
    BehaviourTree* _behaviorTree = nullptr;
    halvorn::PathAgent* _pathAgent = nullptr;
    bool _wasIntroduced = false;
    /// By the game clock.
    float _nextSpawnTime = 1;
    float _nextEnemySpawnTime = 1;
};

} // namespace halvorn
