/*
 * Keeps time for a playlist and, when there is a song folder, streams the current song from it. A
 * song's end comes from counting its length down in Update, not from the stream, so the list moves
 * on in the same way without sound.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/MusicStream.h"
#include "engine/audio/synth/Song.h"

namespace halvorn {

MusicPlayer::MusicPlayer(std::optional<std::string> songFolder) : _songFolder(std::move(songFolder)) {}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::Start() {
    ClearQueue();
    PlayNextSong();
}

void MusicPlayer::PlayNextSong() {
    Stop();
    if (Songs.empty())
        return;
    _current = Songs[_next++ % Songs.size()];
    _secondsLeft = _current.Music->Length();
    if (_songFolder)
        _stream = std::make_unique<MusicStream>(*_songFolder + "/" + _current.Music->FileName(), _current.IsLooping);
}

void MusicPlayer::Stop() {
    _stream.reset();
    _current = {};
}

void MusicPlayer::Update(float deltaTime, float musicVolume) {
    _volume.Advance(deltaTime);
    if (_stream)
        _stream->Update(_volume.Value() * _current.Volume * musicVolume);
    if (!_current.Music || _current.IsLooping)
        return;
    _secondsLeft -= deltaTime;
    if (_secondsLeft <= 0) {
        // PlayNextSong overwrites _current, so the ended song is remembered for the event.
        const Song* ended = _current.Music;
        PlayNextSong();
        OnSongEnded.Raise(ended->AssetName());
    }
}

} // namespace halvorn
