/*
 * Starts a whole game for each test that calls Enter and offers short ways to place targets, hand
 * out actions and let time pass. Enter has to come first, because the other helpers reach into the
 * running game through its singletons. Actions are looked up by name, added to an entity's slots,
 * and take effect in the frames that Fire, PressLegs and Wait step through. TearDown then compares
 * the error log with an empty list.
 */
#include "actions/ActionLevel.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/AssetCatalog.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerManager.h"

namespace halvorn {

using namespace Combatants;

namespace {

void RemoveEnemies() {
    for (int index = 0; index < Horde().MaximumEntities(); ++index)
        if (Record(index)._team == Team::Enemy && Record(index).IsAlive()) {
            // The actions go before the entity, so that one waiting for its owner's death has
            // nothing left to go off with.
            ActionManager::Instance()->ClearEntityActions(index);
            Horde().KillEntity(index);
        }
}

/// Whatever the level rolled, there is open floor around the player.
void OpenFloorAround(Vec3 position) {
    constexpr float Radius = 7;
    for (EntityBucket& bucket : Horde().Buckets())
        if (Distance(bucket.CenterPosition(), position) < Radius)
            bucket._bucketState = BucketWalkableType::Wanderable;
}

} // namespace

void ActionLevel::Enter(const std::string& assets, ApplicationOptions options) {
    // The comma is written only when there are entries, since JSON allows none before a closing
    // brace.
    options.Engine.ExtraContent.push_back({"t.json", R"({"asset": "ActionConfiguration", "assets": {
        "once": {"abstract": true, "untriggerResults": [{"type": "Action_DeleteSelf"}]})" +
                                                         (assets.empty() ? "" : "," + assets) + "}}"});
    Game.emplace(options);
    ASSERT_TRUE(Game->FinishLoading());
    LevelManager::Instance()->Select(0);
    LevelManager::Instance()->Victory();
    PlayerManager::SaveData().TutorialIndexIngame = IntMax;
    LevelManager::Instance()->Select(0);
    if (Dress)
        Dress(PlayerManager::Instance()->FirstPlayer());

    // Particles can only be registered during the load.
    Object listener;
    // The subscription has to be in place before EnterGame, which is the call that creates the
    // player.
    LoadingManager::Instance()->OnPlayerCreation.Subscribe(&listener, [] {
        for (ActionConfiguration* action : AssetCatalog::Instance()->All<ActionConfiguration>()) {
            action->InitializeAssetCatalog();
            Actions().RegisterActionConfiguration(*action);
        }
    });
    ASSERT_TRUE(Game->EnterGame());
    RemoveEnemies();
    OpenFloorAround(Robot().Position());
    Game->Step(3);
}

void ActionLevel::TearDown() {
    if (Game) {
        EXPECT_EQ(Game->Logged.Errors, std::vector<std::string>());
    }
}

ActionConfiguration& ActionLevel::Action(const std::string& name) {
    // "pay" becomes "t/pay", while "actions/legs/dash" is used as it is.
    return GetAsset<ActionConfiguration>(name.find('/') == std::string::npos ? "t/" + name : name);
}

PlayerController& ActionLevel::Robot(int slot) {
    return *PlayerManager::Instance()->FindPlayerRobot(slot);
}

int ActionLevel::Stacks(const std::string& action, int entityIndex) {
    return Actions().GetEntityStackSize(Actions().GetConfigIndex(Action(action)), entityIndex);
}

int ActionLevel::AddDummy(Vec3 offset, int kind) {
    const Vec3 position = Robot().Position() + offset;
    const int index = Horde().AddEntity(Horde().PositionToIndex(position), kind, Team::Enemy);
    // An exception, because the ASSERT macros of GoogleTest only work in functions that return
    // void.
    if (index < 0)
        throw std::runtime_error("no room for a dummy");
    EntityInstanceData& dummy = Record(index);
    dummy.SetState(EntityState::Idle);
    // AddEntity was given a bucket, so the exact place is written afterwards, to both positions
    // alike.
    dummy._position = dummy._previousPosition = position;
    dummy._freezeEndTime = FloatMax;
    dummy._canAttack = false;
    // Replaces the whole record, so edits to a dummy's stats must come after this call.
    Horde().EntityValues()[static_cast<size_t>(index)] = {.MaxHealth = ModBaseValue(1000)};
    return index;
}

std::vector<int> ActionLevel::Summons() {
    std::vector<int> summons;
    // The expiration time tells summons from the player, who is on the same team.
    for (int index = 0; index < Horde().MaximumEntities(); ++index)
        if (Record(index)._team == Team::Player && Record(index).IsAlive() && Record(index)._expirationTime > 0)
            summons.push_back(index);
    return summons;
}

void ActionLevel::Fire(const std::string& action, int entityIndex, bool isUpgraded) {
    if (IsRobot(entityIndex))
        Actions().AddPlayerAction(Action(action), entityIndex, EquipmentType::RightWeapon, isUpgraded);
    else
        Actions().AddEntityAction(Action(action), entityIndex, isUpgraded);
    Game->Step(2);
}

int ActionLevel::Equip(const std::string& action) {
    Actions().ClearEntityActions(Player());
    return Actions().AddPlayerAction(Action(action), Player(), EquipmentType::Legs, false);
}

void ActionLevel::PressLegs() {
    Game->Keyboard().Tap(Control::LeftShift);
    Game->Step(3);
}

void ActionLevel::Wait(float seconds) {
    // Rounded up, so that no less than the asked time passes.
    Game->Step(CeilToInt(seconds / static_cast<float>(TestApplication::FrameSeconds)));
}

} // namespace halvorn
