#pragma once

#include "core/components/SceneReference.h"

#include <array>

namespace halvorn {

/// Switches listed objects and components, all on or all off, at five points of its own life.
class LifeCycleSwitch : public Component {
public:
    enum class Point { Awake, Start, Enable, Disable, Destroy };
    static constexpr size_t PointCount = 5;

    /// What is switched at one point; the objects first.
    struct Targets {
        std::vector<std::string> Objects;
        std::vector<ComponentReference> Behaviours;
    };

    struct Lists {
        std::array<Targets, PointCount> ByPoint;

        /// With the verb "activate" the keys are "activateOnAwake", "activateBehaviourOnAwake" and so on.
        void DescribeAs(Fields& fields, std::string_view verb);
    };

protected:
    LifeCycleSwitch(const Lists& lists, bool switchesOn)
        : Component(UpdateStage::Never, LateStage::Never), _lists(lists), _switchesOn(switchesOn) {}

    void Wake() override { Switch(Point::Awake); }
    void Start() override { Switch(Point::Start); }
    void OnEnable() override { Switch(Point::Enable); }
    void OnDisable() override { Switch(Point::Disable); }
    void OnDestroy() override { Switch(Point::Destroy); }

private:
    void Switch(Point point);

    const Lists& _lists;
    bool _switchesOn;
};

class ActivateOn final : public LifeCycleSwitch {
public:
    struct Settings : Lists {
        void Describe(Fields& fields) { DescribeAs(fields, "activate"); }
    };

    explicit ActivateOn(const Settings& settings) : LifeCycleSwitch(settings, true) {}
};

class DeactivateOn final : public LifeCycleSwitch {
public:
    struct Settings : Lists {
        void Describe(Fields& fields) { DescribeAs(fields, "deactivate"); }
    };

    explicit DeactivateOn(const Settings& settings) : LifeCycleSwitch(settings, false) {}
};

} // namespace halvorn
