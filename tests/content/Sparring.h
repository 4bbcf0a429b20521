/*
 * Gives tests a robot among harmless, very sturdy enemies, and ways to compare its live stats with
 * freshly computed ones. Enter has to come first, because it records the start position to which
 * SurroundRobot returns. SurroundRobot then replaces all enemies and leaves their indices in a
 * shared list, and AlarmBoss drives the robot through the gate instead.
 */
#pragma once

#include "control/MovementController.h"
#include "data/stats/EntityValueData.h"
#include "engine/scene/SceneObject.h"
#include "levels/props/GateController.h"
#include "levels/props/PropsManager.h"
#include "support/FirstFight.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace halvorn {

/// A first fight in which the robot tries its equipment on enemies that neither strike nor die.
class Sparring : public FirstFight {
protected:
    static constexpr float DummyHealth = 1e5f;

    // Lists the stats in the order of Members, so two results can be compared place by place. A
    // member without a Float is read through ModBase, and the factor 1.0f turns it into a float.
    static std::vector<float> Numbers(const EntityValueData& stats) {
        std::vector<float> numbers;
        for (const StatMember& member : EntityValueData::Members())
            numbers.push_back(member.Float ? (stats.*member.Float).Value() : 1.0f * (stats.*member.ModBase));
        return numbers;
    }

    // Lists of unequal length differ as well; otherwise a gap of 0.001 in one place is enough.
    static bool Differ(const std::vector<float>& a, const std::vector<float>& b) {
        return !std::ranges::equal(a, b, [](float x, float y) { return std::abs(x - y) < 1e-3f; });
    }

    static bool HasStatsOf(const Loadout& loadout, std::span<const ItemInstance> items = {}) {
        const auto stats = EntityValueData::CreateEntityValueData(loadout, items, true, Build().StartCharacterType);
        return !Differ(Numbers(Robot().EntityValueData()), Numbers(stats));
    }

    void Enter() {
        ASSERT_TRUE(Game.EnterGame());
        Start = Robot().Position();
    }

    /// Nothing when there is no room near the robot.
    static std::optional<int> AddDummy() {
        const int index = Horde().AddSummon(Robot().EntityIndex(), Team::Enemy, -1, 0, false);
        if (index < 0)
            return std::nullopt;
        // The added health keeps a dummy standing through a long test.
        Horde().AddEntityValue(index, EntityValueDataType::General_MaxHealth, DummyHealth, 0);
        Horde().Entities()[index]._canAttack = false;
        return index;
    }

    /// Puts the robot back at the start, among new dummies and facing the nearest.
    void SurroundRobot() {
        constexpr int DummyCount = 16;
        constexpr int SettlingFrames = 10;
        KillEnemies();
        Robot().MovementController()->Teleport(Start);
        Game.Step(2);
        Dummies.clear();
        // A dummy that finds no room is skipped, so there may be fewer than 16, but none at all
        // fails the test.
        for (int count = 0; count < DummyCount; ++count)
            if (const std::optional<int> index = AddDummy())
                Dummies.push_back(*index);
        ASSERT_FALSE(Dummies.empty());
        Game.Step(SettlingFrames);
        const auto isEmerging = [](int index) { return Horde().Entities()[index]._state == EntityState::Spawning; };
        // Waits until no dummy is still emerging, and only then measures which is nearest.
        ASSERT_TRUE(Game.StepUntil([&] { return std::ranges::none_of(Dummies, isEmerging); }));
        const auto offsetOf = [](int index) { return Horde().Entities()[index]._position - Robot().Position(); };
        const int nearest = std::ranges::min(Dummies, {}, [&](int index) { return Length(offsetOf(index)); });
        Robot().Owner().SetRotation(Euler(0, Yaw(offsetOf(nearest)), 0));
    }

    /// Takes the robot through the gate, and leaves it unable to dodge.
    void AlarmBoss() {
        const auto wings = PropsManager::Instance()->Owner().GetComponentsInChildren<GateController>();
        const Vec3 inwards = -(*std::ranges::find_if(wings, &GateController::IsMain))->Center().Forward();
        // The depths are measured inwards from the gate, so the robot is put 2 units outside and
        // then 7 units inside. Each place gets up to 150 frames, 300 in all, and its health is
        // refilled before each one.
        for (const float depth : {-2.0f, 7.0f}) {
            Robot().MovementController()->Teleport(GateController::Position() + inwards * depth);
            for (int frame = 0; frame < 150 && !Horde().IsBossAlarmed(); ++frame) {
                Self()._normalizedHealth = 1;
                Game.Step();
            }
        }
        ASSERT_TRUE(Horde().IsBossAlarmed());
        Horde().AddEntityValue(Robot().EntityIndex(), EntityValueDataType::General_DodgeChance, 0, -1);
    }

    Vec3 Start{0};
    std::vector<int> Dummies;
};

} // namespace halvorn
