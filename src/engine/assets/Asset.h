#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

class Asset;
class AssetCatalog;
class Fields;

/// Collects what is wrong with one asset. Each problem becomes a line that names the file and the field.
class AssetProblems {
public:
    AssetProblems(std::vector<std::string>& lines, std::string where) : _lines(lines), _where(std::move(where)) {}

    void Add(std::string_view field, std::string_view reason);

    /// Adds the problem unless `holds`.
    void Require(bool holds, std::string_view field, std::string_view reason) {
        if (!holds)
            Add(field, reason);
    }

private:
    std::vector<std::string>& _lines;
    std::string _where;
};

/// An id that an asset has beside its name, such as the one that saves know it by.
struct AssetKey {
    /// The field that holds the id, as a literal. No two assets may have the same value in it.
    std::string_view Field;
    /// Empty for none.
    std::string Value;

    auto operator<=>(const AssetKey&) const = default;
};

/// A reference from one asset to another, and the field that holds it.
struct AssetReference {
    Asset* Target = nullptr;
    std::string Field;
};

/// Something authored under content/, named by its path without the extension. The catalogue loads each once and keeps
/// it for the life of the application, so a plain pointer to an asset is always safe.
class Asset {
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// Such as "weapons/rivet-gun".
    const std::string& AssetName() const { return _assetName; }

    /// The name's last word, such as "rivet-gun".
    std::string_view ShortName() const { return std::string_view(_assetName).substr(_assetName.rfind('/') + 1); }

    /// Lists the fields of a JSON asset. What its references point at may not be filled in yet.
    virtual void Describe(Fields&) {}

    /// Receives the text of an asset that is not JSON.
    virtual void ReadSource(std::string /*text*/) {}

    /// Derives values and makes the cheap checks, at every load. Everything it refers to has been finished, and no
    /// required reference is null.
    virtual void Finish(AssetProblems&) {}

    /// The slow checks and those across all content, made only by the content check.
    virtual void Verify(AssetProblems&) {}

    /// What AssetCatalog::WithLabels finds it by. Asked once, after Finish.
    virtual std::vector<std::string> Labels() const { return {}; }

    /// What AssetCatalog::FindByKey finds it by. Asked once, after Finish.
    virtual AssetKey Key() const { return {}; }

    /// Names an asset that another one owns, and that is therefore not in the catalogue.
    void NameAsPartOf(const Asset& owner, std::string_view field) {
        _assetName = owner._assetName + '#' + std::string(field);
    }

private:
    friend class AssetCatalog;

    std::string _assetName;
};

} // namespace halvorn
