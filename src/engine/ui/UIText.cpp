/*
 * Keeps a string, literal or translated, measured and broken into lines for layout and drawing.
 * Text brings the string up to date with the locale, Refresh measures it when the string, font or
 * format changed, and BreakFor or PreferredHeight breaks it for a size. The last two work on the
 * same _layout, so a height query makes the lines kept for drawing void.
 */
#include "engine/ui/UIText.h"

#include "engine/assets/Fields.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"

namespace halvorn {

void UIText::Settings::Describe(Fields& fields) {
    UIGraphic::Settings::Describe(fields);
    FIELD(Key);
    FIELD(Text);
    fields("font", FontName);
    fields("size", Format.Style.Size).Positive();
    fields("bold", Format.Style.Bold);
    fields("italic", Format.Style.Italic);
    fields("letterSpacing", Format.LetterSpacing);
    fields("lineSpacing", Format.LineSpacing).Positive();
    fields("upperCase", Format.UpperCase);
    FIELD(Alignment);
    FIELD(Wraps);
    FIELD(ShrinkTo).Min(0);
    FIELD(Shadow);
}

UIText::UIText(const Settings& settings)
    : UIGraphic(settings), _key(settings.Key), _text(settings.Text), _font(settings.FontName), _format(settings.Format),
      _alignment(settings.Alignment), _wraps(settings.Wraps), _shrinkTo(settings.ShrinkTo), _shadow(settings.Shadow) {}

const std::string& UIText::Text() const {
    const int locale = Localization::Instance()->SelectedIndex();
    // The key is looked up once for each change of locale. A _translatedLocale of -1 marks a key
    // that has yet to be looked up.
    if (!_key.IsEmpty() && std::exchange(_translatedLocale, locale) != locale)
        Show(_key.Get());
    return _text;
}

void UIText::SetText(std::string_view text) {
    Show(text);
    // Without its key, the text is no longer replaced when the locale changes.
    _key.Key.clear();
}

void UIText::SetText(const LocalizedText& text) {
    if (text.IsEmpty()) {
        SetText("");
    } else if (text != _key) {
        _key = text;
        // The translation is left to the next call of Text, so setting several keys in a row costs
        // one lookup.
        _translatedLocale = -1;
    }
}

void UIText::Show(std::string_view text) const {
    if (text != _text) {
        _text = text;
        _isStale = true;
    }
}

FontStyle UIText::GetFontStyle() const {
    if (_format.Style.Bold)
        return _format.Style.Italic ? FontStyle::BoldAndItalic : FontStyle::Bold;
    return _format.Style.Italic ? FontStyle::Italic : FontStyle::Normal;
}

void UIText::SetFontStyle(FontStyle style) {
    _format.Style.Bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    _format.Style.Italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
}

void UIText::SetFontName(std::string family) {
    _font = std::move(family);
    // The font's name is not part of _format, so Refresh would not notice the change by itself, as
    // it does for size and style.
    _isStale = true;
}

const TextLayout& UIText::Layout() {
    BreakFor(GetRect().Size());
    return _layout;
}

float UIText::PreferredWidth() {
    Refresh();
    return _naturalWidth;
}

float UIText::PreferredHeight(float width) {
    Refresh();
    if (_heightForWidth.x != width) {
        _layout.Break(_wraps ? width : TextLayout::Unbounded);
        _heightForWidth = {width, _layout.Height()};
        // The layout now holds the lines for this width. Had it been broken for 300 by 40 and then
        // asked about 200, the next painting at 300 by 40 would otherwise take the lines for 200.
        _brokenFor = Vec2(-1);
    }
    return _heightForWidth.y;
}

void UIText::Paint(UIPainter& painter, const Rect& area) {
    BreakFor(area.Size());
    painter.DrawText(_layout, area, AlignmentShares(), _shadow);
}

Rect UIText::DrawnArea() {
    const TextLayout& layout = Layout();
    const Rect area = GetRect().LocalRect();
    const Vec2 alignment = AlignmentShares();
    // As the painter places the lines: from the top down, and each as far across as the alignment says.
    const float top = area.Max.y - (area.Size().y - layout.Height()) * alignment.y;
    // The sides start out reversed, so the first line sets both of them.
    float left = area.Max.x;
    float right = area.Min.x;
    for (const TextLayout::Line& line : layout.Lines()) {
        left = std::min(left, area.Min.x + (area.Size().x - line.Width) * alignment.x);
        right = std::max(right, area.Min.x + (area.Size().x - line.Width) * alignment.x + line.Width);
    }
    if (layout.Lines().empty())
        left = right = area.Center().x;
    return GetRect().LocalToWorld().Apply(Rect{{left, top - layout.Height()}, {right, top}});
}

Vec2 UIText::AlignmentShares() const {
    constexpr int Columns = 3;
    // This relies on TextAnchor listing its places in rows of three, from the top down. Right has
    // index 5: 5 % 3 is 2 and 5 / 3 is 1, which halved give 1 across and 0.5 down.
    return Vec2(ToIndex(_alignment) % Columns, ToIndex(_alignment) / Columns) * 0.5f;
}

void UIText::Refresh() {
    // Text comes before the test because a new translation sets _isStale.
    const std::string& text = Text();
    if (!_isStale && _format == _measuredFormat)
        return;
    _layout.SetText(text, UISystem::Instance()->Fonts().Find(_font), _format);
    _isStale = false;
    _measuredFormat = _format;
    _naturalWidth = _layout.Width();
    _heightForWidth = _brokenFor = Vec2(-1);
}

void UIText::BreakFor(Vec2 size) {
    Refresh();
    if (std::exchange(_brokenFor, size) == size)
        return;
    // The last argument is the smallest scale allowed: shrinking to 12 from a size of 24 gives
    // 0.5. A ShrinkTo above the font size is clamped to 1, which leaves no room to shrink.
    if (_shrinkTo > 0)
        _layout.BreakToFit(size.x, size.y, _wraps, Clamp01(_shrinkTo / FontSize()));
    else
        _layout.Break(_wraps ? size.x : TextLayout::Unbounded);
}

} // namespace halvorn
