#pragma once

#include "actions/jobs/ActionJobs.h"
#include "engine/jobs/JobSystem.h"

#include <vector>

namespace halvorn {

class ActionRegistry;
class ActionSettings;
class ConditionTable;

/// Gathers each frame's inputs for the two action jobs, and chains them behind the particles' jobs.
class ActionScheduler {
public:
    ActionScheduler(const ActionSettings& settings, const ActionRegistry& registry, const ConditionTable& conditions,
                    ActionSlots& slots, ActionFindings& findings);

    /// Takes the horde's arrays, which stay where they are for the level. Before this nothing is scheduled.
    void Initialize(float mapScale, int width, int height);
    void StartJobs();
    void FinishJobs() const { _lastJob.Complete(); }

private:
    void ReadButtons();
    void DrawRandomFloats();
    GridRect CameraWindow() const;

    const ActionSettings& _settings;
    const ActionRegistry& _registry;
    const ConditionTable& _conditions;

    std::vector<uint8_t> _playerInputs;
    ActionFrame _frame;
    ActionsJob _actionsJob{&_frame};
    PlayerActionsJob _playerActionsJob{&_frame};
    JobHandle _lastJob;
};

} // namespace halvorn
