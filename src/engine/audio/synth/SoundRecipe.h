#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/synth/SoundLayer.h"

#include <compare>
#include <string>
#include <vector>

namespace halvorn {

/// A sound effect written as layers of oscillators and noise. It yields one or more clips that differ slightly, each
/// at the same peak level; loudness in the game is set where the sound is played.
class SoundRecipe : public Asset {
public:
    std::vector<SoundLayer> Layers;
    /// How many clips the recipe yields.
    int Variations = 1;
    /// How far the clips after the first stray from what is written, from 0 to 1.
    float Variance = 0.2f;
    /// Above 0 the clips are seamless loops of this many seconds.
    float Loop = 0;
    /// Saturation of the whole mix, which glues the layers and makes the sound denser.
    float Drive = 0;
    /// Level of the room's answer.
    float Room = 0;
    /// Seconds the room rings on.
    float RoomTime = 0.6f;

    /// Seconds of each clip; known without rendering.
    float Length() const;
    /// The mono samples of one clip, the same on every call.
    std::vector<float> Render(int variation) const;
    /// Its name without the folder, such as "explosion"; one written inside a sound takes the sound's name.
    std::string AuthoredName() const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
};

/// One variation of a recipe: what a voice plays.
struct AudioClip {
    const SoundRecipe* Recipe = nullptr;
    int Variation = 0;

    /// The recipe's authored name, and when it yields several clips an underscore and the variation's number.
    std::string Name() const;
    float Length() const { return Recipe->Length(); }

    auto operator<=>(const AudioClip&) const = default;
};

} // namespace halvorn
