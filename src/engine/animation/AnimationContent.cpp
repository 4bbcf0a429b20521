/*
 * Registers the animation assets and components with the content system, pairing each class with a
 * name.
 */
#include "engine/animation/AnimationContent.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/CrowdTemplate.h"
#include "engine/assets/ContentTypes.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

// The names are plain strings, independent of the class names, so renaming a class does not change
// them.
void RegisterAnimationContent(ContentTypes& types) {
    types.AddAsset<AnimationClip>("AnimationClip");
    types.AddAsset<AnimatorController>("AnimatorController");
    types.AddAsset<CrowdTemplate>("CrowdTemplate");
    types.AddComponent<Animator>("Animator");
    types.AddComponent<ClipPlayer>("ClipPlayer");
}

} // namespace halvorn
