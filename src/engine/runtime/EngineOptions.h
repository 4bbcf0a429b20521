#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioMode.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Folders.h"

#include <cstdint>
#include <functional>

namespace halvorn {

/// Everything the engine takes from the world outside. The defaults need no window, no device and no thread.
struct EngineOptions {
    /// Holds content/ and fonts/.
    std::string Resources = ResourceFolder();
    /// Whether content/ is loaded. A test may do without it.
    bool LoadsContentFolder = true;
    /// Content beside that of the folder; a file here replaces one with the same path.
    std::vector<ContentFile> ExtraContent;
    /// Adds the asset and component types that the engine does not know.
    std::function<void(ContentTypes&)> RegisterContent;

    /// Where the user's files are kept.
    std::string DataFolder;
    /// The claim on the data folder, which the files then follow wherever the folder is moved; none for a folder of
    /// the program's own. It outlives the engine.
    const FolderLock* Claim = nullptr;
    /// The files kept in the data folder besides the engine's own, whose leftovers a claimed folder is cleared of.
    std::vector<std::string> StoredFiles;
    FileSystem::FaultHook FileFault;

    AudioMode Audio = AudioMode::Silent;
    /// The window, or what stands in for it.
    PlatformOptions Machine;

    uint64_t Seed = 1;
    /// At start-up, in seconds since 1970.
    double WallTime = 0;
    int Workers = 0;
};

} // namespace halvorn
