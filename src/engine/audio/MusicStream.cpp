/*
 * Streams 16-bit stereo samples from a WAV file through one OpenAL source and a ring of buffers.
 * The constructor queues the first chunks but starts nothing; the first Update does that. Later
 * updates take back played buffers, refill them through Queue, and restart a source that ran dry.
 */
#include "engine/audio/MusicStream.h"

#include "engine/audio/WaveFile.h"
#include "engine/audio/synth/SoundLayer.h"
#include "engine/base/Log.h"

#include <AL/al.h>

namespace halvorn {
namespace {

constexpr std::streamsize BytesPerFrame = 4;
/// With every buffer queued, the music outlasts a stall of four seconds.
constexpr size_t ChunkSize = BytesPerFrame * (AudioSampleRate / 3);

} // namespace

MusicStream::MusicStream(const std::string& path, bool isLooping)
    : _file(path, std::ios::binary), _isLooping(isLooping), _chunk(ChunkSize) {
    if (!_file)
        Log::Warning("Cannot read the song {}", path);
    _file.seekg(WaveHeaderSize);
    alGenSources(1, &_source);
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alGenBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    for (const ALuint buffer : _buffers)
        Queue(buffer);
}

MusicStream::~MusicStream() {
    // The source goes first, because OpenAL refuses to delete buffers that are still queued on
    // one.
    alDeleteSources(1, &_source);
    alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
}

void MusicStream::Update(float gain) {
    const auto read = [this](ALenum property) {
        ALint value = 0;
        alGetSourcei(_source, property, &value);
        return value;
    };
    // Read first: a source that runs dry during the refill must not be restarted on buffers it has already played.
    const bool isStopped = read(AL_SOURCE_STATE) != AL_PLAYING;
    for (ALint played = read(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        Queue(buffer);
    }
    alSourcef(_source, AL_GAIN, gain);
    if (isStopped && read(AL_BUFFERS_QUEUED) > 0)
        alSourcePlay(_source);
}

void MusicStream::Queue(unsigned buffer) {
    // A short read leaves the stream in a failed state, so the flags must be cleared before the
    // seek can work.
    if (_isLooping && _file.peek() == std::ifstream::traits_type::eof()) {
        _file.clear();
        _file.seekg(WaveHeaderSize);
    }
    _file.read(_chunk.data(), std::ssize(_chunk));
    // Whole frames alone are passed on: 10 bytes read give 10 / 4 * 4 = 8. With nothing read the
    // buffer stays out of the queue, which is how a song that does not loop runs out.
    if (const std::streamsize size = _file.gcount() / BytesPerFrame * BytesPerFrame; size > 0) {
        alBufferData(buffer, AL_FORMAT_STEREO16, _chunk.data(), static_cast<ALsizei>(size), AudioSampleRate);
        alSourceQueueBuffers(_source, 1, &buffer);
    }
}

} // namespace halvorn
