#pragma once

#include <map>
#include <string>

namespace halvorn {

class Engine;

/// Saves a numbered picture of every screen that a playtest meets, and some of each fight. It draws no other frame.
class Photographer {
public:
    Photographer(Engine& engine, std::string folder);

    /// After every frame.
    void Look();
    void Take(std::string_view name);

private:
    Engine& _engine;
    std::string _folder;
    std::string _screen;
    int _screenFrames = 0;
    int _pictureCount = 0;
    /// How many pictures each screen has had.
    std::map<std::string, int> _counts;
};

} // namespace halvorn
