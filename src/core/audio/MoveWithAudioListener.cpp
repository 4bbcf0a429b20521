/*
 * Copies the listener's position in the late update and leaves the object where it is without a
 * listener.
 */
#include "core/audio/MoveWithAudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void MoveWithAudioListener::LateUpdate() {
    if (const SceneObject* listener = AudioMixer::Instance()->Listener())
        Owner().SetPosition(listener->Position());
}

} // namespace halvorn
