/*
 * Files are reached by name through one open folder descriptor, which is opened once and kept. A
 * write goes to a new temporary file, is flushed, and is then renamed over its target, so that a
 * reader finds either the old bytes or the new ones. Reads look at what stands under a name before
 * opening it, and check afterwards that the same file was opened. Damaged files are kept under
 * numbered names, either copied through the same write path or renamed. The fault hook is asked
 * before the steps, and its refusal takes the path of a real failure.
 */
#include "engine/storage/FileSystem.h"

#include "engine/base/Log.h"
#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <dirent.h>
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

// A single write may take only part of the bytes: if 4 of 10 are taken, the next round offers the
// other 6. A call that a signal interrupted is repeated. A result of zero counts as failure, since
// repeating it could go on forever.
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

// The answers are worded to follow "is" in a log line, and point to literals, so they may be kept.
// A link is only seen here when the mode was taken without following links.
std::string_view KindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a link";
    return "no regular file";
}

/// Reads to the end, or until more than `maximumBytes` came.
bool ReadAll(int descriptor, uint64_t maximumBytes, std::string& bytes) {
    std::array<char, 16384> block;
    for (;;) {
        const ssize_t count = read(descriptor, block.data(), block.size());
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a success; a negative count is a failure, and `bytes`
        // then holds what came before it.
        if (count <= 0)
            return count == 0;
        bytes.append(block.data(), static_cast<size_t>(count));
        // The check follows the append, so `bytes` may pass the limit by up to one block. With a
        // limit of 20000, two full blocks give 32768 bytes and reading stops. The caller tells
        // from the size that the file was too large.
        if (bytes.size() > maximumBytes)
            return true;
    }
}

// The digits are never converted, so a number of any length is accepted without overflow. Empty
// text is refused, so a name that ends in ".tmp-" does not match.
bool IsNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

/// Whether the name is one that a write of `file`, or of a copy of it, goes through: `file`.tmp-N or
/// `file`.damaged-N.tmp-M.
bool IsTemporaryOf(std::string_view name, std::string_view file) {
    if (!name.starts_with(file))
        return false;
    name.remove_prefix(file.size());
    if (constexpr std::string_view Copy = ".damaged-"; name.starts_with(Copy)) {
        name.remove_prefix(Copy.size());
        // For the file "save", "save.damaged-12.tmp-3" has become "12.tmp-3" here: two digits are
        // cut off and ".tmp-3" is left for the check below. "save.damaged-12" has nothing after
        // its digits: it is a finished copy and must not be taken for a temporary file.
        const size_t digits = name.find_first_not_of("0123456789");
        if (digits == 0 || digits == name.npos)
            return false;
        name.remove_prefix(digits);
    }
    constexpr std::string_view Temporary = ".tmp-";
    return name.starts_with(Temporary) && IsNumber(name.substr(Temporary.size()));
}

/// The names in an open folder.
std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    // closedir also closes the descriptor it was given, so the listing gets a duplicate and the
    // caller's folder stays open.
    const int descriptor = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = descriptor >= 0 ? fdopendir(descriptor) : nullptr;
    if (!listing) {
        if (descriptor >= 0)
            close(descriptor);
        return names;
    }
    // Duplicates share one read position, so without this a second listing would begin where the
    // last one ended.
    rewinddir(listing);
    while (const dirent* entry = readdir(listing))
        names.emplace_back(entry->d_name);
    closedir(listing);
    return names;
}

} // namespace

