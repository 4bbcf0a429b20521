#include "engine/base/Handle.h"

#include "engine/base/Capacity.h"

#include <vector>

namespace halvorn {
namespace {

/// Objects alive at once: scene objects, components, subscriptions' owners and routines. Far more than the largest
/// fight has, so that a new peak of them never asks the heap for memory mid-fight.
constexpr size_t ObjectCapacity = 64 * 1024;

/// Generations only ever grow, so a handle from an earlier application in this process stays empty.
struct ObjectTable {
    struct Entry {
        Object* Occupant = nullptr;
        uint32_t Generation = 1;
    };

    ObjectTable() {
        Entries.reserve(ObjectCapacity);
        FreeSlots.reserve(ObjectCapacity);
    }

    /// A free slot for each entry but the first, which names nothing, so that freeing one never grows this list.
    void Grow() {
        NoteIfFull(Entries, HasPassedRoom, "The table of living objects");
        Entries.emplace_back();
        FreeSlots.reserve(Entries.capacity());
        FreeSlots.push_back(static_cast<uint32_t>(Entries.size() - 1));
    }

    std::vector<Entry> Entries{1};
    std::vector<uint32_t> FreeSlots;
    bool HasPassedRoom = false;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object* ObjectId::Find() const {
    const auto& entry = Table().Entries[Slot];
    return entry.Generation == Generation ? entry.Occupant : nullptr;
}

Object::Object() {
    auto& table = Table();
    if (table.FreeSlots.empty())
        table.Grow();
    const uint32_t slot = table.FreeSlots.back();
    table.FreeSlots.pop_back();
    table.Entries[slot].Occupant = this;
    _identity = {slot, table.Entries[slot].Generation};
}

Object::~Object() {
    ExpireHandles();
}

void Object::ExpireHandles() {
    if (!_identity.Find())
        return;
    auto& table = Table();
    table.Entries[_identity.Slot] = {nullptr, _identity.Generation + 1};
    table.FreeSlots.push_back(_identity.Slot);
}

size_t Object::LivingCount() {
    return Table().Entries.size() - 1 - Table().FreeSlots.size();
}

} // namespace halvorn
