#include "engine/host/desktop_host.h"

#include <chrono>
#include <thread>

#include "engine/host/sdl_audio.h"
#include "engine/host/sdl_input.h"
#include "engine/host/sdl_render_device.h"
#include "engine/host/sdl_window.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

constexpr std::chrono::nanoseconds kFramePeriod(1'000'000'000 / 60);

/// The window that the pointer acts in, for the pointer's events.
std::optional<Uint32> PointerWindow(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return event.tfinger.windowID;
        default: return std::nullopt;
    }
}

class DesktopHost {
public:
    explicit DesktopHost(const std::string& title);

    void Run();

private:
    using Clock = std::chrono::steady_clock;

    void HandleEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetPaused(bool paused);
    /// Returns the seconds since the previous frame began.
    float WaitForNextFrame();

    std::shared_ptr<SdlWindow> _window;
    SdlRenderDevice _device;
    Runtime _runtime;
    SdlInput _input;
    SdlAudio _audio;
    Clock::time_point _frameStart;
    Clock::time_point _nextFrameDue;
    bool _paused = false;
};

DesktopHost::DesktopHost(const std::string& title)
    : _window(std::make_shared<SdlWindow>(SdlWindow::Kind::Desktop, title)),
      _device(_window),
      _audio(Service<Mixer>()) {
    Screen::Attach(*_window);
    Random::Seed(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    Platform::SetAlertPresenter([window = _window.get()](const Platform::Alert& alert) {
        window->ShowAlert(alert.title, alert.message);
        if (alert.endsApplication) Runtime::RequestQuit();
    });
}

void DesktopHost::Run() {
    _frameStart = _nextFrameDue = Clock::now();
    while (!Runtime::IsQuitRequested()) {
        const float seconds = WaitForNextFrame();
        HandleEvents();
        _runtime.Frame(seconds);
        _input.SyncTextEntry(Service<Input>());
        Service<RenderSystem>().Paint(_device);
        _device.Present();
    }
    _runtime.NotifyQuit();
}

float DesktopHost::WaitForNextFrame() {
    // Counting from when a frame was due, not from when it began, keeps late wake-ups from adding up.
    std::this_thread::sleep_until(_nextFrameDue);
    const Clock::time_point now = Clock::now();
    _nextFrameDue = std::max(_nextFrameDue + kFramePeriod, now);
    return std::chrono::duration<float>(now - std::exchange(_frameStart, now)).count();
}

// While the window is minimised the game stands still in here.
void DesktopHost::HandleEvents() {
    SDL_Event event;
    while (!Runtime::IsQuitRequested() && (_paused ? SDL_WaitEvent(&event) : SDL_PollEvent(&event))) {
        switch (event.type) {
            case SDL_QUIT: Runtime::RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (_window->IsOnOtherDisplay(event.window.windowID)) continue;
                HandleWindowEvent(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_KEYDOWN:
                // As in other desktop programs, F11 switches between a window and the full screen.
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                    _window->SetFullScreen(!_window->IsFullScreen());
                }
                break;
            default: break;
        }
        // What other displays show takes no input.
        const std::optional<Uint32> pointerWindow = PointerWindow(event);
        if (pointerWindow && _window->IsOnOtherDisplay(*pointerWindow)) continue;
        _input.Handle(event, _window->Size(), Service<Input>());
    }
}

void DesktopHost::HandleWindowEvent(const SDL_WindowEvent& event) {
    _window->Measure();
    SetPaused(_window->IsMinimized());
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.NotifyFocus(true);
    // What another display shows is a part of the game, not another program.
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && !_window->TakeBackFocus()) _runtime.NotifyFocus(false);
    // SDL asks to quit only once the last of the windows has closed.
    if (event.event == SDL_WINDOWEVENT_CLOSE) Runtime::RequestQuit();
}

void DesktopHost::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) _runtime.NotifyPause(paused);
}

}  // namespace

void RunOnDesktop(const std::string& title, const std::function<void()>& start) {
    DesktopHost host(title);
    start();
    host.Run();
}

}  // namespace engine
