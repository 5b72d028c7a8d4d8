#pragma once

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace engine {

class DeviceTexture;
class RenderDevice;

/// A picture that can be drawn with. Its pixels reach the graphics card only when it is first drawn.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// A clear texture that `Update` fills or that a camera draws into.
    static Asset<Texture> Create(int width, int height);
    static Asset<Texture> FromBitmap(Bitmap bitmap);
    /// An atlas page: read from the data file when it is needed, and let go while it is not.
    static Asset<Texture> FromPage(std::string file, int width, int height);
    /// Content names a texture for a camera "NAME@WIDTHxHEIGHT"; the same text gives the same texture.
    static Asset<Texture> Load(const std::string& path);
    ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return Vec2(_width, _height); }

    /// Replaces the picture, and the size with it.
    void Update(Bitmap bitmap);
    /// Copies `part` into the picture with its upper left corner at `x`, `y`; only that area goes to the card again.
    /// The part must lie wholly inside. Not for atlas pages.
    void Paste(const Bitmap& part, int x, int y);

    /// The same shapes in plain white.
    Texture& Silhouette();
    /// Puts the white shapes below the picture on the card, so that a white coat is drawn from this texture itself
    /// and joins the picture's batch: a coat's uv has 1 added to v, and a device halves v for such a texture.
    /// False, for camera textures and pictures too tall to double, when `Silhouette` must serve instead.
    bool AddSilhouette();
    bool HasSilhouette() const { return _withSilhouette; }

    // For the render system
    /// Null when the pixels cannot be had.
    DeviceTexture* OnDevice(RenderDevice& device);
    DeviceTexture* AsTarget(RenderDevice& device);
    /// Frees the card's copy if it was not drawn lately. Only for pages, which can be read again.
    void ReleaseIfIdle();
    bool IsOnDevice() const { return _onDevice != nullptr; }

private:
    Texture(int width, int height);
    Bitmap ReadPixels() const;

    int _width;
    int _height;
    Bitmap _bitmap;
    /// What was pasted since the card's copy was last brought up to date.
    std::vector<PixelArea> _pasted;
    std::string _pageFile;
    bool _isSilhouette = false;
    bool _withSilhouette = false;
    bool _isTarget = false;
    bool _stale = true;
    int _lastDrawnFrame = 0;
    std::unique_ptr<DeviceTexture> _onDevice;
    Asset<Texture> _silhouette;
};

}  // namespace engine
