#pragma once

#include "core/audio/PlayUISound.h"
#include "engine/base/Singleton.h"
#include "menus/stage/EnemyHighlightController.h"

#include <optional>
#include <vector>

namespace halvorn {

class Camera;
class EnemyHighlightPanelController;
class EntityConfiguration;
class Light;
class ObjectTemplate;

/// Lies over the enemies' side of the stage. Pointing at a figure, or moving the focus to it, dims the others, turns
/// the stage's "SpotLight" on it in place of the "MainLight", and describes it in the "FigurePanel".
class EnemyHighlightManager : public UISelectable, public Singleton<EnemyHighlightManager> {
public:
    struct Settings : UISelectable::Settings {
        /// Has an EnemyHighlightController.
        const ObjectTemplate* Template = nullptr;
        bool UseCenterInsteadOfFloor = false;
        UISoundType Sound = UISoundType::ui_select_detail;
        /// How visible the other figures stay.
        float TargetAlpha = 0.05f;
        float SpotLightIntensity = 60;
        float LightFadeDuration = 0.2f;

        void Describe(Fields& fields);
    };

    explicit EnemyHighlightManager(const Settings& settings) : UISelectable(settings), _settings(settings) {}

    /// Forgets every figure.
    void Clear();
    /// Adds the robots of the player manager's bosses.
    void AddBosses();
    void AddEnemy(EntityConfiguration& configuration, SceneObject& figure);
    /// Highlights a figure, or none.
    void UpdateSelected(EnemyHighlightController* entry);
    /// While it rests, nothing is highlighted.
    void SetResting(bool isResting) { _isResting = isResting; }

    EnemyHighlightController* Highlighted() const { return _selected.Get(); }
    const std::vector<Handle<EnemyHighlightController>>& Entries() const { return _entries; }
    /// Whether a figure is highlighted, as one always is while the pointer is over them.
    bool IsSelected() const { return static_cast<bool>(_selected); }
    std::string SoundName() const { return SoundNameOf(_settings.Sound); }
    /// Where a point of the stage is on the screen.
    Vec2 WorldToUISpace(Vec3 point) const;
    /// Whether a part of a figure belongs to its shadow, and not to its body.
    static bool IsShadow(const SceneObject& part);
    /// The box around a figure's renderers.
    static Bounds GetBounds(SceneObject& figure);

    void OnSelect() override;

protected:
    void Start() override;
    void Update() override;

private:
    EnemyHighlightController& CreateEntry();
    void FadeLights(bool toSpotLight) const;
    /// Nothing when the player is not using a pointer.
    std::optional<Vec2> PointerPosition() const;
    /// The figure that the pointer asks about, or null.
    EnemyHighlightController* CandidateAt(Vec2 pointer) const;
    EnemyHighlightController* NearestTo(Vec2 point) const;

    const Settings& _settings;
    Handle<EnemyHighlightPanelController> _panelController;
    Handle<Light> _mainLight;
    Handle<Light> _spotLight;
    Handle<Camera> _spawnCamera;
    std::vector<Handle<EnemyHighlightController>> _entries;
    Handle<EnemyHighlightController> _selected;
    bool _isResting = false;
};

} // namespace halvorn
