/*
 * Registers three asset types and three component types for sound and music, under literal names
 * that do not follow a rename of the class; RegisterCoreContent calls it as its first step.
 */
#include "core/audio/AudioContent.h"

#include "core/audio/AudioData.h"
#include "core/audio/AudioSettings.h"
#include "core/audio/FootStepSoundController.h"
#include "core/audio/MoveWithAudioListener.h"
#include "core/audio/PlayUISound.h"
#include "core/audio/Playlist.h"
#include "engine/assets/ContentTypes.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void RegisterAudioContent(ContentTypes& types) {
    types.AddAsset<AudioData>("AudioData");
    types.AddAsset<AudioSettings>("AudioSettings");
    types.AddAsset<PlaylistSettings>("PlaylistSettings");
    types.AddComponent<FootStepSoundController>("FootStepSoundController");
    types.AddComponent<MoveWithAudioListener>("MoveWithAudioListener");
    types.AddComponent<PlayUISound>("PlayUISound");
}

} // namespace halvorn
