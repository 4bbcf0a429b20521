#pragma once

#include "data/enums/CharacterEnums.h"

#include <vector>

namespace halvorn {

/// Events of the main thread that conditions react to: heals, scrap and used abilities. The records lose such values
/// at the start of each frame, so heals and scrap are kept here until they can be written for the next jobs to see.
class ActionSignals {
public:
    /// Begins a level with these many records, and this much scrap.
    void Reset(int recordCount, int scrap);

    /// `share` is of the maximum health.
    void NoteHealing(int entityIndex, float share);
    void NoteScrapTotal(int scrap);
    /// Call it in the frame whose jobs are to see it.
    static void NoteActiveActionUsed(int entityIndex, EquipmentType equipment);

    /// Writes what was noted into the records. Call it after their reset, and before the jobs.
    void Publish();

private:
    /// The largest heal of each record since the last Publish.
    std::vector<float> _healing;
    bool _hasHealing = false;
    int _scrap = 0;
    int _publishedScrap = 0;
};

} // namespace halvorn
