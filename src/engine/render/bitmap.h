#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A rectangle of whole pixels, measured from the upper left corner.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelArea&) const = default;
};

/// Pixels in memory, top row first, each 0xAARRGGBB with the colour premultiplied by the alpha.
struct Bitmap {
    /// The longest side that every graphics card we care about accepts.
    static constexpr int kMaxSide = 8192;

    Bitmap() = default;
    Bitmap(int width, int height) : width(width), height(height), pixels(size_t(width) * size_t(height)) {}

    bool Empty() const { return pixels.empty(); }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    /// Where the row's pixels start, from `x` on.
    uint32_t* Row(int y, int x = 0) { return &At(x, y); }
    const uint32_t* Row(int y, int x = 0) const { return &pixels[size_t(y) * size_t(width) + size_t(x)]; }

    /// The bytes of a baked page, a format that is written and read many times faster than PNG.
    std::string Pack() const;
    /// Gives nothing when the bytes are not a whole, sound page.
    static std::optional<Bitmap> Unpack(std::string_view bytes);

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace engine
