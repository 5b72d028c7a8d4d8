/*
 * Resolves a skin type to a sprite, a colour or a list of frames. Each query walks the list from
 * Skins() and stops at the first record that supplies the part asked for; when none does, the
 * answer comes from this component's own fields, through BuiltInImage for pictures and colours and
 * through a switch for frames. Sprite and colour are looked up separately, so one type may take
 * its sprite from the location skin and its colour from the game skin. Nothing is cached: a
 * changed skin counts from the next call on.
 */
#include "ui/widgets/skinable_manager.h"

#include "ui/widgets/skinable_widgets.h"
#include "ui/widgets/ui_config.h"

using Root::AnimationSkinType;
using Root::ImageSkinType;

// `gameSkin` and `locationSkin` are not listed, so only the built-in set passes through these
// fields.
void SkinableManager::Describe(engine::Fields& fields) {
    fields("dotSprites", dotSprites);
    fields("paymentSprites", paymentSprites);
    fields("stockerCounterSprites", stockerCounterSprites);
    fields("objectiveProgressFrames", objectiveProgressFrames);
    fields("exclamationMark", exclamationMark);
    fields("starOffSprite", starOffSprite);
    fields("transparentSprite", transparentSprite);
    fields("starSilverSprite", starSilverSprite);
    fields("starGoldSprite", starGoldSprite);
    fields("starRainbowSprite", starRainbowSprite);
    fields("hudStarSilverSprite", hudStarSilverSprite);
    fields("hudStarGoldSprite", hudStarGoldSprite);
    fields("hudStarRainbowSprite", hudStarRainbowSprite);
    fields("critterHudEasySprite", critterHudEasySprite);
    fields("critterHudNormalSprite", critterHudNormalSprite);
    fields("critterHudHardSprite", critterHudHardSprite);
    fields("critterPopupEasySprite", critterPopupEasySprite);
    fields("critterPopupNormalSprite", critterPopupNormalSprite);
    fields("critterPopupHardSprite", critterPopupHardSprite);
    fields("diamondHudEasySprite", diamondHudEasySprite);
    fields("diamondHudNormalSprite", diamondHudNormalSprite);
    fields("diamondHudHardSprite", diamondHudHardSprite);
    fields("diamondPopupEasySprite", diamondPopupEasySprite);
    fields("diamondPopupNormalSprite", diamondPopupNormalSprite);
    fields("diamondPopupHardSprite", diamondPopupHardSprite);
    fields("exclamationMarkColor", exclamationMarkColor);
    fields("starOffColor", starOffColor);
    fields("starSilverColor", starSilverColor);
    fields("starGoldColor", starGoldColor);
    fields("starRainbowColor", starRainbowColor);
}

SkinableManager::Sprite SkinableManager::GetImage(ImageSkinType type) const {
    bool changeSprite = false;
    return GetImage(type, changeSprite);
}

// A record with `changeSprite` off is passed over like a missing one, and the search goes on to
// the next skin.
SkinableManager::Sprite SkinableManager::GetImage(ImageSkinType type, bool& changeSprite) const {
    Sprite found = BuiltInImage(type).sprite;
    changeSprite = false;
    for (UIConfig* skin : Skins()) {
        const auto record = skin->GetImageSkin(type);
        if (!record || !record->changeSprite) continue;
        // A record with the flag on but no sprite still ends the search: the result is then null
        // with `changeSprite` true, not the built-in sprite.
        found = record->sprite;
        changeSprite = true;
        break;
    }
    // The found asset is also held by the skin's record or by this component, so a change made to
    // it directly would reach its other users; hence the copy.
    return found ? std::make_shared<engine::Sprite>(*found) : nullptr;
}

Color SkinableManager::GetColor(ImageSkinType type) const {
    bool changeColor = false;
    return GetColor(type, changeColor);
}

