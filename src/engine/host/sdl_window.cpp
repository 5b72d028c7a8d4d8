#include "engine/host/sdl_window.h"

#include <stdexcept>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kStartWidth = 1280;
/// The system's dialog is as wide as its longest line.
constexpr std::size_t kAlertLineLength = 60;
constexpr int kStartHeight = 720;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 360;
/// The share of the display's free area that a new window takes where panels show that a window manager frames it.
constexpr float kShareOfDisplayWithPanels = 0.9f;

/// Where a desktop window opens: centred on the first display's free area, and as large as fits there in the shape of
/// 16:9, or of the area where that shape would be smaller than the least size. It takes the whole area where the
/// display has no panels, as when no window manager runs, and leaves room for a frame where it has some. A frame drawn
/// where there are no panels is made room for once the window shows (`FitWithinFrame`).
SDL_Rect StartingPlace() {
    SDL_Rect whole{};
    SDL_Rect usable{};
    if (SDL_GetDisplayBounds(0, &whole) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 ||
        usable.h <= 0) {
        return {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), kStartWidth, kStartHeight};
    }
    const bool framed = usable.w < whole.w || usable.h < whole.h;
    const float share = framed ? kShareOfDisplayWithPanels : 1.f;
    const float width = std::min(float(usable.w), float(usable.h) * 16 / 9) * share;
    SDL_Rect place{0, 0, int(width), int(width * 9 / 16)};
    if (place.w < kMinWidth || place.h < kMinHeight) {
        place.w = std::min(std::max(place.w, kMinWidth), usable.w);
        place.h = std::min(std::max(place.h, kMinHeight), usable.h);
    }
    place.x = usable.x + (usable.w - place.w) / 2;
    place.y = usable.y + (usable.h - place.h) / 2;
    return place;
}

/// How long a window manager may take, once the window shows, to say how thick a frame it has drawn around it: on a
/// busy machine it can take longer than a few frames.
constexpr Uint32 kFrameWaitMs = 1000;
constexpr Uint32 kFramePollMs = 10;

struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

/// The frame drawn around a window that is shown, as the window manager reports it; none where no window manager runs,
/// which costs the whole wait.
Frame FrameAround(SDL_Window* window) {
    const Uint32 deadline = SDL_GetTicks() + kFrameWaitMs;
    for (;;) {
        SDL_PumpEvents();
        Frame frame;
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
        if (frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0) return frame;
        if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return {};
        SDL_Delay(kFramePollMs);
    }
}

/// A window that fills the free area leaves no room for a frame, and the window manager then pushes part of it off the
/// display. Once the frame is known, the window shrinks to fit inside it, keeping its shape, and is centred with it.
void FitWithinFrame(SDL_Window* window, SDL_Rect place) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || (place.w < usable.w && place.h < usable.h)) return;
    const Frame frame = FrameAround(window);
    const int roomX = usable.w - frame.left - frame.right;
    const int roomY = usable.h - frame.top - frame.bottom;
    if (place.w <= roomX && place.h <= roomY) return;

    const float scale = std::min(float(roomX) / float(place.w), float(roomY) / float(place.h));
    const int width = std::max(int(float(place.w) * scale), std::min(kMinWidth, roomX));
    const int height = std::max(int(float(place.h) * scale), std::min(kMinHeight, roomY));
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, usable.x + frame.left + (roomX - width) / 2,
                          usable.y + frame.top + (roomY - height) / 2);
}

/// With no display SDL falls back on drivers that show nothing, unless one of them was asked for.
bool FellBackOnNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

/// Once a window has opened, video and the OpenGL library stay loaded for the rest of the process. Loading them again
/// for every window is slow, and the software driver leaves behind what it allocated each time it is unloaded.
void KeepVideoLoaded() {
    static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    static_cast<void>(kept);
}

}  // namespace

SdlWindow::SdlWindow(Kind kind, const std::string& title) : _title(title) {
    const bool desktop = kind == Kind::Desktop;
    if (!desktop) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");
    if (desktop && FellBackOnNoDisplay()) {
        SDL_SetError("no X11 or Wayland session was found");
        Fail("there is no display to open a window on");
    }
    KeepVideoLoaded();

    const Uint32 flags = desktop ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    const SDL_Rect place =
        desktop ? StartingPlace()
                : SDL_Rect{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), kStartWidth, kStartHeight};
    _window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags | SDL_WINDOW_OPENGL);
    if (!_window) Fail("the window cannot be opened");
    SDL_SetWindowMinimumSize(_window, std::min(kMinWidth, place.w), std::min(kMinHeight, place.h));
    if (desktop) FitWithinFrame(_window, place);

    const Uint32 vsync = desktop ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!_renderer) Fail("OpenGL is not available");
    Measure();
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Fail(const std::string& problem) {
    const std::string message = fmt::format("{} ({})", problem, SDL_GetError());
    Close();
    throw std::runtime_error(message);
}

