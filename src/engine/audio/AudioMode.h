#pragma once

namespace halvorn {

/// Where the mix goes. The game behaves alike in all three, because voices and songs keep time by the engine's clock.
enum class AudioMode {
    /// Nowhere; nothing is synthesised either.
    Silent,
    /// To the speakers, or nowhere when there are none.
    Device,
    /// To `AudioMixer::ReadMix`.
    Loopback,
};

} // namespace halvorn
