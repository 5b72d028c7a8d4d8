/*
 * Forwards questions and orders about the screen and the clipboard to one current window, looked
 * up anew on each call. Until a host attaches its own, a window in memory answers.
 */
#include "engine/render/screen.h"

namespace engine {
namespace {

struct AttachedWindow {
    Window standIn;
    // This points into the object itself, so a copy would still refer to the window of the
    // original.
    Window* current = &standIn;
};

Window& TheWindow() { return *Service<AttachedWindow>().current; }

}  // namespace

int Screen::Width() { return int(Size().x); }
int Screen::Height() { return int(Size().y); }
// At least 1 on each axis, so that Aspect does not divide by zero when a window reports no height.
Vec2 Screen::Size() { return glm::max(TheWindow().Size(), Vec2(1)); }
float Screen::Aspect() { return Size().x / Size().y; }
Vec2 Screen::DisplaySize() { return TheWindow().DisplaySize(); }

Vec2 Window::OutputSize(int /*display*/) const { return Size(); }

int Screen::DisplayCount() { return std::max(TheWindow().DisplayCount(), 1); }
bool Screen::ActivateDisplay(int display) {
    return display >= 0 && display < DisplayCount() && TheWindow().ActivateDisplay(display);
}
bool Screen::IsDisplayActive(int display) { return TheWindow().IsDisplayActive(display); }
Vec2 Screen::SizeOf(int display) { return glm::max(TheWindow().OutputSize(display), Vec2(1)); }

bool Screen::IsFullScreen() { return TheWindow().IsFullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { TheWindow().SetFullScreen(fullScreen); }
void Screen::SetCursorVisible(bool visible) { TheWindow().SetCursorVisible(visible); }
void Screen::Attach(Window& window) { Service<AttachedWindow>().current = &window; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    SetFullScreen(fullScreen);
    // The mode changes first, so the new size goes to a window already told to leave full screen.
    // A zero or negative side changes the mode alone.
    if (!fullScreen && width > 0 && height > 0) TheWindow().Resize(Vec2(width, height));
}

std::string Clipboard::Text() { return TheWindow().ClipboardText(); }
void Clipboard::SetText(const std::string& text) { TheWindow().SetClipboardText(text); }

}  // namespace engine
