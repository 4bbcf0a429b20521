#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Singleton.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/LetteredPictures.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UILayoutPass.h"
#include "engine/ui/UITreeWalk.h"

namespace halvorn {

class AssetCatalog;
class Batch2D;
class ContentTypes;
class Graphics;
class Platform;
class UICanvas;

/// Runs the enabled canvases through a frame: their input at its start, their layout at its end, and their drawing.
/// Only the last needs a window.
class UISystem : public Singleton<UISystem>, public Object {
public:
    /// Throws when the folder lacks the font.
    explicit UISystem(std::string fontFolder);

    /// Follows the screen's size, draws with every picture, and listens to the first input asset of the content.
    void Connect(Platform& platform, Graphics& graphics, const AssetCatalog& catalog);

    /// In pixels.
    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 pixels) { _screenSize = glm::max(pixels, Vec2(1)); }
    FontLibrary& Fonts() { return _fonts; }
    LetteredPictures& Lettered() { return _lettered; }

    void ProcessInput() { _events.Process(_input.Read()); }
    /// Lays everything out, scrolls the focus into sight and lets the selectables show their states.
    void FinishFrame();
    void Draw(Batch2D& batch);

    /// Every active rectangle as it stands now, in the order of drawing. Valid until the next call.
    std::span<const UINode> Nodes();

private:
    friend class UICanvas;

    void Add(UICanvas& canvas) { _canvases.push_back(&canvas); }
    void Remove(UICanvas& canvas) { std::erase(_canvases, &canvas); }
    void SortCanvases();

    Vec2 _screenSize{1280, 720};
    FontLibrary _fonts;
    LetteredPictures _lettered{_fonts};
    GlyphAtlas _glyphs;
    std::vector<UICanvas*> _canvases;
    UILayoutPass _layout;
    UITreeWalk _walk;
    UIInputModule _input;
    UIEventSystem _events{*this};
};

/// Adds the text tables, the layouts and every widget.
void RegisterUIContent(ContentTypes& types);

} // namespace halvorn
