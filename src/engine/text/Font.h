#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace halvorn {

/// The coverage of one glyph, top row first. It is valid until its face draws another.
struct GlyphBitmap {
    std::span<const std::uint8_t> Pixels;
    int Width = 0;
    int Height = 0;
    int Pitch = 0;
    /// From the pen on the baseline to the bitmap's top left corner, y up.
    int Left = 0;
    int Top = 0;
};

/// One weight of a font. Measures are in ems and unhinted, so that text breaks the same way on every screen.
class FontFace {
public:
    struct Glyph {
        std::uint32_t Index = 0;
        float Advance = 0;
    };

    /// Throws when the file is not a scalable font.
    FontFace(FT_LibraryRec_* library, const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// The glyph of a character; index 0 when the face lacks it.
    Glyph Find(char32_t code) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    /// The height of a line above its baseline.
    float Ascent() const;
    /// The depth of a line below its baseline, positive.
    float Descent() const;

    /// Draws a glyph at an em size in pixels, moved right by a fraction of a pixel.
    GlyphBitmap Draw(std::uint32_t glyph, float pixelSize, float shift, bool slanted) const;

private:
    float ToEms(long fontUnits) const;

    FT_FaceRec_* _face = nullptr;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
};

/// A font family: its regular and its bold face. Italics are slanted from these.
class Font {
public:
    /// Opens `<stem>-Regular.ttf` and `<stem>-Bold.ttf`.
    Font(FT_LibraryRec_* library, const std::string& stem);

    const FontFace& Face(bool bold) const { return bold ? _bold : _regular; }

private:
    FontFace _regular;
    FontFace _bold;
};

/// Opens the fonts of one folder by family name and keeps them open.
class FontLibrary {
public:
    /// Throws when the default family is not in the folder.
    explicit FontLibrary(std::string folder);

    const Font& Default() const { return *_default; }
    /// The family of that name; the default one for an empty name and, with an error, for one that does not open.
    const Font& Find(std::string_view family);

private:
    struct Closer {
        void operator()(FT_LibraryRec_* library) const;
    };

    std::string _folder;
    std::unique_ptr<FT_LibraryRec_, Closer> _library;
    std::unique_ptr<Font> _default;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> _others;
};

} // namespace halvorn
