#pragma once

#include "engine/audio/Fader.h"
#include "engine/base/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

class MusicStream;
class Song;

/// A song in a player's list.
struct PlaylistSong {
    const Song* Music = nullptr;
    float Volume = 1;
    bool IsLooping = true;
};

/// Plays a list of songs one after the other, at a volume that can be faded. It starts silent and stopped.
class MusicPlayer {
public:
    /// `songFolder` holds the rendered songs; without one the player only keeps time.
    explicit MusicPlayer(std::optional<std::string> songFolder);
    ~MusicPlayer();

    /// Changing the list leaves the song that is playing alone.
    std::vector<PlaylistSong> Songs;
    /// Raised with the song's name when one that does not loop has ended, after the next has been started.
    Event<const std::string&> OnSongEnded;

    /// The song that is playing, or null.
    const Song* CurrentSong() const { return _current.Music; }

    /// Plays the first song of the list.
    void Start();
    /// Plays the next song, the first after the last; stops when the list is empty.
    void PlayNextSong();
    /// Makes the first song the next one.
    void ClearQueue() { _next = 0; }
    void Stop();

    float Volume() const { return _volume.Value(); }
    void SetVolume(float volume) { _volume.Set(volume); }
    void FadeToVolume(float volume, float seconds) { _volume.FadeTo(volume, seconds); }

    /// Called by the mixer.
    void Update(float deltaTime, float musicVolume);

private:
    std::optional<std::string> _songFolder;
    std::unique_ptr<MusicStream> _stream;
    PlaylistSong _current;
    size_t _next = 0;
    float _secondsLeft = 0;
    Fader _volume;
};

} // namespace halvorn
