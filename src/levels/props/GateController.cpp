/*
 * Runs a gate of two wings that lets players into the boss area and shuts behind them. The main
 * wing acts for both: while the scene is prepared it finds its partner and blocks the cells
 * between them, and opening frees these cells. It then watches for a player who has gone far
 * enough through, and RaiseAlarm closes the way again and starts the fight. The cells are gathered
 * once and used for each later change, so they must be known before the gate is first blocked.
 */
#include "levels/props/GateController.h"

#include <algorithm>

#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "data/maps/BossAreaConfiguration.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/PropsManager.h"
#include "levels/run/LevelManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void GateController::Settings::Describe(Fields& fields) {
    AbstractInteractableController::Settings::Describe(fields);
    FIELD(CloseRange).Min(0);
    FIELD(ClosingAnimation);
    FIELD(BlockPosition).Required();
}

GateController::GateController(const Settings& settings)
    : AbstractInteractableController(settings), _settings(settings) {}

// Without a PropsManager this is the origin.
Vec3 GateController::Position() {
    PropsManager* props = PropsManager::Instance();
    return props ? props->Shared().GatePosition : Vec3(0);
}

// A missing marker falls back to the wing's own position.
Vec3 GateController::BlockPosition() const {
    const SceneObject* marker = Owner().Find(_settings.BlockPosition);
    return (marker ? *marker : Owner()).Position();
}

void GateController::Wake() {
    AbstractInteractableController::Wake();
    // Only one wing subscribes, so that the gate is prepared once and not once per wing.
    if (IsMain()) {
        LoadingManager::Instance()->OnGameScenePreparation.Subscribe(this,
                                                                     &GateController::HandleOnGameScenePreparation);
    }
    if (&Center() != &Owner())
        PropsManager::Instance()->Shared().GatePosition = Center().Position();
}

void GateController::OnEnable() {
    // Unlike a chest, an open gate goes on running: it has to notice the players passing through.
    if (EntityManager::Instance()->IsBossAlarmed())
        SetEnabled(false);
}

void GateController::LateUpdate() {
    if (!IsMain()) {
        SetEnabled(false);
        return;
    }
    // The base class goes first, so that an opening it handles in this frame already counts in the
    // check below.
    AbstractInteractableController::LateUpdate();
    if (WasOpen() && IsAnyPlayerInside())
        RaiseAlarm();
}

void GateController::OnOpened() {
    UpdateWalkability(true);
    LevelManager::CurrentBossArea()->GateOpeningSound()->PlaySoundAndForget();
}

// The order matters: the line needs the partner's position, and it leaves out blocked cells, so it
// must be gathered before the gate blocks its own.
void GateController::HandleOnGameScenePreparation() {
    FindPartner();
    SetupGateLine();
    UpdateWalkability(false);
}

// Needs a common parent for both wings, with no other gate below it, as the last one found is
// kept.
void GateController::FindPartner() {
    for (GateController* wing : Owner().Parent()->GetComponentsInChildren<GateController>()) {
        if (wing != this)
            _partnerGate = wing;
    }
}

void GateController::SetupGateLine() {
    _bucketIndexes.clear();
    if (!_partnerGate) {
        Log::Error("{}: the gate has no second wing, so it blocks nothing", Owner().Name());
        return;
    }
    // The line may reach into the walls on both sides, and opening the gate must not open those.
    const NavigationGrid& grid = MapGenerator::Instance()->GridGraph();
    for (const IVec2 cell : grid.CellsOnLine(BlockPosition(), _partnerGate->BlockPosition())) {
        // If the line crosses cells 7 to 10 and walls block 7 and 10, only 8 and 9 are kept.
        if (!EntityManager::Instance()->Buckets()[grid.IndexOf(cell)].IsBlocked())
            _bucketIndexes.push_back(grid.IndexOf(cell));
    }
}

void GateController::UpdateWalkability(bool isWalkable) {
    EntityManager& entities = *EntityManager::Instance();
    entities.SetBucketWalkableStateOnLine(_bucketIndexes,
                                          isWalkable ? BucketWalkableType::Walkable : BucketWalkableType::Blocked);
    // Comes after the cells have changed, so that the surface is refreshed from their new state.
    // The hit spheres go the opposite way: active while the gate is shut.
    MapGenerator::Instance()->RefreshNavigationSurface();
    entities.SetHitSphereActiveEndOfFrame(Prototyp(), !isWalkable);
    if (_partnerGate)
        entities.SetHitSphereActiveEndOfFrame(_partnerGate->Prototyp(), !isWalkable);
}

bool GateController::IsAnyPlayerInside() const {
    return std::ranges::any_of(PlayerManager::Instance()->ActivePlayers(), [this](const PlayerData* player) {
        const PlayerController* robot = player->CurrentInstance();
        if (!robot)
            return false;
        const Vec3 offset = robot->Position() - Center().Position();
        // Inside means behind the center, against its forward direction, and farther off than
        // CloseRange. With a range of 3 and forward along z, a player at z = -4 counts, but not
        // one at -2, who might be caught in the gate, nor one at 4.
        return Dot(offset, Center().Forward()) < 0 && Length(offset) > _settings.CloseRange;
    });
}

// One player inside is enough; nobody waits for the others. Switching off at the end keeps
// LateUpdate from raising the alarm again in the next frame.
void GateController::RaiseAlarm() {
    Animation()->Play(_settings.ClosingAnimation);
    EntityManager::Instance()->StartBossCombat();
    for (const std::shared_ptr<BossData>& boss : PlayerManager::Instance()->Bosses()) {
        if (BossController* robot = boss->CurrentInstance())
            robot->SetActive();
    }
    UpdateWalkability(false);
    EntityManager::Instance()->ActivateBosses();
    LevelManager::CurrentBossArea()->GateClosingSound()->PlaySoundAndForget();
    SetEnabled(false);
}

} // namespace halvorn
