/*
 * Plays music and sounds through the running game and measures the tones in the mixer's output.
 * Test configurations replace the sound and theme files before the game boots, then each test
 * drives the audio manager, the theme manager or a game event and calls Listen. Heard turns the
 * last recording into a share of the default volume, so the tests compare loudness with 1 for full
 * and 0 for absent. Time adds up from one Listen to the next, which makes the order and length of
 * the waits part of each test.
 */
#include "engine/platform/key_value_store.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "support/game/main_menu_test.h"
#include "support/listening.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/theme_config.h"
#include "ui/audio/theme_manager.h"

namespace {

// Tolerance for volumes, and also for the clip lengths in seconds that PlaySound returns.
constexpr float kNear = 0.04f;
constexpr float kDefaultVolume = 0.5f;

// Has to be in place before the boot, hence beforeBoot. The marker star2Reached is listed twice on
// purpose, to show that the first entry is the one that plays. The default theme has no music, so
// tests start in silence.
void UseTestSounds() {
    engine::Files::Override("templates/config/sounds.json", R"({"components": {"SoundConfig": {"gameConfig": [
        {"marker": "star2Reached", "clip": ["test/beep"]}, {"marker": "star2Reached", "clip": ["test/long"]}]}}})");
    engine::Files::Override("templates/config/themes.json",
                            R"({"components": {"ThemeConfig": {"defaultTheme": "./Silence",
        "gameplayThemes": [{"levelOrLocationID": "9", "theme": "./Location"}, {"levelOrLocationID": "9_1", "theme": "./Level"}]}},
        "children": [{"name": "Silence", "components": {"Theme": {}}},
                     {"name": "Location", "components": {"Theme": {"musicList": ["test/low"]}}},
                     {"name": "Level", "components": {"Theme": {}}}]})");
}

}  // namespace

/// Listens to what the mixer really puts out. The clips "low" and "high" last 4 s.
class Sound : public MainMenuTest {
protected:
    Sound() : MainMenuTest({.beforeBoot = UseTestSounds}) { engine::Service<engine::Mixer>().StartRecording(); }

    // A negative fade leaves the length to the audio manager; the tests below see 2 s for a first
    // fade-in and 3 s for a cross-fade.
    static void PlayMusic(const std::vector<std::string>& names, float fade = -1) {
        MusicList list;
        for (const auto& name : names) list.push_back(engine::Resources::Load<engine::AudioClip>("test/" + name));
        M::AM()->SetMusicList(list, fade);
    }
    /// Runs that long, and keeps the last tenth of a second.
    void Listen(float seconds) {
        game.RunSeconds(seconds - 0.1f);
        // Throws away what was recorded so far, so that the next call returns just the final 0.1
        // s.
        engine::Service<engine::Mixer>().TakeRecording();
        game.RunSeconds(0.1f);
        heard = engine::Service<engine::Mixer>().TakeRecording();
    }
    /// As a share of the default volume.
    float Heard(float tone) const { return ToneVolume(heard, tone) / kDefaultVolume; }

    std::vector<float> heard;
};

TEST_F(Sound, MusicFadesInCrossFadesAndFadesOutWhileTheGameIsPaused) {
    M::MM()->TimeScaleGameplayPause(true);
    PlayMusic({"long"});
    Listen(1);
    EXPECT_NEAR(Heard(kLongTone), 0.5f, kNear);

    // This change has to wait for the first fade, and the later one replaces it.
    PlayMusic({"low"});
    // The fade-in ends 2 s after the start, and the cross-fade to "high" takes 3 s from there. One
    // second into it the shares are 2/3 and 1/3, and "low" is never heard.
    PlayMusic({"high"});
    Listen(1);
    EXPECT_NEAR(Heard(kLongTone), 1, kNear);
    Listen(1);
    EXPECT_NEAR(Heard(kLongTone), 2.f / 3, kNear);
    EXPECT_NEAR(Heard(kHighTone), 1.f / 3, kNear);
    EXPECT_NEAR(Heard(kLowTone), 0, kNear);
    // Together with the second before, 3.2 s have passed, just over the 3 s of the cross-fade.
    Listen(2.2f);
    EXPECT_NEAR(Heard(kLongTone), 0, kNear);
    EXPECT_NEAR(Heard(kHighTone), 1, kNear);

    PlayMusic({}, 0.5f);
    Listen(0.7f);
    EXPECT_THAT(heard, testing::Each(0.f));
}

