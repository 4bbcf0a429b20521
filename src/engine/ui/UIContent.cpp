/*
 * Binds the UI's asset and component types to text names in the registry it is given, assets first
 * and then components, and keeps no state of its own.
 */
#include "engine/assets/ContentTypes.h"
#include "engine/text/Locale.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIDragArea.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UILine.h"
#include "engine/ui/UIParticles.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace halvorn {

// Each name is a literal apart from the type, so renaming a class does not change it. Whatever
// looks a type up by name depends on the string.
void RegisterUIContent(ContentTypes& types) {
    types.AddAsset<Locale>("Locale");
    types.AddAsset<StringTable>("StringTable");
    types.AddAsset<UILayout>("UILayout");
    types.AddAsset<UITheme>("UITheme");

    types.AddComponent<UIAnimation>("UIAnimation");
    types.AddComponent<UIButton>("UIButton");
    types.AddComponent<UICanvas>("UICanvas");
    // UIClipMask adds no members to UIWidget: its type alone marks the object.
    types.AddComponent<UIClipMask>("UIClipMask");
    types.AddComponent<UIDragArea>("UIDragArea");
    types.AddComponent<UIDropdown>("UIDropdown");
    types.AddComponent<UIGroup>("UIGroup");
    // UIGraphic has no entry, because its Paint is pure virtual and it cannot be created by
    // itself.
    types.AddComponent<UIImage>("UIImage");
    types.AddComponent<UIInputBlocker>("UIInputBlocker");
    types.AddComponent<UILayoutGroup>("UILayoutGroup");
    types.AddComponent<UILine>("UILine");
    types.AddComponent<UIParticles>("UIParticles");
    types.AddComponent<UIRect>("UIRect");
    types.AddComponent<UIScrollView>("UIScrollView");
    // Listed beside types derived from it, such as UIButton, so it can also be used alone.
    types.AddComponent<UISelectable>("UISelectable");
    types.AddComponent<UISlider>("UISlider");
    types.AddComponent<UIText>("UIText");
    types.AddComponent<UIToggle>("UIToggle");
    types.AddComponent<UIToggleGroup>("UIToggleGroup");
}

} // namespace halvorn
