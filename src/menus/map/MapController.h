#pragma once

#include "data/enums/MapEnums.h"
#include "engine/base/Singleton.h"
#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"
#include "menus/map/NodePreview.h"
#include "menus/panels/RunMapSource.h"

#include <array>
#include <vector>

namespace halvorn {

class MapNodeController;
class MapScroller;
class ObjectTemplate;
class Texture;
class UILine;
struct MapNode;

/// The run map on the hub screen: a row of nodes for each level, from the bottom up, and a line for each link. Choosing
/// a node selects it in the level manager and puts its enemies on the stage.
///
/// The rows go into the column "Rows" and the lines into "Lines" inside it. A MapScroller sits on the same object.
class MapController : public UIWidget, public Singleton<MapController>, public RunMapSource {
public:
    struct Settings {
        const ObjectTemplate* RowTemplate = nullptr;
        const ObjectTemplate* RowHighlightTemplate = nullptr;
        const ObjectTemplate* LineTemplate = nullptr;
        /// Indexed by MapNodeType.
        std::array<const ObjectTemplate*, MapNodeTypeCount> NodeTemplates{};
        /// How far above and below the nodes' centres a line ends.
        float LineAnchorOffset = 100;
        Color VisitedLineColor = Colors::White;
        Color SelectedLineColor = Colors::White;
        Color VisitableLineColor = Colors::White;
        NodePreview::Settings Preview;

        void Describe(Fields& fields);
    };

    explicit MapController(const Settings& settings) : _settings(settings), _preview(settings.Preview) {}

    /// Builds the map of the saved run afresh.
    void CreateMap();
    /// Brings nodes, lines and the highlight up to date with the run, and centres the current level.
    void Refresh();
    void DisableToggles();

    static void PlaySound(MapNodeType type);
    /// That of the selected node, if there is one.
    void PlaySound() const override;

    UISelectable* NodeToggle(int level, int index) const override;
    /// The selected node's toggle, or else that of the first node that can be chosen.
    UISelectable* DefaultSelection() const override;
    /// The icon of a type's node template.
    const Texture* NodeSprite(MapNodeType type);
    /// From the centre of one row to the next, in canvas units; 0 before there is a map.
    float RowPitch() const;
    /// The line from a node to one of the next level; null when they are not linked.
    UILine* Link(int level, int index, int upperIndex) const;

protected:
    void Start() override;
    void OnDestroy() override { _preview.Clear(); }

private:
    struct LinkView {
        int UpperIndex = 0;
        UILine* Line = nullptr;
        /// The template's.
        Color PlainColor;
    };

    struct NodeView {
        MapNodeController* Control = nullptr;
        std::vector<LinkView> Links;
    };

    const NodeView* FindView(int level, int index) const;
    void ClearMap();
    void CreateRow(int level);
    void CreateLines(const MapNode& node);
    void ColorLines(const MapNode& node) const;
    void PlaceRowHighlight() const;
    Vec2 CenterOf(int level, int index) const;
    void HandleOnToggleChanged(int index, bool isToggled);

    const Settings& _settings;
    MapScroller* _mapScroller = nullptr;
    UIRect* _root = nullptr;
    UIRect* _lineRoot = nullptr;
    Handle<UIRect> _rowHighlight;
    /// By level and index, like the saved map.
    std::vector<std::vector<NodeView>> _views;
    std::array<const Texture*, MapNodeTypeCount> _nodeSprites{};
    NodePreview _preview;
};

} // namespace halvorn
