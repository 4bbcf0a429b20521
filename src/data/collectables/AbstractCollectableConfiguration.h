#pragma once

#include "data/ConfigurationAsset.h"
#include "data/enums/CharacterEnums.h"
#include "data/stats/ValueModifier.h"
#include "engine/text/LocalizedText.h"

#include <string>
#include <vector>

namespace halvorn {

class ActionConfiguration;
class Sprite;

/// What modules and items share: an id for saves, a card to show, and the modifiers and actions they grant.
class AbstractCollectableConfiguration : public ConfigurationAsset {
public:
    /// The label of the collectables that the showcase shows.
    static constexpr char EnabledLabel[] = "Enabled";
    /// For `AssetCatalog::FindByKey`.
    static constexpr char GuidField[] = "guid";

    /// The id that saves know it by, which must never change. Unless authored, it is the asset's name.
    const std::string& GUID() const { return _guid; }
    /// May be null.
    Sprite* Thumbnail() const { return _thumbnail; }
    /// Either text may be empty.
    const LocalizedText& Name() const { return _name; }
    const LocalizedText& Description() const { return _description; }
    halvorn::RarityType RarityType() const { return _rarityType; }
    /// Whether the showcase shows it.
    bool IsEnabled() const { return _isEnabled; }
    /// Whether shops, chests and bosses can draw it: only then does it carry the name of its rarity.
    bool IsInPools() const { return _isInPools; }
    const std::vector<ValueModifier>& Modifiers() const { return _modifiers; }
    /// No entry is null.
    const std::vector<ActionConfiguration*>& Actions() const { return _actions; }

    void Describe(Fields& fields) override;
    AssetKey Key() const override { return {GuidField, _guid}; }
    std::vector<std::string> Labels() const override;
    void VisitParts(PartVisitor& visit) override;

private:
    std::string _guid;
    Sprite* _thumbnail = nullptr;
    LocalizedText _name;
    LocalizedText _description;
    halvorn::RarityType _rarityType = halvorn::RarityType::Common;
    bool _isEnabled = false;
    bool _isInPools = true;
    std::vector<ValueModifier> _modifiers;
    std::vector<ActionConfiguration*> _actions;
};

} // namespace halvorn
