#include "engine/render/text_label.h"

#include <pango/pangocairo.h>

#include "engine/render/draw_list.h"
#include "engine/render/label_pages.h"
#include "engine/render/line_breaks.h"
#include "engine/render/rich_text.h"

namespace engine {
namespace {

/// Named, so that a script is drawn in the same typeface whatever else is installed.
constexpr std::string_view kFallbackFamilies = "M PLUS 1,Noto Sans,Noto Sans Thai,Noto Sans CJK JP";
/// The typefaces' own lines are far apart, and each script's differently; this evens them out.
constexpr float kLineHeight = 1.25f;
/// Lets a box that was given the preferred size hold the text in spite of rounding.
constexpr float kSlack = 0.05f;
constexpr float kMaxWidth = 100'000;
constexpr float kMaxPictureSide = 4096;
/// While a label grows, it is drawn anew each time it is this much larger than its picture.
constexpr float kMaxStretch = 1.5f;
constexpr size_t kRememberedWidths = 4;

float FromPango(int units) { return float(units) / PANGO_SCALE; }
int ToPango(float length) { return RoundToInt(length * PANGO_SCALE); }

/// Pango's y points down from the top of the text; so does the result's.
Rect FromPango(const PangoRectangle& rect) {
    return {{FromPango(rect.x), FromPango(rect.y)}, {FromPango(rect.x + rect.width), FromPango(rect.y + rect.height)}};
}

/// 0, 0.5 or 1 on each axis, from the upper left corner.
Vec2 AnchorPoint(TextAnchor anchor) { return Vec2(int(anchor) % 3, int(anchor) / 3) / 2.f; }

bool Near(float a, float b) { return std::abs(a - b) <= b * 0.002f; }

void SetSource(cairo_t* cairo, Color color) { cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a); }

PangoContext* NewContext(const Font& font) {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_context_set_language(context, pango_language_from_string(font.language.c_str()));
    // Without hinting, a layout is the same at every scale that it is drawn at.
    pango_context_set_round_glyph_positions(context, false);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

}  // namespace

/// One text in one style, broken into lines at some size and width.
class TextLabel::Layout {
public:
    Layout(const std::string& text, const TextStyle& style) : _style(style), _font(style.font ? *style.font : Font()) {
        const std::string sound = ToUtf8(ToCodePoints(text));
        _text = style.richText ? RichText::Parse(sound) : RichText{sound, {}};
        PangoContext* context = NewContext(_font);
        _pango = pango_layout_new(context);
        g_object_unref(context);
        pango_layout_set_text(_pango, _text.plain.data(), int(_text.plain.size()));
        pango_layout_set_alignment(_pango, PangoAlignment(int(style.alignment) % 3));
        _balanced = style.wrap && (style.evenLines || BalancesLines(_text.plain));
    }
    ~Layout() {
        g_object_unref(_pango);
        if (_attributes) pango_attr_list_unref(_attributes);
    }
    Layout(const Layout&) = delete;

