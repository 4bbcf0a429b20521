#pragma once

#include "core/Constants.h"
#include "data/actions/ActionConditionConfiguration.h"
#include "data/actions/ActionResultConfiguration.h"
#include "engine/text/LocalizedText.h"

namespace halvorn {

class Sprite;

/// The conditions of one phase of an action, all of which must hold. Unused slots are null.
using ActionConditions = std::array<ActionConditionConfiguration*, Constants::MaximumNumberOfActionConditions>;
using ActionResults = std::vector<ActionResultConfigurationDelayWrapper>;

/// An ability, item effect, buff, enemy behaviour or impact effect. It triggers, then ticks until it untriggers; each
/// of these phases has its conditions and its results. A fourth list of conditions adds charges.
class ActionConfiguration : public ConfigurationAsset {
public:
    ActionOriginType Origin() const { return _origin; }
    ActionType Type() const { return _type; }
    /// Either text may be empty.
    const LocalizedText& Name() const { return _name; }
    const LocalizedText& Description() const { return _description; }
    /// May be null.
    Sprite* Icon() const { return _icon; }
    int Priority() const { return _priority; }
    /// What the action adds to the price of its module or item.
    int Costs() const { return _costs; }
    /// Whether the overlay shows the running time.
    bool ShowActionDuration() const { return _showActionDuration; }
    bool ShowAlwaysActive() const { return _showAlwaysActive; }
    bool IsAimable() const { return _isAimable; }
    bool ShowAimMarkerGround() const { return _showAimMarkerGround; }

    /// When a boss uses the action; the next three narrow that down.
    halvorn::ActionUsageType ActionUsageType() const { return _actionUsageType; }
    float MinimumTargetDistance() const { return _minimumTargetDistance; }
    bool RequireFreeSight() const { return _requireFreeSight; }
    int MinimumLevel() const { return _minimumLevel; }

    int MaxCharges() const { return _maxCharges; }
    int StartCharges() const { return _startCharges; }
    bool DestroyOnZeroCharges() const { return _destroyOnZeroCharges; }
    const ActionConditions& ChargeConditions() const { return _chargeConditions; }
    /// The charges added each time the charge conditions hold.
    int ChargeAmount() const { return _chargeAmount; }
    int MaxStacks() const { return _maxStacks; }

    const ActionConditions& TriggerConditions() const { return _triggerConditions; }
    const ActionResults& TriggerResults() const { return _triggerResults; }
    const ActionConditions& TickConditions() const { return _tickConditions; }
    const ActionResults& TickResults() const { return _tickResults; }
    const ActionConditions& UntriggerConditions() const { return _untriggerConditions; }
    const ActionResults& UntriggerResults() const { return _untriggerResults; }

    /// Whether triggering raises a horde or revives an enemy, and how many seconds these live at most.
    bool IsSummon() const { return _isSummon; }
    float MaxSummonLifeTime() const { return _maxSummonLifeTime; }
    /// Seconds, taken from the trigger conditions; −1 for none.
    float Cooldown() const { return _cooldown; }
    float CooldownUpgraded() const { return _cooldownUpgraded; }
    /// Seconds, taken from the untrigger conditions; −1 for none.
    float Duration() const { return _duration; }

    bool IsChargeable() const { return _maxCharges > 0; }
    bool IsStackable() const { return _maxStacks > 0; }
    /// Whether a button triggers the action.
    bool IsActiveInputAction() const;
    /// The trigger, tick and untrigger results in one list, for set-up.
    std::vector<const ActionResultConfigurationDelayWrapper*> AllResults() const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
    void VisitParts(PartVisitor& visit) override;

private:
    void DescribePresentation(Fields& fields);
    void DescribeConditions(Fields& fields, std::string_view key, ActionConditions& conditions);
    void DescribeResults(Fields& fields, std::string_view key, ActionResults& results);
    void DeriveSummoning();
    void DeriveCooldown();
    void DeriveDuration();

    ActionOriginType _origin = ActionOriginType::Undefined;
    ActionType _type = ActionType::Undefined;
    LocalizedText _name;
    LocalizedText _description;
    Sprite* _icon = nullptr;
    int _priority = 0;
    int _costs = 10;
    bool _showActionDuration = false;
    bool _showAlwaysActive = false;
    bool _isAimable = false;
    bool _showAimMarkerGround = false;

    halvorn::ActionUsageType _actionUsageType = halvorn::ActionUsageType::Attack;
    float _minimumTargetDistance = -1.0f;
    bool _requireFreeSight = false;
    int _minimumLevel = 0;

    int _maxCharges = 0;
    int _startCharges = 0;
    bool _destroyOnZeroCharges = false;
    ActionConditions _chargeConditions{};
    int _chargeAmount = 0;
    int _maxStacks = 0;

    ActionConditions _triggerConditions{};
    ActionResults _triggerResults;
    ActionConditions _tickConditions{};
    ActionResults _tickResults;
    ActionConditions _untriggerConditions{};
    ActionResults _untriggerResults;

    bool _isSummon = false;
    float _maxSummonLifeTime = 0.0f;
    float _cooldown = -1.0f;
    float _cooldownUpgraded = 0.0f;
    float _duration = -1.0f;

    InlineAssets _inlineAssets{*this};
};

/// What the action jobs need of an `ActionConfiguration`, which explains the fields.
struct ActionConfigurationData {
    ActionConfigurationData() = default;
    explicit ActionConfigurationData(const ActionConfiguration& configuration);

    bool IsChargeable() const { return MaxCharges > 0; }
    bool IsStackable() const { return MaxStacks > 0; }

    ActionOriginType Origin = ActionOriginType::Undefined;
    ActionType Type = ActionType::Undefined;
    int MaxCharges = 0;
    int ChargeAmount = 0;
    int MaxStacks = 0;
    bool IsSummon = false;
    float Cooldown = 0.0f;
    float CooldownUpgraded = 0.0f;
    float Duration = 0.0f;
};

} // namespace halvorn
