#pragma once

#include "engine/scene/World.h"

namespace halvorn {

/// Every component of a type in the scene, inactive ones included.
template <class T>
std::vector<T*> AllComponents() {
    std::vector<T*> found;
    for (SceneObject* root : World::Instance()->Roots())
        std::ranges::copy(root->GetComponentsInChildren<T>(), std::back_inserter(found));
    return found;
}

} // namespace halvorn
