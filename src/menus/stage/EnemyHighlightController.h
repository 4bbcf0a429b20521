#pragma once

#include "engine/ui/UISelectable.h"

#include <vector>

namespace halvorn {

class BossData;
class EntityConfiguration;
class Renderer;

/// Stands for one figure of the stage on the screen, so that the focus can move to it, and fades that figure.
class EnemyHighlightController : public UISelectable {
public:
    struct Settings : UISelectable::Settings {
        /// Seconds.
        float FadeIn = 0.1f;
        float FadeOut = 0.3f;
        float SelectedShadowAlpha = 1;

        void Describe(Fields& fields);
    };

    explicit EnemyHighlightController(const Settings& settings) : UISelectable(settings), _settings(settings) {}

    /// `centerOffset` leads from the figure's origin to the point that stands for it.
    void Initialize(halvorn::BossData& boss, SceneObject& figure, Vec3 centerOffset);
    void Initialize(halvorn::EntityConfiguration& enemy, SceneObject& figure, Vec3 centerOffset);
    /// Fades the figure towards a visibility from 0 to 1.
    void UpdateVisibity(float visibility, bool isSelected);

    Vec3 Center() const { return _center; }
    Vec2 ScreenPosition() const { return _screenPosition; }
    float Alpha() const { return _currentAlpha; }
    /// The figure this stands for, while it exists.
    SceneObject* Figure() const { return _entity.Get(); }
    /// One of these two is null.
    halvorn::BossData* BossData() const;
    halvorn::EntityConfiguration* EntityConfiguration() const { return _enemy; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Adopt(SceneObject& figure, Vec3 centerOffset);
    /// The anchors and the screen change with the window.
    void FollowFigure();
    void ShowAlpha() const;

    const Settings& _settings;
    Handle<halvorn::BossData> _bossData;
    halvorn::EntityConfiguration* _enemy = nullptr;
    Handle<SceneObject> _entity;
    Vec3 _centerOffset{};
    Vec3 _center{};
    Vec2 _screenPosition{};
    std::vector<Handle<Renderer>> _renderers;
    Handle<Renderer> _shadow;
    float _shadowAlpha = 1;
    float _targetAlpha = 1;
    float _currentAlpha = 1;
};

} // namespace halvorn
