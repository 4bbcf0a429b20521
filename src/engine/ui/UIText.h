#pragma once

#include "engine/base/NamedEnum.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UIGraphic.h"

#include <string>

namespace halvorn {

NAMED_ENUM(TextAnchor, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
NAMED_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);

/// Shows rich text (see ParseRichText). Given a LocalizedText, it follows the selected locale by itself.
class UIText : public UIGraphic {
public:
    struct Settings : UIGraphic::Settings {
        LocalizedText Key;
        /// Shown as it stands when there is no key.
        std::string Text;
        std::string FontName;
        TextFormat Format;
        TextAnchor Alignment = TextAnchor::Left;
        bool Wraps = true;
        /// The size down to which the text shrinks to fit its rectangle; 0 when it does not shrink.
        float ShrinkTo = 0;
        Color Shadow = Colors::Clear;

        void Describe(Fields& fields);
    };

    UIText() : UIText(Settings{}) {}
    explicit UIText(const Settings& settings);

    const std::string& Text() const;
    /// Costs nothing when the text is the one it shows already.
    void SetText(std::string_view text);
    void SetText(const LocalizedText& text);

    float FontSize() const { return _format.Style.Size; }
    void SetFontSize(float size) { _format.Style.Size = size; }
    FontStyle GetFontStyle() const;
    void SetFontStyle(FontStyle style);
    void SetBold(bool bold) { _format.Style.Bold = bold; }
    /// The font's family name; empty for the default one.
    const std::string& FontName() const { return _font; }
    void SetFontName(std::string family);
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    /// The text broken for its present rectangle.
    const TextLayout& Layout();

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Paint(UIPainter& painter, const Rect& area) override;
    /// The world pixels that its lines take where they are drawn in its rectangle.
    Rect DrawnArea();

private:
    /// Measures the letters again when the text or its format changed.
    void Refresh();
    void BreakFor(Vec2 size);
    void Show(std::string_view text) const;
    /// How far across and down its rectangle the lines are placed, from 0 to 1.
    Vec2 AlignmentShares() const;

    LocalizedText _key;
    mutable std::string _text;
    std::string _font;
    TextFormat _format;
    TextAnchor _alignment;
    bool _wraps;
    float _shrinkTo;
    Color _shadow;

    mutable int _translatedLocale = -1;
    mutable bool _isStale = true;
    TextFormat _measuredFormat;
    TextLayout _layout;
    float _naturalWidth = 0;
    /// The last width asked about, and the height it gave.
    Vec2 _heightForWidth{-1};
    Vec2 _brokenFor{-1};
};

} // namespace halvorn
