/*
 * Builds the intro scene: one object carrying the component `IntroLoadScene`.
 */
#include "app/Scenes.h"

#include "core/loading/StartUp.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void BuildIntroScene() {
    SceneObject::Create("Intro").AddComponent<IntroLoadScene>();
}

} // namespace halvorn
