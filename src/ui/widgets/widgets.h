#pragma once

#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

#include "ui/widgets/skins.h"

class PlatfromButtonImage;
class RadialSliderHandle;

// The game's own widgets: the engine's, with named parts that a skin record can dress. Every part is optional, and a
// null record changes nothing.
namespace Root {

class Image : public engine::Image {
public:
    /// An image that is left without a sprite is disabled.
    virtual void UISkin(const ImageSkin* skin);
};

class Text : public engine::Text {
public:
    virtual void UISkin(const TextSkin* skin);
    /// From now on its height follows its text.
    virtual void FitSize();
};

/// A button that plays the interface's sounds and keeps its taps from reaching the level.
class Button : public engine::Button {
public:
    static constexpr const char* SELF_NAME = "button_self";
    static constexpr const char* SHADOW_NAME = "button_shadow";
    static constexpr const char* TEXT_NAME = "button_text";
    static constexpr const char* ICON_NAME = "button_icon";

    Handle<Image> selectionFrame, background, shadow, frame, highlight, shine, icon;
    Handle<Text> text;
    Handle<PlatfromButtonImage> platformButtonImage;

    void Describe(engine::Fields& fields) override;
    virtual void UISkin(const ButtonSkin* skin);

    bool IsDown() const { return _isDown; }
    Handle<engine::RectTransform> RectTransform() const { return GetRectTransform(); }
    bool IsFullyVisible() const;
    void DisplaySelectionFrame(bool show);
    virtual void LockGameplayClick();
    /// Gives its text a translator if it has none.
    virtual void Translate();

    void OnPointerEnter(engine::PointerEvent& pointer) override;
    void OnPointerExit(engine::PointerEvent& pointer) override;
    void OnPointerDown(engine::PointerEvent& pointer) override;
    void OnPointerUp(engine::PointerEvent& pointer) override;
    void OnPointerClick(engine::PointerEvent& pointer) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;

private:
    void PlayHoverSound();

    bool _isDown = false;
};

class Checkbox : public engine::Toggle {
public:
    Handle<Image> background, checkmark, frame;

    void Describe(engine::Fields& fields) override;
    virtual void UISkin(const CheckboxSkin* skin);

    Handle<engine::RectTransform> RectTransform() const { return GetRectTransform(); }
    bool IsFullyVisible() const;
};

class Panel : public engine::Component {
public:
    Handle<Image> background, frame;
    Handle<Text> text;

    void Describe(engine::Fields& fields) override;
    virtual void UISkin(const PanelSkin* skin);
};

class Slider : public engine::Slider {
public:
    Handle<Image> background, foreground, handle, fill;
    Handle<RadialSliderHandle> radialSliderHandle;

    void Describe(engine::Fields& fields) override;
    virtual void UISkin(const SliderSkin* skin);

    Handle<engine::RectTransform> RectTransform() const { return GetRectTransform(); }
    bool IsFullyVisible() const;
};

class Scrollbar : public engine::Scrollbar {
public:
    Handle<Image> background, handle;

    void Describe(engine::Fields& fields) override;
    virtual void UISkin(const ScrollbarSkin* skin);
};

/// A scroll area whose scroll bars' handles keep one size, however long the content is.
class FixedScrollRect : public engine::ScrollRect {
public:
    void Describe(engine::Fields& fields) override;

private:
    float HandleSize(float) const override { return _handleSize; }

    float _handleSize = 0.025f;
};

/// An input field that turns the keyboard's shortcuts off while it is edited.
class InputField : public engine::InputField {
public:
    void OnSelect() override;
};

/// Lets an animation event run calls that the scene has bound.
class EventHandler : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void OnTriggerEvent() { _action.Raise(); }

private:
    Event<> _action;
};

}  // namespace Root
