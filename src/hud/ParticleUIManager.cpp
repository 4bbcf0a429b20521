#include "hud/ParticleUIManager.h"

#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/actions/ActionConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Localization.h"
#include "horde/EntityManager.h"
#include "hud/overlay/FirstPlayerControls.h"
#include "hud/overlay/FrameRateCounter.h"
#include "hud/overlay/GuideMarker.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/overlay/OverlayCanvas.h"
#include "hud/overlay/OverlayLayout.h"
#include "hud/overlay/PassiveCorner.h"
#include "hud/overlay/PassiveIconPool.h"
#include "hud/overlay/PlayerRow.h"
#include "levels/MarkerPathsController.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

// The markers lie behind everything else, and the gate's in front of the chest's.
constexpr float BossMarkerDepth = 2;
constexpr float ChestMarkerDepth = 2.5f;

int PlayerIndexOf(int entityIndex) {
    return entityIndex - EntityManager::Instance()->MaximumEntities();
}

int ActivePlayerCount() {
    return static_cast<int>(PlayerManager::Instance()->ActivePlayers().size());
}

/// The particles are placed in each frame that runs, so while the game is paused a change would show only on resuming.
/// The chest's marker steps aside from the gate's place in this frame or the last, and the pause may have begun long
/// before: the first pass gives the gate's marker its new place, and the second lets the chest's step aside from it.
void RedrawWhilePaused() {
    if (!UpdateManager::IsPaused() || LoadingManager::IsLoading())
        return;
    for (int pass = 0; pass < 2; ++pass)
        ParticleManager::Instance()->RedrawOverlay();
}

/// The pixels that a group of icons covers together.
class IconArea {
public:
    void Include(const ParticleUIElement& icon) {
        const std::optional<Rect> area = icon.ScreenArea();
        if (!area)
            return;
        _area = _area ? Rect{glm::min(_area->Min, area->Min), glm::max(_area->Max, area->Max)} : *area;
    }

    void AddTo(std::vector<Rect>& areas) const {
        if (_area)
            areas.push_back(*_area);
    }

private:
    std::optional<Rect> _area;
};

/// An area of the screen with the frame it was last set in, which counts only for a few frames after that.
class FrameStampedArea {
public:
    void Renew(std::optional<Rect> area) {
        _area = area;
        _frame = Clock::Frame();
    }
    std::optional<Rect> Area() const { return _area; }

    /// Only if it was renewed in this frame or in one of so many before.
    void AddTo(std::vector<Rect>& areas, int framesKept) const {
        if (_area && Clock::Frame() - _frame <= framesKept)
            areas.push_back(*_area);
    }

private:
    std::optional<Rect> _area;
    int _frame = 0;
};

/// The pixels from the first player's feet to the top of the bars above their head. The robot stands on about as much
/// floor as its health bar is wide. A bar is drawn above its centre by its kind's offset, in its own heights.
std::optional<Rect> FirstRobotArea(const Camera& camera) {
    const PlayerController* robot = PlayerManager::Instance()->FirstPlayer().CurrentInstance();
    if (!robot)
        return std::nullopt;
    const ParticleSettings& particles = ParticleManager::Instance()->Settings();
    const Vec3 up = camera.Owner().Up();
    const Vec3 right = camera.Owner().Right();
    const auto barSize = [](const ParticleConfiguration& bar, float multiplier) {
        return bar.BaseScale() * bar.ScaleRange().max * multiplier;
    };
    const Vec2 healthSize =
        barSize(*particles.HealthBarEnemyParticleConfiguration, particles.PlayerHealthBarScaleMultiplier);
    const Vec3 feet = robot->Position() - up * (healthSize.x / 2);
    std::optional<Rect> area;
    const auto include = [&](Vec3 point) {
        const Vec2 pixel(camera.WorldToScreenPoint(point));
        area = area ? Rect{glm::min(area->Min, pixel), glm::max(area->Max, pixel)} : Rect{pixel, pixel};
    };
    const auto includeBar = [&](const ParticleConfiguration* bar, float height, float multiplier) {
        if (!bar)
            return;
        const Vec2 size = barSize(*bar, multiplier);
        const Vec3 centre = robot->Position() + Axis::Up * height + up * (bar->Offset().y * size.y);
        for (const float side : {-0.5f, 0.5f})
            for (const float end : {-0.5f, 0.5f})
                include(centre + right * (side * size.x) + up * (end * size.y));
    };
    include(feet - right * (healthSize.x / 2));
    include(feet + right * (healthSize.x / 2));
    includeBar(particles.HealthBarEnemyParticleConfiguration, particles.PlayerHealthBarOffset,
               particles.PlayerHealthBarScaleMultiplier);
    includeBar(particles.AmmunitionBarParticleConfiguration, particles.PlayerAmmunitionBarOffset,
               particles.PlayerAmmunitionBarScaleMultiplier);
    includeBar(particles.ProgressBarParticleConfiguration, particles.PlayerAmmunitionBarOffset,
               particles.ProgressBarScaleMultiplier);
    return area;
}

} // namespace

