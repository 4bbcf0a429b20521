/*
 * Hands a text's key on to Localization, and transfers it to and from JSON as a bare string.
 */
#include "engine/text/LocalizedText.h"

#include "engine/assets/Fields.h"
#include "engine/text/Localization.h"

namespace halvorn {

std::string LocalizedText::Get() const {
    return Localization::Get(Key);
}

std::string LocalizedText::Format(std::string_view first, std::string_view second) const {
    return Localization::Format(Key, first, second);
}

void Transfer(JsonValue& json, LocalizedText& text) {
    if (json.IsReading() && json.IsNull()) {
        text = {};
        return;
    }
    Transfer(json, text.Key);
    // Only a key that was just read counts as used, so this has to follow the transfer above.
    if (Localization::Instance() && json.IsReading() && !text.IsEmpty())
        Localization::Instance()->NoteUse(text.Key);
}

} // namespace halvorn
