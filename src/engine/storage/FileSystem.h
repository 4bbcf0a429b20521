#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace halvorn {

/// What reading a file found.
enum class ReadStatus { Read, Missing, NotAFile, TooLarge, Failed };

/// The bytes of a file, or why there are none.
struct FileContent {
    ReadStatus Status = ReadStatus::Failed;
    std::string Bytes;
    /// The size of a file that was read, or found too large to be.
    uint64_t Size = 0;
    /// What stands there instead of a file, such as "a named pipe".
    std::string_view Kind;
};

/// No bound on a file's size.
constexpr uint64_t AnySize = std::numeric_limits<uint64_t>::max();

/// Reads a regular file, or one that a link leads to, of at most `maximumBytes`. Anything else, such as a pipe, a
/// device, a socket or a folder, is refused without being opened.
FileContent ReadRegularFile(const std::string& path, uint64_t maximumBytes = AnySize);
/// The same for a name in an open folder.
FileContent ReadRegularFileAt(int folder, const std::string& name, uint64_t maximumBytes = AnySize);

/// The whole of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// The steps that can fail on a real disk.
enum class FileOperation { Read, Create, Write, Flush, Rename, Remove };

class FolderLock;

/// The files of the user's data folder, by plain name. Everything the game stores goes through here. The folder is
/// opened once, and every file is found in it, so that whatever is moved or made under its path meanwhile is never
/// written to. Any thread may call it, but only one at a time for one name.
class FileSystem : public Singleton<FileSystem> {
public:
    /// Asked before each step; returning true makes that step fail.
    using FaultHook = std::function<bool(FileOperation, std::string_view name)>;

    /// Without a claim the folder is opened when it is first used, and made when it is first written to. With one
    /// it is the folder that the claim opened; once the claim is held, no other program writes there, and the
    /// temporary files that earlier writes of `files` left behind are removed.
    explicit FileSystem(std::string folder, FaultHook fault = {}, const FolderLock* claim = nullptr,
                        std::span<const std::string> files = {});
    ~FileSystem();

    /// Where the name stood when the folder was opened, for the log.
    std::string PathOf(std::string_view name) const;
    /// Whether anything stands under the name, a link that leads nowhere included.
    bool Exists(std::string_view name) const;
    /// Whether the name leads to something, through any links.
    bool Resolves(std::string_view name) const;

    /// Nothing when it is missing, is no regular file or cannot be read.
    std::optional<std::string> Read(std::string_view name) const;
    /// The file, when it is a regular one of at most `maximumBytes`.
    FileContent ReadAtMost(std::string_view name, uint64_t maximumBytes) const;

    /// Writes a temporary file, flushes it to the disk and renames it over `name`: whatever happens, the file is the
    /// old one or the new one. The temporary file is always made new, under a name that nothing stood under, and
    /// never through a link. Only a regular file, or a link to one, is replaced: anything else under `name` is
    /// logged, left as it is, and the write fails.
    [[nodiscard]] bool WriteAtomically(std::string_view name, std::string_view bytes) const;

    /// Keeps the bytes of a damaged file as `name`.damaged-N, at the first free N, unless a copy already holds them.
    /// Gives the copy's name, or nothing when it could not be written.
    std::optional<std::string> KeepCopy(std::string_view name, std::string_view bytes) const;
    /// Renames a damaged file to the first free `name`.damaged-N, unread. Gives the new name, or nothing when it
    /// could not be moved.
    std::optional<std::string> MoveAside(std::string_view name) const;

    /// Replaces `to`.
    [[nodiscard]] bool Rename(std::string_view from, std::string_view to) const;

    /// True when the file is gone afterwards.
    bool Remove(std::string_view name) const;

private:
    bool Allows(FileOperation operation, std::string_view name) const { return !_fault || !_fault(operation, name); }
    /// Writes and flushes a new file beside `name`, and gives its name.
    std::optional<std::string> WriteTemporary(std::string_view name, std::string_view bytes) const;
    /// Writes the bytes into the new file and flushes them to the disk.
    bool Fill(int file, const std::string& temporary, std::string_view bytes) const;
    /// Why a finished write may not replace what stands under the name, as the end of a sentence that begins with
    /// its path; nothing when the name is free or holds a regular file.
    std::optional<std::string> WhyNotReplaceable(std::string_view name) const;
    /// The open folder, or -1 when it does not exist or cannot be opened. It is opened at the first call that finds
    /// it, and made first when `isMade`.
    int Folder(bool isMade = false) const;
    /// Why a file could not be made or changed in the folder.
    std::string Why(int error) const;
    /// Removes the regular files `file`.tmp-N and `file`.damaged-N.tmp-M that writes killed before their end leave.
    /// Anything else under such a name is logged and left as it is. Only for a folder that no other program writes.
    void RemoveLeftovers(std::span<const std::string> files) const;
    /// The first name of a copy of `name` that is free, or that `isKept` says holds the copy already.
    std::optional<std::string> CopyName(std::string_view name,
                                        const std::function<bool(const std::string&)>& isKept) const;

    std::string _folder;
    FaultHook _fault;
    mutable std::mutex _opening;
    mutable int _descriptor = -1;
};

} // namespace halvorn