struct ParticleUIManager::Parts {
    Parts(const OverlaySettings& settings, const Camera& camera) : Canvas(settings, camera) {
        Areas.reserve(Controls.TouchElements().size() + 1 + Rows.size() + Corners.size() + CounterCount +
                      OtherAreaCount);
        CounterAreas.reserve(CounterCount);
    }

    /// Null for the first player, and for anyone who is not a player.
    PlayerRow* Row(int player) { return player >= 1 && player <= std::ssize(Rows) ? &Rows[player - 1] : nullptr; }
    /// A module button of any player, or null.
    const ParticleUIElement* Button(int player, EquipmentType equipmentType) const {
        const int place = EquipmentTypeToIndex(equipmentType).value_or(ModuleButtonCount - 1);
        if (player == 0)
            return &Controls.RowButton(place);
        return player >= 1 && player <= std::ssize(Rows) ? &Rows[player - 1].Button(place) : nullptr;
    }
    /// Null for anyone who is not a player.
    PassiveCorner* Corner(int player) {
        return player >= 0 && player < std::ssize(Corners) ? &Corners[player] : nullptr;
    }

    Vec2 ViewportPosition(const ParticleUIElement* element) const {
        if (!element)
            return {0, 0};
        const Vec3 position = Canvas.ToWorld(element->CurrentForegroundParticlePositionOffset());
        return Vec2(Canvas.MainCamera().WorldToViewportPoint(position));
    }

    OverlayCanvas Canvas;
    FirstPlayerControls Controls{Canvas};
    std::array<PlayerRow, Constants::MaximumPlayerCount - 1> Rows{{{Canvas, 1}, {Canvas, 2}, {Canvas, 3}}};
    std::array<PassiveCorner, Constants::MaximumPlayerCount> Corners{
        {{Canvas, 0}, {Canvas, 1}, {Canvas, 2}, {Canvas, 3}}};
    PassiveIconPool Icons{Canvas};

    ParticleUIElement Fps{Canvas, Canvas.Settings().Fps, ParticleUIElementType::FPS, -1};
    ParticleUIElement Scrap1{Canvas, Canvas.Settings().Scrap1, ParticleUIElementType::Scrap1, -1};
    ParticleUIElement Scrap2{Canvas, Canvas.Settings().Scrap2, ParticleUIElementType::Scrap2, -1};
    ParticleUIElement BossMarker{Canvas, Canvas.Settings().BossMarker, ParticleUIElementType::BossMarker, -1};
    ParticleUIElement ChestMarker{Canvas, Canvas.Settings().ChestMarker, ParticleUIElementType::ChestMarker, -1};
    FrameRateCounter FrameRate;
    /// The areas that the markers, the counters, the tips and the panels keep clear of, filled anew for each of them
    /// in room reserved here, as markers are placed every frame.
    std::vector<Rect> Areas;
    /// What the scrap counter and the frame counter cover where they were last placed.
    static constexpr int CounterCount = 2;
    std::vector<Rect> CounterAreas;
    /// The tip and the pause panel on the screen, and the gate's marker, which the chest's steps aside from. The room
    /// also holds the first player's robot and its bars.
    static constexpr int OtherAreaCount = 4;
    FrameStampedArea TipArea;
    FrameStampedArea PanelArea;
    FrameStampedArea GateMarkerArea;

    /// The screen's size at the last layout.
    Vec2 LaidOutFor{};
    /// Until the level is finalised, elements are kept and laid out, but have no particles.
    bool IsShown = false;
};

ParticleUIManager::ParticleUIManager(const OverlaySettings& settings, const Camera& mainCamera)
    : Component(UpdateStage::Normal, LateStage::Never), _parts(std::make_unique<Parts>(settings, mainCamera)) {}

ParticleUIManager::~ParticleUIManager() = default;

