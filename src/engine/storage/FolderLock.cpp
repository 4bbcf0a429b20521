#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace halvorn {
namespace {

/// The file that the claim is taken on. Its content is never read.
constexpr char LockName[] = ".lock";
constexpr mode_t LockMode = 0666;

} // namespace

FolderLock::FolderLock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = std::filesystem::path(folder) / LockName;
    _descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, LockMode);
    if (_descriptor < 0)
        return;
    if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        _isInUse = errno == EWOULDBLOCK;
        close(std::exchange(_descriptor, -1));
    }
}

FolderLock::~FolderLock() {
    if (_descriptor >= 0)
        close(_descriptor);
}

} // namespace halvorn
