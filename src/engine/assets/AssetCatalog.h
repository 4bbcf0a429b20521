#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Singleton.h"

#include <map>
#include <memory>
#include <span>
#include <stdexcept>

namespace halvorn {

class ContentTypes;

/// One file of content, with its path below content/.
struct ContentFile {
    std::string Path;
    std::string Text;
};

/// Every file below the folder, in path order.
std::vector<ContentFile> ReadContentFolder(const std::string& folder);

/// Content that cannot be used. `what()` is its first problem.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> problems)
        : std::runtime_error(problems.at(0)), Problems(std::move(problems)) {}

    /// One line each, naming file, field and reason.
    std::vector<std::string> Problems;
};

/// Holds every asset for the life of the application. All lists come in the order of the assets' names.
class AssetCatalog : public Singleton<AssetCatalog> {
public:
    /// Reads, resolves and finishes all the files. Throws ContentError.
    void Load(std::span<const ContentFile> files, const ContentTypes& types);

    /// The content check: every asset's Verify. Gives one line for each problem.
    std::vector<std::string> Verify() const;

    /// Null when there is none of this name and type.
    template <class T>
    T* Find(std::string_view name) const {
        const auto entry = _entries.find(name);
        return entry == _entries.end() ? nullptr : dynamic_cast<T*>(entry->second.Content.get());
    }

    /// Null when there is none of this key and type.
    template <class T>
    T* FindByKey(const AssetKey& key) const {
        const auto entry = _byKey.find(key);
        return entry == _byKey.end() ? nullptr : dynamic_cast<T*>(entry->second);
    }

    /// For an asset that the code cannot do without. Throws ContentError.
    template <class T>
    T& Get(std::string_view name) const {
        if (T* asset = Find<T>(name))
            return *asset;
        throw ContentError({fmt::format("content/{}: the asset is missing or of another type", name)});
    }

    template <class T>
    std::vector<T*> All() const {
        return WithLabels<T>({});
    }

    /// Those that carry every one of the labels.
    template <class T>
    std::vector<T*> WithLabels(const std::vector<std::string_view>& labels) const {
        std::vector<T*> matches;
        for (const auto& [name, entry] : _entries)
            if (T* asset = entry.HasAll(labels) ? dynamic_cast<T*>(entry.Content.get()) : nullptr)
                matches.push_back(asset);
        return matches;
    }

private:
    enum class Progress { Read, Finishing, Finished };

    struct Entry {
        std::unique_ptr<Asset> Content;
        /// How a problem's line begins.
        std::string Where;
        std::vector<AssetReference> References;
        std::vector<std::string> Labels;
        Progress State = Progress::Read;

        bool HasAll(std::span<const std::string_view> labels) const;
    };

    void Finish(Entry& entry, std::vector<std::string>& problems);
    void AddKey(Asset& asset, AssetProblems& problems);

    std::map<std::string, Entry, std::less<>> _entries;
    std::map<AssetKey, Asset*> _byKey;
};

/// Short for the running application's AssetCatalog::Get.
template <class T>
T& GetAsset(std::string_view name) {
    return AssetCatalog::Instance()->Get<T>(name);
}

} // namespace halvorn
