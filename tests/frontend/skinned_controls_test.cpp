/*
 * Opens the options of a running game and holds the settings popup's switches and volume sliders
 * against the game's state. Both tests tap or drag as a player would, then compare the views of
 * one setting: the widget's own value, the pictures that draw it, and what the profile or the
 * audio manager holds. The switches are looked at in the free-to-play edition, the volumes in the
 * premium one. Each test starts its own MapVisit and has to open the options before it reads the
 * popup's widgets.
 */
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "frontend/settings/settings_popup.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "ui/audio/audio_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"
#include "ui/widgets/ui_config.h"
#include "ui/widgets/widgets.h"

namespace {

// The cast to a reference throws std::bad_cast when the toggle is of another type, so a switch
// built from the wrong widget fails the test here instead of yielding a null to follow.
const Root::Checkbox& CheckboxOf(const Handle<engine::Toggle>& toggle) {
    return dynamic_cast<const Root::Checkbox&>(*toggle);
}

void OpenOptions(MapVisit& game) {
    game.TapAndSettle("Menu");
    game.TapAndSettle("ToOptions");
}

TEST(SkinnedControls, EverySwitchReadsOnOrOffByTheSameBoxWithAPictureOfWhatItIsAbout) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    OpenOptions(game);
    const SettingsPopup& settings = *M::UI()->settingsPopup;
    const std::pair<Handle<engine::Toggle>, std::string> switches[] = {{settings.musicToggle, "icon_music"},
                                                                       {settings.soundToggle, "icon_sound"},
                                                                       {settings.notificationsToggle, "icon_bell"},
                                                                       {settings.hintToggleF2P, "icon_hint"},
                                                                       {settings.showTutorialsToggle, "icon_question"}};
    for (const auto& [toggle, icon] : switches) {
        const Root::Checkbox& checkbox = CheckboxOf(toggle);
        EXPECT_EQ(checkbox.background->sprite->Name(), "checkbox") << icon;
        EXPECT_EQ(checkbox.checkmark->sprite->Name(), "tick") << icon;
        // Compared with IsOn() rather than with a fixed state, since the switches do not all start
        // alike: the tutorials' is on, the sound's is off.
        EXPECT_EQ(checkbox.checkmark->GetObject()->IsActive(), toggle->IsOn()) << icon;
        // The box and the mark are the game skin's for the settings, not each switch's own.
        const auto type = dynamic_cast<const Root::SkinableCheckbox&>(*toggle).skinType;
        // The skin is looked up by the type that the switch itself carries, and is checked before
        // its sprites are read.
        const auto skin = M::UI()->gameSkin()->GetCheckboxSkin(type);
        ASSERT_TRUE(skin) << icon << " has no skin of the settings";
        EXPECT_EQ(skin->background.sprite, checkbox.background->sprite) << icon;
        EXPECT_EQ(skin->checkmark.sprite, checkbox.checkmark->sprite) << icon;
        const auto picture = toggle->GetObject()->FindDescendant("Icon");
        ASSERT_TRUE(picture) << icon;
        EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite->Name(), icon);
        // The label starts clear of the box and the picture.
        const auto label = toggle->GetComponentInChildren<engine::Text>();
        EXPECT_GE(label->GetComponent<engine::RectTransform>()->ScreenBounds().min.x,
                  picture->GetComponent<engine::RectTransform>()->ScreenBounds().max.x);
        EXPECT_FALSE(label->Overflows()) << label->GetText();
    }
    EXPECT_TRUE(settings.showTutorialsToggle->IsOn()) << "tutorials are shown, and the box says so";

    // The switch is worded as a denial: on means that the music is off. So after the yes the
    // profile's flag is false while the tick shows, and the sound's switch has to stay as it was.
    game.TapAndSettle("MuteMusic");
    game.Answer(true);
    ASSERT_FALSE(M::PP()->GetCurrentPlayMusic());
    EXPECT_TRUE(CheckboxOf(settings.musicToggle).checkmark->GetObject()->IsActive()) << "\"No music\" is ticked";
    EXPECT_FALSE(CheckboxOf(settings.soundToggle).checkmark->GetObject()->IsActive());

    // The question names what the switch does: "Hide hints" turns the hints off.
    ASSERT_TRUE(M::PP()->GetCurrentShowHints());
    game.TapAndSettle("HideHints");
    // Read before the question is answered, while the popup still asks it.
    EXPECT_EQ(M::UI()->confirmationPopup->descriptionText->GetText(), M::LANG()->Item("ui_turn_off_hints"));
    game.Answer(true);
    EXPECT_FALSE(M::PP()->GetCurrentShowHints());
    EXPECT_TRUE(CheckboxOf(settings.hintToggleF2P).checkmark->GetObject()->IsActive()) << "\"Hide hints\" is ticked";
}

TEST(SkinnedControls, AVolumeIsARampThatFillsUpToWhereItsKnobIsDragged) {
    MapVisit game(Edition::Premium, "1_3");
    OpenOptions(game);
    const SettingsPopup& settings = *M::UI()->settingsPopup;
    for (const Handle<engine::Slider>& volume : {settings.musicSlider, settings.soundSlider}) {
        const auto& slider = dynamic_cast<const Root::Slider&>(*volume);
        EXPECT_EQ(slider.background->sprite->Name(), "volume_track");
        EXPECT_EQ(slider.fill->sprite->Name(), "volume_fill");
    }

    const auto& music = dynamic_cast<const Root::Slider&>(*settings.musicSlider);
    // A function and not a stored point: the handle moves with each drag, so the next drag has to
    // start from where it then stands.
    const auto knob = [&] { return Harness::ScreenPointOf(music.handle->GetObject()); };
    // The pull goes far to the left, and the value has to stop at exactly 0.
    game.Drag(knob(), knob() - Vec2(2000, 0));
    game.RunSeconds(0.5f);
    EXPECT_EQ(music.Value(), 0);
    EXPECT_EQ(M::AM()->MusicVolume(), 0);
    EXPECT_EQ(music.fill->fillAmount, 0);

    game.Drag(knob(), knob() + Vec2(120, 0));
    game.RunSeconds(0.5f);
    // Well between the ends, so that the equalities below compare a partial value. At 0 or 1 a
    // fill that knew only empty and full would pass them too.
    ASSERT_GT(music.Value(), 0.1f);
    ASSERT_LT(music.Value(), 0.9f);
    EXPECT_FLOAT_EQ(M::AM()->MusicVolume(), music.Value());
    // The ramp is cut off at the value rather than squeezed into it, so it keeps its slope.
    EXPECT_EQ(music.fill->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_EQ(music.fill->fillOrigin, 0) << "from the quiet end";
    EXPECT_FLOAT_EQ(music.fill->fillAmount, music.Value());
    const Handle<engine::RectTransform> fill = engine::RectTransform::Of(music.fill->GetObject());
    // The fill's rectangle keeps its parent's width at any value: at 0.4 it is still full width,
    // and fillAmount alone shows the first 0.4 of it.
    EXPECT_FLOAT_EQ(fill->Size().x, engine::RectTransform::Of(fill->GetObject()->Parent())->Size().x);
}

}  // namespace
