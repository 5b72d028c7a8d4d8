#pragma once

#include "engine/engine.h"
#include "engine/render/font.h"

namespace engine {

class DrawList;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Lengths are in the units of the box that the text is drawn in.
struct TextStyle {
    /// Null is the game's standard typeface.
    Asset<Font> font;
    float size = 24;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = true;
    /// Breaks a wrapped text at the narrowest width that keeps its number of lines, so that its lines come out of
    /// about one length rather than a word left alone on the last. Scripts without blanks between words always are.
    bool evenLines = false;
    /// Lowers the size, as far as `minSize`, until the text fits its box with no word broken.
    bool shrinkToFit = false;
    float minSize = 10;
    /// Reads <b>, <i>, <u>, <color=#rrggbb[aa] or a name> and <size=N>. Tags need not be closed.
    bool richText = true;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    bool operator==(const TextStyle&) const = default;
};

/// Shapes, measures and draws one text in any script. It is laid out again only when something about it changed, and
/// drawn to its texture again only then or when its size on the screen settles at a new one. Text is never cut: what
/// does not fit reaches out of the box.
class TextLabel {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    TextLabel();
    ~TextLabel();
    TextLabel(const TextLabel&) = delete;

    // Setting what is already set costs only the comparison.
    void SetText(const std::string& text);
    void SetStyle(const TextStyle& style);

    /// At the style's own size, wrapped at `width` if the style wraps.
    Vec2 PreferredSize(float width = kUnlimited);
    /// Whether, at the style's own size and wrapped at `width`, some word is wider than a line and has to be cut.
    bool CutsWords(float width);
    /// The font size that is used in a box of this size.
    float FittedSize(Vec2 box);
    /// Where the lines lie when the text is drawn in `box`.
    Rect Bounds(const Rect& box);
    /// The text of each line, without its tags, as it is broken in `box`.
    std::vector<std::string> Lines(Vec2 box);
    /// How many characters no installed font can draw.
    int MissingGlyphs();

    // For editing. Offsets are bytes of the text without its tags.
    /// A rectangle of no width.
    Rect CaretAt(int offset, const Rect& box);
    int OffsetAt(Vec2 point, const Rect& box);

    /// `color` is the letters' where no tag says otherwise; its alpha fades the whole label.
    void Draw(DrawList& list, const Rect& box, const Affine& toWorld, Color color);

private:
    class Layout;
    struct Picture;

    Layout& FitInto(Vec2 box);
    Vec2 TopLeft(const Rect& box);
    void Invalidate();
    void DropPicture();

    std::string _text;
    TextStyle _style;
    std::unique_ptr<Layout> _layout;
    std::unique_ptr<Picture> _picture;
    std::optional<Vec2> _fittedBox;
    float _fittedSize = 0;
    std::map<float, Vec2> _preferredSizes;
};

}  // namespace engine
