#pragma once

#include "engine/engine.h"

#include "level/presentation/bubbles/bubble_types.h"
#include "ui/input/input_view.h"

namespace engine {
class Animator;
class BoxCollider;
struct Font;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BubbleComponent;
class BubbleItem;
class BubbleSpeaker;
class Customer;
class Item;

/// One speech, order, thought or tutorial bubble: a body with a tip, and a content component that lays it out for its
/// type. Its pivot is the bottom centre. Bubbles are shown through a BubbleCanvas.
class Bubble : public InputView {
public:
    using BubbleType = ::BubbleType;
    using TipType = BubbleTipType;
    using TipPlace = BubbleTipPlace;
    using SetAlphaCallback = Event<float>;
    using SetSpritesCallback = Event<const BubbleSprites&>;
    using HideCallback = Event<>;

    void Describe(engine::Fields& fields) override;
    /// The type of that exact name or number.
    static BubbleType GetBubbleTypeFromString(const std::string& typeString, BubbleType defaultType);

    // Set-up by the canvas
    void InitBubble(bool onCheckout);
    void SetSpeaker(BubbleSpeaker* c);
    void SetType(BubbleType t);
    void SetTipType(TipType newTipType);
    void FlipH() { Flip({-1, 1}); }
    void FlipV() { Flip({1, -1}); }
    /// Undoes the flips.
    void RefreshTextContainer();

    // Opening and closing
    void Activate();
    void ShowBubble();
    /// Fades out, and is then removed.
    void Hide();
    /// Has no effect.
    void HideBubble() {}
    /// Goes at once; the other bubbles realign.
    void Remove();
    void Deactivate();
    bool IsActive() const { return _isActive; }
    bool IsHiding() const { return _isHiding; }
    void SetIsHiding(bool hiding) { _isHiding = hiding; }
    void SetAlpha(float newAlpha);
    /// These two squash the whole bubble.
    void SetWidth(float newWidth) { Squash(0, newWidth); }
    void SetHeight(float newHeight);
    /// Makes this the size at which those two leave it unsquashed.
    void SquashRelativeTo(Vec2 size) { _scaleMax = size; }
    void PlayCheckoutAnimation();

    // Its place, in the canvas's units
    /// It glides there, unless forced.
    void SetPositions(Vec3 bubblePos, Vec3 charPos, bool forceChangePosition);
    /// Where the bubble glides to on its canvas.
    Vec3 TargetLocalPosition() const { return _targetLocalPosition; }
    bool CanMoveWithBubbleSpeaker() const { return _moveWithBubbleSpeaker; }
    void MoveWithBubbleSpeaker(bool canMove) { _moveWithBubbleSpeaker = canMove; }

    // What it shows
    void SetText(const std::string& cad);
    /// An empty list keeps the icons that are there.
    void SetSprites(const BubbleSprites& list);
    const BubbleSprites& GetSprites() const { return _sprites; }
    /// The icons that are not checked off yet.
    const std::vector<Handle<BubbleItem>>& BubbleItems() const { return _bubbleItems; }
    void CheckItem(Item* item);
    /// Reserves a free icon for an item that is on its way.
    Handle<BubbleItem> GetBubbleItemBySprite(const Asset<engine::Sprite>& sprite);
    void RefreshTemporaryBusyItems();
    /// The index counts within the first row.
    void ReplaceItemSprite(const Asset<engine::Sprite>& newSprite, int itemIndex);

    // The speaker's mood, from 0 to 5
    float GetMoodValue() const { return _mood; }
    void UpdateMoodValue(float moodValue);
    /// Takes it from the speaker's customer.
    void UpdateMoodValue();
    void AnimateLastHeart();
    void AnimateLastHeartOnService(float animationTime, Vec3 heartSize);
    void ToggleMaskUpdateBlock(bool block) { blockMaskUpdate = block; }