TEST_F(Sound, ListGoesRoundDropsMissingClipsAndLetsASharedClipFinish) {
    PlayMusic({"low", "absent", "high"});
    // Each pass takes 3 + 1 = 4 s, the length of a clip, so every measurement falls at the same
    // point of the next clip. The absent clip must leave no gap, or the tones would drift out of
    // step.
    for (const float tone : {kLowTone, kHighTone, kLowTone}) {
        Listen(3);
        EXPECT_NEAR(Heard(tone), 1, kNear) << tone;
        game.RunSeconds(1);
    }

    // 13 s after the start "high" is playing, and it is also in the new list. It plays on to its
    // end at 16 s, so it is still heard at 15 s, and "long", its successor in the new list, at 17
    // s.
    game.RunSeconds(1);
    PlayMusic({"low", "high", "long"});
    Listen(2);
    EXPECT_NEAR(Heard(kHighTone), 1, kNear);
    Listen(2);
    EXPECT_NEAR(Heard(kLongTone), 1, kNear);

    // A list whose clips are all missing acts like an empty one and fades the music out.
    PlayMusic({"absent"}, 0.5f);
    Listen(1);
    EXPECT_THAT(heard, testing::Each(0.f));
}

TEST_F(Sound, MusicSwitchedOffKeepsItsListForWhenItIsSwitchedOn) {
    M::AM()->ToggleMusic(false);
    PlayMusic({"low"});
    Listen(6);
    EXPECT_THAT(heard, testing::Each(0.f));
    M::AM()->ToggleMusic(true);
    // Full volume after 1 s, where a fresh fade-in would have reached half.
    Listen(1);
    EXPECT_NEAR(Heard(kLowTone), 1, kNear);
}

TEST_F(Sound, MutingIsNotStoredAndTheChosenVolumeComesBack) {
    M::TM()->SetTheme("Location");
    M::AM()->SetMusicVolume(0.25f);
    // Lets the 2 s fade-in finish, so that the later volume depends on the setting alone.
    game.RunSeconds(2.2f);
    M::AM()->SetMusicMuted(true);
    Listen(0.3f);
    EXPECT_THAT(heard, testing::Each(0.f));
    M::AM()->SetMusicMuted(false);
    Listen(0.3f);
    // 0.25 is half of the default 0.5.
    EXPECT_NEAR(Heard(kLowTone), 0.5f, kNear);

    // The game is restarted while muted: the volume read back must be the chosen 0.25, not 0.
    M::AM()->SetMusicMuted(true);
    game.Restart();
    OpenMainMenu();
    EXPECT_EQ(M::AM()->MusicVolume(), 0.25f);
}

TEST_F(Sound, EventsPlayTheirMarkersAndNearerConfigurationsWin) {
    M::EM()->OnStarReached(2);
    Listen(0.3f);
    EXPECT_NEAR(Heard(kBeepTone), 1, kNear);
    EXPECT_NEAR(Heard(kLongTone), 0, kNear);
    // PlaySound returns the length of the clip it started, and 0 for a marker without a clip.
    EXPECT_EQ(M::AM()->PlaySound(GameSoundMarker::combo), 0);

    LoadObjects(R"(
        {"name": "Room", "components": {"LocationSoundConfig": {"gameConfig": [{"marker": "star2Reached", "clip": ["test/low"]}]}}},
        {"name": "Bell", "components": {"ObjectSoundConfig": {"gameConfig": [{"marker": "star2Reached", "clip": ["test/long"]}]}}})");
    // The object's own configuration comes first, then that of the location, then the global one.
    // The lengths tell them apart: 9 s for "long", 4 s for "low" and 0.5 s for "beep".
    EXPECT_NEAR(M::AM()->PlaySound(GameSoundMarker::star2Reached, Placed("Bell")), 9, kNear);
    EXPECT_NEAR(M::AM()->PlaySound(GameSoundMarker::star2Reached), 4, kNear);
    engine::Destroy(Placed("Room"));
    game.RunFrames();
    EXPECT_NEAR(M::AM()->PlaySound(GameSoundMarker::star2Reached), 0.5f, kNear);

    M::AM()->ToggleSound(false);
    M::EM()->OnStarReached(2);
    Listen(0.3f);
    EXPECT_THAT(heard, testing::Each(0.f));
}

TEST_F(Sound, LevelThemeWinsOverItsLocationsAndThatOverTheDefault) {
    // The letter is part of the level's identity: 9_1b does not match the entry "9_1" and falls
    // back to location 9. Location 10 has no entry and gets the default.
    const std::tuple<int, int, const char*, const char*> cases[] = {{9, 1, "", "Level"},
                                                                    {9, 2, "", "Location"},
                                                                    {9, 0, "", "Location"},
                                                                    {9, 1, "b", "Location"},
                                                                    {10, 1, "", "Silence"}};
    for (const auto& [location, level, letter, theme] : cases) {
        M::TM()->SetCurrentTheme(ContentType::GamePlay, location, level, letter, 0);
        EXPECT_EQ(M::TM()->CurrentTheme()->Name(), theme) << location << "_" << level << letter;
    }
}
