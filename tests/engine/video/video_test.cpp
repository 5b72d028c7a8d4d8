/*
 * Plays a short clip, red and then blue, through a video player on a camera, and judges it by the
 * middle pixel of the drawn screen, the recorded sound and the number of ends reported. The
 * fixture sets the clip and counts the ends; each test then sets its options, plays, lets time run
 * and looks.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"

#include "support/harness.h"
#include "support/listening.h"

using namespace engine;

class Video : public testing::Test {
protected:
    Video() {
        player->clip = Resources::Load<VideoClip>("test/red_blue");
        player->LoopPointReached.Subscribe(&game, [this] { ++ends; });
    }

    std::string ColourOnScreen() {
        const Bitmap screen = game.Draw();
        // Keeps the top two bits of each channel, so that a decoded colour may be a little off:
        // 0xFE0503 still becomes 0xC00000, red.
        const uint32_t pixel = screen.At(screen.width / 2, screen.height / 2) & 0xC0C0C0;
        return pixel == 0xC00000 ? "red" : pixel == 0x0000C0 ? "blue" : "neither";
    }

    // Declared first, so that the game is up before the camera and player are created and goes
    // down after their handles.
    Harness game;
    Handle<Camera> camera = Object::Create("Camera")->AddComponent<Camera>();
    Handle<VideoPlayer> player = camera->GetObject()->AddComponent<VideoPlayer>();
    int ends = 0;
};

TEST_F(Video, PlaysOnItsCameraWithSoundInRealTimeAndEndsOnce) {
    // Game time stands still, yet picture and sound must go on.
    Time::SetScale(0);
    Service<Mixer>().StartRecording();
    player->Prepare();
    player->SetVolume(0.5f);
    player->Play();

    game.RunSeconds(0.3f);
    EXPECT_EQ(ColourOnScreen(), "red");
    EXPECT_NEAR(ToneVolume(Service<Mixer>().TakeRecording(), kLongTone), 0.5f, 0.05f);
    game.RunSeconds(0.5f);
    EXPECT_EQ(ColourOnScreen(), "blue");
    EXPECT_EQ(ends, 0);
    game.RunSeconds(1.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ColourOnScreen(), "neither");
}

TEST_F(Video, LoopsUntilItIsDisabled) {
    player->loop = true;
    player->Play();
    game.RunSeconds(1.25f);
    // The clip has ended once and is red again, so it began anew.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ColourOnScreen(), "red");

    player->SetEnabled(false);
    // Started after the disabling, so that sound from before it is not in the recording.
    Service<Mixer>().StartRecording();
    game.RunSeconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ColourOnScreen(), "neither");
    EXPECT_THAT(Service<Mixer>().TakeRecording(), testing::Each(0.f));
}

TEST_F(Video, UnreadableFileIsReportedAndEndsAtOnce) {
    player->clip = nullptr;
    for (const std::string& file :
         {Files::Locate("audio/test/broken.ogg"), Files::Locate("audio/test/low.ogg"), std::string("absent.mp4")}) {
        ends = 0;
        player->url = file;
        player->Play();
        game.RunFrames(2);
        // One fault a round is expected, so Take must also clear what it returns.
        EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr(file)));
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(Video, GoesIntoItsTextureWhenItHasOne) {
    player->targetTexture = Texture::Create(1920, 1080);
    player->Play();
    game.RunSeconds(0.2f);
    EXPECT_EQ(ColourOnScreen(), "neither");
    // The same frame shows up once the camera draws the texture as its backdrop.
    camera->backdrop = player->targetTexture;
    EXPECT_EQ(ColourOnScreen(), "red");
}
