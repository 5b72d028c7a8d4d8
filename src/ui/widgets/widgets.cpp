/*
 * Dresses the game's widgets from skin records and ties button input to the rest of the game. A
 * skin record is passed on piece by piece to the parts a widget has, through one of two helpers
 * that differ in how they hide a part without a sprite. Button's pointer handlers run the engine's
 * handler first and then add the game's share: the hover sound, the pressed flag, the click event,
 * and the claim that keeps a tap from the level. Parts are bound by name in Describe, before skins
 * or input touch them.
 */
#include "ui/widgets/widgets.h"

#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "level/flow/minigame/minigame_element.h"
#include "ui/audio/audio_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/platform_button_image.h"
#include "ui/localisation/translator.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace Root {
namespace {

// Visibility is judged against the gameplay camera, so the camera manager has to exist by the time
// a widget is asked.
bool IsWhollyOnScreen(const engine::Widget& widget) {
    return Extensions::IsFullyVisibleFrom(widget.GetRectTransform(), M::CM()->gameplayCamera);
}

/// The part's object ends up active exactly when it has a sprite.
void SetElementSkin(Image* part, const ImageSkin& settings) {
    if (!part) return;
    // The skin has to be applied first, because the active state is read from the sprite it leaves
    // behind. A part hidden by one skin therefore comes back when a later skin gives it a sprite.
    settings.ApplyTo(part);
    part->SetActive(part->sprite != nullptr);
}

// Goes through the part's own virtual UISkin, so a subclass of Image may dress itself differently.
// A part without a sprite is then disabled as a component, whereas SetElementSkin deactivates its
// whole object.
void SkinPart(Image* part, const ImageSkin& record) {
    if (part) part->UISkin(&record);
}

}  // namespace

void Image::UISkin(const ImageSkin* skin) {
    if (!skin) return;
    skin->ApplyTo(this);
    if (!sprite) SetEnabled(false);
}

void Text::UISkin(const TextSkin* skin) {
    if (!skin) return;
    // The font has no change flag like the other properties; a null font means that the present
    // one stays.
    if (skin->textFont) SetFont(skin->textFont);
    if (skin->changeSize) SetFontSize(skin->textSize);
    if (skin->changeStyle) SetFontStyle(skin->style);
    if (skin->changeColor) color = skin->textColor;
    if (skin->changeOutline) {
        // The record holds an offset on two axes but SetOutline takes one width, so the larger
        // absolute value is used: (1, -2) gives 2. A fully transparent colour gives width 0,
        // whatever the distance.
        const Vec2 distance = glm::abs(skin->outlineDistance);
        SetOutline(skin->outlineColor.a != 0 ? std::max(distance.x, distance.y) : 0, skin->outlineColor);
    }
}

void Text::FitSize() {
    // An existing fitter is reused, so calling this again does not pile up components.
    auto fitter = GetComponent<engine::ContentSizeFitter>();
    if (!fitter) fitter = GetObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine::Layout::MarkDirty(GetObject());
}

void Button::Describe(engine::Fields& fields) {
    engine::Button::Describe(fields);
    // Optional lets a template leave a part out, so code that uses these handles has to allow for
    // null.
    fields("selectionFrame", selectionFrame, engine::optional);
    fields("background", background, engine::optional);
    fields("shadow", shadow, engine::optional);
    fields("frame", frame, engine::optional);
    fields("highlight", highlight, engine::optional);
    fields("shine", shine, engine::optional);
    fields("icon", icon, engine::optional);
    fields("text", text, engine::optional);
    fields("platformButtonImage", platformButtonImage, engine::optional);
}

void Button::Start() {
    DisplaySelectionFrame(false);
    if (platformButtonImage) platformButtonImage->Init();
}

void Button::UISkin(const ButtonSkin* skin) {
    if (!skin) return;
    // The colour block has no flag of its own and follows the background's changeColor.
    if (skin->backgroundImageSettings.changeColor) SetColors(skin->backgroundColorBlock);
    // The selection frame does not go through SetElementSkin, which would activate it whenever it
    // has a sprite and so show an unselected button as selected. Its active state belongs to
    // DisplaySelectionFrame.
    skin->selectionFrameSettings.ApplyTo(selectionFrame);
    SetElementSkin(background, skin->backgroundImageSettings);
    SetElementSkin(frame, skin->frameSettings);
    SetElementSkin(shadow, skin->shadowSettings);
    SetElementSkin(shine, skin->shineSettings);
    SetElementSkin(highlight, skin->highlightSettings);
    if (text) text->UISkin(&skin->buttonText);
}

bool Button::IsFullyVisible() const { return IsWhollyOnScreen(*this); }

void Button::DisplaySelectionFrame(bool show) {
    if (selectionFrame) selectionFrame->SetActive(show);
}

void Button::LockGameplayClick() { M::IN()->SetInputServedUI(GetObject()); }

void Button::Translate() {
    if (text && !text->GetComponent<Translator>()) text->GetObject()->AddComponent<Translator>();
}

void Button::OnPointerEnter(engine::PointerEvent& pointer) {
    engine::Button::OnPointerEnter(pointer);
    PlayHoverSound();
}

