/*
 * Renders a recipe to mono samples in a fixed chain: layers, saturation, room, offset removal, end
 * fade, loop folding and a last normalisation. Length follows from the settings alone, by the same
 * loop and room rules. Checks after loading tie sustain to looping, because the loop length is the
 * gate that the layers are rendered with.
 */
#include "engine/audio/synth/SoundRecipe.h"

#include "engine/assets/Fields.h"
#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/LayerRenderer.h"

#include <algorithm>
#include <string_view>

namespace halvorn {
namespace {

constexpr float PeakLevel = 0.89f;
constexpr float EndFade = 0.015f;
/// The share of a room's ringing that is loud enough to keep.
constexpr float AudibleTail = 0.6f;

void Normalize(std::vector<float>& samples, float level) {
    // Silence has a peak of 0 and is left alone, which avoids dividing by it.
    if (const float peak = PeakOf(samples); peak > 0)
        Amplify(samples, level / peak);
}

void AddRoom(std::vector<float>& samples, float level, float time) {
    // The added samples are zeros, so the loop below runs on past the dry sound and catches the
    // ringing. A room time of 0.6 adds 0.36 seconds.
    samples.resize(samples.size() + SampleCount(time * AudibleTail));
    Reverb reverb(time);
    for (float& sample : samples)
        sample += level * reverb.Next(sample)[0];
}

void FadeOutEnd(std::vector<float>& samples) {
    // At most half the clip fades, so a very short one keeps its start; an empty one gives a count
    // of 0 and skips the loop. With a count of 4 the last factors are 0.75, 0.5, 0.25 and 0.
    const std::size_t count = std::min(samples.size() / 2, SampleCount(EndFade));
    for (std::size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

} // namespace

float SoundRecipe::Length() const {
    // A loop's length leaves out the room's tail, which is folded back into it.
    return Loop > 0 ? Loop : LengthOfLayers(Layers, 0) + (Room > 0 ? RoomTime * AudibleTail : 0);
}

std::vector<float> SoundRecipe::Render(int variation) const {
    // Variation 0 is rendered without variance, as written. The seed depends on the variation
    // alone, which makes a clip repeatable.
    std::vector<float> samples = RenderLayers(Layers, {.Gate = Loop,
                                                       .IsLoop = Loop > 0,
                                                       .Variance = variation > 0 ? Variance : 0,
                                                       .Seed = static_cast<std::uint32_t>(variation + 1)});
    if (Drive > 0) {
        // The peak is brought to `Drive` first, so that the setting, not the loudness of the
        // layers, decides how hard the mix saturates.
        Normalize(samples, Drive);
        std::ranges::transform(samples, samples.begin(), Saturate);
    }
    if (Room > 0)
        AddRoom(samples, Room, RoomTime);
    RemoveOffset(samples);
    FadeOutEnd(samples);
    if (Loop > 0)
        FoldIntoLoop(samples, SampleCount(Loop));
    // Room, offset removal and folding can all move the peak, so the level is set last.
    Normalize(samples, PeakLevel);
    return samples;
}

void SoundRecipe::Describe(Fields& fields) {
    FIELD(Layers).Required();
    FIELD(Variations).Range(1, 8);
    FIELD(Variance).Range(0, 1);
    FIELD(Loop).Range(0, 30);
    FIELD(Drive).Min(0);
    FIELD(Room).Min(0);
    FIELD(RoomTime).Range(0.05, 10);
}

void SoundRecipe::Finish(AssetProblems& problems) {
    const bool sustains = std::ranges::any_of(Layers, [](const SoundLayer& layer) { return layer.Sustain > 0; });
    problems.Require(Loop > 0 || !sustains, "layers", "only a looping sound can sustain");
    problems.Require(Loop == 0 || SampleCount(Loop) > 0, "loop", "is too short");
}

std::string SoundRecipe::AuthoredName() const {
    // A recipe written inside a sound is named after that sound, as its author named nothing else.
    const std::string_view owner = std::string_view(AssetName()).substr(0, AssetName().find('#'));
    // "sounds/boom#0" gives "boom". Without a slash `rfind` returns npos, and adding 1 wraps to 0,
    // which keeps the whole name.
    return std::string(owner.substr(owner.rfind('/') + 1));
}

std::string AudioClip::Name() const {
    if (Recipe->Variations == 1)
        return Recipe->AuthoredName();
    // Variations count from 0 but names from 1: variation 0 ends in "_1".
    return Recipe->AuthoredName() + "_" + std::to_string(Variation + 1);
}

} // namespace halvorn
