#pragma once

#include "engine/engine.h"

#include "ui/widgets/skin_types.h"
#include "ui/widgets/widgets.h"

class UIConfig;

/// A widget that dresses itself from the skins.
class ISkinableObject {
public:
    /// Applies the location skin's record if there is one, else the game skin's.
    virtual void UISkin() = 0;
    /// Looks its record up in the game skin, and applies it.
    virtual void UIGameSkin() = 0;
    /// The first skinning; does nothing after that.
    virtual void Refresh() = 0;

protected:
    ~ISkinableObject() = default;
};

namespace Root {

/// Takes the game skin as soon as the interface is ready, and dresses again at every content switch. A widget whose
/// type has no record keeps the look that its scene gave it.
template <class Widget, class Record>
class Skinable : public Widget, public ISkinableObject {
public:
    using Widget::UISkin;
    void UISkin() override;
    void UIGameSkin() override;
    void Refresh() override;

protected:
    void Start() override;
    void OnEnable() override;

    virtual std::shared_ptr<Record> FindRecord(UIConfig& skin) const = 0;

    std::shared_ptr<Record> _record;

private:
    bool _skinned = false;
};

class SkinableButton : public Skinable<Button, ButtonSkin> {
public:
    ButtonSkinType skinType = ButtonSkinType::none;

    void Describe(engine::Fields& fields) override;

private:
    std::shared_ptr<ButtonSkin> FindRecord(UIConfig& skin) const override;
};

class SkinableCheckbox : public Skinable<Checkbox, CheckboxSkin> {
public:
    CheckboxSkinType skinType = CheckboxSkinType::none;

    void Describe(engine::Fields& fields) override;

private:
    std::shared_ptr<CheckboxSkin> FindRecord(UIConfig& skin) const override;
};

class SkinableImage : public Skinable<Image, ImageSkin> {
public:
    ImageSkinType imageSkinType = ImageSkinType::None;

    void Describe(engine::Fields& fields) override;

private:
    std::shared_ptr<ImageSkin> FindRecord(UIConfig& skin) const override;
};

class SkinablePanel : public Skinable<Panel, PanelSkin> {
public:
    PanelSkinType skinType = PanelSkinType::None;

    void Describe(engine::Fields& fields) override;

private:
    std::shared_ptr<PanelSkin> FindRecord(UIConfig& skin) const override;
};

class SkinableText : public Skinable<Text, TextSkin> {
public:
    TextSkinType skinType = TextSkinType::none;

    void Describe(engine::Fields& fields) override;

private:
    std::shared_ptr<TextSkin> FindRecord(UIConfig& skin) const override;
};

/// Keeps the game skin that it took first.
class SkinableScrollbar : public Skinable<Scrollbar, ScrollbarSkin> {
public:
    ScrollbarSkinType skinType = ScrollbarSkinType::none;

    void Describe(engine::Fields& fields) override;
    using Skinable::UISkin;
    void UISkin() override {}

private:
    std::shared_ptr<ScrollbarSkin> FindRecord(UIConfig& skin) const override;
};

/// Keeps the game skin that it took first.
class SkinableSlider : public Skinable<Slider, SliderSkin> {
public:
    SliderSkinType skinType = SliderSkinType::none;

    void Describe(engine::Fields& fields) override;
    using Skinable::UISkin;
    void UISkin() override {}
    void UIGameSkin() override;

private:
    std::shared_ptr<SliderSkin> FindRecord(UIConfig& skin) const override;
};

extern template class Skinable<Button, ButtonSkin>;
extern template class Skinable<Checkbox, CheckboxSkin>;
extern template class Skinable<Image, ImageSkin>;
extern template class Skinable<Panel, PanelSkin>;
extern template class Skinable<Text, TextSkin>;
extern template class Skinable<Scrollbar, ScrollbarSkin>;
extern template class Skinable<Slider, SliderSkin>;

}  // namespace Root