    /// Returns the size that the lines take up. Text with even lines, or in a script without blanks between words, is
    /// given the narrowest width that keeps its number of lines, so that its lines are of about one length.
    Vec2 Arrange(float size, float width, bool breakWords = true) {
        if (size != _size) SetSize(size);
        pango_layout_set_wrap(_pango, breakWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
        const bool wraps = _style.wrap && width > 0 && width < kMaxWidth;
        pango_layout_set_width(_pango, wraps ? ToPango(width + kSlack) : -1);
        // What an earlier evening kept whole is free to break again.
        pango_layout_set_attributes(_pango, _attributes);
        if (wraps && _balanced && breakWords) Balance(ToPango(width + kSlack));
        _extents.reset();
        return Lines().Size();
    }

    std::vector<std::string> LineTexts() const {
        std::vector<std::string> lines;
        for (GSList* line = pango_layout_get_lines_readonly(_pango); line; line = line->next) {
            const auto* pangoLine = static_cast<const PangoLayoutLine*>(line->data);
            lines.push_back(_text.plain.substr(size_t(pangoLine->start_index), size_t(pangoLine->length)));
        }
        return lines;
    }

    Rect Lines() const { return Extents().lines; }

    int MissingGlyphs() const { return pango_layout_get_unknown_glyphs_count(_pango); }

    Rect Ink() const {
        const Rect rect = Extents().ink;
        return {rect.min - _style.outlineWidth, rect.max + _style.outlineWidth};
    }

    Rect Caret(int offset) const {
        PangoRectangle caret;
        pango_layout_get_cursor_pos(_pango, Clamp(offset, 0, Count(_text.plain)), &caret, nullptr);
        return FromPango(caret);
    }

    int OffsetAt(Vec2 point) const {
        int offset = 0;
        int characters = 0;
        pango_layout_xy_to_index(_pango, ToPango(point.x), ToPango(point.y), &offset, &characters);
        return int(g_utf8_offset_to_pointer(_text.plain.c_str() + offset, characters) - _text.plain.c_str());
    }

    /// Whether white letters can be tinted instead of being drawn in their colour.
    bool IsOneColor() const {
        return _style.outlineWidth <= 0 &&
               std::none_of(_text.runs.begin(), _text.runs.end(), [](const auto& run) { return run.color; });
    }

    /// Draws the part `area` of the layout over the whole bitmap.
    Bitmap Paint(const Rect& area, float scale, Color color) const {
        Bitmap bitmap(RoundToInt(area.Width() * scale), RoundToInt(area.Height() * scale));
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                                CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
        cairo_t* cairo = cairo_create(surface);
        cairo_scale(cairo, scale, scale);
        cairo_translate(cairo, -area.min.x, -area.min.y);
        if (_style.outlineWidth > 0) {
            pango_cairo_layout_path(cairo, _pango);
            SetSource(cairo, _style.outlineColor);
            cairo_set_line_width(cairo, 2 * _style.outlineWidth);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cairo);
        }
        SetSource(cairo, color);
        pango_cairo_show_layout(cairo, _pango);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        return bitmap;
    }

private:
    /// A paragraph, the text between two hard breaks, as the layout breaks it into lines: the start of each line, in
    /// bytes, and where the paragraph ends.
    struct Paragraph {
        std::vector<int> starts;
        int end = 0;
    };

    std::vector<Paragraph> Paragraphs() const {
        std::vector<Paragraph> paragraphs;
        for (GSList* line = pango_layout_get_lines_readonly(_pango); line; line = line->next) {
            auto* pangoLine = static_cast<PangoLayoutLine*>(line->data);
            if (paragraphs.empty() || pango_layout_line_is_paragraph_start(pangoLine)) paragraphs.emplace_back();
            paragraphs.back().starts.push_back(pangoLine->start_index);
            paragraphs.back().end = pangoLine->start_index + pangoLine->length;
        }
        return paragraphs;
    }

    /// How the layout breaks the paragraph that begins at `start`.
    std::vector<int> StartsOfLinesFrom(int start) const {
        for (const Paragraph& paragraph : Paragraphs())
            if (paragraph.starts.front() == start) return paragraph.starts;
        return {};
    }

    /// How many of these line starts, a paragraph's, fall inside a word, where only a lack of room breaks a line.
    int BrokenWords(const std::vector<int>& starts) const {
        int count = 0;
        int attributeCount = 0;
        const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(_pango, &attributeCount);
        const char* text = _text.plain.c_str();
        for (size_t line = 1; line < starts.size(); ++line) {
            const auto at = g_utf8_pointer_to_offset(text, text + starts[line]);
            if (at < attributeCount && !attributes[at].is_line_break) ++count;
        }
        return count;
    }