Color SkinableManager::GetColor(ImageSkinType type, bool& changeColor) const {
    // With no skin set the loop never runs, so the flag stays true and goes with the built-in
    // colour.
    changeColor = true;
    for (UIConfig* skin : Skins()) {
        const auto record = skin->GetImageSkin(type);
        // Overwritten for each skin, so the last one decides. If the location record leaves the
        // colour alone and the game skin has no record, the flag goes false, then true. If the
        // game record leaves it alone too, the flag ends false, and the built-in colour is
        // returned all the same.
        changeColor = !record || record->changeColor;
        if (record && record->changeColor) return record->color;
    }
    return BuiltInImage(type).color;
}

SkinableManager::Sprites SkinableManager::GetAnimationFrames(AnimationSkinType type) const {
    for (UIConfig* skin : Skins()) {
        // A record with an empty list counts as found, so it hides the frames of the next skin and
        // the built-in ones.
        if (const auto frames = skin->GetAnimationSkin(type)) return *frames;
    }
    switch (type) {
        case AnimationSkinType::dot: return dotSprites;
        case AnimationSkinType::cash: return paymentSprites;
        case AnimationSkinType::objectivesProgressFrames: return objectiveProgressFrames;
        case AnimationSkinType::stockerCounterStates: return stockerCounterSprites;
        default: return {};
    }
}

void SkinableManager::AddSkinableObjectToControll(ISkinableObject* skinableObject) {
    _skinableObjects.push_back(skinableObject);
}

// The Hud and Popup types of one star differ in sprite but share a colour, so a change to
// `starGoldColor` shows in both.
SkinableManager::BuiltIn SkinableManager::BuiltInImage(ImageSkinType type) const {
    switch (type) {
        case ImageSkinType::IconExclamationMark: return {exclamationMark, exclamationMarkColor};
        case ImageSkinType::MiscSlotBackground: return {starOffSprite, starOffColor};
        case ImageSkinType::PopupStarEasy: return {starSilverSprite, starSilverColor};
        case ImageSkinType::HudStarEasy: return {hudStarSilverSprite, starSilverColor};
        case ImageSkinType::PopupStarNormal: return {starGoldSprite, starGoldColor};
        case ImageSkinType::HudStarNormal: return {hudStarGoldSprite, starGoldColor};
        case ImageSkinType::PopupStarHard: return {starRainbowSprite, starRainbowColor};
        case ImageSkinType::HudStarHard: return {hudStarRainbowSprite, starRainbowColor};
        // From here on no colour is given, so the white default of BuiltIn applies.
        case ImageSkinType::PopupCritterEasy: return {critterPopupEasySprite};
        case ImageSkinType::PopupCritterNormal: return {critterPopupNormalSprite};
        case ImageSkinType::PopupCritterHard: return {critterPopupHardSprite};
        case ImageSkinType::HudCritterEasy: return {critterHudEasySprite};
        case ImageSkinType::HudCritterNormal: return {critterHudNormalSprite};
        case ImageSkinType::HudCritterHard: return {critterHudHardSprite};
        // The Crown types are served by the diamond sprites.
        case ImageSkinType::PopupCrownEasy: return {diamondPopupEasySprite};
        case ImageSkinType::PopupCrownNormal: return {diamondPopupNormalSprite};
        case ImageSkinType::PopupCrownHard: return {diamondPopupHardSprite};
        case ImageSkinType::HudCrownEasy: return {diamondHudEasySprite};
        case ImageSkinType::HudCrownNormal: return {diamondHudNormalSprite};
        case ImageSkinType::HudCrownHard: return {diamondHudHardSprite};
        // A null sprite and white; GetImage passes the null on instead of copying it.
        default: return {};
    }
}

std::vector<UIConfig*> SkinableManager::Skins() const {
    std::vector<UIConfig*> skins{locationSkin, gameSkin};
    // Callers dereference the entries unchecked, so unset skins must be dropped here.
    std::erase(skins, nullptr);
    return skins;
}
