/*
 * Puts both end screens away at the start and fades one in on request, in a routine that first
 * waits out the delay.
 */
#include "hud/FinalScreenController.h"

#include "engine/assets/Fields.h"
#include "hud/widgets/GroupFade.h"

namespace halvorn {

void FinalScreenController::Settings::Describe(Fields& fields) {
    FIELD(ShowDelay).Min(0);
    // A speed of 0 would never reach full opacity; at 5, a fade from 0 to 1 takes 0.2 seconds.
    FIELD(FadeInSpeed).Positive();
}

void FinalScreenController::Wake() {
    _victoryScreen = &Widget<UIGroup>(Owner(), "Victory");
    _gameOverScreen = &Widget<UIGroup>(Owner(), "GameOver");
    PutAway(*_victoryScreen);
    PutAway(*_gameOverScreen);
}

void FinalScreenController::ShowVictory() {
    StartRoutine(this, FadeIn(_victoryScreen));
}

void FinalScreenController::ShowGameOver() {
    StartRoutine(this, FadeIn(_gameOverScreen));
}

Routine FinalScreenController::FadeIn(UIGroup* screen) {
    co_await DelayMilliseconds(_settings.ShowDelay);
    co_await FadeGroup(screen, 1, _settings.FadeInSpeed);
}

} // namespace halvorn
