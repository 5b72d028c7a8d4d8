/*
 * Copies the look of template widgets into skin records, and puts an image record back onto an
 * image. The loaders for buttons, panels, checkboxes, sliders and scrollbars pass each picture of
 * the widget to an ImageSkin, which does its own null check and sets its own change flags. Colours
 * and sprites load separately, so a record can take its colours from one template and its sprites
 * from another.
 */
#include "ui/widgets/skins.h"

#include "ui/widgets/widgets.h"

namespace Root {

void ImageSkin::LoadFromTemplate(const engine::Image* image) {
    LoadSpriteFromTemplate(image);
    LoadColorFromTemplate(image);
}

void ImageSkin::LoadColorFromTemplate(const engine::Image* image) {
    // A missing image leaves flag and colour as they were, so what an earlier template loaded
    // survives.
    if (!image) return;
    changeColor = true;
    color = image->color;
}

void ImageSkin::LoadSpriteFromTemplate(const engine::Image* image) {
    if (!image) return;
    changeSprite = true;
    // The flag goes on even if the image has no sprite; applying the record then clears the
    // target's sprite.
    sprite = image->sprite;
    type = image->type;
}

// `type` is left alone, so a new sprite is drawn with the image type already in the record.
void ImageSkin::SetSprite(Asset<engine::Sprite> newSprite) {
    if (!newSprite) return;
    changeSprite = true;
    sprite = std::move(newSprite);
}

void ImageSkin::ApplyTo(engine::Image* image) const {
    if (!image) return;
    if (changeSprite) {
        image->sprite = sprite;
        // The type travels with the sprite: a record that changes only the colour keeps the
        // target's own type.
        image->type = type;
    }
    if (changeColor) image->color = color;
}

void TextSkin::LoadFromTemplate(const engine::Text* text) {
    if (!text) return;
    changeColor = changeSize = changeStyle = changeOutline = true;
    textFont = text->GetFont();
    textColor = text->color;
    textSize = text->FontSize();
    style = text->GetFontStyle();
    outlineDistance = Vec2(text->Style().outlineWidth);
    // With an outline width of 0 the colour is stored as clear, whatever the style holds.
    // `changeOutline` is on either way, so having no outline is part of the copied look too.
    outlineColor = text->Style().outlineWidth > 0 ? text->Style().outlineColor : Color::Clear();
}

// Only the fields named here are overwritten; the rest of the colour block keeps what the record
// had.
void ButtonSkin::LoadColorsFromTemplate(const Button* button) {
    if (!button) return;
    const engine::ColorBlock& colors = button->Colors();
    backgroundColorBlock.normalColor = colors.normalColor;
    backgroundColorBlock.highlightedColor = colors.highlightedColor;
    backgroundColorBlock.pressedColor = colors.pressedColor;
    backgroundColorBlock.disabledColor = colors.disabledColor;
    backgroundColorBlock.colorMultiplier = colors.colorMultiplier;
    LoadImages(*button, &ImageSkin::LoadColorFromTemplate);
}

void ButtonSkin::LoadSpritesFromTemplate(const Button* button) {
    if (button) LoadImages(*button, &ImageSkin::LoadSpriteFromTemplate);
}

// Holds the pairing of button pictures and record parts once for both loaders; `load` picks the
// half of ImageSkin to fill. A new picture added here is covered for colours and sprites alike.
void ButtonSkin::LoadImages(const Button& button, void (ImageSkin::*load)(const engine::Image*)) {
    (selectionFrameSettings.*load)(button.selectionFrame);
    (backgroundImageSettings.*load)(button.background);
    (frameSettings.*load)(button.frame);
    (shineSettings.*load)(button.shine);
    (shadowSettings.*load)(button.shadow);
    (highlightSettings.*load)(button.highlight);
}

void PanelSkin::LoadColorsFromTemplate(const Panel* panel) {
    if (!panel) return;
    backgroundImageSettings.LoadColorFromTemplate(panel->background);
    frameSettings.LoadColorFromTemplate(panel->frame);
}

// Like the colour loader, this leaves `buttonText` untouched.
void PanelSkin::LoadSpritesFromTemplate(const Panel* panel) {
    if (!panel) return;
    backgroundImageSettings.LoadSpriteFromTemplate(panel->background);
    frameSettings.LoadSpriteFromTemplate(panel->frame);
}

void CheckboxSkin::LoadFromTemplate(const Checkbox* checkbox) {
    if (!checkbox) return;
    background.LoadFromTemplate(checkbox->background);
    frame.LoadFromTemplate(checkbox->frame);
    checkmark.LoadFromTemplate(checkbox->checkmark);
}

// Needs no null check, since both halves make their own.
void SliderSkin::LoadFromTemplate(const Slider* slider) {
    LoadImagesFromTemplate(slider);
    LoadParamsFromTemplate(slider);
}

void SliderSkin::LoadImagesFromTemplate(const Slider* slider) {
    if (!slider) return;
    background.LoadFromTemplate(slider->background);
    foreground.LoadFromTemplate(slider->foreground);
    handle.LoadFromTemplate(slider->handle);
    fill.LoadFromTemplate(slider->fill);
}

void SliderSkin::LoadParamsFromTemplate(const Slider* slider) {
    if (!slider) return;
    changeSliderType = true;
    sliderDirection = slider->GetDirection();
    // A slider without a fill still sets the flag and the direction; the three fill values then
    // keep what the record had.
    if (!slider->fill) return;
    fillMethod = slider->fill->fillMethod;
    fillOrigin = slider->fill->fillOrigin;
    clockwise = slider->fill->fillClockwise;
}

void ScrollbarSkin::LoadFromTemplate(const Scrollbar* scrollbar) {
    LoadImagesFromTemplate(scrollbar);
    LoadParamsFromTemplate(scrollbar);
}

void ScrollbarSkin::LoadImagesFromTemplate(const Scrollbar* scrollbar) {
    if (!scrollbar) return;
    background.LoadFromTemplate(scrollbar->background);
    handle.LoadFromTemplate(scrollbar->handle);
}

// There is no change flag for the direction, so a record that was never loaded reads as
// LeftToRight.
void ScrollbarSkin::LoadParamsFromTemplate(const Scrollbar* scrollbar) {
    if (scrollbar) sliderDirection = scrollbar->GetDirection();
}

}  // namespace Root