void ParticleUIManager::Start() {
    LoadingManager& loading = *LoadingManager::Instance();
    loading.OnPlayerCreated.Subscribe(this, &ParticleUIManager::HandleOnPlayerAndBossCreated);
    loading.OnGameSceneFinalization.Subscribe(this, &ParticleUIManager::HandleOnGameSceneFinalizationEvent);

    PlayerManager& players = *PlayerManager::Instance();
    players.OnPlayerActivated.Subscribe(this, &ParticleUIManager::HandleOnOtherPlayerActivated);
    players.OnPlayerDeactivated.Subscribe(this, &ParticleUIManager::HandleOnOtherPlayerDeactivated);

    TouchEvents(ParticleUIElementType::MenuButton).OnTouchEnded.Subscribe(this, [] {
        // A touch that ends because the controls are switched off is no click.
        if (PauseSource::Current() && SettingsManager::UseTouchUI())
            PauseSource::Current()->Toggle();
    });
}

void ParticleUIManager::Initialize() {
    _parts->Controls.PrepareActiveActionsFirstPlayer();
    std::ranges::for_each(_parts->Rows, &PlayerRow::PrepareActionsOtherPlayers);
    _parts->Icons.PreparePassivePlayerActions();
    for (ParticleConfiguration* kind : _parts->Canvas.Settings().AuthoredKinds())
        ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
}

void ParticleUIManager::HandleOnPlayerAndBossCreated() {
    if (!SettingsManager::UseInputUI())
        return;
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        const PlayerController* robot = player->CurrentInstance();
        if (!robot)
            continue;
        if (!robot->PlayerInput())
            return Log::Error("NullReferenceException on PreloadInputCaptions in PlayerUIManager!");
        if (PlayerRow* row = _parts->Row(player->Index()))
            row->PreloadInputCaptions();
        else
            _parts->Controls.PreloadInputCaptions();
        // The language may change in the pause, after the pictures are baked; a key's cap then says its word in it.
        for (const Locale* language : Localization::Instance()->Locales())
            for (int place = 0; place < ModuleButtonCount; ++place)
                _parts->Icons.PreloadPicture(GetInputCaptionTexture(*player, place, language));
    }
    PreloadInputCaptionsOfJoiners();
}

void ParticleUIManager::PreloadInputCaptionsOfJoiners() {
    if (PlayerManager::Instance()->InactivePlayers().empty())
        return;
    // Nobody knows yet which device a joiner will bring, so the pictures of every kind are prepared.
    const PlayerController* first = PlayerManager::Instance()->FirstPlayer().CurrentInstance();
    PlayerInput* input = first ? first->PlayerInput() : nullptr;
    if (!input)
        return;
    for (int place = 0; place < ModuleButtonCount; ++place) {
        for (const Locale* language : Localization::Instance()->Locales())
            _parts->Icons.PreloadPicture(
                GetInputCaptionTexture(*input, place, Constants::ControlSchemeMouseKeyboard, std::nullopt, language));
        for (const GamepadFamily family : EnumValues<GamepadFamily>())
            _parts->Icons.PreloadPicture(
                GetInputCaptionTexture(*input, place, Constants::ControlSchemeGamepad, family));
    }
}

void ParticleUIManager::HandleOnGameSceneFinalizationEvent() {
    if (std::exchange(_parts->IsShown, true))
        return;
    SettingsManager::UseTouchUI().OnValueChanged.Subscribe(this,
                                                           &ParticleUIManager::HandleOnUseTouchUISettingsChangedEvent);
    SettingsManager::ShowFPS().OnValueChanged.Subscribe(this, &ParticleUIManager::HandleOnShowFPSSettingsChangedEvent);
    SettingsManager::Difficulty().OnValueChanged.Subscribe(this, [this] { _parts->Controls.ApplyDifficulty(); });
    SettingsManager::UIScaling().OnValueChanged.Subscribe(this, &ParticleUIManager::UpdateScalingAndOffsets);
    SettingsManager::UIFingerSize().OnValueChanged.Subscribe(this, &ParticleUIManager::UpdateScalingAndOffsets);
    Localization::Instance()->OnLocaleChanged.Subscribe(this, [this](const Locale&) { HandleOnLocaleChanged(); });
    HandleOnUseTouchUISettingsChangedEvent(SettingsManager::UseTouchUI());
    HandleOnShowFPSSettingsChangedEvent(SettingsManager::ShowFPS());

    for (ParticleUIElement* element : {&_parts->Scrap1, &_parts->Scrap2, &_parts->BossMarker, &_parts->ChestMarker}) {
        element->ShowDigits();
        element->ShowForeground();
    }
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        _parts->Corner(player->Index())->Show();
        if (PlayerRow* row = _parts->Row(player->Index()))
            row->Show();
    }
}

