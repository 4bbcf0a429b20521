#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvorn {

/// What reading the save file found.
struct SaveContent {
    enum class Kind {
        /// There is no file.
        Missing,
        /// The text was read.
        Text,
        /// The file holds no text that a save could be: it is reset, once a copy of it is kept.
        NoText,
        /// What stands there was not read, and is never written over.
        Unread,
    };

    Kind Found = Kind::Missing;
    /// The text as UTF-8, when one was read.
    std::optional<std::string> Text;
    /// What went wrong, for the log, unless a text was read or there is no file.
    std::string Problem;
};

/// The save file on disk: UTF-16 little-endian text, replaced atomically by one ordered writer. The newest text given
/// to it always reaches the disk, at the latest when it is destroyed.
class SaveFile {
public:
    static constexpr char FILE_NAME[] = "save.dat";

    /// Without `writesInBackground` every write ends inside the call that asks for it.
    explicit SaveFile(bool writesInBackground);
    ~SaveFile();

    /// Larger files are no saves of this game: such a file is moved aside unread.
    static constexpr uint64_t MaximumBytes = 16 << 20;

    /// The text as UTF-8, or what went wrong. One that cannot be read, anything that is no regular file, and a name
    /// that leads nowhere are never written over.
    SaveContent Read();

    /// Keeps a copy of the file as the last Read found it, once, before anything of it is dropped or reset. If that
    /// fails, nothing is ever written over it.
    void KeepAside();

    /// Returns at once. A text that is still waiting is replaced. A failure is logged.
    void WriteAsync(std::string text);
    /// Waits until everything asked for is written.
    void Flush();
    bool IsSaving() const;

    /// Whether there was a file. No earlier write can bring it back.
    bool Delete();

private:
    class Writer;

    std::unique_ptr<Writer> _writer;
    /// The bytes that the last Read found.
    std::optional<std::string> _original;
    bool _isKeptAside = false;
    bool _isProtected = false;
};

} // namespace halvorn
