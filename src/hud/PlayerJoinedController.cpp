/*
 * Turns the player manager's join and leave events into a banner that fades in, stays for a while
 * and fades out. Enabling the component subscribes to both events, and both handlers pass through
 * one routine that fills in the text and restarts that banner's fade. The two banners run
 * independently, so a join and a leave can show together. Screens are held by handles and checked
 * again after waits, since a fade spans many frames.
 */
#include "hud/PlayerJoinedController.h"

#include "core/loading/LoadingManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/ui/UIText.h"
#include "hud/widgets/GroupFade.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// As `FadeGroup`, but it stops when the group is gone.
Routine FadeWhileThere(Handle<UIGroup> group, float target, float speed) {
    if (group)
        group->Owner().SetActive(true);
    // The exact comparison ends the loop because MoveTowards stops at the target instead of
    // passing it. At a speed of 5, going from 0 to 1 takes about 0.2 seconds.
    while (group && group->Alpha() != target) {
        group->SetAlpha(MoveTowards(group->Alpha(), target, Clock::Delta() * speed));
        co_await NextFrame();
    }
}

} // namespace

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
    return {screen, Widget<UIText>(screen.Owner(), "Text"), {}};
}

void PlayerJoinedController::OnEnable() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players)
        return;
    // Never twice.
    StopListening();
    // This event carries a place in the list of active players, whereas the one for leaving is
    // handled as a player index, so only this one is translated.
    players->OnPlayerActivated.Subscribe(this, [this, players](int position) {
        HandleOnPlayerActivated(players->ActivePlayers().at(position)->Index());
    });
    players->OnPlayerDeactivated.Subscribe(this, &PlayerJoinedController::HandleOnPlayerDeactivated);
}

void PlayerJoinedController::OnDisable() {
    StopListening();
}

void PlayerJoinedController::StopListening() {
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->OnPlayerActivated.Unsubscribe(this);
        players->OnPlayerDeactivated.Unsubscribe(this);
    }
}

void PlayerJoinedController::HandleOnPlayerActivated(int playerIndex) {
    if (!Announce(_joined, _settings.Join, playerIndex)) {
        Log::Error("NullReferenceException on HandleOnPlayerActivated in PlayerJoinedController!");
        StopListening();
    }
}

void PlayerJoinedController::HandleOnPlayerDeactivated(int playerIndex) {
    if (!Announce(_left, _settings.Left, playerIndex)) {
        Log::Error("NullReferenceException on HandleOnPlayerDeactivated in PlayerJoinedController!");
        StopListening();
    }
}

bool PlayerJoinedController::Announce(Banner& banner, const LocalizedText& text, int playerIndex) {
    // These cases count as success, because false would make the caller unsubscribe. The first
    // player is never announced; index 1 is shown as "2".
    if (playerIndex == 0 || text.IsEmpty() || LoadingManager::IsLoading())
        return true;
    if (!banner.Screen || !banner.Text)
        return false;
    banner.Text->SetText(text.Format(std::to_string(playerIndex + 1)));
    // A fade in and a fade out at once would hold each other for ever.
    banner.Showing.Stop();
    // A banner interrupted at an opacity of 0.4 fades in from there, not from 0.
    banner.Showing = StartRoutine(this, ShowAndHide(banner.Screen, &banner == &_joined));
    return true;
}

Routine PlayerJoinedController::ShowAndHide(Handle<UIGroup> screen, bool isJoin) {
    co_await FadeWhileThere(screen, 1, _settings.FadeInSpeed);
    co_await DelayMilliseconds(_settings.ShowTime);
    co_await FadeWhileThere(screen, 0, _settings.FadeOutSpeed);
    if (screen) {
        PutAway(*screen);
    } else if (isJoin) {
        Log::Error("NullReferenceException on ShowJoined in PlayerJoinedController!");
        StopListening();
    }
}

} // namespace halvorn
