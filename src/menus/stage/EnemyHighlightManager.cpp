/*
 * Decides which figure of the stage is highlighted and makes the panel, the lights and the other
 * figures follow. Update reads the pointer, asks CandidateAt for a figure and calls UpdateSelected
 * when the answer has changed; entries reach the same method through their own pointer and focus
 * events. UpdateSelected sets the visibility of the entries and shows or hides the panel. The
 * lights are faded by Update instead, frame by frame, from whether something is selected. Start
 * has to find the lights before Update can run.
 */
#include "menus/stage/EnemyHighlightManager.h"

#include "core/loading/LoadingManager.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIEventSystem.h"
#include "menus/MenuInput.h"
#include "menus/MenuWidgets.h"
#include "menus/panels/AbstractPanelController.h"
#include "menus/stage/EnemyHighlightPanelController.h"
#include "menus/stage/MenuCharacterSpawnPoints.h"
#include "players/BossController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr float SoundVolume = 0.5f;
constexpr float BossCenterHeight = 1;

/// The mean of the active hit spheres, from the figure's origin.
Vec3 CenterOfBody(const EntityConfiguration& configuration) {
    Vec3 sum{};
    float count = 0;
    for (const HitSphere& sphere : configuration.HitSpheres()) {
        if (sphere.IsActive) {
            sum += sphere.LocalPosition;
            ++count;
        }
    }
    // Active spheres at heights 1 and 2 give 1.5. With none active the sum is still zero, which
    // stands for the origin and avoids a division by zero.
    return count > 0 ? sum / count : sum;
}

void Shine(Light& light, float intensity) {
    light.SetIntensity(intensity);
    light.SetEnabled(intensity > 0);
}

} // namespace

void EnemyHighlightManager::Settings::Describe(Fields& fields) {
    UISelectable::Settings::Describe(fields);
    FIELD(Template).Required();
    FIELD(UseCenterInsteadOfFloor);
    FIELD(Sound);
    FIELD(TargetAlpha).Range(0, 1);
    FIELD(SpotLightIntensity).Min(0);
    // Has to be above zero, because FadeLights divides by it.
    FIELD(LightFadeDuration).Positive();
}

void EnemyHighlightManager::Clear() {
    // Comes first, while the entries are still listed, so that they are told to return to full
    // visibility and the panel is hidden.
    UpdateSelected(nullptr);
    // Empties the member before the objects go, so that a call into UpdateSelected during the loop
    // would find no entries to walk.
    for (const Handle<EnemyHighlightController>& entry : std::exchange(_entries, {}))
        if (entry)
            Discard(entry->Owner());
}

void EnemyHighlightManager::AddBosses() {
    for (const auto& boss : PlayerManager::Instance()->Bosses()) {
        // A boss without a current instance has no figure to point at and gets no entry.
        if (const BossController* robot = boss->CurrentInstance()) {
            const float height = _settings.UseCenterInsteadOfFloor ? BossCenterHeight : 0;
            CreateEntry().Initialize(*boss, robot->Owner(), Axis::Up * height);
        }
    }
}

void EnemyHighlightManager::AddEnemy(EntityConfiguration& configuration, SceneObject& figure) {
    const Vec3 center = _settings.UseCenterInsteadOfFloor ? CenterOfBody(configuration) : Vec3{};
    // Turns the local center into an offset in world space. It is computed once here, and the
    // entry adds it to the figure's position from then on.
    CreateEntry().Initialize(configuration, figure, figure.ToWorld(center) - figure.Position());
}

void EnemyHighlightManager::UpdateSelected(EnemyHighlightController* entry) {
    _selected = entry;
    // Without an entry all figures go to 1. With one, it alone goes to 1 and the others to
    // TargetAlpha, 0.05 by default.
    for (const Handle<EnemyHighlightController>& other : _entries)
        if (other)
            other->UpdateVisibity(!entry || other.Get() == entry ? 1 : _settings.TargetAlpha, other.Get() == entry);
    // The panel is looked up in Start, so the handle is still empty before that.
    if (!_panelController)
        return;
    // During loading the highlight itself is kept, but the panel stays hidden and no sound plays.
    if (!entry || LoadingManager::IsLoading()) {
        _panelController->Hide();
        return;
    }
    if (entry->EntityConfiguration())
        _panelController->Show(*entry->EntityConfiguration());
    else if (entry->BossData())
        _panelController->Show(*entry->BossData());
    AudioMixer::Instance()->Play(SoundName(), {.Volume = SoundVolume});
}

Vec2 EnemyHighlightManager::WorldToUISpace(Vec3 point) const {
    // Without a camera each point maps to the screen's origin. Entries ask again in their own
    // Update, so they move to their place once Start has found it.
    return _spawnCamera ? Vec2(_spawnCamera->WorldToScreenPoint(point)) : Vec2{};
}

