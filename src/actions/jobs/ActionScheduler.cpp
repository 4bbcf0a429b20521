/*
 * Fills one ActionFrame and schedules the two jobs that read it. Initialize stores views of the
 * level's arrays; StartJobs then refreshes what changes from frame to frame, such as buttons,
 * random numbers, time and the camera's window. Both jobs point at the same _frame, so it must not
 * be written to between StartJobs and FinishJobs.
 */
#include "actions/jobs/ActionScheduler.h"

#include "actions/ActionSettings.h"
#include "actions/Combatants.h"
#include "actions/slots/ActionRegistry.h"
#include "actions/slots/ConditionTable.h"
#include "control/AbstractInputController.h"
#include "control/CameraController.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

using namespace Combatants;

constexpr int RowsPerBatch = 4;
constexpr int RobotsPerBatch = 32;

int RobotCount() {
    return PlayerIndexOf(EndOfBosses());
}

} // namespace

ActionScheduler::ActionScheduler(const ActionSettings& settings, const ActionRegistry& registry,
                                 const ConditionTable& conditions, ActionSlots& slots, ActionFindings& findings)
    : _settings(settings), _registry(registry),
      _conditions(conditions), _frame{.Slots = &slots, .Findings = &findings} {}

void ActionScheduler::Initialize(float mapScale, int width, int height) {
    _playerInputs.assign(static_cast<size_t>(RobotCount() * ActionButtonCount), false);
    // Taken after the assignment, which may move the vector's storage. ReadButtons only overwrites
    // elements, so the span stays valid.
    _frame.PlayerInputs = _playerInputs;
    _frame.Entities = Horde().Entities();
    _frame.EntityValues = Horde().EntityValues();
    _frame.Buckets = Horde().Buckets();
    _frame.MaxEntityCount = Horde().MaximumEntities();
    _frame.Scale = mapScale;
    _frame.Width = width;
    _frame.Height = height;
}

void ActionScheduler::StartJobs() {
    if (_frame.Entities.empty())
        return;
    ReadButtons();
    DrawRandomFloats();
    // This drops what the previous jobs listed, so their findings have to be applied before the
    // next StartJobs.
    _frame.Findings->Clear();
    _frame.ActionConfigurations = _registry.Snapshots();
    _frame.ActionConditions = _conditions.Entries();
    _frame.Time = UpdateManager::Time();
    _frame.FrameCount = Clock::Frame();
    _actionsJob.Window = CameraWindow();
    _actionsJob.GorePrototyp = Horde().GorePrototyp();

    JobSystem& jobs = *JobSystem::Instance();
    const JobHandle entities = jobs.ScheduleParallel(_actionsJob, _actionsJob.Window.RowCount(), RowsPerBatch,
                                                     ParticleManager::Instance()->DependencyJobHandle());
    // Chained behind the entities' job, so that completing this one handle finishes both.
    _lastJob = jobs.ScheduleParallel(_playerActionsJob, RobotCount(), RobotsPerBatch, entities);
    Horde().StartFirstJob();
}

void ActionScheduler::ReadButtons() {
    // Robots that are missing, have no controller or are dead players are skipped below, so their
    // buttons must already read as released. A dead boss still has its buttons read.
    std::ranges::fill(_playerInputs, false);
    for (int i = 0; i < RobotCount(); ++i) {
        const AbstractPlayerController* robot = RobotOf(EntityIndexOf(i));
        if (robot && robot->InputController() && (robot->IsBoss() || !robot->IsDead()))
            std::ranges::copy(robot->InputController()->EquipmentButtonInputs(),
                              _playerInputs.begin() + ptrdiff_t{i} * ActionButtonCount);
    }
}

void ActionScheduler::DrawRandomFloats() {
    // NextRandom wraps around the ten numbers, so the eleventh draw of a frame repeats the first.
    _frame.RandomFloatIndex = 0;
    for (float& number : _frame.RandomFloats)
        number = Random::Value();
}

GridRect ActionScheduler::CameraWindow() const {
    const CameraController* camera = CameraController::Instance();
    if (!camera)
        return {};
    const auto first = [this](float edge, int margin) { return FloorToInt(edge / _frame.Scale) - margin; };
    // The end is exclusive. With a scale of 2, a margin of 1 and an edge at 7.5, it is 4 + 1 + 1 =
    // 6, so column 5 is the last.
    const auto end = [this](float edge, int margin) { return CeilToInt(edge / _frame.Scale) + margin + 1; };
    const GridRect view{first(camera->TopLeftCornerOnFloorX(), _settings.MarginSides),
                        end(camera->TopRightCornerOnFloorX(), _settings.MarginSides),
                        first(camera->BottomCornerOnFloorZ(), _settings.MarginBottom),
                        end(camera->TopCornerOnFloorZ(), _settings.MarginTop)};
    return view.Within({0, _frame.Width, 0, _frame.Height});
}

} // namespace halvorn
