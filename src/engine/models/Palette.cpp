/*
 * Turns text into swatches, both for the palette's own entries and for the colours that models
 * name. Entries pass through the swatch parser here, while a lookup tries the loaded palette first
 * and then reads the colour as a literal one.
 */
#include "engine/models/Palette.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/models/LineReader.h"

namespace halvorn {
namespace {

Color ParseTint(std::string_view text) {
    const std::optional<Color> tint = Color::Parse(text);
    if (!tint) {
        throw LineError(fmt::format("there is no colour \"{}\"", text));
    }
    return *tint;
}

// The finish words may come in any order, and a repeated one overwrites the earlier. Anything else
// has to be the end of the line.
Swatch ReadSwatch(LineReader line) {
    Swatch swatch{.Tint = ParseTint(line.Word("a colour"))};
    while (true) {
        if (line.Accept("glow")) {
            swatch.Finish.Glow = line.Number();
        } else if (line.Accept("gloss")) {
            swatch.Finish.Gloss = line.Number();
        } else if (line.Accept("accent")) {
            swatch.Finish.Accent = line.Number();
        } else {
            line.ExpectEnd();
            return swatch;
        }
    }
}

} // namespace

void Transfer(JsonValue& json, Swatch& swatch) {
    // The present value is offered as text, and whatever text stands after the transfer is parsed
    // back into the swatch.
    std::string text = fmt::format("#{} glow {} gloss {} accent {}", swatch.Tint.ToHex(), swatch.Finish.Glow,
                                   swatch.Finish.Gloss, swatch.Finish.Accent);
    Transfer(json, text);
    try {
        swatch = ReadSwatch(LineReader(text));
    } catch (const LineError& error) {
        // The parser threw before the assignment, so the swatch keeps its old value.
        json.Fail(error.what());
    }
}

Swatch Palette::Find(std::string_view colour) {
    if (const Palette* palette = AssetCatalog::Instance()->Find<Palette>("models/palette")) {
        if (const auto named = palette->_colours.find(std::string(colour)); named != palette->_colours.end()) {
            return named->second;
        }
    }
    return {.Tint = ParseTint(colour)};
}

void Palette::Describe(Fields& fields) {
    FIELD(_colours);
}

} // namespace halvorn
