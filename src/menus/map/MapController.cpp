/*
 * Builds the run map's widgets from the saved run and keeps them in step with it. CreateMap makes
 * the rows, lets the layout settle, and only then places the highlight and the lines, which are
 * measured from the nodes. Refresh recolours and re-enables what is there without rebuilding it. A
 * toggled node is reported to the level manager, whose events lead back to Refresh. The views
 * mirror the saved map by level and index, and FindView turns a position outside them into null.
 */
#include "menus/map/MapController.h"

#include "core/audio/PlayUISound.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UILine.h"
#include "engine/ui/UIToggle.h"
#include "hud/TutorialController.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuWidgets.h"
#include "menus/map/MapNodeController.h"
#include "menus/map/MapScroller.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

struct NodeSound {
    UISoundType Sound;
    float Volume;
};

/// Indexed by MapNodeType.
constexpr std::array<NodeSound, MapNodeTypeCount> NodeSounds{{{UISoundType::ui_select_shop, 0.5f},
                                                              {UISoundType::ui_select_treasure, 0.5f},
                                                              {UISoundType::ui_select_upgrade, 0.5f},
                                                              {UISoundType::ui_select_event, 0.8f},
                                                              {UISoundType::ui_select_boss, 0.5f},
                                                              {UISoundType::ui_select_elite, 0.5f},
                                                              {UISoundType::ui_select_superior, 0.5f},
                                                              {UISoundType::ui_select_normal, 0.6f}}};

const RunMap& SavedMap() {
    return PlayerManager::SaveData().LevelMapNodes;
}

int CurrentLevel() {
    return PlayerManager::SaveData().Level;
}

// Nodes off the current level are refused. On level 0 every node is open, since no choice precedes
// it; on later levels the save's IsParent has to accept the node as well.
bool CanBeChosen(const MapNode& node) {
    return node.Level == CurrentLevel() &&
           (node.Level == 0 || PlayerManager::SaveData().IsParent(node.Level, node.Index));
}

} // namespace

void MapController::Settings::Describe(Fields& fields) {
    FIELD(RowTemplate).Required();
    FIELD(RowHighlightTemplate).Required();
    FIELD(LineTemplate).Required();
    FIELD(NodeTemplates).Required();
    FIELD(LineAnchorOffset);
    FIELD(VisitedLineColor);
    FIELD(SelectedLineColor);
    FIELD(VisitableLineColor);
    FIELD(Preview).Required();
}

void MapController::Start() {
    _mapScroller = Owner().GetComponent<MapScroller>();
    _root = &Widget<UIRect>(Owner(), "Rows");
    _lineRoot = &Widget<UIRect>(Owner(), "Rows/Lines");

    LevelManager& levels = *LevelManager::Instance();
    levels.OnNewGameCreated.Subscribe(this, &MapController::CreateMap);
    levels.OnLevelChanged.Subscribe(this, [this] {
        // The figures on the stage belong to the selection of the level just left.
        _preview.Clear();
        Refresh();
    });
    levels.OnSelectionChanged.Subscribe(this, &MapController::Refresh);
    // The events only report later changes, so the first map is built directly.
    CreateMap();
}

void MapController::CreateMap() {
    ClearMap();
    for (int level = 0; level < std::ssize(SavedMap()); ++level)
        CreateRow(level);
    // CenterOf reads the nodes' rectangles, so the layout has to be final before the highlight and
    // the lines are placed.
    _root->RebuildLayout();

    // As a child of the lines' object the highlight is discarded with them in ClearMap. It is
    // created before the lines, so it is drawn behind them.
    _rowHighlight = _settings.RowHighlightTemplate->Instantiate(&_lineRoot->Owner()).GetComponent<UIRect>();
    PlaceRowHighlight();
    const TutorialController* tutorial = TutorialController::Instance();
    _rowHighlight->Owner().SetActive(!tutorial || !tutorial->HideMapControllerHightlight());

    // Needs a pass of its own: a line ends at a node of the next level, which must already have
    // its view.
    for (const MapNodes& level : SavedMap())
        for (const MapNode& node : level.Nodes)
            CreateLines(node);

    if (_mapScroller->NeedsSelection() && DefaultSelection())
        DefaultSelection()->Select();
    _mapScroller->CenterCurrent();
}

