/*
 * Builds a single stat change from code or from authored fields and keeps it in one of two forms,
 * with _valueType telling which one counts. The constructors take that type from the overload
 * chosen, while Describe derives it from the stat.
 */
#include "data/stats/ValueModifier.h"

#include "engine/assets/Fields.h"

#include <algorithm>

namespace halvorn {

bool ValueModifier::IsFloatStat(EntityValueDataType stat) {
    return std::ranges::find(FloatEntityValueTypes, stat) != FloatEntityValueTypes.end();
}

ValueModifier::ValueModifier(EntityValueDataType targetType, const halvorn::ModBaseValue& change)
    : _entityTargetType(targetType), _modBaseValue(change), _floatValue(FloatValue::minus) {}

ValueModifier::ValueModifier(EntityValueDataType targetType, const halvorn::FloatValue& change)
    : _entityTargetType(targetType), _valueType(ValueType::Float), _modBaseValue(ModBaseValue::minus),
      _floatValue(change) {}

float ValueModifier::Value() const {
    return _valueType == ValueType::Float ? _floatValue.Value() : _modBaseValue.Value();
}

void ValueModifier::UpdateValueType() {
    _valueType = IsFloatStat(_entityTargetType) ? ValueType::Float : ValueType::ModBase;
}

void ValueModifier::Describe(Fields& fields) {
    fields("stat", _entityTargetType).Required();
    // Has to come after the stat is read and before the branch, which decides what fields are
    // expected.
    UpdateValueType();
    if (_valueType == ValueType::Float) {
        float value = 0.0f;
        if (!fields("value", value).IsGiven())
            fields.Fail("value", fmt::format("is required, as {} is a plain number", EnumName(_entityTargetType)));
        _floatValue = halvorn::FloatValue(value);
        return;
    }
    // Exactly one part must be given: the two Has results are equal both when neither is there and
    // when both are, and either case fails.
    _modBaseValue.Describe(fields);
    // With both parts set there is no telling whether the change helps, which upgrades and prices need to know.
    if (fields.Has("base") == fields.Has("modifier"))
        fields.Fail("stat", fmt::format("{} takes either \"base\" or \"modifier\"", EnumName(_entityTargetType)));
}

} // namespace halvorn