    // Layout, for the content components
    void UpdateByType();
    Vec2 GetSize() const { return _bubbleSize; }
    /// The middle of the body's upper edge, in the world: where a prompt can stand without covering the speaker.
    Vec3 TopPosition() const;
    /// How far right of the pivot the middle of the body is drawn: none with the tip below, and half the body's width
    /// and the tip's with the tip at a side, where the body stands beside the speaker's point; above, as far as the
    /// speaker's `tipAlong` puts the tip from the middle of the body's upper edge.
    float BodyShift() const;
    /// How far the middle of the box stands above the pivot, for the alignment, which takes a bubble to stand centred
    /// on its point: below it (negative) for a body that hangs from a tip on its upper edge, else 0.
    float BodyRise() const;
    void SetSize(float newX, float newY) { _bubbleSize = {newX, newY}; }
    /// Sizes the bubble and its body, which stands `lift` above the pivot.
    void Resize(Vec2 size, Vec2 bodySize, float lift);
    /// Gives the body the usual margins around something of that size.
    void FitAround(Vec2 content, float lift, float extraHeight = 0);
    /// Shows the icons if there are any, else the text, and gives the room that takes.
    Vec2 ShowContent();
    void SetDefaultSize();
    /// Shows the body, with its usual pictures.
    void ShowNormalBody();
    void EnableMasks(bool e);
    void UpdateMasksSize();
    /// Gives an icon its sprite, and the size that icons have.
    void ShowIcon(engine::Image& icon, const Asset<engine::Sprite>& sprite) const;

    BubbleType GetBubbleType() const { return _type; }
    TipType GetTipType() const { return _tipType; }
    Handle<BubbleSpeaker> GetCharacter() const { return speaker; }
    bool IsOnCheckout() const { return isOnCheckout; }

    // Its parts
    Handle<engine::Object> BubbleMiddlePosition() const { return _bubbleMiddlePosition; }
    Handle<engine::RectTransform> BubbleRT() const;
    Handle<engine::Text> TextT() const { return _textT; }
    Handle<engine::RectTransform> TextRT() const;
    Handle<engine::RectTransform> ItemsRT() const { return _itemsRT; }
    Handle<engine::RectTransform> BackgroundsRT() const { return _backgroundsRT; }
    Handle<engine::Image> RectangularI() const { return _rectangularI; }
    Handle<engine::RectTransform> RectangularRT() const;
    Handle<engine::Image> RectangularMaskImageI() const { return _rectangularMaskImageI; }
    Handle<engine::RectTransform> TipSimpleRT() const { return _tipSimpleRT; }
    /// The tip in use.
    Handle<engine::RectTransform> TipRT() const { return _tipRT ? _tipRT : _tipSimpleRT; }
    /// The image in the tip's mask, if the tip has one.
    Handle<engine::Image> TipMaskImageRI() const;

    Handle<BubbleSpeaker> speaker;
    Handle<BubbleComponent> bubbleComponent;
    /// Runs once the bubble has opened and had the time to reach its place.
    Action OpenAnimationFinishCallback;
    SetAlphaCallback OnSetAlpha;
    SetSpritesCallback OnSetSprites;
    HideCallback OnDeactivate;
    bool isOnCheckout = false;
    bool blockMaskUpdate = false;
    TipPlace tipPlace = TipPlace::Down;