void ParticleUIManager::HandleOnUseTouchUISettingsChangedEvent(bool isOn) {
    const OverlaySettings& settings = _parts->Canvas.Settings();
    OverlayElementSettings& fps = _parts->Fps.Look();
    fps.DefaultPositioningAngle = isOn ? settings.FpsTouchPositionAngle : settings.FpsNoTouchPositionAngle;
    fps.DefaultPositionDistance = isOn ? settings.FpsTouchPositionDistance : settings.FpsNoTouchPositionDistance;
    _parts->Corners.front().SetStartsAtTheTop(isOn);
    _parts->Controls.Show(isOn);
    UpdateScalingAndOffsets();
}

void ParticleUIManager::HandleOnShowFPSSettingsChangedEvent(bool isOn) {
    if (isOn)
        _parts->Fps.ShowDigits();
    else
        _parts->Fps.Hide();
    RedrawWhilePaused();
}

void ParticleUIManager::HandleOnLocaleChanged() {
    if (!SettingsManager::UseInputUI())
        return;
    _parts->Controls.TakeInputCaptions(_parts->Icons);
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        if (PlayerRow* row = _parts->Row(player->Index())) {
            row->TakeInputCaptions(_parts->Icons);
            row->Show();
        }
    RedrawWhilePaused();
}

void ParticleUIManager::HandleOnOtherPlayerActivated(int position) {
    UpdateScalingAndOffsets();
    PlayerRow* row = _parts->Row(PlayerManager::Instance()->ActivePlayers().at(position)->Index());
    if (row && _parts->IsShown && SettingsManager::UseInputUI())
        row->TakeInputCaptions(_parts->Icons);
    if (row && _parts->IsShown)
        row->Show();
}

void ParticleUIManager::HandleOnOtherPlayerDeactivated(int playerIndex) {
    if (PlayerRow* row = _parts->Row(playerIndex))
        row->Hide();
    _parts->Corner(playerIndex)->Clear();
    // The player still counts as active.
    LayOut(ActivePlayerCount() - 1);
}

void ParticleUIManager::Update() {
    _parts->FrameRate.Count();
    if (!_parts->IsShown || LoadingManager::IsLoading())
        return;
    // The screen may change in the pause menu's settings.
    if (_parts->LaidOutFor != _parts->Canvas.ScreenSize())
        UpdateScalingAndOffsets();
    if (UpdateManager::IsPaused())
        return;
    // Icons come and go, and players join, between layouts.
    KeepCountersClear();
    _parts->Controls.UpdateTouchInput();
}

void ParticleUIManager::UpdateScalingAndOffsets() {
    LayOut(ActivePlayerCount());
}

void ParticleUIManager::LayOut(int playerCount) {
    Parts& parts = *_parts;
    parts.LaidOutFor = parts.Canvas.ScreenSize();
    parts.Canvas.SetPlayerCount(playerCount);
    parts.Controls.UpdateScalingAndOffsets();
    for (ParticleUIElement* counter : {&parts.Fps, &parts.Scrap1, &parts.Scrap2})
        counter->UpdateScalingAndOffsets();
    std::ranges::for_each(parts.Corners, &PassiveCorner::UpdateScalingAndOffsets);
    std::ranges::for_each(parts.Rows, &PlayerRow::UpdateScalingAndOffsets);
    KeepCountersClear();
    RedrawWhilePaused();
}

void ParticleUIManager::KeepCountersClear() {
    Parts& parts = *_parts;
    const std::span<const Rect> icons = IconAreasWithoutCounters();
    parts.CounterAreas.clear();
    // The frame counter comes second, and steps aside from the scrap counter too.
    parts.CounterAreas.push_back(PlaceCounter({&parts.Scrap1, &parts.Scrap2}, icons));
    if (SettingsManager::ShowFPS()) {
        parts.Areas.push_back(parts.CounterAreas.back());
        parts.CounterAreas.push_back(PlaceCounter({&parts.Fps}, parts.Areas));
    }
}

