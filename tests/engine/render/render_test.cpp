#include <gmock/gmock.h>

#include "engine/host/sdl_render_device.h"
#include "engine/host/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

#include "support/harness.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t kBlack = 0xff000000, kWhite = 0xffffffff, kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

/// A screen of 200x100 pixels that shows the world at 100 pixels to the unit.
class Drawing : public testing::Test {
protected:
    Drawing() {
        Scenes::CreateEmpty("test");
        Screen::SetResolution(200, 100, false);
        camera = AddCamera();
    }

    static Handle<Camera> AddCamera() {
        const Handle<Camera> added = Object::Create("Camera")->AddComponent<Camera>();
        added->orthographicSize = 0.5f;
        return added;
    }

    /// A square of 40 pixels.
    static Handle<SpriteRenderer> AddSquare(uint32_t pixel, Vec3 position = {}) {
        Bitmap bitmap(40, 40);
        std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), pixel);
        const Handle<SpriteRenderer> square = Object::Create("Square")->AddComponent<SpriteRenderer>();
        square->sprite = Sprite::FromTexture(Texture::FromBitmap(bitmap));
        square->SetPosition(position);
        return square;
    }

    uint32_t Middle() { return game.Draw().At(100, 50); }

    Harness game;
    Handle<Camera> camera;
};

TEST_F(Drawing, PaintsByOrderThenDepthThenAge) {
    const auto red = AddSquare(kRed);
    const auto green = AddSquare(kGreen);
    EXPECT_EQ(Middle(), kGreen);
    red->SetEnabled(false);
    red->SetEnabled(true);
    EXPECT_EQ(Middle(), kGreen);

    for (const float z : {-3.f, 0.f, 250.f}) {
        green->SetPosition({0, 0, z});
        red->SetPosition({0, 0, z - 0.001f});
        EXPECT_EQ(Middle(), kRed) << z;
    }
    // A bias sends one behind what stands at its depth, and no further.
    green->SetPosition({0, 0, 1});
    red->SetPosition({0, 0, 1});
    green->depthBias = 0.01f;
    EXPECT_EQ(Middle(), kRed);
    red->SetPosition({0, 0, 1.02f});
    EXPECT_EQ(Middle(), kGreen);
    green->depthBias = 0;
    red->sortingOrder = -1;
    EXPECT_EQ(Middle(), kGreen);
    green->SetActive(false);
    EXPECT_EQ(Middle(), kRed);
}

TEST_F(Drawing, ALineJoinsItsPointsAndClosesOnlyAsALoop) {
    const auto line = Object::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-0.5f, 0}, {0, 0.4f}, {0.5f, 0}};
    line->width = 0.1f;
    EXPECT_EQ(game.Draw().At(75, 30), kWhite);
    EXPECT_NE(Middle(), kWhite);
    line->loop = true;
    EXPECT_EQ(Middle(), kWhite);
}

TEST_F(Drawing, TintsFadesFillsAndAdds) {
    camera->backgroundColor = {0, 0, 1, 1};
    const auto square = AddSquare(kWhite);
    square->color = {1, 0, 0, 255};
    EXPECT_EQ(Middle(), kRed);
    square->color.a = 0.2f;
    EXPECT_EQ(Middle(), 0xff3300cc);
    square->additive = true;
    EXPECT_EQ(Middle(), 0xff3300ff);

    AddSquare(kGreen)->whiteFill = 0.2f;
    EXPECT_EQ(Middle(), 0xff33ff33);
}

