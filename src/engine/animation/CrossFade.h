#pragma once

#include <array>
#include <span>

namespace halvorn {

/// The thing that is playing, a state or a clip, and the earlier ones that are still fading out. A fade may be
/// interrupted by another without a jump; the weights always sum to 1.
class CrossFade {
public:
    struct Entry {
        /// Which state or clip; the owner gives it meaning.
        int Index = -1;
        /// How many times over it has played.
        float Phase = 0;
        float Weight = 1;
    };

    /// Starts something from its beginning, taking over within so many seconds.
    void Start(int index, float seconds);
    /// Moves the weights on. Moving the phases is up to the owner.
    void Advance(float deltaTime);

    Entry& Current() { return _entries[0]; }
    const Entry& Current() const { return _entries[0]; }
    /// The current one first.
    std::span<Entry> Entries() { return std::span(_entries).first(_count); }
    std::span<const Entry> Entries() const { return std::span(_entries).first(_count); }
    bool IsFading() const { return _count > 1; }

private:
    static constexpr size_t Capacity = 4;

    std::array<Entry, Capacity> _entries;
    size_t _count = 1;
    float _seconds = 0;
};

} // namespace halvorn