void Button::OnPointerExit(engine::PointerEvent& pointer) {
    engine::Button::OnPointerExit(pointer);
    // Sliding off the button ends the press for IsDown, even with the pointer still held; sliding
    // back does not restore it without a new press.
    _isDown = false;
}

void Button::OnPointerDown(engine::PointerEvent& pointer) {
    engine::Button::OnPointerDown(pointer);
    _isDown = true;
    // The level acts on the press, not on the click. Tutorials need presses on the blocker to get through to it.
    if (M::UI()->buttonBlocker->Button() != this) LockGameplayClick();
}

void Button::OnPointerUp(engine::PointerEvent& pointer) {
    engine::Button::OnPointerUp(pointer);
    _isDown = false;
}

void Button::OnPointerClick(engine::PointerEvent& pointer) {
    engine::Button::OnPointerClick(pointer);
    M::EM()->OnButtonClicked(this);
    // Here the blocker's button claims the input too. What has to get through to the level is the
    // press, and that came earlier.
    LockGameplayClick();
}

// The frame alone shows the selection: a skin's selected colour is clear, so the base's tint would hide the button.
void Button::OnSelect() {
    PlayHoverSound();
    DisplaySelectionFrame(true);
}

void Button::OnDeselect() {
    engine::Button::OnDeselect();
    DisplaySelectionFrame(false);
}

void Button::PlayHoverSound() {
    const Handle<AudioManager> audio = M::AM();
    // A button that cannot be used stays silent, and so does the interface while the audio manager
    // is missing or not yet initialised.
    if (Interactable() && audio && audio->Initialized())
        audio->OnPlayUISoundDelegate(UISoundMarker::buttonHover, GetObject());
}

void Checkbox::Describe(engine::Fields& fields) {
    Toggle::Describe(fields);
    fields("background", background, engine::optional);
    fields("checkmark", checkmark, engine::optional);
    fields("frame", frame, engine::optional);
}

void Checkbox::UISkin(const CheckboxSkin* skin) {
    if (!skin) return;
    SkinPart(background, skin->background);
    SkinPart(checkmark, skin->checkmark);
    SkinPart(frame, skin->frame);
}

bool Checkbox::IsFullyVisible() const { return IsWhollyOnScreen(*this); }

void Panel::Describe(engine::Fields& fields) {
    fields("background", background, engine::optional);
    fields("frame", frame, engine::optional);
    fields("text", text, engine::optional);
}

void Panel::UISkin(const PanelSkin* skin) {
    if (!skin) return;
    SetElementSkin(background, skin->backgroundImageSettings);
    SetElementSkin(frame, skin->frameSettings);
    if (text) text->UISkin(&skin->buttonText);
}

void Slider::Describe(engine::Fields& fields) {
    engine::Slider::Describe(fields);
    fields("background", background, engine::optional);
    fields("foreground", foreground, engine::optional);
    fields("handle", handle, engine::optional);
    fields("fill", fill, engine::optional);
    fields("radialSliderHandle", radialSliderHandle, engine::optional);
}

void Slider::UISkin(const SliderSkin* skin) {
    if (!skin) return;
    SkinPart(background, skin->background);
    SkinPart(foreground, skin->foreground);
    SkinPart(fill, skin->fill);
    SkinPart(handle, skin->handle);
    // These come after the fill has been dressed, so that they are the values that stand. The
    // direction is handled inside this branch, so overrideFillDirection has no effect without
    // changeSliderType.
    if (skin->changeSliderType && fill) {
        fill->type = skin->fill.type;
        fill->fillMethod = skin->fillMethod;
        fill->fillOrigin = skin->fillOrigin;
        fill->fillClockwise = skin->clockwise;
        if (skin->overrideFillDirection) SetDirection(skin->sliderDirection);
    }
    // The same value looks different under another fill type or direction, so it is shown anew.
    ShowValue();
}

bool Slider::IsFullyVisible() const { return IsWhollyOnScreen(*this); }

void Scrollbar::Describe(engine::Fields& fields) {
    engine::Scrollbar::Describe(fields);
    fields("background", background, engine::optional);
    fields("handle", handle, engine::optional);
}

void Scrollbar::UISkin(const ScrollbarSkin* skin) {
    if (!skin) return;
    SkinPart(background, skin->background);
    SkinPart(handle, skin->handle);
}

void FixedScrollRect::Describe(engine::Fields& fields) {
    ScrollRect::Describe(fields);
    // A value from the template replaces the default of 0.025, and HandleSize then returns it
    // whatever size it is passed.
    fields("handleSize", _handleSize);
}

void InputField::OnSelect() {
    // Set before the base call, so that anything the base sets off already finds this field as the
    // active one.
    M::IN()->activeInputField = this;
    engine::InputField::OnSelect();
}

void EventHandler::Describe(engine::Fields& fields) {
    fields("action", _action);
    // Bindings refer to the method by this string, so it has to stay the same even if the C++
    // method is renamed.
    fields.Method("OnTriggerEvent", this, &EventHandler::OnTriggerEvent);
}

}  // namespace Root
