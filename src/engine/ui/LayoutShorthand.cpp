/*
 * Spells a node's short keys out as components with full field names. Speller holds the keys still
 * to do in _keys and the result in _components; each step takes its keys out, so one left at the
 * end is unknown and throws. The order of steps matters: named components overrule the shorthand
 * before them, the colour depends on which graphic there is, and the rectangle on whether there is
 * content. EraseRivalsOf works earlier, on short keys that are still being merged.
 */
#include "engine/ui/LayoutShorthand.h"

#include "engine/math/Vector.h"

#include <stdexcept>

namespace halvorn {
namespace {

/// A short key that is one field of one component.
struct Alias {
    std::string_view Key;
    const char* Component;
    const char* Field;
};

constexpr Alias Aliases[] = {
    {"fill", "UIImage", "fill"},
    {"text", "UIText", "key"},
    {"raw", "UIText", "text"},
    {"fontSize", "UIText", "size"},
    {"bold", "UIText", "bold"},
    {"italic", "UIText", "italic"},
    {"caps", "UIText", "upperCase"},
    {"tracking", "UIText", "letterSpacing"},
    {"wrap", "UIText", "wraps"},
    {"shrink", "UIText", "shrinkTo"},
    {"textAlign", "UIText", "alignment"},
    {"shadow", "UIText", "shadow"},
    {"align", "UILayoutGroup", "align"},
    {"justify", "UILayoutGroup", "justify"},
    {"columns", "UILayoutGroup", "columns"},
    {"alpha", "UIGroup", "alpha"},
};

struct Anchoring {
    std::string_view Name;
    /// The anchors' least x and y, and their greatest.
    std::array<float, 4> Box;
};

// Y runs upwards, so 1 is the top. Where least and greatest are equal, the node hangs on a point;
// where they differ, it stretches along that axis, as "top-edge" does in x only.
constexpr Anchoring Anchorings[] = {
    {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"fill", {0, 0, 1, 1}},       {"top", {0.5f, 1, 0.5f, 1}},
    {"bottom", {0.5f, 0, 0.5f, 0}},       {"left", {0, 0.5f, 0, 0.5f}}, {"right", {1, 0.5f, 1, 0.5f}},
    {"top-left", {0, 1, 0, 1}},           {"top-right", {1, 1, 1, 1}},  {"bottom-left", {0, 0, 0, 0}},
    {"bottom-right", {1, 0, 1, 0}},       {"top-edge", {0, 1, 1, 1}},   {"bottom-edge", {0, 0, 1, 0}},
    {"left-edge", {0, 0, 0, 1}},          {"right-edge", {1, 0, 1, 1}}, {"across", {0, 0.5f, 1, 0.5f}},
    {"down", {0.5f, 0, 0.5f, 1}},
};

// Also read by HasLayoutGroup and EraseRivalsOf, so a flow added here is known to them too.
constexpr std::array<std::pair<const char*, const char*>, 4> Flows{
    {{"row", "Row"}, {"column", "Column"}, {"grid", "Grid"}, {"stack", "Stack"}}};
constexpr std::array<const char*, 4> Graphics{"UIText", "UILine", "UIParticles", "UIImage"};

LayoutJson ToJson(Vec2 value) {
    return {value.x, value.y};
}

Vec2 ToVector(const LayoutJson& value) {
    return value.is_number() ? Vec2(value.get<float>()) : Vec2(value.at(0).get<float>(), value.at(1).get<float>());
}

/// One number, [sides, top and bottom] or [left, top, right, bottom], as left, bottom, right, top.
Vec4 ToMargins(const LayoutJson& value) {
    // [1, 2, 3, 4] becomes 1, 4, 3, 2, and [10, 4] becomes 10, 4, 10, 4. A plain number has size 1
    // and goes the second way.
    if (value.size() == 4)
        return {value[0].get<float>(), value[3].get<float>(), value[2].get<float>(), value[1].get<float>()};
    return {ToVector(value), ToVector(value)};
}

/// Uses up one node's keys while it fills in the node's components.
class Speller {
public:
    explicit Speller(const LayoutJson& keys) : _keys(keys) {}