TEST_F(Drawing, AWhiteFillIsDrawnFromThePictureItselfAndJoinsItsBatch) {
    Bitmap bitmap(40, 40);
    std::fill(bitmap.pixels.begin(), bitmap.pixels.begin() + 20 * 40, kRed);
    const Asset<Texture> texture = Texture::FromBitmap(bitmap);
    const Handle<SpriteRenderer> half = Object::Create("Half")->AddComponent<SpriteRenderer>();
    half->sprite = Sprite::FromTexture(texture);
    half->whiteFill = 0.5f;
    const Bitmap screen = game.Draw();
    // The red half turns pink, and the clear half stays clear, so neither half samples the white shapes below.
    std::vector<uint32_t> halves{screen.At(100, 40), screen.At(100, 60)};
    std::ranges::sort(halves);
    EXPECT_EQ(halves[0], kBlack);
    const uint32_t pink = halves[1];
    EXPECT_EQ(pink >> 16 & 0xff, 0xffu);
    EXPECT_NEAR(int(pink >> 8 & 0xff), 128, 2);
    EXPECT_EQ(pink & 0xff, pink >> 8 & 0xff);

    DrawList list;
    list.Reset({100, 100});
    list.SetWhiteFill(0.5f);
    for (const float x : {0.f, 10.f})
        list.AddRect(texture.get(), {{x, 0}, {x + 40, 40}}, kWholeTexture, {}, Color::White());
    list.JoinBatches();
    EXPECT_EQ(list.Batches().size(), 1u) << "two overlapping parts and their coats";
}

TEST_F(Drawing, CamerasDrawTheirLayersInTheirViewportsByDepth) {
    AddSquare(kRed, {0, 0.3f, 0});
    AddSquare(kGreen)->GetObject()->SetLayer(9);
    camera->cullingMask = Layers::Mask(0);
    const auto inset = AddCamera();
    inset->cullingMask = Layers::Mask(9);
    inset->viewport = {{0, 0}, {0.5f, 0.5f}};
    inset->backgroundColor = {0, 0, 1, 1};

    const Bitmap screen = game.Draw();
    EXPECT_EQ(screen.At(100, 20), kRed);
    EXPECT_EQ(screen.At(110, 60), kBlack);
    EXPECT_EQ(screen.At(50, 75), kGreen);
    EXPECT_EQ(screen.At(5, 95), kBlue);
    EXPECT_EQ(Vec2(inset->WorldToScreenPoint({0, 0.5f, 0})), Vec2(50, 50));
    EXPECT_EQ(inset->ScreenToWorldPoint(Vec3(100, 0, 2)), Vec3(1, -0.5f, 2));

    camera->backgroundColor = Color::White();
    camera->depth = 1;
    EXPECT_EQ(game.Draw().At(50, 75), kWhite);
}

TEST_F(Drawing, ACameraTextureShowsUprightInTheSameFrame) {
    AddSquare(kRed, {0, 0.3f, 0})->GetObject()->SetLayer(9);
    const auto popup = AddCamera();
    popup->depth = 5;
    popup->targetTexture = Resources::Load<Texture>("popup@50x50");
    camera->cullingMask = 0;
    camera->backdrop = Resources::Load<Texture>("popup@50x50");

    const Bitmap screen = game.Draw();
    EXPECT_EQ(screen.At(100, 20), kRed);
    EXPECT_EQ(screen.At(100, 80), kBlack);
}

TEST_F(Drawing, OnlyCameraTexturesThatTheScreenShowsArePainted) {
    /// Notes what each paint goes to, and paints nothing.
    struct Recorder : RenderDevice {
        struct Target : DeviceTexture {
            void Update(const Bitmap&) override {}
            void UpdateArea(const Bitmap&, const PixelArea&) override {}
        };
        std::unique_ptr<DeviceTexture> CreateTexture(int, int, Use) override { return std::make_unique<Target>(); }
        void Paint(DeviceTexture* target, Color, const DrawList&) override { painted.push_back(target); }
        std::vector<DeviceTexture*> Take() { return std::exchange(painted, {}); }
        std::vector<DeviceTexture*> painted;
    };
    const auto textureCamera = [](float depth, const std::string& texture) {
        const Handle<Camera> made = AddCamera();
        made->depth = depth;
        made->cullingMask = 0;
        made->targetTexture = Resources::Load<Texture>(texture + "@8x8");
        return made;
    };
    const auto inner = textureCamera(1, "inner");
    const auto outer = textureCamera(2, "outer");
    textureCamera(3, "unseen");
    outer->backdrop = inner->targetTexture;
    Recorder device;
    RenderSystem& system = Service<RenderSystem>();
    system.Paint(device);
    EXPECT_THAT(device.Take(), ElementsAre(nullptr));

    camera->backdrop = outer->targetTexture;
    system.Paint(device);
    EXPECT_THAT(device.Take(),
                ElementsAre(inner->targetTexture->AsTarget(device), outer->targetTexture->AsTarget(device), nullptr));
}

