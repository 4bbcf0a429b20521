/*
 * Turns SVG markup into drawings that stand alone, and those into pixels through SDL_image. Parse
 * builds the element tree, indexes its ids and makes one document for each symbol directly under
 * the root, or one for the root if there is none. For each, Measure reads the sizes and a
 * Flattener writes the body with reuse and colours resolved. Rasterize and ToText then need only
 * the document. The index and the Flattener point into the tree, which lives no longer than the
 * call to Parse.
 */
#include "engine/graphics/SvgDocument.h"

#include "engine/graphics/Markup.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace halvorn {
namespace {

using Names = std::initializer_list<std::string_view>;

// How deeply reuse may nest before it is taken for a circle.
constexpr int DeepestReuse = 16;
constexpr float LargestSide = 4096;

bool IsOneOf(std::string_view name, Names names) {
    return std::ranges::find(names, name) != names.end();
}

bool IsGradient(const MarkupElement& element) {
    return IsOneOf(element.Name, {"linearGradient", "radialGradient"});
}

float Number(std::string_view text, float fallback) {
    const std::vector<float> numbers = ReadNumbers(text);
    return numbers.empty() ? fallback : numbers.front();
}

/// Writes the markup of one drawing, with every <use> spelt out.
class Flattener {
public:
    using Index = std::map<std::string_view, const MarkupElement*>;

    // Both arguments are held by reference and must outlive the Flattener.
    Flattener(const Index& index, const MarkupElement& symbol) : _index(index), _symbol(symbol) {}

