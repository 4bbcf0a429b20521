#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace halvorn {

class UILayout;

using LayoutJson = nlohmann::ordered_json;

/// The $values that a node can see.
struct LayoutScope {
    const LayoutScope* Outer = nullptr;
    std::map<std::string, LayoutJson, std::less<>> Values;
};

/// A node with its styles merged in and its values filled in. Its children are still as they were written.
struct ExpandedNode {
    LayoutJson Keys;
    LayoutJson Children;
    LayoutScope Scope;
};

/// Works out the reuse in a layout: "use", "slot", "set", "each", "repeat", "if" and $values. It knows nothing of
/// widgets, and throws at the first thing it cannot understand. Private to this folder.
class LayoutExpander {
public:
    explicit LayoutExpander(const UILayout& layout);

    const LayoutScope& ThemeValues() const { return _themeValues; }
    /// By component name, the fields that the themes give every component of that type.
    const LayoutJson& Defaults() const { return _defaults; }

    /// The nodes that one written node stands for: none, one or several.
    std::vector<ExpandedNode> Expand(const LayoutJson& node, const LayoutScope& scope);

private:
    LayoutJson WithStyles(const LayoutJson& node, int depth);
    const LayoutJson& FindStyle(const std::string& name);
    void AddStyles(const LayoutJson& source);

    LayoutScope _themeValues;
    LayoutJson _defaults = LayoutJson::object();
    std::map<std::string, const LayoutJson*> _styles;
};

/// Objects merge key by key; anything else replaces what was there.
void OverlayJson(LayoutJson& base, const LayoutJson& changes);

} // namespace halvorn
