/*
 * Ties the ids that saves hold to configurations in the asset catalogue. `Initialize` looks up the
 * id, and `Adopt` keeps and prepares what was found. `Release` drops the pointer but not the id,
 * so an instance can be initialized again.
 */
#include "data/collectables/CollectableInstances.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"

namespace halvorn {
namespace {

template <typename Configuration>
Configuration* FindCollectable(const std::string& guid) {
    const AssetCatalog* catalog = AssetCatalog::Instance();
    return catalog ? catalog->FindByKey<Configuration>({Configuration::GuidField, guid}) : nullptr;
}

} // namespace

// Sets the pointer at once, but the configuration is prepared only in `Initialize`.
AbstractInstance::AbstractInstance(AbstractCollectableConfiguration* configuration)
    : _configGUID(configuration ? configuration->GUID() : ""), _config(configuration) {}

LocalizedText AbstractInstance::Name() const {
    return _config ? _config->Name() : LocalizedText{};
}

LocalizedText AbstractInstance::Description() const {
    return _config ? _config->Description() : LocalizedText{};
}

void AbstractInstance::Release() {
    // The pointer is cleared first, so a second call does nothing.
    if (auto* configuration = std::exchange(_config, nullptr))
        configuration->Release();
}

bool AbstractInstance::Adopt(AbstractCollectableConfiguration* found, std::string_view kind) {
    // Comes before the null check, so that an empty slot logs no error.
    if (IsZombieConfig())
        return true;
    if (!found) {
        Log::Error("{} with guid {} failed to initialize!", kind, _configGUID);
        return false;
    }
    _config = found;
    _config->InitializeAssetCatalog();
    return true;
}

bool CharacterModuleInstance::Initialize() {
    return Adopt(FindCollectable<CharacterModuleConfiguration>(GUID()), "CharacterModuleInstance");
}

bool ItemInstance::Initialize() {
    return Adopt(FindCollectable<ItemConfiguration>(GUID()), "ItemInstance");
}

void AbstractInstance::Describe(Fields& fields) {
    fields("_configGUID", _configGUID);
    fields("_isUpgraded", _isUpgraded);
    // The id may have changed, so the old pointer no longer counts and `Initialize` has to follow.
    if (fields.IsReading())
        _config = nullptr;
}

CharacterModuleType ModuleTypeOf(EquipmentType slot) {
    const bool isWeapon = slot == EquipmentType::LeftWeapon || slot == EquipmentType::RightWeapon;
    static_assert(ToIndex(EquipmentType::Drone) == ToIndex(CharacterModuleType::Drone),
                  "the others share their values");
    // The cast needs both enums to keep equal values for the other slots.
    return isWeapon ? CharacterModuleType::Weapon : static_cast<CharacterModuleType>(slot);
}

bool IsBodySlot(EquipmentType slot) {
    // Holds as long as the body types come first in `CharacterModuleType`.
    return ToIndex(ModuleTypeOf(slot)) < BodyModuleTypeCount;
}

} // namespace halvorn
