#pragma once

#include "control/AbstractInputController.h"
#include "data/enums/ActionEnums.h"
#include "engine/routines/Routine.h"
#include "players/HeldParticle.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

class ActionConfiguration;
class BossBehaviorConfiguration;

/// A boss's hands on its robot, worked by the tasks of its behaviour tree. It aims ahead of a moving target, and picks
/// the module action to use next, which it announces with a warning for a while before it may be triggered.
class BossInputController : public AbstractInputController {
public:
    static constexpr int NoTarget = -1;

    explicit BossInputController(const Settings& settings);

    /// Lists an action, by its slot, under each of its usages, unless the run has not reached its level.
    void AddAction(const ActionConfiguration& configuration, int index);
    /// Which list `SetNextAction` draws from.
    void SetActionUsageType(ActionUsageType usage) { _currentActionUsage = usage; }
    /// Chooses an action that has cooled down, unless one is chosen already.
    void SetNextAction();
    /// Whether an action is chosen and its warning has run out.
    bool IsActionReady() const;
    /// Presses the chosen action's button.
    void TriggerAction();
    /// The distance within which the chosen action works; negative for any.
    float CurrentActionRange() const { return _currentActionRange; }
    bool ActionRequiresFreeSight() const { return _actionRequiresFreeSight; }
    /// Empty while none is chosen.
    std::string ActionName() const;
    /// The length of the last warning, its end on the game clock (negative before the first), and the share left.
    float CurrentActionInterval() const { return _currentActionInterval; }
    float NextActiveActionTriggerTime() const { return _nextActiveActionTriggerTime; }
    float NextActiveActionNormalized() const;

    /// Aims at an entity slot or a player's, or at nothing.
    void SetAimTarget(int targetEntityId);
    int TargetEntityId() const { return _targetEntityId; }

    /// That of the level's map; null outside a level.
    const BossBehaviorConfiguration* BehaviorConfiguration() const { return _behaviorConfiguration; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    static constexpr int NoAction = -1;

    void Choose(int actionId);
    Routine ReplaceWarning(EquipmentType module);
    std::optional<Vec3> PredictAimPoint(int target) const;

    const BossBehaviorConfiguration* _behaviorConfiguration = nullptr;
    std::map<ActionUsageType, std::vector<int>> _actionIdsByUsageType;
    int _targetEntityId = NoTarget;
    int _currentActionId = NoAction;
    ActionUsageType _currentActionUsage = ActionUsageType::Approach;
    float _currentActionInterval = -1;
    float _nextActiveActionTriggerTime = -1;
    float _currentActionRange = -1;
    bool _actionRequiresFreeSight = false;
    EquipmentType _currentActionEquipmentType = EquipmentType::Head;
    HeldParticle _warning;
};

} // namespace halvorn