TEST_F(Drawing, PastesReachTheCardAsTheirAreasOrAsAWholeThatTheyWouldOutnumber) {
    /// Notes the areas sent, and a whole picture as one of its size.
    struct Recorder : RenderDevice {
        struct Copy : DeviceTexture {
            explicit Copy(std::vector<PixelArea>& sent) : sent(sent) {}
            void Update(const Bitmap& bitmap) override { sent.push_back({0, 0, bitmap.width, bitmap.height}); }
            void UpdateArea(const Bitmap&, const PixelArea& area) override { sent.push_back(area); }
            std::vector<PixelArea>& sent;
        };
        std::unique_ptr<DeviceTexture> CreateTexture(int, int, Use) override { return std::make_unique<Copy>(sent); }
        void Paint(DeviceTexture*, Color, const DrawList&) override {}
        std::vector<PixelArea> Take() { return std::exchange(sent, {}); }
        std::vector<PixelArea> sent;
    };
    Recorder device;
    const Asset<Texture> page = Texture::Create(64, 64);
    const Bitmap part(4, 2);
    page->Paste(part, 1, 2);
    page->OnDevice(device);
    EXPECT_THAT(device.Take(), ElementsAre(PixelArea{0, 0, 64, 64}));

    page->Paste(part, 3, 4);
    page->Paste(part, 60, 62);
    page->OnDevice(device);
    EXPECT_THAT(device.Take(), ElementsAre(PixelArea{3, 4, 4, 2}, PixelArea{60, 62, 4, 2}));

    // While nothing draws the texture, what it owes the card stops growing.
    for (int i = 0; i < 1000; ++i) page->Paste(part, i % 60, 0);
    page->OnDevice(device);
    EXPECT_THAT(device.Take(), ElementsAre(PixelArea{0, 0, 64, 64}));
}

/// A window in memory on a device with a second display of 60x40 pixels, which shows once it is activated.
class TwoDisplays : public Window {
public:
    int DisplayCount() const override { return 2; }
    bool ActivateDisplay(int display) override { return display == 0 || (_secondActive = display == 1); }
    bool IsDisplayActive(int display) const override { return display == 0 || (display == 1 && _secondActive); }
    Vec2 OutputSize(int display) const override { return display == 1 ? Vec2(60, 40) : Size(); }

private:
    bool _secondActive = false;
};

/// Paints each frame offscreen and keeps what each display was shown.
class DisplayRecorder : public SdlRenderDevice {
public:
    DisplayRecorder() : SdlRenderDevice(std::make_shared<SdlWindow>(SdlWindow::Kind::Offscreen, "")) {}

    void PaintDisplay(int display, Color background, const DrawList& list) override {
        const Vec2 size = Screen::SizeOf(display);
        PaintOffscreen(int(size.x), int(size.y));
        Paint(nullptr, background, list);
        shown[display] = ReadScreen();
        PaintOffscreen(Screen::Width(), Screen::Height());
    }

    Bitmap Frame() {
        shown.clear();
        PaintOffscreen(Screen::Width(), Screen::Height());
        Service<RenderSystem>().Paint(*this);
        return ReadScreen();
    }

    std::map<int, Bitmap> shown;
};