    /// Each paragraph is given the narrowest width that keeps its own number of lines, as though it stood alone: a
    /// hard break ends one paragraph's evening, so that a short first paragraph does not hold the next one to its
    /// width and leave a word or a character alone on its last line. A width is too narrow, too, when it breaks a
    /// word that the whole width kept whole: the lines of "Cloudberry Junction" are of one length when cut in the
    /// middle of the first word, and that is no way to read a name. Every line but a paragraph's last is then kept
    /// whole, whatever the width that the layout breaks them at.
    void Balance(int width) {
        const std::vector<Paragraph> paragraphs = Paragraphs();
        std::vector<Paragraph> even;
        int narrowest = 0;
        for (const Paragraph& paragraph : paragraphs) {
            if (paragraph.starts.size() < 2) continue;
            const auto lines = paragraph.starts.size();
            const int broken = BrokenWords(paragraph.starts);
            int tooNarrow = 0, fits = width;
            while (fits - tooNarrow > PANGO_SCALE / 4) {
                const int middle = (tooNarrow + fits) / 2;
                pango_layout_set_width(_pango, middle);
                const std::vector<int> starts = StartsOfLinesFrom(paragraph.starts.front());
                (starts.size() > lines || BrokenWords(starts) > broken ? tooNarrow : fits) = middle;
            }
            pango_layout_set_width(_pango, fits);
            even.push_back({StartsOfLinesFrom(paragraph.starts.front()), paragraph.end});
            narrowest = fits;
        }
        if (even.empty()) {
            pango_layout_set_width(_pango, width);
        } else if (paragraphs.size() == 1) {
            pango_layout_set_width(_pango, narrowest);
        } else {
            // Breaks are allowed only where each paragraph's even lines begin; its lines, each narrower than the
            // width, stay as they are.
            PangoAttrList* kept = pango_attr_list_copy(_attributes);
            for (const Paragraph& paragraph : even) {
                for (size_t line = 0; line < paragraph.starts.size(); ++line) {
                    PangoAttribute* whole = pango_attr_allow_breaks_new(false);
                    whole->start_index = guint(paragraph.starts[line]);
                    whole->end_index =
                        guint(line + 1 < paragraph.starts.size() ? paragraph.starts[line + 1] : paragraph.end);
                    pango_attr_list_insert(kept, whole);
                }
            }
            pango_layout_set_attributes(_pango, kept);
            pango_attr_list_unref(kept);
            pango_layout_set_width(_pango, width);
        }
    }

    struct Measures {
        Rect ink;
        Rect lines;
    };

    // Asked for in every frame that the label is drawn, and only an arrangement changes them.
    const Measures& Extents() const {
        if (!_extents) {
            PangoRectangle ink, lines;
            pango_layout_get_extents(_pango, &ink, &lines);
            _extents = Measures{FromPango(ink), FromPango(lines)};
        }
        return *_extents;
    }

    void SetSize(float size) {
        _size = size;
        const bool bold = _style.style == FontStyle::Bold || _style.style == FontStyle::BoldAndItalic;
        const bool italic = _style.style == FontStyle::Italic || _style.style == FontStyle::BoldAndItalic;
        g_autoptr(PangoFontDescription) font = pango_font_description_new();
        pango_font_description_set_family(font, fmt::format("{},{}", _font.family, kFallbackFamilies).c_str());
        pango_font_description_set_absolute_size(font, std::max(1, ToPango(size)));
        pango_font_description_set_weight(font, PangoWeight(bold ? _font.boldWeight : _font.weight));
        pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(_pango, font);

        g_autoptr(PangoAttrList) attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, LineHeight(size));
        for (const auto& [begin, end] : UnbreakableSpans(_text.plain)) {
            PangoAttribute* kept = pango_attr_allow_breaks_new(false);
            kept->start_index = guint(begin);
            kept->end_index = guint(end);
            pango_attr_list_insert(attributes, kept);
        }
        for (const RichText::Run& run : _text.runs) AddAttributes(run, attributes);
        pango_layout_set_attributes(_pango, attributes);
        if (_attributes) pango_attr_list_unref(_attributes);
        _attributes = pango_attr_list_ref(attributes);
    }

