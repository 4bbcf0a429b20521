#pragma once

#include "engine/ui/LayoutExpander.h"

namespace halvorn {

/// What decides a node's place when it does not say "at".
enum class Placement { Root, Anchored, InGroup };

/// Spells an expanded node's short keys out as one object of an ObjectTemplate, without name and children.
/// Throws at a key that it does not know. Private to this folder.
LayoutJson ToTemplateJson(const LayoutJson& keys, Placement placement, const LayoutJson& defaults);

bool HasLayoutGroup(const LayoutJson& keys);

/// Removes the keys that say the same thing as `key` in another way, so that a style's "row" gives way to "column".
void EraseRivalsOf(const std::string& key, LayoutJson& keys);

} // namespace halvorn
