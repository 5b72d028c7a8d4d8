#pragma once

#include <map>

#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"

namespace engine {

class SdlWindow;

/// Paints draw lists with a window's SDL renderer. Its textures keep the window alive.
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(std::shared_ptr<SdlWindow> window);

    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, Use use) override;
    void Paint(DeviceTexture* target, Color background, const DrawList& list) override;
    /// The other display's window cannot use this renderer's textures, so the list is painted here and the picture
    /// copied across.
    void PaintDisplay(int display, Color background, const DrawList& list) override;

    /// From now on, what is painted on the screen goes into a texture of this size.
    void PaintOffscreen(int width, int height);
    /// What was last painted offscreen.
    Bitmap ReadScreen();
    void Present();

private:
    std::optional<Bitmap> ReadPixels(DeviceTexture* texture);
    void PaintBatch(const DrawList& list, const DrawList::Batch& batch);

    std::shared_ptr<SdlWindow> _window;
    std::unique_ptr<DeviceTexture> _offscreen;
    /// For each other display, what its picture is painted on, and that picture's size.
    std::map<int, std::pair<std::unique_ptr<DeviceTexture>, Vec2>> _displayCanvases;
    /// A batch's vertices with v halved, for a texture that holds its white shapes below.
    std::vector<DrawList::Vertex> _halvedV;
};

}  // namespace engine
