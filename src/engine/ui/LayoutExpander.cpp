/*
 * Turns a written layout node into the plain nodes it stands for. Expand first multiplies the node
 * by "each" and "repeat", then merges its styles and own keys, and last fills in $values and drops
 * nodes whose condition fails. Children come back as written, to be expanded with their parent's
 * Scope, which links outwards to the scope that was passed in. Those links and the style table are
 * bare pointers, so scopes and the sources of layouts and themes must outlive their use.
 */
#include "engine/ui/LayoutExpander.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/ui/LayoutShorthand.h"
#include "engine/ui/UILayout.h"

#include <stdexcept>

namespace halvorn {
namespace {

/// Nothing is nested this deep unless it contains itself.
constexpr int DeepestNesting = 48;

[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

LayoutJson AsList(const LayoutJson& value) {
    // Null becomes an empty list and a single value a list of one, so one loop serves "use": "a"
    // as well as "use": ["a", "b"].
    return value.is_array() ? value : value.is_null() ? LayoutJson::array() : LayoutJson::array({value});
}

LayoutJson Take(LayoutJson& node, const std::string& key) {
    LayoutJson value = node.contains(key) ? std::move(node[key]) : LayoutJson();
    node.erase(key);
    return value;
}

/// Depth first and last child first, so that a slot added later is found before the one it was put into.
template <class Test>
LayoutJson* FindDescendant(LayoutJson& node, const Test& matches) {
    if (!node.contains("children"))
        return nullptr;
    for (auto child = node["children"].rbegin(); child != node["children"].rend(); ++child) {
        if (LayoutJson* found = FindDescendant(*child, matches))
            return found;
        if (matches(*child))
            return &*child;
    }
    return nullptr;
}

void AddChildren(LayoutJson& node, const LayoutJson& children) {
    // The slot is looked for once, before the new children go in, so that a slot among them cannot
    // catch its own siblings.
    LayoutJson* slot = FindDescendant(node, [](const LayoutJson& child) { return child.contains("slot"); });
    for (const LayoutJson& child : AsList(children))
        (slot ? *slot : node)["children"].push_back(child);
}

/// Lays one node's keys over another's.
void MergeNode(LayoutJson& base, const LayoutJson& changes) {
    // A null laid over a key stays as null here, and FilledIn drops the key later.
    for (const auto& [key, value] : changes.items()) {
        EraseRivalsOf(key, base);
        if (key == "children")
            AddChildren(base, value);
        else
            OverlayJson(base[key], value);
    }
}

void ApplySet(LayoutJson& node) {
    // Runs after the merge, so it reaches parts that styles brought. A part that comes from a
    // child's own "use" is not there yet, since children are expanded later.
    const LayoutJson parts = Take(node, "set");
    for (const auto& [name, changes] : parts.items()) {
        LayoutJson* part = FindDescendant(
            node, [&wanted = name](const LayoutJson& child) { return child.value("name", "") == wanted; });
        if (!part)
            Fail(fmt::format("set: the style has no part called '{}'", name));
        MergeNode(*part, changes);
    }
}

/// "$amber" is that value; "$amber:80" is the colour with this opacity.
LayoutJson LookUp(std::string_view reference, const LayoutScope& scope) {
    // Names keep their '$'. The innermost scope wins, and a null there hides an outer value. With
    // "$amber" as "#FFB000", "$amber:80" gives "#FFB00080".
    const std::size_t colon = reference.find(':');
    for (const LayoutScope* level = &scope; level; level = level->Outer) {
        const auto entry = level->Values.find(reference.substr(0, colon));
        if (entry == level->Values.end())
            continue;
        if (colon == std::string_view::npos)
            return entry->second;
        return entry->second.get<std::string>() + std::string(reference.substr(colon + 1));
    }
    Fail(fmt::format("no value is called '{}'", reference));
}

/// A key whose value turns out to be null is dropped.
LayoutJson FilledIn(const LayoutJson& value, const LayoutScope& scope) {
    if (value.is_string() && value.get_ref<const std::string&>().starts_with('$'))
        return LookUp(value.get_ref<const std::string&>(), scope);
    if (!value.is_structured())
        return value;
    LayoutJson filled(value.type());
    for (const auto& [key, member] : value.items()) {
        LayoutJson result = FilledIn(member, scope);
        // A null in an array stays, as its place counts: [null, 40] keeps 40 second.
        if (value.is_array())
            filled.push_back(std::move(result));
        else if (!result.is_null())
            filled[key] = std::move(result);
    }
    return filled;
}

/// One node for each entry of "each", or for each count of "repeat"; otherwise the node itself.
std::vector<LayoutJson> Copies(LayoutJson node, const LayoutScope& scope) {
    LayoutJson each = Take(node, "each");
    if (each.is_string())
        each = FilledIn(each, scope);
    const LayoutJson repeat = FilledIn(Take(node, "repeat"), scope);
    if (each.is_null() && repeat.is_null())
        return {std::move(node)};
    std::vector<LayoutJson> copies;
    // An entry's keys go onto the written node, so they win over its styles. The string "jump"
    // stands for {"name": "jump"}. An empty list gives no node.
    for (const LayoutJson& changes : AsList(each))
        MergeNode(copies.emplace_back(node), changes.is_string() ? LayoutJson{{"name", changes}} : changes);
    // A node named "key" with a repeat of 2 gives key0 and key1.
    for (int index = 0; !repeat.is_null() && index < repeat.get<int>(); ++index)
        copies.emplace_back(node)["name"] = node.value("name", "") + std::to_string(index);
    return copies;
}

int DepthOf(const LayoutScope& scope) {
    return scope.Outer ? DepthOf(*scope.Outer) + 1 : 0;
}

} // namespace

void OverlayJson(LayoutJson& base, const LayoutJson& changes) {
    if (!base.is_object() || !changes.is_object()) {
        base = changes;
        return;
    }
    for (const auto& [key, value] : changes.items())
        OverlayJson(base[key], value);
}

LayoutExpander::LayoutExpander(const UILayout& layout) {
    // The first style of a name stays, so the layout's own go in before the themes'. For $values
    // and defaults a later theme wins.
    AddStyles(layout.Source());
    for (const UITheme* theme : AssetCatalog::Instance()->All<UITheme>()) {
        AddStyles(theme->Source());
        for (const auto& [key, value] : theme->Source().items()) {
            if (key.starts_with('$'))
                _themeValues.Values[key] = value;
            else if (key == "defaults")
                OverlayJson(_defaults, value);
        }
    }
    // Waits until the themes are all read, as a default may use a value from a later one.
    _defaults = FilledIn(_defaults, _themeValues);
}

std::vector<ExpandedNode> LayoutExpander::Expand(const LayoutJson& node, const LayoutScope& scope) {
    if (!node.is_object())
        Fail("a node must be an object");
    if (DepthOf(scope) > DeepestNesting)
        Fail("a style contains itself");
    std::vector<ExpandedNode> nodes;
    for (const LayoutJson& copy : Copies(node, scope)) {
        LayoutJson merged = WithStyles(copy, 0);
        ExpandedNode expanded{LayoutJson::object(), AsList(Take(merged, "children")), {.Outer = &scope}};
        for (const auto& [key, value] : merged.items()) {
            // Filled in from the outer scope, so "$gap": "$gap" passes the outer value on, and a
            // node's values cannot refer to each other.
            if (key.starts_with('$'))
                expanded.Scope.Values[key] = FilledIn(value, scope);
            else if (key != "slot" && key != "styles" && key != "if")
                expanded.Keys[key] = value;
        }
        // Tested before the keys are filled in, so the keys of a node that is left out may name
        // values that do not exist here.
        const LayoutJson condition = FilledIn(merged.value("if", LayoutJson(true)), expanded.Scope);
        if (condition.is_null() || condition == false)
            continue;
        expanded.Keys = FilledIn(expanded.Keys, expanded.Scope);
        nodes.push_back(std::move(expanded));
    }
    return nodes;
}

LayoutJson LayoutExpander::WithStyles(const LayoutJson& node, int depth) {
    if (depth > DeepestNesting)
        Fail("a style uses itself");
    LayoutJson own = node;
    LayoutJson merged = LayoutJson::object();
    // Later styles lie over earlier ones, and the node's own keys over all of them.
    for (const LayoutJson& name : AsList(Take(own, "use")))
        MergeNode(merged, WithStyles(FindStyle(name), depth + 1));
    MergeNode(merged, own);
    ApplySet(merged);
    return merged;
}

const LayoutJson& LayoutExpander::FindStyle(const std::string& name) {
    if (const auto style = _styles.find(name); style != _styles.end())
        return *style->second;
    const UILayout* layout = AssetCatalog::Instance()->Find<UILayout>(name);
    if (!layout)
        Fail(fmt::format("use: no style or layout is called '{}'", name));
    // Nodes inside that layout may use its own styles. Adding them again on a later use changes
    // nothing, as names already known are kept.
    AddStyles(layout->Source());
    return layout->Source();
}

void LayoutExpander::AddStyles(const LayoutJson& source) {
    if (const auto styles = source.find("styles"); styles != source.end())
        for (const auto& [name, style] : styles->items())
            _styles.emplace(name, &style);
}

} // namespace halvorn
