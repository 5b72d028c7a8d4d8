/*
 * Drives a run of the game: it sets up the base services, takes World and the systems through the
 * phases of each frame in a fixed order, and tears everything down at the end. The quit flags and
 * the static events live in one shared service, so they start afresh with each run.
 */
#include "engine/scene/runtime.h"

#include "engine/base/enums.h"
#include "engine/base/frame_clock.h"
#include "engine/base/services.h"
#include "engine/scene/loading/template_cache.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct RunState {
    bool quitRequested = false;
    bool quitNotified = false;
    Event<> unusedReleased;
    Event<const std::string&> faultReported;
};

void RunSystems(Phase phase) {
    // The list is asked for again at each step and no iterator is held across OnPhase, which may
    // itself bring further systems into being. An exception is reported and the next system still
    // runs.
    for (size_t i = 0; i < Services::Systems().size(); ++i) {
        try {
            Services::Systems()[i]->OnPhase(phase);
        } catch (...) {
            ReportException(nullptr, "the phase " + EnumName(phase));
        }
    }
}

}  // namespace

Runtime::Runtime() {
    // Made first so that they go last: other services may use them while they shut down.
    Service<RunState>();
    Service<World>();
    RegisterEngineComponents(Service<Registry>());
}

Runtime::~Runtime() {
    // Objects go while the templates and services that they may use still exist.
    Service<World>().DestroyEverything();
    Service<TemplateCache>().ReleaseAll();
    Services::DestroyAll();
}

void Runtime::Frame(float realSeconds) {
    World& world = Service<World>();
    FrameClock& clock = Service<FrameClock>();
    clock.Advance(realSeconds);

    for (const Phase phase : {Phase::Input, Phase::Platform, Phase::Loading}) RunSystems(phase);
    // Repeated before each later stage, so that components made by the stage before are started
    // first.
    world.StartNewComponents();
    // A frame may take several fixed steps, or none at all.
    while (clock.TakeFixedStep()) {
        world.FixedUpdate();
        RunSystems(Phase::FixedUpdate);
    }
    for (const Phase phase : {Phase::Physics, Phase::Pointer}) RunSystems(phase);

    world.StartNewComponents();
    world.Update();
    for (const Phase phase : {Phase::Update, Phase::Tweens, Phase::Routines, Phase::Animation}) RunSystems(phase);

    world.StartNewComponents();
    world.LateUpdate();
    RunSystems(Phase::LateUpdate);

    // What was destroyed in this frame is no longer laid out or drawn.
    world.StartNewComponents();
    world.DestroyMarked();
    for (const Phase phase : {Phase::Layout, Phase::Audio, Phase::Render, Phase::EndOfFrame}) RunSystems(phase);
    // Catches what was marked during layout, audio, drawing and the end of the frame.
    world.DestroyMarked();
}

void Runtime::NotifyFocus(bool focused) { Service<World>().NotifyFocus(focused); }
void Runtime::NotifyPause(bool paused) { Service<World>().NotifyPause(paused); }

void Runtime::NotifyQuit() {
    // The flag is set before the call, so a nested or repeated NotifyQuit does nothing.
    if (!std::exchange(Service<RunState>().quitNotified, true)) Service<World>().NotifyQuit();
}

void Runtime::RequestQuit() { Service<RunState>().quitRequested = true; }
bool Runtime::IsQuitRequested() { return Service<RunState>().quitRequested; }
Event<>& Runtime::UnusedReleased() { return Service<RunState>().unusedReleased; }
Event<const std::string&>& Runtime::FaultReported() { return Service<RunState>().faultReported; }

}  // namespace engine
