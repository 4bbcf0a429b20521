/*
 * Flattens nested JSON into dotted keys and gathers the tables of a language's folder into one
 * index. Finishing a locale needs its tables read already, and it indexes their entries by view
 * and pointer, so the tables must outlive it unchanged. Verification compares the locales with
 * each other, so it needs all of them finished and adopted by Localization.
 */
#include "engine/text/Locale.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/text/Localization.h"

namespace halvorn {
namespace {

/// A text, or an object of further ones.
struct Branch {
    std::string Key;
    std::vector<StringTable::Entry>& Entries;
};

// Recurses by way of Transfer: an object "menu" that holds the text "play" yields the key
// "menu.play".
void ReadBranches(Fields& fields, const std::string& prefix, std::vector<StringTable::Entry>& entries) {
    for (const std::string& key : fields.Keys()) {
        Branch branch{prefix + key, entries};
        fields(key, branch);
    }
}

void Transfer(JsonValue& json, Branch& branch) {
    if (json.IsObject()) {
        Fields fields(json);
        ReadBranches(fields, branch.Key + ".", branch.Entries);
    } else {
        Transfer(json, branch.Entries.emplace_back(StringTable::Entry{branch.Key}).Text);
    }
}

} // namespace

void StringTable::Describe(Fields& fields) {
    ReadBranches(fields, "", _entries);
}

const std::string* Locale::Find(std::string_view key) const {
    const auto text = _texts.find(key);
    return text == _texts.end() ? nullptr : text->second;
}

void Locale::Describe(Fields& fields) {
    FIELD(_name).Required();
    FIELD(_order);
    FIELD(_thousands);
    FIELD(_decimal);
}

void Locale::Finish(AssetProblems& problems) {
    // Numbers takes just the first byte of each mark, so a longer UTF-8 character would be cut
    // apart.
    problems.Require(_thousands.size() == 1, "thousands", "must be one ASCII character");
    problems.Require(_decimal.size() == 1, "decimal", "must be one ASCII character");
    for (const StringTable* table : AssetCatalog::Instance()->All<StringTable>()) {
        // The slash keeps out the folder of a language whose name merely begins with this one's.
        if (!table->AssetName().starts_with(AssetName() + "/"))
            continue;
        // The first text of a repeated key wins; a later one only has its key noted for Verify.
        for (const auto& [key, text] : table->Entries())
            if (!_texts.emplace(key, &text).second)
                _repeatedKeys.push_back(key);
    }
}

void Locale::Verify(AssetProblems& problems) {
    for (const std::string_view key : _repeatedKeys)
        problems.Add(key, "is in the language's tables twice");

    const Localization& localization = *Localization::Instance();
    // Gathers the keys that content uses and those of all languages, as views into strings owned
    // elsewhere.
    std::set<std::string_view> needed(localization.UsedKeys().begin(), localization.UsedKeys().end());
    for (const Locale* other : localization.Locales())
        for (const auto& [key, text] : other->_texts)
            needed.insert(key);
    for (const std::string_view key : needed)
        problems.Require(_texts.contains(key), key, "has no text in this language");
}

} // namespace halvorn
