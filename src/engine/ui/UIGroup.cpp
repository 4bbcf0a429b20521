/*
 * Describes a group's settings and stores them; the group needs no updates.
 */
#include "engine/ui/UIGroup.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void UIGroup::Settings::Describe(Fields& fields) {
    // The same range that SetAlpha clamps to.
    FIELD(Alpha).Range(0, 1);
    FIELD(Interactable);
    FIELD(BlocksPointer);
}

UIGroup::UIGroup(const Settings& settings) : UIWidget(UpdateStage::Never, LateStage::Never), _settings(settings) {}

} // namespace halvorn
