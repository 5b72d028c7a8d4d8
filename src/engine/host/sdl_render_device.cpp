/*
 * Paints DrawLists with the SDL renderer of an SdlWindow. Paint selects and clears a target, then
 * hands the batches to PaintBatch in order, so later ones cover earlier ones. Without a target it
 * paints on the texture from PaintOffscreen, or on the window if there is none. The result is
 * shown by Present, read back by ReadScreen, or copied to another display by PaintDisplay.
 * Blending expects colours already multiplied by their alpha.
 */
#include "engine/host/sdl_render_device.h"

#include <stdexcept>

#include <SDL_opengl.h>

#include "engine/host/sdl_window.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// As many halvings as the gutters of an atlas allow.
constexpr int kSmallerCopies = 2;
/// Keeps to the larger copy until a sprite is under half its size, where plain filtering starts to flicker.
constexpr float kSharpnessBias = -0.6f;

// Gives source + destination * (1 - source alpha). Half-transparent white, stored as 0.5, over a
// grey of 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Looks the function up at run time; the result can be null and has to be checked before use.
template <class Function>
Function* GlFunction(const char* name) {
    return reinterpret_cast<Function*>(SDL_GL_GetProcAddress(name));
}

class SdlTexture : public DeviceTexture {
public:
    // Takes ownership of the texture. Sharing the window keeps it alive for as long as the texture
    // needs its renderer.
    SdlTexture(std::shared_ptr<SdlWindow> window, SDL_Texture* texture, RenderDevice::Use use)
        : _window(std::move(window)), _texture(texture), _use(use) {
        SDL_SetTextureBlendMode(texture, PremultipliedBlend());
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    ~SdlTexture() override { SDL_DestroyTexture(_texture); }

    // The cast holds only for textures made by CreateTexture. Null stays null, which SDL reads as
    // the window for a target and as no texture for drawing.
    static SDL_Texture* Of(DeviceTexture* texture) {
        return texture ? static_cast<SdlTexture*>(texture)->_texture : nullptr;
    }

    void Update(const Bitmap& bitmap) override {
        SDL_UpdateTexture(_texture, nullptr, bitmap.pixels.data(), bitmap.width * int(sizeof(uint32_t)));
        if (_use == RenderDevice::Use::Atlas) MakeSmallerCopies();
    }

    void UpdateArea(const Bitmap& bitmap, const PixelArea& area) override {
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        // The pitch is that of the whole bitmap, not of the area: in a bitmap 256 wide, the next
        // row starts 1024 bytes on, however narrow the area is.
        SDL_UpdateTexture(_texture, &rect, bitmap.Row(area.y, area.x), bitmap.width * int(sizeof(uint32_t)));
        // The smaller copies are made anew for the whole texture, even after a small change.
        if (_use == RenderDevice::Use::Atlas) MakeSmallerCopies();
    }

private:
    /// SDL has no mipmaps, and without them shrunken sprites get ragged outlines.
    void MakeSmallerCopies() {
        SDL_RendererInfo info;
        // The calls below speak to OpenGL directly, so under any other renderer the texture keeps
        // plain linear filtering.
        if (SDL_GetRendererInfo(_window->GetRenderer(), &info) != 0 || std::string_view(info.name) != "opengl") return;
        const auto generate = GlFunction<void(GLenum)>("glGenerateMipmap");
        const auto set = GlFunction<void(GLenum, GLenum, GLfloat)>("glTexParameterf");
        // SDL queues its drawing. What is waiting must go out before the texture is changed
        // without SDL's knowledge.
        SDL_RenderFlush(_window->GetRenderer());
        if (!generate || !set || SDL_GL_BindTexture(_texture, nullptr, nullptr) != 0) return;
        set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallerCopies);
        set(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kSharpnessBias);
        set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        // The limit set above stops this after two copies: a side of 1024 gets 512 and 256.
        generate(GL_TEXTURE_2D);
        SDL_GL_UnbindTexture(_texture);
    }

    std::shared_ptr<SdlWindow> _window;
    SDL_Texture* _texture;
    RenderDevice::Use _use;
};

// Clamping comes first because a Uint8 wraps round: 1.2 gives 255, where 306 would have become 50.
Uint8 ToByte(float channel) { return Uint8(RoundToInt(Clamp01(channel) * 255)); }

}  // namespace

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlWindow> window) : _window(std::move(window)) {
    // Batches without a texture are blended by the renderer's own mode, so it has to match that of
    // the textures.
    SDL_SetRenderDrawBlendMode(_window->GetRenderer(), PremultipliedBlend());
}

