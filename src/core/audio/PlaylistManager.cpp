/*
 * Works out each frame which playlist should sound and cross-fades to it when that differs from
 * the current one. Flags and times set by the public calls and the loading events feed
 * TargetPlaylistType, and SwitchPlaylist acts on its answer. Action and Alarm start their player
 * at once, and the next Update brings the fades into line. Players that have faded to silence are
 * stopped at the end of each Update.
 */
#include "core/audio/PlaylistManager.h"

#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "core/utils/ExtensionMethods.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/math/Random.h"
#include "engine/routines/Routine.h"

namespace halvorn {
namespace {

/// The volume of the playlist that is faded in.
constexpr float ActiveVolume = 0.5f;

bool IsOutsideLevels() {
    return !LoadingManager::InGameScene();
}

Routine StopLevelMusicAfter(float seconds) {
    co_await Delay(seconds);
    using enum PlaylistType;
    for (const PlaylistType type : {Boss, Combat, Idle, Action, Alarm, Cinematic})
        AudioMixer::Instance()->Music(EnumName(type)).Stop();
}

} // namespace

void PlaylistManager::SongRotation::Shuffle(const std::vector<Song*>& pool) {
    // Next moves on before it reads, so the first song is the one after this index. In a pool of
    // three, a start at 2 gives 0, 1, 2 and then 0 again.
    _index = Random::Index(pool.size());
    _shuffled = pool;
    ExtensionMethods::Shuffle(_shuffled);
}

std::span<Song* const> PlaylistManager::SongRotation::Next() {
    _index = (_index + 1) % static_cast<int>(_shuffled.size());
    // The span points into the shuffled list and holds only until that is shuffled again.
    // LoadPlaylist copies the song pointer out at once.
    return {&_shuffled[_index], 1};
}

// The playlists are copied because their active flags change at run time, while the settings stay
// constant. The instance is published later, by SetInstance or Initialize.
PlaylistManager::PlaylistManager(const PlaylistSettings& settings)
    : Singleton(Unpublished{}), _settings(settings), _playlists(settings._playlists) {}

void PlaylistManager::Start() {
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->OnScenePreloading.Subscribe(this, &PlaylistManager::HandleOnScenePreloading);
        loading->OnSceneLoaded.Subscribe(this, &PlaylistManager::HandleOnSceneLoaded);
        loading->OnSoundsRegistering.Subscribe(this, &PlaylistManager::LoadLevelPlaylist);
    }
    for (const Playlist& playlist : _playlists)
        LoadPlaylist(playlist.Type(), playlist.Songs(), 1, true);
    _idleSongs.Shuffle(_settings._idleSongs);
    _combatSongs.Shuffle(_settings._combatSongs);
    _bossSongs.Shuffle(_settings._bossSongs);
    // Outside levels, combat is not listened to until OnSceneLoaded has fired.
    if (IsOutsideLevels())
        SwitchPlaylist(PlaylistType::Menu);
    else
        _isHearingCombat = true;
}

void PlaylistManager::Update() {
    // While a level loads, the current music is kept, whatever the target is by then.
    const bool isLoadingLevel = LoadingManager::InGameScene() && LoadingManager::IsLoading();
    if (!isLoadingLevel && _currentPlaylistIndex != TargetPlaylistIndex())
        SwitchPlaylist(TargetPlaylistType());
    StopFadedOutPlaylists();
}

PlaylistType PlaylistManager::TargetPlaylistType() const {
    // The order of these tests is the priority: Cinematic, Menu, Alarm, Action, Boss, then Combat
    // or Idle. An alarm during an action wins, and the action is heard again afterwards if its
    // song has not ended.
    if (_isCinematic)
        return PlaylistType::Cinematic;
    if (IsOutsideLevels())
        return PlaylistType::Menu;
    if (IsAlarm())
        return PlaylistType::Alarm;
    if (_isAction)
        return PlaylistType::Action;
    if (_isBoss)
        return PlaylistType::Boss;
    return IsCombat() ? PlaylistType::Combat : PlaylistType::Idle;
}

bool PlaylistManager::IsAlarm() const {
    return UpdateManager::Time() < _alarmFinishedTime;
}

bool PlaylistManager::IsCombat() const {
    // With the default of 14 seconds, a combat that ended at 100 counts until 114. The starting
    // value of -FloatMax lies so far back that it never counts.
    return UpdateManager::Time() < _outOfCombatTime + _settings._outOfCombatDuration;
}

