// Renders every song of content/music to a WAV file. The build runs it; the game only streams the results.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentTypes.h"
#include "engine/audio/WaveFile.h"
#include "engine/audio/synth/Song.h"
#include "engine/audio/synth/SongRenderer.h"
#include "engine/audio/synth/SynthContent.h"

#include <filesystem>

using namespace halvorn;

namespace {

void RenderSongs(const std::string& contentFolder, const std::filesystem::path& songFolder) {
    std::vector<ContentFile> files = ReadContentFolder(contentFolder);
    // Only the synth types are registered below, so files outside music/ are dropped before the
    // catalogue tries to load them.
    std::erase_if(files, [](const ContentFile& file) { return !file.Path.starts_with("music/"); });
    ContentTypes types;
    RegisterSynthContent(types);
    AssetCatalog catalog;
    catalog.Load(files, types);

    std::filesystem::create_directories(songFolder);
    // The 2 is the number of channels: the rendered samples hold left and right in turn.
    for (const Song* song : catalog.All<Song>())
        SaveWave(songFolder / song->FileName(), RenderSong(*song), 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: halvorn-songs CONTENT_FOLDER SONG_FOLDER\n");
        return EXIT_FAILURE;
    }
    // An exception from reading, rendering or saving ends the run with a failing exit code, which
    // tells the build. Songs saved before it stay in the folder.
    try {
        RenderSongs(argv[1], argv[2]);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
