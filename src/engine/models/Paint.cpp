/*
 * Keeps colour swaps in the order they were added and lets the first match answer, in a single
 * step: with "a=b" and "b=c", "a" becomes "b", not "c".
 */
#include "engine/models/Paint.h"

#include "engine/models/LineReader.h"

#include <fmt/format.h>

namespace halvorn {

void Paint::Add(std::string_view swap) {
    // Only the first sign splits, so "a=b=c" turns "a" into "b=c".
    const size_t sign = swap.find('=');
    if (sign == std::string_view::npos) {
        throw LineError(fmt::format("\"{}\" is not of the form old=new", swap));
    }
    _swaps.emplace_back(swap.substr(0, sign), swap.substr(sign + 1));
}

std::string_view Paint::Apply(std::string_view colour) const {
    for (const auto& [before, after] : _swaps) {
        if (before == colour) {
            return after;
        }
    }
    return colour;
}

} // namespace halvorn
