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
    _folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_folderDescriptor < 0)
        Fail(errno);
    const bool isFolderLocked = _folderDescriptor >= 0 && Lock(_folderDescriptor);
    if (_claim == Claim::Unclaimed) {
        _descriptor = Open();
        if (_descriptor >= 0 && !Lock(_descriptor))
            Close(_descriptor);
    }
    // The folder's claim is the one that nothing undoes; where the system cannot take it, as on some network folders,
    // the lock file's serves alone.
    if (_claim == Claim::Unclaimed && (isFolderLocked || _descriptor >= 0)) {
        _claim = Claim::Held;
        _reason.clear();
    }
    // An unclaimed folder stays open all the same, so that its files are found where it goes.
    if (_claim == Claim::InUse || _claim == Claim::Blocked) {
        Close(_folderDescriptor);
        Close(_descriptor);
    }
}

FolderLock::~FolderLock() {
    Close(_descriptor);
    Close(_folderDescriptor);
}

int FolderLock::Open() {
    // Found in the folder that was opened, wherever it has gone meanwhile; by its path only when it could not be.
    const int at = _folderDescriptor >= 0 ? _folderDescriptor : AT_FDCWD;
    const char* name = at == AT_FDCWD ? _path.c_str() : LockName;
    // Looked at first, since opening a device or a pipe can do something by itself.
    struct stat about {};
    if (fstatat(at, name, &about, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(about.st_mode)) {
        _claim = Claim::Blocked;
        _reason = BlockedBy(about.st_mode, 0);
        return -1;
    }
    int descriptor = openat(at, name, O_RDWR | O_CREAT | OpenFlags, LockMode);
    // The first failure is the one to report: on a folder that cannot be written, the retry only finds no file.
    const int failure = errno;
    // A claim needs no right to write, so a lock file that only another user may write still serves.
    if (descriptor < 0 && (failure == EACCES || failure == EROFS))
        descriptor = openat(at, name, O_RDONLY | OpenFlags);
    if (descriptor >= 0 && fstat(descriptor, &about) == 0 && S_ISREG(about.st_mode))
        return descriptor;
    if (descriptor >= 0)
        close(descriptor);
    else if (fstatat(at, name, &about, AT_SYMLINK_NOFOLLOW) != 0) {
        Fail(failure);
        return -1;
    }
    _claim = Claim::Blocked;
    _reason = BlockedBy(about.st_mode, failure);
    return -1;
}

bool FolderLock::Lock(int descriptor) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK)
        _claim = Claim::InUse;
    else
        Fail(errno);
    return false;
}

void FolderLock::Fail(int error) {
    if (_reason.empty())
        _reason = std::strerror(error);
}

} // namespace halvorn
