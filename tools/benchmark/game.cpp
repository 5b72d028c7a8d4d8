/*
 * Measures the real game: loading and playing a level, memory over many loads, and the time to the
 * first frame. FrameMeter times the engine's frames between their phases and paints into a
 * CountingDevice, so no graphics driver takes part in those numbers. A comparison with raw
 * painting uses an offscreen SDL device behind a RecordingDevice. The start-up test runs this
 * program again as a child, which ends in DrawFirstFrame.
 */
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/host/sdl_render_device.h"
#include "engine/host/sdl_window.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

#include "benchmark/benchmark.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "support/game/player/newcomer.h"

namespace {

using engine::Phase;

constexpr const char* kBusiestLevel = "3_8";
constexpr int kHard = 2;

/// Stands where SDL would take over. It holds as much memory as a graphics card would, and counts the draw calls.
struct CountingDevice : engine::RenderDevice {
    struct Texture : engine::DeviceTexture {
        void Update(const engine::Bitmap& bitmap) override { pixels = bitmap; }
        void UpdateArea(const engine::Bitmap& bitmap, const engine::PixelArea& area) override {
            // Copies row by row, since the area is usually narrower than the bitmap and its rows
            // do not lie next to each other.
            for (int row = area.y; row < area.y + area.height; ++row) {
                std::copy_n(bitmap.Row(row, area.x), area.width, pixels.Row(row, area.x));
            }
        }
        engine::Bitmap pixels;
    };

    std::unique_ptr<engine::DeviceTexture> CreateTexture(int, int, Use) override { return std::make_unique<Texture>(); }
    void Paint(engine::DeviceTexture*, Color, const engine::DrawList& list) override {
        // Adds up rather than assigns, as a frame may paint more than one target. FrameMeter sets
        // the count back to 0 before it paints.
        drawCalls += list.Batches().size();
        painted = &list;
    }

    size_t drawCalls = 0;
    const engine::DrawList* painted = nullptr;
};

/// Paints every frame up to the hand-over, and notes what the frame cost. The player's thinking lies between frames.
struct FrameMeter : engine::System {
    void OnPhase(Phase phase) override {
        if (phase == Phase::Input) start = NowMs();
        // The clock starts at the input phase and stops after the painting below, so time spent
        // between two frames is left out.
        if (phase != Phase::EndOfFrame) return;
        device.drawCalls = 0;
        engine::Service<engine::RenderSystem>().Paint(device);
        times.push_back(NowMs() - start);
        drawCalls.push_back(device.drawCalls);
    }

    CountingDevice device;
    double start = NowMs();
    std::vector<double> times, drawCalls;
};

/// Notes what each frame hands to SDL, as it passes it on.
struct RecordingDevice : engine::RenderDevice {
    explicit RecordingDevice(engine::RenderDevice& real) : real(real) {}
    std::unique_ptr<engine::DeviceTexture> CreateTexture(int width, int height, Use use) override {
        return real.CreateTexture(width, height, use);
    }
    void Paint(engine::DeviceTexture* target, Color background, const engine::DrawList& list) override {
        // A null target stands for the screen. Only that list is kept, and as a copy, so it can be
        // painted again after the frame.
        if (!target) screen = list;
        real.Paint(target, background, list);
    }

    engine::RenderDevice& real;
    engine::DrawList screen;
};

double LevelFrameOverReadyMade() {
    constexpr float kUntilBusy = 45;
    constexpr int kRuns = 61;
    // Declared before the game so that it is destroyed after it, though it is only created once
    // the level is busy.
    std::unique_ptr<engine::SdlRenderDevice> device;
    Game game;
    game.StartLevel(kBusiestLevel, kHard);
    const double start = engine::Time::Now();
    // Waits by the engine's clock, not the machine's, so the same stretch of the level is played
    // on a slow computer.
    LevelPlayer(game).PlayUntil([&] { return engine::Time::Now() > start + kUntilBusy; });

    device = std::make_unique<engine::SdlRenderDevice>(
        std::make_shared<engine::SdlWindow>(engine::SdlWindow::Kind::Offscreen, ""));
    device->PaintOffscreen(engine::Screen::Width(), engine::Screen::Height());
    RecordingDevice recorder(*device);
    const auto whole = [&] {
        game.RunFrames();
        engine::Service<engine::RenderSystem>().Paint(recorder);
        device->ReadScreen();
    };
    // Paints the list that the latest whole frame recorded, so both jobs draw the same picture and
    // differ only by the game's own work.
    const auto raw = [&] {
        device->Paint(nullptr, Color::Black(), recorder.screen);
        device->ReadScreen();
    };
    const std::vector<double> times = MedianTimes(kRuns, {whole, raw});
    return times[0] / times[1];
}

double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped apart from the heap and counted in hblkhd, so both fields are needed
    // for the bytes in use.
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

}  // namespace

