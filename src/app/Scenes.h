#pragma once

namespace halvorn {

struct ApplicationOptions;
struct LoadHooks;

// Each of these creates one scene's objects. Nothing wakes until it returns, and then everything does in the order it
// was added; that is also the order in which components start, and so the order in which they hear of a load's events.

/// The managers that last as long as the application, the loading screen and the start-up bar.
void BuildInitScene();
/// Opens beside the Init scene, and chooses between the menu and an unfinished fight.
void BuildIntroScene();
/// The hub, the run map and everything else between two fights.
void BuildMenuScene(const ApplicationOptions& options);
/// One level.
void BuildGameScene(const ApplicationOptions& options);

/// Tells the loader how to reach the gameplay managers.
void WireLoadHooks(LoadHooks& hooks);

} // namespace halvorn