void PlaylistManager::SwitchPlaylist(PlaylistType type) {
    // Must be read before the index is overwritten in the next line.
    const bool isCombatFading = CurrentPlaylistType() == PlaylistType::Combat && type == PlaylistType::Idle;
    _currentPlaylistIndex = ToIndex(type);
    Playlist& playlist = _playlists[ToIndex(type)];
    if (playlist.IsActive())
        return;

    const float duration = isCombatFading ? _settings._fadeCombatDuration : _settings._fadeDuration;
    FadeOutAllPlaylistsExcept(type, duration);
    // Fading even from full volume ends a fade-out that has been ordered but has not moved yet.
    MusicPlayer& player = playlist.PlaylistController();
    player.FadeToVolume(ActiveVolume, IsOutsideLevels() ? 0 : duration);
    // A player that still has a song, because it is fading out or was started by PlayAtOnce,
    // carries on instead of starting over.
    if (!player.CurrentSong())
        player.Start();
    playlist.SetIsActive(true);
}

void PlaylistManager::FadeOutAllPlaylistsExcept(PlaylistType kept, float duration) {
    for (Playlist& playlist : _playlists) {
        if (playlist.Type() != kept) {
            playlist.PlaylistController().FadeToVolume(0, duration);
            playlist.SetIsActive(false);
        }
    }
}

void PlaylistManager::StopFadedOutPlaylists() {
    for (const Playlist& playlist : _playlists) {
        MusicPlayer& player = playlist.PlaylistController();
        // Testing for a current song keeps Stop from being called again every frame.
        if (!playlist.IsActive() && playlist.StopWhenFadedOut() && player.Volume() == 0 && player.CurrentSong())
            player.Stop();
    }
}

void PlaylistManager::LoadLevelPlaylist() {
    if (IsOutsideLevels())
        return;
    LoadPlaylist(PlaylistType::Idle, _idleSongs.Next(), _settings._idleVolume, true);
    LoadPlaylist(PlaylistType::Combat, _combatSongs.Next(), _settings._combatVolume, true);
    LoadPlaylist(PlaylistType::Boss, _bossSongs.Next(), _settings._bossVolume, true);
}

// Replaces the list only. Starting a song is left to SwitchPlaylist or PlayAtOnce.
void PlaylistManager::LoadPlaylist(PlaylistType type, std::span<Song* const> songs, float volume, bool loop) {
    MusicPlayer& player = PlayerOf(type);
    player.ClearQueue();
    player.Songs.clear();
    for (const Song* song : songs)
        player.Songs.push_back({song, volume, loop});
}

// Skips the fade-in. The other playlists fade out when the next Update switches to this type.
void PlaylistManager::PlayAtOnce(PlaylistType type) {
    PlayerOf(type).SetVolume(ActiveVolume);
    PlayerOf(type).PlayNextSong();
}

void PlaylistManager::StartAction(std::span<Song* const> songs, float volume, bool loop) {
    LoadPlaylist(PlaylistType::Action, songs, volume, loop);
    _isAction = true;
    PlayAtOnce(PlaylistType::Action);
    PlayerOf(PlaylistType::Action).OnSongEnded.Subscribe(this, &PlaylistManager::OnActionSongEnded);
}

void PlaylistManager::OnActionSongEnded() {
    // Unsubscribed before the stop, so that the handler cannot be entered again through it.
    PlayerOf(PlaylistType::Action).OnSongEnded.Unsubscribe(this);
    PlayerOf(PlaylistType::Action).Stop();
    _isAction = false;
}

void PlaylistManager::StartAlarm(std::span<Song* const> songs, float duration, float volume, bool loop) {
    if (!songs.empty())
        LoadPlaylist(PlaylistType::Alarm, songs, volume, loop);
    PlayAtOnce(PlaylistType::Alarm);
    // A new alarm replaces the end time of the last one: started at 50 for 20 seconds, it lasts
    // until 70.
    _alarmFinishedTime = UpdateManager::Time() + duration;
}

void PlaylistManager::ResetPlaylists() {
    StartRoutine(this, StopLevelMusicAfter(_settings._fadeDuration));
}

void PlaylistManager::HandleOnCombatEnded() {
    NoteCombatEnd(UpdateManager::Time());
}

// A combat's start also comes through here, with a time so late that IsCombat stays true until the
// real end is noted. Without combat songs nothing is noted, so the music does not switch to an
// empty playlist.
void PlaylistManager::NoteCombatEnd(float time) {
    if (_isHearingCombat && !PlayerOf(PlaylistType::Combat).Songs.empty())
        _outOfCombatTime = time;
}

void PlaylistManager::HandleOnApplicationFocus(bool hasFocus) {
    AudioMixer::Instance()->SetMuted(!hasFocus);
}

void PlaylistManager::HandleOnScenePreloading() {
    // Closed before the time is reset, so a late report from the old level cannot bring its combat
    // music back.
    _isHearingCombat = false;
    _outOfCombatTime = -FloatMax;
}

void PlaylistManager::HandleOnSceneLoaded() {
    _isHearingCombat = true;
    _isBoss = false;
}

} // namespace halvorn
