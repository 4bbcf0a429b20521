/*
 * Builds the map of sources in two passes. The first adds every file: other formats keep a pointer
 * to their text, while JSON goes through AddBundle or AddAsset, and ExpandMembers calls AddAsset
 * again for assets written inside others. The second pass lays each source over its bases, which
 * may therefore stand in later files. Faults are added to the caller's list, and the work goes on
 * with what is left.
 */
#include "engine/assets/AssetSources.h"

namespace halvorn {
namespace {

using Json = AssetSources::Json;

/// Removes a text member and returns it.
std::string TakeText(Json& object, const std::string& key) {
    const auto member = object.find(key);
    // A member that is not text stays in the object; in a bundle, AddBundle then reports it as out
    // of place.
    if (member == object.end() || !member->is_string())
        return {};
    std::string text = *member;
    object.erase(member);
    return text;
}

/// Removes a member that is one text or a list of them, and returns the texts.
std::vector<std::string> TakeTexts(Json& object, const std::string& key) {
    const auto member = object.find(key);
    if (member == object.end())
        return {};
    const Json list = member->is_array() ? *member : Json::array({*member});
    // One entry that is not text makes the whole member stay where it is, and no texts are
    // returned.
    if (!std::all_of(list.begin(), list.end(), [](const Json& entry) { return entry.is_string(); }))
        return {};
    object.erase(member);
    return list.get<std::vector<std::string>>();
}

/// Objects merge key by key, a list under "key+" is appended, and anything else replaces what was there.
void Overlay(Json& base, const Json& changes) {
    // Over "tags": [1], a change "tags+": [2] gives [1, 2], while "tags": [2] gives [2]. Appending
    // to a member that is missing or no list starts from an empty one.
    for (const auto& [key, value] : changes.items()) {
        if (key.ends_with('+') && value.is_array()) {
            Json& list = base[key.substr(0, key.size() - 1)];
            if (!list.is_array())
                list = Json::array();
            list.insert(list.end(), value.begin(), value.end());
        } else if (value.is_object() && base.contains(key) && base[key].is_object()) {
            Overlay(base[key], value);
        } else {
            base[key] = value;
        }
    }
}

} // namespace

AssetSources::AssetSources(std::span<const ContentFile> files, std::vector<std::string>& problems)
    : _problems(problems) {
    for (const auto& file : files)
        AddFile(file);
    for (auto& [name, source] : _sources)
        MergeBase(source);
}

void AssetSources::AddFile(const ContentFile& file) {
    const size_t dot = std::min(file.Path.rfind('.'), file.Path.size());
    // "weapons/guns.json" gives the folder "weapons/" and the name "weapons/guns". Without a slash
    // the folder is empty, because rfind's npos plus one wraps to 0.
    const Place place{"content/" + file.Path, file.Path.substr(0, file.Path.rfind('/') + 1), file.Path.substr(0, dot)};
    const std::string extension = file.Path.substr(dot);
    if (extension != ".json")
        return Add(place.Name, {.Where = place.File, .Type = extension, .Text = &file.Text});
    try {
        // The last two arguments turn exceptions on and let the text contain comments.
        Json json = Json::parse(file.Text, nullptr, true, true);
        if (json.is_object() && json.contains("assets"))
            AddBundle(place, std::move(json));
        else
            AddAsset(place, std::move(json));
    } catch (const Json::exception& error) {
        const std::string_view reason = error.what();
        // The library's messages open with a bracketed id, which is cut off here.
        Fail(place.File, {}, reason.substr(reason.find("] ") + 2));
    }
}

void AssetSources::AddBundle(const Place& place, Json bundle) {
    const std::string defaultType = TakeText(bundle, "asset");
    for (auto& [key, value] : bundle.items())
        if (key != "assets" || !value.is_object())
            return Fail(place.File, key, "a bundle holds only \"asset\" and the object \"assets\"");
    for (auto& [key, fields] : bundle["assets"].items()) {
        // An asset with a base is left without the default type, since a type set here would keep
        // MergeBase from taking the base's.
        if (fields.is_object() && !fields.contains("asset") && !fields.contains("base"))
            fields["asset"] = defaultType;
        // Inside a bundle "./" means the bundle itself: in "props/crates.json", "./big" is
        // "props/crates/big".
        AddAsset({place.File, place.Name + "/", place.Name + "/" + key}, std::move(fields));
    }
}

void AssetSources::AddAsset(const Place& place, Json fields) {
    const bool isWholeFile = place.File == "content/" + place.Name + ".json";
    Source source{.Where = isWholeFile ? place.File : fmt::format("{} ({})", place.File, place.Name)};
    if (!fields.is_object())
        return Fail(source.Where, {}, "an asset must be an object");
    // Must come before the base is taken out, so that a "./" in "base" is made absolute too.
    ExpandMembers(place, fields, '#');
    source.Type = TakeText(fields, "asset");
    source.Bases = TakeTexts(fields, "base");
    source.IsAbstract = fields.value("abstract", false);
    fields.erase("abstract");
    source.Fields = std::move(fields);
    Add(place.Name, std::move(source));
}

void AssetSources::Add(const std::string& name, Source source) {
    if (const auto other = _sources.find(name); other != _sources.end())
        Fail(source.Where, {}, fmt::format("has the same name as {}", other->second.Where));
    else
        _sources.emplace(name, std::move(source));
}

// The first step below an asset is joined with '#' and deeper ones with '.', list entries by their
// index. The first inline asset in the list "parts" of "ship" is called "ship#parts.0".
void AssetSources::ExpandMembers(const Place& place, Json& parent, char separator) {
    for (auto& [key, value] : parent.items()) {
        if (value.is_string() && value.get_ref<std::string&>().starts_with("./"))
            value = place.Folder + value.get_ref<std::string&>().substr(2);
        if (!value.is_structured())
            continue;
        const Place inner{place.File, place.Folder, place.Name + separator + key};
        if (value.contains("asset"))
            AddAsset(inner, std::exchange(value, inner.Name));
        else
            ExpandMembers(inner, value, '.');
    }
}

void AssetSources::MergeBase(Source& source) {
    // Has to be checked before the bases, because a source in the middle of merging has already
    // given its list away and would pass for finished.
    if (source.IsMerging)
        return Fail(source.Where, "base", "leads back to this asset");
    if (source.Bases.empty())
        return;
    source.IsMerging = true;
    Json merged = Json::object();
    // Emptying the list marks the source as merged, so a second visit changes nothing. Later bases
    // override earlier ones, but the type comes from the first base that has one.
    for (const std::string& name : std::exchange(source.Bases, {})) {
        const auto base = _sources.find(name);
        if (base == _sources.end() || base->second.Text) {
            Fail(source.Where, "base", fmt::format("no JSON asset is called '{}'", name));
            continue;
        }
        MergeBase(base->second);
        Overlay(merged, base->second.Fields);
        if (source.Type.empty())
            source.Type = base->second.Type;
    }
    // The asset's own fields go on last and so win over those of its bases.
    Overlay(merged, source.Fields);
    source.Fields = std::move(merged);
    source.IsMerging = false;
}

void AssetSources::Fail(const std::string& where, std::string_view field, std::string_view reason) {
    AssetProblems(_problems, where).Add(field, reason);
}

} // namespace halvorn
