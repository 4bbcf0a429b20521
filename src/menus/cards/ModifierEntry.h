#pragma once

#include "data/enums/EntityValueDataType.h"
#include "menus/stats/AttributeTooltipTrigger.h"

namespace halvorn {

class ValueModifier;

/// One line of a card: what a modifier adds or takes, coloured by whether that helps.
class ModifierEntry : public AttributeTooltipTrigger {
public:
    void Initialize(const ValueModifier& modifier, bool isUpgraded);

    /// The stat's full name. The tooltip explains this stat from then on.
    std::string GetTranslation(EntityValueDataType type);

private:
    LayoutPart<SceneObject> _iconPhysical{*this, "PhysicalIcon"};
    LayoutPart<SceneObject> _iconEnergy{*this, "EnergyIcon"};
    LayoutPart<SceneObject> _iconFrost{*this, "FrostIcon"};
    LayoutPart<SceneObject> _iconChemical{*this, "ChemicalIcon"};
};

} // namespace halvorn
