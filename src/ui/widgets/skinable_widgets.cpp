/*
 * Decides when a widget is dressed and which record it gets. Start and OnEnable both lead to
 * Refresh, which runs UIGameSkin once the interface is initialized; that stores the game skin's
 * record in `_record` and subscribes to content switches. Each switch then calls UISkin, which
 * prefers the location's record and falls back on `_record`. The concrete widgets add little more
 * than a skin type and the lookup for it.
 */
#include "ui/widgets/skinable_widgets.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_config.h"

namespace Root {

template <class Widget, class Record>
void Skinable<Widget, Record>::Start() {
    Widget::Start();
    const Handle<UIManager> ui = M::UI();
    if (!ui) return;
    if (ui->Initialized()) {
        Refresh();
    } else {
        // Without this a widget that starts before the interface is ready would stay undressed
        // until it is enabled again.
        M::EM()->UIInitialized.Subscribe(this, [this] { Refresh(); });
    }
}

template <class Widget, class Record>
void Skinable<Widget, Record>::OnEnable() {
    Widget::OnEnable();
    const Handle<UIManager> ui = M::UI();
    // Whichever of Start and OnEnable first finds the interface ready does the work; `_skinned`
    // turns the other into a no-op.
    if (ui && ui->Initialized()) Refresh();
}

template <class Widget, class Record>
void Skinable<Widget, Record>::Refresh() {
    if (!_skinned) UIGameSkin();
}

template <class Widget, class Record>
void Skinable<Widget, Record>::UIGameSkin() {
    // UIGameSkin may be called again directly, and the exchange keeps that from subscribing twice.
    // The handler calls UISkin virtually, so the empty overrides of the scrollbar and the slider
    // ignore content switches.
    if (!std::exchange(_skinned, true)) M::EM()->ContentLoaded.Subscribe(this, [this] { UISkin(); });
    if (const Handle<UIConfig> skin = M::UI()->gameSkin()) _record = FindRecord(*skin);
    UISkin(_record.get());
}

template <class Widget, class Record>
void Skinable<Widget, Record>::UISkin() {
    const Handle<UILocationConfig> location = M::UI()->locationSkin();
    // The location's record is not stored: `_record` stays the game skin's, ready for a location
    // without a record for this type.
    const std::shared_ptr<Record> local = location ? FindRecord(*location) : nullptr;
    UISkin(local ? local.get() : _record.get());
}

// The template bodies are visible only in this file, so a new widget and record pair needs a line
// here and an `extern template` line in the header.
template class Skinable<Button, ButtonSkin>;
template class Skinable<Checkbox, CheckboxSkin>;
template class Skinable<Image, ImageSkin>;
template class Skinable<Panel, PanelSkin>;
template class Skinable<Text, TextSkin>;
template class Skinable<Scrollbar, ScrollbarSkin>;
template class Skinable<Slider, SliderSkin>;

void SkinableButton::Describe(engine::Fields& fields) {
    Button::Describe(fields);
    fields("skinType", skinType);
}

// `forceCreate` stays off here and in the other lookups: an empty record made in the location skin
// would hide the game skin's.
std::shared_ptr<ButtonSkin> SkinableButton::FindRecord(UIConfig& skin) const { return skin.GetButtonSkin(skinType); }

void SkinableCheckbox::Describe(engine::Fields& fields) {
    Checkbox::Describe(fields);
    fields("skinType", skinType);
}

std::shared_ptr<CheckboxSkin> SkinableCheckbox::FindRecord(UIConfig& skin) const {
    return skin.GetCheckboxSkin(skinType);
}

void SkinableImage::Describe(engine::Fields& fields) {
    Image::Describe(fields);
    fields("imageSkinType", imageSkinType);
}

std::shared_ptr<ImageSkin> SkinableImage::FindRecord(UIConfig& skin) const { return skin.GetImageSkin(imageSkinType); }

void SkinablePanel::Describe(engine::Fields& fields) {
    Panel::Describe(fields);
    fields("skinType", skinType);
}

std::shared_ptr<PanelSkin> SkinablePanel::FindRecord(UIConfig& skin) const { return skin.GetPanelSkin(skinType); }

void SkinableText::Describe(engine::Fields& fields) {
    Text::Describe(fields);
    fields("skinType", skinType);
}

std::shared_ptr<TextSkin> SkinableText::FindRecord(UIConfig& skin) const { return skin.GetTextSkin(skinType); }

void SkinableScrollbar::Describe(engine::Fields& fields) {
    Scrollbar::Describe(fields);
    fields("skinType", skinType);
}

std::shared_ptr<ScrollbarSkin> SkinableScrollbar::FindRecord(UIConfig& skin) const {
    return skin.GetScrollbarkin(skinType);
}

void SkinableSlider::Describe(engine::Fields& fields) {
    Slider::Describe(fields);
    fields("skinType", skinType);
}

std::shared_ptr<SliderSkin> SkinableSlider::FindRecord(UIConfig& skin) const { return skin.GetSliderSkin(skinType); }

void SkinableSlider::UIGameSkin() {
    Skinable::UIGameSkin();
    // The record belongs to the skin, so the flag is set for all sliders that share it.
    if (_record) _record->changeSliderType = true;
}

}  // namespace Root
