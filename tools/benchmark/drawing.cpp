/*
 * Measures what drawing costs the processor, and how a whole frame compares with merely painting a
 * finished draw list. A Crowd sets up a headless engine with a camera and sprites, and its Frame
 * moves the sprites, runs the engine and paints. With NoDevice the work ends where the graphics
 * library would begin; the last measurement uses a real offscreen device.
 */
#include "engine/host/headless_host.h"
#include "engine/host/sdl_render_device.h"
#include "engine/host/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "benchmark/benchmark.h"

namespace {

using namespace engine;

constexpr int kCrowd = 2000;
constexpr int kCpuRuns = 301;
/// The crowds are measured by turns, so that the machine's other work weighs on both alike.
constexpr int kRounds = 7;
constexpr int kDrawnRuns = 61;

/// Stops where SDL would take over, and remembers the list.
struct NoDevice : RenderDevice {
    // There are no real textures here, so the measured time holds no upload.
    std::unique_ptr<DeviceTexture> CreateTexture(int, int, Use) override { return nullptr; }
    // Keeps a pointer and no copy, which would add to the measured time.
    void Paint(DeviceTexture*, Color, const DrawList& list) override { painted = &list; }

    const DrawList* painted = nullptr;
};

/// Sprites all over the screen. Each moves in every frame, and its depth follows its height as an actor's does.
class Crowd {
public:
    explicit Crowd(int moving, int inactive = 0) {
        Scenes::CreateEmpty("crowd");
        Object::Create("Camera")->AddComponent<Camera>();
        const std::vector<Asset<Sprite>> sprites = Resources::LoadAll<Sprite>("particles");
        if (sprites.empty()) throw std::runtime_error("the art has not been baked");
        for (int i = 0; i < moving + inactive; ++i) {
            const Handle<Object> object = Object::Create("Sprite");
            object->AddComponent<SpriteRenderer>()->sprite = sprites[i % sprites.size()];
            // The first sprites are active and the rest are not. Only active ones become walkers,
            // so inactive sprites cost no movement here and show what their mere presence adds.
            object->SetActive(i < moving);
            const Vec2 home(Random::Range(-5.5f, 5.5f), Random::Range(-3.f, 3.f));
            if (i < moving) _walkers.push_back({object, home, Rotated({0.5f, 0}, Random::Range(0.f, 360.f))});
        }
    }

    void Frame(RenderDevice& device) {
        const float swing = std::sin(float(Time::Now()));
        for (const Walker& walker : _walkers) {
            const Vec2 place = walker.home + walker.reach * swing;
            // The height doubles as the depth, so the drawing order keeps changing as the sprites
            // swing.
            walker.object->SetLocalPosition({place, place.y});
        }
        _host.Frame();
        Service<RenderSystem>().Paint(device);
    }

private:
    struct Walker {
        Handle<Object> object;
        Vec2 home;
        Vec2 reach;
    };

    // The order of these members matters: the host takes the folder's path, so the folder is made
    // first and destroyed after the host. Both exist before the constructor's body creates the
    // scene.
    TemporaryFolder _store;
    HeadlessHost _host{_store.Path()};
    std::vector<Walker> _walkers;
};

double CpuTime(int moving, int inactive = 0) {
    Crowd crowd(moving, inactive);
    NoDevice device;
    return MedianTimes(kCpuRuns, {[&] { crowd.Frame(device); }})[0];
}

/// A frame of a laid-out list of captioned pictures in which nothing changes, with the pointer looked up as ever.
double IdleWidgetsTime(bool shown) {
    constexpr int kCards = 250;
    // Has no sprites; it supplies the engine, the camera and the frame loop for the widgets.
    Crowd empty(0);
    const Handle<Object> root = Object::Create("Canvas");
    const Handle<Canvas> canvas = root->AddComponent<Canvas>();
    canvas->worldCamera = FindOfType<Camera>();
    // When hidden, the canvas is only disabled. Its cards still exist, so the two results differ
    // by what showing them costs.
    canvas->SetEnabled(shown);
    root->AddComponent<StandardInputModule>();
    root->AddComponent<GridLayoutGroup>()->cellSize = {50, 50};
    // A picture and a caption per card make 500 widgets from 250 cards.
    for (int i = 0; i < kCards; ++i) {
        const Handle<Object> card = Object::Create("Card", root);
        card->AddComponent<Image>()->sprite = Resources::Load<Sprite>("particles/star");
        const Handle<Text> caption = Object::Create("Caption", card)->AddComponent<Text>();
        caption->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        caption->SetText(std::to_string(i));
    }
    NoDevice device;
    return MedianTimes(kCpuRuns, {[&] { empty.Frame(device); }})[0];
}

/// Both sides read the picture back, since only that waits until it has really been drawn.
double WholeFrameOverReadyMade() {
    Crowd crowd(kCrowd);
    NoDevice recorder;
    crowd.Frame(recorder);
    // NoDevice holds only a pointer, so a copy is taken for the raw job to paint while the crowd's
    // frames go on.
    const DrawList readyMade = *recorder.painted;

    SdlRenderDevice device(std::make_shared<SdlWindow>(SdlWindow::Kind::Offscreen, ""));
    device.PaintOffscreen(Screen::Width(), Screen::Height());
    const auto whole = [&] {
        crowd.Frame(device);
        device.ReadScreen();
    };
    const auto raw = [&] {
        device.Paint(nullptr, Color::Black(), readyMade);
        device.ReadScreen();
    };
    const std::vector<double> times = MedianTimes(kDrawnRuns, {whole, raw});
    // 1 would mean that the engine adds nothing to the painting; 1.5 means that a frame takes half
    // as long again.
    return times[0] / times[1];
}

}  // namespace

void MeasureDrawing() {
    std::vector<double> crowds, scales;
    for (int round = 0; round < kRounds; ++round) {
        crowds.push_back(CpuTime(kCrowd));
        // Divides by the small crowd's time from the same round. Ten times the sprites at ten
        // times the cost gives 10, and a higher value means that the cost grows faster than the
        // crowd.
        scales.push_back(CpuTime(10 * kCrowd) / crowds.back());
    }
    Report("sprites_2000_cpu_ms", Percentile(crowds, 0.5));
    Report("scale_10x", Percentile(scales, 0.5));
    Report("inactive_20000_cpu_ms", CpuTime(0, 10 * kCrowd));
    Report("widgets_500_idle_cpu_ms", IdleWidgetsTime(true));
    Report("widgets_500_hidden_cpu_ms", IdleWidgetsTime(false));
    Report("sprites_frame_vs_raw", WholeFrameOverReadyMade());
}
