#pragma once

#include <string>

namespace halvorn {

/// Claims a data folder for one process at a time, so that two copies of a program never write over each other's
/// files. The claim is taken on the folder itself, so nothing done inside it, such as removing the lock file, undoes
/// it; it is taken on the lock file in the folder too, which a copy that claims only that file respects. The system
/// lets go of the claim when the process ends, however it ends, so a killed process never leaves the folder blocked.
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
        /// The folder cannot be claimed for another reason, say one that cannot be made. It is not in use: whatever
        /// is written there fails and is reported on its own.
        Unclaimed,
    };

    /// Makes the folder when it is missing, and claims it if no other process holds it.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Claim State() const { return _claim; }
    bool IsInUse() const { return _claim == Claim::InUse; }
    /// The lock file in the folder.
    const std::string& Path() const { return _path; }
    /// The folder as it was claimed, open, so that its files are found wherever it is moved; -1 when it could not be
    /// opened, or another process holds it.
    int Folder() const { return _folderDescriptor; }
    /// What kept the folder from being claimed, when it is blocked or unclaimed.
    const std::string& Reason() const { return _reason; }

private:
    /// Opens the lock file, or says why it cannot be.
    int Open();
    /// Takes the claim on an open file or folder; whether it was taken.
    bool Lock(int descriptor);
    /// Keeps the first reason for a failure, which the later steps only follow from.
    void Fail(int error);

    std::string _path;
    /// The folder itself, and the lock file in it.
    int _folderDescriptor = -1;
    int _descriptor = -1;
    Claim _claim = Claim::Unclaimed;
    std::string _reason;
};

} // namespace halvorn
