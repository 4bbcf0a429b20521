#pragma once

#include "engine/base/Handle.h"

#include <span>
#include <vector>

namespace halvorn {

class EntityConfiguration;
class Fields;
class Material;
class SceneObject;

/// The enemies and defences of the selected fight, as figures on the menu's stage: one of each kind.
class NodePreview {
public:
    struct Settings {
        /// What the figures are drawn with, in place of the materials that are made for a level.
        const Material* EntityMenuMaterial = nullptr;
        /// The same for a part whose own shader has "alpha" in its name.
        const Material* EntityMenuMaterialAlpha = nullptr;

        void Describe(Fields& fields);
    };

    explicit NodePreview(const Settings& settings) : _settings(settings) {}

    /// Puts up the figures, and lets the players point at them and at the bosses, which must exist already.
    void ShowSelectedNode();
    void Clear();

private:
    struct Figure {
        EntityConfiguration* Configuration = nullptr;
        Handle<SceneObject> Object;
        float Height = 0;
    };

    void Add(EntityConfiguration* configuration, bool isDefence);
    /// Gives its renderers the menu's materials, and returns their height.
    float Dress(SceneObject& figure) const;
    /// Figures for which there is no anchor are hidden.
    static void Place(std::span<const Figure> figures, std::span<SceneObject* const> anchors);

    const Settings& _settings;
    std::vector<Figure> _entities;
    std::vector<Figure> _defences;
};

} // namespace halvorn
