#pragma once

#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/collectables/ItemConfiguration.h"

#include <string>

namespace halvorn {

/// One module or item that a robot owns or a shop offers, as saves know it: the id of its configuration and whether it
/// is upgraded. Instances are values; one without an id is an empty slot.
class AbstractInstance {
public:
    virtual ~AbstractInstance() = default;

    const std::string& GUID() const { return _configGUID; }
    /// Whether this is an empty slot.
    bool IsZombieConfig() const { return _configGUID.empty(); }
    bool IsUpgraded() const { return _isUpgraded; }
    /// Upgrades the module or item.
    void Update() { _isUpgraded = true; }

    /// The configuration; null for an empty slot, before `Initialize` and after `Release`.
    AbstractCollectableConfiguration* Collectable() const { return _config; }
    /// The configuration's texts; empty without one.
    LocalizedText Name() const;
    LocalizedText Description() const;

    /// Finds the configuration and prepares it for this scene. Logs an error and returns false for an unknown id; an
    /// empty slot succeeds.
    virtual bool Initialize() = 0;
    /// Lets go of the configuration.
    void Release();

    /// The form in which saves hold an instance.
    void Describe(Fields& fields);

protected:
    AbstractInstance() = default;
    AbstractInstance(std::string guid, bool isUpgraded) : _configGUID(std::move(guid)), _isUpgraded(isUpgraded) {}
    explicit AbstractInstance(AbstractCollectableConfiguration* configuration);
    AbstractInstance(const AbstractInstance&) = default;
    AbstractInstance(AbstractInstance&&) = default;
    AbstractInstance& operator=(const AbstractInstance&) = default;
    AbstractInstance& operator=(AbstractInstance&&) = default;

    /// Takes the outcome of looking up the id.
    bool Adopt(AbstractCollectableConfiguration* found, std::string_view kind);

private:
    std::string _configGUID;
    bool _isUpgraded = false;
    AbstractCollectableConfiguration* _config = nullptr;
};

class CharacterModuleInstance : public AbstractInstance {
public:
    /// An empty slot.
    CharacterModuleInstance() = default;
    explicit CharacterModuleInstance(std::string guid, bool isUpgraded = false)
        : AbstractInstance(std::move(guid), isUpgraded) {}
    /// Not upgraded; null gives an empty slot.
    explicit CharacterModuleInstance(CharacterModuleConfiguration* configuration) : AbstractInstance(configuration) {}

    CharacterModuleConfiguration* Configuration() const {
        return static_cast<CharacterModuleConfiguration*>(Collectable());
    }
    bool Initialize() override;
};

class ItemInstance : public AbstractInstance {
public:
    /// An empty slot.
    ItemInstance() = default;
    explicit ItemInstance(std::string guid, bool isUpgraded = false) : AbstractInstance(std::move(guid), isUpgraded) {}
    /// Not upgraded; null gives an empty slot.
    explicit ItemInstance(ItemConfiguration* configuration) : AbstractInstance(configuration) {}

    ItemConfiguration* Configuration() const { return static_cast<ItemConfiguration*>(Collectable()); }
    bool Initialize() override;
};

/// The modules of one robot, indexed by `EquipmentType`.
using Loadout = std::array<CharacterModuleInstance, EquipmentTypeCount>;

/// The kind of module that a slot takes.
CharacterModuleType ModuleTypeOf(EquipmentType slot);

/// Whether every robot has a module in this slot.
bool IsBodySlot(EquipmentType slot);

} // namespace halvorn
