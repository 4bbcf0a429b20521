/*
 * Keeps a selectable rectangle over a figure's place on the screen and fades the figure's
 * renderers. Pointer and focus events are passed on to EnemyHighlightManager, whose UpdateSelected
 * answers by calling UpdateVisibity on its entries. For the body that only sets a target, which
 * Update approaches frame by frame, while the shadow changes at once. An Initialize has to run
 * first, as Adopt collects the renderers there.
 */
#include "menus/stage/EnemyHighlightController.h"

#include "data/entities/EntityConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "menus/stage/EnemyHighlightManager.h"
#include "players/BossData.h"

namespace halvorn {
namespace {

constexpr ShaderProperty AlphaProperty = "_Alpha";
constexpr ShaderProperty DissolveProperty = "_Dissolve";

void Highlight(EnemyHighlightController* entry) {
    if (EnemyHighlightManager* manager = EnemyHighlightManager::Instance())
        manager->UpdateSelected(entry);
}

} // namespace

void EnemyHighlightController::Settings::Describe(Fields& fields) {
    UISelectable::Settings::Describe(fields);
    // Both durations have to be above zero, because Update divides by them.
    FIELD(FadeIn).Positive();
    FIELD(FadeOut).Positive();
    FIELD(SelectedShadowAlpha).Range(0, 1);
}

void EnemyHighlightController::Initialize(halvorn::BossData& boss, SceneObject& figure, Vec3 centerOffset) {
    _bossData = boss;
    Adopt(figure, centerOffset);
}

void EnemyHighlightController::Initialize(halvorn::EntityConfiguration& enemy, SceneObject& figure, Vec3 centerOffset) {
    _enemy = &enemy;
    Adopt(figure, centerOffset);
    // Paired with ReleaseWeaponForStats in OnDisable.
    enemy.InitializeWeaponForStats();
}

void EnemyHighlightController::UpdateVisibity(float visibility, bool isSelected) {
    _targetAlpha = visibility;
    // An unselected figure's shadow scales the alpha its material came with: 0.5 at a visibility
    // of 0.05 gives 0.025. A selected one starts from SelectedShadowAlpha instead.
    if (_shadow)
        _shadow->OwnMaterial()->SetFloat(AlphaProperty,
                                         (isSelected ? _settings.SelectedShadowAlpha : _shadowAlpha) * visibility);
}

halvorn::BossData* EnemyHighlightController::BossData() const {
    return _bossData.Get();
}

void EnemyHighlightController::OnPointerEnter(const PointerEvent& event) {
    UISelectable::OnPointerEnter(event);
    Highlight(this);
}

void EnemyHighlightController::OnPointerExit(const PointerEvent& event) {
    UISelectable::OnPointerExit(event);
    Highlight(nullptr);
}

void EnemyHighlightController::OnSelect() {
    Highlight(this);
}

void EnemyHighlightController::OnDeselect() {
    Highlight(nullptr);
}

void EnemyHighlightController::Update() {
    FollowFigure();
    if (_currentAlpha == _targetAlpha)
        return;
    // The durations are for a full fade between 0 and 1. With FadeOut at 0.3, a frame of 0.03
    // seconds lowers the alpha by 0.1.
    const float seconds = _targetAlpha > _currentAlpha ? _settings.FadeIn : _settings.FadeOut;
    _currentAlpha = MoveTowards(_currentAlpha, _targetAlpha, Clock::Delta() / seconds);
    ShowAlpha();
}

void EnemyHighlightController::OnDisable() {
    UISelectable::OnDisable();
    if (_enemy)
        _enemy->ReleaseWeaponForStats();
}

void EnemyHighlightController::Adopt(SceneObject& figure, Vec3 centerOffset) {
    _entity = figure;
    _centerOffset = centerOffset;
    for (Renderer* renderer : figure.GetComponentsInChildren<Renderer>()) {
        if (!renderer->SharedMaterial())
            continue;
        // Shadows stay out of _renderers, so ShowAlpha does not touch them. If a figure has
        // several, the last one found is kept.
        if (EnemyHighlightManager::IsShadow(renderer->Owner())) {
            _shadow = renderer;
            _shadowAlpha = renderer->SharedMaterial()->GetFloat(AlphaProperty);
        } else {
            _renderers.emplace_back(renderer);
        }
    }
    FollowFigure();
}

void EnemyHighlightController::FollowFigure() {
    // Once the figure is gone, the entry stays at its last place.
    if (!_entity)
        return;
    _center = _entity->Position() + _centerOffset;
    _screenPosition = EnemyHighlightManager::Instance()->WorldToUISpace(_center);
    GetRect().SetWorldPosition(_screenPosition);
}

void EnemyHighlightController::ShowAlpha() const {
    for (const Handle<Renderer>& renderer : _renderers) {
        if (!renderer)
            continue;
        Material& material = *renderer->OwnMaterial();
        // Dissolve runs the opposite way to alpha: a visibility of 0.05 is written as 0.95.
        if (material.HasProperty(DissolveProperty))
            material.SetFloat(DissolveProperty, 1 - _currentAlpha);
        else
            material.SetFloat(AlphaProperty, _currentAlpha);
        // At zero the renderer is switched off altogether, and it comes back with the first step
        // above zero.
        renderer->SetEnabled(_currentAlpha > 0);
    }
}

} // namespace halvorn
