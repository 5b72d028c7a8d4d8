/*
 * Converts a bitmap to and from a short header followed by zstd-compressed pixels. Unpack checks
 * the header before it allocates, and gives nothing for bad input, whereas Pack throws when
 * compression fails.
 */
#include "engine/render/bitmap.h"

#include <cstring>
#include <stdexcept>

#include <zstd.h>

namespace engine {
namespace {

constexpr uint32_t kMagic = 0x31475043;  // "CPG1"
constexpr int kCompressionLevel = 1;

// Copied byte for byte in the machine's own byte order, so a changed field changes the format.
struct Header {
    uint32_t magic;
    int32_t width;
    int32_t height;
};

// Bounds what a header can make Unpack allocate: 8192 x 8192 x 4 bytes is 256 MiB.
bool IsSoundSide(int side) { return side > 0 && side <= Bitmap::kMaxSide; }

}  // namespace

std::string Bitmap::Pack() const {
    const Header header{kMagic, width, height};
    const size_t rawSize = pixels.size() * sizeof(uint32_t);
    std::string bytes(sizeof header + ZSTD_compressBound(rawSize), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    const size_t size = ZSTD_compress(bytes.data() + sizeof header, bytes.size() - sizeof header, pixels.data(),
                                      rawSize, kCompressionLevel);
    if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
    bytes.resize(sizeof header + size);
    return bytes;
}

std::optional<Bitmap> Bitmap::Unpack(std::string_view bytes) {
    Header header{};
    if (bytes.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != kMagic || !IsSoundSide(header.width) || !IsSoundSide(header.height)) return std::nullopt;

    Bitmap bitmap(header.width, header.height);
    const size_t rawSize = bitmap.pixels.size() * sizeof(uint32_t);
    bytes.remove_prefix(sizeof header);
    // Error codes are also returned as sizes, so this one comparison catches both damaged and too
    // short data.
    if (ZSTD_decompress(bitmap.pixels.data(), rawSize, bytes.data(), bytes.size()) != rawSize) return std::nullopt;
    return bitmap;
}

}  // namespace engine
