/*
 * Runs a boss's robot from its build to its death. Initialize puts the boss on the entity
 * manager's books and waits for the scene to be finalized, which switches on its steering and
 * hides it. After SetActive, UpdateComponent compares the boss's position with the visible window
 * and flips _isVisible, which drives the paired OnBecomeVisible and OnBecomeInvisible. The first
 * time a living boss comes into view, IntroduceBoss starts, and it sets the wave timer that
 * LateUpdateComponent polls.
 */
#include "players/BossController.h"

#include "control/BossInputController.h"
#include "core/audio/AudioData.h"
#include "core/audio/PlaylistManager.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Random.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"

namespace halvorn {
namespace {

/// Where a boss's voice comes from, above its feet.
constexpr Vec3 VoiceOffset{0, 2, 0};

} // namespace

// The material and both particle kinds are required because Initialize, SetupMeshRenderer and
// EmitAmbientParticles dereference them without a check.
void BossController::Settings::Describe(Fields& fields) {
    FIELD(AlphaLerp).Positive();
    FIELD(BossMaterialRuntime).Required();
    FIELD(BossParticle).Required();
    FIELD(BossParticle2).Required();
    FIELD(BossParticleSpawnDelay).Required().Positive();
    FIELD(BossParticleOffset);
    FIELD(BossParticleEmitRadius).Min(0);
    FIELD(BossIntruductionDelayInMilliseconds).Min(0);
}

void BossController::Wake() {
    AbstractPlayerController::Wake();
    _bossInputController = Owner().GetComponentInChildren<halvorn::BossInputController>();
    _behaviorTree = Owner().GetComponentInChildren<BehaviourTree>();
    _pathAgent = Owner().GetComponentInChildren<halvorn::PathAgent>();
    // Comes after the lookups, because SetDriven dereferences both components. The boss must not
    // think or walk before the scene is finalized.
    SetDriven(false);
}

void BossController::Initialize(halvorn::BossData& bossData) {
    // Shares ownership, so the build lives at least as long as this robot. The build must already
    // be held by a shared pointer, or this throws.
    _bossData = bossData.shared_from_this();
    const CharacterModuleConfiguration* legs = bossData.Equipment(EquipmentType::Legs).Configuration();
    // Checked before anything is registered or subscribed, so a build without legs leaves no trace
    // in the managers.
    if (!legs)
        throw std::runtime_error(fmt::format("Missing legs on boss! {}", bossData.Index()));
    // Outside a level the boss is shown at once. In a level it starts as not visible, and
    // UpdateComponent brings it into view.
    _isVisible = !_isInLevel;
    InitializeBody(*legs);
    if (!_isInLevel)
        return;

    EntityManager::Instance()->AddBossValueData(bossData);
    for (ParticleConfiguration* kind : {_settings.BossParticle, _settings.BossParticle2})
        ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
    // Subscribed only in a level; the handler removes itself again after its first call.
    LoadingManager::Instance()->OnGameSceneFinalization.Subscribe(this,
                                                                  &BossController::HandleOnGameSceneFinalizationEvent);
}

// The copy takes its shader settings from BossMaterialRuntime and only the two maps from the
// material that the renderer had. A map that the renderer lacks leaves the copy's own in place.
void BossController::SetupMeshRenderer() {
    for (SkinnedMeshRenderer* renderer : Owner().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        auto material = _settings.BossMaterialRuntime->Copy();
        for (const ShaderProperty map : {"_AlbedoMap", "_MaskMap"})
            if (auto texture = renderer->SharedMaterial()->GetTexture(map))
                material->SetTexture(map, std::move(texture));
        // The fade must reach the material that is drawn.
        if (renderer->SharedMaterial() == _runtimeMaterial.get())
            _runtimeMaterial = material;
        // Comes last, since the old material is read for its maps and compared with
        // _runtimeMaterial above. The pointer is moved from here and must not be used afterwards.
        renderer->SetMaterial(std::move(material));
    }
}

void BossController::HandleOnGameSceneFinalizationEvent() {
    LoadingManager::Instance()->OnGameSceneFinalization.Unsubscribe(this);
    SetDriven(true);
    // Brings the renderers in line with _isVisible, which Initialize set to false. UpdateComponent
    // acts only on a change, so without this the boss would be drawn before its entrance.
    SetRenderersEnabled(false);
}

void BossController::OnModuleActionAdded(ActionConfiguration& action, int actionSlot) {
    // Relies on Wake having found the input controller, so actions can be added only after that.
    _bossInputController->AddAction(action, actionSlot);
}

void BossController::SetActive() {
    // The introduction brings the first wave.
    _nextEnemySpawnTime = Infinity;
    PlaylistManager::Instance()->StartBoss();
    _isActive = true;
}

// Stops the steering but leaves _isActive set, so the remains are still shown and hidden as they
// cross the edge of the view.
void BossController::Kill() {
    AbstractPlayerController::Kill();
    SetDriven(false);
}

void BossController::SetDriven(bool isDriven) {
    _pathAgent->SetEnabled(isDriven);
    _behaviorTree->SetEnabled(isDriven);
}

void BossController::SetRenderersEnabled(bool isEnabled) {
    // The boss may cross the edge of the view in any frame, which must not cost memory.
    Owner().ForEachComponentInChildren<SkinnedMeshRenderer>(
        [isEnabled](SkinnedMeshRenderer& renderer) { renderer.SetEnabled(isEnabled); });
}

// Visibility is an edge, not a level: with _isVisible false and the position inside the window,
// the flag flips and OnBecomeVisible runs once; in the next frame both sides agree and nothing
// happens. Before SetActive the flag keeps the value from Initialize.
void BossController::UpdateComponent() {
    if (_isActive && _isVisible != EntityManager::Instance()->IsInsideVisibleWindow(Position())) {
        _isVisible = !_isVisible;
        if (_isVisible)
            OnBecomeVisible();
        else
            OnBecomeInvisible();
    }
    // The base update is skipped while the boss is out of view, and resumes in the same frame in
    // which it comes back.
    if (_isVisible)
        AbstractPlayerController::UpdateComponent();
}

void BossController::OnBecomeVisible() {
    SetRenderersEnabled(true);
    Animator()->SetEnabled(true);
    AddShadow();
    // A dead boss is drawn with its shadow, but gets no health bar and no introduction.
    if (_isDead)
        return;
    const auto& kinds = ParticleManager::Instance()->Settings();
    AddHealthBarParticles(*kinds.HealthBarEnemyParticleConfiguration, *kinds.HealthBarEnemyLooseParticleConfiguration);
    // The exchange returns the old value, so the introduction starts on the first entrance alone,
    // however often the boss leaves and returns.
    if (!std::exchange(_wasIntroduced, true))
        StartRoutine(this, IntroduceBoss());
}

// Undoes each step of OnBecomeVisible. The health bar and shadow are given up here and made anew
// on the next entrance.
void BossController::OnBecomeInvisible() {
    SetRenderersEnabled(false);
    Animator()->SetEnabled(false);
    DeleteHealthBarParticles();
    RemoveShadow();
}

Routine BossController::IntroduceBoss() {
    // The cast comes before the division so that fractions survive: 1500 gives 1.5 seconds, where
    // whole numbers would give 1.
    co_await Delay(static_cast<float>(_settings.BossIntruductionDelayInMilliseconds) / 1000);
    const CharacterModuleConfiguration* head = _bossData->Equipment(EquipmentType::Head).Configuration();
    // A boss without a head, or with a head that has no voice, is introduced silently.
    if (head && head->Voice())
        head->Voice()->PlaySound3DAtVector3AndForget(Position() + VoiceOffset);
    CreateAttached(*ParticleManager::Instance()->Settings().BossHighlight, 0);
    // Replaces the Infinity from SetActive with the present time, so the next LateUpdateComponent
    // calls the first wave.
    _nextEnemySpawnTime = UpdateManager::Time();
}

void BossController::LateUpdateComponent() {
    AbstractPlayerController::LateUpdateComponent();
    const float now = UpdateManager::Time();
    // The next time counts from now and not from the time that was due. Due at 10, noticed at 10.3
    // and with a delay of 2, the next burst comes at 12.3; a long frame thus causes one burst and
    // no backlog.
    if (now >= _nextSpawnTime) {
        _nextSpawnTime = now + _settings.BossParticleSpawnDelay.GetRandomValueInRange();
        EmitAmbientParticles();
    }
    // While the time is Infinity this is never true, which holds the waves back between SetActive
    // and the end of the introduction's delay.
    if (now >= _nextEnemySpawnTime) {
        _nextEnemySpawnTime =
            now + LevelManager::CurrentMap()->Spawns().BossWaveSpawnInterval().GetRandomValueInRange();
        EntityManager::Instance()->BossSpawnWave();
    }
}

void BossController::EmitAmbientParticles() {
    ParticleManager& particles = *ParticleManager::Instance();
    // The offset grows with the boss's height scale: (0, 1, 0) at scale 2 puts the centre 2 above
    // its position. The emit radius is not scaled.
    const Vec3 centre = Position() + _settings.BossParticleOffset * Owner().LocalScale().y;
    // Each kind is tested by itself. One without room for low priority particles is skipped until
    // the next burst, while the other may still appear.
    for (const ParticleConfiguration* kind : {_settings.BossParticle, _settings.BossParticle2})
        if (particles.IsFreeLowPriority(kind->RenderType()))
            particles.CreateParticle(*kind, Team::Enemy, EntityIndex(),
                                     centre + Random::InsideUnitSphere() * _settings.BossParticleEmitRadius, Axis::Up,
                                     -1, IntMin, -1, -1, -1);
}

} // namespace halvorn
