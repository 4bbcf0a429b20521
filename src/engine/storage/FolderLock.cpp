#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorn {
namespace {

/// The file that the claim is taken on. Its content is never read.
constexpr char LockName[] = ".lock";
constexpr mode_t LockMode = 0666;
/// Never through a link, and never waiting on a pipe.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

} // namespace

FolderLock::FolderLock(const std::string& folder) : _path(std::filesystem::path(folder) / LockName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    _descriptor = Open();
    if (_descriptor < 0)
        return;
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        _claim = Claim::Held;
        return;
    }
    _claim = errno == EWOULDBLOCK ? Claim::InUse : Claim::Unclaimed;
    _reason = std::strerror(errno);
    close(std::exchange(_descriptor, -1));
}

FolderLock::~FolderLock() {
    if (_descriptor >= 0)
        close(_descriptor);
}

int FolderLock::Open() {
    int descriptor = open(_path.c_str(), O_RDWR | O_CREAT | OpenFlags, LockMode);
    // A claim needs no right to write, so a lock file that only another user may write still serves.
    if (descriptor < 0 && (errno == EACCES || errno == EROFS))
        descriptor = open(_path.c_str(), O_RDONLY | OpenFlags);
    const int failure = errno;
    struct stat about {};
    const bool isThere = lstat(_path.c_str(), &about) == 0;
    if (descriptor < 0 && !isThere) {
        _reason = std::strerror(failure);
        return -1;
    }
    if (descriptor >= 0 && fstat(descriptor, &about) == 0 && S_ISREG(about.st_mode))
        return descriptor;
    if (descriptor >= 0)
        close(descriptor);
    _claim = Claim::Blocked;
    if (S_ISLNK(about.st_mode))
        _reason = "a link";
    else if (S_ISDIR(about.st_mode))
        _reason = "a folder";
    else if (!S_ISREG(about.st_mode))
        _reason = "no regular file";
    else
        _reason = fmt::format("a file that cannot be opened ({})", std::strerror(failure));
    return -1;
}

} // namespace halvorn