FileContent ReadRegularFileAt(int folder, const std::string& name, uint64_t maximumBytes) {
    // Looked at before it is opened, since opening a device or a pipe can do something by itself.
    struct stat looked {};
    if (fstatat(folder, name.c_str(), &looked, 0) != 0)
        return {.Status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed};
    if (!S_ISREG(looked.st_mode))
        return {.Status = ReadStatus::NotAFile, .Kind = KindOf(looked.st_mode)};
    // Whatever is put in its place meanwhile opens without waiting and without becoming the controlling terminal, and
    // is refused: only the file that was looked at is read.
    const Descriptor file(openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        return {.Status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed};
    struct stat about {};
    if (fstat(file.Get(), &about) != 0)
        return {};
    if (!S_ISREG(about.st_mode))
        return {.Status = ReadStatus::NotAFile, .Kind = KindOf(about.st_mode)};
    // Device and inode together identify a file. If they differ, the name was given to another
    // file between the look and the opening, and the result is the default one, Failed.
    if (about.st_dev != looked.st_dev || about.st_ino != looked.st_ino)
        return {};
    // Not waiting was only wanted for the opening; the reads below are ordinary ones.
    fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    FileContent content{.Size = static_cast<uint64_t>(about.st_size)};
    // A file already known to be too large is not read at all. One that grows meanwhile is caught
    // by the bytes that came: with a limit of 100, a stated size of 90 and 130 bytes read, Size
    // becomes 130 and the status TooLarge.
    if (content.Size <= maximumBytes && ReadAll(file.Get(), maximumBytes, content.Bytes)) {
        content.Size = std::max<uint64_t>(content.Size, content.Bytes.size());
        content.Status = content.Bytes.size() > maximumBytes ? ReadStatus::TooLarge : ReadStatus::Read;
    } else {
        content.Status = content.Size > maximumBytes ? ReadStatus::TooLarge : ReadStatus::Failed;
    }
    // Part of a file is never handed out: the bytes are there only when the status is Read.
    if (content.Status != ReadStatus::Read)
        content.Bytes.clear();
    return content;
}

FileContent ReadRegularFile(const std::string& path, uint64_t maximumBytes) {
    // A relative path is looked up from the working directory; an absolute one ignores the folder
    // argument.
    return ReadRegularFileAt(AT_FDCWD, path, maximumBytes);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileContent content = ReadRegularFile(path);
    return content.Status == ReadStatus::Read ? std::optional(std::move(content.Bytes)) : std::nullopt;
}

FileSystem::FileSystem(std::string folder, FaultHook fault, const FolderLock* claim, std::span<const std::string> files)
    : _folder(std::move(folder)), _fault(std::move(fault)) {
    if (!claim)
        return;
    // Claim and file system each close their own descriptor, hence the duplicate. If there is
    // none, the descriptor stays -1 and Folder opens the path at first use.
    if (claim->Folder() >= 0)
        _descriptor = fcntl(claim->Folder(), F_DUPFD_CLOEXEC, 0);
    // Without the claim, another program could be in the middle of a write, and its temporary file
    // would be deleted under it.
    if (claim->State() == FolderLock::Claim::Held)
        RemoveLeftovers(files);
}

FileSystem::~FileSystem() {
    if (_descriptor >= 0)
        close(_descriptor);
}

int FileSystem::Folder(bool isMade) const {
    // Any thread may come first, and the lock lets only one of them open the folder. A failed
    // opening leaves -1 behind, so the next call tries again, and errno tells the caller why.
    const std::scoped_lock lock(_opening);
    if (_descriptor >= 0)
        return _descriptor;
    if (isMade) {
        std::error_code error;
        // The error is not looked at, because the opening below fails if the folder is still
        // missing.
        std::filesystem::create_directories(_folder, error);
    }
    _descriptor = open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return _descriptor;
}

std::string FileSystem::Why(int error) const {
    struct stat about {};
    // A removed folder stays open through its descriptor, but making a file in it gives ENOENT. A
    // link count of zero tells this case from an ordinary missing name.
    if (error == ENOENT && _descriptor >= 0 && fstat(_descriptor, &about) == 0 && about.st_nlink == 0)
        return fmt::format("the data folder {} was removed while the game ran", _folder);
    return std::strerror(error);
}

std::string FileSystem::PathOf(std::string_view name) const {
    return std::filesystem::path(_folder) / name;
}

bool FileSystem::Exists(std::string_view name) const {
    struct stat about {};
    const int folder = Folder();
    return folder >= 0 && fstatat(folder, std::string(name).c_str(), &about, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FileSystem::Resolves(std::string_view name) const {
    struct stat about {};
    const int folder = Folder();
    return folder >= 0 && fstatat(folder, std::string(name).c_str(), &about, 0) == 0;
}

std::optional<std::string> FileSystem::Read(std::string_view name) const {
    FileContent content = ReadAtMost(name, AnySize);
    return content.Status == ReadStatus::Read ? std::optional(std::move(content.Bytes)) : std::nullopt;
}

FileContent FileSystem::ReadAtMost(std::string_view name, uint64_t maximumBytes) const {
    if (!Allows(FileOperation::Read, name))
        return {};
    const int folder = Folder();
    // A folder that does not exist yet reads as a missing file, not as a failure.
    if (folder < 0)
        return {.Status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed};
    return ReadRegularFileAt(folder, std::string(name), maximumBytes);
}

bool FileSystem::WriteAtomically(std::string_view name, std::string_view bytes) const {
    if (Folder(true) < 0) {
        Log::Error("{} could not be written, since its folder could not be made ({})", PathOf(name),
                   std::strerror(errno));
        return false;
    }
    const std::optional<std::string> temporary = WriteTemporary(name, bytes);
    if (!temporary)
        return false;
    // Asked only once the new bytes are on the disk, right before the rename, since a rename would
    // replace a pipe or a device without complaint.
    if (const auto refusal = WhyNotReplaceable(name)) {
        Log::Error("{} {}", PathOf(name), *refusal);
    } else if (Rename(*temporary, name)) {
        return true;
    }
    // Reached after a refusal and after a failed rename alike, so neither leaves the temporary
    // file behind.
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
            openat(Folder(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode));
        if (!file && errno == EEXIST)
            continue;
        // Other errors, such as a full disk, would most likely meet the next number too, so only a
        // taken name leads on to it.
        if (!file) {
            Log::Error("{} could not be made: {}", PathOf(temporary), Why(errno));
            return std::nullopt;
        }
        if (Fill(file.Get(), temporary, bytes))
            return temporary;
        Remove(temporary);
        return std::nullopt;
    }
    Log::Error("{} could not be written, since every name from {}.tmp-1 to {}.tmp-{} is taken ({})", PathOf(name), name,
               name, MostTemporaries, std::strerror(EEXIST));
    return std::nullopt;
}

// The flush must come before the rename: otherwise a power cut could leave the final name on a
// file whose bytes never reached the disk. On failure the file stays, and WriteTemporary removes
// it.
bool FileSystem::Fill(int file, const std::string& temporary, std::string_view bytes) const {
    if (!Allows(FileOperation::Write, temporary))
        return false;
    if (!WriteAll(file, bytes)) {
        Log::Error("{} could not be written: {}", PathOf(temporary), Why(errno));
        return false;
    }
    if (!Allows(FileOperation::Flush, temporary))
        return false;
    if (fsync(file) != 0) {
        Log::Error("{} could not be flushed to the disk: {}", PathOf(temporary), Why(errno));
        return false;
    }
    return true;
}

std::optional<std::string> FileSystem::WhyNotReplaceable(std::string_view name) const {
    const std::string file(name);
    struct stat about {};
    // The name itself is looked at first, without following a link, so that a link to nowhere is
    // not mistaken for a free name.
    if (fstatat(Folder(), file.c_str(), &about, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::nullopt
                               : std::optional(fmt::format("cannot be looked at ({}), and is not written over",
                                                           std::strerror(errno)));
    // For a link, `about` now describes its target, so a link to a folder is refused as a folder.
    // When a link to a regular file passes, the rename replaces the link and leaves its target as
    // it was.
    if (S_ISLNK(about.st_mode) && fstatat(Folder(), file.c_str(), &about, 0) != 0)
        return "leads to no file, and is not written over";
    if (S_ISREG(about.st_mode))
        return std::nullopt;
    return fmt::format("is {}: it is left as it is, and not written over", KindOf(about.st_mode));
}

std::optional<std::string> FileSystem::CopyName(std::string_view name,
                                                const std::function<bool(const std::string&)>& isKept) const {
    // The search stops at the first name that is free or accepted. If .damaged-1 holds other bytes
    // and .damaged-2 holds these, the answer is .damaged-2; if .damaged-1 is free, later copies
    // are not looked at.
    for (int number = 1; number <= MostCopies; ++number)
        if (std::string copy = fmt::format("{}.damaged-{}", name, number); !Exists(copy) || isKept(copy))
            return copy;
    return std::nullopt;
}

std::optional<std::string> FileSystem::KeepCopy(std::string_view name, std::string_view bytes) const {
    // Only a copy of the same size is worth reading.
    const auto holdsBytes = [&](const std::string& copy) {
        struct stat about {};
        return fstatat(Folder(), copy.c_str(), &about, 0) == 0 &&
               static_cast<uint64_t>(about.st_size) == bytes.size() && Read(copy) == bytes;
    };
    std::optional<std::string> copy = CopyName(name, holdsBytes);
    // A name that exists was accepted by the comparison above, so the bytes are already kept and
    // nothing is written.
    if (!copy || Exists(*copy))
        return copy;
    return WriteAtomically(*copy, bytes) ? copy : std::nullopt;
}

std::optional<std::string> FileSystem::MoveAside(std::string_view name) const {
    // No existing name is accepted, since the rename would replace whatever stood there.
    std::optional<std::string> aside = CopyName(name, [](const std::string&) { return false; });
    return aside && Rename(name, *aside) ? aside : std::nullopt;
}

bool FileSystem::Rename(std::string_view from, std::string_view to) const {
    if (!Allows(FileOperation::Rename, from))
        return false;
    const int folder = Folder();
    // Both names are looked up in the same open folder, so the rename stays inside it even if its
    // path now leads elsewhere.
    if (renameat(folder, std::string(from).c_str(), folder, std::string(to).c_str()) != 0) {
        Log::Error("{} could not be renamed to {}: {}", PathOf(from), to, Why(errno));
        return false;
    }
    // A rename is only on the disk once its folder is.
    fsync(folder);
    return true;
}

bool FileSystem::Remove(std::string_view name) const {
    if (!Allows(FileOperation::Remove, name))
        return false;
    // As the standard library removes: a file, or else an empty folder.
    const std::string file(name);
    const int folder = Folder();
    // A folder with something in it is not removed, and the answer is false. The last check makes
    // a name that was already free count as removed.
    return unlinkat(folder, file.c_str(), 0) == 0 ||
           (errno == EISDIR && unlinkat(folder, file.c_str(), AT_REMOVEDIR) == 0) || !Exists(name);
}

void FileSystem::RemoveLeftovers(std::span<const std::string> files) const {
    const int folder = Folder();
    if (folder < 0 || files.empty())
        return;
    // The names are gathered before any is removed, so the removals cannot disturb the listing.
    for (const std::string& name : NamesIn(folder)) {
        if (!std::ranges::any_of(files, [&](const std::string& file) { return IsTemporaryOf(name, file); }))
            continue;
        struct stat about {};
        // The entry may have gone since it was listed, and then nothing is left to do. Links are
        // not followed, so a link under such a name is reported and kept, whatever it leads to.
        if (fstatat(folder, name.c_str(), &about, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(about.st_mode))
            Log::Warning("{} is {}, where a write of the game leaves its temporary file: it is left as it is",
                         PathOf(name), KindOf(about.st_mode));
        else if (!Allows(FileOperation::Remove, name) || unlinkat(folder, name.c_str(), 0) != 0)
            Log::Warning("{}, which an unfinished write left, could not be removed ({})", PathOf(name),
                         std::strerror(errno));
    }
}

} // namespace halvorn