// SDL can paint only into textures made with target access. A failure is reported and gives null,
// which callers must expect.
std::unique_ptr<DeviceTexture> SdlRenderDevice::CreateTexture(int width, int height, Use use) {
    const int access = use == Use::Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(_window->GetRenderer(), SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (texture) return std::make_unique<SdlTexture>(_window, texture, use);
    Faults::Report(fmt::format("a texture of {}x{} cannot be made: {}", width, height, SDL_GetError()));
    return nullptr;
}

void SdlRenderDevice::Paint(DeviceTexture* target, Color background, const DrawList& list) {
    SDL_Renderer* renderer = _window->GetRenderer();
    SDL_SetRenderTarget(renderer, SdlTexture::Of(target ? target : _offscreen.get()));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ToByte(background.r), ToByte(background.g), ToByte(background.b),
                           ToByte(background.a));
    SDL_RenderClear(renderer);
    for (const DrawList::Batch& batch : list.Batches()) PaintBatch(list, batch);
}

void SdlRenderDevice::PaintBatch(const DrawList& list, const DrawList::Batch& batch) {
    // Edges are rounded, not widths, so that neighbouring clips still meet: 0 to 10.4 and 10.4 to
    // 20.8 become 0 to 10 and 10 to 21.
    const int left = RoundToInt(batch.clip.min.x);
    const int top = RoundToInt(batch.clip.min.y);
    const SDL_Rect clip{left, top, RoundToInt(batch.clip.max.x) - left, RoundToInt(batch.clip.max.y) - top};
    if (SDL_RectEmpty(&clip)) return;
    SDL_Texture* texture = batch.texture ? SdlTexture::Of(batch.texture->OnDevice(*this)) : nullptr;
    // Without its texture the batch is left out, since SDL would otherwise fill its shapes with
    // plain colour.
    if (batch.texture && !texture) return;

    constexpr int kStride = sizeof(DrawList::Vertex);
    const DrawList::Vertex* first = &list.Vertices()[batch.firstVertex];
    if (batch.texture && batch.texture->HasSilhouette()) {
        // The card holds the picture above its white shapes: v is halved, and a coat's v, raised by 1, lands below.
        _halvedV.assign(first, first + batch.vertexCount);
        // A v of 0.5 in the picture becomes 0.25, and a coat's 1.5 becomes 0.75. The work is done
        // on a copy because the list is const.
        for (DrawList::Vertex& vertex : _halvedV) vertex.uv.y *= 0.5f;
        first = _halvedV.data();
    }
    SDL_RenderSetClipRect(_window->GetRenderer(), &clip);
    // Position, colour and uv lie together in each Vertex, so all three pointers advance by the
    // whole struct. Indices count from the batch's first vertex, not from the start of the list.
    SDL_RenderGeometryRaw(_window->GetRenderer(), texture, &first->position.x, kStride,
                          reinterpret_cast<const SDL_Color*>(&first->color), kStride, &first->uv.x, kStride,
                          batch.vertexCount, &list.Indices()[batch.firstIndex], batch.indexCount, sizeof(int));
}

void SdlRenderDevice::PaintOffscreen(int width, int height) {
    _offscreen = CreateTexture(width, height, Use::Target);
    if (!_offscreen) throw std::runtime_error("there is nothing to paint on");
}

void SdlRenderDevice::PaintDisplay(int display, Color background, const DrawList& list) {
    const Vec2 size = _window->OutputSize(display);
    auto& [canvas, canvasSize] = _displayCanvases[display];
    // The canvas is kept between frames and made anew when the display's size changes or the last
    // attempt failed.
    if (!canvas || canvasSize != size) {
        canvas = CreateTexture(int(size.x), int(size.y), Use::Target);
        canvasSize = size;
    }
    if (!canvas) return;
    Paint(canvas.get(), background, list);
    // Must directly follow Paint, which leaves the canvas as the target that SDL reads from.
    if (const auto picture = ReadPixels(canvas.get())) return _window->ShowOnDisplay(display, *picture);
    Log::Warning(fmt::format("display {} cannot be shown: {}", display + 1, SDL_GetError()));
}

// Needs PaintOffscreen first, then a Paint without a target as the last painting done.
Bitmap SdlRenderDevice::ReadScreen() {
    auto screen = ReadPixels(_offscreen.get());
    if (!screen) throw std::runtime_error(SDL_GetError());
    return std::move(*screen);
}

// Reads what the renderer painted last, which must be the texture.
std::optional<Bitmap> SdlRenderDevice::ReadPixels(DeviceTexture* texture) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(SdlTexture::Of(texture), nullptr, nullptr, &width, &height);
    Bitmap bitmap(width, height);
    // The null rectangle stands for the whole of the current target.
    if (SDL_RenderReadPixels(_window->GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(),
                             width * int(sizeof(uint32_t))) != 0) {
        return std::nullopt;
    }
    return bitmap;
}

// The back buffer's content is undefined after this, so each frame has to be painted in full;
// Paint clears it first.
void SdlRenderDevice::Present() { SDL_RenderPresent(_window->GetRenderer()); }

}  // namespace engine
