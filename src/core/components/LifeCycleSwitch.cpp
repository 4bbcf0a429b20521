/*
 * Turns each point of the component's life into one switch of the targets listed for it, in the
 * direction fixed at construction.
 */
#include "core/components/LifeCycleSwitch.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void LifeCycleSwitch::Lists::DescribeAs(Fields& fields, std::string_view verb) {
    // In the order of Point, because Switch finds the targets by the enum's index.
    constexpr std::array<std::string_view, PointCount> PointNames{"Awake", "Start", "Enable", "Disable", "Destroy"};
    for (size_t i = 0; i < PointCount; ++i) {
        fields(fmt::format("{}On{}", verb, PointNames[i]), ByPoint[i].Objects);
        fields(fmt::format("{}BehaviourOn{}", verb, PointNames[i]), ByPoint[i].Behaviours);
    }
}

void LifeCycleSwitch::Switch(Point point) {
    const Targets& targets = _lists.ByPoint[ToIndex(point)];
    SetObjectsActive(Owner(), targets.Objects, _switchesOn);
    SetComponentsEnabled(Owner(), targets.Behaviours, _switchesOn);
}

} // namespace halvorn
