/*
 * Shares voices out among a sound's variations and picks the next one to play. Choosing changes no
 * busy count or play time; those are updated from outside.
 */
#include "engine/audio/SoundGroup.h"

namespace halvorn {

int SoundGroup::VoiceCount() const {
    int voices = 0;
    for (const SoundVariation& variation : Variations)
        voices += variation.Weight;
    return voices;
}

void SoundGroup::SplitVoices(int voices) {
    const int count = static_cast<int>(Variations.size());
    // Seven voices over three variations give 3, 2 and 2.
    for (int i = 0; i < count; ++i)
        Variations[i].Weight = voices / count + (i < voices % count ? 1 : 0);
}

SoundVariation* SoundGroup::NextVariation(double now) {
    if (now < _lastPlayTime + MinTimeBetweenPlays)
        return nullptr;
    for (size_t tried = 0; tried < Variations.size(); ++tried) {
        SoundVariation& variation = Variations[_turn++ % Variations.size()];
        if (variation.BusyVoices < variation.Weight)
            return &variation;
    }
    return nullptr;
}

} // namespace halvorn