Rect ParticleUIManager::PlaceCounter(std::initializer_list<ParticleUIElement*> groups, std::span<const Rect> areas) {
    const OverlayCanvas& canvas = _parts->Canvas;
    // The groups of a counter share their centre.
    const auto cover = [&](Vec2 centre) {
        Rect covered = (*groups.begin())->CoverAt(centre);
        for (const ParticleUIElement* group : groups) {
            const Rect part = group->CoverAt(centre);
            covered = {glm::min(covered.Min, part.Min), glm::max(covered.Max, part.Max)};
        }
        return covered;
    };
    const Vec2 home = (*groups.begin())->GetPosition();
    const Vec2 onScreen = home + ShiftOntoScreen(cover(home), canvas.ScreenSize(), canvas.Clearance());
    const Rect there = cover(onScreen);
    const Vec2 halfSize = there.Size() / 2.f + canvas.Clearance();
    const Vec2 centre =
        onScreen + KeepClearAlong(there.Center(), halfSize, areas, canvas.ScreenSize()) - there.Center();
    for (ParticleUIElement* group : groups)
        if (centre != group->TriggerCenter())
            group->MoveTo(centre);
    return cover(centre);
}

void ParticleUIManager::UpdateUIParticle(ParticleData& particle) {
    const ParticleUIElement* owner = _parts->Canvas.FindOwner(particle.Id);
    if (!owner)
        return;
    const MarkerPathsController& paths = *MarkerPathsController::Instance();
    if (particle.Type == ParticleType::UI_BossMarker)
        _parts->GateMarkerArea.Renew(UpdateUIMarkerParticle(particle, *owner, _parts->Canvas, paths.PathToBoss(),
                                                            BossMarkerDepth,
                                                            MarkerAreas(ParticleUIElementType::BossMarker)));
    else if (particle.Type == ParticleType::UI_ChestMarker)
        UpdateUIMarkerParticle(particle, *owner, _parts->Canvas, paths.PathToChest(), ChestMarkerDepth,
                               MarkerAreas(ParticleUIElementType::ChestMarker));
    else
        owner->UpdateUIParticle(particle, {_parts->FrameRate.FramesPerSecond(), _parts->Controls.IsAiming(*owner)});
}

std::span<ParticleUIElement> ParticleUIManager::TouchElements() {
    return _parts->Controls.TouchElements();
}

TouchElementEvents& ParticleUIManager::TouchEvents(ParticleUIElementType element) {
    return _parts->Controls.TouchElement(element);
}

void ParticleUIManager::HideInputCaptions() {
    _parts->Controls.HideInputCaptions();
}

void ParticleUIManager::ActivatePlayerActions(int playerIndex) {
    BindAimMarkers(PlayerManager::SaveData().PlayerDatas.at(playerIndex));
    if (playerIndex == 0)
        _parts->Controls.BindActionSlots();
}

void ParticleUIManager::InitializeActiveActionUIElements(ActionConfiguration& action, int actionId, int entityIndex,
                                                         EquipmentType equipmentType) {
    PlayerRow* row = _parts->Row(PlayerIndexOf(entityIndex));
    if (!row)
        return;
    row->Bind(action, actionId, equipmentType);
    if (_parts->IsShown)
        row->Show();
}

void ParticleUIManager::AddPassivePlayerAction(ActionConfiguration& action, int actionId, int entityIndex) {
    PassiveCorner* corner = _parts->Corner(PlayerIndexOf(entityIndex));
    if (!corner)
        return;
    // The slot of a fallen player is handed out again without notice.
    corner->Remove(actionId);
    if (!action.Icon() || corner->AddStack(action, actionId))
        return;
    if (ParticleConfiguration* kind = _parts->Icons.KindFor(action))
        corner->CreatePassiveUIElement(action, actionId, *kind);
    if (_parts->IsShown)
        corner->Show();
}

void ParticleUIManager::RemovePassivePlayerAction(int actionId, int entityIndex) {
    if (PassiveCorner* corner = _parts->Corner(PlayerIndexOf(entityIndex)))
        corner->Remove(actionId);
}

Vec2 ParticleUIManager::GetActiveUIElementPosition(int playerIndex, EquipmentType equipmentType) const {
    return _parts->ViewportPosition(_parts->Button(playerIndex, equipmentType));
}

std::optional<Rect> ParticleUIManager::GetInputCaptionArea(int playerIndex, EquipmentType equipmentType) const {
    const ParticleUIElement* button = _parts->Button(playerIndex, equipmentType);
    return button ? button->InputCaptionArea() : std::nullopt;
}

