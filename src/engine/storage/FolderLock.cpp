#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorn {
namespace {

/// The file that the claim is taken on. Its content is never read.
constexpr char LockName[] = ".lock";
constexpr mode_t LockMode = 0666;
/// Never through a link, never waiting on a pipe, and never taking a terminal as the controlling one.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

/// Why what stands where the lock file belongs cannot serve as one.
std::string BlockedBy(mode_t mode, int failure) {
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISDIR(mode))
        return "a folder";
    if (!S_ISREG(mode))
        return "no regular file";
    return fmt::format("a file that cannot be opened ({})", std::strerror(failure));
}

void Close(int& descriptor) {
    if (descriptor >= 0)
        close(std::exchange(descriptor, -1));
}

} // namespace

FolderLock::FolderLock(const std::string& folder) : _path(std::filesystem::path(folder) / LockName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Fail(error.value());
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        Fail(errno);
    _folderDescriptor = Lock(descriptor);
    if (_claim == Claim::Unclaimed)
        _descriptor = Lock(Open());
    // The folder's claim is the one that nothing undoes; where the system cannot take it, as on some network folders,
    // the lock file's serves alone.
    if (_claim == Claim::Unclaimed && (_folderDescriptor >= 0 || _descriptor >= 0)) {
        _claim = Claim::Held;
        _reason.clear();
    }
    if (_claim != Claim::Held) {
        Close(_folderDescriptor);
        Close(_descriptor);
    }
}

FolderLock::~FolderLock() {
    Close(_descriptor);
    Close(_folderDescriptor);
}

int FolderLock::Open() {
    // Looked at first, since opening a device or a pipe can do something by itself.
    struct stat about {};
    if (lstat(_path.c_str(), &about) == 0 && !S_ISREG(about.st_mode)) {
        _claim = Claim::Blocked;
        _reason = BlockedBy(about.st_mode, 0);
        return -1;
    }
    int descriptor = open(_path.c_str(), O_RDWR | O_CREAT | OpenFlags, LockMode);
    // The first failure is the one to report: on a folder that cannot be written, the retry only finds no file.
    const int failure = errno;
    // A claim needs no right to write, so a lock file that only another user may write still serves.
    if (descriptor < 0 && (failure == EACCES || failure == EROFS))
        descriptor = open(_path.c_str(), O_RDONLY | OpenFlags);
    if (descriptor >= 0 && fstat(descriptor, &about) == 0 && S_ISREG(about.st_mode))
        return descriptor;
    if (descriptor >= 0)
        close(descriptor);
    else if (lstat(_path.c_str(), &about) != 0) {
        Fail(failure);
        return -1;
    }
    _claim = Claim::Blocked;
    _reason = BlockedBy(about.st_mode, failure);
    return -1;
}

int FolderLock::Lock(int descriptor) {
    if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return descriptor;
    if (errno == EWOULDBLOCK)
        _claim = Claim::InUse;
    else
        Fail(errno);
    close(descriptor);
    return -1;
}

void FolderLock::Fail(int error) {
    if (_reason.empty())
        _reason = std::strerror(error);
}

} // namespace halvorn
