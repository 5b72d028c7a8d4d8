// What is in a bubble, and the size that gives it.

#include "engine/physics/collider.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/bubbles/bubble_item.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/items/item.h"
#include "ui/ui_manager.h"

using engine::RectTransform;

namespace {

constexpr size_t kIconsPerRow = 2;
// The gap between neighbouring icons of a row.
constexpr float kIconSpacing = 4;
/// The part of the mood that fills the tip, before the body starts to fill.
constexpr float kTipShare = 0.1f;
/// The body's mask starts this far up, behind the outline.
constexpr float kBodyMaskStart = 11;

// The parent must exist: the image takes its layer. It ignores taps, so they reach what lies
// beneath.
Handle<engine::Image> AddImage(const std::string& name, engine::Object* parent) {
    const Handle<engine::Object> object = engine::Object::Create(name, parent);
    object->SetLayer(parent->Layer());
    const Handle<engine::Image> image = object->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

/// Shows the lower `height` of an image that covers the shape.
void FillUpTo(RectTransform& mask, engine::Image& image, Vec2 shape, float height) {
    // Only the mask is cut, at most to the full height of the shape. The image keeps the whole
    // shape, so the picture is cropped and not squeezed.
    mask.SetSize({shape.x, std::min(shape.y, height)});
    image.GetRectTransform()->SetSize(shape);
}

}  // namespace

void Bubble::SetText(const std::string& cad) {
    // ShowContent prefers icons whenever there are sprites, so they have to go for the text to
    // show.
    _sprites.clear();
    _textT->SetText(cad);
    FitTextWidth();
}

void Bubble::TakeTextLayoutOf(const BubbleSpeaker* speaker) {
    // The saved lines belong to the previous speaker. They are dropped without being restored, as
    // width and font size are both set anew below.
    _widerLines.reset();
    // Stored on the first call, before any speaker's width replaces it. A missing speaker, or one
    // with a width of 0, gets this value. The text itself is not wrapped again here; SetText or
    // UpdateSize does that.
    if (!_ownTextRectWidth) _ownTextRectWidth = textRectWidth;
    textRectWidth = speaker && speaker->textWidth > 0 ? speaker->textWidth : *_ownTextRectWidth;
    // A pooled bubble goes from speaker to speaker: each takes the size it asks for, or the bubble's own back.
    if (!_ownFontSize) _ownFontSize = fontSize;
    fontSize = speaker && speaker->textSize > 0 ? speaker->textSize : *_ownFontSize;
    _textT->SetFontSize(fontSize);
}

// Tries narrower lines and tells whether they hold. After false the bubble has its wider lines
// back, so a caller can go on to another width.
bool Bubble::NarrowLines(float widest, int size) {
    // Undoes an earlier narrowing first, so that attempts do not build on each other and the pair
    // saved below is the original one.
    WidenLines();
    // Rounded down, so that 119.8 gives 119 and the lines do not exceed the room.
    const int width = int(std::floor(widest));
    if (width <= 0) return false;
    _widerLines = std::pair{textRectWidth, fontSize};
    fontSize = size;
    _textT->SetFontSize(size);
    // A limit wider than the present lines changes nothing: the text is never widened here.
    textRectWidth = std::min(width, textRectWidth);
    // A word too long for the new width would be broken in the middle, so the attempt is given up.
    if (_textT->CutsWords(float(textRectWidth))) {
        WidenLines();
        return false;
    }
    UpdateSize();
    return true;
}

void Bubble::WidenLines() {
    if (!_widerLines) return;
    // Emptying the saved pair as it is read makes a second call do nothing.
    std::tie(textRectWidth, fontSize) = *std::exchange(_widerLines, std::nullopt);
    _textT->SetFontSize(fontSize);
    UpdateSize();
}

void Bubble::FitTextWidth() { SetTextWidth(_textT->BalancedWidth(float(textRectWidth))); }

void Bubble::SetTextWidth(float width) {
    TextRT()->SetSize(engine::Axis::Horizontal, width);
    // The width has to be set first, because the preferred height depends on how the lines wrap.
    TextRT()->SetSize(engine::Axis::Vertical, _textT->PreferredHeight());
}

void Bubble::SetSprites(const BubbleSprites& list) {
    // An empty list leaves the present icons alone, yet the event below is still raised, with the
    // sprites the bubble has.
    if (!list.empty()) {
        _sprites = list;
        _bubbleItems.clear();
        _itemsRT->SetActive(true);
        for (const Handle<engine::Object>& row : _itemsRT->GetObject()->Children()) {
            row->SetActive(false);
            // Detached at once, so that StackIconRows finds just the new rows among the children.
            row->SetParent(nullptr);
            engine::Destroy(row);
        }
        // Five sprites make rows of 2, 2 and 1; the smaller of the two counts keeps the last row
        // within the list.
        for (size_t first = 0; first < _sprites.size(); first += kIconsPerRow) {
            AddIconRow(std::span(_sprites).subspan(first, std::min(kIconsPerRow, _sprites.size() - first)));
        }
        StackIconRows();
        if (_initialized) M::UI()->bubbleCanvas->AlignBubbles(true, false);
    }
    OnSetSprites.Raise(_sprites);
}

void Bubble::AddIconRow(std::span<const Asset<engine::Sprite>> sprites) {
    const Handle<engine::Object> row = engine::Object::Create("HGroup", _itemsRT->GetObject());
    row->SetLayer(GetObject()->Layer());
    row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = kIconSpacing;
    // Starts one gap below zero, since each icon adds a gap before itself. Two icons of 20 give -4
    // + 24 = 20, then 20 + 24 = 44, with a single gap between them.
    Vec2 size(-kIconSpacing, 0);
    for (const Asset<engine::Sprite>& sprite : sprites) {
        const Vec2 icon = AddIcon(row, sprite)->ItemRectTransform()->Size();
        size = {size.x + kIconSpacing + icon.x, std::max(size.y, icon.y)};
    }
    RectTransform::Of(row)->SetSize(size);
}

Handle<BubbleItem> Bubble::AddIcon(engine::Object* row, const Asset<engine::Sprite>& sprite) {
    const Handle<engine::Image> icon = AddImage("Item", row);
    ShowIcon(*icon, sprite);
    // A missing sprite still takes up a place in the row, but unseen.
    if (!sprite) icon->SetAlpha(0);

    const Handle<engine::Image> check = AddImage("Checkmark", icon->GetObject());
    check->sprite = _checkRawTexture;
    check->preserveAspect = true;
    // The tick is there from the start, invisible, and lies over the icon at the same size.
    check->SetAlpha(0);
    check->GetRectTransform()->SetSize(icon->GetRect().Size());

    const Handle<BubbleItem> item = icon->GetObject()->AddComponent<BubbleItem>();
    item->Init(sprite, icon, check);
    return _bubbleItems.emplace_back(item);
}

void Bubble::StackIconRows() {
    const std::vector<Handle<engine::Object>> rows = _itemsRT->GetObject()->Children();
    float widest = 0;
    for (engine::Object* row : rows) widest = std::max(widest, RectTransform::Of(row)->Width());
    // Rows of 44 and 20 both become 44 wide. The rebuild then brings the size of the whole stack
    // up to date, which ShowContent returns.
    for (engine::Object* row : rows) RectTransform::Of(row)->SetSize(engine::Axis::Horizontal, widest);
    engine::Layout::Rebuild(_itemsRT->GetObject());
}

void Bubble::ShowIcon(engine::Image& icon, const Asset<engine::Sprite>& sprite) const {
    icon.sprite = sprite;
    // Without a sprite the icon keeps its old size; the callers here that may pass none set the
    // alpha themselves.
    if (sprite) icon.GetRectTransform()->SetSize(sprite->PixelSize() * iconsScale);
}

void Bubble::CheckItem(Item* item) {
    // Finds the first icon still open with this picture. An item that was not ordered changes
    // nothing.
    const auto served = std::ranges::find(_bubbleItems, item->GetInventorySprite(), &BubbleItem::ItemSprite);
    if (served == _bubbleItems.end()) return;
    (*served)->Check();
    // Leaves the list but stays in the bubble with its tick. If the same item was ordered twice,
    // the next one served therefore ticks the second icon.
    _bubbleItems.erase(served);
}

Handle<BubbleItem> Bubble::GetBubbleItemBySprite(const Asset<engine::Sprite>& sprite) {
    for (BubbleItem* icon : _bubbleItems) {
        // Looking an icon up also claims it. The sprite is compared first, so icons with other
        // pictures are not marked. With two equal icons, two calls return different ones and a
        // third returns null, until RefreshTemporaryBusyItems frees them.
        if (icon->ItemSprite() == sprite && !std::exchange(icon->isTemporaryBusy, true)) return icon;
    }
    return nullptr;
}

void Bubble::RefreshTemporaryBusyItems() {
    for (BubbleItem* icon : _bubbleItems) icon->isTemporaryBusy = false;
}

void Bubble::ReplaceItemSprite(const Asset<engine::Sprite>& newSprite, int itemIndex) {
    // The index counts within the first row. The new picture is drawn at the old one's size, and
    // _sprites stays unchanged.
    const Handle<engine::Object> row = _itemsRT->GetObject()->Child(0);
    const Handle<engine::Object> icon = row ? row->Child(itemIndex) : nullptr;
    if (icon && newSprite) icon->GetComponent<engine::Image>()->sprite = newSprite;
}

void Bubble::UpdateByType() {
    if (_tutorialArrowRT) _tutorialArrowRT->SetActive(false);
    if (bubbleComponent) bubbleComponent->ComponentSpecificUpdate();
    // Comes last, because the component has just set the size that the collider copies.
    UpdateColliderSize();
}

void Bubble::UpdateSize() {
    // The other types get their size from their component, in UpdateByType.
    if (_type != BubbleType::Simple && _type != BubbleType::SimpleNoTip) return;
    // A short line keeps a bubble of its own size; a long one wraps into lines of about one length.
    FitTextWidth();
    SetDefaultSize();
    UpdateMasksSize();
    UpdateTipPosition();
    UpdateColliderSize();
    // Records the font and size that this layout was made with.
    _handledFont = _textT->GetFont();
    _handledFontSize = _textT->FontSize();
}

void Bubble::UpdateColliderSize() {
    if (!_boxCollider) return;
    _boxCollider->size = _bubbleSize;
    // Moves the box from the pivot to the middle: for a bubble 80 high, a pivot of 0 shifts it up
    // by 40 and a pivot of 0.5 not at all.
    _boxCollider->offset = {BodyShift(), (0.5f - BubbleRT()->Pivot().y) * _bubbleSize.y};
}

// Switches between icons and text as well as measuring them; the text margin is added for text
// alone.
Vec2 Bubble::ShowContent() {
    const bool icons = !_sprites.empty();
    _textT->SetActive(!icons);
    _itemsRT->SetActive(icons);
    return icons ? _itemsRT->Size() : Vec2(TextRT()->Width(), _textT->PreferredHeight()) + textMargin;
}

void Bubble::SetDefaultSize() {
    // The extra height for hearts enlarges the bubble but not its body.
    FitAround(ShowContent(), tipMarginY, _type == BubbleType::Hearts ? heartsOverlapping : 0);
}

void Bubble::FitAround(Vec2 content, float lift, float extraHeight) {
    const Vec2 body = content + globalMargin;
    // Content of 100 by 40 with a margin of 20 by 10 gives a body of 120 by 50. With a width
    // offset of 6 and a lift of 12, the whole bubble is 126 by 62.
    Resize(body + Vec2(globalWidthOffset, lift + extraHeight), body, lift);
}

void Bubble::Resize(Vec2 size, Vec2 bodySize, float lift) {
    _bubbleSize = size;
    BubbleRT()->SetSize(size);
    // A body that hangs from a tip on its upper edge is lifted downwards, away from the tip.
    _backgroundsRT->SetAnchoredPosition(
        {_backgroundsRT->AnchoredPosition().x, tipPlace == TipPlace::Up ? -lift : lift});
    _backgroundsRT->SetSize(bodySize);
    PlaceBoxOverBody();
}

Vec3 Bubble::TopPosition() const {
    const engine::Rect body = _backgroundsRT->WorldBounds();
    // In world space; the rectangle has no depth, so z comes from the bubble.
    return {(body.min.x + body.max.x) / 2, body.max.y, GetObject()->Position().z};
}

void Bubble::ShowNormalBody() {
    _rectangularI->sprite = normalBackground;
    _rectangularMaskImageI->sprite = normalBackgroundMask;
    _rectangularI->SetActive(true);
}

void Bubble::EnableMasks(bool e) {
    // Remembered for UpdateMasksSize, which leaves the masks alone while they are off. The tip's
    // mask is the parent of its fill image.
    _masksEnabled = e;
    _rectangularMaskRT->SetActive(e);
    if (const Handle<engine::Image> tipFill = TipMaskImageRI()) tipFill->GetObject()->Parent()->SetActive(e);
}

void Bubble::UpdateMasksSize() {
    if (!_masksEnabled || blockMaskUpdate) return;
    const float level = _mood / Customer::kMaxSatisfaction;
    const auto heightAt = [](float part, Vec2 shape) { return float(engine::RoundToInt(part * shape.y)); };

    const Vec2 body = RectangularRT()->Size();
    // At a level of 0.55 the body's part is (0.55 - 0.1) / 0.9 = 0.5, so a body 60 high is filled
    // to 30 + 11 = 41. The tip is full by then, as its share ends at 0.1.
    FillUpTo(*_rectangularMaskRT, *_rectangularMaskImageI, body,
             heightAt(engine::InverseLerp(kTipShare, 1, level), body) + kBodyMaskStart);
    if (const Handle<engine::Image> tipFill = TipMaskImageRI()) {
        const Vec2 tip = _tipSimpleRT->Size();
        FillUpTo(*RectTransform::Of(tipFill->GetObject()->Parent()), *tipFill, tip,
                 heightAt(engine::InverseLerp(0, kTipShare, level), tip));
    }
}
