#pragma once

#include "engine/engine.h"

namespace engine {

/// What the game is shown in. This class is a window in memory only; the desktop host overrides it with a real one.
class Window {
public:
    virtual ~Window() = default;

    /// In pixels.
    virtual Vec2 Size() const { return _size; }
    virtual Vec2 DisplaySize() const { return {1920, 1080}; }
    virtual void Resize(Vec2 size) { _size = size; }
    virtual bool IsFullScreen() const { return _fullScreen; }
    virtual void SetFullScreen(bool fullScreen) { _fullScreen = fullScreen; }
    virtual void SetCursorVisible(bool /*visible*/) {}
    virtual std::string ClipboardText() const { return _clipboard; }
    virtual void SetClipboardText(const std::string& text) { _clipboard = text; }

    // Display 0 is the one this window is on. The others show only what cameras send them once they are activated.
    virtual int DisplayCount() const { return 1; }
    /// Whether the display shows the game's output now.
    virtual bool ActivateDisplay(int display) { return display == 0; }
    virtual bool IsDisplayActive(int display) const { return display == 0; }
    /// The pixels of the display's output; this window's size on display 0 and on one that is not active.
    virtual Vec2 OutputSize(int display) const;

private:
    Vec2 _size{1280, 720};
    bool _fullScreen = false;
    std::string _clipboard;
};

/// Screen positions are pixels from the lower left corner.
namespace Screen {

int Width();
int Height();
Vec2 Size();
float Aspect();
/// The size of the display that the window is on.
Vec2 DisplaySize();

/// The displays that the device reports, 1 at least.
int DisplayCount();
/// Opens the game's output on another display; true when it shows there, also when it already did.
bool ActivateDisplay(int display);
bool IsDisplayActive(int display);
/// What a camera that targets the display draws on, in pixels.
Vec2 SizeOf(int display);

bool IsFullScreen();
void SetFullScreen(bool fullScreen);
/// A wish, which the system may refuse. A full screen keeps the display's size.
void SetResolution(int width, int height, bool fullScreen);
void SetCursorVisible(bool visible);

/// For hosts. The window must outlive the Runtime.
void Attach(Window& window);

}  // namespace Screen

namespace Clipboard {
std::string Text();
void SetText(const std::string& text);
}  // namespace Clipboard

}  // namespace engine
