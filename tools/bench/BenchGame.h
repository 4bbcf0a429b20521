#pragma once

#include "app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/VirtualDevices.h"

#include <vector>

namespace halvorn {

/// The real application with its shipped content, a keyboard and three pads, standing in the menu.
class BenchGame {
public:
    /// The seed of every case's game. With no workers, one seed gives the same fight every time.
    static inline uint64_t Seed = 1;

    explicit BenchGame(int workers = 0, DisplayKind display = DisplayKind::Headless);

    /// Runs a frame and draws it; without a display that is everything but the GL calls.
    void Step();
    void StepUndrawn();
    void FinishLoading();

    void JoinThreePlayers();
    /// Makes the next node an elite fight, which has the most enemies and two bosses, and selects it.
    void SelectEliteFight();
    /// Makes the next node the kind of fight that has the largest map, and selects it.
    void SelectLargestFight();
    void EnterFight();

private:
    LogSink _errorsOnly;
    TemporaryFolder _folder;
    Application _game;
    VirtualKeyboard _keyboard{*InputSystem::Instance()};
    std::vector<VirtualGamepad> _pads;
};

} // namespace halvorn
