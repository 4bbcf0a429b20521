#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace halvorn {

class Fields;
class UIGraphic;
class UIImage;

/// Cycles the graphic on its object through the hues, from a random one on.
class RainbowColor : public Component {
public:
    struct Settings {
        /// Full circles a second.
        float Speed = 1;
        float Saturation = 1;
        float Brighness = 1;

        void Describe(Fields& fields);
    };

    explicit RainbowColor(const Settings& settings)
        : Component(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

protected:
    void Start() override;
    void Update() override;

private:
    Settings _settings;
    Handle<UIGraphic> _graphic;
    float _hue = 0;
};

/// Lays out copies of an image in a grid, each filled a little further, to be photographed as a sprite sheet.
class UISheeter : public Component {
public:
    struct Settings {
        /// The name of the image's object.
        std::string Orign;
        IVec2 Grid{8, 8};
        /// Canvas units from one cell to the next.
        float Space = 10;

        void Describe(Fields& fields);
    };

    explicit UISheeter(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    /// Replaces the last grid. The image itself is the first cell.
    void CreateGrid();
    void ClearGrid();

private:
    UIImage& Copy(const UIImage& origin, Vec2 offset);

    Settings _settings;
    std::vector<Handle<SceneObject>> _spawns;
};

} // namespace halvorn
