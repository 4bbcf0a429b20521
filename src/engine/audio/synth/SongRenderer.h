#pragma once

#include <vector>

namespace halvorn {

class Song;

/// One pass of a song as left and right samples in turn. Tails ring on from the end into the start, so it loops
/// without a seam. Every song comes out equally loud.
std::vector<float> RenderSong(const Song& song);

} // namespace halvorn