void SdlWindow::Close() {
    for (const auto& [display, output] : _outputs) CloseOutput(output);
    _outputs.clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::IsMinimized() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::ShowAlert(const std::string& title, const std::string& message) {
    const std::string text = WrapLines(message, kAlertLineLength);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), _window) != 0) {
        Log::Error(fmt::format("The dialog for \"{}\" could not be shown ({})", title, SDL_GetError()));
    }
}

void SdlWindow::Measure() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(_window, &width, &height);
    Window::Resize(Vec2(width, height));
}

float SdlWindow::PixelsPerPoint() const {
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(_window, &points, nullptr);
    SDL_GetWindowSizeInPixels(_window, &pixels, nullptr);
    return points > 0 && pixels > 0 ? float(pixels) / float(points) : 1;
}

Vec2 SdlWindow::DisplaySize() const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode) != 0) return Size();
    return Vec2(mode.w, mode.h) * PixelsPerPoint();
}

void SdlWindow::Resize(Vec2 size) {
    const Vec2 points = size / PixelsPerPoint();
    SDL_SetWindowSize(_window, RoundToInt(points.x), RoundToInt(points.y));
}

bool SdlWindow::IsFullScreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetFullScreen(bool fullScreen) {
    if (fullScreen != IsFullScreen()) SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

std::string SdlWindow::ClipboardText() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SdlWindow::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

int SdlWindow::DisplayCount() const { return std::max(SDL_GetNumVideoDisplays(), 1); }

bool SdlWindow::IsDisplayActive(int display) const { return display == 0 || _outputs.contains(display); }

bool SdlWindow::ActivateDisplay(int display) {
    if (IsDisplayActive(display)) return true;
    SDL_Rect bounds;
    if (display < 0 || display >= DisplayCount() || SDL_GetDisplayBounds(display, &bounds) != 0) return false;

    // The position names the display, which the window, of its size, then covers.
    Output output;
    const int position = int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display));
    const std::string title = fmt::format("{} ({})", _title, display + 1);
    output.window = SDL_CreateWindow(title.c_str(), position, position, bounds.w, bounds.h,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (output.window) output.renderer = SDL_CreateRenderer(output.window, -1, SDL_RENDERER_ACCELERATED);
    if (!output.renderer) {
        Log::Warning(fmt::format("display {} cannot be shown on: {}", display + 1, SDL_GetError()));
        CloseOutput(output);
        return false;
    }
    _outputs.emplace(display, output);
    return true;
}

void SdlWindow::CloseOutput(const Output& output) {
    if (output.picture) SDL_DestroyTexture(output.picture);
    if (output.renderer) SDL_DestroyRenderer(output.renderer);
    if (output.window) SDL_DestroyWindow(output.window);
}

Vec2 SdlWindow::OutputSize(int display) const {
    const auto found = _outputs.find(display);
    if (found == _outputs.end()) return Size();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(found->second.renderer, &width, &height);
    return Vec2(width, height);
}

void SdlWindow::ShowOnDisplay(int display, const Bitmap& picture) {
    const auto found = _outputs.find(display);
    if (found == _outputs.end()) return;
    Output& output = found->second;
    int width = 0;
    int height = 0;
    if (output.picture) SDL_QueryTexture(output.picture, nullptr, nullptr, &width, &height);
    if (width != picture.width || height != picture.height) {
        if (output.picture) SDL_DestroyTexture(output.picture);
        output.picture = SDL_CreateTexture(output.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           picture.width, picture.height);
        if (!output.picture) return;
        SDL_SetTextureBlendMode(output.picture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(output.picture, nullptr, picture.pixels.data(), picture.width * int(sizeof(uint32_t)));
    SDL_RenderCopy(output.renderer, output.picture, nullptr, nullptr);
    SDL_RenderPresent(output.renderer);
}

bool SdlWindow::TakeBackFocus() {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (!focused || !IsOnOtherDisplay(SDL_GetWindowID(focused))) return false;
    SDL_SetWindowInputFocus(_window);
    return true;
}

bool SdlWindow::IsOnOtherDisplay(Uint32 windowId) const {
    return std::ranges::any_of(_outputs,
                               [&](const auto& entry) { return SDL_GetWindowID(entry.second.window) == windowId; });
}

}  // namespace engine
