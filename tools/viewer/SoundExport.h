#pragma once

#include <span>
#include <string>

namespace halvorn {

class Asset;

/// Writes sounds and songs to one stereo WAV file, one after another, with every variation of each sound. Throws when
/// none of the assets can be heard.
void ExportSounds(std::span<const Asset* const> assets, const std::string& path);

} // namespace halvorn
