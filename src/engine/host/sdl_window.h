#pragma once

#include <map>

#include <SDL.h>

#include "engine/render/bitmap.h"
#include "engine/render/screen.h"

namespace engine {

/// A window of SDL's with an accelerated renderer. Making one throws, with SDL's reason, where there can be none.
class SdlWindow : public Window {
public:
    enum class Kind { Desktop, Offscreen };

    SdlWindow(Kind kind, const std::string& title);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;

    SDL_Renderer* GetRenderer() const { return _renderer; }
    bool IsMinimized() const;
    void ShowAlert(const std::string& title, const std::string& message);
    /// Takes in the window's size, which then holds for the frame.
    void Measure();

    Vec2 DisplaySize() const override;
    void Resize(Vec2 size) override;
    bool IsFullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SetCursorVisible(bool visible) override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;

    int DisplayCount() const override;
    /// Opens a borderless window that covers the display.
    bool ActivateDisplay(int display) override;
    bool IsDisplayActive(int display) const override;
    Vec2 OutputSize(int display) const override;
    /// Shows the picture, of the output's size, in the window on that display.
    void ShowOnDisplay(int display, const Bitmap& picture);
    /// When the keyboard went to a window on another display, which happens as it opens, gives it back to this one;
    /// returns whether it did.
    bool TakeBackFocus();
    /// Whether SDL's window is one that this opened on another display.
    bool IsOnOtherDisplay(Uint32 windowId) const;

private:
    /// A window on another display, with a renderer of its own: SDL's renderers share nothing.
    struct Output {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* picture = nullptr;
    };
    static void CloseOutput(const Output& output);

    [[noreturn]] void Fail(const std::string& problem);
    void Close();
    /// More than 1 on a high-DPI display.
    float PixelsPerPoint() const;

    std::string _title;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<int, Output> _outputs;
};

}  // namespace engine
