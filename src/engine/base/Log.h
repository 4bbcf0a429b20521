#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace halvorn {

enum class LogLevel { Info, Warning, Error };

/// Receives every log line for as long as it lives, in place of the console. Sinks nest: the newest one is used.
class LogSink {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit LogSink(Handler handler);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

private:
    Handler _previous;
};

/// The program's log. Any thread may write to it.
namespace Log {

void Write(LogLevel level, std::string_view text);

/// Prints a line as the log does when no sink is set: to standard error, without its colour tags.
void Print(LogLevel level, std::string_view text);

/// Logs the exception being handled as an error. Call it inside a catch block.
void CurrentException(std::string_view where);

/// The text of a line: a fixed one as it stands, without being copied, and any other formatted.
template <class... Args>
void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    const fmt::string_view written = format;
    const std::string_view pattern(written.data(), written.size());
    if (sizeof...(Args) == 0 && pattern.find_first_of("{}") == std::string_view::npos)
        Write(level, pattern);
    else
        Write(level, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Info, format, std::forward<Args>(args)...);
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Warning, format, std::forward<Args>(args)...);
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Error, format, std::forward<Args>(args)...);
}

} // namespace Log
} // namespace halvorn
