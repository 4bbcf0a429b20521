#pragma once

#include "control/InGameInterface.h"
#include "engine/assets/Asset.h"
#include "engine/text/LocalizedText.h"

#include <functional>

namespace halvorn {

class InputActionAsset;
class ObjectTemplate;
class SceneObject;

/// What a hint waits for. The two input kinds want a press to be held for the duration and then released, or a stick
/// to be dragged for as long; the first also takes any common button, if it lists six actions or more.
NAMED_ENUM(TutorialTriggerType, UIButtonPressed, PanelShow, PanelHide, InputAction_Performed, InputAction_Duration,
           Duration, AnyPanelShow);

/// Which of the arrows at the corners of the box show: one, the two of a side, or none. With `NoneAlignedRight`,
/// `TopRight` and `BottomRight` the box stands to the left of its anchor.
NAMED_ENUM(TutorialHightlightType, NoneAlignedRight = -2, None, TopLeft, TopRight, BottomRight, BottomLeft, Top, Bottom,
           Left, Right, TopLeftButHideOnTouch);

/// The condition on which a hint shows or goes. Widgets are named by a path that may start anywhere in the scene.
struct TutorialCondition {
    TutorialTriggerType TriggerType = TutorialTriggerType::Duration;
    /// Seconds in which the condition does not count yet.
    float MinDelay = 0;
    std::string Button;
    std::string Panel;
    float Duration = 0;
    /// Such as "Gameplay/Move".
    std::vector<std::string> InputActions;
    std::vector<ParticleUIElementType> TouchInputs;

    void Describe(Fields& fields);
};

/// One hint of a tutorial.
struct TutorialEntry {
    /// For mouse and keyboard and, without `UseCustomInput`, for everything.
    LocalizedText Text;
    bool UseCustomInput = false;
    LocalizedText TextGamepad;
    LocalizedText TextTouch;
    TutorialHightlightType Highlight = TutorialHightlightType::None;
    bool UseAnimation = false;
    /// The widget that it points at, and the box's place from there in canvas units.
    std::string AnchorRoot;
    Vec2 Offset{0};
    TutorialCondition Trigger;
    TutorialCondition Untrigger;
    /// A layer of the tutorial's screen that shows with it. The screens behind then take no input.
    std::string DarkenerRoot;

    void Describe(Fields& fields);
};

/// The tutorial of one scene.
struct TutorialScript : Asset {
    /// Has the box "Panel", with "Text" and an arrow named for each corner.
    ObjectTemplate* Screen = nullptr;
    const InputActionAsset* Actions = nullptr;
    std::vector<TutorialEntry> Entries;
    /// The hint of the menu from which on the run map highlights its row.
    int RefreshMapIndex = -1;
    /// Seconds after which a hint goes by itself.
    float AutoUntriggerDuration = 30;
    /// The box's least distance from the right edge, and its distance from an anchor to its right.
    float RightBaseOffet = 140;
    /// The hints that are left out with touch controls.
    std::vector<int> SkipOnTouch;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
};

/// The object at such a path, or null.
SceneObject* FindInScene(std::string_view path);

/// What is wrong with the "{if:Action}…{/if}" parts and "{key:Action}" names of a hint's text, or nothing: a name that
/// `isAction` does not know, a part that is not closed, or one inside another.
std::string FaultOfHintText(std::string_view text, const std::function<bool(std::string_view)>& isAction);

} // namespace halvorn
