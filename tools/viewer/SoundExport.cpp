/*
 * Joins the sound of several assets into one run of stereo samples and saves it at the end. The
 * dynamic type of an asset decides how it is rendered, and an AudioData stands for the recipes
 * that it refers to. Other kinds add nothing.
 */
#include "viewer/SoundExport.h"

#include "core/audio/AudioData.h"
#include "engine/audio/WaveFile.h"
#include "engine/audio/synth/Song.h"
#include "engine/audio/synth/SongRenderer.h"
#include "engine/audio/synth/SoundRecipe.h"

#include <stdexcept>

namespace halvorn {
namespace {

constexpr int Channels = 2;

void Append(std::vector<float>& samples, const SoundRecipe& recipe) {
    for (int variation = 0; variation < recipe.Variations; ++variation) {
        for (const float sample : recipe.Render(variation)) {
            // A recipe renders one channel, so each sample is written twice: 0.1, 0.2 becomes 0.1,
            // 0.1, 0.2, 0.2. Songs are copied without this.
            samples.insert(samples.end(), Channels, sample);
        }
    }
}

} // namespace

void ExportSounds(std::span<const Asset* const> assets, const std::string& path) {
    std::vector<float> samples;
    for (const Asset* asset : assets) {
        if (const auto* song = dynamic_cast<const Song*>(asset)) {
            std::ranges::copy(RenderSong(*song), std::back_inserter(samples));
        } else if (const auto* recipe = dynamic_cast<const SoundRecipe*>(asset)) {
            Append(samples, *recipe);
        } else if (const auto* sound = dynamic_cast<const AudioData*>(asset)) {
            for (const SoundRecipe* reference : sound->References()) {
                Append(samples, *reference);
            }
        }
    }
    // Checked before saving, so no file is written in this case.
    if (samples.empty()) {
        throw std::runtime_error("none of these assets can be heard");
    }
    SaveWave(path, samples, Channels);
}

} // namespace halvorn
