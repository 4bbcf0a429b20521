/*
 * Reads a text's key from content, or builds it from the asset's and field's names.
 */
#include "data/FieldForms.h"

#include "engine/text/LocalizedText.h"

namespace halvorn {

void DescribeText(Fields& fields, std::string_view key, const Asset& asset, LocalizedText& text, bool isUsual) {
    DescribeWith(fields, key, [&](JsonValue& json) {
        isUsual = false;
        if (json.IsBool())
            Transfer(json, isUsual);
        else
            Transfer(json, text.Key);
    });
    // For an asset "Dash" and the field "name" this gives "Dash.name"; an absent field gets it
    // only if the caller passed isUsual as true.
    if (isUsual)
        text.Key = fmt::format("{}.{}", asset.AssetName(), key);
}

} // namespace halvorn
