#include "hud/PlayerJoinedController.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "engine/ui/UIText.h"
#include "hud/widgets/GroupFade.h"
#include "players/PlayerManager.h"

namespace halvorn {

void PlayerJoinedController::Settings::Describe(Fields& fields) {
    FIELD(ShowTime).Min(0);
    FIELD(FadeInSpeed).Positive();
    FIELD(FadeOutSpeed).Positive();
    FIELD(Join);
    FIELD(Left);
}

void PlayerJoinedController::Wake() {
    _joined = FindBanner("Joined");
    _left = FindBanner("Left");
}

PlayerJoinedController::Banner PlayerJoinedController::FindBanner(std::string_view name) const {
    UIGroup& screen = Widget<UIGroup>(Owner(), name);
    PutAway(screen);
    return {&screen, &Widget<UIText>(screen.Owner(), "Text"), {}};
}

void PlayerJoinedController::OnEnable() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players)
        return;
    players->OnPlayerActivated.Subscribe(this, [this, players](int position) {
        Announce(_joined, _settings.Join, players->ActivePlayers().at(position)->Index());
    });
    players->OnPlayerDeactivated.Subscribe(this, [this](int slot) { Announce(_left, _settings.Left, slot); });
}

void PlayerJoinedController::OnDisable() {
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->OnPlayerActivated.Unsubscribe(this);
        players->OnPlayerDeactivated.Unsubscribe(this);
    }
}

void PlayerJoinedController::Announce(Banner& banner, const LocalizedText& text, int playerIndex) {
    if (!banner.Screen || playerIndex == 0 || text.IsEmpty() || LoadingManager::IsLoading())
        return;
    banner.Text->SetText(text.Format(std::to_string(playerIndex + 1)));
    // A fade in and a fade out at once would hold each other for ever.
    banner.Showing.Stop();
    banner.Showing = StartRoutine(this, ShowAndHide(banner.Screen));
}

Routine PlayerJoinedController::ShowAndHide(UIGroup* screen) {
    co_await FadeGroup(screen, 1, _settings.FadeInSpeed);
    co_await DelayMilliseconds(_settings.ShowTime);
    co_await FadeGroup(screen, 0, _settings.FadeOutSpeed);
    PutAway(*screen);
}

} // namespace halvorn