void MapController::Refresh() {
    // Without a highlight there is no map to bring up to date.
    if (!_rowHighlight)
        return;
    for (const MapNodes& level : SavedMap()) {
        for (const MapNode& node : level.Nodes) {
            if (const NodeView* view = FindView(node.Level, node.Index)) {
                view->Control->Refresh(node, CanBeChosen(node));
                ColorLines(node);
            }
        }
    }
    PlaceRowHighlight();
    // CreateMap may have hidden the highlight for the tutorial. Any refresh, such as the one after
    // a choice, shows it again.
    _rowHighlight->Owner().SetActive(true);
    _mapScroller->CenterCurrent();
}

void MapController::DisableToggles() {
    for (const auto& row : _views)
        for (const NodeView& view : row)
            view.Control->Toggle().SetInteractable(false);
}

void MapController::PlaySound(MapNodeType type) {
    // The conversion makes a negative index huge, so the one comparison below rejects both ends.
    const auto index = static_cast<size_t>(ToIndex(type));
    if (index < NodeSounds.size())
        AudioMixer::Instance()->Play(SoundNameOf(NodeSounds[index].Sound), {.Volume = NodeSounds[index].Volume});
}

void MapController::PlaySound() const {
    if (const MapNode* node = LevelManager::Instance()->SelectedMapNode())
        PlaySound(node->NodeType);
}

UISelectable* MapController::NodeToggle(int level, int index) const {
    const NodeView* view = FindView(level, index);
    return view ? &view->Control->Toggle() : nullptr;
}

// With nothing selected the index falls back to 0. The result is null when the current level lies
// outside the map.
UISelectable* MapController::DefaultSelection() const {
    const int selected = LevelManager::SelectedNodeIndex();
    return NodeToggle(CurrentLevel(), selected == LevelManager::NoSelection ? 0 : selected);
}

const Texture* MapController::NodeSprite(MapNodeType type) {
    // A reference to the cache slot, so the assignment below also stores the icon. A type whose
    // icon is known is not instantiated again.
    const Texture*& sprite = _nodeSprites[ToIndex(type)];
    if (!sprite) {
        SceneObject& sample = _settings.NodeTemplates[ToIndex(type)]->Instantiate(&Owner());
        sprite = sample.GetComponent<MapNodeController>()->Sprite();
        Discard(sample);
    }
    return sprite;
}

// Measures the row that holds the first node and takes the others to be alike. A row 150 high with
// a spacing of 25 gives 200. MapScroller multiplies this by a number of levels to find its target.
float MapController::RowPitch() const {
    const NodeView* first = FindView(0, 0);
    if (!first)
        return 0;
    const UILayoutGroup& row = *first->Control->Owner().Parent()->GetComponent<UILayoutGroup>();
    return row.GetRect().Height() + 2 * row.Spacing();
}

// Null stands both for a node outside the map and for a pair without a line.
UILine* MapController::Link(int level, int index, int upperIndex) const {
    const NodeView* view = FindView(level, index);
    if (!view)
        return nullptr;
    const auto link = std::ranges::find(view->Links, upperIndex, &LinkView::UpperIndex);
    return link != view->Links.end() ? link->Line : nullptr;
}

const MapController::NodeView* MapController::FindView(int level, int index) const {
    // The level is checked before it is used to pick the row whose size limits the index.
    if (level < 0 || level >= std::ssize(_views) || index < 0 || index >= std::ssize(_views[level]))
        return nullptr;
    return &_views[level][index];
}

void MapController::ClearMap() {
    _preview.Clear();
    // The views hold plain pointers to the widgets discarded below, so they go first.
    _views.clear();
    try {
        // The lines' object is a sibling of the rows and is reused for the next map; only its
        // children are discarded.
        for (SceneObject* row : _root->Owner().Children())
            if (row != &_lineRoot->Owner())
                Discard(*row);
        for (SceneObject* line : _lineRoot->Owner().Children())
            Discard(*line);
    } catch (const std::exception&) {
        Log::Error("Error on deleting map controller children!");
    }
}

