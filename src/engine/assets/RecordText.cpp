#include "engine/assets/RecordText.h"

#include "engine/assets/Document.h"

#include <nlohmann/json.hpp>

namespace halvorn {
namespace {

using Json = nlohmann::ordered_json;

} // namespace

bool RecordText::ReadWith(std::string_view text, const Transferrer& transfer, AssetProblems* problems) {
    const auto isShallow = [](int depth, Json::parse_event_t, Json&) { return depth <= MaximumDepth; };
    Json json = Json::parse(text, isShallow, false);
    if (!json.is_object())
        return false;
    Document document{.Problems = problems, .NamesEnumerators = false};
    JsonValue root(document, json);
    transfer(root);
    return true;
}

std::string RecordText::WriteWith(const Transferrer& transfer) {
    Json json;
    Document document{.IsReading = false, .NamesEnumerators = false};
    JsonValue root(document, json);
    transfer(root);
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace halvorn
