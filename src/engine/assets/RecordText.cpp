/*
 * Runs a transfer over a JSON tree under the rules for records, with enumerators as numbers and no
 * catalog or types. Reading text parses it first, so a refused text returns before `transfer`
 * runs; writing builds the whole tree and then dumps it.
 */
#include "engine/assets/RecordText.h"

#include "engine/assets/Document.h"
#include "engine/storage/JsonScan.h"

#include <nlohmann/json.hpp>

namespace halvorn {
namespace {

using Json = nlohmann::ordered_json;

} // namespace

bool RecordText::ReadWith(std::string_view text, const Transferrer& transfer, AssetProblems* problems) {
    Json json;
    if (!ReadJsonObject(text, json, MaximumDepth).Refusal.empty())
        return false;
    ReadJsonWith(json, transfer, problems);
    return true;
}

void RecordText::ReadJsonWith(Json& json, const Transferrer& transfer, AssetProblems* problems) {
    Document document{.Problems = problems, .NamesEnumerators = false};
    JsonValue root(document, json);
    transfer(root);
}

void RecordText::WriteJsonWith(const Transferrer& transfer, Json& json) {
    Document document{.IsReading = false, .NamesEnumerators = false};
    JsonValue root(document, json);
    transfer(root);
}

std::string RecordText::WriteWith(const Transferrer& transfer) {
    Json json;
    WriteJsonWith(transfer, json);
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace halvorn