    LayoutJson Spell(Placement placement, const LayoutJson& defaults) {
        // Taken and dropped, only so that it does not count as an unknown field.
        Take("name");
        LayoutJson node{{"active", Take("active", true)}, {"rotation", {0, 0, Take("roll", 0)}}};
        const Vec2 scale = ToVector(Take("scale", 1));
        node["scale"] = {scale.x, scale.y, 1};

        _components["UIRect"] = LayoutJson::object();
        SpellAliases();
        SpellPictures();
        SpellLayoutGroup();
        TakeNamedComponents();
        SpellColor();
        SpellRect(placement);
        if (!_keys.empty())
            throw std::runtime_error(fmt::format("{}: unknown field", _keys.begin().key()));

        for (const auto& [type, fields] : _components.items()) {
            // The theme's fields lie below, and the node's win. The type is written last, so no
            // field can replace it.
            LayoutJson component = defaults.value(type, LayoutJson::object());
            OverlayJson(component, fields);
            component["component"] = type;
            node["components"].push_back(std::move(component));
        }
        return node;
    }

private:
    // The key is gone afterwards, so a step that must know whether it was there asks first, as
    // SpellRect does for "at".
    LayoutJson Take(const std::string& key, LayoutJson fallback = {}) {
        LayoutJson value = _keys.contains(key) ? std::move(_keys[key]) : std::move(fallback);
        _keys.erase(key);
        return value;
    }

    void SpellAliases() {
        for (const Alias& alias : Aliases)
            if (LayoutJson value = Take(std::string(alias.Key)); !value.is_null())
                _components[alias.Component][alias.Field] = std::move(value);
        if (Take("clip", false))
            _components["UIClipMask"] = LayoutJson::object();
    }

    void SpellPictures() {
        if (_keys.contains("image"))
            _components["UIImage"]["sprite"] = Take("image");
        if (_keys.contains("icon"))
            OverlayJson(_components["UIImage"],
                        {{"sprite", Take("icon")}, {"keepsAspect", true}, {"needsSprite", true}});
    }

    void SpellLayoutGroup() {
        for (const auto& [key, flow] : Flows) {
            // "row": 8 gives the flow Row with a spacing of 8, and "row": true one with 0. Of
            // several flows the last in the table wins.
            if (const LayoutJson gap = Take(key); !gap.is_null())
                OverlayJson(_components["UILayoutGroup"],
                            {{"flow", flow}, {"spacing", gap == true ? LayoutJson(0) : gap}});
        }
        // Makes a group by itself, without a flow, if no flow key is given.
        if (_keys.contains("pad")) {
            const Vec4 padding = ToMargins(Take("pad"));
            _components["UILayoutGroup"]["padding"] = {padding.x, padding.y, padding.z, padding.w};
        }
    }

    /// A key with a capital letter is a component's name.
    void TakeNamedComponents() {
        // A copy to walk through, since the loop erases from _keys.
        const LayoutJson keys = _keys;
        for (const auto& [key, fields] : keys.items()) {
            if (key.empty() || key.front() < 'A' || key.front() > 'Z')
                continue;
            _keys.erase(key);
            // False takes away what the shorthand made, true adds the component or leaves its
            // fields as they are, and an object is laid over them.
            if (fields == false)
                _components.erase(key);
            else
                OverlayJson(_components[key], fields == true ? LayoutJson::object() : fields);
        }
    }

    /// These belong to whichever graphic the node has. A colour alone is a plain rectangle.
    void SpellColor() {
        const auto has = [this](const char* type) { return _components.contains(type); };
        if (std::ranges::count_if(Graphics, has) > 1)
            throw std::runtime_error("a node shows one thing only; give the other a child of its own");
        const auto graphic = std::ranges::find_if(Graphics, has);
        const char* type = graphic != Graphics.end() ? *graphic : "UIImage";
        if (_keys.contains("color"))
            _components[type]["color"] = Take("color");
        if (_keys.contains("solid")) {
            // The colour was taken just before, so a coloured rectangle keeps it. A node without a
            // graphic gets an invisible image, as the flag needs a component to sit on.
            if (!has(type))
                _components[type]["color"] = "#00000000";
            _components[type]["pointerTarget"] = Take("solid");
        }
    }

    std::array<float, 4> TakeAnchors(bool isSizedByItself) {
        // Without "at", a node with a size of its own sits in the centre, and another fills its
        // parent.
        const LayoutJson at = Take("at", isSizedByItself ? "center" : "fill");
        // Four numbers are the box itself, and two are a point: [0.25, 1] becomes 0.25, 1, 0.25,
        // 1.
        if (at.is_array() && at.size() == 4)
            return at;
        if (at.is_array())
            return {at.at(0), at.at(1), at.at(0), at.at(1)};
        const auto anchoring = std::ranges::find(Anchorings, at.get<std::string>(), &Anchoring::Name);
        if (anchoring == std::end(Anchorings))
            throw std::runtime_error(fmt::format("at: no place is called {}", at.dump()));
        return anchoring->Box;
    }

