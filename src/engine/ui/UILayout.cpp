/*
 * Keeps themes and layouts as raw JSON and expands a layout into a tree of template nodes.
 * Describe only stores the fields, and for a layout also the type table; Finish must come after
 * it, because it reads both. The builder walks the source recursively, and what fails in one node
 * is reported under that node's path without stopping its siblings.
 */
#include "engine/ui/UILayout.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/RawJson.h"
#include "engine/ui/LayoutExpander.h"
#include "engine/ui/LayoutShorthand.h"

namespace halvorn {
namespace {

// Goes by the keys that are present instead of a fixed set of fields, since a theme's $values have
// free names. Indexing a key that is not there yet adds a null entry for it.
void KeepFields(Fields& fields, LayoutJson& source) {
    for (const std::string& key : fields.Keys()) {
        RawJson raw{source[key]};
        fields(key, raw);
    }
}

/// Turns a layout's nodes into a template's, and names the widget in every problem it finds.
class TemplateBuilder {
public:
    TemplateBuilder(const UILayout& layout, const ContentTypes& types, AssetProblems& problems)
        : _expander(layout), _types(types), _problems(problems) {}

    // Only the first node built becomes the root. When nothing could be built, the root keeps what
    // it had.
    void Build(const UILayout& layout, TemplateNode& root) {
        std::vector<TemplateNode> nodes;
        Add(nodes, layout.Source(), _expander.ThemeValues(), Placement::Root, "", std::string(layout.ShortName()));
        if (!nodes.empty())
            root = std::move(nodes.front());
    }

private:
    void Add(std::vector<TemplateNode>& siblings, const LayoutJson& source, const LayoutScope& scope,
             Placement placement, const std::string& parentPath, const std::string& defaultName) {
        // Set before the name is read, because value() throws when the source is no object or its
        // name no string. The problem then appears under the default name.
        std::string path = parentPath + defaultName;
        try {
            path = parentPath + source.value("name", defaultName);
            // One source node can expand into several, each with its own keys and scope. Those
            // without a name share the default one.
            for (ExpandedNode& node : _expander.Expand(source, scope)) {
                const std::string name = node.Keys.value("name", defaultName);
                path = parentPath + name;
                TemplateNode built = Read(ToTemplateJson(node.Keys, placement, _expander.Defaults()), path);
                built.Name = name;
                const Placement inner = HasLayoutGroup(node.Keys) ? Placement::InGroup : Placement::Anchored;
                // Default names count the nodes built so far, not the source entries: after a
                // first child that expanded into three, the next is "#3".
                for (const LayoutJson& child : node.Children)
                    Add(built.Children, child, node.Scope, inner, path + "/",
                        fmt::format("#{}", built.Children.size()));
                // Added last, so a throw above drops this node and the rest of its expansion but
                // no earlier sibling. A failing child is caught in its own call and does not cost
                // its parent.
                siblings.push_back(std::move(built));
            }
        } catch (const std::exception& error) {
            _problems.Add(path, error.what());
        }
    }

    TemplateNode Read(LayoutJson json, const std::string& path) {
        TemplateNode node;
        std::vector<std::string> lines;
        AssetProblems found(lines, path);
        ReadExpandedContent(json, _types, found, [&](JsonValue& value) { Transfer(value, node); });
        // The path was already given to the collector, so the lines are passed on without one.
        for (const std::string& line : lines)
            _problems.Add({}, line);
        return node;
    }

    LayoutExpander _expander;
    const ContentTypes& _types;
    AssetProblems& _problems;
};

} // namespace

UITheme::UITheme() : _source(std::make_unique<LayoutJson>(LayoutJson::object())) {}
UITheme::~UITheme() = default;

void UITheme::Describe(Fields& fields) {
    KeepFields(fields, *_source);
}

void UITheme::Finish(AssetProblems& problems) {
    for (const auto& [key, value] : _source->items())
        problems.Require(key.starts_with('$') || ((key == "styles" || key == "defaults") && value.is_object()), key,
                         R"(a theme holds only $values and the objects "styles" and "defaults")");

    const LayoutJson styles = _source->value("styles", LayoutJson::object());
    for (const UITheme* other : AssetCatalog::Instance()->All<UITheme>()) {
        const auto theirs = other->Source().find("styles");
        if (other == this || theirs == other->Source().end())
            continue;
        // Style names are shared by all themes, so a style "title" in two of them is a problem.
        for (const auto& [name, style] : styles.items())
            problems.Require(!theirs->contains(name), name, fmt::format("is also a style of {}", other->AssetName()));
    }
}

UILayout::UILayout() : _source(std::make_unique<LayoutJson>(LayoutJson::object())) {}
UILayout::~UILayout() = default;

void UILayout::Describe(Fields& fields) {
    _types = &fields.Types();
    KeepFields(fields, *_source);
}

void UILayout::Finish(AssetProblems& problems) {
    try {
        // The exchange clears the type table as it is used, so no pointer to it stays behind after
        // loading. The catch below takes what is thrown outside the nodes, such as while the
        // builder is set up.
        TemplateBuilder(*this, *std::exchange(_types, nullptr), problems).Build(*this, _root);
    } catch (const std::exception& error) {
        problems.Add({}, error.what());
    }
}

} // namespace halvorn
