#pragma once

namespace halvorn {

struct AudioClip;

/// Where an editor would audition clips. The game has none, so both do nothing; `halvorn-viewer` writes a sound to a
/// file instead.
namespace EditorSFX {

inline void PlayClip(const AudioClip& /*clip*/, int /*startSample*/ = 0, bool /*loop*/ = false) {}
inline void StopAllClips() {}

} // namespace EditorSFX
} // namespace halvorn
