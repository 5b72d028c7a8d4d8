/*
 * Plays test clips through the mixer while it records its own output, then measures how loud a
 * known tone is in the samples. Most tests set up a source, let simulated time pass and call
 * Listen for a fresh stretch of sound. The last test compares a real audio device with running on
 * frames alone.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/host/sdl_audio.h"

#include "support/listening.h"
#include "support/runtime_test.h"

using namespace engine;

class Audio : public RuntimeTest {
protected:
    // Tolerance for a measured tone volume, where 1 is a clip at full volume.
    static constexpr float kNear = 0.04f;

    Audio() { mixer.StartRecording(); }

    static Asset<AudioClip> Clip(const std::string& name) { return Resources::Load<AudioClip>("test/" + name); }
    void Play(const std::string& name) {
        source->clip = Clip(name);
        source->Play();
    }
    /// A tenth of a second, after a frame for changes of volume to settle.
    std::vector<float> Listen() {
        RunFrames();
        // Throws away what was recorded so far, the settling frame included, so that the result
        // holds just the next tenth of a second.
        mixer.TakeRecording();
        RunSeconds(0.1f);
        return mixer.TakeRecording();
    }

    Mixer& mixer = Service<Mixer>();
    Handle<AudioSource> source = Make<AudioSource>();
};

TEST_F(Audio, ClipsKeepTheirPitchAndLengthWhateverTheirRateOrSize) {
    const std::tuple<const char*, float, float> clips[] = {
        {"beep", kBeepTone, 0.5f}, {"low", kLowTone, 4}, {"long", kLongTone, 9}};
    for (const auto& [name, pitch, length] : clips) {
        SCOPED_TRACE(name);
        Play(name);
        EXPECT_EQ(source->clip->Name(), name);
        EXPECT_NEAR(source->clip->Length(), length, 0.02f);
        // Stops 0.2 s short of the end, which leaves room for Listen to hear the tone. The further
        // 0.15 s then passes the end: for the beep, 0.3 + 0.1 + 0.15 is more than 0.5.
        RunSeconds(length - 0.2f);
        EXPECT_NEAR(source->Time(), length - 0.2f, 0.01f);
        EXPECT_NEAR(ToneVolume(Listen(), pitch), 1, kNear);
        RunSeconds(0.15f);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_THAT(Listen(), testing::Each(0.f));
    }
}

TEST_F(Audio, LoopsGoRoundAlsoAtTimeScaleZero) {
    Time::SetScale(0);
    source->SetLoop(true);
    for (const auto& [name, pitch] : {std::pair{"low", kLowTone}, {"long", kLongTone}}) {
        Play(name);
        // One second more than the length must wrap round to a time of 1, although the game's time
        // scale is 0.
        RunSeconds(source->clip->Length() + 1);
        EXPECT_NEAR(source->Time(), 1, 0.02f) << name;
        EXPECT_NEAR(ToneVolume(Listen(), pitch), 1, kNear) << name;
    }
}

TEST_F(Audio, OneShotsOverlapAndFollowTheirSourceAndTheListener) {
    source->SetVolume(0.5f);
    source->PlayOneShot(Clip("low"));
    source->PlayOneShot(Clip("high"));
    const auto both = Listen();
    EXPECT_NEAR(ToneVolume(both, kLowTone), 0.5f, kNear);
    EXPECT_NEAR(ToneVolume(both, kHighTone), 0.5f, kNear);

    // The volumes multiply: 0.5 of the source times 0.5 of the mixer gives 0.25.
    mixer.SetVolume(0.5f);
    EXPECT_NEAR(ToneVolume(Listen(), kLowTone), 0.25f, kNear);
    source->SetMute(true);
    EXPECT_THAT(Listen(), testing::Each(0.f));
    // The one-shots are heard again after muting, so mute silences them without ending them.
    source->SetMute(false);
    EXPECT_NEAR(ToneVolume(Listen(), kHighTone), 0.25f, kNear);
    Destroy(source->GetObject());
    EXPECT_THAT(Listen(), testing::Each(0.f));
}

TEST_F(Audio, PausedListenerHoldsEverySoundInItsPlace) {
    Play("low");
    RunSeconds(1);
    mixer.SetPaused(true);
    // Listen runs frames while the mixer is paused, and the source's time must still be 1
    // afterwards.
    EXPECT_THAT(Listen(), testing::Each(0.f));
    EXPECT_NEAR(source->Time(), 1, 0.01f);
    mixer.SetPaused(false);
    EXPECT_NEAR(ToneVolume(Listen(), kLowTone), 1, kNear);
}

TEST_F(Audio, PlayOnADisabledSourceSoundsOnceItIsEnabled) {
    // With this off, the sound heard after enabling can come only from the call to Play. The
    // one-shot asked for meanwhile is dropped, not kept for later.
    source->playOnEnable = false;
    source->SetEnabled(false);
    Play("low");
    source->PlayOneShot(Clip("high"));
    EXPECT_THAT(Listen(), testing::Each(0.f));

    source->SetEnabled(true);
    const auto heard = Listen();
    EXPECT_NEAR(ToneVolume(heard, kLowTone), 1, kNear);
    EXPECT_NEAR(ToneVolume(heard, kHighTone), 0, kNear);
}

TEST_F(Audio, BrokenClipIsReportedOnceAndMissingOneIsNull) {
    EXPECT_FALSE(Clip("absent"));
    // A broken file still gives a clip, of length 0, while an absent one gives null.
    Play("broken");
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("test/broken.ogg")));
    source->Play();
    EXPECT_EQ(source->clip->Length(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, DeviceDrivesTheMixAndWithoutOneTheFramesDo) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        const SdlAudio device(mixer);
        ASSERT_TRUE(device.IsOpen());
        Play("long");
        // No frames are run here, so the time can advance only if the device asks for sound on its
        // own. The wait gives up after 1000 * 10 ms, or ten seconds.
        for (int tries = 0; tries < 1000 && source->Time() == 0; ++tries) SDL_Delay(10);
        EXPECT_GT(source->Time(), 0);
    }

    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no such driver", SDL_HINT_OVERRIDE);
    const SdlAudio none(mixer);
    // The driver is chosen while the device opens, so the hint can be cleared now and does not
    // reach later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_FALSE(none.IsOpen());
    Play("low");
    RunSeconds(1);
    EXPECT_NEAR(source->Time(), 1, 0.01f);
}
