#pragma once

#include "engine/base/Log.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace halvorn {

/// For a list whose room was taken before play from a bound that should never be passed: says once in the log, when
/// the list is full and about to grow, that the bound was too small, so that the growth is seen and the bound mended.
template <class List>
void NoteIfFull(const List& list, bool& hasPassed, std::string_view what, size_t adding = 1) {
    if (list.size() + adding <= list.capacity() || std::exchange(hasPassed, true))
        return;
    Log::Warning("{} passed the {} places it was given, and grows", what, list.capacity());
}

} // namespace halvorn
