#pragma once

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace engine {

class DrawList;

/// A texture in the graphics card's memory.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    /// The bitmap has the texture's size.
    virtual void Update(const Bitmap& bitmap) = 0;
    /// Copies only that area of a bitmap of the texture's size.
    virtual void UpdateArea(const Bitmap& bitmap, const PixelArea& area) = 0;
};

/// The graphics card, as a host offers it.
class RenderDevice {
public:
    enum class Use {
        Picture,  ///< Shown at about its own size.
        Atlas,    ///< Never changes, and is often shown much smaller.
        Target,
    };

    virtual ~RenderDevice() = default;

    /// Null when the card refuses.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, Use use) = 0;
    /// Clears the target and paints the list on it. A null target is the screen.
    virtual void Paint(DeviceTexture* target, Color background, const DrawList& list) = 0;
    /// Clears the screen of another active display and paints the list on it. A device that reaches no other display
    /// has nothing to paint on.
    virtual void PaintDisplay(int /*display*/, Color /*background*/, const DrawList& /*list*/) {}
};

// Image files are the host's business too.
/// Reads PNG and JPEG; nothing for other or broken bytes.
std::optional<Bitmap> DecodeImage(std::string_view bytes);
/// For opaque pictures. Throws when the file cannot be written.
void SavePng(const Bitmap& bitmap, const std::string& file);

}  // namespace engine
