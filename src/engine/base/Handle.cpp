#include "engine/base/Handle.h"

namespace halvorn {
namespace {

/// Generations only ever grow, so a handle from an earlier application in this process stays empty.
struct ObjectTable {
    struct Entry {
        Object* Occupant = nullptr;
        uint32_t Generation = 1;
    };

    std::vector<Entry> Entries{1};
    std::vector<uint32_t> FreeSlots;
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
    if (table.FreeSlots.empty()) {
        table.FreeSlots.push_back(static_cast<uint32_t>(table.Entries.size()));
        table.Entries.emplace_back();
    }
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
