#pragma once

#include <string>

namespace halvorn {

/// Claims a data folder for one process at a time, so that two copies of a program never write over each other's
/// files. The system lets go of the claim when the process ends, however it ends, so a killed process never leaves
/// the folder blocked.
class FolderLock {
public:
    /// Makes the folder when it is missing, and claims it if no other process holds it.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Another process holds the folder. A folder that cannot be claimed for another reason (say, a read-only one)
    /// is not in use: whatever is written there fails and is reported on its own.
    bool IsInUse() const { return _isInUse; }

private:
    int _descriptor = -1;
    bool _isInUse = false;
};

} // namespace halvorn