    // There are three cases: the root is drawn by its children; a symbol in a file with an element
    // called "frame" is drawn through that frame; any other symbol is drawn directly. The root's
    // own attributes apply to each, because it is opened as a group around them.
    std::string Flatten(const MarkupElement& root) {
        std::string_view color = OpenTag("g", root, "#000");
        if (&_symbol == &root) {
            WriteChildren(root, color, 0);
        } else if (const auto frame = _index.find("frame"); frame != _index.end()) {
            // The frame comes before the symbol, so the symbol's colour is fetched early for the
            // frame's shapes to use too.
            color = _symbol.Attribute("color").empty() ? color : _symbol.Attribute("color");
            Write(*frame->second, color, 0);
        } else {
            Write(_symbol, color, 0);
        }
        // Which gradients are needed is known only once the shapes are written. The shapes are
        // therefore set aside, and the same buffer then takes the definitions that go in front of
        // them.
        const std::string shapes = std::exchange(_text, {}) + "</g>";
        for (const MarkupElement* gradient : _gradients)
            WriteGradient(*gradient, color);
        return "<defs>" + _text + "</defs>" + shapes;
    }

private:
    // Gradients and definitions write nothing where they stand; they appear only through a
    // reference. A symbol becomes a group, since a symbol in place would stay invisible. An
    // unknown element fails instead of silently missing from the picture.
    void Write(const MarkupElement& element, std::string_view color, int depth) {
        if (element.Name == "use") {
            WriteUse(element, color, depth);
        } else if (IsOneOf(element.Name, {"g", "symbol"})) {
            WriteChildren(element, OpenTag("g", element, color), depth);
            _text += "</g>";
        } else if (IsOneOf(element.Name, {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"})) {
            OpenTag(element.Name, element, color, "/>");
        } else if (!IsGradient(element) && !IsOneOf(element.Name, {"defs", "title", "desc"})) {
            element.Fail(fmt::format("<{}> cannot be drawn; use shapes and gradients", element.Name));
        }
    }

    void WriteChildren(const MarkupElement& element, std::string_view color, int depth) {
        for (const MarkupElement& child : element.Children)
            Write(child, color, depth);
    }

    void WriteUse(const MarkupElement& use, std::string_view color, int depth) {
        // Depth grows with each reuse, not with each nested group, so deep but finite drawings
        // pass.
        if (depth > DeepestReuse)
            use.Fail("<use> repeats itself without end");
        const std::string_view link = use.Attribute(use.Attribute("href").empty() ? "xlink:href" : "href");
        // The link "#symbol" is reserved: it stands for the symbol being drawn, which is how one
        // frame serves them all.
        const MarkupElement& used = link == "#symbol" ? _symbol : Find(use, link);
        color = OpenTag("g", use, color);
        // The outer group carries the element's own attributes, its transform among them. The
        // shift by x and y sits inside, so that the transform applies to it as well.
        _text += fmt::format("<g transform='translate({} {})'>", Number(use.Attribute("x"), 0),
                             Number(use.Attribute("y"), 0));
        Write(used, color, depth + 1);
        _text += "</g></g>";
    }

    void WriteGradient(const MarkupElement& gradient, std::string_view color) {
        // Within a shape's box the rasteriser understands percentages only, where the format also allows fractions.
        MarkupElement copy = gradient;
        // A value of 0.5 becomes 50%. Percentages stay, and so do coordinates in user space, which
        // are lengths and not shares of a box. The change is made to a copy because other drawings
        // read the same tree.
        for (auto& [name, value] : copy.Attributes)
            if (IsOneOf(name, {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) && !value.ends_with('%') &&
                gradient.Attribute("gradientUnits") != "userSpaceOnUse")
                value = fmt::format("{}%", Number(value, 0) * 100);
        OpenTag(copy.Name, copy, color);
        for (const MarkupElement& stop : gradient.Children)
            OpenTag("stop", stop, color, "/>");
        _text += "</" + gradient.Name + ">";
    }

    /// Answers the current colour inside the element.
    std::string_view OpenTag(std::string_view tag, const MarkupElement& element, std::string_view color,
                             std::string_view end = ">") {
        // An element's own colour replaces the inherited one, for itself and, through the answer,
        // for its children.
        color = element.Attribute("color").empty() ? color : element.Attribute("color");
        _text += fmt::format("<{}", tag);
        for (const auto& [name, value] : element.Attributes) {
            if (IsOneOf(name, {"clip-path", "mask", "filter"}))
                element.Fail(fmt::format("\"{}\" cannot be drawn; use shapes and gradients", name));
            // Takes what is between the brackets: "url(#glow)" has 10 characters, and 5 from the
            // fifth on are "#glow".
            if (value.starts_with("url(") && value.ends_with(')'))
                _gradients.insert(&Find(element, std::string_view(value).substr(4, value.size() - 5)));
            // Something used twice is written twice and would repeat its id. Only gradients keep
            // theirs, because shapes still refer to them by it.
            if (name != "id" || IsGradient(element))
                _text += fmt::format(" {}=\"{}\"", name, value == "currentColor" ? color : value);
        }
        _text += end;
        return color;
    }

    const MarkupElement& Find(const MarkupElement& user, std::string_view link) const {
        // A link that does not start with # leads out of the file and counts as not found. The
        // last line relies on Fail not returning.
        const auto found = link.starts_with('#') ? _index.find(link.substr(1)) : _index.end();
        if (found == _index.end())
            user.Fail(fmt::format("\"{}\" names nothing in this file", link));
        return *found->second;
    }

    const Index& _index;
    const MarkupElement& _symbol;
    // A set, so that a gradient shared by several shapes is defined once.
    std::set<const MarkupElement*> _gradients;
    std::string _text;
};

// The keys are views into the elements' attributes, so the tree must neither change nor go while
// the index is used.
void IndexById(const MarkupElement& element, Flattener::Index& index) {
    const std::string_view id = element.Attribute("id");
    if (!id.empty() && !index.emplace(id, &element).second)
        element.Fail(fmt::format("the id \"{}\" is used twice", id));
    for (const MarkupElement& child : element.Children)
        IndexById(child, index);
}

/// Reads the sizes of a drawing, which is the root itself or one of its symbols.
void Measure(SvgDocument& document, const MarkupElement& drawing, const MarkupElement& root) {
    // A symbol with neither a viewBox nor a width takes all its sizes from the root; a height
    // alone does not count.
    const MarkupElement& sized =
        drawing.Attribute("viewBox").empty() && drawing.Attribute("width").empty() ? root : drawing;
    const std::vector<float> box = ReadNumbers(sized.Attribute("viewBox"));
    const bool hasBox = box.size() == 4;
    // A missing width or height comes from the viewBox: "0 0 24 16" alone gives 24 by 16.
    const Vec2 size(Number(sized.Attribute("width"), hasBox ? box[2] : 0),
                    Number(sized.Attribute("height"), hasBox ? box[3] : 0));
    document.ViewBox = hasBox ? Vec4(box[0], box[1], box[2], box[3]) : Vec4(0, 0, size.x, size.y);
    // Asked as a negated whole, so that a size that is not a number fails too.
    if (!(size.x >= 1 && size.y >= 1 && size.x <= LargestSide && size.y <= LargestSide && document.ViewBox.z > 0 &&
          document.ViewBox.w > 0))
        drawing.Fail(fmt::format("a drawing needs a viewBox, or a width and a height, of 1 to {}", LargestSide));
    document.NaturalSize = {RoundToInt(size.x), RoundToInt(size.y)};

    const std::vector<float> border =
        ReadNumbers((drawing.Attribute("data-border").empty() ? root : drawing).Attribute("data-border"));
    if (border.size() == 1)
        document.Border = Vec4(border[0]);
    else if (border.size() == 4)
        document.Border = {border[0], border[1], border[2], border[3]};
    else if (!border.empty())
        drawing.Fail("\"data-border\" takes one number, or left, bottom, right and top");
}

} // namespace

std::vector<std::shared_ptr<const SvgDocument>> SvgDocument::Parse(std::string_view text) {
    const MarkupElement root = MarkupElement::Parse(text);
    if (root.Name != "svg")
        root.Fail("expected <svg>");
    Flattener::Index index;
    IndexById(root, index);

    std::vector<std::shared_ptr<const SvgDocument>> documents;
    // Each drawing gets a new Flattener, as one collects text and gradients, but all share the
    // index. The root is passed every time for its attributes and fallback sizes.
    const auto add = [&](const MarkupElement& drawing, std::string_view id) {
        auto document = std::make_shared<SvgDocument>();
        document->Id = id;
        Measure(*document, drawing, root);
        document->Body = Flattener(index, drawing).Flatten(root);
        documents.push_back(std::move(document));
    };
    // Symbols deeper in the tree are not drawings of their own, though others can still reuse
    // them.
    for (const MarkupElement& child : root.Children) {
        if (child.Name == "symbol" && child.Attribute("id").empty())
            child.Fail("a <symbol> needs an id");
        if (child.Name == "symbol")
            add(child, child.Attribute("id"));
    }
    // The list is therefore never empty, and a caller may take its front.
    if (documents.empty())
        add(root, "");
    return documents;
}

// Writes sizes and border as the attributes that Measure reads, so the text can be parsed again.
// The id is left out.
std::string SvgDocument::ToText() const {
    return fmt::format("<svg width='{}' height='{}' viewBox='{} {} {} {}' data-border='{} {} {} {}'>{}</svg>",
                       NaturalSize.x, NaturalSize.y, ViewBox.x, ViewBox.y, ViewBox.z, ViewBox.w, Border.x, Border.y,
                       Border.z, Border.w, Body);
}

Image SvgDocument::Rasterize(IVec2 size) const {
    Image image(size);
    if (image.IsEmpty())
        return image;
    // Each axis has its own scale, so the drawing fills the size even if that stretches it.
    const Vec2 scale = Vec2(size) / Vec2(ViewBox.z, ViewBox.w);
    // Transforms apply from the right: the viewBox's corner moves to the origin first, then
    // everything is scaled. The fixed format keeps a tiny scale from being written with an
    // exponent.
    const std::string text =
        fmt::format("<svg width='{}' height='{}'><g transform='scale({:f} {:f}) translate({} {})'>{}</g></svg>", size.x,
                    size.y, scale.x, scale.y, -ViewBox.x, -ViewBox.y, Body);
    // The stream reads the text in place, so the text must live until loading is done. The loader
    // does not close the stream.
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, size.x, size.y);
    SDL_RWclose(source);
    if (!surface)
        throw std::runtime_error(fmt::format("A drawing could not be rasterised: {}", SDL_GetError()));

    const auto rowLength = static_cast<size_t>(size.x) * sizeof(Pixel);
    // SDL's rows run from the top and the image's from the bottom: of 4 rows, row 0 goes to 3.
    // Rows are found by pitch because they may be padded, and the smaller of both sizes limits the
    // copy.
    for (int row = 0; row < std::min(size.y, surface->h); ++row)
        std::copy_n(static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                    std::min(size.x, surface->w) * sizeof(Pixel), &image.Bytes()[(size.y - 1 - row) * rowLength]);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace halvorn
