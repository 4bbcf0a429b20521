#pragma once

#include "engine/assets/AssetCatalog.h"

#include <nlohmann/json.hpp>

namespace halvorn {

/// Turns content files into one complete JSON object for each asset: it opens bundles, gives inline assets names of
/// their own, makes "./" names absolute and lays each asset over its base. Private to this folder.
class AssetSources {
public:
    using Json = nlohmann::ordered_json;

    struct Source {
        /// How a problem's line begins.
        std::string Where;
        /// A registered name, or the extension of a file that is not JSON.
        std::string Type;
        std::vector<std::string> Bases;
        Json Fields;
        /// Of a file that is not JSON.
        const std::string* Text = nullptr;
        /// Only a base for others: it is not loaded itself.
        bool IsAbstract = false;
        bool IsMerging = false;
    };

    AssetSources(std::span<const ContentFile> files, std::vector<std::string>& problems);

    std::map<std::string, Source>& ByName() { return _sources; }

private:
    /// Where in the content an object stands.
    struct Place {
        std::string File;
        /// What "./" stands for.
        std::string Folder;
        std::string Name;
    };

    void AddFile(const ContentFile& file);
    void AddBundle(const Place& place, Json bundle);
    void AddAsset(const Place& place, Json fields);
    void Add(const std::string& name, Source source);
    void ExpandMembers(const Place& place, Json& parent, char separator);
    void MergeBase(Source& source);
    void Fail(const std::string& where, std::string_view field, std::string_view reason);

    std::map<std::string, Source> _sources;
    std::vector<std::string>& _problems;
};

} // namespace halvorn
