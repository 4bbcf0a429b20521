#pragma once

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace halvorn {

/// Feeds a rendered song from its file to the open audio device, a few seconds ahead of the ear.
class MusicStream {
public:
    /// A file that cannot be read is logged and stays silent.
    MusicStream(const std::string& path, bool isLooping);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    /// Refills what has been played.
    void Update(float gain);

private:
    void Queue(unsigned buffer);

    std::ifstream _file;
    bool _isLooping;
    unsigned _source = 0;
    std::array<unsigned, 12> _buffers{};
    std::vector<char> _chunk;
};

} // namespace halvorn
