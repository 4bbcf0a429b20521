/*
 * Loads content in stages and keeps the assets by name. ReadContentFolder gathers the texts; Load
 * splits them into pieces, has AssetSources work out one source for each name, creates the assets,
 * fills them in and finishes them, referenced ones first. Problems pile up in one list that is
 * thrown between stages, so a single load can report many faults. Verify runs apart from this and
 * returns its lines instead of throwing.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/assets/AssetSources.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/Document.h"
#include "engine/storage/FileSystem.h"

#include <filesystem>

namespace halvorn {
namespace {

void ThrowIfAny(std::vector<std::string>& problems) {
    if (!problems.empty())
        throw ContentError(std::move(problems));
}

/// Replaces each file that holds several assets by one file for each of them.
std::vector<ContentFile> SplitFiles(std::span<const ContentFile> files, const ContentTypes& types,
                                    std::vector<std::string>& problems) {
    std::vector<ContentFile> pieces;
    for (const ContentFile& file : files) {
        // A path without a dot counts as having an empty extension at its end.
        const size_t dot = std::min(file.Path.rfind('.'), file.Path.size());
        const auto* split = types.FindSplitter(file.Path.substr(dot));
        try {
            for (ContentFile& piece : split ? (*split)(file.Text) : std::vector<ContentFile>{{"", file.Text}}) {
                // The piece "spark" of "fx/all.svg" becomes "fx/all/spark.svg"; a piece without a
                // name keeps the file's own path.
                piece.Path = std::string(file.Path).insert(dot, piece.Path.empty() ? "" : "/" + piece.Path);
                pieces.push_back(std::move(piece));
            }
        } catch (const std::exception& error) {
            // A file that cannot be split costs one problem line, and the remaining files are
            // still split.
            AssetProblems(problems, "content/" + file.Path).Add({}, error.what());
        }
    }
    return pieces;
}

} // namespace

std::vector<ContentFile> ReadContentFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder))
        throw ContentError({fmt::format("{}: the content folder is missing", folder)});
    std::vector<ContentFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.'))
            continue;
        auto text = ReadWholeFile(entry.path());
        if (!text)
            throw ContentError({fmt::format("{}: the file cannot be read", entry.path().string())});
        files.push_back({entry.path().lexically_relative(folder).generic_string(), std::move(*text)});
    }
    // Directory iteration has no fixed order. Sorting makes every load see the files alike, which
    // also settles which of two assets with the same name is kept.
    std::ranges::sort(files, {}, &ContentFile::Path);
    return files;
}

void AssetCatalog::Load(std::span<const ContentFile> files, const ContentTypes& types) {
    std::vector<std::string> problems;
    // The sources of files that are not JSON point at the texts in here, so the pieces must
    // outlive them.
    const std::vector<ContentFile> pieces = SplitFiles(files, types, problems);
    AssetSources sources(pieces, problems);
    ThrowIfAny(problems);

    // Every asset exists before any is read, so that references resolve in one pass.
    for (auto& [name, source] : sources.ByName()) {
        // An abstract source gets no entry, but its type must still be a registered one.
        if (const auto* make = types.FindAsset(source.Type); make && !source.IsAbstract) {
            _entries[name] = {.Content = (*make)(), .Where = source.Where};
            _entries[name].Content->_assetName = name;
        } else if (!make) {
            AssetProblems(problems, source.Where).Add("asset", fmt::format("no type is called '{}'", source.Type));
        }
    }
    for (auto& [name, entry] : _entries) {
        auto& source = sources.ByName().at(name);
        if (source.Text) {
            entry.Content->ReadSource(*source.Text);
            continue;
        }
        AssetProblems found(problems, entry.Where);
        Document document{.Problems = &found, .Catalog = this, .Types = &types};
        JsonValue root(document, source.Fields);
        Transfer(root, *entry.Content);
        // Finish follows these to decide what has to be finished before this asset.
        entry.References = std::move(document.References);
    }
    ThrowIfAny(problems);

    for (auto& [name, entry] : _entries)
        Finish(entry, problems);
    ThrowIfAny(problems);
}

// Walks the references depth first. An asset that several others share is finished once, as later
// visits return at the first check.
void AssetCatalog::Finish(Entry& entry, std::vector<std::string>& problems) {
    if (entry.State == Progress::Finished)
        return;
    entry.State = Progress::Finishing;
    AssetProblems found(problems, entry.Where);
    for (const auto& [reference, field] : entry.References) {
        Entry& other = _entries.at(reference->AssetName());
        // Meeting an asset that is still being finished means a circle. If a refers to b and b to
        // a, the problem is noted for b, and the throw ends the recursion there.
        if (other.State == Progress::Finishing) {
            found.Add(field, fmt::format("its reference to '{}' leads back to it", reference->AssetName()));
            ThrowIfAny(problems);
        }
        Finish(other, problems);
    }
    entry.Content->Finish(found);
    entry.Labels = entry.Content->Labels();
    AddKey(*entry.Content, found);
    entry.State = Progress::Finished;
}

void AssetCatalog::AddKey(Asset& asset, AssetProblems& problems) {
    const AssetKey key = asset.Key();
    if (key.Value.empty())
        return;
    // The first asset to claim a key keeps it. The field is part of the key, so equal values in
    // different fields do not clash.
    if (const auto [other, isNew] = _byKey.emplace(key, &asset); !isNew)
        problems.Add(key.Field, fmt::format("'{}' is already taken by '{}'", key.Value, other->second->AssetName()));
}

std::vector<std::string> AssetCatalog::Verify() const {
    std::vector<std::string> problems;
    for (const auto& [name, entry] : _entries) {
        AssetProblems found(problems, entry.Where);
        try {
            entry.Content->Verify(found);
        } catch (const std::exception& error) {
            // An exception counts as a problem of this asset alone, and the others are still
            // checked.
            found.Add({}, error.what());
        }
    }
    return problems;
}

bool AssetCatalog::Entry::HasAll(std::span<const std::string_view> labels) const {
    // An empty list of labels matches every entry, which All relies on.
    return std::ranges::all_of(labels, [&](std::string_view label) { return std::ranges::count(Labels, label) > 0; });
}

} // namespace halvorn
