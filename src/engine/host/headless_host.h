#pragma once

#include <filesystem>

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace engine {

class SdlRenderDevice;

/// One run of the game with no window and no sound: frames of a fixed length, as fast as the processor allows, drawn
/// only when a picture is asked for. Nothing of the user's is read or opened.
class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.f / 60;

    /// Saves and logs go into `dataFolder`.
    explicit HeadlessHost(const std::filesystem::path& dataFolder);
    ~HeadlessHost();

    Runtime& GetRuntime() { return _runtime; }
    void Frame(float seconds = kFrameSeconds) { _runtime.Frame(seconds); }

    /// The screen as it stands.
    Bitmap Draw();

    /// The addresses that the game asked the browser for.
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    std::vector<std::string> _openedUrls;
    std::unique_ptr<SdlRenderDevice> _device;
    Runtime _runtime;
};

/// A new, empty folder, which is removed with all in it when this is destroyed.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine
