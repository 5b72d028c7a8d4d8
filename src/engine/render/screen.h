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