void MeasureLevel() {
    {
        // The inner scope ends this game before LevelFrameOverReadyMade starts one of its own.
        Game game;
        FrameMeter& meter = engine::Service<FrameMeter>();
        game.GoTo(ContentType::MapMenu);
        // Drops the frames of the way to the menu, so the sum below holds only those from the
        // level's start.
        meter.times.clear();
        game.StartLevel(kBusiestLevel, kHard);
        game.RunSeconds(1);
        // A sum and not a median: the load may fall on one long frame or spread over several. The
        // ordinary frames of that first second are in it as well.
        Report("level_load_ms", std::accumulate(meter.times.begin(), meter.times.end(), 0.0));

        // The loading frames would otherwise show up in the slowest percent of the level's frames.
        meter.times.clear();
        meter.drawCalls.clear();
        LevelPlayer(game).PlayToResult();
        Report("level_frame_cpu_ms", Percentile(meter.times, 0.5));
        Report("level_frame_cpu_p99_ms", Percentile(meter.times, 0.99));
        Report("level_draw_calls", Percentile(meter.drawCalls, 0.5));
        Report("level_draw_calls_most", Percentile(meter.drawCalls, 1));
    }
    Report("level_frame_vs_raw", LevelFrameOverReadyMade());
}

void MeasureMemory() {
    constexpr int kFirstCountedLoad = 5, kLoads = 50;
    Game game;
    FrameMeter& meter = engine::Service<FrameMeter>();
    Newcomer(game).PlayUntil([] { return M::MM()->GetContentType() == ContentType::CutsceneCredits; });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in kilobytes. It is the highest value of the process so far, so anything
    // that ran before in the same process counts too.
    Report("peak_memory_mb", usage.ru_maxrss / 1024.0);

    double early = 0;
    for (int load = 1; load <= kLoads; ++load) {
        game.StartLevel(kBusiestLevel, kHard);
        game.RunSeconds(5);
        // Without this the meter's samples would pile up over the loads and be taken for growth of
        // the game.
        meter.times = meter.drawCalls = {};
        // The base is the fifth load, so whatever the first loads fill once and keep is not
        // counted as growth. 100 MB here and 103 MB after the last load give 3 percent.
        if (load == kFirstCountedLoad) early = HeapInUse();
    }
    Report("memory_growth_percent", (HeapInUse() / early - 1) * 100);
}

void MeasureStartUp() {
    const auto startAndWait = [] {
        const char* arguments[] = {"benchmark", kFirstFrameArgument, nullptr};
        pid_t child = 0;
        int status = 0;
        // /proc/self/exe is the running program itself, wherever it lies. A status other than 0
        // covers both a failing exit code and an end by a signal.
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0) {
            throw std::runtime_error("the game did not reach its first frame");
        }
    };
    // The time runs from the spawn to the end of the child, so it includes loading the program.
    Report("first_frame_ms", MedianTimes(5, {startAndWait})[0]);
}

void DrawFirstFrame() {
    Game game({.showSplash = true});
    game.RunUntil([] { return engine::Scenes::Find("splash") != nullptr; });
    game.Draw();
    // _Exit runs no destructors, so the folder has to be removed by hand. Ending this way keeps
    // the game's teardown out of the measured time.
    std::filesystem::remove_all(game.DataFolder());
    std::_Exit(EXIT_SUCCESS);
}
