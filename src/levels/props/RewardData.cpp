/*
 * Lists the fields of a reward table under their names, with the limits that the values are held
 * to.
 */
#include "levels/props/RewardData.h"

#include "data/actions/ActionConfiguration.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "engine/assets/Fields.h"

namespace halvorn {

void RewardData::Describe(Fields& fields) {
    FIELD(Probabilities).Range(0, 1);
    FIELD(RewardItems).NoGaps();
    FIELD(RewardCharacterModule).NoGaps();
    FIELD(RewardScrap).Min(0);
}

} // namespace halvorn
