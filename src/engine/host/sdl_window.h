#pragma once

#include <SDL.h>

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

private:
    [[noreturn]] void Fail(const std::string& problem);
    void Close();
    /// More than 1 on a high-DPI display.
    float PixelsPerPoint() const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace engine
