/*
 * Two panels that mirror values of the PlayerManager while they are enabled. Each draws the
 * present value when it is enabled, since changes made while it was disabled were not reported to
 * it, and then subscribes until it is disabled. The scrap panel also remembers the last amount
 * shown, to choose the colour of its flash.
 */
#include "menus/stats/Counters.h"

#include "core/utils/StringUtils.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "players/PlayerManager.h"

namespace halvorn {

void ScrapPanel::Settings::Describe(Fields& fields) {
    FIELD(IncreaseColor);
    FIELD(DecreaseColor);
    FIELD(FadeDuration).Positive();
}

void ScrapPanel::OnEnable() {
    UpdateScrap(PlayerManager::Instance()->Scrap());
    PlayerManager::Instance()->OnScrapChanged.Subscribe(this, &ScrapPanel::HandleOnScrapChanged);
}

void ScrapPanel::OnDisable() {
    // The manager may be destroyed before the panel when the game closes.
    if (PlayerManager::Instance())
        PlayerManager::Instance()->OnScrapChanged.Unsubscribe(this);
}

void ScrapPanel::UpdateScrap(int scrap) {
    _text->SetText(StringUtils::ToCurrencyString(scrap));
    _previousScrap = scrap;
}

void ScrapPanel::HandleOnScrapChanged(int scrap) {
    // The comparison must come before UpdateScrap, which overwrites the previous amount. An equal
    // amount flashes as an increase.
    StartRoutine(this, UpdateColor(scrap >= _previousScrap));
    UpdateScrap(scrap);
}

Routine ScrapPanel::UpdateColor(bool increase) {
    const Color flash = increase ? _settings.IncreaseColor : _settings.DecreaseColor;
    const double start = Clock::Now();
    while (true) {
        // With a duration of 0.5 s the colour is a quarter of the way back after 0.125 s. The
        // clamp makes the last step land exactly on the default colour.
        const float progress = Clamp01(static_cast<float>(Clock::Now() - start) / _settings.FadeDuration);
        _text->SetColor(Lerp(flash, _defaultColor, progress));
        if (progress >= 1)
            co_return;
        co_await NextFrame();
    }
}

void XPPanel::Settings::Describe(Fields& fields) {
    FIELD(Digits).Min(0);
}

void XPPanel::UpdateExperience() {
    const auto [gained, required] = PlayerManager::Instance()->GetCurrentlyRequiredExperience();
    // A negative gain marks the last level: the bar is full, the text empty, and the required
    // amount is not used.
    const bool isAtLastLevel = gained < 0;
    _progress->SetFillAmount(isAtLastLevel ? 1 : static_cast<float>(gained) / static_cast<float>(required));
    _text->SetText(isAtLastLevel ? std::string()
                                 : fmt::format("{:>{}}<size=6> </size>/<size=6> </size>{}", gained, _digits, required));
}

void XPPanel::OnEnable() {
    UpdateExperience();
    PlayerManager::Instance()->OnExperienceChanged.Subscribe(this, &XPPanel::UpdateExperience);
}

void XPPanel::OnDisable() {
    if (PlayerManager::Instance())
        PlayerManager::Instance()->OnExperienceChanged.Unsubscribe(this);
}

} // namespace halvorn
