#pragma once

#include "engine/assets/Fields.h"

#include <memory>

namespace halvorn {

// How the records that other folders define stand in the save file. The keys and their order must never change.

class BossData;
class CharacterModuleInstance;
class ItemInstance;
struct MapNode;
struct MapNodes;

void Transfer(JsonValue& json, CharacterModuleInstance& module);
void Transfer(JsonValue& json, ItemInstance& item);
void Transfer(JsonValue& json, std::shared_ptr<BossData>& boss);
void Transfer(JsonValue& json, MapNode& node);
void Transfer(JsonValue& json, MapNodes& level);

} // namespace halvorn
