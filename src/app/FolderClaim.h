#pragma once

#include <optional>
#include <string>

namespace halvorn {

class FolderLock;

/// What stops a program from using its data folder, in words for the person who started it, or nothing when it may.
/// A folder that cannot be claimed at all, say one that cannot be made, may still be used.
std::optional<std::string> RefusalToUse(const FolderLock& lock, const std::string& folder);

/// Logs that nothing keeps a second copy out, when the folder could not be claimed at all.
void WarnIfUnclaimed(const FolderLock& lock, const std::string& folder);

} // namespace halvorn