bool EnemyHighlightManager::IsShadow(const SceneObject& part) {
    // Climbs through the parents, so that anything below the shadow object counts as shadow too.
    return part.Name() == "MenuShadow(Clone)" || (part.Parent() && IsShadow(*part.Parent()));
}

Bounds EnemyHighlightManager::GetBounds(SceneObject& figure) {
    Bounds bounds;
    for (const Renderer* renderer : figure.GetComponentsInChildren<Renderer>())
        if (!IsShadow(renderer->Owner()))
            bounds.Include(renderer->WorldBounds());
    return bounds;
}

void EnemyHighlightManager::OnSelect() {
    Log::Warning("Entry Highlight Manager should never get selected! Selecting first entry as fallback!");
    if (!_entries.empty() && _entries.front())
        _entries.front()->Select();
}

void EnemyHighlightManager::Start() {
    SceneObject& stage = MenuCharacterSpawnPoints::Instance()->Owner();
    _mainLight = Widget<Light>(stage, "MainLight");
    _spotLight = Widget<Light>(stage, "SpotLight");
    _spawnCamera = Widget<Camera>(stage, "StageCamera");
    _panelController = MenuWidget<EnemyHighlightPanelController>(*this, "FigurePanel");
}

void EnemyHighlightManager::Update() {
    // Resting, an empty stage or an open panel each end the highlight and let the main light
    // return. Testing _selected keeps UpdateSelected from running again in each idle frame.
    if (_isResting || _entries.empty() || AbstractPanelController::OpenCount() > 0) {
        if (_selected)
            UpdateSelected(nullptr);
        FadeLights(false);
        return;
    }
    // Without a pointer the selection is left as the focus events set it.
    if (const std::optional<Vec2> pointer = PointerPosition()) {
        EnemyHighlightController* candidate = CandidateAt(*pointer);
        // Calling it for an unchanged candidate would show the panel and play the sound again in
        // each frame.
        if (candidate != _selected.Get())
            UpdateSelected(candidate);
    }
    FadeLights(IsSelected());
    SceneObject& spot = _spotLight->Owner();
    if (_selected)
        spot.LookAt(_selected->Center());
    else
        spot.LookAt(spot.Position() + Axis::Up, Axis::Forward);
}

EnemyHighlightController& EnemyHighlightManager::CreateEntry() {
    return *_entries.emplace_back(_settings.Template->Instantiate(&Owner()).GetComponent<EnemyHighlightController>());
}

void EnemyHighlightManager::FadeLights(bool toSpotLight) const {
    // The main light's intensity is the only state of the fade, and the spotlight is derived from
    // it. At 0.25 with a SpotLightIntensity of 60, the spotlight gets 0.75 * 60 = 45.
    const float main =
        MoveTowards(_mainLight->Intensity(), toSpotLight ? 0 : 1, Clock::Delta() / _settings.LightFadeDuration);
    Shine(*_mainLight, main);
    Shine(*_spotLight, (1 - main) * _settings.SpotLightIntensity);
}

std::optional<Vec2> EnemyHighlightManager::PointerPosition() const {
    const InputSystem& devices = *InputSystem::Instance();
    // A touch wins over the other devices. Without a PlayerInput among the parents, the mouse is
    // read.
    if (!devices.Touches().empty())
        return devices.Touches().front().Position;
    const PlayerInput* input = Owner().GetComponentInParent<PlayerInput>();
    if (input && UsesGamepad(*input))
        return std::nullopt;
    return devices.Read(Control::MousePosition);
}

EnemyHighlightController* EnemyHighlightManager::CandidateAt(Vec2 pointer) const {
    // Over the manager's own area the nearest figure is taken at whatever distance, so gaps
    // between figures do not drop the highlight.
    if (IsHovered())
        return NearestTo(pointer);
    // Figures near the robots stand over the area that turns them, and are found by pointing right at them.
    const SceneObject* hit = UIEventSystem::Instance()->HitTest(pointer);
    const SceneObject* stage = Owner().Parent();
    if (!hit || !stage || !hit->IsInside(*stage))
        return nullptr;
    EnemyHighlightController* nearest = NearestTo(pointer);
    // Outside that area being nearest is not enough: the pointer has to lie within the entry's
    // rectangle.
    return nearest && nearest->GetRect().WorldRect().Contains(pointer) ? nearest : nullptr;
}

EnemyHighlightController* EnemyHighlightManager::NearestTo(Vec2 point) const {
    EnemyHighlightController* nearest = nullptr;
    float least = FloatMax;
    for (const Handle<EnemyHighlightController>& entry : _entries) {
        // An entry that no longer exists counts as FloatMax away, which the strict comparison
        // never accepts. On a tie the earlier entry wins, and with no entry left the result is
        // null.
        const float distance = entry ? Length(entry->ScreenPosition() - point) : FloatMax;
        if (distance < least) {
            least = distance;
            nearest = entry.Get();
        }
    }
    return nearest;
}

} // namespace halvorn
