/*
 * Turns PNG and JPEG bytes into Bitmaps with premultiplied alpha and saves Bitmaps as PNG files
 * through SDL_image.
 */
#include <stdexcept>

#include <SDL_image.h>

#include "engine/render/render_device.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int Pitch(const Bitmap& bitmap) { return bitmap.width * int(sizeof(uint32_t)); }

}  // namespace

std::optional<Bitmap> DecodeImage(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return std::nullopt;
    // Other formats are refused. Both checks rewind the stream, so loading starts at the first
    // byte, and false leaves closing it to the call below.
    const Surface image(IMG_isPNG(stream) || IMG_isJPG(stream) ? IMG_Load_RW(stream, false) : nullptr, SDL_FreeSurface);
    SDL_RWclose(stream);
    if (!image || std::max(image->w, image->h) > Bitmap::kMaxSide) return std::nullopt;

    const Surface straight(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!straight) return std::nullopt;
    Bitmap bitmap(straight->w, straight->h);
    // Colours are multiplied by alpha, as the renderer's blending expects: half-transparent white,
    // 80FFFFFF, becomes 80808080.
    SDL_PremultiplyAlpha(bitmap.width, bitmap.height, SDL_PIXELFORMAT_ARGB8888, straight->pixels, straight->pitch,
                         SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), Pitch(bitmap));
    return bitmap;
}

void SavePng(const Bitmap& bitmap, const std::string& file) {
    constexpr int kDepth = 32;
    // The surface borrows the bitmap's pixels: nothing is copied, and freeing the surface leaves
    // them in place.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                                           kDepth, Pitch(bitmap), SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(fmt::format("{}: {}", file, SDL_GetError()));
    }
}

}  // namespace engine
