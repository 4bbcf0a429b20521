/*
 * Drives two unrelated decorations: one recolours a graphic every frame from a running hue, the
 * other builds a grid of image copies on demand.
 */
#include "core/components/UIDecorations.h"

#include "core/components/SceneReference.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "engine/ui/UIImage.h"

namespace halvorn {

void RainbowColor::Settings::Describe(Fields& fields) {
    FIELD(Speed);
    FIELD(Saturation).Range(0, 1);
    // Has no upper limit, unlike Saturation, so values above 1 are accepted.
    FIELD(Brighness).Min(0);
}

void RainbowColor::Start() {
    _graphic = Owner().GetComponent<UIGraphic>();
    _hue = Random::Value();
}

void RainbowColor::Update() {
    // Repeat wraps the hue into 0..1: at Speed 0.5 and a frame of 0.1 s, 0.98 becomes 1.03 and
    // then 0.03.
    _hue = Repeat(_hue + Clock::Delta() * _settings.Speed, 1);
    if (_graphic)
        _graphic->SetColor(Color::FromHsv({_hue, _settings.Saturation, _settings.Brighness}));
}

void UISheeter::Settings::Describe(Fields& fields) {
    FIELD(Orign);
    FIELD(Grid).Min(1);
    FIELD(Space);
}

void UISheeter::CreateGrid() {
    auto* origin = FindNearest<UIImage>(Owner(), _settings.Orign);
    if (!origin)
        return;
    ClearGrid();
    const IVec2 grid = _settings.Grid;
    for (int i = 0; i < grid.x; ++i) {
        for (int j = 0; j < grid.y; ++j) {
            // Cell (0, 0) is the image itself, so its own fill amount is overwritten, and
            // ClearGrid does not restore it.
            UIImage& cell = i == 0 && j == 0 ? *origin : Copy(*origin, Vec2(i, j) * _settings.Space);
            cell.SetFillAmount(static_cast<float>(j * grid.y + grid.x - i) / static_cast<float>(grid.x * grid.y));
        }
    }
}

void UISheeter::ClearGrid() {
    // The list is emptied before anything is destroyed, so a second call finds nothing to do. The
    // handle test passes over copies that are already gone.
    for (const Handle<SceneObject>& spawn : std::exchange(_spawns, {})) {
        if (spawn)
            spawn->Destroy();
    }
}

UIImage& UISheeter::Copy(const UIImage& origin, Vec2 offset) {
    SceneObject& object = Owner().CreateChild(origin.Owner().Name());
    _spawns.emplace_back(object);

    auto& image = object.AddComponent<UIImage>();
    image.SetSprite(origin.GetSprite());
    image.SetColor(origin.GetColor());

    const UIRect& from = origin.GetRect();
    UIRect& to = image.GetRect();
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    // With Space 10, cell (2, 3) adds 20 to the image's x and 30 to its y.
    to.SetAnchoredPosition(from.AnchoredPosition() + offset);
    return image;
}

} // namespace halvorn
