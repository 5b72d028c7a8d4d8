/*
 * Keeps a string with its style and answers questions of size, lines, caret and drawing through a
 * single label. Setters store the new value, mark the label stale and mark the object's layout
 * dirty. Label() is the one way to the label: it makes it on first need and hands it the present
 * text and style if they have changed since the last call.
 */
#include "engine/widgets/text.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/scroll_rect.h"

namespace engine {
namespace {

constexpr float kDefaultMinSize = 12;
/// Glyphs are measured in fractions of a unit, which nobody sees reach out.
constexpr float kOverflowTolerance = 1;

}  // namespace

Text::Text() {
    raycastTarget = false;
    _style.shrinkToFit = true;
    _style.minSize = kDefaultMinSize;
}

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", _text);
    fields("font", _style.font);
    fields("size", _style.size);
    fields("style", _style.style);
    fields("alignment", _style.alignment);
    fields("lineSpacing", _style.lineSpacing);
    fields("wrap", _style.wrap);
    fields("shrinkToFit", _style.shrinkToFit);
    fields("minSize", _style.minSize);
    fields("richText", _style.richText);
    fields("outlineWidth", _style.outlineWidth);
    fields("outlineColor", _style.outlineColor);
}

void Text::OnFieldsChanged() { Invalidate(); }

void Text::OnCreate() {
    Graphic::OnCreate();
    FindScrollView();
}

void Text::OnParentChanged() { FindScrollView(); }

void Text::FindScrollView() {
    const Handle<ScrollRect> scrollView = GetComponentInParent<ScrollRect>();
    const bool inScrollView = scrollView && scrollView->vertical;
    // A move between parents that agree on this leaves the label and the layout as they are.
    if (std::exchange(_inScrollView, inScrollView) != inScrollView) Invalidate();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void Text::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    Invalidate();
}

void Text::SetOutline(float width, Color outlineColor) {
    Restyle(&TextStyle::outlineWidth, width);
    Restyle(&TextStyle::outlineColor, outlineColor);
}

float Text::PreferredWidth() { return std::ceil(Label().PreferredSize().x); }

// The floor of 1 serves a rectangle that has no width yet: a width of 0 would be measured as
// unwrapped.
float Text::PreferredHeight() { return std::ceil(Label().PreferredSize(std::max(GetRect().Width(), 1.f)).y); }

float Text::BalancedWidth(float widest) {
    const float unwrapped = PreferredWidth();
    // Without wrapping there are no lines to even out, and a limit of 1 or less leaves the search
    // below no room.
    if (unwrapped <= widest || !_style.wrap || !(widest > 1)) return std::min(unwrapped, widest);
    const float height = Label().PreferredSize(widest).y;
    // A narrower box must not cut a word that the widest holds whole to keep to the same number of lines.
    const bool keepsWords = !Label().CutsWords(widest);
    // The narrowest width in whole units: a width of 0 would be read as no wrapping at all.
    float tooNarrow = 1, wide = std::ceil(widest);
    // Bisects whole widths while `wide` stays one that fits. From 1 and 200 the first middle is
    // 100; if that fits, the next is 50, else 150.
    while (wide - tooNarrow > 1) {
        const float middle = std::floor((tooNarrow + wide) / 2);
        const bool fits = Label().PreferredSize(middle).y <= height && !(keepsWords && Label().CutsWords(middle));
        (fits ? wide : tooNarrow) = middle;
    }
    // Rounding up may have put `wide` above a fractional limit: 200.4 starts it at 201.
    return std::min(wide, widest);
}

bool Text::Overflows() {
    const Vec2 excess = Label().Bounds(GetRect()).Size() - GetRect().Size();
    return !_text.empty() && std::max(excess.x, excess.y) > kOverflowTolerance;
}

void Text::Draw(DrawList& list, Color shown) {
    if (!_text.empty()) Label().Draw(list, GetRect(), GetObject()->LocalToWorld(), shown);
}

// The height depends on the present width, so the width has to be settled before the vertical axis
// is measured.
LayoutSize Text::Measure(Axis axis) { return {0, axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(), 0}; }

TextLabel& Text::Label() {
    if (!_label) _label = std::make_unique<TextLabel>();
    if (std::exchange(_labelStale, false)) {
        TextStyle style = _style;
        // Set on a copy, so that Style() returns just what was given and SetStyle compares like
        // with like.
        style.evenLines = !_inScrollView;
        _label->SetText(_text);
        _label->SetStyle(style);
    }
    return *_label;
}

void Text::Invalidate() {
    _labelStale = true;
    Layout::MarkDirty(GetObject());
}

}  // namespace engine
