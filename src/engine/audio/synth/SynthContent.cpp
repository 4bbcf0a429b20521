/*
 * Registers the synthesiser's three asset types under the names given here, so that content can be
 * declared as them.
 */
#include "engine/audio/synth/SynthContent.h"

#include "engine/assets/ContentTypes.h"
#include "engine/audio/synth/Song.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace halvorn {

void RegisterSynthContent(ContentTypes& types) {
    types.AddAsset<SoundRecipe>("SoundRecipe");
    types.AddAsset<Instrument>("Instrument");
    types.AddAsset<Song>("Song");
}

} // namespace halvorn
