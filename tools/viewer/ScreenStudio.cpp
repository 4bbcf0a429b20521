/*
 * Pictures a UI layout without the game behind it. The layout is copied and stripped to its
 * widgets before it is instantiated, so the removed components never come to life. The engine is
 * then stepped until the screen has settled, and the world is cleared after the screenshot to
 * leave nothing for the next one.
 */
#include "viewer/ScreenStudio.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentTypes.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace halvorn {
namespace {

// 25 steps of 0.1 s give the animations 2.5 s.
constexpr int SettlingFrames = 25;
constexpr double FrameSeconds = 0.1;

/// The game's own components expect their managers, which the viewer does not have.
void KeepOnlyWidgets(TemplateNode& node, const ContentTypes& widgets) {
    std::erase_if(node.Components, [&](const ComponentTemplate& part) { return !widgets.FindComponent(part.Type); });
    for (TemplateNode& child : node.Children)
        KeepOnlyWidgets(child, widgets);
}

class BareLayout : public ObjectTemplate {
public:
    explicit BareLayout(const UILayout& layout) {
        ContentTypes widgets;
        RegisterUIContent(widgets);
        // A copy, so the stripping leaves the catalogue's layout whole. The root is made active in
        // case the layout is stored switched off.
        _root = layout.Root();
        _root.Active = true;
        KeepOnlyWidgets(_root, widgets);
    }
};

void SelectLocale(std::string_view code) {
    const auto locales = Localization::Instance()->Locales();
    const auto locale = std::ranges::find(locales, code, &Locale::Code);
    if (locale == locales.end())
        throw std::runtime_error(fmt::format("no language is called '{}'", code));
    // Locales are selected by index, hence the distance from the start of the list.
    Localization::Instance()->SelectLocale(static_cast<int>(locale - locales.begin()));
}

void SetActive(SceneObject& root, std::span<const std::string> paths, bool active) {
    for (const std::string& path : paths)
        if (SceneObject* object = FindByPath(root, path))
            object->SetActive(active);
}

} // namespace

Image ShootScreen(Engine& engine, const UILayout& layout, const ScreenOptions& options) {
    SelectLocale(options.Locale);
    SceneObject& stage = GetAsset<UILayout>("screens/widgets/backdrop").Instantiate();
    SceneObject& screen = BareLayout(layout).Instantiate(&stage);
    SetActive(screen, options.Shown, true);
    // Hiding comes second, so a path in both lists ends up hidden.
    SetActive(screen, options.Hidden, false);
    engine.Step(FrameSeconds);

    if (!options.Focused.empty())
        UIEventSystem::Instance()->SetSelected(FindByPath(screen, options.Focused));
    for (int frame = 0; frame < SettlingFrames; ++frame) {
        engine.Step(FrameSeconds);
        // Submit follows the first step after focusing and leaves 24 steps, or 2.4 s, for its
        // effects to show.
        if (frame == 0 && options.Submits)
            UIEventSystem::Instance()->Process({.Submit = true});
    }
    Image picture = Graphics::Instance()->Screenshot();
    World::Instance()->Clear();
    return picture;
}

} // namespace halvorn