TEST_F(Drawing, ACameraForAnotherDisplayDrawsOnlyThereAndOnlyOnceItIsActive) {
    // Outlives the run, as an attached window must.
    static TwoDisplays window;
    Screen::Attach(window);
    Screen::SetResolution(200, 100, false);
    AddSquare(kRed);
    const auto tools = AddCamera();
    tools->depth = 5;
    tools->targetDisplay = 1;
    tools->backgroundColor = {0, 0, 1, 1};
    DisplayRecorder device;

    Bitmap screen = device.Frame();
    EXPECT_TRUE(device.shown.empty());
    EXPECT_EQ(screen.At(100, 50), kRed);
    EXPECT_EQ(screen.At(5, 5), kBlack) << "a camera for a display that is not shown draws nowhere";

    ASSERT_TRUE(Screen::ActivateDisplay(1));
    EXPECT_FALSE(Screen::ActivateDisplay(2));
    screen = device.Frame();
    EXPECT_EQ(screen.At(100, 50), kRed);
    for (const auto& [x, y] : {std::pair(5, 5), std::pair(5, 95), std::pair(195, 95)})
        EXPECT_EQ(screen.At(x, y), kBlack);
    ASSERT_TRUE(device.shown.contains(1));
    const Bitmap& second = device.shown.at(1);
    ASSERT_EQ(Vec2(second.width, second.height), Vec2(60, 40));
    EXPECT_EQ(second.At(30, 20), kRed) << "the display's camera sees the same world";
    EXPECT_EQ(second.At(2, 2), kBlue);
    EXPECT_EQ(Vec2(tools->WorldToScreenPoint({0, 0, 0})), Vec2(30, 20));
}

TEST_F(Drawing, NestedClipsIntersectAndEqualNeighboursShareABatch) {
    DrawList list;
    list.Reset({100, 100});
    const auto fill = [&] { list.AddRect(nullptr, {{0, 0}, {100, 100}}, {}, {}, Color::White()); };
    const auto tilted = [&] {
        list.AddQuad(nullptr, {Vec2(0, 50), Vec2(50, 0), Vec2(100, 50), Vec2(50, 100)}, {}, Color::White());
    };
    fill();
    fill();
    list.PushClip({{0, 0}, {60, 60}});
    list.PushClip({{50, 10}, {90, 90}});
    tilted();
    tilted();
    list.PopClip();
    list.PopClip();
    fill();

    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].vertexCount, 8);
    EXPECT_EQ(list.Batches()[1].vertexCount, 8);
    EXPECT_EQ(list.Batches()[1].clip, (Rect{{50, 40}, {60, 90}}));
    EXPECT_EQ(list.Batches()[2].clip, list.Batches()[0].clip);
}

