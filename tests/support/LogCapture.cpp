/*
 * Sorts the lines that the log hands to its sink, keeping warnings and errors a second time in
 * lists of their own.
 */
#include "support/LogCapture.h"

namespace halvorn {

LogCapture::LogCapture()
    : _sink([this](LogLevel level, std::string_view text) {
          Lines.emplace_back(text);
          // A level that is neither Info nor Error counts as a warning.
          if (level != LogLevel::Info)
              (level == LogLevel::Error ? Errors : Warnings).emplace_back(text);
      }) {}

bool LogCapture::Contains(std::string_view text) const {
    return std::ranges::any_of(Lines, [&](const std::string& line) { return line.find(text) != line.npos; });
}

void LogCapture::Clear() {
    Lines.clear();
    Warnings.clear();
    Errors.clear();
}

} // namespace halvorn
