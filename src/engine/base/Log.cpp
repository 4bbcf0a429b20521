/*
 * Sends each log line to the newest sink, or to standard error when none is set. One mutex covers
 * both writing and changing sinks, so lines from several threads don't mix and a handler isn't
 * replaced while it runs.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace halvorn {
namespace {

// Recursive, because a handler may itself log on the same thread, which would deadlock on a plain
// mutex.
std::recursive_mutex logMutex;
LogSink::Handler currentHandler;

std::string WithoutColourTags(std::string_view text) {
    std::string plain(text);
    for (const std::string_view tag : {"<color=", "</color"}) {
        // After an erase the following text has moved to `at`, so the search resumes there.
        // "<color=red>Hit</color>" becomes "Hit"; a tag with no closing bracket takes the rest of
        // the line with it.
        for (size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag, at)) {
            const size_t end = plain.find('>', at);
            plain.erase(at, end == std::string::npos ? end : end - at + 1);
        }
    }
    return plain;
}

} // namespace

LogSink::LogSink(Handler handler) {
    const std::scoped_lock lock(logMutex);
    _previous = std::exchange(currentHandler, std::move(handler));
}

LogSink::~LogSink() {
    const std::scoped_lock lock(logMutex);
    // Puts back the handler found at construction, so nested sinks must end in reverse order.
    currentHandler = std::move(_previous);
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(logMutex);
    if (currentHandler)
        currentHandler(level, text);
    else
        Print(level, text);
}

void Log::Print(LogLevel level, std::string_view text) {
    constexpr std::array Prefixes{"", "warning: ", "error: "};
    // A plain line is printed as it stands, so that an error of a full level costs no memory in every frame.
    const bool hasTags =
        text.find("<color") != std::string_view::npos || text.find("</color") != std::string_view::npos;
    const std::string plain = hasTags ? WithoutColourTags(text) : std::string();
    const std::string_view printed = hasTags ? std::string_view(plain) : text;
    // A view needn't end in a null character, hence the explicit length. `Prefixes` must follow
    // the order of `LogLevel`.
    std::fprintf(stderr, "%s%.*s\n", Prefixes[static_cast<size_t>(level)], static_cast<int>(printed.size()),
                 printed.data());
}

void Log::CurrentException(std::string_view where) {
    try {
        // Rethrowing is how the type is recovered; with no exception being handled, this would end
        // the program.
        throw;
    } catch (const std::exception& exception) {
        Error("Exception in {}: {}", where, exception.what());
    } catch (...) {
        Error("Exception in {}", where);
    }
}

} // namespace halvorn
