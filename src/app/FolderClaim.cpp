/*
 * Translates the state of a folder lock into a refusal or a warning. The two functions complement
 * each other: an unclaimed folder gives no refusal, only the log line.
 */
#include "app/FolderClaim.h"

#include "engine/base/Log.h"
#include "engine/storage/FolderLock.h"

namespace halvorn {

// Only `InUse` and `Blocked` give a text; the blocked one names the lock's path twice, as the
// cause and as what to remove.
std::optional<std::string> RefusalToUse(const FolderLock& lock, const std::string& folder) {
    switch (lock.State()) {
    case FolderLock::Claim::Held:
    case FolderLock::Claim::Unclaimed: return std::nullopt;
    case FolderLock::Claim::InUse:
        return fmt::format("Halvorn is already running with the data folder {}. Close the other copy first, or give "
                           "this one another folder with --data-dir.",
                           folder);
    case FolderLock::Claim::Blocked:
        return fmt::format("Halvorn cannot claim the data folder {}, since {} is {}. Remove {}, and start again.",
                           folder, lock.Path(), lock.Reason(), lock.Path());
    }
    // Reached only by a value outside the enumerators, which counts as no refusal.
    return std::nullopt;
}

void WarnIfUnclaimed(const FolderLock& lock, const std::string& folder) {
    if (lock.State() == FolderLock::Claim::Unclaimed)
        Log::Warning("The data folder {} could not be claimed ({}), so nothing keeps a second copy from using it",
                     folder, lock.Reason());
}

} // namespace halvorn
