/*
 * Runs the game unseen, with a fixed random seed, language and decimal separator, and paints only
 * when Draw asks for a picture.
 */
#include "engine/host/headless_host.h"

#include <cstdlib>

#include "engine/host/sdl_render_device.h"
#include "engine/host/sdl_window.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

namespace engine {

HeadlessHost::HeadlessHost(const std::filesystem::path& dataFolder) {
    Random::Seed(1);
    Platform::SetPersistentDataFolder(dataFolder);
    Platform::SetSystemLanguage("en");
    Platform::SetDecimalSeparator(".");
    Platform::SetUrlOpener([this](const std::string& url) { _openedUrls.push_back(url); });
}

// Defined here because deleting the device needs the complete SdlRenderDevice type.
HeadlessHost::~HeadlessHost() = default;

Bitmap HeadlessHost::Draw() {
    if (!_device)
        _device = std::make_unique<SdlRenderDevice>(std::make_shared<SdlWindow>(SdlWindow::Kind::Offscreen, ""));
    // Must come before Paint, which then fills this target instead of the window, and ReadScreen
    // copies it out.
    _device->PaintOffscreen(Screen::Width(), Screen::Height());
    Service<RenderSystem>().Paint(*_device);
    return _device->ReadScreen();
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "cloudberry-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Taking an error code keeps remove_all from throwing out of the destructor.
    std::error_code leftBehind;
    std::filesystem::remove_all(_path, leftBehind);
}

}  // namespace engine
