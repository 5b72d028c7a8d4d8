/*
 * Copies the look of widgets into the records of the game skin. Init deactivates the object and
 * calls the concrete template's WriteRecords, which goes through its list of skin types, fetches
 * the record for each from the skin and loads it from the widget on the same object. The animation
 * template reads the images of its child objects instead. Refresh runs the writing step again for
 * images and texts, whose records can depend on the language.
 */
#include "ui/widgets/skin_templates.h"

#include "core/m.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_config.h"
#include "ui/widgets/widgets.h"

namespace Root {
namespace {

// Asked for at each use and not stored. It is null when the UI manager has no skinable manager or
// no skin is set, so the writers check it before touching a record.
Handle<UIConfig> GameSkin() { return M::UI()->gameSkin(); }

}  // namespace

void SkinTemplate::Init() {
    // The object is already inactive when WriteRecords reads its components, and it is switched
    // off even if there is no skin to write to.
    SetActive(false);
    WriteRecords();
}

void SelectiveSkinTemplate::Describe(engine::Fields& fields) {
    fields("changeSprite", changeSprite);
    fields("changeColor", changeColor);
    fields("changeText", changeText);
}

// The template's body is visible only in this source file, so Load can be instantiated only here,
// for buttons and panels. Record needs both load methods and a buttonText member.
template <class Record, class Widget>
void SelectiveSkinTemplate::Load(Record& record, const Widget* widget) const {
    if (changeSprite) record.LoadSpritesFromTemplate(widget);
    if (changeColor) record.LoadColorsFromTemplate(widget);
    // The text style is read through the widget itself, so a missing widget skips this step.
    if (changeText && widget) record.buttonText.LoadFromTemplate(widget->text);
}

void ButtonSkinTemplate::Describe(engine::Fields& fields) {
    // The base call adds the three change flags; without it they would not be described for this
    // template.
    SelectiveSkinTemplate::Describe(fields);
    fields("buttonSkinTypes", buttonSkinTypes);
}

void ButtonSkinTemplate::WriteRecords() {
    for (const ButtonSkinType type : buttonSkinTypes) SetSkinImage(type);
}

void ButtonSkinTemplate::SetSkinImage(ButtonSkinType type) {
    if (const auto skin = GameSkin()) Load(*skin->GetButtonSkin(type, true), GetComponent<Button>().Get());
}

void PanelSkinTemplate::Describe(engine::Fields& fields) {
    SelectiveSkinTemplate::Describe(fields);
    fields("panelSkinTypes", panelSkinTypes);
}

void PanelSkinTemplate::WriteRecords() {
    for (const PanelSkinType type : panelSkinTypes) SetSkinImage(type);
}

void PanelSkinTemplate::SetSkinImage(PanelSkinType type) {
    if (const auto skin = GameSkin()) Load(*skin->GetPanelSkin(type, true), GetComponent<Panel>().Get());
}

void CheckboxSkinTemplate::Describe(engine::Fields& fields) { fields("checkboxSkinTypes", checkboxSkinTypes); }

void CheckboxSkinTemplate::WriteRecords() {
    if (!GameSkin()) return;
    for (const CheckboxSkinType type : checkboxSkinTypes) {
        GameSkin()->GetCheckboxSkin(type, true)->LoadFromTemplate(GetComponent<Checkbox>());
    }
}

void ImageSkinTemplate::Describe(engine::Fields& fields) {
    fields("imageSkinTypes", imageSkinTypes);
    fields("changeSprite", changeSprite);
    fields("changeColor", changeColor);
    fields("languageDependent", languageDependent);
    fields("languageSpriteType", languageSpriteType);
}

void ImageSkinTemplate::WriteRecords() {
    for (const ImageSkinType type : imageSkinTypes) SetSkinImage(type);
}

void ImageSkinTemplate::SetSkinImage(ImageSkinType type) {
    if (!GameSkin()) return;
    const Handle<Image> image = GetComponent<Image>();
    ImageSkin& record = *GameSkin()->GetImageSkin(type, true);
    if (changeColor) record.LoadColorFromTemplate(image);
    if (changeSprite) record.LoadSpriteFromTemplate(image);
    // Comes last so that the language's sprite replaces the one just copied, and it applies even
    // when changeSprite is off. Until the language manager is initialised the record keeps what
    // the steps above gave it; Refresh then repeats the whole method.
    if (languageDependent && M::LGM()->Initialized()) {
        record.SetSprite(M::LGM()->GetSpriteByType(languageSpriteType, C::LANGUAGE));
    }
}

void TextSkinTemplate::LanguageFontVariant::Describe(engine::Fields& fields) {
    fields("language", language);
    fields("size", size);
    fields("style", style);
}

void TextSkinTemplate::Describe(engine::Fields& fields) {
    fields("textSkinTypes", textSkinTypes);
    fields("languageDependent", languageDependent);
    fields("languageVariants", languageVariants);
}

void TextSkinTemplate::WriteRecords() {
    for (const TextSkinType type : textSkinTypes) SetSkinText(type);
}

void TextSkinTemplate::SetSkinText(TextSkinType type) {
    if (!GameSkin()) return;
    TextSkin& record = *GameSkin()->GetTextSkin(type, true);
    // Loads the widget's own style first, as the base that a matching variant then partly
    // overrides.
    record.LoadFromTemplate(GetComponent<Text>());
    // The loop does not stop at a match, so if two variants name the current language, with sizes
    // 20 and 24, the record ends up with 24. With languageDependent off the list has no effect.
    for (const LanguageFontVariant& variant : languageVariants) {
        if (!languageDependent || variant.language != C::LANGUAGE) continue;
        record.textFont = M::LGM()->LanguageFont();
        record.changeSize = true;
        record.textSize = variant.size;
        record.style = variant.style;
    }
}

void SliderSkinTemplate::Describe(engine::Fields& fields) {
    fields("sliderSkinTypes", sliderSkinTypes);
    fields("changeSliderType", changeSliderType);
}

void SliderSkinTemplate::WriteRecords() {
    if (!GameSkin()) return;
    const Handle<Slider> slider = GetComponent<Slider>();
    for (const SliderSkinType type : sliderSkinTypes) {
        SliderSkin& record = *GameSkin()->GetSliderSkin(type, true);
        record.LoadImagesFromTemplate(slider);
        // Images are copied for each listed type, but the slider's parameters only on request, as
        // changeSliderType is off by default.
        if (changeSliderType) record.LoadParamsFromTemplate(slider);
    }
}

void ScrollbarSkinTemplate::Describe(engine::Fields& fields) { fields("scrollbarSkinTypes", scrollbarSkinTypes); }

void ScrollbarSkinTemplate::WriteRecords() {
    if (!GameSkin()) return;
    for (const ScrollbarSkinType type : scrollbarSkinTypes) {
        GameSkin()->GetScrollbarkin(type, true)->LoadImagesFromTemplate(GetComponent<Scrollbar>());
    }
}

void AnimationSkinTemplate::Describe(engine::Fields& fields) { fields("animationSkinTypes", animationSkinTypes); }

void AnimationSkinTemplate::WriteRecords() {
    for (const AnimationSkinType type : animationSkinTypes) SetSkinImages(type);
}

void AnimationSkinTemplate::SetSkinImages(AnimationSkinType type) {
    if (!GameSkin()) return;
    UIConfig::Sprites& frames = *GameSkin()->GetAnimationSkin(type, true);
    // The list belongs to the skin and may hold earlier frames; clearing it makes a second call
    // replace them instead of appending.
    frames.clear();
    for (const auto& child : GetObject()->Children()) {
        const Handle<Image> image = child->GetComponent<Image>();
        // A child without an Image still adds a null frame, so frame numbers equal child
        // positions: with three children and no image on the second, the list is sprite, null,
        // sprite.
        frames.push_back(image ? image->sprite : nullptr);
    }
}

}  // namespace Root
