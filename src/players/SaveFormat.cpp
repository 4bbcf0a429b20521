/*
 * Maps the run's records to and from JSON. One list of keys serves both directions, so what is
 * written under a key is read back from the same one.
 */
#include "players/SaveFormat.h"

#include "levels/run/MapNode.h"
#include "players/BossData.h"

namespace halvorn {
namespace {

template <class Instance>
void TransferInstance(JsonValue& json, Instance& instance) {
    // The instance goes through copies of its values, and is rebuilt by its constructor when
    // reading; writing leaves it as it is.
    std::string guid = instance.GUID();
    bool isUpgraded = instance.IsUpgraded();
    Fields fields(json);
    fields("_configGUID", guid);
    fields("_isUpgraded", isUpgraded);
    if (json.IsReading())
        instance = Instance(std::move(guid), isUpgraded);
}

} // namespace

void Transfer(JsonValue& json, CharacterModuleInstance& module) {
    TransferInstance(json, module);
}

void Transfer(JsonValue& json, ItemInstance& item) {
    TransferInstance(json, item);
}

void Transfer(JsonValue& json, std::shared_ptr<BossData>& boss) {
    // Both directions need an object behind the pointer, so a null one becomes a boss with an
    // empty build, also when writing.
    if (!boss)
        boss = std::make_shared<BossData>(Loadout{}, ItemSlots{});
    Transfer(json, *boss);
}

void Transfer(JsonValue& json, MapNode& node) {
    Fields fields(json);
    fields("_nodeType", node.NodeType);
    fields("_bossDatas", node.BossDatas);
    fields("_theme", node.Theme);
    fields("_level", node.Level);
    fields("_index", node.Index);
    fields("_isBossDefeated", node.IsBossDefeated);
    fields("_isVisited", node.IsVisited);
    fields("_isSelected", node.IsSelected);
    fields("_wasEvent", node.WasEvent);
    fields("_upperLinks", node.UpperLinks);
    fields("_bossAreaIndex", node.BossAreaIndex);
}

void Transfer(JsonValue& json, MapNodes& level) {
    Fields fields(json);
    fields("Nodes", level.Nodes);
}

} // namespace halvorn
