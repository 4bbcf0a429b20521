/*
 * Works out where the program's shipped data and the user's files lie, from the running executable
 * and the environment, and ties a scratch folder to an object's lifetime.
 */
#include "engine/storage/Folders.h"

#include <cstdlib>
#include <filesystem>

namespace halvorn {

namespace fs = std::filesystem;

std::string ResourceFolder() {
    std::error_code error;
    const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path();
    return fs::is_directory(beside / "content", error) ? beside : (beside / HALVORN_INSTALLED_DATA).lexically_normal();
}

std::string UserDataFolder(const std::string& program) {
    // A relative path is passed over, as the convention asks.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return fs::path(data) / program;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share" / program;
    throw std::runtime_error("There is no home folder to keep saves in; name one with --data-dir");
}

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "halvorn-XXXXXX") {
    // The six X's are replaced in place, so _path then holds the real name.
    if (!mkdtemp(_path.data()))
        throw std::runtime_error("No temporary folder can be made");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    fs::remove_all(_path, error);
}

} // namespace halvorn
