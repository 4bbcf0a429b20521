#include "engine/storage/FileSystem.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace halvorn {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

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
    if (!Allows(FileOperation::Create, name))
        return false;
    const File file = Open(PathOf(name), "wb");
    return file && Allows(FileOperation::Write, name) &&
           (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) &&
           Allows(FileOperation::Flush, name) && std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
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