    Asset<engine::Font> font;
    int fontSize = 25;
    Asset<engine::Sprite> normalBackground;
    Asset<engine::Sprite> normalBackgroundMask;
    float iconsScale = 0.75f;
    float sideTipXAxisPosition = -3;
    int textRectWidth = 300;
    /// The lines run as wide, and the words are as large, as the bubble's own, or as the speaker asks.
    void TakeTextLayoutOf(const BubbleSpeaker* speaker);
    /// Lines no wider than `widest`, in letters of `size`, for words that must stand in a narrow room, and the size
    /// of bubble that they take; false, and the lines as they were, where a word would not fit on such a line.
    bool NarrowLines(float widest, int size);
    /// The lines as wide again, and the letters as large, as the speaker asks, or as the bubble's own.
    void WidenLines();
    /// With the tip above the body, where along the body's upper edge it stands, from the left, in place of the
    /// speaker's `tipAlong`; none gives the speaker's back.
    void SetTipAlong(std::optional<float> along);
    float globalWidthOffset = -9;
    Vec2 globalMargin{28, 28};
    Vec2 textMargin{14, 6};
    Vec2 mindMargin{50, 100};
    float tipMarginY = 10;
    float mindTipMinMarginX = 20;
    float mindTipMarginY = 10;
    float heartsOverlapping = 27;
    float showTime = 0.35f;
    float alignTime = 1;

private:
    /// The width of the template's lines, which a speaker may narrow for its own bubbles.
    std::optional<int> _ownTextRectWidth;
    /// The template's size of the words, which a speaker may make smaller for its own bubbles.
    std::optional<int> _ownFontSize;
    /// The width of the lines and the size of the letters that the speaker asks for, while they stand narrower.
    std::optional<std::pair<int, int>> _widerLines;
    std::optional<float> _tipAlong;
    void Update() override;
    Routine WaitForAnimationFinish();
    void AnimateSquash(bool opening);
    void Squash(int axis, float size);
    void Flip(Vec2 mirror);

    void SetTextWidth(float width);
    void FitTextWidth();
    void UpdateSize();
    void UpdateColliderSize();
    void AddIconRow(std::span<const Asset<engine::Sprite>> sprites);
    Handle<BubbleItem> AddIcon(engine::Object* row, const Asset<engine::Sprite>& sprite);
    void StackIconRows();

    void UpdateTipPlace(TipPlace newTipPlace);
    void InstantiateTip();
    /// Lays the bubble's box over the body, wherever the tip place puts it, keeping every part where it is drawn.
    void PlaceBoxOverBody();
    void UpdateTipPosition();
    Handle<Customer> SpeakingCustomer() const;
    int CountNextOrderMarkers() const;
    void UpdateNextOrderMarkers();
    void SetNextOrderMarker(engine::Image& marker, int number) const;

    std::map<BubbleType, Handle<BubbleComponent>> _contentTemplates;
    std::map<TipType, Handle<engine::RectTransform>> _tipTemplates;
    Handle<engine::Image> _nextOrderMarkerTemplate;
    int _maxNextOrderMarkers = 3;
    float _alphaOfLastNextOrderMarker = 0.4f;
    Asset<engine::Sprite> _mindTipSmall;
    Asset<engine::Sprite> _mindTipBig;
    Asset<engine::Sprite> _checkRawTexture;

    Handle<engine::Animator> _animator;
    Handle<engine::Object> _bubbleMiddlePosition;
    Handle<engine::Text> _textT;
    Handle<engine::RectTransform> _itemsRT;
    Handle<engine::RectTransform> _backgroundsRT;
    Handle<engine::Image> _rectangularI;
    Handle<engine::RectTransform> _rectangularMaskRT;
    Handle<engine::Image> _rectangularMaskImageI;
    Handle<engine::RectTransform> _tipSimpleRT;
    Handle<engine::RectTransform> _tutorialArrowRT;
    Handle<engine::RectTransform> _tipRT;
    Handle<engine::BoxCollider> _boxCollider;
    std::vector<Handle<engine::Image>> _nextOrdersMarkers;
    std::vector<Handle<BubbleItem>> _bubbleItems;

    BubbleSprites _sprites;
    BubbleType _type = BubbleType::Simple;
    TipType _tipType = TipType::Simple;
    float _mood = 0;
    float _globalAlpha = 0;
    Vec2 _bubbleSize{104, 96};
    /// The size that a squash of scale 1 stands for.
    Vec2 _scaleMax = _bubbleSize;
    Vec3 _targetLocalPosition;
    Vec3 _characterLocalPosition;
    Asset<engine::Font> _handledFont;
    int _handledFontSize = 0;
    bool _initialized = false;
    bool _isActive = false;
    bool _isHiding = false;
    bool _masksEnabled = false;
    bool _moveWithBubbleSpeaker = true;
};
