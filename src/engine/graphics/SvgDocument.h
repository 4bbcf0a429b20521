#pragma once

#include "engine/graphics/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace halvorn {

/// One drawing, checked and reduced to what the rasteriser knows: shapes, groups and gradients.
///
/// A file is one drawing, unless its root holds <symbol> elements: then each of those is one, and takes the root's
/// size and attributes where it has none of its own. <use href="#id"> repeats anything in the file, and
/// "currentColor" stands for the nearest "color" attribute. In a file of symbols, an element with the id "frame" is
/// drawn in place of each symbol, and shows it wherever it says <use href="#symbol"/>: an outline, a shadow or a
/// plate is then written once for a whole set of icons.
class SvgDocument {
public:
    /// The drawings of a file. Throws std::runtime_error, naming the line, for broken markup, a missing reference or
    /// an element that could not be drawn.
    static std::vector<std::shared_ptr<const SvgDocument>> Parse(std::string_view text);

    /// The symbol's id; empty for a whole file.
    std::string Id;
    IVec2 NaturalSize{0, 0};
    /// From "data-border": one number, or left, bottom, right and top.
    Vec4 Border{0};
    /// Left, top, width and height of the drawing in its own units.
    Vec4 ViewBox{0};
    std::string Body;

    /// A file of this drawing alone.
    std::string ToText() const;
    /// Stretches the drawing over an image of any size.
    Image Rasterize(IVec2 size) const;
};

} // namespace halvorn