const Texture* ParticleUIManager::GetInputCaptionPicture(int playerIndex, EquipmentType equipmentType) const {
    const ParticleUIElement* button = _parts->Button(playerIndex, equipmentType);
    return button ? button->InputCaptionPicture() : nullptr;
}

Vec2 ParticleUIManager::GetPassiveUIElementPosition(int playerIndex, int index) const {
    const PassiveCorner* corner = _parts->Corner(playerIndex);
    return _parts->ViewportPosition(corner ? corner->Icon(index) : nullptr);
}

int ParticleUIManager::FindPassiveUIElement(int playerIndex, const ActionConfiguration& action, int skipped) const {
    const PassiveCorner* corner = _parts->Corner(playerIndex);
    return corner ? corner->Find(action, skipped) : -1;
}

Vec2 ParticleUIManager::ShiftClearOfIcons(const Rect& covered) {
    const Vec2 halfSize = covered.Size() / 2.f + _parts->Canvas.Clearance();
    // The counters show for a moment, and are not kept clear of.
    IconAreasWithoutCounters();
    std::vector<Rect>& areas = _parts->Areas;
    if (const std::optional<Rect> robot = FirstRobotArea(_parts->Canvas.MainCamera()))
        areas.push_back(*robot);
    return KeepClear(covered.Center(), halfSize, areas, _parts->Canvas.ScreenSize()) - covered.Center();
}

void ParticleUIManager::RecordTipArea(const Rect& tip) {
    _parts->TipArea.Renew(tip);
}

void ParticleUIManager::RecordPanelArea(const Rect& panel) {
    const bool hasMoved = _parts->PanelArea.Area() != panel;
    _parts->PanelArea.Renew(panel);
    if (hasMoved)
        RedrawWhilePaused();
}

float ParticleUIManager::ShiftBetweenIcons(const Rect& covered) {
    return ShiftBetween(covered, IconAreasWithoutCounters(), _parts->Canvas.ScreenSize(), _parts->Canvas.Clearance());
}

std::span<const Rect> ParticleUIManager::IconAndCounterAreas() {
    IconAreasWithoutCounters();
    std::vector<Rect>& areas = _parts->Areas;
    const std::vector<Rect>& counters = _parts->CounterAreas;
    // The scrap counter shows only for a while after the scrap changes, and takes no room while it is gone.
    const bool isScrapShown = _parts->Scrap1.GetScrapFade() > 0;
    areas.insert(areas.end(), counters.begin() + (isScrapShown || counters.empty() ? 0 : 1), counters.end());
    return areas;
}

std::span<const Rect> ParticleUIManager::MarkerAreas(ParticleUIElementType marker) {
    IconAndCounterAreas();
    std::vector<Rect>& areas = _parts->Areas;
    // The markers come in no fixed order within a frame, so the gate's place counts into the next frame: the chest's
    // marker is then at most a frame behind the gate's, which turns slowly. The tip and the panel, placed earlier,
    // count as long.
    _parts->TipArea.AddTo(areas, 1);
    _parts->PanelArea.AddTo(areas, 1);
    if (const std::optional<Rect> robot = FirstRobotArea(_parts->Canvas.MainCamera()))
        areas.push_back(*robot);
    if (marker == ParticleUIElementType::ChestMarker)
        _parts->GateMarkerArea.AddTo(areas, 1);
    return areas;
}

std::span<const Rect> ParticleUIManager::IconAreasWithoutCounters() {
    const Parts& parts = *_parts;
    std::vector<Rect>& areas = _parts->Areas;
    areas.clear();
    // A touch control stands alone in its arc; a row or a corner is one block.
    for (const ParticleUIElement& control : parts.Controls.TouchElements()) {
        IconArea area;
        area.Include(control);
        area.AddTo(areas);
    }
    IconArea firstRow;
    for (int place = 0; place < ModuleButtonCount; ++place)
        firstRow.Include(parts.Controls.RowButton(place));
    firstRow.AddTo(areas);
    for (const PlayerRow& row : parts.Rows) {
        IconArea area;
        for (int place = 0; place < ModuleButtonCount; ++place)
            area.Include(row.Button(place));
        area.AddTo(areas);
    }
    for (const PassiveCorner& corner : parts.Corners) {
        IconArea area;
        for (int index = 0; const ParticleUIElement* icon = corner.Icon(index); ++index)
            area.Include(*icon);
        area.AddTo(areas);
    }
    return areas;
}

} // namespace halvorn
