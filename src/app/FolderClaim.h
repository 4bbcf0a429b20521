#pragma once

#include <optional>
#include <string>

namespace halvorn {

class FolderLock;

/// What stops a program from using its data folder, in words for the person who started it, or nothing when it may.
/// A folder that cannot be claimed at all, say a read-only one, may still be used: that is only logged.
std::optional<std::string> RefusalToUse(const FolderLock& lock, const std::string& folder);

} // namespace halvorn