    PangoAttribute* LineHeight(float size) const {
        return pango_attr_line_height_new_absolute(ToPango(size * kLineHeight * _style.lineSpacing));
    }

    void AddAttributes(const RichText::Run& run, PangoAttrList* list) const {
        const auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = guint(run.begin);
            attribute->end_index = guint(run.end);
            pango_attr_list_change(list, attribute);
        };
        const auto channel = [](float value) { return guint16(value * 0xffff); };
        if (run.bold) add(pango_attr_weight_new(PangoWeight(_font.boldWeight)));
        if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        if (run.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (run.color) {
            add(pango_attr_foreground_new(channel(run.color->r), channel(run.color->g), channel(run.color->b)));
            // To Pango an alpha of 0 means "not set".
            add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(run.color->a))));
        }
        if (run.size && _style.size > 0) {
            const float size = *run.size * _size / _style.size;
            add(pango_attr_size_new_absolute(ToPango(size)));
            add(LineHeight(size));
        }
    }

    TextStyle _style;
    Font _font;
    RichText _text;
    PangoLayout* _pango = nullptr;
    /// Those of the size and the tags, without what `Balance` adds.
    PangoAttrList* _attributes = nullptr;
    float _size = -1;
    bool _balanced = false;
    mutable std::optional<Measures> _extents;
};

struct TextLabel::Picture {
    /// Whether it still serves at a scale, given the scale at which it was last shown.
    bool Suits(float wanted) const {
        const bool isChanging = shownFrame == Time::Frame() - 1 && !Near(wanted, shownScale);
        return Near(wanted, scale) || (isChanging && wanted < scale * kMaxStretch);
    }

    LabelPages::Slot slot;
    Rect area;
    Color color;
    float scale = 0;
    float shownScale = 0;
    int shownFrame = 0;
};

TextLabel::TextLabel() = default;
TextLabel::~TextLabel() = default;

void TextLabel::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    Invalidate();
}

void TextLabel::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    Invalidate();
}

void TextLabel::Invalidate() {
    _layout.reset();
    DropPicture();
    _fittedBox.reset();
    _preferredSizes.clear();
}

void TextLabel::DropPicture() {
    if (!_picture) return;
    // Another camera may have drawn it earlier in this frame, and its list is painted only once all are drawn.
    if (_picture->shownFrame == Time::Frame()) Service<LabelPages>().KeepForThisFrame(std::move(_picture->slot));
    _picture.reset();
}

Vec2 TextLabel::PreferredSize(float width) {
    if (!_style.wrap || !(width > 0)) width = kUnlimited;
    if (const auto known = _preferredSizes.find(width); known != _preferredSizes.end()) return known->second;
    if (_preferredSizes.size() >= kRememberedWidths) _preferredSizes.clear();
    return _preferredSizes[width] = glm::ceil(Layout(_text, _style).Arrange(_style.size, width));
}

bool TextLabel::CutsWords(float width) {
    if (!_style.wrap || !(width > 0)) return false;
    return Layout(_text, _style).Arrange(_style.size, width, false).x > width + kSlack;
}

std::vector<std::string> TextLabel::Lines(Vec2 box) { return FitInto(box).LineTexts(); }

int TextLabel::MissingGlyphs() { return FitInto({kUnlimited, kUnlimited}).MissingGlyphs(); }

