/*
 * Turns skin names and difficulties into skin types and fetches the matching sprites and colours
 * from the skinable manager. Text goes through one of the Get...SkinType parsers, which fall back
 * to the none member, while difficulty sprites are found by arithmetic on ImageSkinType. The skin
 * getters tolerate a missing skinable manager; the setters and lookups need it to be set.
 */
#include "core/c.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_manager.h"
#include "ui/widgets/ui_config.h"

using Root::ImageSkinType;

namespace {

/// The first member, "none", for anything but an exact name.
template <class Type>
Type MemberNamed(const std::string& name) {
    // Numeric text is refused before ParseEnum is asked, so "12" gives none and not the member
    // with that value. Type needs a member spelled "none" in lower case.
    return engine::ParseInt(name) ? Type::none : engine::ParseEnum<Type>(name).value_or(Type::none);
}

}  // namespace

Handle<UIConfig> UIManager::gameSkin() const { return _skinableManager ? _skinableManager->gameSkin : nullptr; }

void UIManager::SetGameSkin(UIConfig* skin) { _skinableManager->gameSkin = skin; }

Handle<UILocationConfig> UIManager::locationSkin() const {
    return _skinableManager ? _skinableManager->locationSkin : nullptr;
}

void UIManager::SetLocationSkin(UILocationConfig* skin) { _skinableManager->locationSkin = skin; }

// The three parts are joined without a separator, so "Hud", "Star" and "Easy" select HudStarEasy.
// A combination that names no member is looked up as None.
UIManager::Sprite UIManager::GetButtonSprites(const std::string& buttonType, const std::string& buttonElement,
                                              const std::string& buttonState, bool& changeSprite) const {
    return _skinableManager->GetImage(GetImageSkinType(buttonType + buttonElement + buttonState), changeSprite);
}

Color UIManager::GetButtonColors(const std::string& buttonType, const std::string& buttonElement,
                                 const std::string& buttonState, bool& changeColor) const {
    return _skinableManager->GetColor(GetImageSkinType(buttonType + buttonElement + buttonState), changeColor);
}

ImageSkinType UIManager::GetImageSkinType(const std::string& skinName) {
    return engine::ParseEnum<ImageSkinType>(skinName, true).value_or(ImageSkinType::None);
}

Root::TextSkinType UIManager::GetTextSkinType(const std::string& skinName) {
    return MemberNamed<Root::TextSkinType>(skinName);
}

Root::ButtonSkinType UIManager::GetButtonSkinType(const std::string& skinName) {
    return MemberNamed<Root::ButtonSkinType>(skinName);
}

UIManager::Sprite UIManager::GetDifficultyStarSprite(int difficulty, bool hud) const {
    return DifficultySprite(hud ? ImageSkinType::HudStarEasy : ImageSkinType::PopupStarEasy, difficulty);
}

UIManager::Sprite UIManager::GetDifficultyCritterSprite(int difficulty, bool hud) const {
    return DifficultySprite(hud ? ImageSkinType::HudCritterEasy : ImageSkinType::PopupCritterEasy, difficulty);
}

// Diamonds use the Crown entries, as HudDiamond and PopupDiamond have no variants by difficulty.
UIManager::Sprite UIManager::GetDifficultyDiamondSprite(int difficulty, bool hud) const {
    return DifficultySprite(hud ? ImageSkinType::HudCrownEasy : ImageSkinType::PopupCrownEasy, difficulty);
}

UIManager::Sprite UIManager::DifficultySprite(ImageSkinType easy, int difficulty) const {
    // Replaced before the range check, so in free-to-play mode even an out-of-range difficulty
    // gets the medium sprite.
    if (C::IF_ENABLE_FREE_TO_PLAY) difficulty = C::MEDIUM_DIFFICULTY;
    if (difficulty < C::EASY_DIFFICULTY || difficulty > C::HARD_DIFFICULTY) return nullptr;
    // Relies on Easy, Normal and Hard being consecutive: HudStarEasy is 109, so a difficulty of 1
    // gives 110, HudStarNormal.
    return SkinImage(static_cast<ImageSkinType>(static_cast<int>(easy) + difficulty));
}

UIManager::Sprites UIManager::payoutSpritesFlying() const { return M::CFG()->UIConfig->PayoutSpritesFlying(); }

UIManager::Sprite UIManager::SkinImage(ImageSkinType type) const { return _skinableManager->GetImage(type); }

UIManager::Sprites UIManager::SkinFrames(Root::AnimationSkinType type) const {
    return _skinableManager->GetAnimationFrames(type);
}
