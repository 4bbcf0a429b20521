#pragma once

#include "core/audio/Playlist.h"
#include "core/shell/AbstractPersistentManager.h"
#include "engine/base/Singleton.h"
#include "engine/math/Scalar.h"

#include <span>

namespace halvorn {

/// Chooses the music. Each frame it works out which state should sound, and cross-fades when that changes. In a level
/// the music follows the horde, of which the application tells it through the two combat handlers.
class PlaylistManager : public AbstractPersistentManager, public Singleton<PlaylistManager> {
public:
    explicit PlaylistManager(const PlaylistSettings& settings);

    void SetInstance() override { PublishInstance(); }
    void Initialize() override { PublishInstance(); }

    /// Boss music lasts until it is stopped or the next scene is loaded.
    void StartBoss() { _isBoss = true; }
    void StopBoss() { _isBoss = false; }
    /// Cinematic music wins over every other, in every scene.
    void StartCinematic() { _isCinematic = true; }
    void StopCinematic() { _isCinematic = false; }
    /// Plays the Action playlist until a song of it ends.
    void StartAction(std::span<Song* const> songs, float volume, bool loop);
    /// Plays the Alarm playlist for `duration` seconds of the game clock; without songs, with those it had.
    void StartAlarm(std::span<Song* const> songs, float duration, float volume, bool loop);
    /// Stops every playlist but the menu's once a fade's time has passed.
    void ResetPlaylists();

    void HandleOnCombatStarted() { NoteCombatEnd(FloatMax - _settings._outOfCombatDuration); }
    void HandleOnCombatEnded();
    /// Nothing is heard while the window is in the background.
    void HandleOnApplicationFocus(bool hasFocus);

    /// The state that sounds now; before the first switch it is -1, which has no name.
    PlaylistType CurrentPlaylistType() const { return static_cast<PlaylistType>(_currentPlaylistIndex); }
    PlaylistType TargetPlaylistType() const;
    int TargetPlaylistIndex() const { return ToIndex(TargetPlaylistType()); }
    bool IsAlarm() const;
    bool IsCombat() const;
    float FadeDuration() const { return _settings._fadeDuration; }

protected:
    void Start() override;
    void Update() override;

private:
    /// A pool of songs, shuffled once and walked through from a random place.
    class SongRotation {
    public:
        void Shuffle(const std::vector<Song*>& pool);
        /// The next song, as a list of one.
        std::span<Song* const> Next();

    private:
        std::vector<Song*> _shuffled;
        int _index = -1;
    };

    MusicPlayer& PlayerOf(PlaylistType type) const { return _playlists[ToIndex(type)].PlaylistController(); }
    void SwitchPlaylist(PlaylistType type);
    void FadeOutAllPlaylistsExcept(PlaylistType kept, float duration);
    void StopFadedOutPlaylists();
    void LoadLevelPlaylist();
    void LoadPlaylist(PlaylistType type, std::span<Song* const> songs, float volume, bool loop);
    void PlayAtOnce(PlaylistType type);
    void NoteCombatEnd(float time);
    void OnActionSongEnded();
    void HandleOnScenePreloading();
    void HandleOnSceneLoaded();

    const PlaylistSettings& _settings;
    decltype(PlaylistSettings::_playlists) _playlists;
    SongRotation _idleSongs;
    SongRotation _combatSongs;
    SongRotation _bossSongs;
    int _currentPlaylistIndex = -1;
    bool _isAction = false;
    bool _isBoss = false;
    bool _isCinematic = false;
    /// False between two scenes, when the level that is being left may still report.
    bool _isHearingCombat = false;
    /// On the game clock; far in the future while a combat lasts.
    float _outOfCombatTime = -FloatMax;
    float _alarmFinishedTime = -1;
};

} // namespace halvorn
