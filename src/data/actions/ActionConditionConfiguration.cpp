/*
 * Reads one condition of an action, whose single number is a threshold or an enumerator depending
 * on the condition's type. The type therefore has to be read before the value, and the accessors
 * cast the number back to the enumeration that the caller expects.
 */
#include "data/actions/ActionConditionConfiguration.h"

#include "data/FieldForms.h"

namespace halvorn {

EntityState ActionConditionConfiguration::EntityState() const {
    // The namespace is spelled out because inside the class the method's own name hides the
    // enumeration.
    return static_cast<halvorn::EntityState>(ToInt(_value));
}

EquipmentType ActionConditionConfiguration::EquipmentType() const {
    return static_cast<halvorn::EquipmentType>(ToInt(_value));
}

EntityValueDataType ActionConditionConfiguration::EntityValueDataType() const {
    return static_cast<halvorn::EntityValueDataType>(ToInt(_value));
}

void ActionConditionConfiguration::Describe(Fields& fields) {
    FIELD(_type);
    DescribeValue(fields, "value");
    DescribeWith(fields, "upgradedCondition", [&](JsonValue& json) { _inlineAssets.Read(json, _upgradedCondition); });

    // The usual upgrade is the same test with another value.
    if (fields.Has("upgraded") && !_upgradedCondition) {
        // A full upgradedCondition takes precedence over this short form. The type is copied
        // before the value is read, as DescribeValue chooses the format by it.
        _upgradedCondition = &_inlineAssets.Add<ActionConditionConfiguration>("upgraded");
        _upgradedCondition->_type = _type;
        _upgradedCondition->DescribeValue(fields, "upgraded");
    }
}

void ActionConditionConfiguration::DescribeValue(Fields& fields, std::string_view key) {
    using enum ActionConditionType;
    switch (_type) {
    case ValueData_Changed:
    case ValueData_Increased:
    case ValueData_Decreased: DescribeAs<halvorn::EntityValueDataType>(fields, key, _value).Required(); break;
    case UseActiveAction_OfType: DescribeAs<halvorn::EquipmentType>(fields, key, _value).Required(); break;
    case EntityStateChangedTo: DescribeAs<halvorn::EntityState>(fields, key, _value).Required(); break;
    // Other types take a plain number that may be left out and then stays 1, while the enumerator
    // kinds above must be given.
    default: fields(key, _value);
    }
}

} // namespace halvorn
