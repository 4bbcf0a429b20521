#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

/// A palette swap: colour names, each with the name or "#RRGGBB" that takes its place.
class Paint {
public:
    /// Reads one swap, written "old=new". Throws a LineError for anything else.
    void Add(std::string_view swap);
    /// What a colour becomes; itself when no swap names it.
    std::string_view Apply(std::string_view colour) const;

private:
    std::vector<std::pair<std::string, std::string>> _swaps;
};

} // namespace halvorn
