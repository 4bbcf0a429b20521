/*
 * Reads and replaces the save file, turning the program's UTF-8 into the UTF-16 on disk and back.
 * A text goes through WriteAsync to the Writer's thread, or straight to WriteNow when there is no
 * Writer. Read and Delete first flush the Writer, so that neither meets a write still on its way.
 * Read also holds on to the raw bytes, which KeepAside can copy before a caller drops anything. A
 * failed read or copy sets _isProtected, which turns later writes away.
 */
#include "players/SaveFile.h"

#include "engine/base/Log.h"
#include "engine/storage/FileSystem.h"

#include <codecvt>
#include <condition_variable>
#include <locale>
#include <mutex>
#include <thread>

namespace halvorn {
namespace {

using Utf8Converter = std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>;

// Puts the low byte of each UTF-16 unit first: U+20AC becomes AC 20. The text must be valid UTF-8,
// since from_bytes throws on a malformed sequence.
std::string Encode(const std::string& text) {
    std::string bytes;
    for (const char16_t unit : Utf8Converter().from_bytes(text)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Joins the bytes in pairs, low byte first; a last byte without a partner is left out.
SaveContent Decode(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    // With an error string given, to_bytes returns instead of throwing, and converted() tells how
    // many units went through. Half of a pair that follows one letter stops it at 1 of 2 units, so
    // the problem names byte 2.
    Utf8Converter converter("");
    std::string text = converter.to_bytes(units);
    if (converter.converted() < units.size())
        return {.Found = SaveContent::Kind::NoText,
                .Problem = fmt::format("{} is no UTF-16 text: the character at byte {} is half of a pair",
                                       SaveFile::FILE_NAME, 2 * converter.converted())};
    return {.Found = SaveContent::Kind::Text, .Text = std::move(text)};
}

void WriteNow(const std::string& text) {
    if (!FileSystem::Instance()->WriteAtomically(SaveFile::FILE_NAME, Encode(text)))
        Log::Error("Saving failed: {} could not be written", FileSystem::Instance()->PathOf(SaveFile::FILE_NAME));
}

} // namespace

/// A thread that writes the newest text it was given.
class SaveFile::Writer {
public:
    // Waits until the newest text is written, before the thread is asked to stop.
    ~Writer() { Flush(); }

    void Post(std::string text) {
        const std::scoped_lock lock(_mutex);
        // Replaces a text that the thread has not taken yet: while A is being written, posting B
        // and then C writes just A and C.
        _waiting = std::move(text);
        _isBusy = true;
        _changed.notify_all();
    }

    void Flush() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_isBusy; });
    }

    bool IsBusy() const { return _isBusy; }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        while (_changed.wait(lock, stop, [this] { return _waiting.has_value(); })) {
            const std::string text = *std::exchange(_waiting, std::nullopt);
            // Post must not wait for the disk, so the lock is let go during the write.
            lock.unlock();
            WriteNow(text);
            lock.lock();
            // A text posted during the write keeps this true, so Flush goes on waiting until that
            // one is written too.
            _isBusy = _waiting.has_value();
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::optional<std::string> _waiting;
    std::atomic<bool> _isBusy = false;
    // Declared last, so that it starts once the members that Run uses exist, and is joined before
    // they are destroyed.
    std::jthread _thread{[this](const std::stop_token& stop) { Run(stop); }};
};

SaveFile::SaveFile(bool writesInBackground) : _writer(writesInBackground ? std::make_unique<Writer>() : nullptr) {}

// Defined here because deleting the Writer needs its full type, which the header does not have.
SaveFile::~SaveFile() = default;

SaveContent SaveFile::Read() {
    Flush();
    _original.reset();
    _isKeptAside = false;
    const FileSystem& files = *FileSystem::Instance();
    if (!files.Exists(FILE_NAME))
        return {};
    const auto unread = [this](std::string problem) {
        _isProtected = true;
        return SaveContent{.Found = SaveContent::Kind::Unread, .Problem = std::move(problem)};
    };
    if (!files.Resolves(FILE_NAME))
        return unread(fmt::format("{} leads to no file, and is not written over", files.PathOf(FILE_NAME)));
    FileContent content = files.ReadAtMost(FILE_NAME, MaximumBytes);
    switch (content.Status) {
    // Kept before decoding, so that bytes that turn out to be no text can still be copied aside.
    case ReadStatus::Read: _original = std::move(content.Bytes); return Decode(*_original);
    case ReadStatus::TooLarge: {
        // The moved file is itself the copy: _original stays empty, and a later KeepAside has
        // nothing to do.
        const auto aside = files.MoveAside(FILE_NAME);
        _isProtected = !aside;
        return {.Found = SaveContent::Kind::NoText,
                .Problem = fmt::format(
                    "{} holds {} bytes, more than a save can; {}", files.PathOf(FILE_NAME), content.Size,
                    aside ? fmt::format("it is kept as {}", files.PathOf(*aside)) : "it is not written over")};
    }
    case ReadStatus::NotAFile:
        return unread(fmt::format("{} is {}, not a save: it is left as it is, and never written over",
                                  files.PathOf(FILE_NAME), content.Kind));
    case ReadStatus::Missing:
    case ReadStatus::Failed: break;
    }
    return unread(fmt::format("{} could not be read", files.PathOf(FILE_NAME)));
}

void SaveFile::KeepAside() {
    // The flag is set before the copy is tried, so a failed copy is not tried again; the
    // protection below takes its place.
    if (!_original || std::exchange(_isKeptAside, true))
        return;
    const FileSystem& files = *FileSystem::Instance();
    if (const auto copy = files.KeepCopy(FILE_NAME, *_original)) {
        Log::Warning("The save as it was before loading is kept as {}", files.PathOf(*copy));
        return;
    }
    Log::Error("The save as it was before loading could not be kept aside, so {} is not written over",
               files.PathOf(FILE_NAME));
    _isProtected = true;
}

void SaveFile::WriteAsync(std::string text) {
    if (_isProtected)
        Log::Error("Saving failed: the earlier {} could not be loaded, and is not written over", FILE_NAME);
    else if (_writer)
        _writer->Post(std::move(text));
    else
        WriteNow(text);
}

void SaveFile::Flush() {
    if (_writer)
        _writer->Flush();
}

bool SaveFile::IsSaving() const {
    return _writer && _writer->IsBusy();
}

bool SaveFile::Delete() {
    // A write still waiting would bring the file back after its removal.
    Flush();
    const bool existed = FileSystem::Instance()->Exists(FILE_NAME);
    if (FileSystem::Instance()->Remove(FILE_NAME))
        _isProtected = false;
    else
        Log::Error("{} could not be deleted", FileSystem::Instance()->PathOf(FILE_NAME));
    return existed;
}

} // namespace halvorn
