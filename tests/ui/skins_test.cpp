/*
 * Checks which skin a button or picture ends up with, and how skin types, upgrade icons and
 * preview names are looked up. A skin can come from the location, the game or a built-in set. A
 * location's skin is set on M::UI() and reaches existing widgets when the next content is shown,
 * so the tests call GoTo before looking.
 */
#include "interface_test.h"
#include "ui/widgets/skin_templates.h"
#include "ui/widgets/skinable_manager.h"
#include "ui/widgets/skinable_widgets.h"
#include "ui/widgets/ui_config.h"

using Root::ButtonSkinType;
using Root::ImageSkinType;

using Skins = InterfaceTest;

TEST_F(Skins, AButtonTakesTheGameSkinAndALocationsAtTheNextContent) {
    const auto button =
        Add(R"({"template": "ui/button", "with": {"color": "grey", "skin": "cancel"}})")->GetComponent<Root::Button>();
    // The "cancel" skin decides the sprite here, not the grey asked for beside it.
    EXPECT_EQ(button->background->sprite->Name(), "button_red");

    const auto location = M::UI()->GetObject()->AddComponent<UILocationConfig>();
    // The location's record is told to change the sprite but is given none, so the button's
    // background is switched off instead of keeping the red one.
    location->GetButtonSkin(ButtonSkinType::cancel, true)->backgroundImageSettings.changeSprite = true;
    M::UI()->SetLocationSkin(location);
    game.GoTo(ContentType::MainMenu);
    EXPECT_FALSE(button->background->GetObject()->IsActiveSelf());

    M::UI()->SetLocationSkin(nullptr);
    game.GoTo(ContentType::MainMenu);
    EXPECT_TRUE(button->background->GetObject()->IsActiveSelf());
}

TEST_F(Skins, ATemplateOfColoursLeavesSpritesAloneAndSelectionNeverTints) {
    // The template is set up with Init before the button is made, so the button finds it under the
    // "debug" skin. With changeSprite false it passes on its red but not its card sprite.
    Add(R"({"components": {"Root.Image": {"sprite": "ui/card", "color": "#ff0000"}, "Root.Button": {"background": "."},
                           "Root.ButtonSkinTemplate": {"buttonSkinTypes": ["debug"], "changeSprite": false}}})")
        ->GetComponent<Root::SkinTemplate>()
        ->Init();
    const auto button = Add(R"({"template": "ui/button", "with": {"skin": "debug"}})")->GetComponent<Root::Button>();
    button->Select();
    Settle();
    EXPECT_EQ(button->background->sprite->Name(), "button_teal");
    // Colour and tint are multiplied as they would be on the screen, so a tint added by Select
    // would show up even if the colour itself were untouched.
    EXPECT_EQ(button->background->color * button->background->Tint(), Color::FromBytes(255, 0, 0));
}

TEST_F(Skins, PicturesFallBackToTheBuiltInSet) {
    const Handle<SkinableManager> skins = M::UI()->SkinableManager();
    bool changed = false;
    skins->GetColor(ImageSkinType::PopupStarEasy, changed);
    EXPECT_TRUE(changed);

    // The game skin now has a record of its own without any settings. That is enough to hide the
    // built-in colour, so changed turns false, while the star is still found until the record gets
    // a sprite.
    const auto record = skins->gameSkin->GetImageSkin(ImageSkinType::PopupStarEasy, true);
    skins->GetColor(ImageSkinType::PopupStarEasy, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(M::UI()->GetDifficultyStarSprite(0)->Name(), "star_silver");
    record->SetSprite(engine::Resources::Load<engine::Sprite>("ui/gem"));
    EXPECT_EQ(M::UI()->GetButtonSprites("popup", "star", "easy", changed)->Name(), "gem");
    EXPECT_TRUE(changed);

    EXPECT_EQ(M::UI()->GetDifficultyCritterSprite(2, true)->Name(), "snail_rainbow");
    // Difficulty 5 has no star of its own, so null comes back; with free-to-play enabled the same
    // call gives the plain star.
    EXPECT_FALSE(M::UI()->GetDifficultyStarSprite(5));
    C::IF_ENABLE_FREE_TO_PLAY = true;
    EXPECT_EQ(M::UI()->GetDifficultyStarSprite(5)->Name(), "star");
}

// Two text names may stand for the same type. Button names must match in case, and a number
// written as text is not taken for a type; both failures give none.
TEST(SkinTypes, AreFoundByName) {
    EXPECT_EQ(UIManager::GetImageSkinType("iconcrosspromotionvqz3"), static_cast<ImageSkinType>(1740));
    EXPECT_EQ(UIManager::GetTextSkinType("levelButtonTextLocked"), UIManager::GetTextSkinType("currencyScore"));
    EXPECT_EQ(UIManager::GetButtonSkinType("cancel"), ButtonSkinType::cancel);
    EXPECT_EQ(UIManager::GetButtonSkinType("Cancel"), ButtonSkinType::none);
    EXPECT_EQ(UIManager::GetButtonSkinType("7"), ButtonSkinType::none);
}

// Level -1 asks for the basic icon and levels from 0 index iconsForLevels, so with one entry level
// 1 is past the end and gives null, as an unknown id does. A preview name gets ".png" added, but a
// missing one stays empty and is not a bare extension.
TEST_F(Skins, UpgradeIconsAndPreviewsThatAreMissingAreEmpty) {
    const auto config = Add(R"({"components": {"UILocationConfig": {
        "upgradeShopIcons": [{"uniqueId": "urn", "basicIcon": "ui/coin", "iconsForLevels": ["ui/gem"]}],
        "minigamePreviews": [{"levelID": "1_2", "imageName": "gears"}]}}})")
                            ->GetComponent<UIConfig>();
    EXPECT_EQ(config->GetIconForUpgrade("urn", -1)->Name(), "coin");
    EXPECT_EQ(config->GetIconForUpgrade("urn", 0)->Name(), "gem");
    EXPECT_FALSE(config->GetIconForUpgrade("urn", 1));
    EXPECT_FALSE(config->GetIconForUpgrade("oven", 0));
    EXPECT_EQ(config->GetMinigamePreviewName("1_2"), "gears.png");
    EXPECT_EQ(config->GetMinigamePreviewName("1_3"), "");
}