    /// For each axis a number, or anything else to fit the content.
    std::array<LayoutJson, 2> TakeSize() {
        // "w" and "h" win over "size" on their axis. A size of [200, "fit"] on a point anchor is
        // 200 wide and as high as its content.
        const LayoutJson size = Take("size");
        return {Take("w", size.is_array() ? size.at(0) : size), Take("h", size.is_array() ? size.at(1) : size)};
    }

    void SpellRect(Placement placement) {
        const bool hasPlace = _keys.contains("at");
        const std::array<LayoutJson, 2> size = TakeSize();
        const bool hasContent = _components.contains("UILayoutGroup") || _components.contains("UIText");
        const std::array<float, 4> box =
            TakeAnchors(!size[0].is_null() || !size[1].is_null() || placement == Placement::InGroup ||
                        (placement == Placement::Root && hasContent));
        const Vec2 low{box[0], box[1]};
        const Vec2 high{box[2], box[3]};
        // Defaults to the middle of the anchors: "top-left" gives (0, 1), so the node extends
        // inwards from that corner.
        const Vec2 pivot = ToVector(Take("pivot", ToJson((low + high) * 0.5f)));
        const Vec4 inset = ToMargins(Take("inset", 0));

        Vec2 position = ToVector(Take("pos", 0));
        Vec2 sizeDelta{};
        std::array<bool, 2> fits{};
        for (const int axis : {0, 1}) {
            const LayoutJson& length = size[static_cast<std::size_t>(axis)];
            const bool stretches = low[axis] != high[axis];
            // The pivot weighs the insets: at 0 only left or bottom counts, at 1 only right or
            // top. Filling with left 10 and right 30 gives the position 10 * 0.5 - 30 * 0.5 = -10
            // and a width 40 less than the parent's.
            position[axis] += inset[axis] * (1 - pivot[axis]) - inset[axis + 2] * pivot[axis];
            // A stretched axis ignores its length and never fits its content.
            sizeDelta[axis] = stretches ? -inset[axis] - inset[axis + 2] : length.is_number() ? length.get<float>() : 0;
            fits[static_cast<std::size_t>(axis)] = !stretches && !length.is_number();
        }
        LayoutJson rect{{"anchorMin", ToJson(low)},
                        {"anchorMax", ToJson(high)},
                        {"pivot", ToJson(pivot)},
                        {"position", ToJson(position)},
                        {"sizeDelta", ToJson(sizeDelta)},
                        {"fitsWidth", fits[0]},
                        {"fitsHeight", fits[1]},
                        {"minSize", {Take("minW", 0), Take("minH", 0)}},
                        {"maxSize", {Take("maxW", FloatMax), Take("maxH", FloatMax)}},
                        {"grow", Take("grow", 0)},
                        {"ignoresLayout", hasPlace}};
        // Fields written out under UIRect win over the derived ones.
        OverlayJson(rect, _components["UIRect"]);
        _components["UIRect"] = std::move(rect);
    }

    LayoutJson _keys;
    LayoutJson _components = LayoutJson::object();
};

} // namespace

LayoutJson ToTemplateJson(const LayoutJson& keys, Placement placement, const LayoutJson& defaults) {
    return Speller(keys).Spell(placement, defaults);
}

bool HasLayoutGroup(const LayoutJson& keys) {
    return keys.contains("UILayoutGroup") || keys.contains("pad") ||
           std::ranges::any_of(Flows, [&](const auto& flow) { return keys.contains(flow.first); });
}

void EraseRivalsOf(const std::string& key, LayoutJson& keys) {
    if (std::ranges::any_of(Flows, [&](const auto& flow) { return key == flow.first; }))
        for (const auto& flow : Flows)
            keys.erase(flow.first);
    // TakeSize prefers "w" and "h", so a style's "w" would otherwise beat a node's "size". The
    // reverse needs no erasing: a new "w" wins on its axis, and the old "size" still gives the
    // height.
    if (key == "size") {
        keys.erase("w");
        keys.erase("h");
    }
}

} // namespace halvorn
