#pragma once

#include "data/InlineAssets.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/CharacterEnums.h"
#include "data/enums/EntityEnums.h"
#include "data/enums/EntityValueDataType.h"

namespace halvorn {

/// One test in a condition list of an action: a kind and its threshold.
class ActionConditionConfiguration : public Asset {
public:
    ActionConditionType Type() const { return _type; }
    void SetType(ActionConditionType type) { _type = type; }
    /// The threshold, or for some kinds the number of an enumerator.
    float Value() const { return _value; }
    /// The condition that stands in for this one when the action is upgraded; may be null.
    ActionConditionConfiguration* UpgradedCondition() const { return _upgradedCondition; }

    /// The value read as an enumerator.
    halvorn::EntityState EntityState() const;
    halvorn::EquipmentType EquipmentType() const;
    halvorn::EntityValueDataType EntityValueDataType() const;

    void Describe(Fields& fields) override;

private:
    void DescribeValue(Fields& fields, std::string_view key);

    ActionConditionType _type = ActionConditionType::Always;
    float _value = 1.0f;
    ActionConditionConfiguration* _upgradedCondition = nullptr;

    InlineAssets _inlineAssets{*this};
};

} // namespace halvorn
