#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace halvorn {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// Read and write for the user and whatever the user's mask allows to others, as for any new file.
constexpr mode_t NewFileMode = 0666;
/// Copies of damaged files beyond this are not kept: something keeps damaging them.
constexpr int MostCopies = 1000;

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

File Open(const std::string& path, const char* mode) {
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

/// A rename is only on the disk once its folder is.
void FlushFolder(const std::string& folder) {
    if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY); descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const File file = Open(path, "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    std::array<char, 16384> block;
    while (const size_t count = std::fread(block.data(), 1, block.size(), file.get()))
        bytes.append(block.data(), count);
    return std::ferror(file.get()) ? std::nullopt : std::optional(std::move(bytes));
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
    return Allows(FileOperation::Read, name) ? ReadWholeFile(PathOf(name)) : std::nullopt;
}

bool FileSystem::WriteAtomically(std::string_view name, std::string_view bytes) const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::string temporary = fmt::format("{}.tmp", name);
    if (WriteAndFlush(temporary, bytes) && Rename(temporary, name))
        return true;
    Remove(temporary);
    return false;
}

bool FileSystem::WriteAndFlush(std::string_view name, std::string_view bytes) const {
    // Whatever stood here is left over from a write that never finished. Unlinking a link leaves its target alone.
    Remove(name);
    if (!Allows(FileOperation::Create, name))
        return false;
    // Made new, so that nothing planted under the name can redirect the bytes.
    const Descriptor file(
        open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode));
    return file && Allows(FileOperation::Write, name) && WriteAll(file.Get(), bytes) &&
           Allows(FileOperation::Flush, name) && fsync(file.Get()) == 0;
}

std::optional<std::string> FileSystem::KeepCopy(std::string_view name, std::string_view bytes) const {
    for (int number = 1; number <= MostCopies; ++number) {
        std::string copy = fmt::format("{}.damaged-{}", name, number);
        if (!Exists(copy))
            return WriteAtomically(copy, bytes) ? std::optional(std::move(copy)) : std::nullopt;
        if (Read(copy) == bytes)
            return copy;
    }
    return std::nullopt;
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
