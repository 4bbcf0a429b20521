#pragma once

#include "data/entities/WeaponConfigurationData.h"
#include "engine/base/Capacity.h"
#include "horde/HordeRecords.h"

#include <algorithm>
#include <span>
#include <vector>

namespace halvorn {

/// The weapons of a level. Shots and entities name one by its index here, and jobs read its snapshot at that index.
class WeaponRegistry {
public:
    /// Room for the weapons of the largest level, so that a weapon first used mid-fight asks the heap for nothing.
    WeaponRegistry() {
        _entries.reserve(Capacity);
        _snapshots.reserve(Capacity);
    }

    /// The index of the pair, which is appended when it is new. No job may be running.
    int Add(const WeaponConfiguration& weapon, float upgradeMultiplier) {
        const RegisteredWeapon entry{&weapon, upgradeMultiplier};
        const auto index = std::ranges::find(_entries, entry) - _entries.begin();
        if (index == std::ssize(_entries)) {
            NoteIfFull(_entries, _hasPassedRoom, "The list of a level's weapons");
            _entries.push_back(entry);
            _snapshots.emplace_back(weapon, upgradeMultiplier);
        }
        return static_cast<int>(index);
    }

    std::span<const RegisteredWeapon> Entries() const { return _entries; }
    std::span<const WeaponConfigurationData> Snapshots() const { return _snapshots; }
    /// Null for an index that names no weapon, such as -1.
    const WeaponConfigurationData* Find(int index) const {
        return index >= 0 && index < std::ssize(_snapshots) ? &_snapshots[index] : nullptr;
    }

private:
    /// Far more than every weapon of the content at each of its upgrade factors, which is all that a level registers.
    static constexpr size_t Capacity = 256;

    std::vector<RegisteredWeapon> _entries;
    std::vector<WeaponConfigurationData> _snapshots;
    bool _hasPassedRoom = false;
};

} // namespace halvorn
