#pragma once

#include "engine/assets/Fields.h"

#include <functional>

namespace halvorn {

/// Part of an asset, kept as it was written, for a notation that must be expanded before its fields can be read.
struct RawJson {
    nlohmann::ordered_json& Json;
};

void Transfer(JsonValue& json, RawJson& raw);

/// Reads expanded JSON by the rules of content. Call it from Asset::Finish; what it refers to may not be finished.
void ReadExpandedContent(nlohmann::ordered_json& json, const ContentTypes& types, AssetProblems& problems,
                         const std::function<void(JsonValue&)>& transfer);

} // namespace halvorn
