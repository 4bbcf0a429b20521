#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"

#include <array>
#include <string>
#include <vector>

namespace halvorn {

class MusicPlayer;
class Song;

/// The states of the music.
NAMED_ENUM(PlaylistType, Idle = 0, Combat, Action, Alarm, Boss, Cinematic, Menu);

/// The music of one state, and the mixer's player that plays it.
class Playlist {
public:
    PlaylistType Type() const { return _type; }
    /// Its type's name, which is also that of its player.
    std::string_view Name() const { return EnumName(_type); }
    /// It is the one that is faded in.
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive) { _isActive = isActive; }
    bool StopWhenFadedOut() const { return _stopWhenFadedOut; }
    /// What it holds from start-up on, each song looping at full volume.
    const std::vector<Song*>& Songs() const { return _songs; }
    MusicPlayer& PlaylistController() const;

    void Describe(Fields& fields);

private:
    PlaylistType _type = PlaylistType::Idle;
    bool _isActive = false;
    bool _stopWhenFadedOut = true;
    std::vector<Song*> _songs;
};

/// The tuning of `PlaylistManager`, and its songs. Durations are seconds.
class PlaylistSettings : public Asset {
public:
    /// In `PlaylistType` order.
    std::array<Playlist, 7> _playlists;
    float _fadeDuration = 1;
    /// The slow fade from Combat back to Idle.
    float _fadeCombatDuration = 10;
    /// How long combat music outlasts the fighting.
    float _outOfCombatDuration = 14;
    /// Each level takes the next song of each of these.
    std::vector<Song*> _idleSongs;
    std::vector<Song*> _combatSongs;
    std::vector<Song*> _bossSongs;
    float _idleVolume = 0.25f;
    float _combatVolume = 1;
    float _bossVolume = 1;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
};

} // namespace halvorn
