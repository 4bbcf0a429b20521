#pragma once

#include <vector>

#include "core/utils/IntRange.h"

namespace halvorn {

class ActionConfiguration;
class CharacterModuleConfiguration;
class Fields;

/// A hand-written table of rewards. The shipped chests use none: they draw theirs from the catalogue.
struct RewardData {
    std::vector<float> Probabilities;
    std::vector<ActionConfiguration*> RewardItems;
    std::vector<CharacterModuleConfiguration*> RewardCharacterModule;
    IntRange RewardScrap;

    void Describe(Fields& fields);
};

} // namespace halvorn
