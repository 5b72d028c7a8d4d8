/*
 * Keeps a picture in memory, or just the file name of an atlas page, and brings the card's copy up
 * to date late, in OnDevice. Changes until then only leave marks: `_stale` asks for a whole
 * upload, `_pasted` lists areas that can go alone, and a reset `_onDevice` makes OnDevice create a
 * new device texture and fill it whole. White shapes come either from a second texture or from a
 * lower half added to this one.
 */
#include "engine/render/texture.h"

#include "engine/render/render_device.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// A page drawn in frame 10 is kept in frame 11 and may go in frame 12.
constexpr int kIdleFrames = 2;
/// Pastes that wait for the card beyond this many are sent as the whole picture instead.
constexpr size_t kMostPasted = 64;

/// Premultiplied, so white at the pixel's own alpha.
uint32_t White(uint32_t pixel) { return (pixel >> 24) * 0x01010101; }

// Alpha is the top byte, so 0x80402010 becomes 0x80808080.
void Whiten(Bitmap& bitmap) {
    for (uint32_t& pixel : bitmap.pixels) pixel = White(pixel);
}

}  // namespace

Texture::Texture(int width, int height) : _width(width), _height(height) {}

Texture::~Texture() = default;

Asset<Texture> Texture::Create(int width, int height) {
    return Asset<Texture>(new Texture(Clamp(width, 1, Bitmap::kMaxSide), Clamp(height, 1, Bitmap::kMaxSide)));
}

// An empty bitmap gives a clear 1x1 texture: Create raises the sides to 1 and Update returns
// early.
Asset<Texture> Texture::FromBitmap(Bitmap bitmap) {
    Asset<Texture> texture = Create(bitmap.width, bitmap.height);
    texture->Update(std::move(bitmap));
    return texture;
}

Asset<Texture> Texture::FromPage(std::string file, int width, int height) {
    Asset<Texture> page = Create(width, height);
    page->_pageFile = std::move(file);
    Service<RenderSystem>().WatchPage(page);
    return page;
}

// "Portrait@256x128" is cut to "256x128" and gives 256 by 128. Anything but two numbers there
// gives null.
Asset<Texture> Texture::Load(const std::string& path) {
    const std::vector<std::string> sides = Split(Split(path, '@').back(), 'x');
    if (sides.size() != 2) return nullptr;
    const std::optional<int> width = ParseInt(sides[0]);
    const std::optional<int> height = ParseInt(sides[1]);
    return width && height ? Create(*width, *height) : nullptr;
}

void Texture::Update(Bitmap bitmap) {
    if (bitmap.Empty()) return;
    // A device texture keeps the size it was created with. At an unchanged size it stays and is
    // written over.
    if (bitmap.width != _width || bitmap.height != _height) _onDevice.reset();
    _width = bitmap.width;
    _height = bitmap.height;
    _bitmap = std::move(bitmap);
    _silhouette.reset();
    _stale = true;
}

void Texture::Paste(const Bitmap& part, int x, int y) {
    if (part.Empty() || !_pageFile.empty()) return;
    if (x < 0 || y < 0 || x + part.width > _width || y + part.height > _height) {
        throw std::out_of_range(fmt::format("a picture of {}x{} does not fit a texture of {}x{} at {}, {}", part.width,
                                            part.height, _width, _height, x, y));
    }
    // The first paste into a texture without pixels makes the whole picture, since uploads read
    // from `_bitmap` and not from `part`. Areas may therefore overlap: each is sent with the
    // latest pixels.
    if (_bitmap.Empty()) _bitmap = Bitmap(_width, _height);
    for (int row = 0; row < part.height; ++row) {
        std::copy_n(part.Row(row), part.width, _bitmap.Row(y + row, x));
    }
    _silhouette.reset();
    // A card's copy that holds the white shapes too is simply made again, and so is one that a texture that is not
    // drawn for a while would otherwise owe ever more pastes.
    if (_withSilhouette || _pasted.size() >= kMostPasted) {
        _stale = true;
        _pasted.clear();
    }
    // While a whole upload is due, the area goes along with it and needs no entry.
    if (!_stale) _pasted.push_back({x, y, part.width, part.height});
}

// Made once and kept until Update or Paste drops it, so ask again after those instead of keeping
// the reference.
Texture& Texture::Silhouette() {
    if (!_silhouette) {
        _silhouette = _pageFile.empty() ? FromBitmap(ReadPixels()) : FromPage(_pageFile, _width, _height);
        _silhouette->_isSilhouette = true;
    }
    return *_silhouette;
}

bool Texture::AddSilhouette() {
    if (_withSilhouette) return true;
    if (_isTarget || _isSilhouette || 2 * _height > Bitmap::kMaxSide) return false;
    _withSilhouette = true;
    // The card's copy needs twice the height now, so the next OnDevice creates it anew.
    _onDevice.reset();
    return true;
}

// A page that cannot be read, or has another size than expected, is reported and comes out clear
// at the expected size.
Bitmap Texture::ReadPixels() const {
    Bitmap bitmap = _bitmap;
    if (!_pageFile.empty()) {
        bitmap = Bitmap::Unpack(Files::Read(_pageFile).value_or("")).value_or(Bitmap());
        if (bitmap.width != _width || bitmap.height != _height) {
            Faults::Report(_pageFile + ": the atlas page is missing or broken");
            bitmap = {};
        }
    }
    if (_isSilhouette) Whiten(bitmap);
    // Not a conditional expression: that would copy the whole picture.
    if (bitmap.Empty()) return Bitmap(_width, _height);
    return bitmap;
}

DeviceTexture* Texture::OnDevice(RenderDevice& device) {
    _lastDrawnFrame = Time::Frame();
    if (!_onDevice) {
        using Use = RenderDevice::Use;
        _onDevice = device.CreateTexture(_width, _withSilhouette ? 2 * _height : _height,
                                         _isTarget           ? Use::Target
                                         : _pageFile.empty() ? Use::Picture
                                                             : Use::Atlas);
        // A new device texture holds none of the picture yet, so pastes alone would not do.
        _stale = true;
    }
    if (_onDevice && !_stale) {
        for (const PixelArea& area : _pasted) _onDevice->UpdateArea(_bitmap, area);
    }
    _pasted.clear();
    // If creation failed, the test stops before the exchange: `_stale` stays set and the next call
    // tries again.
    if (_onDevice && std::exchange(_stale, false)) {
        if (_withSilhouette) {
            Bitmap stacked = ReadPixels();
            // A 4x3 picture grows from 12 to 24 pixels; the white copy starts at index 12, which
            // is row 3, and the height becomes 6.
            const size_t half = stacked.pixels.size();
            stacked.pixels.resize(2 * half);
            for (size_t i = 0; i < half; ++i) stacked.pixels[half + i] = White(stacked.pixels[i]);
            stacked.height *= 2;
            _onDevice->Update(stacked);
        } else if (_bitmap.Empty() || _isSilhouette) {
            _onDevice->Update(ReadPixels());
        } else {
            _onDevice->Update(_bitmap);
        }
    }
    return _onDevice.get();
}

DeviceTexture* Texture::AsTarget(RenderDevice& device) {
    // The use is fixed at creation, so the first call drops a copy made for another use. Later
    // calls keep the target and what was drawn into it.
    if (!std::exchange(_isTarget, true)) _onDevice.reset();
    return OnDevice(device);
}

void Texture::ReleaseIfIdle() {
    if (!_pageFile.empty() && Time::Frame() - _lastDrawnFrame >= kIdleFrames) _onDevice.reset();
}

}  // namespace engine
