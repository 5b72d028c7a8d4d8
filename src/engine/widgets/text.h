#pragma once

#include "engine/engine.h"
#include "engine/render/text_label.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/layout.h"

namespace engine {

/// A rich text in any script, wrapped in its rectangle and, unless told otherwise, shrunk until it fits. Its lines come
/// out of about one length, as a bubble's or a box's words read best; in a view that scrolls up and down, where a
/// text runs on for as long as it needs, they fill the width instead.
class Text : public Graphic, public LayoutSource {
public:
    Text();
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;
    void OnCreate() override;
    void OnParentChanged() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // Style
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    const Asset<Font>& GetFont() const { return _style.font; }
    void SetFont(Asset<Font> font) { Restyle(&TextStyle::font, std::move(font)); }
    int FontSize() const { return RoundToInt(_style.size); }
    void SetFontSize(int size) { Restyle(&TextStyle::size, static_cast<float>(size)); }
    FontStyle GetFontStyle() const { return _style.style; }
    void SetFontStyle(FontStyle style) { Restyle(&TextStyle::style, style); }
    TextAnchor Alignment() const { return _style.alignment; }
    void SetAlignment(TextAnchor alignment) { Restyle(&TextStyle::alignment, alignment); }
    /// A width of 0 is no outline.
    void SetOutline(float width, Color outlineColor);

    // Measures, in the units of its rectangle
    /// Without wrapping.
    float PreferredWidth();
    /// Wrapped at the present width.
    float PreferredHeight();
    /// Its width unwrapped when that is no more than `widest`; else the narrowest width at which it takes no more lines
    /// than at `widest`, so that its lines come out of about one length rather than a word left alone on the last, and
    /// no narrower than its longest word when `widest` holds that word.
    float BalancedWidth(float widest);
    /// Whether, wrapped at `width`, some word is wider than a line and has to be cut.
    bool CutsWords(float width) { return Label().CutsWords(width); }
    /// The text of each line, without its tags, as it is shown in its rectangle.
    std::vector<std::string> Lines() { return Label().Lines(GetRect().Size()); }
    /// Whether it reaches out of its rectangle even at its smallest size.
    bool Overflows();
    /// Before the character that starts at this byte.
    Rect CaretAt(int offset) { return Label().CaretAt(offset, GetRect()); }
    int OffsetAt(Vec2 localPoint) { return Label().OffsetAt(localPoint, GetRect()); }

    void Draw(DrawList& list, Color shown) override;
    LayoutSize Measure(Axis axis) override;

private:
    template <class T>
    void Restyle(T TextStyle::*member, T value) {
        TextStyle style = _style;
        style.*member = std::move(value);
        SetStyle(style);
    }
    TextLabel& Label();
    void Invalidate();
    void FindScrollView();

    std::string _text;
    TextStyle _style;
    /// Made on first need, so that templates and screens that are never shown stay light.
    std::unique_ptr<TextLabel> _label;
    bool _labelStale = true;
    bool _inScrollView = false;
};

}  // namespace engine
