#include "engine/storage/FileSystem.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorn {
namespace {

/// Read and write for the user and whatever the user's mask allows to others, as for any new file.
constexpr mode_t NewFileMode = 0666;
/// Copies of damaged files beyond this are not kept: something keeps damaging them.
constexpr int MostCopies = 1000;
/// Temporary names beyond this are not tried: something fills the folder with them.
constexpr int MostTemporaries = 1000;

/// Closes a file descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    ~Descriptor() {
        if (_descriptor >= 0)
            close(_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    explicit operator bool() const { return _descriptor >= 0; }
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string_view KindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

/// Reads to the end, or until more than `maximumBytes` came.
bool ReadAll(int descriptor, uint64_t maximumBytes, std::string& bytes) {
    std::array<char, 16384> block;
    for (;;) {
        const ssize_t count = read(descriptor, block.data(), block.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count == 0;
        bytes.append(block.data(), static_cast<size_t>(count));
        if (bytes.size() > maximumBytes)
            return true;
    }
}

/// A rename is only on the disk once its folder is.
void FlushFolder(const std::string& folder) {
    if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY); descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

FileContent ReadRegularFile(const std::string& path, uint64_t maximumBytes) {
    // Looked at before it is opened, since opening a device or a pipe can do something by itself.
    struct stat looked {};
    if (stat(path.c_str(), &looked) != 0)
        return {.Status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed};
    if (!S_ISREG(looked.st_mode))
        return {.Status = ReadStatus::NotAFile, .Kind = KindOf(looked.st_mode)};
    // Whatever is put in its place meanwhile opens without waiting and without becoming the controlling terminal, and
    // is refused: only the file that was looked at is read.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        return {.Status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed};
    struct stat about {};
    if (fstat(file.Get(), &about) != 0)
        return {};
    if (!S_ISREG(about.st_mode))
        return {.Status = ReadStatus::NotAFile, .Kind = KindOf(about.st_mode)};
    if (about.st_dev != looked.st_dev || about.st_ino != looked.st_ino)
        return {};
    fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    FileContent content{.Size = static_cast<uint64_t>(about.st_size)};
    if (content.Size <= maximumBytes && ReadAll(file.Get(), maximumBytes, content.Bytes)) {
        content.Size = std::max<uint64_t>(content.Size, content.Bytes.size());
        content.Status = content.Bytes.size() > maximumBytes ? ReadStatus::TooLarge : ReadStatus::Read;
    } else {
        content.Status = content.Size > maximumBytes ? ReadStatus::TooLarge : ReadStatus::Failed;
    }
    if (content.Status != ReadStatus::Read)
        content.Bytes.clear();
    return content;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileContent content = ReadRegularFile(path);
    return content.Status == ReadStatus::Read ? std::optional(std::move(content.Bytes)) : std::nullopt;
}

FileSystem::FileSystem(std::string folder, FaultHook fault) : _folder(std::move(folder)), _fault(std::move(fault)) {}

std::string FileSystem::PathOf(std::string_view name) const {
    return std::filesystem::path(_folder) / name;
}

bool FileSystem::Exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name), error));
}

bool FileSystem::Resolves(std::string_view name) const {
    std::error_code error;
    return std::filesystem::exists(PathOf(name), error);
}

std::optional<std::string> FileSystem::Read(std::string_view name) const {
    FileContent content = ReadAtMost(name, AnySize);
    return content.Status == ReadStatus::Read ? std::optional(std::move(content.Bytes)) : std::nullopt;
}

FileContent FileSystem::ReadAtMost(std::string_view name, uint64_t maximumBytes) const {
    return Allows(FileOperation::Read, name) ? ReadRegularFile(PathOf(name), maximumBytes) : FileContent{};
}

bool FileSystem::WriteAtomically(std::string_view name, std::string_view bytes) const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::optional<std::string> temporary = WriteTemporary(name, bytes);
    if (!temporary)
        return false;
    if (IsReplaceable(name) && Rename(*temporary, name))
        return true;
    Remove(*temporary);
    return false;
}

std::optional<std::string> FileSystem::WriteTemporary(std::string_view name, std::string_view bytes) const {
    // Whatever already stands under a name, a leftover or not, is left alone, and the next name is tried.
    for (int number = 1; number <= MostTemporaries; ++number) {
        std::string temporary = fmt::format("{}.tmp-{}", name, number);
        if (!Allows(FileOperation::Create, temporary))
            return std::nullopt;
        // Made new, so that nothing planted under the name can redirect the bytes.
        const Descriptor file(
            open(PathOf(temporary).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode));
        if (!file && errno == EEXIST)
            continue;
        if (!file)
            return std::nullopt;
        if (Allows(FileOperation::Write, temporary) && WriteAll(file.Get(), bytes) &&
            Allows(FileOperation::Flush, temporary) && fsync(file.Get()) == 0)
            return temporary;
        Remove(temporary);
        return std::nullopt;
    }
    return std::nullopt;
}

bool FileSystem::IsReplaceable(std::string_view name) const {
    const std::string path = PathOf(name);
    struct stat about {};
    if (lstat(path.c_str(), &about) != 0)
        return errno == ENOENT;
    if (S_ISLNK(about.st_mode) && stat(path.c_str(), &about) != 0) {
        Log::Error("{} leads to no file, and is not written over", path);
        return false;
    }
    if (S_ISREG(about.st_mode))
        return true;
    Log::Error("{} is {}: it is left as it is, and not written over", path, KindOf(about.st_mode));
    return false;
}

std::optional<std::string> FileSystem::CopyName(std::string_view name,
                                                const std::function<bool(const std::string&)>& isKept) const {
    for (int number = 1; number <= MostCopies; ++number)
        if (std::string copy = fmt::format("{}.damaged-{}", name, number); !Exists(copy) || isKept(copy))
            return copy;
    return std::nullopt;
}

std::optional<std::string> FileSystem::KeepCopy(std::string_view name, std::string_view bytes) const {
    // Only a copy of the same size is worth reading.
    const auto holdsBytes = [&](const std::string& copy) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(PathOf(copy), error);
        return !error && size == bytes.size() && Read(copy) == bytes;
    };
    std::optional<std::string> copy = CopyName(name, holdsBytes);
    if (!copy || Exists(*copy))
        return copy;
    return WriteAtomically(*copy, bytes) ? copy : std::nullopt;
}

std::optional<std::string> FileSystem::MoveAside(std::string_view name) const {
    std::optional<std::string> aside = CopyName(name, [](const std::string&) { return false; });
    return aside && Rename(name, *aside) ? aside : std::nullopt;
}

bool FileSystem::Rename(std::string_view from, std::string_view to) const {
    if (!Allows(FileOperation::Rename, from) || std::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0)
        return false;
    FlushFolder(_folder);
    return true;
}

bool FileSystem::Remove(std::string_view name) const {
    return Allows(FileOperation::Remove, name) && (std::remove(PathOf(name).c_str()) == 0 || !Exists(name));
}

} // namespace halvorn
