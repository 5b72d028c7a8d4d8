/*
 * Defines the data that passes from template widgets to skinned ones. ImageSkin and TextSkin are
 * the building blocks, and the records for whole widgets are put together from them, one ImageSkin
 * for each picture. The values carry no behaviour beyond loading, apart from ImageSkin, which can
 * also apply itself.
 */
#pragma once

#include "engine/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

// The skin records. A skin holds one of them for each skin type, shared by all widgets of that type; a part whose
// change flag is off leaves the widget as it is. The loaders copy the look of a template widget and skip what it lacks.
namespace Root {

// Names are enough here, as the loaders take pointers and references; their bodies need the full
// widget types.
class Button;
class Checkbox;
class Panel;
class Scrollbar;
class Slider;

// A fresh record has both flags off, so applying it changes nothing.
struct ImageSkin {
    bool changeSprite = false;
    Asset<engine::Sprite> sprite;
    engine::ImageType type = engine::ImageType::Simple;
    bool changeColor = false;
    Color color;

    void LoadFromTemplate(const engine::Image* image);
    void LoadColorFromTemplate(const engine::Image* image);
    void LoadSpriteFromTemplate(const engine::Image* image);
    /// Null changes nothing.
    void SetSprite(Asset<engine::Sprite> newSprite);
    void ApplyTo(engine::Image* image) const;
};

struct TextSkin {
    // Has no flag of its own, unlike the colour, size, style and outline below.
    Asset<engine::Font> textFont;
    bool changeColor = false;
    Color textColor;
    bool changeSize = false;
    int textSize = 0;
    bool changeStyle = false;
    engine::FontStyle style = engine::FontStyle::Normal;
    bool changeOutline = false;
    Vec2 outlineDistance{0, 0};
    Color outlineColor = Color::Clear();

    void LoadFromTemplate(const engine::Text* text);
};

struct ButtonSkin {
    using ButtonImageSettings = ImageSkin;

    ButtonImageSettings backgroundImageSettings;
    // Starts with clear colours and zeros until LoadColorsFromTemplate runs. The block has no
    // change flag, so the record itself does not tell whether it was loaded.
    engine::ColorBlock backgroundColorBlock{
        Color::Clear(), Color::Clear(), Color::Clear(), Color::Clear(), Color::Clear(), 0, 0};
    ButtonImageSettings selectionFrameSettings, frameSettings, shineSettings, shadowSettings, highlightSettings;
    TextSkin buttonText;

    void LoadColorsFromTemplate(const Button* button);
    void LoadSpritesFromTemplate(const Button* button);

private:
    // `load` is one of ImageSkin's single-part loaders, for colour or for sprite.
    void LoadImages(const Button& button, void (ImageSkin::*load)(const engine::Image*));
};

struct PanelSkin {
    using PanelImageSettings = ImageSkin;

    PanelImageSettings backgroundImageSettings, frameSettings;
    // Neither loader below fills it, so its flags stay off until other code sets them.
    TextSkin buttonText;

    void LoadColorsFromTemplate(const Panel* panel);
    void LoadSpritesFromTemplate(const Panel* panel);
};

struct CheckboxSkin {
    ImageSkin background, frame, checkmark;

    void LoadFromTemplate(const Checkbox* checkbox);
};

struct SliderSkin {
    enum class SliderType { radial, linear };

    // Turned on by LoadParamsFromTemplate, and also by SkinableSlider when it takes the game skin.
    bool changeSliderType = false;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    int fillOrigin = 0;
    bool clockwise = false;
    // Not touched by the loaders: loading a template keeps the value set before.
    bool overrideFillDirection = false;
    engine::SliderDirection sliderDirection = engine::SliderDirection::LeftToRight;
    ImageSkin background, foreground, handle, fill;

    void LoadFromTemplate(const Slider* slider);
    void LoadImagesFromTemplate(const Slider* slider);
    void LoadParamsFromTemplate(const Slider* slider);
};

// Holds no fill and no flag for the direction, unlike SliderSkin.
struct ScrollbarSkin {
    engine::SliderDirection sliderDirection = engine::SliderDirection::LeftToRight;
    ImageSkin background, handle;

    void LoadFromTemplate(const Scrollbar* scrollbar);
    void LoadImagesFromTemplate(const Scrollbar* scrollbar);
    void LoadParamsFromTemplate(const Scrollbar* scrollbar);
};

}  // namespace Root