// Has to be called in ascending order of level, because the views are appended and their position
// serves as the level. Each row is put directly behind the lines and pushes the earlier ones back:
// after three calls the order is Lines, Row2, Row1, Row0.
void MapController::CreateRow(int level) {
    SceneObject& row = _settings.RowTemplate->Instantiate(&_root->Owner());
    row.SetName(fmt::format("Row{}", level));
    // Above the rows so far, and drawn after the lines.
    row.SetSiblingIndex(_lineRoot->Owner().SiblingIndex() + 1);

    std::vector<NodeView>& views = _views.emplace_back();
    for (const MapNode& node : SavedMap()[level].Nodes) {
        SceneObject& object = _settings.NodeTemplates[ToIndex(node.NodeType)]->Instantiate(&row);
        object.SetName(fmt::format("Node{}", node.Index));
        MapNodeController* control = object.GetComponent<MapNodeController>();
        control->Initialize(node, CanBeChosen(node));
        // Only the index is captured. The level is implied, since nodes outside the current level
        // are not interactable.
        control->Toggle().OnValueChanged.Subscribe(
            this, [this, index = node.Index](bool isToggled) { HandleOnToggleChanged(index, isToggled); });
        views.push_back({control, {}});
    }
}

void MapController::CreateLines(const MapNode& node) {
    // Keeps the line clear of both nodes. With an offset of 100 and centres at heights 0 and 400,
    // it runs from 100 to 300.
    const Vec2 gap(0, _settings.LineAnchorOffset);
    for (const int upperIndex : node.UpperLinks) {
        // A link to a node that has no view gets no line, so ColorLines only meets links whose
        // upper node exists.
        if (!FindView(node.Level + 1, upperIndex))
            continue;
        UILine* line = _settings.LineTemplate->Instantiate(&_lineRoot->Owner()).GetComponent<UILine>();
        line->SetPoints({CenterOf(node.Level, node.Index) + gap, CenterOf(node.Level + 1, upperIndex) - gap});
        // The template's colour is recorded before ColorLines can replace it.
        _views[node.Level][node.Index].Links.push_back({upperIndex, line, line->GetColor()});
    }
    ColorLines(node);
}

// Touches only lines that start at a visited node, whose view must exist. A visited upper end
// takes precedence, then an upper end on the current level; the rest return to their plain colour.
// With level 3 current and node 1 selected, a visited node of level 2 linked to nodes 0 and 1
// shows the visitable colour towards 0 and the selected colour towards 1.
void MapController::ColorLines(const MapNode& node) const {
    if (!node.IsVisited)
        return;
    for (const LinkView& link : FindView(node.Level, node.Index)->Links) {
        if (SavedMap()[node.Level + 1].Nodes[link.UpperIndex].IsVisited)
            link.Line->SetColor(_settings.VisitedLineColor);
        else if (node.Level + 1 == CurrentLevel())
            link.Line->SetColor(link.UpperIndex == LevelManager::SelectedNodeIndex() ? _settings.SelectedLineColor
                                                                                     : _settings.VisitableLineColor);
        else
            link.Line->SetColor(link.PlainColor);
    }
}

void MapController::PlaceRowHighlight() const {
    // When the current level has no nodes, the highlight stays where it was.
    if (FindView(CurrentLevel(), 0))
        _rowHighlight->SetAnchoredPosition({0, CenterOf(CurrentLevel(), 0).y});
}

// The node must have a view. The result is in the space of the lines' object, which the lines and
// the highlight share.
Vec2 MapController::CenterOf(int level, int index) const {
    return _lineRoot->ToLocal(FindView(level, index)->Control->GetRect().WorldRect().Center());
}

void MapController::HandleOnToggleChanged(int index, bool isToggled) {
    _preview.Clear();
    // The refresh that follows switches the rest of the row off.
    LevelManager::Instance()->Select(isToggled ? index : LevelManager::NoSelection);
    // Read after Select, so it is the new choice, or null when there is none.
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    if (node && !node->IsSpecialNode()) {
        // Precedes the preview because ShowSelectedNode also adds the bosses to the stage's
        // highlights.
        PlayerManager::Instance()->CreateBosses();
        _preview.ShowSelectedNode();
    }
    PlaySound();
}

} // namespace halvorn
