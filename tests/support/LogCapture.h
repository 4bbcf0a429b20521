#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace halvorn {

/// Keeps the log's lines for as long as it lives, so that a test can look at them.
class LogCapture {
public:
    LogCapture();

    /// Whether a line of any level holds this text.
    bool Contains(std::string_view text) const;
    void Clear();

    std::vector<std::string> Lines;
    std::vector<std::string> Warnings;
    std::vector<std::string> Errors;

private:
    LogSink _sink;
};

} // namespace halvorn
