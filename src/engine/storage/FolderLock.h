#pragma once

#include <string>

namespace halvorn {

/// Claims a data folder for one process at a time, so that two copies of a program never write over each other's
/// files. The system lets go of the claim when the process ends, however it ends, so a killed process never leaves
/// the folder blocked.
class FolderLock {
public:
    enum class Claim {
        /// This process holds the folder.
        Held,
        /// Another process holds it.
        InUse,
        /// Something stands where the claim is taken that this process cannot open as its own file, such as a folder,
        /// a link or another user's file. Only removing it lets the folder be claimed.
        Blocked,
        /// The folder cannot be claimed for another reason, say a read-only one. It is not in use: whatever is written
        /// there fails and is reported on its own.
        Unclaimed,
    };

    /// Makes the folder when it is missing, and claims it if no other process holds it.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Claim State() const { return _claim; }
    bool IsInUse() const { return _claim == Claim::InUse; }
    /// The file that the claim is taken on.
    const std::string& Path() const { return _path; }
    /// What kept the folder from being claimed, when it is blocked or unclaimed.
    const std::string& Reason() const { return _reason; }

private:
    /// Opens the file the claim is taken on, or says why it cannot be.
    int Open();

    std::string _path;
    int _descriptor = -1;
    Claim _claim = Claim::Unclaimed;
    std::string _reason;
};

} // namespace halvorn
