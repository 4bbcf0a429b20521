#pragma once

namespace halvorn {

class AssetProblems;
struct LevelSettings;

/// The content check of everything that a run can lead to: that props, chests, gates and weathers are whole, and that
/// each map gives a usable floor with its boss areas within a few attempts. The loader would otherwise try for ever.
void CheckLevels(const LevelSettings& settings, AssetProblems& problems);

} // namespace halvorn
