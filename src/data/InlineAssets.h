#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <vector>

namespace halvorn {

/// Owns the small assets that are written as plain objects inside another: the conditions and results of an action,
/// the parts of a module. They are not in the catalogue, and check themselves as they are read.
class InlineAssets {
public:
    explicit InlineAssets(const Asset& owner) : _owner(owner) {}

    /// A new asset, named after the owner and its field.
    template <typename T>
    T& Add(std::string_view field) {
        auto& asset = static_cast<T&>(*_assets.emplace_back(std::make_unique<T>()));
        asset.NameAsPartOf(_owner, field);
        return asset;
    }

    /// Reads a reference that is either the name of an asset or the asset itself.
    template <typename Json, typename T>
    void Read(Json& json, T*& reference) {
        if (json.IsObject())
            Transfer(json, *(reference = &Add<T>(json.Path())));
        else
            Transfer(json, reference);
    }

private:
    const Asset& _owner;
    std::vector<std::unique_ptr<Asset>> _assets;
};

} // namespace halvorn
