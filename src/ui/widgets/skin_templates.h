#pragma once

#include "engine/engine.h"
#include "engine/render/font.h"

#include "core/c.h"
#include "ui/localisation/language_manager.h"
#include "ui/widgets/skin_types.h"

namespace Root {

/// Sits on a widget of the configuration scene and copies its look into the game skin, under the types it lists.
class SkinTemplate : public engine::Component {
public:
    /// Fills the records and deactivates the object.
    virtual void Init();
    /// Called when the language's fonts and sprites have loaded.
    virtual void Refresh() {}

private:
    /// Does nothing while there is no game skin.
    virtual void WriteRecords() {}
};

/// A template that can copy its sprites, its colours and its text's style separately.
class SelectiveSkinTemplate : public SkinTemplate {
public:
    bool changeSprite = true;
    bool changeColor = true;
    bool changeText = true;

    void Describe(engine::Fields& fields) override;

protected:
    template <class Record, class Widget>
    void Load(Record& record, const Widget* widget) const;
};

class ButtonSkinTemplate : public SelectiveSkinTemplate {
public:
    std::vector<ButtonSkinType> buttonSkinTypes;

    void Describe(engine::Fields& fields) override;
    void SetSkinImage(ButtonSkinType type);

private:
    void WriteRecords() override;
};

class PanelSkinTemplate : public SelectiveSkinTemplate {
public:
    std::vector<PanelSkinType> panelSkinTypes;

    void Describe(engine::Fields& fields) override;
    void SetSkinImage(PanelSkinType type);

private:
    void WriteRecords() override;
};

class CheckboxSkinTemplate : public SkinTemplate {
public:
    std::vector<CheckboxSkinType> checkboxSkinTypes;

    void Describe(engine::Fields& fields) override;

private:
    void WriteRecords() override;
};

class ImageSkinTemplate : public SkinTemplate {
public:
    std::vector<ImageSkinType> imageSkinTypes;
    bool changeSprite = true;
    bool changeColor = true;
    bool languageDependent = false;
    LanguageSpriteType languageSpriteType = LanguageSpriteType::Logo;

    void Describe(engine::Fields& fields) override;
    void Refresh() override { WriteRecords(); }
    void SetSkinImage(ImageSkinType type);

private:
    void WriteRecords() override;
};

class TextSkinTemplate : public SkinTemplate {
public:
    struct LanguageFontVariant {
        SupportedLanguages language = SupportedLanguages::en;
        int size = 0;
        engine::FontStyle style = engine::FontStyle::Normal;

        void Describe(engine::Fields& fields);
    };

    std::vector<TextSkinType> textSkinTypes;
    bool languageDependent = false;
    std::vector<LanguageFontVariant> languageVariants;

    void Describe(engine::Fields& fields) override;
    void Refresh() override { WriteRecords(); }
    void SetSkinText(TextSkinType type);

private:
    void WriteRecords() override;
};

class SliderSkinTemplate : public SkinTemplate {
public:
    std::vector<SliderSkinType> sliderSkinTypes;
    bool changeSliderType = false;

    void Describe(engine::Fields& fields) override;

private:
    void WriteRecords() override;
};

class ScrollbarSkinTemplate : public SkinTemplate {
public:
    std::vector<ScrollbarSkinType> scrollbarSkinTypes;

    void Describe(engine::Fields& fields) override;

private:
    void WriteRecords() override;
};

/// Its children's images are the frames.
class AnimationSkinTemplate : public SkinTemplate {
public:
    std::vector<AnimationSkinType> animationSkinTypes;

    void Describe(engine::Fields& fields) override;
    void SetSkinImages(AnimationSkinType type);

private:
    void WriteRecords() override;
};

}  // namespace Root