TextLabel::Layout& TextLabel::FitInto(Vec2 box) {
    if (!_layout) _layout = std::make_unique<Layout>(_text, _style);
    // Only the sides that the layout depends on count, so that a box that is animated costs nothing otherwise.
    if (!_style.shrinkToFit) box = {_style.wrap ? box.x : 0, 0};
    if (_fittedBox == box) return *_layout;

    const auto fits = [&](float size) {
        const Vec2 needed = _layout->Arrange(size, box.x, false);
        return needed.x <= box.x + kSlack && needed.y <= box.y + kSlack;
    };
    _fittedSize = _style.size;
    if (_style.shrinkToFit && box.x > 0 && !fits(_style.size)) {
        float tooLarge = _style.size;
        _fittedSize = std::min(_style.minSize, _style.size);
        while (tooLarge - _fittedSize >= 2) {
            const float middle = std::floor((_fittedSize + tooLarge) / 2);
            (fits(middle) ? _fittedSize : tooLarge) = middle;
        }
    }
    _layout->Arrange(_fittedSize, box.x);
    _fittedBox = box;
    DropPicture();
    return *_layout;
}

float TextLabel::FittedSize(Vec2 box) {
    FitInto(box);
    return _fittedSize;
}

Rect TextLabel::Bounds(const Rect& box) {
    const Vec2 size = FitInto(box.Size()).Lines().Size();
    const Vec2 anchor = AnchorPoint(_style.alignment);
    const Vec2 corner = box.min + (box.Size() - size) * Vec2(anchor.x, 1 - anchor.y);
    return {corner, corner + size};
}

Vec2 TextLabel::TopLeft(const Rect& box) {
    const Rect bounds = Bounds(box);
    const Vec2 inset = _layout->Lines().min;
    return {bounds.min.x - inset.x, bounds.max.y + inset.y};
}

Rect TextLabel::CaretAt(int offset, const Rect& box) {
    const Vec2 origin = TopLeft(box);
    const Rect caret = _layout->Caret(offset);
    return {origin + Vec2(caret.min.x, -caret.max.y), origin + Vec2(caret.min.x, -caret.min.y)};
}

int TextLabel::OffsetAt(Vec2 point, const Rect& box) {
    const Vec2 origin = TopLeft(box);
    return _layout->OffsetAt({point.x - origin.x, origin.y - point.y});
}

void TextLabel::Draw(DrawList& list, const Rect& box, const Affine& toWorld, Color color) {
    if (_text.empty() || color.a <= 0) return;
    const Affine toPixels = list.ToPixels() * toWorld;
    const Vec2 origin = TopLeft(box);
    const Rect ink = _layout->Ink();
    const Affine layoutToWorld = toWorld * Affine{{1, 0}, {0, -1}, origin};
    const float scale = std::min(std::max(glm::length(toPixels.x), glm::length(toPixels.y)),
                                 kMaxPictureSide / std::max(ink.Width(), ink.Height()));
    if (!(scale > 0) || ink.Width() <= 0 || !list.Shows(layoutToWorld.Bounds(ink))) return;

    const bool tinted = _layout->IsOneColor();
    const Color letters = tinted ? Color::White() : color.WithAlpha(1);
    if (!_picture || _picture->color != letters || !_picture->Suits(scale)) {
        const Rect area{(glm::floor(ink.min * scale) - 1.f) / scale, (glm::ceil(ink.max * scale) + 1.f) / scale};
        DropPicture();
        _picture = std::make_unique<Picture>(
            Picture{Service<LabelPages>().Place(_layout->Paint(area, scale, letters)), area, letters, scale});
    }
    _picture->shownScale = scale;
    _picture->shownFrame = Time::Frame();

    // Letters are sharpest when the picture's pixels fall on the screen's.
    Affine placement = layoutToWorld;
    if (Near(scale, _picture->scale)) {
        const Vec2 pixel = list.ToPixels().Point(placement.origin);
        placement.origin = list.ToPixels().Inverse().Point(glm::round(pixel));
    }
    list.AddRect(_picture->slot.GetTexture(), _picture->area, _picture->slot.Uv(), placement,
                 tinted ? color : Color::White().WithAlpha(color.a));
}

}  // namespace engine
