#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

/// The named values that steer an animator. Flags and triggers are 0 or 1.
class AnimatorParameters {
public:
    enum class Kind { Float, Bool, Trigger };

    void Declare(std::string name, Kind kind) { _entries.push_back({std::move(name), kind}); }
    /// The index of a parameter, or -1.
    int Find(std::string_view name) const;
    /// The index of a parameter that content names; throws a LineError when there is none.
    int Require(std::string_view name) const;

    float operator[](int index) const { return _entries[static_cast<size_t>(index)].Value; }
    /// 0 for an unknown name.
    float Get(std::string_view name) const;
    /// Does nothing for an unknown name: not every controller listens to every parameter.
    void Set(std::string_view name, float value);

    /// Notes that a transition was taken on this parameter.
    void MarkUsed(int index) { _entries[static_cast<size_t>(index)].WasUsed = true; }
    /// Resets the triggers that were used. It comes after all layers have looked, so one trigger can move several.
    void ConsumeTriggers();

private:
    struct Entry {
        std::string Name;
        Kind Type = Kind::Float;
        float Value = 0;
        bool WasUsed = false;
    };

    std::vector<Entry> _entries;
};

} // namespace halvorn
