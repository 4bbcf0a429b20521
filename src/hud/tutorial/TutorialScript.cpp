/*
 * Reads the tutorial of a scene from its asset and checks it in three stages. Describe reads the
 * fields and demands those that the chosen trigger or input mode needs, Finish checks indices and
 * action paths against the script's own data, and Verify compares widget paths and hint texts with
 * the loaded templates and languages. Faults are mostly reported as asset problems, so that the
 * code that later runs the hints can rely on names being known. Two lookups here also serve
 * outside the script: one for objects in the scene and one for faults in a text.
 */
#include "hud/tutorial/TutorialScript.h"

#include "core/Constants.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/text/Locale.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIWidget.h"
#include "hud/tutorial/HintMarkup.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <utility>

namespace halvorn {
namespace {

using Names = std::set<std::string, std::less<>>;

// Collects the names of the whole tree into one flat set; where a name stood in the tree is lost.
void GatherNames(const TemplateNode& node, Names& names) {
    names.insert(node.Name);
    for (const TemplateNode& child : node.Children)
        GatherNames(child, names);
}

// Checks only that each word of the path is a name in some template, not that the objects lie
// inside one another in that order. An empty path has no words and passes, so unset buttons,
// panels and darkeners raise no problem.
bool HasEveryWord(std::string_view path, const Names& names) {
    return std::ranges::all_of(std::views::split(path, '/'), [&](const auto& word) {
        return names.contains(std::string_view(word.begin(), word.end()));
    });
}

Names GameplayActions(const InputActionAsset& asset) {
    Names names;
    for (const ActionMapDefinition& map : asset.Maps)
        if (map.Name == Constants::ActionMap_Gameplay)
            for (const ActionDefinition& action : map.Actions)
                names.insert(action.Name);
    return names;
}

/// The texts that a hint may show, in every language. Those in `checked` are left out, and those checked are added.
void VerifyHintTexts(const TutorialEntry& entry, const Names& actions, Names& checked, AssetProblems& problems) {
    const auto isAction = [&](std::string_view name) { return actions.contains(name); };
    for (const LocalizedText* text : {&entry.Text, &entry.TextGamepad, &entry.TextTouch}) {
        // Empty texts are skipped before the insert. A key that several hints share fails to
        // insert the second time, so its faults are reported once.
        if (text->IsEmpty() || !checked.insert(text->Key).second)
            continue;
        for (const Locale* locale : Localization::Instance()->Locales())
            if (const std::string* words = locale->Find(text->Key))
                if (const std::string fault = FaultOfHintText(*words, isAction); !fault.empty())
                    problems.Add("entries", fmt::format("the {} text {} {}", locale->Code(), text->Key, fault));
    }
}

// Joins map and action as conditions write them, whereas GameplayActions gives bare names as the
// marks in a text do.
Names ActionPaths(const InputActionAsset& asset) {
    Names paths;
    for (const ActionMapDefinition& map : asset.Maps)
        for (const ActionDefinition& action : map.Actions)
            paths.insert(map.Name + '/' + action.Name);
    return paths;
}

} // namespace

void TutorialCondition::Describe(Fields& fields) {
    using enum TutorialTriggerType;
    // The type is read first because the branches below depend on it.
    fields("type", TriggerType);
    FIELD(MinDelay).Min(0);
    // The enumerator Duration brought in by `using enum` hides the member of that name, hence
    // `this->`.
    fields("duration", this->Duration).Min(0);
    if (TriggerType == UIButtonPressed)
        FIELD(Button).Required();
    if (TriggerType == PanelShow || TriggerType == PanelHide)
        FIELD(Panel).Required();
    if (TriggerType == InputAction_Performed || TriggerType == InputAction_Duration) {
        FIELD(InputActions).NoGaps();
        FIELD(TouchInputs);
    }
    // Rests on the order of the enum: every element declared after MenuButton is refused.
    if (std::ranges::any_of(TouchInputs, [](auto type) { return type > ParticleUIElementType::MenuButton; }))
        fields.Fail("touchInputs", "names an element that takes no touches");
}

void TutorialEntry::Describe(Fields& fields) {
    FIELD(Text).Required();
    FIELD(UseCustomInput);
    // The flag must be read by now, as it decides whether the other two texts are demanded.
    if (UseCustomInput) {
        FIELD(TextGamepad).Required();
        FIELD(TextTouch).Required();
    }
    FIELD(Highlight);
    FIELD(UseAnimation);
    FIELD(AnchorRoot).Required();
    FIELD(Offset);
    FIELD(Trigger).Required();
    FIELD(Untrigger).Required();
    FIELD(DarkenerRoot);
}

void TutorialScript::Describe(Fields& fields) {
    FIELD(Screen).Required();
    FIELD(Actions).Required();
    FIELD(Entries);
    FIELD(RefreshMapIndex).Min(-1);
    FIELD(AutoUntriggerDuration).Positive();
    FIELD(RightBaseOffet);
    FIELD(SkipOnTouch).Min(1);
}

void TutorialScript::Finish(AssetProblems& problems) {
    // std::ssize is signed, so -1 passes even with no entries. Against an unsigned size, -1 would
    // turn into a huge number and fail.
    problems.Require(RefreshMapIndex < std::ssize(Entries), "refreshMapIndex", "lies beyond the last hint");
    for (const int index : SkipOnTouch)
        problems.Require(index < std::ssize(Entries), "skipOnTouch", "names a hint beyond the last");

    // TutorialTrigger dereferences the action that it looks up without a check, so an unknown path
    // has to be reported here.
    const Names actions = ActionPaths(*Actions);
    for (const TutorialEntry& entry : Entries)
        for (const TutorialCondition* condition : {&entry.Trigger, &entry.Untrigger})
            for (const std::string& action : condition->InputActions)
                problems.Require(actions.contains(action), "entries", "there is no input action " + action);
}

void TutorialScript::Verify(AssetProblems& problems) {
    // Paths may start anywhere in the scene, so the names of all templates go into one set.
    Names names;
    for (const ObjectTemplate* objects : AssetCatalog::Instance()->All<ObjectTemplate>())
        GatherNames(objects->Root(), names);
    for (const TutorialEntry& entry : Entries)
        for (const std::string& path : {entry.AnchorRoot, entry.DarkenerRoot, entry.Trigger.Button, entry.Trigger.Panel,
                                        entry.Untrigger.Button, entry.Untrigger.Panel})
            problems.Require(HasEveryWord(path, names), "entries", "no screen has " + path);

    // The languages have their texts only once every table is read.
    const Names actions = GameplayActions(*Actions);
    // Shared by all entries, so that a text used by several hints is checked once.
    Names checked;
    for (const TutorialEntry& entry : Entries)
        VerifyHintTexts(entry, actions, checked, problems);
}

SceneObject* FindInScene(std::string_view path) {
    // The first root under which the path is found wins.
    for (SceneObject* root : World::Instance()->Roots())
        if (SceneObject* object = FindByPath(*root, path))
            return object;
    return nullptr;
}

// Stops at the first fault and words it to follow the name of the text in the message of
// VerifyHintTexts. An empty result means no fault.
std::string FaultOfHintText(std::string_view text, const std::function<bool(std::string_view)>& isAction) {
    using enum HintToken::Kind;
    bool isInCondition = false;
    for (const HintToken& token : SplitHintText(text)) {
        switch (token.Type) {
        case Words: break;
        case Unclosed:
            // Quotes only the opening of the mark: "{key:Jump and run" is reported as "{key:".
            return fmt::format("has a {} that is not closed", token.Text.substr(0, token.Text.find(':') + 1));
        case EndIf:
            // Closes the part and asks in the same step whether one was open.
            if (!std::exchange(isInCondition, false))
                return "has a {/if} without an {if:…}";
            break;
        case Key:
        case If:
            if (!isAction(token.Action))
                return fmt::format("names {}, which is no gameplay action", token.Text);
            // KeepWhatCanBePerformed ends a part at the first {/if}, so an inner part would cut
            // the outer one short.
            if (token.Type == If && std::exchange(isInCondition, true))
                return "has an {if:…} inside another";
            break;
        }
    }
    return isInCondition ? "has an {if:…} without its {/if}" : "";
}

} // namespace halvorn
