/*
 * Keeps the values in a list and turns names into indices, which stay good because entries are
 * appended and never removed. A name declared twice resolves to the first.
 */
#include "engine/animation/AnimatorParameters.h"

#include "engine/models/LineReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {

int AnimatorParameters::Find(std::string_view name) const {
    const auto found = std::ranges::find(_entries, name, &Entry::Name);
    return found == _entries.end() ? -1 : static_cast<int>(found - _entries.begin());
}

int AnimatorParameters::Require(std::string_view name) const {
    const int index = Find(name);
    if (index < 0) {
        throw LineError(fmt::format("there is no parameter \"{}\"", name));
    }
    return index;
}

float AnimatorParameters::Get(std::string_view name) const {
    const int index = Find(name);
    return index < 0 ? 0 : (*this)[index];
}

void AnimatorParameters::Set(std::string_view name, float value) {
    if (const int index = Find(name); index >= 0) {
        _entries[index].Value = value;
    }
}

void AnimatorParameters::ConsumeTriggers() {
    for (Entry& entry : _entries) {
        // The flag is cleared first, whatever the kind; a used Bool then keeps its value while a
        // Trigger drops to 0.
        if (std::exchange(entry.WasUsed, false) && entry.Type == Kind::Trigger) {
            entry.Value = 0;
        }
    }
}

} // namespace halvorn
