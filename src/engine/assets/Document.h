#pragma once

#include "engine/assets/Asset.h"

#include <vector>

namespace halvorn {

class ContentTypes;

/// What all the values of one JSON text share while it is read or written. Private to this folder.
struct Document {
    bool IsReading = true;
    /// Where problems go. Without it they are passed over, as for a player's file.
    AssetProblems* Problems = nullptr;
    /// Content names its enumerators; a player's file numbers them.
    bool NamesEnumerators = true;
    const AssetCatalog* Catalog = nullptr;
    const ContentTypes* Types = nullptr;
    /// Every asset that was referred to.
    std::vector<AssetReference> References;
};

} // namespace halvorn
