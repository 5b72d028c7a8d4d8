/*
 * Builds sprites from baked atlases, whole textures or image bytes. For an atlas, the path gives a
 * folder, whose index is loaded through the resources, and an id to find in it. The entry's pixel
 * rectangles, with y pointing down, are turned into texture coordinates and into bounds around the
 * pivot in world units. Listing reads the same indexes, so its paths have the form that loading
 * takes.
 */
#include "engine/render/sprite.h"

#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::string_view kRoot = "sprites/";
constexpr std::string_view kIndexName = "atlas";

template <class T>
T Read(const Json& json) {
    T value;
    ReadValue(json, value);
    return value;
}

/// What the bake made of one art folder.
struct Atlas {
    static Asset<Atlas> Load(const std::string& folder) {
        const std::string base = fmt::format("{}{}/", kRoot, folder);
        const std::optional<Json> index = Files::ReadJson(fmt::format("{}{}.json", base, kIndexName));
        if (!index) return nullptr;
        auto atlas = std::make_shared<Atlas>();
        for (const Json& page : index->At("pages").Items()) {
            const Vec2 size = Read<Vec2>(page);
            // The count before the push is the page's number, so the files are 0.page, 1.page and
            // so on, and their order must match the page numbers in the sprites' entries.
            atlas->pages.push_back(
                Texture::FromPage(fmt::format("{}{}.page", base, atlas->pages.size()), int(size.x), int(size.y)));
        }
        atlas->sprites = index->At("sprites");
        return atlas;
    }

    std::vector<Asset<Texture>> pages;
    Json sprites;
};

}  // namespace

// The pivot becomes the origin: 200 by 100 pixels with the pivot (0.5, 0) give bounds from (-1, 0)
// to (1, 1). The opaque part copies the bounds, so it must be declared after them.
Sprite::Sprite(Asset<Texture> texture, Rect uv, Vec2 pixelSize, Vec2 pivot)
    : _bounds{-pivot * pixelSize / kPixelsPerUnit, (1.f - pivot) * pixelSize / kPixelsPerUnit},
      _opaque(_bounds),
      _uv(uv),
      _texture(std::move(texture)),
      _pixelSize(pixelSize) {}

Asset<Sprite> Sprite::Load(const std::string& path) {
    // The last slash divides the path, since folders may be nested: "ui/icons/star" is "star" in
    // "ui/icons".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    const std::string id = path.substr(slash + 1);
    const Asset<Atlas> atlas = Resources::Load<Atlas>(path.substr(0, slash));
    const Json* entry = atlas ? atlas->sprites.Find(id) : nullptr;
    if (!entry) return nullptr;

    const int pageIndex = entry->At("page").AsInt();
    if (!IsIndexOf(atlas->pages, pageIndex)) entry->Fail("the atlas has no such page");
    // The sprite shares the whole atlas, so that sprites loaded later find the same pages.
    const Asset<Texture> page(atlas, atlas->pages[pageIndex].get());
    // The two halves of this Rect are a corner and a size, not two corners. On a page of 100 by
    // 100, the corner (0, 30) with the size (20, 10) gives uv from (0, 0.4) to (0.2, 0.3).
    const auto [corner, size] = Read<Rect>(entry->At("rect"));
    const Rect uv{Vec2(corner.x, corner.y + size.y) / page->Size(), Vec2(corner.x + size.x, corner.y) / page->Size()};

    Asset<Sprite> sprite(new Sprite(page, uv, Read<Vec2>(entry->At("size")), Read<Vec2>(entry->At("pivot"))));
    const auto [leftTop, rightBottom] = Read<Rect>(entry->At("border"));
    sprite->_border = {leftTop.x, leftTop.y, rightBottom.x, rightBottom.y};
    sprite->_inside = sprite->_border;
    if (const Json* inside = entry->Find("inside")) {
        const auto [inLeftTop, inRightBottom] = Read<Rect>(*inside);
        sprite->_inside = {inLeftTop.x, inLeftTop.y, inRightBottom.x, inRightBottom.y};
    }
    // Given in the baked pixels, from their upper left corner; an atlas baked without it leaves the whole bounds.
    if (const Json* opaque = entry->Find("opaque")) {
        const auto [shownCorner, shownSize] = Read<Rect>(*opaque);
        if (shownSize.x <= 0 || shownSize.y <= 0) {
            sprite->_opaque = {};
        } else {
            // Dividing by the baked size gives parts of the picture, which hold whatever size it
            // is shown at, and y is turned to point up. In 100 by 50 baked pixels, the corner (10,
            // 5) with the size (80, 20) spans (0.1, 0.5) to (0.9, 0.9).
            const Vec2 from(shownCorner.x / size.x, 1 - (shownCorner.y + shownSize.y) / size.y);
            const Vec2 to((shownCorner.x + shownSize.x) / size.x, 1 - shownCorner.y / size.y);
            const Rect& whole = sprite->_bounds;
            sprite->_opaque = {whole.min + from * whole.Size(), whole.min + to * whole.Size()};
        }
    }
    sprite->_name = id;
    return sprite;
}

std::vector<std::string> Sprite::List(const std::string& folder) {
    const std::string top = Trim(folder, "/");
    std::vector<std::string> paths;
    for (const std::string& index : Files::List(std::string(kRoot) + top, ".json")) {
        // Cuts only the index name, which counts on listed names having no extension. Below "ui",
        // "icons/atlas" leaves "icons/" and leads to the folder "ui/icons".
        const std::string below = index.substr(0, index.size() - kIndexName.size());
        const std::string atlasFolder = Trim(top + "/" + below, "/");
        if (const Asset<Atlas> atlas = Resources::Load<Atlas>(atlasFolder)) {
            for (const Json::Member& sprite : atlas->sprites.Members()) paths.push_back(atlasFolder + "/" + sprite.key);
        }
    }
    return paths;
}

Asset<Sprite> Sprite::FromTexture(Asset<Texture> texture, Vec2 pivot) {
    if (!texture) return nullptr;
    // Read before the texture is moved away in the next statement.
    const Vec2 size = texture->Size();
    return Asset<Sprite>(new Sprite(std::move(texture), kWholeTexture, size, pivot));
}

Asset<Sprite> Sprite::Decode(std::string_view bytes, Vec2 pivot) {
    std::optional<Bitmap> bitmap = DecodeImage(bytes);
    return bitmap ? FromTexture(Texture::FromBitmap(std::move(*bitmap)), pivot) : nullptr;
}

}  // namespace engine
