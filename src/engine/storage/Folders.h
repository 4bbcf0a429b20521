#pragma once

#include <string>

namespace halvorn {

/// The folder that holds content/ and fonts/: the program's own, or the shared one of an installed game.
std::string ResourceFolder();

/// Where the desktop's convention puts a program's files for this user. It may not exist yet.
std::string UserDataFolder(const std::string& program);

/// A new, empty folder that is removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

} // namespace halvorn
