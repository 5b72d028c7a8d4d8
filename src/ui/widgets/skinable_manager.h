#pragma once

#include "engine/engine.h"

#include "ui/widgets/skin_types.h"

namespace engine {
class Sprite;
}

class ISkinableObject;
class UIConfig;
class UILocationConfig;

/// Answers for pictures and colours: from the location skin, else the game skin, else its own small built-in set.
class SkinableManager : public engine::Component {
public:
    using Sprite = Asset<engine::Sprite>;
    using Sprites = std::vector<Sprite>;

    Handle<UIConfig> gameSkin;
    Handle<UILocationConfig> locationSkin;

    // The built-in set
    Sprites dotSprites, paymentSprites, stockerCounterSprites, objectiveProgressFrames;
    Sprite exclamationMark, starOffSprite, transparentSprite;
    Sprite starSilverSprite, starGoldSprite, starRainbowSprite;
    Sprite hudStarSilverSprite, hudStarGoldSprite, hudStarRainbowSprite;
    Sprite critterHudEasySprite, critterHudNormalSprite, critterHudHardSprite;
    Sprite critterPopupEasySprite, critterPopupNormalSprite, critterPopupHardSprite;
    Sprite diamondHudEasySprite, diamondHudNormalSprite, diamondHudHardSprite;
    Sprite diamondPopupEasySprite, diamondPopupNormalSprite, diamondPopupHardSprite;
    Color exclamationMarkColor, starOffColor, starSilverColor, starGoldColor, starRainbowColor;

    void Describe(engine::Fields& fields) override;

    /// A copy that the caller may change, or null.
    Sprite GetImage(Root::ImageSkinType type) const;
    /// `changeSprite` tells whether a skin supplied it.
    Sprite GetImage(Root::ImageSkinType type, bool& changeSprite) const;
    Color GetColor(Root::ImageSkinType type) const;
    /// `changeColor` is false only when the last skin asked has a record that leaves the colour alone.
    Color GetColor(Root::ImageSkinType type, bool& changeColor) const;
    /// Empty when there are none.
    Sprites GetAnimationFrames(Root::AnimationSkinType type) const;

    void AddSkinableObjectToControll(ISkinableObject* skinableObject);

private:
    struct BuiltIn {
        Sprite sprite;
        Color color = Color::White();
    };

    BuiltIn BuiltInImage(Root::ImageSkinType type) const;
    /// Those that are set, in the order they are asked.
    std::vector<UIConfig*> Skins() const;

    std::vector<Handle<ISkinableObject>> _skinableObjects;
};