TEST_F(Drawing, AnUprightQuadIsCutToItsClipAndNeedsNoBatchOfItsOwn) {
    DrawList list;
    list.Reset({100, 100});
    list.AddRect(nullptr, {{0, 0}, {100, 100}}, {}, {}, Color::White());
    list.PushClip({{0, 0}, {50, 100}});
    // A bar that is half hidden, its texture running from 0 on the left to 1 on the right.
    list.AddRect(nullptr, {{20, 0}, {80, 100}}, kWholeTexture, {}, Color::White());
    list.PushClip({{200, 0}, {300, 100}});
    list.AddRect(nullptr, {{20, 0}, {80, 100}}, kWholeTexture, {}, Color::White());
    list.PopClip();
    list.PopClip();

    ASSERT_EQ(list.Batches().size(), 1u);
    ASSERT_EQ(list.Vertices().size(), 8u);
    const auto& bar = list.Vertices().subspan(4);
    EXPECT_FLOAT_EQ(bar[0].position.x, 20);
    EXPECT_FLOAT_EQ(bar[2].position.x, 50);
    EXPECT_FLOAT_EQ(bar[0].uv.x, 0);
    EXPECT_FLOAT_EQ(bar[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(bar[0].uv.y, kWholeTexture.min.y);
    EXPECT_FLOAT_EQ(bar[1].uv.y, kWholeTexture.max.y);
}

TEST_F(Drawing, ABatchMovesBackToItsTextureOnlyPastWhatItDoesNotOverlap) {
    const Asset<Texture> first = Texture::Create(1, 1), second = Texture::Create(1, 1);
    struct Case {
        float middleFrom, middleTo;
        size_t batches;
    };
    for (const Case& test : {Case{20, 30, 2}, Case{5, 45, 3}, Case{10, 40, 3}}) {
        DrawList list;
        list.Reset({100, 100});
        const auto square = [&](Texture* texture, float from, float to) {
            list.AddRect(texture, {{from, 0}, {to, 10}}, kWholeTexture, {}, Color::White());
        };
        square(first.get(), 0, 10);
        square(second.get(), test.middleFrom, test.middleTo);
        square(first.get(), 40, 50);
        list.JoinBatches();

        ASSERT_EQ(list.Batches().size(), test.batches) << test.middleFrom;
        std::vector<float> lefts;
        for (const DrawList::Batch& batch : list.Batches()) {
            for (int i = 0; i < batch.indexCount; i += 6) {
                lefts.push_back(list.Vertices()[batch.firstVertex + list.Indices()[batch.firstIndex + i]].position.x);
            }
        }
        if (test.batches == 2) {
            EXPECT_THAT(lefts, ElementsAre(0, 40, 20));
            EXPECT_EQ(list.Batches()[0].texture, first.get());
            EXPECT_EQ(list.Batches()[0].vertexCount, 8);
        } else {
            EXPECT_THAT(lefts, ElementsAre(0, test.middleFrom, 40));
        }
    }
}

TEST_F(Drawing, BatchesAreComparedShapeByShapeAndNotByWhatTheirShapesSpan) {
    const Asset<Texture> first = Texture::Create(1, 1), second = Texture::Create(1, 1);
    struct Case {
        float secondFrom, secondTo;
        size_t batches;
    };
    // Between and around the shapes of the batch that it would pass, or on one of them.
    for (const Case& test : {Case{45, 50, 2}, Case{65, 68, 3}}) {
        DrawList list;
        list.Reset({100, 100});
        const auto square = [&](Texture* texture, float from, float to) {
            list.AddRect(texture, {{from, 0}, {to, 10}}, kWholeTexture, {}, Color::White());
        };
        square(first.get(), 30, 40);
        square(second.get(), 0, 10);
        square(second.get(), 60, 70);
        square(first.get(), 20, 25);
        square(first.get(), test.secondFrom, test.secondTo);
        list.JoinBatches();
        ASSERT_EQ(list.Batches().size(), test.batches) << test.secondFrom;
        EXPECT_EQ(list.Batches()[0].texture, first.get());
        EXPECT_EQ(list.Batches()[0].vertexCount, test.batches == 2 ? 12 : 4);
    }
}

TEST_F(Drawing, VisibilityIsReportedWithoutDrawing) {
    const auto square = AddSquare(kRed);
    std::vector<bool> changes;
    square->VisibilityChanged().Subscribe(&game, [&](bool visible) { changes.push_back(visible); });
    for (const float x : {0.f, 1.1f, 1.3f, 5.f, 0.f}) {
        square->SetPosition({x, 0, 0});
        game.RunFrames();
    }
    square->SetActive(false);
    EXPECT_THAT(changes, ElementsAre(true, false, true, false));
}

TEST_F(Drawing, AtlasPagesAreReadWhenDrawnAndReleasedWhenIdle) {
    const Asset<Sprite> dot = Resources::Load<Sprite>("particles/dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->PixelSize(), Vec2(32, 32));
    EXPECT_FALSE(Resources::Load<Sprite>("particles/nothing"));
    EXPECT_TRUE(Contains(Resources::LoadAll<Sprite>("particles"), dot));
    const auto square = AddSquare(kRed);
    square->sprite = dot;
    EXPECT_FALSE(dot->GetTexture()->IsOnDevice());

    EXPECT_EQ(Middle(), kWhite);
    Resources::ReleaseUnused();
    EXPECT_TRUE(dot->GetTexture()->IsOnDevice());
    EXPECT_EQ(Resources::Load<Sprite>("particles/star")->GetTexture(), dot->GetTexture());
    game.RunFrames(5);
    Resources::ReleaseUnused();
    EXPECT_FALSE(dot->GetTexture()->IsOnDevice());
    EXPECT_EQ(Middle(), kWhite);
}

TEST_F(Drawing, ABrokenPageIsReportedOnceByName) {
    Files::Override("sprites/particles/0.page", Files::Read("sprites/particles/0.page")->substr(0, 100));
    AddSquare(kRed)->sprite = Resources::Load<Sprite>("particles/dot");
    EXPECT_EQ(Middle(), kBlack);
    EXPECT_EQ(Middle(), kBlack);
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("sprites/particles/0.page")));
}

// The pictures of a set share one frame, as the tart stand's for each number of tarts, while what each shows fills
// less of it: each knows where its shown pixels lie, and a flipped picture's lie mirrored.
TEST_F(Drawing, APictureKnowsWhereItsShownPixelsLie) {
    const Asset<Sprite> full = Resources::Load<Sprite>("cafe/tart_stand_4");
    const Asset<Sprite> one = Resources::Load<Sprite>("cafe/tart_stand_1");
    ASSERT_TRUE(full && one);
    EXPECT_EQ(full->Bounds(), one->Bounds());
    for (const Asset<Sprite>& sprite : {full, one}) {
        const Rect& shown = sprite->OpaqueBounds();
        EXPECT_GT(shown.Width(), 0);
        EXPECT_GT(shown.Height(), 0);
        EXPECT_EQ(shown.Intersection(sprite->Bounds()), shown) << "shown pixels outside the frame";
    }
    EXPECT_LT(one->OpaqueBounds().max.y, full->OpaqueBounds().max.y - 0.1f);
    EXPECT_LT(full->OpaqueBounds().max.y, full->Bounds().max.y);

    const auto picture = AddSquare(kRed, {1, 2, 0});
    picture->sprite = one;
    picture->flipX = true;
    const Rect shown = picture->OpaqueBounds();
    EXPECT_FLOAT_EQ(shown.min.x, 1 - one->OpaqueBounds().max.x);
    EXPECT_FLOAT_EQ(shown.max.y, 2 + one->OpaqueBounds().max.y);
    // A sliced picture is stretched to fill its whole size.
    picture->size = Vec2(3, 1);
    EXPECT_EQ(picture->OpaqueBounds(), picture->Bounds());
}

TEST_F(Drawing, SpritesAreDecodedFromImageBytes) {
    const auto square = AddSquare(kGreen);
    SavePng(game.Draw(), game.DataFolder() / "picture.png");
    Files::AddRoot(game.DataFolder());
    const std::string bytes = *Files::Read("picture.png");
    square->sprite = Sprite::Decode(bytes, {0, 0});
    square->SetPosition({-0.5f, -0.5f, 0});

    EXPECT_EQ(game.Draw().At(150, 50), kGreen);
    EXPECT_FALSE(Sprite::Decode(bytes.substr(0, 60)));
    EXPECT_FALSE(Sprite::Decode(""));
}

TEST_F(Drawing, AStoppedParticleLoopLivesOutItsParticlesOnGameTime) {
    const Handle<ParticleSystem> system = Object::Create("Steam")->AddComponent<ParticleSystem>();
    system->loop = system->destroyWhenDone = true;
    system->rate = 10;
    game.RunSeconds(3);
    EXPECT_NEAR(system->ParticleCount(), 10, 1);

    system->Stop();
    Time::SetScale(0);
    game.RunSeconds(2);
    EXPECT_NEAR(system->ParticleCount(), 10, 1);
    Time::SetScale(1);
    EXPECT_NEAR(game.RunUntil([&] { return !system; }), 1, 0.15f);
}

}  // namespace
